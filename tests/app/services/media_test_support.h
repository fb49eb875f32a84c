#pragma once
// Fixture of the media services tests: temporary standard folders and fake platform
// services installed for the test's duration.

#include "platform/fakes/fake_file_picker.h"
#include "platform/fakes/fake_share_sheet.h"
#include "services/media_platform.h"
#include "support/app_folders_fixture.h"

#include <memory>

namespace brevola::test {

class MediaServicesTest : public AppFoldersTest {
protected:
    MediaServicesTest() : _previous(mediaPlatform()) {
        mediaPlatform().shareSheet = shareSheet;
        mediaPlatform().filePicker = filePicker;
    }
    ~MediaServicesTest() override { mediaPlatform() = _previous; }

public:
    std::shared_ptr<fakes::FakeShareSheet> shareSheet = std::make_shared<fakes::FakeShareSheet>();
    std::shared_ptr<fakes::FakeFilePicker> filePicker = std::make_shared<fakes::FakeFilePicker>();

private:
    MediaPlatform _previous;
};

}  // namespace brevola::test
