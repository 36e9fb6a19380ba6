// The demo fighter's entry: common action state 12 and two flag bits.
#include "game/port.h"
#include "game/shared/guest_frame_size.h"
#include "game/shared/kind_state_entry.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_DemoCallback0 {
namespace {

namespace at {
constexpr u32 ftCo_800C6150 = 0x800C6150;
}  // namespace at

constexpr u32 kDemoState = 12;

void ftCo_800C6150(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C6150;
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  enter_state_setting_flags<self>(cpu, cpu.regs.gpr[3], kDemoState);
}

constexpr game::Port kPorts[] = {
    {at::ftCo_800C6150, ftCo_800C6150, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_DemoCallback0
