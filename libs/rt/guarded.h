#pragma once
// Single-thread borrow flags. Members of the guest machine that callbacks can
// reach sit in a Guarded<T>: a nested mutable use (or a shared use during a
// mutable one) is a fatal error, in release builds too. Not a lock: only the
// game thread ever touches these.
#include <cstdint>
#include <utility>

#include "rt/fatal.h"

namespace korv::rt {

template <class T>
class Guarded {
 public:
  Guarded() = default;
  explicit Guarded(T value) : value_(std::move(value)) {}
  // Copies take the value, never the borrow state.
  Guarded(const Guarded& other) : value_(other.value_) {}
  Guarded& operator=(const Guarded& other) {
    if (this != &other) {
      enter_mut();
      value_ = other.value_;
      state_ = 0;
    }
    return *this;
  }

  class Mut {
   public:
    explicit Mut(Guarded& g) : g_(&g) { g.enter_mut(); }
    Mut(const Mut&) = delete;
    Mut& operator=(const Mut&) = delete;
    ~Mut() { g_->state_ = 0; }
    T& operator*() const { return g_->value_; }
    T* operator->() const { return &g_->value_; }

   private:
    Guarded* g_;
  };

  class Ref {
   public:
    explicit Ref(const Guarded& g) : g_(&g) { g.enter_shared(); }
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    ~Ref() { --g_->state_; }
    const T& operator*() const { return g_->value_; }
    const T* operator->() const { return &g_->value_; }

   private:
    const Guarded* g_;
  };

  Mut borrow_mut() { return Mut(*this); }
  Ref borrow() const { return Ref(*this); }
  bool in_use() const { return state_ != 0; }

 private:
  static constexpr std::uint8_t kMutable = 0xFF;

  void enter_mut() {
    if (state_ != 0) [[unlikely]]
      vozaz("a guest-machine member was used again while in use");
    state_ = kMutable;
  }
  void enter_shared() const {
    if (state_ >= kMutable - 1) [[unlikely]]
      vozaz("a guest-machine member was used again while in use");
    ++state_;
  }

  T value_{};
  mutable std::uint8_t state_ = 0;
};

}  // namespace korv::rt
