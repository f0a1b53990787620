// The window evaluating a large text: Evaluate pressed with the text in the
// statement view, until the window is back in its event loop (the text is
// the file named by SEMICALC_BENCH_TEXT, or W1); and highlighting 1 MB.
#include <QApplication>
#include <QFile>
#include <QTest>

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
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Window_bench bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "window_bench.moc"
