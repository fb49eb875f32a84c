// The controls as a screen reader drives them: every button's action is its click (at once,
// also for check-box buttons), an icon-only button is named by its tooltip, and a
// decorative icon is not in the tree.
#include "control_test_support.h"
#include "support/accessibility_tree.h"
#include "widgets/material_icons.h"
#include "widgets/selectable_chip.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace brevola;
using namespace brevola::test;

namespace {

// publishTheme also loads the icon font and calls installAccessibleControls(), so both are in
// place before a test builds its first widget.
class AccessibleControlsTest : public ::testing::Test {
protected:
    void SetUp() override { publishTheme(lightTheme()); }
};

TEST_F(AccessibleControlsTest, EveryButtonsActionIsItsClick) {
    struct Case {
        const char* name;
        // The button's handler keeps a reference to the counter passed in, so the counter has to
        // outlive the button.
        std::function<QAbstractButton*(int& clicks)> make;
        QAccessible::Role role;
        QString action;
    };
    const QString press = QAccessibleActionInterface::pressAction();
    const QString toggle = QAccessibleActionInterface::toggleAction();
    const Case cases[] = {
        {"push button",
         [](int& clicks) {
             auto* b = new QPushButton(QStringLiteral("Save"));
             QObject::connect(b, &QPushButton::clicked, [&clicks] { ++clicks; });
             return b;
         },
         QAccessible::Button, press},
        {"check box",
         [](int& clicks) {
             auto* b = new QCheckBox(QStringLiteral("All day"));
             QObject::connect(b, &QCheckBox::clicked, [&clicks] { ++clicks; });
             return b;
         },
         QAccessible::CheckBox, toggle},
        {"checkable tool button",
         [](int& clicks) {
             auto* b = new QToolButton;
             b->setText(QStringLiteral("Bold"));
             // Being checkable sets this row apart from the push button: it is expected to report
             // CheckBox and to offer toggle instead of press.
             b->setCheckable(true);
             QObject::connect(b, &QToolButton::clicked, [&clicks] { ++clicks; });
             return b;
         },
         QAccessible::CheckBox, toggle},
        {"chip whose host decides",
         [](int& clicks) {
             SelectableChip::Options options;
             options.label = QStringLiteral("Week");
             // The tap is counted through onTap, not through a connection to clicked, and the
             // callback leaves the chip's selection alone; the toggle action must still reach it.
             options.onTap = [&clicks] {
                 ++clicks;
             };
             return new SelectableChip(std::move(options));
         },
         QAccessible::CheckBox, toggle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int clicks = 0;
        // Declared after clicks and so destroyed before it, which keeps the captured reference
        // valid for the button's whole life.
        std::unique_ptr<QAbstractButton> button(c.make(clicks));
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(button.get());
        ASSERT_TRUE(a);
        EXPECT_EQ(a->role(), c.role);
        // Only the first name is compared; further actions may follow it.
        EXPECT_EQ(a->actionInterface()->actionNames().first(), c.action);
        ASSERT_TRUE(runAction(a, c.action));
        // The count is read without waiting, so a click posted for later would still leave it at
        // 0.
        EXPECT_EQ(clicks, 1) << "the action clicks at once";
        button->setEnabled(false);
        EXPECT_FALSE(runAction(a, c.action)) << "a disabled button offers nothing";
        EXPECT_EQ(clicks, 1);
    }
}

TEST_F(AccessibleControlsTest, IconGlyphsAreNeverNamesAndDecorativeIconsAreNotInTheTree) {
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    auto* icon = new QLabel(iconText(MaterialIcon::info));
    auto* text = new QLabel(QStringLiteral("Synced"));
    auto* close = new QToolButton;
    close->setText(iconText(MaterialIcon::close));
    // The button's text is an icon glyph, so the tooltip is its one readable name.
    close->setToolTip(QStringLiteral("Close"));
    auto* marked = new QWidget;
    markDecorative(marked);
    for (QWidget* w : {static_cast<QWidget*>(icon), static_cast<QWidget*>(text),
                       static_cast<QWidget*>(close), marked})
        layout->addWidget(w);
    row.show();

    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&row);
    QStringList names;
    for (int i = 0; i < a->childCount(); ++i) names << a->child(i)->text(QAccessible::Name);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Synced"), QStringLiteral("Close")}));
    // The tree's index differs from the layout's: close is at 2 in the row but at 1 here, because
    // the glyph label before it is left out. child() and indexOfChild() have to count alike.
    EXPECT_EQ(a->indexOfChild(QAccessible::queryAccessibleInterface(close)), 1);
    EXPECT_EQ(accessibilityFaults(&row), QStringList());
}

}  // namespace
