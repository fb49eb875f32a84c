/*
 * Turns the JSON operations of a note's body into a QTextDocument and back. Decoding checks and
 * splits the whole list into lines first, then makes one text block per line, with its texts,
 * embeds and list membership. Each format carries the operation's attributes as stored, in a
 * property of its own, next to the Qt formatting that shows them. Encoding walks blocks and
 * fragments, reads the editable attributes from the Qt formatting and merges them into the stored
 * ones, so what the editor does not know survives a load and a save. The two directions must
 * therefore change together: an attribute shown by one has to be read by the other.
 */
#include "views/notes/note_delta.h"

#include "services/images/note_embed_image_provider.h"
#include "views/notes/note_delta_look.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>

#include <map>

namespace brevola {
namespace {

using delta::jsonProperty;
using delta::kAttributesProperty;
using delta::kEmbedIdProperty;
using delta::kEmbedProperty;
using delta::kLineProperty;
using delta::kSizeProperty;
using delta::setJsonProperty;

// Limits only the size on the page; encoding writes an image's name and stored attributes, not
// this width.
constexpr int kMaxImageWidth = 480;
const QChar kObject(QChar::ObjectReplacementCharacter);

// The attributes the editor can change; the document's formats say what they are now.
const QStringList kInlineKeys{QStringLiteral("bold"),       QStringLiteral("italic"),
                              QStringLiteral("underline"),  QStringLiteral("strike"),
                              QStringLiteral("size"),       QStringLiteral("color"),
                              QStringLiteral("background"), QStringLiteral("link")};
const QStringList kLineKeys{QStringLiteral("list"), QStringLiteral("indent")};

// A line with any other kind is laid out without a list, and lineAsRead() reports it as not
// showable, so its stored value is kept.
bool isKnownList(const QString& kind) {
    return kind == QLatin1String("ordered") || kind == QLatin1String("bullet") ||
           kind == QLatin1String("checked") || kind == QLatin1String("unchecked");
}

std::optional<double> pixelsOfSize(const QString& size) {
    if (size == QLatin1String("small"))
        return 10;
    if (size == QLatin1String("large"))
        return 20;
    if (size == QLatin1String("huge"))
        return 28;
    // A number counts as pixels, with 0 and 400 themselves shut out; text that is no number, or
    // one out of range, gives none and leaves the font size alone.
    bool ok = false;
    const double px = size.toDouble(&ok);
    return ok && px > 0 && px < 400 ? std::optional<double>(px) : std::nullopt;
}

// The editable inline attributes a format shows.
QJsonObject inlineAttributes(const QTextCharFormat& f) {
    QJsonObject a;
    // hasProperty() comes first so that only formatting set on the text itself counts, not a
    // default that the getter would return.
    if (f.hasProperty(QTextFormat::FontWeight) && f.fontWeight() >= QFont::DemiBold)
        a.insert(QStringLiteral("bold"), true);
    if (f.hasProperty(QTextFormat::FontItalic) && f.fontItalic())
        a.insert(QStringLiteral("italic"), true);
    if (f.hasProperty(QTextFormat::TextUnderlineStyle) && f.fontUnderline())
        a.insert(QStringLiteral("underline"), true);
    if (f.hasProperty(QTextFormat::FontStrikeOut) && f.fontStrikeOut())
        a.insert(QStringLiteral("strike"), true);
    if (f.hasProperty(kSizeProperty))
        a.insert(QStringLiteral("size"), f.stringProperty(kSizeProperty));
    // name() gives "#rrggbb" without alpha, so a stored "#80ff0000" reads as "#ff0000". merged()
    // makes up for this by comparing values read in the same way and keeping the stored spelling.
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        a.insert(QStringLiteral("color"), f.foreground().color().name());
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        a.insert(QStringLiteral("background"), f.background().color().name());
    if (f.isAnchor() && !f.anchorHref().isEmpty())
        a.insert(QStringLiteral("link"), f.anchorHref());
    return a;
}

// The format of the editable inline attributes; the stored ones ride along unchanged.
QTextCharFormat charFormatOf(const QJsonObject& a) {
    QTextCharFormat f;
    setJsonProperty(f, kAttributesProperty, a);
    if (a.value(QStringLiteral("bold")).toBool())
        f.setFontWeight(QFont::Bold);
    if (a.value(QStringLiteral("italic")).toBool())
        f.setFontItalic(true);
    if (a.value(QStringLiteral("underline")).toBool())
        f.setFontUnderline(true);
    if (a.value(QStringLiteral("strike")).toBool())
        f.setFontStrikeOut(true);
    const QJsonValue size = a.value(QStringLiteral("size"));
    if (size.isString() || size.isDouble()) {
        // A size may be stored as text or as a number. The text is kept in kSizeProperty because
        // the point size cannot tell "large" from "20".
        const QString text = size.isString() ? size.toString() : QString::number(size.toDouble());
        if (const auto px = pixelsOfSize(text)) {
            f.setProperty(kSizeProperty, text);
            // Pixels to points at 96 dots per inch: "large" is 20 pixels, so 15 points.
            f.setFontPointSize(*px * 0.75);
        }
    }
    for (const auto& [key, property] :
         {std::pair{QStringLiteral("color"), int(QTextFormat::ForegroundBrush)},
          std::pair{QStringLiteral("background"), int(QTextFormat::BackgroundBrush)}}) {
        const QColor colour(a.value(key).toString());
        // A value that is no valid colour sets no brush, so it reads back as not shown and stays
        // stored as it is.
        if (a.value(key).isString() && colour.isValid())
            f.setProperty(property, QBrush(colour));
    }
    const QJsonValue link = a.value(QStringLiteral("link"));
    if (link.isString() && !link.toString().isEmpty()) {
        f.setAnchor(true);
        f.setAnchorHref(link.toString());
    }
    return f;
}

QString listOf(const QTextBlock& block) {
    QTextList* list = block.textList();
    if (!list)
        return {};
    // The marker is asked before the list's style, because OpenLists::put() gives check lines a
    // disc list too and they would otherwise read as "bullet".
    switch (block.blockFormat().marker()) {
        case QTextBlockFormat::MarkerType::Checked:
            return QStringLiteral("checked");
        case QTextBlockFormat::MarkerType::Unchecked:
            return QStringLiteral("unchecked");
        default:
            break;
    }
    const QTextListFormat::Style style = list->format().style();
    return style == QTextListFormat::ListDecimal || style == QTextListFormat::ListLowerAlpha ||
                   style == QTextListFormat::ListUpperAlpha ||
                   style == QTextListFormat::ListLowerRoman ||
                   style == QTextListFormat::ListUpperRoman
               ? QStringLiteral("ordered")
               : QStringLiteral("bullet");
}

QJsonObject lineAttributes(const QTextBlock& block) {
    QJsonObject a;
    if (const QString list = listOf(block); !list.isEmpty())
        a.insert(QStringLiteral("list"), list);
    // A list's indent counts from 1 and the stored one from 0: a stored 2 becomes 3 in
    // OpenLists::put() and reads as 2 here. A line outside a list uses its block's own indent. An
    // indent of 0 is left out.
    const int indent =
        block.textList() ? block.textList()->format().indent() - 1 : block.blockFormat().indent();
    if (indent > 0)
        a.insert(QStringLiteral("indent"), indent);
    return a;
}

// How the editor reads a stored value of an editable attribute; none when it cannot show it.
std::optional<QJsonValue> inlineAsRead(const QString& key, const QJsonValue& value) {
    // Sends the single attribute through a format and back, so it comes out just as encoding would
    // see it: the number 20 as a size becomes the text "20", and a "bold" of false shows nothing
    // and gives none.
    const QJsonValue read = inlineAttributes(charFormatOf({{key, value}})).value(key);
    return read.isUndefined() ? std::nullopt : std::optional<QJsonValue>(read);
}

std::optional<QJsonValue> lineAsRead(const QString& key, const QJsonValue& value) {
    if (key == QLatin1String("list"))
        return isKnownList(value.toString()) ? std::optional<QJsonValue>(value) : std::nullopt;
    const int indent = value.toInt();
    return indent > 0 ? std::optional<QJsonValue>(indent) : std::nullopt;
}

// The stored attributes with the editable ones as the document has them now. A value that
// reads as what the document shows keeps its stored spelling; one the editor cannot show
// stays unless the document now has its own.
QJsonObject merged(QJsonObject stored, const QJsonObject& now, const QStringList& editable,
                   std::optional<QJsonValue> (*asRead)(const QString&, const QJsonValue&)) {
    // Keys outside the editable list are not touched. Example with a stored "bold" of true: if the
    // text is still bold, it stays; if the user has taken bold off, shown is undefined, so the key
    // is removed and nothing replaces it.
    for (const QString& key : editable) {
        const QJsonValue shown = now.value(key);
        if (stored.contains(key)) {
            const std::optional<QJsonValue> read = asRead(key, stored.value(key));
            if (!read) {
                if (!shown.isUndefined())
                    stored.insert(key, shown);
                continue;
            }
            if (*read == shown)
                continue;
            stored.remove(key);
        }
        if (!shown.isUndefined())
            stored.insert(key, shown);
    }
    return stored;
}

void appendOp(QJsonArray& ops, QJsonValue insert, const QJsonObject& attributes) {
    // Neighbouring texts of the same attributes are one operation.
    if (insert.isString() && !ops.isEmpty()) {
        QJsonObject last = ops.last().toObject();
        if (last.value(QStringLiteral("insert")).isString() &&
            last.value(QStringLiteral("attributes")).toObject() == attributes) {
            last.insert(
                QStringLiteral("insert"),
                QString(last.value(QStringLiteral("insert")).toString() + insert.toString()));
            // last is a copy of the operation, so the longer text has to be written back. In this
            // way a plain "a" and the plain line end after it become the one insert "a\n".
            ops[ops.size() - 1] = last;
            return;
        }
    }
    QJsonObject op;
    op.insert(QStringLiteral("insert"), insert);
    if (!attributes.isEmpty())
        op.insert(QStringLiteral("attributes"), attributes);
    ops.append(op);
}

void loadPicture(QTextDocument* document, const QString& name, QTextImageFormat& format) {
    const QUrl url(name);
    QImage image;
    // An asset is read from the Qt resources under ":/", a memory picture from its bytes and any
    // other kind from its path.
    if (const auto source = noteEmbedImageProvider(name)) {
        if (source->kind == EmbedImageSource::Kind::memory) {
            image.loadFromData(source->bytes);
        } else {
            const QString path = source->kind == EmbedImageSource::Kind::asset
                                     ? QStringLiteral(":/") + source->path
                                     : source->path;
            image.load(path);
        }
    }
    // A picture that is not found or cannot be read still gets an image, a transparent pixel, so
    // the embed keeps its place in the text and its name is saved again.
    if (image.isNull())
        image = QImage::fromData(transparentPixelPng());
    document->addResource(QTextDocument::ImageResource, url, image);
    // Changes the caller's format, so this has to run before insertImage(). A picture of 960 by
    // 600 is shown as 480 by 300; one up to 480 wide gets no explicit size.
    if (image.width() > kMaxImageWidth) {
        format.setWidth(kMaxImageWidth);
        format.setHeight(double(image.height()) * kMaxImageWidth / image.width());
    }
}

QString compact(const QJsonObject& object) {
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

void insertEmbed(QTextCursor& cursor, const QJsonObject& embed, const QJsonObject& a) {
    const QJsonValue image = embed.value(QStringLiteral("image"));
    const QJsonValue video = embed.value(QStringLiteral("video"));
    if (embed.size() == 1 && video.isString() && !video.toString().isEmpty()) {
        // Shown as its address, a link; the text stands for the embed as a whole.
        static int shown = 0;
        QTextCharFormat f;
        f.setAnchor(true);
        f.setAnchorHref(video.toString());
        f.setProperty(kEmbedProperty, compact(embed));
        // The id keeps two equal videos in a row apart: without it their formats would be the
        // same, and encodeDelta() would see a single embed. Ids start at 1, so the 0 that
        // encodeDelta() starts from matches none.
        f.setProperty(kEmbedIdProperty, ++shown);
        setJsonProperty(f, kAttributesProperty, a);
        cursor.insertText(video.toString(), f);
        return;
    }
    QTextImageFormat format;
    // Only an object with "image" as its sole key can be rebuilt from the name alone. An image
    // embed with a second key goes the other way and is kept whole in kEmbedProperty.
    if (embed.size() == 1 && image.isString()) {
        format.setName(image.toString());
    } else {
        const QString kept = compact(embed);
        // The name only labels the picture resource; encodeDelta() takes the embed from
        // kEmbedProperty, not from this hash.
        format.setName(QStringLiteral("embed:") + QString::number(qHash(kept)));
        format.setProperty(kEmbedProperty, kept);
    }
    setJsonProperty(format, kAttributesProperty, a);
    loadPicture(cursor.document(), format.name(), format);
    cursor.insertImage(format);
}

struct Line {
    QList<std::pair<QJsonValue, QJsonObject>> pieces;  // texts without "\n", or embeds
    QJsonObject attributes;                            // those of the line's "\n"
};

// Splits the operations into lines; false when they are no operation list.
bool linesOf(const QJsonArray& ops, QList<Line>& lines) {
    // Starts with one line, so an empty operation list still gives one empty line, and the
    // clean-up at the end leaves at least that one.
    lines = QList<Line>(1);
    for (const QJsonValue& value : ops) {
        if (!value.isObject())
            return false;
        const QJsonObject op = value.toObject();
        const QJsonValue insert = op.value(QStringLiteral("insert"));
        const QJsonValue attributes = op.value(QStringLiteral("attributes"));
        // Missing and null attributes both count as none; any other value that is not an object
        // makes the whole body invalid.
        if (!attributes.isUndefined() && !attributes.isNull() && !attributes.isObject())
            return false;
        const QJsonObject a = attributes.toObject();
        if (insert.isObject()) {
            lines.last().pieces.append({insert, a});
            continue;
        }
        if (!insert.isString())
            return false;
        // Each "\n" closes the current line and gives it this operation's attributes. "a\nb" puts
        // "a" on the current line, closes it and starts a new one with "b"; a lone "\n" splits
        // into two empty parts, so it closes the line and adds no text.
        const QStringList parts = insert.toString().split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0) {
                lines.last().attributes = a;
                lines.append(Line{});
            }
            if (!parts[i].isEmpty())
                lines.last().pieces.append({parts[i], a});
        }
    }
    // A body ends with "\n": that line break ends the last line, it opens none.
    if (lines.size() > 1 && lines.last().pieces.isEmpty())
        lines.removeLast();
    return true;
}

// Lists that are open while consecutive lines of one kind follow, by indentation.
struct OpenLists {
    QString family;
    std::map<int, QTextList*> byIndent;

    void put(QTextCursor& cursor, const QString& kind, int indent) {
        // Checked and unchecked lines share one family, so ticking an item does not split its
        // list; the difference lies in each block's marker.
        const bool check = kind == QLatin1String("checked") || kind == QLatin1String("unchecked");
        const QString wanted = check ? QStringLiteral("check") : kind;
        if (wanted != family)
            byIndent.clear();
        family = wanted;
        // Going back to a smaller indent ends the deeper lists. For ordered lines with the indents
        // 0, 1, 0, 1 the third line continues the first list, while the fourth starts a new one,
        // numbered from 1 again.
        byIndent.erase(byIndent.upper_bound(indent), byIndent.end());
        if (auto it = byIndent.find(indent); it != byIndent.end()) {
            it->second->add(cursor.block());
        } else {
            QTextListFormat listFormat;
            listFormat.setStyle(kind == QLatin1String("ordered") ? QTextListFormat::ListDecimal
                                                                 : QTextListFormat::ListDisc);
            listFormat.setIndent(1 + indent);
            byIndent[indent] = cursor.createList(listFormat);
        }
        if (check) {
            // Read after the block has joined its list, since membership is part of the block
            // format: setting a format made from nothing would take the block out of the list
            // again.
            QTextBlockFormat marked = cursor.blockFormat();
            marked.setMarker(kind == QLatin1String("checked")
                                 ? QTextBlockFormat::MarkerType::Checked
                                 : QTextBlockFormat::MarkerType::Unchecked);
            cursor.setBlockFormat(marked);
        }
    }
    void close() {
        family.clear();
        byIndent.clear();
    }
};

}  // namespace

QString encodeDelta(const QTextDocument& document) {
    QJsonArray ops;
    int lastShownEmbed = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            const QString text = fragment.text();
            const QJsonObject stored = jsonProperty(format, kAttributesProperty);
            if (format.isImageFormat()) {
                const QTextImageFormat image = format.toImageFormat();
                const QJsonObject embed =
                    image.hasProperty(kEmbedProperty)
                        ? jsonProperty(image, kEmbedProperty)
                        : QJsonObject{{QStringLiteral("image"), image.name()}};
                // Equal images side by side share one fragment, with one placeholder character for
                // each, so every character becomes an embed of its own.
                for (qsizetype i = 0; i < text.size(); ++i) appendOp(ops, embed, stored);
                continue;
            }
            if (format.hasProperty(kEmbedProperty)) {
                // One embed shown as text, however its text was cut up.
                const int id = format.intProperty(kEmbedIdProperty);
                if (id != lastShownEmbed)
                    appendOp(ops, jsonProperty(format, kEmbedProperty), stored);
                lastShownEmbed = id;
                continue;
            }
            // The image placeholder is no text of the note and is dropped. A line separator, a
            // soft break inside a block, is saved as "\n", so the next decoding makes two lines of
            // it.
            QString plain = text;
            plain.remove(kObject);
            plain.replace(QChar::LineSeparator, QLatin1Char('\n'));
            if (!plain.isEmpty())
                appendOp(ops, plain,
                         merged(stored, inlineAttributes(format), kInlineKeys, inlineAsRead));
        }
        // Every block ends with its own "\n", the last one too; linesOf() relies on that and opens
        // no extra line after the final one.
        appendOp(ops, QStringLiteral("\n"),
                 merged(jsonProperty(block.blockFormat(), kLineProperty), lineAttributes(block),
                        kLineKeys, lineAsRead));
    }
    return QString::fromUtf8(QJsonDocument(ops).toJson(QJsonDocument::Compact));
}

bool decodeDelta(const QString& text, QTextDocument* document) {
    document->clear();
    delta::attachLook(document);
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(text.toUtf8(), &error);
    QList<Line> lines;
    // Parsing and splitting are finished before the first insertion, so a bad operation anywhere
    // leaves the cleared document empty rather than half filled.
    if (error.error != QJsonParseError::NoError || !json.isArray() || !linesOf(json.array(), lines))
        return false;

    QTextCursor cursor(document);
    // Groups the insertions into one edit, so the document is not laid out anew after each of
    // them.
    cursor.beginEditBlock();
    OpenLists lists;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        QTextBlockFormat blockFormat;
        setJsonProperty(blockFormat, kLineProperty, line.attributes);
        delta::applyLineLook(blockFormat, line.attributes);
        // A cleared document already has one block, which the first line takes over; inserting one
        // for it would leave an empty paragraph on top. Later blocks get an empty character
        // format, so the formatting of the line before does not run on.
        if (i > 0)
            cursor.insertBlock(blockFormat, QTextCharFormat());
        else
            cursor.setBlockFormat(blockFormat);
        for (const auto& [insert, a] : line.pieces) {
            if (insert.isString())
                cursor.insertText(insert.toString(), charFormatOf(a));
            else
                insertEmbed(cursor, insert.toObject(), a);
        }
        // Done after the pieces are in, with the cursor still in this line's block. A line of no
        // known list kind closes the open lists, so an ordered list after it counts from 1 again.
        const QString kind = line.attributes.value(QStringLiteral("list")).toString();
        if (isKnownList(kind))
            lists.put(cursor, kind, line.attributes.value(QStringLiteral("indent")).toInt());
        else
            lists.close();
    }
    cursor.endEditBlock();
    return true;
}

// Sets neither kEmbedProperty nor stored attributes, so encodeDelta() writes the picture as
// {"image": name} without attributes.
void insertImageEmbed(QTextCursor& cursor, const QString& name) {
    QTextImageFormat format;
    format.setName(name);
    loadPicture(cursor.document(), name, format);
    cursor.insertImage(format);
}

QTextCharFormat typingFormat(const QTextCharFormat& format) {
    // Text typed with the format of an embed shown as text would carry kEmbedProperty, and
    // encodeDelta() would take it for a part of the embed and lose it. An empty format prevents
    // this; image formats are passed through unchanged.
    return format.hasProperty(kEmbedProperty) && !format.isImageFormat() ? QTextCharFormat()
                                                                         : format;
}

void refreshDeltaLook(QTextDocument* document) {
    delta::refreshLook(document);
}

QString deltaPlainText(const QString& text) {
    // Decodes into a document of its own, pictures included, so a call costs as much as loading
    // the note. Picture placeholders are removed, while a video's address stays in the result as
    // text.
    QTextDocument document;
    if (!decodeDelta(text, &document))
        return {};
    return document.toPlainText().remove(kObject);
}

}  // namespace brevola
