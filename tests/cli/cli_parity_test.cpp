// semicalc-cli writes, byte for byte, what the window's controller writes
// to the console for the same evaluations.  Its own process, so that the
// variable table starts as fresh as the command's does and both list the
// variables in the same order.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shell/controller/app_controller.h"
#include "tests/support/cli_lines.h"
#include "tests/support/console_capture.h"
#include "tests/support/fake_platform.h"

namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

TEST(CliParity, SameConsoleAsTheController) {
    const std::vector<std::string> texts = {
        "a = 2; b = a * 3 + 1;",
        "c = a / 0;",
        "no semicolon",
        "d = 1; e = d +",
        "v1 = 1; v2 = 2; v3 = 3; v4 = 4; v5 = 5; v6 = 6; v7 = 7; v8 = 8; v9 = 9; v10 = 10;",
        "a?; 1.5.7; 2x; big = 1234567.891;",
    };

    semicalc::test::Recording_panel panel;
    semicalc::test::Fake_text_view view;
    semicalc::AppController controller(panel);
    controller.actual_text = &view;
    std::string window_out, window_err;
    {
        semicalc::test::Console_capture console;
        for (const std::string& text : texts) {
            view.text = text;
            controller.parseExpression(nullptr);
        }
        window_out = console.out();
        window_err = console.err();
    }

    const fs::path folder =
        fs::temp_directory_path() / ("semicalc-parity-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::string command = SEMICALC_CLI;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const fs::path file = folder / ("text" + std::to_string(i));
        std::ofstream(file, std::ios::binary) << texts[i];
        command += " '" + file.string() + "'";
    }
    command += " >'" + (folder / "out").string() + "' 2>'" + (folder / "err").string() + "'";
    const int status = std::system(command.c_str());
    EXPECT_NE(status, 0);  // an error and a refusal among the texts
    EXPECT_EQ(read(folder / "out"), window_out);
    const std::string cli_err = read(folder / "err");
    EXPECT_NE(cli_err, semicalc::test::without_cli_lines(cli_err));  // the error's location line
    EXPECT_EQ(semicalc::test::without_cli_lines(cli_err), window_err);
    fs::remove_all(folder);
}

}  // namespace
