#pragma once
// An image picker for tests: answers with a preset path (or none, or an error), at once or,
// while `holdOpen` is set, only when release() is called.

#include "platform/services/file_picker.h"

#include <QObject>

namespace brevola::fakes {

class FakeFilePicker : public QObject, public FilePicker {
    Q_OBJECT
public:
    QCoro::Task<std::optional<QString>> pickImage(ImageSource source) override;

    // Lets every held request answer.
    void release() { Q_EMIT released(); }

    std::optional<QString> answer;
    std::optional<QString> failWithCode;  // throws FilePickerError with this code
    bool holdOpen = false;
    int calls = 0;
    ImageSource lastSource = ImageSource::gallery;

Q_SIGNALS:
    void released();
};

}  // namespace brevola::fakes
