#include "record/record_signals.h"

#include <cerrno>
#include <csignal>

#include "record/solution_record.h"

namespace vexa {
namespace {

void WriteRecordThenEnd(int signal) {
    const int savedErrno = errno;
    WriteRecordThenEndBy(signal);
    errno = savedErrno;
}

}  // namespace

void WriteRecordThenEndBy(int signal) {
    if (!SolutionRecord::WriteBufferOnSignal(signal)) return;
    // The signal is blocked while its handler runs: raised now, it ends the
    // program, by its own action, once the handler returns.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void WriteRecordBeforeEndingOn(std::initializer_list<int> signalNumbers) {
    for (const int signal : signalNumbers) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = WriteRecordThenEnd;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(signal, &action, nullptr);
    }
}

}  // namespace vexa
