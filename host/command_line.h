#pragma once

#include <string>
#include <vector>

namespace brevola::host {

// The program's arguments after its name, as UTF-8; an argument that cannot be converted is
// the empty text, and a command line that cannot be split gives no arguments.
std::vector<std::string> CommandLineArgumentsUtf8();

// Null gives the empty text; at most 32,767 units are read (up to the first zero); a text
// that is not valid UTF-16 (an unpaired surrogate) gives the empty text.
std::string WideToUtf8(const wchar_t* text);

}  // namespace brevola::host
