/*
 * Derives the beam position from the time base and the tick at which the frame began, and runs an
 * event once per field that raises the video interrupt and schedules its successor. The two share
 * hw.frame_start, which moves on even fields only.
 */
#include "sdk/hw_video.h"

#include <algorithm>

#include "sdk/events.h"

namespace korv::sdk {

namespace {

constexpr u64 kTicksPerLine = 2574;
constexpr u64 kLastFrameTick = 2 * kFieldTicks - 1;
constexpr u32 kDisplayInterrupts[] = {0x2030, 0x2034, 0x2038, 0x203C};
constexpr u16 kDisplayStatus = 0x8000;
constexpr u16 kDisplayEnable = 0x1000;
constexpr u16 kDisplayLine = 0x07FF;
// Lines below this belong to the even field.
constexpr u16 kOddFieldFirstLine = 263;

}  // namespace

u16 beam_position(Cpu& cpu, Hardware& hw, bool vertical) {
  const u64 now = cpu.regs.timebase;
  const u64 d = std::min(now > hw.frame_start ? now - hw.frame_start : 0, kLastFrameTick);
  return vertical ? u16(d / kTicksPerLine + 1) : u16(d % kTicksPerLine / 3 + 1);
}

void video_field(Cpu& cpu, u64 n) {
  const std::shared_ptr<Sdk> sdk = get_sdk(cpu);
  Hardware& hw = sdk->hw;
  hw.field_count = n + 1;
  if (n % 2 == 0) hw.frame_start = n * kFieldTicks;
  bool raised = false;
  for (const u32 reg : kDisplayInterrupts) {
    const u16 hi = read_reg16(hw, reg);
    const bool even_line = (hi & kDisplayLine) < kOddFieldFirstLine;
    if ((hi & kDisplayEnable) && even_line != (n % 2 == 1)) {
      write_reg16(hw, reg, hi | kDisplayStatus);
      raised = true;
    }
  }
  if (raised) raise_interrupt(cpu, *sdk, kCauseVideo);
  // The due tick is counted from n, not from the current time, so a late event does not shift
  // later fields.
  schedule_event(*sdk, (n + 1) * kFieldTicks, [n](Cpu& c) { video_field(c, n + 1); });
}

}  // namespace korv::sdk
