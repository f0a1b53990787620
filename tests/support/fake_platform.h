// Display-free stand-ins for the platform layer: they record what the
// controller asks of them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shell/controller/app_controller.h"
#include "shell/platform/platform.h"
#include "tests/support/recording_panel.h"

namespace semicalc::test {

class Fake_text_view : public platform::Text_view, public platform::Scroll_view {
public:
    std::size_t length() const override { return text.size(); }
    std::string string() const override { return text; }
    void setString(std::string_view value) override { text = value; }
    void selectRange(std::size_t offset, std::size_t length) override {
        selected = text.substr(offset, length);
        selected_at = offset;
    }

    std::string text;
    std::string selected;
    std::size_t selected_at = 0;
};

class Recording_console : public platform::Console_listener {
public:
    void beginEvaluation() override { pieces.push_back("[begin]"); }
    void write(Stream stream, std::string_view text) override {
        const char* tag = stream == Stream::output ? "out:" : "err:";
        if (!pieces.empty() && pieces.back().rfind(tag, 0) == 0)
            pieces.back() += text;
        else
            pieces.push_back(tag + std::string(text));
    }
    void endEvaluation() override { pieces.push_back("[end]"); }

    std::vector<std::string> pieces;  // runs of one stream, in order
};

class Fake_table_view : public platform::Table_view {
public:
    void setDataSource(platform::Table_data_source* source) override { data_source = source; }
    void reloadData() override { ++reloads; }

    platform::Table_data_source* data_source = nullptr;
    int reloads = 0;
};

// `controller`'s outlets connected to `text` and `table`, and the
// controller made the table's data source, as a layout connects them.
inline void connect_views(AppController& controller, Fake_text_view& text, Fake_table_view& table) {
    controller.text_view = &text;
    controller.actual_text = &text;
    controller.table_view = &table;
    table.setDataSource(&controller);
}

}  // namespace semicalc::test
