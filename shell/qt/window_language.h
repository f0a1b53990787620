// The window's language: its own translation and Qt's (the standard
// buttons and dialogs), chosen from the system's locale, LANGUAGE first,
// English where neither exists.  The Parts the engine and the console
// write (their messages, trace and listing lines, every number) are never
// translated: they are the same bytes in every language.
#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>
#include <memory>

namespace semicalc::qt {

class Window_language {
public:
    // Installs the translations for `locale`'s languages, the first that
    // the window has, into the running application; none for English.
    explicit Window_language(const QLocale& locale);
    ~Window_language();
    Window_language(const Window_language&) = delete;
    Window_language& operator=(const Window_language&) = delete;

    // The language the window speaks, as "de" or "fr"; "en" untranslated.
    QString name() const;
    // The language of the translation installed now, the same way.
    static QString spoken();

    // The locale whose languages the window takes: the system's, but
    // English where the messages' locale is "C" or "POSIX" (as the C
    // library's own messages are, whatever LANGUAGE says).  Read after
    // the application has set the C locale from the environment.
    static QLocale system();

    // The C library's messages (the reasons of system errors in file
    // panels) in the window's language too: LANGUAGE narrowed to it, or
    // the "C" messages for English.
    void applyToSystemMessages() const;

private:
    std::unique_ptr<QTranslator> own_;
    std::unique_ptr<QTranslator> qt_;
};

}  // namespace semicalc::qt
