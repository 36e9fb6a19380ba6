// The voice mixer's start-up: its parts initialised in their fixed order.
#include "game/port.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vessark_ax_AX {
namespace {

namespace at {
constexpr u32 AXInit = 0x80358A94;
constexpr u32 __AXAllocInit = 0x80358B60;
constexpr u32 __AXAuxInit = 0x80358F90;
constexpr u32 __AXClInit = 0x80359708;
constexpr u32 __AXOutInit = 0x80359A48;
constexpr u32 __AXSPBInit = 0x8035A190;
constexpr u32 __AXVPBInit = 0x8035ABC4;
}  // namespace at

void AXInit(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  // __AXAllocInit zeroes the heads and tails of all 32 priority stacks and the callback stack, so
  // it runs first: a voice pushed before it would drop out of the allocator.
  call_from<kBody, at::__AXAllocInit>(cpu);
  call_from<kBody, at::__AXVPBInit>(cpu);
  call_from<kBody, at::__AXSPBInit>(cpu);
  call_from<kBody, at::__AXAuxInit>(cpu);
  // Resets the mixer mode to 0 and points the write pointer at the first command list, which
  // __AXNextFrame relies on.
  call_from<kBody, at::__AXClInit>(cpu);
  call_from<kBody, at::__AXOutInit>(cpu);
}

constexpr Port kPorts[] = {
    {at::AXInit, AXInit, rt::return_kind::none},
};
// A new entry must go in by guest address or the build stops here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_ax_AX
