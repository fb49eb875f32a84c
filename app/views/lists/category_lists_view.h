#pragma once
// Installs the lists view of the category page (the category's lists, ordered by
// "categoryOrder" and filtered by the page's search) and its adder (the list sheet for a new
// list in the category).

namespace brevola {

void installCategoryListsView();

}  // namespace brevola
