#include "cli/batch_record.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vexa::cli {
namespace {

// Cuts the scratch file back to `size`, as far as it can: should the cut
// fail, the bytes past `size` are never read, since reads and later writes
// go by the size kept here, not by the file's. The result is taken into a
// variable because fortified builds (Debian's hardening flags) warn when it
// is dropped, and a cast to void does not quiet that warning.
void CutBack(int fd, off_t size) { [[maybe_unused]] const int status = ::ftruncate(fd, size); }

}  // namespace

bool BatchRecord::Take(std::string_view block) {
    if (block.size() > kBufferBytes - m_used && !Spill()) return false;
    if (block.size() > kBufferBytes - m_used) return false;
    std::memcpy(m_buffer.get() + m_used, block.data(), block.size());
    m_used += block.size();
    if (m_room != nullptr) m_room->Took(static_cast<std::int64_t>(block.size()));
    return true;
}

// Moves the buffer's blocks to the end of the scratch file. When they do
// not all go in, what went in is cut off again and they stay in the buffer.
bool BatchRecord::Spill() {
    std::size_t done = 0;
    while (done < m_used) {
        const ssize_t wrote = ::pwrite(m_spill.fd(), m_buffer.get() + done, m_used - done,
                                       static_cast<off_t>(m_spilled) + static_cast<off_t>(done));
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) break;
        done += static_cast<std::size_t>(wrote);
    }
    if (done < m_used) {
        if (done > 0) CutBack(m_spill.fd(), static_cast<off_t>(m_spilled));
        return false;
    }
    m_spilled += static_cast<std::int64_t>(m_used);
    m_used = 0;
    return true;
}

AppendedBlocks BatchRecord::AppendTo(HeldRecord& record) {
    AppendedBlocks appended;
    if (m_spilled > 0) {
        appended += AppendRecordBlocks(m_spill.fd(), 0, m_spilled, record);
        // The next batch's blocks start the file again; if it cannot be
        // cut, they are written over these, which have been appended.
        CutBack(m_spill.fd(), 0);
        m_spilled = 0;
    }
    appended += AppendRecordBlocks(std::string_view(m_buffer.get(), m_used), record);
    m_used = 0;
    return appended;
}

}  // namespace vexa::cli
