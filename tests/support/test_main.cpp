// The one main of every test program: a home of its own, an offscreen QApplication, then
// GoogleTest.
#include <gtest/gtest.h>
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv) {
    // Whatever a test forgets to redirect lands in a throwaway home, never in the user's.
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/brevola-test-home-XXXXXX"));
    if (!home.isValid()) {
        std::fprintf(stderr, "cannot make a temporary home folder\n");
        return 1;
    }
    const QByteArray root = home.path().toUtf8();
    qputenv("HOME", root);
    qputenv("XDG_DATA_HOME", root + "/.local/share");
    qputenv("XDG_CONFIG_HOME", root + "/.config");
    qputenv("XDG_CACHE_HOME", root + "/.cache");
    qputenv("XDG_STATE_HOME", root + "/.local/state");
    // Offscreen, except in the runs on a desktop session with the accessibility bus
    // (tests/scripts/accessibility_bus.sh), which need the X11 platform's bridge.
    if (!qEnvironmentVariableIsSet("BREVOLA_ACCESSIBILITY_BUS"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("BrevolaTests"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
