#pragma once

#include "platform/ui/control.h"

#include <chrono>
#include <memory>

class QTimer;

namespace zt::ui {

/// Calls on_timer at intervals, from start() until stop() or the form's closing, and never while it is still running.
class Timer : public Component {
public:
    struct Options {
        std::chrono::milliseconds interval{1000};
        bool single_shot = false;
        Handler on_timer;
    };
    Timer(Form& form, QString name, const Options& options);
    ~Timer() override;

    void start();
    void start(std::chrono::milliseconds interval);
    void stop();
    bool running() const;

    Signal<> on_timer;

private:
    std::unique_ptr<QTimer> timer_;
    bool firing_ = false;
};

} // namespace zt::ui
