/*
 * Keeps the installed lists and notes views in function-local statics; each setter stores a new
 * value and hands back the old one.
 */
#include "views/categories/category_page_views.h"

namespace brevola {
namespace {

// Made at the first call, so a setter can run during static initialisation. Until one does, both
// functions are empty.
CategoryKindView& lists() {
    static CategoryKindView current;
    return current;
}
CategoryKindView& notes() {
    static CategoryKindView current;
    return current;
}

}  // namespace

CategoryKindView setCategoryListsView(CategoryKindView view) {
    CategoryKindView previous = std::move(lists());
    lists() = std::move(view);
    return previous;
}

CategoryKindView setCategoryNotesView(CategoryKindView view) {
    CategoryKindView previous = std::move(notes());
    notes() = std::move(view);
    return previous;
}

const CategoryKindView& categoryListsView() {
    return lists();
}

const CategoryKindView& categoryNotesView() {
    return notes();
}

}  // namespace brevola
