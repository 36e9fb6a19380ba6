// Elbrin's charged neutral special: a start-up that slows the fighter, a
// charging loop that lasts while the special button is held (or until it
// is full) with a small dynamics source every 30 frames, and a release whose
// early form takes its damage from the charge time, with a large dynamics
// source on its ninth frame. Each phase has a ground and an air state,
// switched at the frame reached.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_elbrin.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/keep_frame_switch.h"
#include "game/shared/kind_special_move_exits.h"
#include "game/shared/part_dynamics_source.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_effect_once.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftElbrin_ftelbrinspecialn {
namespace {

namespace at {
// The first three addresses are stored in the fighter's callback fields by enter and
// enter_release. The others, from ftEb_SpecialN_Enter on, key the entries of kPorts.
constexpr u32 ftEb_SpecialN_801365A8 = 0x801365A8;
constexpr u32 ftEb_SpecialN_8013666C = 0x8013666C;
constexpr u32 ftEb_SpecialN_80136730 = 0x80136730;
constexpr u32 ftEb_SpecialN_Enter = 0x80136744;
constexpr u32 ftEb_SpecialAirN_Enter = 0x801367B8;
constexpr u32 ftEb_SpecialNStart_Anim = 0x80136844;
constexpr u32 ftEb_SpecialAirNStart_Anim = 0x801368AC;
constexpr u32 ftEb_SpecialNStart_IASA = 0x80136914;
constexpr u32 ftEb_SpecialAirNStart_IASA = 0x80136918;
constexpr u32 ftEb_SpecialNStart_Phys = 0x8013691C;
constexpr u32 ftEb_SpecialAirNStart_Phys = 0x8013695C;
constexpr u32 ftEb_SpecialNStart_Coll = 0x801369A4;
constexpr u32 ftEb_SpecialAirNStart_Coll = 0x801369E0;
constexpr u32 ftEb_SpecialN_80136A1C = 0x80136A1C;
constexpr u32 ftEb_SpecialN_80136A7C = 0x80136A7C;
constexpr u32 ftEb_SpecialNLoop_Anim = 0x80136ADC;
constexpr u32 ftEb_SpecialAirNLoop_Anim = 0x80136BB4;
constexpr u32 ftEb_SpecialNLoop_IASA = 0x80136C8C;
constexpr u32 ftEb_SpecialAirNLoop_IASA = 0x80136CC4;
constexpr u32 ftEb_SpecialNLoop_Phys = 0x80136CFC;
constexpr u32 ftEb_SpecialAirNLoop_Phys = 0x80136D1C;
constexpr u32 ftEb_SpecialNLoop_Coll = 0x80136D3C;
constexpr u32 ftEb_SpecialAirNLoop_Coll = 0x80136D78;
constexpr u32 ftEb_SpecialN_80136DB4 = 0x80136DB4;
constexpr u32 ftEb_SpecialN_80136E14 = 0x80136E14;
constexpr u32 ftEb_SpecialN_80136E74 = 0x80136E74;
constexpr u32 ftEb_SpecialN_80136EAC = 0x80136EAC;
constexpr u32 ftEb_SpecialNEnd_Anim = 0x80136EE4;
constexpr u32 ftEb_SpecialAirNEnd_Anim = 0x80137010;
constexpr u32 ftEb_SpecialNEnd_IASA = 0x8013713C;
constexpr u32 ftEb_SpecialAirNEnd_IASA = 0x80137140;
constexpr u32 ftEb_SpecialNEnd_Phys = 0x80137144;
constexpr u32 ftEb_SpecialAirNEnd_Phys = 0x80137164;
constexpr u32 ftEb_SpecialNEnd_Coll = 0x80137184;
constexpr u32 ftEb_SpecialAirNEnd_Coll = 0x801371C0;
constexpr u32 ftEb_SpecialN_801371FC = 0x801371FC;
constexpr u32 ftEb_SpecialN_801372A8 = 0x801372A8;
constexpr u32 ftEb_SpecialN_80137354 = 0x80137354;
constexpr u32 ftEb_SpecialN_801373B8 = 0x801373B8;

// Call targets and collision tests used by the handlers below; none of them is registered by this
// unit.
constexpr u32 ftColl_8007ABD0 = 0x8007ABD0;
constexpr u32 ftCommon_CalcGroundAccel_Deaccel = 0x8007C930;
constexpr u32 ftCommon_SetSelfMovementFromGroundedMovement = 0x8007CB74;
constexpr u32 ftCommon_CalcSelfAccel_Deaccel = 0x8007CE94;
constexpr u32 ftCommon_FallBasic = 0x8007D4B8;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ftCo_800BFFD0 = 0x800BFFD0;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace eb = ft_elbrin;
namespace sa = ft_elbrin::sa;
namespace sc = state_callbacks;
namespace sm = special_move;
namespace rk = rt::return_kind;

// Each air state is its ground partner plus 4, for example 342 and 346 for the loop. The early and
// full releases are separate states but share one set of handlers.
constexpr u32 kStart = 341, kLoop = 342, kEarly = 343, kFull = 344, kAirStart = 345, kAirLoop = 346, kAirEarly = 347,
              kAirFull = 348;
// One mask per phase, used only when the situation changes in the middle of a state. Normal
// entries pass 0, or kLoopFlags for the loop.
constexpr u32 kStartSwitchFlags = 0x0C4C5084, kLoopSwitchFlags = 0x0C4C5A86, kReleaseSwitchFlags = 0x0C4C508E;
constexpr u32 kLoopFlags = 0x12;
constexpr u32 kSpecialButton = 0x200;
// One constant drives three things that must agree: the spacing of the small sources, the length
// of a charge step in the limit, and the frames that earn one step of damage.
constexpr u32 kFramesPerStep = 30;
constexpr u32 kElbrinColour = 99, kOtherColour = 100;
constexpr u32 kHitboxes = 0x914, kHitboxSize = 0x138, kHitboxCount = 4, kHitboxActive = 1;
constexpr u32 kSourcePart = 4;
// Compared for exact equality with the animation frame, so it has to be a value the animation
// lands on.
constexpr f64 kLargeSourceFrame = 9.0;

// Written by the loop just before it calls the release, then read by enter_release, release_anim
// and release_switch. It must keep its value through the whole release, or a landing could swap an
// early release for a full one.
constexpr u32 full_charge = f::script_var0;  // 1 after a full charge, 0 after an early release

u32 fp_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
u32 attrs(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }

// 60 degrees in radians, as the single product the guest forms.
f64 sixty_degrees() { return ppc::fmuls(f64(60.0f), f64(0.017453292f)); }

// --- Entries ---

template <u32 Self, bool Air>
void enter(Cpu& cpu) {
  // Both situations use the same divisor but apply it to different speeds. The speeds are settled
  // before the state change, so the start-up begins already slowed.
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  const u32 block = attrs(cpu, fp);
  rt::write32(cpu, fp + f::cb_leave_state, at::ftEb_SpecialN_80136730);
  // On the ground the speed along the floor is the one to change, since the ground physics derives
  // the fighter's own movement from it. In the air the horizontal part of self_vel is changed
  // directly. With a divisor of 2, a speed of 1.2 becomes 0.6.
  const u32 speed = Air ? fp + f::self_vel : fp + f::ground_vel;
  store_f32(cpu, speed, ppc::fdivs(f32_at(cpu, speed), f32_at(cpu, block + sa::start_divisor)));
  // A rising (or NaN) vertical speed is kept.
  if constexpr (Air)
    if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, fp + f::self_vel + 4), 0.0)) store_f32(cpu, fp + f::self_vel + 4, 0.0);
  sc::change_motion_state<Self>(cpu, gobj, Air ? kAirStart : kStart, 0);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
}

// --- Start-up ---

template <u32 Self, u32 EnterLoop>
void start_anim(Cpu& cpu) {
  // Does nothing until the start-up animation has ended. The loop is then entered first, so the
  // colour call applies to a fighter already in the loop state. Any kind other than Elbrin gets
  // kOtherColour.
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  call_from<Self, EnterLoop>(cpu, {gobj});
  const u32 fp = fp_of(cpu, gobj);
  if (rt::read32(cpu, fp + f::kind) == eb::kElbrin)
    call_from<Self, at::ftCo_800BFFD0, 0>(cpu, {fp, kElbrinColour, 0});
  else
    call_from<Self, at::ftCo_800BFFD0, 1>(cpu, {fp, kOtherColour, 0});
}

// The order matters: the first call works out this frame's slowdown of the ground speed, and the
// second carries the result into the actual movement. Swapped, the movement would lag one frame
// behind. The first takes the fighter, the second its object.
void ftEb_SpecialNStart_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftEb_SpecialNStart_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  set_fpr(cpu.regs, 1, f32_at(cpu, attrs(cpu, fp) + sa::start_deceleration));
  call_from<self, at::ftCommon_CalcGroundAccel_Deaccel>(cpu, {fp});
  call_from<self, at::ftCommon_SetSelfMovementFromGroundedMovement>(cpu, {gobj});
}

// Uses the same deceleration attribute as the ground version, but on the air speed after an
// ordinary fall step.
void ftEb_SpecialAirNStart_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftEb_SpecialAirNStart_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  const u32 block = attrs(cpu, fp);
  call_from<self, at::ftCommon_FallBasic>(cpu, {fp});
  // Loaded only after the fall call, because floating-point register 1 is not preserved across a
  // call.
  set_fpr(cpu.regs, 1, f32_at(cpu, block + sa::start_deceleration));
  call_from<self, at::ftCommon_CalcSelfAccel_Deaccel>(cpu, {fp});
}

// The switch to the other situation's state at the frame reached.
template <bool ToAir, u32 State, u32 Flags>
void situation_switch(Cpu& cpu) {
  // Serves the start-up and the loop, whose target state is fixed by the template arguments. It
  // does not touch the charge count, so a charge begun on the ground continues in the air and the
  // other way round.
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  if constexpr (ToAir)
    ft_enter_air_keep_frame(cpu, gobj, fp, State, Flags);
  else
    ft_enter_ground_keep_frame(cpu, gobj, fp, State, Flags);
}

// --- Charging loop ---

template <u32 Self, u32 State>
void enter_loop(Cpu& cpu) {
  // Only the state number differs between ground and air. The charge count is not written here;
  // loop_anim advances it from the value it finds.
  rt::Frame frame = rt::frame_enter(cpu, 8);
  sc::change_motion_state<Self>(cpu, cpu.regs.gpr[3], State, kLoopFlags);
}

// One frame of charge: a small dynamics source on every 30th (the first
// included), then the count; past the limit the release of a full charge.
template <u32 Self, u32 Release>
void loop_anim(Cpu& cpu) {
  // The automatic way out of the loop; loop_iasa is the other, taken when the button is let go.
  // Both set full_charge and then call the same release routine.
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  const u32 block = attrs(cpu, fp);
  // Tested before the count goes up, so starting from 0 the sources come at counts 0, 30, 60 and
  // so on.
  if (i32(rt::read32(cpu, fp + eb::charge_frames)) % i32(kFramesPerStep) == 0)
    part_dynamics::place_at_part<Self>(cpu, fp, kSourcePart, 32, {10, f64(0.5f), f64(0.05f), sixty_degrees()});
  const u32 count = rt::read32(cpu, fp + eb::charge_frames) + 1;
  rt::write32(cpu, fp + eb::charge_frames, count);
  // The limit is strict: with 4 charge steps it is 120, so a count of 120 still stays in the loop
  // and 121 releases. That run places five sources, at 0, 30, 60, 90 and 120.
  if (!(i32(rt::read32(cpu, block + sa::charge_steps) * kFramesPerStep) < i32(count))) return;
  // Must be written before the call, because the release picks its state from this flag.
  rt::write32(cpu, fp + full_charge, 1);
  call_from<Self, Release>(cpu, {gobj});
}

// Holding the button keeps the loop going. The test has no minimum charge, so a button already up
// on the first loop frame releases at once, with fewer than 30 frames counted and therefore no
// step damage.
template <u32 Self, u32 Release>
void loop_iasa(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  if ((rt::read32(cpu, fp + f::buttons) & kSpecialButton) != 0) return;
  // Written explicitly and before the call, so a 1 left by an earlier full charge cannot select
  // the full release.
  rt::write32(cpu, fp + full_charge, 0);
  call_from<Self, Release>(cpu, {gobj});
}

// --- Release ---

u32 release_state(Cpu& cpu, u32 fp, u32 early, u32 full) {
  // Any nonzero flag counts as full. Entry and switch both choose through this function, which
  // keeps the form of the release the same when the situation changes.
  return rt::read32(cpu, fp + full_charge) != 0 ? full : early;
}

// The release from frame 1, its effect spawned by the next frame callback.
template <u32 Self, u32 Early, u32 Full, u32 Effect>
void enter_release(Cpu& cpu) {
  // The state is chosen from the flag before the change is made. Starting at frame 1.0 and not 0
  // means that frame 9, where release_anim places its large source, is the ninth one.
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  sc::change_motion_state<Self>(cpu, gobj, release_state(cpu, fp, Early, Full), 0, 1.0);
  // Stored after the state change, so that the change cannot clear it. Ground and air each supply
  // their own routine.
  rt::write32(cpu, fp + f::cb_coll_pos, Effect);
}

// An early release gives each active hitbox, every frame, the base damage
// plus a step's damage per complete 30 frames of charge.
template <u32 Self, u32 Ending>
void release_anim(Cpu& cpu) {
  // Handles both forms of the release. Only the early one has its damage rewritten; after a full
  // charge the hitboxes keep the damage they already have. The large source and the ending apply
  // to both.
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  const u32 block = attrs(cpu, fp);
  if (rt::read32(cpu, fp + full_charge) == 0) {
    for (u32 n = 0; n < kHitboxCount; ++n) {
      const u32 hitbox = fp + kHitboxes + n * kHitboxSize;
      // Repeated each frame because a hitbox may turn active later in the animation, and it would
      // otherwise miss the charged damage.
      if (rt::read32(cpu, hitbox) != kHitboxActive) continue;
      const u32 base = rt::read32(cpu, block + sa::early_damage);
      // Integer division drops an unfinished step: 29 frames give 0 steps and 75 give 2. With a
      // base of 5 and 7 per step, 75 frames make 5 + 7 * 2 = 19.
      const i32 steps = i32(rt::read32(cpu, fp + eb::charge_frames)) / i32(kFramesPerStep);
      const u32 damage = base + rt::read32(cpu, block + sa::damage_per_step) * u32(steps);
      // The conversion routine called next takes its argument from floating-point register 1,
      // which is why that call lists none. Its integer result is what the hitbox call receives as
      // damage.
      set_fpr(cpu.regs, 1, ppc::frsp(int_to_float<Self>(cpu, 0, damage, true)));
      const u32 whole = call_from<Self, at::__cvt_fp2unsigned>(cpu);
      call_from<Self, at::ftColl_8007ABD0>(cpu, {hitbox, whole, gobj});
    }
  }
  // An exact comparison places the source once as the animation passes 9.0. Because the switches
  // keep the frame reached, landing before that point does not lose it, and landing after it does
  // not repeat it.
  if (fcmp_equal(cpu.regs, f32_at(cpu, fp + f::anim_frame), kLargeSourceFrame))
    part_dynamics::place_at_part<Self>(cpu, fp, kSourcePart, 24, {120, f64(0.9f), f64(0.02f), sixty_degrees()});
  // Comes last, so damage and source are still handled on the final frame. Ending is the ground or
  // the air exit given in kPorts.
  if (sc::animation_ended<Self>(cpu, gobj)) call_from<Self, Ending>(cpu, {gobj});
}

// The release's switch; an effect already spawned keeps pausing with the
// fighter's hitlag, which the state change has unhooked.
template <bool ToAir, u32 Early, u32 Full>
void release_switch(Cpu& cpu) {
  // Differs from situation_switch in two ways: the target depends on the kind of release, and an
  // attached effect needs its hitlag callbacks again.
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  // Read before the state change, so the choice rests on the flag as the loop left it.
  const u32 state = release_state(cpu, fp, Early, Full);
  if constexpr (ToAir)
    ft_enter_air_keep_frame(cpu, gobj, fp, state, kReleaseSwitchFlags);
  else
    ft_enter_ground_keep_frame(cpu, gobj, fp, state, kReleaseSwitchFlags);
  // Has to follow the switch, since hooks set before it would be lost. Without an attached effect
  // there is nothing to pause and the callbacks are left alone.
  if (state_effect::attached(cpu, fp)) state_effect::pause_in_hitlag(cpu, fp);
}

// Shared by the loop and the release on the ground. The start-up has its own physics because it
// slows the fighter with a special attribute.
constexpr rt::HostFn kGroundPhys = sc::forward<kBody, c::ft_80084F3C>;

// The template arguments here hold the flow of the move: start-up to loop through 80136E74 or
// 80136EAC, loop to release through 80137354 or 801373B8. Ground and air rows must name routines
// of their own situation, or a phase would continue in the wrong state.
constexpr Port kPorts[] = {
    {at::ftEb_SpecialN_Enter, enter<at::ftEb_SpecialN_Enter, false>, rk::none},
    {at::ftEb_SpecialAirN_Enter, enter<at::ftEb_SpecialAirN_Enter, true>, rk::none},
    {at::ftEb_SpecialNStart_Anim, start_anim<at::ftEb_SpecialNStart_Anim, at::ftEb_SpecialN_80136E74>, rk::none},
    {at::ftEb_SpecialAirNStart_Anim, start_anim<at::ftEb_SpecialAirNStart_Anim, at::ftEb_SpecialN_80136EAC>, rk::none},
    {at::ftEb_SpecialNStart_IASA, rt::empty_port, rk::none},
    {at::ftEb_SpecialAirNStart_IASA, rt::empty_port, rk::none},
    {at::ftEb_SpecialNStart_Phys, ftEb_SpecialNStart_Phys, rk::none},
    {at::ftEb_SpecialAirNStart_Phys, ftEb_SpecialAirNStart_Phys, rk::none},
    {at::ftEb_SpecialNStart_Coll,
     sm::when_ground_lost<at::ftEb_SpecialNStart_Coll, at::ft_80082708, at::ftEb_SpecialN_80136A1C>, rk::none},
    {at::ftEb_SpecialAirNStart_Coll,
     sc::when_true<at::ftEb_SpecialAirNStart_Coll, at::ft_80081D0C, at::ftEb_SpecialN_80136A7C>, rk::none},
    {at::ftEb_SpecialN_80136A1C, situation_switch<true, kAirStart, kStartSwitchFlags>, rk::none},
    {at::ftEb_SpecialN_80136A7C, situation_switch<false, kStart, kStartSwitchFlags>, rk::none},
    {at::ftEb_SpecialNLoop_Anim, loop_anim<at::ftEb_SpecialNLoop_Anim, at::ftEb_SpecialN_80137354>, rk::none},
    {at::ftEb_SpecialAirNLoop_Anim, loop_anim<at::ftEb_SpecialAirNLoop_Anim, at::ftEb_SpecialN_801373B8>, rk::none},
    {at::ftEb_SpecialNLoop_IASA, loop_iasa<at::ftEb_SpecialNLoop_IASA, at::ftEb_SpecialN_80137354>, rk::none},
    {at::ftEb_SpecialAirNLoop_IASA, loop_iasa<at::ftEb_SpecialAirNLoop_IASA, at::ftEb_SpecialN_801373B8>, rk::none},
    {at::ftEb_SpecialNLoop_Phys, kGroundPhys, rk::none},
    {at::ftEb_SpecialAirNLoop_Phys, sc::air_physics, rk::none},
    {at::ftEb_SpecialNLoop_Coll,
     sm::when_ground_lost<at::ftEb_SpecialNLoop_Coll, at::ft_80082708, at::ftEb_SpecialN_80136DB4>, rk::none},
    {at::ftEb_SpecialAirNLoop_Coll,
     sc::when_true<at::ftEb_SpecialAirNLoop_Coll, at::ft_80081D0C, at::ftEb_SpecialN_80136E14>, rk::none},
    {at::ftEb_SpecialN_80136DB4, situation_switch<true, kAirLoop, kLoopSwitchFlags>, rk::none},
    {at::ftEb_SpecialN_80136E14, situation_switch<false, kLoop, kLoopSwitchFlags>, rk::none},
    {at::ftEb_SpecialN_80136E74, enter_loop<at::ftEb_SpecialN_80136E74, kLoop>, rk::none},
    {at::ftEb_SpecialN_80136EAC, enter_loop<at::ftEb_SpecialN_80136EAC, kAirLoop>, rk::none},
    {at::ftEb_SpecialNEnd_Anim, release_anim<at::ftEb_SpecialNEnd_Anim, c::ft_8008A2BC>, rk::none},
    {at::ftEb_SpecialAirNEnd_Anim, release_anim<at::ftEb_SpecialAirNEnd_Anim, c::ftCo_Fall_Enter>, rk::none},
    {at::ftEb_SpecialNEnd_IASA, rt::empty_port, rk::none},
    {at::ftEb_SpecialAirNEnd_IASA, rt::empty_port, rk::none},
    {at::ftEb_SpecialNEnd_Phys, kGroundPhys, rk::none},
    {at::ftEb_SpecialAirNEnd_Phys, sc::air_physics, rk::none},
    {at::ftEb_SpecialNEnd_Coll,
     sm::when_ground_lost<at::ftEb_SpecialNEnd_Coll, at::ft_80082708, at::ftEb_SpecialN_801371FC>, rk::none},
    {at::ftEb_SpecialAirNEnd_Coll,
     sc::when_true<at::ftEb_SpecialAirNEnd_Coll, at::ft_80081D0C, at::ftEb_SpecialN_801372A8>, rk::none},
    {at::ftEb_SpecialN_801371FC, release_switch<true, kAirEarly, kAirFull>, rk::none},
    {at::ftEb_SpecialN_801372A8, release_switch<false, kEarly, kFull>, rk::none},
    {at::ftEb_SpecialN_80137354, enter_release<at::ftEb_SpecialN_80137354, kEarly, kFull, at::ftEb_SpecialN_801365A8>,
     rk::none},
    {at::ftEb_SpecialN_801373B8,
     enter_release<at::ftEb_SpecialN_801373B8, kAirEarly, kAirFull, at::ftEb_SpecialN_8013666C>, rk::none},
};
// Checked while compiling, so an entry placed out of address order fails the build instead of
// misbehaving at run time.
static_assert(ascending(kPorts));

}  // namespace

// The unit's one function with outside linkage; the handlers take effect only once it has passed
// the table to register_ports.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftElbrin_ftelbrinspecialn
