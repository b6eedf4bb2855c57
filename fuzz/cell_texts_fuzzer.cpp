// Any 81 texts in the cell boxes (the input split at each '\n'; missing texts
// are empty boxes): both number scans of a box checked against the C
// library, then the analysis button pressed until the run stops, with every
// press checked.
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/engine.h"
#include "presentation/analysis_presenter.h"
#include "presentation/box_text.h"
#include "support/check.h"
#include "support/press_checks.h"
#include "support/search_work.h"
#include "support/text_boxes.h"

namespace {

using namespace vexa;

constexpr int kPressCap = 2 * fuzz::kMostPressesOfARun;

// The first `count` characters as a C string, each full-width digit (which
// the boxes read as the digit it looks like) folded to its ASCII twin. Any
// other byte that is not ASCII ends every scan; it is kept as one byte 0x01
// (no digit, space or sign either), also where stray continuation bytes
// follow a character, so that the scan stops where the boxes' scan stops.
template <std::size_t N>
const char* CString(std::string_view text, std::size_t count, std::array<char, N>& buffer) {
    std::size_t length = 0;
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    for (std::size_t i = 0, seen = 0; i < text.size() && seen < count && length + 2 < N; ++seen) {
        if (at(i) == 0xEF && i + 2 < text.size() && at(i + 1) == 0xBC && at(i + 2) >= 0x90 &&
            at(i + 2) <= 0x99) {
            buffer[length++] = static_cast<char>('0' + at(i + 2) - 0x90);
            i += 3;
        } else {
            buffer[length++] = at(i) < 0x80 ? text[i] : '\x01';
            ++i;
        }
        bool trailing = false;
        while (i < text.size() && (at(i) & 0xC0) == 0x80) ++i, trailing = true;
        if (trailing) buffer[length++] = '\x01';
    }
    buffer[length] = '\0';
    return buffer.data();
}

// ReadCellNumber is atoi of the first five characters; ScanInteger is the
// "%d" scan of the first 63, saturating instead of overflowing.
void CheckScansAgreeWithTheCLibrary(std::string_view text) {
    std::array<char, 2 * 5 + 1> five;
    VEXA_FUZZ_CHECK(ReadCellNumber(text) == std::atoi(CString(text, 5, five)), "ReadCellNumber is not atoi");

    std::array<char, 2 * 63 + 1> sixtyThree;
    const char* start = CString(text, 63, sixtyThree);
    char* end = nullptr;
    const long long wide = std::strtoll(start, &end, 10);
    const std::optional<std::int32_t> scanned = ScanInteger(text);
    VEXA_FUZZ_CHECK(scanned.has_value() == (end != start),
                    "ScanInteger disagrees on whether a number begins");
    VEXA_FUZZ_CHECK(!scanned || *scanned == std::clamp<long long>(wide, INT_MIN, INT_MAX),
                    "ScanInteger misreads");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::TextBoxes boxes;
    static const auto analysis = std::make_unique<AnalysisPresenter>(boxes, "/dev/null");

    analysis->engine().ResetBoard();
    boxes.Clear();
    std::array<std::int32_t, kCellCount> read{};
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (int k = 0; k < kCellCount && !rest.empty(); ++k) {
        const std::size_t cut = std::min(rest.find('\n'), rest.size());
        const std::string_view text = rest.substr(0, cut);
        rest.remove_prefix(std::min(cut + 1, rest.size()));
        CheckScansAgreeWithTheCLibrary(text);
        boxes.SetCellText(k, text);
        read[k] = ReadCellNumber(text);
    }
    if (!fuzz::WithinBudget(fuzz::EstimateRunWork(read))) return 0;

    const Engine& engine = analysis->engine();
    fuzz::CheckedPresses checks(engine, boxes);
    boxes.listener = &checks;
    while (checks.presses() < kPressCap) {
        checks.BeginPress(1, checks.presses() + 1);
        analysis->Press();
        checks.EndPress(engine);
        if (checks.RunEnded()) break;
    }
    boxes.listener = nullptr;
    VEXA_FUZZ_CHECK(checks.RunEnded(), "the run did not stop by itself");
    return 0;
}
