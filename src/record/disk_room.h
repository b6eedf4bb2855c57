#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vexa {

// The free space of a file system, in bytes: what an unprivileged process
// may still write, and the file system's whole size.
struct DiskSpace {
    std::int64_t available = 0;
    std::int64_t size = 0;
};

// Tells how much room is left on the file system a path is on. The program
// asks statvfs; tests put a file system of their own making in its place.
class DiskSpaceMeasure {
   public:
    virtual ~DiskSpaceMeasure() = default;
    // Nothing when the path's file system cannot be asked.
    virtual std::optional<DiskSpace> Measure(const std::string& path) = 0;
};

// statvfs of the path: f_bavail and f_blocks, in units of f_frsize;
// nothing for a file system that gives no size.
DiskSpaceMeasure& StatvfsDiskSpace();

// How much of a file system the record must leave free: 1 GiB, or a tenth
// of a file system smaller than 10 GiB (rounded up, so that what is left
// is never below a tenth).
inline constexpr std::int64_t kDiskReserveCap = std::int64_t{1} << 30;
std::int64_t DiskReserve(std::int64_t fileSystemSize);

// The bytes that may still be written to the file system of `path` before
// less than its reserve is left free (0 or less: none), counting
// `notYetWritten` bytes as written already; nothing when it cannot be
// measured.
std::optional<std::int64_t> WritableBytes(DiskSpaceMeasure& measure, const std::string& path,
                                          std::int64_t notYetWritten = 0);

// Keeps a file from filling its file system: answers whether some more bytes
// leave the reserve free. Asking the file system at every write would cost
// a system call per solution, so it is measured once, at the first question,
// and again after every kMeasureEveryBytes written; in between, the bytes
// written are counted off what was free. When the count says no, the file
// system is measured once more before the answer is given, in case room was
// made meanwhile. Where it cannot be measured, the answer is yes.
class DiskRoom {
   public:
    static constexpr std::int64_t kMeasureEveryBytes = std::int64_t{4} << 20;

    explicit DiskRoom(DiskSpaceMeasure& measure = StatvfsDiskSpace()) : m_measure(&measure) {}
    void SetMeasure(DiskSpaceMeasure& measure) {
        m_measure = &measure;
        Forget();
    }

    // Whether `length` more bytes can be written to the file at `path`,
    // `notYetWritten` bytes besides being on their way to its file system
    // (they count as written at a measure).
    bool RoomFor(const std::string& path, std::int64_t length, std::int64_t notYetWritten = 0);
    // Counts bytes written since the last measure.
    void Wrote(std::int64_t length) { m_sinceMeasure += length; }
    // The next question measures afresh.
    void Forget() { m_measured = false; }

   private:
    void Measure(const std::string& path, std::int64_t notYetWritten);

    DiskSpaceMeasure* m_measure;
    bool m_measured = false;
    std::optional<std::int64_t> m_writable;  // at the last measure; nothing: not known
    std::int64_t m_sinceMeasure = 0;
};

}  // namespace vexa
