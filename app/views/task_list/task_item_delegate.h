#pragma once
// Paints the task rows of a list: the card in the primary colour at the tile opacity with the
// done box, the title (struck through while done) and the repeat and alarm marks; expanded,
// the description, the steps with their done circles, the add-step field's place, the days
// remaining, the creation date and the action bar (Open, add step, favourite, edit, delete).
// One delegate paints every row: the rows cost what is on screen. The same geometry serves
// painting and the list's hit tests.

#include "models/task_model.h"
#include "models/task_step_model.h"
#include "view_models/record_list_model.h"

#include <QFont>
#include <QList>
#include <QRect>
#include <QStyledItemDelegate>

#include <array>
#include <optional>

namespace brevola {

class SharedPreferencesService;
class TaskRowStates;
struct TaskRowState;
struct ThemeTokens;

enum class RowPart {
    none,
    card,
    doneBox,
    expand,
    description,
    step,
    open,
    addStep,
    favorite,
    edit,
    remove
};

struct RowHit {
    RowPart part = RowPart::none;
    int step = -1;  // for RowPart::step
    friend bool operator==(const RowHit&, const RowHit&) = default;
};

struct TaskRowGeometry {
    QRect card;
    QRect doneBox;
    QRect title;
    QRect marks;   // the repeat and alarm marks after the title
    QRect expand;  // the arrow at the end of the tile
    QRect description;
    QList<QRect> steps;        // the text of each step
    QList<QRect> stepCircles;  // its done circle (the tap area)
    QRect addStepField;        // while the step editor is open
    QRect daysLine;
    QRect createdLine;
    QRect openPill;
    std::array<QRect, 4> slots{};  // add step, favourite, edit, delete
};

class TaskItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TaskItemDelegate(const RecordListModel<TaskModel>* model, TaskRowStates* states,
                     std::shared_ptr<SharedPreferencesService> prefs, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Whether the row shows the alarm mark: a reminder is kept for the task and its due day
    // is not before today.
    bool showsAlarm(const TaskModel& task) const;
    // rect: the row's rectangle in the view.
    TaskRowGeometry geometry(const QRect& rect, const TaskModel& task) const;
    RowHit hitTest(const QRect& rect, const QModelIndex& index, const QPoint& at) const;

    // The parts the keyboard walks with Left and Right, in order: the done box, the arrow and,
    // while the row is open, each step's circle, Open, add step, favourite, edit and delete.
    QList<RowHit> keyboardParts(const TaskModel& task) const;
    // The part the keyboard is on in the row of `task` (none: the row itself).
    void setFocusedPart(std::optional<qint64> taskId, std::optional<RowHit> part);
    std::optional<RowHit> focusedPart(qint64 taskId) const;
    // What a screen reader reads for a part.
    QString partName(const TaskModel& task, RowHit part) const;
    // Where a part is (the keyboard's ring, the screen reader's rectangle).
    static QRect partRect(const TaskRowGeometry& g, RowHit part);

    // The task whose step editor is open (its field is placed over addStepField).
    void setStepEditorTask(std::optional<qint64> id) { _stepEditorTask = id; }
    std::optional<qint64> stepEditorTask() const { return _stepEditorTask; }

private:
    int collapsedHeight(const ThemeTokens& t) const;

    const RecordListModel<TaskModel>* _model;
    TaskRowStates* _states;
    std::shared_ptr<SharedPreferencesService> _prefs;
    std::optional<qint64> _stepEditorTask;
    std::optional<qint64> _focusedTask;
    std::optional<RowHit> _focusedPart;
    mutable int _collapsedHeight = -1;
    mutable int _collapsedVersion = -1;
    mutable QFont _collapsedFont;
};

}  // namespace brevola
