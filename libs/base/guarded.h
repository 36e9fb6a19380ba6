#pragma once
// Single-thread borrow flags. Members of the guest machine that callbacks can
// reach sit in a Guarded<T>: a nested mutable use (or a shared use during a
// mutable one) is a fatal error, in release builds too. Not a lock: only the
// game thread ever touches these.
#include "base/fatal.h"

namespace korv {

template <class T>
class Guarded {
 public:
  Guarded() = default;
  explicit Guarded(T value) : value_(static_cast<T&&>(value)) {}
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
  static constexpr u8 kMutable = 0xFF;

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
  mutable u8 state_ = 0;
};

}  // namespace korv
