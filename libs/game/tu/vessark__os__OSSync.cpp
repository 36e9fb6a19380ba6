// The system-call handler: its vector code copied into low memory at
// start-up. The vector itself is exception code, never called as a function.
#include "game/port.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vessark_os_OSSync {
namespace {

namespace at {
constexpr u32 SystemCallVector = 0x8034AB80;
constexpr u32 __OSSystemCallVectorEnd = 0x8034AB9C;
constexpr u32 __OSInitSystemCall = 0x8034ABA0;
constexpr u32 memcpy = 0x800031F4;
constexpr u32 DCFlushRangeNoSync = 0x80344874;
constexpr u32 ICInvalidateRange = 0x803448D4;
}  // namespace at

constexpr u32 kSystemCallVectorArea = 0x80000C00;
constexpr u32 kVectorAreaBytes = 0x100;

void __OSInitSystemCall(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  call_from<kBody, at::memcpy>(
      cpu, {kSystemCallVectorArea, at::SystemCallVector, at::__OSSystemCallVectorEnd - at::SystemCallVector});
  call_from<kBody, at::DCFlushRangeNoSync>(cpu, {kSystemCallVectorArea, kVectorAreaBytes});
  call_from<kBody, at::ICInvalidateRange>(cpu, {kSystemCallVectorArea, kVectorAreaBytes});
}

constexpr Port kPorts[] = {
    {at::SystemCallVector, rt::empty_port, rt::return_kind::r3_r4_f1},
    {at::__OSInitSystemCall, __OSInitSystemCall, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_os_OSSync
