#pragma once
// The accessibility page: a live preview of the text size and weight, the text-size slider
// (85 % to 150 % in steps of 5), bold text and larger tap targets, and a reset of all three
// after a question. The settings belong to the accessibility notifier; each stored change
// bumps the theme version, and the root's re-theme pass re-styles every live page. While
// the slider is dragged only this page follows it; the value is stored when it is let go.

#include "shell/page.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <optional>

class QLabel;
class QSlider;
class QToolButton;

namespace brevola {

class AppScope;
class AppSwitchListTile;
class CustomizationAppBar;

class AccessibilityPage : public Page {
    Q_OBJECT
public:
    explicit AccessibilityPage(AppScope* scope, QWidget* parent = nullptr);

    AppScope* scope() const;
    // The scale shown: the dragged value while a drag is on, else the stored one limited.
    double displayedScale() const;
    static int percentOf(double scale);
    std::optional<double> dragScale() const { return _dragScale; }
    void clearDrag();

    QSlider* slider() const { return _slider; }
    QLabel* badge() const { return _badge; }
    QLabel* previewText() const { return _previewText; }
    AppSwitchListTile* boldRow() const { return _boldRow; }
    AppSwitchListTile* tapRow() const { return _tapRow; }
    QToolButton* resetButton() const { return _reset; }
    CustomizationAppBar* appBar() const { return _bar; }

    void applyTheme(const ThemeTokens& tokens) override;
    void retranslate() override;

private:
    void refresh();
    void onSliderValue(int percent);
    void commitSlider();

    QPointer<AppScope> _scope;
    std::optional<double> _dragScale;
    CustomizationAppBar* _bar;
    QToolButton* _reset;
    QLabel* _previewCaption;
    QLabel* _previewText;
    QLabel* _sizeTitle;
    QLabel* _badge;
    QSlider* _slider;
    QLabel* _smallA;
    QLabel* _largeA;
    QLabel* _boldTitle;
    QLabel* _boldSubtitle;
    QLabel* _boldRowTitle;
    AppSwitchListTile* _boldRow;
    QLabel* _tapTitle;
    QLabel* _tapSubtitle;
    QLabel* _tapRowTitle;
    AppSwitchListTile* _tapRow;
    bool _syncing = false;
};

// Stores the slider's value; the drag ends only once the store has taken it.
QCoro::Task<void> commitAccessibilityScale(QPointer<AccessibilityPage> page, double scale);
// Asks, then puts the three settings back to their defaults.
QCoro::Task<void> confirmAccessibilityReset(QPointer<AccessibilityPage> page);

}  // namespace brevola
