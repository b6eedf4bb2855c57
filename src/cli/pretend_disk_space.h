#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "record/disk_room.h"

namespace vexa::cli {

// A test hook, behind vexa-cli's hidden option --test-disk-space FREE,SIZE:
// the record's disk as a file system of SIZE bytes on which FREE bytes are
// free besides the file at the measured path, so that its free space
// shrinks as the record grows. Tests watch a run stop on a nearly full disk
// without filling one.
class PretendDiskSpace final : public DiskSpaceMeasure {
   public:
    PretendDiskSpace(std::int64_t free, std::int64_t size) : m_free(free), m_size(size) {}
    std::optional<DiskSpace> Measure(const std::string& path) override;

    // "FREE,SIZE", each in plain decimal digits; nothing for any other text.
    static std::optional<PretendDiskSpace> Read(std::string_view text);

   private:
    std::int64_t m_free;
    std::int64_t m_size;
};

}  // namespace vexa::cli
