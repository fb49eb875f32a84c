// The drawing page: shapes and paper as painted, pointer input, undo and redo, the tool
// panel, and the PNG it is popped with.

#include "task_page_fixture.h"

#include "views/drawing_screen/canvas_side_bar.h"
#include "views/drawing_screen/drawing_canvas.h"
#include "views/drawing_screen/drawing_page.h"
#include "views/drawing_screen/drawing_state.h"
#include "views/drawing_screen/sketch_painter.h"
#include "views/drawing_screen/undo_redo_stack.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace brevola::test {
namespace {

// The image has one pixel per logical unit, so a coordinate of the template is also the pixel to
// probe. White is filled in first because the template is painted over whatever is there, and
// `inked` compares with white.
QImage paper(QSize size, BackgroundTemplate kind) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    SketchPainter::paintTemplate(p, QSizeF(size), kind);
    return image;
}

// Pure white counts as empty and whatever differs from it as ink, so a faint or antialiased line
// passes too. The helper proves where something was painted, not in which colour.
bool inked(const QImage& image, int x, int y) {
    return image.pixelColor(x, y) != QColor(Qt::white);
}

// The two points span a circle around their midpoint (50, 0) with radius 50. Corners lie 120
// degrees apart from angle 0: (100, 0), then 50 + 50·cos 120° = 25 and 50·sin 120° = 43.30, then
// (25, -43.30). Since y grows downwards, a positive second y means clockwise on the screen.
TEST(SketchPainterTest, PolygonCornersStartRightOfTheCentreAndRunClockwise) {
    const Sketch triangle{.points = {{0, 0}, {100, 0}}, .type = SketchType::polygon, .sides = 3};
    const QPainterPath path = SketchPainter::pathOf(triangle);
    // Three corners and at least one more element that closes the outline. The check is an ASSERT
    // because `elementAt` below must not be asked for an index the path does not have.
    ASSERT_GE(path.elementCount(), 4);
    const QPointF expected[] = {{100, 0}, {25, 43.30}, {25, -43.30}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(path.elementAt(k).x, expected[k].x(), 0.01) << k;
        EXPECT_NEAR(path.elementAt(k).y, expected[k].y(), 0.01) << k;
    }
    // Only the first and last points span a shape.
    Sketch bent = triangle;
    // The extra point goes between the two ends, far outside the triangle, so the path would
    // change visibly if it were read at all.
    bent.points.insert(1, QPointF(300, 300));
    EXPECT_EQ(SketchPainter::pathOf(bent), path);
}

// Each template is probed on a mark and midway between two marks, so both a missing line and a
// wrong spacing show up. For lined paper the spacing is 28, and 42 lies halfway from 28 to 56.
TEST(SketchPainterTest, PaperTemplates) {
    const QImage lined = paper({100, 100}, BackgroundTemplate::lined);
    for (int y : {28, 56, 84}) EXPECT_TRUE(inked(lined, 50, y)) << y;
    EXPECT_FALSE(inked(lined, 50, 42));
    EXPECT_FALSE(inked(lined, 5, 28));  // lines keep 12 from the sides
    // At y = 10 no horizontal line passes, so ink at x = 24 must come from a vertical one. x = 36
    // is midway between the lines at 24 and 48.
    const QImage grid = paper({48, 48}, BackgroundTemplate::grid);
    EXPECT_TRUE(inked(grid, 24, 10));
    EXPECT_FALSE(inked(grid, 36, 10));
    // Dots sit where both coordinates are multiples of 22; 33 is midway to the next one at 44.
    const QImage dotted = paper({50, 50}, BackgroundTemplate::dotted);
    EXPECT_TRUE(inked(dotted, 22, 22));
    EXPECT_FALSE(inked(dotted, 33, 33));
    EXPECT_FALSE(inked(paper({50, 50}, BackgroundTemplate::blank), 25, 25));
}

TEST(SketchPainterTest, TheExportInBandsEqualsOnePainterOverTheWholePicture) {
    // Sketches that cross the bands' borders or reach beyond their points (a polygon's
    // corners, a wide pen, a click's dot).
    const QList<Sketch> sketches{
        {.points = {{10, 10}, {300, 500}, {590, 20}}, .size = 40},
        {.points = {{200, 300}}, .color = Qt::red, .size = 30},
        {.points = {{100, 250}, {140, 260}},
         .color = Qt::blue,
         .type = SketchType::polygon,
         .sides = 5},
        {.points = {{20, 380}, {580, 392}}, .size = 3, .type = SketchType::line},
        {.points = {{50, 50}, {250, 150}},
         .color = Qt::darkGreen,
         .type = SketchType::circle,
         .filled = true},
        {.points = {{400, 100}, {560, 380}}, .size = 12, .type = SketchType::square},
    };
    DrawingState state;
    // The state takes the list as a shared pointer to const, so the sketches are put in directly,
    // without pointer events.
    state.setSketches(std::make_shared<const QList<Sketch>>(sketches));
    const QSize size(600, 400);
    const std::optional<QByteArray> png = DrawingCanvas::exportPng(state, size);
    ASSERT_TRUE(png);
    const QImage banded = QImage::fromData(*png, "png").convertToFormat(QImage::Format_RGB32);
    // The export has twice the logical size: 600 by 400 becomes 1200 by 800 pixels. With a device
    // pixel ratio of 2 the comparison painter still works in logical coordinates, as the sketches
    // do. Both images are RGB32, so alpha plays no part.
    QImage whole(size * 2, QImage::Format_RGB32);
    whole.setDevicePixelRatio(2);
    whole.fill(state.backgroundColor());
    {
        // The painter lives in its own block so that it has finished with the image before the
        // pixels are read.
        QPainter p(&whole);
        SketchPainter(state.sketches(), state.background(), state.paper()).paint(p, QSizeF(size));
    }
    // The loops take their bounds from `whole` and read `banded` at the same places, so unequal
    // sizes must end the test here.
    ASSERT_EQ(banded.size(), whole.size());
    int differing = 0;
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x) {
            const QColor a = banded.pixelColor(x, y);
            const QColor b = whole.pixelColor(x, y);
            // The differences of the three channels are added up, and a sum above 12 counts as one
            // differing pixel. Four per channel gives 12 and passes as rounding; 5 + 4 + 4 = 13
            // does not. A seam between bands would exceed this along a whole row.
            differing += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                             std::abs(a.blue() - b.blue()) >
                         12;
        }
    EXPECT_EQ(differing, 0);
}

TEST(SketchTest, ModesGiveTypesAndOnlyShapesKeepFilled) {
    const Sketch base{.points = {{1, 1}}, .size = 7, .sides = 5};
    // Pencil and eraser both end as a scribble; the eraser differs by its colour and size, not by
    // its type.
    const std::tuple<DrawingMode, SketchType, bool> cases[] = {
        {DrawingMode::pencil, SketchType::scribble, false},
        {DrawingMode::eraser, SketchType::scribble, false},
        {DrawingMode::line, SketchType::line, false},
        {DrawingMode::square, SketchType::square, true},
        {DrawingMode::circle, SketchType::circle, true},
        {DrawingMode::polygon, SketchType::polygon, true}};
    for (const auto& [mode, type, filled] : cases) {
        // `filled` is passed as true for each mode, so a false in the result comes from the mode
        // itself. Size and sides must be carried over from the base sketch even where the type has
        // no use for sides.
        const Sketch made = Sketch::fromDrawingMode(base, mode, true);
        EXPECT_EQ(made.type, type);
        EXPECT_EQ(made.filled, filled);
        EXPECT_EQ(made.size, 7);
        EXPECT_EQ(made.sides, 5);
    }
}

// The stack watches the state it is given: strokes go to the state alone, and the stack must
// notice the new list by itself.
TEST(UndoRedoStackTest, HistoryFollowsTheSketchList) {
    DrawingState state;
    UndoRedoStack stack(&state);
    // A whole stroke from press to lift, which is what adds one sketch. Different values of x make
    // the sketches unequal, so comparing lists also proves their order after redo.
    auto stroke = [&](double x) {
        state.pointerDown({x, x});
        state.pointerMove({x + 1, x + 1});
        state.pointerUp();
    };
    stack.undo();  // nothing to undo
    EXPECT_TRUE(state.sketches()->isEmpty());
    stroke(1);
    stroke(2);
    // A copy of the list, not the pointer, because undo and redo replace what the state holds.
    const QList<Sketch> both = *state.sketches();
    stack.undo();
    stack.undo();
    EXPECT_TRUE(state.sketches()->isEmpty());
    EXPECT_TRUE(stack.canRedo());
    stack.redo();
    stack.redo();
    EXPECT_EQ(*state.sketches(), both);
    EXPECT_FALSE(stack.canRedo());
    // A new stroke ends the redo history; settings do not.
    stack.undo();
    // The state changes here but the sketch list does not, and that list alone decides whether
    // redo survives.
    state.setPenColor(Qt::red);
    EXPECT_TRUE(stack.canRedo());
    // One sketch was left after the undo, so this makes two. The redo below must add nothing; a
    // stale history would bring the count to 3 or swap the list.
    stroke(3);
    EXPECT_FALSE(stack.canRedo());
    stack.redo();
    EXPECT_EQ(state.sketches()->size(), 2);
    // Clearing empties the redo side along with the sketches, so the redo that follows has nothing
    // to bring back.
    stack.clear();
    EXPECT_TRUE(state.sketches()->isEmpty());
    stack.redo();
    EXPECT_TRUE(state.sketches()->isEmpty());
}

class DrawingPageTest : public TaskPageTest {
protected:
    // Opens the page without waiting for its result; a test that needs the popped value has to
    // push the page itself. The settling gives the canvas its laid-out size, which clicks and
    // exports depend on.
    DrawingPage* openDrawing(std::optional<QString> background = std::nullopt) {
        auto* page = new DrawingPage(std::move(background));
        nav->open(page);
        settle();
        return page;
    }
    // Exports at the canvas's own size, so a click at (x, y) is found at pixel (2x, 2y). A failed
    // export is reported by EXPECT, since ASSERT cannot be used in a function that returns a
    // value, and gives a null image.
    QImage exported(DrawingPage* page) {
        const auto bytes = DrawingCanvas::exportPng(*page->state(), page->canvas()->size());
        EXPECT_TRUE(bytes.has_value());
        return bytes ? QImage::fromData(*bytes, "png") : QImage();
    }
};

TEST_F(DrawingPageTest, ClicksLeaveDotsInPenAndBackgroundColours) {
    DrawingPage* page = openDrawing();
    DrawingCanvas* canvas = page->canvas();
    page->state()->setPenColor(QColor(0xFF1E88E5u));
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    page->state()->setBackgroundColor(QColor(0xFFFFEB3Bu));
    page->state()->setMode(DrawingMode::eraser);
    // The eraser's dot takes the background colour of this moment, yellow. It cannot be told from
    // the paper until the background changes further down.
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(200, 100));
    // A stroke of exactly two points draws nothing.
    page->state()->setMode(DrawingMode::pencil);
    page->state()->setPenColor(Qt::black);
    // Press and one move make exactly two points. Going through the state instead of the canvas
    // keeps the number of points exact.
    page->state()->pointerDown({300, 100});
    page->state()->pointerMove({310, 100});
    page->state()->pointerUp();
    // The two-point stroke is kept as a sketch although it leaves no mark, so the count is 3 and
    // not 2.
    ASSERT_EQ(page->state()->sketches()->size(), 3);
    const QImage png = exported(page);
    EXPECT_EQ(png.size(), canvas->size() * 2);
    EXPECT_EQ(png.pixelColor(200, 200), QColor(0xFF1E88E5u));
    // The eraser paints the background colour it had: a new background shows it.
    page->state()->setBackgroundColor(Qt::white);
    const QImage later = exported(page);
    EXPECT_EQ(later.pixelColor(400, 200), QColor(0xFFFFEB3Bu));
    // Pixel 610 is canvas x = 305, in the middle of the stroke from 300 to 310. White there proves
    // that nothing was drawn.
    EXPECT_EQ(later.pixelColor(610, 200), QColor(Qt::white));
    render(page, QStringLiteral("drawing_page"));
}

TEST_F(DrawingPageTest, StrokesRedrawOnlyTheCurrentLayerUntilLifted) {
    DrawingPage* page = openDrawing();
    DrawingCanvas* canvas = page->canvas();
    // Taken after the page has settled, so the renders of opening are already counted and later
    // ones stand out.
    const int before = canvas->committedLayer()->renders();
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    for (int i = 1; i < 30; ++i) {
        // The move names no button as its cause and the left one as held, as a drag does. Without
        // the held button it would be a mere hover.
        QMouseEvent move(QEvent::MouseMove, QPointF(10 + i * 5, 10 + i),
                         canvas->mapToGlobal(QPointF(10 + i * 5, 10 + i)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &move);
        // Settling after each move lets its repaint happen. Otherwise several moves could merge
        // into one paint and the unchanged count would prove less.
        settle();
    }
    EXPECT_EQ(canvas->committedLayer()->renders(), before);
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(160, 40));
    settle();
    EXPECT_EQ(canvas->committedLayer()->renders(), before + 1);
    // The press gives one point and the loop 29 more. The release at (160, 40) is where a
    // thirtieth move would land, and it must add no point.
    EXPECT_EQ(page->state()->sketches()->first().points.size(), 30);
}

TEST_F(DrawingPageTest, ToolPanelShowsAndSetsTheSettings) {
    DrawingPage* page = openDrawing();
    CanvasSideBar* bar = page->sideBar();
    DrawingState* state = page->state();
    EXPECT_FALSE(bar->undoButton()->isEnabled());
    EXPECT_FALSE(bar->clearButton()->isEnabled());
    EXPECT_FALSE(bar->redoButton()->isEnabled());
    // `isVisibleTo` asks whether the control would show if the panel did, so the result does not
    // depend on the panel itself being on the screen.
    EXPECT_TRUE(!bar->filledToggle()->isVisibleTo(bar));
    bar->toolButton(DrawingMode::square)->click();
    EXPECT_FALSE(!bar->filledToggle()->isVisibleTo(bar));
    bar->filledToggle()->click();
    EXPECT_TRUE(state->filled());
    EXPECT_TRUE(!bar->sidesPlus()->isVisibleTo(bar));
    bar->toolButton(DrawingMode::polygon)->click();
    ASSERT_FALSE(!bar->sidesPlus()->isVisibleTo(bar));
    // More clicks than the range allows: the count stops at 12 going up. Going down, twelve clicks
    // from 12 would reach 0, but it stops at 3, the fewest corners a polygon can have.
    for (int i = 0; i < 10; ++i) bar->sidesPlus()->click();
    EXPECT_EQ(state->sides(), 12);
    for (int i = 0; i < 12; ++i) bar->sidesMinus()->click();
    EXPECT_EQ(state->sides(), 3);
    bar->toolButton(DrawingMode::pencil)->click();
    EXPECT_TRUE(!bar->filledToggle()->isVisibleTo(bar));
    EXPECT_TRUE(state->filled());  // kept while hidden
    // The slider counts in tenths: 10 is 1.0 and 500 is 50.0. A value of 25 is 2.5, which the
    // label shows rounded up to 3.
    const std::pair<int, QString> sizes[] = {
        {10, QStringLiteral("1")}, {500, QStringLiteral("50")}, {25, QStringLiteral("3")}};
    for (const auto& [tenths, label] : sizes) {
        bar->sizeSlider()->setValue(tenths);
        EXPECT_EQ(bar->sizeLabel()->text(), label);
        // One slider sets both sizes, so pen and eraser must not drift apart.
        EXPECT_EQ(state->eraserSize(), state->strokeSize());
    }
    bar->templateChip(BackgroundTemplate::grid)->click();
    EXPECT_EQ(state->paper(), BackgroundTemplate::grid);
    // Two dots, so that after one undo there is still a sketch to clear and also one to redo. Only
    // then does the last check show that clearing drops the redo history.
    QTest::mouseClick(page->canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QTest::mouseClick(page->canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(90, 50));
    EXPECT_TRUE(bar->undoButton()->isEnabled());
    bar->undoButton()->click();
    EXPECT_TRUE(bar->redoButton()->isEnabled());
    bar->clearButton()->click();
    EXPECT_FALSE(bar->redoButton()->isEnabled());
    // Every control is named for readers.
    for (QToolButton* b : bar->findChildren<QToolButton*>())
        EXPECT_FALSE(b->accessibleName().isEmpty()) << b->text().toStdString();
}

TEST_F(DrawingPageTest, ColourDialogCancelKeepsTheColour) {
    DrawingPage* page = openDrawing();
    const QColor before = page->state()->penColor();
    page->sideBar()->penSwatch()->click();
    settle();
    // The dialog is looked for under the window, by object name, and not among the page's own
    // members.
    auto* dialog = window->findChild<QWidget*>(QStringLiteral("drawingColorDialog"));
    ASSERT_NE(dialog, nullptr);
    render(window.get(), QStringLiteral("drawing_colour_dialog"));
    // Relies on Cancel being the first push button found in the dialog. If the buttons are created
    // in another order, this click means something else.
    dialog->findChildren<QPushButton*>().first()->click();  // Cancel
    settle();
    EXPECT_EQ(page->state()->penColor(), before);
}

TEST_F(DrawingPageTest, SaveReturnsThePngOverTheBackgroundPicture) {
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(QColor(0xFF00AA00u));
    const QString path = QDir(folders.documents()).filePath(QStringLiteral("bg.png"));
    ASSERT_TRUE(picture.save(path));
    // Pushed here instead of through `openDrawing`, because `push` gives a future of the value the
    // page is popped with, while `open` gives none.
    auto* page = new DrawingPage(path);
    auto pushing = nav->push(page);
    settle();
    page->sideBar()->saveButton()->click();
    settle();
    // An empty optional means that the page was left without a drawing, so the value is checked
    // before it is read as bytes.
    const std::optional<QVariant> result = test::waitFor(std::move(pushing));
    ASSERT_TRUE(result.has_value());
    const QImage png = QImage::fromData(result->toByteArray(), "png");
    EXPECT_FALSE(png.isNull());
    // Nothing was drawn, so the green can only come from the picture handed to the page.
    EXPECT_EQ(png.pixelColor(10, 10), QColor(0xFF00AA00u));  // stretched over the canvas
}

}  // namespace
}  // namespace brevola::test
