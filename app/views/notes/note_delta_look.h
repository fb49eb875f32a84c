#pragma once
// What the note document keeps beside Qt's own formats, and how it shows the stored
// attributes that the editor does not change (headings, quotes, code, fonts, alignment).

#include <QJsonObject>
#include <QTextFormat>

class QTextDocument;

namespace brevola::delta {

constexpr int kSizeProperty = QTextFormat::UserProperty + 1;        // the "size" text
constexpr int kEmbedProperty = QTextFormat::UserProperty + 2;       // an embed object's JSON
constexpr int kAttributesProperty = QTextFormat::UserProperty + 3;  // the stored attributes
constexpr int kLineProperty = QTextFormat::UserProperty + 4;        // a line's attributes
constexpr int kEmbedIdProperty = QTextFormat::UserProperty + 5;     // one shown-as-text embed

QJsonObject jsonProperty(const QTextFormat& format, int property);
void setJsonProperty(QTextFormat& format, int property, const QJsonObject& value);

// The block format a line's stored attributes ask for: alignment, direction, indentation
// (outside lists), the margin of a quote and the shading of a code block.
void applyLineLook(QTextBlockFormat& format, const QJsonObject& line);

// Puts the display of headings, code, fonts, scripts and links over the document; it
// changes how the text is laid out, never its formats.
void attachLook(QTextDocument* document);
void refreshLook(QTextDocument* document);

}  // namespace brevola::delta
