// The steps every modal dialog of the window shares.
#include "shell/qt/modal_dialogs.h"

#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <cstdio>
#include <iostream>

#include "shell/qt/application.h"

namespace semicalc::qt {

void flush_standard_output() {
    std::cout.flush();
    std::fflush(stdout);
}

// Qt gives the focus back to its widget when the dialog closes without
// telling a screen reader, which would stay on the dialog's last button:
// the focus event is sent again.
int run_modal(QDialog& dialog) {
    flush_standard_output();
    const int result = dialog.exec();
    // The widget with the focus in the window the dialog came from.
    const QWidget* parent = dialog.parentWidget();
    QWidget* focus = parent != nullptr ? parent->window()->focusWidget() : nullptr;
    if (focus != nullptr) {
        QAccessibleEvent focused(focus, QAccessible::Focus);
        QAccessible::updateAccessibility(&focused);
    }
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
