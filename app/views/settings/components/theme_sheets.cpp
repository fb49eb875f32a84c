/*
 * Builds the sheets of saved and default themes and the dialog of the background fit, drawing
 * their surfaces from the current theme tokens. In SavedThemesSheet a notifier signal and a
 * toggled row both lead to rebuild, which discards the rows, sorts a fresh copy of the themes and
 * has card make each row anew. The drag and the headers' keys report moves as indices into that
 * copy, so rows and list must come from the same rebuild. Nothing here applies or saves a theme:
 * buttons pass the sheet and the theme to the owner's callbacks.
 */
#include "views/settings/components/theme_sheets.h"

#include "generated/current_texts.h"
#include "view_models/notifiers/theme_notifier.h"
#include "views/common/view_icons.h"
#include "views/settings/components/live_tile.h"
#include "views/settings/components/settings_parts.h"
#include "views/settings/components/theme_row_drag.h"
#include "views/theme_editor/phone_widget.h"
#include "widgets/c_button.h"
#include "widgets/empty_state.h"
#include "widgets/themed.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>

#include <algorithm>

namespace brevola {

namespace {

// The phone mock of a theme, `width` wide and twice as high.
QWidget* phonePreview(const ThemeModel& theme, bool alternativeAppbar, int width, QWidget* parent) {
    auto* phone = new PhoneWidget(theme, alternativeAppbar, parent);
    phone->setFixedSize(width, 2 * width);
    return phone;
}

QString editName() {
    return QStringLiteral("Edit");
}
QString shareLinkName() {
    return QStringLiteral("Share link");
}

// The rectangle reaches `radius` below the widget, so its lower arcs are clipped away and only the
// top looks rounded. With radius 24 and a height of 600 it is 624 high, and the lower arcs lie
// between 600 and 624.
void paintSheet(QWidget* w, int radius) {
    const ThemeTokens& t = Themes::tokens();
    QPainter p(w);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(t.background);
    p.drawRoundedRect(w->rect().adjusted(0, 0, 0, radius), radius, radius);
    p.setBrush(t.primaryAt(0.4));
    p.drawRoundedRect(QRect(w->width() / 2 - 20, 8, 40, 4), 2, 2);
}

// The scroll area takes ownership of `content`, so callers create it without a parent. The content
// follows the viewport's width and there is no horizontal bar, so rows have to fit or wrap.
QScrollArea* scroller(QWidget* content, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    scroll->setWidget(content);
    return scroll;
}

// The three overlapping colour circles of a closed saved-theme row.
class ColourDots : public QWidget {
public:
    explicit ColourDots(const ThemeModel& theme, QWidget* parent = nullptr)
        : QWidget(parent), _colours{theme.primaryColor, theme.fontColor, theme.background} {
        setFixedSize(55, 36);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < 3; ++i) {
            // The circles start at 1, 11 and 21 and are painted in that order, so the background
            // colour lies on top. With its outline the last one ends at 52, within the fixed width
            // of 55.
            const QRectF dot(i * 10 + 1, 3, 30, 30);
            p.setPen(QPen(QColor(0, 0, 0, 60), 2));
            p.setBrush(_colours[i]);
            p.drawEllipse(dot);
        }
    }

private:
    QColor _colours[3];
};

// The header of a saved-theme row: a button that opens and closes the row; Ctrl+Up and
// Ctrl+Down move the row.
class ThemeHeader : public QAbstractButton {
public:
    ThemeHeader(const ThemeModel& theme, bool open, std::function<void(int)> move,
                QWidget* parent = nullptr)
        : QAbstractButton(parent), _move(std::move(move)) {
        setText(theme.name);
        setAccessibleName(theme.name);
        setAccessibleDescription(QStringLiteral(
            "Ctrl+Up and Ctrl+Down move the theme; so does a long press and a drag"));
        setProperty("open", open);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 10, 16, 10);
        row->setSpacing(12);
        row->addWidget(new ColourDots(theme, this));
        auto* name = new QLabel(theme.name, this);
        name->setWordWrap(true);
        name->setMaximumHeight(QFontMetrics(name->font()).height() * 2 + 4);
        row->addWidget(name, 1);
        bindTheme(this, [name](const ThemeTokens& t) {
            QFont font = t.text(16, 600);
            // In a window narrower than 650 the size follows the width, but not below 10: a width
            // of 405 gives 15, while 200 gives 7 and is raised to 10.
            if (QWidget* w = name->window(); w && w->width() < 650 && w->width() > 0)
                font.setPixelSize(std::max(10, w->width() / 27));
            name->setFont(font);
            QPalette p = name->palette();
            p.setColor(QPalette::WindowText, t.primary);
            name->setPalette(p);
        });
    }
    QSize sizeHint() const override { return layout()->sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!hasFocus())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Themes::tokens().primaryAt(0.4), 1.5));
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 30, 30);
    }
    void keyPressEvent(QKeyEvent* event) override {
        // Alt works as well as Ctrl. A move can lead to a rebuild that replaces this very header,
        // so nothing is touched after _move. Other keys, such as Space for a click, go on to the
        // base class.
        if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
            if (event->key() == Qt::Key_Up) {
                _move(-1);
                return;
            }
            if (event->key() == Qt::Key_Down) {
                _move(+1);
                return;
            }
        }
        QAbstractButton::keyPressEvent(event);
    }

private:
    std::function<void(int)> _move;
};

// One action button of an open saved-theme row: 44 × 44, corners 12, primary at 8 %.
class ThemeAction : public QToolButton {
public:
    // The button shows only a glyph, so `name` becomes its tooltip and accessible name; rebuild
    // also looks for the focused button by that name.
    ThemeAction(QStringView icon, QString name, std::function<void()> tap, QWidget* parent)
        : QToolButton(parent), _glyph(glyph(icon)) {
        setAccessibleName(name);
        setToolTip(name);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setMinimumSize(44, 44);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(this, &QToolButton::clicked, this, std::move(tap));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const ThemeTokens& t = Themes::tokens();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(hasFocus() ? QPen(t.primaryAt(0.6), 1.5) : Qt::NoPen);
        p.setBrush(t.primaryAt(isDown() ? 0.16 : 0.08));
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
        p.setFont(t.iconFont(20));
        p.setPen(t.primary);
        p.drawText(rect(), Qt::AlignCenter, _glyph);
    }

private:
    QString _glyph;
};

class ThemeCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Themes::tokens().primaryAt(0.12), 1));
        p.setBrush(Themes::tokens().background);
        // Half a pixel of inset puts the 1 wide line on pixel centres, so it isn't cut off at the
        // widget's edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 32, 32);
    }
};

}  // namespace

// The key must not depend on the position, because _open holds keys across rebuilds and a reorder
// changes positions.
QString themeRowKey(const ThemeModel& theme) {
    return theme.id ? QString::number(*theme.id) : theme.firestoreID;
}

// -- Saved themes

SavedThemesSheet::SavedThemesSheet(ThemeNotifier* themes, Actions actions, QWidget* parent)
    : QWidget(parent), _themes(themes), _actions(std::move(actions)) {
    setObjectName(QStringLiteral("savedThemesSheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 20, 0, 0);
    auto* content = new QWidget;
    _rows = new QVBoxLayout(content);
    _rows->setContentsMargins(20, 30, 20, 30);
    _rows->setSpacing(12);
    // The drag object has to exist before the first rebuild, which hands it the rows. The indices
    // it reports count in _shown, whose order the rows follow.
    _drag = new ThemeRowDrag(content, [this](int from, int gap) {
        if (_actions.reorder)
            _actions.reorder(_shown, from, gap);
    });
    // The content joins the sheet before the first rebuild, as the rows ask window() for its width
    // and would otherwise find the content itself.
    column->addWidget(scroller(content, this));
    setMinimumSize(380, 420);
    connect(_themes, &Notifier::changed, this, [this] { rebuild(); });
    rebuild();
}

bool SavedThemesSheet::reorderDragging() const {
    return _drag->dragging();
}

// QSet::remove gives false for a key that wasn't there, which is the case to insert it. Rows open
// independently: opening one leaves the others as they are.
void SavedThemesSheet::toggle(const QString& key) {
    if (!_open.remove(key))
        _open.insert(key);
    rebuild();
}

// Replaces all rows instead of updating them, so that the index and the theme captured in a row's
// callbacks match the list on show. The focused widget's name is read first, because hiding that
// widget moves the focus away.
void SavedThemesSheet::rebuild() {
    QWidget* focused = QApplication::focusWidget();
    if (focused && !isAncestorOf(focused))
        focused = nullptr;
    const QString focusedName = focused ? focused->accessibleName() : QString();
    while (QLayoutItem* item = _rows->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // A rebuild can run inside a click on one of these rows, where a direct delete would
            // destroy the sender in the middle of its signal. Hiding takes the row off the screen
            // until the deferred deletion runs.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    _shown = _themes->state();
    // Themes of equal order keep the notifier's sequence: A with 2, B with 1 and C with 1 give B,
    // C, A.
    std::stable_sort(_shown.begin(), _shown.end(),
                     [](const ThemeModel& a, const ThemeModel& b) { return a.order < b.order; });
    if (_shown.isEmpty()) {
        _rows->addWidget(new EmptyState(currentTexts().emptyTheme(), settingsIcon(u"palette"),
                                        std::nullopt, _rows->parentWidget()));
    }
    QList<QWidget*> cards;
    QList<QWidget*> headers;
    for (int i = 0; i < _shown.size(); ++i) {
        QWidget* header = nullptr;
        QWidget* row = card(_shown[i], i, &header);
        _rows->addWidget(row);
        cards << row;
        headers << header;
    }
    // Called on every rebuild, with empty lists too, so that the drag isn't left with rows about
    // to be deleted. Position i means the same theme in cards, headers and _shown.
    _drag->setRows(cards, headers);
    _rows->addStretch();
    // The earlier widget is being replaced, so its accessible name stands for it, and the first
    // match ends the search. Old rows are still children until their deletion; being hidden, they
    // fail the isVisibleTo test.
    if (!focusedName.isEmpty())
        for (QWidget* w : findChildren<QWidget*>())
            if (w->isVisibleTo(this) && w->focusPolicy() != Qt::NoFocus &&
                w->accessibleName() == focusedName) {
                w->setFocus(Qt::OtherFocusReason);
                break;
            }
}

// A closed row is just its header; an open one adds the preview, the apply button and four
// actions. `headerOut` is set in both cases, before the early return.
QWidget* SavedThemesSheet::card(const ThemeModel& theme, int index, QWidget** headerOut) {
    const QString key = themeRowKey(theme);
    const bool open = _open.contains(key);
    auto* card = new ThemeCard(_rows->parentWidget());
    card->setObjectName(QStringLiteral("themeRow_") + key);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(8, 8, 8, open ? 16 : 8);
    column->setSpacing(12);
    auto* header = new ThemeHeader(
        theme, open,
        [this, index](int step) {
            // With three themes, up from 0 gives -1 and down from 2 gives 3, and both are dropped.
            // From 1, up passes 0 and down passes 3, the gap behind the last row.
            const int target = index + step;
            if (target < 0 || target >= _shown.size() || !_actions.reorder)
                return;
            // The new position counts before the move: one further down is index + 2.
            _actions.reorder(_shown, index, step > 0 ? index + 2 : target);
        },
        card);
    connect(header, &QAbstractButton::clicked, this, [this, key] { toggle(key); });
    column->addWidget(header);
    *headerOut = header;
    if (!open)
        return card;
    // Two thirds of the window's width, at most 320: a window of 420 gives a phone of 280 × 560,
    // and from 480 on it stays at 320 × 640.
    const int width = std::clamp(static_cast<int>(window()->width() / 1.5), 0, 320);
    column->addWidget(phonePreview(theme, theme.alternativeAppbar, width, card), 0,
                      Qt::AlignHCenter);
    QPointer<SavedThemesSheet> self = this;
    // Each button gets its own copy of the theme and the callback, so it acts on the theme its row
    // was built from. The QPointer turns null with the sheet, and an empty callback leaves the
    // button without effect.
    auto run = [self, theme](const SavedThemesSheet::Action& action) {
        return [self, theme, action] {
            if (self && action)
                action(self, theme);
        };
    };
    auto* apply = new CButton(CButton::glyph(settingsIcon(u"check_circle")), currentTexts().apply(),
                              run(_actions.apply), ButtonStatus::primary, true, card);
    column->addWidget(apply);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addWidget(new ThemeAction(u"edit", editName(), run(_actions.edit), card));
    actions->addWidget(new ThemeAction(u"share", shareLinkName(), run(_actions.shareLink), card));
    actions->addWidget(new ThemeAction(u"photo_camera", currentTexts().shareToStory(),
                                       run(_actions.sharePicture), card));
    actions->addWidget(
        new ThemeAction(u"delete_outline", currentTexts().delete_(), run(_actions.remove), card));
    column->addLayout(actions);
    return card;
}

void SavedThemesSheet::paintEvent(QPaintEvent*) {
    paintSheet(this, 24);
}

// -- Default themes

DefaultThemesSheet::DefaultThemesSheet(QList<ThemeModel> themes, SavedThemesSheet::Action apply,
                                       QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("defaultThemesSheet"));
    const ThemeTokens& t = Themes::tokens();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 20, 0, 0);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 32);
    column->setSpacing(16);
    QPointer<DefaultThemesSheet> self = this;
    // Without a parent there is no window to measure, so 900 is assumed: 900 / 1.7 gives 529,
    // hence a phone 264 wide and 528 high. The cap of 640 is reached from a window height of 1088.
    const int screen = parent ? parent->window()->height() : 900;
    const int height = std::clamp(static_cast<int>(screen / 1.7), 0, 640);
    for (int i = 0; i < themes.size(); ++i) {
        const ThemeModel theme = themes[i];
        auto* name = new QLabel(theme.name, content);
        name->setFont(t.text(18, 700));
        QPalette p = name->palette();
        p.setColor(QPalette::WindowText, t.primary);
        name->setPalette(p);
        column->addWidget(name);
        column->addSpacing(4);
        column->addWidget(phonePreview(theme, false, height / 2, content), 0, Qt::AlignHCenter);
        column->addSpacing(4);
        auto* button = new CButton(CButton::glyph(settingsIcon(u"check_circle")),
                                   currentTexts().apply(), [self, apply, theme] {
                                       if (self && apply)
                                           apply(self, theme);
                                   });
        button->setParent(content);
        // The buttons all show the same text, so the theme's name is added to tell them apart for
        // a screen reader.
        button->setAccessibleName(currentTexts().apply() + QStringLiteral(" ") + theme.name);
        column->addWidget(button, 0, Qt::AlignHCenter);
        // The divider follows the first theme, even when it is the only one. Its own layout
        // provides the insets of 25 on both sides.
        if (i == 0) {
            auto* line = new QFrame(content);
            line->setObjectName(QStringLiteral("themeDivider"));
            line->setFixedHeight(1);
            line->setStyleSheet(QStringLiteral("background:%1;").arg(t.primary.name()));
            auto* inset = new QHBoxLayout;
            inset->setContentsMargins(25, 0, 25, 0);
            inset->addWidget(line);
            column->addLayout(inset);
        }
    }
    column->addStretch();
    outer->addWidget(scroller(content, this));
    setMinimumSize(420, themes.isEmpty() ? 80 : 520);
}

void DefaultThemesSheet::paintEvent(QPaintEvent*) {
    paintSheet(this, 12);
}

// -- Fit dialog

FitOption::FitOption(QString label, char16_t picture, bool selected, QWidget* parent)
    : QAbstractButton(parent), _picture(picture), _selected(selected) {
    setText(label);
    setAccessibleName(label);
    setCheckable(true);
    // The mark is painted from _selected, which is fixed here, and not from the checked state, so
    // a click doesn't move it.
    setChecked(selected);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Another theme can bring another font, and sizeHint depends on it, so the layout has to
    // measure again besides the repaint.
    bindTheme(this, [this](const ThemeTokens&) {
        updateGeometry();
        update();
    });
}

QSize FitOption::sizeHint() const {
    // A line height of 20 asks for 44 and gets the minimum of 56; one of 40 gives 64.
    return {280, std::max(56, QFontMetrics(Themes::tokens().text(15)).height() + 24)};
}

void FitOption::paintEvent(QPaintEvent*) {
    const ThemeTokens& t = Themes::tokens();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(_selected ? QPen(t.primary, 1.5) : QPen(t.primaryAt(0.15), 1));
    p.setBrush(t.primaryAt(isDown() ? 0.08 : 0.0));
    p.drawRoundedRect(box, 12, 12);
    if (hasFocus()) {
        p.setPen(QPen(t.primaryAt(0.5), 1, Qt::DashLine));
        p.drawRoundedRect(box.adjusted(3, 3, -3, -3), 10, 10);
    }
    const QRectF radio(14, height() / 2.0 - 9, 18, 18);
    p.setPen(QPen(t.primary, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(radio);
    if (_selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(t.primary);
        p.drawEllipse(radio.adjusted(4, 4, -4, -4));
    }
    p.setPen(t.primary);
    p.setFont(t.text(15));
    // At 280 wide the label has 44 to 224 and the picture 228 to 268. The label keeps that limit
    // without a picture too.
    p.drawText(QRect(44, 0, width() - 100, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    if (_picture) {
        p.setFont(t.iconFont(28));
        p.setPen(t.primaryAt(0.7));
        p.drawText(QRect(width() - 52, 0, 40, height()), Qt::AlignCenter, QString(QChar(_picture)));
    }
}

// If `current` is none of 1, 2 and 3, no option is marked. A click doesn't close the dialog here:
// `choose` gets the dialog and the value, and what follows is up to it.
ImageFitDialog::ImageFitDialog(qint64 current, std::function<void(QWidget*, int)> choose,
                               QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("imageFitDialog"));
    const ThemeTokens& t = Themes::tokens();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    auto* title = new QLabel(currentTexts().changeImageFit(), this);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(t.text(17, 700));
    QPalette p = title->palette();
    p.setColor(QPalette::WindowText, t.primary);
    title->setPalette(p);
    column->addWidget(title);
    struct Choice {
        int value;
        QString label;
        char16_t picture;
    };
    const Choice choices[3] = {
        {1, currentTexts().fullFit(), settingsIcon(u"fullscreen")},
        {2, currentTexts().fitWidth(), settingsIcon(u"width_normal")},
        {3, currentTexts().noneFit(), 0},
    };
    QPointer<ImageFitDialog> self = this;
    for (const Choice& c : choices) {
        auto* option = new FitOption(c.label, c.picture, current == c.value, this);
        const int value = c.value;
        connect(option, &QAbstractButton::clicked, this, [self, choose, value] {
            if (self && choose)
                choose(self, value);
        });
        column->addWidget(option);
    }
    setMinimumWidth(340);
}

void ImageFitDialog::paintEvent(QPaintEvent*) {
    const ThemeTokens& t = Themes::tokens();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(t.background);
    p.drawRoundedRect(rect(), t.radius.dialog, t.radius.dialog);
}

}  // namespace brevola
