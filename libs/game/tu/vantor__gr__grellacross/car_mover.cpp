// The car mover: every frame each of the thirty race cars runs on along the
// track, is placed between the track's two edges and turned along it, and
// then makes its pass-by effect and sound, smokes, is wrecked, shakes the
// camera and carries a hazard item as its damage and place say.
#include "game/records/gobj.h"
#include "game/records/tul_jobj.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/track_gap_point.h"
#include "game/shared/word_copy.h"
#include "game/tu/vantor__gr__grellacross/addresses.h"
#include "game/tu/vantor__gr__grellacross/fields.h"
#include "game/tu/vantor__gr__grellacross/ports.h"
#include "ppc/fp_estimate.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_gr_grellacross {

namespace {

namespace mo = main_object;
namespace tc = track_car;
constexpr u32 self = at::grEllacross_801F1A34;

// The mover's constants in the game's data.
namespace constant {
constexpr u32 dir_fixed = 0x804DB3F8;
constexpr u32 lap = 0x804DB404;
constexpr u32 gap_end = 0x804DB418;
constexpr u32 gap_start = 0x804DB41C;
constexpr u32 gap_offset = 0x804DB420;
constexpr u32 gap_length = 0x804DB424;
constexpr u32 dir_low = 0x804DB484;
constexpr u32 dir_high = 0x804DB488;
constexpr u32 mid = 0x804DB4A4;
constexpr u32 lift = 0x804DB4A8;  // double
constexpr u32 half = 0x804DB4B0;  // double
constexpr u32 sound_range = 0x804DB4B8;
constexpr u32 wreck_y_scale = 0x804DB4BC;
constexpr u32 wreck_y_base = 0x804DB4C0;
constexpr u32 behind_max = 0x804DB4C4;
constexpr u32 behind_min = 0x804DB4C8;
constexpr u32 box_low = 0x804DB4CC;
constexpr u32 box_high = 0x804DB4D0;
constexpr u32 quake_z_low = 0x804DB4D4;
constexpr u32 box_z_high = 0x804DB4D8;
constexpr u32 hazard_z_low = 0x804DB4DC;
constexpr u32 hazard_arg3 = 0x804DB4E0;
constexpr u32 hazard_arg6 = 0x804DB4E4;
constexpr u32 hazard_arg7 = 0x804DB4E8;
constexpr u32 fire_z_max = 0x804DB4EC;
constexpr u32 fire_z_min = 0x804DB4F0;
}  // namespace constant

// The mover's guest frame.
namespace slot {
constexpr u32 root = 0x1C;  // the square root's single
constexpr u32 dir_b_chord = 0x20, dir_a_chord = 0x38, pos_b_chord = 0x50, pos_a_chord = 0x68;
constexpr u32 wreck_translation = 0x84;
constexpr u32 up = 0x90, dir_b = 0x9C, forward = 0xA8, lateral = 0xB4;
constexpr u32 edge_b = 0xC0, edge_a = 0xCC, local = 0xD8, camera = 0xE8, position = 0xF4;
// The doubles of the constants the events compare with.
constexpr u32 wreck_y_scale = 0x100, wreck_y_base = 0x108, behind_max = 0x110, behind_min = 0x118;
constexpr u32 quake_z_low = 0x120, hazard_z_low = 0x128, fire_z_max = 0x130, fire_z_min = 0x138;
constexpr u32 saved_gprs = 0x140, saved_fprs = 0x170;
constexpr u32 kFrame = 512;
}  // namespace slot

constexpr JointHeaderTexts kJointTexts{at::grEc_804D46D0, at::grEc_804D46D8, at::grEc_803E347C};
constexpr u32 kTranslationLine = 916, kRotationXLine = 639, kRotationYLine = 660, kRotationZLine = 681;
constexpr u32 kTranslationYLine = 947;
// The __assert sites in the guest's order: each setter's checks, then the
// unreachable null check of its inline dirty marking.
constexpr u32 kTranslationAssert = 0;
constexpr u32 kRotationXAssert = 2;
constexpr u32 kRotationYAssert = 5;
constexpr u32 kRotationZAssert = 8;
constexpr u32 kWreckYAssert = 11;
constexpr u32 kWreckTranslationAssert = 13;

constexpr u32 kPassByEffect = 282, kExplosionEffect = 227, kSmokeEffect = 278, kFireEffect = 281;
constexpr u32 kWreckModel = 5;
constexpr u32 kPassBySounds[] = {380009, 380008, 380007};
constexpr u32 kCooldown = 7;

// The values the loop uses, read from the game's data before it.
struct Constants {
  f64 lap, dir_low, dir_high, dir_fixed, lift, half, sound_range;
  f64 box_low, box_high, box_z_high, hazard_arg3, hazard_arg6, hazard_arg7;
  TrackGap gap;
};

Constants read_constants(Cpu& cpu) {
  namespace c = constant;
  const auto s = [&](u32 a) { return sda2_f32(cpu, a); };
  return {s(c::lap),
          s(c::dir_low),
          s(c::dir_high),
          s(c::dir_fixed),
          sda2_f64(cpu, c::lift),
          sda2_f64(cpu, c::half),
          s(c::sound_range),
          s(c::box_low),
          s(c::box_high),
          s(c::box_z_high),
          s(c::hazard_arg3),
          s(c::hazard_arg6),
          s(c::hazard_arg7),
          {s(c::gap_end), s(c::gap_start), s(c::gap_offset), s(c::gap_length)}};
}

struct Pass {
  Cpu& cpu;
  u32 sp, gc, gm;
  f64 m, m2;
  const Constants& k;
  u32 sounds = 0;  // pass-by sounds of this call

  u32 at_sp(u32 offset) const { return sp + offset; }
  f64 single(u32 offset) const { return f32_at(cpu, sp + offset); }
  f64 frame_double(u32 offset) const { return f64_at(cpu, sp + offset); }
  f64 px() const { return single(slot::position); }
  f64 py() const { return single(slot::position + 4); }
  f64 pz() const { return single(slot::position + 8); }

  bool state_bit(u32 r, u8 bit) const { return (rt::read8(cpu, r + tc::state) & bit) != 0; }
  void set_state_bit(u32 r, u8 bit, bool on) const {
    const u8 b = rt::read8(cpu, r + tc::state);
    rt::write8(cpu, r + tc::state, on ? u8(b | bit) : u8(b & ~bit));
  }

  // Both boxes share the x and y limits and the top of z.
  bool inside_box(f64 z_low) const {
    return k.box_low < px() && px() < k.box_high && k.box_low < py() && py() < k.box_high && z_low < pz() &&
           pz() < k.box_z_high;
  }

  void place(u32 r, u32 joint);
  void pass_by(u32 r);
  void damage(u32 r, u32 joint);
  void running(u32 r, u32 joint, u32 i);
  void burning_wreck(u32 r, u32 joint);
};

// The world point of one edge at the car's parameter.
template <u32 PointK, u32 SubK, u32 AddK, u32 JointK>
void edge_point(Cpu& cpu, const TrackGap& gap, u32 edge, u32 sp, f64 t, u32 chord, u32 out) {
  track_gap_point<self, at::splGetSplinePoint, PointK, SubK, AddK>(
      cpu, gap, sp + slot::local, rt::read32(cpu, edge + tul_jobj::payload), t, sp + chord);
  call_from<self, at::lb_8000B1CC, JointK>(cpu, {edge, sp + slot::local, sp + out});
}

// The world direction of one edge at parameter u, unit length.
template <u32 PointK, u32 SubK, u32 AddK, u32 OwnSubK, u32 JointK, u32 NormK>
void edge_direction(Cpu& cpu, const TrackGap& gap, u32 edge, u32 sp, f64 u, u32 chord, u32 out) {
  track_gap_point<self, at::lbShadow_8000E9F0, PointK, SubK, AddK>(
      cpu, gap, sp + out, rt::read32(cpu, edge + tul_jobj::payload), u, sp + chord);
  call_from<self, at::lb_8000B1CC, JointK>(cpu, {edge, sp + out, sp + out});
  call_from<self, at::lb_8000B1CC, JointK + 1>(cpu, {edge, 0, sp + slot::local});
  call_from<self, at::lbVector_Sub, OwnSubK>(cpu, {sp + out, sp + slot::local});
  call_from<self, at::lbVector_Normalize, NormK>(cpu, {sp + out});
}

void Pass::place(u32 r, u32 joint) {
  store_f32(cpu, r + tc::parameter, ppc::fadds(f32_at(cpu, r + tc::parameter), f32_at(cpu, r + tc::speed)));
  store_f32(cpu, r + tc::progress, ppc::fadds(f32_at(cpu, r + tc::progress), f32_at(cpu, r + tc::speed)));
  if (f32_at(cpu, r + tc::parameter) > k.lap)
    store_f32(cpu, r + tc::parameter, ppc::fsubs(f32_at(cpu, r + tc::parameter), k.lap));
  const f64 t = f32_at(cpu, r + tc::parameter);
  const u32 edge_a = rt::read32(cpu, gm + mo::edge_a_joint);
  edge_point<0, 0, 0, 0>(cpu, k.gap, edge_a, sp, t, slot::pos_a_chord, slot::edge_a);
  const u32 edge_b = rt::read32(cpu, gm + mo::edge_b_joint);
  edge_point<3, 1, 1, 1>(cpu, k.gap, edge_b, sp, t, slot::pos_b_chord, slot::edge_b);
  call_from<self, at::lbVector_Diff>(cpu, {at_sp(slot::edge_b), at_sp(slot::edge_a), at_sp(slot::lateral)});
  call_from<self, at::lbVector_Normalize, 0>(cpu, {at_sp(slot::lateral)});

  const f64 u = t > k.dir_low && t < k.dir_high ? k.dir_fixed : t;
  edge_direction<0, 2, 2, 3, 2, 1>(cpu, k.gap, rt::read32(cpu, gm + mo::edge_a_joint), sp, u, slot::dir_a_chord,
                                   slot::forward);
  edge_direction<3, 4, 3, 5, 4, 2>(cpu, k.gap, rt::read32(cpu, gm + mo::edge_b_joint), sp, u, slot::dir_b_chord,
                                   slot::dir_b);
  call_from<self, at::lbVector_Add, 4>(cpu, {at_sp(slot::forward), at_sp(slot::dir_b)});
  call_from<self, at::lbVector_Normalize, 3>(cpu, {at_sp(slot::forward)});
  call_from<self, at::PSVECCrossProduct, 0>(cpu, {at_sp(slot::forward), at_sp(slot::lateral), at_sp(slot::up)});
  call_from<self, at::lbVector_Normalize, 4>(cpu, {at_sp(slot::up)});
  call_from<self, at::PSVECCrossProduct, 1>(cpu, {at_sp(slot::lateral), at_sp(slot::up), at_sp(slot::forward)});
  call_from<self, at::lbVector_Normalize, 5>(cpu, {at_sp(slot::forward)});

  for (u32 c = 0; c < 3; ++c) {
    const f64 a = single(slot::edge_a + 4 * c);
    const f64 s = ppc::fmadds(ppc::fsubs(single(slot::edge_b + 4 * c), a), f32_at(cpu, r + tc::lane), a);
    store_f32(cpu, at_sp(slot::position + 4 * c), ppc::frsp(ppc::fmadd(k.lift, single(slot::up + 4 * c), s)));
  }
  copy_words(cpu, r + tc::position, at_sp(slot::position), 12);
  set_joint_vector3<self, 0, kTranslationAssert>(cpu, kJointTexts, joint, tul_jobj::translate, at_sp(slot::position),
                                                 kTranslationLine, 0, 0);
  call_from<self, at::Ground_801C5AEC>(
      cpu, {at_sp(slot::local), at_sp(slot::forward), at_sp(slot::lateral), at_sp(slot::up)});
  set_joint_euler<self, 1, kRotationXAssert>(cpu, kJointTexts, joint, 0, single(slot::local), kRotationXLine);
  set_joint_euler<self, 2, kRotationYAssert>(cpu, kJointTexts, joint, 1, single(slot::local + 4), kRotationYLine);
  set_joint_euler<self, 3, kRotationZAssert>(cpu, kJointTexts, joint, 2, single(slot::local + 8), kRotationZLine);
}

void Pass::pass_by(u32 r) {
  const u16 flags = rt::read16(cpu, r + tc::traffic);
  if ((flags & tc::kNear) == 0 || (flags & tc::kSteerDown) == 0) return;
  if (rt::read16(cpu, gc + car_object::cooldown) != 0) return;
  call_from<self, at::grLib_801C96F8, 0>(cpu, {kPassByEffect, 0, at_sp(slot::position)});
  if (sounds >= 1) return;
  if (pz() < k.dir_fixed) {
    const f64 z = pz(), x = px(), y = py();
    const f64 d2 = ppc::fmadds(z, z, ppc::fadds(ppc::fmuls(x, x), ppc::fmuls(y, y)));
    f64 d = d2;
    if (d2 > k.dir_fixed) {
      // The inline square root: three Newton steps from the estimate.
      f64 g = ppc::frsqrte_estimate(d2);
      for (u32 n = 0; n < 3; ++n) g = ppc::fmul(ppc::fmul(k.half, g), ppc::fnmsub(d2, ppc::fmul(g, g), k.lift));
      store_f32(cpu, at_sp(slot::root), ppc::frsp(ppc::fmul(d2, g)));
      d = single(slot::root);
    }
    if (d < k.sound_range) {
      const u32 draw = call_from<self, at::TUL_Randi, 0>(cpu, {3});
      if (draw == 0) call_from<self, at::Ground_801C5440, 0>(cpu, {gc, 0, kPassBySounds[0]});
      if (draw == 1) call_from<self, at::Ground_801C5440, 1>(cpu, {gc, 0, kPassBySounds[1]});
      if (draw == 2) call_from<self, at::Ground_801C5440, 2>(cpu, {gc, 0, kPassBySounds[2]});
      set_fpr(cpu.regs, 1, ppc::fsubs(k.lap, ppc::fdivs(d, k.sound_range)));
      call_from<self, at::Ground_801C5630>(cpu, {gc, 0});
      ++sounds;
    }
  }
  rt::write16(cpu, gc + car_object::cooldown, kCooldown);
}

void Pass::damage(u32 r, u32 joint) {
  const u32 p = rt::read32(cpu, at::yakumono_param);
  const f64 dmg = f32_at(cpu, r + tc::damage);
  if (dmg > f32_at(cpu, p + stage_param::wreck_limit)) {
    if (state_bit(r, tc::kWrecked)) return;
    call_from<self, at::grLib_801C98A0, 0>(cpu, {joint});
    rt::write32(cpu, r + tc::effect, 0);
    call_from<self, at::grLib_801C96F8, 1>(cpu, {kExplosionEffect, 0, at_sp(slot::position)});
    call_from<self, at::TUL_JObjUnref>(cpu, {joint == 0 ? 0 : rt::read32(cpu, joint + tul_jobj::child)});
    if (const u32 wreck = call_from<self, at::Ground_801C13D0>(cpu, {kWreckModel, 0}); wreck != 0) {
      copy_words(cpu, at_sp(slot::wreck_translation), at::grEc_803B81B8, 12);
      call_from<self, at::TUL_JObjAddChild>(cpu, {joint, wreck});
      call_from<self, at::TUL_Randf>(cpu);
      const f64 y =
          ppc::fmsubs(frame_double(slot::wreck_y_scale), cpu.regs.fpr[1].ps0, frame_double(slot::wreck_y_base));
      set_joint_single<self, 4, kWreckYAssert>(cpu, kJointTexts, wreck, tul_jobj::translate + 4, y, kTranslationYLine);
      set_joint_vector3<self, 5, kWreckTranslationAssert>(cpu, kJointTexts, wreck, tul_jobj::translate,
                                                          at_sp(slot::wreck_translation), kTranslationLine, 0, 0);
    }
    if (const u32 item = rt::read32(cpu, r + tc::hazard_item); item != 0) {
      call_from<self, at::grMaterial_801C8CDC, 0>(cpu, {item});
      rt::write32(cpu, r + tc::hazard_item, 0);
    }
    set_state_bit(r, tc::kWrecked, true);
  } else if (dmg > f32_at(cpu, p + stage_param::smoke_limit) && rt::read32(cpu, r + tc::effect) == 0) {
    rt::write32(cpu, r + tc::effect, call_from<self, at::grEllacross_801F2AB0, 0>(cpu, {kSmokeEffect, joint}));
  }
}

void Pass::running(u32 r, u32 joint, u32 i) {
  const f64 t = f32_at(cpu, r + tc::parameter);
  const f64 behind = m < t ? ppc::fsubs(m2, t) : ppc::fsubs(m, t);
  if (behind < frame_double(slot::behind_max) && behind > frame_double(slot::behind_min)) {
    if (inside_box(frame_double(slot::quake_z_low))) {
      call_from<self, at::Camera_RequestQuake>(cpu, {1, 0});
      if (!state_bit(r, tc::kInQuakeBox)) {
        if (rt::read8(cpu, gm + mo::platform_flags) & mo::kSecondSoundSet) {
          const u32 draw = call_from<self, at::TUL_Randi, 1>(cpu, {3});
          if (draw == 0) call_from<self, at::Ground_801C53EC, 0>(cpu, {380006});
          if (draw == 1) call_from<self, at::Ground_801C53EC, 1>(cpu, {380005});
          if (draw == 2) call_from<self, at::Ground_801C53EC, 2>(cpu, {380004});
        } else {
          const u32 draw = call_from<self, at::TUL_Randi, 2>(cpu, {3});
          if (draw == 0) call_from<self, at::Ground_801C53EC, 3>(cpu, {380003});
          if (draw == 1) call_from<self, at::Ground_801C53EC, 4>(cpu, {380002});
          if (draw == 2) call_from<self, at::Ground_801C53EC, 5>(cpu, {380001});
        }
        set_state_bit(r, tc::kInQuakeBox, true);
      }
    } else if (state_bit(r, tc::kInQuakeBox)) {
      set_state_bit(r, tc::kInQuakeBox, false);
    }
  }
  if (inside_box(frame_double(slot::hazard_z_low))) {
    if (state_bit(r, tc::kWrecked) || rt::read32(cpu, r + tc::hazard_item) != 0) return;
    const u32 item = call_from<self, at::grMaterial_801C8CFC>(
        cpu, {0, 2, gc, joint, at::grEllacross_801F1A0C, rt::read32(cpu, at::grEc_803E3C6C + 4 * i), 0});
    if (item == 0) return;
    const f64 args[] = {k.dir_fixed, k.dir_fixed,   k.hazard_arg3, k.dir_fixed,
                        k.dir_fixed, k.hazard_arg6, k.hazard_arg7};
    for (u32 n = 0; n < 7; ++n) set_fpr(cpu.regs, n + 1, args[n]);
    call_from<self, at::grMaterial_801C8DE0>(cpu, {item});
    call_from<self, at::grMaterial_801C8E08>(cpu, {item});
    rt::write32(cpu, r + tc::hazard_item, item);
  } else if (const u32 item = rt::read32(cpu, r + tc::hazard_item); item != 0) {
    call_from<self, at::grMaterial_801C8CDC, 1>(cpu, {item});
    rt::write32(cpu, r + tc::hazard_item, 0);
  }
}

void Pass::burning_wreck(u32 r, u32 joint) {
  const f64 z = pz(), camera_z = single(slot::camera + 8);
  if (z > camera_z || z > frame_double(slot::fire_z_max) || z < frame_double(slot::fire_z_min)) {
    if (rt::read32(cpu, r + tc::effect) != 0) {
      call_from<self, at::grLib_801C98A0, 1>(cpu, {joint});
      rt::write32(cpu, r + tc::effect, 0);
    }
  } else if (rt::read32(cpu, r + tc::effect) == 0) {
    rt::write32(cpu, r + tc::effect, call_from<self, at::grEllacross_801F2AB0, 1>(cpu, {kFireEffect, joint}));
  }
}

void save_registers(Cpu& cpu) {
  for (u32 f = 31; f >= 14; --f) save_fpr(cpu, f, slot::saved_fprs + 8 * (f - 14));
  save_gprs(cpu, 20, slot::saved_gprs);
}

void restore_registers(Cpu& cpu) {
  restore_gprs(cpu, 20, slot::saved_gprs);
  cpu.regs.gpr[0] = read_slot(cpu, cpu.regs.gpr[1] + slot::kFrame + 4);
  for (u32 f = 31; f >= 14; --f) restore_fpr(cpu, f, slot::saved_fprs + 8 * (f - 14));
}

}  // namespace

// One block from the guest's entry to its return: the calls return into it
// from the bl sites of the guest code; the guest's own prologue and epilogue
// stores are made as the guest makes them.
void grEllacross_801F1A34(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  const u32 car_gobj = r.gpr[3], main_gobj = r.gpr[4];
  r.gpr[0] = r.lr;
  r.gpr[5] = 0x803E0000;
  save_gpr(cpu, 0, 4);
  open_frame(cpu, slot::kFrame);
  save_registers(cpu);
  const u32 sp = r.gpr[1];

  r.gpr[22] = at::grEc_803E30B0;
  r.gpr[26] = 0;
  const u32 gc = r.gpr[30] = rt::read32(cpu, car_gobj + tul_gobj::user_data);
  const u32 gm = r.gpr[29] = rt::read32(cpu, main_gobj + tul_gobj::user_data);
  const u32 root = r.gpr[20] = rt::read32(cpu, car_gobj + tul_gobj::object);
  call_from<self, at::Ground_801C0498>(cpu);
  const Constants k = read_constants(cpu);
  const f64 m = ppc::fmuls(sda2_f32(cpu, constant::mid),
                           ppc::fadds(f32_at(cpu, gm + mo::end_b_parameter), f32_at(cpu, gm + mo::end_a_parameter)));
  const f64 m2 = ppc::fadds(k.lap, m);
  call_from<self, at::Camera_GetTransformPosition>(cpu, {sp + slot::camera});
  u32 joint = root == 0 ? 0 : rt::read32(cpu, root + tul_jobj::child);
  if (const i16 cooldown = i16(rt::read16(cpu, gc + car_object::cooldown)); cooldown != 0)
    rt::write16(cpu, gc + car_object::cooldown, u16(cooldown - 1));
  const std::pair<u32, u32> doubles[] = {
      {slot::wreck_y_scale, constant::wreck_y_scale}, {slot::wreck_y_base, constant::wreck_y_base},
      {slot::behind_max, constant::behind_max},       {slot::behind_min, constant::behind_min},
      {slot::quake_z_low, constant::quake_z_low},     {slot::hazard_z_low, constant::hazard_z_low},
      {slot::fire_z_max, constant::fire_z_max},       {slot::fire_z_min, constant::fire_z_min}};
  for (const auto& [offset, value] : doubles) store_f64(cpu, sp + offset, sda2_f32(cpu, value));

  Pass pass{cpu, sp, gc, gm, m, m2, k};
  for (u32 i = 0; i < tc::kCars; ++i) {
    const u32 car = at::grEc_8049F4B8 + tc::kSize * i;
    pass.place(car, joint);
    pass.pass_by(car);
    pass.damage(car, joint);
    if (!pass.state_bit(car, tc::kWrecked))
      pass.running(car, joint, i);
    else
      pass.burning_wreck(car, joint);
    joint = joint == 0 ? 0 : rt::read32(cpu, joint + tul_jobj::next);
  }
  r.gpr[26] = pass.sounds;

  restore_registers(cpu);
  r.gpr[1] += slot::kFrame;
  r.lr = r.gpr[0];
  leave_block_port(cpu, entry_lr);
}

}  // namespace korv::game::tu::u_vantor_gr_grellacross
