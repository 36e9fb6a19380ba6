/*
 * Moves and draws a beam whose heading and speed live in its item record. Velocity is a derived
 * value: animate rebuilds it from angle and speed on each run, then poses and stretches the model
 * to match. A bounce or reflection therefore has to change the stored angle, as a change to
 * velocity alone would be overwritten by the next animate. Both also restart the stored length,
 * which animate grows again.
 */
#include "game/shared/straight_beam.h"

#include "game/guest_data.h"
#include "game/records/item.h"
#include "game/shared/angle_wrap.h"
#include "game/shared/float_compare.h"
#include "game/shared/float_result_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_kind_attrs.h"
#include "rt/bytes.h"
#include "rt/frame.h"

namespace korv::game::straight_beam {
namespace {

namespace at {
constexpr u32 lbVector_Mirror = 0x8000DC6C;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 it_80273130 = 0x80273130;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
}  // namespace at

constexpr u32 kAnimateFrame = 0x30;
constexpr u32 kBounceFrame = 0x20;
// Below this the drawn length restarts (the single 1e-5 as a double).
constexpr f64 kShortestLength = 9.999999747378752e-06;

}  // namespace

void animate(rt::Cpu& cpu, const BeamKind& kind) {
  const rt::Frame frame = rt::frame_enter(cpu, kAnimateFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  const u32 joint = gobj_object(cpu, gobj);
  const f64 cosine = call_float_function(cpu, at::cosf, {f32_at(cpu, ip + var::angle)});
  store_f32(cpu, ip + item::vel, ppc::fmuls(f32_at(cpu, ip + var::speed), cosine));
  const f64 sine = call_float_function(cpu, at::sinf, {f32_at(cpu, ip + var::angle)});
  store_f32(cpu, ip + item::vel + 4, ppc::fmuls(f32_at(cpu, ip + var::speed), sine));
  store_f32(cpu, ip + item::vel + 8, 0.0);
  // A velocity x of exactly 0.0, as well as a negative one, gives facing -1.
  store_f32(cpu, ip + item::facing, fcmp_greater(cpu.regs, f32_at(cpu, ip + item::vel), 0.0) ? 1.0 : -1.0);

  const f64 facing = f32_at(cpu, ip + item::facing);
  jobj_set_rotation_y<kBody, 0, 0>(cpu, kind.texts, joint, ppc::frsp(ppc::fmul(ppc::fdiv(kPi, 2.0), facing)));
  const f64 vx = f32_at(cpu, ip + item::vel);
  // x becomes minus the magnitude of vx for either facing, so one formula serves both. Angles pi/4
  // and 3pi/4 both give atan2f a result of 3pi/4, and adding pi makes the rotation 7pi/4, a tilt
  // of -pi/4.
  const f64 x = fcmp_equal(cpu.regs, f32_at(cpu, ip + item::facing), 1.0) ? ppc::fneg(vx) : vx;
  const f64 heading = call_float_function(cpu, at::atan2f, {f32_at(cpu, ip + item::vel + 4), x});
  jobj_set_rotation_x<kBody, 1, 2>(cpu, kind.texts, joint, ppc::frsp(ppc::fadd(kPi, heading)));

  const f64 speed = f32_at(cpu, ip + var::speed);
  // Length grows by the magnitude of speed, so a negative speed still lengthens the beam: -6 with
  // a divisor of 3 adds 2.
  const f64 distance = fcmp_less(cpu.regs, speed, 0.0) ? ppc::fneg(speed) : speed;
  store_f32(cpu, ip + var::length,
            ppc::fadds(f32_at(cpu, ip + var::length), ppc::fdivs(distance, kind.length_divisor)));
  const f64 longest = f32_at(cpu, attrs + kind.max_length);
  // The cap comes before the lower limit, so the Z scale set below is never left near zero.
  if (fcmp_greater(cpu.regs, f32_at(cpu, ip + var::length), longest)) store_f32(cpu, ip + var::length, longest);
  if (fcmp_less(cpu.regs, f32_at(cpu, ip + var::length), kShortestLength))
    store_f32(cpu, ip + var::length, kRestartLength);
  jobj_set_scale_z<kBody, 2, 4>(cpu, kind.texts, joint, f32_at(cpu, ip + var::length));

  call_from<kBody, at::it_80273130>(cpu, {gobj});
}

void record_position(rt::Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  rt::guest_memmove(cpu, ip + var::prev_pos, ip + item::pos, 12);
}

void shield_bounced(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kBounceFrame);
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  call_from<kBody, at::lbVector_Mirror>(cpu, {ip + item::vel, ip + item::bounce_dir});
  store_f32(cpu, ip + var::length, kRestartLength);
  const f64 heading =
      call_float_function(cpu, at::atan2f, {f32_at(cpu, ip + item::vel + 4), f32_at(cpu, ip + item::vel)});
  // The angle must follow the mirrored velocity. atan2f can return a negative angle, -pi/2 for
  // straight down, hence the wrap that follows.
  store_f32(cpu, ip + var::angle, heading);
  wrap_angle_slot_positive(cpu, ip + var::angle);
  cpu.regs.gpr[3] = 0;
}

void end_reflection(rt::Cpu& cpu, const BeamKind& kind, u32 ip, u32 joint) {
  store_f32(cpu, ip + var::length, kRestartLength);
  // The reflect callbacks' turn of the rotation y comes first in their code.
  jobj_set_scale_z<kBody, 1, 2>(cpu, kind.texts, joint, kRestartLength);
  // Half a turn negates both cosine and sine, so the next animate reverses the velocity without it
  // being written here.
  store_f32(cpu, ip + var::angle, ppc::frsp(ppc::fadd(f32_at(cpu, ip + var::angle), kPi)));
  wrap_angle_slot_positive(cpu, ip + var::angle);
  cpu.regs.gpr[3] = 0;
}

}  // namespace korv::game::straight_beam
