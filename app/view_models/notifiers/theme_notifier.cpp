/*
 * Keeps the in-memory list of themes in step with their table: a write waits for the database, or
 * a delete for the user's answer, before the list is touched. The notifier may be destroyed during
 * such a wait, so the coroutines hold it in a QPointer and test that before they use the list.
 */
#include "view_models/notifiers/theme_notifier.h"

#include "services/database/themes_database.h"

namespace brevola {

ThemeNotifier::ThemeNotifier(std::shared_ptr<NotifierContext> context, QObject* parent)
    : RecordListNotifier<ThemeModel>(std::move(context), parent) {}

QCoro::Task<void> ThemeNotifier::loadthemes() {
    return load();
}

QCoro::Task<void> ThemeNotifier::loadOnce() {
    QPointer<ThemeNotifier> self = this;
    // Taken before the read starts, so it marks the list as it was before the wait.
    const quint64 mark = editMark();
    auto reading = ThemesDatabase::getThemes();
    QList<ThemeModel> rows = co_await std::move(reading);
    if (self)
        applyLoaded(std::move(rows), mark);
}

QCoro::Task<qint64> ThemeNotifier::addTheme(ThemeModel theme) {
    QPointer<ThemeNotifier> self = this;
    auto inserting = ThemesDatabase::createTheme(theme);
    const qint64 id = co_await std::move(inserting);
    theme.id = id;
    if (self)
        append(theme);
    co_return id;
}

QCoro::Task<void> ThemeNotifier::updateTheme(ThemeModel theme) {
    QPointer<ThemeNotifier> self = this;
    auto writing = ThemesDatabase::updateTheme(theme);
    co_await std::move(writing);
    if (self)
        replaceInState(theme);
}

QCoro::Task<bool> ThemeNotifier::deleteTheme(ThemeModel theme) {
    QPointer<ThemeNotifier> self = this;
    // This copy keeps the context alive while the question is open, even if the notifier goes.
    std::shared_ptr<NotifierContext> ctx = context();
    auto asking = ctx->services->confirmDelete();
    const bool yes = co_await std::move(asking);
    if (!yes || !self)
        co_return false;
    if (theme.id)
        removeFromState(*theme.id);
    // Not awaited: a failure is an uncaught asynchronous error for the error hooks.
    async::fireAndForget(ThemesDatabase::deleteItem(theme.id.value_or(0)));
    co_return true;
}

}  // namespace brevola
