#pragma once
// Paints the task rows of a list: the card in the primary colour at the tile opacity with the
// done box, the title (struck through while done; its links bold and underlined) and the
// repeat and alarm marks; expanded, the description (at most 100 high, scrolled, with links),
// the steps with their done circles (at most 150 high, scrolled), the add-step field's place
// and its add button, the picture with its remove button, the days remaining, the creation
// date and the action bar (Open, add step, favourite, edit, delete), whose slots show their
// names on hover. One delegate paints every row: the rows cost what is on screen. The same
// geometry serves painting and the list's hit tests.

#include "models/task_model.h"
#include "models/task_step_model.h"
#include "view_models/record_list_model.h"
#include "widgets/link_text_layout.h"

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
    remove,
    titleLink,        // a link of the title (index: which)
    descriptionLink,  // a link of the description (index: which)
    deleteStep,       // deletes a step (swipe, double tap, or the keyboard)
    addStepButton,    // the add button beside the add-step field
    removePicture
};

struct RowHit {
    RowPart part = RowPart::none;
    int step = -1;  // for the step parts: the step's position; for the links: which link
    friend bool operator==(const RowHit&, const RowHit&) = default;
};

struct TaskRowGeometry {
    QRect card;
    QRect doneBox;
    QRect title;
    QRect marks;                 // the repeat and alarm marks after the title
    QRect expand;                // the arrow at the end of the tile
    QRect description;           // the shown part of the description
    int descriptionContent = 0;  // the whole description's height
    QRect stepsBlock;            // the shown part of the steps
    int stepsContent = 0;        // all steps' height
    QList<QRect> steps;          // the text of each step (may lie outside the block)
    QList<QRect> stepCircles;    // its done circle (the tap area)
    QRect addStepField;          // while the step editor is open
    QRect addStepButton;
    QRect picture;
    QRect removePicture;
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
    // Hover: the name of the action slot, button or link under the pointer.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // Whether the row shows the alarm mark: a reminder is kept for the task and its due day
    // is not before today.
    bool showsAlarm(const TaskModel& task) const;
    // rect: the row's rectangle in the view.
    TaskRowGeometry geometry(const QRect& rect, const TaskModel& task) const;
    RowHit hitTest(const QRect& rect, const QModelIndex& index, const QPoint& at) const;

    // The parts the keyboard walks with Left and Right, in order: the done box, the title's
    // links, the arrow and, while the row is open, the description's links, each step's
    // circle and its delete, the add button of an open add-step field, the picture's remove
    // button, Open, add step, favourite, edit and delete.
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

    // The links of a task's title and description, in order.
    static QList<TextLink> titleLinks(const TaskModel& task);
    static QList<TextLink> descriptionLinks(const TaskModel& task);
    // A step swiped toward the start by `offset` (0: none), and a step lifted by a long press
    // and held at `y` (view coordinates) over its steps block.
    void setStepSwipe(std::optional<qint64> taskId, int step, int offset);
    void setStepDrag(std::optional<qint64> taskId, int step, int y);
    // Where a lifted step would land for a pointer at `y`: a position 0..count, counting the
    // lifted step as the list views do.
    int stepDropPosition(const TaskRowGeometry& g, int y) const;

private:
    int collapsedHeight(const ThemeTokens& t) const;
    void paintExpanded(QPainter* p, const TaskModel& task, TaskRowState& state,
                       const TaskRowGeometry& g) const;
    void paintSteps(QPainter* p, const TaskModel& task, const TaskRowGeometry& g) const;

    const RecordListModel<TaskModel>* _model;
    TaskRowStates* _states;
    std::shared_ptr<SharedPreferencesService> _prefs;
    std::optional<qint64> _stepEditorTask;
    std::optional<qint64> _focusedTask;
    std::optional<RowHit> _focusedPart;
    std::optional<qint64> _swipeTask;
    int _swipeStep = -1;
    int _swipeOffset = 0;
    std::optional<qint64> _dragTask;
    int _dragStep = -1;
    int _dragY = 0;
    mutable int _collapsedHeight = -1;
    mutable int _collapsedVersion = -1;
    mutable QFont _collapsedFont;
};

}  // namespace brevola
