#include "shell/qt/main_layout.h"

int main(int argc, char** argv) {
    return semicalc::qt::application_main(argc, argv);
}
