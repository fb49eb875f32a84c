/*
 * Asks a cloud function whether an address belongs to a user and keeps the addresses found as a
 * JSON array in the preferences. An address passes a local plausibility test, then the remote
 * call, and only a confirmed one is remembered. The suggestions are filtered from that stored list
 * at each call. Without preferences nothing is remembered and the list reads as empty.
 */
#include "services/collaboration/receiver_lookup.h"

#include "cloud/functions/callable_functions.h"
#include "services/debug_console.h"
#include "services/shared_preferences_service.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>

namespace brevola {
namespace {

QString describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

}  // namespace

ReceiverLookup::ReceiverLookup(std::shared_ptr<SharedPreferencesService> prefs,
                               std::shared_ptr<cloud::CallableFunctions> callables)
    : _prefs(std::move(prefs)), _callables(std::move(callables)) {
    // Replaces a null argument, so check() can call through the pointer without testing it.
    if (!_callables)
        _callables = std::make_shared<cloud::UnavailableCallableFunctions>();
}

// A coarse filter, not a full syntax check: a domain without a dot passes, while a space inside
// does not.
bool ReceiverLookup::isPlausibleAddress(const QString& address) {
    if (address.count(QLatin1Char('@')) != 1 || address.size() > 320)
        return false;
    // Exactly one "@" was counted above, so the index is valid; at either end, one side of the
    // address would be empty.
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    if (at == 0 || at == address.size() - 1)
        return false;
    for (const QChar c : address) {
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QCoro::Task<ReceiverLookupResult> ReceiverLookup::check(QString email) {
    const QString address = email.trimmed();
    // Ends without a cloud call, and so without a wait, for text that cannot be an address.
    if (address.isEmpty() || !isPlausibleAddress(address))
        co_return ReceiverLookupResult::notFound;
    const std::shared_ptr<cloud::CallableFunctions> callables = _callables;
    QJsonValue reply;
    try {
        auto calling = callables->call(QStringLiteral("userLookup"),
                                       QJsonObject{{QStringLiteral("email"), address}},
                                       std::chrono::seconds(30));
        reply = co_await std::move(calling);
    } catch (...) {
        debugPrint(QStringLiteral("userLookup failed: ") + describe(std::current_exception()));
        co_return ReceiverLookupResult::failed;
    }
    // A reply that is no object reads as an empty one, so a missing "exists", or the text "true"
    // in place of a boolean, counts as not found.
    const QJsonValue exists = reply.toObject().value(QStringLiteral("exists"));
    if (!exists.isBool() || !exists.toBool())
        co_return ReceiverLookupResult::notFound;
    // Awaited before the result is given, so the list is already updated when the caller learns of
    // the match.
    auto remembering = _remember(address);
    co_await std::move(remembering);
    co_return ReceiverLookupResult::found;
}

QStringList ReceiverLookup::recent() const {
    if (!_prefs)
        return {};
    const std::optional<QString> stored = _prefs->getString(kRecentKey);
    if (!stored)
        return {};
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(stored->toUtf8(), &error);
    // Damaged stored text counts as no history; the next address found overwrites it.
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return {};
    QStringList out;
    for (const QJsonValue& v : doc.array()) {
        if (v.isString())
            out << v.toString();
    }
    return out;
}

QStringList ReceiverLookup::suggestions(const QString& query) const {
    const QString q = query.trimmed().toLower();
    if (q.isEmpty())
        return {};
    QStringList out;
    for (const QString& address : recent()) {
        const QString lower = address.toLower();
        // Leaves out an address already typed in full: with "Box" and "Toolbox" stored, " box "
        // suggests only "Toolbox".
        if (lower.contains(q) && lower != q)
            out << address;
    }
    return out;
}

QCoro::Task<void> ReceiverLookup::clear() {
    const std::shared_ptr<SharedPreferencesService> prefs = _prefs;
    if (!prefs)
        co_return;
    auto removing = prefs->remove(kRecentKey);
    co_await std::move(removing);
}

QCoro::Task<void> ReceiverLookup::_remember(QString email) {
    const std::shared_ptr<SharedPreferencesService> prefs = _prefs;
    if (!prefs)
        co_return;
    // The new address goes first and replaces an entry differing only in case: [B, A, C] with "a"
    // becomes [a, B, C].
    QStringList list{email};
    const QString lower = email.toLower();
    for (const QString& address : recent()) {
        if (address.toLower() != lower)
            list << address;
    }
    QJsonArray array;
    // The newest stand in front, so the cut at kMaxRecent drops the oldest.
    for (const QString& address : list.mid(0, kMaxRecent)) array.append(address);
    auto storing = prefs->setString(
        kRecentKey, QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)));
    co_await std::move(storing);
}

}  // namespace brevola
