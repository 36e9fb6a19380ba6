// libFuzzer target for replay files: the input is a replay file (or, with
// KORV_FUZZ_DEVICE, one transfer the guest sends the replay device). A
// replay that reads must serve every frame request and compare with itself
// without a difference; the device must take any transfer.
#include <cstdlib>
#include <span>

#include "replay/compare.h"
#include "replay/device.h"
#include "replay/replay_file.h"

namespace replay = korv::replay;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
#ifdef KORV_FUZZ_DEVICE
  replay::Device device = replay::make_device(replay::Replay{}, {}, {});
  replay::device_write(device, input);
  replay::device_reply(device, 0x80400000);
  replay::compare_replays(device.produced, device.produced);
#else
  auto read = replay::read_replay(input);
  if (auto* parsed = std::get_if<replay::Replay>(&read)) {
    replay::Device device = replay::make_device(*parsed, {}, {});
    const std::uint8_t asks[] = {replay::device_command::kGameInfo, replay::device_command::kReplayCodes};
    replay::device_write(device, asks);
    for (const replay::ReplayFrame& frame : parsed->frames) {
      const std::uint8_t request[] = {replay::device_command::kFrame, std::uint8_t(frame.number >> 24),
                                      std::uint8_t(frame.number >> 16), std::uint8_t(frame.number >> 8),
                                      std::uint8_t(frame.number)};
      replay::device_write(device, request);
    }
    if (!replay::compare_replays(parsed->stream, parsed->stream).differences.empty()) std::abort();
  }
#endif
  return 0;
}
