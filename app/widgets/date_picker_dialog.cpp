/*
 * Fills the card of a modal overlay with a header, a calendar and two buttons. The calendar holds
 * the chosen day, and no copy is kept: showHeader and confirm both read it from there. A selection
 * change updates the header, while OK and the calendar's activated signal both end in confirm,
 * which closes the overlay and then reports the day. All colours and fonts are set in the theme
 * callback at the end of the constructor.
 */
#include "widgets/date_picker_dialog.h"

#include "widgets/control_names.h"
#include "widgets/shell_texts.h"
#include "widgets/themed.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

namespace brevola {

DatePickerDialog::DatePickerDialog(QWidget* window, QDate first, QDate last, QDate initial,
                                   std::function<void(QDate)> onPicked)
    : ModalOverlay(window, Placement::centre), _onPicked(std::move(onPicked)) {
    setObjectName(QStringLiteral("datePickerDialog"));
    QWidget* box = card();
    // A plain widget paints a style sheet background only with this attribute; it is needed for
    // the card's rounded fill below.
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
    // An initial day outside the range moves to the nearer end: with a first day of 10 May, 3 May
    // becomes 10 May. The clamp needs first to be no later than last.
    _calendar->setSelectedDate(std::clamp(initial, first, last));
    _calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    _calendar->setGridVisible(false);
    _calendar->setAccessibleName(shellTexts().pickDate());
    // The day grid is what takes the keys; a reader names it after the picker.
    if (auto* grid = _calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview")))
        grid->setAccessibleName(shellTexts().pickDate());
    for (auto [name, label] : {std::pair{"qt_calendar_prevmonth", controlNames::previous()},
                               std::pair{"qt_calendar_nextmonth", controlNames::next()}}) {
        if (auto* arrow = _calendar->findChild<QToolButton*>(QLatin1String(name))) {
            arrow->setAccessibleName(label);
            arrow->setToolTip(label);
        }
    }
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
    // Cancel goes straight to close and does not touch the callback, so no day is reported.
    connect(_cancel, &QPushButton::clicked, this, [this] { close(true); });
    connect(_ok, &QPushButton::clicked, this, &DatePickerDialog::confirm);
    connect(_calendar, &QCalendarWidget::selectionChanged, this, &DatePickerDialog::showHeader);
    // The grid sends activated when a day is confirmed in it, for example with Enter. The date it
    // carries is not used, since confirm reads the selected day itself.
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
        const QString font = cssColour(t.fontColor);
        // The numbers pick the arguments, whatever their order in the text: %1 is the primary
        // colour, %2 the font colour, %3 the background, %4 the faint primary for days that cannot
        // be chosen and %5 the faint font colour for a focused button in the navigation bar.
        _calendar->setStyleSheet(
            QStringLiteral(
                "QWidget#qt_calendar_navigationbar { background: %1; }"
                "QCalendarWidget QToolButton { color: %2; background: transparent;"
                " border: none; padding: 4px 8px; }"
                "QCalendarWidget QToolButton:focus { background: %5; border-radius: 6px; }"
                "QCalendarWidget QToolButton::menu-indicator { image: none; }"
                "QCalendarWidget QMenu { background: %3; color: %1; }"
                "QCalendarWidget QSpinBox { background: %3; color: %1; }"
                "QCalendarWidget QAbstractItemView { background: %3; color: %1;"
                " selection-background-color: %1; selection-color: %2; outline: none; }"
                "QCalendarWidget QAbstractItemView:disabled { color: %4; }")
                .arg(prim, font, cssColour(t.background), cssColour(t.primaryAt(0.35)),
                     cssColour(t.fontColorAt(0.2))));
        for (auto [name, glyph] : {std::pair{"qt_calendar_prevmonth", char16_t(0xe5cb)},
                                   std::pair{"qt_calendar_nextmonth", char16_t(0xe5cc)}}) {
            if (auto* arrow = _calendar->findChild<QToolButton*>(QLatin1String(name))) {
                // A tool button shows its icon in preference to its text by default. With the icon
                // cleared it falls back to the text, here a glyph that needs the icon font set
                // below.
                arrow->setIcon(QIcon());
                arrow->setText(QString(QChar(glyph)));
                arrow->setFont(t.iconFont(t.icon.standard));
            }
        }
        _calendar->setFont(t.text(13));
        // The palette repeats the style sheet's main colours for the parts of the calendar that
        // are painted from palette roles.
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
        QTextCharFormat header;
        header.setBackground(t.background);
        header.setForeground(t.primaryAt(0.7));
        _calendar->setHeaderTextFormat(header);
        // Qt's calendar marks Saturday and Sunday in red unless told otherwise; this format gives
        // them the colour of the other days.
        QTextCharFormat weekend;
        weekend.setForeground(t.primary);
        _calendar->setWeekdayTextFormat(Qt::Saturday, weekend);
        _calendar->setWeekdayTextFormat(Qt::Sunday, weekend);
        // The selectionChanged signal is connected after the initial day is set, so the first
        // header text comes from this call and not from the signal.
        showHeader();
    });
    card()->setFixedWidth(360);
}

void DatePickerDialog::showHeader() {
    // In English, 5 March 2024 reads "Tue, 5 Mar". The day and month names follow the default
    // locale, the same one the calendar was given.
    _header->setText(QLocale().toString(_calendar->selectedDate(), QStringLiteral("ddd, d MMM")));
}

void DatePickerDialog::confirm() {
    const QDate day = _calendar->selectedDate();
    // The day and the callback are copied before closing, so nothing after close() reads a member
    // of the dialog. The callback also runs with the overlay already told to close, so it can open
    // another one. An empty callback is skipped.
    auto picked = _onPicked;
    close(false);
    if (picked)
        picked(day);
}

}  // namespace brevola
