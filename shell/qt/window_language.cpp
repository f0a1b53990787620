// Loading the window's translations: its own, built into the program, and
// Qt's from the folder Qt names for them (Debian's qt6-translations-l10n).
#include "shell/qt/window_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <clocale>
#include <cstring>

namespace semicalc::qt {

namespace {

// Where the build puts the window's .qm files among its resources.
constexpr char translations_folder[] = ":/semicalc/translations";

bool is_c_locale(const char* name) {
    return name == nullptr || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0;
}

std::unique_ptr<QTranslator> installed(std::unique_ptr<QTranslator> translator) {
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

}  // namespace

// The languages in the order the user put them; English ends the search,
// as the window's own words are English.
Window_language::Window_language(const QLocale& locale) {
    if (locale.language() == QLocale::C) return;
    for (const QString& tag : locale.uiLanguages()) {
        const QLocale::Language language = QLocale(tag).language();
        if (language == QLocale::English || language == QLocale::C) return;
        auto own = std::make_unique<QTranslator>();
        if (own->load(QStringLiteral("semicalc_") + QLocale::languageToCode(language),
                      QString::fromLatin1(translations_folder))) {
            own_ = installed(std::move(own));
            break;
        }
    }
    if (!own_) return;
    // Qt's own in the same language.
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(QStringLiteral("qtbase_") + name(),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        qt_ = installed(std::move(qt));
}

Window_language::~Window_language() {
    if (qt_) QCoreApplication::removeTranslator(qt_.get());
    if (own_) QCoreApplication::removeTranslator(own_.get());
}

QString Window_language::name() const {
    if (!own_) return QStringLiteral("en");
    return QLocale::languageToCode(QLocale(own_->language()).language());
}

QString Window_language::spoken() {
    return QCoreApplication::translate("Window_language", "en",
                                       "The language code of this translation");
}

// The messages' locale as the application set it from the environment.
QLocale Window_language::system() {
    if (is_c_locale(std::setlocale(LC_MESSAGES, nullptr))) return QLocale::c();
    return QLocale::system();
}

void Window_language::applyToSystemMessages() const {
    if (!own_) {
        std::setlocale(LC_MESSAGES, "C");
        return;
    }
    qputenv("LANGUAGE", name().toLatin1());
}

}  // namespace semicalc::qt
