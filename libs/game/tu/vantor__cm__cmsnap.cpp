// Snapshots of the rendered picture into a 640 x 480 texture image: the
// set-up, the request, the render callback that copies the frame buffer and
// waits three renders, and the collector.
#include "game/port.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_cm_cmsnap {
namespace {

namespace at {
constexpr u32 lb_800121FC = 0x800121FC;
constexpr u32 lb_800122C8 = 0x800122C8;
constexpr u32 cmSnap_800315C8 = 0x800315C8;
constexpr u32 cmSnap_80031618 = 0x80031618;
constexpr u32 cmSnap_80031640 = 0x80031640;
constexpr u32 cmSnap_800316B4 = 0x800316B4;
constexpr u32 __assert = 0x80388220;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 cmsnap_data = 0x80453060;
}  // namespace at

constexpr u32 kState = at::cmsnap_data;
constexpr u32 kImage = at::cmsnap_data + 0x04;  // TUL_ImageDesc; its data pointer first
constexpr u32 kSourceName = 0x803BCD90;
constexpr u32 kPendingCondition = 0x803BCD9C;

constexpr u32 kIdle = 0;
constexpr u32 kRequested = 1;
constexpr u32 kCaptured = 2;
constexpr u32 kReady = 5;

// The request: only from idle.
void cmSnap_800315C8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (rt::read32(cpu, kState) != kIdle) call_from<kBody, at::__assert>(cpu, {kSourceName, 85, kPendingCondition});
  rt::write32(cpu, kState, kRequested);
}

// The collector: the pixels once the snapshot is ready, else 0.
void cmSnap_80031618(Cpu& cpu) {
  if (rt::read32(cpu, kState) != kReady) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  rt::write32(cpu, kState, kIdle);
  cpu.regs.gpr[3] = rt::read32(cpu, kImage);
}

// The render callback: the copy at the first render after a request, then
// one step per render until the snapshot is ready.
void cmSnap_80031640(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 state = rt::read32(cpu, kState);
  if (state - kCaptured <= 2) {
    rt::write32(cpu, kState, state + 1);
  } else if (state == kRequested) {
    call_from<kBody, at::lb_800122C8>(cpu, {kImage, 0, 0, 0});
    rt::write32(cpu, kState, kCaptured);
  }
}

void cmSnap_800316B4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  rt::write32(cpu, kState, kIdle);
  rt::write32(cpu, kImage, 0);
  const u32 gobj = call_from<kBody, at::GObj_Create>(cpu, {18, 18, 0});
  call_from<kBody, at::GObj_SetupGXLinkMax>(cpu, {gobj, at::cmSnap_80031640, 4});
  call_from<kBody, at::lb_800121FC>(cpu, {kImage, 640, 480, 4, 2006});
}

constexpr game::Port kPorts[] = {
    {at::cmSnap_800315C8, cmSnap_800315C8, rt::return_kind::none},
    {at::cmSnap_80031618, cmSnap_80031618, rt::return_kind::r3},
    {at::cmSnap_80031640, cmSnap_80031640, rt::return_kind::none},
    {at::cmSnap_800316B4, cmSnap_800316B4, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_cm_cmsnap
