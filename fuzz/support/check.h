#pragma once

#include <string_view>

// Invariant checks of the fuzz targets. A failed check prints what broke and
// aborts, which libFuzzer records as a crash together with the input.
namespace vexa::fuzz {

[[noreturn]] void Fail(const char* condition, std::string_view what, const char* file, int line);

}  // namespace vexa::fuzz

#define VEXA_FUZZ_CHECK(condition, what) \
    ((condition) ? void() : ::vexa::fuzz::Fail(#condition, (what), __FILE__, __LINE__))
