#include "views/home_pages/home/home_probe.h"

#include "base/scheduler.h"
#include "services/debug_console.h"
#include "views/home_pages/home/home.h"
#include "views/task_list/task_list_view.h"
#include "views/task_list/task_rows_model.h"
#include "views/task_list/tasks_stream_builder.h"
#include "widgets/text_controller.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QScrollBar>

#include <algorithm>

namespace brevola {
namespace {

QString residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return QStringLiteral("0");
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return QString::fromLatin1(line.mid(6).trimmed().split(' ').value(0));
    }
    return QStringLiteral("0");
}

double elapsedMs(const QElapsedTimer& t) {
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

}  // namespace

bool HomeProbe::enabled() {
    return qEnvironmentVariableIntValue("BREVOLA_HOME_PROBE") == 1;
}

void HomeProbe::watch(Home* home) {
    new HomeProbe(home);
}

HomeProbe::HomeProbe(Home* home) : QObject(home), _home(home) {
    home->tab(0)->listView()->viewport()->installEventFilter(this);
}

bool HomeProbe::eventFilter(QObject* watched, QEvent* event) {
    if (!_filled && event->type() == QEvent::Paint && _home &&
        _home->tab(0)->rowsModel()->rowCount() > 0) {
        _filled = true;
        watched->removeEventFilter(this);
        // After this paint has been handed on.
        Scheduler::current().callLater(Scheduler::Ms(0), this, [this] {
            debugPrint(QStringLiteral("[home] filled frame rss_kb=") + residentKb());
            // The interactions start as a user's would, a moment after the frame is up.
            Scheduler::current().callLater(kSettle, this, [this] { measure(); });
        });
    }
    return QObject::eventFilter(watched, event);
}

void HomeProbe::measure() {
    if (!_home)
        return;
    QWidget* window = _home->window();
    QElapsedTimer clock;
    // Tab switches: the new list derived, laid out and drawn.
    double worstTab = 0;
    QString eachTab;
    for (int tab : {1, 2, 3, 0, 2, 1, 0}) {
        clock.start();
        _home->setCurrentTab(tab);
        window->repaint();
        const double ms = elapsedMs(clock);
        worstTab = std::max(worstTab, ms);
        eachTab += QStringLiteral(" tab%1=%2").arg(tab).arg(ms, 0, 'f', 1);
    }
    debugPrint(QStringLiteral("[home] tab_switch_max_ms=") + QString::number(worstTab, 'f', 2) +
               eachTab);
    // Search keystrokes, one letter at a time, then deleted again.
    const QString typed = QStringLiteral("task 12");
    double worstKey = 0;
    QString eachKey;
    for (int i = 1; i <= typed.size() * 2; ++i) {
        const int length = i <= typed.size() ? i : typed.size() * 2 - i;
        clock.start();
        _home->searchText()->setText(typed.left(length));
        // The list lays out new rows from a zero timer and asks for its repaint from there, as
        // after a real keystroke: one turn of the loop, then the frame drawn at once.
        QCoreApplication::processEvents();
        window->repaint();
        const double ms = elapsedMs(clock);
        worstKey = std::max(worstKey, ms);
        eachKey += QStringLiteral(" %1").arg(ms, 0, 'f', 1);
    }
    debugPrint(QStringLiteral("[home] search_key_max_ms=") + QString::number(worstKey, 'f', 2) +
               QStringLiteral(" keys=") +
               eachKey.trimmed().replace(QLatin1Char(' '), QLatin1Char(',')));
    // Scrolling the all-tasks list from top to bottom, a third of the view per frame.
    TaskListView* list = _home->tab(0)->listView();
    QScrollBar* bar = list->verticalScrollBar();
    bar->setValue(0);
    window->repaint();
    double worstFrame = 0;
    int frames = 0;
    int over16 = 0;
    const int step = std::max(1, list->viewport()->height() / 3);
    for (int value = step; value <= bar->maximum() + step; value += step) {
        clock.start();
        bar->setValue(std::min(value, bar->maximum()));
        list->viewport()->repaint();
        const double ms = elapsedMs(clock);
        worstFrame = std::max(worstFrame, ms);
        over16 += ms > 16.0 ? 1 : 0;
        ++frames;
    }
    debugPrint(QStringLiteral("[home] scroll_frames=") + QString::number(frames) +
               QStringLiteral(" scroll_frame_max_ms=") + QString::number(worstFrame, 'f', 2) +
               QStringLiteral(" scroll_frames_over_16ms=") + QString::number(over16) +
               QStringLiteral(" rows=") + QString::number(_home->tab(0)->rowsModel()->rowCount()));
    debugPrint(QStringLiteral("[home] done rss_kb=") + residentKb());
    QCoreApplication::quit();
}

}  // namespace brevola
