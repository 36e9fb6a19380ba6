/*
 * Steers an item by one stored angle in its guest record. On contact update_angle bends that
 * angle, velocity_from_angle turns it and the speed into a velocity and a unit direction, and
 * reflected gives it a half turn. The direction velocity_from_angle writes is what the next
 * update_angle compares with the normal, and a bent angle changes no motion until
 * velocity_from_angle runs again.
 */
#include "game/shared/flame_beam_steps.h"

#include "game/guest_data.h"
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/angle_wrap.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/word_copy.h"

namespace korv::game::flame_beam {
namespace {

namespace at {
constexpr u32 lbVector_Normalize = 0x8000D2EC;
constexpr u32 lbVector_Angle = 0x8000D620;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
}  // namespace at

constexpr u32 kTurnFrame = 40;
constexpr u32 kVelocityFrame = 32;
constexpr u32 kTurnSlot = 8;  // the angle between normal and travel, from r1
// The share of the angle to turn by while the beam already leaves the
// surfaces: the single 0.02 (0x3CA3D70A).
constexpr f64 kLeavingShare = 0.019999999552965164;
constexpr f64 kRunningInShare = 0.5;

// atan2f (x, y) of a vector's first two components: its angle from +y.
f64 angle_from_up(rt::Cpu& cpu, u32 vector, u32 site) {
  // With x passed first, (0, 1) gives 0 and (1, 0) gives pi/2.
  call_with_floats(cpu, at::atan2f, {}, {f32_at(cpu, vector), f32_at(cpu, vector + 4)}, site);
  return cpu.regs.fpr[1].ps0;
}

f64 call_of_angle(rt::Cpu& cpu, u32 target, f64 angle) {
  call_with_floats(cpu, target, {}, {angle});
  return cpu.regs.fpr[1].ps0;
}

}  // namespace

void wrap_travel_angle(rt::Cpu& cpu, u32 ip) { wrap_angle_slot(cpu, ip + travel_angle); }

void update_angle(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kTurnFrame);
  if (cpu.regs.gpr[4] == 0) return;
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const f64 normal_angle = angle_from_up(cpu, ip + surface_normal, 0);
  const f64 travel = angle_from_up(cpu, ip + travel_dir, 1);
  // The difference is wrapped upper bound first, unlike the travel angle.
  const u32 slot = cpu.regs.gpr[1] + kTurnSlot;
  store_f32(cpu, slot, ppc::fsubs(travel, normal_angle));
  // Two atan2f results can differ by up to 2 pi: travel 3.0 and normal -3.0 give 6.0, which
  // becomes about -0.28, the short way round.
  step_angle_slot(
      cpu, slot, [&](f64 v) { return fcmp_greater(cpu.regs, v, kAnglePi); },
      [](f64 v) { return ppc::fsub(v, kAngleTwoPi); });
  step_angle_slot(
      cpu, slot, [&](f64 v) { return fcmp_less(cpu.regs, v, -kAnglePi); },
      [](f64 v) { return ppc::fadd(v, kAngleTwoPi); });
  const f64 d = f32_at(cpu, slot);
  f64 delta = 0.0;
  if (!fcmp_equal(cpu.regs, d, 0.0)) {
    call_from<kBody, at::lbVector_Angle>(cpu, {ip + surface_normal, ip + travel_dir});
    const f64 g = cpu.regs.fpr[1].ps0;
    const f64 m = ppc::fabs(d);
    // A difference of pi/4 gives 0.02 * 0.25 = 0.005 of the angle g, one of 3 pi/4 gives 0.5 *
    // 0.75 = 0.375 of it; exactly pi/2 already takes the larger share.
    const f64 share = fcmp_less(cpu.regs, m, ppc::fdiv(kAnglePi, 2.0)) ? kLeavingShare : kRunningInShare;
    const f64 f = ppc::frsp(ppc::fmul(share, ppc::fdiv(m, kAnglePi)));
    delta = fcmp_less(cpu.regs, d, 0.0) ? ppc::fmuls(g, ppc::fneg(f)) : ppc::fmuls(g, f);
  }
  // delta has the sign of travel minus normal, so subtracting it moves the angle towards the
  // normal from either side.
  store_f32(cpu, ip + travel_angle, ppc::fsubs(f32_at(cpu, ip + travel_angle), delta));
  wrap_travel_angle(cpu, ip);
}

void velocity_from_angle(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kVelocityFrame);
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  copy_words(cpu, ip + last_pos, ip + item::pos, 12);
  // Measured from up, the angle takes its sine for x and its cosine for y: speed 2 at angle 0
  // gives (0, 2).
  const f64 s = call_of_angle(cpu, at::sinf, f32_at(cpu, ip + travel_angle));
  const f64 vx = ppc::fmuls(f32_at(cpu, ip + travel_speed), s);
  store_f32(cpu, ip + item::vel, vx);
  store_f32(cpu, ip + travel_dir, vx);
  const f64 c = call_of_angle(cpu, at::cosf, f32_at(cpu, ip + travel_angle));
  const f64 vy = ppc::fmuls(f32_at(cpu, ip + travel_speed), c);
  store_f32(cpu, ip + item::vel + 4, vy);
  store_f32(cpu, ip + travel_dir + 4, vy);
  store_f32(cpu, ip + item::vel + 8, 0.0);
  store_f32(cpu, ip + travel_dir + 8, 0.0);
  // Normalised in place, so all three components must be stored first; the velocity keeps its full
  // length.
  call_from<kBody, at::lbVector_Normalize>(cpu, {ip + travel_dir});
}

void reflected(rt::Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // Adding pi can leave the range, so the wrap must follow: 1.0 becomes 4.14, then about -2.14.
  store_f32(cpu, ip + travel_angle, ppc::frsp(ppc::fadd(f32_at(cpu, ip + travel_angle), kAnglePi)));
  wrap_travel_angle(cpu, ip);
  // Negating x and y matches the half turn at once; travel_dir keeps the old direction until
  // velocity_from_angle runs.
  for (const u32 field : {item::facing, item::vel, item::vel + 4})
    store_f32(cpu, ip + field, ppc::fneg(f32_at(cpu, ip + field)));
  cpu.regs.gpr[3] = 0;
}

}  // namespace korv::game::flame_beam
