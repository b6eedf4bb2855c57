#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "board/board.h"
#include "record/solution_record.h"
#include "reference/naive_search.h"
#include "search/solution_search.h"
#include "support/recording_observer.h"
#include "support/scratch_dir.h"

namespace vexa::testing {

// One board searched by the fast search and by the naive form side by
// side, each with its own observer and solution record in a scratch folder.
class SearchPair {
   public:
    explicit SearchPair(const std::string& name)
        : m_dir(ScratchDir() / name),
          fastRecord((std::filesystem::create_directories(m_dir), (m_dir / "fast.txt").string())),
          naiveRecord((m_dir / "naive.txt").string()),
          fast(std::make_unique<SolutionSearch>(board, fastRecord)),
          naive(std::make_unique<reference::NaivePatternSearch>(naiveBoard, naiveRecord)) {}

    // Both searches see the same board.
    void SyncBoards() { naiveBoard = board; }

    Board board;
    Board naiveBoard;
    RecordingObserver fastObserver;
    RecordingObserver naiveObserver;

   private:
    std::filesystem::path m_dir;

   public:
    SolutionRecord fastRecord;
    SolutionRecord naiveRecord;
    std::unique_ptr<SolutionSearch> fast;
    std::unique_ptr<reference::NaivePatternSearch> naive;
};

}  // namespace vexa::testing
