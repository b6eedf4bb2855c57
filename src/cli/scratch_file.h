#pragma once

#include <cstdio>
#include <memory>
#include <optional>

namespace vexa::cli {

// A temporary file without a name. It is made in $TMPDIR (else /tmp) under a
// fresh unique name, opened exclusively, and unlinked at once, so nothing is
// left behind however the process ends. It stays open for reading and
// writing as a stream.
class ScratchFile {
   public:
    // Empty when no file can be made there.
    static std::optional<ScratchFile> Create();

    std::FILE* stream() const { return m_stream.get(); }
    int fd() const { return ::fileno(m_stream.get()); }
    // Cuts the file to length 0 and puts the stream back at its start.
    bool Clear();

   private:
    struct Closer {
        void operator()(std::FILE* stream) const { std::fclose(stream); }
    };
    explicit ScratchFile(std::FILE* stream) : m_stream(stream) {}
    std::unique_ptr<std::FILE, Closer> m_stream;
};

}  // namespace vexa::cli
