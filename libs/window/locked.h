#pragma once
// A value that one mutex guards: it is reached only through `with`, which
// holds the lock for the length of one call.
#include <mutex>
#include <utility>

namespace korv::window {

template <class T>
class Locked {
 public:
  template <class... Args>
  explicit Locked(Args&&... args) : value_(std::forward<Args>(args)...) {}

  template <class Use>
  decltype(auto) with(Use&& use) {
    std::lock_guard lock(mutex_);
    return std::forward<Use>(use)(value_);
  }

 private:
  std::mutex mutex_;
  T value_;
};

}  // namespace korv::window
