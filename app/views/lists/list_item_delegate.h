#pragma once
// Paints the item rows of an expanded list card: the hand-drawn box, the item's text (struck
// through when done; its links bold and underlined) over a thin rule, and the pencil that
// edits it; a row being swiped slides over the delete background. One geometry serves the
// painting and the hit tests of ListItemsView.

#include "models/list_item_model.h"
#include "view_models/record_list_model.h"
#include "widgets/parsed_text.h"

#include <QStyledItemDelegate>

#include <functional>

namespace brevola {

class ListItemTicks;

class ListItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    ListItemDelegate(RecordListModel<ListItemModel>* model, ListItemTicks* ticks,
                     QObject* parent = nullptr);

    static int boxSize();  // 25, 48 with larger tap targets
    static int rowHeight();
    static QRect boxRect(const QRect& row);
    static QRect editRect(const QRect& row);
    static QRect textRect(const QRect& row);
    // The link under a point of the row's text, as (kind, matched text); none: plain text.
    static std::optional<std::pair<ParsedType, QString>> linkAt(const QString& text,
                                                                const QRect& row, QPoint pos);

    // The row being swiped and how far (negative: toward the start).
    void setSwipe(int row, int offset);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    RecordListModel<ListItemModel>* _model;
    ListItemTicks* _ticks;
    int _swipeRow = -1;
    int _swipeOffset = 0;
};

}  // namespace brevola
