/*
 * Splits a text into plain and matched spans and shows them in one rich text label, with the
 * matches as links. buildSpans() finds the matches and the entry each belongs to, and html() gives
 * each link its span's index as the address. A click brings that index back through linkActivated
 * to activate(), which calls the entry's onTap with the matched text. The indices hold only while
 * _spans and _entries stay as they were when html() ran.
 */
#include "widgets/parsed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>

namespace brevola {
namespace {

// Single line, case-sensitive, not Unicode, a dot that stops at line ends: PCRE's defaults.
QRegularExpression compiled(const QString& pattern) {
    return QRegularExpression(pattern);
}

// The whole look of a style as the rich text reads it: the font's slant, strike-out and
// letter spacing included.
QString cssOf(const ParsedTextStyle& s) {
    const QFont& f = s.font;
    QStringList decorations;
    // An underline may come from the style or from its font; either is enough, and it is listed
    // once.
    if (s.underline || f.underline())
        decorations << QStringLiteral("underline");
    if (f.strikeOut())
        decorations << QStringLiteral("line-through");
    if (f.overline())
        decorations << QStringLiteral("overline");
    // A QFont sized in pixels reports a point size of -1, so the unit follows the way the font was
    // set.
    const QString size = f.pointSizeF() > 0 ? QString::number(f.pointSizeF()) + QStringLiteral("pt")
                                            : QString::number(f.pixelSize()) + QStringLiteral("px");
    QString css = QStringLiteral(
                      "color:%1;font-family:'%2';font-size:%3;font-weight:%4;"
                      "font-style:%5;text-decoration:%6;")
                      .arg(s.colour.name(QColor::HexArgb), f.family(), size)
                      .arg(f.weight())
                      .arg(f.italic() ? QStringLiteral("italic") : QStringLiteral("normal"),
                           decorations.isEmpty() ? QStringLiteral("none")
                                                 : decorations.join(QLatin1Char(' ')));
    // Only absolute spacing is a pixel value; QFont's other type is a percentage and can't be
    // written as px.
    if (f.letterSpacingType() == QFont::AbsoluteSpacing && f.letterSpacing() != 0)
        css += QStringLiteral("letter-spacing:%1px;").arg(f.letterSpacing());
    if (f.wordSpacing() != 0)
        css += QStringLiteral("word-spacing:%1px;").arg(f.wordSpacing());
    return css;
}

}  // namespace

QString ParsedText::patternFor(ParsedType type) {
    switch (type) {
        case ParsedType::email:
            return QStringLiteral(R"(\b[\w\.-]+@[\w\.-]+\.\w{2,4}\b)");
        // An optional prefix of one or two digits, then groups of three, three and four digits,
        // with an optional space, hyphen or dot between them.
        case ParsedType::phone:
            return QStringLiteral(
                R"((\+?( |-|\.)?\d{1,2}( |-|\.)?)?(\(?\d{3}\)?|\d{3})( |-|\.)?(\d{3}( |-|\.)?\d{4}))");
        case ParsedType::url:
            // Leaves the switch for the return at the end, so the function has a result on every
            // path.
            break;
    }
    return QStringLiteral(
        R"([(http(s)?):\/\/(www\.)?a-zA-Z0-9@:._\+-~#=]{2,256}\.[a-z]{2,6}\b([-a-zA-Z0-9@:_\+.~#?&\/\/=]*))");
}

QList<ParsedSpan> ParsedText::buildSpans(const QString& text, const QList<MatchText>& entries) {
    // Pattern -> entry, in the order of first appearance; a later entry of the same kind
    // replaces the earlier one at its place.
    QList<QString> order;
    // Runs parallel to order: entryOf[k] is the index in entries that serves the pattern order[k].
    QList<int> entryOf;
    for (int i = 0; i < entries.size(); ++i) {
        const QString pattern = patternFor(entries[i].type);
        const qsizetype at = order.indexOf(pattern);
        // For email, phone, email this leaves two patterns with entryOf {2, 1}: the second email
        // entry takes the first one's place, and its priority.
        if (at >= 0) {
            entryOf[at] = i;
        } else {
            order << pattern;
            entryOf << i;
        }
    }
    QList<ParsedSpan> spans;
    // Without patterns the combined expression would be "()", which matches the empty string
    // everywhere; the whole text is one plain span instead.
    if (order.isEmpty()) {
        spans << ParsedSpan{text, -1};
        return spans;
    }
    // The leftmost match wins, and where two patterns match at the same position, the one listed
    // first does, so the order of the entries sets their priority.
    const QRegularExpression combined(QStringLiteral("(") + order.join(QLatin1Char('|')) +
                                      QStringLiteral(")"));
    QList<QRegularExpression> alone;
    for (const QString& pattern : order) alone << compiled(pattern);

    qsizetype last = 0;
    auto it = combined.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedLength() == 0)
            continue;
        // The plain span is added even when empty, as before a match at the very start. Plain and
        // matched spans therefore alternate, and n matches give 2n + 1 spans.
        spans << ParsedSpan{text.mid(last, m.capturedStart() - last), -1};
        const QString matched = m.captured();
        int entry = -1;
        // The patterns contain groups of their own, so group numbers in the combined match don't
        // map simply to entries. Each pattern is tried on the matched text instead, and the first
        // hit decides. With no hit the entry stays -1 and the span is shown as plain text.
        for (qsizetype k = 0; k < alone.size(); ++k) {
            if (alone[k].match(matched).hasMatch()) {
                entry = entryOf[k];
                break;
            }
        }
        spans << ParsedSpan{matched, entry};
        last = m.capturedEnd();
    }
    spans << ParsedSpan{text.mid(last), -1};
    return spans;
}

ParsedText::ParsedText(QString text, ParsedTextStyle style, QList<MatchText> entries,
                       Qt::TextElideMode overflow, QWidget* parent)
    : QWidget(parent),
      _text(std::move(text)),
      _style(std::move(style)),
      _entries(std::move(entries)),
      _label(new QLabel(this)) {
    setObjectName(QStringLiteral("parsedText"));
    _spans = buildSpans(_text, _entries);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_label);
    _label->setTextFormat(Qt::RichText);
    _label->setWordWrap(true);
    _label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    _label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    _label->setFocusPolicy(Qt::StrongFocus);
    _label->setFont(_style.font);
    _label->setText(html());
    _label->setAccessibleName(_text);
    if (overflow != Qt::ElideNone)
        _label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    connect(_label, &QLabel::linkActivated, this, [this](const QString& link) {
        bool ok = false;
        // Drops the "#" that html() puts before the index: "#3" gives 3, and a link without a
        // number after it is ignored.
        const int index = link.mid(1).toInt(&ok);
        if (ok)
            activate(index);
    });
}

void ParsedText::activate(int spanIndex) {
    if (spanIndex < 0 || spanIndex >= _spans.size())
        return;
    const ParsedSpan& span = _spans[spanIndex];
    // Plain spans carry -1 and have nothing to call.
    if (span.entry < 0 || span.entry >= _entries.size())
        return;
    const MatchText& entry = _entries[span.entry];
    if (entry.onTap)
        entry.onTap(span.text);
}

QString ParsedText::html() const {
    // Runs of blanks stay as they were typed.
    QString out = QStringLiteral("<span style=\"white-space:pre-wrap;%1\">").arg(cssOf(_style));
    for (int i = 0; i < _spans.size(); ++i) {
        const ParsedSpan& span = _spans[i];
        // Escaping comes first, so that "<" in the text shows as typed; done after the next line,
        // it would also turn the added <br> into visible text.
        QString escaped = span.text.toHtmlEscaped();
        escaped.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        if (span.entry < 0) {
            out += escaped;
            continue;
        }
        // The matched text goes in with the last arg() call, since a later call would take a "%2"
        // within it for a placeholder.
        out += QStringLiteral("<a href=\"#%1\" style=\"%2\">%3</a>")
                   .arg(i)
                   .arg(cssOf(_entries[span.entry].style), escaped);
    }
    return out + QStringLiteral("</span>");
}

}  // namespace brevola
