// 「新しい問題」: a new puzzle of a chosen level, made by the engine's
// generator and typed into the boxes.
#include <QCoreApplication>
#include <QRandomGenerator>

#include "dialog/main_dialog.h"
#include "generator/generator.h"

namespace vexa {

bool MainDialog::newPuzzle(int level) {
    using namespace std::chrono_literals;
    // Generation runs in slices so that the dialog can show its progress and
    // take a stop request; a slice ends between attempts only.
    constexpr auto kSlice = 50ms;
    constexpr auto kOpenAfter = 500ms;

    GeneratorOptions options;
    options.level = level;
    options.seed = QRandomGenerator::global()->generate64();
    PuzzleGenerator generator(options);
    const auto start = PuzzleGenerator::Clock::now();
    std::optional<GeneratedPuzzle> made;
    bool stopped = false;
    m_stopAsked = false;
    while (!made && !stopped) {
        made = generator.Generate(0, PuzzleGenerator::Clock::now() + kSlice);
        const auto elapsed = PuzzleGenerator::Clock::now() - start;
        if (made || elapsed < kOpenAfter) continue;
        if (m_progressWindow == nullptr) {
            OpenProgressWindow();
            m_progressWindow->ShowGenerating(elapsed);
            m_progressWindow->show();
        }
        m_progressWindow->ShowGenerating(elapsed);
        QCoreApplication::processEvents();
        stopped = StopAsked();
    }
    CloseProgressWindow();
    if (EndIfCloseAsked() || !made) return false;

    // As 「初期化」 does, then the givens as if typed: nothing is analysed.
    StepScope step(*this, tr("新しい問題", "undo step"));
    clearBoard();
    for (int k = 0; k < kCellCount; ++k) {
        const int digit = made->puzzle[static_cast<std::size_t>(k)];
        m_cellBoxes[static_cast<std::size_t>(k)]->setText(digit != 0 ? QString::number(digit) : QString());
    }
    return true;
}

}  // namespace vexa
