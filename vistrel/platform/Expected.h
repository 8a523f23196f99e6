#pragma once
// The result of a call that can fail: the value it gives, or the Failure that kept it
// from giving one. Expected<void> is a call that gives nothing but may fail. Tested
// with ok() (or as a bool); value() and failure() may only be asked for the side it
// holds, valueOr gives a fallback in place of a failure. A result is never dropped
// unread: a caller that goes on whatever the call did says so with ignoreFailure(), and
// why. The updater uses it too, so it includes nothing but Failure.h and the standard
// library.
#include "platform/Failure.h"

#include <utility>
#include <variant>

namespace platform {

template <typename T>
class [[nodiscard]] Expected {
public:
    Expected(T value) : held_(std::in_place_index<0>, std::move(value)) {}
    Expected(Failure failure) : held_(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return held_.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T& value() const { return std::get<0>(held_); }
    T& value() { return std::get<0>(held_); }
    const T& operator*() const { return value(); }
    const T* operator->() const { return &value(); }
    const Failure& failure() const { return std::get<1>(held_); }
    // The value, or the fallback when the call failed.
    T valueOr(T fallback) const { return ok() ? value() : std::move(fallback); }
    // Drops the result on purpose: the caller's next step is the same either way.
    void ignoreFailure() const {}

private:
    std::variant<T, Failure> held_;
};

template <>
class [[nodiscard]] Expected<void> {
public:
    Expected() = default;
    Expected(Failure failure) : failure_(std::move(failure)), ok_(false) {}

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const Failure& failure() const { return failure_; }
    // Drops the result on purpose: the caller's next step is the same either way.
    void ignoreFailure() const {}

private:
    Failure failure_;
    bool ok_ = true;
};

} // namespace platform
