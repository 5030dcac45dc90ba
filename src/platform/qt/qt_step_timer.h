#pragma once

#include <QObject>
#include <chrono>
#include <unordered_map>

#include "ui/animation/step_timer.h"

class QTimer;

namespace torvane {

// Runs step machines on the thread of this object (the UI thread), one single-shot QTimer per
// machine. start() may be called from any thread: the request is queued to the UI thread, and
// ignored there while the machine's timer is running.
class QtStepTimer final : public QObject, public StepTimer {
    Q_OBJECT
  public:
    explicit QtStepTimer(QObject* parent = nullptr) : QObject(parent) {}

    void start(StepMachine& machine, std::chrono::milliseconds delay) override;

  private:
    void arm(StepMachine& machine, std::chrono::milliseconds delay);

    std::unordered_map<StepMachine*, QTimer*> m_timers;  // UI thread; the timers are children
};

}  // namespace torvane
