// vexa-cli as a black box: arguments in, output, exit status and record out.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "cli/json_output.h"
#include "cli/run_cli.h"
#include "presentation/message_texts.h"
#include "support/boards.h"
#include "support/child_process.h"
#include "support/puzzle_lines.h"
#include "support/reference_solver.h"

namespace vexa {
namespace {

using testing::CellsOf;
using testing::Json;
using testing::JsonLines;
using testing::Lines;
using testing::Messages;
using testing::NoCandidates;
using testing::PressObject;
using testing::RunCli;

// Gives the solved grid with cell `cell` (0 to 80, row by row) emptied. The 80 remaining digits
// force the missing one, so such a puzzle is finished without a search and adds nothing to the
// solution record. Its run takes two presses: one enters the digit, the next finds the grid full.
std::string WithHole(int cell) {
    std::string puzzle(testing::kSolvedGrid);
    puzzle[cell] = '.';
    return puzzle;
}

// An 81-character puzzle as a framed nine-line grid, `mark` for its empty
// cells, with a title above it.
std::string FramedGrid(std::string_view puzzle, char mark, const std::string& title) {
    // The grid comes to 14 lines: the title, a border, and three bands of three rows, with a
    // border after each band. Tests that expect line numbers count on this, so a change to the
    // layout moves them.
    std::string grid = title + "\n+-------+-------+-------+\n";
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            const char ch = puzzle[static_cast<std::size_t>(9 * r + c)];
            // A bar goes ahead of columns 0, 3 and 6 and another closes the row, so a row of the
            // solved grid reads "| 5 3 4 | 6 7 8 | 9 1 2 |".
            grid += c % 3 == 0 ? "| " : "";
            grid += ch == '.' ? mark : ch;
            grid += ' ';
        }
        grid += "|\n";
        if (r % 3 == 2) grid += "+-------+-------+-------+\n";
    }
    return grid;
}

// Gives each test a temporary folder of its own. RunCli makes that folder the working directory,
// so relative names on the command line and the default record, kaito.txt, resolve inside it.
// Record reads that default file; a test that passes --record with another name has to read its
// file by Path.
struct CliTest : ::testing::Test {
    testing::TempDir dir;
    std::string Path(const std::string& name) const { return dir / name; }
    std::string Record() const { return testing::ReadFile(dir / "kaito.txt"); }
};

TEST_F(CliTest, JsonGivesOneObjectPerPressWithExactlyTheseKeys) {
    testing::WriteFile(Path("one.txt"), WithHole(40) + "\n");
    const auto result = RunCli(dir.path(), {"--json", "one.txt"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const Json cells = CellsOf(testing::kSolvedGrid);
    // Cell 40 is row 4, column 4, box 4, counted from 0. The one missing digit is found in four
    // ways at once, as the cell's last candidate and as the last place for 5 in its row, column
    // and box, and the press lists all four in this order.
    const Json placements = {testing::Placement(40, 5, "naked"), testing::Placement(40, 5, "row", 4),
                             testing::Placement(40, 5, "column", 4), testing::Placement(40, 5, "box", 4)};
    // The comparison is of whole objects, so an extra, missing or renamed key fails it. The second
    // press places nothing and reports that all is entered, which ends the run for this puzzle.
    EXPECT_EQ(JsonLines(result.out),
              (std::vector<Json>{
                  PressObject(1, 1, Json::array(), 0, 0, cells, placements, NoCandidates()),
                  PressObject(1, 2, Messages({msg::kAllEntered}), 0, 0, cells, Json::array(), NoCandidates()),
              }));
}

// The first press of a puzzle on a fresh board: every empty cell's string
// holds, ascending, exactly the digits that no value of its row, column or
// box holds after the press; a filled cell's string is empty.
TEST_F(CliTest, JsonCandidatesAreTheDigitsEachEmptyCellCanStillTake) {
    testing::WriteFile(Path("ladder.txt"), std::string(testing::kLadderPuzzle) + "\n");
    const auto result = RunCli(dir.path(), {"--json", "--presses", "1", "ladder.txt"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto presses = JsonLines(result.out);
    ASSERT_EQ(presses.size(), 1u);
    const Json& press = presses[0];
    // The shape is asserted step by step before values are converted, so malformed output ends in
    // a failure that prints the offending value instead of an error out of the JSON code.
    ASSERT_TRUE(press.is_object()) << press;
    ASSERT_EQ(testing::KeysOf(press).back(), "candidates") << "the last key";
    ASSERT_TRUE(press.value("cells", Json()).is_array()) << press;
    ASSERT_TRUE(press.value("candidates", Json()).is_array()) << press;
    std::vector<int> cells;
    for (const Json& value : press.at("cells")) {
        ASSERT_TRUE(value.is_number_integer()) << value;
        cells.push_back(value.get<int>());
    }
    ASSERT_EQ(cells.size(), 81u);
    std::vector<std::string> candidates;
    for (const Json& digits : press.at("candidates")) {
        ASSERT_TRUE(digits.is_string()) << digits;
        candidates.push_back(digits.get<std::string>());
    }
    ASSERT_EQ(candidates.size(), 81u);
    // Counts the empty cells. Were the grid full after the press, every expected string would be
    // empty and the loop would prove little, hence the check after it that at least one cell was
    // open.
    int open = 0;
    for (int k = 0; k < 81; ++k) {
        std::string expected;
        if (cells[k] == 0) {
            ++open;
            for (char d = '1'; d <= '9'; ++d) {
                bool seen = false;
                for (int o = 0; o < 81; ++o) {
                    // True when cells o and k share a row, a column or a box; o / 27 is the band
                    // and o % 9 / 3 the stack. For k = 40, cell 30 (row 3, column 3) counts
                    // through the box alone. The cell itself also matches, harmlessly, because its
                    // value is 0 and d starts at 1.
                    const bool sameUnit =
                        o / 9 == k / 9 || o % 9 == k % 9 || (o / 27 == k / 27 && o % 9 / 3 == k % 9 / 3);
                    seen |= sameUnit && cells[o] == d - '0';
                }
                if (!seen) expected += d;
            }
        }
        EXPECT_EQ(candidates[k], expected) << "cell " << k;
    }
    EXPECT_GT(open, 0);
}

TEST_F(CliTest, EachPuzzleStartsOnAFreshBoardAndTheRecordCollectsTheRun) {
    // Old content is planted so that the size check at the end also proves the record was emptied:
    // leftover bytes would make the file longer than four blocks.
    testing::WriteFile(Path("kaito.txt"), "left from an earlier run\n");
    const std::string twoSolutions = testing::TwoSolutionPuzzle();
    // The set mixes a comment, a blank line, surrounding spaces and a CRLF ending with the
    // puzzles. None of these may count as a puzzle or shift the numbering, which has to run 1, 2,
    // 3.
    testing::WriteFile(Path("set.txt"), "# a comment\n\n" + twoSolutions + "\n  " + WithHole(0) + " \r\n" +
                                            twoSolutions + "\n");
    const auto result = RunCli(dir.path(), {"--json", "set.txt"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto presses = JsonLines(result.out);
    // Four presses: one for each searched puzzle, since a search ends the puzzle's run, and two
    // for the puzzle with a hole between them.
    ASSERT_EQ(presses.size(), 4u);
    // Checks one output line. A null `messages` means that just the puzzle and press numbers
    // matter, and the two levels passed with it are then ignored.
    const auto expectPress = [&](std::size_t line, int puzzle, int press, const Json& messages,
                                 int solveLevel, int problemLevel) {
        const Json& object = presses[line];
        EXPECT_EQ(object.value("puzzle", Json()), puzzle) << object;
        EXPECT_EQ(object.value("press", Json()), press) << object;
        if (messages.is_null()) return;
        EXPECT_EQ(object.value("messages", Json()), messages) << object;
        EXPECT_EQ(object.value("solveLevel", Json()), solveLevel) << object;
        EXPECT_EQ(object.value("problemLevel", Json()), problemLevel) << object;
    };
    const Json searched = Messages({msg::kVeryHard, msg::kFinalProgram, msg::kDone});
    expectPress(0, 1, 1, searched, 3, 3);
    // A fresh board: the second puzzle's problem level starts again from 0.
    expectPress(1, 2, 1, Json::array(), 0, 0);
    expectPress(2, 2, 2, nullptr, 0, 0);
    expectPress(3, 3, 1, searched, 3, 3);
    // Emptied once at the start, then two solutions from each searched puzzle.
    const std::string record = Record();
    // A solution takes 9 rows of 27 bytes and one blank line, 244 bytes in all. A row is eight
    // times " d,", then " d" and a newline: 24 + 2 + 1. Two searched puzzles with two solutions
    // each make 4 blocks, or 976 bytes.
    EXPECT_EQ(record.size(), 4u * (9 * 27 + 1));
    EXPECT_EQ(record.substr(0, 27), " 5, 3, 4, 6, 7, 8, 9, 1, 2\n");
}

TEST_F(CliTest, PressLimitStopsEachPuzzle) {
    const std::string hard(testing::kLadderPuzzle);
    // The limit counts presses per puzzle, not per run. Two copies at two presses each give four
    // objects, and the last one has to be puzzle 2, press 2; a limit shared by the run would stop
    // after the first copy.
    const auto result = RunCli(dir.path(), {"--json", "--presses", "2", "-"}, hard + "\n" + hard + "\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto presses = JsonLines(result.out);
    ASSERT_EQ(presses.size(), 4u);
    EXPECT_EQ(presses[3].value("puzzle", Json()), 2) << presses[3];
    EXPECT_EQ(presses[3].value("press", Json()), 2) << presses[3];
}

// The folder a run starts in is the user's, not the program's: a file there
// named like a library the program loads is never taken for it.
TEST_F(CliTest, LibrariesAreNeverLoadedFromTheFolderItStartsIn) {
    // RunCli changes into this folder before it execs anything, so a search path that included the
    // current folder would find these files first. They are not valid libraries, and loading one
    // would keep the program from starting.
    for (const char* name : {"libc.so.6", "libm.so.6", "libstdc++.so.6", "libgcc_s.so.1"}) {
        testing::WriteFile(dir / name, "not a library");
    }
    const auto result = RunCli(dir.path(), {"--csv", "-"}, WithHole(40));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Puzzle 1 has 80 givens and took 2 presses. The levels column has one entry per press, 0 for
    // the one that placed the digit and "-" for the one that found the grid full. The last two
    // columns stay empty because nothing was searched.
    EXPECT_EQ(Lines(result.out).back(), "1,80,2,0 -,0,complete,,");
}

TEST_F(CliTest, RecordOptionChoosesTheFile) {
    const auto result = RunCli(dir.path(), {"--record", "elsewhere.txt", "-"}, testing::TwoSolutionPuzzle());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Both solutions go to the named file, and the default one must not even be created, so the
    // option replaces the default and does not add a second record.
    EXPECT_EQ(testing::ReadFile(Path("elsewhere.txt")).size(), 2u * (9 * 27 + 1));
    EXPECT_FALSE(std::filesystem::exists(Path("kaito.txt")));
}

TEST_F(CliTest, TextOutputShowsMessagesTheGridAndASummary) {
    // The first puzzle is searched and the second is finished by placement, so one run shows both
    // kinds of summary, as well as the singular "1 press" beside the plural "2 presses".
    const auto result = RunCli(dir.path(), {"-"}, testing::TwoSolutionPuzzle() + "\n" + WithHole(3) + "\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("  message: " + std::string(msg::kVeryHard) + "\n"), std::string::npos);
    EXPECT_NE(result.out.find("puzzle 1: 1 press, levels 3, problem level 3: solved by search, 2 solutions"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("puzzle 2: 2 presses, levels 0 -, problem level 0: complete"),
              std::string::npos);
    // The top row of the solved grid as the text report draws it, with bars between the boxes but
    // no outer frame.
    EXPECT_NE(result.out.find("  5 3 4 | 6 7 8 | 9 1 2\n"), std::string::npos);
}

TEST_F(CliTest, PuzzleFilesAreReadAsTheLoadCommandReadsThem) {
    std::string bytes(81, '\0');
    // The binary form holds one byte per cell with the number itself, so '5' becomes 5 and an
    // empty cell is 0, unlike the text form where cells are characters.
    for (int k = 0; k < 81; ++k) bytes[k] = static_cast<char>(testing::kSolvedGrid[k] - '0');
    bytes[40] = 0;
    // The name ends in capitals, so the kind of file may not hang on lower-case letters, and the
    // bytes after the 81st must neither change the puzzle nor start another one.
    testing::WriteFile(Path("good.SDK"), bytes + "trailing bytes are ignored");
    // The same puzzle as text, with a header and a section title.
    std::string grid;
    for (int r = 0; r < 9; ++r) grid += WithHole(40).substr(9 * r, 9) + "\r\n";
    testing::WriteFile(Path("text.sdk"), "#A someone\r\n[Puzzle]\r\n" + grid);
    std::string character = bytes;
    character[40] = '5';  // the character, not the number: 53
    character[0] = 0;     // and a hole, so that the grid is not full
    testing::WriteFile(Path("char.sdk"), character.substr(0, 81));

    auto result = RunCli(dir.path(), {"--json", "good.SDK", "text.sdk"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    auto presses = JsonLines(result.out);
    ASSERT_EQ(presses.size(), 4u);
    // Each pair is an index into the output lines and the puzzle number expected there.
    for (const auto& [line, puzzle] : {std::pair{0, 1}, std::pair{2, 2}}) {
        const Json& press = presses[line];
        EXPECT_EQ(press.value("puzzle", Json()), puzzle) << press;
        EXPECT_EQ(press.value("press", Json()), 1) << press;
        EXPECT_EQ(press.value("messages", Json()), Json::array()) << press;
    }
    // Reading the same grid as bytes and as text has to lead to the same cells after the first
    // press.
    EXPECT_EQ(presses[0].value("cells", Json()), presses[2].value("cells", Json()));
    // A text puzzle is named by its line, a puzzle of bytes by its file.
    result = RunCli(dir.path(), {"--presses", "1", "good.SDK", "text.sdk"});
    EXPECT_NE(result.out.find("puzzle 1 (good.SDK)"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("puzzle 2 (text.sdk:3)"), std::string::npos) << result.out;

    result = RunCli(dir.path(), {"--json", "char.sdk"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    presses = JsonLines(result.out);
    ASSERT_EQ(presses.size(), 1u);  // refused: the run stops for this puzzle
    EXPECT_EQ(presses[0].value("messages", Json()), Messages({msg::kOutOfRange})) << presses[0];
    // A refused press changes nothing: the hole in cell 0 is still 0 although its digit is forced,
    // and the bad value 53 is reported as it was read.
    Json cells = CellsOf(testing::kSolvedGrid);
    cells.at(0) = 0;
    cells.at(40) = 53;
    EXPECT_EQ(presses[0].value("cells", Json()), cells);
}

// A text puzzle file longer than the part looked at to tell its kind is
// read to its end, from a file and from a pipe, as the same text named
// otherwise is.
TEST_F(CliTest, ATextPuzzleFileIsReadWholeHoweverLong) {
    std::string text = "# a long set\n";
    // Adds puzzles until the text is past 3 * 2^19 = 1572864 bytes. A line is 81 cells and a
    // newline, so after the 13-byte comment it takes 19182 puzzles to get there. The hole moves
    // with i, so neighbouring lines differ and a dropped or repeated stretch would be likely to
    // show.
    for (int i = 0; text.size() <= (std::size_t{3} << 19); ++i) text += WithHole(i % 81) + "\n";
    testing::WriteFile(Path("long.txt"), text);
    testing::WriteFile(Path("long.sdk"), text);
    ASSERT_EQ(::mkfifo(Path("pipe.sdk").c_str(), 0600), 0);
    // The .txt run sets the standard for the other two. One press per puzzle gives one CSV line
    // each, and the record goes to /dev/null since only the reading is of interest.
    const auto asText = RunCli(dir.path(), {"--csv", "--presses", "1", "--record", "/dev/null", "long.txt"});
    ASSERT_EQ(asText.exitCode, 0) << asText.err;
    // The heading plus one line per puzzle: the 13 bytes of the comment are taken off and the rest
    // divided by the 82 bytes of a puzzle line, which makes 1 + 19182.
    EXPECT_EQ(Lines(asText.out).size(), 1 + (text.size() - 13) / 82);
    const auto asFile = RunCli(dir.path(), {"--csv", "--presses", "1", "--record", "/dev/null", "long.sdk"});
    EXPECT_EQ(asFile.exitCode, 0) << asFile.err;
    EXPECT_EQ(asFile.out, asText.out);
    // The pipe is fed by a child of its own, ended once the run is over
    // (should the run not read the pipe to its end, it would wait on).
    const std::string pipe = Path("pipe.sdk");
    // A separate process has to write, because opening a pipe for writing blocks until a reader
    // opens it, and here the reader starts later, inside RunCli. The child leaves by _exit, so it
    // runs neither the destructors, which would include the temporary folder's, nor the rest of
    // the tests.
    const pid_t writer = ::fork();
    if (writer == 0) {
        const int fd = ::open(pipe.c_str(), O_WRONLY);
        for (std::size_t done = 0; fd >= 0 && done < text.size();) {
            // A pipe takes far less than the whole text at a time, so write may accept just a
            // part; `done` keeps the position to go on from.
            const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    // The fork is checked before the pid is used further on: with -1, kill would signal every
    // process it may reach and waitpid would wait for an arbitrary child.
    ASSERT_GT(writer, 0);
    const auto fromPipe =
        RunCli(dir.path(), {"--csv", "--presses", "1", "--record", "/dev/null", "pipe.sdk"});
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    EXPECT_EQ(fromPipe.exitCode, 0) << fromPipe.err;
    EXPECT_EQ(fromPipe.out, asText.out);
}

// A file of 81 bytes or more that is no text gives its first 81 bytes; a
// shorter one is no puzzle file: nothing is analysed, the status is 2.
TEST_F(CliTest, PuzzleFilesOfAnySizeAndNameGiveTheirFirst81BytesOrAreRefused) {
    // 127 in the first cell refuses the first press, so the JSON shows the
    // values exactly as they were read.
    std::string bytes(81, '\0');
    for (int k = 1; k < 81; ++k) bytes[k] = static_cast<char>(testing::kSolvedGrid[k] - '0');
    bytes[0] = '\x7f';
    // Builds the expected cells from the first 81 bytes of a file. It reads them without a length
    // check, so it may be called for the accepted cases alone, which is why the loop leaves the
    // refused ones first.
    const auto cellsOf = [](const std::string& file) {
        Json cells = Json::array();
        for (std::size_t k = 0; k < 81; ++k) cells.push_back(static_cast<signed char>(file[k]));
        return cells;
    };
    // One file to be read. The sizes sit on both sides of the limit, with 80 bytes refused and 81
    // and 82 accepted, and go up to 10 MiB of trailing bytes. Two names hold spaces, non-ASCII
    // characters and printf directives, which have to come back unchanged in the messages.
    struct Case {
        std::string name;
        std::string content;
        bool refused;  // shorter than a puzzle
    };
    const Case cases[] = {
        {"empty.sdk", "", true},
        {"forty.sdk", bytes.substr(0, 40), true},
        {"eighty.sdk", bytes.substr(0, 80), true},
        {"exact.sdk", bytes, false},
        {"one-more.sdk", bytes + "\x05", false},
        {"two-hundred-more.sdk", bytes + std::string(200, '\x03'), false},
        {"ten-megabytes.sdk", bytes + std::string(10 << 20, '\xff'), false},
        {"\xe5\x95\x8f\xe9\xa1\x8c %s %n.sdk", bytes, false},
        {"\xe5\x95\x8f\xe9\xa1\x8c %s %n short.sdk", bytes.substr(0, 9), true},
    };
    for (const Case& c : cases) {
        testing::WriteFile(Path(c.name), c.content);
        // The record is given known content before each run. A refused file has to leave it as it
        // is, so a run that emptied the record before checking its input would be noticed.
        testing::WriteFile(Path("kaito.txt"), "untouched");
        const auto result = RunCli(dir.path(), {"--json", "--presses", "1", c.name});
        // A refusal is checked as a whole: status 2, no output, one message with the file's name,
        // and the old record still there. The checks after this branch need output to parse and do
        // not apply.
        if (c.refused) {
            EXPECT_EQ(result.exitCode, 2) << c.name;
            EXPECT_EQ(result.out, "") << c.name;
            EXPECT_EQ(result.err, c.name + ": not a sudoku puzzle file\n");
            EXPECT_EQ(Record(), "untouched") << c.name;
            continue;
        }
        EXPECT_EQ(result.exitCode, 0) << c.name << result.err;
        const auto presses = JsonLines(result.out);
        ASSERT_EQ(presses.size(), 1u) << c.name;
        EXPECT_EQ(presses[0].value("cells", Json()), cellsOf(c.content)) << c.name;
        // The value outside 0..9 is named on standard error, and nothing else.
        EXPECT_EQ(result.err, c.name + ": warning: puzzle 1: value 127 at row 1, column 1\n") << c.name;
    }
}

TEST_F(CliTest, BadInputAnalysesNothingAndLeavesTheRecordAlone) {
    const std::string good = WithHole(0);
    // Makes a puzzle line with the character at `column`, counted from 1 as in the messages,
    // replaced by `text`. withAt(5, ...) keeps the first 4 characters, puts the text in and goes
    // on from the sixth, so a one-character text leaves the length at 81.
    const auto withAt = [&](std::size_t column, const std::string& text) {
        return good.substr(0, column - 1) + text + good.substr(column) + "\n";
    };
    std::filesystem::create_directory(Path("folder"));
    std::filesystem::create_directory(Path("folder.sdk"));
    testing::WriteFile(Path("short.txt"), good + "\n" + good.substr(0, 80) + "\n");
    testing::WriteFile(Path("long.txt"), good + "1\n");
    testing::WriteFile(Path("letter.txt"), "# fine\n" + good.substr(0, 10) + "x" + good.substr(11) + "\n");
    // The literal is split because E and F are hex digits: in one piece, the escape would run on
    // into the letters. The length of 10 is given because the content ends in NUL bytes, where a
    // plain C string would be cut.
    testing::WriteFile(Path("binary.txt"), std::string("\x7f"
                                                       "ELF\x02\x01\x01\0\0\0",
                                                       10));
    testing::WriteFile(Path("empty.txt"), "");
    testing::WriteFile(Path("short.sdk"), std::string(40, '\x03'));
    testing::WriteFile(Path("broken.sdk"), good + "\n" + good.substr(0, 3) + "\n");  // text: read as text
    std::filesystem::create_symlink("/proc/self/mem", Path("mem.sdk"));              // fails at offset 0
    testing::WriteFile(Path("comments.txt"), "# only\n# comments\n\n");
    testing::WriteFile(Path("nul.txt"), withAt(5, std::string(1, '\0')));
    testing::WriteFile(Path("tab.txt"), withAt(41, "\t"));
    testing::WriteFile(Path("hash.txt"), withAt(41, "#"));
    std::string grid;  // good as a nine-line grid
    for (int r = 0; r < 9; ++r) grid += good.substr(9 * r, 9) + "\n";
    testing::WriteFile(Path("cut.txt"), "# seven rows\n" + grid.substr(0, 70) + "\n" + good + "\n");
    std::string zeroInRow6 = grid;
    zeroInRow6[10 * 5 + 4] = '0';
    testing::WriteFile(Path("kinds.txt"), "Title\n\n" + zeroInRow6);
    testing::WriteFile(Path("border.txt"), good + "\n\n----------\n");
    // 81 cells and a space put the '#' at column 83: a comment has to start its line and cannot
    // follow a puzzle.
    testing::WriteFile(Path("note.txt"), good + " # a note\n");
    testing::WriteFile(Path("mixed.txt"), good + "\n" + good + "\n" + good.substr(0, 3) + "\n" + good + "\n");
    testing::WriteFile(Path("long-title.txt"),
                       good + "\n\n# " + std::string(70000, 'x') + "\n" + good + "\n");
    testing::WriteFile(Path("long-blank.txt"), good + "\r" + std::string(65537, ' ') + "\r" + good + "\r");
    const std::string kLongLine = "a line of more than 65536 bytes; no puzzle line is that long";
    const std::string longName(5000, 'n');
    // One refused command line. The message has to begin with `expectedStart` and contain `says`.
    // An empty `input` stands for a good puzzle on standard input, so a case about blank input has
    // to pass "\n" instead.
    struct Case {
        std::vector<std::string> args;
        std::string expectedStart;  // FILE:LINE:
        std::string says;           // what is wrong, in the message
        std::string input = "";     // standard input; a good puzzle when empty
    };
    const Case cases[] = {
        {{"short.txt"}, "short.txt:2: ", "this one has 80"},
        {{"long.txt"}, "long.txt:1: ", "this one has 82"},
        {{"letter.txt"}, "letter.txt:2: ", "'x' at column 11"},
        {{"binary.txt"}, "binary.txt:1: ", "no puzzle"},  // a title: its first character is no cell or border
        {{"nul.txt"}, "nul.txt:1: ", "byte 0x00 at column 5"},
        {{"tab.txt"}, "tab.txt:1: ", "this one has 80"},  // a tab is a border, like a space
        {{"hash.txt"}, "hash.txt:1: ", "'#' at column 41"},
        {{"note.txt"}, "note.txt:1: ", "'#' at column 83"},
        {{"cut.txt"}, "cut.txt:2: ", "a grid has 9 rows; this one ends after 7 rows"},
        {{"kinds.txt"},
         "kinds.txt:8: ",
         "'0' at column 5 is a second kind of empty cell; this puzzle uses '.'"},
        {{"border.txt"}, "border.txt:3: ", "a border line outside a puzzle"},
        {{"mixed.txt"}, "mixed.txt:3: ", "this one has 3"},
        {{"empty.txt"}, "empty.txt:0: ", "no puzzle"},
        {{"comments.txt"}, "comments.txt:3: ", "no puzzle"},
        {{"-"}, "-:1: ", "no puzzle", "\n"},  // one blank line
        // A line too long to be a puzzle line, whatever it holds, is not
        // read to its end.
        {{"long-title.txt"}, "long-title.txt:3: ", kLongLine},
        {{"long-blank.txt"}, "long-blank.txt:2: ", kLongLine},
        {{"-"}, "-:1: ", kLongLine, std::string(100000, '\0')},
        // A file that cannot be opened has no line to name.
        {{"missing.txt"}, "missing.txt: ", "cannot read: No such file or directory"},
        {{"missing.sdk"}, "missing.sdk: ", "cannot read: No such file or directory"},
        {{"folder"}, "folder: ", "cannot read: it is a folder, not a file"},
        {{"folder.sdk"}, "folder.sdk: ", "cannot read: it is a folder, not a file"},
        {{"short.sdk"}, "short.sdk: ", "not a sudoku puzzle file"},
        {{"-", "short.sdk"}, "short.sdk: ", "not a sudoku puzzle file"},
        {{"broken.sdk"}, "broken.sdk:2: ", "this one has 3"},
        {{"mem.sdk"}, "mem.sdk:0: ", "read error: Input/output error"},
        {{"%s%n%x.txt"}, "%s%n%x.txt: ", "cannot read: No such file"},
        {{"\xe5\x95\x8f\xe9\xa1\x8c \xe3\x81\x82.txt"},
         "\xe5\x95\x8f\xe9\xa1\x8c \xe3\x81\x82.txt: ",
         "cannot read: No such file"},
        {{longName}, longName + ": ", "cannot read: File name too long"},
        {{"-", "letter.txt"},
         "letter.txt:2: ",
         "'x' at column 11"},  // a good puzzle before a bad file is not analysed either
    };
    // Each case expects the same of the run: status 2, no output, a single line on standard error
    // and a record left alone. With several inputs this also holds when the first is good, so all
    // input has to be read and checked before the first puzzle is analysed.
    for (const Case& c : cases) {
        testing::WriteFile(Path("kaito.txt"), "untouched");
        const auto result = RunCli(dir.path(), c.args, c.input.empty() ? good + "\n" : c.input);
        // Keeps the 5000-character name out of the failure texts. The conditional yields a
        // temporary string, and binding it to a const reference keeps it alive to the end of the
        // loop body.
        const std::string& name = c.args.back().size() > 40 ? c.args.back().substr(0, 40) : c.args.back();
        EXPECT_EQ(result.exitCode, 2) << name;
        EXPECT_EQ(result.out, "") << name;
        // Searching backwards from position 0 can match nowhere but at the start, so this is a
        // test for the prefix. The long texts are cut to 200 characters when a failure is printed.
        EXPECT_EQ(result.err.rfind(c.expectedStart, 0), 0u) << result.err.substr(0, 200);
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err.substr(0, 200);
        EXPECT_EQ(Lines(result.err).size(), 1u) << result.err.substr(0, 200);
        EXPECT_EQ(Record(), "untouched") << name;
    }
}

// An endless line is refused as soon as it is longer than a line may be: the
// program neither holds it nor reads on. Run where memory is bounded (but
// for the sanitizers' shadow memory), so that holding it would fail fast.
TEST_F(CliTest, AnEndlessLineIsAnErrorAtOnceInBoundedMemory) {
    // The limit is set in a child process because it would otherwise stay on the test program for
    // the tests that follow. The shell and vexa-cli inherit it from the child.
    const int exitCode = testing::RunInChild([&] {
#if !defined(__SANITIZE_ADDRESS__)
        // Caps the address space at 512 MiB. If the limit cannot be set, the child ends with 100,
        // which cannot be mistaken for the 2 expected of the program.
        rlimit memory{};
        memory.rlim_cur = memory.rlim_max = rlim_t{512} << 20;
        if (::setrlimit(RLIMIT_AS, &memory) != 0) return 100;
#endif
        // The input is an endless run of NUL bytes without a newline, so a reader that waited for
        // the end of the line would never finish.
        return RunCli(dir.path(), {"/dev/zero"}).exitCode;
    });
    EXPECT_EQ(exitCode, 2);
    // The child hands back no more than a number, so the output is read from the files that RunCli
    // redirected it to, which are still in the folder.
    EXPECT_EQ(testing::ReadFile(Path(".stderr")),
              "/dev/zero:1: a line of more than 65536 bytes; no puzzle line is that long\n");
    EXPECT_EQ(testing::ReadFile(Path(".stdout")), "");
}

// Emptying the record would destroy an input that is the same file, by
// whatever name: the run is refused before anything is read or written.
TEST_F(CliTest, ARecordThatIsAnInputIsRefused) {
    const std::string puzzles = testing::TwoSolutionPuzzle() + "\n" + WithHole(3) + "\n";
    std::filesystem::create_directory(Path("sub"));
    // One command line whose record is also an input. `record` is spelled as on the command line,
    // since the message repeats that name and not a resolved path. With `fromStdin`, the record's
    // own file is fed on standard input, where the program gets no name to compare.
    struct Case {
        std::vector<std::string> args;
        std::string record;  // as the message names it
        bool fromStdin = false;
    };
    const Case cases[] = {
        {{"--csv", "kaito.txt"}, "kaito.txt"},  // the default record
        {{"--csv", "other.txt", "kaito.txt"}, "kaito.txt"},
        {{"--record", "mine.txt", "mine.txt"}, "mine.txt"},
        {{"--record", "./sub/../mine.txt", "mine.txt"}, "./sub/../mine.txt"},
        {{"--record", "hard-link.txt", "mine.txt"}, "hard-link.txt"},
        {{"--record", "sym-link.txt", "mine.txt"}, "sym-link.txt"},
        {{"--record", "mine.txt", "sym-link.txt"}, "mine.txt"},
        {{"--record", "mine.txt", "sub/../hard-link.txt"}, "mine.txt"},
        {{"--csv", "-"}, "kaito.txt", true},
        {{"--record", "mine.txt", "other.txt", "-"}, "mine.txt", true},
    };
    for (const Case& c : cases) {
        // All files are written anew for each case, so that a case which did damage one cannot
        // affect the next.
        for (const char* name : {"kaito.txt", "mine.txt", "other.txt"})
            testing::WriteFile(Path(name), puzzles);
        // The links are removed first because creating one fails when its name is taken. Both lead
        // to mine.txt, so names that differ as text still mean the same file.
        std::filesystem::remove(Path("hard-link.txt"));
        std::filesystem::remove(Path("sym-link.txt"));
        std::filesystem::create_hard_link(Path("mine.txt"), Path("hard-link.txt"));
        std::filesystem::create_symlink("mine.txt", Path("sym-link.txt"));
        // The file to redirect from has to be the very one the record names, by the default name
        // or through --record; for both cases that read standard input this picks the match.
        const std::string input = c.record == "kaito.txt" ? "kaito.txt" : "mine.txt";
        // The command is put together here because RunCli always feeds standard input from a file
        // of its own, and these cases need the record itself there.
        std::string command =
            "cd " + testing::ShellQuote(dir.path()) + " && exec " + testing::ShellQuote(VEXA_CLI_PATH);
        for (const std::string& arg : c.args) command += " " + testing::ShellQuote(arg);
        if (c.fromStdin) command += " < " + input;
        command += " > .stdout 2> .stderr";
        const int status = std::system(command.c_str());
        const std::string trace = ::testing::PrintToString(c.args);
        ASSERT_TRUE(status != -1 && WIFEXITED(status)) << trace;
        EXPECT_EQ(WEXITSTATUS(status), 2) << trace;
        EXPECT_EQ(testing::ReadFile(Path(".stdout")), "") << trace;
        EXPECT_EQ(
            testing::ReadFile(Path(".stderr")),
            "vexa-cli: " + c.record + ": the solution record is also an input; name another with --record\n")
            << trace;
        // None of the files may have changed, the bystanders included: a refusal that came after
        // emptying the record would show here.
        for (const char* name : {"kaito.txt", "mine.txt", "other.txt"}) {
            EXPECT_EQ(testing::ReadFile(Path(name)), puzzles) << trace << " " << name;
        }
    }

    // Another file, or a record that is no regular file, is no input.
    testing::WriteFile(Path("kaito.txt"), puzzles);
    // other.txt has content from the loop above, but it is not an input, so it may be emptied and
    // used. The first puzzle adds its two solutions and the one with a hole adds none, hence two
    // blocks.
    const auto copy = RunCli(dir.path(), {"--csv", "--record", "other.txt", "kaito.txt"});
    EXPECT_EQ(copy.exitCode, 0) << copy.err;
    const std::string record = testing::ReadFile(Path("other.txt"));
    EXPECT_EQ(record.size(), 2 * testing::kRecordBlockBytes);
    // The record and the CSV share one pipe. A pipeline's status is that of its last command, here
    // cat, so the program's own status is saved to .status from inside the braces.
    const std::string piped = "cd " + testing::ShellQuote(dir.path()) + " && { " +
                              testing::ShellQuote(VEXA_CLI_PATH) +
                              " --csv --record /dev/stdout kaito.txt; echo $? > .status; } | cat > .stdout";
    const int pipeline = std::system(piped.c_str());
    ASSERT_TRUE(pipeline != -1 && WIFEXITED(pipeline)) << pipeline;
    EXPECT_EQ(WEXITSTATUS(pipeline), 0);
    EXPECT_EQ(testing::ReadFile(Path(".status")), "0\n");
    const std::string out = testing::ReadFile(Path(".stdout"));
    // The order of CSV and record in the pipe is left open. The sizes have to add up, so nothing
    // is lost or doubled, and the record has to appear in one unbroken piece.
    EXPECT_EQ(out.size(), copy.out.size() + record.size());
    EXPECT_NE(out.find(record), std::string::npos);
    EXPECT_EQ(testing::ReadFile(Path("kaito.txt")), puzzles);
}

TEST_F(CliTest, FramedGridsGiveTheSameRunAsTheirLines) {
    const std::string puzzles[] = {testing::TwoSolutionPuzzle(), WithHole(3),
                                   std::string(testing::kLadderPuzzle)};
    std::string lines, grids = "Three puzzles from the club sheet\n\n";
    // Each grid marks its empty cells in another way. One puzzle may not mix marks, but the next
    // one is free to choose its own.
    const char marks[] = {'.', '0', '-'};
    for (std::size_t i = 0; i < std::size(puzzles); ++i) {
        lines += puzzles[i] + "\n";
        grids += FramedGrid(puzzles[i], marks[i], "Puzzle " + std::to_string(i + 1) + ":") + "\n";
    }
    testing::WriteFile(Path("lines.txt"), lines);
    testing::WriteFile(Path("grids.txt"), grids);

    const auto fromLines = RunCli(dir.path(), {"--json", "lines.txt"});
    ASSERT_EQ(fromLines.exitCode, 0) << fromLines.err;
    // Copied before the second run, which empties the same kaito.txt and writes it again.
    const std::string record = Record();
    const auto fromGrids = RunCli(dir.path(), {"--json", "grids.txt"});
    ASSERT_EQ(fromGrids.exitCode, 0) << fromGrids.err;
    // More lines than puzzles means that at least one puzzle took several presses, so the
    // comparison covers more than first presses.
    EXPECT_GT(Lines(fromLines.out).size(), 3u);
    EXPECT_EQ(fromGrids.out, fromLines.out);
    EXPECT_EQ(Record(), record);

    // Each puzzle is named by the line of its first row.
    const auto text = RunCli(dir.path(), {"grids.txt"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    for (const char* origin :
         {"puzzle 1 (grids.txt:5)\n", "puzzle 2 (grids.txt:20)\n", "puzzle 3 (grids.txt:35)\n"}) {
        EXPECT_NE(text.out.find(origin), std::string::npos) << origin << text.out;
    }
}

TEST_F(CliTest, FullWidthDigitsAreTheDigitsTheyAre) {
    // U+FF15, a full-width 5, in the first cell: the grid is full.
    const std::string fullWidth = "\xef\xbc\x95" + WithHole(0).substr(1) + "\n";
    // The full-width digit takes three bytes, so the line is 83 bytes long but still has 81 cells:
    // length is counted in characters. As the 5 fills the only hole, the first press has nothing
    // to place and reports a full grid.
    const auto result = RunCli(dir.path(), {"--json", "-"}, fullWidth);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(JsonLines(result.out),
              std::vector<Json>{PressObject(1, 1, Messages({msg::kAllEntered}), 0, 0,
                                            CellsOf(testing::kSolvedGrid), Json::array(), NoCandidates())});
}

TEST_F(CliTest, MalformedLinesSayWhatIsWrong) {
    // The length is right, 10 + 1 + 70 = 81, so the letter is the one thing wrong with the line.
    testing::WriteFile(Path("letter.txt"), std::string(10, '.') + "x" + std::string(70, '.') + "\n");
    auto result = RunCli(dir.path(), {"letter.txt"});
    EXPECT_NE(result.err.find("'x' at column 11"), std::string::npos) << result.err;
    testing::WriteFile(Path("short.txt"), std::string(80, '.') + "\n");
    result = RunCli(dir.path(), {"short.txt"});
    EXPECT_NE(result.err.find("81"), std::string::npos) << result.err;
    // The message has to give both the length needed and the length found.
    EXPECT_NE(result.err.find("80"), std::string::npos) << result.err;
}

TEST_F(CliTest, RecordFaultsAreReportedOnceCountedAndInTheExitStatus) {
    testing::WriteFile(Path("plain-file"), "x");
    std::filesystem::create_directory(Path("kaito-folder"));
    const std::string failed(msg::kRecordOpenFailed);
    // A record that fails in one of two ways. /dev/full opens but refuses every write; a folder,
    // or a path that leads through a plain file, cannot be opened for writing at all.
    struct Case {
        std::string record;
        bool canBeEmptied;  // opening for writing works; only the writes fail
    };
    const Case cases[] = {{"/dev/full", true}, {"kaito-folder", false}, {"plain-file/kaito.txt", false}};
    for (const Case& c : cases) {
        const auto result = RunCli(dir.path(), {"--json", "--record", c.record, "-"},
                                   testing::TwoSolutionPuzzle() + "\n" + WithHole(3) + "\n");
        EXPECT_EQ(result.exitCode, 3) << c.record;
        const auto presses = JsonLines(result.out);
        // One press for the searched puzzle and two for the other, so losing solutions does not
        // stop the run.
        ASSERT_EQ(presses.size(), 3u) << c.record;  // every puzzle was analysed all the same
        EXPECT_EQ(presses[0].value("messages", Json()),
                  Messages({msg::kVeryHard, msg::kFinalProgram, failed,
                            "解答記録ファイルに記録できなかった解が 2 個あります。", msg::kDone}))
            << c.record;
        // Standard error names the failed opening only where emptying the record failed at the
        // start, while the count of lost solutions comes in all three cases. Two solutions are
        // lost, yet each line appears once.
        std::vector<std::string> expectedErr;
        if (!c.canBeEmptied) expectedErr.push_back(c.record + ": " + failed);
        expectedErr.push_back(c.record + ": 2 solutions could not be recorded");
        EXPECT_EQ(Lines(result.err), expectedErr);
    }
    EXPECT_EQ(testing::ReadFile(Path("plain-file")), "x");

    // A record that cannot be emptied is not this run's record, even when no
    // solution had to go into it.
    const auto result = RunCli(dir.path(), {"--record", "kaito-folder", "-"}, WithHole(3) + "\n");
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(Lines(result.err), std::vector<std::string>{"kaito-folder: " + failed});
    EXPECT_NE(result.out.find(": complete"), std::string::npos) << result.out;
}

TEST_F(CliTest, OutputThatCannotBeWrittenFailsTheRun) {
    // The output goes to /dev/full, where writes fail. RunCli then returns an empty `out`, so the
    // failure is seen in the status and on standard error.
    const auto result = RunCli(dir.path(), {"--json", "-"}, testing::TwoSolutionPuzzle() + "\n", "/dev/full");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("vexa-cli: writing the output: "), std::string::npos) << result.err;
    EXPECT_EQ(Record().size(), 2u * (9 * 27 + 1));  // the record is a file of its own
}

TEST_F(CliTest, HostileButValidPuzzlesEndWithTheirSummary) {
    // The swapped cells are both in column 0 and box 0, so those keep their digits and the
    // conflict is in the rows alone. The run has to end with "no solution" and status 0, as that
    // is an answer and not an error.
    std::string twiceInARow = testing::TwoSolutionPuzzle();
    std::swap(twiceInARow[0], twiceInARow[9]);  // rows 0 and 1 now repeat a digit
    // `summary` is the text after "puzzle 1: " up to the end of the line, and `solutions` is the
    // number of blocks expected in the record. For the last case both give the same count, 997, so
    // they have to change together.
    struct Case {
        std::string puzzle;
        std::string summary;
        long solutions;
    };
    // An empty first row can be filled in 9! = 362880 ways, far above 2500, so the search of the
    // empty grid gives up at row 0 and records nothing.
    const Case cases[] = {
        {std::string(81, '.'),
         "1 press, levels 3, problem level 3: search gave up: row 0 has more than 2500 fillings", 0},
        {twiceInARow, "1 press, levels 3, problem level 3: no solution", 0},
        {std::string(testing::kManySolutionsPuzzle),
         "1 press, levels 3, problem level 3: solved by search, 997 solutions", testing::kManySolutionsCount},
    };
    for (const Case& c : cases) {
        const auto result = RunCli(dir.path(), {"-"}, c.puzzle + "\n");
        EXPECT_EQ(result.exitCode, 0) << c.summary;
        EXPECT_NE(result.out.find("puzzle 1: " + c.summary + "\n"), std::string::npos) << result.out;
        EXPECT_EQ(Record().size(), static_cast<std::size_t>(c.solutions) * (9 * 27 + 1)) << c.summary;
    }
}

TEST_F(CliTest, UsageErrorsExitWithTwo) {
    // Covers a call without arguments, an unknown option, and numbers that are zero, negative or
    // no number at all.
    for (const auto& args : std::vector<std::vector<std::string>>{{},
                                                                  {"--presses", "0", "-"},
                                                                  {"--bogus", "-"},
                                                                  {"--max-solutions", "0", "-"},
                                                                  {"--max-solutions", "-3", "-"},
                                                                  {"--max-solutions", "many", "-"}}) {
        const auto result = RunCli(dir.path(), args);
        EXPECT_EQ(result.exitCode, 2) << (args.empty() ? "" : args[0]);
        EXPECT_FALSE(result.err.empty());
    }
}

}  // namespace
}  // namespace vexa

namespace vexa {
namespace {

TEST_F(CliTest, CsvGivesOneLinePerPuzzle) {
    std::string overflow(81, '.');
    // With one given in row 0, its other eight cells have 8! = 40320 fillings, so the search
    // overflows there: overflow_row is 0 and the solutions column stays empty, since no count is
    // known.
    overflow[0] = '5';
    testing::WriteFile(Path("set.txt"),
                       WithHole(3) + "\n" + testing::TwoSolutionPuzzle() + "\n" + overflow + "\n");
    std::string bytes(81, '\0');
    // A 10 is outside 0 to 9 but is not an empty cell either, so the puzzle counts one given and
    // is refused on its first press, with "x" as that press's level.
    bytes[5] = 10;
    testing::WriteFile(Path("ten.sdk"), bytes);
    // The numbering runs on across files, so the puzzle in ten.sdk is number 4.
    const auto result = RunCli(dir.path(), {"--csv", "set.txt", "ten.sdk"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(Lines(result.out),
              (std::vector<std::string>{
                  "puzzle,givens,presses,levels,problem_level,outcome,solutions,overflow_row",
                  "1,80,2,0 -,0,complete,,",
                  "2,77,1,3,3,solved,2,",
                  "3,1,1,3,3,overflow,,0",
                  "4,1,1,x,0,refused,,",
              }));
}

TEST_F(CliTest, SummaryCountsPuzzlesByProblemLevelAndOutcome) {
    const std::string set = WithHole(3) + "\n" + WithHole(4) + "\n" + testing::TwoSolutionPuzzle() + "\n";
    // With one press allowed, the two puzzles with a hole get their digit but not the second press
    // that would find them complete, so they count as press-limit. The search finishes within its
    // single press and counts as solved.
    const auto result = RunCli(dir.path(), {"--summary", "--presses", "1", "-"}, set);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto lines = Lines(result.out);
    // A heading, one line for each problem level from 0 to 3, and the totals.
    ASSERT_EQ(lines.size(), 6u);
    // Splits at white space, so the test does not depend on column widths. The heading gives ten
    // words for nine columns because "problem level" falls into two.
    auto fields = [](const std::string& line) {
        std::vector<std::string> words;
        std::istringstream in(line);
        for (std::string word; in >> word;) words.push_back(word);
        return words;
    };
    EXPECT_EQ(fields(lines[0]),
              (std::vector<std::string>{"problem", "level", "complete", "solved", "no-solution", "overflow",
                                        "refused", "press-limit", "stopped", "total"}));
    // One press each: two puzzles stop at level 0 on the press limit, one is searched.
    EXPECT_EQ(fields(lines[1]), (std::vector<std::string>{"0", "0", "0", "0", "0", "0", "2", "0", "2"}));
    EXPECT_EQ(fields(lines[4]), (std::vector<std::string>{"3", "0", "1", "0", "0", "0", "0", "0", "1"}));
    EXPECT_EQ(fields(lines[5]), (std::vector<std::string>{"total", "0", "1", "0", "0", "0", "2", "0", "3"}));
}

TEST_F(CliTest, ReportKindsExcludeEachOther) {
    // Two report kinds together are a usage error, so neither is silently preferred.
    EXPECT_EQ(RunCli(dir.path(), {"--json", "--csv", "-"}).exitCode, 2);
    EXPECT_EQ(RunCli(dir.path(), {"--csv", "--summary", "-"}).exitCode, 2);
}

// Splits one CSV line at its commas. It knows nothing of quotes, which the lines compared in these
// tests do not contain.
std::vector<std::string> CsvFields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
    // getline yields no field for the nothing after a final comma. "1,80,2,0 -,0,complete,," gives
    // seven fields in the loop, and this adds the eighth, so a column keeps its index whether or
    // not it is filled.
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    return fields;
}

using testing::RecordBlock;
// The size of one recorded solution, the same 9 * 27 + 1 bytes that tests above spell out.
constexpr std::size_t kBlockBytes = testing::kRecordBlockBytes;

// --max-solutions stops each search as a cancel does: the solutions found so
// far recorded, the last one in the cells, level 3, and the stop message in
// place of できました.
TEST_F(CliTest, MaxSolutionsStopsEachSearchAsACancelDoes) {
    const std::string many(testing::kManySolutionsPuzzle);
    // The limit is for each puzzle: both searches stop after one solution and both report it, so
    // the record holds two blocks. The program goes on to the second puzzle with status 0, where
    // an interrupt by signal would end the run.
    const auto result = RunCli(dir.path(), {"--json", "--max-solutions", "1", "-"},
                               testing::TwoSolutionPuzzle() + "\n" + many + "\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto presses = JsonLines(result.out);
    ASSERT_EQ(presses.size(), 2u);
    const Json stopped =
        Messages({msg::kVeryHard, msg::kFinalProgram, "探索を中止しました。記録した解は 1 個です。"});
    EXPECT_EQ(presses[0],
              PressObject(1, 1, stopped, 3, 3, CellsOf(testing::kSolvedGrid), Json::array(), NoCandidates()));
    EXPECT_EQ(presses[1].value("messages", Json()), stopped) << presses[1];
    const std::string record = Record();
    ASSERT_EQ(record.size(), 2 * kBlockBytes);
    EXPECT_EQ(record.substr(0, kBlockBytes), RecordBlock(testing::kSolvedGrid));
}

TEST_F(CliTest, MaxSolutionsInCsvTextAndSummary) {
    const std::string many(testing::kManySolutionsPuzzle);
    const std::string set = many + "\n" + testing::TwoSolutionPuzzle() + "\n" + WithHole(3) + "\n";
    // Counted from the puzzle text, so the expected line follows the puzzle should it be replaced.
    const auto givens = std::count_if(many.begin(), many.end(), [](char ch) { return ch != '.'; });

    // The limit of 5 cuts the first puzzle short, which makes it "stopped". The second has just
    // two solutions, stays below the limit and is "solved"; the third is never searched.
    auto result = RunCli(dir.path(), {"--csv", "--max-solutions", "5", "-"}, set);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(Lines(result.out),
              (std::vector<std::string>{
                  "puzzle,givens,presses,levels,problem_level,outcome,solutions,overflow_row",
                  "1," + std::to_string(givens) + ",1,3,3,stopped,5,",
                  "2,77,1,3,3,solved,2,",
                  "3,80,2,0 -,0,complete,,",
              }));
    // Five solutions from the stopped search and two from the finished one. This is read before
    // the next run, which empties the record.
    EXPECT_EQ(Record().size(), 7 * kBlockBytes);

    result = RunCli(dir.path(), {"--max-solutions", "5", "-"}, set);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("  message: 探索を中止しました。記録した解は 5 個です。\n"), std::string::npos);
    EXPECT_NE(
        result.out.find("puzzle 1: 1 press, levels 3, problem level 3: search stopped after 5 solutions\n"),
        std::string::npos)
        << result.out;
    EXPECT_NE(
        result.out.find("puzzle 2: 1 press, levels 3, problem level 3: solved by search, 2 solutions\n"),
        std::string::npos);

    result = RunCli(dir.path(), {"--summary", "--max-solutions", "5", "-"}, set);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 6u);
    std::istringstream level3(lines[4]);
    std::vector<std::string> fields;
    for (std::string word; level3 >> word;) fields.push_back(word);
    EXPECT_EQ(fields, (std::vector<std::string>{"3", "0", "1", "0", "0", "0", "0", "1", "2"}));
}

// A stop in a search whose record fails: the loss is reported, the stop
// message counts the solutions actually recorded, and the exit status says
// the record is incomplete.
TEST_F(CliTest, AStoppedSearchWithLossesExitsWithThree) {
    std::filesystem::create_directory(Path("kaito-folder"));
    const std::string failed(msg::kRecordOpenFailed);
    // Solutions that cannot be written still count towards the limit: the search stops after
    // finding 3 and reports 3 lost and 0 recorded. Otherwise it would run on through all the
    // puzzle's solutions.
    const auto result =
        RunCli(dir.path(), {"--json", "--record", "kaito-folder", "--max-solutions", "3", "-"},
               std::string(testing::kManySolutionsPuzzle) + "\n");
    EXPECT_EQ(result.exitCode, 3);
    const auto presses = JsonLines(result.out);
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].value("messages", Json()),
              Messages({msg::kVeryHard, msg::kFinalProgram, failed,
                        "解答記録ファイルに記録できなかった解が 3 個あります。",
                        "探索を中止しました。記録した解は 0 個です。"}));
    EXPECT_EQ(Lines(result.err),
              (std::vector<std::string>{"kaito-folder: " + failed,
                                        "kaito-folder: 3 solutions could not be recorded"}));
}

// Ctrl+C in the middle of a long run: the search under way stops, no other
// puzzle starts, the output is complete up to there and the record holds
// exactly the solutions reported, in whole blocks; exit status 130. SIGTERM
// (kill's default) ends the run alike, with 143.
struct StopSignal {
    // The signal to send and the exit status it has to lead to, by the shell's convention of 128
    // plus the number: SIGINT is 2 and gives 130, SIGTERM is 15 and gives 143.
    int number;
    int exitCode;
};
struct InterruptTest : CliTest, ::testing::WithParamInterface<StopSignal> {};

INSTANTIATE_TEST_SUITE_P(SigintAndSigterm, InterruptTest,
                         ::testing::Values(StopSignal{SIGINT, 130}, StopSignal{SIGTERM, 143}),
                         [](const auto& info) { return info.param.number == SIGINT ? "Sigint" : "Sigterm"; });

TEST_P(InterruptTest, EndsTheRunCleanly) {
    // Enough copies for the run to be still busy when the signal comes. Checks below fail the test
    // if the program ended earlier or got through all of them.
    constexpr int kCopies = 30;
    std::string set;
    for (int n = 0; n < kCopies; ++n) set += std::string(testing::kVeryManySolutionsPuzzle) + "\n";
    testing::WriteFile(Path("set.txt"), set);
    // StartCli, unlike RunCli, does not change the folder, so the files are all given by Path.
    const std::string record = Path("kaito.txt"), out = Path("out.csv"), err = Path("err.txt");

    // The signal has to reach vexa-cli itself, so the test needs its pid and starts it directly,
    // without a shell.
    const pid_t pid = testing::StartCli({"--csv", "--record", record, Path("set.txt")}, out, err);
    ASSERT_GT(pid, 0);

    // Interrupt once the first puzzle is done and the second is being
    // recorded.
    int status = 0;
    // The record gets this long only when all solutions of the first puzzle and 1000 of the second
    // are in it, so the signal arrives in the middle of the second search or later, not between
    // start and first result.
    const auto interruptAt =
        static_cast<std::uintmax_t>(testing::kVeryManySolutionsCount + 1000) * kBlockBytes;
    const pid_t ended = testing::WaitForFileSize(pid, record, interruptAt, status);
    // 0 means the child had not ended. Any other answer means waitpid has already reaped it or
    // failed, and the pid must then not be signalled.
    ASSERT_EQ(ended, 0) << "vexa-cli ended before it was interrupted";
    ASSERT_EQ(::kill(pid, GetParam().number), 0);
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // The program has to catch the signal and exit by itself. Being killed by it would also look
    // like 130 in a shell, but WIFEXITED tells the two apart.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), GetParam().exitCode);
    EXPECT_EQ(testing::ReadFile(err), "vexa-cli: interrupted\n");

    const std::string csv = testing::ReadFile(out);
    ASSERT_FALSE(csv.empty());
    EXPECT_EQ(csv.back(), '\n');
    const auto lines = Lines(csv);
    // At least the heading, the finished first puzzle and the stopped one. A run that finished
    // would have a line for each of the 30 copies and the heading, 31 in all.
    ASSERT_GE(lines.size(), 3u);
    ASSERT_LT(lines.size(), static_cast<std::size_t>(kCopies) + 1) << "the whole run went through";
    EXPECT_EQ(lines[0], "puzzle,givens,presses,levels,problem_level,outcome,solutions,overflow_row");
    std::int64_t reported = 0;
    for (std::size_t n = 1; n < lines.size(); ++n) {
        const auto fields = CsvFields(lines[n]);
        ASSERT_EQ(fields.size(), 8u) << lines[n];
        // Only the last line may be the stopped search. The ones before it must be solved with
        // their full count, so the signal cut off no finished puzzle and no new one was started
        // after it.
        const bool last = n + 1 == lines.size();
        EXPECT_EQ(fields[5], last ? "stopped" : "solved") << lines[n];
        if (!last) {
            EXPECT_EQ(fields[6], std::to_string(testing::kVeryManySolutionsCount));
        }
        if (!fields[6].empty()) reported += std::stoll(fields[6]);
    }
    const std::string written = testing::ReadFile(record);
    EXPECT_EQ(written.size() % kBlockBytes, 0u);
    // The sum of the reported counts has to equal the blocks in the file: a solution written but
    // not reported, or the other way round, would break this.
    EXPECT_EQ(static_cast<std::int64_t>(written.size() / kBlockBytes), reported);
    EXPECT_GT(reported, 0);
    // A block ends with the newline of its ninth row and a blank line, so the last solution was
    // written out to its end.
    EXPECT_EQ(written.substr(written.size() - 2), "\n\n");
}

// --no-row-limit searches the puzzles whose row has more than 2500
// fillings, which the search otherwise gives up on: every solution, in
// ascending order, in the record's format; several jobs give the same.
TEST_F(CliTest, NoRowLimitSearchesWhatTheLimitGivesUpOn) {
    const auto overflowing = testing::ReadPuzzleLines("row_limit_overflows.txt");
    ASSERT_GE(overflowing.size(), 3u);
    // Three with one solution, and the last line, with 2832.
    const std::vector<std::string> puzzles = {overflowing[0], overflowing[40], overflowing[70],
                                              overflowing.back()};
    std::string set;
    for (const std::string& puzzle : puzzles) set += puzzle + "\n";
    testing::WriteFile(Path("set.txt"), set);

    // Shows first that the limit does stop all four puzzles; without that, the second run would
    // prove nothing about the option.
    const auto limited = RunCli(dir.path(), {"--csv", "set.txt"});
    ASSERT_EQ(limited.exitCode, 0) << limited.err;
    const std::vector<std::string> limitedLines = Lines(limited.out);
    ASSERT_EQ(limitedLines.size(), puzzles.size() + 1);
    for (std::size_t n = 1; n < limitedLines.size(); ++n) {
        EXPECT_EQ(CsvFields(limitedLines[n])[5], "overflow") << limitedLines[n];
    }

    const auto searched = RunCli(dir.path(), {"--csv", "--no-row-limit", "set.txt"});
    ASSERT_EQ(searched.exitCode, 0) << searched.err;
    const std::vector<std::string> lines = Lines(searched.out);
    ASSERT_EQ(lines.size(), puzzles.size() + 1);
    // The expected record is built by a separate solver: the sorted solutions of each puzzle,
    // puzzle after puzzle in the order of the file. Comparing whole texts checks the order and the
    // format as well as the set of solutions.
    std::string expected;
    for (std::size_t n = 0; n < puzzles.size(); ++n) {
        const std::vector<std::string> solutions = testing::ReferenceSolver(puzzles[n]).SortedSolutions();
        ASSERT_FALSE(solutions.empty());
        const std::vector<std::string> fields = CsvFields(lines[n + 1]);
        EXPECT_EQ(fields[5], "solved") << lines[n + 1];
        EXPECT_EQ(fields[6], std::to_string(solutions.size())) << lines[n + 1];
        EXPECT_EQ(fields[7], "") << lines[n + 1];
        for (const std::string& solution : solutions) expected += RecordBlock(solution);
    }
    // Kept as a copy because the run with several jobs empties and rewrites the same file.
    const std::string record = Record();
    EXPECT_EQ(record, expected);

    // Batches of one puzzle spread the four over two jobs, which may finish out of turn; output
    // and record still have to come in the order of the file.
    const auto jobs =
        RunCli(dir.path(), {"--csv", "--no-row-limit", "--jobs", "2", "--batch-size", "1", "set.txt"});
    EXPECT_EQ(jobs.exitCode, 0) << jobs.err;
    EXPECT_EQ(jobs.out, searched.out);
    EXPECT_EQ(Record(), record);

    // New puzzles are always graded with the limit.
    EXPECT_EQ(RunCli(dir.path(), {"--no-row-limit", "--generate", "1", "--level", "0"}).exitCode, 2);
}

}  // namespace
}  // namespace vexa
