#include "views/notes/note_delta.h"

#include "services/images/note_embed_image_provider.h"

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

namespace brevola {
namespace {

constexpr int kSizeProperty = QTextFormat::UserProperty + 1;   // the "size" attribute's text
constexpr int kEmbedProperty = QTextFormat::UserProperty + 2;  // an embed that is not a picture
constexpr int kMaxImageWidth = 480;
const QChar kObject(QChar::ObjectReplacementCharacter);

std::optional<double> pixelsOfSize(const QString& size) {
    if (size == QLatin1String("small"))
        return 10;
    if (size == QLatin1String("large"))
        return 20;
    if (size == QLatin1String("huge"))
        return 28;
    bool ok = false;
    const double px = size.toDouble(&ok);
    return ok && px > 0 && px < 400 ? std::optional<double>(px) : std::nullopt;
}

QJsonObject inlineAttributes(const QTextCharFormat& f) {
    QJsonObject a;
    if (f.hasProperty(QTextFormat::FontWeight) && f.fontWeight() >= QFont::DemiBold)
        a.insert(QStringLiteral("bold"), true);
    if (f.hasProperty(QTextFormat::FontItalic) && f.fontItalic())
        a.insert(QStringLiteral("italic"), true);
    if (f.hasProperty(QTextFormat::TextUnderlineStyle) && f.fontUnderline() && !f.isAnchor())
        a.insert(QStringLiteral("underline"), true);
    if (f.hasProperty(QTextFormat::FontStrikeOut) && f.fontStrikeOut())
        a.insert(QStringLiteral("strike"), true);
    if (f.hasProperty(kSizeProperty))
        a.insert(QStringLiteral("size"), f.stringProperty(kSizeProperty));
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        a.insert(QStringLiteral("color"), f.foreground().color().name());
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        a.insert(QStringLiteral("background"), f.background().color().name());
    if (f.isAnchor() && !f.anchorHref().isEmpty())
        a.insert(QStringLiteral("link"), f.anchorHref());
    return a;
}

QString listOf(const QTextBlock& block) {
    QTextList* list = block.textList();
    if (!list)
        return {};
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

void appendOp(QJsonArray& ops, QJsonValue insert, const QJsonObject& attributes) {
    // Neighbouring texts of the same attributes are one operation.
    if (insert.isString() && !ops.isEmpty()) {
        QJsonObject last = ops.last().toObject();
        if (last.value(QStringLiteral("insert")).isString() &&
            last.value(QStringLiteral("attributes")).toObject() == attributes) {
            last.insert(
                QStringLiteral("insert"),
                QString(last.value(QStringLiteral("insert")).toString() + insert.toString()));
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

QTextCharFormat charFormatOf(const QJsonObject& a) {
    QTextCharFormat f;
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
        const QString text = size.isString() ? size.toString() : QString::number(size.toDouble());
        if (const auto px = pixelsOfSize(text)) {
            f.setProperty(kSizeProperty, text);
            f.setFontPointSize(*px * 0.75);
        }
    }
    for (const auto& [key, property] :
         {std::pair{QStringLiteral("color"), int(QTextFormat::ForegroundBrush)},
          std::pair{QStringLiteral("background"), int(QTextFormat::BackgroundBrush)}}) {
        const QColor colour(a.value(key).toString());
        if (a.value(key).isString() && colour.isValid())
            f.setProperty(property, QBrush(colour));
    }
    const QJsonValue link = a.value(QStringLiteral("link"));
    if (link.isString() && !link.toString().isEmpty()) {
        f.setAnchor(true);
        f.setAnchorHref(link.toString());
        f.setFontUnderline(true);
    }
    return f;
}

void loadPicture(QTextDocument* document, const QString& name, QTextImageFormat& format) {
    const QUrl url(name);
    QImage image;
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
    if (image.isNull())
        image = QImage::fromData(transparentPixelPng());
    document->addResource(QTextDocument::ImageResource, url, image);
    if (image.width() > kMaxImageWidth) {
        format.setWidth(kMaxImageWidth);
        format.setHeight(double(image.height()) * kMaxImageWidth / image.width());
    }
}

struct Line {
    QList<std::pair<QJsonValue, QJsonObject>> pieces;  // texts without "\n", or embeds
    QString list;
};

}  // namespace

QString encodeDelta(const QTextDocument& document) {
    QJsonArray ops;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            const QString text = fragment.text();
            if (format.isImageFormat()) {
                const QTextImageFormat image = format.toImageFormat();
                for (qsizetype i = 0; i < text.size(); ++i) {
                    QJsonObject embed;
                    if (image.hasProperty(kEmbedProperty))
                        embed =
                            QJsonDocument::fromJson(image.stringProperty(kEmbedProperty).toUtf8())
                                .object();
                    else
                        embed.insert(QStringLiteral("image"), image.name());
                    appendOp(ops, embed, {});
                }
                continue;
            }
            QString plain = text;
            plain.remove(kObject);
            plain.replace(QChar::LineSeparator, QLatin1Char('\n'));
            if (!plain.isEmpty())
                appendOp(ops, plain, inlineAttributes(format));
        }
        QJsonObject line;
        if (const QString list = listOf(block); !list.isEmpty())
            line.insert(QStringLiteral("list"), list);
        appendOp(ops, QStringLiteral("\n"), line);
    }
    return QString::fromUtf8(QJsonDocument(ops).toJson(QJsonDocument::Compact));
}

bool decodeDelta(const QString& text, QTextDocument* document) {
    document->clear();
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !json.isArray())
        return false;
    QList<Line> lines(1);
    for (const QJsonValue& value : json.array()) {
        if (!value.isObject())
            return false;
        const QJsonObject op = value.toObject();
        const QJsonValue insert = op.value(QStringLiteral("insert"));
        const QJsonValue attributes = op.value(QStringLiteral("attributes"));
        if (!attributes.isUndefined() && !attributes.isNull() && !attributes.isObject())
            return false;
        const QJsonObject a = attributes.toObject();
        if (insert.isObject()) {
            lines.last().pieces.append({insert, a});
            continue;
        }
        if (!insert.isString())
            return false;
        const QStringList parts = insert.toString().split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0) {
                // The line ends here and carries the attributes of its "\n".
                lines.last().list = a.value(QStringLiteral("list")).toString();
                lines.append(Line{});
            }
            if (!parts[i].isEmpty())
                lines.last().pieces.append({parts[i], a});
        }
    }
    // A body ends with "\n": that line break ends the last line, it opens none.
    if (lines.size() > 1 && lines.last().pieces.isEmpty())
        lines.removeLast();

    QTextCursor cursor(document);
    cursor.beginEditBlock();
    QTextList* openList = nullptr;
    QString openKind;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (i > 0)
            cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        for (const auto& [insert, a] : line.pieces) {
            if (insert.isString()) {
                cursor.insertText(insert.toString(), charFormatOf(a));
                continue;
            }
            const QJsonObject embed = insert.toObject();
            const QJsonValue image = embed.value(QStringLiteral("image"));
            QTextImageFormat format;
            if (embed.size() == 1 && image.isString()) {
                format.setName(image.toString());
                loadPicture(document, image.toString(), format);
            } else {
                const QString kept =
                    QString::fromUtf8(QJsonDocument(embed).toJson(QJsonDocument::Compact));
                format.setName(QStringLiteral("embed:") + QString::number(qHash(kept)));
                format.setProperty(kEmbedProperty, kept);
                loadPicture(document, format.name(), format);
            }
            cursor.insertImage(format);
        }
        const QString& kind = line.list;
        const bool known = kind == QLatin1String("ordered") || kind == QLatin1String("bullet") ||
                           kind == QLatin1String("checked") || kind == QLatin1String("unchecked");
        if (!known) {
            openList = nullptr;
            openKind.clear();
            continue;
        }
        const bool check = kind == QLatin1String("checked") || kind == QLatin1String("unchecked");
        const QString family = check ? QStringLiteral("check") : kind;
        if (openList && openKind == family) {
            openList->add(cursor.block());
        } else {
            QTextListFormat listFormat;
            listFormat.setStyle(kind == QLatin1String("ordered") ? QTextListFormat::ListDecimal
                                                                 : QTextListFormat::ListDisc);
            openList = cursor.createList(listFormat);
            openKind = family;
        }
        if (check) {
            QTextBlockFormat marked = cursor.blockFormat();
            marked.setMarker(kind == QLatin1String("checked")
                                 ? QTextBlockFormat::MarkerType::Checked
                                 : QTextBlockFormat::MarkerType::Unchecked);
            cursor.setBlockFormat(marked);
        }
    }
    cursor.endEditBlock();
    return true;
}

void insertImageEmbed(QTextCursor& cursor, const QString& name) {
    QTextImageFormat format;
    format.setName(name);
    loadPicture(cursor.document(), name, format);
    cursor.insertImage(format);
}

QString deltaPlainText(const QString& text) {
    QTextDocument document;
    if (!decodeDelta(text, &document))
        return {};
    return document.toPlainText().remove(kObject);
}

}  // namespace brevola
