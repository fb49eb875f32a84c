#pragma once
// The date button of the editor sheets: an icon over a label; a press opens the calendar
// from the first selectable day (1 January 2022 unless given) to 1 January 2100 on the day
// shown first. A confirmed day goes to the callback; cancelling leaves the host's date.

#include "widgets/icon_label_button.h"

#include <QDate>

#include <functional>
#include <optional>

namespace brevola {

class BottomSheetDatepicker : public IconLabelButton {
    Q_OBJECT
public:
    static constexpr char16_t kDefaultIcon = 0xebcc;  // calendar_month
    static QDate defaultFirstDay() { return QDate(2022, 1, 1); }
    static QDate lastDay() { return QDate(2100, 1, 1); }

    struct Options {
        QColor colour;
        std::optional<char16_t> icon;
        QString label;
        std::optional<QDate> firstDay;
        QDate initialDay;
        std::function<void(QDate)> onPicked;
    };

    explicit BottomSheetDatepicker(Options options, QWidget* parent = nullptr);

    QDate firstDay() const { return _options.firstDay.value_or(defaultFirstDay()); }
    void open();

private:
    Options _options;
};

}  // namespace brevola
