#pragma once
// Build settings of the drawer: the product's pages on five social networks and the store
// page that the share action sends.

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

}  // namespace brevola::productLinks
