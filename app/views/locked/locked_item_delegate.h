#pragma once
// Paints the rows of a locked tasks tab as the expandable task card: the card in the primary
// colour at the user's tile opacity, the done box, the title (struck through while done) and
// the arrow; opened, the description, "Created " with the creation day, and the favourite,
// edit and delete buttons. The same geometry serves painting and the list's hit tests.

#include "view_models/record_list_model.h"
#include "views/locked/locked_notes_state.h"

#include <QFont>
#include <QRect>
#include <QSet>
#include <QStyledItemDelegate>

#include <array>
#include <memory>
#include <optional>

namespace brevola {

class SharedPreferencesService;
struct ThemeTokens;

enum class LockedPart { none, card, doneBox, expand, favorite, edit, remove };

struct LockedRowGeometry {
    QRect card;
    QRect doneBox;
    QRect title;
    QRect expand;
    QRect description;
    QRect createdLine;
    std::array<QRect, 3> slots{};  // favourite, edit, delete
};

class LockedItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    LockedItemDelegate(const RecordListModel<LockedToDo>* model,
                       std::shared_ptr<SharedPreferencesService> prefs, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The opened card's date line: "Created " and the stored creation day.
    static QString createdText(const LockedToDo& row);

    LockedRowGeometry geometry(const QRect& rect, const LockedToDo& row) const;
    LockedPart hitTest(const QRect& rect, const QModelIndex& index, const QPoint& at) const;

    bool isExpanded(qint64 id) const { return _expanded.contains(id); }
    void setExpanded(qint64 id, bool expanded);

    // The parts Left and Right walk: the done box, the arrow and, opened, favourite, edit
    // and delete.
    QList<LockedPart> keyboardParts(const LockedToDo& row) const;
    void setFocusedPart(std::optional<qint64> id, std::optional<LockedPart> part);
    std::optional<LockedPart> focusedPart(qint64 id) const;
    // What a screen reader reads for a part.
    QString partName(const LockedToDo& row, LockedPart part) const;

private:
    int collapsedHeight(const ThemeTokens& t) const;

    const RecordListModel<LockedToDo>* _model;
    std::shared_ptr<SharedPreferencesService> _prefs;
    QSet<qint64> _expanded;
    std::optional<qint64> _focusedRow;
    std::optional<LockedPart> _focusedPart;
};

}  // namespace brevola
