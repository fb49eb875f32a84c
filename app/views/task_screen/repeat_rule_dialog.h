#pragma once
// The repeat-rule dialog: six presets, a custom editor for every field of the rule, a
// reminder time with lead days, the start and end of the repetition, a one-line summary with
// the next two dates, and None / Cancel / Save. It edits values in memory only: Save hands
// back the rule, None no rule (both with the start and end); Cancel and dismissing hand back
// nothing. Shown as a dialog route of the navigator.

#include "base/date_time.h"
#include "models/repeat_rule.h"
#include "views/task_screen/repeat_rule_editor_state.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace brevola {

struct ThemeTokens;

class RepeatRuleDialog : public QWidget {
    Q_OBJECT
public:
    using OnSave =
        std::function<void(std::optional<RepeatRule>, DateTime, std::optional<DateTime>)>;

    RepeatRuleDialog(std::optional<RepeatRule> rule, DateTime from, std::optional<DateTime> until,
                     OnSave onSave, QWidget* parent = nullptr);

    // Opens the dialog over the navigator of context and waits until it has closed.
    static QCoro::Task<void> show(QPointer<QWidget> context, std::optional<RepeatRule> rule,
                                  DateTime from, std::optional<DateTime> until, OnSave onSave);

    const RepeatRuleEditorState& state() const { return _state; }
    // The summary line as shown.
    QString summary() const;
    QPushButton* saveButton() const { return _save; }

    void save();
    void none();
    void cancel();

    QSize sizeHint() const override;

    // Shown while a stored end lies before the start (Save is off until it is changed).
    static QString endBeforeStartMessage();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void change(const std::function<void(RepeatRuleEditorState&)>& edit);
    void rebuild();
    void closeSelf();
    QString presetLabel(const QString& key) const;
    QString unitLabel(RepeatFrequency frequency) const;

    // Built anew at every change.
    void addPresets(QVBoxLayout* column, const ThemeTokens& t);
    QWidget* customBlock(const ThemeTokens& t);
    QWidget* weeklyBlock(const ThemeTokens& t);
    QWidget* monthlyBlock(const ThemeTokens& t);
    QWidget* yearlyBlock(const ThemeTokens& t);
    void addReminder(QVBoxLayout* column, const ThemeTokens& t);
    void addEnds(QVBoxLayout* column, const ThemeTokens& t);
    void addButtons(QVBoxLayout* column, const ThemeTokens& t);

    void pickStart();
    void pickUntil();
    void pickTime();

    RepeatRuleEditorState _state;
    OnSave _onSave;
    bool _done = false;
    QScrollArea* _scroll = nullptr;
    QPointer<QWidget> _content;
    QLabel* _summary = nullptr;
    QPushButton* _save = nullptr;
};

}  // namespace brevola
