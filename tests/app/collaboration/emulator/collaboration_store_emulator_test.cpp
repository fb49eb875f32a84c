// The shared-item store against the Cloud Firestore and Authentication emulators, with the
// project's rules: a sender, a receiver and a third user who was given nothing.
#include "cloud/firestore/document_cache.h"
#include "services/collaboration/collaboration_store.h"
#include "tests/cloud/emulator/emulator_fixture.h"

#include <QTcpServer>
#include <QTemporaryDir>

namespace brevola::test {
namespace {

// Runs the store's calls against the emulators and checks both what each call returns and what is
// left in the document afterwards. Every test starts from three fresh accounts, each with a client
// and store of its own, so one document can be written by one user and looked at by another.
// Writes that the rules refuse surface as a failure code, while list loads turn a refusal into an
// empty list. Two tests leave the plain path: one swaps in an unreachable service behind a shared
// cache, the other counts requests to show that none was sent.
const QString kDenied = QStringLiteral("PERMISSION_DENIED");

class CollaborationStoreEmulatorTest : public EmulatorTest {
protected:
    void SetUp() override {
        EmulatorTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the sign-ups would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        // The order fixes the indexes used below and in the tests: clients[0] is the sender's,
        // clients[1] the receiver's, clients[2] the stranger's. Pointers let the loop assign to
        // the members themselves.
        for (EmulatorUser* user : {&sender, &receiver, &stranger}) {
            *user = signUp();
            // The client moves out of the user, so user->db is empty from here on and tests reach
            // the client through this list.
            clients << std::shared_ptr<cloud::FirestoreClient>(std::move(user->db));
        }
        senderStore = std::make_unique<CollaborationStore>(clients[0]);
        receiverStore = std::make_unique<CollaborationStore>(clients[1]);
        strangerStore = std::make_unique<CollaborationStore>(clients[2]);
    }

    // A list shared by the sender with the receiver alone. Both dates get the same value, and
    // receiverCanEdit stays at its default, which the tests rely on as "no edit right". The id is
    // left unset because create() hands it out.
    CollaborateModel item(const QString& title, DateTime date) const {
        CollaborateModel m;
        m.type = CollaborateType::list;
        m.title = title;
        m.date = date;
        m.updatedAt = date;
        m.receivers = {receiver.email};
        m.sender = sender.email;
        m.senderUid = sender.uid;
        m.items = {{QStringLiteral("milk"), false, 0}, {QStringLiteral("eggs"), false, 1}};
        return m;
    }

    QList<CollaborateModel> load(CollaborationStore& store, CollaborateTab tab,
                                 const QString& email) {
        return test::waitFor(store.load(tab, email), std::chrono::seconds(20));
    }
    // Looks the item up through the tab's list, so it also proves that the user still sees it
    // there. A missing item is a non-fatal failure and gives a default model: later expectations
    // still run, but the test fails even if they happen to hold.
    CollaborateModel readBack(CollaborationStore& store, CollaborateTab tab, const QString& email,
                              const QString& id) {
        for (const CollaborateModel& m : load(store, tab, email)) {
            if (m.id == id)
                return m;
        }
        ADD_FAILURE() << "not found: " << id.toStdString();
        return {};
    }

    EmulatorUser sender;
    EmulatorUser receiver;
    EmulatorUser stranger;
    // Members are destroyed in reverse order: the stores go first, then this list, then the users
    // with their auth clients.
    QList<std::shared_ptr<cloud::FirestoreClient>> clients;
    std::unique_ptr<CollaborationStore> senderStore;
    std::unique_ptr<CollaborationStore> receiverStore;
    std::unique_ptr<CollaborationStore> strangerStore;
};

TEST_F(CollaborationStoreEmulatorTest, BothTabsListTheSharesNewestFirstAndOnlyToThoseInvolved) {
    const QString older = test::waitFor(senderStore->create(item("Older", DateTime(2024, 1, 1))));
    // Created second but expected first, so a list in order of creation would fail the check.
    const QString newer = test::waitFor(senderStore->create(item("Newer", DateTime(2024, 6, 1))));
    EXPECT_TRUE(CollaborationStore::isValidId(older));

    const auto received = load(*receiverStore, CollaborateTab::received, receiver.email);
    // Fatal, because the next lines index both entries.
    ASSERT_EQ(received.size(), 2);
    EXPECT_EQ(received[0].id, newer);
    EXPECT_EQ(received[1].id, older);
    // The document as the send sheet wrote it comes back field for field.
    CollaborateModel expected = item("Newer", DateTime(2024, 6, 1));
    // The id is the one field item() can't know, and the comparison covers the whole model.
    expected.id = newer;
    EXPECT_EQ(received[0], expected);
    EXPECT_EQ(load(*senderStore, CollaborateTab::sent, sender.email).size(), 2);

    // A user who was given nothing finds nothing, and asking for another user's shares is
    // refused by the store (read as an empty list).
    EXPECT_TRUE(load(*strangerStore, CollaborateTab::received, stranger.email).isEmpty());
    EXPECT_TRUE(load(*strangerStore, CollaborateTab::received, receiver.email).isEmpty());
    EXPECT_TRUE(load(*strangerStore, CollaborateTab::sent, sender.email).isEmpty());
    // Here the address is the user's own: the receiver has sent nothing, and received shares must
    // not show up in the sent tab.
    EXPECT_TRUE(load(*receiverStore, CollaborateTab::sent, receiver.email).isEmpty());
}

TEST_F(CollaborationStoreEmulatorTest, AReceiverTicksAndEditsOnlyWithTheRightAndLeaves) {
    const QString id = test::waitFor(senderStore->create(item("Shopping", DateTime(2024, 1, 1))));

    // Without the edit right: ticks pass, edits are refused.
    test::waitFor(receiverStore->writeDone(id, true));
    // Same texts and order numbers as item() wrote; only the tick on "milk" differs.
    QList<CollaborateItemModel> ticked = {{QStringLiteral("milk"), true, 0},
                                          {QStringLiteral("eggs"), false, 1}};
    test::waitFor(receiverStore->writeItems(id, ticked));
    EXPECT_EQ(failureCode(receiverStore->writeText(id, QStringLiteral("Mine"), QString())),
              kDenied);
    // The receiver must not be able to grant itself the right that was just missing.
    EXPECT_EQ(failureCode(receiverStore->writeReceiverCanEdit(id, true)), kDenied);
    EXPECT_EQ(failureCode(receiverStore->remove(id)), kDenied);
    // Read through the sender's client, so the values come from the stored document and not from
    // anything the receiver's side holds.
    CollaborateModel seen = readBack(*senderStore, CollaborateTab::sent, sender.email, id);
    EXPECT_TRUE(seen.isDone);
    EXPECT_EQ(seen.items, ticked);
    // The refused writeText left the title as it was.
    EXPECT_EQ(seen.title, QStringLiteral("Shopping"));

    // The sender allows editing: title, text and a new item pass.
    test::waitFor(senderStore->writeReceiverCanEdit(id, true));
    test::waitFor(receiverStore->writeText(id, QStringLiteral("Groceries"), QStringLiteral("t")));
    // writeItems takes the full list, so the new entry is appended to the two existing ones, and
    // three are expected back.
    ticked << CollaborateItemModel{QStringLiteral("bread"), false, 2};
    test::waitFor(receiverStore->writeItems(id, ticked));
    seen = readBack(*receiverStore, CollaborateTab::received, receiver.email, id);
    EXPECT_EQ(seen.title, QStringLiteral("Groceries"));
    EXPECT_EQ(seen.items.size(), 3);
    EXPECT_TRUE(seen.receiverCanEdit);

    // Leaving takes the own address out; the item is gone from the receiver's tab.
    test::waitFor(receiverStore->leave(id, seen.receivers, receiver.email));
    EXPECT_TRUE(load(*receiverStore, CollaborateTab::received, receiver.email).isEmpty());
    EXPECT_TRUE(readBack(*senderStore, CollaborateTab::sent, sender.email, id).receivers.isEmpty());
}

TEST_F(CollaborationStoreEmulatorTest, AThirdUserChangesNothingAndTheSenderDeletes) {
    const QString id = test::waitFor(senderStore->create(item("Shopping", DateTime(2024, 1, 1))));
    EXPECT_EQ(failureCode(strangerStore->writeDone(id, true)), kDenied);
    // An empty list would wipe both entries if it went through, which the size check below would
    // show.
    EXPECT_EQ(failureCode(strangerStore->writeItems(id, {})), kDenied);
    // The stranger tries to take the receiver out, not itself.
    EXPECT_EQ(failureCode(strangerStore->leave(id, {receiver.email}, receiver.email)), kDenied);
    EXPECT_EQ(failureCode(strangerStore->remove(id)), kDenied);
    // Nobody creates a share in another sender's name.
    EXPECT_EQ(failureCode(strangerStore->create(item("Forged", DateTime(2024, 1, 1)))), kDenied);
    const CollaborateModel seen = readBack(*senderStore, CollaborateTab::sent, sender.email, id);
    EXPECT_FALSE(seen.isDone);
    EXPECT_EQ(seen.items.size(), 2);

    test::waitFor(senderStore->remove(id));
    // One remove() empties the sender's tab and the receiver's.
    EXPECT_TRUE(load(*senderStore, CollaborateTab::sent, sender.email).isEmpty());
    EXPECT_TRUE(load(*receiverStore, CollaborateTab::received, receiver.email).isEmpty());
}

TEST_F(CollaborationStoreEmulatorTest, OneItemIsReadByIdByThoseInvolvedOnly) {
    const QString id = test::waitFor(senderStore->create(item("Shopping", DateTime(2024, 1, 1))));
    CollaborateModel expected = item("Shopping", DateTime(2024, 1, 1));
    expected.id = id;
    for (CollaborationStore* store : {senderStore.get(), receiverStore.get()}) {
        const std::optional<QVariantMap> fields =
            test::waitFor(store->read(id), std::chrono::seconds(20));
        ASSERT_TRUE(fields.has_value());
        // The id is passed beside the fields, and both users must get the same model.
        EXPECT_EQ(CollaborateModel::fromFirestore(id, *fields), expected);
    }
    // Unlike a list load, a refused read by id is reported as a failure and not as an empty
    // result.
    EXPECT_EQ(failureCode(strangerStore->read(id)), kDenied);
    // A document that does not exist is none (the rules would refuse a user the question).
    CollaborationStore owner{std::shared_ptr<cloud::FirestoreClient>(ownerDb())};
    EXPECT_FALSE(test::waitFor(owner.read(QStringLiteral("noSuchItem")), std::chrono::seconds(20))
                     .has_value());
}

// What the receiver's pages read is kept in the document cache, and lists and opens the same
// shared items while the service cannot be reached.
TEST_F(CollaborationStoreEmulatorTest, WhatTheReceiverReadStaysReadableOffline) {
    const QString id = test::waitFor(senderStore->create(item("Packing", DateTime(2024, 3, 1))));
    QTemporaryDir dir;
    auto cache = std::make_shared<cloud::DocumentCache>(dir.path());
    // Set before the reads below, since the cache can only hold what passes through the client
    // after this point.
    clients[1]->setCache(cache);
    const QList<CollaborateModel> online =
        load(*receiverStore, CollaborateTab::received, receiver.email);
    ASSERT_EQ(online.size(), 1);
    const std::optional<QVariantMap> opened = test::waitFor(receiverStore->read(id));
    ASSERT_TRUE(opened);

    // The same project at a port that was listening a moment ago.
    cloud::CloudConfig unreachable = config;
    {
        // Port 0 lets the system pick a free port. The server closes at the end of the block, so
        // later connections to that port find no listener.
        QTcpServer gone;
        ASSERT_TRUE(gone.listen(QHostAddress::LocalHost, 0));
        unreachable.firestoreUrl = QStringLiteral("http://127.0.0.1:%1/v1").arg(gone.serverPort());
    }
    // The callbacks below keep this raw pointer; the receiver is a fixture member and outlives the
    // clients made in this test.
    cloud::AuthClient* auth = receiver.auth.get();
    // A new client shares nothing with the first one's reads except the cache, so equal results
    // must have come from there.
    auto offline = std::make_shared<cloud::FirestoreClient>(unreachable, &network,
                                                            [auth] { return auth->getIdToken(); });
    offline->setCache(cache);
    CollaborationStore offlineStore(offline);
    EXPECT_EQ(load(offlineStore, CollaborateTab::received, receiver.email), online);
    EXPECT_EQ(test::waitFor(offlineStore.read(id)), opened);
    // Without the cache the same reads find nothing.
    CollaborationStore uncached(std::make_shared<cloud::FirestoreClient>(
        unreachable, &network, [auth] { return auth->getIdToken(); }));
    // The counter-check: the port really is dead, and a load that can't reach the service gives an
    // empty list instead of throwing.
    EXPECT_TRUE(load(uncached, CollaborateTab::received, receiver.email).isEmpty());
}

TEST_F(CollaborationStoreEmulatorTest, AnIdThatIsNoSingleDocumentIsRefusedBeforeAnyCall) {
    // SetUp has already sent requests for the sign-ups, so the count is compared with this value
    // and not with zero.
    const int before = int(network.paths.size());
    // In turn: no id, a path of two segments, a parent step, a name of the form Firestore
    // reserves, and a path that climbs into another collection.
    for (const QString& id : {QString(), QStringLiteral("a/b"), QStringLiteral(".."),
                              QStringLiteral("__x__"), QStringLiteral("../sync/x")}) {
        SCOPED_TRACE(id.toStdString());
        // Writes throw on such an id, while read() below answers with no value, so callers have to
        // handle the two differently.
        EXPECT_THROW(test::waitFor(senderStore->writeDone(id, true)), std::invalid_argument);
        EXPECT_THROW(test::waitFor(senderStore->remove(id)), std::invalid_argument);
        EXPECT_FALSE(test::waitFor(senderStore->read(id)).has_value());
    }
    // Five ids with three calls each have added no request.
    EXPECT_EQ(int(network.paths.size()), before);
}

}  // namespace
}  // namespace brevola::test
