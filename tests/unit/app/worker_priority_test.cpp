// The driver's workers raise their own priority, on their own threads, and a real-time engine
// rests after every macro step.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "app/driver_runtime.h"
#include "app/manual_clock.h"
#include "app/null_ports.h"
#include "app/repaint_waiter.h"
#include "device/input_report.h"
#include "engine/macro_playback.h"
#include "support/engine_fakes.h"
#include "support/fakes.h"

namespace torvane::test {
namespace {

using namespace std::chrono_literals;

// Ignores removals, because these tests only watch which threads ask for priority and how long
// macro steps take.
class NoRemoval : public MouseRemovalHandler {
  public:
    void mouseRemoved() override {}
};

// Grants `grant` and notes the threads that asked.
class RecordingPriority : public ThreadPriority {
  public:
    // The grant is fixed when the rig is built, so each case decides the answer every worker gets.
    explicit RecordingPriority(PriorityGrant grant) : m_grant(grant) {}
    // Records the calling thread's id under the mutex before answering, so a test can later check
    // that each worker asked from its own thread and not from the test thread.
    PriorityGrant raiseCallingThread() override {
        std::lock_guard lock(m_mutex);
        m_callers.push_back(std::this_thread::get_id());
        return m_grant;
    }
    // Returns a copy taken under the lock, so the test reads a stable snapshot even while a worker
    // might still be calling in.
    std::vector<std::thread::id> callers() {
        std::lock_guard lock(m_mutex);
        return m_callers;
    }

  private:
    PriorityGrant m_grant;
    std::mutex m_mutex;
    std::vector<std::thread::id> m_callers;
};

// Members are built in declaration order, so the clock, log, injector, shell, port and priority
// recorder all exist before the runtime takes references to them, and the runtime is destroyed
// first.
struct PriorityRig {
    TempDir dir;
    ManualClock clock;
    EngineLog log{clock};
    LoggingInjector injector{log};
    LoggingShell shell{log};
    RepaintWaiter window;
    NoPointerSpeed pointerSpeed;
    NoRemoval removal;
    RecordingPriority priority;
    DriverRuntime runtime;

    // With withPort false the runtime gets nullptr for the priority port and has no way to raise
    // any thread.
    explicit PriorityRig(PriorityGrant grant, bool withPort = true)
        : priority(grant),
          runtime(DriverPorts{window, pointerSpeed, injector, shell, clock, removal, nullptr,
                              nullptr, withPort ? &priority : nullptr}) {
        setProgramDirectory(runtime.state(), dir.path());
    }

    // Slot 2 plays a macro of two 0 ms steps three times.
    void pressZeroDelayMacro() {
        AppState& state = runtime.state();
        // Binds slot 2 to function 41 so that pressing slot 2 plays macro 0 below.
        state.config.buttonFunction[2] = 41;
        // Two events with zero delay, repeated three times, make the six steps that the
        // elapsed-time test counts.
        const std::vector<MacroEvent> events{{65, 1, 0}, {65, 2, 0}};
        state.macroTable.edit([&](MacroTable& table) {
            table.count = 1;
            table.macros[0].repeatEnabled = 1;
            table.macros[0].repeatCount = 3;
            table.macros[0].setEvents(events);
        });
        // The pending flag is set before the engine is woken, so the engine sees the press when it
        // runs; it clears the flag once the macro has played.
        state.buttonEventCode = pressEventOfSlot(2);
        state.buttonEventPending = 1;
        state.wakeEngine();
        // Polls for up to about five seconds of real time, because the engine runs on its own
        // thread.
        for (int i = 0; i < 5000 && state.buttonEventPending != 0; ++i) {
            std::this_thread::sleep_for(1ms);
        }
        // An ASSERT inside a helper only leaves the helper, so the calling test goes on to its own
        // checks even after a failure here.
        ASSERT_EQ(state.buttonEventPending, 0) << "the macro did not end";
    }
};

TEST(WorkerPriorityTest, ListenerAndEngineRaiseThemselvesOnTheirOwnThreads) {
    PriorityRig rig(PriorityGrant::RealTime);
    rig.runtime.startWorkers();
    const std::vector<std::thread::id> callers = rig.priority.callers();
    ASSERT_EQ(callers.size(), 2u);
    EXPECT_NE(callers[0], callers[1]);
    for (const std::thread::id caller : callers) EXPECT_NE(caller, std::this_thread::get_id());
    EXPECT_EQ(rig.runtime.listener().priorityGrant(), PriorityGrant::RealTime);
    EXPECT_EQ(rig.runtime.engine().priorityGrant(), PriorityGrant::RealTime);
    EXPECT_EQ(rig.runtime.workerPriority(), PriorityGrant::RealTime);
}

TEST(WorkerPriorityTest, WithoutAPortTheWorkersKeepTheirPriority) {
    PriorityRig rig(PriorityGrant::RealTime, false);
    rig.runtime.startWorkers();
    EXPECT_TRUE(rig.priority.callers().empty());
    EXPECT_EQ(rig.runtime.workerPriority(), PriorityGrant::Unchanged);
}

// Only the RealTime and RealTimeThroughKit grants make the engine rest kRealTimeStepRest after
// each step, giving 6 × kRealTimeStepRest of virtual time; Unchanged and Raised leave the clock at
// zero.
TEST(WorkerPriorityTest, ARealTimeEngineRestsAfterEveryZeroDelayStep) {
    struct Case {
        PriorityGrant grant;
        std::chrono::microseconds elapsed;  // virtual time the six steps took
    };
    const Case cases[] = {
        {PriorityGrant::Unchanged, 0us},
        {PriorityGrant::Raised, 0us},
        {PriorityGrant::RealTime, 6 * kRealTimeStepRest},
        {PriorityGrant::RealTimeThroughKit, 6 * kRealTimeStepRest},
    };
    for (const Case& c : cases) {
        PriorityRig rig(c.grant);
        rig.runtime.startWorkers();
        rig.pressZeroDelayMacro();
        EXPECT_EQ(rig.log.lines().size(), 6u) << describePriority(c.grant);
        EXPECT_EQ(rig.clock.now() - ManualClock::TimePoint{}, c.elapsed)
            << describePriority(c.grant);
        // Workers are stopped inside each iteration so that no engine thread outlives the rig it
        // points into.
        rig.runtime.stopWorkers();
    }
}

}  // namespace
}  // namespace torvane::test
