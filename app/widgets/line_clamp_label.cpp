/*
 * Wraps a text to a width and limits the number of lines. The height, the lines reported and the
 * painting all come from layoutLines(), which computes them afresh on each call, so they agree for
 * the same width and font and there is no cache to invalidate.
 */
#include "widgets/line_clamp_label.h"

#include <QPainter>
#include <QTextLayout>

namespace brevola {

LineClampLabel::LineClampLabel(QString text, int maxLines, QWidget* parent)
    : QWidget(parent), _text(std::move(text)), _maxLines(maxLines) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void LineClampLabel::setText(QString text) {
    if (text == _text)
        return;
    _text = std::move(text);
    updateGeometry();
    update();
}

QStringList LineClampLabel::layoutLines(int width) const {
    QStringList lines;
    if (width <= 0 || _text.isEmpty())
        return lines;
    const QFontMetrics fm(font());
    // QTextLayout breaks at line separators, not at line feeds; the swap keeps the indices.
    QString laidOut = _text;
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width has to be set before textLength() is read, because it decides where the line
        // ends.
        line.setLineWidth(width);
        // With a limit of 2 this holds on the second pass, when one line is stored. Simplifying
        // turns later line feeds into spaces, so "a", "b" and "c" on separate lines show as "a"
        // and "b c". Text that fits gets no ellipsis.
        if (lines.size() == _maxLines - 1) {
            // The last allowed line takes the rest of the text, elided to the width.
            QString rest = _text.mid(line.textStart()).simplified();
            lines << fm.elidedText(rest, Qt::ElideRight, width);
            break;
        }
        lines << _text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

int LineClampLabel::heightForWidth(int width) const {
    // An empty text still takes the height of one line.
    const int count = std::max<qsizetype>(1, layoutLines(width).size());
    return count * QFontMetrics(font()).lineSpacing();
}

QSize LineClampLabel::sizeHint() const {
    const QFontMetrics fm(font());
    return {std::min(fm.horizontalAdvance(_text), 400), fm.lineSpacing()};
}

QSize LineClampLabel::minimumSizeHint() const {
    return {20, QFontMetrics(font()).lineSpacing()};
}

void LineClampLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    const QFontMetrics fm(font());
    // drawText() takes the baseline, so the first line starts one ascent below the top.
    int y = fm.ascent();
    for (const QString& line : layoutLines(width())) {
        p.drawText(0, y, line);
        y += fm.lineSpacing();
    }
}

}  // namespace brevola
