// The window evaluating a large text: Evaluate pressed with the text in the
// statement view, until the window is back in its event loop and painted (the text is
// the file named by SEMICALC_BENCH_TEXT, or W1); highlighting 1 MB; and the
// latency of a keystroke, from the key to the repainted view, in an 8 MB
// text and with 100,000 variables to complete from; a keystroke on one
// line of 60,000 characters and Clear Text on 10 MB, each beside what a bare
// QPlainTextEdit takes for the same in the same run; a keystroke with Find
// open on a long line of matches; opening 50 MB beside setPlainText, in
// time and peak memory; Live Results, from the
// last key to the preview's values beside the statements; and Evaluate and
// Clear Table with 100,000 variables, the first beside semicalc-cli.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <iostream>
#include <vector>

#include "bench/workloads.h"
#include "engine/functions.h"
#include "shell/qt/main_layout.h"

namespace {

using semicalc::qt::Action;

// One line of `z = 100+101+...;` of 60,000 characters, two tokens in four.
QString long_line() {
    QString line = QStringLiteral("z = ");
    for (int i = 0; line.size() < 60000 - 5; ++i) line += QString::number(100 + i % 900) + u'+';
    line.chop(1);
    return line + u';';
}

// W1's lines over again up to `size` bytes.
std::string w1_over(std::size_t size) {
    const std::string w1 = semicalc::bench::w1();
    std::string text;
    text.reserve(size + w1.size());
    while (text.size() < size) text += w1;
    text.resize(text.rfind('\n', size) + 1);
    return text;
}

std::string ten_megabytes() {
    return w1_over(10'000'000);
}

// The path of a file named `name` in `folder` that holds `text`.
QString file_of(const QTemporaryDir& folder, const QString& name, const std::string& text) {
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), qint64(text.size())) != qint64(text.size()))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

template <typename Number>
Number median(std::vector<Number> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double ms(qint64 ns) {
    return static_cast<double>(ns) / 1e6;
}

// How long `step` takes with the events it queued handled once and `view`
// repainted, in nanoseconds.
template <typename Step>
qint64 time_of(QPlainTextEdit* view, Step step) {
    QElapsedTimer clock;
    clock.start();
    step();
    QCoreApplication::processEvents();
    view->viewport()->repaint();
    return clock.nsecsElapsed();
}

// The window, `width` pixels wide, and a bare QPlainTextEdit of its
// statement view's size and font, both shown.
struct Side_by_side {
    explicit Side_by_side(int width) {
        layout.window().resize(width, 600);
        layout.window().show();
        shown = QTest::qWaitForWindowExposed(&layout.window());
        bare.setFont(view->font());
        bare.resize(view->size());
        bare.show();
        shown = shown && QTest::qWaitForWindowExposed(&bare);
    }
    semicalc::qt::Main_layout layout;
    QPlainTextEdit* view = layout.ui().statementView;
    QPlainTextEdit bare;
    bool shown = false;
};

// 100,000 statements, each naming a variable of its own.
std::string hundred_thousand_statements() {
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += "n" + std::to_string(i) + " = " + std::to_string(i % 977) + ".5;\n";
    return text;
}

// Standard output to /dev/null while it lives, as the command line's goes
// where the window's goes: what is written costs the same, and nobody
// reads 200,000 lines.
class Output_discarded {
public:
    Output_discarded() : saved_(::dup(1)) {
        std::fflush(stdout);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::close(null);
    }
    ~Output_discarded() {
        std::cout.flush();
        std::fflush(stdout);
        ::dup2(saved_, 1);
        ::close(saved_);
    }
    Output_discarded(const Output_discarded&) = delete;
    Output_discarded& operator=(const Output_discarded&) = delete;

private:
    int saved_;
};

// Milliseconds that semicalc-cli takes to evaluate the file at `path`,
// from its start to its end.
double cli_milliseconds(const QString& path) {
    QProcess cli;
    cli.setStandardOutputFile(QProcess::nullDevice());
    cli.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    cli.start(QStringLiteral(SEMICALC_CLI), {path});
    cli.waitForFinished(-1);
    const double elapsed = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    if (cli.exitStatus() != QProcess::NormalExit || cli.exitCode() != 0)
        qFatal("semicalc-cli failed on %s", qPrintable(path));
    return elapsed;
}

// A click on `button` until the window is back in its event loop with
// everything the click queued handled and itself painted: what is placed
// only once it is in view is placed by then.
void click_and_paint(QPushButton* button) {
    button->click();
    QCoreApplication::processEvents();
    button->window()->repaint();
}

// Milliseconds that click_and_paint takes.
double click_milliseconds(QPushButton* button) {
    QElapsedTimer clock;
    clock.start();
    click_and_paint(button);
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

}  // namespace

class Window_bench : public QObject {
    Q_OBJECT

private slots:
    // Evaluate of W1 (or the text at SEMICALC_BENCH_TEXT) with the cursor
    // where a paste or typing leaves it, at the text's end, and where
    // opening a file leaves it, at the start.
    void evaluate_data() {
        QTest::addColumn<bool>("at_end");
        QTest::newRow("pasted") << true;
        QTest::newRow("opened") << false;
    }
    void evaluate() {
        QFETCH(bool, at_end);
        QString text;
        if (const QString path = qEnvironmentVariable("SEMICALC_BENCH_TEXT"); !path.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            text = QString::fromUtf8(file.readAll());
        } else {
            text = QString::fromStdString(semicalc::bench::w1());
        }
        semicalc::qt::Main_layout layout;
        layout.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&layout.window()));
        layout.ui().statementView->setPlainText(text);
        if (at_end) layout.ui().statementView->moveCursor(QTextCursor::End);
        layout.highlighter().rescan();  // the paste's highlighting, measured on its own below
        QBENCHMARK {
            variables.clear();
            click_and_paint(layout.ui().evaluateButton);
        }
        QCOMPARE(layout.ui().variableTable->model()->rowCount(), 1000);
    }

    // Highlighting a 1 MB text: the scan and the formats of every line.
    void highlight() {
        const std::string text = semicalc::bench::w1().substr(0, 1 << 20);
        semicalc::qt::Main_layout layout;
        layout.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&layout.window()));
        layout.ui().statementView->setPlainText(QString::fromStdString(text));
        QBENCHMARK {
            layout.highlighter().rescan();
        }
        QVERIFY(layout.highlighter().tokens().size() > 300000);
    }

    // Opening a 10 MB statement file, from its name to the text shown,
    // beside QPlainTextEdit::setPlainText alone on the same text in a bare
    // view of the same size, round by round; the row is the ratio of the
    // fastest of each.
    void open_file() {
        const std::string text = ten_megabytes();
        const QTemporaryDir folder;
        const QString path = file_of(folder, "ten.semicalc", text);
        const QString decoded = QString::fromStdString(text);
        qint64 ours = LLONG_MAX, bare = LLONG_MAX;
        for (int round = 0; round < 3; ++round) {
            Side_by_side views(900);
            QVERIFY(views.shown);
            bare = std::min(bare, time_of(&views.bare, [&] { views.bare.setPlainText(decoded); }));
            ours =
                std::min(ours, time_of(views.view, [&] { views.layout.files().openFile(path); }));
            QCOMPARE(views.view->document()->characterCount() - 1, decoded.size());
        }
        qInfo("open 10 MB: semicalc %.0f ms, setPlainText %.0f ms, ratio %.2f (target <= 1.5)",
              double(ours) / 1e6, double(bare) / 1e6, double(ours) / double(bare));
        QTest::setBenchmarkResult(double(ours) / 1e6, QTest::WalltimeMilliseconds);
    }

    // Opening a 50 MB statement file, each side in a process of its own so
    // that each has its own peak memory: the window from the file's name to
    // the text shown, beside setPlainText alone on the decoded text in a
    // bare view of the same size; the times and the peak resident sizes
    // side by side (targets: at most 1.5 times in both), the window's peak
    // taken once its highlighting is done.
    void open_50_mb() {
        if (!qEnvironmentVariableIsEmpty("SEMICALC_BENCH_SIDE")) QSKIP("a side's own process");
        const QTemporaryDir folder;
        const QString path = file_of(folder, "fifty.semicalc", w1_over(50'000'000));
        auto side = [&](const char* name) {
            QProcess child;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("SEMICALC_BENCH_SIDE", name);
            environment.insert("SEMICALC_BENCH_FILE", path);
            child.setProcessEnvironment(environment);
            child.start(QCoreApplication::applicationFilePath(), {"open_50_mb_side"});
            child.waitForFinished(-1);
            const QString out = QString::fromUtf8(child.readAllStandardOutput());
            const auto at = out.indexOf("side: ");
            if (at < 0) qFatal("no figures from the %s side: %s", name, qPrintable(out));
            const QStringList figures = out.mid(at + 6).section(u'\n', 0, 0).split(u' ');
            return std::pair{figures.value(0).toDouble(), figures.value(1).toDouble()};
        };
        const auto [bare_ms, bare_mb] = side("bare");
        const auto [ours_ms, ours_mb] = side("window");
        qInfo(
            "open 50 MB: semicalc %.0f ms, setPlainText %.0f ms, ratio %.2f (target <= 1.5); "
            "peak memory %.0f MB, bare view %.0f MB, ratio %.2f (target <= 1.5)",
            ours_ms, bare_ms, ours_ms / bare_ms, ours_mb, bare_mb, ours_mb / bare_mb);
        QTest::setBenchmarkResult(ours_ms, QTest::WalltimeMilliseconds);
    }
    // One side of open_50_mb, in its own process: "side: MS MB" on standard
    // output.
    void open_50_mb_side() {
        const QByteArray which = qgetenv("SEMICALC_BENCH_SIDE");
        if (which.isEmpty()) QSKIP("run by open_50_mb");
        const QString path = qEnvironmentVariable("SEMICALC_BENCH_FILE");
        Side_by_side views(900);
        QVERIFY(views.shown);
        qint64 elapsed = 0;
        if (which == "bare") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString decoded = QString::fromUtf8(file.readAll());
            file.close();
            elapsed = time_of(&views.bare, [&] { views.bare.setPlainText(decoded); });
        } else {
            elapsed = time_of(views.view, [&] { views.layout.files().openFile(path); });
            // The peak once the window has settled: its highlighting done.
            while (views.layout.highlighter().pending() || views.layout.livePreview().pending())
                QCoreApplication::processEvents();
        }
        struct rusage usage {};
        ::getrusage(RUSAGE_SELF, &usage);
        std::printf("side: %.1f %.1f\n", ms(elapsed), static_cast<double>(usage.ru_maxrss) / 1024);
        std::fflush(stdout);
    }

    // A header click sorting 100,000 variables, by name and by value.
    void sort_data() {
        QTest::addColumn<int>("column");
        QTest::newRow("by name") << 0;
        QTest::newRow("by value") << 1;
    }
    void sort() {
        QFETCH(int, column);
        semicalc::qt::Main_layout layout;
        layout.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&layout.window()));
        ::variables.clear();
        std::string text;
        for (int i = 0; i < 100000; ++i)
            text += "n" + std::to_string(i) + " = " + std::to_string(i % 977) + ";\n";
        layout.ui().statementView->setPlainText(QString::fromStdString(text));
        std::cout.setstate(std::ios::failbit);
        layout.ui().evaluateButton->click();
        std::cout.clear();
        QHeaderView* header = layout.ui().variableTable->horizontalHeader();
        QBENCHMARK {
            header->sectionClicked(column);  // ascending
            header->sectionClicked(column);  // descending
            header->sectionClicked(column);  // the list's own order
        }
    }

    // Evaluate with 100,000 variables, beside semicalc-cli evaluating the
    // same statements from a file, in turns; the result is the window's
    // median.
    void evaluate_100000_variables() {
        const std::string text = hundred_thousand_statements();
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write(text.data(), static_cast<qint64>(text.size()));
        file.close();
        semicalc::qt::Main_layout layout;
        layout.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&layout.window()));
        layout.ui().statementView->setPlainText(QString::fromStdString(text));
        layout.highlighter().rescan();
        std::vector<double> window, cli;
        for (int round = 0; round < 5; ++round) {
            ::variables.clear();
            {
                const Output_discarded discarded;
                window.push_back(click_milliseconds(layout.ui().evaluateButton));
            }
            QCOMPARE(layout.ui().variableTable->model()->rowCount(), 100000);
            cli.push_back(cli_milliseconds(file.fileName()));
        }
        qInfo(
            "Evaluate, 100,000 variables: window %.0f ms, semicalc-cli %.0f ms: %.2fx "
            "(target at most 3x)",
            median(window), median(cli), median(window) / median(cli));
        QTest::setBenchmarkResult(median(window), QTest::WalltimeMilliseconds);
    }

    // Clear Table with 100,000 variables listed; the result is the median.
    void clear_table_100000_variables() {
        semicalc::qt::Main_layout layout;
        layout.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&layout.window()));
        layout.ui().statementView->setPlainText(
            QString::fromStdString(hundred_thousand_statements()));
        std::vector<double> times;
        for (int round = 0; round < 5; ++round) {
            {
                const Output_discarded discarded;
                layout.ui().evaluateButton->click();
                QCoreApplication::processEvents();
            }
            QCOMPARE(layout.ui().variableTable->model()->rowCount(), 100000);
            times.push_back(click_milliseconds(layout.ui().clearTableButton));
            QCOMPARE(layout.ui().variableTable->model()->rowCount(), 0);
        }
        qInfo("Clear Table, 100,000 variables: %.0f ms (target at most 200 ms)", median(times));
        QTest::setBenchmarkResult(median(times), QTest::WalltimeMilliseconds);
    }

    // Each row types its keys one at a time; the result is the slowest
    // keystroke, key press to repainted view with the events it queued
    // (a highlighting slice, the completion popup) handled once.
    // Live Results is on (as at start) unless a row says otherwise: every
    // key also moves the margin's values and restarts the preview's pause.
    // A row typing while a preview runs types each key once the pause has
    // passed and the preview's steps have begun.
    void keystroke_data() {
        QTest::addColumn<int>("variables");
        QTest::addColumn<bool>("large_text");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("live");
        QTest::addColumn<bool>("while_previewing");
        QTest::newRow("8 MB text, letters") << 0 << true << QString("+abc1x ") << true << false;
        QTest::newRow("8 MB text, letters while a preview runs")
            << 0 << true << QString("+abc1x ") << true << true;
        QTest::newRow("8 MB text, letters, Live Results off")
            << 0 << true << QString("+abc1x ") << false << false;
        QTest::newRow("8 MB text, line breaks")
            << 0 << true << QString("\n\n\n\n") << true << false;
        QTest::newRow("8 MB text, backspaces") << 0 << true << QString("\b\b\b\b") << true << false;
        QTest::newRow("10 variables, a name") << 10 << false << QString("n1234") << true << false;
        QTest::newRow("10 variables, a name, Live Results off")
            << 10 << false << QString("n1234") << false << false;
        QTest::newRow("100000 variables, a name")
            << 100000 << false << QString("n1234") << true << false;
    }
    void keystroke() {
        QFETCH(int, variables);
        QFETCH(bool, large_text);
        QFETCH(QString, keys);
        QFETCH(bool, live);
        QFETCH(bool, while_previewing);
        semicalc::qt::Main_layout layout;
        layout.action(Action::live_results)->setChecked(live);
        layout.window().resize(900, 600);
        layout.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&layout.window()));
        QPlainTextEdit* view = layout.ui().statementView;
        ::variables.clear();
        if (variables > 0) {
            std::string text;
            for (int i = 0; i < variables; ++i)
                text += "n" + std::to_string(i) + " = " + std::to_string(i) + ";\n";
            view->setPlainText(QString::fromStdString(text));
            std::cout.setstate(std::ios::failbit);  // the listing: 100,000 lines
            layout.ui().evaluateButton->click();
            std::cout.clear();
            view->clear();
            QTest::keyClicks(view, "x = ");
        }
        if (large_text) {
            view->setPlainText(QString::fromStdString(semicalc::bench::w1()));
            layout.highlighter().rescan();
            QTextCursor cursor(view->document());
            cursor.setPosition(view->document()->characterCount() / 2);
            view->setTextCursor(cursor);
            view->ensureCursorVisible();
        }
        view->setFocus();
        QCoreApplication::processEvents();
        view->viewport()->repaint();  // the load's own painting is not a keystroke's
        std::vector<qint64> times;
        QAbstractItemView* popup = layout.completer().completer().popup();
        for (const QChar key : keys) {
            QWidget* target = popup->isVisible() ? static_cast<QWidget*>(popup) : view;
            // Each key after the pause, while the preview's steps run.
            if (while_previewing)
                QVERIFY(QTest::qWaitFor(
                    [&] {
                        return layout.controller().previewState() ==
                               semicalc::AppController::Preview_state::running;
                    },
                    20000));
            QElapsedTimer clock;
            clock.start();
            if (key == u'\n')
                QTest::keyClick(target, Qt::Key_Return);
            else if (key == u'\b')
                QTest::keyClick(target, Qt::Key_Backspace);
            else
                QTest::keyClicks(target, QString(key));
            QCoreApplication::processEvents();
            view->viewport()->repaint();
            if (popup->isVisible()) popup->viewport()->repaint();
            times.push_back(clock.nsecsElapsed() / 1000);
        }
        const qint64 slowest = *std::max_element(times.begin(), times.end());
        QString each;
        for (const qint64 time : times)
            each += QString::number(static_cast<double>(time) / 1000.0, 'f', 1) + " ";
        qInfo("keystrokes (ms): %s", qPrintable(each));
        QTest::setBenchmarkResult(static_cast<qreal>(slowest) / 1000.0,
                                  QTest::WalltimeMilliseconds);
        if (variables == 100000) QVERIFY(popup->isVisible());
    }

    // Keys typed into the middle of the long line, one in the window and one
    // in a bare QPlainTextEdit of the statement view's size in turn; the
    // result is the window's slowest key.  Both views wrap the line: into
    // some 900 rows in the wide window, some 4,000 in the narrow one.
    void long_line_keystroke_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("900 px window") << 900;
        QTest::newRow("narrow window") << 320;
    }
    void long_line_keystroke() {
        QFETCH(int, width);
        Side_by_side views(width);
        QVERIFY(views.shown);
        auto& [layout, view, bare, shown] = views;
        for (QPlainTextEdit* edit : {view, &bare}) {
            edit->setPlainText(long_line());
            QTextCursor cursor(edit->document());
            cursor.setPosition(30001);
            edit->setTextCursor(cursor);
            edit->ensureCursorVisible();
            edit->setFocus();
        }
        layout.highlighter().rescan();
        QCoreApplication::processEvents();
        std::vector<qint64> ours, theirs;
        for (const QChar key : QString("+7x 9\b\b12")) {
            for (QPlainTextEdit* edit : {view, &bare}) {
                const qint64 time = time_of(edit, [&] {
                    if (key == u'\b')
                        QTest::keyClick(edit, Qt::Key_Backspace);
                    else
                        QTest::keyClicks(edit, QString(key));
                });
                (edit == view ? ours : theirs).push_back(time);
            }
        }
        QCOMPARE(view->toPlainText(), bare.toPlainText());
        const qint64 slowest = *std::max_element(ours.begin(), ours.end());
        qInfo(
            "a key on the long line, views %d px wide: window %.1f ms (slowest %.1f), bare "
            "QPlainTextEdit %.1f ms (slowest %.1f), ratio of medians %.2f",
            view->width(), ms(median(ours)), ms(slowest), ms(median(theirs)),
            ms(*std::max_element(theirs.begin(), theirs.end())),
            static_cast<double>(median(ours)) / static_cast<double>(median(theirs)));
        QTest::setBenchmarkResult(ms(slowest), QTest::WalltimeMilliseconds);
    }

    // Keys typed at the end of one long line with the find bar open, beside
    // the same keys with the bar closed: "111" in "q = " and 200,000 ones,
    // 66,666 matches side by side, and "1" in "q = 1+1+...", 100,000
    // matches apart.  The result is the slowest key with the bar open
    // (target 50 ms).
    void find_keystroke_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("needle");
        QTest::addColumn<QString>("place");
        QTest::newRow("66,666 matches side by side")
            << QStringLiteral("q = ") + QString(200000, u'1') << QStringLiteral("111")
            << QStringLiteral("1 of 66666");
        QTest::newRow("100,000 matches apart")
            << QStringLiteral("q = ") + QStringLiteral("1+").repeated(99999) + u'1'
            << QStringLiteral("1") << QStringLiteral("1 of 100000");
    }
    void find_keystroke() {
        QFETCH(QString, line);
        QFETCH(QString, needle);
        QFETCH(QString, place);
        Side_by_side views(900);
        QVERIFY(views.shown);
        auto& [layout, view, bare, shown] = views;
        view->setPlainText(line);
        layout.highlighter().rescan();
        view->moveCursor(QTextCursor::End);
        view->setFocus();
        auto keys = [&] {
            std::vector<qint64> times;
            for (const QChar key : QString("+7\b\b+7\b\b")) {
                times.push_back(time_of(view, [&] {
                    if (key == u'\b')
                        QTest::keyClick(view, Qt::Key_Backspace);
                    else
                        QTest::keyClicks(view, QString(key));
                }));
            }
            return times;
        };
        const std::vector<qint64> closed = keys();
        layout.action(Action::find)->trigger();
        QTest::keyClicks(layout.findBar().field(), needle);
        QCOMPARE(layout.findBar().status(), place);
        view->setFocus();
        view->moveCursor(QTextCursor::End);
        QCoreApplication::processEvents();
        const std::vector<qint64> open = keys();
        const qint64 slowest = *std::max_element(open.begin(), open.end());
        qInfo(
            "a key on the line: Find open %.1f ms (slowest %.1f, target 50), "
            "Find closed %.1f ms, ratio of medians %.2f",
            ms(median(open)), ms(slowest), ms(median(closed)),
            static_cast<double>(median(open)) / static_cast<double>(median(closed)));
        QTest::setBenchmarkResult(ms(slowest), QTest::WalltimeMilliseconds);
    }

    // The long line pasted into the empty view, until its highlighting is
    // done, beside the bare view's paste.
    void long_line_paste() {
        Side_by_side views(900);
        QVERIFY(views.shown);
        auto& [layout, view, bare, shown] = views;
        const QString line = long_line();
        auto& highlighter = layout.highlighter();
        const qint64 ours = time_of(view, [&] {
            view->insertPlainText(line);
            while (highlighter.pending()) QCoreApplication::processEvents();
        });
        const qint64 theirs = time_of(&bare, [&] { bare.insertPlainText(line); });
        qInfo("pasting the long line: window %.1f ms, bare QPlainTextEdit %.1f ms, ratio %.2f",
              ms(ours), ms(theirs), static_cast<double>(ours) / static_cast<double>(theirs));
        QTest::setBenchmarkResult(ms(ours), QTest::WalltimeMilliseconds);
    }

    // Clear Text on 10 MB and its undo, each beside setPlainText of the same
    // text in a bare QPlainTextEdit.  The result is Clear Text's time.
    void clear_text() {
        Side_by_side views(900);
        QVERIFY(views.shown);
        auto& [layout, view, bare, shown] = views;
        const QString text = QString::fromStdString(ten_megabytes());
        view->setPlainText(text);
        layout.highlighter().rescan();
        QCoreApplication::processEvents();
        const qint64 load = time_of(&bare, [&] { bare.setPlainText(text); });
        const qint64 clear = time_of(view, [&] { layout.ui().clearTextButton->click(); });
        QVERIFY(view->document()->isEmpty());
        const qint64 undo = time_of(view, [&] { layout.action(Action::undo)->trigger(); });
        QCOMPARE(view->document()->characterCount(), text.size() + 1);
        qInfo(
            "10 MB: setPlainText %.1f ms; Clear Text %.1f ms (ratio %.2f), its undo %.1f ms "
            "(ratio %.2f)",
            ms(load), ms(clear), static_cast<double>(clear) / static_cast<double>(load), ms(undo),
            static_cast<double>(undo) / static_cast<double>(load));
        QTest::setBenchmarkResult(ms(clear), QTest::WalltimeMilliseconds);
    }

    // Live Results: from the last key of a statement to the preview's
    // values in the margin (the pause after the typing included), on a
    // worksheet of 30 statements and on 1, 8, 20 and 50 MB of statements;
    // and the longest step such a preview took on the window's thread
    // (reading the text out of the document included), which is the
    // longest a key typed meanwhile waits.
    void preview_data() {
        QTest::addColumn<int>("megabytes");  // 0 for the worksheet
        QTest::addColumn<bool>("longest_step");
        QTest::newRow("30 statements, last key to values") << 0 << false;
        QTest::newRow("1 MB text, last key to values") << 1 << false;
        QTest::newRow("1 MB text, longest step") << 1 << true;
        QTest::newRow("8 MB text, last key to values") << 8 << false;
        QTest::newRow("8 MB text, longest step") << 8 << true;
        QTest::newRow("20 MB text, last key to values") << 20 << false;
        QTest::newRow("20 MB text, longest step") << 20 << true;
        QTest::newRow("50 MB text, last key to values") << 50 << false;
        QTest::newRow("50 MB text, longest step") << 50 << true;
    }
    void preview() {
        QFETCH(int, megabytes);
        QFETCH(bool, longest_step);
        semicalc::qt::Main_layout layout;
        layout.window().resize(900, 600);
        layout.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&layout.window()));
        ::variables.clear();
        std::string text = megabytes == 0   ? worksheet()
                           : megabytes <= 8 ? semicalc::bench::w1()
                                            : w1_over(std::size_t(megabytes) * 1'000'000);
        if (megabytes == 1) text.resize(text.rfind(';', std::size_t{1} << 20) + 1);
        QPlainTextEdit* view = layout.ui().statementView;
        view->setPlainText(QString::fromStdString(text.substr(0, text.size() - 1)));
        layout.highlighter().rescan();
        QTextCursor cursor(view->document());
        cursor.movePosition(QTextCursor::End);
        view->setTextCursor(cursor);
        view->setFocus();
        semicalc::qt::Live_preview& live = layout.livePreview();
        QVERIFY(QTest::qWaitFor([&] { return !live.pending(); }, 60000));
        bool shown = false;
        QObject::connect(&live, &semicalc::qt::Live_preview::shown, [&] { shown = true; });
        QElapsedTimer clock;
        clock.start();
        QTest::keyClicks(view, ";");
        QVERIFY(QTest::qWaitFor([&] { return shown; }, 60000));
        view->viewport()->repaint();
        layout.ui().statementView->resultsStrip()->repaint();
        const qint64 latency = clock.nsecsElapsed();
        QVERIFY(layout.results().source() == semicalc::qt::Results_margin::Source::preview);
        QVERIFY(layout.results().notice().isEmpty());
        QVERIFY(layout.results().entries().size() >= 30);
        const qint64 result = longest_step ? live.longestStepNs() : latency;
        QTest::setBenchmarkResult(static_cast<qreal>(result) / 1e6, QTest::WalltimeMilliseconds);
    }

private:
    // A worksheet of 30 statements as people write one: named quantities,
    // sums and products of them, a few on a line.
    static std::string worksheet() {
        std::string text = "rate = 0.19; hours = 7.5; days = 21;\n";
        for (int i = 1; i <= 9; ++i) {
            const std::string n = std::to_string(i);
            text += "cost" + n + " = hours * days * " + n + ".25;\n";
            text += "net" + n + " = cost" + n + " - cost" + n + " * rate; tax" + n + " = cost" + n +
                    " * rate;\n";
        }
        return text;
    }
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Window_bench bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "window_bench.moc"
