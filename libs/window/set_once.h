#pragma once
// A slot filled at most once, from any thread, and read without a lock
// afterwards: a reader sees the value only once it is complete.
#include <atomic>
#include <optional>
#include <utility>

#include "base/ints.h"

namespace korv::window {

template <class T>
class SetOnce {
 public:
  // False when the slot is filled (or being filled) already; `value` is
  // then dropped.
  bool set(T value) {
    u8 expected = kEmpty;
    if (!state_.compare_exchange_strong(expected, kFilling, std::memory_order_acquire)) return false;
    try {
      value_.emplace(std::move(value));
    } catch (...) {
      state_.store(kEmpty, std::memory_order_release);
      throw;
    }
    state_.store(kFilled, std::memory_order_release);
    return true;
  }

  // Null until filled.
  const T* get() const { return state_.load(std::memory_order_acquire) == kFilled ? &*value_ : nullptr; }

 private:
  static constexpr u8 kEmpty = 0, kFilling = 1, kFilled = 2;
  std::atomic<u8> state_{kEmpty};
  std::optional<T> value_;
};

}  // namespace korv::window
