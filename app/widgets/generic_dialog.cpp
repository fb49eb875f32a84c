#include "widgets/generic_dialog.h"

#include "themes/themes.h"

#include <QCoro/QCoroSignal>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace brevola {
namespace {

QFont sized(double px, int weight) {
    QFont f = getFontFamily();
    f.setPointSizeF(px * 0.75);
    f.setWeight(static_cast<QFont::Weight>(weight));
    return f;
}

}  // namespace

GenericDialog::GenericDialog(QWidget* window, const QString& title,
                             const std::optional<QString>& content, MaterialIcon icon,
                             const QStringList& labels, DialogOutcome* outcome)
    : QWidget(window), _outcome(outcome) {
    setObjectName(QStringLiteral("genericDialog"));
    setGeometry(window->rect());
    setFocusPolicy(Qt::StrongFocus);
    window->installEventFilter(this);

    _card = new QWidget(this);
    _card->setObjectName(QStringLiteral("dialogCard"));
    _card->setAttribute(Qt::WA_StyledBackground);
    const QString prim = Themes::primary.name();
    const QString back = Themes::backGroundprimary.name();
    _card->setStyleSheet(QStringLiteral("#dialogCard { background: %1; border-radius: 28px; }"
                                        "QLabel { color: %2; background: transparent; }"
                                        "QPushButton { color: %2; background: transparent;"
                                        " border: none; padding: 8px 12px; }")
                             .arg(back, prim));
    auto* column = new QVBoxLayout(_card);
    column->setContentsMargins(24, 24, 24, 16);
    column->setSpacing(16);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(12);
    auto* iconLabel = new QLabel(iconText(icon));
    iconLabel->setObjectName(QStringLiteral("dialogIcon"));
    iconLabel->setFont(materialIconFont(18));
    iconLabel->setFixedSize(32, 32);
    iconLabel->setAlignment(Qt::AlignCenter);
    iconLabel->setStyleSheet(
        QStringLiteral("color: %1; background: %2; border-radius: 16px;").arg(back, prim));
    titleRow->addWidget(iconLabel, 0, Qt::AlignTop);
    auto* titleLabel = new QLabel(title);
    titleLabel->setObjectName(QStringLiteral("dialogTitle"));
    titleLabel->setWordWrap(true);
    titleLabel->setFont(sized(15, 700));
    titleRow->addWidget(titleLabel, 1);
    column->addLayout(titleRow);

    if (content) {
        auto* contentLabel = new QLabel(*content);
        contentLabel->setObjectName(QStringLiteral("dialogContent"));
        contentLabel->setWordWrap(true);
        contentLabel->setFont(sized(14, 400));
        column->addWidget(contentLabel);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (int i = 0; i < labels.size(); ++i) {
        auto* button = new QPushButton(labels[i]);
        button->setObjectName(QStringLiteral("dialogButton"));
        button->setFont(sized(14, 600));
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this, [this, i] { choose(i); });
        buttons->addWidget(button);
    }
    column->addLayout(buttons);

    const int width = std::clamp(window->width() - 80, 200, 400);
    _card->setFixedWidth(width);
    _card->adjustSize();
    _card->move((this->width() - _card->width()) / 2, (height() - _card->height()) / 2);
}

GenericDialog::~GenericDialog() {
    if (_outcome)
        _outcome->finish(-1);
}

GenericDialog* GenericDialog::openOver(QWidget* window) {
    if (!window)
        return nullptr;
    const auto dialogs =
        window->findChildren<GenericDialog*>(QString(), Qt::FindDirectChildrenOnly);
    for (auto it = dialogs.crbegin(); it != dialogs.crend(); ++it) {
        if ((*it)->isVisible())
            return *it;
    }
    return nullptr;
}

void GenericDialog::choose(int index) {
    if (_outcome)
        _outcome->finish(index);
    _outcome.clear();
    hide();
    deleteLater();
}

void GenericDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 138));  // the modal scrim
}

void GenericDialog::mousePressEvent(QMouseEvent* event) {
    // Presses on the card's labels and blank parts bubble up here too; only the scrim
    // dismisses.
    if (_card->geometry().contains(event->position().toPoint())) {
        event->accept();
        return;
    }
    choose(-1);
}

void GenericDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        choose(-1);
        return;
    }
    QWidget::keyPressEvent(event);
}

bool GenericDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        _card->move((width() - _card->width()) / 2, (height() - _card->height()) / 2);
    }
    return QWidget::eventFilter(watched, event);
}

bool GenericDialog::focusNextPrevChild(bool next) {
    // Modal: Tab cycles through the dialog's buttons and never reaches the page below.
    QList<QWidget*> chain;
    for (auto* button : _card->findChildren<QPushButton*>()) {
        if (button->isVisible() && button->isEnabled())
            chain << button;
    }
    if (chain.isEmpty()) {
        setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    const qsizetype at = chain.indexOf(focusWidget());
    qsizetype to = 0;
    if (at < 0)
        to = next ? 0 : chain.size() - 1;
    else
        to = (at + (next ? 1 : chain.size() - 1)) % chain.size();
    chain[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

QCoro::Task<std::optional<int>> openChoiceDialog(QPointer<QWidget> context, QString title,
                                                 std::optional<QString> content, MaterialIcon icon,
                                                 QStringList labels) {
    if (!context)
        co_return std::nullopt;
    QWidget* window = context->window();
    auto* outcome = new DialogOutcome;
    auto waiting = qCoro(outcome, &DialogOutcome::finished);
    auto* dialog = new GenericDialog(window, title, content, icon, labels, outcome);
    dialog->show();
    dialog->raise();
    dialog->setFocus();
    const int index = co_await std::move(waiting);
    outcome->deleteLater();
    if (index < 0)
        co_return std::nullopt;
    co_return index;
}

}  // namespace brevola
