// Draws each AI sheet in the light and a dark look at text scales 0.85 and 1.5 into
// BREVOLA_RENDER_DIR (else the test's temporary home); every focusable part must carry a name.

#include "ai_fixture.h"

#include "tests/support/picture_folder.h"
#include "views/ai/ai_how_to_modal.h"
#include "views/ai/ai_list_insights.h"
#include "views/ai/ai_modal.h"
#include "views/ai/ai_sheet_parts.h"
#include "widgets/ai_create_banner.h"

#include <QAccessible>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace brevola::test {
namespace {

// Waits for the sheet and throws its result away, so that sheets with different result types fit
// in one list of void tasks.
QCoro::Task<void> drop(QCoro::Task<std::optional<AiResult>> task) {
    co_await std::move(task);
}
QCoro::Task<void> drop(QCoro::Task<std::optional<QString>> task) {
    co_await std::move(task);
}

struct RenderCase {
    LookChoice look;
    double scale;
};

class AiRenderTest : public AiSheetsTest, public ::testing::WithParamInterface<RenderCase> {
protected:
    // The base SetUp mounts everything in the light look at scale 1; the look of this case is
    // published over it before any sheet opens.
    void SetUp() override {
        AiSheetsTest::SetUp();
        publishLook(GetParam().look, GetParam().scale);
        settle();
    }
    // Sheets still open, for instance after a failed assertion, are popped first so that their
    // tasks can finish while the window exists. Only then are the tasks dropped and the window
    // destroyed.
    void TearDown() override {
        while (nav->count() > 1) nav->pop();
        settle();
        _running.clear();
        AiSheetsTest::TearDown();
    }
    void save(const QString& name) {
        // Lets layout and pending repaints finish, so the picture shows the final state.
        settle();
        // A failed ASSERT leaves only this helper; the calling test carries on with its next
        // picture.
        ASSERT_NE(sheet(), nullptr) << name.toStdString();
        // The light look at the small scale gives "ai_create_task_light_0.85.png", so no case
        // overwrites the picture of another.
        const QString file = picturePath(QStringLiteral("ai_%1_%2_%3.png")
                                             .arg(name, QLatin1String(GetParam().look.name))
                                             .arg(GetParam().scale));
        ASSERT_TRUE(window->grab().save(file)) << file.toStdString();
        EXPECT_EQ(unnamedControls(sheet()).join(u' ').toStdString(), "") << name.toStdString();
    }
    void closeTop() {
        nav->pop();
        settle();
    }

    std::vector<QCoro::Task<void>> _running;
};

TEST_P(AiRenderTest, Sheets) {
    _running.push_back(drop(AiModal::show(base, AiType::task)));
    settle();
    save(QStringLiteral("create_task"));
    // The error state after a failed request.
    auto* request = qobject_cast<AiRequestSheet*>(sheet());
    ASSERT_NE(request, nullptr);
    request->field()->setText(QStringLiteral("Plan a birthday party for my sister"));
    // The fake has no task set, so the request comes back empty and the sheet turns to its error
    // state.
    request->generate();
    settle();
    save(QStringLiteral("create_task_error"));
    closeTop();

    // Keeps the request open, as the generating state would otherwise be over before it could be
    // drawn.
    ai->hold = true;
    _running.push_back(drop(AiHowToModal::show(
        base, TaskModel{.title = QStringLiteral("Learn to juggle three balls in a week")})));
    settle();
    save(QStringLiteral("how_to"));
    qobject_cast<AiRequestSheet*>(sheet())->generate();
    // Moves the pulse animation away from its starting point before the picture is taken.
    time.advance(std::chrono::milliseconds(600));
    save(QStringLiteral("how_to_generating"));
    closeTop();
    // The sheet is already closed here, so the answer arrives with nobody to show it. This also
    // lowers hold for the sheets that follow.
    ai->release();
    settle();

    _running.push_back(drop(
        AiListInsightsModal::show(base, ListModel{.title = QStringLiteral("Weekend groceries")},
                                  {QStringLiteral("milk"), QStringLiteral("eggs")})));
    settle();
    save(QStringLiteral("insights_request"));
    closeTop();

    // This view returns a void task and needs no drop(). Its text mixes numbered lines, a dash and
    // a plain line, so the picture holds numbers as well as bullets.
    _running.push_back(AiListInsightsViewModal::show(
        base,
        QStringLiteral("1. Milk \u2014 1.20 \u20ac\n2. Eggs \u2014 2.50 \u20ac\n- Buy the eggs "
                       "last so they stay whole on the way home\nTotal: 3.70 \u20ac"),
        [] {}, [] {}));
    settle();
    save(QStringLiteral("insights_view"));
    closeTop();
}

// The create sheets' banner: its badge and chevron stay inside at any width (a narrow one
// shortens the title), and a click or the accessibility press runs its tap.
TEST_P(AiRenderTest, CreateBanner) {
    int taps = 0;
    AiCreateBanner banner(Themes::tokens().primary, QStringLiteral("Create with AI"),
                          QStringLiteral("Describe your task, AI does the rest"), [&] { ++taps; });
    // Guarantees that the width of 180 below is really narrower than the banner wants to be.
    EXPECT_GE(banner.sizeHint().width(), 200);
    for (const int width : {banner.sizeHint().width(), 380, 180}) {
        banner.resize(width, banner.sizeHint().height());
        const QString file = picturePath(QStringLiteral("ai_banner_%1_%2_%3.png")
                                             .arg(width)
                                             .arg(QLatin1String(GetParam().look.name))
                                             .arg(GetParam().scale));
        ASSERT_TRUE(banner.grab().save(file)) << file.toStdString();
    }
    // The first of the two taps; the accessibility action below must add the second.
    QTest::mouseClick(&banner, Qt::LeftButton, {}, banner.rect().center());
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&banner);
    ASSERT_TRUE(a && a->actionInterface());
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Create with AI"));
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Waits in real time, up to two seconds, since the fake clock does not drive this press. If it
    // runs out, the next check reports the count reached.
    EXPECT_TRUE(QTest::qWaitFor([&] { return taps == 2; }, 2000));  // the press animates its click
    EXPECT_EQ(taps, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Looks, AiRenderTest,
    ::testing::Values(RenderCase{lightLook(), 0.85}, RenderCase{lightLook(), 1.5},
                      RenderCase{darkLook(), 0.85}, RenderCase{darkLook(), 1.5}),
    [](const ::testing::TestParamInfo<RenderCase>& param) {
        // Gives names such as "light_small" and "dark_large". The scale is not written out because
        // a test name may not contain a dot.
        return std::string(param.param.look.name) + (param.param.scale < 1 ? "_small" : "_large");
    });

}  // namespace
}  // namespace brevola::test
