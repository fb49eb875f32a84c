#pragma once
// The categories screens over the home frame's fixture (a real database file and
// preferences in a temporary folder, fake platform services, a fake scheduler), with the
// delete confirmation of the user interface, the snackbar host and the review service over
// the test's preferences. Controls are found as a screen reader finds them.

#include "shell/app_composition.h"
#include "tests/app/views/home_fixture.h"

#include "services/database/categories_database.h"
#include "services/review_service.h"
#include "views/categories/categories.h"
#include "views/categories/categories_bottomsheet.h"
#include "views/categories/categories_screen.h"
#include "views/categories/category_page.h"
#include "widgets/app_reorderable_list_view.h"
#include "widgets/app_snackbar.h"
#include "widgets/line_clamp_label.h"
#include "widgets/snackbar_card.h"
#include "widgets/snackbar_host.h"
#include "widgets/snackbar_undo_prompt.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QTest>

namespace brevola::test {

class CategoriesTest : public HomeFrameTest {
protected:
    void SetUp() override {
        HomeFrameTest::SetUp();
        // The delete question is the real dialog.
        scope.reset();
        AppScope::Options options;
        options.prefs = prefs;
        options.platform.deviceAuthentication = auth;
        options.platform.packageInfo = packageInfo;
        options.platform.permissions = permissions;
        options.platform.shareSheet = share;
        options.platform.urlLauncher = urls;
        options.notifierServices = programNotifierServices();
        scope = std::make_unique<AppScope>(std::move(options));
        previousReview = ReviewService::setInstance(
            std::make_shared<ReviewService>(ReviewService::Options{.prefs = [this] {
                return prefs;
            }}));
        snackbars = new SnackbarHost(window.get());
        AppSnackbar::messengerKey().attach(snackbars);
    }
    void TearDown() override {
        HomeFrameTest::TearDown();
        TaskBottomsheet::setAwaitedOpener({});
        ReviewService::setInstance(previousReview);
    }

    // The categories section as the root's first page, shown.
    CategoriesScreen* showScreen() {
        auto* screen = new CategoriesScreen(scope.get());
        nav->open(screen, {.name = QStringLiteral("/")});
        window->show();
        settle();
        return screen;
    }
    qint64 addCategory(QString name, QString icon = QStringLiteral("default")) {
        CategoriesModel c;
        c.name = std::move(name);
        c.iconKey = std::move(icon);
        c.date = DateTime::now();
        return test::waitFor(scope->categories().addCategory(c));
    }
    template <class T>
    T* top() const {
        return qobject_cast<T*>(nav->top());
    }
    // The visible widget a screen reader finds by name and role.
    QWidget* find(const QString& name, QAccessible::Role role) const {
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!w->isVisible())
                continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            if (a && a->role() == role && a->text(QAccessible::Name) == name)
                return w;
        }
        return nullptr;
    }
    void click(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        settle();
    }
    void clickButton(const QString& name) {
        QWidget* w = find(name, QAccessible::Button);
        ASSERT_NE(w, nullptr) << name.toStdString();
        click(w);
    }
    void clickRow(AppReorderableListView* list, int row, bool onMenu = false) {
        const QRect r = list->visualRect(list->model()->index(row, 0));
        const QPoint at = onMenu ? QPoint(r.right() - 30, r.center().y()) : r.center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        settle();
    }
    // Focusable, visible controls without a name or role.
    static QStringList unnamedControlsIn(QWidget* root) {
        QStringList out;
        for (QWidget* w : root->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(root) || !(w->focusPolicy() & Qt::TabFocus))
                continue;
            if (qobject_cast<QAbstractScrollArea*>(w) && !qobject_cast<QAbstractItemView*>(w))
                continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            if (!a || a->text(QAccessible::Name).trimmed().isEmpty() ||
                a->role() == QAccessible::NoRole)
                out << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(':') +
                           w->objectName();
        }
        return out;
    }
    // The category sheet that is shown (a closed one waits for its deletion).
    CategoriesBottomsheet* openSheet() const {
        for (auto* sheet : window->findChildren<CategoriesBottomsheet*>()) {
            if (sheet->isVisible())
                return sheet;
        }
        return nullptr;
    }
    QList<CategoriesModel> stored() { return test::waitFor(CategoriesDatabase::getCategories()); }

    SnackbarHost* snackbars = nullptr;
    std::shared_ptr<ReviewService> previousReview;
};

}  // namespace brevola::test
