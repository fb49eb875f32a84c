/*
 * Builds a one-line text field with an icon and a microphone, and holds the two helpers that give
 * both sheet fields their look. Typed text goes straight to the controller. Recognised words take
 * the longer way: they are set on the controller, whose textChanged signal then fills the field,
 * so without a controller they are dropped. The theme binding sets fonts and colours at once and
 * again at each theme change.
 */
#include "widgets/tasks_bottom_sheet_title.h"

#include "widgets/microphone_widget.h"
#include "widgets/tap_outside_unfocus.h"
#include "widgets/text_controller.h"
#include "widgets/themed.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace brevola {

void paintSheetFieldFrame(QPainter& painter, const QRect& rect, const QColor& colour,
                          bool focused) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(focused ? QPen(faded(colour, 0.2), 1) : Qt::NoPen);
    painter.setBrush(faded(colour, 0.06));
    // The half-pixel inset centres the 1-pixel pen on whole pixels: a width of 100 is drawn from
    // 0.5 to 99.5 and the stroke covers 0 to 100, so the border is neither blurred nor cut at the
    // edge.
    painter.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

void styleSheetTextWidget(QWidget* field, const QColor& colour, double hintOpacity) {
    // Starts from the field's own palette, so the roles not set below keep their colours.
    QPalette pal = field->palette();
    pal.setColor(QPalette::Text, colour);
    pal.setColor(QPalette::PlaceholderText, faded(colour, hintOpacity));
    pal.setColor(QPalette::Highlight, Themes::tokens().backgroundAt(0.5));
    pal.setColor(QPalette::HighlightedText, colour);
    // Lets the frame painted by the parent widget show through the field.
    pal.setColor(QPalette::Base, Qt::transparent);
    field->setPalette(pal);
}

TasksBottomSheetTitle::TasksBottomSheetTitle(QColor colour, TextController* controller,
                                             QString hint, char16_t icon, QWidget* parent)
    : QWidget(parent), _colour(std::move(colour)), _controller(controller) {
    setObjectName(QStringLiteral("tasksBottomSheetTitle"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 2, 4, 2);
    row->setSpacing(8);

    _icon = new QLabel(QString(QChar(icon)));
    _icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    _icon->setAccessibleName(QString());
    row->addWidget(_icon);

    _field = new QLineEdit;
    _field->setObjectName(QStringLiteral("titleField"));
    _field->setFrame(false);
    _field->setPlaceholderText(hint);
    _field->setAccessibleName(hint);
    _field->setText(controller ? controller->text() : QString());
    row->addWidget(_field, 1);

    // The controller is looked up when words arrive, not when the callback is made, as it may be
    // gone by then.
    _mic = new MicrophoneWidget(Themes::tokens().fontColor, [this](const QString& words) {
        if (_controller)
            _controller->setText(words);
    });
    row->addWidget(_mic);

    bindTheme(this, [this](const ThemeTokens& t) {
        _icon->setFont(t.iconFont(20));
        _icon->setStyleSheet(QStringLiteral("color: %1;").arg(cssColour(_colour)));
        _field->setFont(t.text(15));
        styleSheetTextWidget(_field, _colour, 0.4);
        _field->setMinimumHeight(t.tap.button);
        // The colour passed at construction is a plain value, so a theme change has to hand over
        // the new one.
        _mic->setIconColour(t.fontColor);
    });

    if (controller) {
        // textEdited fires for the user's edits only, not for setText, so text coming from the
        // controller is not sent back.
        connect(_field, &QLineEdit::textEdited, controller, &TextController::setText);
        connect(controller, &TextController::textChanged, _field, [this](const QString& text) {
            // While the user types, the field already holds this text; setting it again would move
            // the cursor to the end.
            if (_field->text() != text)
                _field->setText(text);
        });
    }
    _field->installEventFilter(this);
    new TapOutsideUnfocus(this);
    setFocusProxy(_field);
}

void TasksBottomSheetTitle::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget can be hidden and shown again; the flag keeps later shows from taking the focus
    // away from another control.
    if (!_focusedOnce) {
        _focusedOnce = true;
        _field->setFocus(Qt::OtherFocusReason);
    }
}

bool TasksBottomSheetTitle::eventFilter(QObject* watched, QEvent* event) {
    // Only watches: it asks for a repaint of the border, and the event still goes on to the line
    // edit.
    if (watched == _field &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

void TasksBottomSheetTitle::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintSheetFieldFrame(p, rect(), _colour, _field->hasFocus());
}

}  // namespace brevola
