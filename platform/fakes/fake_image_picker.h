#pragma once
// The image picker for tests: queued answers, an optional failure, and the "already_active"
// answer a real picker gives while one is open.

#include "platform/fakes/fake_gate.h"
#include "platform/services/image_picker.h"

#include <QList>

#include <utility>

namespace brevola::fakes {

class FakeImagePicker : public ImagePicker {
public:
    QList<std::optional<QString>> answers;  // one per call; none (or no entry): cancelled
    // The next call fails with this PlatformException (code, message) instead.
    std::optional<std::pair<QString, QString>> failNext;
    QList<ImageSource> calls;
    FakeGate gate;

    QCoro::Task<std::optional<QString>> pickImage(ImageSource source,
                                                  ImagePickOptions options) override;

private:
    bool _open = false;
};

}  // namespace brevola::fakes
