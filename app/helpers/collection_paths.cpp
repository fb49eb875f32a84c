/*
 * Builds the per-user collection paths from one process-wide state: the installed provider, the
 * uid it last returned and whether it has been asked. The getters ask the provider on first use
 * and work from the stored uid afterwards, so a change of user shows only after
 * reloadUserAndCollections() or a new provider.
 */
#include "helpers/collection_paths.h"

#include <utility>

namespace brevola {

namespace {
struct State {
    std::function<std::optional<QString>()> provider;
    std::optional<QString> user;
    // Tells "not asked yet" from "asked, and nobody is signed in". Both leave user empty, and
    // without the flag each getter would ask the provider again while signed out.
    bool loaded = false;
};
State& state() {
    static State s;
    return s;
}

std::optional<QString> perUser(const char* collection, const char* sub) {
    State& s = state();
    if (!s.loaded)
        CollectionPaths::reloadUserAndCollections();
    if (!s.user)
        return std::nullopt;
    return QString::fromLatin1(collection) + QLatin1Char('/') + *s.user + QLatin1Char('/') +
           QString::fromLatin1(sub);
}
}  // namespace

std::function<std::optional<QString>()> CollectionPaths::setCurrentUserProvider(
    std::function<std::optional<QString>()> provider) {
    // The stored uid came from the former provider, so the next getter has to ask the new one.
    state().loaded = false;
    return std::exchange(state().provider, std::move(provider));
}

void CollectionPaths::reloadUserAndCollections() {
    State& s = state();
    // Set before the provider runs: a provider that itself reads a path gets the former uid
    // instead of calling itself without end.
    s.loaded = true;
    s.user = s.provider ? s.provider() : std::nullopt;
    // A uid is one path segment; anything else would name another document.
    if (s.user && (s.user->isEmpty() || s.user->contains(QLatin1Char('/'))))
        s.user.reset();
}

std::optional<QString> CollectionPaths::user() {
    if (!state().loaded)
        reloadUserAndCollections();
    return state().user;
}

std::optional<QString> CollectionPaths::tasksCollection() {
    return perUser("tasks", "allTasks");
}
std::optional<QString> CollectionPaths::listsCollection() {
    return perUser("lists", "allLists");
}
std::optional<QString> CollectionPaths::categoriesCollection() {
    return perUser("categories", "allCategories");
}
std::optional<QString> CollectionPaths::notesCollection() {
    return perUser("notes", "allNotes");
}
std::optional<QString> CollectionPaths::themesCollection() {
    return perUser("themes", "allThemes");
}
std::optional<QString> CollectionPaths::eventsCollection() {
    return perUser("events", "allEvents");
}
QString CollectionPaths::collaborationsCollection() {
    return QStringLiteral("collaborations");
}

}  // namespace brevola
