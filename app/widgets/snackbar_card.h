#pragma once
// The visible part of a snackbar: a rounded card on the primary colour with an accent bar,
// the icon box, title and message, an optional chevron and an optional action button.

#include "widgets/app_snackbar.h"

#include <QPoint>
#include <QWidget>

class QPushButton;

namespace brevola {

class LineClampLabel;

class SnackbarCard : public QWidget {
    Q_OBJECT
public:
    SnackbarCard(const QString& title, SnackOptions options, QWidget* parent = nullptr);

    std::function<void()> takeOnClosed() { return std::exchange(_onClosed, {}); }

    LineClampLabel* titleLabel() const { return _title; }
    LineClampLabel* messageLabel() const { return _message; }  // null without a message
    QPushButton* actionButton() const { return _action; }      // null without an action
    QWidget* chevron() const { return _chevron; }              // null without onTap
    QWidget* iconBox() const { return _iconBox; }
    double accentOpacity() const { return _style.accentOpacity; }
    // What a tap anywhere on the card does (also its accessible press).
    bool hasTap() const { return static_cast<bool>(_onTap); }
    void tap() {
        if (_onTap)
            _onTap();
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

Q_SIGNALS:
    void actionPressed();
    void swipedAway();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void applyTheme(const ThemeTokens& tokens);

    SnackStyle _style;
    std::function<void()> _onAction;
    std::function<void()> _onTap;
    std::function<void()> _onClosed;
    LineClampLabel* _title = nullptr;
    LineClampLabel* _message = nullptr;
    QPushButton* _action = nullptr;
    QWidget* _chevron = nullptr;
    QWidget* _iconBox = nullptr;
    QPoint _pressAt;
    int _startX = 0;
    bool _pressed = false;
    bool _dragging = false;
};

}  // namespace brevola
