/*
 * Keeps JSON objects as text inside Qt text formats and draws what they say over the document. The
 * two JSON functions are the write and read side of that storage. The highlighter reads the line's
 * object from the block format and the attributes from each fragment's format, and lays one
 * combined display format over the fragment, so the document's own character formats stay as they
 * were. applyLineLook works differently: it writes into the block format the caller hands it.
 */
#include "views/notes/note_delta_look.h"

#include <QJsonDocument>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextDocument>

namespace brevola::delta {
namespace {

const QString kLookName = QStringLiteral("noteDeltaLook");

// An alpha of 40 out of 255 lets the page colour show through, so the same grey serves light and
// dark canvases.
QColor shade() {
    return QColor(128, 128, 128, 40);
}

QStringList familiesOf(const QString& font) {
    if (font == QLatin1String("mono") || font == QLatin1String("monospace"))
        return {QStringLiteral("monospace")};
    if (font == QLatin1String("sans") || font == QLatin1String("sans-serif"))
        return {QStringLiteral("sans-serif")};
    return {font};
}

// The clamp keeps the index inside the table: level 2 gives 1.5, and level 9 is taken as 6 and
// gives 0.9.
double headingScale(int level) {
    static constexpr double kScales[] = {2.0, 1.5, 1.25, 1.1, 1.0, 0.9};
    return kScales[std::clamp(level, 1, 6) - 1];
}

class Look : public QSyntaxHighlighter {
public:
    explicit Look(QTextDocument* document) : QSyntaxHighlighter(document) {
        setObjectName(kLookName);
    }

protected:
    void highlightBlock(const QString&) override {
        const QTextBlock block = currentBlock();
        const QJsonObject line = jsonProperty(block.blockFormat(), kLineProperty);
        QTextCharFormat lineLook;
        if (const int level = line.value(QStringLiteral("header")).toInt(); level > 0) {
            // pointSizeF is -1 for a font sized in pixels, so 12 points stand in for it. With a
            // base of 12, a level 2 heading gets 18 points.
            const double base = document()->defaultFont().pointSizeF();
            lineLook.setFontWeight(QFont::Bold);
            lineLook.setFontPointSize((base > 0 ? base : 12) * headingScale(level));
        }
        if (line.contains(QStringLiteral("code-block")))
            lineLook.setFontFamilies(QStringList{QStringLiteral("monospace")});
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat own = fragment.charFormat();
            const QJsonObject a = jsonProperty(own, kAttributesProperty);
            // Each fragment starts from the line's look and the later setters override it: an
            // inline font replaces the code block's monospace, and inline code replaces both.
            QTextCharFormat look = lineLook;
            if (own.isAnchor())
                look.setFontUnderline(true);
            if (const QString font = a.value(QStringLiteral("font")).toString(); !font.isEmpty())
                look.setFontFamilies(familiesOf(font));
            if (a.value(QStringLiteral("code")).toBool()) {
                look.setFontFamilies(QStringList{QStringLiteral("monospace")});
                look.setBackground(shade());
            }
            const QString script = a.value(QStringLiteral("script")).toString();
            if (script == QLatin1String("sub"))
                look.setVerticalAlignment(QTextCharFormat::AlignSubScript);
            else if (script == QLatin1String("super"))
                look.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
            // setFormat counts from the start of the block, while a fragment's position counts
            // from the start of the document: a fragment at 120 in a block at 100 begins at 20.
            if (look.propertyCount() > 0)
                setFormat(fragment.position() - block.position(), fragment.length(), look);
        }
    }
};

}  // namespace

QJsonObject jsonProperty(const QTextFormat& format, int property) {
    // A missing property and a text that does not parse both come back as an empty object, so
    // callers need no error path.
    if (!format.hasProperty(property))
        return {};
    return QJsonDocument::fromJson(format.stringProperty(property).toUtf8()).object();
}

void setJsonProperty(QTextFormat& format, int property, const QJsonObject& value) {
    // An empty object removes the property instead of storing "{}", so the format equals one that
    // never had it.
    if (value.isEmpty())
        format.clearProperty(property);
    else
        format.setProperty(property,
                           QString::fromUtf8(QJsonDocument(value).toJson(QJsonDocument::Compact)));
}

// Sets only what the line asks for and resets nothing: an alignment, margin or indent already in
// the format stays when the line has no value for it.
void applyLineLook(QTextBlockFormat& format, const QJsonObject& line) {
    const QString align = line.value(QStringLiteral("align")).toString();
    if (align == QLatin1String("center"))
        format.setAlignment(Qt::AlignHCenter);
    else if (align == QLatin1String("right"))
        format.setAlignment(Qt::AlignRight);
    else if (align == QLatin1String("justify"))
        format.setAlignment(Qt::AlignJustify);
    if (line.value(QStringLiteral("direction")).toString() == QLatin1String("rtl"))
        format.setLayoutDirection(Qt::RightToLeft);
    if (line.contains(QStringLiteral("blockquote")))
        format.setLeftMargin(16);
    if (line.contains(QStringLiteral("code-block")))
        format.setBackground(shade());
    const int indent = line.value(QStringLiteral("indent")).toInt();
    if (indent > 0 && !line.contains(QStringLiteral("list")))
        format.setIndent(indent);
}

void attachLook(QTextDocument* document) {
    // The highlighter is a child of the document and is deleted with it. The lookup by name keeps
    // a second call from adding another one.
    if (!document->findChild<QSyntaxHighlighter*>(kLookName))
        new Look(document);
}

void refreshLook(QTextDocument* document) {
    if (auto* look = document->findChild<QSyntaxHighlighter*>(kLookName))
        look->rehighlight();
}

}  // namespace brevola::delta
