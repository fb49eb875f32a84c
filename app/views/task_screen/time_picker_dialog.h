#pragma once
// The time picker of the repeat-rule dialog: hour and minute fields (arrow keys step them)
// over Cancel and OK. OK reports the time; Cancel, Escape or a press outside report nothing.

#include "widgets/modal_overlay.h"

#include <functional>

class QPushButton;
class QSpinBox;

namespace brevola {

class TimePickerDialog : public ModalOverlay {
    Q_OBJECT
public:
    TimePickerDialog(QWidget* window, int hour, int minute,
                     std::function<void(int hour, int minute)> onPicked);

    QSpinBox* hourField() const { return _hour; }
    QSpinBox* minuteField() const { return _minute; }
    QPushButton* okButton() const { return _ok; }
    QPushButton* cancelButton() const { return _cancel; }

private:
    QSpinBox* _hour = nullptr;
    QSpinBox* _minute = nullptr;
    QPushButton* _ok = nullptr;
    QPushButton* _cancel = nullptr;
};

}  // namespace brevola
