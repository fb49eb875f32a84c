#pragma once
// Figures of the home frame for the benchmark, on when BREVOLA_HOME_PROBE=1: once the
// all-tasks list shows its rows and has been drawn it prints "[home] filled frame" with the
// resident memory, then times a switch to each tab, search keystrokes and a scroll of the
// all-tasks list from top to bottom (each step one frame drawn at once), prints the figures
// and quits.

#include <QObject>
#include <QPointer>

namespace brevola {

class Home;

class HomeProbe : public QObject {
    Q_OBJECT
public:
    static bool enabled();
    static void watch(Home* home);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit HomeProbe(Home* home);
    void measure();

    QPointer<Home> _home;
    bool _filled = false;
};

}  // namespace brevola
