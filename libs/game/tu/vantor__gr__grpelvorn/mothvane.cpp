// The mother ship during play (map object 3): its set-up with two enemy
// generators and two damageable gun parts, its per-frame process that runs
// its drift, its excursions, its guns and the trellion scheduler, the gun
// parts' damage callback, the follower joint, the two position queries the
// other objects use, the generators' effect callbacks, and the copy of the
// ship that a cut-scene holds still.
#include <array>

#include "game/tu/vantor__gr__grpelvorn/pelvorn_steps.h"

namespace korv::game::tu::u_vantor_gr_grpelvorn {

namespace {

constexpr u32 kMothvane = 3;
constexpr u32 kHideFlag = 0x10;
constexpr f64 kGeneratorRate = 0.3;  // 0x3E99999A
constexpr f64 kGeneratorDrop = -35.0;

// The part offsets the process turns into world positions each frame.
constexpr u32 kPartOffsets = 0x803E1F70, kPartPositions = 0x803E1FAC, kParts = 5;
constexpr u32 kGeneratorA = 0x803E1FE8, kGeneratorB = 0x803E2000;
constexpr u32 kDamageReport = 0x803E26C4;

// A gun part of joint n, made damageable through the two callbacks.
template <u32 K>
u32 make_gun_part(Cpu& cpu, u32 gobj, u32 rec, u32 joint_index, u32 kind) {
  // The record is handed over with the callbacks because fn_801E12D4 works on the record it finds
  // in r4. Both parts get the same one.
  const u32 joint = call_args<kBody, at::Ground_801C3FA4, K>(cpu, gobj, joint_index);
  return call_args<kBody, at::grMaterial_801C8CFC, K>(cpu, 0, kind, rec, joint, at::fn_801E12D0, at::fn_801E12D4, 0);
}

template <u32 K>
void set_gun_part_box(Cpu& cpu, u32 part) {
  call_floats<at::grMaterial_801C8DE0, K>(cpu, {part}, {4.0, 0.0, 0.0, 16.0, 0.0, 0.0, 4.0});
}

// A generator follows joint 0, lowered with the stage scale and the
// excursion offset.
template <u32 K>
void drive_generator(Cpu& cpu, u32 gobj, u32 rec, u32 generator_field) {
  const f64 k = call_f1<at::Ground_801C0498, K>(cpu);
  // fmsubs gives -35 * k minus the offset. At scale 1 that is -35 with no excursion and 165 at the
  // lowest offset of -200.
  const f64 a = ppc::fmsubs(kGeneratorDrop, k, f32_at(cpu, rec + 0xD0));
  const u32 joint = call_args<kBody, at::Ground_801C3FA4, K>(cpu, gobj, 0);
  call_floats<at::grYelkGenerator_801CA43C, K>(cpu, {rt::read32(cpu, rec + generator_field), joint}, {a});
}

// How far the excursion takes the offset down: 50 x scale - 250.
template <u32 K>
f64 excursion_limit(Cpu& cpu) {
  // At scale 1 the limit is -200. The scale is fetched anew on each use.
  return ppc::fmsubs(50.0, call_f1<at::Ground_801C0498, K>(cpu), 250.0);
}

// Object 3 is not tested for null, so it must exist before either position query is called.
u32 mothvane_record(Cpu& cpu) { return user_data(cpu, call_args<kBody, at::Ground_GetMapGObj>(cpu, kMothvane)); }

}  // namespace

// Fills the record before anything reads it. Base position, drift and timers must be set before
// the joint is placed, and the follower stored at 0x128 before grPelvorn_801E1878 copies the
// position to it.
void grPelvorn_801DD674(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 rec = user_data(cpu, gobj);
  const u32 jobj = root_joint(cpu, gobj);
  call_args<kBody, at::Ground_InitMapColl>(cpu, jobj, rt::read32(cpu, rec + ground::map_index));
  // While this bit is set, grPelvorn_801DD9A8 skips drift, excursion, generators and guns, so the
  // ship starts out held still.
  set_byte_bits(cpu, rec + 0xC4, 0x80);
  clear_byte_bits(cpu, rec + 0xC4, 0x40);
  store_f32(cpu, rec + 0xD4, 0.0);
  store_f32(cpu, rec + 0xD8, 250.0);
  store_f32(cpu, rec + 0xD0, 0.0);
  // Clears the drift state in X and Y pairs: offset at 0xDC, previous offset at 0xE4, velocity at
  // 0xEC and acceleration at 0xF4.
  for (u32 field = 0xDC; field <= 0xF8; field += 4) store_f32(cpu, rec + field, 0.0);
  // A zero timer makes the first drift step draw fresh accelerations.
  rt::write32(cpu, rec + 0x104, 0);
  set_byte_bits(cpu, rec + ground::draw_flags, 0x04);
  call_args<kBody, at::grAnime_801C8138>(cpu, gobj, rt::read32(cpu, rec + ground::map_index), 0);
  call_floats<at::grAnime_801C8780>(cpu, {gobj, 3, 0}, {0.0, 1.0});
  rt::write32(cpu, rec + 0x128, call_args<kBody, at::grPelvorn_801DD534>(cpu, 0));

  const u32 place = cpu.regs.gpr[1] + 20;
  // Same sum as in grPelvorn_801E1970, base plus drift; here it gives 0, 250, 0.
  store_f32(cpu, place, ppc::fadds(f32_at(cpu, rec + 0xD4), f32_at(cpu, rec + 0xDC)));
  store_f32(cpu, place + 4, ppc::fadds(f32_at(cpu, rec + 0xD8), f32_at(cpu, rec + 0xE0)));
  store_f32(cpu, place + 8, 0.0);
  jobj_set_translate<0, 0>(cpu, root_joint(cpu, gobj), place);

  call_args<kBody, at::grPelvorn_801E1878>(cpu, gobj);
  call_from<kBody, at::Ground_801C39C0>(cpu);
  call_from<kBody, at::Ground_801C3BB4>(cpu);
  // The gun battery starts idle with all its timers at zero, so its first step chooses a shot at
  // once. The volley flag needs no value because idle writes it before fire reads it.
  rt::write32(cpu, rec + 0x108, 0);
  rt::write32(cpu, rec + 0x10C, 0);
  rt::write8(cpu, rec + 0x118, 0);
  rt::write8(cpu, rec + 0x11A, 0);
  rt::write32(cpu, rec + 0x110, 0);
  store_f32(cpu, rec + 0x114, 0.0);

  rt::write32(cpu, rec + 0x120, make_gun_part<0>(cpu, gobj, rec, 2, 0));
  set_gun_part_box<0>(cpu, rt::read32(cpu, rec + 0x120));
  call_args<kBody, at::grMaterial_801C8E08, 0>(cpu, rt::read32(cpu, rec + 0x120));
  rt::write32(cpu, rec + 0x124, make_gun_part<1>(cpu, gobj, rec, 3, 2));
  call_args<kBody, at::grMaterial_801C8E08, 1>(cpu, rt::read32(cpu, rec + 0x124));
  set_gun_part_box<1>(cpu, rt::read32(cpu, rec + 0x124));

  // Joint 6 is shown and joint 5 hidden until wreck swaps the two.
  call_args<kBody, at::TUL_JObjClearFlags>(cpu, call_args<kBody, at::Ground_801C3FA4, 2>(cpu, gobj, 6), kHideFlag);
  call_args<kBody, at::TUL_JObjSetFlags>(cpu, call_args<kBody, at::Ground_801C3FA4, 3>(cpu, gobj, 5), kHideFlag);

  rt::write32(
      cpu, rec + 0xC8,
      call_floats<at::grYelkGenerator_801CA394, 0>(cpu, {kGeneratorA, 1, at::grPelvorn_801E2454}, {kGeneratorRate}));
  rt::write32(
      cpu, rec + 0xCC,
      call_floats<at::grYelkGenerator_801CA394, 1>(cpu, {kGeneratorB, 2, at::grPelvorn_801E2480}, {kGeneratorRate}));
  call_args<kBody, at::Ground_801C10B8>(cpu, gobj, at::grPelvorn_801DD65C);
  // Keeps the low five bits and sets the top three to 001, so 0xFF becomes 0x3F.
  rt::write8(cpu, rec + ground::render_pass, u8((rt::read8(cpu, rec + ground::render_pass) & 0x1F) | 0x20));
  rt::write32(cpu, rec + 0x12C, call_args<kBody, at::Ground_801C3FA4, 4>(cpu, gobj, 8));
}

// The order matters. Drift moves the joint and the excursion changes the offset before the
// generators read it; the part positions, collision and follower come last so that they see where
// the ship now stands. These last steps run even while the ship is held.
void grPelvorn_801DD9A8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 jobj = root_joint(cpu, gobj);
  const u32 rec = user_data(cpu, gobj);
  if ((rt::read8(cpu, rec + 0xC4) & 0x80) == 0) {
    call_args<kBody, at::grPelvorn_801E1970>(cpu, gobj);
    call_args<kBody, at::grPelvorn_801E2228>(cpu, gobj);
    drive_generator<0>(cpu, gobj, rec, 0xC8);
    drive_generator<1>(cpu, gobj, rec, 0xCC);
    call_args<kBody, at::grPelvorn_801E1348>(cpu, gobj);
    call_from<kBody, at::grPelvorn_801E0E40>(cpu);
    call_from<kBody, at::grPelvorn_801DCE1C>(cpu);
  }
  // Entry 1 is the vector the gun battery copies on its next step.
  for (u32 i = 0; i < kParts; ++i)
    call_args<kBody, at::lb_8000B1CC>(cpu, jobj, kPartOffsets + 12 * i, kPartPositions + 12 * i);
  call_args<kBody, at::Ground_UpdateMapColl>(cpu, gobj);
  call_args<kBody, at::grPelvorn_801E1878>(cpu, gobj);
  call_from<kBody, at::grPelvorn_801E2110>(cpu);
  call_from<kBody, at::lb_800115F4>(cpu);
}

void grPelvorn_801DDCF0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 out = cpu.regs.gpr[3];
  const u32 m = mothvane_record(cpu);
  // Current offset minus previous offset, so the result is the movement of the last drift step: 10
  // then 12 gives 2. The excursion is not part of it.
  store_f32(cpu, out, ppc::fsubs(f32_at(cpu, m + 0xDC), f32_at(cpu, m + 0xE4)));
  store_f32(cpu, out + 4, ppc::fsubs(f32_at(cpu, m + 0xE0), f32_at(cpu, m + 0xE8)));
  store_f32(cpu, out + 8, 0.0);
}

void grPelvorn_801DDD4C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // Taken before mothvane_record, whose calls reuse r3.
  const u32 out = cpu.regs.gpr[3];
  const u32 m = mothvane_record(cpu);
  store_f32(cpu, out, ppc::fadds(f32_at(cpu, m + 0xD4), f32_at(cpu, m + 0xDC)));
  store_f32(cpu, out + 4, ppc::fadds(f32_at(cpu, m + 0xD8), f32_at(cpu, m + 0xE0)));
  store_f32(cpu, out + 8, 0.0);
}

void fn_801E12D4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 rec = cpu.regs.gpr[4];
  const f64 damage = cpu.regs.fpr[1].ps0;
  // Both gun parts share this record, so their damage adds up to one total.
  store_f32(cpu, rec + 0x114, ppc::fadds(f32_at(cpu, rec + 0x114), damage));
  // The damage goes to the report as its one double argument, still in f1.
  cpu.regs.cr |= rt::cr_bit(6);
  call_args<kBody, at::OSReport>(cpu, kDamageReport);
  // Reaching the limit exactly is enough: with a limit of 100, hits of 60 and 40 destroy the
  // battery on the second.
  if (!(f32_at(cpu, rec + 0x114) >= param_f32(cpu, param::gun_damage))) return;
  // Overrides whatever state the battery is in. The wreck itself happens on the next gun step, not
  // inside this callback.
  rt::write32(cpu, rec + 0x108, 4);
  call_args<kBody, at::grMaterial_801C8E28, 0>(cpu, rt::read32(cpu, rec + 0x120));
  call_args<kBody, at::grMaterial_801C8E28, 1>(cpu, rt::read32(cpu, rec + 0x124));
}

void grPelvorn_801E1878(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 joint = root_joint(cpu, gobj);
  const u32 follower = root_joint(cpu, rt::read32(cpu, user_data(cpu, gobj) + 0x128));
  const u32 v = cpu.regs.gpr[1] + 0x18;
  check_joint_step<kBody, 0>(cpu, kJointTexts, joint, 979, v, 980, data::kNullVector);
  // Copies the ship's translation as raw bytes into a stack vector and gives that to the follower,
  // so the two stay together. Call this after the ship's joint has moved.
  rt::guest_memmove(cpu, v, joint + tul_jobj::translate, 12);
  jobj_set_translate<0, 2>(cpu, follower, v);
  call_from<kBody, at::Ground_801C39C0>(cpu);
  call_from<kBody, at::Ground_801C3BB4>(cpu);
}

// Each axis keeps an acceleration, a speed and an offset from the base. A random acceleration
// lasts until the timer runs out, the speed is capped, and the offset is pulled back when it goes
// past its limit.
void grPelvorn_801E1970(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 g = user_data(cpu, gobj);
  const u32 joint = root_joint(cpu, gobj);
  const auto p = [&](u32 field) { return param_f32(cpu, field); };
  const auto field = [&](u32 offset) { return f32_at(cpu, g + offset); };
  if (i32(rt::read32(cpu, g + 0x104)) < 1) {
    const f64 r = call_f1<at::TUL_Randf, 0>(cpu);
    // Interpolates between the two bounds: 60 and 180 with a draw of 0.5 give 120. The decrement
    // below runs in this call too, so the draw lasts 120 calls.
    rt::write32(cpu, g + 0x104, u32(ppc::truncate_to_i32(ppc::fmadds(ppc::fsubs(p(0x04), p(0x00)), r, p(0x00)))));
    const f64 rx = call_f1<at::TUL_Randf, 1>(cpu);
    // Maps the draw from 0 to 1 onto minus to plus the maximum; 0.75 gives half of it.
    store_f32(cpu, g + 0xF4, ppc::fmuls(p(0x08), ppc::fmuls(2.0, ppc::fsubs(rx, 0.5))));
    const f64 ry = call_f1<at::TUL_Randf, 2>(cpu);
    store_f32(cpu, g + 0xF8, ppc::fmuls(p(0x08), ppc::fmuls(2.0, ppc::fsubs(ry, 0.5))));
  }
  rt::write32(cpu, g + 0x104, rt::read32(cpu, g + 0x104) - 1);
  store_f32(cpu, g + 0xEC, ppc::fadds(field(0xEC), field(0xF4)));
  store_f32(cpu, g + 0xF0, ppc::fadds(field(0xF0), field(0xF8)));
  for (const u32 velocity : {0xECu, 0xF0u}) {
    if (field(velocity) > p(0x0C))
      store_f32(cpu, g + velocity, p(0x0C));
    else if (field(velocity) < ppc::fneg(p(0x0C)))
      store_f32(cpu, g + velocity, ppc::fneg(p(0x0C)));
  }
  // Must come before the velocity is added, because grPelvorn_801DDCF0 subtracts this copy to get
  // the last movement.
  rt::write32(cpu, g + 0xE4, rt::read32(cpu, g + 0xDC));
  rt::write32(cpu, g + 0xE8, rt::read32(cpu, g + 0xE0));
  store_f32(cpu, g + 0xDC, ppc::fadds(field(0xDC), field(0xEC)));
  store_f32(cpu, g + 0xE0, ppc::fadds(field(0xE0), field(0xF0)));
  // An offset beyond its limit turns that axis's acceleration back.
  for (const auto [offset, limit, accel] :
       {std::array<u32, 3>{0xDC, 0x10, 0xF4}, std::array<u32, 3>{0xE0, 0x14, 0xF8}}) {
    // The offset itself is not cut, so the ship can overshoot while the reversed acceleration
    // slows it. This check follows the random draw and replaces one that would push further out.
    if (field(offset) > p(limit))
      store_f32(cpu, g + accel, ppc::fneg(p(0x08)));
    else if (field(offset) < ppc::fneg(p(limit)))
      store_f32(cpu, g + accel, p(0x08));
  }
  const u32 v = cpu.regs.gpr[1] + 0x10;
  store_f32(cpu, v, ppc::fadds(field(0xD4), field(0xDC)));
  store_f32(cpu, v + 4, ppc::fadds(field(0xD8), field(0xE0)));
  store_f32(cpu, v + 8, 0.0);
  jobj_set_translate<0, 0>(cpu, joint, v);
}

// Creates object 2, strips its animations so they cannot move it again, and resets translation and
// rotation to zero and scale to one. The held bit then keeps the per-frame process from drifting
// it.
void grPelvorn_801E1BF0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 ship = call_args<kBody, at::grPelvorn_801DD534>(cpu, 2);
  if (ship == 0) call_args<kBody, at::__assert, 0>(cpu, data::kFileName, 3184, 0x804D4678);
  const u32 g = user_data(cpu, ship);
  if (g == 0) call_args<kBody, at::__assert, 1>(cpu, data::kFileName, 3185, 0x804D4680);
  const u32 joint = root_joint(cpu, ship);
  if (joint == 0) call_args<kBody, at::__assert, 2>(cpu, data::kFileName, 3186, data::kNullJoint);
  call_args<kBody, at::TUL_JObjRemoveAnimAll>(cpu, joint);
  set_joint_single<kBody, 0, 3>(cpu, kJointTexts, joint, tul_jobj::translate, 0.0, 932);
  set_joint_single<kBody, 1, 4>(cpu, kJointTexts, joint, tul_jobj::translate + 4, 0.0, 947);
  set_joint_single<kBody, 2, 5>(cpu, kJointTexts, joint, tul_jobj::translate + 8, 0.0, 962);
  set_joint_euler<kBody, 3, 6>(cpu, kJointTexts, joint, 0, 0.0, 639);
  set_joint_euler<kBody, 4, 8>(cpu, kJointTexts, joint, 1, 0.0, 660);
  set_joint_euler<kBody, 5, 10>(cpu, kJointTexts, joint, 2, 0.0, 681);
  jobj_set_scale<6, 12>(cpu, joint, 0, 1.0);
  jobj_set_scale<7, 13>(cpu, joint, 1, 1.0);
  jobj_set_scale<8, 14>(cpu, joint, 2, 1.0);
  set_byte_bits(cpu, g + 0xC4, 0x80);
  // Set last, since the calls above overwrite r3.
  cpu.regs.gpr[3] = ship;
}

// Runs in two modes. Without an excursion it watches which background object the camera is over
// and may start one. During one it lowers the offset at 0xD0 to its limit for 900 calls, then
// raises it back to zero.
void grPelvorn_801E2228(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 g = user_data(cpu, cpu.regs.gpr[3]);
  const u32 flags = g + 0xC4;
  constexpr u8 kExcursion = 0x40, kRollLatch = 0x20;
  constexpr f64 kStep = 0.004999999888241291, kHalfStep = -0.0024999999441206455, kMaxSpeed = 3.0;
  if ((rt::read8(cpu, flags) & kExcursion) == 0) {
    if ((rt::read8(cpu, flags) & kRollLatch) == 0) {
      if (i32(call_from<kBody, at::grPelvorn_801E08CC, 0>(cpu)) == 4) {
        // One roll per visit to object 4. The latch is set whatever the result, and only seeing
        // object 9 clears it, so the roll is not repeated every frame.
        if (call_args<kBody, at::TUL_Randi>(cpu, 3) == 0) {
          set_byte_bits(cpu, flags, kExcursion);
          rt::write32(cpu, g + 0x100, 0);
          store_f32(cpu, g + 0xFC, 0.0);
        }
        set_byte_bits(cpu, flags, kRollLatch);
      }
    }
    if (i32(call_from<kBody, at::grPelvorn_801E08CC, 1>(cpu)) == 9) clear_byte_bits(cpu, flags, kRollLatch);
    return;
  }
  // The old count is tested, so values 0 to 899 belong to the way down.
  const i32 n = i32(rt::read32(cpu, g + 0x100));
  rt::write32(cpu, g + 0x100, u32(n) + 1);
  const f64 v = f32_at(cpu, g + 0xFC);
  const f64 t = ppc::fdivs(v, kStep);
  // The distance covered while braking from v by one step per call. At speed 1, t is about 200 and
  // the result about 200 - 100 = 100.
  const auto stopping_distance = [&] { return ppc::fmadds(v, t, ppc::fmuls(ppc::fmuls(kHalfStep, t), t)); };
  const auto change_speed = [&](bool faster) {
    if (faster) {
      store_f32(cpu, g + 0xFC, ppc::fadds(v, kStep));
      if (f32_at(cpu, g + 0xFC) > kMaxSpeed) store_f32(cpu, g + 0xFC, kMaxSpeed);
    } else {
      // Braking never goes below one step, so the ship keeps creeping and cannot stop short of its
      // target.
      store_f32(cpu, g + 0xFC, ppc::fsubs(v, kStep));
      if (f32_at(cpu, g + 0xFC) < kStep) store_f32(cpu, g + 0xFC, kStep);
    }
  };
  if (n < 900) {
    const f64 limit = excursion_limit<0>(cpu);
    const f64 remaining = ppc::fsubs(f32_at(cpu, g + 0xD0), limit);
    // Speeds up while more distance is left than braking needs, otherwise slows down.
    change_speed(remaining > stopping_distance());
    store_f32(cpu, g + 0xD0, ppc::fsubs(f32_at(cpu, g + 0xD0), f32_at(cpu, g + 0xFC)));
    const f64 reached = excursion_limit<1>(cpu);
    // Holds the offset at the limit for the rest of the 900 calls. The speed meanwhile falls to
    // one step, so the way back starts slowly.
    if (reached > f32_at(cpu, g + 0xD0)) store_f32(cpu, g + 0xD0, excursion_limit<2>(cpu));
    return;
  }
  const f64 d = f32_at(cpu, g + 0xD0);
  change_speed(ppc::fneg(d) > stopping_distance());
  store_f32(cpu, g + 0xD0, ppc::fadds(f32_at(cpu, g + 0xD0), f32_at(cpu, g + 0xFC)));
  // Passing zero ends the excursion. The latch stays as it is, so a new roll must wait until the
  // camera has been over object 9.
  if (f32_at(cpu, g + 0xD0) > 0.0) {
    store_f32(cpu, g + 0xD0, 0.0);
    clear_byte_bits(cpu, flags, kExcursion);
  }
}

// Callback of the generator stored at 0xC8; it passes its own r3 argument on as the third one.
void grPelvorn_801E2454(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<kBody, at::grLib_801C96F8>(cpu, 30004, 30, cpu.regs.gpr[3]);
}

// The same for the generator at 0xCC, with a different first number.
void grPelvorn_801E2480(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<kBody, at::grLib_801C96F8>(cpu, 30000, 30, cpu.regs.gpr[3]);
}

}  // namespace korv::game::tu::u_vantor_gr_grpelvorn
