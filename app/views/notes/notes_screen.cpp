/*
 * Joins one search field to two grids, one for each tab. The constructor makes the bar, then the
 * grids, and hands all three to finish(), so they must exist by then. The grids pull the search
 * text through a callback and are told to refresh when it changes.
 */
#include "views/notes/notes_screen.h"

#include "base/async/fire_and_forget.h"
#include "generated/current_texts.h"
#include "views/notes/note_bottomsheet.h"
#include "views/notes/notes_app_bar.h"
#include "views/notes/notes_grid.h"
#include "widgets/text_controller.h"

namespace brevola {
namespace {

const TwoTabSectionScreen::Section kSection = {"notesScreen", 1, "newNoteButton", "New note"};

}  // namespace

NotesScreen::NotesScreen(AppScope* scope, QWidget* parent)
    : TwoTabSectionScreen(scope, kSection, parent) {
    _appBar = new NotesAppBar(appBarOptions(), this);
    for (int i = 0; i < 2; ++i) {
        Notes::Options options;
        // The index is captured by value, as the heading is asked for again after the loop has
        // ended.
        options.heading = [i] {
            return i == 0 ? currentTexts().allNotes() : currentTexts().favorites();
        };
        // Called already inside the Notes constructor, whose first refresh() reads it, so
        // searchText() must be valid before the grids are made.
        options.search = [this] {
            return searchText()->text();
        };
        options.tab = i;
        // Only the shown tab's cards fly into their pages.
        options.heroEnabled = [this, i] {
            return currentTab() == i;
        };
        _grids[i] = new Notes(scope, std::move(options), this);
    }
    // Both grids are refreshed, the hidden one too, so a change of tab shows no stale result.
    connect(searchText(), &TextController::textChanged, this, [this] {
        for (Notes* grid : _grids) grid->refresh();
    });
    finish(_appBar, {_grids[0], _grids[1]});
}

NotesScreen::~NotesScreen() = default;

void NotesScreen::addTapped() {
    NoteBottomsheet::Options sheet;
    sheet.scope = scope();
    async::fireAndForget(NoteBottomsheet::showAndWait(this, std::move(sheet)),
                         QStringLiteral("note sheet"));
}

QAbstractScrollArea* NotesScreen::tabView(int tab) const {
    return _grids[tab]->view();
}

}  // namespace brevola
