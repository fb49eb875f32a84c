#pragma once

#include <string>
#include <vector>

namespace brevola::host {

// The arguments after the program name as UTF-8; one that is not valid UTF-8 becomes "".
std::vector<std::string> commandLineArgumentsUtf8(int argc, char** argv);

// The whole host program: 0 when the window was closed, 1 when the app could not start.
int runHost(int argc, char** argv);

}  // namespace brevola::host
