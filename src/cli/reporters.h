#pragma once

#include "cli/message_language.h"
#include "cli/output.h"
#include "cli/puzzle_driver.h"

namespace vexa::cli {

// Observes a run of puzzles and writes what a user asked to see.
// A run in batches has one reporter per batch and one for the run: the
// batch's reports its puzzles, the run's writes what goes before and after
// them and takes in each batch's totals, in order.
class RunReporter : public PressObserver {
   public:
    virtual void BeginRun() {}
    virtual void BeginPuzzle(int puzzleNumber, PuzzleOrigin origin) = 0;
    virtual void EndPuzzle(int puzzleNumber, const PuzzleOutcome& outcome, const Engine& engine) = 0;
    // Takes in what a reporter of the same kind gathered over a batch.
    virtual void Absorb(const RunReporter& /*batch*/) {}
    virtual void EndRun() {}
};

// One JSON object per press, one line each.
class JsonReporter final : public RunReporter {
   public:
    explicit JsonReporter(Output& out) : m_out(out) {}
    void BeginPuzzle(int, PuzzleOrigin) override {}
    void BeginPress(int puzzleNumber, int press) override;
    void OnMessage(const MessageNote& message) override;
    void EndPress(const Engine& engine) override;
    void EndPuzzle(int, const PuzzleOutcome&, const Engine&) override {}

   private:
    Output& m_out;
    bool m_firstMessage = true;
};

// For people: messages as they occur, then per puzzle the final grid and a
// one-line summary.
class TextReporter final : public RunReporter {
   public:
    // Engine messages are written in `language` (see message_language.h).
    TextReporter(Output& out, const PuzzleSet& set, Language language = Language::Japanese)
        : m_out(out), m_set(set), m_language(language) {}
    void BeginPuzzle(int puzzleNumber, PuzzleOrigin origin) override;
    void BeginPress(int, int) override {}
    void OnMessage(const MessageNote& message) override;
    void EndPress(const Engine&) override {}
    void EndPuzzle(int puzzleNumber, const PuzzleOutcome& outcome, const Engine& engine) override;

   private:
    Output& m_out;
    const PuzzleSet& m_set;
    Language m_language;
};

}  // namespace vexa::cli
