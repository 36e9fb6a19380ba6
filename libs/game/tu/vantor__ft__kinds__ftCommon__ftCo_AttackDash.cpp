// The dash attack: its A-press test out of a dash or run, the item throw or
// swing in its place, its dash-grab window and its friction.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/attack_state_callbacks.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_AttackDash {
namespace {

namespace at {
// Guest addresses of the dash attack's own functions, used as keys in kPorts.
constexpr u32 ftCo_AttackDash_CheckInput = 0x8008B3E4;
constexpr u32 decideFighter = 0x8008B498;
constexpr u32 doEnter = 0x8008B4D4;
constexpr u32 ftCo_AttackDash_Anim = 0x8008B548;
constexpr u32 ftCo_AttackDash_SetMv0 = 0x8008B584;
constexpr u32 ftCo_AttackDash_IASA = 0x8008B5AC;
constexpr u32 ftCo_AttackDash_Phys = 0x8008B600;
constexpr u32 ftCo_AttackDash_Coll = 0x8008B638;

constexpr u32 ft_80085030 = 0x80085030;
constexpr u32 ftCo_800957F4 = 0x800957F4;
constexpr u32 ftCo_Attack_800CCF58 = 0x800CCF58;
constexpr u32 ftCo_800D8AE0 = 0x800D8AE0;
constexpr u32 ftPv_SpecialN_800F1F68 = 0x800F1F68;
constexpr u32 it_8026B30C = 0x8026B30C;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// The offset is the same as that of cycle_started in the rapid jab, so the value counts only while
// the dash attack runs.
constexpr u32 dash_grab_window = 0x2340;  // s32, frames left
constexpr u32 kA = 0x100;
constexpr u32 kDashAttack = 50;
constexpr u32 kThrowState = 98;
constexpr u32 kSwingKind = 4;
// ftCommonData
constexpr u32 friction_factor = 0x50;
// Held as an f32, although the window it fills is an integer.
constexpr u32 dash_grab_frames = 0x68;

// Decides what a new A press does, from the held item. Empty hands give the dash attack, and the
// top bit of buttons gives a throw with an item of any class. Otherwise the item's class decides:
// 0 throws, 2 swings, and another value such as 1 or 3 falls back to the dash attack.
void ftCo_AttackDash_CheckInput(Cpu& cpu) {
  constexpr u32 self = at::ftCo_AttackDash_CheckInput;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if ((rt::read32(cpu, fp + f::buttons_pressed) & kA) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 item = rt::read32(cpu, fp + f::held_item);
  if (item == 0) {
    // The last template number tells apart several calls from this function to the same target: 0
    // for the first, 1 for the second.
    call_from<self, at::decideFighter, 0>(cpu, {gobj});
  } else if (i32(rt::read32(cpu, fp + f::buttons)) < 0) {
    call_from<self, at::ftCo_800957F4, 0>(cpu, {gobj, kThrowState});
  } else if (call_from<self, at::it_8026B30C, 0>(cpu, {item}) == 0) {
    call_from<self, at::ftCo_800957F4, 1>(cpu, {gobj, kThrowState});
  } else if (call_from<self, at::it_8026B30C, 1>(cpu, {rt::read32(cpu, fp + f::held_item)}) == 2) {
    call_from<self, at::ftCo_Attack_800CCF58>(cpu, {gobj, kSwingKind});
  } else {
    call_from<self, at::decideFighter, 1>(cpu, {gobj});
  }
  // Every branch above has started something, so the press is reported as used.
  cpu.regs.gpr[3] = 1;
}

// Kind 4 has its own dash attack entry; the other kinds go to doEnter.
void decideFighter(Cpu& cpu) {
  constexpr u32 self = at::decideFighter;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  if (rt::read32(cpu, gobj_user_data(cpu, gobj) + f::kind) == 4)
    call_from<self, at::ftPv_SpecialN_800F1F68>(cpu, {gobj});
  else
    call_from<self, at::doEnter>(cpu, {gobj});
}

void doEnter(Cpu& cpu) {
  constexpr u32 self = at::doEnter;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  sc::start_attack<self>(cpu, gobj, fp, kDashAttack);
  // The attack begins with the grab window closed; ftCo_AttackDash_SetMv0 opens it.
  rt::write32(cpu, fp + dash_grab_window, 0);
}

void ftCo_AttackDash_SetMv0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  sc::zero_locals(cpu, 4);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // The conversion cuts toward zero, so 7.9 becomes 7. The integer sits in the low 32 bits of the
  // register image, which the u32 cast keeps.
  const u32 frames = u32(ppc::bits_of(ppc::fctiwz(ft_common_f32(cpu, dash_grab_frames))));
  rt::write32(cpu, fp + dash_grab_window, frames);
}

void ftCo_AttackDash_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftCo_AttackDash_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The two floating-point arguments travel in fpr 1 and fpr 2, outside the argument list of
  // call_from, so both must be set before the call. A factor of 0.5 and a friction of 0.08 would
  // pass 0.04.
  set_fpr(cpu.regs, 1, ppc::fmuls(ft_common_f32(cpu, friction_factor), f32_at(cpu, fp + f::attr_friction)));
  set_fpr(cpu.regs, 2, f32_at(cpu, fp + f::facing_dir));
  call_from<self, at::ft_80085030>(cpu, {gobj});
}

// Only the input check returns a value in gpr 3; the other rows are marked as having no result.
constexpr game::Port kPorts[] = {
    {at::ftCo_AttackDash_CheckInput, ftCo_AttackDash_CheckInput, rt::return_kind::r3},
    {at::decideFighter, decideFighter, rt::return_kind::none},
    {at::doEnter, doEnter, rt::return_kind::none},
    {at::ftCo_AttackDash_Anim, sc::on_animation_end<at::ftCo_AttackDash_Anim, c::ft_8008A2BC>,
     rt::return_kind::none},
    {at::ftCo_AttackDash_SetMv0, ftCo_AttackDash_SetMv0, rt::return_kind::none},
    {at::ftCo_AttackDash_IASA, sc::when_interruptible_unless<at::ftCo_AttackDash_IASA, at::ftCo_800D8AE0>,
     rt::return_kind::none},
    {at::ftCo_AttackDash_Phys, ftCo_AttackDash_Phys, rt::return_kind::none},
    {at::ftCo_AttackDash_Coll, sc::forward<at::ftCo_AttackDash_Coll, c::ft_80084104>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_AttackDash
