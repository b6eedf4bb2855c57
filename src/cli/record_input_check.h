#pragma once

#include <string>
#include <vector>

namespace vexa::cli {

// Whether the solution record at `recordPath` is one of the input files
// (`inputs` as given, "-" for standard input): both regular files with the
// same device and inode, however each is named (another spelling of the
// path, a hard or symbolic link). Emptying such a record would destroy the
// puzzles before they are read. A record that is no regular file
// (/dev/stdout on a pipe, /dev/null) or does not exist yet is no input.
bool RecordIsAnInput(const std::string& recordPath, const std::vector<std::string>& inputs);

}  // namespace vexa::cli
