#pragma once
// A row with a title, an optional subtitle and leading control, and the app's switch at its
// end. A press anywhere on the row flips it; the host sets the value.

#include <QMargins>
#include <QWidget>

#include <functional>

class QLabel;

namespace brevola {

class AppSwitch;

class AppSwitchListTile : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool value = false;
        std::function<void(bool)> onChanged;
        QWidget* title = nullptr;
        QWidget* subtitle = nullptr;
        QWidget* leading = nullptr;
        QMargins padding{16, 0, 16, 0};
        bool dense = false;
    };

    explicit AppSwitchListTile(Options options, QWidget* parent = nullptr);

    AppSwitch* switchControl() const { return _switch; }
    void setValue(bool value);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    AppSwitch* _switch;
    std::function<void(bool)> _onChanged;
};

}  // namespace brevola
