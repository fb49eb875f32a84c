#pragma once
// The one way screens obtain a picture from the user: the desktop's image dialog, one at a
// time across all screens, then the crop step.

#include "platform/services/image_picker.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

namespace brevola {

// None when a pick is already open, the user cancelled, the picker answered "already_active"
// or `context` (the calling screen) is gone; a chosen file that is not a readable image
// throws ImageDecodeError; other picker failures are passed on.
QCoro::Task<std::optional<QString>> pickAndCropImage(QPointer<QObject> context, ImageSource source);

// The desktop has no crop step: the file comes back unchanged.
QCoro::Task<QString> cropImageFile(QString file);

}  // namespace brevola
