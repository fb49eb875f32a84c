/*
 * Builds a scrollable grid with one button per entry, all in the constructor, and keeps no state
 * of its own. A click pops the navigator with the entry's index as a `QVariant`, so whoever opened
 * the picker must map that index back to its own list.
 */
#include "views/task_list/calendar_picker.h"

#include "shell/navigator.h"
#include "widgets/themed.h"

#include <QGridLayout>
#include <QPushButton>
#include <QScrollArea>

namespace brevola {

CalendarPicker::CalendarPicker(QStringList entries, int focus, QColor colour, QColor textColour,
                               QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("calendarPicker"));
    const ThemeTokens& t = Themes::tokens();
    setFixedSize(300, 300);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, t.background);
    setPalette(p);
    auto* scroll = new QScrollArea(this);
    scroll->setGeometry(rect());
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Has no parent until `setWidget` below hands it to the scroll area, which then owns it and
    // its buttons.
    auto* inner = new QWidget;
    auto* grid = new QGridLayout(inner);
    grid->setSpacing(10);
    grid->setContentsMargins(10, 10, 10, 10);
    for (int i = 0; i < entries.size(); ++i) {
        auto* button = new QPushButton(entries[i], inner);
        button->setAccessibleName(entries[i]);
        button->setFont(t.text(14, i == focus ? 700 : 500));
        button->setMinimumHeight(t.scaled(40));
        const QColor fill = i == focus ? colour : Qt::transparent;
        const QColor text = i == focus ? textColour : colour;
        button->setStyleSheet(
            QStringLiteral("QPushButton{background:%1;color:%2;border:1px solid %3;"
                           "border-radius:18px;}QPushButton:focus{border:2px solid %3;}")
                .arg(cssColour(fill), cssColour(text), cssColour(colour)));
        connect(button, &QPushButton::clicked, this, [this, i] {
            if (Navigator* nav = Navigator::of(this))
                nav->pop(QVariant(i));
        });
        // Fills row by row: entry 7 goes to row 2, column 1.
        grid->addWidget(button, i / 3, i % 3);
        // Keyboard focus given to the picker goes to this button. A `focus` outside the list
        // matches no entry, so nothing is filled and no proxy is set.
        if (i == focus)
            setFocusProxy(button);
    }
    scroll->setWidget(inner);
}

}  // namespace brevola
