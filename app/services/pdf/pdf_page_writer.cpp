/*
 * Draws text, glyphs and outlines onto A4 pages and returns the PDF as bytes, all in memory: a
 * QPainter paints on a QPdfWriter that writes into a buffer. Text flows downwards and turns pages
 * by itself, and the returned Flow tells the caller where it ended. finish() comes last: it ends
 * the painter, and a second call throws.
 */
#include "services/pdf/pdf_page_writer.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>

namespace brevola {

PdfPageWriter::PdfPageWriter(const QString& documentTitle) {
    _buffer.open(QIODevice::WriteOnly);
    _writer = std::make_unique<QPdfWriter>(&_buffer);
    // One device unit per point, so that every position below is in points.
    _writer->setResolution(72);
    _writer->setTitle(documentTitle);
    _writer->setCreator(QStringLiteral("Brevola"));
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(kMargin, kMargin, kMargin, kMargin), QPageLayout::Point);
    if (!_writer->setPageLayout(layout)) {
        throw PdfWriteError("the page layout was refused");
    }
    if (!_painter.begin(_writer.get())) {
        throw PdfWriteError("the PDF painter could not start");
    }
}

// The painter must stop before the writer it paints on is destroyed. It is still active here when
// an exception kept finish() from being called.
PdfPageWriter::~PdfPageWriter() {
    if (_painter.isActive()) {
        _painter.end();
    }
}

void PdfPageWriter::newPage() {
    if (!_writer->newPage()) {
        throw PdfWriteError("a new page could not be added");
    }
    ++_page;
}

PdfPageWriter::Flow PdfPageWriter::drawText(const QString& text, const TextStyle& style, qreal x,
                                            qreal y, qreal width) {
    Flow flow{_page, y, false};
    if (text.isEmpty()) {
        return flow;
    }
    QFont font = style.font;
    font.setStrikeOut(style.strikeOut);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    _painter.setPen(style.color);
    _painter.setFont(font);

    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (const QString& paragraph : paragraphs) {
        // Measured against the writer, so line breaks and heights follow the PDF's 72 units per
        // inch and not the screen.
        QTextLayout layout(paragraph, font, _writer.get());
        layout.setTextOption(option);
        layout.beginLayout();
        QList<QTextLine> lines;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines.append(line);
        }
        layout.endLayout();
        for (QTextLine& line : lines) {
            // At the top of a page a line is drawn even if it is taller than the page; turning
            // again would only add an empty page.
            if (y + line.height() > kPageHeight && y > 0) {
                newPage();
                y = 0;
            }
            // Takes out the line's own offset within the layout, since y already holds its place
            // on the page.
            line.draw(&_painter, QPointF(x, y - line.y()));
            y += line.height();
            flow.laidOut = true;
        }
        flow.bottom = y;
        flow.page = _page;
    }
    return flow;
}

void PdfPageWriter::drawGlyph(QChar glyph, const TextStyle& style, const QRectF& box) {
    _painter.setPen(style.color);
    _painter.setFont(style.font);
    _painter.drawText(box, Qt::AlignCenter, QString(glyph));
}

void PdfPageWriter::drawRectOutline(const QRectF& rect, QColor color, qreal penWidth) {
    QPen pen(color);
    pen.setWidthF(penWidth);
    _painter.setPen(pen);
    _painter.setBrush(Qt::NoBrush);
    _painter.drawRect(rect);
}

QByteArray PdfPageWriter::finish() {
    if (_finished) {
        throw PdfWriteError("the document was already finished");
    }
    _finished = true;
    // Ending the painter completes the PDF data, so it must come before the writer is destroyed
    // and the buffer is read.
    if (!_painter.end()) {
        throw PdfWriteError("the PDF document could not be completed");
    }
    _writer.reset();
    _buffer.close();
    return _buffer.data();
}

}  // namespace brevola
