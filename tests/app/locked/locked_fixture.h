#pragma once
// The locked tasks page over the home frame's fixture (a real database folder and
// preferences in a temporary folder, fake platform services, a fake scheduler), with the
// snackbar host. Controls are found as a screen reader finds them; rows are driven by clicks
// on their painted parts and by the keyboard.

#include "tests/app/views/home_fixture.h"

#include "services/locked/to_do_builder.h"
#include "views/locked/locked_bottom_bar.h"
#include "views/locked/locked_list_view.h"
#include "views/locked/locked_notes.h"
#include "views/locked/locked_notes_state.h"
#include "views/locked/locked_to_do_sheet.h"
#include "widgets/app_snackbar.h"
#include "widgets/line_clamp_label.h"
#include "widgets/snackbar_card.h"
#include "widgets/snackbar_host.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QTest>

namespace brevola::test {

class LockedTest : public HomeFrameTest {
protected:
    void SetUp() override {
        HomeFrameTest::SetUp();
        snackbars = new SnackbarHost(window.get());
        AppSnackbar::messengerKey().attach(snackbars);
    }

    // The page as the root's first route, shown, with its first load in.
    LockedNotes* showPage() {
        auto* page = new LockedNotes(scope.get());
        nav->open(page, {.name = QStringLiteral("/")});
        window->show();
        settleStore();
        return page;
    }
    template <class T>
    T* top() const {
        return qobject_cast<T*>(nav->top());
    }
    // Runs the loop until the store's worker has answered what was asked of it.
    void settleStore() {
        for (int i = 0; i < 3; ++i) {
            test::waitFor(ToDoBuilder::getToDos());
            settle();
        }
    }
    qint64 create(QString title, QString text = {}) {
        return test::waitFor(ToDoBuilder::createToDo(std::move(title), std::move(text),
                                                     QStringLiteral("01/02/2024"),
                                                     QStringLiteral("01/02/2024")));
    }
    QList<QVariantMap> stored() { return test::waitFor(ToDoBuilder::getToDos()); }
    static QStringList titles(LockedListView* list) {
        QStringList out;
        for (const LockedToDo& row : list->rowsModel()->records()) out << row.title;
        return out;
    }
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
    // A click on a painted part of a row.
    void clickPart(LockedListView* list, int row, LockedPart part) {
        const QModelIndex index = list->rowsModel()->index(row);
        const QRect rect = list->visualRect(index);
        const LockedRowGeometry g =
            list->delegate()->geometry(rect, list->rowsModel()->recordAt(row));
        QRect target;
        switch (part) {
            case LockedPart::doneBox:
                target = g.doneBox;
                break;
            case LockedPart::expand:
                target = g.expand;
                break;
            case LockedPart::favorite:
            case LockedPart::edit:
            case LockedPart::remove:
                target = g.slots[static_cast<int>(part) - static_cast<int>(LockedPart::favorite)];
                break;
            default:
                target = g.card;
        }
        ASSERT_FALSE(target.isNull());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, target.center());
        settle();
    }
    // The sheet that is shown (a closed one waits for its deletion).
    LockedToDoSheet* openSheet() const {
        for (auto* sheet : window->findChildren<LockedToDoSheet*>()) {
            if (sheet->isVisible())
                return sheet;
        }
        return nullptr;
    }
    QString snackbarTitle() const {
        return snackbars->current() ? snackbars->current()->titleLabel()->text() : QString();
    }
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

    SnackbarHost* snackbars = nullptr;
};

}  // namespace brevola::test
