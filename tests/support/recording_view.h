#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "presentation/dialog_view.h"
#include "presentation/message_texts.h"

namespace vexa::testing {

// A dialog without a window that keeps the boxes' texts and a fingerprint of
// every call the engine made to it, in order. Two engines that made the same
// calls with the same texts have equal fingerprints; a search may make
// millions of calls, so the calls themselves are not kept.
class RecordingView final : public DialogView {
   public:
    std::array<std::string, 81> cellTexts;
    std::array<std::string, 2> levelTexts{"0", "0"};
    std::vector<std::string> messages;
    std::uint64_t callCount = 0;
    std::uint64_t fingerprint = 14695981039346656037ull;  // FNV-1a offset basis
    // When not 0, the search is told to stop once it has found this many
    // solutions. Polls are not noted: when they come between solutions
    // depends on how the search walks.
    std::int64_t stopAtSolution = 0;

    void SetCellText(int cell, std::string_view text) override {
        Note('c', cell, text);
        cellTexts[cell] = std::string(text);
    }
    void SetLevelText(LevelBox box, std::string_view text) override {
        const int index = box == LevelBox::Solve ? 0 : 1;
        Note('l', index, text);
        levelTexts[index] = std::string(text);
    }
    std::string_view GetCellText(int cell) override {
        Note('g', cell, {});
        return cellTexts[cell];
    }
    // Noted as the Japanese text the user reads.
    void ShowMessage(const MessageNote& message) override {
        const MessageText text = ComposeMessage(message, Language::Japanese);
        Note('m', 0, text.view());
        messages.emplace_back(text.view());
    }
    void RequestRepaint() override { Note('r', 0, {}); }
    void FocusCell(int cell) override { Note('f', cell, {}); }
    SearchCommand PollSearch(const SearchProgress& progress) override {
        return stopAtSolution > 0 && progress.solutions >= stopAtSolution ? SearchCommand::Stop
                                                                          : SearchCommand::Continue;
    }

    // Types an 81-character puzzle ('1'-'9' given, anything else empty).
    void Type(std::string_view puzzle) {
        for (int k = 0; k < 81; ++k) {
            const char ch = puzzle[k];
            cellTexts[k] = (ch >= '1' && ch <= '9') ? std::string(1, ch) : std::string();
        }
    }

   private:
    void Mix(unsigned char byte) {
        fingerprint ^= byte;
        fingerprint *= 1099511628211ull;  // FNV-1a prime
    }
    void Note(char kind, int index, std::string_view text) {
        ++callCount;
        Mix(static_cast<unsigned char>(kind));
        Mix(static_cast<unsigned char>(index));
        for (const char ch : text) Mix(static_cast<unsigned char>(ch));
        Mix(0xFF);  // end of call: no text is a prefix of the next call
    }
};

}  // namespace vexa::testing
