#pragma once
// Paints a note card (NoteItem): the canvas colour when the note has one, else the theme's
// card look; the title, the delete and edit buttons at the top and below them a read-only
// preview of the body, or "Tap to edit Note content." without one. Previews are decoded once
// per body and kept while the body stays the same; a body that does not decode is printed
// ("Error parsing JSON: ...") and the card shows no preview. A tap on a link of the preview
// opens the link (linkAt).

#include "models/note_model.h"
#include "view_models/record_list_model.h"

#include <QHash>
#include <QStyledItemDelegate>

#include <memory>

class QTextDocument;

namespace brevola {

class NoteItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum class Part { card, remove, edit };

    explicit NoteItemDelegate(const RecordListModel<NoteModel>* model, QObject* parent = nullptr)
        : QStyledItemDelegate(parent), _model(model) {}

    static QRect cardRect(const QRect& cell);
    static QRect removeRect(const QRect& cell);
    static QRect editRect(const QRect& cell);
    static Part partAt(const QRect& cell, const QPoint& pos);
    // The address of the preview's link under `pos`, or empty.
    QString linkAt(const QRect& cell, const NoteModel& note, QPoint pos) const;

    const NoteModel& noteAt(int row) const { return _model->recordAt(row); }
    // The preview of a note; none when the body is empty or does not decode.
    QTextDocument* preview(const NoteModel& note) const;

    // Every card fills one cell of the grid.
    void setCellSize(QSize size) { _cell = size; }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return _cell; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    static QRect titleRect(const QRect& cell);
    static QRect bodyRect(const QRect& cell, const NoteModel& note);
    QTextDocument* laidOutPreview(const NoteModel& note, const QRect& body) const;

    struct Cached {
        QString body;
        std::shared_ptr<QTextDocument> document;  // null: no preview
    };
    const RecordListModel<NoteModel>* _model;
    QSize _cell{200, 285};
    mutable QHash<QString, Cached> _previews;  // by the note's key
};

}  // namespace brevola
