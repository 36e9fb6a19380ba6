// Quiralle's up special, a teleport: the wind-up on the ground or in the air
// with its effect and a pull on the dynamic bones, the unseen travel in the
// stick's direction, and the reappearance with its effect that ends in the
// wait state or the special fall.
#include "game/flag_bit.h"
#include "game/guest_data.h"
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/body_entries.h"
#include "game/shared/fighter_accessors.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/keep_frame_twin_switch.h"
#include "game/shared/kind_special_move_exits.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_effect_once.h"
#include "game/shared/teleport_travel.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftQuiralle_ftquirallespecialhi {
namespace {

namespace at {
// Entries registered in kPorts, listed by address. Several are also passed to the shared teleport
// code through Travel, which is how that code reaches this move's own states.
constexpr u32 ftQr_SpecialHi_801396AC = 0x801396AC;
constexpr u32 ftQr_SpecialHi_801396E0 = 0x801396E0;
constexpr u32 ftQr_SpecialHi_8013979C = 0x8013979C;
constexpr u32 ftQr_SpecialHi_Enter = 0x80139834;
constexpr u32 ftQr_SpecialAirHi_Enter = 0x801398E8;
constexpr u32 ftQr_SpecialHiStart_0_Anim = 0x801399B4;
constexpr u32 ftQr_SpecialAirHiStart_0_Anim = 0x801399F0;
constexpr u32 ftQr_SpecialHiStart_0_IASA = 0x80139A2C;
constexpr u32 ftQr_SpecialAirHiStart_0_IASA = 0x80139A30;
constexpr u32 ftQr_SpecialHiStart_0_Phys = 0x80139A34;
constexpr u32 ftQr_SpecialAirHiStart_0_Phys = 0x80139A54;
constexpr u32 ftQr_SpecialHiStart_0_Coll = 0x80139A98;
constexpr u32 ftQr_SpecialAirHiStart_0_Coll = 0x80139AD4;
constexpr u32 ftQr_SpecialHi_80139B44 = 0x80139B44;
constexpr u32 ftQr_SpecialHi_80139BB0 = 0x80139BB0;
constexpr u32 ftQr_SpecialHiStart_1_Anim = 0x80139C1C;
constexpr u32 ftQr_SpecialAirHiStart_1_Anim = 0x80139C58;
constexpr u32 ftQr_SpecialHiStart_1_IASA = 0x80139C94;
constexpr u32 ftQr_SpecialAirHiStart_1_IASA = 0x80139C98;
constexpr u32 ftQr_SpecialHiStart_1_Phys = 0x80139C9C;
constexpr u32 ftQr_SpecialAirHiStart_1_Phys = 0x80139CBC;
constexpr u32 ftQr_SpecialHiStart_1_Coll = 0x80139CC0;
constexpr u32 ftQr_SpecialAirHiStart_1_Coll = 0x80139D60;
constexpr u32 ftQr_SpecialHi_80139F6C = 0x80139F6C;
constexpr u32 ftQr_SpecialHi_80139FE8 = 0x80139FE8;
constexpr u32 ftQr_SpecialHi_8013A058 = 0x8013A058;
constexpr u32 ftQr_SpecialHi_8013A244 = 0x8013A244;
constexpr u32 ftQr_SpecialHi_Anim = 0x8013A448;
constexpr u32 ftQr_SpecialAirHi_Anim = 0x8013A484;
constexpr u32 ftQr_SpecialHi_IASA = 0x8013A4E4;
constexpr u32 ftQr_SpecialAirHi_IASA = 0x8013A4E8;
constexpr u32 ftQr_SpecialHi_Phys = 0x8013A4EC;
constexpr u32 ftQr_SpecialAirHi_Phys = 0x8013A50C;
constexpr u32 ftQr_SpecialHi_Coll = 0x8013A588;
constexpr u32 ftQr_SpecialAirHi_Coll = 0x8013A5C4;
constexpr u32 ftQr_SpecialHi_8013A648 = 0x8013A648;
constexpr u32 ftQr_SpecialHi_8013A6A8 = 0x8013A6A8;
constexpr u32 ftQr_SpecialHi_8013A764 = 0x8013A764;

// Functions defined elsewhere, called by address or named as targets in the kPorts templates.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lb_800119DC = 0x800119DC;
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftCommon_SetSelfMovementFromGroundedMovement = 0x8007CB74;
constexpr u32 ftCommon_CalcSelfAccel_DeaccelAir = 0x8007CEF4;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_800827A0 = 0x800827A0;
constexpr u32 ft_80084F3C = 0x80084F3C;
}  // namespace at

namespace f = fighter;
namespace rk = rt::return_kind;
namespace sc = state_callbacks;
namespace sm = special_move;
namespace tt = teleport_travel;

// The up special's attributes (Quiralle's special attribute block).
constexpr u32 air_divisor_x = 0x38;     // f32, of the horizontal velocity at the air entry
// Used with the horizontal divisor when the move starts in the air; neither may be 0, as the entry
// divides by them.
constexpr u32 air_divisor_y = 0x3C;     // f32, of the vertical velocity
// With the fall speed below, this replaces the usual fall values while the air wind-up lasts.
constexpr u32 start_gravity = 0x40;     // f32, of the air wind-up
constexpr u32 start_fall_speed = 0x44;  // f32
// Handed to the special fall template in kPorts together with Travel's landing_lag.
constexpr u32 fall_drift = 0x68;        // f32, the special fall's

// The ground states run 349 to 351 and the air states 352 to 354, in the order wind-up, travel,
// reappearance, so each air state is its ground twin plus 3.
constexpr u32 kGroundStart = 349, kAirStart = 352;
constexpr u32 kEndSwitchFlags = 0x0C4C508A;
// The wind-up has one effect for the ground and one for the air, while the reappearance shares a
// single effect.
constexpr u32 kGroundStartEffect = 1270, kAirStartEffect = 1271, kEndEffect = 1285;
constexpr u32 kPositionPart = 4;
constexpr u32 kRequestCount = 120;

// Settings for the shared teleport templates, passed as a type and never built as an object. The
// first group holds byte offsets into the special attribute block, not the values themselves, so
// an edit here changes which attribute the shared code reads.
struct Travel {
  static constexpr u32 travel_frames = 0x48;    // s32
  static constexpr u32 landing_frames = 0x4C;   // f32
  static constexpr u32 stick_threshold = 0x50;  // f32
  static constexpr u32 speed_per_stick = 0x54;  // f32
  static constexpr u32 base_speed = 0x58;       // f32
  static constexpr u32 stop_angle = 0x60;       // s32
  static constexpr u32 reappear_factor = 0x64;  // f32
  static constexpr u32 drift_factor = 0x5C;     // f32, of the air end's drift limit
  static constexpr u32 landing_lag = 0x6C;      // f32, of the special fall and landing
  // Lands on landing frames not above the count.
  static constexpr bool nan_landing_lands = false;
  static constexpr u32 kGroundTravel = 350, kAirTravel = 353, kGroundEnd = 351, kAirEnd = 354;
  // These addresses must match the kPorts rows that bind the same templates: ground_start, for
  // example, is 8013A058, which is registered as tt::ground_start<Travel>.
  static constexpr u32 ground_start = at::ftQr_SpecialHi_8013A058;
  static constexpr u32 air_start = at::ftQr_SpecialHi_8013A244;
  static constexpr u32 to_air_travel = at::ftQr_SpecialHi_80139F6C;
  static constexpr u32 to_ground_travel = at::ftQr_SpecialHi_80139FE8;
  static constexpr u32 ground_end = at::ftQr_SpecialHi_8013A6A8;
  static constexpr u32 air_end = at::ftQr_SpecialHi_8013A764;
  // The air collision template is given Travel alone, so its own address has to come from here;
  // the ground one takes its address as a second argument.
  static constexpr u32 air_travel_coll = at::ftQr_SpecialAirHiStart_1_Coll;
  static constexpr u32 start_hook = 0;
  // The reappearance's effect method. The start hook is left at 0, as the wind-up's effect is
  // started by enter through cb_coll_pos instead.
  static constexpr u32 end_hook = at::ftQr_SpecialHi_8013979C;
};

void ftQr_SpecialHi_801396AC(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  // A one-shot callback: it starts the effect and then clears the slot it was called from. The
  // clear comes last, so nothing written to that slot during the call would remain.
  call_from<at::ftQr_SpecialHi_801396AC, at::ftQr_SpecialHi_801396E0>(cpu, {gobj});
  rt::write32(cpu, fp + f::cb_coll_pos, 0);
}

// The wind-up's effect, once, at part 0's joint; the joint's position is
// taken first but not used.
void ftQr_SpecialHi_801396E0(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftQr_SpecialHi_801396E0;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  // Guards against a second effect when the callback is armed again, as the switches between the
  // ground and air wind-up do.
  if (!state_effect::attached(cpu, fp)) {
    call_from<self, at::lb_8000B1CC>(cpu, {ft_part_entry_joint(cpu, fp, kPositionPart), 0, cpu.regs.gpr[1] + 0x10});
    // Nonzero means airborne. The choice is made when the effect starts, so a later landing keeps
    // the air effect.
    const u32 id = rt::read32(cpu, fp + f::ground_or_air) != 0 ? kAirStartEffect : kGroundStartEffect;
    state_effect::spawn<self>(cpu, {id, gobj, ft_part_entry_joint(cpu, fp, 0)});
    state_effect::mark_attached(cpu, fp);
  }
  // Outside the guard, so it also runs when the effect was already attached.
  state_effect::pause_in_hitlag(cpu, fp);
}

// The end's effect, once, at part 4's position.
void ftQr_SpecialHi_8013979C(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftQr_SpecialHi_8013979C;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  // Room for three floats in this method's 40-byte frame, bytes 0x10 to 0x1B.
  const u32 p = cpu.regs.gpr[1] + 0x10;
  // Taken on each call, before the once-only check, so that the position is ready if the effect is
  // spawned now.
  call_from<self, at::lb_8000B1CC>(cpu, {ft_part_entry_joint(cpu, fp, kPositionPart), 0, p});
  // The spawn gets the address of a position instead of a joint, as the wind-up's does. That
  // address points into this frame, so the lambda has to run before the method returns.
  state_effect::accessory_once(cpu, fp, [&] { state_effect::spawn<self>(cpu, {kEndEffect, gobj, p}); });
}

// The wind-up from its first frame, a pull on the dynamic bones at part 4,
// and the wind-up's effect at the next frame callback.
template <u32 Self, u32 State, u32 Frame, bool Air>
void enter(Cpu& cpu, u32 gobj) {
  // One body serves both entries; Self, State and Frame give each its address, first state and
  // stack size. The position below ends at byte 0x33, so Frame must be at least 0x34 bytes; the 56
  // and 64 in use both fit.
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 fp0 = gobj_user_data(cpu, gobj);
  if constexpr (Air) {
    const u32 sa = ft_special_attrs(cpu, fp0);
    // In the air, part of the momentum is kept: a horizontal speed of 2.0 with a divisor of 4.0
    // leaves 0.5. On the ground all of it is dropped instead.
    store_f32(cpu, fp0 + f::self_vel, ppc::fdivs(f32_at(cpu, fp0 + f::self_vel), f32_at(cpu, sa + air_divisor_x)));
    store_f32(cpu, fp0 + f::self_vel + 4,
              ppc::fdivs(f32_at(cpu, fp0 + f::self_vel + 4), f32_at(cpu, sa + air_divisor_y)));
  } else {
    // The ground velocity is held apart from the two self velocities, so all three must be cleared
    // to bring the fighter to rest.
    store_f32(cpu, fp0 + f::ground_vel, 0.0);
    store_f32(cpu, fp0 + f::self_vel + 4, 0.0);
    store_f32(cpu, fp0 + f::self_vel, 0.0);
  }
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
  // Fetched again after the state change instead of reusing fp0.
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + f::script_var0, 0);
  // Starts the shared travel code's count from 0, so frames from an earlier teleport do not carry
  // over.
  rt::write32(cpu, fp + tt::air_frames, 0);
  if constexpr (!Air) rt::write8(cpu, cpu.regs.gpr[1] + 0x24, 0);
  const u32 p = cpu.regs.gpr[1] + 0x28;
  // Fills p with the position of part 4, which is the centre handed to the bone pull below.
  call_from<Self, at::lb_8000B1CC>(cpu, {ft_part_joint<Self>(cpu, fp, kPositionPart), 0, p});
  // Rounded to single first, so the later steps work from the same single-precision value.
  const f64 pi = ppc::to_single(3.1415927);
  // The three float arguments go in f1 to f3. They are loaded after the position call because a
  // callee may overwrite those registers under the PowerPC convention.
  set_fpr(cpu.regs, 1, 1.5);
  set_fpr(cpu.regs, 2, ppc::to_single(0.02));
  // Turns 60 degrees into radians: 60.0 times pi is about 188.4956, and divided by 180.0 gives
  // about 1.0472. The product is rounded before the division, so folding the two steps into one
  // could change the last bit.
  set_fpr(cpu.regs, 3, ppc::fdivs(ppc::fmuls(60.0, pi), 180.0));
  call_from<Self, at::lb_800119DC>(cpu, {p, kRequestCount});
  // Armed after the state change. The wind-up's two switch rows in kPorts name the same callback,
  // so a change between ground and air before it has run still starts the effect.
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftQr_SpecialHi_801396AC);
}

// The air wind-up falls with its own gravity, the two values passed through
// the frame.
void ftQr_SpecialAirHiStart_0_Phys(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftQr_SpecialAirHiStart_0_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = ft_special_attrs(cpu, fp);
  // Two floats in this method's own frame, written and then read back; the values that reach f1
  // and f2 are the attributes unchanged.
  const u32 slots = cpu.regs.gpr[1] + 8;
  store_f32(cpu, slots, f32_at(cpu, sa + start_gravity));
  store_f32(cpu, slots + 4, f32_at(cpu, sa + start_fall_speed));
  set_fpr(cpu.regs, 1, f32_at(cpu, slots));
  set_fpr(cpu.regs, 2, f32_at(cpu, slots + 4));
  // The fall takes its gravity and fall speed from f1 and f2, so no other call may come between
  // loading them and this one. The air deceleration follows and is given the record alone.
  call_from<self, at::ftCommon_Fall>(cpu, {fp});
  call_from<self, at::ftCommon_CalcSelfAccel_DeaccelAir>(cpu, {fp});
}

void ftQr_SpecialAirHiStart_0_Coll(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftQr_SpecialAirHiStart_0_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // The facing sign tells the helper which way the fighter looks for a ledge, and the lambda is
  // its landing step, switching to the ground wind-up. It captures by reference, so it is only
  // valid during this call.
  sm::land_or_catch_ledge<self>(cpu, gobj, ft_facing_sign(cpu, gobj_user_data(cpu, gobj)),
                                [&] { call_from<self, at::ftQr_SpecialHi_80139BB0>(cpu, {gobj}); });
}

namespace be = body_entry;
namespace kt = keep_frame_twin_switch;

// The path of the move can be read from these rows. When a wind-up's animation ends, 8013A058 or
// 8013A244 starts the travel; travel_anim then leads to 8013A6A8 or 8013A764 for the reappearance,
// whose own animation rows leave the move. The air travel's physics row is empty, so no gravity is
// applied there and the velocity set at its start is not altered by that step. A reappearance that
// loses the ground goes through 8013A648 to the air end.
constexpr Port kPorts[] = {
    {at::ftQr_SpecialHi_801396AC, be::r3<ftQr_SpecialHi_801396AC>, rk::none},
    {at::ftQr_SpecialHi_801396E0, be::r3<ftQr_SpecialHi_801396E0>, rk::none},
    {at::ftQr_SpecialHi_8013979C, be::r3<ftQr_SpecialHi_8013979C>, rk::none},
    {at::ftQr_SpecialHi_Enter, be::r3<enter<at::ftQr_SpecialHi_Enter, kGroundStart, 56, false>>, rk::none},
    {at::ftQr_SpecialAirHi_Enter, be::r3<enter<at::ftQr_SpecialAirHi_Enter, kAirStart, 64, true>>, rk::none},
    {at::ftQr_SpecialHiStart_0_Anim, sc::on_animation_end<at::ftQr_SpecialHiStart_0_Anim, at::ftQr_SpecialHi_8013A058>,
     rk::none},
    {at::ftQr_SpecialAirHiStart_0_Anim,
     sc::on_animation_end<at::ftQr_SpecialAirHiStart_0_Anim, at::ftQr_SpecialHi_8013A244>, rk::none},
    {at::ftQr_SpecialHiStart_0_IASA, rt::empty_port, rk::none},
    {at::ftQr_SpecialAirHiStart_0_IASA, rt::empty_port, rk::none},
    {at::ftQr_SpecialHiStart_0_Phys, sc::forward<at::ftQr_SpecialHiStart_0_Phys, at::ft_80084F3C>, rk::none},
    {at::ftQr_SpecialAirHiStart_0_Phys, be::r3<ftQr_SpecialAirHiStart_0_Phys>, rk::none},
    {at::ftQr_SpecialHiStart_0_Coll,
     sm::when_false<at::ftQr_SpecialHiStart_0_Coll, at::ft_80082708, at::ftQr_SpecialHi_80139B44>, rk::none},
    {at::ftQr_SpecialAirHiStart_0_Coll, be::r3<ftQr_SpecialAirHiStart_0_Coll>, rk::none},
    {at::ftQr_SpecialHi_80139B44,
     kt::enter_air<at::ftQr_SpecialHi_80139B44, kAirStart, tt::kSwitchFlags, at::ftQr_SpecialHi_801396AC>, rk::none},
    {at::ftQr_SpecialHi_80139BB0,
     kt::enter_ground<at::ftQr_SpecialHi_80139BB0, kGroundStart, tt::kSwitchFlags, at::ftQr_SpecialHi_801396AC>,
     rk::none},
    {at::ftQr_SpecialHiStart_1_Anim,
     be::r3<tt::travel_anim<at::ftQr_SpecialHiStart_1_Anim, at::ftQr_SpecialHi_8013A6A8>>, rk::none},
    {at::ftQr_SpecialAirHiStart_1_Anim,
     be::r3<tt::travel_anim<at::ftQr_SpecialAirHiStart_1_Anim, at::ftQr_SpecialHi_8013A764>>, rk::none},
    {at::ftQr_SpecialHiStart_1_IASA, rt::empty_port, rk::none},
    {at::ftQr_SpecialAirHiStart_1_IASA, rt::empty_port, rk::none},
    {at::ftQr_SpecialHiStart_1_Phys,
     sc::forward<at::ftQr_SpecialHiStart_1_Phys, at::ftCommon_SetSelfMovementFromGroundedMovement>, rk::none},
    {at::ftQr_SpecialAirHiStart_1_Phys, rt::empty_port, rk::none},
    {at::ftQr_SpecialHiStart_1_Coll, be::r3<tt::ground_travel_coll<Travel, at::ftQr_SpecialHiStart_1_Coll>>, rk::none},
    {at::ftQr_SpecialAirHiStart_1_Coll, be::r3<tt::air_travel_coll<Travel>>, rk::none},
    {at::ftQr_SpecialHi_80139F6C, be::r3<tt::to_air_travel<Travel>>, rk::none},
    {at::ftQr_SpecialHi_80139FE8, be::r3<tt::to_ground_travel<Travel>>, rk::none},
    {at::ftQr_SpecialHi_8013A058, be::r3<tt::ground_start<Travel>>, rk::none},
    {at::ftQr_SpecialHi_8013A244, be::r3<tt::air_start<Travel>>, rk::none},
    {at::ftQr_SpecialHi_Anim, tt::end_anim<at::ftQr_SpecialHi_Anim>, rk::none},
    {at::ftQr_SpecialAirHi_Anim,
     sm::special_fall_at_end<at::ftQr_SpecialAirHi_Anim, 32, 1, 0, 1, fall_drift, Travel::landing_lag>, rk::none},
    {at::ftQr_SpecialHi_IASA, rt::empty_port, rk::none},
    {at::ftQr_SpecialAirHi_IASA, rt::empty_port, rk::none},
    {at::ftQr_SpecialHi_Phys, sc::forward<at::ftQr_SpecialHi_Phys, at::ft_80084F3C>, rk::none},
    {at::ftQr_SpecialAirHi_Phys, tt::end_air_phys<Travel, at::ftQr_SpecialAirHi_Phys>, rk::none},
    {at::ftQr_SpecialHi_Coll, sm::when_false<at::ftQr_SpecialHi_Coll, at::ft_800827A0, at::ftQr_SpecialHi_8013A648>,
     rk::none},
    {at::ftQr_SpecialAirHi_Coll, tt::end_air_coll<Travel, at::ftQr_SpecialAirHi_Coll>, rk::none},
    {at::ftQr_SpecialHi_8013A648, kt::enter_air<kBody, Travel::kAirEnd, kEndSwitchFlags>, rk::none},
    {at::ftQr_SpecialHi_8013A6A8, be::r3<tt::ground_end<Travel>>, rk::none},
    {at::ftQr_SpecialHi_8013A764, be::r3<tt::air_end<Travel>>, rk::none},
};
// Keeps the rows in address order at build time; the template rows are long, so an entry put in
// the wrong place is easy to miss by eye.
static_assert(ascending(kPorts));

}  // namespace

// Hands the whole table over in one call; nothing else in the unit is visible outside it.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftQuiralle_ftquirallespecialhi
