// Zorvik's side special, a charged lunge: the wind-up, the charge while the
// special button is held (with its effect), the launch whose damage and
// speed grow with the charge, the flight and the end, on the ground and in
// the air, with the ground/air switches that keep the animation frame.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/keep_frame_switch_port.h"
#include "game/shared/kind_special_move_exits.h"
#include "game/shared/one_call_state_callbacks.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftZorvik_ftzorvikspecials {
namespace {

namespace at {
// The first three ports are registered by the neutral special's table, not by this one. The side
// special never calls them directly but stores their addresses in the fighter's hook fields.
constexpr u32 ftZv_SpecialN_SpawnEffect0 = 0x80124C90;
constexpr u32 ftZv_SpecialN_SpawnEffect1 = 0x80124D2C;
constexpr u32 ftZv_SpecialN_80124DC8 = 0x80124DC8;
constexpr u32 ftZv_SpecialS_Enter = 0x80124E38;
constexpr u32 ftZv_SpecialAirS_Enter = 0x80124EAC;
constexpr u32 ftZv_SpecialS_ZeroVelocity = 0x80124F24;
constexpr u32 ftZv_SpecialSStart_Anim = 0x80124F64;
constexpr u32 ftZv_SpecialAirSStart_Anim = 0x80124FA0;
constexpr u32 ftZv_SpecialSStart_IASA = 0x80124FDC;
constexpr u32 ftZv_SpecialAirSStart_IASA = 0x80124FE0;
constexpr u32 ftZv_SpecialSStart_Phys = 0x80124FE4;
constexpr u32 ftZv_SpecialAirSStart_Phys = 0x80125024;
constexpr u32 ftZv_SpecialSStart_Coll = 0x80125084;
constexpr u32 ftZv_SpecialAirSStart_Coll = 0x801250C0;
constexpr u32 ftZv_SpecialS_ChangeMotion_Unk00 = 0x801250FC;
constexpr u32 ftZv_SpecialS_ChangeMotion_Unk01 = 0x8012515C;
constexpr u32 ftZv_SpecialSHold_Anim = 0x801251BC;
constexpr u32 ftZv_SpecialAirSHold_Anim = 0x8012525C;
constexpr u32 ftZv_SpecialSHold_IASA = 0x801252FC;
constexpr u32 ftZv_SpecialAirSHold_IASA = 0x8012532C;
constexpr u32 ftZv_SpecialSHold_Phys = 0x8012535C;
constexpr u32 ftZv_SpecialAirSHold_Phys = 0x8012537C;
constexpr u32 ftZv_SpecialSHold_Coll = 0x8012539C;
constexpr u32 ftZv_SpecialAirSHold_Coll = 0x801253D8;
constexpr u32 ftZv_SpecialS_ChangeMotion_Unk02 = 0x80125414;
constexpr u32 ftZv_SpecialS_ChangeMotion_Unk03 = 0x80125474;
constexpr u32 ftZv_SpecialS_ChangeMotion_Unk04 = 0x801254D4;
constexpr u32 ftZv_SpecialS_ChangeMotion_Unk05 = 0x80125528;
constexpr u32 ftZv_SpecialS0_Anim = 0x8012557C;
constexpr u32 ftZv_SpecialAirS0_Anim = 0x8012561C;
constexpr u32 ftZv_SpecialS0_IASA = 0x801256B4;
constexpr u32 ftZv_SpecialAirS0_IASA = 0x801256B8;
constexpr u32 ftZv_SpecialS0_Phys = 0x801256BC;
constexpr u32 ftZv_SpecialAirS0_Phys = 0x801256DC;
constexpr u32 ftZv_SpecialS0_Coll = 0x801256FC;
constexpr u32 ftZv_SpecialAirS0_Coll = 0x80125738;
constexpr u32 ftZv_SpecialS_ChangeMotion_Unk06 = 0x80125774;
constexpr u32 ftZv_SpecialS_ChangeMotion_Unk07 = 0x801257D4;
constexpr u32 ftZv_SpecialS_ChangeMotion_Unk08 = 0x80125834;
constexpr u32 ftZv_SpecialS_ChangeMotion_Unk09 = 0x801258A0;
constexpr u32 ftZv_SpecialS1_Anim = 0x8012590C;
constexpr u32 ftZv_SpecialAirS1_Anim = 0x80125910;
constexpr u32 ftZv_SpecialS1_IASA = 0x8012594C;
constexpr u32 ftZv_SpecialAirS1_IASA = 0x80125950;
constexpr u32 ftZv_SpecialS1_Phys = 0x80125954;
constexpr u32 ftZv_SpecialAirS1_Phys = 0x80125958;
constexpr u32 ftZv_SpecialS1_Coll = 0x801259D4;
constexpr u32 ftZv_SpecialAirS1_Coll = 0x801259D8;
constexpr u32 ftZv_SpecialS_ChangeMotion_Unk10 = 0x80125A54;
constexpr u32 ftZv_SpecialSEnd_Anim = 0x80125B34;
constexpr u32 ftZv_SpecialAirSEnd_Anim = 0x80125B70;
constexpr u32 ftZv_SpecialSEnd_IASA = 0x80125BAC;
constexpr u32 ftZv_SpecialAirSEnd_IASA = 0x80125BB0;
constexpr u32 ftZv_SpecialSEnd_Phys = 0x80125BB4;
constexpr u32 ftZv_SpecialAirSEnd_Phys = 0x80125BF4;
constexpr u32 ftZv_SpecialSEnd_Coll = 0x80125C44;
constexpr u32 ftZv_SpecialAirSEnd_Coll = 0x80125C80;
constexpr u32 ftZv_SpecialS_ChangeMotion_Unk11 = 0x80125CD0;
constexpr u32 ftZv_SpecialS_ChangeMotion_Unk12 = 0x80125D28;

// Helpers reached by address from the ports below. ftCommon_8007F76C is the exception: nothing
// here calls it, its address is stored as a hook when the flight begins.
constexpr u32 ftColl_8007ABD0 = 0x8007ABD0;
constexpr u32 ftCommon_CalcGroundAccel_Deaccel = 0x8007C930;
constexpr u32 ftCommon_SetSelfMovementFromGroundedMovement = 0x8007CB74;
constexpr u32 ftCommon_CalcSelfAccel_Deaccel = 0x8007CE94;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCommon_8007DB24 = 0x8007DB24;
constexpr u32 ftCommon_8007F76C = 0x8007F76C;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace sc = state_callbacks;
namespace sm = special_move;
namespace oc = one_call;
namespace kfs = keep_frame_switch_port;
namespace rk = rt::return_kind;

// The move's states.
constexpr u32 kStart = 343, kHold = 344, kEnd = 346, kLaunch = 347;
// Each phase from the wind-up to the launch has a ground and an air state, so a switch can change
// one for the other in mid-phase. The flight has only its air state: a ground launch takes off
// first, and nothing here enters 345.
constexpr u32 kAirStart = 348, kAirHold = 349, kFlight = 350, kAirEnd = 351, kAirLaunch = 352;
constexpr u32 kStartSwitch = 0x0C4C5284, kHoldSwitch = 0x0C4C5286, kLaunchSwitch = 0x0C4C5086;
constexpr u32 kHoldFlags = 0x200, kFlightFlags = 0xA;

// The special attributes of the move.
constexpr u32 charge_limit = 0x24;
// Damage is damage_base + damage_per_charge * charge, cut to a whole number. With a base of 10 and
// 0.4 per charge, a charge of 33 gives 23.2 and so 23.
constexpr u32 damage_base = 0x28, damage_per_charge = 0x2C;
// A divisor, not a factor: a larger value keeps less of the entry speed, and it must not be zero.
// The same goes for end_divisor.
constexpr u32 entry_divisor = 0x30;
constexpr u32 start_decel = 0x34, start_fall_accel = 0x38;
constexpr u32 launch_speed_x = 0x3C, launch_speed_x_per_charge = 0x40, launch_speed_y = 0x44;
constexpr u32 flight_fall_accel = 0x48, flight_fall_max = 0x4C;
// The late pair serves the flight after its signal and also the end states, so a change to either
// value is felt in both phases.
constexpr u32 end_divisor = 0x50, late_decel = 0x54, late_fall_accel = 0x58;

// Set by the quick-start check on entry, to 0 or to the quick-start charge, then raised by
// hold_anim and read for the launch's damage and the flight's speed. The steps from hold to launch
// to flight must leave it alone, or the lunge loses what was charged.
constexpr u32 charge = 0x2340;  // s32
constexpr u32 kSpecialButton = 0x200;
// Two separate groups of six contact bits, 0 to 5 and 6 to 11. One bit from either group is enough
// to end the flight.
constexpr u32 kWallContacts[] = {0x3F, 0xFC0};

u32 attributes(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }
// The charge as a single, through Self's K-th conversion slot.
template <u32 Self, u32 K = 0>
f64 charge_of(Cpu& cpu, u32 fp) {
  // The word is converted as signed and then rounded to single precision, so what follows works on
  // singles. Whole numbers up to 16777216 pass unchanged. A function that converts twice gives
  // each conversion its own K, as the step into the flight does with 0 and 1.
  return ppc::frsp(int_to_float<Self>(cpu, K, rt::read32(cpu, fp + charge), true));
}

// The entry: the quick-start check runs inside the state change; the
// velocity carried in is divided down first.
template <u32 Self, bool Air, u32 State>
void enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // The object arrives in r3, which a call may overwrite, so it is copied before the first one.
  // The other ports do the same.
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attributes(cpu, fp);
  // Must be in place before change_motion_state, which runs it. The hook compares the frames since
  // the stick was pushed with its threshold and writes the starting charge; without it the charge
  // would still hold the value from the last use of the move.
  rt::write32(cpu, fp + f::cb_leave_state, at::ftZv_SpecialN_80124DC8);
  // On the ground the speed along the floor is divided, in the air the horizontal velocity. With a
  // divisor of 2, an entry at 1.2 goes on at 0.6.
  const u32 vel = Air ? f::self_vel : f::ground_vel;
  store_f32(cpu, fp + vel, ppc::fdivs(f32_at(cpu, fp + vel), f32_at(cpu, sa + entry_divisor)));
  // Rising or falling stops at once. The air wind-up adds no fall of its own until the script's
  // signal, so the fighter hangs at this height until then.
  if constexpr (Air) store_f32(cpu, fp + f::self_vel + 4, 0.0);
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
}

// The flight's collision-resolve hook: the horizontal velocity and an
// upward one stopped, then the air end.
void ftZv_SpecialS_ZeroVelocity(Cpu& cpu) {
  constexpr u32 self = at::ftZv_SpecialS_ZeroVelocity;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  store_f32(cpu, fp + f::self_vel, 0.0);
  // Only a velocity of zero or more is cleared, so a fall goes on: 0.8 becomes 0, while -0.5 stays
  // -0.5.
  if (fcmp_greater_or_equal(cpu.regs, f32_at(cpu, fp + f::self_vel + 4), 0.0))
    store_f32(cpu, fp + f::self_vel + 4, 0.0);
  // The air end divides the horizontal velocity by end_divisor. It is already 0 here, so the end
  // begins without forward speed, unlike the end after a wall or a finished animation, which keeps
  // a share.
  call_from<self, at::ftZv_SpecialS_ChangeMotion_Unk12>(cpu, {gobj});
}

// Ground deceleration by the attribute at Decel, then the velocity along
// the floor.
template <u32 Self, u32 Decel>
void ground_decel(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The callee takes the amount in f1, which call_from's list of integer arguments does not cover,
  // so it is set just before the call.
  set_fpr(cpu.regs, 1, f32_at(cpu, attributes(cpu, fp) + Decel));
  call_from<Self, at::ftCommon_CalcGroundAccel_Deaccel>(cpu, {fp});
  // Has to follow the deceleration: it turns the ground speed into the fighter's velocity, and in
  // the other order this frame would still move at the speed from before the slowdown.
  call_from<Self, at::ftCommon_SetSelfMovementFromGroundedMovement>(cpu, {gobj});
}

// ftCommon_Fall (fp, f1 acceleration, f2 maximum speed), the K-th of Self.
template <u32 Self, u32 K = rt::kSoleSite>
void fall(Cpu& cpu, u32 fp, f64 accel, f64 max_speed) {
  // Both float arguments must be set before the call. K tells several calls in one function apart:
  // the flight has two and numbers them 0 and 1, while a function with a single call keeps the
  // default.
  set_fpr(cpu.regs, 1, accel);
  set_fpr(cpu.regs, 2, max_speed);
  call_from<Self, at::ftCommon_Fall, K>(cpu, {fp});
}
// The air counterpart of ground_decel for use inside a port: the amount goes in f1, and no step
// along the floor follows, since in the air the callee works on the fighter's own velocity.
template <u32 Self>
void air_decel(Cpu& cpu, u32 fp, f64 decel) {
  set_fpr(cpu.regs, 1, decel);
  call_from<Self, at::ftCommon_CalcSelfAccel_Deaccel>(cpu, {fp});
}

// The air wind-up falls only once the script has signalled.
void ftZv_SpecialAirSStart_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftZv_SpecialAirSStart_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 sa = attributes(cpu, fp);
  // The fall is capped by the fighter's own terminal speed, not by the move's flight_fall_max,
  // which applies to the flight alone. The deceleration below runs on each frame, signalled or
  // not.
  if (rt::read32(cpu, fp + f::script_var0) != 0)
    fall<self>(cpu, fp, f32_at(cpu, sa + start_fall_accel), f32_at(cpu, fp + f::attr_terminal_fall_speed));
  air_decel<self>(cpu, fp, f32_at(cpu, sa + start_decel));
}

// The charge: the effect attached again each time the hold animation runs
// through, one more per frame, the launch once it passes the limit.
template <u32 Self, u32 Launch>
void hold_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attributes(cpu, fp);
  if (sc::animation_ended<Self>(cpu, gobj)) {
    call_from<Self, at::ftCommon_8007DB24>(cpu, {gobj});
    // The effect attaches once per installation of its hook, so a new loop of the animation needs
    // the hook written again. The call before it takes the old effect off, so that the loops do
    // not pile effects up.
    rt::write32(cpu, fp + f::cb_coll_pos, at::ftZv_SpecialN_SpawnEffect0);
  }
  rt::write32(cpu, fp + charge, rt::read32(cpu, fp + charge) + 1);
  // The test is strictly greater. With a limit of 60 and a start at 0, the 60th frame reaches 60
  // and still holds, and the 61st launches with a charge of 61. A quick start at 20 gets there on
  // the 41st frame.
  if (fcmp_greater(cpu.regs, charge_of<Self>(cpu, fp), f32_at(cpu, sa + charge_limit)))
    call_from<Self, Launch>(cpu, {gobj});
}

// The launch as soon as the special button is let go.
template <u32 Self, u32 Launch>
void hold_iasa(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  // Tests whether the button is down now, not whether it was just released. The wind-up's IASA
  // ports are empty, so a button let go during the wind-up takes effect only here, and the launch
  // then comes with little charge.
  if ((rt::read32(cpu, gobj_user_data(cpu, gobj) + f::buttons) & kSpecialButton) == 0)
    call_from<Self, Launch>(cpu, {gobj});
}

// The wind-up into the charge, the charge effect pending.
template <u32 Self, u32 State>
void into_hold(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  sc::change_motion_state<Self>(cpu, gobj, State, kHoldFlags);
  // Written after the state change, so that nothing the change does to the hook fields can undo
  // it; into_launch and the step into the flight keep the same order. The charge is not touched,
  // so a quick start carries over into the hold.
  rt::write32(cpu, gobj_user_data(cpu, gobj) + f::cb_coll_pos, at::ftZv_SpecialN_SpawnEffect0);
}

// The launch's damage from the charge while its first hitbox is new, then
// the flight once the script signals (from the ground through the air).
template <u32 Self, bool Ground>
void launch_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attributes(cpu, fp);
  // The damage is set only while the first hitbox's word is 1. On other frames, with the hitbox
  // off or past that stage, it is left as it was.
  if (rt::read32(cpu, fp + f::hitboxes) == 1) {
    set_fpr(cpu.regs, 1,
            ppc::fmadds(charge_of<Self>(cpu, fp), f32_at(cpu, sa + damage_per_charge), f32_at(cpu, sa + damage_base)));
    // The sum goes in through f1 and comes back as an unsigned whole number with the fraction
    // dropped, not rounded.
    const u32 damage = call_from<Self, at::__cvt_fp2unsigned>(cpu);
    call_from<Self, at::ftColl_8007ABD0>(cpu, {fp + f::hitboxes, damage, gobj});
  }
  if (rt::read32(cpu, fp + f::script_var0) == 0) return;
  // The flight exists only as an air state, so a ground launch must leave the ground before the
  // change. The air launch is already there and skips this.
  if constexpr (Ground) call_from<Self, at::ftCommon_8007D5D4>(cpu, {fp});
  call_from<Self, at::ftZv_SpecialS_ChangeMotion_Unk10>(cpu, {gobj});
}

// The charge into the launch: the charge effect off, the launch effect
// pending.
template <u32 Self, u32 State>
void into_launch(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  // The wind-up uses the same variable as its signal to fall. Left set, it would be taken by
  // launch_anim as the signal to fly, and the launch would be skipped on its first frame.
  rt::write32(cpu, fp + f::script_var0, 0);
  call_from<Self, at::ftCommon_8007DB24>(cpu, {gobj});
  // Uses the same hook field as the charge effect, so a charge effect still pending from the hold
  // is replaced and never appears during the launch.
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftZv_SpecialN_SpawnEffect1);
}

// The flight: the first phase falls by its own acceleration, the second
// (after the script's signal) by the late one, with deceleration.
void ftZv_SpecialAirS1_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftZv_SpecialAirS1_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 sa = attributes(cpu, fp);
  // The variable was cleared on the way into the flight, so the flight starts in its first phase.
  // Both phases share the cap flight_fall_max; only the acceleration differs.
  if (rt::read32(cpu, fp + f::script_var0) != 0)
    fall<self, 0>(cpu, fp, f32_at(cpu, sa + late_fall_accel), f32_at(cpu, sa + flight_fall_max));
  else
    fall<self, 1>(cpu, fp, f32_at(cpu, sa + flight_fall_accel), f32_at(cpu, sa + flight_fall_max));
  // Until the signal nothing here slows the horizontal velocity, so the lunge keeps the speed its
  // charge gave it. From the signal on it loses some on each frame.
  if (rt::read32(cpu, fp + f::script_var0) != 0) air_decel<self>(cpu, fp, f32_at(cpu, sa + late_decel));
}

// A landing ends the flight on the ground; a wall ends it in the air, also
// on the frame of a landing.
void ftZv_SpecialAirS1_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftZv_SpecialAirS1_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (call_from<self, at::ft_80081D0C>(cpu, {gobj}) != 0) {
    // The fighter is made grounded before the ground end starts, because that end takes its speed
    // from the ground velocity and not from the air velocity the flight used.
    call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
    call_from<self, at::ftZv_SpecialS_ChangeMotion_Unk11>(cpu, {gobj});
  }
  const u32 contacts = rt::read32(cpu, fp + f::coll_contact_flags);
  if ((contacts & kWallContacts[0]) != 0 || (contacts & kWallContacts[1]) != 0)
    call_from<self, at::ftZv_SpecialS_ChangeMotion_Unk12>(cpu, {gobj});
}

// The launch into the flight: the speed from the charge, forward by the
// facing and upward by its share of the limit; the facing hook and the
// collision-resolve hook after the state change.
void ftZv_SpecialS_ChangeMotion_Unk10(Cpu& cpu) {
  constexpr u32 self = at::ftZv_SpecialS_ChangeMotion_Unk10;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attributes(cpu, fp);
  // The launch's signal has just been used. Left set, it would put the flight into its slowing
  // second phase from the first frame.
  rt::write32(cpu, fp + f::script_var0, 0);
  // Forward speed is launch_speed_x + launch_speed_x_per_charge * charge, without a sign until the
  // next step. With 1.5, 0.05 and a charge of 30 it is 3.0, and a facing of -1 then makes it -3.0.
  store_f32(cpu, fp + f::self_vel,
            ppc::fmadds(f32_at(cpu, sa + launch_speed_x_per_charge), charge_of<self, 0>(cpu, fp),
                        f32_at(cpu, sa + launch_speed_x)));
  store_f32(cpu, fp + f::self_vel, ppc::fmuls(f32_at(cpu, fp + f::self_vel), f32_at(cpu, fp + f::facing_dir)));
  // Upward speed is launch_speed_y * (0.5 + 0.5 * charge / charge_limit). With a speed of 2 and a
  // limit of 60, no charge gives 1.0, 30 gives 1.5 and 60 gives the full 2.0. A launch forced by
  // the limit has a charge just above it and so slightly more. The limit must not be zero.
  const f64 q = ppc::fdivs(ppc::fmuls(0.5, charge_of<self, 1>(cpu, fp)), f32_at(cpu, sa + charge_limit));
  const f64 up = f32_at(cpu, sa + launch_speed_y);
  store_f32(cpu, fp + f::self_vel + 4, ppc::fmadds(0.5, up, ppc::fmuls(f32_at(cpu, sa + launch_speed_y), q)));
  // Passes the current animation frame, so the flight picks up where the launch stands and does
  // not start again from frame 0.
  sc::change_motion_state<self>(cpu, gobj, kFlight, kFlightFlags, f32_at(cpu, fp + f::anim_frame));
  rt::write32(cpu, fp + f::x21F8, at::ftCommon_8007F76C);
  // One of four ways out of the flight. This hook, a wall and the end of the animation lead to the
  // air end, a landing to the ground end.
  rt::write32(cpu, fp + f::cb_attack_hit, at::ftZv_SpecialS_ZeroVelocity);
}

// The air end falls from its first frame without waiting for a signal. It goes on with the
// flight's late acceleration and deceleration, but the cap is now the fighter's own terminal
// speed.
void ftZv_SpecialAirSEnd_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftZv_SpecialAirSEnd_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 sa = attributes(cpu, fp);
  fall<self>(cpu, fp, f32_at(cpu, sa + late_fall_accel), f32_at(cpu, fp + f::attr_terminal_fall_speed));
  air_decel<self>(cpu, fp, f32_at(cpu, sa + late_decel));
}

// A landing: grounded, then the ground end.
template <u32 Self, u32 Frame>
void land_into_end(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (call_from<Self, at::ft_80081D0C>(cpu, {gobj}) == 0) return;
  call_from<Self, at::ftCommon_8007D7FC>(cpu, {fp});
  // Landing during the air end starts the ground end afresh from frame 0 and divides the speed
  // once more, whereas the switches of the earlier phases keep the animation frame.
  call_from<Self, at::ftZv_SpecialS_ChangeMotion_Unk11>(cpu, {gobj});
}

// Into an end state: the carried velocity (ground speed or horizontal
// velocity) divided down, the state from frame 0.
template <u32 Self, u32 Velocity, u32 State>
void into_end(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attributes(cpu, fp);
  rt::write32(cpu, fp + f::script_var0, 0);
  // Only the one component is divided, 3.0 becoming 1.5 with a divisor of 2. For the air end the
  // vertical velocity stays as it was, so a rise or fall carries on into it.
  store_f32(cpu, fp + Velocity, ppc::fdivs(f32_at(cpu, fp + Velocity), f32_at(cpu, sa + end_divisor)));
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
}

// Collision for the grounded phases: Then runs when the check finds the floor gone, and is the
// kToAir port of the same phase.
template <u32 Self, u32 Then>
constexpr auto kGroundLost = sm::when_ground_lost<Self, at::ft_80082708, Then>;
// The airborne counterpart: a true result from the landing check runs Then, the kToGround port of
// the same phase.
template <u32 Self, u32 Then>
constexpr auto kLanded = sc::when_true<Self, at::ft_80081D0C, Then>;
// Makes the fighter airborne, then enters State with the animation frame kept. State has to be the
// same phase's air twin, or the kept frame would belong to another animation.
template <u32 Self, u32 State, u32 Flags>
constexpr auto kToAir = kfs::port<Self, kfs::ftCommon_8007D5D4, State, Flags>;
template <u32 Self, u32 State, u32 Flags>
constexpr auto kToGround = kfs::port<Self, kfs::ftCommon_8007D7FC, State, Flags>;

// Control runs from the entry to the wind-up, whose animation end leads to the hold (Unk04,
// Unk05). Release or the limit leads to the launch (Unk08, Unk09), the script's signal to the
// flight (Unk10), and the flight's exits to the ends (Unk11, Unk12). Unk00 to Unk03, Unk06 and
// Unk07 are the ground/air switches. The SpecialS1 rows are empty because the flight has no ground
// form.
constexpr game::Port kPorts[] = {
    {at::ftZv_SpecialS_Enter, enter<at::ftZv_SpecialS_Enter, false, kStart>, rk::none},
    {at::ftZv_SpecialAirS_Enter, enter<at::ftZv_SpecialAirS_Enter, true, kAirStart>, rk::none},
    {at::ftZv_SpecialS_ZeroVelocity, ftZv_SpecialS_ZeroVelocity, rk::none},
    {at::ftZv_SpecialSStart_Anim,
     sc::on_animation_end<at::ftZv_SpecialSStart_Anim, at::ftZv_SpecialS_ChangeMotion_Unk04>, rk::none},
    {at::ftZv_SpecialAirSStart_Anim,
     sc::on_animation_end<at::ftZv_SpecialAirSStart_Anim, at::ftZv_SpecialS_ChangeMotion_Unk05>, rk::none},
    {at::ftZv_SpecialSStart_IASA, rt::empty_port, rk::none},
    {at::ftZv_SpecialAirSStart_IASA, rt::empty_port, rk::none},
    {at::ftZv_SpecialSStart_Phys, ground_decel<at::ftZv_SpecialSStart_Phys, start_decel>, rk::none},
    {at::ftZv_SpecialAirSStart_Phys, ftZv_SpecialAirSStart_Phys, rk::none},
    {at::ftZv_SpecialSStart_Coll, kGroundLost<at::ftZv_SpecialSStart_Coll, at::ftZv_SpecialS_ChangeMotion_Unk00>,
     rk::none},
    {at::ftZv_SpecialAirSStart_Coll, kLanded<at::ftZv_SpecialAirSStart_Coll, at::ftZv_SpecialS_ChangeMotion_Unk01>,
     rk::none},
    {at::ftZv_SpecialS_ChangeMotion_Unk00, kToAir<at::ftZv_SpecialS_ChangeMotion_Unk00, kAirStart, kStartSwitch>,
     rk::none},
    {at::ftZv_SpecialS_ChangeMotion_Unk01, kToGround<at::ftZv_SpecialS_ChangeMotion_Unk01, kStart, kStartSwitch>,
     rk::none},
    {at::ftZv_SpecialSHold_Anim, hold_anim<at::ftZv_SpecialSHold_Anim, at::ftZv_SpecialS_ChangeMotion_Unk08>, rk::none},
    {at::ftZv_SpecialAirSHold_Anim, hold_anim<at::ftZv_SpecialAirSHold_Anim, at::ftZv_SpecialS_ChangeMotion_Unk09>,
     rk::none},
    {at::ftZv_SpecialSHold_IASA, hold_iasa<at::ftZv_SpecialSHold_IASA, at::ftZv_SpecialS_ChangeMotion_Unk08>, rk::none},
    {at::ftZv_SpecialAirSHold_IASA, hold_iasa<at::ftZv_SpecialAirSHold_IASA, at::ftZv_SpecialS_ChangeMotion_Unk09>,
     rk::none},
    {at::ftZv_SpecialSHold_Phys, sc::forward<kBody, c::ft_80084F3C>, rk::none},
    {at::ftZv_SpecialAirSHold_Phys, sc::air_physics, rk::none},
    {at::ftZv_SpecialSHold_Coll, kGroundLost<at::ftZv_SpecialSHold_Coll, at::ftZv_SpecialS_ChangeMotion_Unk02>,
     rk::none},
    {at::ftZv_SpecialAirSHold_Coll, kLanded<at::ftZv_SpecialAirSHold_Coll, at::ftZv_SpecialS_ChangeMotion_Unk03>,
     rk::none},
    {at::ftZv_SpecialS_ChangeMotion_Unk02, kToAir<at::ftZv_SpecialS_ChangeMotion_Unk02, kAirHold, kHoldSwitch>,
     rk::none},
    {at::ftZv_SpecialS_ChangeMotion_Unk03, kToGround<at::ftZv_SpecialS_ChangeMotion_Unk03, kHold, kHoldSwitch>,
     rk::none},
    {at::ftZv_SpecialS_ChangeMotion_Unk04, into_hold<at::ftZv_SpecialS_ChangeMotion_Unk04, kHold>, rk::none},
    {at::ftZv_SpecialS_ChangeMotion_Unk05, into_hold<at::ftZv_SpecialS_ChangeMotion_Unk05, kAirHold>, rk::none},
    {at::ftZv_SpecialS0_Anim, launch_anim<at::ftZv_SpecialS0_Anim, true>, rk::none},
    {at::ftZv_SpecialAirS0_Anim, launch_anim<at::ftZv_SpecialAirS0_Anim, false>, rk::none},
    {at::ftZv_SpecialS0_IASA, rt::empty_port, rk::none},
    {at::ftZv_SpecialAirS0_IASA, rt::empty_port, rk::none},
    {at::ftZv_SpecialS0_Phys, sc::forward<kBody, c::ft_80084F3C>, rk::none},
    {at::ftZv_SpecialAirS0_Phys, sc::air_physics, rk::none},
    {at::ftZv_SpecialS0_Coll, kGroundLost<at::ftZv_SpecialS0_Coll, at::ftZv_SpecialS_ChangeMotion_Unk06>, rk::none},
    {at::ftZv_SpecialAirS0_Coll, kLanded<at::ftZv_SpecialAirS0_Coll, at::ftZv_SpecialS_ChangeMotion_Unk07>, rk::none},
    {at::ftZv_SpecialS_ChangeMotion_Unk06, kToAir<at::ftZv_SpecialS_ChangeMotion_Unk06, kAirLaunch, kLaunchSwitch>,
     rk::none},
    {at::ftZv_SpecialS_ChangeMotion_Unk07, kToGround<at::ftZv_SpecialS_ChangeMotion_Unk07, kLaunch, kLaunchSwitch>,
     rk::none},
    {at::ftZv_SpecialS_ChangeMotion_Unk08, into_launch<at::ftZv_SpecialS_ChangeMotion_Unk08, kLaunch>, rk::none},
    {at::ftZv_SpecialS_ChangeMotion_Unk09, into_launch<at::ftZv_SpecialS_ChangeMotion_Unk09, kAirLaunch>, rk::none},
    {at::ftZv_SpecialS1_Anim, rt::empty_port, rk::none},
    {at::ftZv_SpecialAirS1_Anim, sc::on_animation_end<at::ftZv_SpecialAirS1_Anim, at::ftZv_SpecialS_ChangeMotion_Unk12>,
     rk::none},
    {at::ftZv_SpecialS1_IASA, rt::empty_port, rk::none},
    {at::ftZv_SpecialAirS1_IASA, rt::empty_port, rk::none},
    {at::ftZv_SpecialS1_Phys, rt::empty_port, rk::none},
    {at::ftZv_SpecialAirS1_Phys, ftZv_SpecialAirS1_Phys, rk::none},
    {at::ftZv_SpecialS1_Coll, rt::empty_port, rk::none},
    {at::ftZv_SpecialAirS1_Coll, ftZv_SpecialAirS1_Coll, rk::none},
    {at::ftZv_SpecialS_ChangeMotion_Unk10, ftZv_SpecialS_ChangeMotion_Unk10, rk::none},
    {at::ftZv_SpecialSEnd_Anim, sc::on_animation_end<kBody, c::ft_8008A2BC>, rk::none},
    {at::ftZv_SpecialAirSEnd_Anim, sc::on_animation_end<kBody, c::ftCo_Fall_Enter>, rk::none},
    {at::ftZv_SpecialSEnd_IASA, rt::empty_port, rk::none},
    {at::ftZv_SpecialAirSEnd_IASA, rt::empty_port, rk::none},
    {at::ftZv_SpecialSEnd_Phys, ground_decel<at::ftZv_SpecialSEnd_Phys, late_decel>, rk::none},
    {at::ftZv_SpecialAirSEnd_Phys, ftZv_SpecialAirSEnd_Phys, rk::none},
    {at::ftZv_SpecialSEnd_Coll, oc::ground_or_fall, rk::none},
    {at::ftZv_SpecialAirSEnd_Coll, land_into_end<at::ftZv_SpecialAirSEnd_Coll, 24>, rk::none},
    {at::ftZv_SpecialS_ChangeMotion_Unk11, into_end<at::ftZv_SpecialS_ChangeMotion_Unk11, f::ground_vel, kEnd>,
     rk::none},
    {at::ftZv_SpecialS_ChangeMotion_Unk12, into_end<at::ftZv_SpecialS_ChangeMotion_Unk12, f::self_vel, kAirEnd>,
     rk::none},
};
// Rows must stand in order of address, not of phase, or the build stops here. A new port goes
// where its address falls.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftZorvik_ftzorvikspecials
