/*
 * Makes a new calendar dialog over the button's window on each press and hands it the host's
 * callback; the button itself does not keep the picked day.
 */
#include "widgets/bottom_sheet_datepicker.h"

#include "base/date_time.h"
#include "widgets/date_picker_dialog.h"

namespace brevola {

BottomSheetDatepicker::BottomSheetDatepicker(Options options, QWidget* parent)
    : IconLabelButton(options.colour, options.icon.value_or(kDefaultIcon), options.label, parent),
      _options(std::move(options)) {
    setObjectName(QStringLiteral("datePickerButton"));
    connect(this, &QAbstractButton::clicked, this, &BottomSheetDatepicker::open);
}

void BottomSheetDatepicker::open() {
    QWidget* over = window();
    // An invalid initial day, which is what a default QDate is, means today.
    const QDate initial =
        _options.initialDay.isValid() ? _options.initialDay : DateTime::now().toQDateTime().date();
    auto* dialog = new DatePickerDialog(over, firstDay(), lastDay(), initial, _options.onPicked);
    dialog->open();
}

}  // namespace brevola
