#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace vexa::testing {

struct CliResult {
    int exitCode = -1;  // -1 when the program did not exit (a signal ended it)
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
// entries) sets some for a test. The shell execs the program, so that the
// status is the program's own, not a shell's report of a signal as an exit.
inline CliResult RunCli(const std::string& workDir, const std::vector<std::string>& args,
                        const std::string& input = "", const std::string& outPath = "",
                        const std::vector<std::string>& environment = {}) {
    const std::string in = workDir + "/.stdin", err = workDir + "/.stderr";
    const std::string out = outPath.empty() ? workDir + "/.stdout" : outPath;
    WriteFile(in, input);
    std::string command =
        "cd " + ShellQuote(workDir) + " && exec env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG";
    for (const std::string& variable : environment) command += " " + ShellQuote(variable);
    command += " " + ShellQuote(VEXA_CLI_PATH);
    for (const std::string& arg : args) command += " " + ShellQuote(arg);
    command += " < " + ShellQuote(in) + " > " + ShellQuote(out) + " 2> " + ShellQuote(err);
    const int status = std::system(command.c_str());
    CliResult result;
    if (status != -1 && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (outPath.empty()) result.out = ReadFile(out);
    result.err = ReadFile(err);
    return result;
}

// Starts vexa-cli with `args` and returns at once: standard input from
// /dev/null, standard output and error into the files given, SIGINT and
// SIGTERM at their default action even if the process running the tests
// ignores them, so that a test can interrupt the run. `environment`
// ("NAME=value" entries) comes ahead of this process's, so that it wins.
// Returns the child's pid, or -1.
inline pid_t StartCli(const std::vector<std::string>& args, const std::string& outPath,
                      const std::string& errPath, const std::vector<std::string>& environment = {}) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    const std::string program = VEXA_CLI_PATH;
    std::vector<std::string> words = {program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables = environment;
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    for (char** inherited = environ; *inherited != nullptr; ++inherited) envp.push_back(*inherited);
    envp.push_back(nullptr);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, program.c_str(), &files, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    return failed == 0 ? pid : -1;
}

// Waits until the file at `path` is at least `bytes` long or the child has
// ended. Returns waitpid's answer: 0 while the child still runs, its pid
// (with `status` set) once it has ended. A generous bound of two minutes
// keeps a broken program from hanging a test; it is not a measure of speed.
inline pid_t WaitForFileSize(pid_t pid, const std::string& path, std::uintmax_t bytes, int& status) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    const auto size = [&] {
        std::error_code missing;
        const auto length = std::filesystem::file_size(path, missing);
        return missing ? 0 : length;
    };
    pid_t ended = 0;
    while (size() < bytes && std::chrono::steady_clock::now() < giveUp &&
           (ended = ::waitpid(pid, &status, WNOHANG)) == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return ended;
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
