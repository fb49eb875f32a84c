#pragma once
// Build settings of the drawer and the settings page: the product's pages on five social
// networks, the store page that the share action sends, the web site and the support mail.

#include <QUrl>

namespace brevola::productLinks {

inline QUrl facebook() {
    return QUrl(QStringLiteral("https://www.facebook.com/brevola.app"));
}
inline QUrl instagram() {
    return QUrl(QStringLiteral("https://www.instagram.com/brevola.app"));
}
inline QUrl tiktok() {
    return QUrl(QStringLiteral("https://www.tiktok.com/@brevola.app"));
}
inline QUrl linkedin() {
    return QUrl(QStringLiteral("https://www.linkedin.com/company/brevola"));
}
inline QUrl x() {
    return QUrl(QStringLiteral("https://x.com/brevola_app"));
}
inline QUrl storePage() {
    return QUrl(QStringLiteral("https://brevola.app/download"));
}
inline QUrl website() {
    return QUrl(QStringLiteral("https://brevola.app/"));
}
// The bare address; the settings page's contact row makes the "mailto:" link.
inline QString supportMail() {
    return QStringLiteral("support@brevola.app");
}

}  // namespace brevola::productLinks
