#pragma once
// The schedule day's progress: done rows "/" rows, with a check circle that is filled when
// every row is done.

#include "views/task_list/task_list_derivation.h"

#include <QWidget>

namespace brevola {

class DayProgressChip : public QWidget {
    Q_OBJECT
public:
    explicit DayProgressChip(QWidget* parent = nullptr);
    void setProgress(DayProgress progress);
    DayProgress progress() const { return _progress; }
    QString text() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DayProgress _progress;
};

}  // namespace brevola
