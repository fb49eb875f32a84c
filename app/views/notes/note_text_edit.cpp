/*
 * Widens a QTextEdit's paste and click handling and passes pictures and links to callbacks set
 * from outside. Pasted data is first admitted by canInsertFromMimeData and then inserted by
 * insertFromMimeData, so a format handled in one must be accepted by the other. With no callback
 * set, a picture falls through to plain text and a link click does nothing more than move the
 * cursor.
 */
#include "views/notes/note_text_edit.h"

#include "views/notes/note_delta.h"

#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextDocumentFragment>

namespace brevola {

NoteTextEdit::NoteTextEdit(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(true);
    setObjectName(QStringLiteral("noteBody"));
    // The body's padding: 20 at the sides, 10 above, 40 below.
    setViewportMargins(20, 10, 20, 40);
    // Text typed beside an embed shown as text (a video's address) is text of its own.
    connect(this, &QTextEdit::currentCharFormatChanged, this, [this](const QTextCharFormat& f) {
        // Setting the format can raise this same signal again; the comparison ends the loop once
        // typingFormat returns its input unchanged.
        const QTextCharFormat typing = typingFormat(f);
        if (typing != f)
            setCurrentCharFormat(typing);
    });
}

QString NoteTextEdit::pastedImageName(qint64 epochMs) {
    return QStringLiteral("image-file-") + QString::number(epochMs) + QStringLiteral(".png");
}

bool NoteTextEdit::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasImage() || source->hasFormat(QStringLiteral("text/markdown")) ||
           QTextEdit::canInsertFromMimeData(source);
}

void NoteTextEdit::insertFromMimeData(const QMimeData* source) {
    // The order matters because one copy often offers several formats at once: a web page's text
    // with a picture beside it must come in as text.
    if (source->hasHtml()) {
        // Remote pictures of pasted HTML are never fetched: the document only names them.
        textCursor().insertFragment(QTextDocumentFragment::fromHtml(source->html()));
        return;
    }
    if (source->hasFormat(QStringLiteral("text/markdown"))) {
        const QString markdown = QString::fromUtf8(source->data(QStringLiteral("text/markdown")));
        textCursor().insertFragment(QTextDocumentFragment::fromMarkdown(markdown));
        return;
    }
    if (source->hasImage()) {
        const QImage image = qvariant_cast<QImage>(source->imageData());
        if (!image.isNull() && _imagePaste) {
            _imagePaste(image);
            return;
        }
    }
    if (source->hasText())
        textCursor().insertText(source->text());
}

void NoteTextEdit::mouseReleaseEvent(QMouseEvent* event) {
    // A drag that ends on a link leaves a selection, so it selects text without opening the link.
    const QString href = anchorAt(event->position().toPoint());
    QTextEdit::mouseReleaseEvent(event);
    if (!href.isEmpty() && event->button() == Qt::LeftButton && _linkOpen &&
        !textCursor().hasSelection())
        _linkOpen(href);
}

}  // namespace brevola
