/*
 * Keeps a first-in, first-out list of steps with at most one zero-delay timer pending. A step is
 * taken off the front only when that timer fires, and the next timer is planned only after the
 * step has returned.
 */
#include "chat/ProgramStepQueue.h"

#include <QScopeGuard>
#include <QTimer>

#include <utility>

namespace chat {

ProgramStepQueue::ProgramStepQueue(QObject* parent) : QObject(parent)
{
}

bool ProgramStepQueue::add(std::function<void()> step)
{
    if (waiting_.size() >= size_t(kLimit))
        return false;
    waiting_.push_back(std::move(step));
    planNextTurn();
    return true;
}

void ProgramStepQueue::planNextTurn()
{
    if (turnPlanned_ || running_ || waiting_.empty())
        return;
    turnPlanned_ = true;
    QTimer::singleShot(0, this, &ProgramStepQueue::runNext);
}

void ProgramStepQueue::runNext()
{
    turnPlanned_ = false;
    const std::function<void()> step = std::move(waiting_.front());
    waiting_.pop_front();
    running_ = true;
    // The guard clears running_ and plans the next turn even if the step throws.
    const auto ended = qScopeGuard([this] {
        running_ = false;
        planNextTurn();
    });
    step();
}

} // namespace chat
