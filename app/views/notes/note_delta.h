#pragma once
// The stored form of a note's body and the editor's document: a JSON array of operations,
// each {"insert": text or embed object, "attributes": {...}}; every line ends with an
// insert of "\n" that carries the line's attributes. Inline attributes: "bold", "italic",
// "underline", "strike" (true), "size" (kept as it stands: "small", "large", "huge" or a
// number of pixels), "color" and "background" ("#rrggbb") and "link"; the line attribute
// "list": "ordered", "bullet", "checked" or "unchecked". An image embed is {"image": name};
// other embeds are kept as they are and shown as an empty picture.

#include <QString>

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

// The plain text of a body (for previews and search); empty when it does not decode.
QString deltaPlainText(const QString& text);

}  // namespace brevola
