#pragma once
// The desktop's file dialog for choosing one image. A second request while a dialog is open
// fails with the code "already_active".

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>
#include <stdexcept>
#include <string>

namespace brevola {

class FilePickerError : public std::runtime_error {
public:
    FilePickerError(QString errorCode, const QString& message)
        : std::runtime_error(message.toStdString()), code(std::move(errorCode)) {}
    QString code;  // "already_active" or the platform's own code
};

enum class ImageSource { gallery, camera };

class FilePicker {
public:
    virtual ~FilePicker() = default;

    // The absolute path of the chosen image, or none when the user cancelled.
    virtual QCoro::Task<std::optional<QString>> pickImage(ImageSource source) = 0;
};

}  // namespace brevola
