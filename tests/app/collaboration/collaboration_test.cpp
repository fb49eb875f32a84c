// The shared items' core without the cloud: the receiver lookup over a fake callable and
// real preferences, the store's id and leave rules, the link rules, the record's round trip
// through the cloud values, and the copies into the own data over a real database file.
#include "cloud/cloud_error.h"
#include "cloud/functions/callable_functions.h"
#include "services/collaboration/collaboration_session.h"
#include "services/collaboration/collaboration_store.h"
#include "services/collaboration/collaboration_values.h"
#include "services/collaboration/receiver_lookup.h"
#include "services/database/list_item_database.h"
#include "services/shared_preferences_service.h"
#include "tests/app/database/database_fixture.h"
#include "tests/support/wait_for.h"

#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brevola::test {
namespace {

// These tests check the logic behind shared items without any screen. The receiver lookup runs
// over scripted replies and preferences in a temporary folder; the tests follow an address from
// the check, through the call, into the remembered list and out again as a suggestion. The store's
// id and leave rules, the link rules and the edit rights are compared with fixed cases. A record
// is sent through the cloud values and back, and the copies into the own data are read again from
// a database.
class FakeCallables : public cloud::CallableFunctions {
public:
    // The data of each call in order. An empty list proves that an address was settled without
    // asking.
    QList<QJsonValue> calls;
    // What the next calls answer. An empty optional makes them throw, while a JSON value, even a
    // useless one, is returned as a normal reply.
    std::optional<QJsonValue> reply = QJsonObject{{QStringLiteral("exists"), true}};
    QCoro::Task<QJsonValue> call(QString name, QJsonValue data,
                                 std::chrono::milliseconds) override {
        EXPECT_EQ(name, QStringLiteral("userLookup"));
        // Recorded before the reply is looked at, so failed calls are counted as well.
        calls << data;
        if (!reply)
            throw cloud::FunctionError(QStringLiteral("unavailable"), QStringLiteral("down"));
        const QJsonValue answer = *reply;  // co_return would move the member
        co_return answer;
    }
};

// The debug-console lines while it lives.
class Console {
public:
    // Qt takes a plain function as its message handler, with no room for an object, so the live
    // console is kept in a static pointer. Only one can be in use at a time.
    Console() {
        current() = this;
        _previous = qInstallMessageHandler(&Console::handler);
    }
    ~Console() {
        // The earlier handler goes back in before the pointer is cleared, so later messages take
        // their usual path.
        qInstallMessageHandler(_previous);
        current() = nullptr;
    }
    QStringList lines;

private:
    static Console*& current() {
        static Console* c = nullptr;
        return c;
    }
    // Messages are kept here and not passed on to the earlier handler.
    static void handler(QtMsgType, const QMessageLogContext&, const QString& message) {
        if (current())
            current()->lines << message;
    }
    QtMessageHandler _previous = nullptr;
};

// Each test gets its own folder and its own preferences, so addresses remembered in one do not
// show up in another.
class ReceiverLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        SharedPreferencesService::Seams seams;
        const QString folder = dir.path();
        // The lambda holds its own copy of the path and does not depend on the local variable,
        // which is gone after SetUp.
        seams.folder = [folder] {
            return folder;
        };
        prefs = std::make_shared<SharedPreferencesService>(std::move(seams));
        // The preferences are ready before the lookup is built on them.
        test::waitFor(prefs->init());
        lookup = std::make_unique<ReceiverLookup>(prefs, callables);
    }
    ReceiverLookupResult check(const QString& address) {
        return test::waitFor(lookup->check(address));
    }

    // Declared first and therefore destroyed last: the folder is removed only after the lookup and
    // this test's hold on the preferences are gone.
    QTemporaryDir dir;
    std::shared_ptr<SharedPreferencesService> prefs;
    // Shared with the lookup, so a test can change the reply between two checks.
    std::shared_ptr<FakeCallables> callables = std::make_shared<FakeCallables>();
    std::unique_ptr<ReceiverLookup> lookup;
};

TEST_F(ReceiverLookupTest, EmptyAndImpossibleAddressesAreNotFoundWithoutACall) {
    // Blanks only, nothing, no @, a blank inside, nothing before the @, nothing after it, and two
    // of them. All end as notFound, not as failed.
    for (const QString& address :
         {QStringLiteral("  "), QString(), QStringLiteral("nobody"), QStringLiteral("a b@x.com"),
          QStringLiteral("@x.com"), QStringLiteral("a@"), QStringLiteral("a@b@c.com")}) {
        SCOPED_TRACE(address.toStdString());
        EXPECT_EQ(check(address), ReceiverLookupResult::notFound);
    }
    EXPECT_TRUE(callables->calls.isEmpty());
    EXPECT_TRUE(lookup->recent().isEmpty());
}

TEST_F(ReceiverLookupTest, OnlyAnExistsOfTrueIsFoundAndOnlyFoundAddressesAreRemembered) {
    EXPECT_EQ(check(QStringLiteral("  ann@example.com ")), ReceiverLookupResult::found);
    ASSERT_EQ(callables->calls.size(), 1);
    // The address is trimmed before it is sent, and the same trimmed form is remembered.
    EXPECT_EQ(callables->calls[0].toObject().value(QStringLiteral("email")).toString(),
              QStringLiteral("ann@example.com"));
    EXPECT_EQ(lookup->recent(), QStringList{QStringLiteral("ann@example.com")});

    // A false, a missing field, the text "true" and a bare true outside an object. None of them is
    // the boolean true in the exists field, so none counts as found.
    const QList<QJsonValue> replies = {
        QJsonObject{{QStringLiteral("exists"), false}}, QJsonObject{},
        QJsonObject{{QStringLiteral("exists"), QStringLiteral("true")}}, QJsonValue(true)};
    for (const QJsonValue& reply : replies) {
        callables->reply = reply;
        EXPECT_EQ(check(QStringLiteral("bob@example.com")), ReceiverLookupResult::notFound);
    }
    Console console;
    // With no reply the call throws, and the lookup turns that into failed plus a console line
    // instead of letting the exception out.
    callables->reply.reset();
    EXPECT_EQ(check(QStringLiteral("bob@example.com")), ReceiverLookupResult::failed);
    // last() must not be called on an empty list, so this has to stop the test first.
    ASSERT_FALSE(console.lines.isEmpty());
    EXPECT_TRUE(console.lines.last().startsWith(QStringLiteral("userLookup failed: ")));
    EXPECT_EQ(lookup->recent(), QStringList{QStringLiteral("ann@example.com")});

    // This build's callables fail every call.
    ReceiverLookup unavailable(prefs);
    EXPECT_EQ(test::waitFor(unavailable.check(QStringLiteral("bob@example.com"))),
              ReceiverLookupResult::failed);
}

TEST_F(ReceiverLookupTest, RecentIsNewestFirstCaseInsensitivelyUniqueAndAtMostTwenty) {
    EXPECT_EQ(check(QStringLiteral("ann@example.com")), ReceiverLookupResult::found);
    EXPECT_EQ(check(QStringLiteral("bob@example.com")), ReceiverLookupResult::found);
    // The same address in another case moves to the front and replaces the older spelling, leaving
    // two entries and not three.
    EXPECT_EQ(check(QStringLiteral("ANN@example.com")), ReceiverLookupResult::found);
    EXPECT_EQ(lookup->recent(),
              (QStringList{QStringLiteral("ANN@example.com"), QStringLiteral("bob@example.com")}));
    // Two addresses are there already, so twenty more make 22, and the two oldest drop out. u19,
    // checked last, comes first.
    for (int i = 0; i < 20; ++i) check(QStringLiteral("u%1@example.com").arg(i));
    const QStringList recent = lookup->recent();
    ASSERT_EQ(recent.size(), 20);
    EXPECT_EQ(recent.first(), QStringLiteral("u19@example.com"));
    EXPECT_FALSE(recent.contains(QStringLiteral("bob@example.com")));
    EXPECT_FALSE(recent.contains(QStringLiteral("ANN@example.com")));

    test::waitFor(lookup->clear());
    EXPECT_TRUE(lookup->recent().isEmpty());
}

TEST_F(ReceiverLookupTest, SuggestionsContainTheQueryButNeverRepeatAnExactMatch) {
    check(QStringLiteral("ann@example.com"));
    check(QStringLiteral("ann@example.com.au"));
    check(QStringLiteral("bob@example.com"));
    // The query is trimmed and compared without case. It equals the first address, which is left
    // out, and is contained in the .au one, which is offered.
    EXPECT_EQ(lookup->suggestions(QStringLiteral(" ANN@example.com ")),
              QStringList{QStringLiteral("ann@example.com.au")});
    // Several matches keep the order of the remembered list, newest first.
    EXPECT_EQ(lookup->suggestions(QStringLiteral("example")),
              (QStringList{QStringLiteral("bob@example.com"), QStringLiteral("ann@example.com.au"),
                           QStringLiteral("ann@example.com")}));
    // A blank query offers nothing, although an empty text is contained in every address.
    EXPECT_TRUE(lookup->suggestions(QStringLiteral("  ")).isEmpty());

    // A broken stored value reads as nothing and is replaced at the next success.
    for (const QString& broken : {QStringLiteral("not json"), QStringLiteral(R"({"a":1})")}) {
        test::waitFor(prefs->setString(ReceiverLookup::kRecentKey, broken));
        EXPECT_TRUE(lookup->recent().isEmpty());
    }
    check(QStringLiteral("cy@example.com"));
    // The new list holds only cy: the broken value had replaced the three addresses from before.
    EXPECT_EQ(lookup->recent(), QStringList{QStringLiteral("cy@example.com")});
}

TEST(CollaborationStoreTest, LeaveTakesOutTheFirstExactlyEqualAddressOnly) {
    const QStringList receivers = {QStringLiteral("a@x.com"), QStringLiteral("b@x.com"),
                                   QStringLiteral("a@x.com")};
    // Of two equal entries only the first goes, and the rest keep their order.
    EXPECT_EQ(CollaborationStore::withoutFirst(receivers, QStringLiteral("a@x.com")),
              (QStringList{QStringLiteral("b@x.com"), QStringLiteral("a@x.com")}));
    // The comparison is exact, so a different case removes nothing and the list comes back
    // unchanged.
    EXPECT_EQ(CollaborationStore::withoutFirst(receivers, QStringLiteral("A@x.com")), receivers);
}

TEST(CollaborationStoreTest, OnlyIdsOfOneDocumentOfTheCollectionAreValid) {
    EXPECT_TRUE(CollaborationStore::isValidId(QStringLiteral("Ab3xYz0123456789abcd")));
    EXPECT_TRUE(CollaborationStore::isValidId(QStringLiteral("a.b")));
    // An empty id, one with a path separator, the two dot names, a name between double
    // underscores, and one of 1501 characters, just over Firestore's limit of 1500 bytes. A dot
    // inside a name, as in a.b above, is fine.
    for (const QString& id :
         {QString(), QStringLiteral("a/b"), QStringLiteral("."), QStringLiteral(".."),
          QStringLiteral("__id__"), QString(1501, QLatin1Char('x'))}) {
        // Cut to 20 characters so that the long id does not flood the failure message.
        SCOPED_TRACE(id.left(20).toStdString());
        EXPECT_FALSE(CollaborationStore::isValidId(id));
    }
}

TEST(CollaborationStoreTest, WithoutACloudClientAQueryIsEmptyAndSaysSo) {
    Console console;
    CollaborationStore store(nullptr);
    // Without a client, load still finishes normally with an empty result; the only sign of the
    // problem is the console line.
    EXPECT_TRUE(test::waitFor(store.load(CollaborateTab::received, QString())).isEmpty());
    ASSERT_FALSE(console.lines.isEmpty());
    EXPECT_TRUE(
        console.lines.last().startsWith(QStringLiteral("CollaborateListView: query error: ")));
}

TEST(CollaborationValuesTest, ARecordComesBackFromItsCloudFields) {
    CollaborateModel m;
    m.id = QStringLiteral("doc1");
    m.type = CollaborateType::note;
    m.title = QStringLiteral(" Title ");
    m.text = QStringLiteral("[{\"insert\":\"hi\\n\"}]");
    // The 123 milliseconds must survive the way there and back, or the records would not be equal
    // at the end.
    m.date = DateTime(2024, 3, 5, 10, 20, 30, 123);
    m.updatedAt = m.date;
    m.receivers = {QStringLiteral("a@x.com"), QStringLiteral("b@x.com")};
    m.sender = QStringLiteral("s@x.com");
    m.senderUid = QStringLiteral("uid");
    m.receiverCanEdit = true;
    m.items = {{QStringLiteral("one"), true, 0}, {QStringLiteral("two"), false, 1}};
    const cloud::FirestoreMap fields = toCloudFields(m.toMap());
    // The date has to leave as a real timestamp and not as text, while the type travels as the
    // word "note".
    EXPECT_EQ(fields.value(QStringLiteral("date")).type(), cloud::FirestoreValue::Type::timestamp);
    EXPECT_EQ(fields.value(QStringLiteral("type")).toString(), QStringLiteral("note"));
    // The way back runs through fromCloudFields and fromFirestore. The id is handed over
    // separately, and the blanks in the title have to survive.
    EXPECT_EQ(CollaborateModel::fromFirestore(QStringLiteral("doc1"), fromCloudFields(fields)), m);
}

TEST(CollaborationLinksTest, OnlySecureWebAddressesWwwAndEmailLikeTextsAreLinks) {
    struct Case {
        QString text;
        QString target;
    };
    // An empty target marks a text that is no link. Plain http is not accepted, www gets https in
    // front, and an address becomes a mailto link at example.com but not at example.org.
    const QList<Case> cases = {
        {QStringLiteral("https://example.org/a"), QStringLiteral("https://example.org/a")},
        {QStringLiteral("www.example.org"), QStringLiteral("https://www.example.org")},
        {QStringLiteral("ann@example.com"), QStringLiteral("mailto:ann@example.com")},
        {QStringLiteral("http://example.org"), QString()},
        {QStringLiteral("ann@example.org"), QString()},
        {QStringLiteral("milk"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(isCollaborateLink(c.text), !c.target.isEmpty());
        EXPECT_EQ(collaborateLinkTarget(c.text), c.target);
    }
    // Tab 1 means the sender, who may edit whatever the record says. On tab 0 the record's
    // receiverCanEdit decides, and having that right does not make the receiver the sender.
    EXPECT_EQ(CollaborateRights::of(1, {}).canEdit, true);
    CollaborateModel editable;
    editable.receiverCanEdit = true;
    EXPECT_FALSE(CollaborateRights::of(0, {}).canEdit);
    EXPECT_TRUE(CollaborateRights::of(0, editable).canEdit);
    EXPECT_FALSE(CollaborateRights::of(0, editable).isSender);
}

// Runs on the database fixture, because the copies are checked by reading back what was stored.
class CopyToOwnDataTest : public DatabaseTest {};

TEST_F(CopyToOwnDataTest, CopiesAreNewLocalItemsDueTodayWithNothingDone) {
    // The copy returns the id of its new row, which the query uses to read exactly that row.
    const qint64 task = test::waitFor(copyTaskToOwnData(QStringLiteral("T"), QStringLiteral("d")));
    const SqlRows tasks = query(db(),
                                QStringLiteral("SELECT title, text, tobedone, isdone, "
                                               "category, favorite FROM tasks WHERE id = ?"),
                                {task});
    ASSERT_EQ(tasks.size(), 1);
    EXPECT_EQ(tasks[0].at(0).toString(), QStringLiteral("T"));
    EXPECT_EQ(tasks[0].at(1).toString(), QStringLiteral("d"));
    // The due date is stored as text, day first, and so is the done flag below, as the word false.
    EXPECT_EQ(tasks[0].at(2).toString(),
              QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(tasks[0].at(3).toString(), QStringLiteral("false"));
    EXPECT_EQ(tasks[0].at(4).toString(), QString());
    EXPECT_EQ(tasks[0].at(5).toInt(), 0);

    // The source items are ticked and have orders 5 and 9. The copies must be unticked and
    // numbered anew as 0 and 1.
    const qint64 list = test::waitFor(copyListToOwnData(
        QStringLiteral("L"), {{QStringLiteral("a"), true, 5}, {QStringLiteral("b"), true, 9}}));
    const QList<ListItemModel> items = test::waitFor(ListItemDatabase::getListItems());
    ASSERT_EQ(items.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(items[i].listID, list);
        EXPECT_FALSE(items[i].isdone);
        EXPECT_EQ(items[i].order, i);
    }
    // Each copied item gets an id of its own, so the two can be told apart.
    EXPECT_NE(items[0].firestoreID, items[1].firestoreID);

    const qint64 note = test::waitFor(
        copyNoteToOwnData(QStringLiteral("N"), QStringLiteral("[{\"insert\":\"x\\n\"}]")));
    const SqlRows notes =
        query(db(), QStringLiteral("SELECT title, delta FROM notes WHERE id = ?"), {note});
    ASSERT_EQ(notes.size(), 1);
    // The note's JSON is stored exactly as it was passed in.
    EXPECT_EQ(notes[0].at(1).toString(), QStringLiteral("[{\"insert\":\"x\\n\"}]"));
}

}  // namespace
}  // namespace brevola::test
