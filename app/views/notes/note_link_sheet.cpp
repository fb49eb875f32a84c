/*
 * Shows a sheet with one address field and merges the result into the text chosen when the sheet
 * was opened. The coroutine fixes the target text first, then builds the sheet and waits for it;
 * Save and Enter run the same lambda in the meantime.
 */
#include "views/notes/note_link_sheet.h"

#include "generated/current_texts.h"
#include "shell/navigator.h"
#include "themes/themes.h"
#include "widgets/tasks_bottom_sheet_container.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>

namespace brevola {

QCoro::Task<void> editLink(QPointer<QTextEdit> editor) {
    Navigator* nav = Navigator::of(editor);
    if (!nav || !editor)
        co_return;
    // textCursor returns a copy, so selecting the word here leaves the selection seen in the
    // editor alone.
    QTextCursor selection = editor->textCursor();
    if (!selection.hasSelection())
        selection.select(QTextCursor::WordUnderCursor);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    auto* field = new QLineEdit(selection.charFormat().anchorHref(), body);
    field->setObjectName(QStringLiteral("linkField"));
    field->setAccessibleName(QStringLiteral("Link address"));
    field->setPlaceholderText(QStringLiteral("https://"));
    column->addWidget(field);
    auto* save = new QPushButton(currentTexts().save(), body);
    save->setObjectName(QStringLiteral("linkSave"));
    column->addWidget(save, 0, Qt::AlignHCenter);
    QPointer<Navigator> navigator(nav);
    // The editor or the navigator may be gone by the time this runs, so both are held as QPointer
    // and checked separately.
    auto apply = [editor, selection, field, navigator] {
        if (editor) {
            QTextCursor c = selection;
            QTextCharFormat f;
            const QString href = field->text().trimmed();
            // Merging touches only the anchor properties, so bold or size survive. Blank input is
            // trimmed to empty and turns the anchor off.
            f.setAnchor(!href.isEmpty());
            f.setAnchorHref(href);  // the document's look underlines links
            c.mergeCharFormat(f);
        }
        if (navigator)
            navigator->pop();
    };
    QObject::connect(save, &QPushButton::clicked, body, apply);
    QObject::connect(field, &QLineEdit::returnPressed, body, apply);
    auto showing =
        nav->showSheet(new TasksBottomSheetContainer(Themes::tokens().background, {body}),
                       RouteSettings{.name = QStringLiteral("noteLink"), .kind = RouteKind::sheet});
    co_await std::move(showing);
}

}  // namespace brevola
