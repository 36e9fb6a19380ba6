// The voice mixer's ring of per-frame profile slots in a caller's array.
#include "game/port.h"
#include "game/shared/guest_remainder.h"

namespace korv::game::tu::u_vessark_ax_AXProf {
namespace {

namespace at {
constexpr u32 __AXGetCurrentProfile = 0x8035B678;
constexpr u32 __AXProfile = 0x804D7590;
constexpr u32 __AXMaxProfiles = 0x804D7594;
constexpr u32 __AXCurrentProfile = 0x804D7598;
constexpr u32 __AXProfileInitialized = 0x804D759C;
}  // namespace at

constexpr u32 kProfileBytes = 56;

// r3 = the slot for this frame (slots handed out in turn), 0 without an
// array.
void __AXGetCurrentProfile(Cpu& cpu) {
  if (rt::read32(cpu, at::__AXProfileInitialized) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 i = rt::read32(cpu, at::__AXCurrentProfile);
  rt::write32(cpu, at::__AXCurrentProfile, i + 1);
  rt::write32(cpu, at::__AXCurrentProfile, remainder_unsigned(i + 1, rt::read32(cpu, at::__AXMaxProfiles)));
  cpu.regs.gpr[3] = rt::read32(cpu, at::__AXProfile) + kProfileBytes * i;
}

constexpr Port kPorts[] = {
    {at::__AXGetCurrentProfile, __AXGetCurrentProfile, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_ax_AXProf
