// The Alt+letters of a window or dialog: which clash, and which of our
// texts lack one.  Shared by the tests that open the window's dialogs.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QKeySequence>
#include <QLabel>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <map>

namespace semicalc::test {

struct Labelled {
    QString text;
    bool needs_one;  // ours; Qt's own texts are Qt's business
};

// "A and B take Alt+E" for each clash, "A has no Alt key" for each text
// that needs one and has none.
inline QStringList mnemonic_faults(const QList<Labelled>& texts) {
    QStringList faults;
    std::map<QKeySequence, QString> taken;
    for (const Labelled& item : texts) {
        const QKeySequence key = QKeySequence::mnemonic(item.text);
        if (key.isEmpty()) {
            if (item.needs_one) faults << item.text + " has no Alt key";
            continue;
        }
        const auto [at, fresh] = taken.emplace(key, item.text);
        if (!fresh)
            faults << at->second + " and " + item.text + " take " +
                          key.toString(QKeySequence::PortableText);
    }
    return faults;
}

// A menu's items.
inline QList<Labelled> menu_texts(const QList<QAction*>& actions) {
    QList<Labelled> texts;
    for (const QAction* action : actions)
        if (!action->isSeparator()) texts.push_back({action->text(), true});
    return texts;
}

// A button of a button box that shows its standard button's own text.
inline bool is_qt_standard(const QAbstractButton& button) {
    const auto* box = qobject_cast<const QDialogButtonBox*>(button.parentWidget());
    if (box == nullptr) return false;
    const QDialogButtonBox::StandardButton which =
        box->standardButton(const_cast<QAbstractButton*>(&button));
    if (which == QDialogButtonBox::NoButton) return false;
    const QDialogButtonBox plain(which);
    return plain.button(which)->text() == button.text();
}

// What takes an Alt key in `window` itself (not in windows of its own):
// its menu bar's menus, its buttons and the labels of fields.  A dialog
// with one button needs no Alt key for it.
inline QList<Labelled> window_texts(const QWidget& window) {
    QList<Labelled> texts;
    for (const QMenuBar* bar : window.findChildren<QMenuBar*>())
        for (const QAction* menu : bar->actions()) texts.push_back({menu->text(), true});
    QList<const QAbstractButton*> buttons;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->window() == &window && !button->text().isEmpty()) buttons << button;
    for (const QAbstractButton* button : buttons)
        texts.push_back({button->text(), buttons.size() > 1 && !is_qt_standard(*button)});
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->buddy() != nullptr) texts.push_back({label->text(), true});
    return texts;
}

}  // namespace semicalc::test
