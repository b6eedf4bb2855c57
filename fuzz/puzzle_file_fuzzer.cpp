// Any bytes as a puzzle file: read as the load command reads them (as text
// when a first puzzle reads from them, else their first 81 bytes, refused
// when shorter), shown as the load command shows them, then pressed as
// vexa-cli presses a puzzle until the run stops, with every press checked.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "cli/puzzle_driver.h"
#include "formats/puzzle_file.h"
#include "formats/puzzle_file_reading.h"
#include "formats/puzzle_text.h"
#include "presentation/grid_transfer.h"
#include "support/check.h"
#include "support/press_checks.h"
#include "support/search_work.h"
#include "support/text_boxes.h"

namespace {

using namespace vexa;

// A safety net only: a run that reaches it has already failed its checks.
constexpr long kPressCap = 2 * fuzz::kMostPressesOfARun;

// The load command shows a decoded file with ShowGrid on emptied boxes:
// each cell's value as "%d", an empty box for 0, as a user would type it.
void CheckTheLoadShowsTheValues(const Puzzle& puzzle) {
    static Board loaded;
    static fuzz::TextBoxes boxes;
    loaded = Board{};
    StoreCellValues(loaded, puzzle);
    boxes.Clear();
    ShowGrid(loaded, boxes);
    for (int k = 0; k < kCellCount; ++k) {
        const std::string expected = puzzle[k] == 0 ? std::string() : std::to_string(puzzle[k]);
        VEXA_FUZZ_CHECK(boxes.CellText(k) == expected, "the load shows a value other than typed");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One driver for the whole session, as vexa-cli keeps one for a run; the
    // record goes nowhere.
    static const auto driver = std::make_unique<cli::PuzzleDriver>("/dev/null");

    // No fuzz input is longer than the part of a file looked at.
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const PuzzleFileReading reading = ReadPuzzleFileHead(bytes, true);
    const std::optional<Puzzle> text = FirstPuzzleInText(bytes);
    if (text) {
        VEXA_FUZZ_CHECK(reading.kind == PuzzleFileKind::Text && reading.puzzle == *text,
                        "a file whose first puzzle reads as text is not read as that text");
    } else if (size < kPuzzleFileSize) {
        VEXA_FUZZ_CHECK(reading.kind == PuzzleFileKind::NotAPuzzleFile && reading.puzzle == Puzzle{},
                        "a short file that is no text is not refused");
        return 0;
    } else {
        VEXA_FUZZ_CHECK(reading.kind == PuzzleFileKind::Bytes, "a file of 81 bytes or more is not read");
        for (std::size_t k = 0; k < kPuzzleFileSize; ++k) {
            VEXA_FUZZ_CHECK(reading.puzzle[k] == static_cast<std::int8_t>(data[k]),
                            "a cell is not its byte, signed");
        }
    }
    const Puzzle& puzzle = reading.puzzle;
    std::array<std::int32_t, kCellCount> values{};
    for (std::size_t k = 0; k < puzzle.size(); ++k) values[k] = puzzle[k];
    CheckTheLoadShowsTheValues(puzzle);
    if (!fuzz::WithinBudget(fuzz::EstimateRunWork(values))) return 0;

    fuzz::CheckedPresses checks(driver->engine(), driver->nextValues());
    const cli::PuzzleOutcome outcome = driver->Run(puzzle, 1, kPressCap, checks);
    VEXA_FUZZ_CHECK(checks.RunEnded(), "the run did not stop by itself");
    VEXA_FUZZ_CHECK(
        outcome.presses == checks.presses() && outcome.levels.size() == std::size_t(outcome.presses),
        "the run's summary does not match its presses");
    return 0;
}
