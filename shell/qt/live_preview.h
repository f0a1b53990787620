// Live Results: a moment after the typing stops, the statement text is
// evaluated as a preview, in short steps while the window is idle, and
// what its statements give goes to the results margin.  A preview changes
// nothing else: see AppController::startPreview.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPlainTextEdit>
#include <QTimer>
#include <chrono>
#include <optional>

#include "shell/controller/app_controller.h"
#include "shell/qt/qt_platform.h"
#include "shell/qt/results_margin.h"
#include "shell/qt/utf8_text.h"

namespace semicalc::qt {

class Live_preview : public QObject {
    Q_OBJECT
public:
    // The pause after the last edit before a preview starts.
    static constexpr int pause_ms = 150;
    // One step's time on the window's thread: it ends between statements
    // after `step_budget`, and a statement still running at `step_limit`
    // stops the preview.
    static constexpr std::chrono::milliseconds step_budget{6};
    static constexpr std::chrono::milliseconds step_limit{14};
    // A text of up to `read_characters` is read out of the document in one
    // step (9 ms for the 8 MB of a large worksheet), a larger one in steps
    // of `step_budget` of whole lines (a line costs some 0.5 us more read
    // on its own: 50 MB of short lines take a second this way).  Then it
    // is evaluated, in at most `most_steps`, and its values are placed in
    // the margin, in steps as well.
    static constexpr int read_characters = 1 << 23;
    static constexpr int most_steps = 100;

    Live_preview(AppController& controller, QPlainTextEdit* view, Qt_text_view& text,
                 Results_margin& margin);

    void setEnabled(bool on);
    // Evaluate has run: its values are in the margin, and no preview is
    // due until the text changes.
    void evaluated();
    // The variables changed (Clear Table): a preview shown was made from
    // the old ones.
    void variablesChanged();
    // True while a preview waits for the pause to end or runs.
    bool pending() const noexcept { return pause_.isActive() || steps_.isActive(); }
    // The longest step of the last preview, reading the text included.
    qint64 longestStepNs() const noexcept { return longest_step_ns_; }

signals:
    // A preview's values, or why there are none, are in the margin.
    void shown();

private:
    // No preview waits or runs.
    void stop();
    void edited(int position, int removed, int added);
    void start();
    void step();
    // Reads on; once the text is read, starts its evaluation.
    void read();
    void evaluateOn(std::chrono::steady_clock::time_point deadline);
    void showOn(std::chrono::steady_clock::time_point deadline);
    // The margin shows the preview's values or its notice.
    void noteShown();
    void release();
    void noteStep(const QElapsedTimer& clock);

    AppController& controller_;
    QPlainTextEdit* view_;
    Qt_text_view& text_;
    Results_margin& margin_;
    QTimer pause_;
    QTimer steps_;
    std::optional<Utf8_slices> reading_;  // while the text is being read
    bool enabled_ = true;
    int revision_ = -1;            // of the document as last seen
    int evaluated_revision_ = -1;  // as Evaluate last read it
    int steps_taken_ = 0;          // of the evaluation
    bool showing_ = false;         // the margin places the preview's values
    bool release_due_ = false;     // the preview is shown, and still held
    qint64 longest_step_ns_ = 0;
};

}  // namespace semicalc::qt
