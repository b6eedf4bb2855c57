// vexa-dialog-bench: a level-3 press in the real dialog (offscreen, every
// message closed at once) against the same press on the engine alone, as
// vexa-cli makes it, interleaved, on a puzzle with many solutions. Prints the
// median of each and their ratio; a figure, never a pass/fail test.
//
//   vexa-dialog-bench [PUZZLE] [RUNS]
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "dialog/app_setup.h"
#include "dialog/main_dialog.h"
#include "engine/engine.h"

namespace {

using Clock = std::chrono::steady_clock;

vexa::Puzzle Parse(const std::string& line) {
    vexa::Puzzle puzzle{};
    for (std::size_t k = 0; k < 81 && k < line.size(); ++k) {
        puzzle[k] = static_cast<std::int8_t>(line[k] >= '1' && line[k] <= '9' ? line[k] - '0' : 0);
    }
    return puzzle;
}

// Presses until the search has run; returns the seconds of that press.
template <typename PressFn, typename EndFn>
double TimeSearchPress(PressFn press, EndFn searched) {
    for (int i = 0; i < 10; ++i) {
        const auto start = Clock::now();
        press();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (searched()) return seconds;
    }
    return -1;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vexa::ConfigureApplication(app);
    const std::string line =
        argc > 1 ? argv[1]
                 : "..45..1781......3....................7.....1...12.35..4.......9.5......7.9.3...2.";
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const vexa::Puzzle puzzle = Parse(line);

    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    // Closes each message box as soon as it is up, as fast as a user never
    // could, noting when each came up and when it was closed: the search
    // runs between the close of the second announcement and the next box.
    QTimer closer;
    std::vector<Clock::time_point> shown, closed;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown.push_back(Clock::now());
            box->button(QMessageBox::Ok)->click();
            closed.push_back(Clock::now());
        }
    });
    closer.start(0);

    std::vector<double> dialogTimes, headlessTimes, dialogSearchTimes, headlessSearchTimes;
    for (int run = 0; run < runs; ++run) {
        {
            vexa::MainDialog dialog;
            dialog.show();
            for (int k = 0; k < 81; ++k) {
                dialog.cellBox(k)->setText(puzzle[k] ? QString::number(puzzle[k]) : QString());
            }
            shown.clear();
            closed.clear();
            dialogTimes.push_back(TimeSearchPress(
                [&] { dialog.analyse(); },
                [&] { return dialog.engine().lastPress().end == vexa::PressResult::End::Searched; }));
            // The two announcements, then the search, then its end's message.
            if (closed.size() >= 2 && shown.size() >= 3) {
                const auto& lastAnnouncementClosed = closed[closed.size() - 2];
                dialogSearchTimes.push_back(
                    std::chrono::duration<double>(shown.back() - lastAnnouncementClosed).count());
            }
        }
        {
            vexa::Engine engine("kaito.txt");
            engine.record().Empty();
            vexa::CellValues values{};
            std::copy(puzzle.begin(), puzzle.end(), values.begin());
            vexa::SearchObserver toTheEnd;
            headlessTimes.push_back(TimeSearchPress(
                [&] {
                    if (engine.Press(values).end == vexa::PressResult::End::SearchNext) {
                        const auto start = Clock::now();
                        engine.Search(toTheEnd);
                        headlessSearchTimes.push_back(
                            std::chrono::duration<double>(Clock::now() - start).count());
                    }
                    values = engine.values();
                },
                [&] { return engine.lastPress().end == vexa::PressResult::End::Searched; }));
        }
    }
    const double dialogMedian = Median(dialogTimes), headlessMedian = Median(headlessTimes);
    std::printf("search press, median of %d interleaved runs: dialog %.1f ms, headless %.1f ms, ratio %.2f\n",
                runs, dialogMedian * 1e3, headlessMedian * 1e3, dialogMedian / headlessMedian);
    if (!dialogSearchTimes.empty() && !headlessSearchTimes.empty()) {
        // In the dialog: from the second announcement's close to the next
        // message, the solution shown in the boxes included.
        const double dialogSearch = Median(dialogSearchTimes), headlessSearch = Median(headlessSearchTimes);
        std::printf("the search alone: dialog %.1f ms, headless %.1f ms, ratio %.2f\n", dialogSearch * 1e3,
                    headlessSearch * 1e3, dialogSearch / headlessSearch);
    }
    return 0;
}
