// The CPU player's debug overlay, drawn with the fighter for a slot whose
// player type is 1: the goal point as a capsule in the colour of the
// situation mode, the reach box over the fighter (flashing on request) and,
// in situation mode 2, the box of that mode's area.
#include "game/shared/word_copy.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/behaviour_steps.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

namespace fc = fighter_cpu;

namespace slot {
constexpr u32 marker_a = 0x08, marker_b = 0x14, corner_b = 0x38, corner_a = 0x44, matrix = 0x50;
constexpr u32 second_colour = 0x80, first_colour = 0x84;
}  // namespace slot

// The area of situation mode 2: x offsets near and far in the facing
// direction, y offsets low and high.
namespace area {
constexpr u32 near_x = fc::floats_6c, low_y = fc::floats_6c + 4, far_x = fc::floats_6c + 8, high_y = fc::floats_6c + 12;
}  // namespace area

struct Rgba {
  u8 r, g, b, a;
};
constexpr Rgba kYellow{255, 255, 0, 96}, kRed{255, 0, 0, 96};

Rgba mode_colour(i32 mode) {
  switch (mode) {
    case 1: return {0, 255, 0, 96};
    case 2:
    case 3: return kRed;
    case 4: return {255, 255, 255, 255};
    case 7: return {0, 0, 255, 96};
    case 10: return {255, 0, 255, 96};
    case 18: return {0, 0, 0, 96};
    default: return kYellow;
  }
}

void store_colour(Cpu& cpu, u32 at, Rgba c) {
  rt::write8(cpu, at, c.r);
  rt::write8(cpu, at + 1, c.g);
  rt::write8(cpu, at + 2, c.b);
  rt::write8(cpu, at + 3, c.a);
}

// The flash of the reach box in a three-frame cycle of the CPU frame counter.
Rgba flash_colour(i32 counter) {
  switch (counter % 3) {
    case 2: return {0, 0, 0, 0};
    case 1: return {255, 255, 0, 255};
    default: return {255, 255, 255, 255};
  }
}

// Box corners A and B as (x, y) pairs, z the fighter's, stored A first.
void store_corners(Cpu& cpu, u32 fp, f64 ax, f64 ay, f64 bx, f64 by) {
  const u32 sp = cpu.regs.gpr[1];
  store_f32(cpu, sp + slot::corner_a, ax);
  store_f32(cpu, sp + slot::corner_a + 4, ay);
  store_f32(cpu, sp + slot::corner_a + 8, f32_at(cpu, fp + fighter::cur_pos + 8));
  store_f32(cpu, sp + slot::corner_b, bx);
  store_f32(cpu, sp + slot::corner_b + 4, by);
  store_f32(cpu, sp + slot::corner_b + 8, f32_at(cpu, fp + fighter::cur_pos + 8));
}

bool facing_right(Cpu& cpu, u32 fp) { return fcmp_greater(cpu.regs, f32_at(cpu, fp + fighter::facing_dir), 0.0); }

}  // namespace

void ftCo_800B395C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800B395C;
  rt::Frame frame = rt::frame_enter(cpu, 0x90);
  rt::Regs& r = cpu.regs;
  const u32 fp = rt::read32(cpu, r.gpr[3] + 0x2C);
  const u32 player = call_from<self, at::Player_8003248C>(
      cpu, {rt::read8(cpu, fp + fighter::player_slot), flag(cpu, fp, fighter::is_sub_fighter) ? 1u : 0u});
  if (player != 1) return;
  const u32 sp = r.gpr[1];
  const auto f = [&](u32 offset) { return f32_at(cpu, fp + offset); };
  const auto x = [&] { return f(fighter::cur_pos); };
  const auto y = [&] { return f(fighter::cur_pos + 4); };
  const Rgba marker = mode_colour(i32(rt::read32(cpu, fp + fc::mode)));
  const u8 channels[] = {marker.r, marker.g, marker.b, marker.a};
  for (u32 i = 0; i < 4; ++i) {
    rt::write8(cpu, sp + slot::first_colour + i, channels[i]);
    rt::write8(cpu, sp + slot::second_colour + i, channels[i]);
  }
  store_f32(cpu, sp + slot::corner_a, f(fc::target_x));
  store_f32(cpu, sp + slot::corner_a + 4, f(fc::target_y));
  store_f32(cpu, sp + slot::corner_a + 8, 0.0);
  call_from<self, at::PSMTXIdentity>(cpu, {sp + slot::matrix});
  // The capsule's two ends, passed by value: both the goal point.
  copy_words(cpu, sp + slot::marker_a, sp + slot::corner_a, 12);
  copy_words(cpu, sp + slot::marker_b, sp + slot::corner_a, 12);
  set_fpr(r, 1, 5.0);
  call_from<self, at::lbColl_800096B4>(cpu, {sp + slot::matrix, sp + slot::marker_a, sp + slot::marker_b,
                                             sp + slot::first_colour, sp + slot::second_colour});
  store_colour(cpu, sp + slot::first_colour, kYellow);
  const f64 forward = f(fc::body_front_extent), backward = f(fc::body_back_extent);
  if (facing_right(cpu, fp))
    store_corners(cpu, fp, ppc::fsubs(x(), backward), ppc::fadds(y(), f(fc::body_height)), ppc::fadds(x(), forward), y());
  else
    store_corners(cpu, fp, ppc::fsubs(x(), forward), ppc::fadds(y(), f(fc::body_height)), ppc::fadds(x(), backward), y());
  if (flag(cpu, fp, fc::offstage_pick))
    store_colour(cpu, sp + slot::first_colour, flash_colour(i32(rt::read32(cpu, fp + fc::frame_count))));
  call_from<self, at::lbColl_80009DD4, 0>(cpu, {sp + slot::corner_a, sp + slot::corner_b, sp + slot::first_colour});
  if (i32(rt::read32(cpu, fp + fc::mode)) != 2) return;
  store_colour(cpu, sp + slot::first_colour, kRed);
  if (facing_right(cpu, fp))
    store_corners(cpu, fp, ppc::fadds(x(), f(area::near_x)), ppc::fadds(y(), f(area::high_y)),
                  ppc::fadds(x(), f(area::far_x)), ppc::fadds(y(), f(area::low_y)));
  else
    store_corners(cpu, fp, ppc::fsubs(x(), f(area::far_x)), ppc::fadds(y(), f(area::high_y)),
                  ppc::fsubs(x(), f(area::near_x)), ppc::fadds(y(), f(area::low_y)));
  call_from<self, at::lbColl_80009DD4, 1>(cpu, {sp + slot::corner_a, sp + slot::corner_b, sp + slot::first_colour});
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
