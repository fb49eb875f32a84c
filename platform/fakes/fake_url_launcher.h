#pragma once
// The URL launcher for tests: records every launch; answers true unless told otherwise.

#include "platform/services/url_launcher.h"

#include <QList>
#include <QSet>

#include <utility>

namespace brevola::fakes {

class FakeUrlLauncher : public UrlLauncher {
public:
    QList<std::pair<QUrl, LaunchMode>> launches;
    QSet<QString> refusedSchemes;  // canLaunch and launch answer false for these

    QCoro::Task<bool> canLaunch(QUrl url) override {
        co_return !refusedSchemes.contains(url.scheme());
    }
    QCoro::Task<bool> launch(QUrl url, LaunchMode mode) override {
        launches.append({url, mode});
        co_return !refusedSchemes.contains(url.scheme());
    }
};

}  // namespace brevola::fakes
