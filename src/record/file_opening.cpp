/*
 * Opens a path without blocking, checks its kind before and after the open, and gives back the
 * descriptor in blocking mode, or -1 with the cause in errno.
 */
#include "record/file_opening.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vexa {
namespace {

bool Takes(FileKinds kinds, mode_t type) {
    if (S_ISREG(type)) return true;
    return kinds == FileKinds::RegularDevicesAndPipes && (S_ISCHR(type) || S_ISFIFO(type));
}

// The error for a kind not taken.
int RefusedKind(mode_t type) { return S_ISDIR(type) ? EISDIR : EINVAL; }

}  // namespace

int OpenWithoutWaiting(const char* path, int flags, FileKinds kinds, mode_t mode) {
    struct stat status {};
    // A failed stat is not an error yet: with O_CREAT the file may simply be missing, and
    // otherwise the open below reports the cause itself.
    if (::stat(path, &status) == 0 && !Takes(kinds, status.st_mode)) {
        errno = RefusedKind(status.st_mode);
        return -1;
    }
    int fd = -1;
    do {
        fd = ::open(path, flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    int error = 0;
    if (::fstat(fd, &status) != 0) {
        error = errno;
    } else if (!Takes(kinds, status.st_mode)) {
        error = RefusedKind(status.st_mode);
    } else {
        const int statusFlags = ::fcntl(fd, F_GETFL);
        if (statusFlags == -1 || ::fcntl(fd, F_SETFL, statusFlags & ~O_NONBLOCK) == -1) error = errno;
    }
    if (error == 0) return fd;
    ::close(fd);
    // Set after the close, which may change errno itself.
    errno = error;
    return -1;
}

}  // namespace vexa
