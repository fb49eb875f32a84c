/*
 * Builds a full-page theme editor and keeps its fields, its controls and a phone preview in step.
 * The constructor fills the fields from a saved theme or from defaults, then runs build(),
 * retranslate() and refresh() in that order. Chips and slider write a field and call refresh(),
 * which pushes the fields into the preview, tiles and labels. The name is the exception: it lives
 * in the line edit and is read when _currentTheme() assembles a record. applyTheme() restyles the
 * controls and ends in the same refresh().
 */
#include "views/theme_editor/create_theme_page.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "generated/current_texts.h"
#include "services/shared_preferences_service.h"
#include "shell/navigator.h"
#include "themes/background_image.h"
#include "view_models/notifiers/preference_write.h"
#include "views/common/view_icons.h"
#include "views/theme_editor/font_catalogue.h"
#include "views/theme_editor/phone_widget.h"
#include "views/theme_editor/theme_editor_controls.h"
#include "widgets/c_button.h"
#include "widgets/plain_text.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>

#include <cmath>

namespace brevola {
namespace {

int sliderPosition(double opacity) {
    return std::clamp(int(std::lround((opacity - 0.1) / 0.05)), 0, CreateThemePage::kOpacitySteps);
}

// The first word of a text split at single blanks ("Share Task" gives "Share").
QString firstWord(const QString& text) {
    return text.split(QLatin1Char(' ')).value(0);
}

}  // namespace

// The fields get their values before build(), which reads them for the preview, the slider, the
// chips and the Save button. The name has to wait until build() has made the line edit.
CreateThemePage::CreateThemePage(Options options, QWidget* parent)
    : Page(parent),
      _scope(options.scope ? options.scope : AppScope::current()),
      _editTheme(std::move(options.editTheme)) {
    setObjectName(QStringLiteral("createThemePage"));
    // A theme passed without a row id counts as a new one: the page then starts from the defaults
    // below and takes nothing from the theme passed.
    _isEditing = _editTheme && _editTheme->id.has_value();
    if (_isEditing) {
        primaryColor = _editTheme->primaryColor;
        backgroundColor = _editTheme->background;
        fontColor = _editTheme->fontColor;
        opacity = _editTheme->opacity;
        alternativeAppbar = _editTheme->alternativeAppbar;
        _selectedFontFamily = _editTheme->fontFamily;
    } else {
        primaryColor = Themes::primary;
        backgroundColor = Themes::backGroundprimary;
        fontColor = Themes::fontColor;
        if (_scope) {
            SharedPreferencesService& prefs = _scope->prefs();
            opacity = readPreference([&prefs] { return prefs.opacity(); }, 1.0);
            alternativeAppbar =
                readPreference([&prefs] { return prefs.altAppbar().value_or(false); }, false);
            _selectedFontFamily =
                readPreference([&prefs] { return prefs.fontFamily(); }, std::optional<QString>());
        }
    }
    build();
    if (_isEditing)
        _nameField->setText(_editTheme->name);
    retranslate();
    refresh();
}

// The page is created only once a navigator is found, so the early return leaves no ownerless
// widget behind.
void CreateThemePage::show(QWidget* context, std::optional<ThemeModel> editTheme) {
    Navigator* nav = Navigator::of(context);
    if (!nav)
        return;
    nav->open(
        new CreateThemePage({.scope = AppScope::current(), .editTheme = std::move(editTheme)}),
        {.name = QStringLiteral("createThemePage")});
}

// Reads the name from the line edit, so build() must have made that field first. A name of blanks
// becomes "My Theme", and "  Dusk " becomes "Dusk". The id is left unset, also while editing; the
// saved row is known through _editTheme.
ThemeModel CreateThemePage::_currentTheme() const {
    ThemeModel theme;
    const QString name = _nameField->text().trimmed();
    theme.name = name.isEmpty() ? QStringLiteral("My Theme") : name;
    theme.primaryColor = primaryColor;
    theme.fontColor = fontColor;
    theme.background = backgroundColor;
    theme.opacity = opacity;
    theme.order = 0;
    theme.fontFamily = _selectedFontFamily;
    theme.alternativeAppbar = alternativeAppbar;
    return theme;
}

// Rounds rather than truncates: 0.29 * 100 is slightly below 29 in binary floating point and would
// otherwise read 28%.
QString CreateThemePage::percentText(double value) {
    return QString::number(std::lround(value * 100)) + QLatin1Char('%');
}

// Creates the controls that refresh(), retranslate() and applyTheme() use without a null check, so
// it must run before them.
void CreateThemePage::build() {
    setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // App bar: back arrow and title.
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 4, 4, 4);
    _back = new QToolButton(this);
    _back->setObjectName(QStringLiteral("backButton"));
    _back->setText(glyph(u"arrow_back"));
    _back->setAutoRaise(true);
    _back->setFocusPolicy(Qt::StrongFocus);
    connect(_back, &QToolButton::clicked, this, [this] {
        if (Navigator* nav = navigator())
            nav->maybePop();
    });
    _title = new QLabel(this);
    _title->setObjectName(QStringLiteral("pageTitle"));
    bar->addWidget(_back);
    bar->addWidget(_title, 1);
    bar->addSpacing(48);
    _title->setAlignment(Qt::AlignCenter);
    outer->addLayout(bar);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("themeEditorScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _content = new QWidget;
    scroll->viewport()->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(_content);
    column->setContentsMargins(16, 8, 16, 24);
    column->setSpacing(12);
    scroll->setWidget(_content);
    _content->setAutoFillBackground(false);  // after setWidget, which turns it on
    outer->addWidget(scroll, 1);

    // Name.
    _nameFrame = new QWidget;
    _nameFrame->setObjectName(QStringLiteral("nameFrame"));
    auto* nameRow = new QHBoxLayout(_nameFrame);
    nameRow->setContentsMargins(12, 4, 12, 4);
    _nameIcon = new QLabel(glyph(u"palette"));
    _nameField = new QLineEdit;
    _nameField->setObjectName(QStringLiteral("themeName"));
    _nameField->setFrame(false);
    nameRow->addWidget(_nameIcon);
    nameRow->addWidget(_nameField, 1);
    column->addWidget(_nameFrame);

    // Adds an empty heading and records it in _sections. retranslate() hands out the titles by
    // index, so the order of these calls must match its titles array; a section added between two
    // others shifts the titles after it.
    auto section = [this, column] {
        QLabel* label = sectionLabel(QString());
        _sections << label;
        column->addSpacing(4);
        column->addWidget(label);
    };

    // Preview.
    section();
    // _currentTheme() reads _nameField, so the name row has to be built before the preview.
    _preview = new PhoneWidget(_currentTheme(), alternativeAppbar);
    column->addWidget(_preview, 0, Qt::AlignHCenter);

    // Colours.
    section();
    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(12);
    // Index 0 is primary, 1 background and 2 font; refresh() and retranslate() rely on this order.
    // The tiles start without text or colour, which those two supply.
    for (int i = 0; i < 3; ++i) {
        _tiles[i] = new ColourTile(QString(), QColor(), [this, i] { _openColorPicker(i); });
        tiles->addWidget(_tiles[i], 1);
    }
    _tiles[0]->setObjectName(QStringLiteral("primaryTile"));
    _tiles[1]->setObjectName(QStringLiteral("backgroundTile"));
    _tiles[2]->setObjectName(QStringLiteral("fontTile"));
    column->addLayout(tiles);

    // Tile opacity.
    section();
    auto* opacityRow = new QHBoxLayout;
    _slider = new QSlider(Qt::Horizontal);
    _slider->setObjectName(QStringLiteral("opacitySlider"));
    _slider->setRange(0, kOpacitySteps);
    _slider->setSingleStep(1);
    _slider->setPageStep(2);
    // The value is set before the signal is connected. Otherwise refresh() would run while
    // _percent, the font row and the chips are still null, and a stored opacity would snap to the
    // grid: 0.33 rounds to position 5, which means 0.35. As it is, 0.33 stays until the slider is
    // moved.
    _slider->setValue(sliderPosition(opacity));
    _slider->setFocusPolicy(Qt::StrongFocus);
    connect(_slider, &QSlider::valueChanged, this, [this](int v) { setOpacityFromSlider(v); });
    _percent = new QLabel;
    _percent->setObjectName(QStringLiteral("opacityValue"));
    _percent->setMinimumWidth(48);
    _percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    opacityRow->addWidget(_slider, 1);
    opacityRow->addWidget(_percent);
    column->addLayout(opacityRow);

    // Font.
    section();
    _fontRow = new QPushButton;
    _fontRow->setObjectName(QStringLiteral("fontRow"));
    _fontRow->setCursor(Qt::PointingHandCursor);
    connect(_fontRow, &QPushButton::clicked, this, [this] { _openFontPicker(); });
    column->addWidget(_fontRow);

    // App-bar style.
    section();
    auto* chips = new QHBoxLayout;
    chips->setSpacing(12);
    // The two chips act as one choice: each sets the shared flag, and refresh() then selects one
    // and deselects the other.
    _chips[0] = new StyleChip(QString(), !alternativeAppbar, [this] {
        alternativeAppbar = false;
        refresh();
    });
    _chips[1] = new StyleChip(QString(), alternativeAppbar, [this] {
        alternativeAppbar = true;
        refresh();
    });
    _chips[0]->setObjectName(QStringLiteral("defaultAppbarChip"));
    _chips[1]->setObjectName(QStringLiteral("alternativeAppbarChip"));
    chips->addWidget(_chips[0], 1);
    chips->addWidget(_chips[1], 1);
    column->addLayout(chips);

    // Actions.
    column->addSpacing(8);
    // The buttons need a text when they are made; retranslate() sets it again by the same choices,
    // so a changed label has to be changed there too.
    const S s = currentTexts();
    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    _share = new CButton(
        CButton::glyph(iconCode(u"share")), firstWord(s.shareTask()),
        [this] { async::fireAndForget(_shareTheme(), QStringLiteral("theme share")); },
        ButtonStatus::secondary);
    _story = new CButton(
        CButton::glyph(iconCode(u"photo_camera")), s.story(),
        [this] { async::fireAndForget(_shareStory(), QStringLiteral("theme story")); },
        ButtonStatus::secondary);
    _save = new CButton(CButton::glyph(iconCode(_isEditing ? u"save" : u"bookmark_add")),
                        _isEditing ? s.update() : s.save(), [this] {
                            async::fireAndForget(_saveTheme(), QStringLiteral("theme save"));
                        });
    _share->setObjectName(QStringLiteral("shareThemeButton"));
    _story->setObjectName(QStringLiteral("storyButton"));
    _save->setObjectName(QStringLiteral("saveThemeButton"));
    for (CButton* b : {_share, _story, _save}) {
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        actions->addWidget(b, 1);
    }
    column->addLayout(actions);
    _apply = new CButton(
        CButton::glyph(iconCode(u"check")), s.apply(),
        [this] { async::fireAndForget(_applyTheme(), QStringLiteral("theme apply")); },
        ButtonStatus::primary, true);
    _apply->setObjectName(QStringLiteral("applyThemeButton"));
    column->addWidget(_apply);
    column->addStretch(1);
}

// Position 0 gives 10 / 100 = 0.1, position 1 gives 0.15 and position 18 gives 1.0.
// sliderPosition() maps each of these back to the same position.
void CreateThemePage::setOpacityFromSlider(int position) {
    // Whole hundredths, so 0.15 is stored as 0.15 and not as 0.1 + 0.05.
    opacity = (10 + 5 * position) / 100.0;
    refresh();
}

// Copies the fields into the controls. It leaves the slider's value alone, so a call from the
// slider's own signal cannot trigger another one.
void CreateThemePage::refresh() {
    _preview->setTheme(_currentTheme(), alternativeAppbar);
    _tiles[0]->setColour(primaryColor);
    _tiles[1]->setColour(backgroundColor);
    _tiles[2]->setColour(fontColor);
    _percent->setText(percentText(opacity));
    _percent->setAccessibleName(_percent->text());
    // The slider's raw value is a position from 0 to 18, which says little when read aloud, so its
    // description carries the percentage.
    _slider->setAccessibleDescription(_percent->text());
    // With no family chosen the row shows Manrope, but _selectedFontFamily stays empty and
    // _currentTheme() passes it on empty.
    const QString family = _selectedFontFamily.value_or(QStringLiteral("Manrope"));
    _fontRow->setText(plainButtonText(family));
    _fontRow->setAccessibleName(family);
    QFont font = Themes::tokens().text(15);
    // A family that cannot be drawn is still named on the row, but in the theme's own font.
    if (FontCatalogue::has(family))
        font.setFamilies({family});
    _fontRow->setFont(font);
    _chips[0]->setSelected(!alternativeAppbar);
    _chips[1]->setSelected(alternativeAppbar);
}

// Keeps the preview twice as high as it is wide. A page 400 wide gives 220 by 440; one 1000 wide
// would give 550 and is capped at 320 by 640. The lower bounds turn a width of 0 into 1 by 2.
void CreateThemePage::placePreview() {
    const int w = std::min(kMaxPreviewWidth, int(width() * kPreviewWidthFraction));
    _preview->setFixedSize(std::max(1, w), std::max(2, 2 * w));
}

void CreateThemePage::resizeEvent(QResizeEvent* event) {
    Page::resizeEvent(event);
    placePreview();
}

// Plain Escape asks the navigator to go back and is consumed here even when there is no navigator.
// Escape with a modifier goes on to Page like other keys.
void CreateThemePage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (Navigator* nav = navigator())
            nav->maybePop();
        return;
    }
    Page::keyPressEvent(event);
}

void CreateThemePage::applyTheme(const ThemeTokens& t) {
    QPalette p = palette();
    p.setColor(QPalette::Window, t.background);
    p.setColor(QPalette::WindowText, t.primary);
    p.setColor(QPalette::ButtonText, t.primary);
    setPalette(p);
    _back->setFont(t.iconFont(t.icon.standard));
    _back->setFixedSize(t.tap.button, t.tap.button);
    _back->setStyleSheet(QStringLiteral("QToolButton{color:%1;background:transparent;border:none;"
                                        "border-radius:%2px;}"
                                        "QToolButton:focus{border:2px solid %1;}")
                             .arg(cssColour(t.primary))
                             .arg(t.tap.button / 2));
    _title->setFont(t.text(18, 700));
    // The selector names the object, so the border stays on the frame and does not spread to the
    // icon and line edit inside. It has to match the object name set in build().
    _nameFrame->setStyleSheet(QStringLiteral("#nameFrame{border:1px solid %1;border-radius:%2px;}")
                                  .arg(cssColour(t.primaryAt(0.3)))
                                  .arg(t.radius.card));
    _nameFrame->setMinimumHeight(t.tap.button);
    _nameIcon->setFont(t.iconFont(t.icon.medium));
    _nameIcon->setStyleSheet(QStringLiteral("color:%1;").arg(cssColour(t.primary)));
    _nameField->setFont(t.text(15));
    _nameField->setStyleSheet(
        QStringLiteral("QLineEdit{background:transparent;color:%1;}").arg(cssColour(t.primary)));
    _percent->setFont(t.text(14, 600));
    // The handle is a circle of 18: its height is the groove's 4 plus 7 above and 7 below from the
    // negative margins, and the radius of 9 is half of that.
    _slider->setStyleSheet(
        QStringLiteral("QSlider::groove:horizontal{height:4px;background:%1;border-radius:2px;}"
                       "QSlider::sub-page:horizontal{background:%2;border-radius:2px;}"
                       "QSlider::handle:horizontal{background:%2;width:18px;margin:-7px 0;"
                       "border-radius:9px;}"
                       "QSlider:focus::handle:horizontal{border:2px solid %3;}")
            .arg(cssColour(t.primaryAt(0.2)), cssColour(t.primary), cssColour(t.primaryAt(0.5))));
    _slider->setMinimumHeight(t.tap.minimum);
    _fontRow->setMinimumHeight(t.tap.button);
    _fontRow->setStyleSheet(
        QStringLiteral("QPushButton{text-align:left;padding:0 12px;color:%1;"
                       "background:%2;border:1px solid %3;border-radius:%4px;}"
                       "QPushButton:focus{border:2px solid %1;}")
            .arg(cssColour(t.primary), cssColour(t.primaryAt(0.06)), cssColour(t.primaryAt(0.2)))
            .arg(t.radius.card));
    // _scope is a QPointer and turns null if the scope is destroyed first; the preview then keeps
    // the background it has.
    if (_scope)
        _preview->setBackground(readBackgroundImage(_scope->prefs()));
    placePreview();
    // The font row's font is built from the theme tokens in refresh(), so a change of tokens has
    // to run it again.
    refresh();
}

void CreateThemePage::retranslate() {
    const S s = currentTexts();
    _title->setText(s.createTheme());
    _title->setAccessibleName(_title->text());
    _back->setAccessibleName(s.back());
    _back->setToolTip(s.back());
    _nameField->setPlaceholderText(s.enterThemeName());
    _nameField->setAccessibleName(s.enterThemeName());
    // Same order as the section() calls in build(): preview, colours, opacity, font, app-bar
    // style.
    const QString titles[] = {s.widgetPreview(), s.customization(), s.opacity(), s.chooseFont(),
                              s.appbarStyle()};
    for (int i = 0; i < _sections.size() && i < 5; ++i) _sections[i]->setText(titles[i]);
    _slider->setAccessibleName(s.opacity());
    const QString tileNames[] = {s.widgetPrimary(), s.widgetBackground(), s.widgetFont()};
    for (int i = 0; i < 3; ++i) {
        _tiles[i]->setText(tileNames[i]);
        _tiles[i]->setAccessibleName(tileNames[i]);
    }
    _chips[0]->setText(s.default_());
    _chips[0]->setAccessibleName(s.default_());
    _chips[1]->setText(s.alternative());
    _chips[1]->setAccessibleName(s.alternative());
    // Changes the text inside the existing button and keeps the accessible name equal to it, so
    // the button and its handler survive a language change.
    auto relabel = [](CButton* b, const QString& text) {
        b->labelWidget()->setText(text);
        b->setAccessibleName(text);
    };
    relabel(_share, firstWord(s.shareTask()));
    relabel(_story, s.story());
    relabel(_save, _isEditing ? s.update() : s.save());
    relabel(_apply, s.apply());
    _preview->setAccessibleName(s.widgetPreview());
}

}  // namespace brevola
