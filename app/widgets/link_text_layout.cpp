/*
 * Finds the links of a text, lays the text out with those links emphasised, and maps a point back
 * to a link. The constructor does all the work; draw() and linkAt() then read the finished layout,
 * both relative to the same origin. _links and _ranges grow together, so one index serves for a
 * link's address and its place in the text.
 */
#include "widgets/link_text_layout.h"

#include "widgets/link_actions.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLine>

#include <cmath>

namespace brevola {
namespace {

// The styles are blank because only the span boundaries and entry indices are used here.
QList<ParsedSpan> spansOf(const QString& text) {
    const ParsedTextStyle plain;
    return ParsedText::buildSpans(text, LinkActions::entries(plain, plain, plain));
}

ParsedType typeOf(int entry) {
    // LinkActions::entries lists e-mail, phone and web links in this order.
    return entry == 0 ? ParsedType::email : entry == 1 ? ParsedType::phone : ParsedType::url;
}

}  // namespace

QList<TextLink> LinkTextLayout::linksOf(const QString& text) {
    QList<TextLink> links;
    for (const ParsedSpan& span : spansOf(text)) {
        // A negative entry marks plain text between links.
        if (span.entry >= 0)
            links.append({typeOf(span.entry), span.text.trimmed()});
    }
    return links;
}

LinkTextLayout::LinkTextLayout(const QString& text, const QFont& font, bool struckThrough,
                               int width, int elideWidth) {
    QFont base = font;
    base.setStrikeOut(struckThrough);
    QString shown = text;
    qsizetype kept = text.size();
    if (width <= 0 && elideWidth > 0) {
        // Links are bold: measure the cut in the bold face so that the ellipsis stays inside.
        QFont bold = base;
        bold.setBold(true);
        shown = QFontMetrics(bold).elidedText(text, Qt::ElideRight, elideWidth);
        // The last character shown is the ellipsis, so it does not count as kept text: 21
        // characters shown means 20 kept.
        if (shown != text)
            kept = std::max<qsizetype>(0, shown.size() - 1);
    }
    QList<QTextLayout::FormatRange> formats;
    qsizetype at = 0;
    // The spans come from the full text, so a link cut by the ellipsis is still recognised and
    // keeps its whole address.
    for (const ParsedSpan& span : spansOf(text)) {
        if (span.entry >= 0 && at < kept) {
            _links.append({typeOf(span.entry), span.text.trimmed()});
            // With 20 characters kept, a link of 12 starting at 15 is marked for 5 characters
            // only; one starting at 20 or later is left out.
            const int length = static_cast<int>(std::min(span.text.size(), kept - at));
            _ranges.append({static_cast<int>(at), length});
            QTextLayout::FormatRange range;
            range.start = static_cast<int>(at);
            range.length = length;
            range.format.setFontWeight(QFont::Bold);
            range.format.setFontUnderline(true);
            range.format.setFontStrikeOut(struckThrough);
            formats.append(range);
        }
        // Plain spans advance the position too, since the ranges rely on the spans following each
        // other without gaps.
        at += span.text.size();
    }
    _layout = std::make_unique<QTextLayout>(shown, base);
    QTextOption option;
    option.setWrapMode(width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    _layout->setTextOption(option);
    _layout->setFormats(formats);
    _layout->beginLayout();
    qreal y = 0;
    while (true) {
        QTextLine line = _layout->createLine();
        if (!line.isValid())
            break;
        // One line: as wide as the text (the painter clips it).
        line.setLineWidth(width > 0 ? width : 1e6);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    _layout->endLayout();
    _height = static_cast<int>(std::ceil(y));
}

void LinkTextLayout::draw(QPainter* painter, QPointF origin) const {
    _layout->draw(painter, origin);
}

std::optional<int> LinkTextLayout::linkAt(QPointF at) const {
    for (int i = 0; i < _layout->lineCount(); ++i) {
        const QTextLine line = _layout->lineAt(i);
        // The lower edge belongs to the next line, so a point on the boundary matches one line
        // only.
        if (at.y() < line.y() || at.y() >= line.y() + line.height())
            continue;
        // xToCursor() returns a position even for points beyond the text, so without this test the
        // empty space beside a line could hit a link.
        if (at.x() < 0 || at.x() > line.naturalTextWidth())
            return std::nullopt;
        const int cursor = line.xToCursor(at.x(), QTextLine::CursorOnCharacter);
        for (int k = 0; k < _ranges.size(); ++k) {
            if (cursor >= _ranges[k].first && cursor < _ranges[k].first + _ranges[k].second)
                return k;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace brevola
