#pragma once
// The grid of note cards (the notes section's tabs and the category page): the notifier's
// notes filtered by the title search, the favourite tab and a category, sorted by the tab's
// order field (equal numbers: the newer first), in two columns of cards 0.7 as wide as high.
// Cards are rows of one model painted by NoteItemDelegate. A press on a card opens the note
// page, its two buttons edit (the sheet) and delete (with the notifier's undo). From the
// keyboard: arrows move, Enter opens, F2 edits, Delete deletes, Ctrl+arrows move the card
// (Alt too); a press held 500 ms lifts a card that drops where it is let go. A screen reader
// finds each card with its edit and delete buttons; the card's press opens it.

#include "models/categories_model.h"
#include "models/note_model.h"
#include "view_models/record_list_model.h"
#include "widgets/accessibility/painted_rows.h"

#include <QListView>
#include <QWidget>

#include <functional>
#include <optional>

class QStackedLayout;

namespace brevola {

class AppScope;
class NoteItemDelegate;
class PencilEmptyState;
class Timer;

class NotesGridView : public QListView, public PaintedRows {
    Q_OBJECT
    Q_PROPERTY(bool reorderDragging READ dragging)  // see reorder_drag.h
public:
    struct Actions {
        std::function<void(int row)> open;
        std::function<void(int row)> edit;
        std::function<void(int row)> remove;
        std::function<void(int from, int to)> move;  // to: the row it takes
    };
    NotesGridView(Actions actions, QWidget* parent = nullptr);

    int dragRow() const { return _dragRow; }
    bool dragging() const { return _dragRow >= 0; }
    void layoutCards();

    qint64 rowKey(int row) const override;
    int rowOfKey(qint64 key) const override;
    QList<Part> rowParts(int row) const override;
    void runRowPart(int row, int part) override;
    int focusedRowPart(int) const override { return -1; }
    QStringList rowActions(int row) const override;
    void runRowAction(int row, const QString& action) override;
    std::optional<bool> rowExpanded(int) const override { return std::nullopt; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Actions _actions;
    Timer* _press;
    int _pressRow = -1;
    int _dragRow = -1;
    int _overRow = -1;
};

class Notes : public QWidget {
    Q_OBJECT
public:
    struct Options {
        std::function<QString()> heading;
        std::function<QString()> search;  // the app bar's search text
        int tab = 0;                      // 0 all notes, 1 favourites
        std::optional<CategoriesModel> category;
    };

    Notes(AppScope* scope, Options options, QWidget* parent = nullptr);

    // The shown notes of a list, in order.
    static QList<NoteModel> derive(const QList<NoteModel>& notes, const QString& search, int tab,
                                   const std::optional<QString>& category);
    void refresh();

    NotesGridView* view() const { return _view; }
    RecordListModel<NoteModel>* model() const { return _model; }
    PencilEmptyState* emptyState() const { return _empty; }
    bool showsEmptyState() const;

    // Moves a shown card and stores the new order under the tab's field.
    void reorder(int from, int to);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void openNote(const NoteModel& note);

    AppScope* _scope;
    Options _options;
    RecordListModel<NoteModel>* _model;
    NotesGridView* _view;
    NoteItemDelegate* _delegate;
    PencilEmptyState* _empty = nullptr;
    QStackedLayout* _stack;
    bool _loaded = false;
};

}  // namespace brevola
