/*
 * Stores lists and items through the scope's notifiers, puts the section on the navigator and
 * moves the fake clock by hand. Rows written with add and addItem come back carrying their stored
 * id, which the builder's lookups and the queries take. These helpers end by settling, so the
 * widgets have caught up before a test reads them. Results can be read from the notifiers' state
 * or straight from the database.
 */
#pragma once
// The lists screens over the editor sheets' fixture (a database file and preferences in a
// temporary folder, fake notifications and AI, a fake scheduler, the snackbar host and one
// navigator), with the undo snackbar of deletions and helpers to store lists and items and
// open the section.

#include "tests/app/task_screen/sheet_fixture.h"
#include "tests/support/wait_until.h"
#include "view_models/notifiers/categories_notifier.h"
#include "view_models/notifiers/lists_items_notifier.h"
#include "view_models/notifiers/lists_notifier.h"
#include "views/home_pages/sections.h"
#include "views/lists/list_card_body.h"
#include "views/lists/list_card_expansion.h"
#include "views/lists/list_cards_view.h"
#include "views/lists/lists_screen.h"
#include "views/lists/lists_stream_builder.h"
#include "widgets/snackbar_undo_prompt.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace brevola::test {

class ListsTest : public SheetTest {
protected:
    void SetUp() override {
        SheetTest::SetUp();
        scope->setUndoPrompt(std::make_shared<SnackbarUndoPrompt>());
        test::waitFor(scope->lists().loadLists());
        test::waitFor(scope->listItems().loadlistItems());
    }
    void TearDown() override {
        // The window and the widgets it owns go before the reloads, so they do not react to them;
        // the base tear-down comes last because the reloads still use the scope.
        window.reset();
        test::waitFor(scope->lists().loadLists());
        test::waitFor(scope->listItems().loadlistItems());
        test::waitFor(scope->categories().loadCategories());
        SheetTest::TearDown();
    }

    // The id stays unset until add stores the list, and the fixed date keeps sorting and date
    // labels the same on each run.
    static ListModel list(QString title, qint64 order = 0, DateTime date = DateTime(2024, 1, 1)) {
        ListModel l;
        l.title = std::move(title);
        l.date = date;
        l.order = order;
        return l;
    }
    // Returns the model it was given plus the new id; the other fields are not read back from the
    // store.
    ListModel add(ListModel l) {
        const qint64 id = test::waitFor(scope->lists().addList(l));
        settle();
        l.id = id;
        return l;
    }
    ListItemModel addItem(const ListModel& l, QString text, qint64 order, bool done = false) {
        ListItemModel item;
        item.text = std::move(text);
        item.order = order;
        item.isdone = done;
        item.time = DateTime(2024, 1, 1);
        test::waitFor(scope->listItems().createListItem(item, l));
        settle();
        // Relies on a new item standing last in the notifier's state.
        return scope->listItems().state().last();
    }
    ListsScreen* showSection(std::optional<qint64> listID = std::nullopt) {
        auto* screen = new ListsScreen(scope.get(), listID);
        // Replaces instead of pushing, so a second call puts a new screen in the earlier one's
        // place.
        nav->replace(screen, {.name = QStringLiteral("/")});
        settle();
        return screen;
    }
    void advance(int ms) {
        time.advance(std::chrono::milliseconds(ms));
        settle();
    }
    // The condition may run many times, so it should only read. Delays on the fake clock have to
    // be passed with advance first.
    bool eventually(const std::function<bool()>& condition) {
        return waitUntil([&] {
            settle();
            return condition();
        });
    }
    std::optional<ListModel> stored(const QString& title) {
        for (const ListModel& l : scope->lists().state())
            if (l.title == title)
                return l;
        return std::nullopt;
    }
    // Sorted by id, which is the order of creation, so a reordering does not show here.
    QList<QString> itemTexts(qint64 listId) {
        QList<QString> out;
        const auto rows = query(
            db(),
            QStringLiteral("SELECT text FROM listItems WHERE listID = %1 ORDER BY id").arg(listId));
        for (const auto& row : rows) out << row.at(0).toString();
        return out;
    }
    // Clicks a collapsed card's row in the builder's view.
    void clickCard(ListsStreamBuilder* builder, int row) {
        ListCardsView* view = builder->view();
        const QRect r = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
        settle();
    }
    void press(QWidget* w, int key, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(w, Qt::Key(key), mods);
        settle();
    }
};

}  // namespace brevola::test
