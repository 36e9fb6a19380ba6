#pragma once
// A growable array of trivially copyable values that costs almost nothing to
// include: the running-port stack and the call stack of the guest machine,
// which every port's header sees. Push and pop are inline; growing is not.
#include <cstring>
#include <initializer_list>

#include "base/ints.h"

namespace korv {

template <class T>
class LightVector {
  static_assert(__is_trivially_copyable(T));

 public:
  LightVector() = default;
  LightVector(std::initializer_list<T> values) { *this = values; }
  LightVector(const LightVector& other) { assign(other.data_, other.size_); }
  LightVector& operator=(const LightVector& other) {
    if (this != &other) assign(other.data_, other.size_);
    return *this;
  }
  LightVector& operator=(std::initializer_list<T> values) {
    assign(values.begin(), u32(values.size()));
    return *this;
  }
  ~LightVector() { delete[] data_; }

  bool empty() const { return size_ == 0; }
  bool full() const { return size_ == capacity_; }  // the next push_back grows
  u32 size() const { return size_; }
  T& back() { return data_[size_ - 1]; }
  const T& back() const { return data_[size_ - 1]; }
  T& operator[](u32 i) { return data_[i]; }
  const T& operator[](u32 i) const { return data_[i]; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }

  void push_back(const T& value) {
    if (size_ == capacity_) [[unlikely]]
      grow(size_ + 1);
    // The size after the element: as the element's store may alias it, the
    // compiler then bumps it in memory, one instruction on the call path.
    data_[size_] = value;
    ++size_;
  }
  void pop_back() { --size_; }
  // pop_back when not empty, without a branch.
  void pop_back_unless_empty() { size_ -= size_ != 0; }
  void clear() { size_ = 0; }
  // Shortens to n, or lengthens with value-initialised elements.
  void resize(u32 n) {
    if (n > capacity_) grow(n);
    for (u32 i = size_; i < n; ++i) data_[i] = T{};
    size_ = n;
  }

  bool operator==(const LightVector& other) const {
    return size_ == other.size_ && (size_ == 0 || std::memcmp(data_, other.data_, size_ * sizeof(T)) == 0);
  }

 private:
  [[gnu::noinline]] void grow(u32 at_least) {
    u32 capacity = capacity_ ? capacity_ * 2 : 16;
    while (capacity < at_least) capacity *= 2;
    T* data = new T[capacity];
    if (size_) std::memcpy(data, data_, size_ * sizeof(T));
    delete[] data_;
    data_ = data;
    capacity_ = capacity;
  }
  void assign(const T* values, u32 n) {
    if (n > capacity_) grow(n);
    if (n) std::memcpy(data_, values, n * sizeof(T));
    size_ = n;
  }

  T* data_ = nullptr;
  u32 size_ = 0;
  u32 capacity_ = 0;
};

}  // namespace korv
