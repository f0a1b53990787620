// Live Results: the pause timer that every edit restarts, the idle steps
// of a preview, and its values or its notice handed to the margin.
#include "shell/qt/live_preview.h"

#include <QTextDocument>

namespace semicalc::qt {

using Preview_state = AppController::Preview_state;

Live_preview::Live_preview(AppController& controller, QPlainTextEdit* view, Qt_text_view& text,
                           Results_margin& margin)
    : QObject(view), controller_(controller), view_(view), text_(text), margin_(margin) {
    pause_.setSingleShot(true);
    pause_.setInterval(pause_ms);
    steps_.setInterval(0);
    connect(&pause_, &QTimer::timeout, this, &Live_preview::start);
    connect(&steps_, &QTimer::timeout, this, &Live_preview::step);
    connect(view->document(), &QTextDocument::contentsChange, this, &Live_preview::edited);
    revision_ = view->document()->revision();
}

void Live_preview::setEnabled(bool on) {
    enabled_ = on;
    if (!on) {
        stop();
        if (margin_.source() == Results_margin::Source::preview) margin_.clear();
        margin_.setNotice({});
    } else if (view_->document()->revision() != evaluated_revision_) {
        pause_.start();
    }
}

void Live_preview::stop() {
    pause_.stop();
    steps_.stop();
    reading_.reset();
    margin_.stopShowing();
    showing_ = false;
    release_due_ = false;
    controller_.cancelPreview();
}

void Live_preview::evaluated() {
    stop();
    evaluated_revision_ = view_->document()->revision();
}

void Live_preview::variablesChanged() {
    if (enabled_ && (pending() || margin_.source() == Results_margin::Source::preview))
        pause_.start();
}

// Only the text's edits count: the highlighter's formats leave the
// revision as it was.
void Live_preview::edited(int, int, int) {
    const int revision = view_->document()->revision();
    if (revision == revision_) return;
    revision_ = revision;
    stop();
    if (enabled_) pause_.start();
}

void Live_preview::start() {
    if (controller_.busy()) {  // a panel of an action is up; later
        pause_.start();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    longest_step_ns_ = 0;
    steps_taken_ = 0;
    release_due_ = false;
    margin_.stopShowing();
    showing_ = false;
    margin_.setNotice({});
    reading_.emplace(*view_->document(), text_.lineBreak());
    read();
    noteStep(clock);
    steps_.start();
}

void Live_preview::read() {
    if (!reading_->readOn(std::chrono::steady_clock::now() + step_budget, read_characters)) return;
    std::string text = reading_->take();
    reading_.reset();
    controller_.startPreview(std::move(text));
}

// Each step reads on, or evaluates on, or places the values in the
// margin, or lets go of the preview shown.
void Live_preview::step() {
    QElapsedTimer clock;
    clock.start();
    const auto deadline = std::chrono::steady_clock::now() + step_budget;
    if (reading_)
        read();
    else if (release_due_)
        release();
    else if (showing_)
        showOn(deadline);
    else
        evaluateOn(deadline);
    noteStep(clock);
}

// The values are placed in the margin from the step the evaluation ends
// in on, in what is left of that step's time.
void Live_preview::evaluateOn(std::chrono::steady_clock::time_point deadline) {
    const Preview_state state = controller_.previewStep(step_budget, step_limit);
    if (state == Preview_state::running && ++steps_taken_ < most_steps) return;
    if (state == Preview_state::none) {  // an action cancelled it
        steps_.stop();
    } else if (state == Preview_state::done) {
        margin_.beginShowing(controller_.previewText(), controller_.previewEvaluation(),
                             Results_margin::Source::preview);
        showing_ = true;
        showOn(deadline);
    } else {
        margin_.setNotice(tr("Too long to preview in time: Evaluate shows its values"));
        noteShown();
    }
}

// The margin shows the values once all are placed.
void Live_preview::showOn(std::chrono::steady_clock::time_point deadline) {
    if (controller_.previewState() == Preview_state::none) {  // an action cancelled it
        margin_.stopShowing();
        showing_ = false;
        steps_.stop();
        return;
    }
    if (!margin_.showOn(deadline)) return;
    showing_ = false;
    noteShown();
}

// Letting go of a large text's preview and its copy of the variables is
// a step of its own.
void Live_preview::noteShown() {
    release_due_ = true;
    emit shown();
}

void Live_preview::release() {
    release_due_ = false;
    steps_.stop();
    controller_.cancelPreview();
}

void Live_preview::noteStep(const QElapsedTimer& clock) {
    longest_step_ns_ = std::max(longest_step_ns_, clock.nsecsElapsed());
}

}  // namespace semicalc::qt
