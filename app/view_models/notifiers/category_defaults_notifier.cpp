/*
 * Keeps key and defaults pairs in their stored order and writes them as one value. setFor() and
 * clearFor() change a copy of the state and pass it to save(), the one place that replaces the
 * state, writes the preference and undoes the change on failure.
 */
#include "view_models/notifiers/category_defaults_notifier.h"

#include "services/preferences/preference_keys.h"
#include "view_models/notifiers/preference_write.h"

#include <QPointer>

#include <algorithm>

namespace brevola {

namespace {
using Map = CategoryDefaultsNotifier::Map;

// A linear scan, since the entries are ordered by insertion and not by key. The iterator points
// into the given map, which must outlive it.
Map::const_iterator findKey(const Map& map, const QString& key) {
    return std::find_if(map.begin(), map.end(), [&](const auto& e) { return e.first == key; });
}
}  // namespace

CategoryDefaultsNotifier::CategoryDefaultsNotifier(std::shared_ptr<SharedPreferencesService> prefs,
                                                   QObject* parent)
    : StateNotifier<Map>(readPreference([&] { return prefs->categoryDefaults(); }, Map{}), parent),
      _prefs(std::move(prefs)) {}

std::optional<CategoryDefaultsModel> CategoryDefaultsNotifier::getFor(const QString& key) const {
    // state() returns a copy, so it is held in a local: the iterator and end() have to come from
    // the same object.
    const Map map = state();
    const auto it = findKey(map, key);
    if (it == map.end())
        return std::nullopt;
    return it->second;
}

QCoro::Task<void> CategoryDefaultsNotifier::setFor(QString key, CategoryDefaultsModel model) {
    Map map = state();
    // With the entries A, B, C, a new model for B leaves the order A, B, C, an empty model for B
    // leaves A, C, and a model for D gives A, B, C, D.
    auto it = std::find_if(map.begin(), map.end(), [&](const auto& e) { return e.first == key; });
    if (model.isEmpty()) {
        if (it != map.end())
            map.erase(it);
    } else if (it != map.end()) {
        it->second = model;
    } else {
        map.emplace_back(key, model);
    }
    auto saving = save(std::move(map));
    co_await std::move(saving);
}

QCoro::Task<void> CategoryDefaultsNotifier::clearFor(QString key) {
    Map map = state();
    auto it = std::find_if(map.begin(), map.end(), [&](const auto& e) { return e.first == key; });
    if (it == map.end())
        co_return;
    map.erase(it);
    auto saving = save(std::move(map));
    co_await std::move(saving);
}

QCoro::Task<void> CategoryDefaultsNotifier::save(Map map) {
    QPointer<CategoryDefaultsNotifier> self = this;
    std::shared_ptr<SharedPreferencesService> prefs = _prefs;
    // Must be read before setState(), as it is the value to return to. The map is copied and not
    // moved from here on, because the write and the comparison in the handler both need it.
    const Map before = state();
    setState(map);
    try {
        auto writing = requireStored(prefs->setCategoryDefaults(map),
                                     QLatin1String(prefkeys::categoryDefaults));
        co_await std::move(writing);
    } catch (...) {
        // The screen must not show what was not stored; a later change keeps its own state.
        if (self && state() == map)
            setState(before);
        // Passed on even when the notifier is gone or the state was left alone, so the caller
        // still learns of the failure.
        throw;
    }
}

}  // namespace brevola
