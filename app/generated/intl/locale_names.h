#pragma once
#include <QString>
#include <functional>
#include <optional>

namespace brevola::l10n {

// The canonical form of a locale name: "-" becomes "_", the language is lower case, a
// region of fewer than four characters upper case ("el-gr" -> "el_GR"); "C" is "en_ISO".
// The parts are read by ICU, so ICU's own aliases apply as well.
QString canonicalizedLocale(const QString& name);

// Matches a name against known names: the name itself, its canonical form, its language
// and region alone, its language code alone, then the old and new codes of a few
// languages ("iw"/"he", "fil"/"tl", "id"/"in", "no"/"nb"). The first known one wins;
// nothing when none is known. Never throws.
std::optional<QString> verifiedLocale(const QString& name,
                                      const std::function<bool(const QString&)>& isKnown);

// The process-wide default locale name, set by every load; "en_US" until the first one.
// Formatting and plural choice that name no locale use it.
QString defaultLocaleName();
void setDefaultLocaleName(const QString& name);

}  // namespace brevola::l10n
