#pragma once
// The reminder button of the editor sheets. A press asks for the notification permission
// (the answer is not looked at), then opens a wheel from the bottom that starts at the due
// day 09:00 when that day is after today, else at now plus one hour. Save passes the
// chosen minute, Cancel passes no instant, a press outside calls nothing.

#include "widgets/icon_label_button.h"
#include "widgets/modal_overlay.h"

#include <QDateTime>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class QPushButton;

namespace brevola {

class DateTimeWheel;

// The pop-up: a bar with Cancel and Save over the wheel, as high as the window / 3.5.
class DateTimeWheelSheet : public ModalOverlay {
    Q_OBJECT
public:
    DateTimeWheelSheet(QWidget* window, QDateTime start,
                       std::function<void(std::optional<QDateTime>)> onDone);

    DateTimeWheel* wheel() const { return _wheel; }
    QPushButton* saveButton() const { return _save; }
    QPushButton* cancelButton() const { return _cancel; }

protected:
    void placeCard() override;

private:
    DateTimeWheel* _wheel = nullptr;
    QPushButton* _save = nullptr;
    QPushButton* _cancel = nullptr;
    QDateTime _chosen;
};

class BottomSheetDatetimePicker : public IconLabelButton {
    Q_OBJECT
public:
    static constexpr char16_t kIcon = 0xe7f4;  // notifications

    BottomSheetDatetimePicker(QColor colour, std::function<void(std::optional<QDateTime>)> onPicked,
                              std::optional<QDate> dueDay = {}, QWidget* parent = nullptr);

    // The wheel's start for a due day at a moment.
    static QDateTime startValue(std::optional<QDate> dueDay, const QDateTime& now);

    void open();

private:
    QCoro::Task<void> openWheel();

    std::function<void(std::optional<QDateTime>)> _onPicked;
    std::optional<QDate> _dueDay;
};

}  // namespace brevola
