// The window evaluating a large text: Evaluate pressed with the text in the
// statement view, until the window is back in its event loop (the text is
// the file named by SEMICALC_BENCH_TEXT, or W1); highlighting 1 MB; and the
// latency of a keystroke, from the key to the repainted view, in an 8 MB
// text and with 100,000 variables to complete from.
#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <climits>
#include <iostream>
#include <vector>

#include "engine/functions.h"
#include "shell/qt/main_layout.h"
#include "bench/workloads.h"

namespace {

// Nanoseconds from `load` to `view` repainted with the events the load
// queued handled once.
template <typename Load>
qint64 shown_after(QPlainTextEdit& view, Load load) {
    QElapsedTimer clock;
    clock.start();
    load();
    QCoreApplication::processEvents();
    view.viewport()->repaint();
    return clock.nsecsElapsed();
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

    // Opening a 10 MB statement file, from its name to the text shown,
    // beside QPlainTextEdit::setPlainText alone on the same text in a bare
    // view of the same size, round by round; the row is the ratio of the
    // fastest of each.
    void open_file() {
        std::string text;
        for (const std::string w1 = semicalc::bench::w1(); text.size() < 10'000'000;)
            text += w1.substr(0, 10'000'000 - text.size());
        text.erase(text.rfind('\n') + 1);  // whole lines
        QTemporaryDir folder;
        const QString path = folder.filePath("ten.semicalc");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(text.data(), qint64(text.size())), qint64(text.size()));
        file.close();
        const QString decoded = QString::fromStdString(text);
        qint64 ours = LLONG_MAX, bare = LLONG_MAX;
        for (int round = 0; round < 3; ++round) {
            semicalc::qt::Main_layout layout;
            layout.window().resize(900, 600);
            layout.window().show();
            QVERIFY(QTest::qWaitForWindowExposed(&layout.window()));
            QPlainTextEdit* view = layout.ui().statementView;
            QPlainTextEdit bare_view;
            bare_view.resize(view->size());
            bare_view.setFont(view->font());
            bare_view.show();
            QVERIFY(QTest::qWaitForWindowExposed(&bare_view));
            bare = std::min(bare, shown_after(bare_view, [&] { bare_view.setPlainText(decoded); }));
            ours = std::min(ours, shown_after(*view, [&] { layout.files().openFile(path); }));
            QCOMPARE(view->document()->characterCount() - 1, decoded.size());
        }
        qInfo("open 10 MB: semicalc %.0f ms, setPlainText %.0f ms, ratio %.2f (target <= 1.5)",
              double(ours) / 1e6, double(bare) / 1e6, double(ours) / double(bare));
        QTest::setBenchmarkResult(double(ours) / 1e6, QTest::WalltimeMilliseconds);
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
