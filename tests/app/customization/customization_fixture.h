#pragma once
// The customisation pages over the home frame's fixture (a real database file and real
// preferences in a temporary folder, fake platform services, a fake scheduler), opened
// through the settings entry points on the test's navigator, with the real confirmation
// dialogs. Controls are found as a screen reader finds them.

#include "tests/app/views/home_fixture.h"

#include "view_models/notifiers/accessibility_notifier.h"
#include "view_models/notifiers/category_defaults_notifier.h"
#include "view_models/notifiers/default_category_notifier.h"
#include "view_models/notifiers/home_start_screen_notifier.h"
#include "view_models/notifiers/modal_customization_notifier.h"
#include "views/customization/accessibility_page.h"
#include "views/customization/category_defaults_page.h"
#include "views/customization/customization_app_bar.h"
#include "views/customization/modal_customization_page.h"
#include "views/customization/start_screen_sheet.h"
#include "views/quick_add/option_tile.h"
#include "views/settings/settings_entries.h"
#include "widgets/generic_dialog.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace brevola::test {

class CustomizationTest : public HomeFrameTest {
protected:
    void SetUp() override {
        HomeFrameTest::SetUp();
        base = new Page;
        base->setObjectName(QStringLiteral("settingsStandIn"));
        nav->open(base, {.name = QStringLiteral("/")});
        window->show();
        settle();
    }

    // Runs the loop (and the fake scheduler) until the condition holds: stores finish on the
    // preference writer's thread.
    bool until(const std::function<bool()>& condition) {
        return waitUntil([&] {
            settle();
            return condition();
        });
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
    void key(QWidget* w, Qt::Key k) {
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, k);
        settle();
    }
    // Presses the dialog's button with this label, or dismisses it with Escape when empty.
    void answerDialog(const QString& label) {
        GenericDialog* dialog = GenericDialog::openOver(window.get());
        ASSERT_TRUE(dialog);
        if (label.isEmpty()) {
            QTest::keyClick(dialog->surface(), Qt::Key_Escape);
        } else {
            QPushButton* button = nullptr;
            for (QPushButton* b : dialog->findChildren<QPushButton*>())
                if (b->text() == label)
                    button = b;
            ASSERT_TRUE(button) << label.toStdString();
            click(button);
        }
        settle();
    }
    // The sheet's option rows, as labels with the mark.
    static QStringList rowsOf(const ChoiceSheet* sheet) {
        QStringList out;
        for (OptionTile* t : sheet->rows())
            out << (t->selected() ? QStringLiteral("* ") : QStringLiteral("  ")) + t->text();
        return out;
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
    qint64 addCategory(QString name, QString icon = QStringLiteral("default")) {
        CategoriesModel c;
        c.name = std::move(name);
        c.iconKey = std::move(icon);
        c.date = DateTime::now();
        return test::waitFor(scope->categories().addCategory(c));
    }
    // A second preference service over the same folder: what the next start reads.
    std::shared_ptr<SharedPreferencesService> reopenedPrefs() {
        SharedPreferencesService::Seams seams;
        const QString support = folders.applicationSupport();
        seams.folder = [support] {
            return support;
        };
        auto again = std::make_shared<SharedPreferencesService>(std::move(seams));
        test::waitFor(again->init());
        return again;
    }

    Page* base = nullptr;
};

}  // namespace brevola::test
