/*
 * Builds the app bar and one ListsStreamBuilder per tab, then hands them to the base class through
 * finish(). The builders call back into the screen for the heading, the search text and the add
 * button's visibility; a change of the search text makes both derive their cards again.
 */
#include "views/lists/lists_screen.h"

#include "base/async/fire_and_forget.h"
#include "generated/current_texts.h"
#include "views/lists/list_bottomsheet.h"
#include "views/lists/list_cards_view.h"
#include "views/lists/lists_app_bar.h"
#include "views/lists/lists_stream_builder.h"
#include "widgets/text_controller.h"

namespace brevola {
namespace {

const TwoTabSectionScreen::Section kSection = {"listsScreen", 3, "newListButton", "New list"};

}  // namespace

ListsScreen::ListsScreen(AppScope* scope, std::optional<qint64> listID, QWidget* parent)
    : TwoTabSectionScreen(scope, kSection, parent) {
    SectionTabsAppBar::Options bar = appBarOptions();
    bar.onSearching = [this](bool searching) {
        _searchOpen = searching;
    };
    _appBar = new ListsAppBar(std::move(bar), this);
    for (int i = 0; i < 2; ++i) {
        ListsStreamBuilder::Options options;
        options.onShowFab = [this] {
            setFabVisible(true);
        };
        options.onHideFab = [this] {
            setFabVisible(false);
        };
        options.orderKey = i == 1 ? QStringLiteral("favoriteOrder") : QStringLiteral("listsOrder");
        // A getter rather than a fixed string: the builder asks again after a language change.
        options.title = [i] {
            return i == 0 ? currentTexts().allLists() : currentTexts().favorites();
        };
        // The builder's constructor already calls this through refresh(), so searchText() has to
        // exist before the loop runs.
        options.search = [this] {
            return searchText()->text().trimmed();
        };
        options.index = i;
        options.highlightListID = listID;
        _builders[i] = new ListsStreamBuilder(scope, std::move(options), this);
    }
    // The tab in the background is refreshed too, so it already matches the search when the user
    // switches to it.
    connect(searchText(), &TextController::textChanged, this, [this] {
        for (ListsStreamBuilder* builder : _builders) builder->refresh();
    });
    finish(_appBar, {_builders[0], _builders[1]});
}

ListsScreen::~ListsScreen() = default;

void ListsScreen::setFabVisible(bool visible) {
    _fabVisible = visible;
    setAddButtonShown(visible);
}

void ListsScreen::addTapped() {
    ListBottomsheet::Options sheet;
    sheet.scope = scope();
    async::fireAndForget(ListBottomsheet::showAndWait(this, std::move(sheet)),
                         QStringLiteral("list sheet"));
}

QAbstractScrollArea* ListsScreen::tabView(int tab) const {
    return _builders[tab]->view();
}

}  // namespace brevola
