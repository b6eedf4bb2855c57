#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace vexa::testing {

// How many descriptors of this process are open on files inside `folder`
// (as /proc/self/fd names them; a deleted file still counts).
inline int DescriptorsOpenIn(const std::filesystem::path& folder) {
    const std::string prefix = std::filesystem::canonical(folder).string() + "/";
    int count = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        if (!error && target.rfind(prefix, 0) == 0) ++count;
    }
    return count;
}

}  // namespace vexa::testing
