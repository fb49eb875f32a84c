#pragma once
// The stored form of a note's body and the editor's document: a JSON array of operations,
// each {"insert": text or embed object, "attributes": {...}}; every line ends with an
// insert of "\n" that carries the line's attributes.
//
// A body written on another device or by an older version may carry any attribute, so the
// document keeps each operation's attributes as they were stored and gives them back
// unchanged; only what the editor can change is read from its formats: the inline "bold",
// "italic", "underline", "strike", "size", "color", "background" and "link", and the line
// "list" ("ordered", "bullet", "checked", "unchecked") and "indent". Shown besides: "header",
// "blockquote", "code-block", "align", "direction", "font", "code" and "script". An image
// embed is {"image": name}; a video embed shows its address as a link; any other embed is
// kept as it is and shown as an empty picture.

#include <QString>

class QTextCharFormat;
class QTextCursor;
class QTextDocument;

namespace brevola {

// The document's operation list as compact JSON text.
QString encodeDelta(const QTextDocument& document);

// Replaces the document's content with the operations of the text. False (the document is
// left empty) when the text is not a JSON array of valid operations.
bool decodeDelta(const QString& text, QTextDocument* document);

// Puts an image embed of a stored picture (a bare name in the image folder) at the cursor.
void insertImageEmbed(QTextCursor& cursor, const QString& name);

// The format text typed next to an embed gets: the embed's own properties stay with it.
QTextCharFormat typingFormat(const QTextCharFormat& format);

// Lays the shown-only formats out again, after the document's default font changed.
void refreshDeltaLook(QTextDocument* document);

// The plain text of a body (for previews and search); empty when it does not decode.
QString deltaPlainText(const QString& text);

}  // namespace brevola
