#pragma once
// File selection dialogs: open one or several files, choose where to save one.

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace brevola {

struct FileTypeFilter {
    QString label;           // "PDF"
    QStringList extensions;  // {"pdf"}, without dots; empty: any file
    bool operator==(const FileTypeFilter&) const = default;
};

struct FileDialogOptions {
    QString title;
    QList<FileTypeFilter> filters;
    QString initialDirectory;  // empty: the dialog's own choice
    QString suggestedName;     // save dialogs only
};

class FilePicker {
public:
    virtual ~FilePicker() = default;

    // The chosen file's absolute path, none when the user cancels.
    virtual QCoro::Task<std::optional<QString>> openFile(FileDialogOptions options) = 0;
    // The chosen files' paths, empty when the user cancels.
    virtual QCoro::Task<QStringList> openFiles(FileDialogOptions options) = 0;
    // The path to save to, none when the user cancels. Nothing is written.
    virtual QCoro::Task<std::optional<QString>> saveFile(FileDialogOptions options) = 0;
};

}  // namespace brevola
