// Bad input on the task page: PDFs that are encrypted, empty or not PDFs, a picture without
// text, and a drawing that cannot be written. The description and the stored task stay whole.

#include "task_page_fixture.h"

#include "process_wide.h"
#include "services/pdf/pdf_text_extractor.h"
#include "tests/host_linux/text_image.h"
#include "views/drawing_screen/canvas_side_bar.h"
#include "views/drawing_screen/drawing_canvas.h"
#include "views/drawing_screen/drawing_page.h"
#include "views/task_screen/full_screen_task/task_tool_bar.h"

#include "brevola/engine/qt/queued_messenger.h"
#include "ocr_channel.h"

#include <QAction>
#include <QMenu>
#include <QPdfWriter>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <csignal>

namespace brevola::test {
namespace {

// A one-page PDF whose trailer names a standard security handler whose user password is not
// empty: readers must ask for a password.
QByteArray encryptedPdf() {
    // An object's number is its index plus one, and the texts refer to each other by it. The
    // encryption dictionary must stay fourth, since the trailer names it as 4 0. Its /O and /U
    // entries are 32 bytes of filler written as 64 hex digits.
    QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>",
        "<< /Filter /Standard /V 1 /R 2 /O <" + QByteArray(64, 'a') + "> /U <" +
            QByteArray(64, 'b') + "> /P -4 >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended, because the cross-reference table must point at the
        // first byte of "n 0 obj".
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The table has one entry more than there are objects: entry 0 is the fixed head of the free
    // list. Entries are exactly 20 bytes long, which is why the offsets are padded to ten digits
    // and a blank stands before the line break.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype o : offsets)
        pdf += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) +
           " /Root 1 0 R /Encrypt 4 0 R /ID [<0123456789abcdef0123456789abcdef> "
           "<0123456789abcdef0123456789abcdef>] >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

class BadInputTest : public TaskPageTest {
protected:
    // The file is closed, and so flushed, when the function returns; callers get a path whose
    // bytes are already on disk.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = QDir(folders.temporary()).filePath(name);
        QDir().mkpath(folders.temporary());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QString blankPdf() {
        const QString path = QDir(folders.temporary()).filePath(QStringLiteral("blank.pdf"));
        QDir().mkpath(folders.temporary());
        // Starting the painter opens the first page. The painter is declared after the writer so
        // that it ends first, and the document is complete once the function has returned.
        QPdfWriter writer(path);
        QPainter painter(&writer);  // one empty page
        return path;
    }
};

TEST_F(BadInputTest, PdfsThatGiveNoTextSayWhy) {
    // The files are written while this table is built. The path in the last row is never written,
    // so it stands for a file that cannot be opened.
    const std::pair<QString, PdfTextError::Kind> cases[] = {
        {write(QStringLiteral("locked.pdf"), encryptedPdf()), PdfTextError::Kind::encrypted},
        {write(QStringLiteral("empty.pdf"), QByteArray()), PdfTextError::Kind::notPdf},
        {write(QStringLiteral("letter.pdf"), "Dear reader,\nthis is plain text.\n"),
         PdfTextError::Kind::notPdf},
        {blankPdf(), PdfTextError::Kind::noText},
        {QDir(folders.temporary()).filePath(QStringLiteral("missing.pdf")),
         PdfTextError::Kind::unreadable},
    };
    for (const auto& [path, kind] : cases) {
        try {
            PdfTextExtractor::extract(path);
            // Reached when nothing was thrown. It records the failure and lets the remaining files
            // still be tried.
            ADD_FAILURE() << "no error for " << path.toStdString();
        } catch (const PdfTextError& error) {
            EXPECT_EQ(error.kind(), kind) << path.toStdString() << ": " << error.what();
        }
    }
    // On the page: the description stays as it was.
    TaskModel t = task(QStringLiteral("Read"), QStringLiteral("Notes"));
    addTask(t);
    FullScreenTask* page = open(t);
    for (const auto& [path, kind] : cases) {
        // One answer for the picker, holding one path.
        files->answers = {{path}};
        page->toolBar()->importMenu()->actions()[1]->trigger();
        settle();
        EXPECT_TRUE(test::waitUntil([&] { return files->answers.isEmpty(); }, 5000));
        // The picker's answer being used up does not mean that the extraction has ended, and a
        // correct run changes nothing that could be waited for. The extra rounds give a text added
        // by mistake the chance to show.
        for (int i = 0; i < 20; ++i) settle();
        EXPECT_EQ(page->descriptionText(), QStringLiteral("Notes")) << path.toStdString();
    }
}

TEST_F(BadInputTest, APictureWithoutTextAddsOnlyABlank) {
    // Declared before the channel and the installs, which both get its address, so it outlives
    // them.
    engine::QueuedMessenger messenger;
    auto channel = std::make_unique<host::OcrChannel>(&messenger);
    auto installs =
        std::make_unique<ProcessWideInstalls>(ProcessWide{.recognizerMessenger = &messenger});
    TaskModel t = task(QStringLiteral("Scan"), QStringLiteral("Before"));
    addTask(t);
    FullScreenTask* page = open(t);
    images->answers = {writeTextImage(folders.temporary(), QStringLiteral("blank.png"), {})};
    page->toolBar()->importMenu()->actions()[0]->trigger();
    // The description changing is the sign that recognition has ended, hence a long limit of a
    // minute and not a fixed number of rounds.
    EXPECT_TRUE(test::waitUntil(
        [&] {
            settle();
            return page->descriptionText() != QStringLiteral("Before");
        },
        60000));
    EXPECT_EQ(page->descriptionText().trimmed(), QStringLiteral("Before"));
    // The blank that separates imported text from the old one is added even when the recognised
    // text is empty.
    EXPECT_EQ(page->descriptionText(), QStringLiteral("Before "));
    // Taken down in the reverse order of setting up: first the installs that use the messenger,
    // then the channel, and last a wait for recognition work still running in the pool.
    installs.reset();
    channel.reset();
    host::OcrChannel::recognitionPool().waitForDone(30000);
}

// Writes beyond a small size fail while it lives, as on a full disk.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &_previous);
        // The signal's default action would end the test process. Ignored, it leaves the write to
        // fail with an error, which is the case under test. The hard limit is kept, since a
        // lowered one could not be raised again without privileges.
        _handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{bytes, _previous.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~ScopedFileSizeLimit() {
        // The limit goes back before the handler; in the other order a write between the two calls
        // could still raise the signal with its old action.
        setrlimit(RLIMIT_FSIZE, &_previous);
        std::signal(SIGXFSZ, _handler);
    }

private:
    // Limit and signal handler belong to the whole process, so the object should live no longer
    // than the write it is meant to stop.
    rlimit _previous{};
    void (*_handler)(int) = nullptr;
};

TEST_F(BadInputTest, ADrawingThatCannotBeWrittenLeavesTheTaskAsItWas) {
    TaskModel t = task(QStringLiteral("Sketch"));
    // A name to recognise later: if the failed drawing touched the task, this value would be gone.
    t.imagePath = QStringLiteral("task_1.png");
    const qint64 id = addTask(t);
    FullScreenTask* page = open(t);
    page->toolBar()->importMenu()->actions()[3]->trigger();
    settle();
    auto* drawing = qobject_cast<DrawingPage*>(nav->topPage());
    ASSERT_NE(drawing, nullptr);
    QTest::mouseClick(drawing->canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
    {
        // The limit of 512 bytes must lie below the size of the drawing's PNG, or the write would
        // succeed. The rounds below stay inside the block so that the write happens while the
        // limit holds.
        ScopedFileSizeLimit full(512);
        drawing->sideBar()->saveButton()->click();
        for (int i = 0; i < 50; ++i) {
            settle();
            QTest::qWait(10);
        }
    }
    // The drawing page closes even though its picture could not be kept.
    EXPECT_EQ(nav->topPage(), page);
    EXPECT_FALSE(ImageStorage::file(t.firestoreID + QStringLiteral("_drawing.png")).has_value());
    // Reloads the tasks from the database, so the check sees the stored row and not a copy in
    // memory. If no row matched, `after` would stay empty and fail the comparison.
    test::waitFor(scope->tasks().loadTasks());
    TaskModel after;
    for (const TaskModel& s : scope->tasks().state())
        if (s.id == id)
            after = s;
    EXPECT_EQ(after.imagePath, QStringLiteral("task_1.png"));
    EXPECT_EQ(page->task().imagePath, QStringLiteral("task_1.png"));
}

}  // namespace
}  // namespace brevola::test
