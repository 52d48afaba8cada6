#include "platform/ui/timer.h"

#include "platform/base/scoped.h"
#include "platform/ui/form.h"

#include <QTimer>

namespace zt::ui {

Timer::Timer(Form& form, QString name, const Options& options)
    : Component(form, std::move(name)), timer_(std::make_unique<QTimer>()) {
    timer_->setInterval(options.interval);
    timer_->setSingleShot(options.single_shot);
    if (options.on_timer)
        on_timer.connect(options.on_timer);
    form.on_closed.connect([this] { stop(); });
    QObject::connect(timer_.get(), &QTimer::timeout, [this] {
        if (firing_)
            return;
        dispatch([this] {
            const ScopedValue firing(firing_, true);
            on_timer();
        });
    });
}

Timer::~Timer() = default;

void Timer::start() {
    timer_->start();
}

void Timer::start(std::chrono::milliseconds interval) {
    timer_->start(interval);
}

void Timer::stop() {
    timer_->stop();
}

bool Timer::running() const {
    return timer_->isActive();
}

} // namespace zt::ui
