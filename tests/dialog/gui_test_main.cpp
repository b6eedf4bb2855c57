// Runs the dialog tests inside one QApplication, configured as the program
// configures it. Without a display the offscreen platform is used.
#include <gtest/gtest.h>

#include <QApplication>

#include "dialog/app_setup.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vexa::ConfigureApplication(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
