/*
 * Allocates a console, reopens stdout and stderr on it and then resynchronizes the streams; does
 * nothing when AllocConsole fails, as it does if the process already has a console.
 */
#include "debug_console.h"

#include "brevola/engine/view_controller.h"

#include <windows.h>

#include <io.h>

#include <cstdio>
#include <iostream>

namespace brevola::host {

void AttachDebugConsole() {
    if (!AllocConsole())
        return;
    FILE* stream = nullptr;
    if (_wfreopen_s(&stream, L"CONOUT$", L"w", stdout) != 0)
        _dup2(_fileno(stdout), 1);
    if (_wfreopen_s(&stream, L"CONOUT$", L"w", stderr) != 0)
        _dup2(_fileno(stdout), 2);
    std::ios::sync_with_stdio();
    engine::resyncOutputStreams();
}

}  // namespace brevola::host
