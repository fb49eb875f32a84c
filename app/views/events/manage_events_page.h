#pragma once
// The manage-events page: every event with a filter (upcoming, past, all), a title search and
// month headers; a click opens an event in the sheet (or, while some are selected, toggles
// it), a long press or Space toggles it. While nothing is selected each row has a delete
// button and the menu offers to delete all past events; with a selection the bar shows the
// count, "Select all" and "Delete". Every deletion asks first and drops the event's reminder.
// Back (and Escape) with a selection clears it instead of leaving.

#include "base/date_time.h"
#include "models/events_model.h"
#include "shell/page.h"
#include "views/events/event_rules.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QSet>

#include <array>

class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;
class QToolButton;

namespace brevola {

class AppScope;
class ScheduledAnimation;
class SelectableChip;

// The rows of the page: a month header before the first event of each month.
class ManageEventsModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        IsHeaderRole = Qt::UserRole + 1,
        SubtitleRole,
        SelectedRole,
        PastRole,
        TypeRole,
        SelectedAmountRole  // 0 to 1: a change of the selection animates over 150 ms
    };
    struct Row {
        bool header = false;
        QString text;  // the header text or the title
        QString subtitle;
        std::optional<EventsModel> event;
        bool selected = false;
        bool past = false;
    };
    using QAbstractListModel::QAbstractListModel;

    void setRows(QList<Row> rows);
    const Row& row(int index) const { return _rows[index]; }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void changed(qint64 eventId);
    double selectedAmount(const Row& row) const;

    QList<Row> _rows;
    QHash<qint64, QPointer<ScheduledAnimation>> _fades;  // by event id
};

class ManageEventsPage : public Page {
    Q_OBJECT
public:
    explicit ManageEventsPage(AppScope* scope, QWidget* parent = nullptr);

    EventsFilter filter() const { return _filter; }
    void setFilter(EventsFilter filter);
    const QSet<qint64>& selection() const { return _selection; }
    QList<EventsModel> shownEvents() const { return _visible; }
    ManageEventsModel* model() const { return _model; }
    QListView* list() const { return _list; }
    QLineEdit* searchField() const { return _search; }
    QToolButton* menuButton() const { return _menuButton; }
    QMenu* menu() const { return _menu; }
    QPushButton* selectAllButton() const { return _selectAll; }
    QPushButton* deleteSelectedButton() const { return _deleteSelected; }
    QToolButton* backButton() const { return _back; }
    SelectableChip* chip(int index) const { return _chips[index]; }
    QLabel* titleLabel() const { return _title; }

    // What a click, a long press and a row's delete button do.
    void tapRow(int row);
    void toggleRow(int row);
    void deleteRow(int row);
    void selectAll();
    void clearSelection();
    void deleteSelected();
    void deletePast();
    void goBack();

    void applyTheme(const ThemeTokens& tokens) override;
    void retranslate() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void rebuildChips();
    QCoro::Task<void> confirmAndDelete(QList<EventsModel> events, bool clearAfter);
    QCoro::Task<void> loadOnce();

    QPointer<AppScope> _scope;
    EventsFilter _filter = EventsFilter::upcoming;
    QSet<qint64> _selection;
    QList<EventsModel> _visible;
    bool _loaded = false;
    QToolButton* _back;
    QLabel* _title;
    QToolButton* _menuButton;
    QMenu* _menu;
    QToolButton* _clear;
    QPushButton* _selectAll;
    QPushButton* _deleteSelected;
    QWidget* _chipRow;
    std::array<SelectableChip*, 3> _chips{};
    QLineEdit* _search;
    QToolButton* _clearSearch;
    QListView* _list;
    ManageEventsModel* _model;
    QWidget* _empty;
    QWidget* _body;
};

}  // namespace brevola
