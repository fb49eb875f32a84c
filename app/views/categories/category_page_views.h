#pragma once
// What the category page shows of the lists and the notes, and how it adds one, made by the
// screens that own those kinds: each installs its view (the lists or the notes of one
// category, filtered by the page's search text) and its adder (the editor sheet for a new
// item with the category's key). Until one is installed the page shows a placeholder that
// names the kind, and its add button does nothing.

#include "models/categories_model.h"

#include <QString>

#include <functional>

class QWidget;

namespace brevola {

class AppScope;
class TextController;

struct CategoryKindView {
    // What the page lends a view: whether its cards fly into their pages yet, and its add
    // button, which a view hides while it holds typed text.
    struct Host {
        std::function<bool()> heroEnabled;
        std::function<void()> hideAddButton;
        std::function<void()> showAddButton;
    };
    // The view of the kind's items of `category` whose texts match the trimmed search text.
    using Factory =
        std::function<QWidget*(AppScope* scope, const CategoriesModel& category,
                               TextController* search, const Host& host, QWidget* parent)>;
    // Opens the kind's editor sheet for a new item in the category.
    using Adder = std::function<void(QWidget* context, const QString& categoryKey)>;
    Factory view;
    Adder add;
};

// The lists (1) and notes (2) of the category page; each setter gives the previous value.
CategoryKindView setCategoryListsView(CategoryKindView view);
CategoryKindView setCategoryNotesView(CategoryKindView view);
const CategoryKindView& categoryListsView();
const CategoryKindView& categoryNotesView();

}  // namespace brevola
