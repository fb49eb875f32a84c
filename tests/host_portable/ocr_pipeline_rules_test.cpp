/*
 * Pins down the plain rules for paths, image sizes and recognised text, using literal inputs and
 * no image or file.
 */
#include "portable/ocr_pipeline_rules.h"

#include <gtest/gtest.h>

using namespace brevola::host;

TEST(NormalizePathSeparators, TurnsForwardSlashesIntoBackslashes) {
    EXPECT_EQ(NormalizePathSeparators(u"C:/Users/me/scan.png"), u"C:\\Users\\me\\scan.png");
    EXPECT_EQ(NormalizePathSeparators(u"C:\\mixed/path\\x.jpg"), u"C:\\mixed\\path\\x.jpg");
}

TEST(ScaledSizeForRecognition, ScalesLargeImagesAndTruncates) {
    struct Case {
        uint32_t width, height;
        std::optional<ScaledSize> expected;
    };
    // The longer side is brought down to 2600 and the other follows: 4000 x 3000 is scaled by 0.65
    // to 2600 x 1950. For 2601 x 10 the height becomes 9.996 and is cut to 9. Images with both
    // sides within the limit give no size, meaning no scaling.
    const Case cases[] = {
        {4000, 3000, ScaledSize{2600, 1950}},
        {1, 10000, ScaledSize{1, 2600}},  // the width is held at 1
        {10, 9000, ScaledSize{2, 2599}},  // 2599.9999999999995 is truncated
        {3000, 4000, ScaledSize{1950, 2600}},
        {2600, 2600, std::nullopt},
        {2601, 10, ScaledSize{2600, 9}},
        {640, 480, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScaledSizeForRecognition(c.width, c.height, 2600), c.expected)
            << c.width << "x" << c.height;
    }
}

TEST(JoinRecognizedLines, PutsOneBreakBetweenNeighboursAndNoneAtTheEnd) {
    EXPECT_EQ(JoinRecognizedLines({u"one", u"two", u"three"}), u"one\ntwo\nthree");
    EXPECT_EQ(JoinRecognizedLines({}), u"");
    // An empty first line adds no break: breaks come only after text.
    EXPECT_EQ(JoinRecognizedLines({u"", u"a", u"b"}), u"a\nb");
    // An empty line after text still gets its break, so the blank line survives between its
    // neighbours.
    EXPECT_EQ(JoinRecognizedLines({u"a", u"", u"b"}), u"a\n\nb");
}

TEST(TrimTrailingWhiteSpace, RemovesOnlyTheTrailingRun) {
    EXPECT_EQ(TrimTrailingWhiteSpace(u"The system cannot find the file specified.\r\n"),
              u"The system cannot find the file specified.");
    EXPECT_EQ(TrimTrailingWhiteSpace(u"  keep inner \t spaces \t\r\n "), u"  keep inner \t spaces");
    // Text made up of white space alone shrinks to nothing.
    EXPECT_EQ(TrimTrailingWhiteSpace(u" \r\n"), u"");
}
