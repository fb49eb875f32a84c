/*
 * Sets up the shared two-tab app bar for this section: its name, an icon and a text getter for
 * each tab, and the search text.
 */
#include "views/lists/lists_app_bar.h"

#include "generated/current_texts.h"

namespace brevola {
namespace {

const SectionTabsAppBar::Kind kKind = {"listsAppBar",
                                       {{u"list", &S::allLists}, {u"favorite", &S::favorites}},
                                       &S::searchInListContent};

}  // namespace

ListsAppBar::ListsAppBar(Options options, QWidget* parent)
    : SectionTabsAppBar(kKind, std::move(options), parent) {}

}  // namespace brevola
