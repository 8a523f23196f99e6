#pragma once
// The steps of the program that the support side asks for (a command, a clip), run in
// the order they came.
//
// Each step runs from the event loop, never inside the handling of the chunk that
// asked for it: a step may start a wait for the reflector or show a box. One step runs
// per turn of the event loop, and the next one only once the one before has returned,
// so a step never starts inside another's nested loop. A step's waits are states of
// their own and its boxes are shown without waiting, so a step returns at once and
// the queue moves on; a box the user leaves open holds no later step back.
//
// At most kLimit steps wait; a peer that asks for more has them refused.
#include <QObject>

#include <deque>
#include <functional>

namespace chat {

class ProgramStepQueue : public QObject {
public:
    static constexpr int kLimit = 16;

    explicit ProgramStepQueue(QObject* parent);

    // Queues the step; false, and the step is dropped, when kLimit steps wait already.
    bool add(std::function<void()> step);

private:
    void planNextTurn();
    void runNext();

    std::deque<std::function<void()>> waiting_;
    bool turnPlanned_ = false;
    bool running_ = false; // a step runs, perhaps inside a box's nested loop of its own
};

} // namespace chat
