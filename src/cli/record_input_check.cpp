/*
 * Looks the record up once, then compares the inputs with it in turn, stopping at the first match.
 */
#include "cli/record_input_check.h"

#include <sys/stat.h>
#include <unistd.h>

namespace vexa::cli {

bool RecordIsAnInput(const std::string& recordPath, const std::vector<std::string>& inputs) {
    struct stat record {};
    if (::stat(recordPath.c_str(), &record) != 0 || !S_ISREG(record.st_mode)) return false;
    for (const std::string& path : inputs) {
        struct stat input {};
        // Standard input is asked through its descriptor; an input whose lookup fails is passed
        // over as no match.
        const int read = path == "-" ? ::fstat(STDIN_FILENO, &input) : ::stat(path.c_str(), &input);
        if (read == 0 && S_ISREG(input.st_mode) && input.st_dev == record.st_dev &&
            input.st_ino == record.st_ino) {
            return true;
        }
    }
    return false;
}

}  // namespace vexa::cli
