#pragma once

#include <cstdint>
#include <string>

namespace brevola::host {

// The system's message text for an error code in the user's default language (FormatMessageW);
// empty when the system has none.
std::u16string SystemMessageText(int32_t code);

}  // namespace brevola::host
