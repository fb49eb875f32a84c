/*
 * Builds the drawer's column: a fixed header, a scrolling middle part with the entries and the
 * categories grid, and a fixed footer. The constructor lays out the widgets and connects them,
 * then applyTheme() supplies fonts and colours and retranslate() the texts, each of them again on
 * a theme or language change. The rows' actions and the version lookup are coroutines started
 * without waiting, so they may still be running when the drawer is gone; guarded pointers tell
 * them so. The surface, the header card and the footer's line are painted by the drawer itself,
 * from its children's geometry.
 */
#include "views/drawer/home_drawer.h"

#include "base/async/fire_and_forget.h"
#include "generated/current_texts.h"
#include "helpers/skeleton_date_format.h"
#include "views/common/frame_names.h"
#include "views/common/view_icons.h"
#include "views/drawer/drawer_actions.h"
#include "views/drawer/drawer_category_grid.h"
#include "views/drawer/drawer_parts.h"
#include "views/drawer/product_links.h"
#include "widgets/line_clamp_label.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>

#include <algorithm>

namespace brevola {
namespace {

// Both pointers are taken by value because the coroutine's frame outlives the constructor that
// starts it. The guarded label turns null if the drawer is deleted during the wait, so it is
// tested after the co_await and not before.
QCoro::Task<void> showVersion(QPointer<QLabel> label, AppScope* scope) {
    auto loading = loadVersionLine(scope);
    const std::optional<QString> line = co_await std::move(loading);
    if (!label || !line)
        co_return;  // the drawer closed, or no version: the footer ends with the social row
    label->setText(*line);
    label->setAccessibleName(*line);
    label->show();
}

}  // namespace

int HomeDrawer::widthFor(int windowWidth) {
    // A window 500 wide gives 400; one 1000 wide would give 800 and is held at 470. The cap takes
    // over from 588 on. DrawerHost::place() calls this with its own width, so the drawer follows a
    // resized page.
    return std::min(470, static_cast<int>(windowWidth / 1.25));
}

// The scope is kept as a plain pointer and read again by later clicks and language changes, so it
// must outlive the drawer. Widgets made here without a parent get one when they are added to the
// body's layout.
HomeDrawer::HomeDrawer(AppScope* scope, QWidget* parent)
    : QWidget(parent),
      _scope(scope),
      _header(new QWidget(this)),
      _avatar(new QLabel(_header)),
      _email(new LineClampLabel(QString(), 2, _header)),
      _date(new QLabel(_header)),
      _locked(new DrawerItem(QStringLiteral("lock"), DrawerItem::Shape::entry)),
      _collaborate(new DrawerItem(QStringLiteral("groups"), DrawerItem::Shape::entry)),
      _heading(new QLabel),
      _grid(new DrawerCategoryGrid(scope)),
      _share(new DrawerItem(QStringLiteral("share"), DrawerItem::Shape::smallAction, this)),
      _version(new QLabel(this)) {
    setObjectName(QStringLiteral("homeDrawer"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(12);

    auto* headerRow = new QHBoxLayout(_header);
    headerRow->setContentsMargins(12, 12, 12, 12);
    headerRow->setSpacing(14);
    _avatar->setFixedSize(48, 48);
    _avatar->setAlignment(Qt::AlignCenter);
    _avatar->setText(glyph(u"person"));
    headerRow->addWidget(_avatar, 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    lines->addWidget(_email);
    lines->addWidget(_date);
    headerRow->addLayout(lines, 1);
    column->addWidget(_header);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The body takes the viewport's width, so the entries stretch with the drawer and scrolling is
    // only ever vertical.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(4);
    bodyColumn->addWidget(_locked);
    bodyColumn->addWidget(_collaborate);
    bodyColumn->addSpacing(8);
    bodyColumn->addWidget(_heading);
    bodyColumn->addWidget(_grid);
    bodyColumn->addStretch();
    scroll->setWidget(body);
    // The stretch of 1 gives spare height to the scrolling part; in a low window the middle
    // shrinks and scrolls while header and footer stay in view.
    column->addWidget(scroll, 1);

    auto* footer = new QWidget(this);
    // paintEvent() finds the footer by this name to draw its line, so the two strings must stay
    // equal.
    footer->setObjectName(QStringLiteral("drawerFooter"));
    auto* footerColumn = new QVBoxLayout(footer);
    footerColumn->setContentsMargins(0, 8, 0, 0);
    footerColumn->setSpacing(8);
    footerColumn->addWidget(_share);
    auto* socialRow = new QHBoxLayout;
    socialRow->setSpacing(16);
    socialRow->addStretch();
    struct Social {
        const char16_t* icon;
        QString (*name)();
        QUrl (*url)();
    };
    // The bound is written out: a sixth row wouldn't compile without raising it, while a row taken
    // away without lowering it would leave null functions for the loop to call.
    const Social socials[5] = {
        {u"facebook", &frameNames::facebook, &productLinks::facebook},
        {u"photo_camera", &frameNames::instagram, &productLinks::instagram},
        {u"tiktok", &frameNames::tiktok, &productLinks::tiktok},
        {u"work", &frameNames::linkedin, &productLinks::linkedin},
        {u"public", &frameNames::x, &productLinks::x},
    };
    for (const Social& social : socials) {
        auto* button = new SocialIcon(QString::fromUtf16(social.icon), footer);
        button->setAccessibleName(social.name());
        button->setToolTip(social.name());
        // Copied into the lambda by value, since the table is a local of the constructor and gone
        // by the time of a click.
        const QUrl url = social.url();
        connect(button, &QToolButton::clicked, this,
                [this, url] { async::fireAndForget(openSocialPage(_scope, url)); });
        socialRow->addWidget(button);
        _social.append(button);
    }
    socialRow->addStretch();
    footerColumn->addLayout(socialRow);
    _version->setAlignment(Qt::AlignCenter);
    // A hidden label takes no room in the layout, so the footer has no gap while the version is
    // loading or when there is none.
    _version->hide();
    footerColumn->addWidget(_version);
    column->addWidget(footer);

    // Using the drawer as the connections' context only prevents a start after its deletion. A
    // task already waiting needs the guarded pointer to notice that the drawer has gone.
    // assignTaskPage() is a plain call, so it gets the bare pointer.
    QPointer<QWidget> self = this;
    connect(_locked, &QPushButton::clicked, this,
            [this, self] { async::fireAndForget(lockedTasksAuthentication(self, _scope)); });
    connect(_collaborate, &QPushButton::clicked, this, [this] { assignTaskPage(this, _scope); });
    connect(_share, &QPushButton::clicked, this,
            [this, self] { async::fireAndForget(shareApplication(self, _scope)); });

    bindTheme(this, [this](const ThemeTokens&) { applyTheme(); });
    retranslate();
    // Comes after the label was hidden above: if the version is there at once, the coroutine can
    // show the label before this call returns, and a later hide() would undo that.
    async::fireAndForget(showVersion(_version, _scope));
}

void HomeDrawer::applyTheme() {
    const ThemeTokens& t = Themes::tokens();
    // Changes one colour role in a copy of the label's palette and leaves its other roles as they
    // are.
    auto colour = [](QWidget* label, const QColor& c) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, c);
        label->setPalette(p);
    };
    _avatar->setFont(t.iconFont(26));
    // The radius of 24 is half the avatar's fixed size of 48, which makes it a circle; the two
    // have to change together.
    _avatar->setStyleSheet(QStringLiteral("background:%1;color:%2;border-radius:24px;")
                               .arg(cssColour(t.primary), cssColour(t.background)));
    _email->setFont(t.text(13, 600));
    colour(_email, t.primary);
    _date->setFont(t.text(12));
    colour(_date, t.primaryAt(0.6));
    QFont heading = t.text(12, 700);
    heading.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    _heading->setFont(heading);
    colour(_heading, t.primaryAt(0.5));
    _version->setFont(t.text(11));
    colour(_version, t.primaryAt(0.4));
    update();
}

// Sets the texts at construction and again after a language change. The grid isn't touched, as it
// handles the language change itself, and the version line stays as loaded.
void HomeDrawer::retranslate() {
    const S s = currentTexts();
    // Two lines at most, cut with an ellipsis at the width the label is laid out with.
    const QString email = drawerEmail(_scope);
    _email->setText(email);
    _email->setAccessibleName(email);
    const QString locale = QLocale().name();
    // Read once for both parts, so that the weekday and the date can't fall on either side of
    // midnight. The parts are formatted separately and joined with the weekday first in every
    // locale, in English for example "Monday, March 4".
    const DateTime today = DateTime::now();
    _date->setText(SkeletonDateFormat::fromPattern(QStringLiteral("EEEE"), locale).format(today) +
                   QStringLiteral(", ") +
                   SkeletonDateFormat::fromPattern(QStringLiteral("MMMM d"), locale).format(today));
    // Copied from the label, so it has to follow the setText() above.
    _date->setAccessibleName(_date->text());
    _locked->setText(s.lockedNotes());
    _locked->setAccessibleName(s.lockedNotes());
    _collaborate->setText(s.collaborate());
    _collaborate->setAccessibleName(s.collaborate());
    _heading->setText(s.categories());
    _share->setText(s.shareApplication());
    _share->setAccessibleName(s.shareApplication());
}

void HomeDrawer::changeEvent(QEvent* event) {
    // The default locale must already be the new one when this event arrives, because
    // retranslate() formats the date with it.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void HomeDrawer::paintEvent(QPaintEvent*) {
    const ThemeTokens& t = Themes::tokens();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The two corners away from the screen edge are rounded.
    QPainterPath surface;
    // At a width of 400 the top edge runs to x 380 and curves to (400, 20). The area outside the
    // two curves is left unpainted, so what lies behind the drawer shows there.
    surface.moveTo(0, 0);
    surface.lineTo(width() - 20, 0);
    surface.quadTo(width(), 0, width(), 20);
    surface.lineTo(width(), height() - 20);
    surface.quadTo(width(), height(), width() - 20, height());
    surface.lineTo(0, height());
    surface.closeSubpath();
    p.fillPath(surface, t.background);
    // The header card and the footer's line.
    const QRect header = _header->geometry();
    p.setPen(Qt::NoPen);
    p.setBrush(t.primaryAt(0.07));
    p.drawRoundedRect(header, t.radius.large, t.radius.large);
    if (auto* footer = findChild<QWidget*>(QStringLiteral("drawerFooter"))) {
        p.setPen(QPen(t.primaryAt(0.08), 1));
        p.drawLine(footer->geometry().topLeft(), footer->geometry().topRight());
    }
}

}  // namespace brevola
