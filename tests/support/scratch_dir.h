#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace vexa::testing {

// A scratch folder of this test process: other test runs on the same
// machine (another build, another checkout) never write into it. It is
// removed with everything in it when the process ends.
inline std::filesystem::path ScratchDir() {
    struct Folder {
        std::filesystem::path path =
            std::filesystem::path(::testing::TempDir()) / ("vexa_tests_" + std::to_string(::getpid()));
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    std::filesystem::create_directories(folder.path);
    return folder.path;
}

}  // namespace vexa::testing
