// An open task row as a user drives it with the mouse, the wheel and the keyboard: its links,
// the capped and scrolled description and steps, deleting and moving steps, the add-step
// button, the picture and its remove button, the toggles' feedback and cross-fades, and the
// action slots' names on hover.

#include "tests/app/views/home_fixture.h"

#include "services/database/task_database.h"
#include "services/home_widget/update_app_widget.h"
#include "services/images/image_storage.h"
#include "views/task_list/task_list_view.h"
#include "views/task_list/task_row_states.h"
#include "views/task_list/task_rows_model.h"
#include "views/task_list/tasks_stream_builder.h"
#include "widgets/control_services.h"
#include "widgets/generic_dialog.h"

#include <QAccessible>
#include <QDir>
#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>

namespace brevola::test {
namespace {

class TaskRow : public HomeFrameTest {
protected:
    void SetUp() override {
        HomeFrameTest::SetUp();
        // The links of the rows open through the controls' launcher, as main wires it.
        _saved = controlServices();
        controlServices().urlLauncher = urls;
    }
    void TearDown() override {
        controlServices() = _saved;
        HomeFrameTest::TearDown();
    }
    // The home frame with one task (and its steps) shown, its row open.
    void open(TaskModel t, int steps = 0) {
        _id = addTask(std::move(t));
        TaskModel parent = scope->tasks().state().first();
        for (int i = 0; i < steps; ++i) {
            TaskStepModel step;
            step.text = QStringLiteral("Step %1").arg(i);
            step.stepsOrder = i;
            test::waitFor(scope->steps().createStep(step, parent));
        }
        _home = showHome();
        ASSERT_TRUE(waitUntil([&] { return tab()->rowsModel()->rowCount() == 1; }));
        list()->activate(0, {RowPart::expand});
        settle();
    }
    TasksStreamBuilder* tab() { return _home->tab(0); }
    TaskListView* list() { return tab()->listView(); }
    TaskRowGeometry geometry() {
        auto* delegate = static_cast<TaskItemDelegate*>(list()->itemDelegate());
        return delegate->geometry(list()->visualRect(tab()->rowsModel()->index(0)),
                                  tab()->rowsModel()->recordAt(0));
    }
    QList<TaskStepModel> steps() { return tab()->rowStates()->stepsOf(_id); }
    QStringList stepTexts() {
        QStringList texts;
        for (const TaskStepModel& s : steps()) texts << s.text;
        return texts;
    }
    void click(QPoint at) {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
        settle();
    }
    void wheel(QPoint at, int delta) {
        QWheelEvent event(at, list()->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list()->viewport(), &event);
    }
    QString rowName() {
        QAccessible::deleteAccessibleInterface(
            QAccessible::uniqueId(QAccessible::queryAccessibleInterface(list())));
        QAccessibleInterface* r = QAccessible::queryAccessibleInterface(list())->child(0);
        return r ? r->text(QAccessible::Name) : QString();
    }
    // Right until the row reads `name` after its title.
    bool walkTo(const QString& title, const QString& name) {
        list()->setFocus();
        list()->setCurrentIndex(tab()->rowsModel()->index(0));
        for (int i = 0; i < 40; ++i) {
            if (rowName() == title + QStringLiteral(", ") + name)
                return true;
            QTest::keyClick(list(), Qt::Key_Right);
        }
        return false;
    }

    qint64 _id = 0;
    Home* _home = nullptr;
    ControlServices _saved;
};

TEST_F(TaskRow, TitleAndDescriptionLinksOpenByClickAndKeyboard) {
    TaskModel t = task(QStringLiteral("a@b.io"));
    t.text = QStringLiteral("www.example.org has the plan");
    open(t);
    TaskRowGeometry g = geometry();
    click(g.title.topLeft() + QPoint(4, g.title.height() / 2));
    click(g.description.topLeft() + QPoint(4, 4));
    ASSERT_EQ(urls->launches.size(), 2);
    EXPECT_EQ(urls->launches[0].first, QUrl(QStringLiteral("mailto:a@b.io?subject=&body=")));
    EXPECT_EQ(urls->launches[1].first, QUrl(QStringLiteral("https://www.example.org")));

    ASSERT_TRUE(walkTo(QStringLiteral("a@b.io"), QStringLiteral("www.example.org")));
    QTest::keyClick(list(), Qt::Key_Return);
    settle();
    ASSERT_EQ(urls->launches.size(), 3);
    EXPECT_EQ(urls->launches[2].first, QUrl(QStringLiteral("https://www.example.org")));
}

TEST_F(TaskRow, DescriptionAndStepsAreCappedAndScrollWithTheWheel) {
    TaskModel t = task(QStringLiteral("Long"));
    QStringList words;
    for (int i = 0; i < 200; ++i) words << QStringLiteral("word%1").arg(i);
    t.text = words.join(QLatin1Char(' '));
    open(t, 12);
    const ThemeTokens& tokens = Themes::tokens();
    TaskRowGeometry g = geometry();
    EXPECT_EQ(g.description.height(), tokens.scaled(100));
    EXPECT_GT(g.descriptionContent, g.description.height());
    EXPECT_EQ(g.stepsBlock.height(), tokens.scaled(150));
    EXPECT_GT(g.stepsContent, g.stepsBlock.height());

    // The wheel scrolls the block under it, as far as its end and no further.
    wheel(g.description.center(), -120);
    EXPECT_GT(tab()->rowStates()->find(_id)->descriptionScroll, 0);
    const int firstTop = g.steps[0].top();
    for (int i = 0; i < 30; ++i) wheel(g.stepsBlock.center(), -120);
    g = geometry();
    EXPECT_EQ(g.steps.last().bottom() + 1, g.stepsBlock.bottom() + 1);
    EXPECT_LT(g.steps[0].top(), firstTop);

    // Its bar, dragged back up, brings the first steps back; a press on it ticks nothing.
    const QPoint grip(g.stepsBlock.right() - 1, g.stepsBlock.bottom() - 4);
    QTest::mousePress(list()->viewport(), Qt::LeftButton, {}, grip);
    QTest::mouseMove(list()->viewport(), grip - QPoint(0, g.stepsBlock.height()));
    QTest::mouseRelease(list()->viewport(), Qt::LeftButton, {},
                        grip - QPoint(0, g.stepsBlock.height()));
    settle();
    EXPECT_EQ(tab()->rowStates()->find(_id)->stepsScroll, 0);
    EXPECT_TRUE(tab()->rowStates()->find(_id)->stepShown.isEmpty());
    wheel(g.stepsBlock.center(), -120 * 30);

    // The keyboard on the first step brings it back into the block.
    ASSERT_TRUE(walkTo(QStringLiteral("Long"), QStringLiteral("Step 0")));
    g = geometry();
    EXPECT_GE(g.steps[0].top(), g.stepsBlock.top());
    // A tap on the circle of a step scrolled out of sight ticks nothing.
    const int before = static_cast<int>(tab()->rowStates()->find(_id)->stepShown.size());
    click(QPoint(g.stepCircles.last().center().x(), g.stepsBlock.bottom() + 2));
    EXPECT_EQ(tab()->rowStates()->find(_id)->stepShown.size(), before);
}

TEST_F(TaskRow, StepsAreDeletedBySwipeDoubleTapAndKeyboard) {
    open(task(QStringLiteral("Steps")), 4);
    // A double tap on a step's text.
    TaskRowGeometry g = geometry();
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, g.steps[1].center());
    settle();
    EXPECT_EQ(stepTexts(), (QStringList{"Step 0", "Step 2", "Step 3"}));

    // A swipe toward the start, far enough; a short one springs back.
    g = geometry();
    auto swipe = [&](int step, double part) {
        const QPoint from = g.steps[step].center();
        QTest::mousePress(list()->viewport(), Qt::LeftButton, {}, from);
        const int dx = static_cast<int>(g.stepsBlock.width() * part);
        for (int x = 0; x <= dx; x += 20) QTest::mouseMove(list()->viewport(), from - QPoint(x, 0));
        QTest::mouseRelease(list()->viewport(), Qt::LeftButton, {}, from - QPoint(dx, 0));
        settle();
    };
    swipe(0, 0.2);
    EXPECT_EQ(stepTexts().size(), 3);
    swipe(0, 0.6);
    EXPECT_EQ(stepTexts(), (QStringList{"Step 2", "Step 3"}));

    // From the keyboard: the step's delete part, named after it.
    ASSERT_TRUE(walkTo(QStringLiteral("Steps"), QStringLiteral("Delete step: Step 3")));
    QTest::keyClick(list(), Qt::Key_Return);
    settle();
    EXPECT_EQ(stepTexts(), (QStringList{"Step 2"}));
}

TEST_F(TaskRow, ALongPressMovesAStepInsideTheRow) {
    open(task(QStringLiteral("Order")), 3);
    const TaskRowGeometry g = geometry();
    QTest::mousePress(list()->viewport(), Qt::LeftButton, {}, g.steps[0].center());
    advance(500);
    const QPoint below = g.steps[2].center() + QPoint(0, g.steps[2].height() / 2 - 1);
    QTest::mouseMove(list()->viewport(), below);
    QTest::mouseRelease(list()->viewport(), Qt::LeftButton, {}, below);
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return stepTexts() == QStringList({"Step 1", "Step 2", "Step 0"});
    }));
    // The row itself did not move and is still open.
    EXPECT_TRUE(tab()->rowStates()->find(_id)->expanded);
}

TEST_F(TaskRow, TheAddButtonBesideTheFieldAddsTheStepAndClosesTheField) {
    open(task(QStringLiteral("Add")));
    QToolButton* fab = _home->newTaskButton();
    list()->activate(0, {RowPart::addStep});
    settle();
    ASSERT_TRUE(list()->stepEditor() && list()->stepEditor()->isVisible());
    EXPECT_TRUE(fab->isVisible());  // opening the field keeps the host's button
    QTest::keyClicks(list()->stepEditor(), QStringLiteral("  "));
    settle();
    EXPECT_FALSE(fab->isVisible());  // typed text hides it
    const TaskRowGeometry g = geometry();
    ASSERT_FALSE(g.addStepButton.isNull());
    EXPECT_FALSE(g.addStepButton.intersects(g.addStepField));
    click(g.addStepButton.center());
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return stepTexts() == QStringList({"  "});
    }));
    EXPECT_FALSE(list()->stepEditor()->isVisible());
    EXPECT_TRUE(fab->isVisible());
}

TEST_F(TaskRow, ThePictureShowsWithARemoveButtonThatAsksFirst) {
    ImageStorage::resetForTests();
    test::waitFor(ImageStorage::init());
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString file = QDir(ImageStorage::folder()).filePath(QStringLiteral("row.png"));
    ASSERT_TRUE(image.save(file));
    TaskModel t = task(QStringLiteral("Pictured"));
    t.imagePath = QStringLiteral("row.png");
    open(t);
    // Decoded on a worker: the row grows to hold it once it is there, and its remove button
    // is where the row is hit.
    ASSERT_TRUE(waitUntil([&] {
        settle();
        const TaskRowGeometry shown = geometry();
        return !shown.picture.isNull();
    }));
    TaskRowGeometry g = geometry();
    EXPECT_EQ(list()->indexAt(g.removePicture.center()), tab()->rowsModel()->index(0));
    EXPECT_LE(g.picture.width(), Themes::tokens().scaled(300));
    EXPECT_EQ(g.picture.width() * 2, g.picture.height() * 3);
    EXPECT_TRUE(g.picture.contains(g.removePicture));

    // Cancelled: the picture stays; "Yes": it is cleared and written.
    click(g.removePicture.center());
    ASSERT_TRUE(GenericDialog::openOver(window.get()));
    auto press = [&](const QString& label) {
        for (auto* b : GenericDialog::openOver(window.get())->findChildren<QPushButton*>()) {
            if (b->text() == label)
                QTest::mouseClick(b, Qt::LeftButton);
        }
        settle();
    };
    press(QStringLiteral("Cancel"));
    EXPECT_EQ(scope->tasks().state().first().imagePath, QStringLiteral("row.png"));
    ASSERT_TRUE(walkTo(QStringLiteral("Pictured"), QStringLiteral("Remove image")));
    QTest::keyClick(list(), Qt::Key_Return);
    settle();
    press(QStringLiteral("Yes"));
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return test::waitFor(TaskDatabase::getTasks())
            .first()
            .imagePath.value_or(QString())
            .isEmpty();
    }));
    EXPECT_TRUE(geometry().picture.isNull());
    ImageStorage::resetForTests();
}

TEST_F(TaskRow, TicksPlayTheFeedbackAndTheTogglesCrossFade) {
    int played = 0;
    CompletionFeedback::setPlayer([&] { ++played; });
    open(task(QStringLiteral("Fade")), 1);
    TaskRowStates* states = tab()->rowStates();
    // A step ticked plays the feedback; the heart has none. Both cross-fade over 500 ms.
    list()->activate(0, {RowPart::step, 0});
    EXPECT_EQ(played, 1);
    const qint64 step = *steps().first().id;
    EXPECT_EQ(states->find(_id)->stepFade.value(step), 0.0);
    list()->activate(0, {RowPart::favorite});
    EXPECT_EQ(played, 1);
    EXPECT_EQ(states->find(_id)->heartFade, 0.0);
    advance(250);
    EXPECT_GT(states->find(_id)->heartFade, 0.0);
    EXPECT_LT(states->find(_id)->heartFade, 1.0);
    advance(300);
    EXPECT_EQ(states->find(_id)->stepFade.value(step), 1.0);
    EXPECT_EQ(states->find(_id)->heartFade, 1.0);

    // The done box: feedback when it turns done, none when it turns back.
    list()->activate(0, {RowPart::doneBox});
    EXPECT_EQ(played, 2);
    EXPECT_EQ(states->find(_id)->doneFade, 0.0);
    advance(250);
    EXPECT_GT(states->find(_id)->doneFade, 0.0);
    EXPECT_LT(states->find(_id)->doneFade, 1.0);
    list()->activate(0, {RowPart::doneBox});
    EXPECT_EQ(played, 2);
    advance(550);
    EXPECT_EQ(states->find(_id)->doneFade, 1.0);
    CompletionFeedback::setPlayer({});
}

TEST_F(TaskRow, TheActionSlotsShowTheirNamesOnHover) {
    open(task(QStringLiteral("Hover")));
    const TaskRowGeometry g = geometry();
    const S s = currentTexts();
    const std::pair<QRect, QString> cases[] = {{g.openPill, s.open()},
                                               {g.slots[0], s.tooltipAddStep()},
                                               {g.slots[1], s.tooltipFavorite()},
                                               {g.slots[2], s.tooltipEdit()},
                                               {g.slots[3], s.delete_()}};
    for (const auto& [rect, name] : cases) {
        SCOPED_TRACE(name.toStdString());
        QHelpEvent help(QEvent::ToolTip, rect.center(),
                        list()->viewport()->mapToGlobal(rect.center()));
        QApplication::sendEvent(list()->viewport(), &help);
        EXPECT_EQ(QToolTip::text(), name);
    }
}

}  // namespace
}  // namespace brevola::test
