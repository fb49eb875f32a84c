#pragma once
// The quick add setup page: what the quick add bar is, its on/off switch (the quick-add
// notifier's preference, on by default) and four numbered steps of how it works. The home
// frame shows or hides the bar as soon as the switch changes.

#include "shell/page.h"

#include <QPointer>

class QLabel;

namespace brevola {

class AppScope;
class AppSwitchListTile;
class CustomizationAppBar;

class QuickAddSetupPage : public Page {
    Q_OBJECT
public:
    explicit QuickAddSetupPage(AppScope* scope, QWidget* parent = nullptr);

    // Pushes the page over the context's navigator.
    static void show(QWidget* context);

    AppSwitchListTile* enableRow() const { return _enable; }
    CustomizationAppBar* appBar() const { return _bar; }

    void applyTheme(const ThemeTokens& tokens) override;
    void retranslate() override;

private:
    void refresh();

    QPointer<AppScope> _scope;
    CustomizationAppBar* _bar;
    QLabel* _title;
    QLabel* _subtitle;
    QLabel* _badge;
    QLabel* _enableTitle;
    QLabel* _enableSubtitle;
    AppSwitchListTile* _enable;
    QLabel* _howItWorks;
    QList<QLabel*> _stepTexts;
};

}  // namespace brevola
