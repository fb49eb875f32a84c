#pragma once
// The app bar of the customisation pages: a back button, the title in the primary colour on
// the background (swapped with the alternative app-bar style) and the page's actions at the
// end. Back leaves the page through the navigator, as Escape does.

#include "themes/theme_tokens.h"

#include <QWidget>

#include <functional>

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;

namespace brevola {

class CustomizationAppBar : public QWidget {
    Q_OBJECT
public:
    explicit CustomizationAppBar(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QLabel* titleLabel() const { return _title; }
    QToolButton* backButton() const { return _back; }
    // An icon button at the end, named by its tooltip.
    QToolButton* addIconAction(const QString& iconName, std::function<void()> onClick);
    // A text button at the end.
    QPushButton* addTextAction(std::function<void()> onClick);

    // The whole title (the label may show it shortened).
    const QString& title() const { return _fullTitle; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void restyle(const ThemeTokens& tokens);
    void showTitle();

    QString _fullTitle;
    QToolButton* _back;
    QLabel* _title;
    QHBoxLayout* _row;
    QList<QToolButton*> _icons;
    QList<QPushButton*> _texts;
};

// A glyph in a rounded square tinted with the primary colour (the pages' icon boxes).
class IconBox : public QWidget {
    Q_OBJECT
public:
    IconBox(const QString& iconName, int side, QWidget* parent = nullptr);
    void setIcon(const QString& iconName);
    // 0..1: how strongly the glyph shows (a hidden section's icon is dimmed).
    void setStrength(double strength);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _glyph;
    int _side;
    double _strength = 1.0;
};

}  // namespace brevola
