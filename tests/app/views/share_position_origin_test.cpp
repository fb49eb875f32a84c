/*
 * Checks which global rectangle is returned for a control: its own once laid out, the window's
 * centre when it is hidden, and none for null or an unshown window.
 */
#include "widgets/share_position_origin.h"

#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace brevola {
namespace {

TEST(SharePositionOrigin, ControlRectThenWindowCentreThenNone) {
    EXPECT_EQ(sharePositionOriginFromContext(nullptr), std::nullopt);

    QWidget window;
    window.resize(400, 300);
    auto* button = new QPushButton(QStringLiteral("Share"), &window);
    button->setGeometry(10, 20, 80, 30);
    EXPECT_EQ(sharePositionOriginFromContext(button), std::nullopt) << "nothing shown yet";

    window.show();
    const auto laidOut = sharePositionOriginFromContext(button);
    ASSERT_TRUE(laidOut);
    EXPECT_EQ(laidOut->size(), QSize(80, 30));
    EXPECT_EQ(laidOut->topLeft(), button->mapToGlobal(QPoint(0, 0)));

    button->hide();  // not laid out: the window's centre
    const auto centre = sharePositionOriginFromContext(button);
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->size(), QSize(1, 1));
    // Half of the 400 by 300 window is (200, 150), and the one-pixel size marks a point rather
    // than a control.
    EXPECT_EQ(centre->topLeft(), window.mapToGlobal(QPoint(200, 150)));
}

}  // namespace
}  // namespace brevola
