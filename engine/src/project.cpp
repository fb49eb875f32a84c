/*
 * Derives the paths of a project's files from its data folder and finds the folder of the running
 * executable.
 */
#include "brevola/engine/project.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace brevola::engine {

// A relative folder is anchored at the executable, not at the current directory. The other paths
// read dataFolder, so it must stay declared before them.
Project::Project(std::filesystem::path folder)
    : dataFolder(folder.is_relative() ? executableFolder() / folder : std::move(folder)),
      assetsPath(dataFolder / "assets"),
      icuDataPath(dataFolder / "icudtl.dat"),
      appLibraryPath(dataFolder / "app.so") {}

std::filesystem::path executableFolder() {
#ifdef _WIN32
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0)
            return std::filesystem::current_path();
        // A count equal to the buffer size means the path was cut off, so the buffer doubles and
        // the call repeats.
        if (n < buffer.size()) {
            buffer.resize(n);
            break;
        }
        buffer.resize(buffer.size() * 2);
    }
    return std::filesystem::path(buffer).parent_path();
#else
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return std::filesystem::current_path();
    return exe.parent_path();
#endif
}

}  // namespace brevola::engine
