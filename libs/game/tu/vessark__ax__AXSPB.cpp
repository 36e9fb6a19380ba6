// The voice mixer's studio block: the nine start values and per-sample
// steps that seed the DSP's mix buffers, fed by the depop accumulators so
// that a voice cut while it sounds fades out over the following frames.
#include <algorithm>

#include "game/port.h"
#include "game/records/ax_voice.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vessark_ax_AXSPB {
namespace {

namespace at {
constexpr u32 __AXGetStudio = 0x80359D8C;
constexpr u32 __AXPrintStudio = 0x80359D98;
constexpr u32 __AXSPBInit = 0x8035A190;
constexpr u32 __AXDepopVoice = 0x8035A1BC;
constexpr u32 DCFlushRange = 0x8034480C;
constexpr u32 __AXStudio = 0x804B09A0;
constexpr u32 __AXSpbAL = 0x804D7558;
constexpr u32 __AXSpbAR = 0x804D755C;
constexpr u32 __AXSpbAS = 0x804D7560;
constexpr u32 __AXSpbAAL = 0x804D7564;
constexpr u32 __AXSpbAAR = 0x804D7568;
constexpr u32 __AXSpbAAS = 0x804D756C;
constexpr u32 __AXSpbABL = 0x804D7570;
constexpr u32 __AXSpbABR = 0x804D7574;
constexpr u32 __AXSpbABS = 0x804D7578;
}  // namespace at

constexpr u32 kEntries = 9;
constexpr u32 kEntryBytes = 6;
constexpr u32 kStudioBytes = kEntries * kEntryBytes;
constexpr i32 kFrameSamples = 160;
constexpr i32 kMaxStep = 20;

// Accumulator i sits at __AXSpbAL + 4i and seeds studio entry i.
u32 accumulator(u32 i) { return at::__AXSpbAL + 4 * i; }

void __AXGetStudio(Cpu& cpu) { cpu.regs.gpr[3] = at::__AXStudio; }

// Each accumulator becomes a start value with a step that removes 160
// steps' worth per frame (at most 20 a sample); a rest within +-159 is
// dropped.
void __AXPrintStudio(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  for (u32 i = 0; i < kEntries; ++i) {
    const u32 entry = at::__AXStudio + kEntryBytes * i;
    const i32 v = i32(rt::read32(cpu, accumulator(i)));
    if (v >= -(kFrameSamples - 1) && v <= kFrameSamples - 1) {
      rt::write32(cpu, accumulator(i), 0);
      rt::write32(cpu, entry, 0);
      rt::write16(cpu, entry + 4, 0);
      continue;
    }
    const i32 g = std::clamp(v / kFrameSamples, -kMaxStep, kMaxStep);
    rt::write32(cpu, entry, u32(v));
    rt::write32(cpu, accumulator(i), u32(v) - u32(kFrameSamples * g));
    rt::write16(cpu, entry + 4, u16(-g));
  }
  call_from<kBody, at::DCFlushRange>(cpu, {at::__AXStudio, kStudioBytes});
}

void __AXSPBInit(Cpu& cpu) {
  for (u32 i = kEntries; i-- > 0;) rt::write32(cpu, accumulator(i), 0);
}

// The block's last outputs in its own order: main, aux A, aux B left, then
// right, then surround.
void __AXDepopVoice(Cpu& cpu) {
  constexpr u32 kTargets[kEntries] = {at::__AXSpbAL,  at::__AXSpbAAL, at::__AXSpbABL, at::__AXSpbAR, at::__AXSpbAAR,
                                      at::__AXSpbABR, at::__AXSpbAS,  at::__AXSpbAAS, at::__AXSpbABS};
  const u32 block = cpu.regs.gpr[3];
  for (u32 k = 0; k < kEntries; ++k) {
    const u32 value = u32(i32(i16(rt::read16(cpu, block + ax_pb::depop_values + 2 * k))));
    rt::write32(cpu, kTargets[k], rt::read32(cpu, kTargets[k]) + value);
  }
}

constexpr Port kPorts[] = {
    {at::__AXGetStudio, __AXGetStudio, rt::return_kind::r3},
    {at::__AXPrintStudio, __AXPrintStudio, rt::return_kind::none},
    {at::__AXSPBInit, __AXSPBInit, rt::return_kind::none},
    {at::__AXDepopVoice, __AXDepopVoice, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_ax_AXSPB
