/*
 * Plays one image pick at a time: a call is logged, may be refused or made to fail, then waits at
 * the gate and takes the next answer.
 */
#include "platform/fakes/fake_image_picker.h"

#include "platform/services/platform_exception.h"

namespace brevola::fakes {

QCoro::Task<std::optional<QString>> FakeImagePicker::pickImage(ImageSource source,
                                                               ImagePickOptions) {
    calls.append(source);
    if (_open) {
        throw PlatformException(QString::fromLatin1(kAlreadyActive),
                                QStringLiteral("Image picker is already active"));
    }
    if (failNext) {
        // The exchange clears failNext, so just one call fails.
        const auto failure = *std::exchange(failNext, std::nullopt);
        throw PlatformException(failure.first, failure.second);
    }
    // Set before the wait, so a second call made meanwhile is refused.
    _open = true;
    auto passing = gate.pass();
    co_await std::move(passing);
    _open = false;
    co_return answers.isEmpty() ? std::nullopt : answers.takeFirst();
}

}  // namespace brevola::fakes
