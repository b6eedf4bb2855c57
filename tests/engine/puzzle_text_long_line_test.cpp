// A line longer than any puzzle line breaks the rule at once: the reader
// neither holds it nor reads on, however long it goes (an endless stream).
#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>

#include "formats/puzzle_text.h"
#include "support/boards.h"

namespace vexa {
namespace {

constexpr std::size_t kMost = PuzzleTextReader::kMaxLineBytes;
const std::string kLongLine = "a line of more than 65536 bytes; no puzzle line is that long";

// A stream without end: `head`, then `byte` for ever, a block at a time. It
// counts the bytes it has handed out.
class EndlessBuffer final : public std::streambuf {
   public:
    EndlessBuffer(std::string head, char byte) : m_head(std::move(head)), m_block(4096, byte) {}
    std::size_t given() const { return m_given; }

   protected:
    int_type underflow() override {
        std::string& next = m_headGiven || m_head.empty() ? m_block : m_head;
        m_headGiven = true;
        setg(next.data(), next.data(), next.data() + next.size());
        m_given += next.size();
        return traits_type::to_int_type(next[0]);
    }

   private:
    std::string m_head;
    std::string m_block;
    bool m_headGiven = false;
    std::size_t m_given = 0;
};

TEST(PuzzleTextLongLineTest, AnEndlessLineIsAnErrorAtItsLineOnceTooLong) {
    const std::string ladder(testing::kLadderPuzzle);
    std::string twoRows;
    for (int r = 0; r < 2; ++r) twoRows += ladder.substr(static_cast<std::size_t>(9 * r), 9) + "\n";
    struct Case {
        std::string name;
        std::string head;
        char byte;
        std::size_t puzzles;  // read before the long line
        std::int64_t line;
    };
    const Case cases[] = {
        {"zeros, as /dev/zero", "", '\0', 0, 1},
        {"a title", "", 'T', 0, 1},
        {"a comment after a blank line", "\n", '#', 0, 2},
        {"spaces after a puzzle", ladder + "\n", ' ', 1, 2},
        {"empty marks after a puzzle", ladder + "\r\n", '.', 1, 2},
        {"a grid's third row, not the grid cut short", twoRows, '1', 0, 3},
        {"border lines, folded, are counted", "---\n---\n+---+\n" + ladder + "\n---\n---\n", '-', 1, 7},
    };
    for (const Case& c : cases) {
        EndlessBuffer buffer(c.head, c.byte);
        std::istream in(&buffer);
        PuzzleTextReader reader(in);
        std::size_t puzzles = 0;
        while (reader.Next()) ++puzzles;
        EXPECT_EQ(puzzles, c.puzzles) << c.name;
        ASSERT_TRUE(reader.error()) << c.name;
        EXPECT_EQ(reader.error()->line, c.line) << c.name;
        EXPECT_EQ(reader.error()->what, kLongLine) << c.name;
        EXPECT_FALSE(reader.Next()) << c.name;
        // What was taken of the stream: the head, the line up to the most a
        // line may be, and a chunk or two beyond it.
        EXPECT_LT(buffer.given(), c.head.size() + kMost + 3 * (1u << 14)) << c.name;
    }
}

// The most a line may hold is a puzzle line's limit, borders included; one
// byte more is an error, in a stream and in a pasted text alike.
TEST(PuzzleTextLongLineTest, ALineOfTheMostBytesIsReadAndOneMoreIsNot) {
    const std::string ladder(testing::kLadderPuzzle);
    const std::string before = ladder + "\n# a title\n";
    for (const std::size_t size : {kMost, kMost + 1}) {
        const std::string line = std::string(size - ladder.size(), ' ') + ladder;
        const std::string text = before + line + "\r\n" + ladder + "\n";
        std::istringstream in(text);
        PuzzleTextReader streamed(in);
        PuzzleTextReader pasted(text);
        for (PuzzleTextReader* reader : {&streamed, &pasted}) {
            std::size_t puzzles = 0;
            while (reader->Next()) ++puzzles;
            if (size == kMost) {
                EXPECT_EQ(puzzles, 3u);
                EXPECT_FALSE(reader->error()) << reader->error()->what;
            } else {
                EXPECT_EQ(puzzles, 1u);
                ASSERT_TRUE(reader->error());
                EXPECT_EQ(reader->error()->line, 3);
                EXPECT_EQ(reader->error()->what, kLongLine);
            }
        }
    }
}

}  // namespace
}  // namespace vexa
