/*
 * Drives each StepMachine with its own single-shot precise timer, made on first use and kept in
 * m_timers. Each timeout calls step() and re-arms the timer with the delay it returns, stopping
 * when it returns none.
 */
#include "platform/qt/qt_step_timer.h"

#include <QMetaObject>
#include <QTimer>

namespace torvane {

void QtStepTimer::start(StepMachine& machine, std::chrono::milliseconds delay) {
    // The call is queued, so arm() runs on this object's thread even when start() is called from
    // another thread.
    QMetaObject::invokeMethod(
        this, [this, &machine, delay] { arm(machine, delay); }, Qt::QueuedConnection);
}

void QtStepTimer::arm(StepMachine& machine, std::chrono::milliseconds delay) {
    QTimer*& timer = m_timers[&machine];
    if (timer == nullptr) {
        timer = new QTimer(this);
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        QTimer* const own = timer;
        connect(own, &QTimer::timeout, this, [own, &machine] {
            if (const auto next = machine.step()) own->start(*next);
        });
    } else if (timer->isActive()) {
        return;  // running: its steps go on
    }
    timer->start(delay);
}

}  // namespace torvane
