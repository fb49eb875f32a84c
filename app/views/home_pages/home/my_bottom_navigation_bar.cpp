/*
 * Draws a row of five section buttons and reports a tap as the section's index, 0 to 4. The order
 * of kDestinations sets that index, which also picks the icon, the label and the arrow keys'
 * neighbour. A button's selected look is fixed when it is made: a tap only calls onTap, and
 * showing another section is left to the owner. The bar also filters its buttons' events to add
 * the keyboard handling, and fills in the labels again when the language changes.
 */
#include "views/home_pages/home/my_bottom_navigation_bar.h"

#include "generated/current_texts.h"
#include "views/common/view_icons.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>

namespace brevola {
namespace {

struct Destination {
    const char16_t* icon;
    const char16_t* selectedIcon;
    QString (S::*label)() const;
};

// Only the first section has two different icons. The others name the same one twice, so their
// selection shows through size, ink and label weight alone.
const Destination kDestinations[5] = {
    {u"check_circle_outline", u"check_circle", &S::tasks},
    {u"sticky_note_2", u"sticky_note_2", &S::notes},
    {u"category", u"category", &S::categories},
    {u"checklist", u"checklist", &S::lists},
    {u"event_note", u"event_note", &S::events},
};

// QAbstractButton supplies the click, focus and text, and everything visible is painted here. It
// is not checkable, so a click leaves its look as it was.
class DestinationButton : public QAbstractButton {
public:
    DestinationButton(int index, bool selected, QColor colour, QWidget* parent)
        : QAbstractButton(parent), _index(index), _selected(selected), _colour(colour) {
        setFocusPolicy(Qt::StrongFocus);
        setCheckable(false);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const ThemeTokens& t = Themes::tokens();
        const Destination& d = kDestinations[_index];
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int iconSize = _selected ? 30 : 24;
        const QColor ink = _selected ? _colour : faded(_colour, 0.7);
        const int labelHeight = QFontMetrics(t.text(11, 500)).height();
        // Centres icon and label as one block. In a button 55 high with a label 15 high, the
        // selected icon of 30 starts at (55 - 30 - 15) / 2 = 5, an unselected one of 24 at 8.
        const int top = (height() - iconSize - labelHeight) / 2;
        p.setPen(ink);
        p.setFont(t.iconFont(iconSize));
        p.drawText(QRect(0, top, width(), iconSize), Qt::AlignCenter,
                   glyph(_selected ? d.selectedIcon : d.icon));
        p.setFont(t.text(11, _selected ? 700 : 500));
        p.drawText(QRect(0, top + iconSize, width(), labelHeight), Qt::AlignCenter, text());
        if (hasFocus()) {
            p.setPen(QPen(_colour, 1.5));
            // Inset by 2 so that the 1.5 wide pen stays inside the button and is not cut off at
            // its edge.
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(rect().adjusted(2, 2, -2, -2), t.radius.medium, t.radius.medium);
        }
    }

private:
    int _index;
    bool _selected;
    QColor _colour;
};

}  // namespace

MyBottomNavigationBar::MyBottomNavigationBar(QColor colour, int selectedIndex,
                                             std::function<void(int)> onTap, QWidget* parent)
    : QWidget(parent), _colour(colour), _selected(selectedIndex), _onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("bottomNavigationBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 8);
    row->setSpacing(0);
    for (int i = 0; i < 5; ++i) {
        auto* button = new DestinationButton(i, i == selectedIndex, colour, this);
        button->installEventFilter(this);
        connect(button, &QAbstractButton::clicked, this, [this, i] {
            if (_onTap)
                _onTap(i);
        });
        row->addWidget(button);
        _buttons.append(button);
    }
    bindTheme(this, [this](const ThemeTokens& t) {
        // The added 8 equals the row's bottom margin, so the buttons keep the full scaled height.
        setFixedHeight(t.scaled(55) + 8);
        update();
    });
    // LanguageChange arrives only on a later change, so the first labels are set here.
    retranslate();
}

void MyBottomNavigationBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Themes::tokens().background);
}

void MyBottomNavigationBar::retranslate() {
    const S s = currentTexts();
    for (int i = 0; i < _buttons.size(); ++i) {
        _buttons[i]->setText((s.*kDestinations[i].label)());
        _buttons[i]->setAccessibleName(_buttons[i]->text());
        _buttons[i]->update();
    }
}

void MyBottomNavigationBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

bool MyBottomNavigationBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The cast pointer is only compared, not used: an object that is not one of the buttons
        // gives -1 and falls through to the base class.
        const int at = static_cast<int>(_buttons.indexOf(static_cast<QAbstractButton*>(watched)));
        if (at >= 0 && (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)) {
            // Steps round the row without going negative, since adding 4 modulo 5 is one step
            // back: Left from 0 gives 4, Left from 2 gives 6 % 5 = 1, Right from 4 gives 0. Only
            // the focus moves; no section opens yet.
            const int next = (at + (key->key() == Qt::Key_Right ? 1 : 4)) % 5;
            _buttons[next]->setFocus(Qt::TabFocusReason);
            // Stops the event here, so that the button's own arrow key handling does not move the
            // focus a second time.
            return true;
        }
        if (at >= 0 && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // click() emits clicked, so the keys take the same path to onTap as the mouse.
            _buttons[at]->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace brevola
