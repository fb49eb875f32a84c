#pragma once
// The sheet with the address of the selection's link (the word under the cursor when nothing
// is selected), used by the note page's toolbar and the shared note's: Save or Enter sets the
// link, an empty address removes it.

#include <QCoro/QCoroTask>
#include <QPointer>

class QTextEdit;

namespace brevola {

QCoro::Task<void> editLink(QPointer<QTextEdit> editor);

}  // namespace brevola
