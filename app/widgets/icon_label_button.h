#pragma once
// The small buttons of the editor sheets: an icon at size 22 with a label at size 11 under
// it, both in the colour the sheet gives. The label is the button's accessible name.

#include "widgets/material_icons.h"

#include <QAbstractButton>

namespace brevola {

class IconLabelButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kIconSize = 22;
    static constexpr double kLabelPx = 11;

    IconLabelButton(QColor colour, char16_t icon, QString label, QWidget* parent = nullptr);

    void setColour(const QColor& colour);
    QColor colour() const { return _colour; }
    char16_t icon() const { return _icon; }
    void setIcon(char16_t icon);
    void setLabel(const QString& label);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Draws the icon in its square; the favourite button cross-fades two icons here.
    virtual void paintIcon(QPainter& painter, const QRect& square);

    QFont iconFont() const;

private:
    QColor _colour;
    char16_t _icon;
};

}  // namespace brevola
