#pragma once
// The rows of the checklist page: a model over the notifier's items whose text is edited in
// place, and the delegate that paints a row (the leading toggle, the text struck through when
// done, the open-link icon, the handle), hit-tests it and edits the text in a 1 to 5 line
// field. The texts typed in place belong to the page's form (fieldText / setFieldText).

#include "models/list_item_model.h"
#include "themes/theme_tokens.h"
#include "view_models/record_list_model.h"

#include <QPlainTextEdit>
#include <QStyledItemDelegate>

#include <functional>

namespace brevola {

class ListItemsModel : public RecordListModel<ListItemModel> {
public:
    using RecordListModel<ListItemModel>::RecordListModel;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
};

enum class ListRowPart { none, leading, text, link, handle };

struct ListRowGeometry {
    QRect card;
    QRect leading;
    QRect text;
    QRect link;  // empty when the text is not a link
    QRect handle;
};

// The field of one item: Enter submits (the page decides), Shift+Enter breaks the line.
class ListItemEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr int kMaxLines = 5;
    explicit ListItemEditor(QWidget* parent = nullptr);

Q_SIGNALS:
    void submitted();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class ChecklistItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    struct Host {
        std::function<bool()> selecting;
        std::function<bool(const ListItemModel&)> isSelected;
        std::function<QString(const ListItemModel&)> fieldText;
        std::function<void(const ListItemModel&, const QString&)> setFieldText;
        std::function<void(const ListItemModel&, const QString&)> submit;
        std::function<void(const ListItemModel&)> toggleLeading;
        std::function<void(const ListItemModel&)> openLink;
    };

    ChecklistItemDelegate(const ListItemsModel* model, Host host, QObject* parent = nullptr);

    ListRowGeometry geometry(const QRect& row, const ListItemModel& item) const;
    ListRowPart partAt(const QRect& row, const ListItemModel& item, const QPoint& pos) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    // Escape in a field keeps what was typed and goes on to the page, which leaves and saves.
    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    int textHeight(const QString& text, int width) const;

    const ListItemsModel* _model;
    Host _host;
};

}  // namespace brevola
