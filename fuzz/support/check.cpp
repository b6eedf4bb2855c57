/*
 * Prints the broken invariant with its place and condition, flushed to stderr, then aborts, so no
 * failed check returns.
 */
#include "support/check.h"

#include <cstdio>
#include <cstdlib>

namespace vexa::fuzz {

void Fail(const char* condition, std::string_view what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: invariant broken: %.*s\n  (%s)\n", file, line, static_cast<int>(what.size()),
                 what.data(), condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace vexa::fuzz
