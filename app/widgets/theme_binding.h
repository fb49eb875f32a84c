#pragma once
// How a control follows the theme: bindTheme calls apply with the current tokens at once and
// again at every re-theme pass (each rebuild of the root), for as long as the widget lives.
//
//     bindTheme(this, [this](const ThemeTokens& t) {
//         _title->setFont(t.font(TextRole::titleMedium));
//         _badge->setFixedSize(t.tap.minimum, t.tap.minimum);
//     });

#include "themes/themes.h"

#include <QWidget>

#include <utility>

namespace brevola {

template <class Apply>
void bindTheme(QWidget* widget, Apply apply) {
    apply(Themes::tokens());
    QObject::connect(&Themes::tokensNotifier(), &ThemeTokensNotifier::changed, widget,
                     [apply = std::move(apply)](const ThemeTokens& tokens) { apply(tokens); });
}

}  // namespace brevola
