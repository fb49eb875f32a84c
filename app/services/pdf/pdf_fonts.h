#pragma once
// The standard PDF fonts the exports ask for. On the desktop they resolve through the font
// configuration (the URW clones of the standard fonts when installed).

#include <QChar>
#include <QFont>

namespace brevola::pdfFonts {

QFont helvetica(qreal points, bool bold);
QFont zapfDingbats(qreal points);
// ZapfDingbats' "4": the heavy check mark.
QChar checkMark();
// Only marks the fonts as prepared: the standard fonts need no loading.
void ensureLoaded();
bool loaded();

}  // namespace brevola::pdfFonts
