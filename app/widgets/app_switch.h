#pragma once
// The app's switch, coloured from the primary colour. It shows the value it is given and
// reports a flip through the callback; the host sets the new value.

#include <QAbstractButton>

#include <functional>

namespace brevola {

class AppSwitch : public QAbstractButton {
    Q_OBJECT
public:
    AppSwitch(bool value, std::function<void(bool)> onChanged, QWidget* parent = nullptr);

    void setValue(bool value);
    bool value() const { return isChecked(); }

    QColor thumbColour() const;
    QColor trackColour() const;
    QColor outlineColour() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override;

private:
    std::function<void(bool)> _onChanged;
};

}  // namespace brevola
