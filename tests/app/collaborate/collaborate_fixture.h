#pragma once
// The shared-item screens over the editor sheets' fixture, with a store that keeps its
// documents in memory and records every write, a receiver lookup over a fake callable and
// real preferences, and a fake URL launcher. The cloud itself is tested against the
// emulators (tests/app/collaboration/emulator).

#include "base/async/fire_and_forget.h"
#include "cloud/functions/callable_functions.h"
#include "platform/fakes/fake_url_launcher.h"
#include "services/collaboration/collaboration_session.h"
#include "tests/app/task_screen/sheet_fixture.h"
#include "views/collaborate/collaborate_detail_page.h"
#include "views/collaborate/collaborate_list_view.h"
#include "views/collaborate/collaborate_note_screen.h"
#include "views/collaborate/collaborate_page.h"
#include "views/collaborate/send_collaboration.h"
#include "widgets/generic_dialog.h"

#include "tests/support/wait_until.h"
#include "views/collaborate/collaborate_common.h"

#include <QJsonObject>
#include <QLabel>
#include <QPushButton>

namespace brevola::test {

class MemoryStore : public CollaborationStore {
public:
    MemoryStore() : CollaborationStore(nullptr) {}

    QList<CollaborateModel> received;
    QList<CollaborateModel> sent;
    // Created items are kept apart and do not turn up in sent.
    QList<CollaborateModel> created;
    QStringList writes;  // "done id 1", "text id title|text", "items id n", "canEdit id 1", ...
    // The full lists, in the order of the writes, since the log has only their number.
    QList<QList<CollaborateItemModel>> itemWrites;
    int loads = 0;
    bool failCreate = false;

    // Any tab other than sent gets the received list. The sort works on a copy, newest first, and
    // is stable, so records with equal dates, such as those with the default date of record(),
    // keep the order the test gave them.
    QCoro::Task<QList<CollaborateModel>> load(CollaborateTab tab, QString) override {
        ++loads;
        QList<CollaborateModel> out = tab == CollaborateTab::sent ? sent : received;
        std::stable_sort(out.begin(), out.end(),
                         [](const auto& a, const auto& b) { return b.date < a.date; });
        co_return out;
    }
    QCoro::Task<QString> create(CollaborateModel item) override {
        if (failCreate)
            throw std::runtime_error("offline");
        created << item;
        // Counted after the append, so the first id is new1.
        co_return QStringLiteral("new%1").arg(created.size());
    }
    QCoro::Task<void> remove(QString id) override {
        writes << QStringLiteral("delete ") + id;
        co_return;
    }
    QCoro::Task<void> leave(QString id, QStringList receivers, QString email) override {
        // Logs the receivers that remain after withoutFirst, joined by commas, not the list passed
        // in.
        writes << QStringLiteral("leave %1 %2").arg(id, withoutFirst(receivers, email).join(','));
        co_return;
    }
    QCoro::Task<void> writeDone(QString id, bool done) override {
        writes << QStringLiteral("done %1 %2").arg(id).arg(int(done));
        co_return;
    }
    QCoro::Task<void> writeText(QString id, QString title, QString text) override {
        // All three values go into one arg() call, so a title that contains %3 is not filled in by
        // the text.
        writes << QStringLiteral("text %1 %2|%3").arg(id, title, text);
        co_return;
    }
    QCoro::Task<void> writeItems(QString id, QList<CollaborateItemModel> items) override {
        writes << QStringLiteral("items %1 %2").arg(id).arg(items.size());
        itemWrites << items;
        co_return;
    }
    QCoro::Task<void> writeReceiverCanEdit(QString id, bool canEdit) override {
        writes << QStringLiteral("canEdit %1 %2").arg(id).arg(int(canEdit));
        co_return;
    }
};

class LookupCallables : public cloud::CallableFunctions {
public:
    QStringList known;  // addresses that exist
    bool fail = false;
    // The function's name and the time limit are ignored; the answer depends only on the email in
    // the data, compared exactly with the known addresses.
    QCoro::Task<QJsonValue> call(QString, QJsonValue data, std::chrono::milliseconds) override {
        if (fail)
            throw std::runtime_error("down");
        co_return QJsonObject{
            {QStringLiteral("exists"),
             known.contains(data.toObject().value(QStringLiteral("email")).toString())}};
    }
};

class CollaborateTest : public SheetTest {
protected:
    void SetUp() override {
        SheetTest::SetUp();
        session = std::make_shared<CollaborationSession>();
        session->store = store;
        // The lookup needs prefs, which is why the base set-up has to run before this.
        session->lookup = std::make_shared<ReceiverLookup>(prefs, callables);
        session->email = QStringLiteral("me@example.com");
        session->uid = QStringLiteral("me");
        session->urlLauncher = launcher;
    }

    // By default ann has sent the item and the session's own user is the first of two receivers. A
    // test of the sender's side has to change sender and senderUid.
    static CollaborateModel record(QString id, CollaborateType type, QString title,
                                   DateTime date = DateTime(2024, 1, 1)) {
        CollaborateModel m;
        m.id = std::move(id);
        m.type = type;
        m.title = std::move(title);
        m.date = date;
        m.sender = QStringLiteral("ann@example.com");
        m.senderUid = QStringLiteral("ann");
        m.receivers = {QStringLiteral("me@example.com"), QStringLiteral("bob@example.com")};
        return m;
    }

    CollaboratePage* openPage() {
        auto* page = new CollaboratePage(session);
        nav->open(page, {.name = QStringLiteral("collaboratePage")});
        settle();
        return page;
    }
    // The push completes only when the page closes, so it is awaited in a detached coroutine while
    // the test goes on. Both results are reset first, or those of an earlier page would be read.
    template <class P>
    P* openItem(const CollaborateModel& m, int tab) {
        auto* page = new P(session, m, tab);
        pageResult.reset();
        closed = false;
        auto pushing = nav->push(page, {.name = QStringLiteral("item"), .popDisabled = true});
        async::fireAndForget(keep(std::move(pushing)));
        settle();
        return page;
    }
    // The task is taken by value so that it lives in the coroutine's frame. The result is set
    // before closed, and closed is needed because a page may end without a result.
    QCoro::Task<void> keep(QCoro::Task<std::optional<QVariant>> pushing) {
        pageResult = co_await std::move(pushing);
        closed = true;
    }
    // Presses the button of the open dialog with this label.
    void answer(const QString& label) {
        settle();
        GenericDialog* dialog = GenericDialog::openOver(window.get());
        // A failed assertion leaves only this helper, and the calling test runs on.
        ASSERT_NE(dialog, nullptr);
        for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
            if (b->text() == label) {
                click(b);
                settle();
                // Leaves the loop at once, as the click may have closed the dialog that owns the
                // remaining buttons.
                return;
            }
        }
        FAIL() << "no button " << label.toStdString();
    }
    QString dialogTitle() {
        GenericDialog* dialog = GenericDialog::openOver(window.get());
        return dialog ? dialog->titleLabel()->text() : QString();
    }
    void pressOn(QWidget* w, int key) {
        ASSERT_NE(w, nullptr);
        w->setFocus();
        QTest::keyClick(w, Qt::Key(key));
        settle();
    }

    std::shared_ptr<MemoryStore> store = std::make_shared<MemoryStore>();
    std::shared_ptr<LookupCallables> callables = std::make_shared<LookupCallables>();
    std::shared_ptr<fakes::FakeUrlLauncher> launcher = std::make_shared<fakes::FakeUrlLauncher>();
    std::shared_ptr<CollaborationSession> session;
    std::optional<QVariant> pageResult;
    bool closed = false;
};

}  // namespace brevola::test
