/*
 * Builds PDFs with PdfExportService and reads them back through QPdfDocument, so the checks look
 * at the text, positions and pixels of the finished page. The helpers for file names, script runs
 * and delta text are tested from input and expected output alone. The layout tests hand the built
 * bytes straight to ReadBack. The export tests run the whole path: build, write to a temporary
 * folder, pass the path to a fake share sheet. Those last tests share the process-wide media
 * platform, which the failure test changes and therefore sets again before each case.
 */
#include "services/pdf/pdf_export_service.h"

#include "media_test_support.h"
#include "shell_test_support.h"
#include "support/wait_for.h"

#include "base/standard_paths.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brevola {
namespace {

using Items = QList<PdfChecklistItem>;

// The text of every page of a PDF held in memory.
struct ReadBack {
    // The bytes go through a real file because the document is loaded by path. The file must be
    // closed before the load, or buffered bytes could still be absent from disk. The checks are
    // EXPECT because ASSERT returns from the function, which a constructor does not allow.
    explicit ReadBack(const QByteArray& bytes) {
        EXPECT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("doc.pdf"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        EXPECT_EQ(doc.load(path), QPdfDocument::Error::None);
    }
    int pages() const { return doc.pageCount(); }
    QString text(int page) { return doc.getAllText(page).text(); }
    // The top of the first occurrence of `needle` on the page, in points from the page top.
    qreal topOf(int page, const QString& needle) {
        // The index into the page text is also the index the selection starts from. The first
        // occurrence counts, so a needle that appears twice on a page measures the upper one in
        // text order. A missing needle gives -1 and is reported with its text.
        const int at = text(page).indexOf(needle);
        EXPECT_GE(at, 0) << needle.toStdString();
        return doc.getSelectionAtIndex(page, at, int(needle.size())).boundingRectangle().top();
    }

    // Members are destroyed in reverse order, so doc goes before the folder that holds its file is
    // removed. Keep dir declared first.
    QTemporaryDir dir;
    QString path;
    QPdfDocument doc;
};

TEST(PdfFileName, FollowsTheExportRule) {
    struct Case {
        QString title;
        QString expected;
    };
    // Forbidden and control characters are dropped, not replaced, and outer white space is
    // trimmed: "a/b:c?" becomes "abc". When nothing remains, the name is "export".
    // "../../etc/passwd" loses its three slashes but keeps its dots, which leaves one plain file
    // name without a path.
    const QList<Case> cases = {
        {QString(), QStringLiteral("export.pdf")},
        {QStringLiteral("a/b:c?"), QStringLiteral("abc.pdf")},
        {QStringLiteral("  Groceries  "), QStringLiteral("Groceries.pdf")},
        {QStringLiteral("<>:\"/\\|?*"), QStringLiteral("export.pdf")},
        {QString::fromUtf8("tab\there\x01\x1f"), QStringLiteral("tabhere.pdf")},
        {QStringLiteral(" \n\r "), QStringLiteral("export.pdf")},
        {QStringLiteral("../../etc/passwd"), QStringLiteral("....etcpasswd.pdf")},
        {QString::fromUtf8("Λινό 리넨"), QString::fromUtf8("Λινό 리넨.pdf")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PdfExportService::fileNameFor(c.title), c.expected) << c.title.toStdString();
    }
}

// The limit of 255 counts UTF-8 bytes and includes the extension. ".pdf" takes 4, which leaves 251
// for the stem. An emoji of 4 bytes then fits at most 62 times (248 bytes), because a 63rd would
// need 252.
TEST(PdfFileName, LongTitlesAreCutToAFileNameAtACodePoint) {
    const QString longLatin(10000, QLatin1Char('x'));
    const QString latinName = PdfExportService::fileNameFor(longLatin);
    EXPECT_LE(latinName.toUtf8().size(), 255);
    EXPECT_TRUE(latinName.startsWith(QStringLiteral("xxxx")));
    EXPECT_TRUE(latinName.endsWith(QStringLiteral(".pdf")));

    QString emoji;
    for (int i = 0; i < 3000; ++i) emoji += QString::fromUtf8("😀");
    const QString emojiName = PdfExportService::fileNameFor(emoji);
    EXPECT_LE(emojiName.toUtf8().size(), 255);
    // Removes the four characters of ".pdf". Each emoji is two UTF-16 units, so an odd length or a
    // high surrogate at the end would mean that the cut fell inside a pair.
    const QString stem = emojiName.chopped(4);
    EXPECT_FALSE(stem.isEmpty());
    EXPECT_EQ(stem.size() % 2, 0);  // whole surrogate pairs only
    EXPECT_FALSE(stem.back().isHighSurrogate());
}

TEST(PdfSplitByScript, SplitsLinesAndScriptRuns) {
    struct Case {
        QString text;
        QStringList pieces;
    };
    // Each line feed becomes one empty piece, so "a\n\nb" has two of them between its texts. A
    // space stays with the run before it, as in "Hello ". Not every change of script starts a
    // piece: "friends" stays in the Greek run, Kanji and Hiragana stay together, and an emoji
    // stays with the letters around it.
    const QList<Case> cases = {
        {QStringLiteral("one\ntwo"), {QStringLiteral("one"), QString(), QStringLiteral("two")}},
        {QStringLiteral("a\n\nb"),
         {QStringLiteral("a"), QString(), QString(), QStringLiteral("b")}},
        {QString::fromUtf8("Hello καλή μέρα friends"),
         {QStringLiteral("Hello "), QString::fromUtf8("καλή μέρα friends")}},
        {QString::fromUtf8("αβ नमस्ते"), {QString::fromUtf8("αβ "), QString::fromUtf8("नमस्ते")}},
        {QString::fromUtf8("日本 ひらがな"), {QString::fromUtf8("日本 ひらがな")}},
        {QString::fromUtf8("x😀y"), {QString::fromUtf8("x😀y")}},
        {QStringLiteral("\n"), {QString()}},
        {QString(), {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PdfExportService::splitByScript(c.text), c.pieces) << c.text.toStdString();
    }
}

TEST(PdfDeltaText, JoinsTextInsertsAndSkipsEmbeds) {
    const QVariantList ops = {
        QVariantMap{{QStringLiteral("insert"), QStringLiteral("  Hello ")}},
        QVariantMap{{QStringLiteral("insert"),
                     QVariantMap{{QStringLiteral("image"), QStringLiteral("image-file-1.png")}}}},
        QStringLiteral("not a map"),
        QVariantMap{{QStringLiteral("insert"), QStringLiteral("world\n")},
                    {QStringLiteral("attributes"), QVariantMap{{QStringLiteral("bold"), true}}}},
    };
    // The image map and the entry that is not a map add nothing, and attributes are ignored. The
    // two texts join to "  Hello world\n", and trimming applies to the joined result, so the space
    // between the words survives.
    EXPECT_EQ(PdfExportService::deltaPlainText(ops), QStringLiteral("Hello world"));
}

TEST(PdfLayout, TaskHasTitleTextAndOnlyTheNonBlankItems) {
    const Items items = {{false, QStringLiteral("   ")},
                         {true, QStringLiteral("Buy milk")},
                         {false, QStringLiteral("Call Anna")}};
    ReadBack pdf(PdfExportService::buildDocument(items, QStringLiteral("Body line"),
                                                 QStringLiteral("Weekend")));
    ASSERT_EQ(pdf.pages(), 1);
    const QString text = pdf.text(0);
    EXPECT_TRUE(text.contains(QStringLiteral("Weekend")));
    EXPECT_TRUE(text.contains(QStringLiteral("Body line")));
    EXPECT_TRUE(text.contains(QStringLiteral("Buy milk")));
    EXPECT_TRUE(text.contains(QStringLiteral("Call Anna")));
    // Tops are measured downwards, so a smaller value is higher on the page: title, body, then the
    // items in list order.
    EXPECT_LT(pdf.topOf(0, QStringLiteral("Weekend")), pdf.topOf(0, QStringLiteral("Body")));
    EXPECT_LT(pdf.topOf(0, QStringLiteral("Body")), pdf.topOf(0, QStringLiteral("Buy milk")));
    EXPECT_LT(pdf.topOf(0, QStringLiteral("Buy milk")), pdf.topOf(0, QStringLiteral("Call")));
    // The page is A4 in points; the title starts at the top margin.
    EXPECT_NEAR(pdf.doc.pagePointSize(0).width(), 595, 1);
    EXPECT_NEAR(pdf.doc.pagePointSize(0).height(), 842, 1);
    // The rectangle belongs to the selected text, not to the margin itself, so anything from 32 to
    // 48 points is accepted.
    EXPECT_NEAR(pdf.topOf(0, QStringLiteral("Weekend")), 40, 8);
}

// Page 1 drawn as an image: the box outline, the check mark and the greys where they belong.
TEST(PdfLayout, RendersTheChecklistRowsOnPageOne) {
    const Items items = {{true, QStringLiteral("Done item")}, {false, QStringLiteral("Open item")}};
    ReadBack pdf(PdfExportService::buildDocument(items, QString::fromUtf8("Καλημέρα κόσμε"),
                                                 QStringLiteral("Title")));
    // One pixel per point, over white (the rendering leaves the paper transparent).
    const QImage rendered = pdf.doc.render(0, QSize(595, 842));
    ASSERT_FALSE(rendered.isNull());
    // qGray ignores alpha, so a fully transparent pixel would count as black in the checks below.
    // Drawing over white gives empty paper the value 255.
    QImage page(rendered.size(), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter(&page).drawImage(0, 0, rendered);
    // Saves the page for viewing only when the variable names a folder; the checks do not depend
    // on it.
    if (const QByteArray out = qgetenv("BREVOLA_TEST_PNG_DIR"); !out.isEmpty())
        page.save(QString::fromUtf8(out) + QStringLiteral("/pdf_page1.png"));
    const QRectF done =
        pdf.doc.getSelectionAtIndex(0, int(pdf.text(0).indexOf(QStringLiteral("Done item"))), 9)
            .boundingRectangle();
    // The box sits left of the item text at the left margin; inside it the check mark is dark.
    auto darkest = [&](QRect area) {
        // Starts at white and keeps the smallest grey. QRect's bottom and right are inclusive,
        // hence <= in both loops: a width of 2 from x = 40 reads columns 40 and 41. The area must
        // lie inside the image.
        int best = 255;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                best = std::min(best, qGray(page.pixel(x, y)));
        return best;
    };
    // With one pixel per point, a position in the PDF is also a pixel position. The outline strip
    // covers columns 40 and 41; the check mark area covers columns 43 to 49, clear of that strip.
    const int boxTop = int(done.top());
    EXPECT_LT(darkest(QRect(40, boxTop - 2, 2, 14)), 160) << "box outline";
    EXPECT_LT(darkest(QRect(43, boxTop + 2, 7, 8)), 120) << "check mark";
    // Done text is light grey, title text dark.
    EXPECT_GT(darkest(done.toRect()), 100);
    const QRectF title =
        pdf.doc.getSelectionAtIndex(0, int(pdf.text(0).indexOf(QStringLiteral("Title"))), 5)
            .boundingRectangle();
    // Title text must go below 60 while done text stays above 100, so the two greys cannot be
    // confused.
    EXPECT_LT(darkest(title.toRect()), 60);
}

TEST(PdfLayout, ItemsThatDoNotFitStartANewPageAtItsTop) {
    // The number is padded to two digits because the labels are searched as substrings: "Item 1"
    // would also be found in "Item 10", but "Item 01" is not.
    auto label = [](int i) {
        return QStringLiteral("Item %1").arg(i, 2, 10, QLatin1Char('0'));
    };
    Items items;
    for (int i = 0; i < 60; ++i) items.append({i % 2 == 0, label(i)});
    ReadBack pdf(PdfExportService::buildDocument(items, QString(), QString()));
    ASSERT_GE(pdf.pages(), 2);
    // Page and top of the previous item. The top starts at -1 so that the first item passes the
    // comparison on page 0.
    int page = 0;
    qreal lastTop = -1;
    for (int i = 0; i < 60; ++i) {
        // Every item is on exactly one page, in order; one that moves on starts at the top.
        int found = -1;
        // Goes through all pages without stopping at the first hit, so that a label drawn twice is
        // noticed.
        for (int p = 0; p < pdf.pages(); ++p) {
            if (pdf.text(p).contains(label(i))) {
                EXPECT_EQ(found, -1) << label(i).toStdString() << " is on two pages";
                found = p;
            }
        }
        // Catches a label found nowhere (-1) as well as one on an earlier page than its
        // predecessor.
        ASSERT_GE(found, page) << label(i).toStdString();
        const qreal top = pdf.topOf(found, label(i));
        if (found > page) {
            EXPECT_EQ(found, page + 1);
            EXPECT_NEAR(top, 40, 6) << label(i).toStdString();
            page = found;
        } else {
            EXPECT_GT(top, lastTop);
        }
        lastTop = top;
    }
    // The last item must be on the last page, so no empty page may follow it.
    EXPECT_EQ(page, pdf.pages() - 1);
}

TEST(PdfLayout, NoteLineFeedsAddTheirGaps) {
    auto lineGap = [](const QString& body) {
        const QVariantList ops = {QVariantMap{{QStringLiteral("insert"), body}}};
        ReadBack pdf(PdfExportService::buildDeltaDocument(ops, QString()));
        return pdf.topOf(0, QStringLiteral("Second")) - pdf.topOf(0, QStringLiteral("First"));
    };
    // Subtracting the two distances cancels the line height, which depends on the font, and leaves
    // only what the second line feed adds: 8 points.
    const qreal one = lineGap(QStringLiteral("First\nSecond"));
    const qreal two = lineGap(QStringLiteral("First\n\nSecond"));
    EXPECT_NEAR(two - one, 8, 0.6);
}

TEST(PdfLayout, NoteWithOnlyAnImageHasOnlyItsTitle) {
    const QVariantList ops = {
        QVariantMap{{QStringLiteral("insert"),
                     QVariantMap{{QStringLiteral("image"), QStringLiteral("a.png")}}}}};
    ReadBack pdf(PdfExportService::buildDeltaDocument(ops, QStringLiteral("Only title")));
    // Compares the whole page text, so a placeholder or file name drawn for the image would fail
    // here.
    EXPECT_EQ(pdf.text(0).trimmed(), QStringLiteral("Only title"));
}

TEST(PdfLayout, AVeryLongTitleRunsOverSeveralPages) {
    QString title;
    // Numbered words make the start of the title recognisable on the first page. The item is laid
    // out after the title, so it has to appear on the last one.
    for (int i = 0; i < 1000; ++i) title += QStringLiteral("word%1 ").arg(i);
    ReadBack pdf(PdfExportService::buildDocument(Items{{false, QStringLiteral("last item")}},
                                                 QString(), title));
    ASSERT_GT(pdf.pages(), 1);
    EXPECT_TRUE(pdf.text(0).contains(QStringLiteral("word0 ")));
    EXPECT_TRUE(pdf.text(pdf.pages() - 1).contains(QStringLiteral("last item")));
}

// The inherited members are public, which lets the lambdas of the failure cases change shareSheet
// through a PdfExportTest reference.
class PdfExportTest : public test::MediaServicesTest {};

TEST_F(PdfExportTest, WritesTheFileInTheTemporaryFolderAndSharesIt) {
    const QRect origin(10, 20, 30, 40);
    const bool ok = test::waitFor(PdfExportService::exportAsPdf(
        Items{{true, QStringLiteral("Step one")}}, QStringLiteral("Details"), origin,
        QStringLiteral("Plan: A/B?")));
    ASSERT_TRUE(ok);
    // The file name loses the colon, slash and question mark, while the subject below keeps the
    // title as it was given.
    const QString path = folders.temporary() + QStringLiteral("/Plan AB.pdf");
    ASSERT_EQ(shareSheet->shares.size(), 1);
    EXPECT_EQ(shareSheet->shares[0].paths, QStringList{path});
    EXPECT_EQ(shareSheet->shares[0].options.sharePositionOrigin, origin);
    EXPECT_EQ(shareSheet->shares[0].options.subject, QStringLiteral("Plan: A/B?"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ReadBack pdf(file.readAll());
    EXPECT_TRUE(pdf.text(0).contains(QStringLiteral("Step one")));
}

TEST_F(PdfExportTest, ReplacesAnOlderFileAndHandlesHugeTitles) {
    const QString longTitle(10000, QLatin1Char('t'));
    ASSERT_TRUE(test::waitFor(PdfExportService::exportAsPdf(std::nullopt, QStringLiteral("v1"),
                                                            std::nullopt, longTitle)));
    ASSERT_TRUE(test::waitFor(PdfExportService::exportAsPdf(std::nullopt, QStringLiteral("v2"),
                                                            std::nullopt, longTitle)));
    ASSERT_EQ(shareSheet->shares.size(), 2);
    // value(0) gives an empty string when there are no paths, where an index would be out of
    // range.
    const QString path = shareSheet->shares[1].paths.value(0);
    EXPECT_EQ(path, shareSheet->shares[0].paths.value(0));
    // Both exports shorten the title to the same name, so a single file shows that the second
    // replaced the first and left no extra file beside it.
    EXPECT_EQ(QDir(folders.temporary()).entryList(QDir::Files).size(), 1);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ReadBack pdf(file.readAll());
    // The long title may push the body text off the first page, so every page is searched.
    bool sawV2 = false;
    for (int p = 0; p < pdf.pages(); ++p)
        sawV2 = sawV2 || pdf.text(p).contains(QStringLiteral("v2"));
    EXPECT_TRUE(sawV2);
}

TEST_F(PdfExportTest, FailuresGiveFalseWithTheirDebugLine) {
    struct Case {
        const char* name;
        std::function<void(PdfExportTest&)> arrange;
    };
    const QList<Case> cases = {
        {"share sheet fails",
         [](PdfExportTest& t) {
             t.shareSheet->fail = true;
         }},
        {"share sheet cannot be shown",
         [](PdfExportTest& t) {
             t.shareSheet->result = {ShareStatus::unavailable, {}};
         }},
        {"no share sheet",
         [](PdfExportTest&) {
             // Clears only the process-wide pointer. The fixture still owns the fake, and the loop
             // installs it again for the next case.
             mediaPlatform().shareSheet.reset();
         }},
        {"temporary folder is a file",
         [](PdfExportTest&) {
             // Puts a plain file where the folder was, so that no PDF can be created below that
             // path.
             QDir(StandardPaths::temporary()).removeRecursively();
             QFile blocker(StandardPaths::temporary());
             ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh folders for each case, because a case may destroy its own. The share sheet's state
        // is reset before arrange runs, or the failure set up by an earlier case could hide the
        // one under test.
        test::ScopedAppFolders caseFolders;
        shareSheet->fail = false;
        shareSheet->result = {ShareStatus::success, {}};
        mediaPlatform().shareSheet = shareSheet;
        c.arrange(*this);
        // One capture serves both exports. Their prefixes differ and neither is the start of the
        // other, so each must be counted exactly once.
        shelltest::ConsoleCapture console;
        EXPECT_FALSE(test::waitFor(PdfExportService::exportAsPdf(
            std::nullopt, QStringLiteral("x"), std::nullopt, QStringLiteral("t"))));
        EXPECT_EQ(console.linesStartingWith(QStringLiteral("PDF export failed: ")).size(), 1);
        EXPECT_FALSE(test::waitFor(
            PdfExportService::exportDeltaAsPdf(QVariantList{}, std::nullopt, QStringLiteral("t"))));
        EXPECT_EQ(console.linesStartingWith(QStringLiteral("PDF delta export failed: ")).size(), 1);
    }
}

}  // namespace
}  // namespace brevola
