// The half turn a fighter makes during its hit-lag after a turning hit: the
// two starts (after a hit, and on the shield) arm the turn timer, stretch
// the hit-lag to cover it and give the knockback velocity; the per-frame
// step turns one bone by the elapsed share of a half turn and, at the end,
// flips the facing and resets the rotations.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/float_compare.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0C35 {
namespace {

namespace at {
constexpr u32 ftCo_800C3598 = 0x800C3598;
constexpr u32 ftCo_800C36DC = 0x800C36DC;
constexpr u32 ftCo_800C37A0 = 0x800C37A0;

constexpr u32 Fighter_UnkRecursiveFunc_8006D044 = 0x8006D044;
constexpr u32 ftParts_GetBoneIndex = 0x8007500C;
constexpr u32 ftPartSetRotY = 0x80075AF0;
constexpr u32 ftCommon_800804FC = 0x800804FC;
constexpr u32 ftCo_Damage_CalcAngle = 0x8008D7F0;
constexpr u32 ftCo_Damage_CalcVel = 0x8008DC0C;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
}  // namespace at

namespace f = fighter;

constexpr u32 turn_timer = f::item_guard_word;  // s32 frames left, 0 for no turn
// Guest function pointer, called with the fighter's object once the turn is over; 0 means that
// there is none.
constexpr u32 turn_end_callback = f::x21F8;
constexpr FlagBit turning = f::item_drop_guard_b;  // +0x2220 0x08

// ftCommonData
constexpr u32 turn_frames = 0x648;  // s32
// These factors alone set the speed of the push. The strength of the hit enters only through the
// angle, and on the shield not at all.
constexpr u32 air_speed_factor = 0x64C;
constexpr u32 ground_speed_factor = 0x650;
constexpr u32 guard_speed_factor = 0x654;

constexpr f64 kPi = 3.141592653589793;
// A part number that ftParts_GetBoneIndex translates for each fighter, not an index into the parts
// table.
constexpr u32 kTurningBone = 1;
constexpr JointHeaderTexts kJointTexts{0x804D3C38, 0x804D3C40, 0x803C6CA8};
constexpr u32 kRotYLine = 660;

template <u32 Self>
void arm_turn(Cpu& cpu, u32 gobj, u32 fp) {
  const u32 timer = fp + turn_timer;
  rt::write32(cpu, timer, ft_common_word(cpu, turn_frames));
  rt::write32(cpu, timer, rt::read32(cpu, timer));
  const f64 frames = ppc::frsp(int_to_float<Self>(cpu, 0, rt::read32(cpu, timer), true));
  // The hit-lag is only ever lengthened: with a turn of 12 frames, a hit-lag of 8 becomes 12 and
  // one of 20 stays 20.
  if (fcmp_greater(cpu.regs, frames, f32_at(cpu, fp + f::hitlag_frames)))
    store_f32(cpu, fp + f::hitlag_frames, ppc::frsp(int_to_float<Self>(cpu, 1, rt::read32(cpu, timer), true)));
  set_flag(cpu, fp, turning, true);
  call_from<Self, at::Fighter_UnkRecursiveFunc_8006D044>(cpu, {gobj});
}

// The knockback along the floor at the ground speed just stored (stored
// again first, as the guest does); K numbers the velocity call in Self.
template <u32 Self, u32 K = rt::kSoleSite>
void knockback_along_floor(Cpu& cpu, u32 fp, f64 ground_speed) {
  const u32 speed = fp + f::ground_kb_vel;
  store_f32(cpu, speed, ground_speed);
  store_f32(cpu, speed, f32_at(cpu, speed));
  const u32 normal = fp + f::coll_floor_normal;
  // The floor normal (nx, ny) turned by a quarter gives the direction along the floor, (ny, -nx).
  // For a normal of (-0.6, 0.8) and a speed of 10 the velocity is (8, 6), which climbs the slope;
  // on a flat floor (0, 1) all of the speed is horizontal.
  set_fpr(cpu.regs, 1, ppc::fmuls(f32_at(cpu, normal + 4), f32_at(cpu, speed)));
  set_fpr(cpu.regs, 2, ppc::fmuls(ppc::fneg(f32_at(cpu, normal)), f32_at(cpu, speed)));
  call_from<Self, at::ftCo_Damage_CalcVel, K>(cpu, {fp});
}

// Has to be read right after the call, before another argument or result takes f1.
f64 f1_result(Cpu& cpu) { return cpu.regs.fpr[1].ps0; }

// The start after a hit. The angle comes from the hit's knockback, the speed from the air or
// ground factor, and the side from damage_direction. In the air both components are used; on the
// ground the horizontal one becomes the speed along the floor and the sine part is dropped.
void ftCo_800C3598(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C3598;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  arm_turn<self>(cpu, gobj, fp);
  const f64 factor =
      ft_common_f32(cpu, rt::read32(cpu, fp + f::ground_or_air) == 1 ? air_speed_factor : ground_speed_factor);
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::hit_knockback));
  call_from<self, at::ftCo_Damage_CalcAngle>(cpu, {fp});
  const f64 angle = f1_result(cpu);
  call_from<self, at::cosf>(cpu);
  f64 x = ppc::fmuls(factor, f1_result(cpu));
  // cosf took the angle straight from f1, where ftCo_Damage_CalcAngle left it, and then put its
  // result there, so sinf needs the angle set again.
  set_fpr(cpu.regs, 1, angle);
  call_from<self, at::sinf>(cpu);
  const f64 y = ppc::fmuls(factor, f1_result(cpu));
  if (rt::read32(cpu, fp + f::ground_or_air) == 1) {
    x = ppc::fmuls(x, f32_at(cpu, fp + f::damage_direction));
    set_fpr(cpu.regs, 1, x);
    set_fpr(cpu.regs, 2, y);
    call_from<self, at::ftCo_Damage_CalcVel, 0>(cpu, {fp});
    // An airborne fighter keeps no knockback speed along the floor, so a value left from an
    // earlier hit cannot linger.
    store_f32(cpu, fp + f::ground_kb_vel, 0.0);
  } else {
    // The velocity call is site 1 here because the air branch uses site 0 for the same callee.
    knockback_along_floor<self, 1>(cpu, fp, ppc::fmuls(x, f32_at(cpu, fp + f::damage_direction)));
  }
  call_from<self, at::ftCommon_800804FC>(cpu, {fp});
}

// The start on the shield works without an angle and does not ask whether the fighter is airborne.
// The push goes against the sign of shield_hit_side: a side of 1 with a factor of 2 gives a ground
// speed of -2.
void ftCo_800C36DC(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C36DC;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  arm_turn<self>(cpu, gobj, fp);
  knockback_along_floor<self>(
      cpu, fp, ppc::fmuls(ft_common_f32(cpu, guard_speed_factor), ppc::fneg(f32_at(cpu, fp + f::shield_hit_side))));
}

// Each call with a running timer makes one step of the turn. The call that brings the timer to 0
// also finishes the turn, so the final pose is set in that same step.
void ftCo_800C37A0(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C37A0;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 timer = fp + turn_timer;
  if (rt::read32(cpu, timer) == 0) return;
  const u32 bone = call_from<self, at::ftParts_GetBoneIndex>(cpu, {fp, kTurningBone});
  // Entries of the parts table are 16 bytes long, with the joint's address at +4.
  const u32 joint = rt::read32(cpu, rt::read32(cpu, fp + f::parts) + 16 * bone + 4);
  const u32 total = ft_common_word(cpu, turn_frames);
  // The elapsed share is taken before the timer is lowered. For a turn of 10 frames the first step
  // gives an angle of 0 and the tenth 0.9 pi; the full half turn is never set on the bone, as the
  // flipped facing takes its place.
  const f64 elapsed = ppc::frsp(int_to_float<self>(cpu, 0, total - rt::read32(cpu, timer), true));
  const f64 frames = ppc::frsp(int_to_float<self>(cpu, 1, ft_common_word(cpu, turn_frames), true));
  const f64 angle = ppc::frsp(ppc::fdiv(ppc::fmul(kPi, elapsed), frames));
  rt::write32(cpu, timer, rt::read32(cpu, timer) - 1);
  set_fpr(cpu.regs, 1, angle);
  call_from<self, at::ftPartSetRotY, 0>(cpu, {fp, bone});
  set_joint_euler<self, 0, 0>(cpu, kJointTexts, joint, 1, angle, kRotYLine);
  if (rt::read32(cpu, timer) != 0) return;
  set_flag(cpu, fp, turning, false);
  const u32 facing = fp + f::facing_dir;
  store_f32(cpu, facing, ppc::fneg(f32_at(cpu, facing)));
  // This reads the facing after the flip: a fighter that faced 1 now has -1, and part 0 is set to
  // minus a quarter turn. Computed before the flip, the sign would be the opposite.
  set_fpr(cpu.regs, 1, ppc::frsp(ppc::fmul(ppc::fdiv(kPi, 2.0), f32_at(cpu, facing))));
  call_from<self, at::ftPartSetRotY, 1>(cpu, {fp, 0});
  // The facing now carries the half turn, so the bone goes back to 0; otherwise the turn would
  // show twice.
  set_fpr(cpu.regs, 1, 0.0);
  call_from<self, at::ftPartSetRotY, 2>(cpu, {fp, bone});
  set_joint_euler<self, 1, 2>(cpu, kJointTexts, joint, 1, 0.0, kRotYLine);
  if (rt::read32(cpu, fp + turn_end_callback) != 0) {
    cpu.regs.gpr[3] = gobj;
    // The callback comes last, when the timer, the flag, the facing and the rotations already show
    // the finished turn.
    call_pointer_from<self>(cpu, rt::read32(cpu, fp + turn_end_callback));
  }
}

constexpr game::Port kPorts[] = {
    {at::ftCo_800C3598, ftCo_800C3598, rt::return_kind::none},
    {at::ftCo_800C36DC, ftCo_800C36DC, rt::return_kind::none},
    {at::ftCo_800C37A0, ftCo_800C37A0, rt::return_kind::none},
};
// New entries must go in by rising guest address, or the build stops here.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0C35
