#pragma once

#include <initializer_list>

namespace vexa {

// A signal that ends the program must not take with it the solutions a
// search keeps in its record's buffer (SolutionRecord::SetBuffered): these
// write the buffer's whole blocks first, then end the program as the
// signal's own action would.

// For a handler of the program's own that is about to end it: writes the
// buffer and ends the program by `signal`, now or, when the search's
// thread is writing the buffer just then, as soon as it has. Returns only
// in that case, and then the handler must return too. Async-signal-safe,
// and errno is as it found it when it returns.
void WriteRecordThenEndBy(int signal);

// Installs `handler` for `signal` unless the program started with the
// signal ignored (a script's background job ignores SIGINT, say, and keeps
// doing so).
void HandleUnlessIgnored(int signal, void (*handler)(int));

// Installs WriteRecordThenEndBy as the handler of each of `signalNumbers`,
// unless ignored.
void WriteRecordBeforeEndingOn(std::initializer_list<int> signalNumbers);

}  // namespace vexa
