// Opening the parasol in the air: the check the aerial states make, the two
// entries, and the opening state's callbacks, whose physics (the slowed
// fall and drift) the open-parasol falls use too.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/aerial_interrupts.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/parasol_states.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_ItemParasolOpen {
namespace {

namespace at {
// Guest addresses of this unit's routines; the physics one is also called from both parasol falls.
constexpr u32 ftCo_800CEE70 = 0x800CEE70;
constexpr u32 ft_800CEF08 = 0x800CEF08;
constexpr u32 ftCo_800CEFE0 = 0x800CEFE0;
constexpr u32 ftCo_ItemParasolOpen_Anim = 0x800CF0B8;
constexpr u32 ftCo_ItemParasolOpen_IASA = 0x800CF118;
constexpr u32 ftCo_ItemParasolOpen_Phys = 0x800CF1A0;
constexpr u32 ftCo_ItemParasolOpen_Coll = 0x800CF258;

// The last four routines of this group are where the state leads: a jump, the two parasol falls
// and the landing.
constexpr u32 ftCommon_CalcSelfAccel_AccelToVelClamped = 0x8007D140;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ftGetParasolStatus = 0x8007E994;
constexpr u32 ft_8008370C = 0x8008370C;
constexpr u32 ftCo_800CB870 = 0x800CB870;
constexpr u32 ftCo_800CF280 = 0x800CF280;
constexpr u32 ftCo_800CF3C8 = 0x800CF3C8;
constexpr u32 ftCo_Landing_Enter_Basic = 0x800D5BF8;
}  // namespace at

namespace a = aerial_interrupt_calls;
namespace c = ft_callees;
namespace cd = ft_common_data;
namespace f = fighter;
namespace sc = state_callbacks;

// The hammer walk keeps a speed at this same offset, so the word has a meaning only within the
// state that wrote it. Here both entries write it, and the animation and input callbacks read it.
constexpr u32 came_from = 0x2340;                              // s32, the state the parasol was opened in
constexpr FlagBit kOpened = f::item_state_active;              // +0x2221 bit 0x08
constexpr FlagBit kOpenForbidden = f::item_state_end_kind103;  // +0x2221 bit 0x04
// A request, set elsewhere, to load the timer at the next opening; open_parasol clears it once it
// has done so.
constexpr FlagBit kSetTimer = f::ground_state_flag_b;          // +0x2221 bit 0x02
// Lifts the stick test for one opening: open_parasol clears it each time.
constexpr FlagBit kAnyStick = f::ground_state_flag_a;          // +0x2221 bit 0x01
// The one answer of ftGetParasolStatus that lets the parasol open.
constexpr u32 kMayOpen = 6;
constexpr u32 kOpenState = 144;
constexpr u32 kOpenVariant = 369;
// State id that came_from is compared with; it decides which parasol fall follows and which inputs
// count.
constexpr u32 kSpecialFall = 35;

void ftCo_800CEE70(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800CEE70;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The tests run in this order and stop at the first that fails, so the status call is made only
  // if the rest allow opening. A vertical speed of 0.0 passes and 0.1 fails: a fighter still
  // rising cannot open the parasol.
  const bool opens =
      !flag(cpu, fp, kOpenForbidden) &&
      (flag(cpu, fp, kAnyStick) ||
       fcmp_greater_or_equal(r, f32_at(cpu, fp + f::lstick_y), ft_common_f32(cpu, cd::parasol_open_stick_y))) &&
      fcmp_less_or_equal(r, f32_at(cpu, fp + f::self_vel + 4), 0.0) &&
      call_from<self, at::ftGetParasolStatus>(cpu, {gobj}) == kMayOpen;
  // Uses the entry without blend.
  if (opens) call_from<self, at::ft_800CEF08>(cpu, {gobj});
  // Written after the call, which is free to overwrite r3; callers take it as the answer of the
  // check.
  r.gpr[3] = opens ? 1 : 0;
}

// One body for two entries that differ in the blend alone: 10.0 with Blend set, 0.0 without.
template <u32 Self, bool Blend>
void open_parasol(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Must come before the change of state, which replaces motion_state_id. Taken afterwards it
  // would hold the opening state itself, and the special fall would no longer be recognised.
  rt::write32(cpu, fp + came_from, rt::read32(cpu, fp + f::motion_state_id));
  const u32 state = parasol_states::state_for(cpu, gobj_user_data(cpu, gobj), kOpenState, kOpenVariant);
  // The three floats are start frame, rate and blend.
  sc::change_motion_state<Self>(cpu, gobj, state, 0, 0.0, 1.0, Blend ? 10.0 : 0.0);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
  // Converted on each opening, even when the flag test below then leaves the timer as it was.
  const i32 timer = float_to_int<Self>(cpu, 0, ft_common_f32(cpu, cd::parasol_open_value));
  set_flag(cpu, fp, kAnyStick, false);
  set_flag(cpu, fp, kOpened, true);
  // Without the request the timer keeps its present value, so opening the parasol again does not
  // refill it.
  if (!flag(cpu, fp, kSetTimer)) return;
  rt::write32(cpu, fp + f::item_state_timer, u32(timer));
  set_flag(cpu, fp, kSetTimer, false);
}

void ftCo_ItemParasolOpen_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_ItemParasolOpen_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  // A fighter who opened the parasol in state 35 goes on to the special parasol fall, and all
  // others to the ordinary one, so opening it does not cure helplessness.
  if (rt::read32(cpu, gobj_user_data(cpu, gobj) + came_from) == kSpecialFall)
    call_from<self, at::ftCo_800CF3C8>(cpu, {gobj});
  else
    call_from<self, at::ftCo_800CF280>(cpu, {gobj});
}

// From the special fall only a jump is allowed.
void ftCo_ItemParasolOpen_IASA(Cpu& cpu) {
  constexpr u32 self = at::ftCo_ItemParasolOpen_IASA;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  // For state 35 the left side is false and the aerial checks are not even run. Otherwise a check
  // that succeeds has changed the state, and the jump must not be tried on top of it.
  if (rt::read32(cpu, gobj_user_data(cpu, gobj) + came_from) != kSpecialFall &&
      aerial_interrupts_then<self, a::ftCo_800C3B10, a::ftCo_AttackAir_CheckItemThrowInput>(cpu, gobj))
    return;
  call_from<self, at::ftCo_800CB870>(cpu, {gobj});
}

void ftCo_ItemParasolOpen_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftCo_ItemParasolOpen_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  rt::Regs& r = cpu.regs;
  const u32 fp = gobj_user_data(cpu, r.gpr[3]);
  const f64 k = ft_common_f32(cpu, cd::parasol_fall);
  // Gravity and terminal speed shrink by the same factor. With a factor of 0.5, a gravity of 0.1
  // and a terminal speed of 2.0 go out as 0.05 and 1.0 in f1 and f2.
  set_fpr(r, 1, ppc::fmuls(f32_at(cpu, fp + f::attr_gravity), k));
  set_fpr(r, 2, ppc::fmuls(f32_at(cpu, fp + f::attr_terminal_fall_speed), k));
  call_from<self, at::ftCommon_Fall>(cpu, {fp});

  const f64 x = f32_at(cpu, fp + f::lstick_x);
  // The size of the stick's tilt serves just the dead zone test; the products below use the signed
  // value, so the drift keeps its direction.
  const f64 magnitude = fcmp_less(r, x, 0.0) ? ppc::fneg(f32_at(cpu, fp + f::lstick_x)) : f32_at(cpu, fp + f::lstick_x);
  // Inside the dead zone both stay 0.0, and the call below gets a target speed of zero with the
  // air slowing.
  f64 accel = 0.0, speed = 0.0;
  if (fcmp_greater_or_equal(r, magnitude, ft_common_f32(cpu, cd::drift_dead_zone_x))) {
    // The stick is multiplied in first and the parasol's factor last, each product rounded to
    // single precision; another grouping could change the last bit. A stick of -0.5, a top speed
    // of 1.0 and a factor of 0.8 give a target speed of -0.4.
    accel = ppc::fmuls(ft_common_f32(cpu, cd::parasol_drift),
                       ppc::fmuls(f32_at(cpu, fp + f::lstick_x), f32_at(cpu, fp + f::attr_air_accel_per_stick)));
    speed = ppc::fmuls(ft_common_f32(cpu, cd::parasol_drift),
                       ppc::fmuls(f32_at(cpu, fp + f::lstick_x), f32_at(cpu, fp + f::attr_air_speed_max)));
  }
  // The drift routine takes acceleration, target speed and slowing in f1 to f3, besides the record
  // in r3.
  set_fpr(r, 1, accel);
  set_fpr(r, 2, speed);
  set_fpr(r, 3, f32_at(cpu, fp + f::attr_air_slowing));
  call_from<self, at::ftCommon_CalcSelfAccel_AccelToVelClamped>(cpu, {fp});
}

constexpr u32 kNone = rt::return_kind::none;
// The check returns its answer in r3 and the other rows return nothing. Both entries are the same
// template, registered at two addresses.
constexpr game::Port kPorts[] = {
    {at::ftCo_800CEE70, ftCo_800CEE70, rt::return_kind::r3},
    {at::ft_800CEF08, open_parasol<at::ft_800CEF08, false>, kNone},
    {at::ftCo_800CEFE0, open_parasol<at::ftCo_800CEFE0, true>, kNone},
    {at::ftCo_ItemParasolOpen_Anim, ftCo_ItemParasolOpen_Anim, kNone},
    {at::ftCo_ItemParasolOpen_IASA, ftCo_ItemParasolOpen_IASA, kNone},
    {at::ftCo_ItemParasolOpen_Phys, ftCo_ItemParasolOpen_Phys, kNone},
    {at::ftCo_ItemParasolOpen_Coll,
     sc::forward_with<at::ftCo_ItemParasolOpen_Coll, at::ft_8008370C, at::ftCo_Landing_Enter_Basic>, kNone},
};
// Keeps the rows in ascending address order, or the build fails.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_ItemParasolOpen
