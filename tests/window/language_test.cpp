// The window in German and French: its own texts and Qt's translated, and
// everything the engine and the console say (the panels' messages, the
// trace and listing lines, every number) the same bytes as in English;
// system errors in the window's language.
#include <gtest/gtest.h>

#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstring>

#include "engine/functions.h"
#include "engine/hints.h"
#include "shell/qt/hint_text.h"
#include "shell/qt/utf8_text.h"
#include "shell/qt/window_language.h"
#include "tests/support/scoped_locale.h"
#include "tests/window/window_fixture.h"

namespace {

using semicalc::qt::Action;
using semicalc::qt::hint_explanation;
using semicalc::qt::hint_message;
using semicalc::qt::Main_layout;
using semicalc::qt::to_qstring;
using semicalc::qt::Window_language;
using semicalc::test::Panel_answerer;
using semicalc::test::Scoped_locale;

// What one run of a worksheet showed.
struct Seen {
    QString console;
    QStringList margin;  // the values' and the error's texts
    QStringList table;   // "name=value", in the table's order
    QString header;      // the name column's title
    std::vector<semicalc::test::Panel> panels;
    QString status;  // the error's place and message
    QString fileMenu;
    QString discardButton;      // a standard button, translated by Qt's own
    QStringList repeatedMarks;  // Alt+letters that two items of one menu share
    QString shortcuts;          // F1's list
    QString hint;               // a hint's line for a screen reader
};

// The Alt+letter of a text, lower case; none for a text without one.
QChar mark_of(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] != u'&') return text[i + 1].toLower();
        ++i;
    }
    return {};
}

// The menu bar's and each menu's items that share an Alt+letter.
QStringList repeated_marks(const QMenuBar& bar) {
    QStringList repeated;
    auto check = [&](const QList<QAction*>& actions) {
        QMap<QChar, QString> seen;
        for (const QAction* action : actions) {
            const QChar mark = mark_of(action->text());
            if (mark.isNull()) continue;
            if (seen.contains(mark)) repeated << seen[mark] + u'/' + action->text();
            seen[mark] = action->text();
        }
    };
    check(bar.actions());
    for (const QAction* menu : bar.actions())
        if (menu->menu() != nullptr) check(menu->menu()->actions());
    return repeated;
}

QStringList table_of(const QAbstractItemModel& model) {
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows << model.index(row, 0).data().toString() + u'=' +
                    model.index(row, 1).data().toString();
    return rows;
}

// Evaluates a worksheet, then the same with an error appended, in the
// window speaking `language`'s language.
Seen run_worksheet(const QLocale& language) {
    const Window_language translation(language);
    variables.clear();
    Main_layout layout;
    layout.window().show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&layout.window()));
    QPlainTextEdit* statements = layout.ui().statementView;
    statements->setPlainText(
        QStringLiteral("a = 1250;\nb = a * 0.315;\nc = a / 3;\nx = sqrt(2);\n"));
    layout.action(Action::evaluate)->trigger();
    QTextCursor end = statements->textCursor();
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral("d = c / 0;\n"));
    Panel_answerer panels;
    panels.arm();
    layout.action(Action::evaluate)->trigger();
    EXPECT_TRUE(semicalc::test::eventually([&] { return !panels.seen.empty(); }));

    Seen seen;
    seen.console = layout.ui().consolePane->toPlainText();
    for (const auto& entry : layout.results().entries())
        if (entry.kind != semicalc::qt::Results_margin::Kind::unfinished)
            seen.margin << layout.results().text(entry);
    seen.table = table_of(*layout.ui().variableTable->model());
    seen.header = layout.ui().variableTable->model()->headerData(0, Qt::Horizontal).toString();
    seen.panels = panels.seen;
    seen.status = layout.errorPlace().text();
    seen.fileMenu = layout.window().menuBar()->actions().front()->text();
    seen.repeatedMarks = repeated_marks(*layout.window().menuBar());
    seen.shortcuts = layout.shortcutsText();
    statements->setPlainText(QStringLiteral("p = 2 ^ 3;\n"));
    layout.action(Action::evaluate)->trigger();
    const auto& answers = layout.results().lineAnswers();
    if (!answers.empty()) seen.hint = answers.front().text;
    seen.discardButton = QMessageBox(QMessageBox::Question, {}, {}, QMessageBox::Discard)
                             .button(QMessageBox::Discard)
                             ->text();
    return seen;
}

// The engine's and the console's words, and every number, in each of the
// languages, under that language's C locale too (a decimal comma).
TEST(Languages, KeepTheEnginesTextsAndNumbersByteForByte) {
    const Seen english = run_worksheet(QLocale::c());
    ASSERT_EQ(english.panels.size(), 1U);
    ASSERT_EQ(english.margin.size(), 5);  // four values and the error
    ASSERT_EQ(english.table.size(), 4);
    EXPECT_EQ(english.fileMenu, QStringLiteral("&File"));
    EXPECT_EQ(english.repeatedMarks, QStringList());
    EXPECT_TRUE(english.shortcuts.contains(QStringLiteral("(in the variables)")));
    const struct {
        const char* locale;
        const char* c_locale;
        QString file_menu, discard, in_the_table, hint;
    } languages[] = {
        {"de_DE", "de_DE.UTF-8", QStringLiteral("&Datei"), QStringLiteral("Verwerfen"),
         QStringLiteral("(in der Ansicht „Variablen“)"),
         QStringLiteral("2, 3, Hinweis: Die Anweisung endet bei „^“; was folgt, ist eine weitere "
                        "Anweisung")},
        {"fr_FR", "fr_FR.UTF-8", QStringLiteral("&Fichier"), QStringLiteral("Ne pas tenir compte"),
         QStringLiteral("(dans la vue «\u00a0variables\u00a0»)"),
         QStringLiteral("2, 3, conseil\u00a0: l’instruction se termine à «\u00a0^\u00a0»\u00a0; la "
                        "suite est une autre instruction")},
    };
    for (const auto& language : languages) {
        SCOPED_TRACE(language.locale);
        const Scoped_locale numbers{language.c_locale};
        const Seen seen = run_worksheet(QLocale(QString::fromLatin1(language.locale)));
        EXPECT_EQ(seen.fileMenu, language.file_menu);
        EXPECT_EQ(seen.repeatedMarks, QStringList());
        EXPECT_EQ(seen.hint, language.hint);
        EXPECT_TRUE(seen.shortcuts.contains(language.in_the_table)) << seen.shortcuts.toStdString();
        EXPECT_EQ(QString(seen.discardButton).remove(u'&'), language.discard);
        EXPECT_EQ(seen.console, english.console);
        EXPECT_EQ(seen.margin, english.margin);
        EXPECT_EQ(seen.table, english.table);
        EXPECT_EQ(seen.header, QStringLiteral("Variable"));
        ASSERT_EQ(seen.panels.size(), english.panels.size());
        EXPECT_EQ(seen.panels[0].title, english.panels[0].title);
        EXPECT_EQ(seen.panels[0].message, english.panels[0].message);
        EXPECT_EQ(seen.panels[0].buttons, english.panels[0].buttons);
        // "Zeile 5, Spalte 7: Divide by Zero": the place in the window's
        // words, the message in the engine's.
        const QString message = english.status.section(QStringLiteral(": "), 1);
        EXPECT_FALSE(message.isEmpty());
        EXPECT_TRUE(seen.status.endsWith(QStringLiteral(": ") + message))
            << seen.status.toStdString();
        EXPECT_NE(seen.status, english.status);
    }
}

// The hints' texts in the window's language, every kind's: a hinted
// statement's explanation tells its hint in the window's words, with the
// code it quotes as it stands.
TEST(Languages, TranslateTheHints) {
    const struct {
        const char* locale;
        QString hint;  // the start of the explanation's hint line
    } languages[] = {
        {"C", QStringLiteral("Hint: the statement ends at '^'; what follows is another statement. "
                             "There is no power operator;")},
        {"de_DE", QStringLiteral("Hinweis: Die Anweisung endet bei „^“; was folgt, ist eine "
                                 "weitere Anweisung. Es gibt keinen Potenzoperator;")},
        {"fr_FR",
         QStringLiteral("Conseil\u00a0: l’instruction se termine à «\u00a0^\u00a0»\u00a0; la "
                        "suite est une autre instruction. Il n’y a pas d’opérateur de "
                        "puissance\u00a0;")},
    };
    for (const auto& [locale, hint] : languages) {
        SCOPED_TRACE(locale);
        const Window_language translation{QLocale(QString::fromLatin1(locale))};
        const bool english = translation.name() == QStringLiteral("en");
        for (const lex::Hint_text& text : lex::hint_texts()) {
            EXPECT_EQ(hint_message(text.kind) == to_qstring(text.message), english) << text.name;
            EXPECT_EQ(hint_explanation(text.kind) == to_qstring(text.explanation), english)
                << text.name;
        }
        variables.clear();
        Main_layout layout;
        layout.ui().statementView->setPlainText(QStringLiteral("g = (1 + 0.05) ^ 2;\n"));
        layout.action(Action::evaluate)->trigger();
        const auto& entries = layout.results().entries();
        const auto hinted = std::find_if(entries.begin(), entries.end(),
                                         [](const auto& entry) { return entry.hints > 0; });
        ASSERT_NE(hinted, entries.end());
        const QString explanation = layout.results().explanation(*hinted);
        EXPECT_TRUE(explanation.contains(u'\n' + hint)) << explanation.toStdString();
    }
}

// A locale's language picks the window's, English where it has none.
// (The order of LANGUAGE's list is the command line cases'.)
TEST(Languages, AreTakenFromTheLocale) {
    const struct {
        const char* locale;
        const char* spoken;
    } cases[] = {
        {"de_DE", "de"}, {"de_AT", "de"}, {"fr_CA", "fr"}, {"fr_FR", "fr"},
        {"en_GB", "en"}, {"es_ES", "en"}, {"C", "en"},
    };
    for (const auto& [locale, spoken] : cases)
        EXPECT_EQ(Window_language(QLocale(QString::fromLatin1(locale))).name(),
                  QString::fromLatin1(spoken))
            << locale;
}

// A system error's reason, as a file panel shows it, in the window's
// language: German in German, and English in an English window even where
// the C library's messages would be German.
TEST(Languages, SystemErrorsSpeakTheWindowsLanguage) {
    const Scoped_locale german{"de_DE.UTF-8"};
    if (!german) GTEST_SKIP() << "no de_DE.UTF-8";
    const QByteArray language_before = qgetenv("LANGUAGE");
    const std::string messages_before = std::setlocale(LC_MESSAGES, nullptr);
    auto reason = [](const QLocale& locale) {
        const Window_language language(locale);
        language.applyToSystemMessages();
        // Qt's reasons for most errors are the C library's (a few, such as
        // ENOENT's, are Qt's own and come with Qt's translation).
        return QString::fromLocal8Bit(std::strerror(ENOTDIR));
    };
    const QString in_german = reason(QLocale(QStringLiteral("de_DE")));
    const QString in_english = reason(QLocale(QStringLiteral("es_ES")));
    std::setlocale(LC_MESSAGES, messages_before.c_str());
    qputenv("LANGUAGE", language_before);
    if (language_before.isNull()) qunsetenv("LANGUAGE");
    EXPECT_EQ(in_english, QStringLiteral("Not a directory"));
    // The C library's words (libc-l10n).
    EXPECT_EQ(in_german, QStringLiteral("Ist kein Verzeichnis"));
}

}  // namespace
