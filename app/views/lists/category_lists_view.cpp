/*
 * Registers two callbacks for the category page: one builds a list view narrowed to the category,
 * the other opens the sheet for a new list there. Nothing is built until the page calls them.
 */
#include "views/lists/category_lists_view.h"

#include "views/categories/category_page_views.h"
#include "views/lists/list_bottomsheet.h"
#include "views/lists/lists_stream_builder.h"
#include "widgets/text_controller.h"

#include <QPointer>

namespace brevola {

void installCategoryListsView() {
    CategoryKindView kind;
    kind.view = [](AppScope* scope, const CategoriesModel& category, TextController* search,
                   const CategoryKindView::Host& host, QWidget* parent) -> QWidget* {
        QPointer<TextController> text = search;
        ListsStreamBuilder::Options options;
        options.orderKey = QStringLiteral("categoryOrder");
        options.title = [name = category.name] {
            return name;
        };
        // Reads the text afresh on each call; a controller that is gone counts as an empty search.
        options.search = [text] {
            return text ? text->text().trimmed() : QString();
        };
        options.category = category;
        options.fromCategoryPage = true;
        options.heroEnabled = host.heroEnabled;
        options.onHideFab = host.hideAddButton;
        options.onShowFab = host.showAddButton;
        auto* builder = new ListsStreamBuilder(scope, std::move(options), parent);
        // The builder is the connection's context, so the link ends with it and no later keystroke
        // reaches a deleted view.
        if (search)
            QObject::connect(search, &TextController::textChanged, builder,
                             [builder] { builder->refresh(); });
        return builder;
    };
    kind.add = [](QWidget* context, const QString& categoryKey) {
        ListBottomsheet::show(context, std::nullopt, categoryKey);
    };
    setCategoryListsView(std::move(kind));
}

}  // namespace brevola
