/*
 * Shows a card with a row of buttons and turns a press into the index of its label.
 * openChoiceDialog() creates the card, opens it as a route and suspends until that route yields a
 * result. A button calls choose(), which pops the route with its index, and that resumes the
 * waiting coroutine. The card therefore needs its route set before a press can have any effect.
 * Sizes, fonts and colours come from applyTheme().
 */
#include "widgets/generic_dialog.h"

#include "shell/navigator.h"
#include "widgets/accessibility/accessible_controls.h"
#include "widgets/theme_binding.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace brevola {

GenericDialog::GenericDialog(const QString& title, const std::optional<QString>& content,
                             MaterialIcon icon, const QStringList& labels, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("genericDialog"));
    setAccessibleName(title);
    auto* column = new QVBoxLayout(this);

    auto* titleRow = new QHBoxLayout;
    _icon = new QLabel(iconText(icon));
    _icon->setObjectName(QStringLiteral("dialogIcon"));
    _icon->setAlignment(Qt::AlignCenter);
    _icon->setAccessibleName(QString());  // a glyph is never a name
    titleRow->addWidget(_icon, 0, Qt::AlignTop);
    _title = new QLabel(title);
    _title->setObjectName(QStringLiteral("dialogTitle"));
    _title->setWordWrap(true);
    titleRow->addWidget(_title, 1);
    column->addLayout(titleRow);

    if (content) {
        _content = new QLabel(*content);
        _content->setObjectName(QStringLiteral("dialogContent"));
        _content->setWordWrap(true);
        column->addWidget(_content);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (int i = 0; i < labels.size(); ++i) {
        auto* button = new QPushButton(labels[i]);
        button->setObjectName(QStringLiteral("dialogButton"));
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        // i is captured by value: it is the position in labels, and the number that
        // openChoiceDialog() returns.
        connect(button, &QPushButton::clicked, this, [this, i] { choose(i); });
        buttons->addWidget(button);
        _buttons << button;
    }
    column->addLayout(buttons);
    // Bound last, because applyTheme() uses the layout, the labels and the buttons built above.
    bindTheme(this, [this](const ThemeTokens& t) { applyTheme(t); });
}

void GenericDialog::applyTheme(const ThemeTokens& t) {
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->setContentsMargins(t.space.xl, t.space.xl, t.space.xl, t.space.l);
    column->setSpacing(t.space.l);
    // Relies on the title row being the first item of the column. Putting anything before it would
    // make this cast wrong.
    static_cast<QHBoxLayout*>(column->itemAt(0)->layout())->setSpacing(t.space.m);

    // Set on the dialog so that its labels and buttons inherit the colours.
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, t.primary);
    pal.setColor(QPalette::ButtonText, t.primary);
    setPalette(pal);

    const int circle = t.icon.large;
    _icon->setFont(t.iconFont(t.icon.small));
    _icon->setFixedSize(circle, circle);
    // Half the side as radius turns the square label into a disc, with the glyph in the background
    // colour on the primary colour.
    _icon->setStyleSheet(
        QStringLiteral("color: %1; background: %2; border-radius: %3px;")
            .arg(t.background.name(QColor::HexArgb), t.primary.name(QColor::HexArgb))
            .arg(circle / 2));
    _title->setFont(t.text(15, 700));
    if (_content)
        _content->setFont(t.font(TextRole::bodyLarge));
    for (QPushButton* b : _buttons) {
        b->setFont(t.text(14, 500));
        b->setMinimumSize(t.tap.minimum, t.tap.minimum);
    }
    updateGeometry();
    update();
}

// Title and message wrap, so a narrower card needs more height; the layout works it out.
int GenericDialog::heightForWidth(int width) const {
    return layout()->totalHeightForWidth(width);
}

GenericDialog* GenericDialog::openOver(QWidget* window) {
    if (!window)
        return nullptr;
    const auto dialogs = window->findChildren<GenericDialog*>();
    // Walks the list from its end, so among several visible dialogs the last one listed is
    // returned; hidden ones are passed over.
    for (auto it = dialogs.crbegin(); it != dialogs.crend(); ++it) {
        if ((*it)->isVisible())
            return *it;
    }
    return nullptr;
}

// Does nothing without a navigator or a route. _route is a QPointer, so it turns null once the
// route is destroyed and a late press is harmless. A negative index pops with no value, which the
// awaiting side reads as a dismissal.
void GenericDialog::choose(int index) {
    Navigator* nav = Navigator::of(this);
    if (!nav || !_route)
        return;
    std::optional<QVariant> result;
    if (index >= 0)
        result = QVariant(index);
    nav->popRoute(_route, std::move(result));
}

void GenericDialog::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Read out once, when the dialog appears: its title and message.
    if (!std::exchange(_announced, true))
        announce(this);
}

// Fills only the rounded shape, so the corners outside it are left unpainted.
void GenericDialog::paintEvent(QPaintEvent*) {
    const ThemeTokens& t = Themes::tokens();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), t.radius.dialog, t.radius.dialog);
    p.fillPath(shape, t.background);
}

QCoro::Task<std::optional<int>> openChoiceDialog(QPointer<QWidget> context, QString title,
                                                 std::optional<QString> content, MaterialIcon icon,
                                                 QStringList labels) {
    // context is a QPointer and may already be null. Without a navigator no dialog is created, and
    // the caller gets the same empty answer as for a dismissal.
    Navigator* nav = context ? Navigator::of(context) : nullptr;
    if (!nav)
        co_return std::nullopt;
    auto* dialog = new GenericDialog(title, content, icon, labels);
    Route* route = nav->open(dialog, {.name = QStringLiteral("dialog"), .kind = RouteKind::dialog});
    // The route exists only once open() has returned, so it is handed to the dialog afterwards;
    // choose() needs it.
    dialog->setRoute(route);
    auto waiting = awaitRoute(route);
    const std::optional<QVariant> value = co_await std::move(waiting);
    if (!value)
        co_return std::nullopt;
    co_return value->toInt();
}

}  // namespace brevola
