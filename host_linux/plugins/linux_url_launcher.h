#pragma once
// Opens addresses with the desktop's handlers (xdg-open through QDesktopServices). Only the
// schemes the planner opens are handed on: web pages, mail, telephone and local files; any
// other address (a custom scheme could start an arbitrary program) is refused.

#include "platform/services/url_launcher.h"

#include <functional>

namespace brevola::host {

class LinuxUrlLauncher : public UrlLauncher {
public:
    using Opener = std::function<bool(const QUrl&)>;

    // opener: the desktop hand-off; tests record instead.
    explicit LinuxUrlLauncher(Opener opener = nullptr);

    // Every launch mode opens an external program: the desktop has no in-app browser, and it
    // cannot be told to avoid a browser.
    QCoro::Task<bool> canLaunch(QUrl url) override;
    QCoro::Task<bool> launch(QUrl url, LaunchMode mode) override;

    // Whether the address is one this launcher hands on.
    static bool isAllowed(const QUrl& url);

private:
    Opener _opener;
};

}  // namespace brevola::host
