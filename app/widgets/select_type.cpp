#include "widgets/select_type.h"

#include "widgets/control_names.h"
#include "widgets/themed.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

namespace brevola {
namespace {

constexpr char16_t kLeft = 0xe5cb;   // chevron_left
constexpr char16_t kRight = 0xe5cc;  // chevron_right

}  // namespace

SelectType::SelectType(std::function<void()> onPrevious, std::function<void()> onNext,
                       std::function<void(const DragDetails&)> onDrag, QColor colour, QString label,
                       QWidget* parent)
    : QWidget(parent),
      _onPrevious(std::move(onPrevious)),
      _onNext(std::move(onNext)),
      _onDrag(std::move(onDrag)),
      _colour(std::move(colour)),
      _previous(new QToolButton),
      _label(new QLabel(label)),
      _next(new QToolButton) {
    setObjectName(QStringLiteral("selectType"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addStretch(1);
    for (auto [button, glyph, name] : {std::tuple{_previous, kLeft, controlNames::previous()},
                                       std::tuple{_next, kRight, controlNames::next()}}) {
        button->setText(QString(QChar(glyph)));
        button->setToolTip(name);
        button->setAccessibleName(name);
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        button->installEventFilter(this);
    }
    row->addWidget(_previous);
    _label->setAlignment(Qt::AlignCenter);
    row->addWidget(_label);
    row->addWidget(_next);
    row->addStretch(1);
    connect(_previous, &QToolButton::clicked, this, [this] {
        if (_onPrevious)
            _onPrevious();
    });
    connect(_next, &QToolButton::clicked, this, [this] {
        if (_onNext)
            _onNext();
    });
    bindTheme(this, [this](const ThemeTokens& t) {
        const QString c = QStringLiteral("color: %1; border: none;").arg(cssColour(_colour));
        _label->setFont(t.text(13));
        _label->setStyleSheet(c);
        for (QToolButton* b : {_previous, _next}) {
            b->setFont(t.iconFont(t.icon.standard));
            b->setStyleSheet(QStringLiteral("QToolButton { %1 }").arg(c));
            b->setMinimumSize(t.tap.minimum, t.tap.minimum);
        }
    });
}

void SelectType::setLabel(const QString& label) {
    _label->setText(label);
}

void SelectType::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Left && _onPrevious) {
        _onPrevious();
        return;
    }
    if (event->key() == Qt::Key_Right && _onNext) {
        _onNext();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool SelectType::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) {
            keyPressEvent(key);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SelectType::mousePressEvent(QMouseEvent* event) {
    _dragging = true;
    _lastDrag = event->globalPosition().toPoint();
}

void SelectType::mouseMoveEvent(QMouseEvent* event) {
    if (_dragging)
        dragTo(event->globalPosition().toPoint());
}

void SelectType::dragTo(const QPoint& global) {
    const QPoint delta = global - _lastDrag;
    _lastDrag = global;
    if (_onDrag && !delta.isNull())
        _onDrag({delta, mapFromGlobal(global)});
}

}  // namespace brevola
