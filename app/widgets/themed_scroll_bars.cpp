/*
 * Watches the events of the whole application for scroll bars being polished and binds each
 * unstyled one to the theme.
 */
#include "widgets/themed_scroll_bars.h"

#include "widgets/theme_binding.h"
#include "widgets/vs_scrollbar.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScrollBar>

namespace brevola {

ThemedScrollBars::ThemedScrollBars(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
}

bool ThemedScrollBars::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Polish) {
        auto* bar = qobject_cast<QScrollBar*>(watched);
        // Bars styled by their screen (a list card's own colour) keep that style.
        if (bar && bar->styleSheet().isEmpty() && !bar->property("themedBar").toBool()) {
            // Marked before bindTheme, which sets the style sheet at once: a Polish event caused
            // by that must not bind the bar a second time.
            bar->setProperty("themedBar", true);
            // The binding lives as long as the bar, which may outlast this object; after that the
            // bar keeps its last style.
            QPointer<ThemedScrollBars> alive = this;
            bindTheme(bar, [bar, alive](const ThemeTokens& t) {
                if (alive)
                    bar->setStyleSheet(VsScrollbar::appStyle(t));
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace brevola
