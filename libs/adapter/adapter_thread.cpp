/*
 * Runs the adapter's connection cycle: open the device, send the start command, then read until
 * something fails or a stop is requested, and pause before the next try. Each read may replace the
 * shared report and may yield a rumble change, which is written to the same link. Every failure
 * after a device is found passes through fail(), which resets the shared state and decides what to
 * print.
 */
#include "adapter/adapter_thread.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "adapter/libusb_link.h"
#include "base/payloads.h"
#include "base/thread_name.h"

namespace korv::adapter {
namespace {

using namespace std::chrono_literals;

// Also bounds how long a wait for data can delay noticing a stop request.
constexpr auto kReadWait = 1s;

std::string cant_read_message(const std::string& error) {
  return fmt::format(
      "window: found a Ovrix adapter but can't read it ({}); on Windows the adapter needs the WinUSB driver "
      "(install it with Zadig), and no other program can have it open at the same time",
      error);
}

// One byte per port after the command byte: a rumble value of 0x00010001 becomes {0x11, 1, 0, 1,
// 0}.
std::array<u8, 5> rumble_command(u32 rumble) {
  return {kRumbleCommand, u8(rumble & 1), u8((rumble >> 8) & 1), u8((rumble >> 16) & 1), u8((rumble >> 24) & 1)};
}

// One object serves all tries, so the last failure message is remembered from one connection to
// the next.
class AdapterLoop {
 public:
  AdapterLoop(AdapterShared& shared, AdapterBus& bus, std::stop_token stop)
      : shared_(shared), bus_(bus), stop_(std::move(stop)) {}

  // One try: find, open and start the adapter, then read it until the
  // connection fails or the loop is stopped.
  void attempt() {
    OpenedAdapter opened = bus_.open_adapter();
    if (std::holds_alternative<NoAdapter>(opened)) return;
    if (const std::string* error = std::get_if<std::string>(&opened)) return fail(*error);
    // The link is owned by this try, so every way out of attempt() closes the adapter before the
    // next open.
    std::unique_ptr<AdapterLink> link = std::move(std::get<std::unique_ptr<AdapterLink>>(opened));
    const u8 start = kStartCommand;
    if (auto error = link->write_out({&start, 1})) return fail(*error);
    if (auto error = link->start_reading()) return fail(*error);
    bool announced = false;
    while (!stop_.stop_requested()) {
      const LinkRead read = link->next_read(kReadWait);
      // A quiet second is not a failure; the loop just checks for a stop and waits again.
      if (read.kind == LinkRead::Kind::timed_out) continue;
      if (read.kind == LinkRead::Kind::failed) return fail(read.error);
      const std::optional<u32> rumble = take_read(read.bytes, announced);
      if (rumble) {
        const auto command = rumble_command(*rumble);
        if (auto error = link->write_out(command)) return fail(*error);
      }
    }
  }

 private:
  // Keeps a valid report and works out the rumble; a change of rumble to
  // send comes back.
  std::optional<u32> take_read(const std::vector<u8>& bytes, bool& announced) {
    bool connected_now = false;
    std::optional<u32> change;
    {
      std::lock_guard held(shared_.lock);
      // A read of the wrong size or tag leaves the previous report in place, but the rumble below
      // is still worked out.
      if (bytes.size() == kReportSize && bytes[0] == kReportTag) {
        std::copy(bytes.begin(), bytes.end(), shared_.report.emplace().begin());
        connected_now = !announced;
        announced = true;
      }
      const u32 rumble = effective_rumble(shared_);
      // Recorded under the lock before attempt() writes it; if that write fails, fail() sets it
      // back to 0.
      if (rumble != shared_.rumble_sent) change = shared_.rumble_sent = rumble;
    }
    // Printed after the lock is released, so the game thread never waits on the console.
    if (connected_now) fmt::print(stderr, "window: Ovrix adapter connected\n");
    return change;
  }

  // The connection is over (or never started): the adapter's state goes,
  // and the failure is told unless it repeats the last one.
  void fail(const std::string& error) {
    bool had_report = false;
    {
      std::lock_guard held(shared_.lock);
      // With 0 recorded, a rumble still wanted after a reconnection counts as a change and is sent
      // again.
      shared_.rumble_sent = 0;
      had_report = shared_.report.has_value();
      shared_.report.reset();
    }
    // A stored report means the connection had worked, so this is a disconnection. Clearing the
    // remembered text lets a later failure to read be printed even if it repeats an old one.
    if (had_report) {
      fmt::print(stderr, "window: Ovrix adapter disconnected ({})\n", error);
      last_cant_read_.clear();
      return;
    }
    std::string message = cant_read_message(error);
    if (message == last_cant_read_) return;
    fmt::print(stderr, "{}\n", message);
    last_cant_read_ = std::move(message);
  }

  AdapterShared& shared_;
  AdapterBus& bus_;
  std::stop_token stop_;
  std::string last_cant_read_;
};

}  // namespace

void run_adapter(AdapterShared& shared, AdapterBus& bus, std::stop_token stop, const std::function<void()>& pause) {
  AdapterLoop loop(shared, bus, stop);
  while (!stop.stop_requested()) {
    loop.attempt();
    // Avoids a needless pause when the stop came during the try.
    if (stop.stop_requested()) return;
    pause();
  }
}

void adapter_thread_main(std::shared_ptr<AdapterShared> shared) {
  name_this_thread("ov-adapter");
  LibusbBus bus;
  // A default stop_token has no stop source, so stop_requested() stays false and the loop doesn't
  // end.
  run_adapter(*shared, bus, std::stop_token(), [] { std::this_thread::sleep_for(1s); });
}

std::shared_ptr<AdapterShared> spawn_adapter_thread() {
  auto shared = std::make_shared<AdapterShared>();
  try {
    // The detached thread holds its own shared_ptr, so the state lives on even if the caller lets
    // go of it.
    std::thread(adapter_thread_main, shared).detach();
  } catch (const std::system_error& e) {
    vozaz(fmt::format("the adapter thread: {}", e.what()));
  }
  return shared;
}

}  // namespace korv::adapter
