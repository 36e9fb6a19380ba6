#pragma once
// A scripted USB bus for the adapter thread's tests: each try of the thread
// takes the next entry (no adapter, an adapter that cannot be opened, or a
// connection with its own script of reads). When the script is used up the
// bus stops the loop. Every write to the adapter is logged.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

#include "adapter/adapter_link.h"

namespace korv::adapter::testing {

struct FakeRead {
  LinkRead read;
  std::function<void()> before = {};  // runs as the thread waits for this read
};

inline FakeRead data(std::vector<u8> bytes, std::function<void()> before = {}) {
  return {{LinkRead::Kind::data, std::move(bytes), {}}, std::move(before)};
}
inline FakeRead timeout() { return {{LinkRead::Kind::timed_out, {}, {}}}; }
inline FakeRead error(std::string text) { return {{LinkRead::Kind::failed, {}, std::move(text)}}; }

struct FakeConnection {
  std::optional<std::string> open_error = {};
  std::vector<FakeRead> reads = {};
  int failing_write = 0;  // the number of the write that fails (1 = the start command), 0 none
  std::string write_error = {};
  std::optional<std::string> start_reading_error = {};
};

// What the bus saw.
struct BusLog {
  std::mutex lock;
  std::vector<std::vector<u8>> writes;
  int opened = 0, closed = 0;
};

class FakeLink final : public AdapterLink {
 public:
  FakeLink(FakeConnection connection, BusLog& log, std::stop_source stop)
      : c_(std::move(connection)), log_(log), stop_(std::move(stop)) {}
  ~FakeLink() override {
    std::lock_guard held(log_.lock);
    ++log_.closed;
  }
  std::optional<std::string> write_out(std::span<const u8> bytes) override {
    if (++writes_ == c_.failing_write) return c_.write_error;
    std::lock_guard held(log_.lock);
    log_.writes.emplace_back(bytes.begin(), bytes.end());
    return std::nullopt;
  }
  std::optional<std::string> start_reading() override { return c_.start_reading_error; }
  LinkRead next_read(std::chrono::milliseconds) override {
    if (next_ == c_.reads.size()) {
      stop_.request_stop();
      return {LinkRead::Kind::timed_out, {}, {}};
    }
    FakeRead& r = c_.reads[next_++];
    if (r.before) r.before();
    return r.read;
  }

 private:
  FakeConnection c_;
  BusLog& log_;
  std::stop_source stop_;
  std::size_t next_ = 0;
  int writes_ = 0;
};

// An entry of nullopt is a try that finds no adapter.
class FakeBus final : public AdapterBus {
 public:
  FakeBus(std::deque<std::optional<FakeConnection>> tries, std::stop_source stop)
      : tries_(std::move(tries)), stop_(std::move(stop)) {}
  OpenedAdapter open_adapter() override {
    if (tries_.empty()) {
      stop_.request_stop();
      return NoAdapter{};
    }
    std::optional<FakeConnection> next = std::move(tries_.front());
    tries_.pop_front();
    if (!next) return NoAdapter{};
    if (next->open_error) return *next->open_error;
    {
      std::lock_guard held(log.lock);
      ++log.opened;
    }
    return std::make_unique<FakeLink>(std::move(*next), log, stop_);
  }

  BusLog log;

 private:
  std::deque<std::optional<FakeConnection>> tries_;
  std::stop_source stop_;
};

}  // namespace korv::adapter::testing
