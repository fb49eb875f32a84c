// The shared-item screens drawn in the light and a dark look at two text scales; every
// focusable part has a name.
#include "tests/app/collaborate/collaborate_fixture.h"

namespace brevola::test {
namespace {

// This test draws the shared-items page, the send sheet, the task page and the note page in four
// rounds, light and dark at text scales 0.85 and 1.5. Each round publishes its theme first, then
// opens one screen after another, saves a picture of the window and checks the top route for
// controls without a name. A round closes what it opened, so the next one starts from the same
// place.
class CollaborateRenderTest : public CollaborateTest {};

TEST_F(CollaborateRenderTest, EveryScreenInTwoLooksAndTwoTextScales) {
    CollaborateModel task = record("t", CollaborateType::task, "Buy a present for the party");
    task.items = {{QStringLiteral("wrap it"), true, 0},
                  {QStringLiteral("https://shop.example"), false, 1}};
    CollaborateModel note = record("n", CollaborateType::note, "Ideas");
    note.text = QStringLiteral("Some plain words");
    note.receiverCanEdit = true;
    store->received = {task, note};
    for (bool dark : {false, true}) {
        for (double scale : {0.85, 1.5}) {
            if (dark) {
                publishDarkTheme(scale);
            } else {
                // The light look reuses the colours of the current tokens and changes only the
                // text scale. That relies on the light rounds running before the dark ones publish
                // their own colours.
                ThemeInputs in;
                in.primary = Themes::tokens().primary;
                in.fontColor = Themes::tokens().fontColor;
                in.background = Themes::tokens().background;
                in.accessibility.fontScale = scale;
                // Static, so the number rises with each light theme built: 901, then 902.
                static int version = 900;
                Themes::tokensNotifier().publish(ThemeTokens::build(in, ++version));
            }
            settle();
            const QString tag = QStringLiteral("%1_%2").arg(dark ? "dark" : "light").arg(scale);
            // Settles first so that the picture shows the finished screen. A file is named like
            // collaborate_page_light_0.85.png, which keeps the rounds from overwriting each other.
            const auto shoot = [&](const QString& name) {
                settle();
                SCOPED_TRACE(name.toStdString());
                EXPECT_TRUE(window->grab().save(renderDir() + QStringLiteral("/collaborate_") +
                                                name + QLatin1Char('_') + tag +
                                                QStringLiteral(".png")));
                EXPECT_EQ(unnamedControlsIn(nav->top()), QStringList());
            };
            CollaboratePage* page = openPage();
            shoot(QStringLiteral("page"));
            clickButton(QStringLiteral("Share an item"));
            shoot(QStringLiteral("send"));
            nav->maybePop();
            settle();
            openItem<CollaborateDetailPage>(task, 1);
            shoot(QStringLiteral("detail"));
            nav->pop();
            openItem<CollaborateNoteScreen>(note, 0);
            shoot(QStringLiteral("note"));
            nav->pop();
            // Takes away the shared-items page itself, because each round opens its own.
            nav->popRoute(nav->routes().last());
            settle();
            (void)page;
        }
    }
}

}  // namespace
}  // namespace brevola::test
