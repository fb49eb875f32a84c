/*
 * Builds a multi-line text field that is bound both ways to a TextController and grows with its
 * text. Edits go from the field to the controller and outside changes come back; both directions
 * compare the texts first, which ends the loop. A change of the document's size, of this widget's
 * size or of the theme leads to fitHeight, which clamps the line count and fixes the editor's
 * height. The frame is painted by this widget beneath a see-through editor, with the helpers the
 * title field uses too.
 */
#include "widgets/tasks_bottom_sheet_text.h"

#include "widgets/shell_texts.h"
#include "widgets/tap_outside_unfocus.h"
#include "widgets/tasks_bottom_sheet_title.h"
#include "widgets/text_controller.h"
#include "widgets/themed.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>

namespace brevola {
namespace {

constexpr char16_t kNotes = 0xe26c;
constexpr int kInnerPad = 6;

}  // namespace

TasksBottomSheetText::TasksBottomSheetText(QColor colour, TextController* controller,
                                           QWidget* parent)
    : QWidget(parent), _colour(std::move(colour)), _controller(controller) {
    setObjectName(QStringLiteral("tasksBottomSheetText"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 10, 0, 0);  // 10 above the field
    auto* row = new QHBoxLayout;
    row->setContentsMargins(12, kInnerPad, 12, kInnerPad);
    row->setSpacing(8);
    outer->addLayout(row);

    _icon = new QLabel(QString(QChar(kNotes)));
    _icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(_icon, 0, Qt::AlignTop);

    const QString hint = shellTexts().descreption();
    _field = new QPlainTextEdit;
    _field->setObjectName(QStringLiteral("descriptionField"));
    _field->setFrameShape(QFrame::NoFrame);
    _field->setPlaceholderText(hint);
    _field->setAccessibleName(hint);
    _field->setTabChangesFocus(true);
    _field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _field->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The frame is painted by the parent, so a viewport that filled its own background would cover
    // it.
    _field->viewport()->setAutoFillBackground(false);
    // Set before the connections below exist, so the first text is not sent back to the
    // controller.
    _field->setPlainText(controller ? controller->text() : QString());
    row->addWidget(_field, 1);

    bindTheme(this, [this](const ThemeTokens& t) {
        _icon->setFont(t.iconFont(20));
        _icon->setStyleSheet(QStringLiteral("color: %1;").arg(cssColour(_colour)));
        _field->setFont(t.text(14));
        styleSheetTextWidget(_field, _colour, 0.4);
        // A new font changes the line height even when the number of lines stays the same and the
        // layout reports nothing.
        fitHeight();
    });

    if (controller) {
        // This signal carries no text and also fires for setPlainText, hence the comparison. The
        // QPointer turns edits made after the controller is gone into no-ops.
        connect(_field, &QPlainTextEdit::textChanged, this, [this] {
            if (_controller && _controller->text() != _field->toPlainText())
                _controller->setText(_field->toPlainText());
        });
        connect(controller, &TextController::textChanged, _field, [this](const QString& text) {
            // Without this check the echo of each keystroke would call setPlainText, which resets
            // the cursor and the undo history.
            if (_field->toPlainText() != text)
                _field->setPlainText(text);
        });
    }
    connect(_field->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
            this, [this] { fitHeight(); });
    _field->installEventFilter(this);
    new TapOutsideUnfocus(this);
    setFocusProxy(_field);
}

void TasksBottomSheetText::fitHeight() {
    // The plain-text layout measures its document in lines, wrapped lines included.
    const int lines =
        static_cast<int>(_field->document()->documentLayout()->documentSize().height());
    // 3 lines show as 3, while 14 give 10 and the rest scrolls; the lower bound keeps one line
    // open whatever the layout reports.
    _shownLines = std::clamp(lines, 1, kMaxLines);
    const QFontMetrics fm(_field->font());
    // Everything in the height that is not text: with a document margin of 4 and no contents
    // margins this is 2 * 4 + 4 = 12, so 3 lines with a spacing of 17 give 63.
    const int frame = static_cast<int>(2 * _field->document()->documentMargin()) +
                      _field->contentsMargins().top() + _field->contentsMargins().bottom() + 4;
    _field->setFixedHeight(_shownLines * fm.lineSpacing() + frame);
}

void TasksBottomSheetText::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A new width wraps the text differently, so the line count may have changed.
    fitHeight();
}

bool TasksBottomSheetText::eventFilter(QObject* watched, QEvent* event) {
    // Focus goes to the editor, but the border that shows it is painted here, so this widget has
    // to be repainted.
    if (watched == _field &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

void TasksBottomSheetText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Leaves out the top 10 pixels, which the layout keeps as a gap above the field.
    paintSheetFieldFrame(p, rect().adjusted(0, 10, 0, 0), _colour, _field->hasFocus());
}

}  // namespace brevola
