// The note page's ways of adding text (AI draft, PDF, picture), its sharing and pasted
// pictures.
#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "base/async/worker.h"
#include "base/date_time.h"
#include "base/standard_paths.h"
#include "generated/current_texts.h"
#include "platform/services/file_picker.h"
#include "services/analytics/analytics_service.h"
#include "services/crash_reporter.h"
#include "services/image_text_recognizer.h"
#include "services/images/image_storage.h"
#include "services/images/pick_and_crop_image.h"
#include "services/media_platform.h"
#include "services/pdf/pdf_export_service.h"
#include "services/pdf/pdf_text_extractor.h"
#include "shell/navigator.h"
#include "themes/themes.h"
#include "views/ai/ai_modal.h"
#include "views/notes/note_delta.h"
#include "views/notes/note_screen.h"
#include "views/notes/note_text_edit.h"
#include "views/share_preview/share_preview_modal.h"
#include "widgets/app_snackbar.h"
#include "widgets/share_position_origin.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QJsonDocument>
#include <QLineEdit>
#include <QTextCursor>
#include <QThreadPool>

namespace brevola {
namespace {

// The pool is made on first use and shared by later imports, so reading a long PDF takes no thread
// from the global pool. Its destructor waits for running jobs, which is why a job must not depend
// on a page still being there.
QThreadPool& importPool() {
    static QThreadPool pool;
    return pool;
}

}  // namespace

// The page can be closed while the modal is open, so self is tested before any member is touched.
// Without a result the note stays as it was; with one the title is replaced, while the existing
// body is kept behind the new text.
QCoro::Task<void> NoteScreen::onAiNotePressed() {
    QPointer<NoteScreen> self(this);
    async::fireAndForget(AnalyticsService::logScreen(SettingsEvents::create_ai_note),
                         QStringLiteral("analytics"));
    auto asking = AiModal::show(this, AiType::note);
    const std::optional<AiResult> result = co_await std::move(asking);
    if (!self || !result)
        co_return;
    _title->setText(result->value(QStringLiteral("title")));
    insertAtStart(result->value(QStringLiteral("description")));
}

QCoro::Task<void> NoteScreen::pdfToText() {
    QPointer<NoteScreen> self(this);
    // The shared pointer lives in the coroutine's frame, so the picker outlasts the open dialog
    // whatever happens to the page or its scope.
    const std::shared_ptr<FilePicker> picker = _scope ? _scope->platform().filePicker : nullptr;
    if (!picker)
        co_return;
    FileDialogOptions options;
    options.title = currentTexts().tooltipImportPdf();
    options.filters = {{QStringLiteral("PDF"), {QStringLiteral("pdf")}}};
    auto choosing = picker->openFile(options);
    const std::optional<QString> path = co_await std::move(choosing);
    if (!self || !path || path->isEmpty())
        co_return;
    QString text;
    try {
        // The path is captured by value because the lambda runs on a worker thread: it may touch
        // neither the page nor this frame's locals.
        auto extract = [file = *path] {
            return PdfTextExtractor::extract(file);
        };
        auto extracting = async::runOnWorker(&importPool(), std::move(extract));
        text = co_await std::move(extracting);
    } catch (const PdfTextError& error) {
        // Nothing comes in; the user learns why.
        const QString reason = QString::fromStdString(error.what());
        // The report goes out before self is tested, so a failed import is recorded even when the
        // page has gone; only the message needs the page. Exceptions other than PdfTextError are
        // not caught here and end the task.
        async::fireAndForget(
            CrashReporter::recordError(reason, std::nullopt, QStringLiteral("import pdf")),
            QStringLiteral("import pdf"));
        if (self)
            AppSnackbar::show(currentTexts().somethingWentWrong(),
                              {.message = reason, .type = SnackType::error});
        co_return;
    }
    if (self)
        insertAtStart(text);
}

// There are two waits, for the picked file and for the recognised text, and the page may go during
// either, so self is tested after both.
QCoro::Task<void> NoteScreen::imageToText() {
    QPointer<NoteScreen> self(this);
    async::fireAndForget(AnalyticsService::logScreen(ShareEvents::import_from_image),
                         QStringLiteral("analytics"));
    auto picking = pickAndCropImage(this, ImageSource::gallery);
    const std::optional<QString> file = co_await std::move(picking);
    if (!self || !file)
        co_return;
    auto reading = ImageTextRecognizer::recognize(*file);
    const QString text = co_await std::move(reading);
    if (self)
        insertAtStart(text);
}

// No QPointer is needed here: nothing of the page is used after the wait.
QCoro::Task<void> NoteScreen::shareToStory() {
    // The page's picture in the share preview.
    async::fireAndForget(AnalyticsService::logScreen(ShareEvents::share_story_note),
                         QStringLiteral("analytics"));
    auto showing = SharePreviewModal::showScreenshot(this);
    co_await std::move(showing);
}

QCoro::Task<void> NoteScreen::exportPdf() {
    QPointer<NoteScreen> self(this);
    async::fireAndForget(AnalyticsService::logScreen(ShareEvents::export_pdf),
                         QStringLiteral("analytics"));
    // The body is encoded to JSON and read back as a list of operations before the wait, so the
    // PDF shows the note as it stood at the press, not later typing. A JSON root that is no array
    // would give an empty list.
    const QVariantList operations =
        QJsonDocument::fromJson(encodeDelta(*_editor->document()).toUtf8()).toVariant().toList();
    auto exporting = PdfExportService::exportDeltaAsPdf(
        operations, sharePositionOriginFromContext(this), _title->text());
    const bool ok = co_await std::move(exporting);
    if (!ok && self)
        AppSnackbar::show(currentTexts().somethingWentWrong(), {.type = SnackType::error});
}

// The picture is taken by value, since the coroutine can outlive its caller's copy. It is encoded
// as PNG in memory, and the embed is made only once saveBytes has returned, so a failed save
// leaves the body unchanged.
QCoro::Task<void> NoteScreen::pasteImage(QImage image) {
    QPointer<NoteScreen> self(this);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const QString name = NoteTextEdit::pastedImageName(QDateTime::currentMSecsSinceEpoch());
    QString stored;
    try {
        auto saving = ImageStorage::saveBytes(png, name);
        stored = co_await std::move(saving);
    } catch (const std::exception&) {
        if (self)
            AppSnackbar::show(currentTexts().somethingWentWrong(), {.type = SnackType::error});
        co_return;
    }
    if (!self)
        co_return;
    // The cursor is read after the save, so the picture lands where the cursor stands then, which
    // may differ from where it was at the paste.
    QTextCursor cursor = _editor->textCursor();
    insertImageEmbed(cursor, stored);
}

}  // namespace brevola
