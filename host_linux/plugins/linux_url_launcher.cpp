/*
 * Opens links through the desktop, but only those that pass isAllowed(). launch() repeats that
 * check itself, so callers need not ask canLaunch() first.
 */
#include "plugins/linux_url_launcher.h"

#include <QDesktopServices>

namespace brevola::host {

LinuxUrlLauncher::LinuxUrlLauncher(Opener opener)
    : _opener(opener ? std::move(opener)
                     : [](const QUrl& url) { return QDesktopServices::openUrl(url); }) {}

bool LinuxUrlLauncher::isAllowed(const QUrl& url) {
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme == QLatin1String("mailto") || scheme == QLatin1String("tel"))
        return !url.path().isEmpty();
    if (scheme == QLatin1String("file"))
        // A file on this computer only: "file://server/..." names a network share.
        return url.isLocalFile() &&
               (url.host().isEmpty() || url.host() == QLatin1String("localhost")) &&
               !url.path().isEmpty();
    return false;
}

QCoro::Task<bool> LinuxUrlLauncher::canLaunch(QUrl url) {
    co_return isAllowed(url);
}

QCoro::Task<bool> LinuxUrlLauncher::launch(QUrl url, LaunchMode) {
    if (!isAllowed(url))
        co_return false;
    co_return _opener(url);
}

}  // namespace brevola::host
