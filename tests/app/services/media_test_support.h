#pragma once
// Fixture of the media services tests: temporary standard folders and fake platform
// services installed for the test's duration.

#include "platform/fakes/fake_image_picker.h"
#include "platform/fakes/fake_share_sheet.h"
#include "process_wide.h"
#include "support/app_folders_fixture.h"

#include <memory>

namespace brevola::test {

class MediaServicesTest : public AppFoldersTest {
public:
    std::shared_ptr<fakes::FakeShareSheet> shareSheet = std::make_shared<fakes::FakeShareSheet>();
    std::shared_ptr<fakes::FakeImagePicker> imagePicker =
        std::make_shared<fakes::FakeImagePicker>();

private:
    ProcessWideInstalls _installs{{.media = MediaPlatform{shareSheet, imagePicker}}};
};

}  // namespace brevola::test
