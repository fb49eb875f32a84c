/*
 * Builds the Helvetica and ZapfDingbats fonts and the check mark character for the PDF exports,
 * and keeps one process-wide flag that ensureLoaded() sets and loaded() reads.
 */
#include "services/pdf/pdf_fonts.h"

namespace brevola::pdfFonts {

namespace {
bool gLoaded = false;
}

QFont helvetica(qreal points, bool bold) {
    QFont font(QStringLiteral("Helvetica"));
    font.setStyleHint(QFont::Helvetica);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont zapfDingbats(qreal points) {
    QFont font(QStringLiteral("ZapfDingbats"));
    font.setPointSizeF(points);
    return font;
}

QChar checkMark() {
    return QChar(0x2714);
}

void ensureLoaded() {
    gLoaded = true;
}

bool loaded() {
    return gLoaded;
}

}  // namespace brevola::pdfFonts
