#include "cli/batch_disk_room.h"

namespace vexa::cli {

bool BatchDiskRoom::RoomFor(std::int64_t length) {
    if (!m_checked) return true;
    std::lock_guard lock(m_mutex);
    // The record holds what was appended; the held bytes are still on
    // their way to it.
    return m_room.RoomFor(m_path, length, m_held);
}

void BatchDiskRoom::Took(std::int64_t length) {
    if (!m_checked) return;
    std::lock_guard lock(m_mutex);
    m_held += length;
    m_room.Wrote(length);
}

bool BatchDiskRoom::Fits(std::int64_t bytes) {
    if (!m_checked || bytes == 0) return true;
    std::lock_guard lock(m_mutex);
    const std::optional<std::int64_t> writable = WritableBytes(m_measure, m_path);
    return !writable || bytes <= *writable;
}

void BatchDiskRoom::Appended(std::int64_t bytes) {
    if (!m_checked) return;
    std::lock_guard lock(m_mutex);
    m_held -= bytes;
}

}  // namespace vexa::cli
