/*
 * Draws the rows of a checklist, decides what a click on a row means and runs the field that edits
 * a row's text in place. One geometry function places the parts of a row, and painting,
 * hit-testing, measuring and editor placement all go through it, so a click lands on what was
 * drawn. The delegate keeps no texts or selection of its own: it reads records from the model and
 * asks the Host callbacks for the rest. An edit travels from the field through setModelData to the
 * host, and the model's records are not written here.
 */
#include "views/list_screen/checklist_item_delegate.h"

#include "views/common/view_icons.h"
#include "views/list_screen/list_screen.h"
#include "widgets/themed.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>

#include <algorithm>

namespace brevola {
namespace {

// Painting, measuring and the field all take their font from here, so that lines break at the same
// places in each of them.
QFont textFont(const ThemeTokens& t, bool done) {
    QFont f = t.font(TextRole::bodyLarge);
    f.setStrikeOut(done);
    return f;
}

// The row rectangle may not be laid out yet when a size is asked for, so the width comes from the
// viewport. Without an item view the option's own rectangle has to do.
int viewportWidth(const QStyleOptionViewItem& option) {
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
        return view->viewport()->width();
    return option.rect.width();
}

}  // namespace

// Without ItemIsEditable the view's edit() would refuse to open a field on the row.
Qt::ItemFlags ListItemsModel::flags(const QModelIndex& index) const {
    // Checkable for screen readers (the leading toggle); the page itself runs the toggle.
    return RecordListModel<ListItemModel>::flags(index) | Qt::ItemIsEditable |
           Qt::ItemIsUserCheckable;
}

// ---- editor

ListItemEditor::ListItemEditor(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(QStringLiteral("listItemField"));
    setFrameShape(QFrame::NoFrame);
    setTabChangesFocus(true);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// Only Shift is tested, so Enter with Ctrl submits as well. Returning before the base call keeps
// the line break out of the text.
void ListItemEditor::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !(event->modifiers() & Qt::ShiftModifier)) {
        Q_EMIT submitted();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// ---- delegate

ChecklistItemDelegate::ChecklistItemDelegate(const ListItemsModel* model, Host host,
                                             QObject* parent)
    : QStyledItemDelegate(parent), _model(model), _host(std::move(host)) {}

// Works inwards from both ends of the card: the toggle on the left, the handle on the right, the
// link icon beside the handle when there is one, and the text in what remains. A link therefore
// narrows the text and can add a line to the row.
ListRowGeometry ChecklistItemDelegate::geometry(const QRect& row, const ListItemModel& item) const {
    const ThemeTokens& t = Themes::tokens();
    ListRowGeometry g;
    g.card = row.adjusted(t.space.m, t.space.xxs, -t.space.m, -t.space.xxs);
    const int box = t.tap.minimum;
    g.leading =
        QRect(g.card.left() + t.space.xs, g.card.top() + (g.card.height() - box) / 2, box, box);
    const int handle = t.icon.standard + t.space.s;
    // QRect::right() is the last pixel inside, hence the + 1. With a card over 0 to 99, a handle
    // 28 wide and a space of 4, the left edge is 99 - 28 - 4 + 1 = 68; the handle covers 68 to 95
    // and leaves 4 pixels free.
    g.handle =
        QRect(g.card.right() - handle - t.space.xs + 1, g.card.top(), handle, g.card.height());
    int right = g.handle.left();
    if (ListScreen::docLinkContition(item.text)) {
        g.link = QRect(right - box, g.card.top() + (g.card.height() - box) / 2, box, box);
        right = g.link.left();
    }
    // One small space is kept on each side of the text. The minimum of 10 keeps the width positive
    // in a very narrow row, where the text may then run under the other parts.
    g.text = QRect(g.leading.right() + 1 + t.space.s, g.card.top() + t.space.s,
                   std::max(10, right - g.leading.right() - 1 - 2 * t.space.s),
                   g.card.height() - 2 * t.space.s);
    return g;
}

// The order matters, because the card contains the other parts and has to be tested last. What is
// left of the card, its padding included, counts as text, and the margin between two cards is
// none.
ListRowPart ChecklistItemDelegate::partAt(const QRect& row, const ListItemModel& item,
                                          const QPoint& pos) const {
    const ListRowGeometry g = geometry(row, item);
    if (g.leading.contains(pos))
        return ListRowPart::leading;
    if (!g.link.isEmpty() && g.link.contains(pos))
        return ListRowPart::link;
    if (g.handle.contains(pos))
        return ListRowPart::handle;
    if (g.card.contains(pos))
        return ListRowPart::text;
    return ListRowPart::none;
}

// Wraps the text in a box far taller than needed, so that only the width limits it, then turns the
// height into a whole number of lines.
int ChecklistItemDelegate::textHeight(const QString& text, int width) const {
    const ThemeTokens& t = Themes::tokens();
    const QFontMetrics fm(textFont(t, false));
    const QRect bounds =
        fm.boundingRect(QRect(0, 0, std::max(10, width), 1 << 20), Qt::TextWordWrap, text);
    // With a line spacing of 20, a text 140 high gives 7 lines, which is cut to 5, so the result
    // is 100. An empty text still gets one line.
    const int lines =
        std::clamp(bounds.height() / std::max(1, fm.lineSpacing()), 1, ListItemEditor::kMaxLines);
    return lines * fm.lineSpacing();
}

QSize ChecklistItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
    const ThemeTokens& t = Themes::tokens();
    const ListItemModel& item = _model->recordAt(index.row());
    const int width = viewportWidth(option);
    // Only the width of the text part is used here, and it does not depend on the row's height, so
    // the minimum row height can stand in for the height still being worked out.
    const ListRowGeometry g = geometry(QRect(0, 0, width, t.tap.row), item);
    const int text =
        textHeight(_host.fieldText ? _host.fieldText(item) : item.text, g.text.width());
    // Adds back what geometry takes off: the text inset and the card margin, above and below, plus
    // a little air. If s, xxs and xs were 8, 2 and 4, a text 40 high would need 40 + 16 + 4 + 8 =
    // 68. Short texts still get the minimum row height.
    const int h = std::max(t.tap.row, text + 2 * t.space.s + 2 * t.space.xxs + 2 * t.space.xs);
    return {width, h};
}

void ChecklistItemDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    const ThemeTokens& t = Themes::tokens();
    const ListItemModel& item = _model->recordAt(index.row());
    const ListRowGeometry g = geometry(option.rect, item);
    // An unset callback counts as not selecting, and below as not selected.
    const bool selecting = _host.selecting && _host.selecting();
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    p->setBrush(t.primaryAt(item.isdone ? 0.03 : 0.05));
    p->drawRoundedRect(g.card, t.radius.medium, t.radius.medium);
    if (option.state & QStyle::State_HasFocus) {
        p->setPen(QPen(t.primaryAt(0.5), 1));
        p->setBrush(Qt::NoBrush);
        // A pen 1 wide is centred on its path, so the half-pixel inset keeps the focus ring inside
        // the card and sharp.
        p->drawRoundedRect(QRectF(g.card).adjusted(0.5, 0.5, -0.5, -0.5), t.radius.medium,
                           t.radius.medium);
    }

    // Leading: the square done toggle, or the round selection toggle while selecting.
    p->setPen(t.primary);
    p->setFont(t.iconFont(t.icon.standard));
    const char16_t* lead = nullptr;
    if (selecting)
        lead = _host.isSelected && _host.isSelected(item) ? u"check_circle"
                                                          : u"radio_button_unchecked";
    else
        lead = item.isdone ? u"check_box" : u"check_box_outline_blank";
    p->drawText(g.leading, Qt::AlignCenter, glyph(lead));

    // The text, struck through and faded when done; at most five lines.
    const QString text = _host.fieldText ? _host.fieldText(item) : item.text;
    p->setFont(textFont(t, item.isdone));
    p->setPen(item.isdone ? t.primaryAt(0.4) : t.primary);
    const QFontMetrics fm(p->font());
    const int height = textHeight(text, g.text.width());
    const QRect textRect(g.text.left(), g.card.top() + (g.card.height() - height) / 2,
                         g.text.width(), height);
    // drawText would go on past the rectangle with a longer text, so the clip cuts it after the
    // last counted line. It is lifted again before the icons, which lie outside this rectangle.
    p->setClipRect(textRect);
    p->drawText(textRect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    p->setClipping(false);

    p->setFont(t.iconFont(t.icon.standard));
    if (!g.link.isEmpty()) {
        p->setPen(t.primary);
        p->drawText(g.link, Qt::AlignCenter, glyph(u"open_in_new"));
    }
    p->setPen(t.primaryAt(0.5));
    p->drawText(g.handle, Qt::AlignCenter, glyph(u"drag_handle"));
    p->restore();
}

// Acts on the release of the left button. The base class is not called, because it would toggle
// the check state through the model, while here the host does the toggling. Returning false leaves
// the event to the view, as for a press or the handle.
bool ChecklistItemDelegate::editorEvent(QEvent* event, QAbstractItemModel*,
                                        const QStyleOptionViewItem& option,
                                        const QModelIndex& index) {
    if (!index.isValid() || index.row() >= _model->rowCount())
        return false;
    if (event->type() == QEvent::MouseButtonDblClick)
        return true;  // a double click is two taps, not a second way to edit
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    // A copy, because a host callback can lead to new records in the model while the item is still
    // in use.
    const ListItemModel item = _model->recordAt(index.row());
    switch (partAt(option.rect, item, mouse->position().toPoint())) {
        case ListRowPart::leading:
            if (_host.toggleLeading)
                _host.toggleLeading(item);
            return true;
        case ListRowPart::link:
            if (_host.openLink)
                _host.openLink(item);
            return true;
        case ListRowPart::text:
            if (auto* view = qobject_cast<QAbstractItemView*>(const_cast<QWidget*>(option.widget)))
                view->edit(index);
            return true;
        case ListRowPart::handle:
        case ListRowPart::none:
            return false;
    }
    return false;
}

// Builds the field to look like the painted text it covers: same font, same ink and no document
// margin. The position comes later from updateEditorGeometry and the text from setEditorData.
QWidget* ChecklistItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                             const QModelIndex& index) const {
    const ThemeTokens& t = Themes::tokens();
    const ListItemModel item = _model->recordAt(index.row());
    auto* editor = new ListItemEditor(parent);
    editor->setAccessibleName(item.text.trimmed().isEmpty() ? QStringLiteral("Item") : item.text);
    QFont f = textFont(t, item.isdone);
    editor->setFont(f);
    editor->document()->setDocumentMargin(0);
    const QColor ink = item.isdone ? t.primaryAt(0.4) : t.primary;
    editor->setStyleSheet(QStringLiteral("QPlainTextEdit{background:%1;color:%2;border:none;}")
                              .arg(cssColour(t.background), cssColour(ink)));
    // createEditor is const, but the signals below belong to a non-const object.
    auto* self = const_cast<ChecklistItemDelegate*>(this);
    // The text is read first, since closing gives the field up. The host's submit comes last
    // because it may delete the item, which should not happen under an open field. The item is
    // captured by value, as it was when the field opened.
    connect(editor, &ListItemEditor::submitted, self, [self, editor, item] {
        const QString text = editor->toPlainText();
        Q_EMIT self->commitData(editor);
        Q_EMIT self->closeEditor(editor, QAbstractItemDelegate::NoHint);
        if (self->_host.submit)
            self->_host.submit(item, text);
    });
    // The field grows with its text up to five lines, then scrolls.
    connect(editor->document(), &QTextDocument::contentsChanged, editor, [editor] {
        // The layout of a QPlainTextEdit reports its document height in lines, not in pixels. With
        // 3 lines at a spacing of 20 the field becomes 3 * 20 + 4 = 64 high; the 4 matches the 2
        // pixels that updateEditorGeometry adds above and below. The field is not made smaller
        // here when lines are removed.
        const QFontMetrics fm(editor->font());
        const int lines =
            std::clamp(int(editor->document()->size().height()), 1, ListItemEditor::kMaxLines);
        const int h = lines * fm.lineSpacing() + 4;
        if (editor->height() < h)
            editor->resize(editor->width(), h);
    });
    return editor;
}

// The base class would close the field on Escape without committing and swallow the key. Here the
// text is committed before the field closes, and returning false lets the key travel on.
bool ChecklistItemDelegate::eventFilter(QObject* watched, QEvent* event) {
    auto* editor = qobject_cast<ListItemEditor*>(watched);
    if (editor && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        Q_EMIT commitData(editor);
        Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
        return false;
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

// The form's text wins over the record's, so a row opened again shows what was typed before. An
// equal text is left alone, because setPlainText would reset the cursor and the undo history.
void ChecklistItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* field = qobject_cast<ListItemEditor*>(editor);
    if (!field || index.row() >= _model->rowCount())
        return;
    const ListItemModel& item = _model->recordAt(index.row());
    const QString text = _host.fieldText ? _host.fieldText(item) : item.text;
    if (field->toPlainText() != text) {
        field->setPlainText(text);
        field->moveCursor(QTextCursor::End);
    }
}

// The text goes to the host's form instead of the model's setData, so the record keeps its stored
// text and the two can still be compared later.
void ChecklistItemDelegate::setModelData(QWidget* editor, QAbstractItemModel*,
                                         const QModelIndex& index) const {
    auto* field = qobject_cast<ListItemEditor*>(editor);
    if (!field || !index.isValid() || index.row() >= _model->rowCount())
        return;
    if (_host.setFieldText)
        _host.setFieldText(_model->recordAt(index.row()), field->toPlainText());
}

void ChecklistItemDelegate::updateEditorGeometry(QWidget* editor,
                                                 const QStyleOptionViewItem& option,
                                                 const QModelIndex& index) const {
    if (index.row() >= _model->rowCount())
        return;
    const ListRowGeometry g = geometry(option.rect, _model->recordAt(index.row()));
    // The 2 extra pixels above and below give the lines a little room inside the field.
    editor->setGeometry(g.text.adjusted(0, -2, 0, 2));
}

}  // namespace brevola
