// A tap on a shared item's notification, with the routes the program installs, against the
// Cloud Firestore and Authentication emulators and the project's rules: the receiver signed in
// to the app scope's cloud session reads the item the sender shared and gets its page; an id
// that reads nothing, or no signed-in user, gets the shared-items page.
#include "cloud/auth/auth_client.h"
#include "cloud/firestore/firestore_client.h"
#include "cloud/secrets/memory_secret_store.h"
#include "services/auth/cloud_session.h"
#include "services/collaboration/collaboration_session.h"
#include "services/notification_taps.h"
#include "tests/app/notifiers/recording_services.h"
#include "tests/app/views/home_fixture.h"
#include "tests/cloud/emulator/emulator_fixture.h"
#include "views/collaborate/collaborate_detail_page.h"
#include "views/collaborate/collaborate_note_screen.h"
#include "views/collaborate/collaborate_page.h"
#include "views/common/later_page.h"
#include "views/home_pages/home/home_notification_routes.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcessEnvironment>

namespace brevola::test {
namespace {

// Sends a share through the sender's own client, then plays the receiver's tap through the
// installed routes and looks at the page left on top of the navigator. The sender works outside
// the app scope; the receiver is the account behind the scope's session, so the routes read with
// the receiver's rights. Both sides use one recording network, whose list of paths shows whether a
// tap asked for a document. Each test begins with a single home page in the stack, so a count of
// two means that the tap opened exactly one page.
const QString kPassword = QStringLiteral("secret-123");

class SharedItemTapEmulatorTest : public HomeFrameTest {
protected:
    void SetUp() override {
        HomeFrameTest::SetUp();
        const auto env = QProcessEnvironment::systemEnvironment();
        if (env.value(QStringLiteral("FIRESTORE_EMULATOR_HOST")).isEmpty() ||
            env.value(QStringLiteral("FIREBASE_AUTH_EMULATOR_HOST")).isEmpty()) {
            // Fails and returns from SetUp, so the test body is not run, but TearDown still is.
            GTEST_FAIL() << "run through tests/scripts/cloud_emulators.sh: no emulator hosts set";
        }
        config.applyEnvironment(env);
        // An empty text means that the configuration has no problem.
        ASSERT_EQ(config.problem(), QString());

        senderAuth = newAuth();
        // A random part keeps accounts from colliding between tests on the same emulator. The
        // address is lowercased once, so the account and the share carry the same spelling.
        senderEmail = (QStringLiteral("s") + Uuid::v4() + QStringLiteral("@example.com")).toLower();
        senderUid =
            test::waitFor(senderAuth->createUserWithEmailAndPassword(senderEmail, kPassword),
                          std::chrono::seconds(30))
                .uid;
        // The token callback captures the plain pointer. senderAuth is declared before senderDb
        // and is therefore destroyed after it.
        cloud::AuthClient* sending = senderAuth.get();
        senderDb = std::make_shared<cloud::FirestoreClient>(
            config, &network, [sending]() { return sending->getIdToken(); });
        senderStore = std::make_unique<CollaborationStore>(senderDb);

        // The receiver is the user of the app scope's cloud session.
        receiverAuth = newAuth();
        receiverEmail =
            (QStringLiteral("r") + Uuid::v4() + QStringLiteral("@example.com")).toLower();
        test::waitFor(receiverAuth->createUserWithEmailAndPassword(receiverEmail, kPassword),
                      std::chrono::seconds(30));
        // The session works on the receiver's auth client without owning it, so receiverAuth has
        // to outlive it. Signing out on that client later also reaches the session.
        session = std::make_shared<CloudSession>(config, &network, receiverAuth.get());
        // The base fixture's scope goes before its replacement is built with the cloud session;
        // the fixture's own prefs and platform services are carried over below.
        scope.reset();
        AppScope::Options options;
        options.notifierServices = std::make_shared<::brevola::test::RecordingServices>();
        options.prefs = prefs;
        options.platform.deviceAuthentication = auth;
        options.platform.packageInfo = packageInfo;
        options.platform.permissions = permissions;
        options.platform.shareSheet = share;
        options.platform.urlLauncher = urls;
        options.cloud = session;
        scope = std::make_unique<AppScope>(std::move(options));

        taps = std::make_shared<NotificationTaps>(NotificationTaps::Options{});
        // The instance is global to the process, so the earlier one is kept for TearDown to put
        // back.
        previousTaps = NotificationTaps::setInstance(taps);
        // Takes a plain pointer to the scope, so it has to follow the rebuild above.
        HomeNotificationRoutes::install(scope.get());
        // Stands in for the home page as the bottom entry of the stack; backToHome() returns to
        // it.
        nav->open(new LaterPage(QStringLiteral("homeFrame"), [] { return QStringLiteral("Home"); }),
                  {.name = QStringLiteral("/")});
        window->show();
        settle();
    }
    void TearDown() override {
        // SetUp can stop before it replaces the instance. Restoring then would put an empty
        // pointer in place of the real one.
        if (taps)
            NotificationTaps::setInstance(previousTaps);
        HomeFrameTest::TearDown();
        session.reset();
    }

    // Each client gets a secret store of its own, so the sender's and the receiver's sign-ins
    // can't overwrite each other.
    std::unique_ptr<cloud::AuthClient> newAuth() {
        return std::make_unique<cloud::AuthClient>(config, &network,
                                                   std::make_shared<cloud::MemorySecretStore>());
    }
    // Shares an item from the sender to the receiver and returns its id. receiverCanEdit is not
    // set, which is why the opened pages are expected to refuse editing.
    QString shareItem(CollaborateType type, const QString& title) {
        CollaborateModel m;
        m.type = type;
        m.title = title;
        m.text = QStringLiteral("Shared with you");
        m.date = DateTime(2024, 3, 5, 10, 20, 30);
        m.updatedAt = m.date;
        m.receivers = {receiverEmail};
        m.sender = senderEmail;
        m.senderUid = senderUid;
        // A note is sent without entries; other types get a single one, which the detail page's
        // item count relies on.
        if (type != CollaborateType::note)
            m.items = {{QStringLiteral("milk"), false, 0}};
        return test::waitFor(senderStore->create(m), std::chrono::seconds(20));
    }
    // The tap on the item's notification, the program running; the page it leaves on top.
    QWidget* tap(const QString& id) {
        // For the id "abc" the payload is a JSON object whose collaborate_id is "abc".
        const QString payload = QString::fromUtf8(
            QJsonDocument(QJsonObject{{QStringLiteral("collaborate_id"), id}}).toJson());
        // Waiting for the tap to finish covers the read of the item; settling afterwards lets the
        // opened page come up before the top is taken.
        test::waitFor(taps->handleTap({1, std::nullopt, payload}), std::chrono::seconds(20));
        settle();
        return nav->top();
    }
    // The document store requests made since `from`, less the shared-items page's queries.
    QStringList readsSince(qsizetype from) const {
        QStringList out;
        for (qsizetype i = from; i < network.paths.size(); ++i) {
            const QString& path = network.paths.at(i);
            if (path.contains(QLatin1String("/documents")) &&
                !path.endsWith(QLatin1String(":runQuery")))
                out << path;
        }
        return out;
    }
    void backToHome() {
        while (nav->count() > 1) nav->pop();
        settle();
    }

    cloud::CloudConfig config;
    // Declared before the auth clients, the store client and the session that hold its address, so
    // it is destroyed after them.
    RecordingNetwork network;
    std::unique_ptr<cloud::AuthClient> senderAuth;
    std::shared_ptr<cloud::FirestoreClient> senderDb;
    std::unique_ptr<CollaborationStore> senderStore;
    QString senderEmail;
    QString senderUid;
    std::unique_ptr<cloud::AuthClient> receiverAuth;
    QString receiverEmail;
    std::shared_ptr<CloudSession> session;
    std::shared_ptr<NotificationTaps> taps;
    std::shared_ptr<NotificationTaps> previousTaps;
};

TEST_F(SharedItemTapEmulatorTest, TheReceiversTapOpensTheSharedNoteOrTaskWithItsTitle) {
    struct Case {
        CollaborateType type;
        QString title;
        bool note;  // the note screen, else the detail page
    };
    const QList<Case> cases = {
        {CollaborateType::note, QStringLiteral("Recipe for Sunday"), true},
        {CollaborateType::task, QStringLiteral("Call the bank"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        // A new item for each case, so nothing read for the first can answer for the second.
        const QString id = shareItem(c.type, c.title);

        // The reader the routes installed reads it with the receiver's session.
        const std::optional<QVariantMap> fields =
            test::waitFor(collaborationReader(scope.get())(id), std::chrono::seconds(20));
        ASSERT_TRUE(fields.has_value());
        const CollaborateModel read = CollaborateModel::fromFirestore(id, *fields);
        EXPECT_EQ(read.title, c.title);
        EXPECT_EQ(read.type, c.type);

        QWidget* top = tap(id);
        // Fatal, since the checks below look at the top route and would otherwise examine the home
        // page.
        ASSERT_EQ(nav->count(), 2);
        // Opened from the received tab: the receiver's rights, back only through the page.
        EXPECT_TRUE(nav->topRoute()->settings().popDisabled);
        if (c.note) {
            // The cast gives null if the tap opened another kind of page, including the
            // shared-items page used as the fallback.
            auto* page = qobject_cast<CollaborateNoteScreen*>(top);
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->record().id, id);
            EXPECT_EQ(page->titleField()->text(), c.title);
            EXPECT_FALSE(page->rights().isSender);
            EXPECT_FALSE(page->rights().canEdit);
        } else {
            auto* page = qobject_cast<CollaborateDetailPage*>(top);
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->record().id, id);
            EXPECT_EQ(page->titleField()->text(), c.title);
            // The one entry that shareItem() adds to everything but a note.
            EXPECT_EQ(page->items().size(), 1);
            EXPECT_FALSE(page->rights().isSender);
            EXPECT_FALSE(page->rights().canEdit);
        }
        // Takes the page off directly through the navigator, so the next case starts from a count
        // of one again.
        backToHome();
    }
}

TEST_F(SharedItemTapEmulatorTest, AnIdThatReadsNothingOrNoSignedInUserOpensTheSharedItems) {
    // A share the receiver can read, kept for the signed-out part: there a missing result can't be
    // blamed on the id.
    const QString shared = shareItem(CollaborateType::note, QStringLiteral("Recipe"));
    struct Case {
        const char* name;
        QString id;
        bool reads;  // a document is asked for
    };
    const QList<Case> cases = {
        {"unknown", QStringLiteral("noSuchSharedItem1234"), true},
        {"separator", QStringLiteral("a/b"), false},
        {"parent", QStringLiteral(".."), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, so earlier cases' requests don't count.
        const qsizetype before = network.paths.size();
        EXPECT_TRUE(qobject_cast<CollaboratePage*>(tap(c.id)));
        EXPECT_EQ(nav->count(), 2);
        // Checks both directions: the unknown id must cause a document request, the malformed ones
        // must not. The paths seen are printed on failure.
        EXPECT_EQ(!readsSince(before).isEmpty(), c.reads)
            << readsSince(before).join(u' ').toStdString();
        backToHome();
    }

    // Signed out, not even a shared item of the user's is read.
    test::waitFor(receiverAuth->signOut());
    EXPECT_FALSE(test::waitFor(collaborationReader(scope.get())(shared)).has_value());
    // Taken after the direct read above, so only the tap's own requests are judged.
    const qsizetype before = network.paths.size();
    EXPECT_TRUE(qobject_cast<CollaboratePage*>(tap(shared)));
    // Compared with an empty list instead of testing for emptiness, so a failure prints the paths
    // that were requested.
    EXPECT_EQ(readsSince(before), QStringList());
}

}  // namespace
}  // namespace brevola::test
