#pragma once
// The app-wide list of categories in display order and every write the screens make to
// them. A category is deleted after the delete confirmation, without undo; its creation
// defaults go with it, and so does the default category when it was this one.

#include "models/categories_model.h"
#include "view_models/notifiers/record_list_notifier.h"

namespace brevola {

class CategoryDefaultsNotifier;
class DefaultCategoryNotifier;

class CategoriesNotifier : public RecordListNotifier<CategoriesModel> {
    Q_OBJECT
public:
    // The customisation notifiers a deletion clears (asked at the deletion; none: skipped).
    struct Links {
        std::function<CategoryDefaultsNotifier*()> categoryDefaults;
        std::function<DefaultCategoryNotifier*()> defaultCategory;
    };

    CategoriesNotifier(std::shared_ptr<NotifierContext> context, Links links,
                       QObject* parent = nullptr);

    // Every row ordered by categoriesOrdering.
    QCoro::Task<void> loadCategories();
    // Stores and appends the category; gives the new row id, which the caller keeps.
    QCoro::Task<qint64> addCategory(CategoriesModel category);
    // Replaces and writes it; nothing when it is not in the state.
    QCoro::Task<void> updateCategory(CategoriesModel category);
    // The whole list, renumbered 0 .. n-1, becomes the state; the rows are updated one by one
    // without a transaction (a single failure is printed).
    QCoro::Task<void> reorderCategories(QList<CategoriesModel> categories);
    // Gives whether it was deleted (only after "Yes").
    QCoro::Task<bool> deleteCategory(CategoriesModel category);

private:
    QCoro::Task<void> loadOnce() override;

    Links _links;
};

}  // namespace brevola
