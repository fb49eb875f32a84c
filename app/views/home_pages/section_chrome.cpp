/*
 * Gives a section page its floating button, background picture, keyboard focus and animated scroll
 * to the top. Each function works on widgets the caller owns and keeps no state between calls, so
 * a page calls them again whenever its size, theme or visibility changes.
 */
#include "views/home_pages/section_chrome.h"

#include "themes/themes.h"
#include "widgets/scheduled_animation.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QWidget>

#include <chrono>

namespace brevola {

void placeFloatingButton(QWidget* button, const QRect& area, QWidget* drawer) {
    const ThemeTokens& t = Themes::tokens();
    const int side = 56;  // a fixed button: it does not grow with the text
    button->setGeometry(area.right() - side - t.space.l, area.bottom() - side - t.space.l, side,
                        side);
    // The button goes to the front first and a visible drawer after it; the other way round, the
    // button would cover the open drawer.
    button->raise();
    if (drawer && drawer->isVisible())
        drawer->raise();
}

void paintSectionBackground(QWidget* page, const QRect& area,
                            const std::optional<BackgroundImage>& image) {
    if (!image)
        return;
    QPainter painter(page);
    painter.setClipRect(area);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(image->placeIn(area), image->image);
}

void takeKeyboard(QWidget* page) {
    if (!page->hasFocus() && !page->isAncestorOf(QApplication::focusWidget()))
        page->setFocus(Qt::OtherFocusReason);
}

void scrollToTopOverASecond(QScrollBar* bar, QObject* owner) {
    const int from = bar->value();
    auto* scroll =
        new ScheduledAnimation(std::chrono::milliseconds(1000), QEasingCurve::OutCubic, owner);
    // The bar may be destroyed during the second the animation runs; the guarded pointer then
    // turns null and the remaining ticks do nothing.
    QPointer<QScrollBar> target = bar;
    // Each position comes from the starting value, not the current one: from 800, a t of 0.25
    // gives 600.
    QObject::connect(scroll, &ScheduledAnimation::valueChanged, owner, [target, from](double t) {
        if (target)
            target->setValue(static_cast<int>(from * (1.0 - t)));
    });
    QObject::connect(scroll, &ScheduledAnimation::statusChanged, scroll,
                     [scroll](ScheduledAnimation::Status s) {
                         if (s == ScheduledAnimation::Status::completed)
                             scroll->deleteLater();
                     });
    scroll->forward();
}

}  // namespace brevola
