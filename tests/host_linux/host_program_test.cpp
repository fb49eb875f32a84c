/*
 * Checks three pieces of the host separately: the conversion of argv to UTF-8 strings, the scaling
 * of window sizes by DPI, and a window whose app cannot be loaded.
 */
#include "host_program.h"
#include "host_window.h"

#include <gtest/gtest.h>

using brevola::host::commandLineArgumentsUtf8;
using brevola::host::HostWindow;

TEST(HostProgram, ArgumentsAfterTheProgramNameAsUtf8) {
    char program[] = "brevola";
    char plain[] = "--open";
    char accented[] = "caf\xc3\xa9 list";
    char broken[] = "bad\xff";
    char empty[] = "";
    char cutOff[] = "caf\xc3";
    char withMark[] = "\xef\xbb\xbfnote";
    char overlong[] = "\xc0\xaf";
    char* argv[] = {program, plain, accented, broken, empty, cutOff, withMark, overlong};
    // Invalid UTF-8 gives an empty string instead of being dropped, so later arguments keep their
    // positions: eight entries less the program name give seven results. A leading byte order mark
    // is kept.
    EXPECT_EQ(commandLineArgumentsUtf8(8, argv),
              (std::vector<std::string>{"--open", "caf\xc3\xa9 list", "", "", "",
                                        "\xef\xbb\xbfnote", ""}));
    EXPECT_TRUE(commandLineArgumentsUtf8(1, argv).empty());
}

TEST(HostProgram, WindowMetricsScaleWithTheScreenDpi) {
    struct Case {
        unsigned dpi;
        int x, width, height;
    };
    // The product is divided by 96 and the fraction cut off: 10 at 120 DPI is 12.5 and gives 12;
    // 1100 at 100 DPI is 1145.8 and gives 1145.
    for (const Case& c : {Case{96, 10, 1100, 780}, Case{120, 12, 1375, 975},
                          Case{144, 15, 1650, 1170}, Case{100, 10, 1145, 812}}) {
        SCOPED_TRACE(c.dpi);
        EXPECT_EQ(HostWindow::scaled(10, c.dpi), c.x);
        EXPECT_EQ(HostWindow::scaled(1100, c.dpi), c.width);
        EXPECT_EQ(HostWindow::scaled(780, c.dpi), c.height);
    }
}

TEST(HostProgram, WindowWithoutAnAppIsNeverShown) {
    // The title is set even though create fails.
    HostWindow window(brevola::engine::Project("no_such_data_folder"));
    EXPECT_FALSE(window.create(QStringLiteral("Brevola"), QPoint(10, 10), QSize(1100, 780)));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Brevola"));
}
