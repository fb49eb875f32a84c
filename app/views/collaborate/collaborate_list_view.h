#pragma once
// One tab of the shared-items page: the tab's query (loaded once, again on refresh or while
// it is empty), the records of the chosen kind that match the search, shown as cards in a
// list view painted by a delegate; the pencil loader while loading, else the empty state.
// A card: the done box (tasks) or the kind's icon, the title, "To ..." or "From ...", and
// delete (Sent) or leave (Received). Keys on a card: Enter opens, Space ticks a task,
// Delete deletes or leaves; F5 reloads (the pull-down of a touch screen).

#include "services/collaboration/collaboration_session.h"

#include <QAbstractListModel>
#include <QHash>
#include <QListView>
#include <QPointer>
#include <QStyledItemDelegate>

#include <memory>

class QStackedWidget;

namespace brevola {

class PencilEmptyState;
class ScheduledAnimation;
class PencilLoader;

class CollaborateCardModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Roles { RecordRole = Qt::UserRole + 1, DoneRole };

    explicit CollaborateCardModel(int tabIndex, QObject* parent = nullptr)
        : QAbstractListModel(parent), _tabIndex(tabIndex) {}

    void setRecords(QList<CollaborateModel> records);
    const QList<CollaborateModel>& records() const { return _records; }
    // The card's own done flag, taken from the record when the card is first shown.
    bool done(const CollaborateModel& record) const;
    // Sets the flag; the card's box cross-fades to it over 500 ms.
    void setDone(const QString& id, bool done);
    // How far the box has faded to the card's flag: 1 once settled.
    double doneShown(const CollaborateModel& record) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // "To a, b" (Sent) or "From x" (Received).
    QString subtitle(const CollaborateModel& record) const;

private:
    int _tabIndex;
    QList<CollaborateModel> _records;
    void changed(const QString& id);

    QHash<QString, bool> _done;
    QHash<QString, QPointer<ScheduledAnimation>> _fades;
};

class CollaborateCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum class Part { box, body, trailing };
    explicit CollaborateCardDelegate(int tabIndex, QObject* parent = nullptr)
        : QStyledItemDelegate(parent), _tabIndex(tabIndex) {}

    static Part partAt(const QRect& card, const QPoint& at);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int _tabIndex;
};

class CollaborateListView : public QWidget {
    Q_OBJECT
public:
    CollaborateListView(std::shared_ptr<CollaborationSession> session, int tabIndex,
                        QWidget* parent = nullptr);

    int tabIndex() const { return _tabIndex; }
    void setFilter(CollaborateType type, QString search);

    // The load of the tab: nothing while one runs; a loaded non-empty list only hides the
    // spinner; else the query.
    void loadData();
    void refresh();

    bool spinner() const { return _spinner; }
    bool loaded() const { return _loaded; }
    int queries() const { return _queries; }
    const QList<CollaborateModel>& records() const { return _records; }
    QList<CollaborateModel> shown() const { return _model->records(); }
    QListView* view() const { return _view; }
    CollaborateCardModel* model() const { return _model; }
    QWidget* emptyState() const;

    // The card actions (also what clicks and keys on a card do).
    void toggleDone(int row);
    void deleteOrLeave(int row);
    void open(int row);

    static QList<CollaborateModel> filter(const QList<CollaborateModel>& records,
                                          CollaborateType type, const QString& search);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showState();
    QCoro::Task<void> runLoad();
    QCoro::Task<void> runDeleteOrLeave(CollaborateModel record);
    QCoro::Task<void> runOpen(CollaborateModel record);

    std::shared_ptr<CollaborationSession> _session;
    int _tabIndex;
    CollaborateType _type = CollaborateType::task;
    QString _search;
    QList<CollaborateModel> _records;
    bool _spinner = true;
    bool _loaded = false;
    bool _loading = false;
    int _queries = 0;
    QStackedWidget* _stack = nullptr;
    PencilLoader* _loader = nullptr;
    QListView* _view = nullptr;
    CollaborateCardModel* _model = nullptr;
    PencilEmptyState* _empty = nullptr;
};

}  // namespace brevola
