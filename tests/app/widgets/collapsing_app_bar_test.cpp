// The collapsing app bar over a scrolled column: it gives up as much of its height as the
// content has scrolled, no more than all of it, comes back as the content scrolls back, opens
// while the keyboard is on its controls and follows the content it is told to.

#include "widgets/collapsing_app_bar.h"

#include <QApplication>
#include <QBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace brevola;

namespace {

struct Page {
    QWidget window;
    QPushButton* button;
    CollapsingAppBar* collapsing;
    QScrollArea* first;
    QScrollArea* second;

    Page() {
        auto* bar = new QWidget;
        bar->setFixedHeight(100);
        button = new QPushButton(QStringLiteral("Menu"), bar);
        collapsing = new CollapsingAppBar(bar, &window);
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(collapsing);
        for (QScrollArea** area : {&first, &second}) {
            *area = new QScrollArea(&window);
            auto* tall = new QWidget;
            tall->setFixedSize(300, 3000);
            (*area)->setWidget(tall);
            column->addWidget(*area, 1);
        }
        window.resize(320, 700);
        window.show();
        first->setFocus();  // not on the bar's button, which would hold the bar open
        QApplication::processEvents();
    }
};

TEST(CollapsingAppBar, GivesUpItsHeightAsTheContentScrolls) {
    Page page;
    page.collapsing->follow(page.first->verticalScrollBar());
    struct Case {
        int scrolled;
        int collapsed;
    };
    for (const Case c :
         {Case{0, 0}, Case{30, 30}, Case{100, 100}, Case{900, 100}, Case{40, 40}, Case{0, 0}}) {
        SCOPED_TRACE(c.scrolled);
        page.first->verticalScrollBar()->setValue(c.scrolled);
        QApplication::processEvents();
        EXPECT_EQ(page.collapsing->collapsed(), c.collapsed);
        EXPECT_EQ(page.collapsing->height(), 100 - c.collapsed);
        // The bar slides up inside it; the content below takes the room.
        EXPECT_EQ(page.collapsing->bar()->y(), -c.collapsed);
        EXPECT_EQ(page.first->y(), 100 - c.collapsed);
    }
}

TEST(CollapsingAppBar, OpensForTheKeyboardAndFollowsTheContentItIsGiven) {
    Page page;
    page.collapsing->follow(page.first->verticalScrollBar());
    page.first->verticalScrollBar()->setValue(500);
    page.window.activateWindow();
    page.button->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(page.collapsing->collapsed(), 0);
    page.first->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(page.collapsing->collapsed(), 100);

    // Another content: its position counts, the old one's no longer.
    page.collapsing->follow(page.second->verticalScrollBar());
    EXPECT_EQ(page.collapsing->collapsed(), 0);
    page.first->verticalScrollBar()->setValue(20);
    EXPECT_EQ(page.collapsing->collapsed(), 0);
    page.second->verticalScrollBar()->setValue(20);
    EXPECT_EQ(page.collapsing->collapsed(), 20);
    page.collapsing->follow(nullptr);
    EXPECT_EQ(page.collapsing->collapsed(), 0);
}

}  // namespace
