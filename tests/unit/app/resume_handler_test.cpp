#include "app/resume_handler.h"

#include <gtest/gtest.h>

#include <string>

#include "app/manual_clock.h"

namespace torvane {
namespace {

using namespace std::chrono_literals;

// A resume handler in virtual time with a mouse that can go and come back. Every action is
// noted as "MS:what": the sends, the searches for the mouse and the removals passed on.
struct Rig : MouseRemovalHandler {
    Rig() {
        handler.setActions({[this] { note("apply"); },
                            [this] {
                                note(present ? "found" : "not-found");
                                return present;
                            }});
    }
    void mouseRemoved() override { note("removed"); }
    void note(const std::string& what) {
        if (!log.empty()) log += ' ';
        log += std::to_string(clock.elapsedMs()) + ':' + what;
    }

    ManualClock clock;
    ResumeHandler handler{clock, *this};
    bool present = true;
    std::string log;
};

TEST(ResumeHandlerTest, AResumeSendsTheProfileAfterOneAndAfterFiveSeconds) {
    Rig rig;
    // The bus's signal: PrepareForSleep(true), a minute asleep, PrepareForSleep(false).
    rig.handler.aboutToSleep();
    rig.clock.advance(60s);
    rig.handler.resumed();
    rig.clock.advance(20s);
    EXPECT_EQ(rig.log, "61000:apply 65000:apply");
    EXPECT_FALSE(rig.handler.guarding());
    rig.handler.mouseRemoved();  // long after the resume: the end of the program
    EXPECT_EQ(rig.log, "61000:apply 65000:apply 80000:removed");
}

TEST(ResumeHandlerTest, TheMouseRemovedAroundTheSleepIsLookedForAgainNotLost) {
    struct Case {
        const char* name;
        std::chrono::milliseconds removedAt;  // the sleep begins at 0, the resume is at 10 s
        std::chrono::milliseconds backAt;     // the mouse is there again
        const char* log;
    };
    const Case cases[] = {
        {"removed asleep, back at once", 5s, 10s, "11000:found 11000:apply 15000:apply"},
        {"back only after the first send", 5s, 12s, "11000:not-found 15000:found 15000:apply"},
        {"removed after the resume", 13s, 14s, "11000:apply 15000:found 15000:apply"},
        {"removed after the last send", 17s, 18s,
         "11000:apply 15000:apply 20000:found 20000:apply"},
        {"never back", 5s, 99s, "11000:not-found 15000:not-found 20000:not-found 20000:removed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.handler.aboutToSleep();
        rig.clock.at(c.removedAt, [&] {
            rig.present = false;
            rig.handler.mouseRemoved();
        });
        rig.clock.at(c.backAt, [&] { rig.present = true; });
        rig.clock.at(10s, [&] { rig.handler.resumed(); });
        rig.clock.advance(30s);
        EXPECT_EQ(rig.log, c.log);
    }
}

}  // namespace
}  // namespace torvane
