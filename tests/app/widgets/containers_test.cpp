/*
 * Checks the containers' sizes, painting, repaint requests and hit testing. Painting is tested by
 * rendering a container into a transparent image and reading single pixels, so alpha 0 stands for
 * a spot that nothing was painted on. The sample points are worked out from the box size, border
 * width and corner radius, and have to move with them.
 */
#include "control_test_support.h"
#include "widgets/custom_container.h"

#include <QImage>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace brevola;
using namespace brevola::test;

namespace {

QImage render(QWidget& w) {
    w.resize(w.size());
    QImage img(w.size(), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    // DrawChildren alone leaves out DrawWindowBackground, which the default flags include; with it
    // the window's background would cover the transparent pixels that the tests look for.
    w.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

QWidget* fixedChild(int w, int h) {
    auto* child = new QWidget;
    child->setFixedSize(w, h);
    return child;
}

TEST(CustomContainer, SizesAroundItsChild) {
    CustomContainer empty({});
    EXPECT_EQ(empty.sizeHint(), QSize(10, 10));
    CustomContainer holding({}, fixedChild(40, 20));
    // The margin is 5 on each side: 40 + 10 by 20 + 10 gives 50 x 30. Without a child, the 10 x 10
    // of margins is what remains.
    EXPECT_EQ(holding.sizeHint(), QSize(50, 30));
    holding.resize(holding.sizeHint());
    holding.show();
    EXPECT_EQ(holding.child()->geometry(), QRect(5, 5, 40, 20));
}

TEST(CustomContainer, ACircleIsCentredOnTheShorterSide) {
    CustomContainer circle(
        {.shape = BoxDecoration::Shape::circle, .fill = QColor(Qt::red), .border = {}});
    // In 60 x 40 the circle has radius 20 round (30, 20). (30, 2) is 18 away and filled; (5, 20)
    // and (55, 20) are 25 away and stay clear.
    circle.resize(60, 40);
    const QImage img = render(circle);
    EXPECT_EQ(img.pixelColor(30, 20), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(30, 2), QColor(Qt::red));  // inside radius 20
    EXPECT_EQ(img.pixelColor(5, 20).alpha(), 0);        // beyond it, left
    EXPECT_EQ(img.pixelColor(55, 20).alpha(), 0);
}

TEST(CustomContainer, RectangleFillAndOutline) {
    struct Case {
        const char* name;
        BoxDecoration decoration;
        QColor atEdge;    // (0, 20): the outermost column
        QColor atInside;  // (3, 20): inside a border of 2
    };
    const QColor fill(Qt::blue), line(Qt::green);
    // A border of 2 covers columns 0 and 1, so column 3 shows the fill, or nothing when there is
    // none.
    const Case cases[] = {
        {"fill only", {.fill = fill, .border = {}}, fill, fill},
        {"fill and border", {.fill = fill, .border = BoxDecoration::Border{line, 2}}, line, fill},
        {"border only",
         {.fill = {}, .border = BoxDecoration::Border{line, 2}},
         line,
         QColor(Qt::transparent)},
        {"neither", {.fill = {}, .border = {}}, QColor(Qt::transparent), QColor(Qt::transparent)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CustomContainer box(c.decoration);
        box.resize(60, 40);
        const QImage img = render(box);
        EXPECT_EQ(img.pixelColor(0, 20).rgba(), c.atEdge.rgba());
        EXPECT_EQ(img.pixelColor(3, 20).rgba(), c.atInside.rgba());
        // Corners of radius 8 are cut.
        EXPECT_EQ(img.pixelColor(0, 0).alpha(), 0);
    }
}

TEST(CustomContainer, AnEqualDecorationRequestsNoRepaint) {
    const BoxDecoration d{.fill = QColor(Qt::blue), .border = {}};
    CustomContainer box(d);
    box.setDecoration(d);
    // No radius has been set on this box, so nullopt changes nothing either.
    box.setCornerRadius(std::nullopt);
    EXPECT_EQ(box.repaintRequests(), 0);
    box.setDecoration({.fill = QColor(Qt::red), .border = {}});
    box.setCornerRadius(12);
    EXPECT_EQ(box.repaintRequests(), 2);
}

TEST(CustomContainer, PressesOutsideTheChildAreNotTaken) {
    auto* button = new QPushButton(QStringLiteral("x"));
    button->setFixedSize(20, 20);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    CustomContainer box({.fill = QColor(Qt::blue), .border = BoxDecoration::Border{Qt::green, 2}},
                        button);
    box.resize(box.sizeHint());
    box.show();
    EXPECT_EQ(box.childAt(6, 6), button);  // where it is drawn and where it is hit agree
    EXPECT_EQ(box.childAt(2, 2), nullptr);
}

TEST(TaskContainer, TakesItsChildsSizeAndAlwaysPaintsRadius15) {
    // The radius of 3 passed here must not show: a 15 corner is centred on (15, 15), and (3, 3) is
    // about 17 away from that, so outside. The size hint is exactly the child's, with no margin
    // added.
    TaskContainer box(Qt::magenta, fixedChild(80, 40), 3);
    EXPECT_EQ(box.sizeHint(), QSize(80, 40));
    box.resize(80, 40);
    const QImage img = render(box);
    EXPECT_EQ(img.pixelColor(40, 20), QColor(Qt::magenta));
    // (3, 3) lies outside a 15 corner (it would be inside a 3 one).
    EXPECT_LT(img.pixelColor(3, 3).alpha(), 128);
    EXPECT_EQ(img.pixelColor(15, 1), QColor(Qt::magenta));
}

}  // namespace
