#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace vexa {

// What the engine has to tell the user, as identifiers: a front end gives
// each its text in its own language (the presentation library's table).
enum class MessageId : std::uint8_t {
    AllEntered,           // every cell was filled: nothing to do
    OutOfRange,           // a cell held a number outside 0..9
    VeryHard,             // the first announcement of the search of level 3
    FinalProgram,         // the second one
    Done,                 // the search found at least one solution
    Impossible,           // it found none, or a row overflowed
    PatternOverflow,      // a row had too many fillings to start the search
    RecordOpenFailed,     // the solution record could not be opened or written
    UnrecordedSolutions,  // `number`: solutions the record could not take
    SearchStopped,        // `number`: solutions recorded before the stop
    DiskNearlyFull,       // `number`: solutions recorded before the search stopped to spare the disk
};

// One message with the number it carries (0 where it carries none).
struct MessageNote {
    MessageId id;
    std::int64_t number = 0;
    friend bool operator==(const MessageNote&, const MessageNote&) = default;
};

// The messages of one press, in the order they are to be shown; fixed
// storage, so that a press allocates nothing.
class MessageList {
   public:
    static constexpr int kCapacity = 4;

    void Clear() { m_count = 0; }
    void Add(MessageNote note) {
        if (m_count < kCapacity) m_notes[static_cast<std::size_t>(m_count++)] = note;
    }
    const MessageNote* begin() const { return m_notes.data(); }
    const MessageNote* end() const { return m_notes.data() + m_count; }
    int size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    const MessageNote& operator[](int i) const { return m_notes[static_cast<std::size_t>(i)]; }
    // The same messages; what lies past them does not count.
    friend bool operator==(const MessageList& a, const MessageList& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

   private:
    std::array<MessageNote, kCapacity> m_notes{};
    int m_count = 0;
};

}  // namespace vexa
