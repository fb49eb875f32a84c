/*
 * Joins a button that starts an asynchronous open with the sheet it opens. The button waits for
 * the permission request if there is one, works out the start instant and passes the host's
 * callback to a new sheet. The sheet tracks the wheel in _chosen, which begins as the start, so
 * Save without a turn returns the start itself.
 */
#include "widgets/bottom_sheet_datetime_picker.h"

#include "base/async/fire_and_forget.h"
#include "base/date_time.h"
#include "widgets/control_services.h"
#include "widgets/date_time_wheel.h"
#include "widgets/shell_texts.h"
#include "widgets/themed.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace brevola {

DateTimeWheelSheet::DateTimeWheelSheet(QWidget* window, QDateTime start,
                                       std::function<void(std::optional<QDateTime>)> onDone)
    : ModalOverlay(window, Placement::bottom), _chosen(start) {
    setObjectName(QStringLiteral("dateTimeWheelSheet"));
    QWidget* box = card();
    box->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 4, 8, 4);
    _cancel = new QPushButton(shellTexts().cancel());
    _save = new QPushButton(shellTexts().save());
    bar->addWidget(_cancel);
    bar->addStretch(1);
    bar->addWidget(_save);
    column->addLayout(bar);
    _wheel = new DateTimeWheel(start, DateTimeWheel::systemUses24Hour());
    column->addWidget(_wheel, 1);
    for (QPushButton* b : {_cancel, _save}) {
        b->setAccessibleName(b->text());
        b->setCursor(Qt::PointingHandCursor);
    }
    // Every turn keeps the shown instant, cut to the minute.
    connect(_wheel, &DateTimeWheel::valueChanged, this,
            [this](const QDateTime& v) { _chosen = v; });
    // The instant is copied before the sheet is closed, and the host is called last.
    connect(_save, &QPushButton::clicked, this, [this, onDone] {
        const QDateTime chosen = _chosen;
        close(false);
        if (onDone)
            onDone(chosen);
    });
    connect(_cancel, &QPushButton::clicked, this, [this, onDone] {
        close(false);
        if (onDone)
            onDone(std::nullopt);
    });
    bindTheme(this, [this, box](const ThemeTokens& t) {
        box->setStyleSheet(
            QStringLiteral("#modalCard { background: %1; }"
                           "QPushButton { color: %2; background: transparent;"
                           " border: none; padding: 8px 12px; }"
                           "QPushButton:focus { background: %3; border-radius: 8px; }")
                .arg(cssColour(t.primary), cssColour(t.fontColor), cssColour(t.fontColorAt(0.15))));
        for (QPushButton* b : {_cancel, _save}) b->setFont(t.text(15));
        _wheel->setFont(t.text(16));
        _wheel->setTextColour(t.fontColor);
    });
}

// The bar's 8 is its top and bottom margin of 4 each and must follow them. In a window 700 high
// with a Save button of 36, the wheel gets 200 and the card 244, so it starts at y 456. The cap
// keeps the card inside a very low window.
void DateTimeWheelSheet::placeCard() {
    const int wheelHeight = static_cast<int>(height() / 3.5);
    const int barHeight = _save->sizeHint().height() + 8;
    const int h = std::min(height(), wheelHeight + barHeight);
    card()->setGeometry(0, height() - h, width(), h);
}

BottomSheetDatetimePicker::BottomSheetDatetimePicker(
    QColor colour, std::function<void(std::optional<QDateTime>)> onPicked,
    std::optional<QDate> dueDay, QWidget* parent)
    : IconLabelButton(std::move(colour), kIcon, shellTexts().reminder(), parent),
      _onPicked(std::move(onPicked)),
      _dueDay(dueDay) {
    setObjectName(QStringLiteral("reminderButton"));
    connect(this, &QAbstractButton::clicked, this, &BottomSheetDatetimePicker::open);
}

QDateTime BottomSheetDatetimePicker::startValue(std::optional<QDate> dueDay, const QDateTime& now) {
    // At 14:20:35 on 10 May, a due day of 12 May gives 12 May 09:00, while 10 May, an earlier day
    // or none gives 10 May 15:20:00. Late in the evening the extra hour moves the date on too, so
    // the date is taken from the shifted moment.
    if (dueDay && *dueDay > now.date())
        return QDateTime(*dueDay, QTime(9, 0));
    const QDateTime later = now.addSecs(3600);
    return QDateTime(later.date(), QTime(later.time().hour(), later.time().minute()));
}

void BottomSheetDatetimePicker::open() {
    auto opening = openWheel();
    async::fireAndForget(std::move(opening));
}

QCoro::Task<void> BottomSheetDatetimePicker::openWheel() {
    // The button may be destroyed while the request is pending, so after the wait its members are
    // reached through this pointer once it has been checked.
    QPointer<BottomSheetDatetimePicker> self(this);
    // The local copy of the function lives until the wait ends. With no function set, the wheel
    // opens without waiting.
    if (auto ask = controlServices().requestNotificationPermission) {
        auto asking = ask();
        co_await std::move(asking);
    }
    if (!self)
        co_return;
    // Computed after the wait, so time spent answering the request does not make the start stale.
    const QDateTime start = startValue(self->_dueDay, DateTime::now().toQDateTime());
    auto* sheet = new DateTimeWheelSheet(self->window(), start, self->_onPicked);
    sheet->open();
}

}  // namespace brevola
