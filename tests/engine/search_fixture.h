#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "board/board.h"
#include "reference/literal_search.h"
#include "search/pattern_search.h"
#include "search/solution_record.h"
#include "support/recording_view.h"
#include "support/scratch_dir.h"

namespace vexa::testing {

// One board searched by the fast search and by the literal form side by
// side, each with its own view and solution record in a scratch folder.
class SearchPair {
public:
    explicit SearchPair(const std::string& name)
        : m_dir(ScratchDir() / name),
          fastRecord((std::filesystem::create_directories(m_dir), (m_dir / "fast.txt").string())),
          literalRecord((m_dir / "literal.txt").string()),
          fast(std::make_unique<PatternSearch>(board, fastView, fastRecord)),
          literal(
              std::make_unique<reference::LiteralPatternSearch>(literalBoard, literalView, literalRecord)) {}

    // Both searches see the same board.
    void SyncBoards() { literalBoard = board; }

    Board board;
    Board literalBoard;
    RecordingView fastView;
    RecordingView literalView;

private:
    std::filesystem::path m_dir;

public:
    SolutionRecord fastRecord;
    SolutionRecord literalRecord;
    std::unique_ptr<PatternSearch> fast;
    std::unique_ptr<reference::LiteralPatternSearch> literal;
};

}  // namespace vexa::testing
