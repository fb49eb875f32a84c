#pragma once
// The checklist page over the editor sheets' fixture (a database file and preferences in a
// temporary folder, a fake scheduler, the snackbar host, one navigator), with a scope whose
// share sheet and URL launcher are fakes, a fake AI that proposes a list, the undo snackbar of
// deletions and a stand-in of the host's recognition channel that answers a set text.

#include "brevola/engine/method_channel.h"
#include "brevola/engine/qt/queued_messenger.h"
#include "platform/fakes/fake_share_sheet.h"
#include "platform/fakes/fake_url_launcher.h"
#include "process_wide.h"
#include "services/image_text_recognizer.h"
#include "tests/app/notifiers/recording_services.h"
#include "tests/app/task_screen/sheet_fixture.h"
#include "tests/support/wait_until.h"
#include "view_models/notifiers/lists_items_notifier.h"
#include "view_models/notifiers/lists_notifier.h"
#include "views/list_screen/list_add_area.h"
#include "views/list_screen/list_screen.h"
#include "views/list_screen/lists_screen_app_bar.h"
#include "widgets/app_reorderable_list_view.h"
#include "widgets/snackbar_undo_prompt.h"

#include <QLineEdit>
#include <QMenu>

namespace brevola::test {

class ListAi : public SheetAi {
public:
    std::optional<AiListProposal> list;
    QCoro::Task<std::optional<AiListProposal>> createList(QString) override { co_return list; }
};

class ListScreenTest : public SheetTest {
protected:
    void SetUp() override {
        SheetTest::SetUp();
        controlServices().ai = listAi;
        // The page's scope: the sheets' one with a share sheet and a URL launcher.
        scope.reset();
        AppScope::Options options;
        options.notifierServices = std::make_shared<::brevola::test::RecordingServices>();
        options.prefs = prefs;
        options.platform.imagePicker = picker;
        options.platform.permissions = permissions;
        options.platform.shareSheet = share;
        options.platform.urlLauncher = urls;
        scope = std::make_unique<AppScope>(std::move(options));
        scope->setUndoPrompt(std::make_shared<SnackbarUndoPrompt>());
        installs =
            std::make_unique<ProcessWideInstalls>(ProcessWide{.recognizerMessenger = &messenger});
        channel =
            std::make_unique<engine::MethodChannel>(&messenger, ImageTextRecognizer::kChannelName);
        channel->setMethodCallHandler(
            [this](const engine::MethodCall&, std::unique_ptr<engine::MethodResult> result) {
                ++recognitions;
                result->success(engine::EncodableValue(recognised.toStdString()));
            });
        test::waitFor(scope->lists().loadLists());
        test::waitFor(scope->listItems().loadlistItems());
    }
    void TearDown() override {
        window.reset();
        channel.reset();
        installs.reset();
        SheetTest::TearDown();
    }

    ListModel addList(const QString& title, const QStringList& items) {
        ListModel l;
        l.title = title;
        l.date = DateTime(2024, 1, 1);
        l.id = test::waitFor(scope->lists().addList(l));
        for (int i = 0; i < items.size(); ++i) {
            ListItemModel item;
            item.text = items[i];
            item.order = i;
            item.time = DateTime(2024, 1, 1);
            test::waitFor(scope->listItems().createListItem(item, l));
        }
        settle();
        return l;
    }
    ListScreen* open(const ListModel& l) {
        auto* page = new ListScreen(scope.get(), l);
        nav->open(page, {.name = QStringLiteral("listScreen")});
        settle();
        return page;
    }
    QStringList shownTexts(ListScreen* page) {
        QStringList out;
        for (const ListItemModel& item : page->itemsModel()->records()) out << item.text;
        return out;
    }
    // The stored items of a list as "text|order|done", by order then id.
    QStringList storedItems(qint64 listId) {
        QStringList out;
        const auto rows = query(db(), QStringLiteral("SELECT text, listsItemsOrder, isdone FROM "
                                                     "listItems WHERE listID = %1 ORDER BY "
                                                     "listsItemsOrder, id")
                                          .arg(listId));
        for (const auto& row : rows)
            out << row.at(0).toString() + QLatin1Char('|') + row.at(1).toString() +
                       QLatin1Char('|') + row.at(2).toString();
        return out;
    }
    QString storedTitle(qint64 listId) {
        const auto rows =
            query(db(), QStringLiteral("SELECT title FROM lists WHERE id = %1").arg(listId));
        return rows.isEmpty() ? QStringLiteral("<none>") : rows.first().at(0).toString();
    }
    bool eventually(const std::function<bool()>& condition) {
        return waitUntil([&] {
            settle();
            return condition();
        });
    }
    void advance(int ms) {
        time.advance(std::chrono::milliseconds(ms));
        settle();
    }
    // A click on a part of a row, as the delegate lays it out.
    void clickRow(ListScreen* page, int row, ListRowPart part) {
        AppReorderableListView* view = page->itemsView();
        const QModelIndex index = page->itemsModel()->index(row);
        const QRect rect = view->visualRect(index);
        auto* delegate = static_cast<ChecklistItemDelegate*>(view->itemDelegate());
        const ListRowGeometry g = delegate->geometry(rect, page->itemsModel()->recordAt(row));
        QRect target = part == ListRowPart::leading ? g.leading
                       : part == ListRowPart::link  ? g.link
                                                    : g.text;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, target.center());
        settle();
    }
    // The field of a row after a click on its text.
    ListItemEditor* editRow(ListScreen* page, int row) {
        clickRow(page, row, ListRowPart::text);
        return qobject_cast<ListItemEditor*>(
            page->itemsView()->indexWidget(page->itemsModel()->index(row)));
    }
    void triggerMenuEntry(QMenu* menu, const QString& text) {
        for (QAction* a : menu->actions()) {
            if (a->text() == text) {
                a->trigger();
                settle();
                return;
            }
        }
        ADD_FAILURE() << "no entry " << text.toStdString();
    }

    std::shared_ptr<ListAi> listAi = std::make_shared<ListAi>();
    std::shared_ptr<fakes::FakeShareSheet> share = std::make_shared<fakes::FakeShareSheet>();
    std::shared_ptr<fakes::FakeUrlLauncher> urls = std::make_shared<fakes::FakeUrlLauncher>();
    engine::QueuedMessenger messenger;
    std::unique_ptr<ProcessWideInstalls> installs;
    std::unique_ptr<engine::MethodChannel> channel;
    QString recognised;
    int recognitions = 0;
};

}  // namespace brevola::test
