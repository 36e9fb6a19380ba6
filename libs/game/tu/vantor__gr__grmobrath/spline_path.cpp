// The jungle stage's spline-path objects: each picks one of three paths,
// travels along it at a constant speed turned to follow the curve, and
// sounds once it has dropped far enough below its highest point.
#include "game/shared/square_root.h"
#include "game/shared/word_copy.h"
#include "game/tu/vantor__gr__grmobrath/mobrath.h"

namespace korv::game::tu::u_vantor_gr_grmobrath {
namespace {

namespace path {
// Moves each object along its path through these record fields, which the on-init fills and the
// per-frame step updates. The spline word holds what Ground_801C247C returned for the chosen path,
// and t is the place on it handed to splArcLengthPoint. The two extremes carry over from frame to
// frame, since the drop test and the sound's last argument are measured against them.
constexpr u32 spline = 0xC4, start_c8 = 0xC8, t = 0xCC, start_d0 = 0xD0, highest_y = 0xD8, lowest_z = 0xDC;
}  // namespace path

// Small read-only constants of the path.
namespace path_k {
constexpr u32 y_start = 0x804DAFCC, z_start = 0x804DAFD0, step = 0x804DB008, limit = 0x804DB010;
constexpr u32 half = 0x804DB018, three = 0x804DB020, eps = 0x804DB028, drop = 0x804DB030;
}  // namespace path_k

constexpr u32 kDropSound = 370000;
constexpr u32 kPaths = 3;

inline u32 spline_of(Cpu& cpu, u32 record) { return word(cpu, record + path::spline); }

}  // namespace

// On-init: a random path, the extremes reset, the object at the path's start.
void grMobrath_801D651C(Cpu& cpu) {
  constexpr u32 F = at::grMobrath_801D651C;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 sp = cpu.regs.gpr[1];
  const u32 record = record_of(cpu, gobj), root = word(cpu, gobj + tul_gobj::object);
  const u32 table = sp + 0x14, start = sp + 0x2C;
  // Each table entry is two words, so three entries take 24 bytes (0x18) and end at sp + 0x2C,
  // exactly where the start vector begins. A fourth path would need the frame laid out anew.
  copy_words(cpu, table, at::grMb_803B7FD4, 8 * kPaths);
  const u32 i = call_args<F, at::TUL_Randi>(cpu, kPaths);
  set_word(cpu, record + path::spline,
           call_args<F, at::Ground_801C247C>(cpu, word(cpu, table + 8 * i), word(cpu, table + 8 * i + 4)));
  const f64 zero = sda2_f32(cpu, k::zero);
  store_f32(cpu, record + path::start_c8, zero);
  store_f32(cpu, record + path::start_d0, zero);
  store_f32(cpu, record + path::t, zero);
  store_f32(cpu, record + path::highest_y, sda2_f32(cpu, path_k::y_start));
  store_f32(cpu, record + path::lowest_z, sda2_f32(cpu, path_k::z_start));
  // The spline calls take t in f1, outside the argument list, so f1 has to be set right before
  // each of them.
  set_f1(cpu, f32_at(cpu, record + path::t));
  call_args<F, at::splArcLengthPoint>(cpu, start, spline_of(cpu, record));
  set_joint_vector3<F, 0, 0>(cpu, kJointTexts, root, tul_jobj::translate, start, joint_line::set_translation, 0, 0);
}

// Per frame: t advances by about the travel speed in world units, the joint
// follows the path's point and direction, the extremes move outwards, and
// the drop below the highest point starts the sound.
void grMobrath_801D6668(Cpu& cpu) {
  constexpr u32 F = at::grMobrath_801D6668;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 sp = cpu.regs.gpr[1];
  const u32 root_slot = sp + 0x18, p1 = sp + 0x1C, p0 = sp + 0x28, quad = sp + 0x34, previous = sp + 0x44;
  const u32 rotation = sp + 0x50, position = sp + 0x5C;
  const u32 record = record_of(cpu, gobj);
  const f64 step = sda2_f32(cpu, path_k::step);
  const f64 t = f32_at(cpu, record + path::t);
  const u32 root = word(cpu, gobj + tul_gobj::object);
  // Both samples must lie on the path. Once t + step passes the limit, t stays put and only the
  // placement below still runs.
  if (ppc::fadds(t, step) <= sda2_f64(cpu, path_k::limit)) {
    set_f1(cpu, t);
    call_args<F, at::splArcLengthPoint, 0>(cpu, p0, spline_of(cpu, record));
    set_f1(cpu, ppc::fadds(f32_at(cpu, record + path::t), step));
    call_args<F, at::splArcLengthPoint, 1>(cpu, p1, spline_of(cpu, record));
    const f64 dx = ppc::fsubs(f32_at(cpu, p0), f32_at(cpu, p1));
    const f64 dy = ppc::fsubs(f32_at(cpu, p0 + 4), f32_at(cpu, p1 + 4));
    const f64 dz = ppc::fsubs(f32_at(cpu, p0 + 8), f32_at(cpu, p1 + 8));
    const f64 q = ppc::fadds(ppc::fmuls(dz, dz), ppc::fadds(ppc::fmuls(dx, dx), ppc::fmuls(dy, dy)));
    f64 d = q;
    // The root is taken only for a positive q; for two equal points d stays zero and the eps test
    // then skips the division.
    if (q > sda2_f32(cpu, k::zero)) {
      const f64 root_value = refine_sqrtf(q, 3, sda2_f64(cpu, path_k::half), sda2_f64(cpu, path_k::three));
      // Storing and reloading rounds the root to single precision.
      store_f32(cpu, root_slot, root_value);
      d = f32_at(cpu, root_slot);
    }
    if (d > sda2_f64(cpu, path_k::eps)) {
      // The step in t covers d world units, so it is scaled by speed / d: with a chord of 2 and a
      // speed of 1, t advances by half a step.
      const f64 ratio = ppc::fdivs(param_f32(cpu, param::path_speed), d);
      const f64 advance = ppc::fmuls(step, ratio);
      store_f32(cpu, record + path::t, ppc::fadds(f32_at(cpu, record + path::t), advance));
      if (f32_at(cpu, record + path::t) > sda2_f64(cpu, path_k::limit))
        store_f32(cpu, record + path::t, sda2_f32(cpu, k::one));
    }
  }
  set_f1(cpu, f32_at(cpu, record + path::t));
  call_args<F, at::Ground_801C4B50>(cpu, spline_of(cpu, record), position, rotation);

  if (root == 0) call_args<F, at::__assert, 0>(cpu, at::lbl_804D461C, joint_line::get_translation, at::lbl_804D4624);
  // The old translation is saved before the next call overwrites it, because the drop test needs
  // both heights.
  copy_words(cpu, previous, root + tul_jobj::translate, 12);
  set_joint_vector3<F, 0, 1>(cpu, kJointTexts, root, tul_jobj::translate, position, joint_line::set_translation, 0, 0);
  copy_words(cpu, quad, rotation, 12);
  store_f32(cpu, quad + 12, sda2_f32(cpu, k::one));
  set_joint_rotation<F, 1, 2>(cpu, kJointTexts, root, quad, joint_line::set_rotation, 0, 0);

  const f64 y = f32_at(cpu, position + 4), z = f32_at(cpu, position + 8);
  if (f32_at(cpu, record + path::highest_y) < y) store_f32(cpu, record + path::highest_y, y);
  if (f32_at(cpu, record + path::lowest_z) > z) store_f32(cpu, record + path::lowest_z, z);
  const f64 highest = f32_at(cpu, record + path::highest_y);
  const f64 drop = sda2_f32(cpu, path_k::drop);
  // The sound starts only on the frame that crosses the threshold. With a drop of 10 and a highest
  // point of 100, going from 92 to 88 passes (8 < 10, 12 > 10); the frame after starts from 12 and
  // fails the first half.
  if (ppc::fsubs(highest, f32_at(cpu, previous + 4)) < drop &&
      ppc::fsubs(highest, f32_at(cpu, position + 4)) > sda2_f32(cpu, path_k::drop)) {
    call_args<F, at::Ground_801C5440>(cpu, record, 0, kDropSound);
    // The value in f1 is 0 when z is at its lowest and grows as z moves back towards zero: z = -50
    // against a lowest of -100 gives 0.5.
    set_f1(cpu, ppc::fsubs(sda2_f32(cpu, k::one),
                           ppc::fdivs(f32_at(cpu, position + 8), f32_at(cpu, record + path::lowest_z))));
    call_args<F, at::Ground_801C5630>(cpu, record, 0);
  }
}

}  // namespace korv::game::tu::u_vantor_gr_grmobrath
