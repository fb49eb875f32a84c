#pragma once
// The column of list cards: a reorderable list (a press held 500 ms lifts a card, Ctrl+Up/Down
// moves it) whose collapsed cards are painted by ListCardDelegate; an expanded card is a
// ListCardExpansion placed over its row (for a screen reader: the row's one child). While
// `reorderBlocked` says so (a search is typed), long presses and the move keys do nothing. Enter or
// Space on a card expands or collapses it.

#include "models/list_model.h"
#include "view_models/record_list_model.h"
#include "views/lists/list_card_expansion.h"
#include "widgets/accessibility/painted_rows.h"
#include "widgets/app_reorderable_list_view.h"

#include <QStyledItemDelegate>

#include <functional>

namespace brevola {

class ListCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    struct Source {
        std::function<ListCardContent(int row)> content;
        std::function<int(int row)> expandedHeight;  // 0: collapsed
    };
    explicit ListCardDelegate(Source source, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void rowChanged(const QModelIndex& index) { Q_EMIT sizeHintChanged(index); }

private:
    Source _source;
};

class ListCardsView : public AppReorderableListView, public PaintedRows {
    Q_OBJECT
public:
    ListCardsView(QAbstractItemModel* model, std::function<void(int, int)> onReorder,
                  std::function<bool()> reorderBlocked, std::function<void(int row)> toggle,
                  QWidget* parent = nullptr);

    qint64 rowKey(int row) const override;
    int rowOfKey(qint64 key) const override;
    QList<Part> rowParts(int row) const override;
    void runRowPart(int, int) override {}  // the open card's controls act themselves
    int focusedRowPart(int) const override { return -1; }
    QStringList rowActions(int row) const override;
    void runRowAction(int row, const QString& action) override;
    std::optional<bool> rowExpanded(int row) const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<bool()> _blocked;
    std::function<void(int)> _toggle;
    int _pressRow = -1;
};

}  // namespace brevola
