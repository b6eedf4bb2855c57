// The language of vexa-cli's readable output: chosen from the environment
// as the dialog chooses, overridden by --lang, and never for --json.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>

#include "cli/json_output.h"
#include "cli/message_language.h"
#include "cli/run_cli.h"
#include "presentation/box_text.h"
#include "presentation/message_texts.h"
#include "support/boards.h"

namespace vexa {
namespace {

// The language part of a name must match as a whole: "jam" begins with "ja" yet gives English, so
// a plain prefix test would fail here. Territory and encoding don't matter, as "ja", "ja_JP.UTF-8"
// and "ja_JP.eucJP" agree. Names that state no language (empty, "C", "POSIX") fall to Japanese.
TEST(CliLanguageTest, LocaleNamesGiveJapaneseForJapaneseOrNoneAndEnglishOtherwise) {
    const std::map<std::string, Language> cases = {
        {"", Language::Japanese},
        {"C", Language::Japanese},
        {"C.UTF-8", Language::Japanese},
        {"POSIX", Language::Japanese},
        {"ja", Language::Japanese},
        {"ja_JP.UTF-8", Language::Japanese},
        {"ja_JP.eucJP", Language::Japanese},
        {"en", Language::English},
        {"en_US.UTF-8", Language::English},
        {"de_DE@euro", Language::English},
        {"jam", Language::English},  // Jamaican Creole is not Japanese
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(cli::LanguageForLocaleName(name), expected) << name;
    // Unlike a locale name, an unknown language code has no fallback: "fr" gives nullopt, so the
    // caller can refuse it.
    EXPECT_EQ(cli::ParseLanguage("ja"), Language::Japanese);
    EXPECT_EQ(cli::ParseLanguage("en"), Language::English);
    EXPECT_EQ(cli::ParseLanguage("fr"), std::nullopt);
}

// Sets the four language variables for the scope, then restores them.
class Environment {
   public:
    // All four variables are cleared before the given ones are set, so a case sees only its own
    // values and not those of the machine running the test.
    explicit Environment(const std::map<std::string, std::string>& values) {
        for (const char* name : kNames) {
            const char* old = std::getenv(name);
            // Copied into a string before unsetenv, which may invalidate the pointer from getenv.
            // An unset variable gets no entry, while one set to "" is saved as an empty string.
            if (old != nullptr) m_saved[name] = old;
            unsetenv(name);
        }
        for (const auto& [name, value] : values) setenv(name.c_str(), value.c_str(), 1);
    }
    ~Environment() {
        for (const char* name : kNames) {
            const auto saved = m_saved.find(name);
            // No entry means the variable was unset before, so it is removed again; setting it to
            // "" would leave a different environment.
            if (saved == m_saved.end()) {
                unsetenv(name);
            } else {
                setenv(name, saved->second.c_str(), 1);
            }
        }
    }
    // A copy would restore the variables a second time, when its own scope ends.
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

   private:
    // Only these names are saved and restored. A case that set another variable would leak it into
    // later tests.
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::map<std::string, std::string> m_saved;
};

// LANGUAGE outranks LC_ALL, then LC_MESSAGES, then LANG. With LC_ALL=ja_JP.UTF-8 and
// LANGUAGE=en_GB:ja the first entry, en_GB, decides for English; an empty LANGUAGE leaves the
// choice to LANG.
TEST(CliLanguageTest, TheEnvironmentIsReadInTheUsualOrder) {
    struct Case {
        std::map<std::string, std::string> variables;
        Language expected;
    };
    const Case cases[] = {
        {{}, Language::Japanese},
        {{{"LANG", "C"}}, Language::Japanese},
        {{{"LANG", "en_US.UTF-8"}}, Language::English},
        {{{"LANG", "ja_JP.UTF-8"}}, Language::Japanese},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, Language::Japanese},
        {{{"LC_MESSAGES", "ja_JP.UTF-8"}, {"LC_ALL", "de_DE.UTF-8"}}, Language::English},
        {{{"LC_ALL", "ja_JP.UTF-8"}, {"LANGUAGE", "en_GB:ja"}}, Language::English},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "ja:en"}}, Language::Japanese},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", ":ja"}}, Language::Japanese},  // empty entries skipped
        {{{"LANG", "ja_JP.UTF-8"}, {"LANGUAGE", ""}}, Language::Japanese},
    };
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so the previous environment is back before the next case
        // starts.
        const Environment environment(c.variables);
        std::string shown;
        for (const auto& [name, value] : c.variables) shown += name + "=" + value + " ";
        EXPECT_EQ(cli::LanguageFromEnvironment(), c.expected) << shown;
    }
}

TEST(CliLanguageTest, TheProgramsReadableOutputFollowsTheLanguageAndJsonStaysJapanese) {
    struct Case {
        // Entries have the form NAME=value and are handed to RunCli for that run.
        std::vector<std::string> environment;
        std::vector<std::string> args;
        std::string expected;  // in the text output; empty for --json
    };
    const std::string japanese = "  message: " + std::string(msg::kVeryHard) + "\n";
    // Spelled out, so a change to the English wording fails the test; the Japanese line follows
    // the msg constant.
    const std::string english = "  message: This is a very hard puzzle.\n";
    const Case cases[] = {
        {{}, {"-"}, japanese},
        {{"LANG=en_US.UTF-8"}, {"-"}, english},
        {{"LANG=ja_JP.UTF-8"}, {"-"}, japanese},
        {{"LANG=en_US.UTF-8", "LANGUAGE=ja"}, {"-"}, japanese},
        {{"LANG=en_US.UTF-8"}, {"--lang", "ja", "-"}, japanese},
        {{"LANG=C"}, {"--lang", "en", "-"}, english},
        {{"LANG=en_US.UTF-8"}, {"--json", "-"}, ""},
        {{}, {"--json", "--lang", "en", "-"}, ""},
    };
    // Both --json cases share this list: neither LANG=en_US.UTF-8 nor --lang en may change it.
    const testing::Json japaneseMessages =
        testing::Messages({msg::kVeryHard, msg::kFinalProgram, msg::kDone});
    const testing::TempDir dir;
    for (const Case& c : cases) {
        const auto result =
            testing::RunCli(dir.path(), c.args, testing::TwoSolutionPuzzle() + "\n", "", c.environment);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        // An empty expected string selects the JSON check; searching the text for it would succeed
        // on any output.
        if (c.expected.empty()) {
            const auto presses = testing::JsonLines(result.out);
            ASSERT_EQ(presses.size(), 1u) << result.out;
            EXPECT_EQ(presses[0].value("messages", testing::Json()), japaneseMessages)
                << ::testing::PrintToString(c.environment);
        } else {
            EXPECT_NE(result.out.find(c.expected), std::string::npos) << result.out;
        }
    }
    // Nothing but ja and en.
    const auto result =
        testing::RunCli(dir.path(), {"--lang", "fr", "-"}, testing::TwoSolutionPuzzle() + "\n");
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.err.find("--lang"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace vexa
