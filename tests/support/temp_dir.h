/*
 * Gives a test its own folder on disk, named after the test and process, plus whole-file reads and
 * writes in binary mode, so bytes pass unchanged.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vexa::testing {

// A fresh folder for one test, removed afterwards.
class TempDir {
   public:
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("vexa-") + (info ? info->test_suite_name() : "test") + "-" +
                           (info ? info->name() : "x") + "-" + std::to_string(::getpid());
        // A parameterized test's name holds slashes, which would make nested folders: "Sizes/Grid"
        // becomes "Sizes_Grid".
        for (char& ch : name) {
            if (ch == '/') ch = '_';
        }
        m_path = std::filesystem::temp_directory_path() / name;
        // Process ids get reused, so a killed run may have left a folder of this name.
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempDir() {
        std::error_code ignored;
        // A test may have taken away rights on the folder; without them its entries can't be
        // deleted.
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& path() const { return m_path; }
    std::string operator/(const std::string& name) const { return (m_path / name).string(); }

   private:
    std::filesystem::path m_path;
};

// A file that can't be opened reads as an empty string.
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace vexa::testing
