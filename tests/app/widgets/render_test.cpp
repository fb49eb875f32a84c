// Every shared control drawn offscreen in the light and the alternative theme at the
// smallest and largest text scale. The pictures land in BREVOLA_RENDER_DIR when it is set
// (to look at them), else in a temporary folder; every focusable part must carry a name.

#include "control_test_support.h"
#include "widgets/app_reorderable_list_view.h"
#include "widgets/app_switch.h"
#include "widgets/app_switch_list_tile.h"
#include "widgets/bottom_sheet_add_favorite.h"
#include "widgets/bottom_sheet_datepicker.h"
#include "widgets/bottom_sheet_datetime_picker.h"
#include "widgets/c_button.h"
#include "widgets/create_plus_category_row.h"
#include "widgets/custom_container.h"
#include "widgets/date_picker_dialog.h"
#include "widgets/empty_state.h"
#include "widgets/expandable_searchbar.h"
#include "widgets/manual_entry_chip.h"
#include "widgets/my_color_picker.h"
#include "widgets/parsed_text.h"
#include "widgets/pencil_button_loader.h"
#include "widgets/pencil_empty_state.h"
#include "widgets/pencil_loader.h"
#include "widgets/select_type.h"
#include "widgets/selectable_chip.h"
#include "widgets/settings_tile.h"
#include "widgets/swipe_delete_background.h"
#include "widgets/tasks_bottom_sheet_ai_text.h"
#include "widgets/tasks_bottom_sheet_container.h"
#include "widgets/tasks_bottom_sheet_text.h"
#include "widgets/tasks_bottom_sheet_title.h"
#include "widgets/text_controller.h"
#include "widgets/vs_scrollbar.h"

#include "support/fake_scheduler_fixture.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace brevola;
using namespace brevola::test;
using namespace std::chrono_literals;

namespace {

// One run of the suite: a theme together with the text scale it is published at.
struct Variant {
    ThemeChoice theme;
    double scale;
};

// GoogleTest looks this up through the type of its argument, so it stays in the same namespace as
// Variant. Without it a failure would show the parameter as raw bytes.
void PrintTo(const Variant& v, std::ostream* out) {
    *out << v.theme.name << " at text scale " << v.scale;
}

// Each test body runs once for every Variant listed at the end of the file, with a new fixture
// each time.
class RenderTest : public ::testing::TestWithParam<Variant> {
protected:
    void SetUp() override {
        // Published before the test body runs, because the bodies read colours and fonts from
        // Themes while they build their controls.
        publishTheme(GetParam().theme, GetParam().scale);
        const QByteArray dir = qgetenv("BREVOLA_RENDER_DIR");
        // An empty variable counts as unset. The temporary folder is removed together with the
        // fixture, so pictures written there do not survive the test.
        outDir = dir.isEmpty() ? temp.path() : QString::fromLocal8Bit(dir);
        // Creates missing parent folders as well and succeeds when the folder already exists, as
        // it does from the second test on.
        QDir().mkpath(outDir);
    }

    // Shows the control on a page of the background colour (or on a primary sheet), lets it
    // lay out, saves it, and returns the focusable parts without a name.
    void shoot(const QString& name, QWidget* control, QSize size, bool onPrimary = false) {
        QWidget page;
        page.setAutoFillBackground(true);
        QPalette pal = page.palette();
        // The page colour matters for controls that leave part of their area unpainted, since it
        // shows through in the picture.
        pal.setColor(QPalette::Window, onPrimary ? Themes::primary : Themes::backGroundprimary);
        page.setPalette(pal);
        auto* layout = new QVBoxLayout(&page);
        // The margins take 32 pixels off each direction, so a page of 420 by 90 leaves 388 by 58
        // for the control, unless its minimum size makes the page grow.
        layout->setContentsMargins(16, 16, 16, 16);
        layout->addWidget(control);
        page.resize(size);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        // Animations run on the scheduler's hand-moved time, so every picture is taken 120 ms on
        // and does not depend on how fast the machine is.
        time.advance(120ms);
        // Lets pending layout and paint work finish before the page is grabbed.
        QCoreApplication::processEvents();
        // The first arg call fills the folder, the name and the theme, the second the scale. The
        // editor sheet at scale 0.85 thus ends in _0.85.png, and the four variants do not
        // overwrite each other.
        const QString file = QStringLiteral("%1/%2_%3_%4.png")
                                 .arg(outDir, name, QString::fromLatin1(GetParam().theme.name))
                                 .arg(GetParam().scale);
        ASSERT_TRUE(page.grab().save(file)) << file.toStdString();
        // Joined into one string so that a failure prints the parts that lack a name, not just how
        // many there are.
        EXPECT_EQ(unnamedControls(&page).join(u' ').toStdString(), "") << name.toStdString();
    }

    // Declared first and therefore destroyed last, after the services and the text controllers
    // below.
    ScopedFakeScheduler time;
    ScopedControlServices services;
    QTemporaryDir temp;
    QString outDir;
    // Controls get these by pointer. They belong to the fixture and so outlive the page that shoot
    // destroys.
    TextController title{QStringLiteral("Water the plants")};
    TextController description{QStringLiteral("Balcony first,\nthen the kitchen herbs")};
    TextController prompt;
    TextController search{QStringLiteral("milk")};
};

TEST_P(RenderTest, EditorSheet) {
    const QColor fc = Themes::fontColor;
    auto* buttons = new QWidget;
    auto* row = new QHBoxLayout(buttons);
    row->addWidget(new BottomSheetDatepicker({.colour = fc,
                                              .icon = std::nullopt,
                                              .label = QStringLiteral("Due date"),
                                              .firstDay = std::nullopt,
                                              .initialDay = QDate(2024, 6, 1),
                                              .onPicked = {}}));
    // The pictures need no reaction to a click, so callbacks are left empty here and in most of
    // the tests below.
    row->addWidget(new BottomSheetDatetimePicker(fc, {}));
    row->addWidget(new BottomSheetAddFavorite(fc, {}, 1));
    // Takes up the spare width, so the three buttons stay together at the left instead of
    // spreading out.
    row->addStretch(1);
    auto* category =
        new CreatePlusCategoryRow({.selectedKey = std::nullopt,
                                   .rowColour = fc,
                                   .contrastColour = Themes::primary,
                                   .hint = QStringLiteral("Select Category"),
                                   .onCategory = {},
                                   .onSubmit = [] {},
                                   .label = QStringLiteral("Create"),
                                   .entries = {{QStringLiteral("k"), QStringLiteral("Work")}},
                                   .showCategory = true});
    // The sheet gets its parts in the order they are to appear; the row of buttons and the
    // category row are ordinary entries among them.
    auto* sheet = new TasksBottomSheetContainer(
        Themes::primary,
        {new ManualEntryChip(QStringLiteral("Manual entry"), [] {}),
         new TasksBottomSheetTitle(fc, &title, QStringLiteral("Title")),
         new TasksBottomSheetText(fc, &description), buttons, category},
        [] {});
    shoot(QStringLiteral("editor_sheet"), sheet, {420, 560});
}

TEST_P(RenderTest, AiPrompt) {
    // The prompt is still empty here, so this picture shows the field before anything was typed.
    auto* sheet = new TasksBottomSheetContainer(
        Themes::primary, {new TasksBottomSheetAiText(&prompt, AiType::task, {})}, {});
    shoot(QStringLiteral("ai_prompt"), sheet, {420, 420});
}

TEST_P(RenderTest, AiPromptBusyAndFailed) {
    // While hold is set a request stays unanswered, which lets the test decide when the controls
    // move on.
    services.ai->hold = true;
    prompt.setText(QStringLiteral("Plan my morning routine"));
    auto* busy = new TasksBottomSheetAiText(&prompt, AiType::list, {});
    // A second controller keeps the two prompts apart. Its parent is the first control, so it is
    // freed together with the page.
    auto* failedPrompt = new TextController(QStringLiteral("trip"), busy);
    auto* failed = new TasksBottomSheetAiText(failedPrompt, AiType::note, {});
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->addWidget(busy);
    layout->addWidget(failed);
    auto* sheet = new TasksBottomSheetContainer(Themes::primary, {column}, {});
    busy->generate();
    failed->generate();
    // Answers both waiting requests, and the events after it bring the answers to the controls.
    services.ai->release();
    QCoreApplication::processEvents();
    // Held once more, so the second request of the first control is still open when the picture is
    // taken, while the other control keeps the outcome of its only request.
    services.ai->hold = true;
    busy->generate();
    shoot(QStringLiteral("ai_prompt_states"), sheet, {420, 760});
}

TEST_P(RenderTest, SearchBars) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    // Both bars come from the same settings and share one controller with the text "milk", so
    // closed and open are the only difference between them.
    auto make = [&] {
        return new ExpandableSearchbar({.foreground = Themes::primary,
                                        .background = Themes::backGroundprimary,
                                        .expandedWidth = 280,
                                        .controller = &search,
                                        .hint = QStringLiteral("Search in Task content"),
                                        .onSubmit = {},
                                        .onClose = {}});
    };
    auto* closed = make();
    auto* open = make();
    row->addWidget(closed);
    row->addWidget(open);
    row->addStretch(1);
    open->_expand();
    // Gives the opening animation its time before shoot shows the page, which adds another 120 ms.
    time.advance(300ms);
    // The bars stand on the primary colour here, the only picture that asks for it.
    shoot(QStringLiteral("search_bar"), box, {420, 90}, true);
}

TEST_P(RenderTest, EmptyStatesAndLoaders) {
    auto* box = new QWidget;
    auto* grid = new QVBoxLayout(box);
    auto* top = new QHBoxLayout;
    top->addWidget(new PencilEmptyState(QStringLiteral("No tasks yet"),
                                        QStringLiteral("Tap + to add one"),
                                        PencilAnimation::writing, 120));
    top->addWidget(new EmptyState(QStringLiteral("Nothing here"), char16_t(0xe2e6)));
    // The stretch of 1 gives spare height to the upper row, so the loaders below keep to the
    // height they ask for.
    grid->addLayout(top, 1);
    auto* bottom = new QHBoxLayout;
    // Loaders never come to rest by themselves; on the hand-moved time they stand still for the
    // picture.
    for (PencilAnimation a :
         {PencilAnimation::checklist, PencilAnimation::empty, PencilAnimation::favorite})
        bottom->addWidget(new PencilLoader(a, 80, QStringLiteral("Loading")));
    bottom->addWidget(new PencilButtonLoader(20, Themes::primary, Themes::backGroundprimary));
    grid->addLayout(bottom);
    shoot(QStringLiteral("empty_states"), box, {640, 460});
}

TEST_P(RenderTest, RowsButtonsAndSwitches) {
    auto* box = new QWidget;
    auto* col = new QVBoxLayout(box);
    col->addWidget(new SettingsTile(
        std::nullopt, 0xe8b8, [] {}, QStringLiteral("Language"), QStringLiteral("English")));
    // The same tile without its last text, to show how a row looks when there is no current value
    // to name.
    col->addWidget(new SettingsTile(
        std::nullopt, 0xe3ab, [] {}, QStringLiteral("Theme")));
    auto* boldLabel = new QLabel(QStringLiteral("Bold text"));
    col->addWidget(new AppSwitchListTile({.value = true, .onChanged = {}, .title = boldLabel}));
    auto* off = new QLabel(QStringLiteral("Larger tap targets"));
    // The pair shows the switch on and off, each with a label of its own as the title.
    col->addWidget(new AppSwitchListTile({.value = false, .onChanged = {}, .title = off}));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new CButton(CButton::glyph(0xe161), QStringLiteral("Save"), [] {}));
    // No icon in this one, against a glyph in the first button and a running loader in the third,
    // so the three ways of filling that place can be compared.
    buttons->addWidget(new CButton(
        nullptr, QStringLiteral("Export"), [] {}, ButtonStatus::secondary));
    buttons->addWidget(new CButton(new PencilButtonLoader(16), QStringLiteral("Saving"), {}));
    col->addLayout(buttons);
    auto* chips = new QHBoxLayout;
    // One chip in each state, with different labels so that they can be told apart in the picture.
    for (bool selected : {true, false}) {
        chips->addWidget(
            new SelectableChip({.selected = selected,
                                .label = selected ? QStringLiteral("Work") : QStringLiteral("Home"),
                                .icon = 0xe8f9,
                                .iconBuilder = {},
                                .strong = Themes::primary,
                                .light = Themes::backGroundprimary,
                                .onTap = [] {
                                }}));
    }
    chips->addStretch(1);
    col->addLayout(chips);
    col->addWidget(new SelectType({}, {}, {}, Themes::primary, QStringLiteral("May 2024")));
    auto* swipe = new SwipeDeleteBackground;
    // A fixed height keeps the column from stretching or squeezing it when the page has more or
    // less room.
    swipe->setFixedHeight(48);
    col->addWidget(swipe);
    shoot(QStringLiteral("rows_buttons"), box, {420, 520});
}

TEST_P(RenderTest, LinksContainersAndList) {
    auto* box = new QWidget;
    auto* col = new QVBoxLayout(box);
    // The two styles differ in weight and in the last field, which underlines the link, while the
    // colour is the same.
    ParsedTextStyle plain{Themes::tokens().text(14), Themes::primary, false};
    ParsedTextStyle link{Themes::tokens().text(14, 600), Themes::primary, true};
    // One match of each kind in a single sentence, so all three entries are used and plain text
    // stands between them.
    col->addWidget(new ParsedText(
        QStringLiteral("Mail ann@example.com, call +1 555-123-4567 or see www.example.org"), plain,
        {{ParsedType::email, link, {}},
         {ParsedType::phone, link, {}},
         {ParsedType::url, link, {}}}));
    auto* containers = new QHBoxLayout;
    auto* dayLabel = new QLabel(QStringLiteral("12"));
    dayLabel->setAlignment(Qt::AlignCenter);
    // Equal width and height, with the text centred, so the number sits in the middle of the
    // circle around it.
    dayLabel->setFixedSize(30, 30);
    containers->addWidget(new CustomContainer({.shape = BoxDecoration::Shape::circle,
                                               .fill = Themes::tokens().primaryAt(0.2),
                                               .border = BoxDecoration::Border{Themes::primary, 2}},
                                              dayLabel));
    auto* card = new QLabel(QStringLiteral("A task card"));
    card->setContentsMargins(12, 12, 12, 12);
    containers->addWidget(new TaskContainer(Themes::tokens().primaryAt(0.12), card));
    containers->addStretch(1);
    col->addLayout(containers);
    // The box owns the model, because a Qt view does not take over the model it shows; it is freed
    // with the page.
    auto* model = new QStringListModel(
        {QStringLiteral("Buy milk"), QStringLiteral("Call mum"), QStringLiteral("Write report"),
         QStringLiteral("Water plants"), QStringLiteral("Book tickets"), QStringLiteral("Pay rent"),
         QStringLiteral("Read"), QStringLiteral("Walk")},
        box);
    auto* list = new AppReorderableListView(model, {.onReorder = {}});
    // The list can take the focus and has no label to borrow a name from, so without this the
    // check for unnamed parts in shoot would fail.
    list->setAccessibleName(QStringLiteral("Tasks"));
    col->addWidget(new VsScrollbar(list, Themes::primary));
    shoot(QStringLiteral("links_list"), box, {420, 360});
}

TEST_P(RenderTest, ColourPicker) {
    shoot(QStringLiteral("colour_picker"), new MyColorPicker(Themes::primary, {}), {360, 480});
}

TEST_P(RenderTest, Pickers) {
    // Overlays open over an existing window and cannot be placed in a layout, so this test builds
    // its own window and does not go through shoot.
    QWidget window;
    window.resize(420, 640);
    window.setAutoFillBackground(true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* calendar =
        new DatePickerDialog(&window, QDate(2022, 1, 1), QDate(2100, 1, 1), QDate(2024, 6, 12), {});
    calendar->open();
    QCoreApplication::processEvents();
    // Gives the same ending as the file names in shoot: theme, then scale.
    const QString suffix = QStringLiteral("_%1_%2.png")
                               .arg(QString::fromLatin1(GetParam().theme.name))
                               .arg(GetParam().scale);
    ASSERT_TRUE(window.grab().save(outDir + QStringLiteral("/date_picker") + suffix));
    // Looks at the card alone, since the window around it holds nothing but the overlay.
    EXPECT_EQ(unnamedControls(calendar->card()).join(u' ').toStdString(), "");
    // The calendar has to be closed, and its events handled, before the wheel opens; otherwise it
    // could still show in the second picture.
    calendar->close(true);
    QCoreApplication::processEvents();
    auto* wheel = new DateTimeWheelSheet(&window, QDateTime(QDate(2024, 6, 12), QTime(9, 30)), {});
    wheel->open();
    QCoreApplication::processEvents();
    ASSERT_TRUE(window.grab().save(outDir + QStringLiteral("/reminder_wheel") + suffix));
    EXPECT_EQ(unnamedControls(wheel->card()).join(u' ').toStdString(), "");
}

// Two themes at two scales make four runs of every test above. The first argument is the prefix of
// the test names.
INSTANTIATE_TEST_SUITE_P(Themes, RenderTest,
                         ::testing::Values(Variant{lightTheme(), 0.85}, Variant{lightTheme(), 1.5},
                                           Variant{altTheme(), 0.85}, Variant{altTheme(), 1.5}),
                         [](const ::testing::TestParamInfo<Variant>& variant) {
                             // Test names may hold only letters, digits and underscores, so a
                             // scale of 0.85 cannot appear as it is: below 1 it becomes _small,
                             // otherwise _large. The names must stay different, so a third scale
                             // for a theme would need a new ending.
                             return std::string(variant.param.theme.name) +
                                    (variant.param.scale < 1 ? "_small" : "_large");
                         });

}  // namespace
