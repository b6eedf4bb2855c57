#include "dialog/app_setup.h"

int main(int argc, char** argv) {
    vexa::CVexaApp app(argc, argv);
    return app.InitInstance();
}
