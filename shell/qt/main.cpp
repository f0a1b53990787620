// The window program's entry point; all of start-up is application_main.
#include "shell/qt/main_layout.h"

int main(int argc, char** argv) {
    return semicalc::qt::application_main(argc, argv);
}
