// Device authentication on Linux against a polkit authority: python3-dbusmock's polkitd
// template on a private bus that stands in for the system bus. First the client's answers
// (authorised, refused, dismissed or cancelled, no agent, no authority) and what it asks
// for; then the drawer's "Locked Tasks" entry and the locked tasks page through it.

#include "polkit_mock.h"
#include "private_session_bus.h"

#include "platform/services/platform_exception.h"
#include "plugins/linux_device_authentication.h"
#include "support/wait_for.h"
#include "tests/app/locked/locked_fixture.h"
#include "views/drawer/drawer_host.h"
#include "views/drawer/home_drawer.h"

#include <QAccessible>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace brevola;
using host::LinuxDeviceAuthentication;

namespace {

const QString kActionId = QString::fromLatin1(LinuxDeviceAuthentication::kActionId);

// What an authentication ends in: "true", "false" or the code of the exception it threw.
QString outcomeOf(DeviceAuthentication& auth) {
    try {
        return test::waitFor(auth.authenticate(QStringLiteral("Locked Tasks"), {}))
                   ? QStringLiteral("true")
                   : QStringLiteral("false");
    } catch (const PlatformException& e) {
        return e.code();
    }
}

class PolkitDeviceAuthentication : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bus.isRunning()) << "dbus-daemon did not start";
        ASSERT_TRUE(polkit.isRunning()) << "python3-dbusmock's polkitd template did not start";
    }
    test::PrivateSessionBus bus;
    test::PolkitMock polkit{bus};
    QDBusConnection client = bus.connect(QStringLiteral("client"));
    LinuxDeviceAuthentication auth{client};
};

TEST_F(PolkitDeviceAuthentication, AnswersOfTheAuthority) {
    EXPECT_TRUE(test::waitFor(auth.isDeviceSupported()));
    struct Case {
        const char* what;
        std::function<bool()> arrange;
        QString outcome;
    };
    const QString dismissed = QStringLiteral("ret = (False, False, {'polkit.dismissed': 'true'})");
    const QString cancelled = QStringLiteral(
        "raise dbus.exceptions.DBusException('cancelled', "
        "name='org.freedesktop.PolicyKit1.Error.Cancelled')");
    const QString failing = QStringLiteral(
        "raise dbus.exceptions.DBusException('not registered', "
        "name='org.freedesktop.PolicyKit1.Error.Failed')");
    const Case cases[] = {
        {"the action authorised", [&] { return polkit.setAllowed({kActionId}); }, "true"},
        {"refused", [&] { return polkit.setAllowed({}); }, "false"},
        {"only another action authorised",
         [&] { return polkit.setAllowed({QStringLiteral("org.example.other")}); }, "false"},
        {"the agent's dialog dismissed", [&] { return polkit.answerChecksWith(dismissed); },
         "false"},
        {"the check cancelled", [&] { return polkit.answerChecksWith(cancelled); }, "false"},
        {"no agent took the challenge",
         [&] { return polkit.answerChecksWith(QStringLiteral("ret = (False, True, {})")); },
         DeviceAuthentication::kNotAvailable},
        {"the authority failing", [&] { return polkit.answerChecksWith(failing); },
         "org.freedesktop.PolicyKit1.Error.Failed"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.arrange()) << c.what;
        EXPECT_EQ(outcomeOf(auth), c.outcome) << c.what;
    }
}

// The check is for this process itself (its own name on the bus, which the authority
// resolves), for the program's action, with the user asked.
TEST_F(PolkitDeviceAuthentication, AsksForItsOwnActionWithUserInteraction) {
    ASSERT_TRUE(polkit.answerChecksWith(
        QStringLiteral("ret = (args[0][0] == 'system-bus-name' and args[0][1]['name'] == '%1' and "
                       "args[1] == '%2' and args[3] == 1, False, {})")
            .arg(client.baseService(), kActionId)));
    EXPECT_EQ(outcomeOf(auth), QStringLiteral("true"));
}

TEST_F(PolkitDeviceAuthentication, WithoutAnAuthorityTheDeviceIsUnsupported) {
    polkit.stop();
    EXPECT_FALSE(test::waitFor(auth.isDeviceSupported()));
    EXPECT_EQ(outcomeOf(auth), DeviceAuthentication::kNotAvailable);
    // Nor without a system bus at all.
    LinuxDeviceAuthentication noBus{QDBusConnection(QStringLiteral("no bus"))};
    EXPECT_FALSE(test::waitFor(noBus.isDeviceSupported()));
    EXPECT_EQ(outcomeOf(noBus), DeviceAuthentication::kNotAvailable);
}

// The policy file that the install script puts into polkit's folder describes the action the
// client asks for: the user's own authentication, kept for a short while, in every session.
TEST(PolkitPolicyFile, DescribesTheActionTheClientChecks) {
    QFile file(QStringLiteral(BREVOLA_POLKIT_POLICY));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList actions;
    QMap<QString, QString> defaults;
    bool inDefaults = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("action"))
            actions << xml.attributes().value(QLatin1String("id")).toString();
        else if (xml.isStartElement() && xml.name() == QLatin1String("defaults"))
            inDefaults = true;
        else if (xml.isEndElement() && xml.name() == QLatin1String("defaults"))
            inDefaults = false;
        else if (xml.isStartElement() && inDefaults)
            defaults[xml.name().toString()] = xml.readElementText();
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(actions, QStringList{kActionId});
    const QString keep = QStringLiteral("auth_self_keep");
    EXPECT_EQ(defaults,
              (QMap<QString, QString>{
                  {"allow_any", keep}, {"allow_inactive", keep}, {"allow_active", keep}}));
}

// The drawer's entry pressed through its accessibility action, with the real client in the
// app scope.
class LockedTasksThroughPolkit : public test::LockedTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(bus.isRunning()) << "dbus-daemon did not start";
        ASSERT_TRUE(polkit.isRunning()) << "python3-dbusmock's polkitd template did not start";
        deviceAuthentication =
            std::make_shared<LinuxDeviceAuthentication>(bus.connect(QStringLiteral("client")));
        LockedTest::SetUp();
        home = showHome();
    }
    void pressLockedTasks() {
        home->openDrawer();
        advance(300);
        QAccessibleInterface* entry =
            QAccessible::queryAccessibleInterface(home->drawer()->drawer()->lockedTasksEntry());
        ASSERT_TRUE(entry && entry->actionInterface());
        EXPECT_EQ(entry->text(QAccessible::Name), QStringLiteral("Locked Tasks"));
        entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    // Waits for the answer to land: a page on top or a snackbar, or (for a quiet end) the
    // authority's reply drained from the loop.
    void settleAnswer() {
        test::waitUntil(
            [&] {
                settle();
                return nav->count() > 1 || snackbars->current() != nullptr;
            },
            1500);
        settle();
    }

    test::PrivateSessionBus bus;
    test::PolkitMock polkit{bus};
    Home* home = nullptr;
};

TEST_F(LockedTasksThroughPolkit, AnAuthorisedUserReachesThePage) {
    ASSERT_TRUE(polkit.setAllowed({kActionId}));
    pressLockedTasks();
    ASSERT_TRUE(test::waitUntil([&] {
        settle();
        return top<LockedNotes>() != nullptr;
    }));
    settleStore();
    EXPECT_EQ(top<LockedNotes>()->appBar()->titleLabel()->text(), QStringLiteral("Locked Tasks"));
    EXPECT_EQ(snackbarTitle(), QString());
}

TEST_F(LockedTasksThroughPolkit, RefusedCancelledOrWithoutAWayToAsk) {
    struct Case {
        const char* what;
        std::function<bool()> arrange;
        bool snackbar;  // else nothing is shown
    };
    const Case cases[] = {
        {"refused", [&] { return polkit.setAllowed({}); }, false},
        {"dismissed",
         [&] {
             return polkit.answerChecksWith(
                 QStringLiteral("ret = (False, False, {'polkit.dismissed': 'true'})"));
         },
         false},
        {"no agent",
         [&] { return polkit.answerChecksWith(QStringLiteral("ret = (False, True, {})")); }, true},
        {"no authority",
         [&] {
             polkit.stop();
             return true;
         },
         true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.arrange()) << c.what;
        pressLockedTasks();
        settleAnswer();
        EXPECT_EQ(nav->count(), 1) << c.what;
        if (c.snackbar) {
            ASSERT_TRUE(snackbars->current()) << c.what;
            EXPECT_EQ(snackbarTitle(), QStringLiteral("Locked Tasks")) << c.what;
            EXPECT_EQ(snackbars->current()->messageLabel()->text(),
                      QStringLiteral("Locked tasks require fingerprint authentication / password "
                                     "sourced from your mobile device"))
                << c.what;
            snackbars->clearSnackBars();
        } else {
            EXPECT_EQ(snackbarTitle(), QString()) << c.what;
        }
        home->drawer()->close();
        advance(300);
    }
}

}  // namespace
