// Rovard's neutral special: a strike on the ground and in the air whose
// action script toggles the move's effect, launches the air strike along a
// stick-steered angle and picks its air physics frame by frame; the clone
// kind adds its area requests on odd frames. Ground/air switches keep the
// animation frame.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/effect_toggle.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/keep_frame_switch.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/state_callbacks.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftRovard_ftrovardspecialn {
namespace {

namespace at {
// These guest addresses serve two purposes: they key the port table at the end of the file, and
// they are passed as the Self argument that tells each outgoing call which function it comes from.
constexpr u32 ftRv_SpecialN_Enter = 0x800E2B80;
constexpr u32 ftRv_SpecialAirN_Enter = 0x800E2C00;
constexpr u32 ftRv_SpecialN_Anim = 0x800E2C80;
constexpr u32 ftRv_SpecialAirN_Anim = 0x800E2D5C;
constexpr u32 ftRv_SpecialN_IASA = 0x800E2E38;
constexpr u32 ftRv_SpecialAirN_IASA = 0x800E2E3C;
constexpr u32 ftRv_SpecialN_Phys = 0x800E2F2C;
constexpr u32 ftRv_SpecialAirN_Phys = 0x800E3018;
constexpr u32 ftRv_SpecialN_Coll = 0x800E3168;
constexpr u32 ftRv_SpecialAirN_Coll = 0x800E31F4;

constexpr u32 lb_800119DC = 0x800119DC;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 ftCommon_ClampAirDrift = 0x8007D468;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_800827A0 = 0x800827A0;
constexpr u32 ft_80084EEC = 0x80084EEC;
constexpr u32 ftLib_GetKind = 0x800872A4;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace sc = state_callbacks;
namespace sm = special_move;
namespace rk = rt::return_kind;

// Command variables: 0 the air strike's launch mark, 1 the air physics mode.
constexpr u32 launch_mark = 0x2200;
// Read afresh on each air physics step and matched against AirPhysics; a value outside that enum
// leaves the velocity alone.
constexpr u32 air_physics = 0x2204;

// Special attributes.
constexpr u32 stick_threshold = 0x00;
// Must differ from stick_threshold, because the launch angle is divided by the distance between
// the two.
constexpr u32 stick_max = 0x04;
constexpr u32 max_angle_degrees = 0x08;
constexpr u32 launch_speed = 0x0C;
constexpr u32 slow_down = 0x10;

// Motion state ids: the entries start them, and the collision callbacks swap one for the other
// when the fighter leaves or reaches the floor.
constexpr u32 kGround = 347;
constexpr u32 kAir = 348;
constexpr u32 kKeepMotion = 0x0C4C5882;
constexpr u32 kRovard = 2;
constexpr u32 kMorvath = 25;
constexpr u32 kRovardEffect = 1167;
constexpr u32 kMorvathEffect = 1291;
// Second joints of the effects: parts-table entries 57 and 78.
constexpr u32 kRovardSecondJoint = 57 * 16;
// Byte offset into the parts table, whose entries are 16 bytes long with the joint pointer in the
// first word, so entry 78 lies at 1248.
constexpr u32 kMorvathSecondJoint = 78 * 16;
constexpr u32 kAreaCount = 2;
// The literal is rounded to single precision before it is widened. Dropping the f suffix would
// change the low bits of the launch angle.
constexpr f64 kDegreesToRadians = f64(0.017453292f);

enum AirPhysics : u32 { kFall = 0, kSlowDown = 1, kDrift = 2 };

u32 attributes(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }

// Shared by the ground and air entries, which differ only in State. The command variables are
// cleared before the state change, so a launch mark left over from an earlier use cannot fire, and
// the air physics starts out as kFall.
template <u32 Self, u32 State>
void enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + air_physics, 0);
  rt::write32(cpu, fp + launch_mark, 0);
  rt::write32(cpu, fp + f::x2210, 0);
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  sm::pause_effects_in_hitlag(cpu, fp);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
}

// The clone kind's area request on odd frames 17 to 67 (2.0 up to 50, 4.0
// from 51), then the state's end when the animation has run out.
template <u32 Self, u32 End>
void strike_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x28);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Kept unsigned on purpose: the range tests below rely on wrap-around for frames under their
  // lower bound.
  const u32 n = u32(float_to_int<Self>(cpu, 0, f32_at(cpu, fp + f::anim_frame)));
  const u32 kind = call_from<Self, at::ftLib_GetKind>(cpu, {gobj});
  // The kind has already been asked for at this point, on even frames and for both kinds alike;
  // only the request itself depends on the two conditions.
  if ((n & 1) != 0 && kind == kMorvath) {
    f64 size = 0.0;
    // One unsigned comparison covers both ends of the range. Frame 15 gives 15 - 16, which wraps
    // to a huge number and fails; 17 gives 1 and 49 gives 33, which pass. In the second test 67
    // gives 16 and passes, while 69 gives 18 and fails.
    if (n - 16 < 35)
      size = 2.0;
    else if (n - 51 < 18)
      size = 4.0;
    // A size of 0.0 stands for a frame outside both ranges, where no request is made.
    if (size != 0.0) {
      // Float arguments travel in f1 to f3, apart from the integer arguments in the call's list:
      // the size twice, then 0.0.
      set_fpr(cpu.regs, 1, size);
      set_fpr(cpu.regs, 2, size);
      set_fpr(cpu.regs, 3, 0.0);
      call_from<Self, at::lb_800119DC>(cpu, {fp + f::cur_pos, kAreaCount});
    }
  }
  // Comes after the area request, so the last frame can still make one. End is ft_8008A2BC for the
  // ground state and ftCo_Fall_Enter for the air state.
  if (sc::animation_ended<Self>(cpu, gobj)) call_from<Self, End>(cpu, {gobj});
}

// The air strike's launch on the script's mark: the launch speed along the
// facing, turned up or down by the stick between the threshold and the
// maximum, linearly up to the largest angle.
void ftRv_SpecialAirN_IASA(Cpu& cpu) {
  constexpr u32 self = at::ftRv_SpecialAirN_IASA;
  rt::Frame frame = rt::frame_enter(cpu, 0x38);
  auto& r = cpu.regs;
  const u32 fp = gobj_user_data(cpu, r.gpr[3]);
  // Without a mark the velocity is left untouched, which is the case on every frame but the one
  // where the mark is found set.
  if (rt::read32(cpu, fp + launch_mark) == 0) return;
  // Cleared at once so that one mark gives one launch; otherwise the velocity would be set again
  // on each following frame.
  rt::write32(cpu, fp + launch_mark, 0);
  const u32 sa = attributes(cpu, fp);
  const f64 y = f32_at(cpu, fp + f::lstick_y);
  // The sign is set aside and the clamping is done on the magnitude, so up and down share the same
  // threshold and maximum.
  const bool down = fcmp_less(r, y, 0.0);
  const f64 a = down ? ppc::fneg(y) : y;
  const f64 top = f32_at(cpu, sa + stick_max);
  const f64 threshold = f32_at(cpu, sa + stick_threshold);
  // With a threshold of 0.25, a maximum of 0.75 and a largest angle of 20, a stick at -0.5 gives m
  // = 0.5, d = 0.25 and t = -0.25, hence -0.25 * 20 / 0.5 = -10 degrees. A stick at 1.0 is capped
  // to 0.75 and gives the full 20.
  const f64 m = fcmp_less(r, top, a) ? top : a;
  const f64 d = ppc::fsubs(m, threshold);
  // Below the threshold the difference is negative and becomes 0.0, so a slight tilt launches the
  // fighter level.
  f64 t = fcmp_less(r, d, 0.0) ? 0.0 : d;
  if (down) t = ppc::fneg(t);
  // Multiplied first, then divided, with each step rounded to single precision. Regrouping the
  // terms could change the last bits of the result.
  const f64 share = ppc::fdivs(ppc::fmuls(t, f32_at(cpu, sa + max_angle_degrees)), ppc::fsubs(top, threshold));
  const f64 angle = ppc::fmuls(kDegreesToRadians, share);
  set_fpr(r, 1, angle);
  call_from<self, at::sinf>(cpu);
  store_f32(cpu, fp + f::self_vel + 4, ppc::fmuls(f32_at(cpu, sa + launch_speed), r.fpr[1].ps0));
  // The angle has to be loaded again, because f1 carries both the argument and the result and now
  // holds the sine.
  set_fpr(r, 1, angle);
  call_from<self, at::cosf>(cpu);
  // Only the horizontal part takes the facing, so turning round mirrors the launch without
  // swapping up and down.
  store_f32(cpu, fp + f::self_vel,
            ppc::fmuls(f32_at(cpu, sa + launch_speed), ppc::fmuls(f32_at(cpu, fp + f::facing_dir), r.fpr[1].ps0)));
}

// The move's effect: Rovard's and the clone kind's own, each with the root
// joint and a second joint of its own.
template <u32 Self>
void toggle_strike_effect(Cpu& cpu, u32 gobj, u32 fp) {
  // The spawn is handed over as a callback, and toggle_effect decides when it runs. A kind other
  // than the two tested here spawns nothing.
  toggle_effect<Self>(cpu, gobj, fp, [&] {
    const u32 kind = call_from<Self, at::ftLib_GetKind>(cpu, {gobj});
    const u32 parts = rt::read32(cpu, fp + f::parts);
    if (kind == kRovard) {
      clear_float_args_flag(cpu);
      // The trailing template number tells apart several calls to the same callee within one
      // function, here 0 for Rovard and 1 for the clone kind.
      call_from<Self, at::efSync_Spawn, 0>(
          cpu, {kRovardEffect, gobj, rt::read32(cpu, parts), rt::read32(cpu, parts + kRovardSecondJoint)});
    } else if (kind == kMorvath) {
      clear_float_args_flag(cpu);
      call_from<Self, at::efSync_Spawn, 1>(
          cpu, {kMorvathEffect, gobj, rt::read32(cpu, parts), rt::read32(cpu, parts + kMorvathSecondJoint)});
    }
  });
}

// The effect toggle comes before the physics call, in the same order as in the air version.
void ftRv_SpecialN_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftRv_SpecialN_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 gobj = cpu.regs.gpr[3];
  toggle_strike_effect<self>(cpu, gobj, gobj_user_data(cpu, gobj));
  call_from<self, c::ft_80084FA8>(cpu, {gobj});
}

void ftRv_SpecialAirN_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftRv_SpecialAirN_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 0x30);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  toggle_strike_effect<self>(cpu, gobj, fp);
  // Read after the toggle and on every step, so the script can change the mode in the middle of
  // the move.
  switch (rt::read32(cpu, fp + air_physics)) {
    case kFall: call_from<self, at::ft_80084EEC>(cpu, {gobj}); break;
    // The factor is applied again on every step, so the speed shrinks geometrically: with 0.5, a
    // speed of 2.0 becomes 1.0, then 0.5. Both axes use the same factor, which keeps the direction
    // of flight.
    case kSlowDown: {
      const u32 sa = attributes(cpu, fp);
      for (const u32 axis : {4u, 0u})
        store_f32(cpu, fp + f::self_vel + axis,
                  ppc::fmuls(f32_at(cpu, fp + f::self_vel + axis), f32_at(cpu, sa + slow_down)));
      break;
    }
    case kDrift: call_from<self, c::ft_80084DB0>(cpu, {gobj}); break;
    default: break;
  }
}

void ftRv_SpecialN_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftRv_SpecialN_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  const u32 gobj = cpu.regs.gpr[3];
  // A nonzero result means the fighter still has floor under it and nothing changes.
  if (call_from<self, at::ft_800827A0>(cpu, {gobj}) != 0) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  ft_enter_air_keep_frame(cpu, gobj, fp, kAir, kKeepMotion);
  // Follows the state switch just as it does in enter, so the new state gets the hitlag pause as
  // well.
  sm::pause_effects_in_hitlag(cpu, fp);
  call_from<self, at::ftCommon_ClampAirDrift>(cpu, {fp});
}

void ftRv_SpecialAirN_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftRv_SpecialAirN_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  const u32 gobj = cpu.regs.gpr[3];
  // The mirror image of the ground check: here zero means no floor was reached, and the air state
  // goes on.
  if (call_from<self, at::ft_80081D0C>(cpu, {gobj}) == 0) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  ft_enter_ground_keep_frame(cpu, gobj, fp, kGround, kKeepMotion);
  sm::pause_effects_in_hitlag(cpu, fp);
}

// Ties each guest address to its host function. The ground and air versions of enter and
// strike_anim are separate instances of one template, and the ground strike has no interrupt step.
constexpr game::Port kPorts[] = {
    {at::ftRv_SpecialN_Enter, enter<at::ftRv_SpecialN_Enter, kGround>, rk::none},
    {at::ftRv_SpecialAirN_Enter, enter<at::ftRv_SpecialAirN_Enter, kAir>, rk::none},
    {at::ftRv_SpecialN_Anim, strike_anim<at::ftRv_SpecialN_Anim, c::ft_8008A2BC>, rk::none},
    {at::ftRv_SpecialAirN_Anim, strike_anim<at::ftRv_SpecialAirN_Anim, c::ftCo_Fall_Enter>, rk::none},
    {at::ftRv_SpecialN_IASA, rt::empty_port, rk::none},
    {at::ftRv_SpecialAirN_IASA, ftRv_SpecialAirN_IASA, rk::none},
    {at::ftRv_SpecialN_Phys, ftRv_SpecialN_Phys, rk::none},
    {at::ftRv_SpecialAirN_Phys, ftRv_SpecialAirN_Phys, rk::none},
    {at::ftRv_SpecialN_Coll, ftRv_SpecialN_Coll, rk::none},
    {at::ftRv_SpecialAirN_Coll, ftRv_SpecialAirN_Coll, rk::none},
};
// Breaks the build when an entry is added out of address order.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftRovard_ftrovardspecialn
