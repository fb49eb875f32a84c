#pragma once
// Fixture of the media services tests: temporary standard folders and fake platform
// services installed for the test's duration.

#include "platform/fakes/fake_image_picker.h"
#include "platform/fakes/fake_share_sheet.h"
#include "services/media_platform.h"
#include "support/app_folders_fixture.h"

#include <memory>

namespace brevola::test {

class MediaServicesTest : public AppFoldersTest {
protected:
    MediaServicesTest() : _previous(mediaPlatform()) {
        mediaPlatform().shareSheet = shareSheet;
        mediaPlatform().imagePicker = imagePicker;
    }
    ~MediaServicesTest() override { mediaPlatform() = _previous; }

public:
    std::shared_ptr<fakes::FakeShareSheet> shareSheet = std::make_shared<fakes::FakeShareSheet>();
    std::shared_ptr<fakes::FakeImagePicker> imagePicker =
        std::make_shared<fakes::FakeImagePicker>();

private:
    MediaPlatform _previous;
};

}  // namespace brevola::test
