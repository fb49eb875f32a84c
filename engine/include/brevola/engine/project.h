#pragma once
// The description of the app that the engine runs: the data folder with the asset folder,
// the ICU data file and the app library, and the entry point's arguments.

#include <filesystem>
#include <string>
#include <vector>

namespace brevola::engine {

struct Project {
    // dataFolder is resolved against the executable's folder when relative.
    explicit Project(std::filesystem::path dataFolder);

    std::filesystem::path dataFolder;
    std::filesystem::path assetsPath;              // dataFolder / "assets"
    std::filesystem::path icuDataPath;             // dataFolder / "icudtl.dat"
    std::filesystem::path appLibraryPath;          // dataFolder / "app.so"
    std::string entrypoint;                        // empty: the app's default entry point
    std::vector<std::string> entrypointArguments;  // UTF-8
};

// The folder of the running executable.
std::filesystem::path executableFolder();

}  // namespace brevola::engine
