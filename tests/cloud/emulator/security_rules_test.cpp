// firestore.rules as the emulator enforces them on tokens of the Authentication emulator.
#include "cloud/emulator/emulator_fixture.h"

#include <functional>

namespace brevola::test {
namespace {

using cloud::FirestoreArray;
using cloud::FirestoreClient;
using cloud::FirestoreMap;
using cloud::FirestoreValue;
using cloud::Query;
using cloud::Write;

// Compared with what failureCode returns; an empty string there means that the call succeeded.
const QString kDenied = QStringLiteral("PERMISSION_DENIED");

// Sets up three signed-in users, whose calls the rules judge, and an owner client that passes them
// by to seed documents and to look at the stored state afterwards.
class SecurityRulesTest : public EmulatorTest {
protected:
    void SetUp() override {
        EmulatorTest::SetUp();
        if (HasFatalFailure())
            return;
        // The sign-ups come before the seeding because the seeded paths contain Alice's uid.
        alice = signUp();
        bob = signUp();
        carol = signUp();
        owner = ownerDb();
        // Alice's synchronised data and an older backup document, written past the rules.
        test::waitFor(owner->commit(
            {Write::set(aliceSync(), {{QStringLiteral("changedBy"), "d"}}),
             Write::set(aliceSync() + QStringLiteral("/tasks/k1"), {{QStringLiteral("k"), "k1"}}),
             Write::set(QStringLiteral("tasks/") + alice.uid + QStringLiteral("/allTasks/t1"),
                        {{QStringLiteral("title"), "old"}}),
             Write::set(QStringLiteral("elsewhere/doc"), {{QStringLiteral("x"), 1}})}));
    }

    // Built from alice.uid on each call, so it is usable only once SetUp has signed her up.
    QString aliceSync() const { return QStringLiteral("sync/") + alice.uid; }

    // Every kind of access to one path, as each client makes it.
    struct Access {
        const char* name;
        // Returns the failure code, empty on success. The client is a parameter so that one list
        // of attempts can run for several users.
        std::function<QString(FirestoreClient&)> attempt;
    };
    // The lambdas copy the paths, so they stay valid after this call has returned. The delete
    // comes last on purpose: where access is allowed, the reads and writes before it still find a
    // document, and after the loop it is gone.
    QList<Access> everyAccessTo(const QString& document, const QString& collection) {
        return {
            {"get",
             [document](FirestoreClient& db) {
                 return failureCode(db.getDocument(document));
             }},
            {"batchGet",
             [document](FirestoreClient& db) {
                 return failureCode(db.batchGet({document}));
             }},
            {"query",
             [collection](FirestoreClient& db) {
                 // The query has no filter, so the rules must allow reading the collection as a
                 // whole.
                 return failureCode(db.runQuery(Query(collection)));
             }},
            {"set",
             [document](FirestoreClient& db) {
                 return failureCode(db.commit({Write::set(document, {{QStringLiteral("x"), 2}})}));
             }},
            {"merge",
             [document](FirestoreClient& db) {
                 return failureCode(
                     db.commit({Write::merge(document, {{QStringLiteral("x"), 2}})}));
             }},
            {"delete",
             [document](FirestoreClient& db) {
                 return failureCode(db.commit({Write::remove(document)}));
             }},
        };
    }

    EmulatorUser alice;
    EmulatorUser bob;
    EmulatorUser carol;
    std::unique_ptr<FirestoreClient> owner;
};

TEST_F(SecurityRulesTest, AnotherUsersTokenAndNoTokenAreRefusedOnEveryPathOfTheSyncRoot) {
    auto anonymous = anonymousDb();
    // Each pair is a document and the collection that holds it. The pairs cover an existing
    // document, one that was never written, one in a deeper subcollection, the sync root itself
    // and the older backup.
    const QList<std::pair<QString, QString>> paths = {
        {aliceSync() + QStringLiteral("/tasks/k1"), aliceSync() + QStringLiteral("/tasks")},
        {aliceSync() + QStringLiteral("/steps/new"), aliceSync() + QStringLiteral("/steps")},
        {aliceSync() + QStringLiteral("/tasks/k1/deeper/d"),
         aliceSync() + QStringLiteral("/tasks/k1/deeper")},
        {aliceSync(), QStringLiteral("sync")},
        {QStringLiteral("tasks/") + alice.uid + QStringLiteral("/allTasks/t1"),
         QStringLiteral("tasks/") + alice.uid + QStringLiteral("/allTasks")},
    };
    for (const auto& [document, collection] : paths) {
        for (const Access& access : everyAccessTo(document, collection)) {
            // Names the path and the kind of access in a failure message, which would otherwise
            // point to the same two lines for all combinations.
            SCOPED_TRACE(document.toStdString() + " " + access.name);
            EXPECT_EQ(access.attempt(*bob.db), kDenied);
            EXPECT_EQ(access.attempt(*anonymous), kDenied);
        }
    }
    EXPECT_EQ(failureCode(bob.db->getDocument(aliceSync())), kDenied);
    EXPECT_EQ(failureCode(bob.db->commit({Write::merge(aliceSync(), {{QStringLiteral("v"), 2}})})),
              kDenied);
    // Nothing of Alice's changed.
    EXPECT_EQ(test::waitFor(owner->getDocument(aliceSync() + QStringLiteral("/tasks/k1"))).data,
              (FirestoreMap{{QStringLiteral("k"), "k1"}}));
}

TEST_F(SecurityRulesTest, TheOwnerDoesEverythingInTheOwnSyncRootAndNothingElsewhere) {
    // This really changes the data: the set and the merge replace x in tasks/k1 and the final
    // delete removes it, so nothing later in the test may count on that document.
    for (const Access& access : everyAccessTo(aliceSync() + QStringLiteral("/tasks/k1"),
                                              aliceSync() + QStringLiteral("/tasks"))) {
        SCOPED_TRACE(access.name);
        EXPECT_EQ(access.attempt(*alice.db), QString());
    }
    EXPECT_EQ(
        failureCode(alice.db->commit({Write::merge(aliceSync(), {{QStringLiteral("v"), 2}})})),
        QString());

    // The older backup: readable by its owner only, written by nobody.
    const QString legacy = QStringLiteral("tasks/") + alice.uid + QStringLiteral("/allTasks/t1");
    // The owner can get and query the backup, while the set further down is refused even to her.
    EXPECT_EQ(failureCode(alice.db->getDocument(legacy)), QString());
    EXPECT_EQ(failureCode(alice.db->runQuery(
                  Query(QStringLiteral("tasks/") + alice.uid + QStringLiteral("/allTasks")))),
              QString());
    EXPECT_EQ(failureCode(bob.db->getDocument(legacy)), kDenied);
    // The steps of all older tasks in one query below the owner's root, and nobody else's.
    const Query steps =
        Query(QStringLiteral("tasks/") + alice.uid + QStringLiteral("/lists")).allDescendants();
    // The query takes in every collection named lists below the given parent. None is seeded here,
    // so an empty result counts as allowed: the rules judge the query itself, not the documents it
    // finds.
    EXPECT_EQ(failureCode(alice.db->runQuery(steps)), QString());
    EXPECT_EQ(failureCode(bob.db->runQuery(steps)), kDenied);
    // Without a parent the same query would span the lists of all users, so it is refused even to
    // Alice.
    EXPECT_EQ(failureCode(alice.db->runQuery(Query(QStringLiteral("lists")).allDescendants())),
              kDenied);
    EXPECT_EQ(failureCode(alice.db->commit({Write::set(legacy, {{QStringLiteral("x"), 1}})})),
              kDenied);

    // Any other collection.
    for (const Access& access :
         everyAccessTo(QStringLiteral("elsewhere/doc"), QStringLiteral("elsewhere"))) {
        SCOPED_TRACE(access.name);
        EXPECT_EQ(access.attempt(*alice.db), kDenied);
    }
}

// Adds a shared item that Alice sends to Bob and Dave. Carol belongs to neither side and stands
// for the stranger in the tests.
class SharedItemRulesTest : public SecurityRulesTest {
protected:
    void SetUp() override {
        SecurityRulesTest::SetUp();
        if (HasFatalFailure())
            return;
        // Dave has to exist before document() is called, since it puts his address among the
        // receivers.
        dave = signUp();
        item = QStringLiteral("collaborations/") + Uuid::v4();
        // The item is created with Alice's own client, so the rules for creating are tested as
        // well; if they refuse, the fatal failure keeps the test body from running.
        ASSERT_EQ(failureCode(alice.db->commit(
                      {Write::set(item, document(lines({"milk", "eggs", "bread"})))})),
                  QString());
    }

    // Gives an item that Alice may create: sender and senderUid both name her. Bob stands before
    // Dave in receivers, which matters to the cases that reorder that list, and receiverCanEdit
    // starts as false.
    FirestoreMap document(FirestoreArray items) const {
        return {
            {QStringLiteral("type"), "list"},
            {QStringLiteral("title"), "Shopping"},
            {QStringLiteral("text"), ""},
            {QStringLiteral("receivers"), FirestoreValue(FirestoreArray{bob.email, dave.email})},
            {QStringLiteral("sender"), alice.email},
            {QStringLiteral("senderUid"), alice.uid},
            {QStringLiteral("isDone"), false},
            {QStringLiteral("receiverCanEdit"), false},
            {QStringLiteral("isFavorite"), FirestoreValue(FirestoreMap{})},
            {QStringLiteral("items"), FirestoreValue(items)}};
    }

    // Adds a server time to every change, so even an update of one field reaches the rules as a
    // change of two. The map is taken by value, which leaves the caller's copy without the extra
    // field. Returns an empty string on success.
    QString update(EmulatorUser& who, FirestoreMap fields) {
        fields.insert(QStringLiteral("updatedAt"), FirestoreValue::serverTimestamp());
        return failureCode(who.db->commit({Write::update(item, fields)}));
    }

    static FirestoreValue line(const QString& text, bool done, int order) {
        return FirestoreMap{{QStringLiteral("text"), text},
                            {QStringLiteral("isDone"), done},
                            {QStringLiteral("order"), order}};
    }
    // Lines of the given texts in their order, the ones at the indices in `done` ticked.
    static FirestoreArray lines(const QStringList& texts, const QList<int>& done = {}) {
        FirestoreArray list;
        for (int i = 0; i < texts.size(); ++i) list << line(texts.at(i), done.contains(i), i);
        return list;
    }
    static FirestoreMap itemsField(FirestoreArray list) {
        return {{QStringLiteral("items"), FirestoreValue(std::move(list))}};
    }
    static FirestoreMap receiversField(FirestoreArray list) {
        return {{QStringLiteral("receivers"), FirestoreValue(std::move(list))}};
    }

    EmulatorUser dave;
    QString item;
};

TEST_F(SharedItemRulesTest, OnlyTheSenderAndTheReceiversSeeTheItem) {
    EXPECT_EQ(failureCode(bob.db->getDocument(item)), QString());
    EXPECT_EQ(failureCode(alice.db->getDocument(item)), QString());
    EXPECT_EQ(failureCode(carol.db->getDocument(item)), kDenied);

    // The two queries of the shared-items page, each for the own address only.
    const Query received =
        Query(QStringLiteral("collaborations"))
            .where(QStringLiteral("receivers"), Query::Op::arrayContains, bob.email)
            .limit(200);
    // Bob's account is new in this test, so this item is the single one that names his address.
    EXPECT_EQ(test::waitFor(bob.db->runQuery(received)).size(), 1);
    // Carol runs the query for Bob's address. It has to fail as a whole; an empty list would not
    // do.
    EXPECT_EQ(failureCode(carol.db->runQuery(received)), kDenied);
    const Query sent = Query(QStringLiteral("collaborations"))
                           .where(QStringLiteral("sender"), Query::Op::equal, alice.email)
                           .limit(200);
    EXPECT_EQ(test::waitFor(alice.db->runQuery(sent)).size(), 1);
    EXPECT_EQ(failureCode(carol.db->runQuery(sent)), kDenied);
}

// Both ways of posing as Alice are tried, each on a fresh id so that it counts as a creation:
// first with her address and uid, then with her address and Carol's own uid. The second shows that
// a matching uid is not enough.
TEST_F(SharedItemRulesTest, NobodyCreatesAnItemInAnotherSendersName) {
    FirestoreMap forged = document(lines({"milk"}));
    forged.insert(QStringLiteral("sender"), alice.email);
    forged.insert(QStringLiteral("senderUid"), alice.uid);
    EXPECT_EQ(failureCode(carol.db->commit(
                  {Write::set(QStringLiteral("collaborations/") + Uuid::v4(), forged)})),
              kDenied);
    forged.insert(QStringLiteral("senderUid"), carol.uid);  // own id, someone else's address
    EXPECT_EQ(failureCode(carol.db->commit(
                  {Write::set(QStringLiteral("collaborations/") + Uuid::v4(), forged)})),
              kDenied);
}

TEST_F(SharedItemRulesTest, AReceiverWithoutTheEditRightTicksAndLeavesAndDoesNothingElse) {
    FirestoreArray extraField = lines({"milk", "eggs", "bread"});
    // Text and order stay right and the tick is allowed, so the added note is the one thing left
    // that can cause the refusal.
    extraField[1] = FirestoreValue(FirestoreMap{{QStringLiteral("text"), "eggs"},
                                                {QStringLiteral("isDone"), true},
                                                {QStringLiteral("order"), 1},
                                                {QStringLiteral("note"), "mine"}});
    FirestoreArray reordered = lines({"milk", "eggs", "bread"});
    // Swaps whole lines, so each takes its order number along: the list reads 2, 1, 0. The case
    // that renumbers a line does the reverse and leaves the lines in place.
    std::swap(reordered[0], reordered[2]);
    // The flag says whether Bob may make the change; Carol may make none of them.
    struct Case {
        const char* name;
        FirestoreMap fields;
        bool allowed;
    };
    // The cases run one after another on the same item. The allowed ones come first, and the last
    // of these writes the lines unticked again, which undoes the ticks before it. The refused ones
    // store nothing, so the items end as they began.
    const QList<Case> cases = {
        {"tick the item", {{QStringLiteral("isDone"), true}}, true},
        {"tick a line", itemsField(lines({"milk", "eggs", "bread"}, {1})), true},
        {"tick every line", itemsField(lines({"milk", "eggs", "bread"}, {0, 1, 2})), true},
        {"write the lines unchanged", itemsField(lines({"milk", "eggs", "bread"})), true},
        {"rewrite a line's text", itemsField(lines({"milk", "ham", "bread"})), false},
        {"rewrite every text", itemsField(lines({"x", "x", "x"}, {0, 1, 2})), false},
        {"move a line to another place", itemsField(reordered), false},
        {"renumber a line",
         itemsField({line("milk", false, 5), line("eggs", false, 1), line("bread", false, 2)}),
         false},
        {"give a line another field", itemsField(extraField), false},
        {"add a line", itemsField(lines({"milk", "eggs", "bread", "tea"})), false},
        {"remove a line", itemsField(lines({"milk", "eggs"})), false},
        {"empty the list", itemsField({}), false},
        {"edit the title", {{QStringLiteral("title"), "Mine now"}}, false},
        {"edit the text", {{QStringLiteral("text"), "changed"}}, false},
        {"allow editing", {{QStringLiteral("receiverCanEdit"), true}}, false},
        {"take over", {{QStringLiteral("senderUid"), bob.uid}}, false},
        {"evict the other receiver", receiversField({bob.email}), false},
        {"reorder the receivers", receiversField({dave.email, bob.email}), false},
        {"invite a stranger", receiversField({bob.email, dave.email, carol.email}), false},
        {"leave and invite a stranger", receiversField({dave.email, carol.email}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(update(bob, c.fields), c.allowed ? QString() : kDenied);
        EXPECT_EQ(update(carol, c.fields), kDenied);
    }
    EXPECT_EQ(failureCode(bob.db->commit({Write::remove(item)})), kDenied);
    // Read with the owner's client to see what is really stored after all the attempts, whatever
    // the rules let Bob see.
    const FirestoreMap stored = test::waitFor(owner->getDocument(item)).data;
    EXPECT_EQ(stored.value(QStringLiteral("items")),
              FirestoreValue(lines({"milk", "eggs", "bread"})));
    EXPECT_EQ(stored.value(QStringLiteral("receivers")),
              FirestoreValue(FirestoreArray{bob.email, dave.email}));

    // Leaving takes the own address out and nothing else; the other receiver stays.
    EXPECT_EQ(update(bob, receiversField({dave.email})), QString());
    // With his address gone from the receivers Bob loses even the right to read, while Dave keeps
    // it.
    EXPECT_EQ(failureCode(bob.db->getDocument(item)), kDenied);
    EXPECT_EQ(failureCode(dave.db->getDocument(item)), QString());
}

// One tick a write, as the app writes them, on a list of 150 lines.
TEST_F(SharedItemRulesTest, ALongListIsTickedLineByLineAndItsTextsStayAsTheyAre) {
    QStringList texts;
    for (int i = 0; i < 150; ++i) texts << QStringLiteral("line %1").arg(i);
    // The sender may replace the lines freely, so this swaps the three lines of the fixture for
    // the 150 in one update.
    ASSERT_EQ(update(alice, itemsField(lines(texts))), QString());
    QList<int> ticked;
    // The ticks add up: the writes hold {3}, {3, 4}, {3, 4, 77} and {3, 4, 77, 149}. Each sends
    // the whole list but differs from the stored one in a single line, up to the last index.
    for (int at : {3, 4, 77, 149}) {
        SCOPED_TRACE(at);
        ticked << at;
        EXPECT_EQ(update(bob, itemsField(lines(texts, ticked))), QString());
    }
    // Takes the first line, two inner ones and the last. Of these 77 and 149 are ticked already, 0
    // and 49 are not.
    for (int at : {0, 49, 77, 149}) {
        SCOPED_TRACE(at);
        QStringList replaced = texts;
        replaced[at] = QStringLiteral("replaced");
        // The ticks equal the stored ones, so the changed text is the only difference in the list
        // that can lead to the refusal.
        EXPECT_EQ(update(bob, itemsField(lines(replaced, ticked))), kDenied);
    }
}

TEST_F(SharedItemRulesTest, AReceiverWithTheEditRightEditsAndAddsButRemovesNoLine) {
    // The right is granted by the sender; the expectations below fail without it.
    ASSERT_EQ(update(alice, {{QStringLiteral("receiverCanEdit"), true}}), QString());
    EXPECT_EQ(update(bob, {{QStringLiteral("title"), "Edited"}, {QStringLiteral("text"), "t"}}),
              QString());
    // One write changes a text and adds a fourth line, and both are within the edit right.
    EXPECT_EQ(update(bob, itemsField(lines({"milk", "ham", "bread", "tea"}))), QString());
    // Going from four lines to one is refused: the edit right does not cover removing lines.
    EXPECT_EQ(update(bob, itemsField(lines({"milk"}))), kDenied);
    // The edit right covers the content alone. Neither the list of receivers nor the right itself
    // can be changed with it.
    EXPECT_EQ(update(bob, receiversField({bob.email})), kDenied);
    EXPECT_EQ(update(bob, {{QStringLiteral("receiverCanEdit"), false}}), kDenied);
    EXPECT_EQ(update(carol, {{QStringLiteral("title"), "Stranger"}}), kDenied);
}

TEST_F(SharedItemRulesTest, TheSenderChangesAndDeletesEverything) {
    // Replaces the receivers in the same write as the title and the lines, so from here on Carol
    // can read the item and Bob cannot.
    EXPECT_EQ(
        update(alice, {{QStringLiteral("title"), "New"},
                       {QStringLiteral("items"), FirestoreValue(lines({"x", "y"}))},
                       {QStringLiteral("receivers"), FirestoreValue(FirestoreArray{carol.email})}}),
        QString());
    EXPECT_EQ(failureCode(carol.db->getDocument(item)), QString());
    EXPECT_EQ(failureCode(bob.db->getDocument(item)), kDenied);
    // The uid of the sender is fixed even for the sender, so an item cannot be handed over to
    // someone else.
    EXPECT_EQ(update(alice, {{QStringLiteral("senderUid"), bob.uid}}), kDenied);
    EXPECT_EQ(failureCode(alice.db->commit({Write::remove(item)})), QString());
    EXPECT_FALSE(test::waitFor(owner->getDocument(item)).exists);
}

}  // namespace
}  // namespace brevola::test
