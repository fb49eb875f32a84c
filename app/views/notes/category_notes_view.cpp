/*
 * Registers how a category page shows and adds notes: one callback builds a notes grid limited to
 * the category, the other opens the sheet for a new note with that category chosen.
 */
#include "views/notes/category_notes_view.h"

#include "generated/current_texts.h"
#include "views/categories/category_page_views.h"
#include "views/notes/note_bottomsheet.h"
#include "views/notes/notes_grid.h"
#include "widgets/text_controller.h"

#include <QPointer>

namespace brevola {

void installCategoryNotesView() {
    CategoryKindView kind;
    kind.view = [](AppScope* scope, const CategoriesModel& category, TextController* search,
                   const CategoryKindView::Host& host, QWidget* parent) -> QWidget* {
        // The search option below can be called after the controller is gone; the QPointer then
        // yields an empty search.
        QPointer<TextController> text = search;
        Notes::Options options;
        options.heading = [] {
            return currentTexts().notes();
        };
        // Read and trimmed at each call, so " milk " searches for "milk".
        options.search = [text] {
            return text ? text->text().trimmed() : QString();
        };
        options.category = category;
        options.heroEnabled = host.heroEnabled;
        auto* grid = new Notes(scope, std::move(options), parent);
        // The grid only pulls the search text, so a change has to trigger refresh(). With the grid
        // as context object, the connection ends when the grid is destroyed.
        if (search)
            QObject::connect(search, &TextController::textChanged, grid,
                             [grid] { grid->refresh(); });
        return grid;
    };
    kind.add = [](QWidget* context, const QString& categoryKey) {
        NoteBottomsheet::show(context, std::nullopt, categoryKey);
    };
    setCategoryNotesView(std::move(kind));
}

}  // namespace brevola
