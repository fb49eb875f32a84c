#pragma once

namespace brevola::host {

// Gives a program started under a debugger without a parent console a console of its own and
// points the standard streams at it.
void AttachDebugConsole();

}  // namespace brevola::host
