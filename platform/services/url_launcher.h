#pragma once
// Opens addresses (web pages, mail, telephone, files) in other programs.

#include <QCoro/QCoroTask>
#include <QUrl>

namespace brevola {

enum class LaunchMode {
    platformDefault,
    inAppWebView,
    externalApplication,
    externalNonBrowserApplication
};

class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;

    virtual QCoro::Task<bool> canLaunch(QUrl url) = 0;
    // True when the address was handed to a program; false for an address it refuses or no
    // program takes.
    virtual QCoro::Task<bool> launch(QUrl url, LaunchMode mode) = 0;
};

}  // namespace brevola
