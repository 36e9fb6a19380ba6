#pragma once
// The result of the run's one guarded section: it returned, or an unwinding
// left it with a payload (a quiet stop or a fatal error) that the
// end-of-run report tells apart.
#include <exception>
#include <utility>

namespace korv::run {

struct RunOutcome {
  std::exception_ptr stopped;  // null: the section returned

  bool returned() const { return !stopped; }
};

// A quiet stop abandons a lockstep check where it stands, leaving the
// thread's check flag set; no check outlives the guarded section, and the
// failures of the end of the run must reach the standard message.
void forget_abandoned_check();

// Runs `section`, catching every unwinding that leaves it.
template <class Section>
RunOutcome run_guarded(Section&& section) {
  try {
    std::forward<Section>(section)();
    return RunOutcome{};
  } catch (...) {
    forget_abandoned_check();
    return RunOutcome{std::current_exception()};
  }
}

}  // namespace korv::run
