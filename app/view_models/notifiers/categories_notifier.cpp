/*
 * Runs the category writes against the database and keeps the in-memory list in step with them.
 * Adding waits for the row id before the category is shown, while reordering shows the new order
 * first and then writes it. Deletion is the longest path: confirmation, the row, the creation
 * defaults and finally the default category, each awaited before the next.
 */
#include "view_models/notifiers/categories_notifier.h"

#include "services/database/categories_database.h"
#include "view_models/notifiers/category_defaults_notifier.h"
#include "view_models/notifiers/default_category_notifier.h"

namespace brevola {

CategoriesNotifier::CategoriesNotifier(std::shared_ptr<NotifierContext> context, Links links,
                                       QObject* parent)
    : RecordListNotifier<CategoriesModel>(std::move(context), parent), _links(std::move(links)) {}

QCoro::Task<void> CategoriesNotifier::loadCategories() {
    return load();
}

QCoro::Task<void> CategoriesNotifier::loadOnce() {
    QPointer<CategoriesNotifier> self = this;
    // Taken before the read starts and handed to applyLoaded() with the rows, so it stands for the
    // list as it was before any edit made during the read.
    const quint64 mark = editMark();
    auto reading = CategoriesDatabase::getCategories();
    QList<CategoriesModel> rows = co_await std::move(reading);
    if (self)
        applyLoaded(std::move(rows), mark);
}

QCoro::Task<qint64> CategoriesNotifier::addCategory(CategoriesModel category) {
    QPointer<CategoriesNotifier> self = this;
    auto inserting = CategoriesDatabase::createCategory(category);
    const qint64 id = co_await std::move(inserting);
    // The id must be set before the append, because later updates and deletions find the record by
    // it. The caller gets the id even when the notifier is gone by now.
    category.id = id;
    if (self)
        append(category);
    co_return id;
}

QCoro::Task<void> CategoriesNotifier::updateCategory(CategoriesModel category) {
    // A callable and not a running task: QCoro tasks start when created, so this leaves the moment
    // of the write to replaceThenWrite().
    auto write = [category] {
        return ignoreResult(CategoriesDatabase::update(category));
    };
    auto updating = replaceThenWrite(category, write);
    co_await std::move(updating);
}

QCoro::Task<void> CategoriesNotifier::reorderCategories(QList<CategoriesModel> categories) {
    // The position in the given list decides: categories arriving with the orders 5, 2, 9 get 0,
    // 1, 2 and keep their sequence.
    for (qsizetype i = 0; i < categories.size(); ++i) categories[i].order = i;
    setState(categories);
    auto reordering = CategoriesDatabase::reorder(categories);
    co_await std::move(reordering);
}

QCoro::Task<bool> CategoriesNotifier::deleteCategory(CategoriesModel category) {
    QPointer<CategoriesNotifier> self = this;
    std::shared_ptr<NotifierContext> ctx = context();
    auto asking = ctx->services->confirmDelete();
    const bool yes = co_await std::move(asking);
    // The notifier may have gone while the question was open; then nothing is deleted, even after
    // a yes.
    if (!yes || !self)
        co_return false;
    // Copied because the notifier may be destroyed during the waits below; after the deletion only
    // locals are used.
    Links links = _links;
    auto deleting =
        removeThenDelete(category, [category] { return CategoriesDatabase::remove(*category.id); });
    co_await std::move(deleting);
    const QString key = category.categoryID;
    // Defaults and default category are filed under this key, so without one there is nothing to
    // clear.
    if (key.isEmpty())
        co_return true;
    if (CategoryDefaultsNotifier* defaults =
            links.categoryDefaults ? links.categoryDefaults() : nullptr) {
        QPointer<CategoryDefaultsNotifier> guard = defaults;
        auto clearing = defaults->clearFor(key);
        co_await std::move(clearing);
    }
    if (DefaultCategoryNotifier* chosen =
            links.defaultCategory ? links.defaultCategory() : nullptr) {
        // Cleared only when it names the deleted category; a default pointing to another one
        // stays.
        if (chosen->state() == key) {
            auto clearing = chosen->set(std::nullopt);
            co_await std::move(clearing);
        }
    }
    co_return true;
}

}  // namespace brevola
