#pragma once
// Text from a record, a preference, the cloud or the AI service is shown as it was typed, never
// read as markup: a title "<b>x</b>" shows its brackets and an "<img src=...>" in a synced name
// reads no file.
//
// Labels: one rule for every QLabel of the process (tool tips and the host's dialogs too). A
// label left at Qt::AutoText becomes Qt::PlainText when it is first polished, so before it is
// shown; the program's own rich texts ask for Qt::RichText and escape what they embed
// (`toHtmlEscaped`). Buttons read "&" as a shortcut mark, so an outside text on a standard button
// goes through `plainButtonText`.

#include <QString>

namespace brevola {

// Installs the label rule on the running application (once; later calls do nothing).
void installPlainTextLabels();

// The text for a QAbstractButton's setText that shows `text` with its ampersands.
QString plainButtonText(QString text);

}  // namespace brevola
