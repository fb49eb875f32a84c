#pragma once
// Whether an e-mail address belongs to a user (the callable `userLookup`), and the
// addresses that passed, kept newest first under "recent_share_receivers" to be offered
// again as suggestions.

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <memory>

namespace brevola {

class SharedPreferencesService;
namespace cloud {
class CallableFunctions;
}

enum class ReceiverLookupResult { found, notFound, failed };

class ReceiverLookup {
public:
    static constexpr int kMaxRecent = 20;
    static inline const QString kRecentKey = QStringLiteral("recent_share_receivers");

    // No callables: this build's, which fail every call.
    ReceiverLookup(std::shared_ptr<SharedPreferencesService> prefs,
                   std::shared_ptr<cloud::CallableFunctions> callables = {});

    // Trims the address; empty -> notFound without a call. An address that cannot be an
    // e-mail address (no single "@" between non-empty parts, blanks or control characters
    // inside) is notFound without a call too. Never throws.
    QCoro::Task<ReceiverLookupResult> check(QString email);
    QStringList recent() const;
    QStringList suggestions(const QString& query) const;
    QCoro::Task<void> clear();

    static bool isPlausibleAddress(const QString& address);

private:
    QCoro::Task<void> _remember(QString email);

    std::shared_ptr<SharedPreferencesService> _prefs;
    std::shared_ptr<cloud::CallableFunctions> _callables;
};

}  // namespace brevola
