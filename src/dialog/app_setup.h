#pragma once

#include <QApplication>

namespace vexa {

// Names under which a desktop would file the program's settings. The
// program keeps none: nothing is ever read or written under them.
inline constexpr char kOrganizationName[] =
    "アプリケーション ウィザードで生成されたローカル アプリケーション";
inline constexpr char kApplicationName[] = "Vexa";

// Application-wide set-up shared by the program and its tests: names, icon,
// translations for the desktop's language, font substitutes, SIGPIPE
// ignored (a write to a pipe that nobody reads any more fails instead), and
// SIGINT and SIGTERM writing the record's buffer before they end the program.
void ConfigureApplication(QApplication& app);

}  // namespace vexa
