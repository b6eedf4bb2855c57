#pragma once

#include <sys/types.h>

namespace vexa {

// What OpenWithoutWaiting takes once the path is open.
enum class FileKinds {
    // Puzzle files: a pipe or a device could keep the dialog waiting for
    // input that never comes.
    RegularOnly,
    // The solution record: also a character device (/dev/null, a terminal)
    // and a pipe or FIFO that a process already reads (`--record >(wc -c)`,
    // `--record /dev/stdout | head`).
    RegularDevicesAndPipes,
};

// Opens `path` with `flags` (O_CLOEXEC and O_NOCTTY added, created with
// `mode` less the umask where O_CREAT asks) without ever waiting: the open
// is non-blocking, so a FIFO that no process reads fails at once (ENXIO)
// where a plain write-only open would wait for a reader for ever, and a
// FIFO opened for reading is not left waiting for a writer. What the path
// names is of `kinds` or it is not opened at all (opening a device can do
// things of its own); the descriptor is checked again with fstat, for a
// path changed in between, and returned in blocking mode, so that reads
// and writes wait as usual. Returns -1 with errno set when the path cannot
// be opened: EISDIR for a folder, EINVAL for any other kind not taken.
int OpenWithoutWaiting(const char* path, int flags, FileKinds kinds, mode_t mode = 0666);

}  // namespace vexa
