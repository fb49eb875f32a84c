#pragma once
// The note page's toolbar: undo, redo, font size, bold, italic, underline, strike-through,
// text colour, background colour, numbered, bulleted and check lists, link and search over
// the page's editor; then import, share and the created date.

#include <QColor>

class QWidget;

namespace brevola {

class NoteScreen;
struct NoteModel;
struct ThemeTokens;

QWidget* makeNoteToolbar(NoteScreen* page);
void restyleNoteToolbar(QWidget* toolbar, const ThemeTokens& tokens, const QColor& ink,
                        const QColor& background);
void retranslateNoteToolbar(QWidget* toolbar, const NoteModel& note);

}  // namespace brevola
