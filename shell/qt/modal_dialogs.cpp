// The steps every modal dialog of the window shares.
#include "shell/qt/modal_dialogs.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <cstdio>
#include <iostream>

#include "shell/qt/application.h"

namespace semicalc::qt {

void flush_standard_output() {
    std::cout.flush();
    std::fflush(stdout);
}

namespace {

// The window that was active before a modal dialog, active again with the
// focus where it was.  Without a window manager nobody hands the input
// focus back when the dialog goes, and this Qt then leaves the window
// inactive: typed text still reaches it, its shortcuts do not.
void give_back_focus(QWidget* window, QWidget* focus) {
    if (window == nullptr || !window->isVisible()) return;
    window->activateWindow();
    if (focus != nullptr && focus->isVisible()) focus->setFocus(Qt::ActiveWindowFocusReason);
}

// Qt gives the focus back to its widget without telling a screen reader,
// which would stay on the dialog's last button: the focus event is sent
// again.
void say_focus(QWidget* window) {
    QWidget* focus = window != nullptr ? window->focusWidget() : nullptr;
    if (focus == nullptr) return;
    QAccessibleEvent focused(focus, QAccessible::Focus);
    QAccessible::updateAccessibility(&focused);
}

}  // namespace

int run_modal(QDialog& dialog) {
    flush_standard_output();
    const QPointer<QWidget> focus = QApplication::focusWidget();
    QWidget* opener = focus ? focus.data() : dialog.parentWidget();
    const QPointer<QWidget> window = opener ? opener->window() : nullptr;
    const int result = dialog.exec();
    give_back_focus(window, focus);
    say_focus(window);
    return result;
}

void prepare_panel(QMessageBox& box, const QString& text, const QString& detail) {
    box.setWindowTitle(application_name());
    box.setText(text);
    box.setInformativeText(detail);
    // A screen reader names the panel by what it says, not by the
    // application's name in its title.
    box.setAccessibleName(text);
    box.setAccessibleDescription(detail);
    // Both texts literally, never as markup: setTextFormat reaches only the
    // main text's label, not the detail's.
    for (QLabel* label : box.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
}

}  // namespace semicalc::qt
