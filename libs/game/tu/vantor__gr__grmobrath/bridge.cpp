// The jungle stage's rope bridge: its set-up, the push a landing object
// gives the segment under it, and the per-frame simulation of its fifteen
// segments, their collision lines, its end joints and two swinging pairs.
#include "game/shared/conversion_slots.h"
#include "game/shared/float_call.h"
#include "game/tu/vantor__gr__grmobrath/mobrath.h"

namespace korv::game::tu::u_vantor_gr_grmobrath {
namespace {

constexpr u32 kSegments = 15;
constexpr u32 kBridgeJoint = 4;  // the bridge's collision joint

namespace segment {
constexpr u32 joint_index = 0x00, fixed = 0x02, joint = 0x04, rest = 0x08, angle = 0x0C, velocity = 0x10;
constexpr u32 height = 0x14;
constexpr u32 kSize = 24;
}  // namespace segment

inline u32 segment_at(u32 i) { return at::grMb_803E188C + segment::kSize * i; }

// The bridge's record: two swing pairs of angle, velocity and two joints,
// then the spawner's timer and last choice.
namespace bridge {
constexpr u32 pair0 = 0xC4, pair1 = 0xD4;
constexpr u32 angle = 0x0, velocity = 0x4, first_joint = 0x8, second_joint = 0xC;
constexpr u32 spawn_timer = 0xE4, last_choice = 0xE6;
}  // namespace bridge

constexpr f64 kDegToRad = 0.01745329238474369;  // single 0x3C8EFA35
constexpr f64 kDamping = 0.99;
constexpr f64 kHeightScale = 37.8;
constexpr f64 kSlopeRun = 6.0;
constexpr f64 kQuarterPi = 0.7853981633974483;
constexpr f64 kSegmentSpan = 15.0;

inline f64 rad(Cpu& cpu, u32 field) { return ppc::fmuls(kDegToRad, param_f32(cpu, field)); }
inline f64 seg_f32(Cpu& cpu, u32 i, u32 field) { return f32_at(cpu, segment_at(i) + field); }
inline void set_seg_f32(Cpu& cpu, u32 i, u32 field, f64 value) { store_f32(cpu, segment_at(i) + field, value); }
inline f64 magnitude(f64 x) { return x < 0.0 ? ppc::fneg(x) : x; }

// The value held inside +-limit: a store only when it lies outside.
inline void clamp_stored(Cpu& cpu, u32 addr, f64 limit) {
  const f64 value = f32_at(cpu, addr);
  if (value > limit)
    store_f32(cpu, addr, limit);
  else if (ppc::fneg(limit) > value)
    store_f32(cpu, addr, ppc::fneg(limit));
}

// The slope of the bridge's heights about segment a, held to the slope limit.
f64 slope(Cpu& cpu, u32 a) {
  const f64 p =
      ppc::fdivs(ppc::fsubs(seg_f32(cpu, a, segment::height), seg_f32(cpu, a - 1, segment::height)), kSlopeRun);
  const f64 q =
      ppc::fdivs(ppc::fsubs(seg_f32(cpu, a + 1, segment::height), seg_f32(cpu, a, segment::height)), kSlopeRun);
  const f64 r = ppc::frsp(ppc::fmul(kQuarterPi, ppc::fmul(0.5, ppc::fadds(p, q))));
  const f64 limit = rad(cpu, param::slope_limit);
  if (limit < r) return limit;
  if (ppc::fneg(limit) > r) return ppc::fneg(limit);
  return r;
}

// One end joint tilts with its segment; a sudden change of its slope kicks
// its swing pair. AssertK and DirtyK are the end's first sites.
template <u32 AssertK, u32 DirtyK>
void tilt_end(Cpu& cpu, u32 record, u32 end, u32 seg, u32 pair) {
  constexpr u32 F = at::grMobrath_801D7134;
  const f64 ratio = ppc::fsubs(ppc::fdivs(rad(cpu, param::end_tilt), rad(cpu, param::segment_angle_limit)), 1.0);
  const f64 tilt = ppc::fmuls(seg_f32(cpu, seg, segment::angle), ratio);
  const f64 s = slope(cpu, seg);
  const u32 joint = word(cpu, sda_address(cpu, at::grMb_804D6984) + 4 * end);
  set_joint_euler<F, DirtyK, AssertK>(cpu, kJointTexts, joint, 0, tilt, joint_line::set_rotation_x);
  const f64 before =
      get_joint_single<F, AssertK + 2>(cpu, kJointTexts, joint, tul_jobj::rotate + 8, joint_line::get_rotation_z);
  set_joint_euler<F, DirtyK + 1, AssertK + 3>(cpu, kJointTexts, joint, 2, s, joint_line::set_rotation_z);
  const f64 change = ppc::fsubs(s, before);
  if (magnitude(change) > rad(cpu, param::slope_kick))
    store_f32(cpu, record + pair + bridge::velocity, ppc::fneg(change));
}

// One swing pair's restoring step, limits and rest test.
void swing_pair(Cpu& cpu, u32 pair) {
  const u32 angle = pair + bridge::angle, velocity = pair + bridge::velocity;
  const f64 s = rad(cpu, param::swing_restore);
  const f64 a = f32_at(cpu, angle), v = f32_at(cpu, velocity);
  if (a > 0.0) {
    store_f32(cpu, velocity, ppc::fsubs(v, v > 0.0 ? s : ppc::fdivs(s, 2.0)));
  } else if (a < 0.0) {
    store_f32(cpu, velocity, ppc::fadds(v, v < 0.0 ? s : ppc::fdivs(s, 2.0)));
  }
  store_f32(cpu, angle, ppc::fadds(f32_at(cpu, angle), f32_at(cpu, velocity)));
  const f64 limit = ppc::fmuls(
      kDegToRad, ppc::fnmsubs(kDegToRad, param_f32(cpu, param::slope_limit), param_f32(cpu, param::swing_base)));
  const f64 now = f32_at(cpu, angle);
  if (limit < now) {
    store_f32(cpu, angle, limit);
    store_f32(cpu, velocity, 0.0);
  } else if (now < ppc::fneg(limit)) {
    store_f32(cpu, angle, ppc::fneg(limit));
    store_f32(cpu, velocity, 0.0);
  } else if (s > magnitude(now) && s > magnitude(f32_at(cpu, velocity))) {
    store_f32(cpu, angle, 0.0);
    store_f32(cpu, velocity, 0.0);
  }
}

// A collision line of the bridge raised by y at both ends (the K-th site).
template <u32 K>
void raise_line(Cpu& cpu, u32 line, f64 y) {
  set_f1(cpu, 0.0);
  cpu.regs.fpr[2] = {y, y};
  cpu.regs.fpr[3] = {0.0, 0.0};
  cpu.regs.fpr[4] = {y, y};
  call_args<at::grMobrath_801D7134, at::mpLib_80056758, K>(cpu, line);
}

// The K-th swing joint takes its pair's angle as rotation Z.
template <u32 K>
void turn_swing_joint(Cpu& cpu, u32 pair, u32 joint_field) {
  set_joint_euler<at::grMobrath_801D77E0, K, 2 * K>(cpu, kJointTexts, word(cpu, pair + joint_field), 2,
                                                    f32_at(cpu, pair + bridge::angle), joint_line::set_rotation_z);
}

}  // namespace

// Late set-up: the contact push goes on the bridge's collision joint and the
// spawner's timer gets its first count.
void fn_801D542C(Cpu& cpu) {
  constexpr u32 F = at::fn_801D542C;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 record = record_of(cpu, cpu.regs.gpr[3]);
  call_args<F, at::mpJointSetCb1>(cpu, kBridgeJoint, record, at::fn_801D7700);
  call_from<F, at::TUL_Randf>(cpu);
  const f64 u = cpu.regs.fpr[1].ps0;
  const u32 p = params(cpu);
  const f64 low = f32_at(cpu, p + param::spawn_timer_low);
  const f64 count = ppc::fmadds(ppc::fsubs(f32_at(cpu, p + param::spawn_timer_high), low), u, low);
  set_s16(cpu, record + bridge::spawn_timer, float_to_int<F>(cpu, 0, count));
}

void grMobrath_801D5490(Cpu& cpu) {
  constexpr u32 F = at::grMobrath_801D5490;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 record = record_of(cpu, gobj), root = word(cpu, gobj + tul_gobj::object);
  call_args<F, at::Ground_InitMapColl>(cpu, root, map_id(cpu, record));
  call_args<F, at::grAnime_801C8138>(cpu, gobj, map_id(cpu, record), 0);
  rt::write8(cpu, record + ground::draw_flags, u8(rt::read8(cpu, record + ground::draw_flags) | 0x04));
  set_s16(cpu, record + bridge::spawn_timer, -1);
  set_s16(cpu, record + bridge::last_choice, -1);
  store_f32(cpu, record + bridge::pair0 + bridge::angle, 0.0);
  store_f32(cpu, record + bridge::pair0 + bridge::velocity, 0.0);
  set_word(cpu, record + bridge::pair0 + bridge::first_joint, call_args<F, at::Ground_801C3FA4, 0>(cpu, gobj, 19));
  set_word(cpu, record + bridge::pair0 + bridge::second_joint, call_args<F, at::Ground_801C3FA4, 1>(cpu, gobj, 13));
  store_f32(cpu, record + bridge::pair1 + bridge::angle, 0.0);
  store_f32(cpu, record + bridge::pair1 + bridge::velocity, 0.0);
  set_word(cpu, record + bridge::pair1 + bridge::first_joint, call_args<F, at::Ground_801C3FA4, 2>(cpu, gobj, 43));
  set_word(cpu, record + bridge::pair1 + bridge::second_joint, call_args<F, at::Ground_801C3FA4, 3>(cpu, gobj, 40));
  call_args<F, at::grMobrath_801D69B0>(cpu, gobj);
  call_args<F, at::Ground_801C10B8>(cpu, gobj, at::fn_801D542C);
  call_args<F, at::Ground_UpdateMapColl>(cpu, gobj);
}

void grMobrath_801D557C(Cpu& cpu) {
  constexpr u32 F = at::grMobrath_801D557C;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  call_args<F, at::grMobrath_801D7134>(cpu, gobj, 0);
  call_args<F, at::grMobrath_801D77E0>(cpu, gobj, 0);
  call_args<F, at::grMobrath_801D7BBC>(cpu, gobj);
  call_from<F, at::lb_800115F4>(cpu);
  call_args<F, at::Ground_UpdateMapColl>(cpu, gobj);
  call_args<F, at::mpLib_8005667C>(cpu, kBridgeJoint);
}

// Segment table set-up: every segment's joint found and put at its rest
// angle, then the end joints, one simulation step and the swing at rest.
void grMobrath_801D69B0(Cpu& cpu) {
  constexpr u32 F = at::grMobrath_801D69B0;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  for (u32 i = 0; i < kSegments; ++i) {
    const u32 e = segment_at(i);
    const u32 index = u32(s16_at(cpu, e + segment::joint_index));
    set_word(cpu, e + segment::joint, call_args<F, at::Ground_801C3FA4, 0>(cpu, gobj, index));
    store_f32(cpu, e + segment::angle, f32_at(cpu, e + segment::rest));
    set_joint_euler<F, 0, 0>(cpu, kJointTexts, word(cpu, e + segment::joint), 0, f32_at(cpu, e + segment::angle),
                             joint_line::set_rotation_x);
  }
  const u32 ends = sda_address(cpu, at::grMb_804D6984);
  set_word(cpu, ends, call_args<F, at::Ground_801C3FA4, 1>(cpu, gobj, 11));
  set_word(cpu, ends + 4, call_args<F, at::Ground_801C3FA4, 2>(cpu, gobj, 33));
  call_args<F, at::grMobrath_801D7134>(cpu, gobj, 1);
  call_args<F, at::grMobrath_801D77E0>(cpu, gobj, 1);
  call_args<F, at::mpJointSetB10>(cpu, kBridgeJoint);
}

// Chain step: restoring push, damping and limits per segment, then the pull
// of each free segment towards its free neighbours, all pulls from the same
// angles. The sums and a zero array live in the frame, as the guest's do.
void grMobrath_801D6AFC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 128);
  const u32 sp = cpu.regs.gpr[1];
  const u32 sums = sp + 0x08, zeros = sp + 0x44;
  for (u32 i = 0; i < kSegments; ++i) store_f32(cpu, zeros + 4 * i, 0.0);
  for (u32 i = 0; i < kSegments; ++i) {
    const f64 d = ppc::fsubs(seg_f32(cpu, i, segment::angle), seg_f32(cpu, i, segment::rest));
    const f64 m = rad(cpu, param::segment_restore);
    const f64 force = m < d ? ppc::fneg(m) : d < ppc::fneg(m) ? m : 0.0;
    const f64 damped = ppc::fmul(kDamping, ppc::fadds(force, seg_f32(cpu, i, segment::velocity)));
    set_seg_f32(cpu, i, segment::velocity, ppc::frsp(damped));
  }
  for (u32 i = 0; i < kSegments; ++i)
    set_seg_f32(cpu, i, segment::velocity, ppc::fadds(seg_f32(cpu, i, segment::velocity), f32_at(cpu, zeros + 4 * i)));
  for (u32 i = 0; i < kSegments; ++i)
    clamp_stored(cpu, segment_at(i) + segment::velocity, rad(cpu, param::segment_speed_limit));
  for (u32 i = 0; i < kSegments; ++i) {
    set_seg_f32(cpu, i, segment::angle,
                ppc::fadds(seg_f32(cpu, i, segment::angle), seg_f32(cpu, i, segment::velocity)));
    clamp_stored(cpu, segment_at(i) + segment::angle, rad(cpu, param::segment_angle_limit));
  }
  for (u32 i = 0; i < kSegments; ++i) store_f32(cpu, sums + 4 * i, 0.0);
  const auto is_fixed = [&](u32 i) { return rt::read16(cpu, segment_at(i) + segment::fixed) != 0; };
  const auto pull = [&](u32 j, u32 neighbour) {
    const f64 z = rad(cpu, param::coupling_dead_zone);
    const f64 gain = param_f32(cpu, param::coupling_gain);
    const f64 d = ppc::fsubs(seg_f32(cpu, neighbour, segment::angle), seg_f32(cpu, j, segment::angle));
    const u32 sum = sums + 4 * j;
    if (z < d)
      store_f32(cpu, sum, ppc::fmadds(gain, ppc::fsubs(d, z), f32_at(cpu, sum)));
    else if (ppc::fneg(z) > d)
      store_f32(cpu, sum, ppc::fmadds(gain, ppc::fadds(d, z), f32_at(cpu, sum)));
  };
  for (u32 j = 0; j < kSegments; ++j) {
    if (is_fixed(j)) continue;
    if (j > 0 && !is_fixed(j - 1)) pull(j, j - 1);
    if (j < kSegments - 1 && !is_fixed(j + 1)) pull(j, j + 1);
  }
  for (u32 j = 0; j < kSegments; ++j) {
    const f64 b = f32_at(cpu, sums + 4 * j);
    if (b != 0.0) set_seg_f32(cpu, j, segment::angle, ppc::fadds(seg_f32(cpu, j, segment::angle), b));
  }
}

// Bridge update: one chain step, the segments' heights from their angles,
// the end joints' tilt, the segment joints' angles and the collision lines.
void grMobrath_801D7134(Cpu& cpu) {
  constexpr u32 F = at::grMobrath_801D7134;
  rt::Frame frame = rt::frame_enter(cpu, 104);
  const u32 record = record_of(cpu, cpu.regs.gpr[3]);
  call_from<F, at::grMobrath_801D6AFC>(cpu);
  for (u32 i = 0; i < kSegments; ++i) {
    set_f1(cpu, ppc::fneg(seg_f32(cpu, i, segment::angle)));
    call_from<F, at::tanf>(cpu);
    set_seg_f32(cpu, i, segment::height, ppc::frsp(ppc::fmul(kHeightScale, cpu.regs.fpr[1].ps0)));
  }
  tilt_end<0, 0>(cpu, record, 0, 2, bridge::pair0);
  tilt_end<5, 2>(cpu, record, 1, 12, bridge::pair1);
  for (u32 i = 0; i < kSegments; ++i)
    set_joint_euler<F, 4, 10>(cpu, kJointTexts, word(cpu, segment_at(i) + segment::joint), 0,
                              seg_f32(cpu, i, segment::angle), joint_line::set_rotation_x);
  call_args<F, at::mpLib_80057424>(cpu, kBridgeJoint);
  for (u32 j = 0; j < kSegments; ++j) {
    const f64 y = seg_f32(cpu, j, segment::height);
    raise_line<0>(cpu, 40 + 2 * j, y);
    if (j == 0) raise_line<1>(cpu, 39, y);
    if (j == kSegments - 1) raise_line<2>(cpu, 69, y);
  }
}

// Contact push: a landing of the right kind adds the parameter block's push
// to the segment under the object.
void fn_801D7700(Cpu& cpu) {
  constexpr u32 F = at::fn_801D7700;
  const u32 coll = cpu.regs.gpr[5], kind = cpu.regs.gpr[7];
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 sp = cpu.regs.gpr[1];
  const u32 field = (rt::read8(cpu, coll + 0x34) >> 3) & 0xF;
  if (!((field == 1 || field == 3) && kind == 1)) return;
  call_args<F, at::mpVtxGetPos, 0>(cpu, 29, sp + 0x2C, sp + 0x28);
  call_args<F, at::mpVtxGetPos, 1>(cpu, 26, sp + 0x24, sp + 0x20);
  const f64 x29 = f32_at(cpu, sp + 0x2C);
  const f64 width = ppc::fdivs(ppc::fsubs(f32_at(cpu, sp + 0x24), x29), kSegmentSpan);
  const f64 t = ppc::fdivs(ppc::fsubs(f32_at(cpu, coll + 0x04), x29), width);
  i32 i = float_to_int<F>(cpu, 0, t);
  if (i < 0) i = 0;
  if (i > i32(kSegments - 1)) i = kSegments - 1;
  const u32 velocity = segment_at(u32(i)) + segment::velocity;
  store_f32(cpu, velocity, ppc::fmadds(kDegToRad, param_f32(cpu, param::push), f32_at(cpu, velocity)));
}

// Swing update: both pairs swing, or, for a reset, stop; then the four
// swing joints take the pairs' angles.
void grMobrath_801D77E0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 record = record_of(cpu, cpu.regs.gpr[3]);
  if (cpu.regs.gpr[4] != 0) {
    for (const u32 field : {0xC4u, 0xC8u, 0xD4u, 0xD8u}) store_f32(cpu, record + field, 0.0);
  } else {
    swing_pair(cpu, record + bridge::pair0);
    swing_pair(cpu, record + bridge::pair1);
  }
  turn_swing_joint<0>(cpu, record + bridge::pair0, bridge::first_joint);
  turn_swing_joint<1>(cpu, record + bridge::pair0, bridge::second_joint);
  turn_swing_joint<2>(cpu, record + bridge::pair1, bridge::first_joint);
  turn_swing_joint<3>(cpu, record + bridge::pair1, bridge::second_joint);
}

}  // namespace korv::game::tu::u_vantor_gr_grmobrath
