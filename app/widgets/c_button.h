#pragma once
// The app's labelled button: an icon and a label, in the primary colours or the secondary
// ones, with an outline in the foreground colour and corners of radius 12. Pressing or
// hovering shows no colour change; without a press callback it is disabled and looks the
// same. Pass a PencilButtonLoader as the icon to show that it works.

#include <QPushButton>

#include <functional>

class QLabel;

namespace brevola {

enum class ButtonStatus { primary, secondary };

class CButton : public QPushButton {
    Q_OBJECT
public:
    // icon: a control shown before the label (a glyph label or a loader); may be null.
    CButton(QWidget* icon, QString label, std::function<void()> onPressed,
            ButtonStatus status = ButtonStatus::primary, bool fullWidth = false,
            QWidget* parent = nullptr);

    QColor background() const;
    QColor foreground() const;
    QLabel* labelWidget() const { return _label; }

    // An icon glyph in the button's foreground colour.
    static QLabel* glyph(char16_t icon, int size = 18);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void restyle();

    std::function<void()> _onPressed;
    ButtonStatus _status;
    bool _fullWidth;
    QWidget* _icon;
    QLabel* _label;
};

}  // namespace brevola
