// The results margin's accessible list and its items.
#include "shell/qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "shell/qt/results_margin.h"

namespace semicalc::qt {

namespace {

// The property that ties a strip to the margin it shows.
constexpr char margin_property[] = "semicalcResultsMargin";
// The property that makes a widget an announcer.
constexpr char announcer_property[] = "semicalcAnnouncer";

// Null when the property is missing or has been cleared, so callers check first. The pointer was
// stored as a void* made from a Results_margin*, so the cast back must name that same type.
const Results_margin* margin_of(const QObject* strip) {
    return static_cast<const Results_margin*>(strip->property(margin_property).value<void*>());
}

// The margin: a list, its items the lines with an answer.
class Margin_accessible : public QAccessibleWidget {
public:
    explicit Margin_accessible(QWidget* strip) : QAccessibleWidget(strip, QAccessible::List) {}
    // The items have no QObject whose end would remove them from Qt's cache, so the ids registered
    // in child() are released here.
    ~Margin_accessible() override {
        for (const QAccessible::Id id : items_) QAccessible::deleteAccessibleInterface(id);
    }

    // Read afresh on each call, so the count follows the margin and may be below or above the
    // number of items made so far.
    int childCount() const override {
        const Results_margin* margin = margin_of(object());
        return margin != nullptr ? static_cast<int>(margin->lineAnswers().size()) : 0;
    }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    // The line answer `index`'s text, empty when there is none.
    QString answer(int index) const {
        const Results_margin* margin = margin_of(object());
        // An item outlives its line when the answers become fewer; its index is then out of range
        // and its text empty.
        if (margin == nullptr || index < 0 || index >= childCount()) return {};
        const auto& line = margin->lineAnswers()[static_cast<std::size_t>(index)];
        return line_answer_text(line.line, line.text);
    }

private:
    mutable std::vector<QAccessible::Id> items_;  // made as they are asked for
};

// Holds only the strip and a position, and looks the rest up on each call, so a changed answer
// needs no update here.
class Line_item : public QAccessibleInterface {
public:
    Line_item(QObject* list, int index) : list_(list), index_(index) {}

    // With three answers left, the item of index 4 is invalid, and it becomes valid again once
    // there are five.
    bool isValid() const override { return margin() != nullptr && index_ < margin()->childCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return margin() ? margin()->window() : nullptr; }
    QAccessibleInterface* parent() const override { return margin(); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name && margin() ? margin()->answer(index_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    // An item has no place of its own: each reports the whole strip's rectangle.
    QRect rect() const override { return margin() ? margin()->rect() : QRect(); }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }

private:
    Margin_accessible* margin() const {
        if (list_.isNull()) return nullptr;
        // The cast holds because the strip carries the margin property, for which factory() makes
        // a Margin_accessible.
        return static_cast<Margin_accessible*>(QAccessible::queryAccessibleInterface(list_));
    }
    QPointer<QObject> list_;
    int index_;
};

QAccessibleInterface* Margin_accessible::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    // Items are made without gaps, so that an item's position in items_ is its index: with two
    // made, child(4) makes 2, 3 and 4. Later calls return the same ones.
    if (static_cast<std::size_t>(index) >= items_.size()) {
        for (int i = static_cast<int>(items_.size()); i <= index; ++i)
            items_.push_back(QAccessible::registerAccessibleInterface(new Line_item(object(), i)));
    }
    return QAccessible::accessibleInterface(items_[static_cast<std::size_t>(index)]);
}

// Finds only items that child() has already made; others give -1.
int Margin_accessible::indexOfChild(const QAccessibleInterface* child) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (QAccessible::accessibleInterface(items_[i]) == child) return static_cast<int>(i);
    return -1;
}

// A notification, named by what it says.
class Announcement_accessible : public QAccessibleWidget {
public:
    explicit Announcement_accessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Notification) {}
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = !widget()->isVisible();
        state.offscreen = false;
        return state;
    }
};

// Null leaves the object to Qt's own interfaces, as for a plain QWidget with neither property.
QAccessibleInterface* factory(const QString& class_name, QObject* object) {
    if (class_name != QLatin1String("QWidget") || object == nullptr) return nullptr;
    // Tests that the property exists, not its pointer: a strip whose margin is gone is still a
    // list.
    if (object->property(margin_property).isValid())
        return new Margin_accessible(static_cast<QWidget*>(object));
    if (object->property(announcer_property).isValid())
        return new Announcement_accessible(static_cast<QWidget*>(object));
    return nullptr;
}

void install_factory() {
    // The initialiser runs on the first call only, so margins and announcers may each ask for the
    // factory, in any order.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

}  // namespace

QString line_answer_text(int line, const QString& answer) {
    // The answer goes in last, so that a "%1" within it is not taken for a place to fill.
    return QCoreApplication::translate("Accessibility", "Line %1: %2").arg(line).arg(answer);
}

void make_accessible_margin(QWidget* strip, Results_margin* results) {
    install_factory();
    // Set before the name below, which may already make Qt ask for the strip's interface and keep
    // it.
    strip->setProperty(margin_property, QVariant::fromValue(static_cast<void*>(results)));
    // A margin that goes first leaves an empty list.
    if (results != nullptr)
        QObject::connect(results, &QObject::destroyed, strip, [strip] {
            // A null pointer, not an empty QVariant, which would remove the property. With the
            // strip as context, the connection ends if the strip goes first.
            strip->setProperty(margin_property, QVariant::fromValue(static_cast<void*>(nullptr)));
        });
    strip->setAccessibleName(QCoreApplication::translate("Accessibility", "Results"));
}

Announcer::Announcer(QWidget* parent) : widget_(new QWidget(parent)) {
    install_factory();
    widget_->setProperty(announcer_property, true);
    widget_->setFixedSize(0, 0);
    widget_->hide();
}

void Announcer::announce(const QString& text) {
    // Showing a visible widget changes nothing, so it is hidden first, and the name is in place
    // before it shows again.
    widget_->hide();
    widget_->setAccessibleName(text);
    widget_->show();
}

}  // namespace semicalc::qt
