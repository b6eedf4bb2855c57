#include "record/disk_room.h"

#include <sys/statvfs.h>

#include <cerrno>
#include <limits>

namespace vexa {
namespace {

class Statvfs final : public DiskSpaceMeasure {
   public:
    std::optional<DiskSpace> Measure(const std::string& path) override {
        struct statvfs status {};
        int result = 0;
        do {
            result = ::statvfs(path.c_str(), &status);
        } while (result != 0 && errno == EINTR);
        // A file system that gives no size (some network and virtual ones
        // answer with zeros) tells nothing about its room.
        const auto unit = static_cast<std::int64_t>(status.f_frsize != 0 ? status.f_frsize : status.f_bsize);
        if (result != 0 || unit <= 0 || status.f_blocks == 0) return std::nullopt;
        return DiskSpace{Bytes(status.f_bavail, unit), Bytes(status.f_blocks, unit)};
    }

   private:
    // Blocks in bytes, held at the largest number rather than wrapping.
    static std::int64_t Bytes(fsblkcnt_t blocks, std::int64_t unit) {
        constexpr auto kMost = std::numeric_limits<std::int64_t>::max();
        return blocks > static_cast<fsblkcnt_t>(kMost / unit) ? kMost
                                                              : static_cast<std::int64_t>(blocks) * unit;
    }
};

}  // namespace

DiskSpaceMeasure& StatvfsDiskSpace() {
    static Statvfs measure;
    return measure;
}

std::int64_t DiskReserve(std::int64_t fileSystemSize) {
    if (fileSystemSize >= 10 * kDiskReserveCap) return kDiskReserveCap;
    return fileSystemSize <= 0 ? 0 : (fileSystemSize + 9) / 10;
}

std::optional<std::int64_t> WritableBytes(DiskSpaceMeasure& measure, const std::string& path,
                                          std::int64_t notYetWritten) {
    const std::optional<DiskSpace> space = measure.Measure(path);
    if (!space) return std::nullopt;
    return space->available - DiskReserve(space->size) - notYetWritten;
}

void DiskRoom::Measure(const std::string& path, std::int64_t notYetWritten) {
    m_writable = WritableBytes(*m_measure, path, notYetWritten);
    m_measured = true;
    m_sinceMeasure = 0;
}

bool DiskRoom::RoomFor(const std::string& path, std::int64_t length, std::int64_t notYetWritten) {
    if (!m_measured || m_sinceMeasure >= kMeasureEveryBytes) Measure(path, notYetWritten);
    if (!m_writable || m_sinceMeasure + length <= *m_writable) return true;
    if (m_sinceMeasure > 0) {
        Measure(path, notYetWritten);
        if (!m_writable || length <= *m_writable) return true;
    }
    // No room: the next question, after the user has made some perhaps,
    // measures again.
    m_measured = false;
    return false;
}

}  // namespace vexa
