#include "widgets/date_picker_dialog.h"

#include "widgets/control_names.h"
#include "widgets/shell_texts.h"
#include "widgets/themed.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace brevola {

DatePickerDialog::DatePickerDialog(QWidget* window, QDate first, QDate last, QDate initial,
                                   std::function<void(QDate)> onPicked)
    : ModalOverlay(window, Placement::centre), _onPicked(std::move(onPicked)) {
    setObjectName(QStringLiteral("datePickerDialog"));
    QWidget* box = card();
    box->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(0);
    _header = new QLabel;
    _header->setObjectName(QStringLiteral("datePickerHeader"));
    _header->setContentsMargins(24, 16, 24, 16);
    column->addWidget(_header);
    _calendar = new QCalendarWidget;
    _calendar->setObjectName(QStringLiteral("datePickerCalendar"));
    _calendar->setLocale(QLocale());  // the application's language
    _calendar->setDateRange(first, last);
    _calendar->setSelectedDate(std::clamp(initial, first, last));
    _calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    _calendar->setGridVisible(false);
    _calendar->setAccessibleName(shellTexts().pickDate());
    column->addWidget(_calendar);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 8, 12, 0);
    buttons->addStretch(1);
    _cancel = new QPushButton(shellTexts().cancel());
    _ok = new QPushButton(controlNames::ok());
    for (QPushButton* b : {_cancel, _ok}) {
        b->setAccessibleName(b->text());
        b->setCursor(Qt::PointingHandCursor);
        buttons->addWidget(b);
    }
    column->addLayout(buttons);
    connect(_cancel, &QPushButton::clicked, this, [this] { close(true); });
    connect(_ok, &QPushButton::clicked, this, &DatePickerDialog::confirm);
    connect(_calendar, &QCalendarWidget::selectionChanged, this, &DatePickerDialog::showHeader);
    connect(_calendar, &QCalendarWidget::activated, this, &DatePickerDialog::confirm);

    bindTheme(this, [this, box](const ThemeTokens& t) {
        const QString prim = cssColour(t.primary);
        box->setStyleSheet(
            QStringLiteral("#modalCard { background: %1; border-radius: 28px; }"
                           "QPushButton { color: %2; background: transparent; border: none;"
                           " padding: 8px 12px; }"
                           "QPushButton:focus { background: %3; border-radius: 8px; }")
                .arg(cssColour(t.background), prim, cssColour(t.primaryAt(0.12))));
        _header->setStyleSheet(
            QStringLiteral("#datePickerHeader { background: %1; color: %2;"
                           " border-top-left-radius: 28px; border-top-right-radius: 28px; }")
                .arg(prim, cssColour(t.fontColor)));
        _header->setFont(t.font(TextRole::headlineSmall));
        for (QPushButton* b : {_cancel, _ok}) b->setFont(t.text(14, 600));
        _calendar->setFont(t.text(13));
        QPalette pal = _calendar->palette();
        pal.setColor(QPalette::Base, t.background);
        pal.setColor(QPalette::Window, t.background);
        pal.setColor(QPalette::Text, t.primary);
        pal.setColor(QPalette::WindowText, t.primary);
        pal.setColor(QPalette::Highlight, t.primary);
        pal.setColor(QPalette::HighlightedText, t.fontColor);
        pal.setColor(QPalette::Button, t.background);
        pal.setColor(QPalette::ButtonText, t.primary);
        _calendar->setPalette(pal);
        QTextCharFormat weekend;
        weekend.setForeground(t.primary);
        _calendar->setWeekdayTextFormat(Qt::Saturday, weekend);
        _calendar->setWeekdayTextFormat(Qt::Sunday, weekend);
        showHeader();
    });
    card()->setFixedWidth(360);
}

void DatePickerDialog::showHeader() {
    _header->setText(QLocale().toString(_calendar->selectedDate(), QLocale::LongFormat));
}

void DatePickerDialog::confirm() {
    const QDate day = _calendar->selectedDate();
    auto picked = _onPicked;
    close(false);
    if (picked)
        picked(day);
}

}  // namespace brevola
