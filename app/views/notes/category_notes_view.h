#pragma once
// The notes kind of the category page: the notes grid of one category, filtered by the page's
// search, and the note sheet for a new note in that category.

namespace brevola {

void installCategoryNotesView();

}  // namespace brevola
