#pragma once

namespace brevola {

// The built-in preset table: a JSON object from language key ("de", "el", "en", "en_US",
// "es", "fr", "hi", "it", "ko", "pt") to the list of the twelve colour-theme presets.
const char* builtInThemesJson();

}  // namespace brevola
