#include "record/record_signals.h"

#include <cerrno>
#include <csignal>

#include "record/solution_record.h"

namespace vexa {

void WriteRecordThenEndBy(int signal) {
    const int savedErrno = errno;
    if (SolutionRecord::WriteBufferOnSignal(signal)) {
        // The signal is blocked while its handler runs: raised now, it ends
        // the program, by its own action, once the handler returns.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
    errno = savedErrno;
}

void HandleUnlessIgnored(int signal, void (*handler)(int)) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

void WriteRecordBeforeEndingOn(std::initializer_list<int> signalNumbers) {
    for (const int signal : signalNumbers) HandleUnlessIgnored(signal, WriteRecordThenEndBy);
}

}  // namespace vexa
