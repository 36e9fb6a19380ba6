#pragma once
// An unbounded first-in first-out channel of command batches between two
// threads. Either end can go: the receiver sees the close after the last
// batch, the sender learns that nobody receives any more.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace korv::render {

template <class T>
class Channel {
 public:
  // False when the receiving end has gone.
  bool send(T value) {
    std::lock_guard lock(mutex_);
    if (receiver_gone_) return false;
    items_.push_back(std::move(value));
    ready_.notify_one();
    return true;
  }

  // Nothing once the channel is closed and empty.
  std::optional<T> receive() {
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [this] { return !items_.empty() || closed_; });
    if (items_.empty()) return std::nullopt;
    T value = std::move(items_.front());
    items_.pop_front();
    return value;
  }

  // The sending end goes.
  void close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    ready_.notify_all();
  }

  // The receiving end goes; what was queued is dropped.
  void drop_receiver() {
    std::lock_guard lock(mutex_);
    receiver_gone_ = true;
    items_.clear();
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<T> items_;
  bool closed_ = false;
  bool receiver_gone_ = false;
};

}  // namespace korv::render
