#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace vexa::testing {

// Frees a dialog stuck opening a FIFO: after five seconds, and then every
// second, it opens the other end (`flags`: O_WRONLY | O_NONBLOCK for a
// dialog waiting for a writer, O_RDONLY | O_NONBLOCK for one waiting for a
// reader) and closes it again, which lets a waiting open return (and ends
// reads with end of file). Only a dialog that waits on the FIFO is ever
// freed, so a regression fails on what the dialog showed instead of hanging
// the tests.
class PipeRescuer {
   public:
    PipeRescuer(const QString& path, int flags) : m_path(QFile::encodeName(path)), m_flags(flags) {
        m_thread = std::thread([this] { Run(); });
    }
    ~PipeRescuer() {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    PipeRescuer(const PipeRescuer&) = delete;
    PipeRescuer& operator=(const PipeRescuer&) = delete;

   private:
    void Run() {
        std::unique_lock lock(m_mutex);
        auto patience = std::chrono::seconds(5);
        while (!m_wake.wait_for(lock, patience, [this] { return m_stop; })) {
            const int end = ::open(m_path.constData(), m_flags | O_CLOEXEC);
            if (end >= 0) ::close(end);
            patience = std::chrono::seconds(1);
        }
    }

    QByteArray m_path;
    int m_flags;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;
};

}  // namespace vexa::testing
