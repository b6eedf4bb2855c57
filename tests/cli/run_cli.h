#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace vexa::testing {

struct CliResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char ch : text) {
        if (ch == '\'') {
            quoted += "'\\''";
        } else {
            quoted += ch;
        }
    }
    return quoted + "'";
}

// Runs vexa-cli in `workDir` with `args`, feeding `input` on standard input.
// Standard output goes to `outPath` when one is given (then `out` is empty).
// The language variables are cleared, so the output is the Japanese one
// whatever the desktop running the tests; `environment` ("NAME=value"
// entries) sets some for a test.
inline CliResult RunCli(const std::string& workDir, const std::vector<std::string>& args,
                        const std::string& input = "", const std::string& outPath = "",
                        const std::vector<std::string>& environment = {}) {
    const std::string in = workDir + "/.stdin", err = workDir + "/.stderr";
    const std::string out = outPath.empty() ? workDir + "/.stdout" : outPath;
    WriteFile(in, input);
    std::string command =
        "cd " + ShellQuote(workDir) + " && env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG";
    for (const std::string& variable : environment) command += " " + ShellQuote(variable);
    command += " " + ShellQuote(VEXA_CLI_PATH);
    for (const std::string& arg : args) command += " " + ShellQuote(arg);
    command += " < " + ShellQuote(in) + " > " + ShellQuote(out) + " 2> " + ShellQuote(err);
    const int status = std::system(command.c_str());
    CliResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (outPath.empty()) result.out = ReadFile(out);
    result.err = ReadFile(err);
    return result;
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace vexa::testing
