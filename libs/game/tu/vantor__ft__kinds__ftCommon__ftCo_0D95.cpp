// The grapple's part in the grab and the dash grab of kind 13: the tether
// steps of both states with the effects along the tether, its removal at
// the end of a grab, and the kind code's clean-up.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_saved_frame.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/tether_grab_step.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0D95 {
namespace {

namespace at {
constexpr u32 fn_800D9558 = 0x800D9558;
constexpr u32 fn_800D9930 = 0x800D9930;
constexpr u32 fn_800D9C64 = 0x800D9C64;
constexpr u32 ftCo_800D9C98 = 0x800D9C98;
}  // namespace at

namespace f = fighter;
namespace tg = tether_grab;

constexpr tg::TetherStep kCatch{tg::kGrapple, 13, 0, 0x9C, 0x804D9068, 0x804D9090, 0x50, 0x40, 0x28, 0x34,
                                6,            0x804D9080, tg::LaunchVector::speed_then_product, 0x804D9088};
constexpr tg::TetherStep kCatchDash{tg::kGrapple, 13, 0, 0xAC, 0x804D9068, 0x804D9090, 0x40, 0x34, 0x1C, 0x28,
                                    4,            0,  tg::LaunchVector::template_then_product, 0x803B7510};

void fn_800D9558(Cpu& cpu) {
  const FloatSavedFrame frame = enter_float_saved_frame(cpu, 0xA0, 29, 0x98, 21, 0x5C);
  cpu.regs.gpr[3] = tg::tether_step<at::fn_800D9558, kCatch>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[1]) ? 1 : 0;
  leave_float_saved_frame(cpu, frame);
}

void fn_800D9930(Cpu& cpu) {
  const FloatSavedFrame frame = enter_float_saved_frame(cpu, 0x88, 29, 0x80, 22, 0x48);
  cpu.regs.gpr[3] = tg::tether_step<at::fn_800D9930, kCatchDash>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[1]) ? 1 : 0;
  leave_float_saved_frame(cpu, frame);
}

// The callbacks the grapple's spawn set go too, with or without a grapple.
void ftCo_800D9C98(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  tg::remove_held_tether<at::ftCo_800D9C98, tg::kGrapple>(cpu, fp);
  for (const u32 slot : {f::x21E4, f::cb_take_damage, f::x21DC}) rt::write32(cpu, fp + slot, 0);
}

constexpr game::Port kPorts[] = {
    {at::fn_800D9558, fn_800D9558, rt::return_kind::r3},
    {at::fn_800D9930, fn_800D9930, rt::return_kind::r3},
    {at::fn_800D9C64, tg::remove_tether_of_kind<at::fn_800D9C64, tg::kGrapple, 13>, rt::return_kind::none},
    {at::ftCo_800D9C98, ftCo_800D9C98, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0D95
