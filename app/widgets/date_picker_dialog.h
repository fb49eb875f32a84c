#pragma once
// The calendar date picker over a window: a header with the chosen day, a month calendar
// between a first and a last day, and Cancel / OK. OK reports the day; Cancel, Escape or a
// press outside the card report nothing.

#include "widgets/modal_overlay.h"

#include <QDate>

#include <functional>

class QCalendarWidget;
class QLabel;
class QPushButton;

namespace brevola {

class DatePickerDialog : public ModalOverlay {
    Q_OBJECT
public:
    DatePickerDialog(QWidget* window, QDate first, QDate last, QDate initial,
                     std::function<void(QDate)> onPicked);

    QCalendarWidget* calendar() const { return _calendar; }
    QPushButton* okButton() const { return _ok; }
    QPushButton* cancelButton() const { return _cancel; }
    void confirm();

private:
    void showHeader();

    std::function<void(QDate)> _onPicked;
    QLabel* _header = nullptr;
    QCalendarWidget* _calendar = nullptr;
    QPushButton* _ok = nullptr;
    QPushButton* _cancel = nullptr;
};

}  // namespace brevola
