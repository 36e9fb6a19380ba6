/*
 * Ends runs from two sides: through events in the console's queue, which fire at emulated ticks,
 * and through a watchdog that the interpreter's progress callback drives. The events cover the
 * field limit and the end of a replay. The watchdog compares the video field count and the
 * lockstep progress between beats, so it also notices a game whose fields no longer advance. The
 * Cpu needs its Sdk before the watchdog is built, as the constructor reads the field count from
 * it.
 */
#include "run/stops.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <vector>

#include "base/payloads.h"
#include "ppc/interp.h"
#include "replay/device.h"
#include "rt/event_log.h"
#include "run/environment.h"
#include "run/field_time.h"
#include "run/host_backtrace.h"
#include "run/report.h"
#include "run/settings.h"
#include "sdk/events.h"
#include "sdk/gp.h"
#include "sdk/sdk.h"

namespace korv::run {
namespace {

constexpr std::size_t kStallPlacesShown = 8;

// An event body that queues a copy of itself until the replay has ended. Each copy shares
// ownership of the device, so the device outlives the pending event.
struct ReplayEndWatch {
  std::shared_ptr<const replay::Device> device;
  std::uint64_t field = kReplayWatchFields;  // of this occurrence

  void operator()(rt::Cpu& cpu) {
    sdk::Sdk& sdk = *sdk::get_sdk(cpu);
    if (device->terminated || device->game_ended) {
      sdk::schedule_event(sdk, cpu.regs.timebase + sdk::kTicksPerSecond, replay_end_stop);
      return;
    }
    // The next tick is counted from this occurrence's own field, not from the current time, so a
    // late event does not shift later ones: 60, 120, 180.
    field += kReplayWatchFields;
    sdk::schedule_event(sdk, field_tick(field), *this);
  }
};

}  // namespace

thread_local constinit std::uint64_t call_deadline = 0;

void field_limit_stop(rt::Cpu&) { stop_quietly(); }

void recording_end_stop(rt::Cpu&) { stop_quietly(); }

void replay_end_stop(rt::Cpu&) { stop_quietly(); }

void schedule_replay_end_watch(sdk::Sdk& sdk, std::shared_ptr<const replay::Device> device) {
  sdk::schedule_event(sdk, field_tick(kReplayWatchFields), ReplayEndWatch{std::move(device)});
}

void schedule_field_limit(sdk::Sdk& sdk, std::uint64_t field_limit) {
  sdk::schedule_event(sdk, field_tick(field_limit), field_limit_stop);
}

WatchdogSettings read_watchdog_settings() {
  WatchdogSettings settings;
  settings.stalls = u32_setting("STALLS", "STALLS=N", settings.stalls);
  settings.stall_beats = u32_setting("STALL_BEATS", "STALL_BEATS=N", settings.stall_beats);
  return settings;
}

StuckWatchdog::StuckWatchdog(rt::Cpu& cpu, std::shared_ptr<const ppc::Interpreter> interp, WatchdogSettings settings)
    : interp_(std::move(interp)),
      settings_(settings),
      last_fields_(sdk::get_sdk(cpu)->hw.field_count),
      last_progress_(rt::lockstep_progress(cpu)) {}

// Checks the limits of lockstep sides and saved calls first, then counts stalled beats, and prints
// a status line for a beat that gets to the end.
void StuckWatchdog::beat(rt::Cpu& cpu, korv::u32 pc) {
  // The interpreted side of a lockstep check must end in time.
  if (cpu.lockstep_side == 1 || cpu.lockstep_side == 2) {
    if (cpu.strict) check_stop("ran too long");
    // The deadline is compared only at a beat, so a call can run past it by up to one beat period
    // before this sees it. A count equal to the deadline still passes.
    if (call_deadline != 0 && interp_->instruction_count() > call_deadline) check_stop("ran past its deadline");
  }
  // A re-run saved call is not the game: no stalls are counted.
  if (call_deadline != 0) {
    // Stalled beats from before the saved call are dropped, so they can't add up with beats after
    // it to a false stall.
    beats_ = 0;
    places_.clear();
    return;
  }
  const std::shared_ptr<sdk::Sdk> sdk = sdk::get_sdk(cpu);
  const std::uint64_t fields = sdk->hw.field_count;
  const std::uint64_t progress = rt::lockstep_progress(cpu);
  // Both counters must stand still. Lockstep work without a new field therefore counts as
  // progress, not as a stalled beat.
  if (fields == last_fields_ && progress == last_progress_) {
    ++beats_;
    ++places_[pc];
    if (switch_setting("STUCK_TRACE")) {
      const std::vector<std::string> frames = host_backtrace();
      fmt::print(stderr, "stalled at {}: {}\n", rt::describe_address(cpu, pc), fmt::join(frames, " < "));
    }
    // With the default of 8 beats of 16,777,216 instructions, a stall is 134,217,728 instructions
    // without progress.
    if (beats_ >= settings_.stall_beats) {
      report_stall_places(cpu);
      beats_ = 0;
      places_.clear();
      ++stalls_;
      if (stalls_ < settings_.stalls)
        vozaz(fmt::format("stuck: no video field for {} instructions",
                          std::uint64_t(settings_.stall_beats) * ppc::kProgressPeriod));
      fmt::print(stderr, "stopping: {} stalls without a video field\n", settings_.stalls);
      stop_quietly();
    }
  } else {
    beats_ = 0;
    places_.clear();
    // Lockstep progress clears the beats but leaves the stall count; only a changed field count
    // resets that.
    if (fields != last_fields_) stalls_ = 0;
    last_fields_ = fields;
    last_progress_ = progress;
  }
  fmt::print(stderr, "field {:6}  {:>6} M instructions  {} draws  at {}\n", fields,
             interp_->instruction_count() / 1'000'000, sdk::gx_draw_count(*sdk), rt::describe_address(cpu, pc));
}

// The most visited places first; equal counts, the higher address first.
void StuckWatchdog::report_stall_places(rt::Cpu& cpu) const {
  std::vector<std::pair<korv::u32, std::uint32_t>> places(places_.begin(), places_.end());
  // Addresses are unique keys, so breaking ties by address gives one fixed order whatever the hash
  // map's order is. Counts of 5, 3 and 3 at 0x10, 0x20 and 0x30 print as 0x10, 0x30, 0x20.
  std::sort(places.begin(), places.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second > b.second : a.first > b.first;
  });
  if (places.size() > kStallPlacesShown) places.resize(kStallPlacesShown);
  for (const auto& [addr, count] : places) fmt::print(stderr, "  {:4} x {}\n", count, rt::describe_address(cpu, addr));
}

void install_stuck_watchdog(rt::Cpu& cpu, std::shared_ptr<const ppc::Interpreter> interp, WatchdogSettings settings) {
  auto watchdog = std::make_shared<StuckWatchdog>(cpu, std::move(interp), settings);
  // The callback's capture shares ownership of the watchdog, which keeps its counters alive
  // between beats after this function returns.
  cpu.host->progress_callback =
      std::make_shared<rt::ProgressCallback>([watchdog](rt::Cpu& c, korv::u32 pc) { watchdog->beat(c, pc); });
}

}  // namespace korv::run
