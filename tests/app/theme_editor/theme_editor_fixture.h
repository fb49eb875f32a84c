#pragma once
// The theme editor and the AI theme generator over the editor sheets' fixture (a database
// file and preferences in a temporary folder, a fake scheduler, the snackbar host and one
// navigator), with an AI service whose theme answers the test sets (and may hold), a fake
// share sheet, a signed-in AI gate and the theme state put back after each test.

#include "platform/fakes/fake_gate.h"
#include "platform/fakes/fake_share_sheet.h"
#include "services/media_platform.h"
#include "tests/app/task_screen/sheet_fixture.h"
#include "tests/support/wait_until.h"
#include "themes/themes.h"
#include "view_models/notifiers/theme_notifier.h"
#include "views/settings/settings_entries.h"
#include "views/theme_editor/create_theme_page.h"
#include "views/theme_editor/font_catalogue.h"
#include "views/theme_editor/generate_theme.h"
#include "widgets/require_ai_sign_in.h"

#include <QLineEdit>

namespace brevola::test {

class ThemeAi : public SheetAi {
public:
    QStringList prompts;
    std::optional<ThemeModel> answer;
    fakes::FakeGate gate;

    QCoro::Task<std::optional<ThemeModel>> createTheme(QString prompt) override {
        prompts << prompt;
        std::optional<ThemeModel> out = answer;  // the answer of the moment of the call
        auto passing = gate.pass();
        co_await std::move(passing);
        co_return out;
    }
};

class ThemeEditorTest : public SheetTest {
protected:
    void SetUp() override {
        SheetTest::SetUp();
        controlServices().ai = themeAi;
        previousShare = mediaPlatform().shareSheet;
        mediaPlatform().shareSheet = share;
        previousGate = setAiSignInGate({.isSignedIn = [] { return true; }, .openSignIn = {}});
        test::waitFor(scope->themes().loadthemes());
    }
    void TearDown() override {
        themeAi->gate.holding = false;
        themeAi->gate.release();
        settle();
        window.reset();
        test::waitFor(scope->themes().loadthemes());
        setAiSignInGate(previousGate);
        mediaPlatform().shareSheet = previousShare;
        FontCatalogue::setFamiliesForTests(std::nullopt);
        Themes::resetForTests();
        SheetTest::TearDown();
    }

    static ThemeModel theme(QString name, QRgb primary, QRgb font, QRgb background) {
        ThemeModel t;
        t.name = std::move(name);
        t.primaryColor = QColor::fromRgba(primary);
        t.fontColor = QColor::fromRgba(font);
        t.background = QColor::fromRgba(background);
        return t;
    }
    ThemeModel addSaved(ThemeModel t) {
        t.id = test::waitFor(scope->themes().addTheme(t));
        settle();
        return t;
    }

    // The editor as the settings page opens it.
    CreateThemePage* openEditor(std::optional<ThemeModel> edit = std::nullopt) {
        showCreateThemePage(base, std::move(edit));
        settle();
        auto* page = qobject_cast<CreateThemePage*>(nav->top());
        EXPECT_NE(page, nullptr);
        return page;
    }
    GenerateTheme* openGenerator(std::function<void(const ThemeModel&)> apply = {}) {
        showGenerateTheme(base, std::move(apply));
        settle();
        return qobject_cast<GenerateTheme*>(nav->top());
    }

    qint64 themeRows() { return count(QStringLiteral("SELECT COUNT(*) FROM themes")); }
    // Runs the loop until the condition holds (the database answers from its own thread).
    bool eventually(const std::function<bool()>& condition) {
        return waitUntil([&] {
            settle();
            return condition();
        });
    }
    void press(QWidget* w, int key, Qt::KeyboardModifiers mods = {}) {
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, Qt::Key(key), mods);
        settle();
    }

    std::shared_ptr<ThemeAi> themeAi = std::make_shared<ThemeAi>();
    std::shared_ptr<fakes::FakeShareSheet> share = std::make_shared<fakes::FakeShareSheet>();
    std::shared_ptr<ShareSheet> previousShare;
    AiSignInGate previousGate;
};

}  // namespace brevola::test
