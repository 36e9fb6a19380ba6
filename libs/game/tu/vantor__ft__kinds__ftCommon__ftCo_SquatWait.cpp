// The squat wait: the stick-down check, the two entries of the crouch, its
// idle animation and its input chain.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_frame_size.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_SquatWait {
namespace {

namespace at {
// Guest addresses of this unit's ports, in the ascending order that kPorts repeats; the six after
// the gap are only called.
constexpr u32 ftCo_SquatWait_CheckInput = 0x800D627C;
constexpr u32 fn_800D62C4 = 0x800D62C4;
constexpr u32 ftCo_800D638C = 0x800D638C;
constexpr u32 ftCo_SquatWait_Anim = 0x800D6448;
constexpr u32 ftCo_SquatWait_IASA = 0x800D6474;
constexpr u32 ftCo_SquatWait_Phys = 0x800D6584;
constexpr u32 ftCo_SquatWait_Coll = 0x800D65B8;

constexpr u32 ftCommon_8007EFC0 = 0x8007EFC0;
constexpr u32 ftCo_8008A698 = 0x8008A698;
constexpr u32 ftCo_8008A6D8 = 0x8008A6D8;
constexpr u32 ftCo_8008A7A8 = 0x8008A7A8;
constexpr u32 ftHt_AttackAir_800EB3BC = 0x800EB3BC;
constexpr u32 ftDv_Init_8014919C = 0x8014919C;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

constexpr u32 kSquatWaitState = 40;
constexpr u32 kItemSquatAnimation = 33;
// The same ftCommonData word that the squat's own stick test uses, so both agree on what counts as
// down.
constexpr u32 stick_down_threshold = 0x90;    // of ftCommonData
constexpr u32 state_countdown_value = 0x5F0;  // of ftCommonData
constexpr u32 kind_crouch_idles = 0x28;       // of the kind data

// Enters the wait directly, without the squat state before it, when the stick is strictly below
// the negated threshold. r3 is 1 if it was entered, else 0.
void ftCo_SquatWait_CheckInput(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kLeafFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!fcmp_less(cpu.regs, f32_at(cpu, fp + f::lstick_y), ppc::fneg(ft_common_f32(cpu, stick_down_threshold)))) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<at::ftCo_SquatWait_CheckInput, at::fn_800D62C4>(cpu, {gobj});
  // Set after the entry call, which takes the GObj in r3.
  cpu.regs.gpr[3] = 1;
}

// The crouch's entry, shared by its two Enter functions.
template <u32 Self>
void enter_squat_wait(Cpu& cpu, u32 flags, bool store_countdown) {
  // The frame size is looked up by guest address, because one template stands in for two guest
  // functions.
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, Self));
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  sc::change_motion_state<Self>(cpu, gobj, kSquatWaitState, flags);
  // A nonzero answer makes the fighter a candidate for animation 33 in place of the one the state
  // change started.
  if (call_from<Self, at::ftCo_8008A698>(cpu, {fp}) != 0) {
    const u32 entry = call_from<Self, c::ftData_80085FD4>(cpu, {fp, kItemSquatAnimation});
    // The kind may lack that animation: a zero word at offset 8 of its entry skips the switch, and
    // the state's own animation stays.
    if (rt::read32(cpu, entry + 8) != 0) call_from<Self, at::ftCo_8008A6D8>(cpu, {gobj, kItemSquatAnimation});
  }
  // Made only for the direct entry. A fighter coming from the squat already had this call, with
  // the same ftCommonData word, in ftCo_Squat_Enter.
  if (store_countdown) call_from<Self, at::ftCommon_8007EFC0>(cpu, {fp, ft_common_word(cpu, state_countdown_value)});
  // Two kinds need a further call of their own, made last, once the state and its animation are in
  // place.
  switch (rt::read32(cpu, fp + f::kind)) {
    case 6: call_from<Self, at::ftHt_AttackAir_800EB3BC>(cpu, {gobj}); break;
    case 20: call_from<Self, at::ftDv_Init_8014919C>(cpu, {gobj}); break;
    default: break;
  }
}

// The direct entry, used by the stick test above: no flags, and the countdown call is made.
void fn_800D62C4(Cpu& cpu) { enter_squat_wait<at::fn_800D62C4>(cpu, 0, true); }
// The entry the squat takes when its animation ends; it passes flag 0x8000 and leaves the
// countdown as the squat set it.
void ftCo_800D638C(Cpu& cpu) { enter_squat_wait<at::ftCo_800D638C>(cpu, 0x8000, false); }

// Hands the kind's crouch idle data to ftCo_8008A7A8 on each call, instead of waiting for an
// animation to end as the squat and the rise do.
void ftCo_SquatWait_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kLeafFrame);
  const u32 gobj = cpu.regs.gpr[3];
  // Two reads: the fighter record gives the kind's data, and the word at 0x28 of that gives the
  // idles.
  const u32 idles = rt::read32(cpu, rt::read32(cpu, gobj_user_data(cpu, gobj) + f::kind_data) + kind_crouch_idles);
  call_from<at::ftCo_SquatWait_Anim, at::ftCo_8008A7A8>(cpu, {gobj, idles});
}

// The release test stands last in the interrupt chain, after the attacks, the jump and the dash.
// The squat's own interrupt list has no release test, so a stick let go during the squat down is
// picked up here, once the wait has begun.
constexpr game::Port kPorts[] = {
    {at::ftCo_SquatWait_CheckInput, ftCo_SquatWait_CheckInput, rt::return_kind::r3},
    {at::fn_800D62C4, fn_800D62C4, rt::return_kind::none},
    {at::ftCo_800D638C, ftCo_800D638C, rt::return_kind::none},
    {at::ftCo_SquatWait_Anim, ftCo_SquatWait_Anim, rt::return_kind::none},
    {at::ftCo_SquatWait_IASA,
     sc::check_chain<at::ftCo_SquatWait_IASA, c::ftCo_800D68C0, c::ftCo_Attack100_CheckInput,
                     c::ftCo_AttackS4_CheckInput, c::ftCo_AttackHi4_CheckInput, c::ftCo_AttackLw4_CheckInput,
                     c::ftCo_AttackS3_CheckInput, c::ftCo_AttackHi3_CheckInput, c::ftCo_AttackLw3_CheckInput,
                     c::ftCo_Attack1_CheckInput, c::ftCo_80091A4C, c::ftCo_800DE9D8, c::ftCo_Jump_CheckInput,
                     c::ftCo_80099F9C, c::ftCo_Dash_CheckInput, c::ftCo_SquatRv_CheckInput>,
     rt::return_kind::none},
    {at::ftCo_SquatWait_Phys, sc::forward_each<at::ftCo_SquatWait_Phys, c::ft_80084F3C, c::ftColl_8007AEE0>,
     rt::return_kind::none},
    {at::ftCo_SquatWait_Coll, sc::forward<at::ftCo_SquatWait_Coll, c::ft_80083F88>, rt::return_kind::none},
};
// Stops the build if a row is added out of address order.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_SquatWait
