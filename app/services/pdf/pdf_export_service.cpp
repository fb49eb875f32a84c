/*
 * Builds a PDF in memory, writes it to the temporary folder on a worker thread and passes the file
 * to the share sheet. Both exports run these steps and differ in how they build the document; a
 * failure in any step becomes a debug line and false. While drawing, y is the running position in
 * points on the current page: a block starts where the flow before it ended plus a gap, and y goes
 * back to 0 after a page turn. Blocks must be drawn in reading order, because pages are only added
 * at the end.
 */
#include "services/pdf/pdf_export_service.h"

#include "base/async/worker.h"
#include "base/standard_paths.h"
#include "services/debug_console.h"
#include "services/media_platform.h"
#include "services/pdf/pdf_fonts.h"
#include "services/pdf/pdf_page_writer.h"

#include <QDir>
#include <QFile>
#include <QThreadPool>

namespace brevola {

namespace {

constexpr qreal kTitleGap = 16;
constexpr qreal kTextGap = 12;
constexpr qreal kItemIndent = 17;
constexpr qreal kItemRow = 19;  // the 11-point box and 8 of spacing
constexpr qreal kItemGap = 8;
constexpr qreal kNoteLineGap = 4;
constexpr qreal kNoteBlankLine = 8;
// Height that must be left on the page before a note piece is started, whatever the real height of
// its lines.
constexpr qreal kNoteLineRoom = 20;
// A file name holds at most 255 bytes on the desktop's file systems; the ".pdf" is added.
constexpr int kMaxNameBytes = 200;

const QColor kTitleGrey(33, 33, 33);
const QColor kBodyGrey(55, 55, 55);
const QColor kDoneGrey(140, 140, 140);
const QColor kBoxGrey(80, 80, 80);
const QColor kCheckGrey(40, 40, 40);

bool isForbiddenInFileName(char32_t c) {
    switch (c) {
        case U'<':
        case U'>':
        case U':':
        case U'"':
        case U'/':
        case U'\\':
        case U'|':
        case U'?':
        case U'*':
            return true;
        default:
            return c <= 0x1F;
    }
}

// The title line and where the body starts after it.
qreal drawTitle(PdfPageWriter& pages, const QString& title) {
    // An empty title takes no space: the body starts at the top of the page, without the gap.
    if (title.isEmpty()) {
        return 0;
    }
    const auto flow = pages.drawText(title, {pdfFonts::helvetica(22, true), kTitleGrey}, 0, 0,
                                     PdfPageWriter::kPageWidth);
    return flow.bottom + kTitleGap;
}

// Rethrows to get at the message, since an exception_ptr cannot be read directly. The pointer must
// not be null; both callers check it first.
QString describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

}  // namespace

QString PdfExportService::fileNameFor(const QString& title) {
    QString kept;
    kept.reserve(title.size());
    // Walks code points rather than UTF-16 units, so a character stored as a surrogate pair is
    // kept whole.
    for (char32_t c : title.toUcs4()) {
        if (!isForbiddenInFileName(c)) {
            kept.append(QString::fromUcs4(&c, 1));
        }
    }
    QString name = kept.trimmed();
    // The limit counts UTF-8 bytes, not characters: 150 letters "é" take 300 bytes, and the loop
    // stops at the 101st (202 bytes), keeping 100.
    if (name.toUtf8().size() > kMaxNameBytes) {
        // Cut at a code point, never inside a surrogate pair.
        QString cut;
        int bytes = 0;
        for (char32_t c : name.toUcs4()) {
            const QString one = QString::fromUcs4(&c, 1);
            bytes += int(one.toUtf8().size());
            if (bytes > kMaxNameBytes) {
                break;
            }
            cut.append(one);
        }
        // The cut may fall just after a space, so the end is trimmed again.
        name = cut.trimmed();
    }
    if (name.isEmpty()) {
        name = QStringLiteral("export");
    }
    return name + QStringLiteral(".pdf");
}

QStringList PdfExportService::splitByScript(const QString& text) {
    enum class Script { latin, greek, devanagari, cjk };
    auto scriptOf = [](char32_t c) {
        if (c >= 0x0900 && c <= 0x097F)
            return Script::devanagari;
        if ((c >= 0x0370 && c <= 0x03FF) || (c >= 0x1F00 && c <= 0x1FFF))
            return Script::greek;
        if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3040 && c <= 0x30FF) ||
            (c >= 0x3400 && c <= 0x4DBF))
            return Script::cjk;
        return Script::latin;
    };
    QStringList pieces;
    QString current;
    Script run = Script::latin;
    for (char32_t c : text.toUcs4()) {
        // The line feed itself is dropped and leaves an empty piece in its place: "a\nb" gives
        // "a", "" and "b", and "a\n\nb" has two empty pieces in the middle.
        if (c == U'\n') {
            if (!current.isEmpty())
                pieces.append(current);
            current.clear();
            pieces.append(QString());
            continue;
        }
        const Script script = scriptOf(c);
        // The latin value also covers digits, spaces, punctuation and every script not tested
        // above. It never starts a piece but joins the current run: "ab αβ cd" gives "ab " and "αβ
        // cd", and "αbγ" stays whole because the run is still Greek.
        if (script != Script::latin && script != run) {
            if (!current.isEmpty())
                pieces.append(current);
            current.clear();
            run = script;
        }
        current.append(QString::fromUcs4(&c, 1));
    }
    if (!current.isEmpty())
        pieces.append(current);
    return pieces;
}

QString PdfExportService::deltaPlainText(const QVariantList& operations) {
    QString joined;
    for (const QVariant& op : operations) {
        if (op.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariant insert = op.toMap().value(QStringLiteral("insert"));
        if (insert.typeId() == QMetaType::QString)
            joined += insert.toString();
    }
    // A note of nothing but spaces and line feeds becomes empty here, and buildDeltaDocument()
    // then draws no body.
    return joined.trimmed();
}

void PdfExportService::drawChecklistItems(PdfPageWriter& pages,
                                          const QList<PdfChecklistItem>& items, qreal y) {
    const PdfPageWriter::TextStyle open{pdfFonts::helvetica(13, false), kBodyGrey};
    const PdfPageWriter::TextStyle done{pdfFonts::helvetica(13, false), kDoneGrey, true};
    const PdfPageWriter::TextStyle check{pdfFonts::zapfDingbats(9), kCheckGrey};
    for (const PdfChecklistItem& item : items) {
        if (item.text.trimmed().isEmpty())
            continue;
        // The box and the first row must fit together; further lines of a long text turn the page
        // inside drawText().
        if (y + kItemRow > PdfPageWriter::kPageHeight) {
            pages.newPage();
            y = 0;
        }
        // Drawn before the text, because drawText() may turn the page and the box belongs where
        // the row starts.
        pages.drawRectOutline(QRectF(0, y + 1, 11, 11), kBoxGrey, 1);
        if (item.isDone) {
            pages.drawGlyph(pdfFonts::checkMark(), check, QRectF(1.5, y + 1.5, 11, 11));
        }
        const auto flow = pages.drawText(item.text, item.isDone ? done : open, kItemIndent, y,
                                         PdfPageWriter::kPageWidth - kItemIndent);
        // flow.bottom is measured on the page where the text ended, so it stays right after a page
        // turn. A text without any laid-out line still takes one row for its box.
        y = flow.laidOut ? flow.bottom + kItemGap : y + kItemRow;
    }
}

QByteArray PdfExportService::buildDocument(const std::optional<QList<PdfChecklistItem>>& items,
                                           const QString& text, const QString& title) {
    PdfPageWriter pages(title);
    qreal y = drawTitle(pages, title);
    if (!text.isEmpty()) {
        const auto flow = pages.drawText(text, {pdfFonts::helvetica(13, false), kBodyGrey}, 0, y,
                                         PdfPageWriter::kPageWidth);
        y = flow.bottom + kTextGap;
    }
    if (items && !items->isEmpty()) {
        drawChecklistItems(pages, *items, y);
    }
    return pages.finish();
}

QByteArray PdfExportService::buildDeltaDocument(const QVariantList& operations,
                                                const QString& title) {
    pdfFonts::ensureLoaded();
    const QString body = deltaPlainText(operations);
    PdfPageWriter pages(title);
    qreal y = drawTitle(pages, title);
    if (!body.isEmpty()) {
        const PdfPageWriter::TextStyle style{pdfFonts::helvetica(13, false), kBodyGrey};
        for (const QString& piece : splitByScript(body)) {
            // A line feed arrives here as an empty piece. If a text ends at 100, y is already 104,
            // the empty piece makes it 112, and the next line starts there.
            if (piece.trimmed().isEmpty()) {
                y += kNoteBlankLine;
                continue;
            }
            if (y + kNoteLineRoom > PdfPageWriter::kPageHeight) {
                pages.newPage();
                y = 0;
            }
            const auto flow = pages.drawText(piece, style, 0, y, PdfPageWriter::kPageWidth);
            if (flow.laidOut)
                y = flow.bottom + kNoteLineGap;
        }
    }
    return pages.finish();
}

QCoro::Task<void> PdfExportService::saveAndShare(QByteArray document, QString title,
                                                 std::optional<QRect> shareOrigin) {
    const QString folder = StandardPaths::temporary();
    const QString path = folder + QLatin1Char('/') + fileNameFor(title);
    // Runs on another thread, so it owns its data: the document is moved in and the paths are
    // copied, as path is needed again for sharing.
    auto write = [document = std::move(document), folder, path] {
        QDir().mkpath(folder);
        QFile file(path);
        // Truncate makes a second export with the same file name replace the earlier one.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            throw PdfWriteError("cannot write " + path.toStdString() + ": " +
                                file.errorString().toStdString());
        }
        // QFile buffers its writes, so a full disk may show only at flush(). Checking both keeps a
        // partly written file from being shared.
        if (file.write(document) != document.size() || !file.flush()) {
            throw PdfWriteError("cannot write " + path.toStdString() + ": " +
                                file.errorString().toStdString());
        }
    };
    // Sharing must wait for this: the file is closed when the lambda ends, and only then is it
    // complete on disk.
    co_await async::runOnWorker(QThreadPool::globalInstance(), std::move(write));
    auto sheet = mediaPlatform().requireShareSheet();
    auto sharing = shareOrThrow(
        sheet->shareFiles(QStringList{path}, QString(), ShareOptions{title, shareOrigin}));
    co_await std::move(sharing);
}

QCoro::Task<bool> PdfExportService::exportAsPdf(std::optional<QList<PdfChecklistItem>> items,
                                                QString text, std::optional<QRect> shareOrigin,
                                                QString title) {
    std::exception_ptr failure;
    try {
        // The layout runs on the calling thread; only the file writing goes to the worker pool.
        QByteArray document = buildDocument(items, text, title);
        auto saving = saveAndShare(std::move(document), title, shareOrigin);
        co_await std::move(saving);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        debugPrint(QStringLiteral("PDF export failed: ") + describe(failure) +
                   QStringLiteral("\n"));
        co_return false;
    }
    co_return true;
}

QCoro::Task<bool> PdfExportService::exportDeltaAsPdf(QVariantList operations,
                                                     std::optional<QRect> shareOrigin,
                                                     QString title) {
    std::exception_ptr failure;
    try {
        // Built inside the try as well, so a PdfWriteError from the page writer also ends as
        // false.
        QByteArray document = buildDeltaDocument(operations, title);
        auto saving = saveAndShare(std::move(document), title, shareOrigin);
        co_await std::move(saving);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        debugPrint(QStringLiteral("PDF delta export failed: ") + describe(failure) +
                   QStringLiteral("\n"));
        co_return false;
    }
    co_return true;
}

}  // namespace brevola
