/*
 * Turns a replay file or the bench settings into a recording or playing device on the guest CPU,
 * and later writes their codes into the booted guest. A replay passes from file bytes through the
 * parser into the device, which takes ownership of the parsed data. Both kinds of device get their
 * trace switch from the same setting.
 */
#include "run/replay_run.h"

#include <fmt/format.h>

#include <span>
#include <variant>

#include "base/payloads.h"
#include "ppc/fp_bits.h"
#include "replay/bootloader.h"
#include "replay/device.h"
#include "replay/replay_file.h"
#include "rt/cpu_host.h"
#include "run/environment.h"
#include "run/settings.h"
#include "sdk/sdk.h"

namespace korv::run {
namespace {

// Host semantics: the mode replays are recorded in.
constexpr u8 kReplayFpMode = 1;

void trace_with_setting(replay::Device& device) { device.trace = switch_setting("REPLAY_TRACE"); }

}  // namespace

// Null when there is neither a replay nor a bench, and also when the bench has no device, so
// callers test the result.
std::shared_ptr<const replay::Device> ReplayRun::watched() const {
  if (device) return device;
  if (bench) return bench->device;
  return nullptr;
}

std::shared_ptr<replay::Device> start_replay(rt::Cpu& cpu, const std::string& path) {
  const std::string text = setting_file_text(path);
  auto parsed = replay::read_replay(std::span(reinterpret_cast<const u8*>(text.data()), text.size()));
  // The std::get below relies on this call not returning.
  if (const auto* error = std::get_if<replay::ReplayError>(&parsed))
    vozaz(fmt::format("{}: {}", path, error->description));
  replay::Replay& played = std::get<replay::Replay>(parsed);
  // Printed before the move into the device below, after which played can no longer be relied on
  // for its version or frame count.
  fmt::print(stderr, "replay {}: version {}, {} frames\n", path, replay::version_text(played.version),
             played.frame_count());
  ppc::set_fp_mode(kReplayFpMode);
  std::shared_ptr<replay::Device> device = replay::install_replay_device(cpu, std::move(played));
  trace_with_setting(*device);
  return device;
}

std::shared_ptr<Bench> start_bench(rt::Cpu& cpu, sdk::Sdk& sdk) {
  std::shared_ptr<Bench> bench = setup_bench(cpu, sdk);
  if (bench && bench->device) trace_with_setting(*bench->device);
  return bench;
}

void apply_replay_codes(rt::Cpu& cpu, const ReplayRun& replay) {
  if (replay.device) replay::apply_bootloader(cpu);
  if (replay.bench) apply_bench_codes(*replay.bench, cpu);
}

std::string time_label(rt::Cpu& cpu) {
  // The device is looked up on the CPU, so a caller needs no ReplayRun to label a time.
  if (const auto device = rt::find_extension<replay::Device>(cpu))
    return fmt::format("frame {}", device->current_frame());
  return fmt::format("field {}", sdk::get_sdk(cpu)->hw.field_count);
}

}  // namespace korv::run
