/*
 * Draws a bar of three equally wide buttons and reports taps by index. A tap does not move the
 * selection by itself: the owner gets the callback and answers with setSelectedIndex(). Colours
 * come from the current theme at paint time, the texts are set again on a language change, and the
 * bar filters its buttons' key presses to handle arrows and Enter.
 */
#include "views/locked/locked_bottom_bar.h"

#include "generated/current_texts.h"
#include "views/common/view_icons.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>

namespace brevola {
namespace {

struct Item {
    const char16_t* icon;
    // A pointer to the text getter, not a text, so retranslate() can call it on the texts of the
    // current language.
    QString (S::*label)() const;
};

// The position here is the index passed to onTap and to setSelectedIndex().
const Item kItems[3] = {
    {u"list", &S::allTasks},
    {u"favorite", &S::favorites},
    {u"task_alt", &S::completed},
};

class ItemButton : public QAbstractButton {
public:
    ItemButton(int index, QWidget* parent) : QAbstractButton(parent), _index(index) {
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    void setSelected(bool selected) {
        _selected = selected;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const ThemeTokens& t = Themes::tokens();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int iconSize =
            _selected ? LockedBottomBar::kSelectedIconSize : LockedBottomBar::kIconSize;
        const QColor ink = _selected ? t.primary : faded(t.primary, 0.7);
        const QFont label = t.text(11, _selected ? 700 : 500);
        const int labelHeight = QFontMetrics(label).height();
        // Centres icon and label as one block: a height of 60 with an icon of 24 and a label of 16
        // puts the icon at 10 and the label at 34.
        const int top = (height() - iconSize - labelHeight) / 2;
        p.setPen(ink);
        p.setFont(t.iconFont(iconSize));
        p.drawText(QRect(0, top, width(), iconSize), Qt::AlignCenter, glyph(kItems[_index].icon));
        p.setFont(label);
        p.drawText(QRect(0, top + iconSize, width(), labelHeight), Qt::AlignCenter, text());
        // The focus ring is inset by 2 so that its stroke is not cut off at the button's edge.
        if (hasFocus()) {
            p.setPen(QPen(t.primary, 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(rect().adjusted(2, 2, -2, -2), t.radius.medium, t.radius.medium);
        }
    }

private:
    int _index;
    bool _selected = false;
};

}  // namespace

LockedBottomBar::LockedBottomBar(int selectedIndex, std::function<void(int)> onTap, QWidget* parent)
    : QWidget(parent), _selected(selectedIndex), _onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("lockedTasksBottomBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < 3; ++i) {
        auto* button = new ItemButton(i, this);
        button->setSelected(i == selectedIndex);
        button->installEventFilter(this);
        connect(button, &QAbstractButton::clicked, this, [this, i] {
            if (_onTap)
                _onTap(i);
        });
        row->addWidget(button);
        _buttons.append(button);
    }
    bindTheme(this, [this](const ThemeTokens& t) {
        // Measured with the selected look, the larger icon and bolder label, so the bar keeps its
        // height when the selection changes.
        const int labelHeight = QFontMetrics(t.text(11, 700)).height();
        setFixedHeight(kSelectedIconSize + labelHeight + 2 * t.space.s);
        update();
    });
    retranslate();
}

// Updates the look without calling onTap, so the owner can call it from that callback.
void LockedBottomBar::setSelectedIndex(int index) {
    _selected = index;
    for (int i = 0; i < _buttons.size(); ++i)
        static_cast<ItemButton*>(_buttons[i])->setSelected(i == index);
}

void LockedBottomBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Themes::tokens().background);
}

void LockedBottomBar::retranslate() {
    const S s = currentTexts();
    for (int i = 0; i < _buttons.size(); ++i) {
        _buttons[i]->setText((s.*kItems[i].label)());
        _buttons[i]->setAccessibleName(_buttons[i]->text());
        _buttons[i]->update();
    }
}

void LockedBottomBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

bool LockedBottomBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The pointer is just compared with the buttons; any other object gives -1 and falls
        // through to the base class.
        const int at = static_cast<int>(_buttons.indexOf(static_cast<QAbstractButton*>(watched)));
        const int count = static_cast<int>(_buttons.size());
        if (at >= 0 && (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)) {
            // Wraps at both ends. Left adds count - 1 instead of subtracting 1, which keeps the
            // sum from going negative: from 0 it gives (0 + 2) % 3 = 2, and Right from 2 gives 0.
            // Focus moves, the selection stays.
            const int next = (at + (key->key() == Qt::Key_Right ? 1 : count - 1)) % count;
            _buttons[next]->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (at >= 0 && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // Takes the same path as a mouse click, through the clicked signal to onTap.
            _buttons[at]->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace brevola
