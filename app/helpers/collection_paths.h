#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace brevola {

// The cloud collections of the older per-user backup layout and of shared items, as paths
// for the cloud client ("tasks/<uid>/allTasks"). The per-user ones exist only while a user
// is signed in; they are rebuilt by reloadUserAndCollections().
class CollectionPaths {
public:
    // Where the signed-in user's uid comes from; returns the provider before. The app scope
    // installs the reader of its authentication client (ProcessWideInstalls).
    static std::function<std::optional<QString>()> setCurrentUserProvider(
        std::function<std::optional<QString>()> provider);
    static void reloadUserAndCollections();

    static std::optional<QString> user();
    static std::optional<QString> tasksCollection();
    static std::optional<QString> listsCollection();
    static std::optional<QString> categoriesCollection();
    static std::optional<QString> notesCollection();
    static std::optional<QString> themesCollection();
    static std::optional<QString> eventsCollection();
    static QString collaborationsCollection();
};

}  // namespace brevola
