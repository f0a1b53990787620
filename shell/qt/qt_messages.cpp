// The filter before Qt's message handler.
#include "shell/qt/qt_messages.h"

#include <QString>
#include <QtGlobal>
#include <mutex>

namespace semicalc::qt {

namespace {

QtMessageHandler next_handler = nullptr;

void filtered(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Only a warning is dropped; the same text at another severity still goes on.
    if (type == QtWarningMsg && is_font_note(message)) return;
    next_handler(type, context, message);
}

}  // namespace

bool is_font_note(QStringView message) {
    return message.trimmed().startsWith(u"OpenType support missing for ");
}

void filter_qt_messages() {
    static std::once_flag installed;
    // A second installation would get `filtered` itself back as the previous handler, and each
    // message passed on would then call it without end.
    std::call_once(installed, [] { next_handler = qInstallMessageHandler(filtered); });
}

}  // namespace semicalc::qt
