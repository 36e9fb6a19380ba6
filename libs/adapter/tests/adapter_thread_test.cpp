// The adapter thread's loop over a scripted bus: the start command, reports
// kept and announced once per connection, other data and time-outs passed
// over, failures that end a connection, rumble sent on change and never to a
// wireless controller, unplugging and replugging, and each text told once.
// Last, the loop on its own thread while a game thread decodes and asks for
// rumble (built with ThreadSanitizer by scripts/tsan).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "adapter/adapter_pads.h"
#include "adapter/adapter_thread.h"
#include "adapter_reports.h"
#include "fake_adapter_bus.h"

namespace korv::adapter {
namespace {

using testing::Block;
using testing::data;
using testing::error;
using testing::FakeBus;
using testing::FakeConnection;
using testing::make_report;
using testing::report_bytes;
using testing::timeout;

const std::string kCantRead = "window: found a Ovrix adapter but can't read it (";
const std::string kCantReadEnd =
    "); on Windows the adapter needs the WinUSB driver (install it with Zadig), and no other program can have it "
    "open at the same time\n";
const std::string kConnected = "window: Ovrix adapter connected\n";
const std::vector<u8> kStart = {0x13};

std::string cant_read(const std::string& error) { return kCantRead + error + kCantReadEnd; }
std::string disconnected(const std::string& error) { return "window: Ovrix adapter disconnected (" + error + ")\n"; }

struct ScriptRun {
  std::string printed;
  int pauses = 0;
};

// Runs the loop over `bus` on this thread until the script is used up.
ScriptRun run_script(AdapterShared& shared, FakeBus& bus, std::stop_source& stop) {
  ScriptRun run;
  ::testing::internal::CaptureStderr();
  run_adapter(shared, bus, stop.get_token(), [&] { ++run.pauses; });
  run.printed = ::testing::internal::GetCapturedStderr();
  return run;
}

const std::vector<u8> kReport = report_bytes(make_report(Block{}));

TEST(AdapterThread, KeepsTheNewestReportAndAnnouncesTheConnectionOnce) {
  std::stop_source stop;
  AdapterShared shared;
  const Report second = make_report({.stick_x = 99});
  std::vector<u8> wrong_tag = kReport;
  wrong_tag[0] = 0x22;
  FakeBus bus({FakeConnection{.reads = {data(kReport), timeout(), data(report_bytes(second)), data({0x21, 1, 2}),
                                        data(wrong_tag)}}},
              stop);
  const ScriptRun run = run_script(shared, bus, stop);
  EXPECT_EQ(run.printed, kConnected);
  ASSERT_TRUE(shared.report);
  EXPECT_EQ(*shared.report, second);  // other data is passed over
  EXPECT_EQ(bus.log.writes, std::vector<std::vector<u8>>{kStart});
  EXPECT_EQ(bus.log.closed, 1);
}

TEST(AdapterThread, AConnectionThatFailsClearsTheStateAndIsToldWithItsError) {
  std::stop_source stop;
  AdapterShared shared;
  shared.rumble_sent = 0x01;  // as if sent before
  FakeBus bus({FakeConnection{.reads = {data(kReport), error("Input/Output Error")}}, std::nullopt}, stop);
  const ScriptRun run = run_script(shared, bus, stop);
  EXPECT_EQ(run.printed, kConnected + disconnected("Input/Output Error"));
  EXPECT_FALSE(shared.report);
  EXPECT_EQ(shared.rumble_sent, 0u);
  EXPECT_EQ(bus.log.closed, 1);
  EXPECT_EQ(run.pauses, 2);  // after each try
}

TEST(AdapterThread, UnpluggedAndPluggedInAgain) {
  std::stop_source stop;
  AdapterShared shared;
  std::vector<std::optional<AdapterPads>> seen;
  const auto decode = [&] { seen.push_back(decode_adapter_pads(shared, MonotonicTime{})); };
  FakeBus bus({FakeConnection{.reads = {data(kReport), error("No such device (it may have been disconnected)")}},
               std::nullopt, std::nullopt, FakeConnection{.reads = {data(kReport, decode), timeout()}}},
              stop);
  const ScriptRun run = run_script(shared, bus, stop);
  EXPECT_EQ(run.printed, kConnected + disconnected("No such device (it may have been disconnected)") + kConnected);
  ASSERT_EQ(seen.size(), 1u);  // between the connections: no report, no controllers
  for (const auto& pad : *seen[0]) EXPECT_FALSE(pad);
  EXPECT_EQ(bus.log.writes, (std::vector<std::vector<u8>>{kStart, kStart}));
  EXPECT_EQ(bus.log.closed, 2);
}

TEST(AdapterThread, RepeatedFailuresToReadTheAdapterAreToldOnce) {
  std::stop_source stop;
  AdapterShared shared;
  const auto opening = [](const char* text) { return FakeConnection{.open_error = text}; };
  FakeBus bus(
      {
          opening("Access denied (insufficient permissions)"), opening("Access denied (insufficient permissions)"),
          std::nullopt,  // gone a while: silent
          opening("Access denied (insufficient permissions)"),
          opening("Resource busy"),                                            // another text: told
          FakeConnection{.failing_write = 1, .write_error = "Resource busy"},  // the start command: silent
          FakeConnection{.start_reading_error = "Access denied (insufficient permissions)"},
          FakeConnection{.reads = {data(kReport), error("Pipe error")}},  // a connection, then its end
          opening("Access denied (insufficient permissions)"),            // told again after that
      },
      stop);
  const ScriptRun run = run_script(shared, bus, stop);
  EXPECT_EQ(run.printed, cant_read("Access denied (insufficient permissions)") + cant_read("Resource busy") +
                             cant_read("Access denied (insufficient permissions)") + kConnected +
                             disconnected("Pipe error") + cant_read("Access denied (insufficient permissions)"));
  EXPECT_EQ(run.pauses, 9);  // one after each try
  EXPECT_EQ(bus.log.opened, 3);
  EXPECT_EQ(bus.log.closed, 3);
}

TEST(AdapterThread, SendsRumbleOnChangeToCalibratedWiredControllersOnly) {
  std::stop_source stop;
  AdapterShared shared;
  // Port 1 wired, port 2 wireless, port 3 plugged in later, port 4 empty.
  const std::vector<u8> three = report_bytes(make_report(Block{}, {.status = 0x20}));
  const std::vector<u8> four = report_bytes(make_report(Block{}, {.status = 0x20}, Block{}));
  const auto game = [&](u32 rumble) {
    return [&shared, rumble] {
      decode_adapter_pads(shared, MonotonicTime{});
      set_adapter_rumble(shared, rumble);
    };
  };
  FakeBus bus({FakeConnection{.reads =
                                  {
                                      data(three),                    // nothing asked yet
                                      data(three, game(0x01010101)),  // all four asked: port 1 only
                                      data(three, game(0x01010101)),  // no change: nothing sent
                                      data(four, game(0x01010101)),   // port 3 not yet calibrated
                                      data(four, game(0x01010101)),   // now it is
                                      data(four, game(0x00010001)),   // port 1 and 3 asked again
                                      data(four, game(0x00000300)),   // port 2 (bit 0 of 3) only
                                      data(four, game(0x00000002)),   // bit 1 means nothing: off
                                  }}},
              stop);
  run_script(shared, bus, stop);
  const std::vector<std::vector<u8>> expected = {kStart, {0x11, 1, 0, 0, 0}, {0x11, 1, 0, 1, 0}, {0x11, 0, 0, 0, 0}};
  EXPECT_EQ(bus.log.writes, expected);
  EXPECT_EQ(shared.rumble_sent, 0u);
}

TEST(AdapterThread, AFailedRumbleCommandEndsTheConnection) {
  std::stop_source stop;
  AdapterShared shared;
  const auto ask = [&] {
    decode_adapter_pads(shared, MonotonicTime{});
    set_adapter_rumble(shared, 1);
  };
  FakeBus bus({FakeConnection{.reads = {data(kReport), data(kReport, ask), data(kReport)},
                              .failing_write = 2,
                              .write_error = "Operation timed out"}},
              stop);
  const ScriptRun run = run_script(shared, bus, stop);
  EXPECT_EQ(run.printed, kConnected + disconnected("Operation timed out"));
  EXPECT_FALSE(shared.report);
  EXPECT_EQ(shared.rumble_sent, 0u);
  EXPECT_EQ(bus.log.closed, 1);
}

TEST(AdapterThread, StopRumbleWaitsUntilTheAdapterHasBeenToldOrIsGone) {
  AdapterShared shared;
  // No adapter: returns at once.
  stop_rumble(shared);
  EXPECT_EQ(shared.rumble_request, 0u);

  // An adapter that never takes the change: gives up after about 100 ms.
  shared.report = make_report(Block{});
  shared.rumble_sent = 1;
  shared.rumble_request = 1;
  const auto since = std::chrono::steady_clock::now();
  stop_rumble(shared);
  const auto waited = std::chrono::steady_clock::now() - since;
  EXPECT_EQ(shared.rumble_request, 0u);
  EXPECT_GE(waited, std::chrono::milliseconds(100));

  // The adapter thread sends it: returns as soon as it has.
  std::thread adapter([&] {
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      std::lock_guard held(shared.lock);
      if (shared.rumble_request == 0) {
        shared.rumble_sent = effective_rumble(shared);
        return;
      }
    }
  });
  shared.rumble_request = 1;
  stop_rumble(shared);
  adapter.join();
  EXPECT_EQ(shared.rumble_sent, 0u);
}

// Reports carry one counter in every axis and trigger byte of every port;
// the game thread must only ever see whole reports, and once it stops
// asking, the last rumble it asked for is the one the adapter has.
class EndlessLink final : public AdapterLink {
 public:
  explicit EndlessLink(std::vector<std::vector<u8>>& writes) : writes_(writes) {}
  std::optional<std::string> write_out(std::span<const u8> bytes) override {
    writes_.emplace_back(bytes.begin(), bytes.end());
    return std::nullopt;
  }
  std::optional<std::string> start_reading() override { return std::nullopt; }
  LinkRead next_read(std::chrono::milliseconds) override {
    n_ = u8(n_ % 80 + 100);  // 100 to 160: every port stays plugged in
    const Block b{.stick_x = n_, .stick_y = n_, .substick_x = n_, .substick_y = n_, .trigger_l = n_, .trigger_r = n_};
    std::this_thread::yield();
    return {LinkRead::Kind::data, report_bytes(make_report(b, b, b, b)), {}};
  }

 private:
  std::vector<std::vector<u8>>& writes_;
  u8 n_ = 0;
};

class EndlessBus final : public AdapterBus {
 public:
  OpenedAdapter open_adapter() override { return std::make_unique<EndlessLink>(writes); }
  std::vector<std::vector<u8>> writes;  // read after the thread has ended
};

TEST(AdapterThread, RunsBesideTheGameThread) {
  AdapterShared shared;
  EndlessBus bus;
  std::stop_source stop;
  ::testing::internal::CaptureStderr();
  std::thread adapter([&] { run_adapter(shared, bus, stop.get_token(), [] {}); });
  const auto has_report = [&] {
    std::lock_guard held(shared.lock);
    return shared.report.has_value();
  };
  while (!has_report()) std::this_thread::yield();

  bool torn = false;
  u32 rumble = 0;
  for (int field = 0; field < 20000; ++field) {
    const AdapterPads pads = decode_adapter_pads(shared, MonotonicTime{});
    // Every port came with the same origins, so every axis of every port
    // reads the same.
    for (const auto& pad : pads) {
      if (!pad) continue;
      const int v = pads[0] ? pads[0]->stick_y : 0;
      if (pad->stick_x != v || pad->stick_y != v || pad->substick_x != v || pad->substick_y != v) torn = true;
    }
    rumble = (field / 1000) % 2 ? 0x00010001 : 0x01000100;
    set_adapter_rumble(shared, rumble);
  }
  // The thread takes up the last request with its next reports, while the
  // fields go on.
  for (int wait = 0; wait < 1000; ++wait) {
    decode_adapter_pads(shared, MonotonicTime{});
    {
      std::lock_guard held(shared.lock);
      if (shared.rumble_sent == rumble) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  stop.request_stop();
  adapter.join();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), kConnected);
  EXPECT_FALSE(torn);
  ASSERT_GE(bus.writes.size(), 2u);
  EXPECT_EQ(bus.writes.front(), kStart);
  const u32 last = rumble;
  EXPECT_EQ(bus.writes.back(),
            (std::vector<u8>{0x11, u8(last & 1), u8((last >> 8) & 1), u8((last >> 16) & 1), u8((last >> 24) & 1)}));
}

}  // namespace
}  // namespace korv::adapter
