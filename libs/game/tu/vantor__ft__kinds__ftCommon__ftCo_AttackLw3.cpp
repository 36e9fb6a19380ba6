// The down tilt: its stick test, its entry by kind, and its repetition from
// a press once the action script allows a new one.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/attack_state_callbacks.h"
#include "game/shared/float_compare.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_AttackLw3 {
namespace {

namespace at {
constexpr u32 ftCo_AttackLw3_CheckInput = 0x8008BB44;
constexpr u32 callUnk = 0x8008BC00;
constexpr u32 decideFighter = 0x8008BC34;
constexpr u32 doEnter = 0x8008BC70;
constexpr u32 ftCo_AttackLw3_Anim = 0x8008BCFC;
constexpr u32 ftCo_AttackLw3_IASA = 0x8008BD80;
constexpr u32 ftCo_AttackLw3_Phys = 0x8008BF84;
constexpr u32 ftCo_AttackLw3_Coll = 0x8008BFA4;

constexpr u32 ftCo_GetLStickAngle = 0x8007D964;
constexpr u32 ftpickupitem_80094790 = 0x80094790;
constexpr u32 ftCo_80094E54 = 0x80094E54;
constexpr u32 ftCo_800957F4 = 0x800957F4;
constexpr u32 ftCo_Squat_CheckInput = 0x800D5F58;
constexpr u32 ftCo_800D638C = 0x800D638C;
constexpr u32 ftLt_AttackLw3_Enter = 0x8014ADB8;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// A flag of 0 or 1 that carries an early press forward: ftCo_AttackLw3_IASA sets it,
// ftCo_AttackLw3_Anim acts on it and doEnter clears it.
constexpr u32 press_remembered = 0x2340;  // s32
constexpr u32 kA = 0x100;
constexpr u32 kDownTilt = 57;
constexpr u32 kThrowState = 97;
constexpr u32 kNewAttackFlags = 0x2000000;
// ftCommonData
constexpr u32 angle_limit = 0x20;
// An upper bound, since down is the negative direction of lstick_y.
constexpr u32 max_stick_y = 0xB0;

bool a_pressed(Cpu& cpu, u32 fp) { return (rt::read32(cpu, fp + f::buttons_pressed) & kA) != 0; }

// A newly pressed with the stick down far enough and steeply enough.
template <u32 Self>
bool down_tilt_input(Cpu& cpu, u32 fp) {
  rt::Regs& r = cpu.regs;
  if (!a_pressed(cpu, fp)) return false;
  // Inclusive: a stick exactly at the bound still counts as down.
  if (!fcmp_less_or_equal(r, f32_at(cpu, fp + f::lstick_y), ft_common_f32(cpu, max_stick_y))) return false;
  call_from<Self, at::ftCo_GetLStickAngle>(cpu, {fp});
  // The shared limit is stored for the upward side, so it is negated here. With a limit of 0.8, an
  // angle of -0.9 passes, while -0.8 and -0.5 fail.
  return fcmp_less(r, r.fpr[1].ps0, ppc::fneg(ft_common_f32(cpu, angle_limit)));
}

// decideFighter's choice, inline in the callers that carry it (the K-th
// copy in Self).
template <u32 Self, u32 K = rt::kSoleSite>
void enter_by_kind(Cpu& cpu, u32 gobj) {
  // Kind 24 has its own entry. The kind is read through gobj, so callers that hold no fighter
  // pointer, such as decideFighter, can use this too.
  if (rt::read32(cpu, gobj_user_data(cpu, gobj) + f::kind) == 24)
    call_from<Self, at::ftLt_AttackLw3_Enter, K>(cpu, {gobj});
  else
    call_from<Self, at::doEnter, K>(cpu, {gobj});
}

// The held item thrown downward when the press asks for it, else the tilt.
template <u32 Self, bool InlineChoice>
void throw_or_tilt(Cpu& cpu, u32 gobj, u32 fp) {
  // InlineChoice selects how the tilt is reached: ftCo_AttackLw3_CheckInput calls decideFighter,
  // while ftCo_AttackLw3_IASA carries the choice itself. The inline copy is number 1 because the
  // repeat in ftCo_AttackLw3_IASA already uses number 0.
  if (rt::read32(cpu, fp + f::held_item) != 0 && call_from<Self, at::ftCo_80094E54>(cpu, {fp}) != 0)
    call_from<Self, at::ftCo_800957F4>(cpu, {gobj, kThrowState});
  else if constexpr (InlineChoice)
    enter_by_kind<Self, 1>(cpu, gobj);
  else
    call_from<Self, at::decideFighter>(cpu, {gobj});
}

void ftCo_AttackLw3_CheckInput(Cpu& cpu) {
  constexpr u32 self = at::ftCo_AttackLw3_CheckInput;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // A failed input leaves the fighter untouched and reports 0, so the caller can try another
  // action.
  if (!down_tilt_input<self>(cpu, fp)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  throw_or_tilt<self, false>(cpu, gobj, fp);
  cpu.regs.gpr[3] = 1;
}

void decideFighter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  enter_by_kind<at::decideFighter>(cpu, cpu.regs.gpr[3]);
}

void doEnter(Cpu& cpu) {
  constexpr u32 self = at::doEnter;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The pickup call comes before any write. If it returns nonzero, the tilt is given up with the
  // script variable, the flags and the motion state not yet changed by this function.
  if (call_from<self, at::ftpickupitem_80094790>(cpu, {gobj}) != 0) return;
  // Both this variable and press_remembered must start at 0. ftCo_AttackLw3_Anim restarts the tilt
  // when the two are nonzero, so values left from the previous round would start another tilt
  // without a new press.
  rt::write32(cpu, fp + f::script_var0, 0);
  set_flag(cpu, fp, f::interrupt_allowed, false);
  rt::write32(cpu, fp + press_remembered, 0);
  // The field takes a guest address, not a host function pointer; kPorts ties that address to
  // sc::new_attack.
  rt::write32(cpu, fp + f::cb_leave_state, at::callUnk);
  sc::change_motion_state<self>(cpu, gobj, kDownTilt, kNewAttackFlags);
  call_from<self, c::ftAnim_8006EBA4>(cpu, {gobj});
}

void ftCo_AttackLw3_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_AttackLw3_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // A repeat needs the script's permission and a stored press together. A press made while
  // script_var0 is 0 therefore waits here until the script sets the variable. Entering through
  // doEnter clears both, so one press gives one repeat.
  if (rt::read32(cpu, fp + f::script_var0) != 0 && rt::read32(cpu, fp + press_remembered) != 0) {
    enter_by_kind<self>(cpu, gobj);
    return;
  }
  // Tested only when no repeat was started, so a restarted tilt is not ended in the same call. The
  // ending goes to ftCo_800D638C, not to the ft_8008A2BC that the other attacks use.
  if (sc::animation_ended<self>(cpu, gobj)) call_from<self, at::ftCo_800D638C>(cpu, {gobj});
}

void ftCo_AttackLw3_IASA(Cpu& cpu) {
  constexpr u32 self = at::ftCo_AttackLw3_IASA;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  sc::zero_locals(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // These attacks are offered before the press is used for a repeat. Moved below that test, they
  // would lose an A press made while script_var0 is nonzero, because the repeat returns first.
  if (flag(cpu, fp, f::interrupt_allowed) &&
      sc::first_of<self, c::ftCo_AttackS4_CheckInput, c::ftCo_AttackHi4_CheckInput, c::ftCo_AttackLw4_CheckInput,
                   c::ftCo_AttackS3_CheckInput, c::ftCo_AttackHi3_CheckInput>(cpu, gobj))
    return;
  // This part does not depend on interrupt_allowed. With script_var0 already nonzero the press
  // repeats the tilt at once, without the stick test and without considering an item throw;
  // otherwise it is stored for ftCo_AttackLw3_Anim.
  if (a_pressed(cpu, fp)) {
    if (rt::read32(cpu, fp + f::script_var0) != 0) {
      enter_by_kind<self, 0>(cpu, gobj);
      return;
    }
    // There is no return here: when interrupts are allowed, the same press can still start a tilt
    // or another action below.
    rt::write32(cpu, fp + press_remembered, 1);
  }
  // The flag is tested again because the first test also falls through when the flag was set but
  // none of the attacks was taken.
  if (!flag(cpu, fp, f::interrupt_allowed)) return;
  // Unlike the repeat above, this path demands the full stick input and may throw a held item
  // downward.
  if (down_tilt_input<self>(cpu, fp)) {
    throw_or_tilt<self, true>(cpu, gobj, fp);
    return;
  }
  // The result is dropped because nothing is left to decide after these checks.
  sc::first_of<self, c::ftCo_Attack1_CheckInput, c::ftCo_Jump_CheckInput, c::ftCo_Dash_CheckInput,
               at::ftCo_Squat_CheckInput, c::ftCo_Turn_CheckInput, c::ftCo_Walk_CheckInput>(cpu, gobj);
}

// decideFighter and doEnter are registered as well as called from here, since guest code reaches
// them by address through call_from.
constexpr game::Port kPorts[] = {
    {at::ftCo_AttackLw3_CheckInput, ftCo_AttackLw3_CheckInput, rt::return_kind::r3},
    {at::callUnk, sc::new_attack<at::callUnk, 32>, rt::return_kind::none},
    {at::decideFighter, decideFighter, rt::return_kind::none},
    {at::doEnter, doEnter, rt::return_kind::none},
    {at::ftCo_AttackLw3_Anim, ftCo_AttackLw3_Anim, rt::return_kind::none},
    {at::ftCo_AttackLw3_IASA, ftCo_AttackLw3_IASA, rt::return_kind::none},
    {at::ftCo_AttackLw3_Phys, sc::forward<at::ftCo_AttackLw3_Phys, c::ft_80084F3C>, rt::return_kind::none},
    {at::ftCo_AttackLw3_Coll, sc::forward<at::ftCo_AttackLw3_Coll, c::ft_80084104>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_AttackLw3
