// Hestor's up special, a spin on the ground or in the air with its effect
// spawned once, the kind's own fall and drift in the air, the special fall or
// special landing at its end, and three accessors the boomerang reads.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_hestor.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/fpr_value.h"
#include "game/shared/framed_animation_end.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/kind_special_move_exits.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_effect_once.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftHestor_fthestorspecialhi {
namespace {

namespace at {
// Drives the spin through motion states 356 on the ground and 357 in the air. Each entry changes
// state, advances the animation and then stores onAccessory4, which spawns the effect later from
// the fighter's situation at that moment. Losing the ground moves the spin into the air state
// through doColl, while touching down from the air ends it in a special landing instead of
// returning to the ground state. Tuning values come from the special-attribute block that the
// fighter record points to. The last three accessors stand apart from this flow and take the
// fighter's object in r3.
constexpr u32 onAccessory4 = 0x800EBA4C;
constexpr u32 ftHt_SpecialHi_Enter = 0x800EBB1C;
constexpr u32 ftHt_SpecialAirHi_Enter = 0x800EBB80;
constexpr u32 ftHt_SpecialHi_Anim = 0x800EBC10;
constexpr u32 ftHt_SpecialAirHi_Anim = 0x800EBC4C;
constexpr u32 ftHt_SpecialHi_IASA = 0x800EBCAC;
constexpr u32 ftHt_SpecialAirHi_IASA = 0x800EBCB0;
constexpr u32 ftHt_SpecialAirHi_Phys = 0x800EBCB4;
constexpr u32 ftHt_SpecialHi_Phys = 0x800EBD30;
constexpr u32 ftHt_SpecialHi_Coll = 0x800EBDC0;
constexpr u32 ftHt_SpecialAirHi_Coll = 0x800EBDFC;
constexpr u32 doColl = 0x800EBE64;
constexpr u32 ftHt_SpecialHi_ProcessPartLThumbNb = 0x800EBEC4;
constexpr u32 ftHt_SpecialHi_GetPosWithAdjustedY = 0x800EBEEC;
constexpr u32 ftHt_SpecialHi_GetFv4 = 0x800EBF20;

constexpr u32 ftParts_GetBoneIndex = 0x8007500C;
constexpr u32 ftCommon_CalcSelfAccel_DriftSimple = 0x8007D344;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ftCommon_8007D60C = 0x8007D60C;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ftCo_LandingFallSpecial_Enter = 0x800D5CB0;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace h = ft_hestor;
namespace sa = ft_hestor::sa;
namespace sc = state_callbacks;

constexpr u32 kGround = 356, kAir = 357;
// Used in one direction, ground to air, since landing does not lead back to state 356.
constexpr u32 kAirSwitchFlags = 0x0C4C508A;
constexpr u32 kGroundEffect = 1211, kAirEffect = 1212;
// The effect's joints: part 1, and a parts-table entry that depends on the kind.
constexpr u32 kEffectPart = 1, kHestorSecondJoint = 24, kOtherSecondJoint = 26;
constexpr u32 kHand = 31;

u32 attrs(Cpu& cpu, u32 fp) { return word(cpu, fp + f::special_attrs); }

// Runs on the first frame only: it takes itself out of its slot.
void onAccessory4(Cpu& cpu) {
  constexpr u32 self = at::onAccessory4;
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 first = ft_part_joint<self>(cpu, fp, kEffectPart);
  // The same callback can run for a fighter of another kind, whose parts table holds the wanted
  // joint at a different index.
  const u32 entry = word(cpu, fp + f::kind) == h::kKind ? kHestorSecondJoint : kOtherSecondJoint;
  // Table entries are 16 bytes apart and the joint is the first word of each, so entry 24 is read
  // at offset 384 and entry 26 at offset 416.
  const u32 second = word(cpu, word(cpu, fp + f::parts) + 16 * entry);
  state_effect::accessory_once(cpu, fp, [&] {
    // Chosen from the ground-or-air word when the callback runs, not from the entry used, which
    // lets both entries share one callback.
    const u32 effect = word(cpu, fp + f::ground_or_air) != 0 ? kAirEffect : kGroundEffect;
    state_effect::spawn<self>(cpu, {effect, gobj, first, second});
  });
}

void ftHt_SpecialHi_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftHt_SpecialHi_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  const u32 gobj = cpu.regs.gpr[3];
  sc::change_motion_state<self>(cpu, gobj, kGround, 0);
  call_from<self, c::ftAnim_8006EBA4>(cpu, {gobj});
  // Stored after the state change, which would otherwise replace it with the new state's own
  // callbacks.
  set_word(cpu, gobj_user_data(cpu, gobj) + f::cb_coll_pos, at::onAccessory4);
}

// The rise: the kind's vertical speed, the horizontal one scaled, and no air
// jump left.
void ftHt_SpecialAirHi_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftHt_SpecialAirHi_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 0x30);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The block's address is taken before the state change and used after it for both speeds.
  const u32 block = attrs(cpu, fp);
  sc::change_motion_state<self>(cpu, gobj, kAir, 0);
  call_from<self, c::ftAnim_8006EBA4>(cpu, {gobj});
  // Scales the speed that is in the record after the state change: 2.0 with a factor of 0.5
  // becomes 1.0. The vertical speed below is overwritten instead, so an earlier rise or fall does
  // not add to the spin's launch.
  store_f32(cpu, fp + f::self_vel,
            ppc::fmuls(f32_at(cpu, fp + f::self_vel), f32_at(cpu, block + sa::spin_vel_x_factor)));
  store_f32(cpu, fp + f::self_vel + 4, f32_at(cpu, block + sa::spin_vel_y));
  // Marks the jumps as used up by setting the byte to the fighter's full jump count: with a count
  // of 2 it becomes 2. Only the low byte of the count word is kept.
  rt::write8(cpu, fp + f::x1968, u8(word(cpu, fp + f::attr_jump_count)));
  set_word(cpu, fp + f::cb_coll_pos, at::onAccessory4);
}

// The fighter's own attributes scaled by the kind's factors.
template <u32 Self>
void spin_air_physics(Cpu& cpu, u32 fp) {
  // Shared by the air state and by the ground state's airborne frames. Self is the guest address
  // of the calling callback, so each instance makes its calls under its own caller.
  const u32 block = attrs(cpu, fp);
  // Only the gravity is scaled; the terminal fall speed stays the fighter's own. The spin
  // therefore gathers speed at a different rate but is held to the usual limit.
  set_fpr(cpu.regs, 1, ppc::fmuls(f32_at(cpu, fp + f::attr_gravity), f32_at(cpu, block + sa::spin_gravity_factor)));
  set_fpr(cpu.regs, 2, f32_at(cpu, fp + f::attr_terminal_fall_speed));
  call_from<Self, at::ftCommon_Fall>(cpu, {fp});
  // The registers are loaded again because the fall call used FPR 1 and 2 for its own arguments.
  // The drift call takes 0.0, the scaled stick acceleration and the scaled speed limit, in that
  // order.
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2,
          ppc::fmuls(f32_at(cpu, fp + f::attr_air_accel_per_stick), f32_at(cpu, block + sa::spin_drift_factor)));
  set_fpr(cpu.regs, 3,
          ppc::fmuls(f32_at(cpu, fp + f::attr_air_speed_max), f32_at(cpu, block + sa::spin_speed_limit_factor)));
  call_from<Self, at::ftCommon_CalcSelfAccel_DriftSimple>(cpu, {fp});
}

void ftHt_SpecialAirHi_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftHt_SpecialAirHi_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 gobj = cpu.regs.gpr[3];
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  const u32 block = attrs(cpu, gobj_user_data(cpu, gobj));
  // This factor also scales the stick acceleration in spin_air_physics, so tuning it changes both
  // the spin and the special fall that follows.
  const f64 drift = f32_at(cpu, block + sa::spin_drift_factor);
  // The same lag is used when the spin itself touches down in ftHt_SpecialAirHi_Coll, which keeps
  // the two ways of landing in step.
  const f64 landing_lag = f32_at(cpu, block + sa::spin_landing_lag);
  special_move::special_fall<self>(cpu, gobj, 1, 1, 0, drift, landing_lag);
}

void ftHt_SpecialAirHi_Phys(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x28);
  spin_air_physics<at::ftHt_SpecialAirHi_Phys>(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]));
}

// The air physics as soon as the fighter is airborne, before the collision
// callback has switched the state.
void ftHt_SpecialHi_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftHt_SpecialHi_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 0x40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Without this test, a fighter already in the air would get ground physics until the state is
  // switched.
  if (word(cpu, fp + f::ground_or_air) == 1)
    spin_air_physics<self>(cpu, fp);
  else
    call_from<self, c::ft_80084F3C>(cpu, {gobj});
}

void ftHt_SpecialAirHi_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftHt_SpecialAirHi_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 gobj = cpu.regs.gpr[3];
  special_move::land_or_catch_ledge<self>(cpu, gobj, 0, [&] {
    // The lag goes into FPR 1 inside the callback, right before the call that takes it, so no
    // other call can overwrite the register in between.
    set_fpr(cpu.regs, 1, f32_at(cpu, attrs(cpu, gobj_user_data(cpu, gobj)) + sa::spin_landing_lag));
    call_from<self, at::ftCo_LandingFallSpecial_Enter>(cpu, {gobj, 0});
  });
}

// Into the air state at the frame reached; the effect callback stays out.
void doColl(Cpu& cpu) {
  constexpr u32 self = at::doColl;
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftCommon_8007D60C>(cpu, {fp});
  // The current frame is passed as the start frame, so a spin that leaves the ground at frame 12
  // goes on from 12. The launch speed, the horizontal factor and the jump byte belong to
  // ftHt_SpecialAirHi_Enter and are not applied here.
  sc::change_motion_state<self>(cpu, gobj, kAir, kAirSwitchFlags, f32_at(cpu, fp + f::anim_frame));
}

void ftHt_SpecialHi_ProcessPartLThumbNb(Cpu& cpu) {
  constexpr u32 self = at::ftHt_SpecialHi_ProcessPartLThumbNb;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The index is returned simply by leaving the call's result in r3, so nothing may write r3 after
  // it.
  call_from<self, at::ftParts_GetBoneIndex>(cpu, {gobj_user_data(cpu, cpu.regs.gpr[3]), kHand});
}

// The boomerang's return target: the fighter's position, raised.
void ftHt_SpecialHi_GetPosWithAdjustedY(Cpu& cpu) {
  // r4 is the address of the caller's vector, which must have room for three floats, 12 bytes.
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]), v = cpu.regs.gpr[4];
  copy_words(cpu, v, fp + f::cur_pos, 12);
  // Only the second component is raised: a height of 10.0 with a return_height of 8.0 gives 18.0.
  // ftHt_Init_LoadSpecialAttrs has already multiplied return_height by the fighter's scale, so
  // scaling it again here would count the size twice.
  store_f32(cpu, v + 4, ppc::fadds(f32_at(cpu, v + 4), f32_at(cpu, attrs(cpu, fp) + sa::return_height)));
}

// r3 carries the object in and the field's word out, so the object's address is gone for the
// caller afterwards.
void ftHt_SpecialHi_GetFv4(Cpu& cpu) {
  cpu.regs.gpr[3] = word(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + h::strong_throw);
}

// onAccessory4 and doColl need ports although they are internal steps, because they are reached by
// guest address: one from a callback slot, the other from when_ground_lost. The two accessors that
// answer in r3 must be marked so, unlike the one that writes through r4.
constexpr Port kPorts[] = {
    {at::onAccessory4, onAccessory4, rt::return_kind::none},
    {at::ftHt_SpecialHi_Enter, ftHt_SpecialHi_Enter, rt::return_kind::none},
    {at::ftHt_SpecialAirHi_Enter, ftHt_SpecialAirHi_Enter, rt::return_kind::none},
    {at::ftHt_SpecialHi_Anim, sc::on_animation_end_framed<at::ftHt_SpecialHi_Anim, c::ft_8008A2BC, 0x28>,
     rt::return_kind::none},
    {at::ftHt_SpecialAirHi_Anim, ftHt_SpecialAirHi_Anim, rt::return_kind::none},
    {at::ftHt_SpecialHi_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftHt_SpecialAirHi_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftHt_SpecialAirHi_Phys, ftHt_SpecialAirHi_Phys, rt::return_kind::none},
    {at::ftHt_SpecialHi_Phys, ftHt_SpecialHi_Phys, rt::return_kind::none},
    {at::ftHt_SpecialHi_Coll,
     special_move::when_ground_lost<at::ftHt_SpecialHi_Coll, at::ft_80082708, at::doColl, 0x28>, rt::return_kind::none},
    {at::ftHt_SpecialAirHi_Coll, ftHt_SpecialAirHi_Coll, rt::return_kind::none},
    {at::doColl, doColl, rt::return_kind::none},
    {at::ftHt_SpecialHi_ProcessPartLThumbNb, ftHt_SpecialHi_ProcessPartLThumbNb, rt::return_kind::r3},
    {at::ftHt_SpecialHi_GetPosWithAdjustedY, ftHt_SpecialHi_GetPosWithAdjustedY, rt::return_kind::none},
    {at::ftHt_SpecialHi_GetFv4, ftHt_SpecialHi_GetFv4, rt::return_kind::r3},
};
// Order follows the addresses, which is why the air physics comes before the ground physics in the
// table.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftHestor_fthestorspecialhi
