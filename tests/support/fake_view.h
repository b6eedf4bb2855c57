#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "presentation/dialog_view.h"
#include "presentation/message_texts.h"

namespace vexa::testing {

// A dialog without a window that remembers everything the engine did to it.
class FakeView final : public DialogView {
   public:
    std::array<std::string, 81> cellTexts;
    std::string solveLevelText = "0";
    std::string problemLevelText = "0";
    std::vector<std::string> messages;
    int repaintRequests = 0;
    int focusedCell = -1;
    int cellTextWrites = 0;
    std::vector<SearchProgress> polls;
    // The search is told to stop at the first poll for which this says so.
    std::function<bool(const SearchProgress&)> stopWhen;

    void SetCellText(int cell, std::string_view text) override {
        cellTexts[cell] = std::string(text);
        ++cellTextWrites;
    }
    void SetLevelText(LevelBox box, std::string_view text) override {
        (box == LevelBox::Solve ? solveLevelText : problemLevelText) = std::string(text);
    }
    std::string_view GetCellText(int cell) override { return cellTexts[cell]; }
    // Kept as the Japanese text the user reads.
    void ShowMessage(const MessageNote& message) override {
        const MessageText text = ComposeMessage(message, Language::Japanese);
        messages.emplace_back(text.view());
    }
    void RequestRepaint() override { ++repaintRequests; }
    void FocusCell(int cell) override { focusedCell = cell; }
    SearchCommand PollSearch(const SearchProgress& progress) override {
        polls.push_back(progress);
        return stopWhen && stopWhen(progress) ? SearchCommand::Stop : SearchCommand::Continue;
    }

    // Types an 81-character puzzle ('1'-'9' given, anything else empty).
    void Type(std::string_view puzzle) {
        for (int k = 0; k < 81; ++k) {
            const char ch = puzzle[k];
            cellTexts[k] = (ch >= '1' && ch <= '9') ? std::string(1, ch) : std::string();
        }
    }
};

}  // namespace vexa::testing
