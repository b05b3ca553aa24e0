#pragma once

#include <functional>
#include <tuple>
#include <utility>

// Puts variables (program state, hooks) back to the values they had when the
// guard was made, when it goes out of scope: also when a test stops at a failed
// assertion.
//   Restore keep(gServerName, gEscPressed);
template <typename... T>
class Restore {
public:
    explicit Restore(T&... vars) : vars_(vars...), saved_(vars...) {}
    ~Restore() { vars_ = saved_; }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

private:
    std::tuple<T&...> vars_;
    std::tuple<T...> saved_;
};

// Runs `undo` when it goes out of scope: for state that is set through a call
// (an override path, an environment variable) rather than a variable.
class OnExit {
public:
    explicit OnExit(std::function<void()> undo) : undo_(std::move(undo)) {}
    ~OnExit() {
        if (undo_) undo_();
    }
    OnExit(const OnExit&) = delete;
    OnExit& operator=(const OnExit&) = delete;

private:
    std::function<void()> undo_;
};
