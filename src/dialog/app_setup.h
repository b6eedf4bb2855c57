#pragma once

#include <QApplication>

namespace vexa {

// Names under which a desktop would file the program's settings. The
// program keeps none: nothing is ever read or written under them.
inline constexpr char kOrganizationName[] =
    "アプリケーション ウィザードで生成されたローカル アプリケーション";
inline constexpr char kApplicationName[] = "Vexa";

// Application-wide set-up shared by the program and its tests: names, icon,
// Japanese texts of the toolkit's own dialogs, font substitutes.
void ConfigureApplication(QApplication& app);

// The application: runs the main dialog modally and ends with it.
class CVexaApp final : public QApplication {
   public:
    CVexaApp(int& argc, char** argv);
    // Start-up: builds the main dialog, runs it and returns the exit code
    // once it has ended (cancelled or confirmed alike).
    int InitInstance();
};

}  // namespace vexa
