/*
 * Restyles a page when the theme tokens change and resets its texts when Qt reports a change of
 * language.
 */
#include "shell/page.h"

#include "shell/navigator.h"
#include "themes/themes.h"

#include <QEvent>

namespace brevola {

Page::Page(QWidget* parent) : QWidget(parent) {
    // The page is the connection's context, so the link ends with it.
    connect(&Themes::tokensNotifier(), &ThemeTokensNotifier::changed, this,
            [this](const ThemeTokens& tokens) { applyTheme(tokens); });
}

void Page::applyTheme(const ThemeTokens&) {}

Navigator* Page::navigator() const {
    return Navigator::of(this);
}

void Page::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

}  // namespace brevola
