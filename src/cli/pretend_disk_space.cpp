/*
 * Reads a pretend disk's free and total bytes from text, then answers each measurement from those
 * two numbers and the current length of the measured file.
 */
#include "cli/pretend_disk_space.h"

#include <sys/stat.h>

#include "cli/option_numbers.h"

namespace vexa::cli {

std::optional<DiskSpace> PretendDiskSpace::Measure(const std::string& path) {
    struct stat status {};
    // A path stat cannot examine counts as length 0. With 1000 bytes free, a 300-byte file leaves
    // 700; the difference is not clamped at 0.
    const std::int64_t length = ::stat(path.c_str(), &status) == 0 ? status.st_size : 0;
    return DiskSpace{m_free - length, m_size};
}

std::optional<PretendDiskSpace> PretendDiskSpace::Read(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const WholeNumber free = ReadWholeNumber(text.substr(0, comma), kMostCount);
    const WholeNumber size = ReadWholeNumber(text.substr(comma + 1), kMostCount);
    if (free.kind != WholeNumber::Kind::Number || size.kind != WholeNumber::Kind::Number) return std::nullopt;
    return PretendDiskSpace(static_cast<std::int64_t>(free.value), static_cast<std::int64_t>(size.value));
}

}  // namespace vexa::cli
