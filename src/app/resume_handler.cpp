#include "app/resume_handler.h"

namespace torvane {

void ResumeHandler::aboutToSleep() {
    m_guard = true;
}

void ResumeHandler::resumed() {
    m_guard = true;  // also when the notice of the sleep was missed
    m_resumePending = true;
    m_timer.start(*this, kFirstApply);
}

void ResumeHandler::mouseRemoved() {
    // A watch that learns of a sleep only afterwards may not have told of this one yet.
    if (PowerWatch* watch = m_watch; watch != nullptr && !m_guard) watch->poll();
    if (m_guard) {
        m_mouseGone = true;
        return;
    }
    m_removal.mouseRemoved();
}

std::optional<std::chrono::milliseconds> ResumeHandler::step() {
    if (m_resumePending.exchange(false)) m_phase = Phase::FirstApply;
    switch (m_phase) {
        case Phase::FirstApply:
            applyToMouse();
            m_phase = Phase::SecondApply;
            return kSecondApply;
        case Phase::SecondApply:
            applyToMouse();
            m_phase = Phase::GuardEnd;
            return kGuardEnd;
        case Phase::GuardEnd:
            if (m_mouseGone) applyToMouse();
            m_phase = Phase::FirstApply;
            m_guard = false;
            if (m_mouseGone) m_removal.mouseRemoved();
            return std::nullopt;
    }
    return std::nullopt;
}

void ResumeHandler::applyToMouse() {
    if (m_mouseGone) {
        m_mouseGone = false;
        if (!m_actions.rediscover || !m_actions.rediscover()) {
            m_mouseGone = true;
            return;
        }
    }
    if (m_actions.apply) m_actions.apply();
}

}  // namespace torvane
