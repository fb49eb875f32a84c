#pragma once
// The event editor sheet: a new event (no record) or an edited one. Title, then the row of
// pickers (start date, end date, start time, end time, the reminder of a birthday or a
// meeting), the all-day switch, the type selector and the save button; each section follows
// the editor-form customisation of the event sheet. Saving closes the sheet, then adds or
// updates the event through the events notifier, arms the chosen reminder and counts the save
// for the review prompt. An empty title keeps the sheet open with an error snackbar.

#include "base/date_time.h"
#include "models/events_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QTime>
#include <QWidget>

#include <optional>

class QComboBox;

namespace brevola {

class AppScope;
class TasksBottomSheetContainer;
class TextController;
struct ThemeTokens;

// What the sheet holds, without widgets.
struct EventSheetValues {
    DateTime startDate;
    DateTime endDate;
    EventType type = EventType::event;
    std::optional<QTime> startTime;
    std::optional<QTime> endTime;
    bool allDay = false;
    int reminder = 0;  // 1 when a reminder instant is chosen
    std::optional<DateTime> reminderAt;

    // A new event: today, the current time of day for both times.
    static EventSheetValues forNew(const DateTime& now);
    // An edited event: its dates and type, its times read back; all-day when both are absent.
    static EventSheetValues forEdit(const EventsModel& event, const DateTime& now);

    void pickStartDate(const DateTime& day);
    void pickEndDate(const DateTime& day) { endDate = day; }
    // A birthday turns all-day on; the others keep it.
    void chooseType(EventType chosen);
    void chooseReminder(std::optional<DateTime> when);
    bool oneDayKind() const { return type == EventType::birthday || type == EventType::meeting; }

    // The record saved from the values (the key and id of `base`, when given).
    EventsModel record(const QString& title, const std::optional<EventsModel>& base) const;
};

class EventsBottomsheet : public QWidget {
    Q_OBJECT
public:
    struct Options {
        AppScope* scope = nullptr;
        std::optional<EventsModel> event;  // none: a new event
    };

    explicit EventsBottomsheet(Options options, QWidget* parent = nullptr);
    ~EventsBottomsheet() override;

    // Opens the sheet as a bottom-sheet route over the navigator of context; completes when
    // it has closed. The scope is the current one.
    static QCoro::Task<void> show(QPointer<QWidget> context,
                                  std::optional<EventsModel> event = std::nullopt);
    // The same without waiting.
    static void open(QWidget* context, std::optional<EventsModel> event = std::nullopt);

    const EventSheetValues& values() const { return _values; }
    TextController* titleController() const { return _title; }
    TasksBottomSheetContainer* container() const { return _container; }
    QComboBox* typeSelector() const;

    // What the save button and Enter do.
    void save();
    void chooseType(EventType type);

private:
    void rebuild();
    QWidget* pickerRow(const ThemeTokens& t);
    QWidget* allDayRow(const ThemeTokens& t);
    QWidget* typeRow(const ThemeTokens& t);
    QWidget* saveRow(const ThemeTokens& t);
    void pickTime(bool start);

    QPointer<AppScope> _scope;
    std::optional<EventsModel> _event;
    EventSheetValues _values;
    TextController* _title;
    TasksBottomSheetContainer* _container = nullptr;
    QWidget* _pickers = nullptr;
    QWidget* _allDay = nullptr;
    QWidget* _type = nullptr;
    QWidget* _save = nullptr;
    bool _saving = false;
};

}  // namespace brevola
