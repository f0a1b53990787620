// The window evaluating a large text: Evaluate pressed with the text in the
// statement view, until the window is back in its event loop (the text is
// the file named by SEMICALC_BENCH_TEXT, or W1); highlighting 1 MB; and the
// latency of a keystroke, from the key to the repainted view, in an 8 MB
// text and with 100,000 variables to complete from; Evaluate and Clear
// Table with 100,000 variables, the first beside semicalc-cli.
#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTest>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <vector>

#include "engine/functions.h"
#include "shell/qt/main_layout.h"
#include "bench/workloads.h"

namespace {

// 100,000 statements, each naming a variable of its own.
std::string hundred_thousand_statements() {
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += "n" + std::to_string(i) + " = " + std::to_string(i % 977) + ".5;\n";
    return text;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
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

// Milliseconds from a click on `button` until the window is back in its
// event loop with everything the click queued handled.
double click_milliseconds(QPushButton* button) {
    QElapsedTimer clock;
    clock.start();
    button->click();
    QCoreApplication::processEvents();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

}  // namespace

class Window_bench : public QObject {
    Q_OBJECT

private slots:
    void evaluate() {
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
        layout.highlighter().rescan();  // the paste's highlighting, measured on its own below
        QBENCHMARK {
            variables.clear();
            layout.ui().evaluateButton->click();
            QCoreApplication::processEvents();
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
        qInfo("Evaluate, 100,000 variables: window %.0f ms, semicalc-cli %.0f ms: %.2fx "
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
    void keystroke_data() {
        QTest::addColumn<int>("variables");
        QTest::addColumn<bool>("large_text");
        QTest::addColumn<QString>("keys");
        QTest::newRow("8 MB text, letters") << 0 << true << QString("+abc1x ");
        QTest::newRow("8 MB text, line breaks") << 0 << true << QString("\n\n\n\n");
        QTest::newRow("8 MB text, backspaces") << 0 << true << QString("\b\b\b\b");
        QTest::newRow("10 variables, a name") << 10 << false << QString("n1234");
        QTest::newRow("100000 variables, a name") << 100000 << false << QString("n1234");
    }
    void keystroke() {
        QFETCH(int, variables);
        QFETCH(bool, large_text);
        QFETCH(QString, keys);
        semicalc::qt::Main_layout layout;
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
        for (const qint64 time : times) each += QString::number(static_cast<double>(time) / 1000.0, 'f', 1) + " ";
        qInfo("keystrokes (ms): %s", qPrintable(each));
        QTest::setBenchmarkResult(static_cast<qreal>(slowest) / 1000.0, QTest::WalltimeMilliseconds);
        if (variables == 100000) QVERIFY(popup->isVisible());
    }
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Window_bench bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "window_bench.moc"
