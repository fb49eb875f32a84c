/*
 * Runs the desktop's file dialogs as coroutines. Each LinuxFilePicker method builds its dialog
 * with makeDialog(), which sets everything before it is shown, and hands it to runFileDialog(),
 * which opens it, waits and disposes of it. LinuxImagePicker goes through the same openFile() with
 * image filters and allows one dialog at a time. A cancelled dialog is an empty list or no value,
 * not an exception.
 */
#include "plugins/linux_file_picker.h"

#include "platform/services/platform_exception.h"

#include <QCoro/QCoroSignal>
#include <QImageReader>
#include <QPointer>
#include <QStandardPaths>

namespace brevola::host {

// Label "Images" with png and jpg gives "Images (*.png *.jpg)". Without a label the patterns stand
// in for it, as in "*.png (*.png)", and without extensions the pattern is "*".
QStringList nameFilters(const QList<FileTypeFilter>& filters) {
    QStringList result;
    for (const FileTypeFilter& filter : filters) {
        QStringList patterns;
        for (const QString& extension : filter.extensions) {
            patterns.append(QStringLiteral("*.") + extension);
        }
        if (patterns.isEmpty())
            patterns.append(QStringLiteral("*"));
        const QString label =
            filter.label.isEmpty() ? patterns.join(QLatin1Char(' ')) : filter.label;
        result.append(label + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                      QLatin1Char(')'));
    }
    return result;
}

QCoro::Task<QStringList> runFileDialog(QFileDialog* dialog) {
    // The parent window may delete the dialog during the wait, so the raw pointer must not be used
    // afterwards until this guard has been checked.
    QPointer<QFileDialog> guard(dialog);
    dialog->open();
    auto finished = qCoro(dialog, &QDialog::finished);
    const int outcome = co_await std::move(finished);
    if (guard.isNull())
        co_return QStringList();  // torn down with its parent
    // The outcome decides, not the selection, because a dialog that was cancelled can still have a
    // file selected.
    const QStringList chosen =
        outcome == QDialog::Accepted ? dialog->selectedFiles() : QStringList();
    // Deleted later, not at once, because this code can be resumed from within the dialog's own
    // finished signal.
    dialog->deleteLater();
    co_return chosen;
}

// The caller must pass the result to runFileDialog(), which deletes it; with no parent nothing
// else would. An empty filter list or suggested name leaves Qt's defaults in place.
QFileDialog* LinuxFilePicker::makeDialog(const FileDialogOptions& options,
                                         QFileDialog::FileMode mode,
                                         QFileDialog::AcceptMode accept) const {
    auto* dialog =
        new QFileDialog(_parent ? _parent() : nullptr, options.title, options.initialDirectory);
    dialog->setFileMode(mode);
    dialog->setAcceptMode(accept);
    dialog->setObjectName(QStringLiteral("brevolaFileDialog"));
    const QStringList filters = nameFilters(options.filters);
    if (!filters.isEmpty())
        dialog->setNameFilters(filters);
    if (!options.suggestedName.isEmpty())
        dialog->selectFile(options.suggestedName);
    return dialog;
}

QCoro::Task<std::optional<QString>> LinuxFilePicker::openFile(FileDialogOptions options) {
    QFileDialog* dialog = makeDialog(options, QFileDialog::ExistingFile, QFileDialog::AcceptOpen);
    auto run = runFileDialog(dialog);
    const QStringList chosen = co_await std::move(run);
    if (chosen.isEmpty())
        co_return std::nullopt;
    co_return chosen.front();
}

QCoro::Task<QStringList> LinuxFilePicker::openFiles(FileDialogOptions options) {
    QFileDialog* dialog = makeDialog(options, QFileDialog::ExistingFiles, QFileDialog::AcceptOpen);
    auto run = runFileDialog(dialog);
    co_return co_await std::move(run);
}

QCoro::Task<std::optional<QString>> LinuxFilePicker::saveFile(FileDialogOptions options) {
    // AnyFile lets the user type a name that does not exist yet, which the ExistingFile modes
    // above refuse.
    QFileDialog* dialog = makeDialog(options, QFileDialog::AnyFile, QFileDialog::AcceptSave);
    auto run = runFileDialog(dialog);
    const QStringList chosen = co_await std::move(run);
    if (chosen.isEmpty())
        co_return std::nullopt;
    co_return chosen.front();
}

QCoro::Task<std::optional<QString>> LinuxImagePicker::pickImage(ImageSource source,
                                                                ImagePickOptions) {
    if (source == ImageSource::camera) {
        throw PlatformException(QString::fromLatin1(kNoCamera),
                                QStringLiteral("No camera is available."));
    }
    // A second request while a dialog is up fails at once instead of stacking another one.
    if (_open) {
        throw PlatformException(QString::fromLatin1(kAlreadyActive),
                                QStringLiteral("Image picker is already active"));
    }
    // Qt's format names, such as "png", double as file extensions, so the filter follows the image
    // plug-ins that are installed.
    QStringList extensions;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        extensions.append(QString::fromLatin1(format));
    }
    FileDialogOptions options;
    options.filters = {{QStringLiteral("Images"), extensions}};
    options.initialDirectory = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // This local picker is kept in the coroutine's frame, so it stays alive through the wait for
    // its own openFile().
    LinuxFilePicker files(_parent);
    // Set before openFile() is called, since that call already shows the dialog; a request
    // arriving during the wait then finds it true.
    _open = true;
    // The picker lives as long as the host's plug-ins, which outlive every dialog they open.
    auto pick = files.openFile(std::move(options));
    std::optional<QString> chosen = co_await std::move(pick);
    _open = false;
    co_return chosen;
}

}  // namespace brevola::host
