/*
 * Builds the application object from the command line; InitInstance's result becomes the exit
 * status.
 */
#include "ui/vexa_app.h"

int main(int argc, char** argv) {
    vexa::CVexaApp app(argc, argv);
    return app.InitInstance();
}
