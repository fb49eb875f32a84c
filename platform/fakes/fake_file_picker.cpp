#include "platform/fakes/fake_file_picker.h"

#include <QCoro/QCoroSignal>
#include <QPointer>

namespace brevola::fakes {

QCoro::Task<std::optional<QString>> FakeFilePicker::pickImage(ImageSource source) {
    ++calls;
    lastSource = source;
    if (holdOpen) {
        QPointer<FakeFilePicker> self(this);
        co_await qCoro(this, &FakeFilePicker::released);
        if (!self) {
            co_return std::nullopt;
        }
    }
    if (failWithCode) {
        throw FilePickerError(*failWithCode, QStringLiteral("picker failed: ") + *failWithCode);
    }
    std::optional<QString> chosen = answer;  // co_return moves from what it is given
    co_return chosen;
}

}  // namespace brevola::fakes
