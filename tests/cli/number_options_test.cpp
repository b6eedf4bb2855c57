// The numeric options of vexa-cli read alike: plain decimal digits only,
// leading zeros decimal, and one line saying what is wrong with anything else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/run_cli.h"
#include "support/boards.h"

namespace vexa {
namespace {

using testing::Lines;
using testing::RunCli;

// Follows the option and its text in the error line of --presses, --max-solutions and --generate,
// both for malformed text and for zero.
constexpr const char* kCount = "is not a whole number of 1 or more";
// The limit is the largest signed 64-bit value, 2^63 - 1, so the table's 9223372036854775808 is
// the first number past it.
constexpr const char* kTooLarge = "is too large (at most 9223372036854775807)";

// One row of the table below. An empty message in refusedDigits stands for the row's own refusal,
// which the loop fills in.
struct NumberOption {
    std::string name;
    std::vector<std::string> rest;  // the rest of a run the option can stand in
    std::string refusal;            // what it says of malformed text
    // Digits it refuses, each with what it says of them.
    std::vector<std::pair<std::string, std::string>> refusedDigits;
};

TEST(NumberOptionsTest, AnythingButAPlainWholeNumberInRangeIsRefusedWithOneLine) {
    testing::TempDir dir;
    // "-" makes the run take its puzzle from the input handed to RunCli.
    const std::vector<std::string> analyse = {"-"};
    const std::vector<std::string> generate = {"--generate", "1", "--level", "0"};
    // Beyond the unsigned 64-bit range too, so no 64-bit type can hold it before the range is
    // checked.
    const std::string huge = "99999999999999999999999";
    // The bounds are tried one step outside, such as 257 for --jobs or 16 and 82 for --givens-max.
    // 18446744073709551616 is 2^64, which would wrap to 0 in unsigned 64-bit arithmetic. Zero is
    // missing from the --seed and --level rows because it is in their range.
    const NumberOption options[] = {
        {"--presses",
         analyse,
         kCount,
         {{"0", kCount}, {"00", kCount}, {"9223372036854775808", kTooLarge}, {huge, kTooLarge}}},
        {"--max-solutions",
         analyse,
         kCount,
         {{"0", kCount}, {"9223372036854775808", kTooLarge}, {"18446744073709551616", kTooLarge}}},
        {"--generate",
         {"--level", "0"},
         kCount,
         {{"0", kCount}, {"9223372036854775808", kTooLarge}, {huge, kTooLarge}}},
        {"--jobs",
         analyse,
         "is not a whole number from 1 to 256",
         {{"0", ""}, {"257", ""}, {"9223372036854775808", ""}}},
        {"--seed",
         generate,
         "is not a whole number from 0 to 18446744073709551615",
         {{"18446744073709551616", ""}, {huge, ""}}},
        {"--level",
         {"--generate", "1"},
         "is not a whole number from 0 to 3",
         {{"4", ""}, {"9223372036854775808", ""}}},
        {"--givens-max",
         generate,
         "is not a whole number from 17 to 81",
         {{"16", ""}, {"82", ""}, {"0", ""}}},
    };
    // Signs, spaces, prefixes, points, exponents, letters, other digits and
    // nothing at all.
    const std::string malformed[] = {"-1",
                                     "+3",
                                     " 3",
                                     "3 ",
                                     "0x2",
                                     "0b1",
                                     "1.5",
                                     "1e3",
                                     "three",
                                     "3abc",
                                     "\xd9\xa3" /* ARABIC-INDIC DIGIT THREE */,
                                     ""};
    for (const NumberOption& option : options) {
        // A copy, since the malformed texts are added to it and empty messages are replaced in it.
        std::vector<std::pair<std::string, std::string>> cases = option.refusedDigits;
        for (const std::string& text : malformed) cases.emplace_back(text, option.refusal);
        for (auto& [text, says] : cases) {
            // Options with one message for all bad text leave it empty: --jobs 257 is expected to
            // say "is not a whole number from 1 to 256".
            if (says.empty()) says = option.refusal;
            std::vector<std::string> args = {option.name, text};
            // The option under test comes first with its text; its row's rest leaves that option
            // out, so it is given only once.
            args.insert(args.end(), option.rest.begin(), option.rest.end());
            const auto result = RunCli(dir.path(), args, std::string(testing::kLadderPuzzle) + "\n");
            const std::string trace = option.name + " '" + text + "'";
            EXPECT_EQ(result.exitCode, 2) << trace;
            EXPECT_EQ(result.out, "") << trace;
            // For the empty text two spaces stand between the colon and the message, as the text
            // between them is empty.
            EXPECT_EQ(result.err,
                      option.name + ": " + text + " " + says + "\nRun with --help for more information.\n")
                << trace;
        }
    }
    // The runs share one folder, so a single check at the end shows that none of them left the
    // default record behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "kaito.txt"));
}

// Leading zeros are decimal, as everywhere else: "010" is ten, not eight.
TEST(NumberOptionsTest, PlainDigitsAreReadInDecimal) {
    testing::TempDir dir;
    const std::string ladder = std::string(testing::kLadderPuzzle) + "\n";
    // Gives the row after the CSV header for a single puzzle. With any other number of lines it
    // gives the whole output, so a comparison then covers the header and all rows.
    const auto csvLine = [&](const std::vector<std::string>& args, const std::string& input) {
        std::vector<std::string> all = {"--csv"};
        all.insert(all.end(), args.begin(), args.end());
        all.push_back("-");
        const auto result = RunCli(dir.path(), all, input);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        const auto lines = Lines(result.out);
        return lines.size() == 2 ? lines[1] : result.out;
    };
    // The third field is the number of presses made: 10, where an octal reading would stop at 8.
    EXPECT_EQ(csvLine({"--presses", "010"}, ladder), "1,17,10,0 0 0 0 0 1 0 2 0 0,2,press-limit,,");
    // The largest limit is never reached, so the row equals that of a run without one. The text
    // has 22 characters, so its length alone must not count as too large.
    EXPECT_EQ(csvLine({"--presses", "0009223372036854775807"}, ladder), csvLine({}, ladder));
    const std::string many = std::string(testing::kManySolutionsPuzzle) + "\n";
    // The search stops at its tenth solution; read as octal, the count would be 8.
    EXPECT_EQ(csvLine({"--max-solutions", "010"}, many), "1,34,1,3,3,stopped,10,");
    EXPECT_EQ(csvLine({"--max-solutions", "9223372036854775807"}, many), csvLine({}, many));
    // Two puzzles give three lines, so the whole reports are compared, including the order of the
    // rows from two jobs.
    EXPECT_EQ(csvLine({"--jobs", "02", "--batch-size", "01"}, ladder + ladder), csvLine({}, ladder + ladder));

    const auto generated = [&](const std::vector<std::string>& args) {
        const auto result = RunCli(dir.path(), args);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return result.out;
    };
    EXPECT_EQ(Lines(generated({"--generate", "010", "--level", "0"})).size(), 10u);
    // The fixed seed makes the two runs comparable. An octal "030" would be 24 givens, not 30.
    EXPECT_EQ(generated({"--generate", "2", "--level", "01", "--seed", "010", "--givens-max", "030"}),
              generated({"--generate", "2", "--level", "1", "--seed", "10", "--givens-max", "30"}));
    // The equality above would also hold if the seed had no effect; a different result for seed 8
    // rules that out, along with an octal "010".
    EXPECT_NE(generated({"--generate", "2", "--level", "1", "--seed", "010"}),
              generated({"--generate", "2", "--level", "1", "--seed", "8"}));
}

}  // namespace
}  // namespace vexa
