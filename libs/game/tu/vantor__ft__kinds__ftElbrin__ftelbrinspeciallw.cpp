// Elbrin's counter (which the clone kind runs too): a wait whose script
// opens a window in which a sphere around a body part catches strikes, and
// the counter attack that a caught strike starts, turned toward it, with a
// dynamics source and an effect once per state; for the clone kind the
// attack's active hitboxes take the caught damage times a factor. Both
// halves switch between their ground and air states at the frame reached.
#include "game/flag_bit.h"
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_elbrin.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/keep_frame_switch.h"
#include "game/shared/kind_special_move_exits.h"
#include "game/shared/part_dynamics_source.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_effect_once.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftElbrin_ftelbrinspeciallw {
namespace {

namespace at {
// Each address keys one entry of kPorts, and the same value goes to call_from as the calling
// routine. Changing one means changing the number under which the handler is registered, so an
// engine callback that holds the old number would no longer reach it.
constexpr u32 ftEb_SpecialLw_Enter = 0x801389CC;
constexpr u32 ftEb_SpecialAirLw_Enter = 0x80138A30;
constexpr u32 ftEb_SpecialLw_Anim = 0x80138AA8;
constexpr u32 ftEb_SpecialAirLw_Anim = 0x80138B64;
constexpr u32 ftEb_SpecialLw_IASA = 0x80138C20;
constexpr u32 ftEb_SpecialAirLw_IASA = 0x80138C24;
constexpr u32 ftEb_SpecialLw_Phys = 0x80138C28;
constexpr u32 ftEb_SpecialAirLw_Phys = 0x80138C5C;
constexpr u32 ftEb_SpecialLw_Coll = 0x80138CC0;
constexpr u32 ftEb_SpecialAirLw_Coll = 0x80138CFC;
constexpr u32 ftEb_SpecialLw_80138D38 = 0x80138D38;
constexpr u32 ftEb_SpecialLw_80138DD0 = 0x80138DD0;
constexpr u32 ftEb_SpecialLwHit_Anim = 0x80138E68;
constexpr u32 ftEb_SpecialAirLwHit_Anim = 0x80138F14;
constexpr u32 ftEb_SpecialLwHit_IASA = 0x80138FC0;
constexpr u32 ftEb_SpecialAirLwHit_IASA = 0x80138FC4;
constexpr u32 ftEb_SpecialLwHit_Phys = 0x80138FC8;
constexpr u32 ftEb_SpecialAirLwHit_Phys = 0x80138FE8;
constexpr u32 ftEb_SpecialLwHit_Coll = 0x80139008;
constexpr u32 ftEb_SpecialAirLwHit_Coll = 0x80139044;
constexpr u32 ftEb_SpecialLw_80139080 = 0x80139080;
constexpr u32 ftEb_SpecialLw_801390E0 = 0x801390E0;
constexpr u32 ftEb_SpecialLw_80139140 = 0x80139140;

// These are call targets only, used through call_from or given to the collision wrappers in
// kPorts. They have no entry of their own in that table.
constexpr u32 ftColl_8007ABD0 = 0x8007ABD0;
constexpr u32 ftColl_8007B1B8 = 0x8007B1B8;
constexpr u32 ftCommon_CalcSelfAccel_Deaccel = 0x8007CE94;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_800827A0 = 0x800827A0;
constexpr u32 ftLib_GetKind = 0x800872A4;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace eb = ft_elbrin;
namespace sa = ft_elbrin::sa;
namespace sc = state_callbacks;
namespace sm = special_move;
namespace rk = rt::return_kind;

// The air number is the ground number plus 2 in both halves: 369 pairs with 371 and 370 with 372.
// The switches move only within a pair, and the step from wait to attack is made by the strike
// callback alone.
constexpr u32 kWait = 369, kAttack = 370, kAirWait = 371, kAirAttack = 372;
// The two masks differ in the single bit 0x2, so the wait and the attack can't share one constant.
constexpr u32 kWaitSwitchFlags = 0x0C4C508C, kAttackSwitchFlags = 0x0C4C508E;
// Four records lie back to back inside the fighter: the first at 0x914, the last at 0x914 + 3 *
// 0x138 = 0xCBC, ending before 0xDF4. The word at the start of a record is the one compared with
// kHitboxActive.
constexpr u32 kHitboxes = 0x914, kHitboxSize = 0x138, kHitboxCount = 4, kHitboxActive = 1;
constexpr u32 kSourcePart = 4, kEffectPart = 35;
constexpr u32 kAurenzEffect = 1296, kElbrinEffect = 1265;
// The frame's vector for the caught strike's dynamics source.
constexpr u32 kSourceSpot = 0x10;

// Script variable 1: 1 when the script opens the window, 2 once the region
// is in place, 0 when the script closes it.
constexpr u32 window = f::script_var1;
// The script writes kOpening and wait_anim answers with kOpen, so the value also records whether
// the region has been installed. A script that wrote 2 directly would skip the installation.
constexpr u32 kOpening = 1, kOpen = 2;
// Holds the caught damage after the factor. It is zero from entry until a strike with positive
// damage is caught, and attack_anim takes zero or less as nothing to hand on.
constexpr u32 counter_damage = 0x2340;  // s32

// Both flags share the byte at 0x221B under different masks, so a whole-byte write to change one
// would destroy the other.
constexpr FlagBit region_active{0x221B, 0x80};
constexpr FlagBit counter_mode{0x221B, 0x40};

u32 fp_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
u32 attrs(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }

// Both words outlive a state, so an earlier use could leak into this one: a leftover 2 would make
// wait_switch install a region that the script never opened, and leftover damage would survive a
// strike whose own damage is not positive.
void clear_move_words(Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + window, 0);
  rt::write32(cpu, fp + counter_damage, 0);
}

// Entry for both situations. Only the air version reduces horizontal speed, while both drop
// vertical speed to zero. The words are cleared last, after the state change and the animation
// call, so nothing those two leave in them carries into the first frame of the wait.
template <u32 Self, bool Air>
void enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Air ? 40 : 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  // A divisor of 2 would turn a drift of 1.0 into 0.5. The division comes before the state change,
  // so the new state starts with the reduced speed.
  if constexpr (Air)
    store_f32(cpu, fp + f::self_vel,
              ppc::fdivs(f32_at(cpu, fp + f::self_vel), f32_at(cpu, attrs(cpu, fp) + sa::counter_air_divisor)));
  store_f32(cpu, fp + f::self_vel + 4, 0.0);
  sc::change_motion_state<Self>(cpu, gobj, Air ? kAirWait : kWait, 0);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
  clear_move_words(cpu, fp);
}

// The counter region around the body part, with this unit's callback, in
// counter mode.
template <u32 Self>
void install_region(Cpu& cpu, u32 gobj, u32 fp) {
  // The strike callback is passed as a guest address, not as a host pointer. It is the key of the
  // last kPorts entry, which is how a caught strike gets to the function in this unit.
  call_from<Self, at::ftColl_8007B1B8>(cpu, {gobj, attrs(cpu, fp) + sa::counter_region, at::ftEb_SpecialLw_80139140});
  set_flag(cpu, fp, counter_mode, true);
}

// The window: the region installed on the frame the script opens it, its
// active bit cleared while it is closed.
template <u32 Self, u32 Ending>
void wait_anim(Cpu& cpu) {
  // Runs once per frame of the wait. Window value 1 installs the region and becomes 2, value 2
  // passes through untouched, and value 0 clears the active bit again on each frame, which is
  // harmless when it is already clear.
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  if (rt::read32(cpu, fp + window) == kOpening) {
    // Marking the window as open is what keeps the next frame from installing the region a second
    // time, and it is the value wait_switch looks for.
    rt::write32(cpu, fp + window, kOpen);
    install_region<Self>(cpu, gobj, fp);
    // Both fields receive the same factor from the attributes, and only on the opening frame; the
    // later frames of the window do not write them.
    store_f32(cpu, fp + f::x19B4, f32_at(cpu, attrs(cpu, fp) + sa::counter_region_factor));
    store_f32(cpu, fp + f::x19B8, f32_at(cpu, attrs(cpu, fp) + sa::counter_region_factor));
  } else if (rt::read32(cpu, fp + window) == 0) {
    set_flag(cpu, fp, region_active, false);
  }
  // Tested after the window handling, so the last frame still acts on the script variable. Ending
  // is the ground or the air exit, picked in kPorts.
  if (sc::animation_ended<Self>(cpu, gobj)) call_from<Self, Ending>(cpu, {gobj});
}

// Float arguments travel in the floating-point registers, so each must be loaded right before its
// call. The fall step changes vertical speed with the move's own gravity and limit, then the
// horizontal drift is slowed.
void ftEb_SpecialAirLw_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftEb_SpecialAirLw_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  const u32 block = attrs(cpu, fp);
  set_fpr(cpu.regs, 1, f32_at(cpu, block + sa::counter_gravity));
  set_fpr(cpu.regs, 2, f32_at(cpu, block + sa::counter_fall_limit));
  call_from<self, at::ftCommon_Fall>(cpu, {fp});
  // Register 1 held the gravity and is not preserved across a call, so the deceleration has to be
  // loaded here and not together with the two values above.
  set_fpr(cpu.regs, 1, f32_at(cpu, block + sa::counter_air_deceleration));
  call_from<self, at::ftCommon_CalcSelfAccel_Deaccel>(cpu, {fp});
  call_from<self, c::ftColl_8007AEE0>(cpu, {gobj});
}

// The wait's switch; an open window's region is installed again at once.
template <u32 Self, bool ToAir>
void wait_switch(Cpu& cpu) {
  // Shared by both directions. The window variable is read after the switch and so must survive
  // it. A value still at kOpening needs nothing here, because wait_anim of the new state will
  // install the region.
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  if constexpr (ToAir)
    ft_enter_air_keep_frame(cpu, gobj, fp, kAirWait, kWaitSwitchFlags);
  else
    ft_enter_ground_keep_frame(cpu, gobj, fp, kWait, kWaitSwitchFlags);
  if (rt::read32(cpu, fp + window) == kOpen) install_region<Self>(cpu, gobj, fp);
}

// The counter attack: the clone kind's active hitboxes take the counter
// damage every frame; the move ends with the animation.
template <u32 Self, u32 Ending>
void attack_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  // The damage test comes first, so the kind is looked up only when there is something to hand on.
  // Elbrin's own hitboxes are left as they are.
  if (i32(rt::read32(cpu, fp + counter_damage)) > 0 && call_from<Self, at::ftLib_GetKind>(cpu, {gobj}) == eb::kAurenz) {
    for (u32 n = 0; n < kHitboxCount; ++n) {
      const u32 hitbox = fp + kHitboxes + n * kHitboxSize;
      // Checked on every frame because a hitbox can become active partway through the animation;
      // records in another state are skipped.
      if (rt::read32(cpu, hitbox) == kHitboxActive)
        call_from<Self, at::ftColl_8007ABD0>(cpu, {hitbox, rt::read32(cpu, fp + counter_damage), gobj});
    }
  }
  if (sc::animation_ended<Self>(cpu, gobj)) call_from<Self, Ending>(cpu, {gobj});
}

template <bool ToAir>
void attack_switch(Cpu& cpu) {
  // No region is installed here, unlike in wait_switch, since the window belongs to the wait. The
  // counter damage stays in the fighter, so attack_anim of the other situation goes on using it.
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  if constexpr (ToAir)
    ft_enter_air_keep_frame(cpu, gobj, fp, kAirAttack, kAttackSwitchFlags);
  else
    ft_enter_ground_keep_frame(cpu, gobj, fp, kAttack, kAttackSwitchFlags);
}

// A strike met the region: the fighter faces it, keeps its damage times the
// factor, places a dynamics source and starts the counter attack in its
// situation, with the effect once per state.
void ftEb_SpecialLw_80139140(Cpu& cpu) {
  constexpr u32 self = at::ftEb_SpecialLw_80139140;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  u32 fp = fp_of(cpu, gobj);
  // Turned before anything else, because the effect below is given the address of this field and
  // must find the new direction in it.
  store_f32(cpu, fp + f::facing_dir, f32_at(cpu, fp + f::shield_hit_side));
  const u32 caught = rt::read32(cpu, fp + f::shield_hit_lag_damage);
  // A strike without positive damage still starts the attack, but leaves the stored damage at the
  // zero written on entry.
  if (i32(caught) > 0) {
    // The integer goes to single precision, is multiplied there and is converted back. With 10
    // caught and a factor of 1.5 the stored value is 15.
    const f64 damage = ppc::frsp(int_to_float<self>(cpu, 0, caught, true));
    const f64 product = ppc::fmuls(damage, f32_at(cpu, attrs(cpu, fp) + sa::counter_damage_factor));
    rt::write32(cpu, fp + counter_damage, u32(float_to_int<self>(cpu, 0, product)));
  }
  // Pi divided by 3 is about 1.0472 radians, or 60 degrees. The division is done in double
  // precision and rounded to single once.
  const f64 sixth_turn = ppc::frsp(ppc::fdiv(3.141592653589793, 3.0));
  part_dynamics::place_at_part<self, 0>(cpu, fp, kSourcePart, kSourceSpot, {120, f64(0.9f), f64(0.02f), sixth_turn});
  sc::change_motion_state<self>(cpu, gobj, rt::read32(cpu, fp + f::ground_or_air) != 0 ? kAirAttack : kAttack, 0);
  fp = fp_of(cpu, gobj);
  // The guard keeps a second effect from being spawned while one is marked as attached. The mark
  // is set for any kind, including one that matches neither branch.
  if (!state_effect::attached(cpu, fp)) {
    const u32 kind = call_from<self, at::ftLib_GetKind>(cpu, {gobj});
    if (kind == eb::kAurenz) {
      const u32 joint = ft_part_joint<self, 1>(cpu, fp, kEffectPart);
      state_effect::spawn<self, 0>(cpu, {kAurenzEffect, gobj, joint, fp + f::facing_dir});
    } else if (kind == eb::kElbrin) {
      const u32 joint = ft_part_joint<self, 2>(cpu, fp, kEffectPart);
      state_effect::spawn<self, 1>(cpu, {kElbrinEffect, gobj, joint, fp + f::facing_dir});
    }
    state_effect::mark_attached(cpu, fp);
  }
  // Cleared after the state change and the effect calls, so a callback that either of them put in
  // these fields does not stay.
  rt::write32(cpu, fp + f::cb_enter_hitlag, 0);
  rt::write32(cpu, fp + f::cb_hitlag_end, 0);
  rt::write32(cpu, fp + f::cb_coll_pos, 0);
}

// The wait adds ftColl_8007AEE0 on the ground just as its air physics does; the attack's physics
// leaves it out in both situations.
constexpr rt::HostFn kWaitGroundPhys = sc::forward_each<kBody, c::ft_80084F3C, c::ftColl_8007AEE0>;
constexpr rt::HostFn kGroundPhys = sc::forward<kBody, c::ft_80084F3C>;

// The collision entries link the pairs: losing the ground leads to the air switch, and a true
// result from ft_80081D0C in the air leads to the ground switch. The ground wait tests with
// ft_800827A0, the ground attack with ft_80082708.
constexpr Port kPorts[] = {
    {at::ftEb_SpecialLw_Enter, enter<at::ftEb_SpecialLw_Enter, false>, rk::none},
    {at::ftEb_SpecialAirLw_Enter, enter<at::ftEb_SpecialAirLw_Enter, true>, rk::none},
    {at::ftEb_SpecialLw_Anim, wait_anim<at::ftEb_SpecialLw_Anim, c::ft_8008A2BC>, rk::none},
    {at::ftEb_SpecialAirLw_Anim, wait_anim<at::ftEb_SpecialAirLw_Anim, c::ftCo_Fall_Enter>, rk::none},
    {at::ftEb_SpecialLw_IASA, rt::empty_port, rk::none},
    {at::ftEb_SpecialAirLw_IASA, rt::empty_port, rk::none},
    {at::ftEb_SpecialLw_Phys, kWaitGroundPhys, rk::none},
    {at::ftEb_SpecialAirLw_Phys, ftEb_SpecialAirLw_Phys, rk::none},
    {at::ftEb_SpecialLw_Coll,
     sm::when_ground_lost<at::ftEb_SpecialLw_Coll, at::ft_800827A0, at::ftEb_SpecialLw_80138D38>, rk::none},
    {at::ftEb_SpecialAirLw_Coll,
     sc::when_true<at::ftEb_SpecialAirLw_Coll, at::ft_80081D0C, at::ftEb_SpecialLw_80138DD0>, rk::none},
    {at::ftEb_SpecialLw_80138D38, wait_switch<at::ftEb_SpecialLw_80138D38, true>, rk::none},
    {at::ftEb_SpecialLw_80138DD0, wait_switch<at::ftEb_SpecialLw_80138DD0, false>, rk::none},
    {at::ftEb_SpecialLwHit_Anim, attack_anim<at::ftEb_SpecialLwHit_Anim, c::ft_8008A2BC>, rk::none},
    {at::ftEb_SpecialAirLwHit_Anim, attack_anim<at::ftEb_SpecialAirLwHit_Anim, c::ftCo_Fall_Enter>, rk::none},
    {at::ftEb_SpecialLwHit_IASA, rt::empty_port, rk::none},
    {at::ftEb_SpecialAirLwHit_IASA, rt::empty_port, rk::none},
    {at::ftEb_SpecialLwHit_Phys, kGroundPhys, rk::none},
    {at::ftEb_SpecialAirLwHit_Phys, sc::air_physics, rk::none},
    {at::ftEb_SpecialLwHit_Coll,
     sm::when_ground_lost<at::ftEb_SpecialLwHit_Coll, at::ft_80082708, at::ftEb_SpecialLw_80139080>, rk::none},
    {at::ftEb_SpecialAirLwHit_Coll,
     sc::when_true<at::ftEb_SpecialAirLwHit_Coll, at::ft_80081D0C, at::ftEb_SpecialLw_801390E0>, rk::none},
    {at::ftEb_SpecialLw_80139080, attack_switch<true>, rk::none},
    {at::ftEb_SpecialLw_801390E0, attack_switch<false>, rk::none},
    {at::ftEb_SpecialLw_80139140, ftEb_SpecialLw_80139140, rk::none},
};
// Stops the build if an entry is out of address order, so a new port must be inserted at its
// address and not appended.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftElbrin_ftelbrinspeciallw
