// Statement files through the real window: exact bytes both ways, the
// panels of every failure, the question before unsaved changes are lost,
// undo of New and Clear Text, dropped files, and Evaluate on an opened file
// writing what semicalc-cli writes for it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QMimeData>
#include <QStatusBar>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "engine/functions.h"
#include "shell/qt/utf8_text.h"
#include "tests/support/cli_lines.h"
#include "tests/support/console_capture.h"
#include "tests/window/mnemonics.h"
#include "tests/window/window_fixture.h"

namespace {

using semicalc::qt::Action;
using semicalc::test::eventually;
using semicalc::test::Window;

std::string read_bytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll().toStdString();
}

// A system error as the window gives it: the C library's text for the
// error number in this process's own locale (German under LANG=de_DE).
QString system_text(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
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
    QString notice() { return layout.window().statusBar()->currentMessage(); }
    // Another program's writes: appended, or a new file renamed over the old.
    void append(const QString& name, std::string_view bytes) {
        std::ofstream(path(name).toStdString(), std::ios::app | std::ios::binary) << bytes;
    }
    void replace_by_rename(const QString& name, std::string_view bytes) {
        write_bytes(path(name + ".new"), bytes);
        ASSERT_EQ(std::rename(path(name + ".new").toLocal8Bit().constData(),
                              path(name).toLocal8Bit().constData()),
                  0);
    }
    // A file dropped on the statement view, as a user drops it.
    void drop(const QString& file) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        const QPoint at = statements()->viewport()->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(statements()->viewport(), &enter);
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(statements()->viewport(), &dropped);
    }

    QTemporaryDir folder;
};

// Whether the view gives `bytes` back exactly, read as either kind of line
// ending, through a real document: the oracle for the decoding's own
// reckoning.
std::optional<semicalc::qt::Statement_text> kept_by_a_document(const std::string& bytes) {
    using semicalc::qt::Line_break;
    for (const Line_break line_break : {Line_break::lf, Line_break::crlf}) {
        std::string lines = bytes;
        if (line_break == Line_break::crlf)
            for (std::size_t at; (at = lines.find("\r\n")) != std::string::npos;)
                lines.erase(at, 1);
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        const QString text = decoder.decode(QByteArrayView(lines.data(), qsizetype(lines.size())));
        if (decoder.hasError()) continue;
        QTextDocument document;
        QTextCursor(&document).insertText(text);
        if (semicalc::qt::encode_statement_text(semicalc::qt::utf8_text(document), line_break) ==
            bytes)
            return semicalc::qt::Statement_text{text, line_break};
    }
    return std::nullopt;
}

// A file opens exactly when the view would give its bytes back, with the
// text the view would hold: random texts of the pieces where it could go
// wrong (line endings, separators, Qt's frame marks, byte-order marks,
// bytes that are no UTF-8, sequences cut off).
TEST(Statement_files, OpenWhatTheViewGivesBack) {
    const std::string pieces[] = {"a",
                                  ";",
                                  "\n",
                                  "\r",
                                  "\r\n",
                                  "\xE2\x80\xA8",
                                  "\xE2\x80\xA9",
                                  "\xEF\xB7\x90",
                                  "\xEF\xB7\x91",
                                  "\xEF\xB7\x8F",
                                  "\xEF\xBB\xBF",
                                  "\xEF\xBF\xBE",
                                  "\xEF\xBF\xBD",
                                  "\xFF",
                                  "\xC3",
                                  "\xA9",
                                  "\xC3\xA9",
                                  "\xE2\x80",
                                  "\xF0\x9F\x98",
                                  "\xF0\x9F\x98\x80",
                                  "\xED\xA0\x80",
                                  "\xF4\x90\x80\x80",
                                  "\xC0\x80",
                                  std::string(1, '\0')};
    std::mt19937 random(19);
    for (int i = 0; i < 20000; ++i) {
        std::string bytes;
        for (int n = std::uniform_int_distribution(0, 8)(random); n > 0; --n)
            bytes += pieces[std::uniform_int_distribution<std::size_t>(
                0, std::size(pieces) - 1)(random)];
        const auto decoded = semicalc::qt::decode_statement_text(bytes);
        const auto expected = kept_by_a_document(bytes);
        const auto* text = std::get_if<semicalc::qt::Statement_text>(&decoded);
        ASSERT_EQ(text != nullptr, expected.has_value()) << testing::PrintToString(bytes);
        if (text != nullptr) {
            EXPECT_EQ(text->text, expected->text);
            EXPECT_EQ(text->line_break, expected->line_break);
        }
    }
}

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
        {"missing", "", false, path("nothing here"), system_text(ENOENT)},
        {"folder", "", false, path("folder"), "directory"},
        {"not UTF-8", "a = 1;\n\xFF\xFE;", false, path("latin"), "Line 2 is not UTF-8"},
        {"lone CR", "a = 1;\rb = 2;", false, path("cr"), "carriage return"},
        {"mixed", "a = 1;\r\nb = 2;\n", false, path("mixed"), "mixes CR LF and LF"},
        {"line separator", "a = 1;\xE2\x80\xA8", false, path("ls"), "U+2028"},
        {"paragraph separator", "a\xE2\x80\xA9", false, path("ps"), "U+2029"},
        {"save to a folder", "", true, path("folder"), "directory"},
        // Only regular files are written: a device or FIFO is refused, at
        // once, rather than written directly (a FIFO blocked until read).
        {"save to a device", "", true, "/dev/full",
         "It is a character device, not a regular file."},
        {"save to a FIFO", "", true, path("fifo"),
         "It is a named pipe (FIFO), not a regular file."},
        {"save into a missing folder", "", true, path("no/such"), system_text(ENOENT)},
    };
    ASSERT_EQ(::mkfifo(path("fifo").toLocal8Bit().constData(), 0600), 0);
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
        EXPECT_TRUE(panel.message.contains(system_text(EACCES))) << panel.message.toStdString();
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
    EXPECT_EQ(layout.window().windowTitle(), "Untitled[*] \u2014 semicalc");
    layout.action(Action::undo)->trigger();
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
        ASSERT_TRUE(eventually([&] { return statements()->toPlainText() == QString("d = 4;"); }))
            << statements()->toPlainText().toStdString();
        EXPECT_EQ(layout.files().path(), QFileInfo(path("dropped")).absoluteFilePath());
    }
}

// What the window writes of semicalc-cli's output: a notice about the file,
// "semicalc-cli: FILE: ...", as "semicalc: ...", and none of its other lines.
std::string as_the_window_writes(const std::string& text, const std::string& file) {
    const std::string notice = "semicalc-cli: " + file + ": ";
    std::string renamed = text;
    for (std::size_t at = 0; (at = renamed.find(notice, at)) != std::string::npos;) {
        if (at == 0 || renamed[at - 1] == '\n') renamed.replace(at, notice.size(), "semicalc: ");
        ++at;
    }
    return semicalc::test::without_cli_lines(renamed);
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
        QString selected, status;  // after an error or a cut
    } cases[] = {
        {"a = 2;\r\nb = a * 3 + 1;\r\nc = b / 0;\r\n", "/", "Line 3, Column 7: Divide by Zero"},
        {"x = 1.5.7; y = x * 2;\n\tz = 2x;\n", "", ""},
        {"n = 1; m = n + 1;\0 q = 3;\n"s, "",
         "the text is taken up to its first NUL byte, at offset 17"},
        {"a = 1;\r\nb\0 = 2;\r\n"s, "",  // the offset counts the file's CR
         "the text is taken up to its first NUL byte, at offset 9"},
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
        EXPECT_EQ(console.out(), as_the_window_writes(cli_out, path("text").toStdString()));
        EXPECT_EQ(console.err(), as_the_window_writes(cli_err, path("text").toStdString()));
        EXPECT_EQ(statements()->textCursor().selectedText(), selected);
        EXPECT_EQ(layout.errorPlace().text(), status);
    }
}

// The user's day with a file another program also writes to: its lines
// are read in while the text is unchanged, and Ctrl+S keeps them.
TEST_F(Files, AnotherProgramsLinesSurviveSaving) {
    write_bytes(path("ext.semicalc"), "a = 1;\n");
    ASSERT_TRUE(layout.files().openFile(path("ext.semicalc")));
    const std::string command =
        "sh -c 'echo other = 42\\; >> \"" + path("ext.semicalc").toStdString() + "\"'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    ASSERT_TRUE(eventually([&] {
        return statements()->toPlainText() == QString("a = 1;\nother = 42;\n");
    })) << statements()->toPlainText().toStdString();
    EXPECT_FALSE(modified());
    EXPECT_TRUE(notice().contains("“ext.semicalc” changed on disk")) << notice().toStdString();
    QTest::keyClick(statements(), Qt::Key_End, Qt::ControlModifier);
    type("mine = 7;");
    QTest::keyClick(statements(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(read_bytes(path("ext.semicalc")), "a = 1;\nother = 42;\nmine = 7;");
    EXPECT_FALSE(modified());
    // Undo goes back past the reading-in, to the text as it was opened.
    layout.action(Action::undo)->trigger();
    layout.action(Action::undo)->trigger();
    EXPECT_EQ(statements()->toPlainText(), "a = 1;\n");
}

// The watch outlives the renames that replace the file: another editor's
// atomic save, and our own.
TEST_F(Files, ChangesAreSeenAfterRenames) {
    write_bytes(path("f"), "v = 1;");
    ASSERT_TRUE(layout.files().openFile(path("f")));
    for (const std::string version : {"v = 2;", "v = 3;\n", "v = 4;\r\n"}) {
        replace_by_rename("f", version);
        ASSERT_TRUE(eventually([&] { return engine_text() == version; })) << engine_text();
        EXPECT_FALSE(modified());
    }
    ASSERT_TRUE(layout.files().save());
    append("f", "w = 5;\r\n");
    ASSERT_TRUE(eventually([&] { return engine_text() == "v = 4;\r\nw = 5;\r\n"; }))
        << engine_text();
    EXPECT_FALSE(modified());
}

// The Alt keys of the panel shown now: each of its own buttons has one, and
// no two the same.
void expect_alt_keys() {
    const QWidget* panel = QApplication::activeModalWidget();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(semicalc::test::mnemonic_faults(semicalc::test::window_texts(*panel)), QStringList());
}

// Changed text meets a changed file: each answer, then Ctrl+S.  Reload sets
// the user's text aside (undo brings it back) and saves nothing new; Keep
// Mine and Cancel keep it, and Save then asks before overwriting.
TEST_F(Files, ChangedFileAndChangedTextAsk) {
    struct Case {
        QMessageBox::StandardButton answer;
        QString text_after;
        bool save_asks;
    };
    const Case cases[] = {
        {QMessageBox::Discard, "a = 1;\nb = 2;\n", false},  // Reload
        {QMessageBox::Ignore, "a = 1;\nmine = 7;", true},   // Keep Mine
        {QMessageBox::Cancel, "a = 1;\nmine = 7;", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        write_bytes(path("f.semicalc"), "a = 1;\n");
        statements()->document()->setModified(false);
        ASSERT_TRUE(layout.files().openFile(path("f.semicalc")));
        QTest::keyClick(statements(), Qt::Key_End, Qt::ControlModifier);
        type("mine = 7;");
        panels.seen.clear();
        panels.arm(expect_alt_keys, c.answer);
        append("f.semicalc", "b = 2;\n");
        ASSERT_TRUE(eventually([&] { return panels.seen.size() == 1u; }));
        EXPECT_EQ(panels.seen[0].title, "“f.semicalc” changed on disk.");
        EXPECT_EQ(panels.seen[0].buttons.size(), 3);
        EXPECT_EQ(statements()->toPlainText(), c.text_after);
        if (!c.save_asks) {
            EXPECT_FALSE(modified());
            layout.action(Action::undo)->trigger();
            EXPECT_EQ(statements()->toPlainText(), "a = 1;\nmine = 7;");
            continue;
        }
        // No, then yes.
        panels.arm(expect_alt_keys, QMessageBox::Cancel);
        EXPECT_FALSE(layout.files().save());
        EXPECT_EQ(read_bytes(path("f.semicalc")), "a = 1;\nb = 2;\n");
        EXPECT_TRUE(modified());
        panels.arm({}, QMessageBox::Save);
        EXPECT_TRUE(layout.files().save());
        ASSERT_EQ(panels.seen.size(), 3u);
        EXPECT_EQ(panels.seen[1].title, "“f.semicalc” changed on disk since it was read.");
        EXPECT_EQ(read_bytes(path("f.semicalc")), "a = 1;\nmine = 7;");
        EXPECT_FALSE(modified());
    }
}

// Saving looks at the file first, whether or not the watch has spoken:
// other bytes ask, the same bytes touched do not.
TEST_F(Files, SaveLooksAtTheFileFirst) {
    write_bytes(path("f"), "a = 1;");
    ASSERT_TRUE(layout.files().openFile(path("f")));
    type("x");
    const struct timespec times[2] = {{1'000'000, 0}, {1'000'000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path("f").toLocal8Bit().constData(), times, 0), 0);
    EXPECT_TRUE(layout.files().save());  // no question
    EXPECT_EQ(read_bytes(path("f")), "xa = 1;");
    for (const std::string other : {"b = 22;", "b = 2;"}) {  // another size, the same size
        write_bytes(path("f"), other);
        type("y");
        panels.seen.clear();
        panels.arm({}, QMessageBox::Cancel);
        EXPECT_FALSE(layout.files().save());
        EXPECT_EQ(panels.seen.size(), 1u);
        EXPECT_EQ(read_bytes(path("f")), other);
    }
}

// A file deleted or moved away is said so; the text is the only copy now,
// so it counts as unsaved, and Save writes the file again.
TEST_F(Files, DeletedOrMovedFile) {
    for (const bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "moved" : "deleted");
        write_bytes(path("f.semicalc"), "a = 1;");
        ASSERT_TRUE(layout.files().openFile(path("f.semicalc")));
        layout.window().statusBar()->clearMessage();
        if (moved)
            ASSERT_EQ(std::rename(path("f.semicalc").toLocal8Bit().constData(),
                                  path("elsewhere").toLocal8Bit().constData()),
                      0);
        else
            ASSERT_TRUE(QFile::remove(path("f.semicalc")));
        ASSERT_TRUE(eventually(
            [&] { return notice().contains("“f.semicalc” was deleted or moved away"); }));
        EXPECT_TRUE(modified());
        EXPECT_EQ(statements()->toPlainText(), "a = 1;");
        EXPECT_TRUE(layout.files().save());
        EXPECT_EQ(read_bytes(path("f.semicalc")), "a = 1;");
        EXPECT_FALSE(modified());
    }
    // Back as it was, before any edit: saved again, nothing asked.
    write_bytes(path("g"), "g = 1;");
    ASSERT_TRUE(layout.files().openFile(path("g")));
    ASSERT_EQ(
        std::rename(path("g").toLocal8Bit().constData(), path("g2").toLocal8Bit().constData()), 0);
    ASSERT_TRUE(eventually([&] { return modified(); }));
    ASSERT_EQ(
        std::rename(path("g2").toLocal8Bit().constData(), path("g").toLocal8Bit().constData()), 0);
    ASSERT_TRUE(eventually([&] { return !modified(); }));
}

// The session manager's request before logout asks as closing does;
// Cancel keeps the session where the manager lets the window ask.
TEST_F(Files, SessionEndAsks) {
    struct Fake_session : semicalc::qt::Session_end {
        bool allows = true, released = false, cancelled = false;
        bool allowsInteraction() override { return allows; }
        void release() override { released = true; }
        void cancel() override { cancelled = true; }
    };
    struct Case {
        const char* name;
        bool typed, allows;
        QMessageBox::StandardButton answer;  // none: nothing asked
        bool cancelled, saved;
    };
    const Case cases[] = {
        {"nothing to lose", false, true, QMessageBox::NoButton, false, false},
        {"no leave to ask", true, false, QMessageBox::NoButton, false, false},
        {"save", true, true, QMessageBox::Save, false, true},
        {"cancel", true, true, QMessageBox::Cancel, true, false},
        {"discard", true, true, QMessageBox::Discard, false, false},  // last: see below
    };
    layout.files().choose_file = [this](bool) { return path("saved"); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path("saved"));
        statements()->document()->setModified(false);
        layout.files().newText();
        if (c.typed) type("typed = 1;");
        panels.seen.clear();
        if (c.answer != QMessageBox::NoButton) panels.arm({}, c.answer);
        Fake_session session;
        session.allows = c.allows;
        layout.files().endSession(session);
        ASSERT_EQ(panels.seen.size(), c.answer != QMessageBox::NoButton ? 1u : 0u);
        if (!panels.seen.empty()) {
            EXPECT_EQ(panels.seen[0].title, "The statements in “Untitled” have unsaved changes.");
        }
        EXPECT_EQ(session.cancelled, c.cancelled);
        EXPECT_EQ(session.released,
                  c.answer == QMessageBox::Save || c.answer == QMessageBox::Discard);
        EXPECT_EQ(QFile::exists(path("saved")), c.saved);
    }
    // Discarded at the session's end: the windows' closing asks no more.
    panels.seen.clear();
    EXPECT_TRUE(layout.window().close());
    EXPECT_TRUE(panels.seen.empty());
}

// Open, the command line and drops take regular files only: anything else
// gets its panel at once (a FIFO is never opened, so nothing blocks, and no
// read goes on without end), without a question about unsaved changes.
TEST_F(Files, OnlyRegularFilesOpen) {
    const QByteArray fifo = path("fifo").toLocal8Bit();
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    const QByteArray socket_path = path("socket").toLocal8Bit();
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socket_path.constData(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder"));
    {  // larger than any text the view opens, yet no disk space (sparse)
        QFile huge(path("huge"));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_TRUE(huge.resize(semicalc::qt::max_file_size + 1));
    }
    const struct {
        QString target, reason;
    } cases[] = {
        {path("folder"), "It is a directory, not a regular file."},
        {"/dev/null", "It is a character device, not a regular file."},
        {path("socket"), "It is a socket, not a regular file."},
        {path("fifo"), "It is a named pipe (FIFO), not a regular file."},
        {"/dev/zero", "It is a character device, not a regular file."},
        {path("huge"), "It is larger than 1 GiB, the most the statement view opens."},
    };
    enum Route { open, command_line, dropped };
    for (const auto& [target, reason] : cases) {
        for (const Route route : {open, command_line, dropped}) {
            SCOPED_TRACE(testing::Message() << target.toStdString() << " route " << route);
            statements()->setPlainText("kept = 1;");
            statements()->moveCursor(QTextCursor::End);
            type(" more;");
            panels.seen.clear();
            panels.arm();
            switch (route) {
                case open:
                    EXPECT_FALSE(layout.files().openFile(target));
                    break;
                case command_line:
                    EXPECT_FALSE(layout.files().openArgument(target));
                    break;
                case dropped:
                    drop(target);
                    break;
            }
            ASSERT_TRUE(eventually([&] { return panels.seen.size() == 1u; }));
            EXPECT_EQ(panels.seen[0].title,
                      QString("The file “%1” could not be opened.").arg(target));
            EXPECT_EQ(panels.seen[0].message, reason);
            EXPECT_EQ(statements()->toPlainText(), "kept = 1; more;");
        }
    }
    ::close(socket);
}

// A file of the kind whose size says nothing (as in /proc) is read to its end.
TEST_F(Files, ReadsToTheEndWhateverTheSizeSays) {
    const auto read = semicalc::qt::read_regular_file("/proc/self/status");
    ASSERT_TRUE(std::holds_alternative<semicalc::qt::File_bytes>(read));
    const std::string& bytes = std::get<semicalc::qt::File_bytes>(read).bytes;
    EXPECT_NE(bytes.find("Name:"), std::string::npos);
    EXPECT_EQ(bytes.back(), '\n');
}

// A drop on changed text asks first and reads after: the file as it is
// once the user has answered.
TEST_F(Files, DropAsksBeforeReading) {
    write_bytes(path("dropped"), "first = 1;");
    type("mine = 1;");
    panels.arm([this] { write_bytes(path("dropped"), "second = 2;"); }, QMessageBox::Discard);
    drop(path("dropped"));
    ASSERT_TRUE(eventually([&] { return statements()->toPlainText() == QString("second = 2;"); }))
        << statements()->toPlainText().toStdString();
    EXPECT_EQ(panels.seen.size(), 1u);
}

// A failed write reports the failure: the old file stays whole and the
// text unsaved.
TEST_F(Files, FailedWriteLeavesTheTextUnsaved) {
    write_bytes(path("f"), "old = 1;");
    statements()->setPlainText(QString(4000, u'x'));
    type("!");
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    panels.arm();
    const bool saved = layout.files().saveTo(path("f"));
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, handler);
    EXPECT_FALSE(saved);
    ASSERT_EQ(panels.seen.size(), 1u);
    EXPECT_EQ(panels.seen[0].message, system_text(EFBIG));
    EXPECT_EQ(read_bytes(path("f")), "old = 1;");
    EXPECT_TRUE(modified());
    EXPECT_EQ(layout.files().path(), QString());
}

// Pasted text takes what Open takes: a line or paragraph separator, which
// the view would make a line break, refuses it with Open's reason; line
// endings of any kind are line breaks.
TEST_F(Files, PasteTakesWhatOpenTakes) {
    const struct {
        QString pasted, text_after, refused;  // the reason, if refused
    } cases[] = {
        {"b = 2;\u2028c = 3;", "a = 1;",
         "It has the character U+2028, which the statement view cannot keep."},
        {"b = 2;\u2029", "a = 1;",
         "It has the character U+2029, which the statement view cannot keep."},
        {"b = 2;\r\nc = 3;\rd = 4;", "a = 1;b = 2;\nc = 3;\nd = 4;", ""},
    };
    for (const auto& [pasted, text_after, refused] : cases) {
        SCOPED_TRACE(pasted.toStdString());
        statements()->setPlainText("a = 1;");
        statements()->moveCursor(QTextCursor::End);
        QApplication::clipboard()->setText(pasted);
        panels.seen.clear();
        if (!refused.isEmpty()) panels.arm();
        QTest::keyClick(statements(), Qt::Key_V, Qt::ControlModifier);
        if (!refused.isEmpty()) {
            ASSERT_TRUE(eventually([&] { return panels.seen.size() == 1u; }));
            EXPECT_EQ(panels.seen[0].title, "The text was not inserted.");
            EXPECT_EQ(panels.seen[0].message, refused);
        }
        EXPECT_EQ(statements()->toPlainText(), text_after);
    }
}

// Shift+Return, and Shift+Enter on the keypad, break the line as Return
// does: the text holds no line separator, which its file could not keep.
TEST_F(Files, ShiftReturnBreaksTheLineAsReturnDoes) {
    type("a = 1;");
    QTest::keyClick(statements(), Qt::Key_Return, Qt::ShiftModifier);
    type("b = 2;");
    QTest::keyClick(statements(), Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier);
    type("c = 3;");
    EXPECT_EQ(statements()->document()->toRawText(), "a = 1;\u2029b = 2;\u2029c = 3;");
    EXPECT_EQ(statements()->blockCount(), 3);
}

// One title rule from the start; the question names the file; a name on
// the command line that is not there yet starts an empty text of that
// name, which Save creates (a folder, or a name in a missing folder, is
// refused).
TEST_F(Files, TitleAndNewNames) {
    EXPECT_EQ(layout.window().windowTitle(), "Untitled[*] \u2014 semicalc");
    EXPECT_FALSE(layout.window().isWindowModified());
    type("a");
    EXPECT_EQ(layout.window().windowTitle(), "Untitled[*] \u2014 semicalc");
    EXPECT_TRUE(layout.window().isWindowModified());
    statements()->document()->setModified(false);

    ASSERT_TRUE(layout.files().openArgument(path("new.semicalc")));
    EXPECT_EQ(statements()->toPlainText(), "");
    EXPECT_EQ(layout.window().windowTitle(), "new.semicalc[*] \u2014 semicalc");
    EXPECT_FALSE(QFile::exists(path("new.semicalc")));
    type("n = 1;");
    panels.arm({}, QMessageBox::Cancel);
    EXPECT_FALSE(layout.files().newText());
    ASSERT_EQ(panels.seen.size(), 1u);
    EXPECT_EQ(panels.seen[0].title, "The statements in “new.semicalc” have unsaved changes.");
    EXPECT_TRUE(layout.files().save());
    EXPECT_EQ(read_bytes(path("new.semicalc")), "n = 1;");

    ASSERT_TRUE(QDir(folder.path()).mkdir("folder"));
    for (const QString& refused : {path("folder"), path("no/such.semicalc")}) {
        panels.arm();
        EXPECT_FALSE(layout.files().openArgument(refused));
        EXPECT_EQ(layout.files().path(), path("new.semicalc"));
    }
    EXPECT_EQ(panels.seen.size(), 3u);
    // Another program made the file before Save: Save asks.
    ASSERT_TRUE(layout.files().openArgument(path("late")));
    type("mine;");
    write_bytes(path("late"), "theirs;");
    panels.seen.clear();
    panels.arm({}, QMessageBox::Cancel);
    EXPECT_FALSE(layout.files().save());
    EXPECT_EQ(read_bytes(path("late")), "theirs;");
}

// The file dialogs list statement files, offer all files, and save a name
// without an extension as a statement file.
TEST_F(Files, DialogsForStatementFiles) {
    write_bytes(path("old.semicalc"), "o = 1;");
    layout.files().openArgument(path("start.semicalc"));  // the dialogs' folder
    for (const bool saving : {false, true}) {
        SCOPED_TRACE(saving ? "save" : "open");
        QStringList filters;
        QString selected_filter, suffix;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            filters = dialog->nameFilters();
            selected_filter = dialog->selectedNameFilter();
            suffix = dialog->defaultSuffix();
            dialog->selectFile(saving ? "plain" : "old.semicalc");
            QMetaObject::invokeMethod(dialog, "accept");
        });
        const QString chosen = layout.files().choose_file(saving);
        EXPECT_EQ(filters, QStringList({"Statement files (*.semicalc)", "All files (*)"}));
        EXPECT_EQ(selected_filter, "Statement files (*.semicalc)");
        EXPECT_EQ(suffix, saving ? "semicalc" : "");
        EXPECT_EQ(chosen, path(saving ? "plain.semicalc" : "old.semicalc"));
    }
}

}  // namespace
