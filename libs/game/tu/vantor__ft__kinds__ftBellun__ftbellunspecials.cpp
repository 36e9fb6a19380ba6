// Bellun's side special: the cape item made on the move's first frame, the
// reflector while the script holds it on, the area effect at the script's
// signal with one upward push per stay in the air, the cape following the
// fighter's hitlag, and the cape item's calls back into the move.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/keep_frame_switch.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/state_callbacks.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftBellun_ftbellunspecials {
namespace {

namespace at {
constexpr u32 ftBl_SpecialS_CreateCape = 0x800E1248;
constexpr u32 ftBl_SpecialS_Reset = 0x800E132C;
constexpr u32 ftBl_SpecialS_RemoveCape = 0x800E1368;
constexpr u32 ftBl_SpecialS_EnterHitlag = 0x800E13C8;
constexpr u32 ftBl_SpecialS_ExitHitlag = 0x800E13F8;
constexpr u32 ftBl_SpecialS_CheckItemCapeRemove = 0x800E1428;
constexpr u32 ftBl_SpecialS_Enter = 0x800E1450;
constexpr u32 ftBl_SpecialAirS_Enter = 0x800E14C8;
constexpr u32 ftBl_SpecialS_Anim = 0x800E1550;
constexpr u32 ftBl_SpecialAirS_Anim = 0x800E158C;
constexpr u32 ftBl_SpecialS_IASA = 0x800E15C8;
constexpr u32 ftBl_SpecialAirS_IASA = 0x800E15CC;
constexpr u32 ftBl_SpecialS_Phys = 0x800E15D0;
constexpr u32 ftBl_SpecialAirS_Phys = 0x800E16E0;
constexpr u32 ftBl_SpecialS_Coll = 0x800E1840;
constexpr u32 ftBl_SpecialAirS_Coll = 0x800E187C;
constexpr u32 ftBl_SpecialS_GroundToAir = 0x800E18B8;
constexpr u32 ftBl_SpecialAirS_AirToGround = 0x800E198C;

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lb_800119DC = 0x800119DC;
constexpr u32 ftColl_8007AEF8 = 0x8007AEF8;
constexpr u32 ftColl_CreateReflectHit = 0x8007B23C;
constexpr u32 ftCommon_CalcSelfAccel_Deaccel = 0x8007CE94;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ftCommon_FallBasic = 0x8007D4B8;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_800827A0 = 0x800827A0;
constexpr u32 ftBl_Init_OnTakeDamage = 0x800E0A00;
constexpr u32 it_802B2560 = 0x802B2560;
constexpr u32 it_802B2674 = 0x802B2674;
constexpr u32 it_802B26C0 = 0x802B26C0;
constexpr u32 it_802B26E0 = 0x802B26E0;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace sc = state_callbacks;
namespace rk = rt::return_kind;

// Kind variables and the state variable of the move.
constexpr u32 air_push_used = 0x2238;
// Holds the guest address of the cape item's object, or 0 while the fighter has none. CreateCape
// writes it and forget_cape clears it; entering the move does not touch it.
constexpr u32 cape = 0x223C;
// 1 from the creation of the reflect hit until the script drops its request. It outlives a
// ground/air switch, which is how rearm knows to raise the state flag again.
constexpr u32 reflector_on = 0x2340;
// Command variables: 0 the area effect's signal, 1 the reflector, 2 the cape made.
constexpr u32 effect_signal = 0x2200;
constexpr u32 reflector_request = 0x2204;
// A one-shot latch for the current use of the move. rearm installs CreateCape a second time after
// a ground/air switch, and this word keeps that from making a second cape.
constexpr u32 cape_made = 0x2208;

// Special attributes.
constexpr u32 air_speed_divisor = 0x00;
constexpr u32 air_deceleration = 0x04;
constexpr u32 push_speed = 0x08;
constexpr u32 air_gravity = 0x0C;
constexpr u32 air_fall_limit = 0x10;
constexpr u32 cape_item_kind = 0x14;
// Offset of a record that lies inside the attribute block itself: its address is handed on, where
// the other offsets here are read for a value.
constexpr u32 reflector_desc = 0x60;

// The two state numbers must stay adjacent, because CheckItemCapeRemove tests for both with one
// unsigned subtraction.
constexpr u32 kGround = 345;
constexpr u32 kAir = 346;
constexpr u32 kCapePart = 49;
constexpr u32 kEffectPart = 4;
constexpr u32 kEffectCount = 120;
// The signal goes from 0 to 1 when the script asks and to 2 once it is dealt with. It is set to 2
// rather than back to 0 because the air physics keep reading "not 0" as "the effect has happened".
constexpr u32 kSignalled = 1;
constexpr u32 kHandled = 2;
constexpr f64 kEffectOffset = 3.0;
// These are singles widened to double, so the register holds the single's value: 0.9f is about
// 0.89999998, not the double 0.9.
constexpr f64 kGroundEffectA = f64(0.9f), kGroundEffectB = f64(0.02f);
constexpr f64 kAirEffectA = 3.0, kAirEffectB = f64(0.1f);
// π/3 as the guest's double quotient, rounded to single.
constexpr f64 kEffectAngle = f64(f32(3.141592653589793 / 3.0));

// Frame slots.
constexpr u32 kCapePosition = 0x14;
// Offsets from r1 after the port has entered its frame. A vector takes 12 bytes, so this one ends
// at 0x30 inside the 64-byte ground frame, and the air one ends at 0x34 inside its 72-byte frame.
constexpr u32 kGroundEffectPosition = 0x24;
constexpr u32 kAirEffectPosition = 0x28;

u32 attributes(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }

// The hitlag callbacks, and while the cape exists the interrupt and removal
// callbacks that take it away.
void install_cape_hooks(Cpu& cpu, u32 fp) {
  // Without a cape both words keep what they held, so a clean-up set by something else is not
  // overwritten.
  if (rt::read32(cpu, fp + cape) != 0) {
    rt::write32(cpu, fp + f::x21E4, at::ftBl_Init_OnTakeDamage);
    rt::write32(cpu, fp + f::x21DC, at::ftBl_Init_OnTakeDamage);
  }
  // The hitlag pair is installed with or without a cape, since follow_hitlag checks for an item
  // itself and does nothing when there is none.
  rt::write32(cpu, fp + f::cb_enter_hitlag, at::ftBl_SpecialS_EnterHitlag);
  rt::write32(cpu, fp + f::cb_hitlag_end, at::ftBl_SpecialS_ExitHitlag);
}

// What a ground/air switch's state change cleared, back in place.
void rearm(Cpu& cpu, u32 fp) {
  // Raising the flag is enough here: the reflect hit is not created again, and reflector_step will
  // not create it either while reflector_on is 1.
  if (rt::read32(cpu, fp + reflector_on) != 0) set_flag(cpu, fp, f::state_flag_c, true);
  install_cape_hooks(cpu, fp);
  // If the switch came before the cape was made, this gives CreateCape its chance in the new
  // state. If the cape exists, CreateCape returns at its cape_made test.
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftBl_SpecialS_CreateCape);
}

// Runs through the fighter's cb_coll_pos word, which enter and rearm fill. On success it leaves
// the item in two fighter words, installs the hooks that depend on it and takes itself out of
// cb_coll_pos.
void ftBl_SpecialS_CreateCape(Cpu& cpu) {
  constexpr u32 self = at::ftBl_SpecialS_CreateCape;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attributes(cpu, fp);
  if (rt::read32(cpu, fp + cape_made) != 0) return;
  // Set before the item is requested, so a request that yields no item is not repeated during this
  // use of the move.
  rt::write32(cpu, fp + cape_made, 1);
  // The address is built from r1, so it has to be computed after frame_enter has moved r1.
  const u32 position = cpu.regs.gpr[1] + kCapePosition;
  call_from<self, at::lb_8000B1CC>(cpu, {ft_part_joint<self, 0>(cpu, fp, kCapePart), 0, position});
  // The index after the callee tells this call site from other calls to the same function within
  // one port.
  const u32 bone = call_from<self, part_joint_calls::ftParts_GetBoneIndex, 1>(cpu, {fp, kCapePart});
  // Float arguments travel in the floating-point registers and not in the argument list. f1 is
  // loaded last, because the two calls above may overwrite it.
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::facing_dir));
  const u32 item = call_from<self, at::it_802B2560>(cpu, {gobj, position, bone, rt::read32(cpu, sa + cape_item_kind)});
  rt::write32(cpu, fp + cape, item);
  rt::write32(cpu, fp + f::held_special_item, rt::read32(cpu, fp + cape));
  // Must follow the write of the cape word: install_cape_hooks looks at it to decide whether the
  // interrupt and removal callbacks are needed.
  install_cape_hooks(cpu, fp);
  rt::write32(cpu, fp + f::cb_coll_pos, 0);
}

// The move forgets its cape: the hitlag pause undone, the cape and the two
// callbacks that would remove it cleared.
template <u32 Self>
void forget_cape(Cpu& cpu, u32 gobj, u32 fp) {
  // ExitHitlag finds the item through the cape word, so it has to run before that word is cleared;
  // the other way round, a paused cape would stay paused.
  call_from<Self, at::ftBl_SpecialS_ExitHitlag>(cpu, {gobj});
  rt::write32(cpu, fp + cape, 0);
  rt::write32(cpu, fp + f::x21E4, 0);
  rt::write32(cpu, fp + f::x21DC, 0);
}

// Lets go of the cape without asking the item to do anything beyond resuming. RemoveCape differs
// by calling it_802B2674 on the item first.
void ftBl_SpecialS_Reset(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  forget_cape<at::ftBl_SpecialS_Reset>(cpu, gobj, gobj_user_data(cpu, gobj));
}

void ftBl_SpecialS_RemoveCape(Cpu& cpu) {
  constexpr u32 self = at::ftBl_SpecialS_RemoveCape;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Makes a second removal harmless: after the first one the cape word is 0 and neither the item
  // nor the callbacks are touched.
  if (rt::read32(cpu, fp + cape) == 0) return;
  call_from<self, at::it_802B2674>(cpu, {rt::read32(cpu, fp + cape)});
  forget_cape<self>(cpu, gobj, fp);
}

// The cape pauses and resumes with the fighter's hitlag.
template <u32 Self, u32 Target>
void follow_hitlag(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kLeafFrame);
  // The cape word is read at each call, so once forget_cape has run, hitlag no longer reaches the
  // old item.
  const u32 item = rt::read32(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + cape);
  if (item != 0) call_from<Self, Target>(cpu, {item});
}

// 1 once the fighter is in neither state of the move.
void ftBl_SpecialS_CheckItemCapeRemove(Cpu& cpu) {
  const u32 state = rt::read32(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + f::motion_state_id);
  // The subtraction is unsigned, so one comparison covers both ends: 345 gives 0 and 346 gives 1,
  // both answering 0; 347 gives 2, and 344 wraps round to 0xFFFFFFFF, both answering 1.
  cpu.regs.gpr[3] = state - kGround > 1 ? 1 : 0;
}

// Shared by both entries; State is fixed at compile time, so each entry contains just its own
// velocity change. The ground entry stops vertical speed, while the air entry divides horizontal
// speed by an attribute: 1.2 with a divisor of 1.5 becomes 0.8.
template <u32 Self, u32 State>
void enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if constexpr (State == kGround)
    store_f32(cpu, fp + f::self_vel + 4, 0.0);
  else
    store_f32(cpu, fp + f::self_vel,
              ppc::fdivs(f32_at(cpu, fp + f::self_vel), f32_at(cpu, attributes(cpu, fp) + air_speed_divisor)));
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
  // The command variables start at 0 for each use, but air_push_used is deliberately absent from
  // this list: it is cleared on landing, so using the move again in the same stay in the air gives
  // no second push.
  rt::write32(cpu, fp + cape_made, 0);
  rt::write32(cpu, fp + reflector_request, 0);
  rt::write32(cpu, fp + effect_signal, 0);
  rt::write32(cpu, fp + reflector_on, 0);
  // Written after the state change, which would otherwise clear the callback.
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftBl_SpecialS_CreateCape);
}

// The area effect at body part 4, 3.0 ahead of it along the facing.
template <u32 Self>
void request_area_effect(Cpu& cpu, u32 fp, u32 position, f64 a, f64 b) {
  call_from<Self, at::lb_8000B1CC>(cpu, {ft_part_joint<Self>(cpu, fp, kEffectPart), 0, position});
  // Adds 3.0 times the facing to x, leaving y and z alone: from x = 10.0 with a facing of -1.0 the
  // effect lands at 7.0. The sum is stored back in the guest vector that is passed on below.
  store_f32(cpu, position, ppc::fmadds(kEffectOffset, f32_at(cpu, fp + f::facing_dir), f32_at(cpu, position)));
  set_fpr(cpu.regs, 1, a);
  set_fpr(cpu.regs, 2, b);
  set_fpr(cpu.regs, 3, kEffectAngle);
  call_from<Self, at::lb_800119DC>(cpu, {position, kEffectCount});
}

// The reflector follows command variable 1; the reflect hit is refreshed.
template <u32 Self>
void reflector_step(Cpu& cpu, u32 gobj, u32 fp, u32 sa) {
  // Acts on changes: a request that already matches reflector_on does nothing, and a request other
  // than 0 or 1 leaves the reflector as it is.
  const u32 request = rt::read32(cpu, fp + reflector_request);
  if (request == 1 && rt::read32(cpu, fp + reflector_on) == 0) {
    rt::write32(cpu, fp + reflector_on, 1);
    call_from<Self, at::ftColl_CreateReflectHit>(cpu, {gobj, sa + reflector_desc, 0});
  } else if (request == 0 && rt::read32(cpu, fp + reflector_on) == 1) {
    rt::write32(cpu, fp + reflector_on, 0);
    set_flag(cpu, fp, f::state_flag_c, false);
  }
  // Called on each physics frame, whether or not the reflector changed or is on.
  call_from<Self, at::ftColl_8007AEF8>(cpu, {gobj});
}

void ftBl_SpecialS_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftBl_SpecialS_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + effect_signal) == kSignalled) {
    // Marked handled before the effect is requested, so one signal from the script gives one
    // effect.
    rt::write32(cpu, fp + effect_signal, kHandled);
    request_area_effect<self>(cpu, fp, cpu.regs.gpr[1] + kGroundEffectPosition, kGroundEffectA, kGroundEffectB);
  }
  call_from<self, c::ft_80084F3C>(cpu, {gobj});
  reflector_step<self>(cpu, gobj, fp, attributes(cpu, fp));
}

void ftBl_SpecialAirS_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftBl_SpecialAirS_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attributes(cpu, fp);
  // Read once, before the signal is changed, so the signalled frame itself already takes the
  // move's own gravity below.
  const u32 signal = rt::read32(cpu, fp + effect_signal);
  if (signal == kSignalled) {
    rt::write32(cpu, fp + effect_signal, kHandled);
    // The vertical speed is replaced in both cases. With the push already used, a new signal sets
    // it to 0.0, so the fighter halts in its rise or fall without being lifted.
    f64 rise = 0.0;
    if (rt::read32(cpu, fp + air_push_used) == 0) {
      rt::write32(cpu, fp + air_push_used, 1);
      rise = f32_at(cpu, sa + push_speed);
    }
    store_f32(cpu, fp + f::self_vel + 4, rise);
    request_area_effect<self>(cpu, fp, cpu.regs.gpr[1] + kAirEffectPosition, kAirEffectA, kAirEffectB);
  }
  // Before the signal the fighter falls by the common rule; from the signal on, handled or not,
  // the move's own gravity and fall limit apply.
  if (signal != 0) {
    set_fpr(cpu.regs, 1, f32_at(cpu, sa + air_gravity));
    set_fpr(cpu.regs, 2, f32_at(cpu, sa + air_fall_limit));
    call_from<self, at::ftCommon_Fall>(cpu, {fp});
  } else {
    call_from<self, at::ftCommon_FallBasic>(cpu, {fp});
  }
  // f1 is loaded again here, since the fall call above took its own argument in it.
  set_fpr(cpu.regs, 1, f32_at(cpu, sa + air_deceleration));
  call_from<self, at::ftCommon_CalcSelfAccel_Deaccel>(cpu, {fp});
  reflector_step<self>(cpu, gobj, fp, sa);
}

// Leaving the ground drops a pending area effect (and push).
void ftBl_SpecialS_GroundToAir(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  ft_enter_air_keep_frame_c4c508c(cpu, gobj, fp, kAir);
  // Going straight to handled skips the effect and leaves air_push_used alone. Because the value
  // is not 0, the air physics start at once with the move's own gravity.
  if (rt::read32(cpu, fp + effect_signal) == kSignalled) rt::write32(cpu, fp + effect_signal, kHandled);
  // Has to come after the switch, whose state change clears what this puts back.
  rearm(cpu, fp);
}

// Landing makes the push available again; a pending area effect stays.
void ftBl_SpecialAirS_AirToGround(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // This word is cleared on landing in this move. The signal is left alone, so a 1 still pending
  // is picked up by the ground physics.
  rt::write32(cpu, fp + air_push_used, 0);
  ft_enter_ground_keep_frame_c4c508c(cpu, gobj, fp, kGround);
  rearm(cpu, fp);
}

// Ties each guest address to its port and names the register that carries the result. Both
// interrupt entries are empty, so input cannot cut the move short there. The collision entries
// call a surface check and switch state on its answer: a false answer on the ground leads to the
// air state, a true one in the air to the ground state.
constexpr game::Port kPorts[] = {
    {at::ftBl_SpecialS_CreateCape, ftBl_SpecialS_CreateCape, rk::none},
    {at::ftBl_SpecialS_Reset, ftBl_SpecialS_Reset, rk::none},
    {at::ftBl_SpecialS_RemoveCape, ftBl_SpecialS_RemoveCape, rk::none},
    {at::ftBl_SpecialS_EnterHitlag, follow_hitlag<at::ftBl_SpecialS_EnterHitlag, at::it_802B26C0>, rk::none},
    {at::ftBl_SpecialS_ExitHitlag, follow_hitlag<at::ftBl_SpecialS_ExitHitlag, at::it_802B26E0>, rk::none},
    {at::ftBl_SpecialS_CheckItemCapeRemove, ftBl_SpecialS_CheckItemCapeRemove, rk::r3},
    {at::ftBl_SpecialS_Enter, enter<at::ftBl_SpecialS_Enter, kGround>, rk::none},
    {at::ftBl_SpecialAirS_Enter, enter<at::ftBl_SpecialAirS_Enter, kAir>, rk::none},
    {at::ftBl_SpecialS_Anim, sc::on_animation_end<at::ftBl_SpecialS_Anim, c::ft_8008A2BC>, rk::none},
    {at::ftBl_SpecialAirS_Anim, sc::on_animation_end<at::ftBl_SpecialAirS_Anim, c::ftCo_Fall_Enter>, rk::none},
    {at::ftBl_SpecialS_IASA, rt::empty_port, rk::none},
    {at::ftBl_SpecialAirS_IASA, rt::empty_port, rk::none},
    {at::ftBl_SpecialS_Phys, ftBl_SpecialS_Phys, rk::none},
    {at::ftBl_SpecialAirS_Phys, ftBl_SpecialAirS_Phys, rk::none},
    {at::ftBl_SpecialS_Coll,
     special_move::when_false<at::ftBl_SpecialS_Coll, at::ft_800827A0, at::ftBl_SpecialS_GroundToAir>, rk::none},
    {at::ftBl_SpecialAirS_Coll,
     sc::when_true<at::ftBl_SpecialAirS_Coll, at::ft_80081D0C, at::ftBl_SpecialAirS_AirToGround>, rk::none},
    {at::ftBl_SpecialS_GroundToAir, ftBl_SpecialS_GroundToAir, rk::none},
    {at::ftBl_SpecialAirS_AirToGround, ftBl_SpecialAirS_AirToGround, rk::none},
};
// An entry added out of address order stops the build here.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftBellun_ftbellunspecials
