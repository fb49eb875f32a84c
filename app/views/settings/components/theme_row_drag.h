#pragma once
// The long-press drag of the saved-theme rows: a press held on a row's header for the long
// press moves the row with the pointer. The row being moved is dimmed, a line in the primary
// colour marks the gap it would drop into, and the release reports (old position, gap) with
// the gap counted before the move, as the keyboard's Ctrl+Up / Ctrl+Down do. A release into
// the row's own place changes nothing; a pointer that moves before the press is long makes
// no drag, and a press released before then stays a click.

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>

class QWidget;

namespace brevola {

class Timer;

class ThemeRowDrag : public QObject {
    Q_OBJECT
public:
    ThemeRowDrag(QWidget* area, std::function<void(int from, int gap)> onReorder);

    // The rows as laid out in `area`, top to bottom, and the header of each (after every
    // rebuild: a drag in flight ends without a drop).
    void setRows(QList<QWidget*> rows, QList<QWidget*> headers);

    bool dragging() const { return _dragRow >= 0; }
    int dropGap() const { return _dropGap; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startDrag();
    void endDrag(bool drop);
    void follow(const QPoint& globalPos);
    int gapAt(int y) const;

    QPointer<QWidget> _area;
    std::function<void(int, int)> _onReorder;
    QList<QPointer<QWidget>> _rows;
    QList<QPointer<QWidget>> _headers;
    Timer* _pressTimer;
    QWidget* _line;
    int _pressRow = -1;
    QPoint _pressPos;
    QPoint _pointer;
    int _dragRow = -1;
    int _dropGap = -1;
};

}  // namespace brevola
