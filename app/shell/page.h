#pragma once
// The base of every full page, sheet and dialog body that shows texts or themed parts. A page
// builds its widgets in its constructor and styles them in applyTheme, which the navigator
// calls when the page is first shown and the root's re-theme pass at every rebuild; it sets
// its texts in retranslate, called at every change of language. Neither pass recreates the
// page: what the user typed or chose stays.
//
//     class NotePage : public Page {
//         void applyTheme(const ThemeTokens& t) override {
//             _title->setFont(t.font(TextRole::titleLarge));
//         }
//         void retranslate() override { _title->setPlaceholderText(S::current().title()); }
//     };

#include "themes/theme_tokens.h"

#include <QWidget>

namespace brevola {

class Navigator;

class Page : public QWidget {
    Q_OBJECT
public:
    explicit Page(QWidget* parent = nullptr);

    virtual void applyTheme(const ThemeTokens& tokens);
    virtual void retranslate() {}

    // The navigator that shows this page (the one of navigatorKey() before it is shown).
    Navigator* navigator() const;

protected:
    void changeEvent(QEvent* event) override;
};

}  // namespace brevola
