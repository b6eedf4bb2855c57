#pragma once

#include <fcntl.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace vexa::testing {

// How many descriptors of this process (or of the process `pid`) are open on
// files inside `folder`, as /proc names them; a deleted file still counts.
inline int DescriptorsOpenIn(const std::filesystem::path& folder, const std::string& pid = "self") {
    const std::string prefix = std::filesystem::canonical(folder).string() + "/";
    int count = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + pid + "/fd", error)) {
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        if (!error && target.rfind(prefix, 0) == 0) ++count;
    }
    return count;
}

// The access modes (O_RDONLY, O_WRONLY or O_RDWR) of the descriptors that
// DescriptorsOpenIn counts.
inline std::vector<int> AccessModesOpenIn(const std::filesystem::path& folder) {
    const std::string prefix = std::filesystem::canonical(folder).string() + "/";
    std::vector<int> modes;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        if (error || target.rfind(prefix, 0) != 0) continue;
        const int flags = ::fcntl(std::stoi(entry.path().filename().string()), F_GETFL);
        if (flags >= 0) modes.push_back(flags & O_ACCMODE);
    }
    return modes;
}

}  // namespace vexa::testing
