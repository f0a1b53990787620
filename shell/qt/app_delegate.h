// The application's delegate: knows the main window, owns nothing.
#pragma once

class QWidget;

namespace semicalc::qt {

class AppDelegate {
public:
    QWidget* window() const noexcept { return window_; }
    void setWindow(QWidget* window) noexcept { window_ = window; }
    // Nothing to do once the application has started.
    void applicationDidFinishLaunching() {}

private:
    QWidget* window_ = nullptr;
};

}  // namespace semicalc::qt
