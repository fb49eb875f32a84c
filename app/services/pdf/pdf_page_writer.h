#pragma once
// A4 portrait pages in points with 40-point margins, drawn through QPdfWriter. Positions are
// within the 515 × 762 drawing area, y growing downwards from its top. Text flows line by
// line and continues on a new page at its top when a line does not fit.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QRectF>
#include <QString>

#include <memory>
#include <stdexcept>

namespace brevola {

class PdfWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PdfPageWriter {
public:
    static constexpr qreal kPageWidth = 515;
    static constexpr qreal kPageHeight = 762;
    static constexpr qreal kMargin = 40;

    struct TextStyle {
        QFont font;
        QColor color;
        bool strikeOut = false;
    };
    // Where a text ended: the page (0-based) and the bottom of its last line on that page;
    // laidOut is false when the text produced no line (the empty text).
    struct Flow {
        int page = 0;
        qreal bottom = 0;
        bool laidOut = false;
    };

    explicit PdfPageWriter(const QString& documentTitle);
    ~PdfPageWriter();
    PdfPageWriter(const PdfPageWriter&) = delete;
    PdfPageWriter& operator=(const PdfPageWriter&) = delete;

    int page() const { return _page; }
    int pageCount() const { return _page + 1; }
    void newPage();

    // Lays the text out at (x, y) in the given width; a line feed starts a new paragraph.
    Flow drawText(const QString& text, const TextStyle& style, qreal x, qreal y, qreal width);
    // Draws one character centred in the box (the check mark).
    void drawGlyph(QChar glyph, const TextStyle& style, const QRectF& box);
    void drawRectOutline(const QRectF& rect, QColor color, qreal penWidth);

    // Ends the document and gives its bytes; the writer is spent afterwards.
    QByteArray finish();

private:
    QBuffer _buffer;
    std::unique_ptr<QPdfWriter> _writer;
    QPainter _painter;
    int _page = 0;
    bool _finished = false;
};

}  // namespace brevola
