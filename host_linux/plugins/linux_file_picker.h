#pragma once
// File dialogs of the desktop (QFileDialog, opened without a nested event loop).

#include "platform/services/file_picker.h"
#include "platform/services/image_picker.h"

#include <QFileDialog>

#include <functional>

namespace brevola::host {

// The widget dialogs are parented to (the host window), or null.
using DialogParent = std::function<QWidget*()>;

// "PDF (*.pdf);;All files (*)" form of the filters; an empty list gives no filter.
QStringList nameFilters(const QList<FileTypeFilter>& filters);

// Opens the dialog with open() and waits for it to finish; the chosen paths, empty when
// cancelled. The dialog is deleted afterwards.
QCoro::Task<QStringList> runFileDialog(QFileDialog* dialog);

class LinuxFilePicker : public FilePicker {
public:
    explicit LinuxFilePicker(DialogParent parent = nullptr) : _parent(std::move(parent)) {}

    QCoro::Task<std::optional<QString>> openFile(FileDialogOptions options) override;
    QCoro::Task<QStringList> openFiles(FileDialogOptions options) override;
    QCoro::Task<std::optional<QString>> saveFile(FileDialogOptions options) override;

private:
    QFileDialog* makeDialog(const FileDialogOptions& options, QFileDialog::FileMode mode,
                            QFileDialog::AcceptMode accept) const;

    DialogParent _parent;
};

// Pictures from the user's picture folder through a file dialog. There is no camera here.
class LinuxImagePicker : public ImagePicker {
public:
    explicit LinuxImagePicker(DialogParent parent = nullptr) : _parent(std::move(parent)) {}

    QCoro::Task<std::optional<QString>> pickImage(ImageSource source,
                                                  ImagePickOptions options) override;

private:
    DialogParent _parent;
    bool _open = false;
};

}  // namespace brevola::host
