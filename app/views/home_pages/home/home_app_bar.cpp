/*
 * Turns the homeTabs() table into the description the section app bar is built from, made on first
 * use and then shared by every HomeAppBar.
 */
#include "views/home_pages/home/home_app_bar.h"

#include "generated/current_texts.h"
#include "views/home_pages/home/home_tabs.h"

#include <type_traits>

namespace brevola {
namespace {

// The loop below indexes homeTabs() up to kMaxTabs, so a different count stops the build here.
static_assert(std::tuple_size_v<std::decay_t<decltype(homeTabs())>> == SectionTabsAppBar::kMaxTabs);

const SectionTabsAppBar::Kind& tasksKind() {
    static const SectionTabsAppBar::Kind kind = [] {
        SectionTabsAppBar::Kind k{
            "homeAppBar", {}, &S::searchInTaskContent, std::chrono::milliseconds(0)};
        for (int i = 0; i < SectionTabsAppBar::kMaxTabs; ++i)
            k.tabs[i] = {homeTabs()[i].chipIcon, homeTabs()[i].chipLabel};
        return k;
    }();
    return kind;
}

}  // namespace

HomeAppBar::HomeAppBar(Options options, QWidget* parent)
    : SectionTabsAppBar(tasksKind(), std::move(options), parent) {}

}  // namespace brevola
