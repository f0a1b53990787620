// The window evaluating a large text: Evaluate pressed with the text in the
// statement view, until the window is back in its event loop (the text is
// the file named by SEMICALC_BENCH_TEXT, or W1); highlighting 1 MB; and the
// latency of a keystroke, from the key to the repainted view, in an 8 MB
// text and with 100,000 variables to complete from; and Live Results, from
// the last key to the preview's values beside the statements.
#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QTest>
#include <algorithm>
#include <iostream>
#include <vector>

#include "engine/functions.h"
#include "shell/qt/main_layout.h"
#include "bench/workloads.h"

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

    // Each row types its keys one at a time; the result is the slowest
    // keystroke, key press to repainted view with the events it queued
    // (a highlighting slice, the completion popup) handled once.
    // Live Results is on (as at start) unless a row says otherwise: every
    // key also moves the margin's values and restarts the preview's pause.
    void keystroke_data() {
        QTest::addColumn<int>("variables");
        QTest::addColumn<bool>("large_text");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("live");
        QTest::newRow("8 MB text, letters") << 0 << true << QString("+abc1x ") << true;
        QTest::newRow("8 MB text, letters, Live Results off")
            << 0 << true << QString("+abc1x ") << false;
        QTest::newRow("8 MB text, line breaks") << 0 << true << QString("\n\n\n\n") << true;
        QTest::newRow("8 MB text, backspaces") << 0 << true << QString("\b\b\b\b") << true;
        QTest::newRow("10 variables, a name") << 10 << false << QString("n1234") << true;
        QTest::newRow("10 variables, a name, Live Results off")
            << 10 << false << QString("n1234") << false;
        QTest::newRow("100000 variables, a name") << 100000 << false << QString("n1234") << true;
    }
    void keystroke() {
        QFETCH(int, variables);
        QFETCH(bool, large_text);
        QFETCH(QString, keys);
        QFETCH(bool, live);
        semicalc::qt::Main_layout layout;
        layout.ui().actionLiveResults->setChecked(live);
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

    // Live Results: from the last key of a statement to the preview's
    // values in the margin (the pause after the typing included), on a
    // worksheet of 30 statements and on 1 MB of statements; and the
    // longest step the 1 MB preview took on the window's thread, which is
    // the longest a key typed meanwhile waits.
    void preview_data() {
        QTest::addColumn<bool>("large_text");
        QTest::addColumn<bool>("longest_step");
        QTest::newRow("30 statements, last key to values") << false << false;
        QTest::newRow("1 MB text, last key to values") << true << false;
        QTest::newRow("1 MB text, longest step") << true << true;
    }
    void preview() {
        QFETCH(bool, large_text);
        QFETCH(bool, longest_step);
        semicalc::qt::Main_layout layout;
        layout.window().resize(900, 600);
        layout.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&layout.window()));
        ::variables.clear();
        std::string text = large_text ? semicalc::bench::w1() : worksheet();
        if (large_text) text.resize(text.rfind(';', std::size_t{1} << 20) + 1);
        QPlainTextEdit* view = layout.ui().statementView;
        view->setPlainText(QString::fromStdString(text.substr(0, text.size() - 1)));
        layout.highlighter().rescan();
        QTextCursor cursor(view->document());
        cursor.movePosition(QTextCursor::End);
        view->setTextCursor(cursor);
        view->setFocus();
        semicalc::qt::Live_preview& live = layout.livePreview();
        QVERIFY(QTest::qWaitFor([&] { return !live.pending(); }, 20000));
        bool shown = false;
        QObject::connect(&live, &semicalc::qt::Live_preview::shown, [&] { shown = true; });
        QElapsedTimer clock;
        clock.start();
        QTest::keyClicks(view, ";");
        QVERIFY(QTest::qWaitFor([&] { return shown; }, 20000));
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
