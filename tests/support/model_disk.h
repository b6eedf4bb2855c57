#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "record/disk_room.h"

namespace vexa::testing {

// A file system of `size` bytes on which `free` bytes are free besides the
// file at the measured path: its free space shrinks as that file grows, as a
// real disk's would, without filling one. Remembers the paths it measured.
class ModelDisk final : public DiskSpaceMeasure {
   public:
    ModelDisk(std::int64_t free, std::int64_t size) : free(free), size(size) {}

    std::optional<DiskSpace> Measure(const std::string& path) override {
        measured.push_back(path);
        std::error_code missing;
        const std::uintmax_t length = std::filesystem::file_size(path, missing);
        return DiskSpace{free - (missing ? 0 : static_cast<std::int64_t>(length)), size};
    }

    std::int64_t free;
    std::int64_t size;
    std::vector<std::string> measured;
};

// Free space as a test sets it, whatever is written; nothing while
// `unknown` is set.
class FixedDisk final : public DiskSpaceMeasure {
   public:
    std::optional<DiskSpace> Measure(const std::string&) override {
        ++measures;
        if (unknown) return std::nullopt;
        return space;
    }

    DiskSpace space;
    bool unknown = false;
    int measures = 0;
};

}  // namespace vexa::testing
