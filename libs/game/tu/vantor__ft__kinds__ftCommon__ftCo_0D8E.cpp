// The tethrin's part in the grab and the dash grab of kinds 6 and 20: the
// tether steps of both states, its removal at the end of a grab, the kind
// code's clean-up, and the grapple-free test of the grab inputs.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/tether_grab_step.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0D8E {
namespace {

namespace at {
constexpr u32 fn_800D8EC8 = 0x800D8EC8;
constexpr u32 fn_800D9228 = 0x800D9228;
constexpr u32 fn_800D949C = 0x800D949C;
constexpr u32 ftCo_800D94D8 = 0x800D94D8;
constexpr u32 fn_800D952C = 0x800D952C;

constexpr u32 ftHt_Init_BoomerangExists = 0x800EAD64;
}  // namespace at

namespace f = fighter;
namespace tg = tether_grab;

constexpr tg::TetherStep kCatch{tg::kTethrin, 6, 20, 0x84, 0x804D9048, 0x804D9060, 0x40, 0x34, 0x24, 0,
                                0,            0x804D9050, tg::LaunchVector::product_first, 0x804D9058};
constexpr tg::TetherStep kCatchDash{tg::kTethrin, 6, 20, 0x94, 0x804D9048, 0x804D9060, 0x38, 0x28, 0x18, 0,
                                    0,            0,  tg::LaunchVector::product_first, 0x804D9058};

void fn_800D8EC8(Cpu& cpu) {
  const SavedFrame frame = enter_saved_frame(cpu, 0x60, 27, 0x4C);
  cpu.regs.gpr[3] = tg::tether_step<at::fn_800D8EC8, kCatch>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[1]) ? 1 : 0;
  leave_saved_frame(cpu, frame);
}

void fn_800D9228(Cpu& cpu) {
  const SavedFrame frame = enter_frame_saving_each(cpu, 0x50, 29);
  cpu.regs.gpr[3] = tg::tether_step<at::fn_800D9228, kCatchDash>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[1]) ? 1 : 0;
  leave_saved_frame(cpu, frame);
}

void ftCo_800D94D8(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800D94D8;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  tg::remove_held_tether<self, tg::kTethrin>(cpu, gobj_user_data(cpu, gobj));
  call_from<self, at::ftHt_Init_BoomerangExists>(cpu, {gobj});
}

// 1 unless a kind 13 fighter has its grapple out.
void fn_800D952C(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = rt::read32(cpu, fp + f::kind) != 13 || rt::read32(cpu, fp + tg::kGrapple.slot) == 0 ? 1 : 0;
}

constexpr game::Port kPorts[] = {
    {at::fn_800D8EC8, fn_800D8EC8, rt::return_kind::r3},
    {at::fn_800D9228, fn_800D9228, rt::return_kind::r3},
    {at::fn_800D949C, tg::remove_tether_of_kind<at::fn_800D949C, tg::kTethrin, 6, 20>, rt::return_kind::none},
    {at::ftCo_800D94D8, ftCo_800D94D8, rt::return_kind::none},
    {at::fn_800D952C, fn_800D952C, rt::return_kind::r3},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0D8E
