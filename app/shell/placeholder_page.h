#pragma once
// A plain page that stands in for a screen another part of the app provides.

#include "shell/page.h"

class QLabel;

namespace brevola {

class PlaceholderPage : public Page {
    Q_OBJECT
public:
    PlaceholderPage(const QString& name, const QString& text, QWidget* parent = nullptr);

    void applyTheme(const ThemeTokens& tokens) override;

private:
    QLabel* _label = nullptr;
};

}  // namespace brevola
