/*
 * Shows a scrolling list of languages in which a single string, the page's selected code, decides
 * which row is marked. Rows keep no selection of their own: they compare their code with the
 * page's while painting. A click runs through choose(), which changes that string, repaints the
 * rows and starts the write to the preferences without waiting for it. The shared header gets a
 * larger badge with its own ring style on top of the common styling.
 */
#include "views/onboarding_screen/components/select_language_screen.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "generated/current_texts.h"
#include "services/shared_preferences_service.h"
#include "shell/my_app.h"
#include "views/common/view_icons.h"
#include "views/onboarding_screen/onboarding_look.h"
#include "widgets/themed.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>

namespace brevola {
namespace {

class LanguageRow : public QAbstractButton {
public:
    // The page pointer is not owned. The row sits inside the page's widget tree, so the page is
    // there whenever the row paints.
    LanguageRow(QString label, QString code, const SelectLanguageScreen* page, QWidget* parent)
        : QAbstractButton(parent), _code(std::move(code)), _page(page) {
        setText(label);
        setAccessibleName(label);
        setCheckable(true);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(52);
    }
    QString code() const { return _code; }

protected:
    void paintEvent(QPaintEvent*) override {
        const ThemeTokens& t = Themes::tokens();
        const OnboardingLook look = OnboardingLook::current();
        const bool marked = _page->selectedCode() == _code;
        // A click toggles a checkable button by itself, so the checked state is brought back in
        // line with the page's selection here. A second click on the marked row therefore leaves
        // it marked.
        setChecked(marked);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF row = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(marked
                     ? QPen(t.primary, 2)
                     : QPen(hasFocus() ? t.primaryAt(0.6) : look.faintBorder, hasFocus() ? 2 : 1));
        p.setBrush(marked ? t.primaryAt(0.12) : look.card);
        p.drawRoundedRect(row, 14, 14);
        p.setPen(look.title);
        p.setFont(t.text(16, marked ? 700 : 500));
        // The text stops 50 before the right edge: 16 of margin and 22 of mark take 38, which
        // leaves a gap of 12.
        p.drawText(rect().adjusted(16, 0, -50, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
        const QRectF mark(width() - 16 - 22, (height() - 22) / 2.0, 22, 22);
        if (marked) {
            p.setPen(Qt::NoPen);
            p.setBrush(t.primary);
            p.drawEllipse(mark);
            p.setPen(Qt::white);
            p.setFont(t.iconFont(16));
            p.drawText(mark, Qt::AlignCenter, glyph(u"check"));
        } else {
            p.setPen(QPen(look.body, 2));
            p.setBrush(Qt::NoBrush);
            // The pen is 2 wide and centred on the outline, so insetting by 1 keeps the empty ring
            // as large as the filled mark, 22 across.
            p.drawEllipse(mark.adjusted(1, 1, -1, -1));
        }
    }

private:
    QString _code;
    const SelectLanguageScreen* _page;
};

// Both arguments are taken by value so that the coroutine holds its own copies while the write is
// suspended; a reference could outlive what it points to.
QCoro::Task<void> store(std::shared_ptr<SharedPreferencesService> prefs, QString code) {
    auto writing = prefs->setLocale(code);
    co_await std::move(writing);
}

}  // namespace

SelectLanguageScreen::SelectLanguageScreen(AppScope* scope, QWidget* parent)
    : QWidget(parent), _scope(scope) {
    setObjectName(QStringLiteral("selectLanguageScreen"));
    // When reading the stored language throws, the device's code is used instead. If the resulting
    // code equals no row's code, no row is marked.
    try {
        _selectedCode = scope->prefs().locale();
    } catch (const std::exception&) {
        _selectedCode = scope->prefs().deviceLocaleCode();
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 32, 24, 0);
    column->setSpacing(12);
    _header = std::make_unique<OnboardingHeader>(
        addOnboardingHeader(column, QStringLiteral("language"), this));
    // Replaces the 80 x 80 size set by addOnboardingHeader(); the 65 radius in applyTheme() is
    // half of this 130, so the two change together.
    _header->badge->setFixedSize(130, 130);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    // Created without a parent because setWidget() below hands it to the scroll area, which then
    // owns it and the rows.
    auto* list = new QWidget;
    list->setAutoFillBackground(false);
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 120);  // clear of the pager's bottom controls
    rows->setSpacing(8);
    for (const LanguageChoice& choice : supportedLocales()) {
        auto* row = new LanguageRow(choice.label, choice.locale, this, list);
        connect(row, &QAbstractButton::clicked, this,
                [this, code = choice.locale] { choose(code); });
        rows->addWidget(row);
        _rows.append(row);
    }
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
    bindTheme(this, [this](const ThemeTokens&) { applyTheme(); });
    retranslate();
}

SelectLanguageScreen::~SelectLanguageScreen() = default;

void SelectLanguageScreen::choose(const QString& code) {
    // Set before the repaint, since the rows read it back through selectedCode(). All rows are
    // updated because the old one must lose its mark as well.
    _selectedCode = code;
    for (QAbstractButton* row : _rows) row->update();
    // Stored only when it differs; a new language rebuilds the app, this page stays.
    async::fireAndForget(store(_scope->sharedPrefs(), code));
}

void SelectLanguageScreen::applyTheme() {
    const OnboardingLook look = OnboardingLook::current();
    // Must run first: it gives the badge the common font and style sheet, which the lines below
    // then replace for the larger badge.
    styleOnboardingHeader(*_header, look, 13);
    const ThemeTokens& t = Themes::tokens();
    _header->badge->setFont(t.iconFont(32));
    // Stops that lie 0.01 apart make hard edges, so the gradient reads as circles. With a radius
    // of 65, the inner one ends near 36 and the middle one near 50.
    _header->badge->setStyleSheet(
        QStringLiteral("QLabel{color:%1;border-radius:65px;background:qradialgradient("
                       "cx:0.5,cy:0.5,radius:0.5,fx:0.5,fy:0.5,stop:0 %2,stop:0.55 %2,"
                       "stop:0.56 %3,stop:0.77 %3,stop:0.78 %4,stop:1 %4);}")
            .arg(cssColour(t.primary), cssColour(t.primaryAt(0.14)), cssColour(t.primaryAt(0.08)),
                 cssColour(t.primaryAt(0.05))));
    for (QAbstractButton* row : _rows) row->update();
}

void SelectLanguageScreen::retranslate() {
    const S s = currentTexts();
    _header->title->setText(s.languageSelect());
    _header->text->setText(s.selectTheLanguageYouWantToUseInTheApp());
}

void SelectLanguageScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

}  // namespace brevola
