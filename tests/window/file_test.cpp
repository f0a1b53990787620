// Statement files through the real window: exact bytes both ways, the
// panels of every failure, the question before unsaved changes are lost,
// undo of New and Clear Text, dropped files, and Evaluate on an opened file
// writing what semicalc-cli writes for it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/functions.h"
#include "tests/support/console_capture.h"
#include "tests/window/window_fixture.h"

namespace {

using semicalc::test::Window;

std::string read_bytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll().toStdString();
}

void write_bytes(const QString& path, std::string_view bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes.data(), qint64(bytes.size()));
}

class Files : public Window {
protected:
    QString path(const QString& name) const { return folder.filePath(name); }
    bool modified() { return statements()->document()->isModified(); }
    // What Evaluate gives the engine, as bytes.
    std::string engine_text() { return layout.controller().actual_text->string(); }

    QTemporaryDir folder;
};

// Open, then save elsewhere: the same bytes; and the engine sees them too.
TEST_F(Files, KeepEveryByte) {
    using namespace std::string_literals;
    const std::string texts[] = {
        "a = 1;\r\nb = a + 1;\r\n",
        "a = 1;\r\nb = 2;",  // CR LF, no final line ending
        "x = 1;\n\ty = 2;\t\n\n",
        "\xC3\xA9t\xC3\xA9 = 1; \xF0\x9F\x98\x80 \xE2\x82\xAC;",  // no final line feed
        "a = 1;\0b = 2;\n"s,
        "\xEF\xBB\xBF"
        "a = 1;\n",  // a byte-order mark is kept, never added
        "",
    };
    for (const std::string& bytes : texts) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        write_bytes(path("in"), bytes);
        ASSERT_TRUE(layout.files().openFile(path("in")));
        EXPECT_FALSE(modified());
        EXPECT_EQ(layout.window().windowTitle(), QString("in[*] \u2014 semicalc"));
        EXPECT_EQ(engine_text(), bytes);
        ASSERT_TRUE(layout.files().saveTo(path("out")));
        EXPECT_EQ(read_bytes(path("out")), bytes);
    }
    // Saving replaces the file by a new one, written whole first.
    const auto inode = [](const QString& file) {
        struct stat info {};
        ::stat(file.toLocal8Bit().constData(), &info);
        return info.st_ino;
    };
    const auto before = inode(path("out"));
    ASSERT_TRUE(layout.files().saveTo(path("out")));
    EXPECT_NE(inode(path("out")), before);

    // Typed text with LF endings into a CR LF file keeps that file's endings.
    write_bytes(path("in"), "a = 1;\r\n");
    ASSERT_TRUE(layout.files().openFile(path("in")));
    QTest::keyClick(statements(), Qt::Key_End, Qt::ControlModifier);
    type("b = 2;");
    QTest::keyClick(statements(), Qt::Key_Return);
    EXPECT_TRUE(modified());
    EXPECT_TRUE(layout.window().isWindowModified());
    ASSERT_TRUE(layout.files().save());
    EXPECT_EQ(read_bytes(path("in")), "a = 1;\r\nb = 2;\r\n");
    EXPECT_FALSE(layout.window().isWindowModified());
    // A new text is LF again.
    layout.files().newText();
    type("c = 3;");
    QTest::keyClick(statements(), Qt::Key_Return);
    type("d = 4;");
    ASSERT_TRUE(layout.files().saveTo(path("new")));
    EXPECT_EQ(read_bytes(path("new")), "c = 3;\nd = 4;");
}

// Whatever fails shows a panel naming the file and the reason, and leaves
// text and modified state as they were.
TEST_F(Files, FailuresShowAPanelAndChangeNothing) {
    struct Case {
        const char* name;
        std::string bytes;  // the file to open, if any
        bool save;          // else open
        QString target, reason;
    };
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder"));
    const Case cases[] = {
        {"missing", "", false, path("nothing here"), "No such file or directory"},
        {"folder", "", false, path("folder"), "directory"},
        {"not UTF-8", "a = 1;\n\xFF\xFE;", false, path("latin"), "Line 2 is not UTF-8"},
        {"lone CR", "a = 1;\rb = 2;", false, path("cr"), "carriage return"},
        {"mixed", "a = 1;\r\nb = 2;\n", false, path("mixed"), "mixes CR LF and LF"},
        {"line separator", "a = 1;\xE2\x80\xA8", false, path("ls"), "U+2028"},
        {"paragraph separator", "a\xE2\x80\xA9", false, path("ps"), "U+2029"},
        {"save to a folder", "", true, path("folder"), "directory"},
        {"save to a full disk", "", true, "/dev/full", "No space left on device"},
        {"save into a missing folder", "", true, path("no/such"), "No such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.bytes.empty()) write_bytes(c.target, c.bytes);
        statements()->setPlainText("kept = 1;");
        statements()->moveCursor(QTextCursor::End);
        type(" more;");
        panels.seen.clear();
        panels.arm();
        const bool done =
            c.save ? layout.files().saveTo(c.target) : layout.files().openFile(c.target);
        EXPECT_FALSE(done);
        ASSERT_EQ(panels.seen.size(), 1u);
        EXPECT_TRUE(panels.seen[0].title.contains(QDir::toNativeSeparators(c.target)))
            << panels.seen[0].title.toStdString();
        EXPECT_TRUE(panels.seen[0].message.contains(c.reason))
            << panels.seen[0].message.toStdString();
        EXPECT_EQ(statements()->toPlainText(), "kept = 1; more;");
        EXPECT_TRUE(modified());
        EXPECT_EQ(layout.files().path(), QString());
    }
}

// Permissions do not hold for root, who reads and writes anyway.
TEST_F(Files, NoPermission) {
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores file permissions";
    write_bytes(path("locked"), "a = 1;");
    QFile::setPermissions(path("locked"), QFileDevice::WriteOwner);
    ASSERT_TRUE(QDir(folder.path()).mkdir("read-only"));
    write_bytes(path("read-only/old"), "old = 1;");
    QFile::setPermissions(path("read-only"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    type("new = 2;");
    panels.arm();
    EXPECT_FALSE(layout.files().openFile(path("locked")));
    panels.arm();
    EXPECT_FALSE(layout.files().saveTo(path("read-only/old")));
    ASSERT_EQ(panels.seen.size(), 2u);
    for (const auto& panel : panels.seen)
        EXPECT_TRUE(panel.message.contains("ermission")) << panel.message.toStdString();
    EXPECT_EQ(read_bytes(path("read-only/old")), "old = 1;");  // the old file stays whole
    EXPECT_EQ(statements()->toPlainText(), "new = 2;");
    QFile::setPermissions(path("read-only"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// New, Open and closing ask before unsaved changes are lost; each answer.
TEST_F(Files, UnsavedChangesAsk) {
    enum class Step { new_text, open, close };
    struct Case {
        Step step;
        QMessageBox::StandardButton answer;
        bool done;
        QString text_after;
        bool saved;
    };
    write_bytes(path("other"), "other = 1;");
    const Case cases[] = {
        {Step::new_text, QMessageBox::Cancel, false, "typed = 1;", false},
        {Step::new_text, QMessageBox::Discard, true, "", false},
        {Step::new_text, QMessageBox::Save, true, "", true},
        {Step::open, QMessageBox::Cancel, false, "typed = 1;", false},
        {Step::open, QMessageBox::Discard, true, "other = 1;", false},
        {Step::open, QMessageBox::Save, true, "other = 1;", true},
        {Step::close, QMessageBox::Cancel, false, "typed = 1;", false},
        {Step::close, QMessageBox::Discard, true, "typed = 1;", false},
        {Step::close, QMessageBox::Save, true, "typed = 1;", true},
    };
    layout.files().choose_file = [this](bool saving) {
        return saving ? path("saved") : path("other");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.step) << ' ' << c.answer);
        QFile::remove(path("saved"));
        statements()->document()->setModified(false);
        layout.files().newText();
        layout.window().show();
        type("typed = 1;");
        panels.seen.clear();
        panels.arm({}, c.answer);
        bool done = false;
        switch (c.step) {
            case Step::new_text:
                done = layout.files().newText();
                break;
            case Step::open:
                done = layout.files().open();
                break;
            case Step::close:
                done = layout.window().close();
                break;
        }
        ASSERT_EQ(panels.seen.size(), 1u);
        EXPECT_EQ(panels.seen[0].buttons.size(), 3);
        EXPECT_EQ(done, c.done);
        EXPECT_EQ(statements()->toPlainText(), c.text_after);
        EXPECT_EQ(QFile::exists(path("saved")), c.saved);
        if (c.saved) {
            EXPECT_EQ(read_bytes(path("saved")), "typed = 1;");
        }
        EXPECT_EQ(layout.window().isVisible(), c.step != Step::close || !c.done);
    }
    // Nothing to lose, nothing asked.
    layout.files().newText();
    panels.seen.clear();
    EXPECT_TRUE(layout.files().openFile(path("other")));
    EXPECT_TRUE(panels.seen.empty());
}

// New and Clear Text go through the undo stack; the variables stay.
TEST_F(Files, UndoBringsTheTextBack) {
    type("a = 1;");
    click(layout.ui().evaluateButton);
    click(layout.ui().clearTextButton);
    EXPECT_EQ(statements()->toPlainText(), "");
    QTest::keyClick(statements(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(statements()->toPlainText(), "a = 1;");

    ASSERT_TRUE(layout.files().saveTo(path("a")));
    ASSERT_TRUE(layout.files().newText());
    EXPECT_EQ(statements()->toPlainText(), "");
    EXPECT_EQ(layout.window().windowTitle(), "semicalc");
    layout.ui().actionUndo->trigger();
    EXPECT_EQ(statements()->toPlainText(), "a = 1;");
    statements()->document()->setModified(false);
    write_bytes(path("b"), "b = 2;");
    ASSERT_TRUE(layout.files().openFile(path("b")));
    EXPECT_EQ(rows(), (std::set<QString>{"a=1.000000"}));
    EXPECT_EQ(variables.size(), 1u);
}

// A file dropped on the statement view or elsewhere on the window opens;
// dropped text is inserted.
TEST_F(Files, DroppedFilesOpen) {
    write_bytes(path("dropped"), "d = 4;");
    for (QWidget* target :
         {static_cast<QWidget*>(statements()), static_cast<QWidget*>(layout.ui().variableTable)}) {
        layout.files().newText();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path("dropped"))});
        const QPoint at = target->rect().center();
        QWidget* receiver = target == statements() ? statements()->viewport() : target;
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(receiver, &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(receiver, &drop);
        QTRY_COMPARE(statements()->toPlainText(), QString("d = 4;"));
        EXPECT_EQ(layout.files().path(), QFileInfo(path("dropped")).absoluteFilePath());
    }
}

std::string without_cli_lines(const std::string& text) {
    std::istringstream lines(text);
    std::string kept, line;
    while (std::getline(lines, line))
        if (line.rfind("semicalc-cli: ", 0) != 0) kept += line + '\n';
    if (!text.empty() && text.back() != '\n' && !kept.empty()) kept.pop_back();
    return kept;
}

std::string run(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, got);
        ::pclose(pipe);
    }
    return out;
}

// Evaluate on an opened file writes what semicalc-cli writes for it.
TEST_F(Files, EvaluateWritesWhatTheCliWrites) {
    using namespace std::string_literals;
    const struct {
        std::string bytes;
        QString selected, status;  // after an error
    } cases[] = {
        {"a = 2;\r\nb = a * 3 + 1;\r\nc = b / 0;\r\n", "/", "Line 3, Column 7: Divide by Zero"},
        {"x = 1.5.7; y = x * 2;\n\tz = 2x;\n", "", ""},
        {"n = 1; m = n + 1;\0 q = 3;\n"s, "", ""},
        {"\xC3\xA9 = 1; r = sqrt(16);", "", ""},
        {"s = 1; t = s +", "", ""},
    };
    for (const auto& [bytes, selected, status] : cases) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        write_bytes(path("text"), bytes);
        const std::string quoted = "'" + path("text").toStdString() + "'";
        const std::string cli_out = run(std::string(SEMICALC_CLI) + " " + quoted + " 2>/dev/null");
        const std::string cli_err =
            run(std::string(SEMICALC_CLI) + " " + quoted + " 2>&1 >/dev/null");
        variables.clear();
        ASSERT_TRUE(layout.files().openFile(path("text")));
        semicalc::test::Console_capture console;
        panels.arm();
        click(layout.ui().evaluateButton);
        EXPECT_EQ(console.out(), without_cli_lines(cli_out));
        EXPECT_EQ(console.err(), without_cli_lines(cli_err));
        EXPECT_EQ(statements()->textCursor().selectedText(), selected);
        EXPECT_EQ(layout.errorPlace().text(), status);
    }
}

}  // namespace
