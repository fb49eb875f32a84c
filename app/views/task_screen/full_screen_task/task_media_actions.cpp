// The task page's picture, drawing, text imports, export and sharing, and the app bar's
// speech, AI fill, web search and call.

#include "views/task_screen/full_screen_task/full_screen_task.h"

#include "app_scope.h"
#include "base/async/worker.h"
#include "generated/current_texts.h"
#include "platform/services/file_picker.h"
#include "platform/services/url_launcher.h"
#include "services/analytics/analytics_service.h"
#include "services/crash_reporter.h"
#include "services/image_text_recognizer.h"
#include "services/images/image_decoding.h"
#include "services/images/image_storage.h"
#include "services/images/pick_and_crop_image.h"
#include "services/pdf/pdf_export_service.h"
#include "services/pdf/pdf_text_extractor.h"
#include "services/share/deep_link_service.h"
#include "shell/navigator.h"
#include "shell/run_while_alive.h"
#include "view_models/notifiers/tasks_notifier.h"
#include "views/drawing_screen/drawing_page.h"
#include "views/share_preview/share_preview_modal.h"
#include "views/task_screen/full_screen_task/ai_requests.h"
#include "views/task_screen/full_screen_task/image_full_screen.h"
#include "views/task_screen/full_screen_task/task_picture_card.h"
#include "widgets/app_snackbar.h"
#include "widgets/delete_dialog.h"
#include "widgets/share_position_origin.h"

#include <QImageReader>
#include <QLineEdit>
#include <QPixmapCache>
#include <QTextEdit>
#include <QThreadPool>
#include <QUrl>

namespace brevola {

namespace {

void somethingWentWrong() {
    AppSnackbar::show(currentTexts().somethingWentWrong(), {.type = SnackType::error});
}

// The box is kPictureWidth wide and 1 << 15 = 32768 high, so for ordinary pictures the width is
// the limit that counts and a tall picture keeps its full height in proportion.
QImage decodeShown(const QString& file) {
    return imageDecoding::decodeFitting(file, QSize(FullScreenTask::kPictureWidth, 1 << 15));
}

// The pool of the page's blocking reads (PDF text): the page never waits on the UI thread.
QThreadPool& importPool() {
    // Created on the first call and shared by all task pages from then on. Being static, it
    // outlives the page that started a read, so closing the page does not pull the pool from under
    // a running job.
    static QThreadPool pool;
    return pool;
}

}  // namespace

QString FullScreenTask::webSearchUrl() {
    // The results page of the web search; its last query parameter takes the words.
    return QStringLiteral("https://www.google.com/search?q=");
}

// The words are percent-encoded first and the whole is then taken as already encoded bytes. For
// example "C# & Qt" ends the address as "C%23%20%26%20Qt", so the "#" starts no fragment and the
// "&" no second parameter.
QUrl FullScreenTask::webSearchAddress(const QString& text) {
    // The selection is the one value of that parameter: "&", "#" and "=" in it are words.
    return QUrl::fromEncoded(webSearchUrl().toUtf8() + QUrl::toPercentEncoding(text));
}

void FullScreenTask::clearImageCache() {
    // Pictures are decoded afresh from their files; only Qt's own pixmap cache keeps any.
    QPixmapCache::clear();
}

// ---- picture

QCoro::Task<void> FullScreenTask::pickImage() {
    // The page can be destroyed while the coroutine waits. The QPointer then turns null, so it is
    // tested after each co_await before a member is touched; a new wait added here needs the same
    // test.
    QPointer<FullScreenTask> self(this);
    try {
        auto picking = pickAndCropImage(this, ImageSource::gallery);
        const std::optional<QString> file = co_await std::move(picking);
        if (!self || !file)
            co_return;
        // The name is built from the task's id: id "abc" asks for "abcimage.png", while a drawing
        // asks for "abc_drawing.png". The task records the name that save returns, not the one
        // asked for.
        auto saving = ImageStorage::save(*file, _task.firestoreID + QStringLiteral("image.png"));
        const QString name = co_await std::move(saving);
        if (!self)
            co_return;
        clearImageCache();
        // The change is made on a copy, and _task takes it over only once updateTask has finished.
        // If the update throws, the page's task still names its former picture.
        const TaskModel copy = _task.copyWith({.imagePath = name});
        auto updating = _scope->tasks().updateTask(copy);
        co_await std::move(updating);
        if (!self)
            co_return;
        _task = copy;
        // The picture is decoded from the stored file rather than the picked one. When storage
        // finds no file under the name, the picture on show is left alone.
        if (const std::optional<QString> stored = ImageStorage::file(name))
            setShownPicture(decodeShown(*stored));
    } catch (...) {
        // A failure that arrives after the page is gone ends here without a message.
        if (self)
            somethingWentWrong();
    }
}

QCoro::Task<void> FullScreenTask::drawNote() {
    QPointer<FullScreenTask> self(this);
    try {
        // A task without a picture asks with an empty name, and the optional result goes to the
        // drawing page as it is.
        const std::optional<QString> background =
            ImageStorage::resolve(_task.imagePath.value_or(QString()));
        auto drawing = pushFor<QByteArray>(navigator(), new DrawingPage(background));
        const std::optional<QByteArray> bytes = co_await std::move(drawing);
        // Leaving the drawing page without a result, or with empty bytes, changes neither the file
        // nor the task.
        if (!self || !bytes || bytes->isEmpty())
            co_return;
        // The file is written whole (or not at all) before the task names it.
        auto saving =
            ImageStorage::saveBytes(*bytes, _task.firestoreID + QStringLiteral("_drawing.png"));
        const QString name = co_await std::move(saving);
        if (!self)
            co_return;
        clearImageCache();
        const TaskModel copy = _task.copyWith({.imagePath = name});
        auto updating = _scope->tasks().updateTask(copy);
        co_await std::move(updating);
        if (!self)
            co_return;
        _task = copy;
        // The bytes are still in hand, so the drawing is shown from them without reading the file
        // back.
        setShownPicture(QImage::fromData(*bytes, "png"));
    } catch (...) {
        if (self)
            somethingWentWrong();
    }
}

QCoro::Task<void> FullScreenTask::deleteImage() {
    QPointer<FullScreenTask> self(this);
    auto asking = showDeleteDialog(this, true);
    const bool yes = co_await std::move(asking);
    if (!self || !yes)
        co_return;
    // The picture leaves the page as soon as the user confirms, before the slower update and file
    // removal.
    setShownPicture(QImage());
    // The old name must be read before _task is replaced below, since the removal at the end needs
    // it.
    const QString old = _task.imagePath.value_or(QString());
    // An empty string stands for no picture; value_or above reads it and an absent path alike.
    const TaskModel copy = _task.copyWith({.imagePath = QString()});
    auto updating = _scope->tasks().updateTask(copy);
    co_await std::move(updating);
    if (!self)
        co_return;
    _task = copy;
    // The file goes last, after the task has stopped naming it. If the update throws, this step is
    // not reached and the file that the stored task still names stays in place.
    auto removing = ImageStorage::remove(old);
    co_await std::move(removing);
}

// ---- text import

QCoro::Task<void> FullScreenTask::imageToText() {
    QPointer<FullScreenTask> self(this);
    async::fireAndForget(AnalyticsService::logScreen(ShareEvents::import_from_image),
                         QStringLiteral("scan text"));
    auto picking = pickAndCropImage(this, ImageSource::gallery);
    const std::optional<QString> file = co_await std::move(picking);
    if (!self || !file)
        co_return;
    auto reading = ImageTextRecognizer::recognize(*file);
    const QString text = co_await std::move(reading);
    if (!self)
        co_return;
    // The description is read only now, after both waits, so words typed while the picture was
    // being read are kept and the new text follows them.
    setDescriptionText(descriptionText() + QLatin1Char(' ') + text);
}

QCoro::Task<void> FullScreenTask::pdfToText() {
    QPointer<FullScreenTask> self(this);
    // The coroutine holds its own share of the picker, which keeps it alive while the file dialog
    // is open, even if the page and its scope go away.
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
        // The job runs on a worker thread, so it carries its own copy of the path and touches
        // nothing of the page, which may be destroyed meanwhile.
        auto extract = [file = *path] {
            return PdfTextExtractor::extract(file);
        };
        auto extracting = async::runOnWorker(&importPool(), std::move(extract));
        text = co_await std::move(extracting);
    } catch (const PdfTextError& error) {
        // The description stays as it was; the user learns why nothing came in, and the
        // error hooks get the failure as for any unreadable file.
        const QString reason = QString::fromStdString(error.what());
        // Recording comes before the test of the page, so the failure is reported even when nobody
        // is left to see the message. The reason was copied into a QString because the error
        // object ends with this block.
        async::fireAndForget(
            CrashReporter::recordError(reason, std::nullopt, QStringLiteral("import pdf")),
            QStringLiteral("import pdf"));
        if (self)
            AppSnackbar::show(currentTexts().somethingWentWrong(),
                              {.message = reason, .type = SnackType::error});
        co_return;
    }
    if (!self)
        co_return;
    setDescriptionText(descriptionText() + QLatin1Char(' ') + text);
}

// ---- export and sharing

QCoro::Task<void> FullScreenTask::exportPdf() {
    QPointer<FullScreenTask> self(this);
    // A task without steps passes no list at all rather than an empty one, which lets the exporter
    // tell the two apart.
    std::optional<QList<PdfChecklistItem>> items;
    const QList<TaskStepModel> steps = taskSteps();
    if (!steps.isEmpty()) {
        items.emplace();
        for (const TaskStepModel& step : steps)
            items->append({.isDone = step.isdone, .text = step.text});
    }
    async::fireAndForget(AnalyticsService::logScreen(ShareEvents::export_pdf),
                         QStringLiteral("export pdf"));
    // Description, title and share position are read here, before the wait, so the export works on
    // the page as it was at this moment.
    auto exporting = PdfExportService::exportAsPdf(
        items, descriptionText(), sharePositionOriginFromContext(this), _title->text());
    const bool ok = co_await std::move(exporting);
    if (!ok && self)
        somethingWentWrong();
}

// No QPointer is needed: the page is read only to build the arguments, and nothing of it is used
// after the wait.
QCoro::Task<void> FullScreenTask::shareLink() {
    auto sharing = DeepLinkService::shareTask(sharePositionOriginFromContext(this),
                                              descriptionText(), _title->text());
    co_await std::move(sharing);
}

QCoro::Task<void> FullScreenTask::shareScreenshot() {
    // The page's picture in the share preview.
    async::fireAndForget(AnalyticsService::logScreen(ShareEvents::share_story_task),
                         QStringLiteral("share picture"));
    auto showing = SharePreviewModal::showScreenshot(this);
    co_await std::move(showing);
}

// ---- app bar

void FullScreenTask::onSpeech(const QString& words) {
    const QString now = descriptionText();
    // The blank goes only between two texts: "Buy milk" and "today" give "Buy milk today", while
    // an empty description becomes just "today".
    setDescriptionText(now.isEmpty() ? words : now + QLatin1Char(' ') + words);
}

QCoro::Task<void> FullScreenTask::aiTask() {
    QPointer<FullScreenTask> self(this);
    async::fireAndForget(AnalyticsService::logScreen(SettingsEvents::create_ai_task),
                         QStringLiteral("AI task"));
    auto asking = AiModal::show(this);
    const std::optional<AiResult> result = co_await std::move(asking);
    if (!self || !result)
        co_return;
    // Title and description are replaced by the answer, unlike the imports and speech, which
    // append to the description.
    _title->setText(result->value(QStringLiteral("title")));
    setDescriptionText(result->value(QStringLiteral("description")));
    // The save is started but not awaited, so aiTask ends without waiting for it.
    runWhileAlive(this, updateFunction(_task), QStringLiteral("task page save"));
}

void FullScreenTask::googleSearch(const QString& text) {
    // Trimming serves only this test; a selection with words in it is searched for as it was
    // selected.
    if (text.trimmed().isEmpty()) {
        const S s = currentTexts();
        AppSnackbar::show(s.selectText(), {.message = s.pleaseRetry(), .type = SnackType::info});
        return;
    }
    const std::shared_ptr<UrlLauncher> launcher = _scope ? _scope->platform().urlLauncher : nullptr;
    if (launcher)
        runWhileAlive(
            this, launcher->launch(webSearchAddress(text), LaunchMode::externalApplication),
            [](bool) {}, QStringLiteral("web search"));
}

void FullScreenTask::phoneCall(qint64 number) {
    // Without a scope or a launcher the call does nothing, as with the web search.
    const std::shared_ptr<UrlLauncher> launcher = _scope ? _scope->platform().urlLauncher : nullptr;
    if (launcher)
        runWhileAlive(
            this,
            launcher->launch(QUrl(QStringLiteral("tel:") + QString::number(number)),
                             LaunchMode::externalApplication),
            [](bool) {}, QStringLiteral("call"));
}

}  // namespace brevola
