#pragma once
// The ring chart of a repeating task's completion: one round-ended bar over a faint track,
// starting at the right and running clockwise, with the percentage in its centre. The bar
// grows to its value over 1.5 s on the scheduler.

#include <QWidget>

namespace brevola {

class ScheduledAnimation;

class ProgressRing : public QWidget {
    Q_OBJECT
public:
    explicit ProgressRing(QWidget* parent = nullptr);

    void setValue(int done, int total);
    int done() const { return _done; }
    int total() const { return _total; }
    // "36%": the ratio times 100, halves away from zero.
    QString centreText() const;
    static QString percentText(double ratio);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int _done = 0;
    int _total = 0;
    ScheduledAnimation* _grow;
};

}  // namespace brevola
