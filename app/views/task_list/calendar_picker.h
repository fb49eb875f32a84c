#pragma once
// The year and month pickers of the month calendar: a 300 x 300 box with a grid of three
// columns, the focus entry filled with the calendar's colour; a tap closes the dialog with
// the entry's index.

#include <QColor>
#include <QStringList>
#include <QWidget>

namespace brevola {

class CalendarPicker : public QWidget {
    Q_OBJECT
public:
    CalendarPicker(QStringList entries, int focus, QColor colour, QColor textColour,
                   QWidget* parent = nullptr);
};

}  // namespace brevola
