/*
 * Creates the temporary file in stages, passing ownership from a bare descriptor to a stream that
 * closes it.
 */
#include "cli/scratch_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace vexa::cli {

std::optional<ScratchFile> ScratchFile::Create() {
    const char* folder = std::getenv("TMPDIR");
    if (folder == nullptr || *folder == '\0') folder = "/tmp";
    std::string name = std::string(folder) + "/vexa-cli-XXXXXX";
    std::vector<char> path(name.begin(), name.end());
    // mkostemp replaces the X's in place, so it needs a writable, null-terminated copy.
    path.push_back('\0');
    // mkostemp opens with O_CREAT | O_EXCL, mode 0600.
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    ::unlink(path.data());
    std::FILE* stream = ::fdopen(fd, "w+");
    if (stream == nullptr) {
        ::close(fd);
        return std::nullopt;
    }
    return ScratchFile(stream);
}

bool ScratchFile::Clear() {
    // Rewinding first flushes buffered output, which would otherwise reach the file after the cut.
    std::rewind(m_stream.get());
    return ::ftruncate(fd(), 0) == 0;
}

}  // namespace vexa::cli
