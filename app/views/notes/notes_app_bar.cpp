/*
 * Supplies only the fixed data of the notes section, with texts given as getters of S;
 * SectionTabsAppBar does all the work.
 */
#include "views/notes/notes_app_bar.h"

#include "generated/current_texts.h"

namespace brevola {
namespace {

const SectionTabsAppBar::Kind kKind = {
    "notesAppBar",
    {{u"sticky_note_2", &S::allNotes}, {u"favorite", &S::favorites}},
    &S::searchInNoteContent};

}  // namespace

NotesAppBar::NotesAppBar(Options options, QWidget* parent)
    : SectionTabsAppBar(kKind, std::move(options), parent) {}

}  // namespace brevola
