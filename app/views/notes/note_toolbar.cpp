/*
 * Builds the tool strip below the note's body, then styles and labels it in separate passes.
 * makeNoteToolbar gives the widgets object names, and restyleNoteToolbar and
 * retranslateNoteToolbar find them again by name or type, so a renamed widget must be renamed in
 * all three. Until those two have run, the buttons lack their icon font and size, and the import
 * and share entries have no text. Character formats go through mergeFormat, lists through
 * toggleList and colours through a sheet, while import and share start the page's own coroutines.
 * The toggles keep no state of their own: each press reads the current format from the editor.
 */
#include "views/notes/note_toolbar.h"

#include "generated/current_texts.h"
#include "helpers/locale_formats.h"
#include "helpers/skeleton_date_format.h"
#include "shell/navigator.h"
#include "shell/run_while_alive.h"
#include "themes/themes.h"
#include "views/common/view_icons.h"
#include "views/notes/note_delta_look.h"
#include "views/notes/note_link_sheet.h"
#include "views/notes/note_screen.h"
#include "views/notes/note_text_edit.h"
#include "widgets/my_color_picker.h"
#include "widgets/tasks_bottom_sheet_container.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QToolButton>

namespace brevola {
namespace {

using delta::kSizeProperty;

// One button of the strip: object is the name it is looked up by, icon is what glyph() turns into
// its text. A null name marks a button whose label is translated, and retranslateNoteToolbar sets
// it.
struct ToolSpec {
    const char* object;
    const char16_t* icon;
    const char* name;
};

// The tools in their order; the names are what a screen reader says.
const ToolSpec kTools[] = {
    {"toolUndo", u"undo", "Undo"},
    {"toolRedo", u"redo", "Redo"},
    {"toolSize", u"format_size", "Font size"},
    {"toolBold", u"format_bold", "Bold"},
    {"toolItalic", u"format_italic", "Italic"},
    {"toolUnderline", u"format_underlined", "Underline"},
    {"toolStrike", u"format_strikethrough", "Strike-through"},
    {"toolColour", u"format_color_text", "Text colour"},
    {"toolBackground", u"format_color_fill", "Background colour"},
    {"toolNumbered", u"format_list_numbered", "Numbered list"},
    {"toolBulleted", u"format_list_bulleted", "Bulleted list"},
    {"toolChecklist", u"checklist", "Check list"},
    {"toolLink", u"link", "Link"},
    {"toolSearch", u"search", "Search"},
    {"toolImport", u"upload_file", nullptr},
    {"toolShare", u"ios_share", nullptr},
    {"toolInfo", u"info_outline", nullptr},
};

// Applies only the properties set in format and leaves the others alone. Without a selection the
// word under the cursor is changed: a press on Bold inside "note" makes the whole word bold. The
// cursor is a copy, so the user sees no selection appear. The second merge reaches the editor's
// own current format, so text typed next looks the same.
void mergeFormat(NoteTextEdit* editor, const QTextCharFormat& format) {
    QTextCursor cursor = editor->textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    cursor.mergeCharFormat(format);
    editor->mergeCurrentCharFormat(format);
}

// Turns the current block's list into the asked kind, or ends it if it is that kind already. A
// check list is a disc list whose blocks carry a marker, so the marker is what tells it from a
// bulleted one. The edit block makes the removal and the new list a single undo step.
void toggleList(NoteTextEdit* editor, const QString& kind) {
    QTextCursor cursor = editor->textCursor();
    cursor.beginEditBlock();
    QTextBlockFormat block = cursor.blockFormat();
    QTextList* list = cursor.currentList();
    const bool check = kind == QLatin1String("check");
    const bool isCheck = block.marker() != QTextBlockFormat::MarkerType::NoMarker;
    const bool ordered = list && list->format().style() == QTextListFormat::ListDecimal;
    // Decided before the list is taken apart below. In a bulleted list, "bullet" gives false ==
    // false, so same is true and the list just ends; "ordered" gives false == true, so the block
    // leaves it and joins a new numbered list. "bullet" on a check list is not the same either,
    // and drops the markers.
    const bool same = list && (check ? isCheck : !isCheck && ordered == (kind == "ordered"));
    if (list) {
        // Out of the list first (the same kind again ends it).
        for (int i = list->count() - 1; i >= 0; --i) {
            // Counting down keeps the remaining indexes valid, since a removal shifts only the
            // items after it. Blocks outside the selection stay in the list.
            const QTextBlock b = list->item(i);
            if (b == cursor.block() ||
                (cursor.hasSelection() && b.position() >= cursor.selectionStart() &&
                 b.position() <= cursor.selectionEnd()))
                list->remove(b);
        }
        // The format is read afresh, as the copy taken at the top still describes a list item.
        // QTextList::remove adds the list's indent to the block, and setting the indent to 0 takes
        // that back.
        QTextBlockFormat plain = cursor.blockFormat();
        plain.setMarker(QTextBlockFormat::MarkerType::NoMarker);
        plain.setIndent(0);
        cursor.setBlockFormat(plain);
    }
    if (!same) {
        QTextListFormat format;
        format.setStyle(kind == QLatin1String("ordered") ? QTextListFormat::ListDecimal
                                                         : QTextListFormat::ListDisc);
        cursor.createList(format);
        if (check) {
            // Read after createList, so that setting the marker keeps the block in its new list.
            // New items start unticked.
            QTextBlockFormat marked = cursor.blockFormat();
            marked.setMarker(QTextBlockFormat::MarkerType::Unchecked);
            cursor.setBlockFormat(marked);
        }
    }
    cursor.endEditBlock();
}

// A sheet with the colour wheel: each change colours the selection; "Clear" takes it off.
QCoro::Task<void> pickColour(QPointer<NoteTextEdit> editor, int property) {
    // The QPointer is taken by value so that it lives in the coroutine's frame while the sheet is
    // open. property is ForegroundBrush or BackgroundBrush, which lets one sheet serve both
    // buttons.
    Navigator* nav = Navigator::of(editor);
    if (!nav || !editor)
        co_return;
    // This cursor remembers the range chosen before the sheet opened, and every later change is
    // applied to it, wherever the editor's own cursor is by then.
    const QTextCursor selection = editor->textCursor();
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    // The wheel starts at the colour already in use at the cursor, or at the theme's primary
    // colour where the text has none.
    const QColor start = editor->currentCharFormat().hasProperty(property)
                             ? editor->currentCharFormat().brushProperty(property).color()
                             : Themes::tokens().primary;
    column->addWidget(new MyColorPicker(
                          start,
                          [editor, selection, property](QColor colour) {
                              if (!editor)
                                  return;
                              // The lambda's captured cursor is const, so a copy does the edit.
                              // Formatting does not alter the range, so each further move of the
                              // wheel recolours the same text.
                              QTextCursor c = selection;
                              QTextCharFormat f;
                              f.setProperty(property, QBrush(colour));
                              c.mergeCharFormat(f);
                              editor->mergeCurrentCharFormat(f);
                          },
                          body),
                      0, Qt::AlignHCenter);
    auto* clear = new QPushButton(currentTexts().clear(), body);
    clear->setObjectName(QStringLiteral("colourClear"));
    QPointer<Navigator> navigator(nav);
    QObject::connect(clear, &QPushButton::clicked, body, [editor, selection, property, navigator] {
        if (editor) {
            QTextCursor c = selection;
            QTextCharFormat f = c.charFormat();
            // A merge can only add or replace properties, so taking the colour off needs the
            // property cleared and the format set as a whole.
            f.clearProperty(property);
            c.setCharFormat(f);
        }
        if (navigator)
            navigator->pop();
    });
    column->addWidget(clear, 0, Qt::AlignHCenter);
    auto showing = nav->showSheet(
        new TasksBottomSheetContainer(Themes::tokens().background, {body}),
        RouteSettings{.name = QStringLiteral("noteTextColour"), .kind = RouteKind::sheet});
    co_await std::move(showing);
}

// Opens the menu above the button, since the strip lies at the foot of the page: with the button's
// top at 700 and a menu 80 high, the menu starts at 620 and ends where the button begins.
void popMenu(QToolButton* button, QMenu* menu) {
    // A second press closes the open menu.
    if (menu->isVisible()) {
        menu->hide();
        return;
    }
    menu->popup(button->mapToGlobal(QPoint(0, 0)) - QPoint(0, menu->sizeHint().height()));
}

}  // namespace

// Returns the toolbar as a child of page. The page's editor must exist already, because the
// connections below capture it. The editor or the page is also the receiver of those that use it,
// so they end with it and the captured pointer is not used afterwards.
QWidget* makeNoteToolbar(NoteScreen* page) {
    NoteTextEdit* editor = page->editor();
    auto* toolbar = new QWidget(page);
    toolbar->setObjectName(QStringLiteral("noteToolbar"));
    auto* column = new QVBoxLayout(toolbar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* find = new QLineEdit(toolbar);
    find->setObjectName(QStringLiteral("noteFind"));
    find->setAccessibleName(QStringLiteral("Find in note"));
    find->hide();
    column->addWidget(find);
    auto* scroll = new QScrollArea(toolbar);
    scroll->setObjectName(QStringLiteral("noteToolbarScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The strip widens with the page and the stretch at its end takes the spare room, so the
    // buttons stay together at the start. On a narrow page the strip keeps its minimum width and
    // scrolls.
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scrolled by the focus moving along it (and the wheel); no bar of its own.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* strip = new QWidget;
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(8, 0, 8, 4);
    row->setSpacing(2);
    for (const ToolSpec& spec : kTools) {
        auto* b = new QToolButton(strip);
        b->setObjectName(QString::fromLatin1(spec.object));
        b->setText(glyph(spec.icon));
        b->setFocusPolicy(Qt::StrongFocus);
        if (spec.name) {
            b->setAccessibleName(QString::fromLatin1(spec.name));
            b->setToolTip(b->accessibleName());
        }
        row->addWidget(b);
    }
    row->addStretch(1);
    // The strip was made without a parent; setWidget hands its ownership to the scroll area.
    scroll->setWidget(strip);
    column->addWidget(scroll);

    // Looks a button up by its name in kTools. A name not listed there gives null, and its
    // connection is then not made.
    auto tool = [strip](const char* name) {
        return strip->findChild<QToolButton*>(QString::fromLatin1(name));
    };
    QObject::connect(tool("toolUndo"), &QToolButton::clicked, editor, &QTextEdit::undo);
    QObject::connect(tool("toolRedo"), &QToolButton::clicked, editor, &QTextEdit::redo);
    auto* sizes = new QMenu(toolbar);
    for (const char* size : {"small", "normal", "large", "huge"}) {
        QAction* a = sizes->addAction(QString::fromLatin1(size));
        // Capturing size copies just the pointer, which stays valid because it points to a string
        // literal.
        QObject::connect(a, &QAction::triggered, editor, [editor, size] {
            QTextCharFormat f;
            if (QLatin1String(size) == QLatin1String("normal")) {
                QTextCursor c = editor->textCursor();
                QTextCharFormat now = c.charFormat();
                // Normal is stored as the absence of a size, so both the size name and the point
                // size are cleared, not replaced by a fourth value.
                now.clearProperty(kSizeProperty);
                now.clearProperty(QTextFormat::FontPointSize);
                c.setCharFormat(now);
                return;
            }
            const double px = QLatin1String(size) == QLatin1String("small")   ? 10
                              : QLatin1String(size) == QLatin1String("large") ? 20
                                                                              : 28;
            // The name and the point size are set together: one says which size was chosen, the
            // other makes it visible. Pixels become points at 72 to 96, so 10, 20 and 28 give 7.5,
            // 15 and 21.
            f.setProperty(kSizeProperty, QString::fromLatin1(size));
            f.setFontPointSize(px * 0.75);
            mergeFormat(editor, f);
        });
    }
    QToolButton* sizeButton = tool("toolSize");
    QObject::connect(sizeButton, &QToolButton::clicked, sizes,
                     [sizeButton, sizes] { popMenu(sizeButton, sizes); });
    QObject::connect(tool("toolBold"), &QToolButton::clicked, editor, [editor] {
        QTextCharFormat f;
        // Anything from DemiBold up counts as bold, so a press on semi-bold text makes it normal
        // instead of bolder.
        f.setFontWeight(editor->currentCharFormat().fontWeight() >= QFont::DemiBold ? QFont::Normal
                                                                                    : QFont::Bold);
        mergeFormat(editor, f);
    });
    QObject::connect(tool("toolItalic"), &QToolButton::clicked, editor, [editor] {
        QTextCharFormat f;
        f.setFontItalic(!editor->currentCharFormat().fontItalic());
        mergeFormat(editor, f);
    });
    QObject::connect(tool("toolUnderline"), &QToolButton::clicked, editor, [editor] {
        QTextCharFormat f;
        f.setFontUnderline(!editor->currentCharFormat().fontUnderline());
        mergeFormat(editor, f);
    });
    QObject::connect(tool("toolStrike"), &QToolButton::clicked, editor, [editor] {
        QTextCharFormat f;
        f.setFontStrikeOut(!editor->currentCharFormat().fontStrikeOut());
        mergeFormat(editor, f);
    });
    QObject::connect(tool("toolColour"), &QToolButton::clicked, editor, [editor] {
        runWhileAlive(editor, pickColour(editor, QTextFormat::ForegroundBrush),
                      QStringLiteral("text colour"));
    });
    QObject::connect(tool("toolBackground"), &QToolButton::clicked, editor, [editor] {
        runWhileAlive(editor, pickColour(editor, QTextFormat::BackgroundBrush),
                      QStringLiteral("text background"));
    });
    QObject::connect(tool("toolNumbered"), &QToolButton::clicked, editor,
                     [editor] { toggleList(editor, QStringLiteral("ordered")); });
    QObject::connect(tool("toolBulleted"), &QToolButton::clicked, editor,
                     [editor] { toggleList(editor, QStringLiteral("bullet")); });
    QObject::connect(tool("toolChecklist"), &QToolButton::clicked, editor,
                     [editor] { toggleList(editor, QStringLiteral("check")); });
    QObject::connect(tool("toolLink"), &QToolButton::clicked, editor, [editor] {
        runWhileAlive(editor, editLink(QPointer<QTextEdit>(editor)), QStringLiteral("link"));
    });
    // The button both opens and closes the field, and the focus moves there only on opening, so
    // the user can type at once.
    QObject::connect(tool("toolSearch"), &QToolButton::clicked, find, [find] {
        find->setVisible(!find->isVisible());
        if (find->isVisible())
            find->setFocus(Qt::OtherFocusReason);
    });
    QObject::connect(find, &QLineEdit::returnPressed, editor, [editor, find] {
        if (find->text().isEmpty())
            return;
        // The search starts at the cursor and selects what it finds, so pressing Enter again goes
        // on to the next match. When nothing is left below, it starts over from the top, which
        // also finds matches above the place where the search began.
        if (!editor->find(find->text())) {
            editor->moveCursor(QTextCursor::Start);
            editor->find(find->text());
        }
    });

    // The menus are children of the toolbar so that retranslateNoteToolbar can find them. Their
    // entries start empty and get their text there, matched by object name.
    auto* imports = new QMenu(toolbar);
    imports->setObjectName(QStringLiteral("importMenu"));
    QPointer<NoteScreen> guarded(page);
    QAction* scan = imports->addAction(QString());
    scan->setObjectName(QStringLiteral("scanText"));
    QObject::connect(scan, &QAction::triggered, page, [guarded] {
        if (guarded)
            runWhileAlive(guarded, guarded->imageToText(), QStringLiteral("scan text"));
    });
    QAction* pdf = imports->addAction(QString());
    pdf->setObjectName(QStringLiteral("importPdf"));
    QObject::connect(pdf, &QAction::triggered, page, [guarded] {
        if (guarded)
            runWhileAlive(guarded, guarded->pdfToText(), QStringLiteral("import pdf"));
    });
    QToolButton* importButton = tool("toolImport");
    QObject::connect(importButton, &QToolButton::clicked, imports,
                     [importButton, imports] { popMenu(importButton, imports); });

    auto* shares = new QMenu(toolbar);
    shares->setObjectName(QStringLiteral("shareMenu"));
    QAction* story = shares->addAction(QString());
    story->setObjectName(QStringLiteral("shareStory"));
    QObject::connect(story, &QAction::triggered, page, [guarded] {
        if (guarded)
            runWhileAlive(guarded, guarded->shareToStory(), QStringLiteral("share story"));
    });
    QAction* export_ = shares->addAction(QString());
    export_->setObjectName(QStringLiteral("exportPdf"));
    QObject::connect(export_, &QAction::triggered, page, [guarded] {
        if (guarded)
            runWhileAlive(guarded, guarded->exportPdf(), QStringLiteral("export pdf"));
    });
    QToolButton* shareButton = tool("toolShare");
    QObject::connect(shareButton, &QToolButton::clicked, shares,
                     [shareButton, shares] { popMenu(shareButton, shares); });
    return toolbar;
}

// Can be run again at each change of theme or note colour, as it replaces fonts, sizes and style
// sheets and adds nothing. ink is used for the icons and the search field's text and border,
// background only for that field.
void restyleNoteToolbar(QWidget* toolbar, const ThemeTokens& t, const QColor& ink,
                        const QColor& background) {
    // The first arg call fills %1 and %2 in one go, the second fills the remaining %3. A radius of
    // half the button's side makes the hover patch round: a side of 48 gives 24.
    const QString style = QStringLiteral(
                              "QToolButton{background:transparent;border:none;color:%1;"
                              "border-radius:%3px;}"
                              "QToolButton:hover{background:%2;}"
                              "QToolButton:focus{border:2px solid %1;}")
                              .arg(cssColour(ink), cssColour(ThemeTokens::withAlpha(ink, 0.12)))
                              .arg(t.tap.minimum / 2);
    for (QToolButton* b : toolbar->findChildren<QToolButton*>()) {
        b->setFont(t.iconFont(t.icon.medium));
        b->setFixedSize(t.tap.minimum, t.tap.minimum);
        b->setStyleSheet(style);
    }
    if (auto* scroll = toolbar->findChild<QScrollArea*>()) {
        // The height must be set by hand, because a scroll area does not grow to fit its content.
        // The 4 matches the strip's bottom margin.
        scroll->setFixedHeight(t.tap.minimum + 4 + 12);
        scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
        // The viewport and the strip paint their own background by default; both are turned off so
        // that the page's colour shows through.
        scroll->viewport()->setAutoFillBackground(false);
        if (scroll->widget())
            scroll->widget()->setAutoFillBackground(false);
    }
    if (auto* find = toolbar->findChild<QLineEdit*>(QStringLiteral("noteFind"))) {
        find->setFont(t.font(TextRole::bodyMedium));
        find->setStyleSheet(QStringLiteral("QLineEdit{color:%1;background:%2;border:1px solid %1;"
                                           "border-radius:8px;padding:4px 8px;margin:0 8px;}")
                                .arg(cssColour(ink), cssColour(background)));
    }
}

// Sets only the texts that depend on the language or the note, and is to be run again when either
// changes. The tools with a fixed name in kTools are left alone.
void retranslateNoteToolbar(QWidget* toolbar, const NoteModel& note) {
    const S s = currentTexts();
    auto set = [toolbar](const char* name, const QString& text) {
        if (auto* b = toolbar->findChild<QToolButton*>(QString::fromLatin1(name))) {
            b->setAccessibleName(text);
            b->setToolTip(text);
        }
    };
    set("toolImport", s.importLabel());
    set("toolShare", s.tooltipShare());
    // The info button has no click action; its tooltip and accessible name carry the creation
    // date, written as year, month and day in the order of the display locale.
    const QString created =
        SkeletonDateFormat(QStringLiteral("yMd"), displayDateLocale()).format(note.date);
    set("toolInfo", s.created() + QStringLiteral(": ") + created);
    auto label = [toolbar](const char* name, const QString& text) {
        // Goes through all the toolbar's menus, so an entry can move from one menu to another
        // without a change here, as long as its object name stays unique.
        for (QMenu* menu : toolbar->findChildren<QMenu*>()) {
            for (QAction* a : menu->actions()) {
                if (a->objectName() == QLatin1String(name))
                    a->setText(text);
            }
        }
    };
    label("scanText", s.tooltipScanText());
    label("importPdf", s.tooltipImportPdf());
    label("shareStory", s.shareToStory());
    label("exportPdf", s.tooltipExportPdf());
}

}  // namespace brevola
