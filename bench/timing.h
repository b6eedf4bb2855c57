#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string_view>
#include <vector>

#include "cli/puzzle_driver.h"
#include "engine/engine.h"

namespace vexa::bench {

using Clock = std::chrono::steady_clock;

inline double MicrosecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Median, 99th percentile and maximum of a list of times.
struct Spread {
    double median = 0, p99 = 0, max = 0;
};
inline Spread SpreadOf(std::vector<double> times) {
    if (times.empty()) return {};
    std::sort(times.begin(), times.end());
    const auto at = [&](double q) { return times[static_cast<std::size_t>(q * (times.size() - 1) + 0.5)]; };
    return {at(0.5), at(0.99), times.back()};
}

// Times each press as it happens, and inside a level-3 press the search
// alone: from the message that announces it to the result message that
// follows it (or the message of a search stopped at a solution limit).
class PressTimer : public cli::PressObserver {
   public:
    std::vector<double> deductionPress;  // presses that ended at level 0, 1 or 2
    std::vector<double> search;          // level-3 searches
    std::int64_t presses = 0;
    std::array<std::int64_t, 4> pressesAtLevel{};
    std::int64_t otherPresses = 0;  // a full grid, or a refused number

    void BeginPress(int, int) override {
        ++presses;
        m_pressStart = Clock::now();
    }
    void OnMessage(const MessageNote& message) override {
        if (message.id == MessageId::FinalProgram) m_searchStart = Clock::now();
        if (message.id == MessageId::Done || message.id == MessageId::Impossible ||
            message.id == MessageId::SearchStopped)
            search.push_back(MicrosecondsSince(m_searchStart));
    }
    template <typename AnyEngine>
    void EndPressOf(const AnyEngine& engine) {
        const double micros = MicrosecondsSince(m_pressStart);
        const PressResult& press = engine.lastPress();
        if (press.end == PressResult::End::Deduced) {
            deductionPress.push_back(micros);
            ++pressesAtLevel[engine.solveLevel()];
        } else if (press.end == PressResult::End::Searched) {
            ++pressesAtLevel[3];
        } else {
            ++otherPresses;
        }
    }
    void EndPress(const Engine& engine) override { EndPressOf(engine); }

   private:
    Clock::time_point m_pressStart;
    Clock::time_point m_searchStart;
};

}  // namespace vexa::bench
