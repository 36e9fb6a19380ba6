// The magnifier camera's render callback in lockstep with guest code written
// from its steps, in both floating-point modes: the early returns, the slots
// skipped in order (no fighter, parts hidden, on screen, not magnifiable, a
// camera that will not start), the box scaled by the zoom over 8 and
// restored, the eye 300 over the subject, and the background blended from
// the corner colours for points in every zone, on the zone lines, and at
// NaN and infinite positions and bounds, with the bounds asked for at each
// use.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "lockstep_logged_stand_in.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_hud_magnify_view_lockstep();

namespace korv::game::hud_magnify_view_lockstep {
namespace {

constexpr u32 kDraw = 0x802FBBDC;
constexpr u32 kBubbles = 0x804A1DF4, kFunctions = 0x803F9828, kCorners = 0x803F984C;
constexpr u32 kCurrentGObj = 0x804D7814;
constexpr u32 kGObj = 0x80940000, kCamera = 0x80730000, kMatch = 0x80470000;
// What the stand-ins answer: the HUD hidden flag, the camera mode, the box,
// the bounds L, R, T, B, the current-camera answers (a count, then one word
// per call), the fighter of each slot and the subject position of each slot.
constexpr u32 kAnswers = 0x80BB0000;
constexpr u32 kHudHidden = kAnswers, kCameraMode = kAnswers + 4, kBox = kAnswers + 0x10, kBounds = kAnswers + 0x20,
              kCurrent = kAnswers + 0x40, kEntities = kAnswers + 0x100, kPositions = kAnswers + 0x140;
// Fighter of slot s at kFighters + 0x100 s: +0 off screen, +4 magnifiable,
// +8 zoom, +0x10 the camera subject point.
constexpr u32 kFighters = 0x80D00000;
constexpr u32 fighter(u32 s) { return kFighters + 0x100 * s; }
constexpr u32 colour_function(u32 k) { return 0x80B00000 + 0x10 * k; }
constexpr u32 colour_at(u32 k) { return 0x80B10000 + 4 * k; }

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
void give_f1(rt::Cpu& c, u32 a) {
  const f64 v = std::bit_cast<f32>(rt::read32(c, a));
  c.regs.fpr[1] = {v, v};
}

void scene_controller(rt::Cpu& c) { c.regs.gpr[3] = kMatch; }
void hud_hidden(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kHudHidden); }
void camera_mode(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kCameraMode); }
void get_box(rt::Cpu& c) {
  for (u32 k = 0; k < 4; ++k) rt::write32(c, c.regs.gpr[4 + k], rt::read32(c, kBox + 4 * k));
}
void set_current(rt::Cpu& c) {
  const u32 n = rt::read32(c, kCurrent);
  rt::write32(c, kCurrent, n + 1);
  c.regs.gpr[3] = rt::read32(c, kCurrent + 4 + 4 * (n % 16));
}
void entity(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kEntities + 4 * (c.regs.gpr[3] & 7)); }
u32 fighter_word(rt::Cpu& c, u32 at) { return rt::read32(c, kFighters + ((c.regs.gpr[3] - kFighters) & 0x7FF) + at); }
void offscreen(rt::Cpu& c) {
  testing::logged_stand_in<1, 1, false>(c);
  c.regs.gpr[3] = fighter_word(c, 0);
}
void magnifiable(rt::Cpu& c) { c.regs.gpr[3] = fighter_word(c, 4); }
void zoom(rt::Cpu& c) {
  const f64 v = std::bit_cast<f32>(fighter_word(c, 8));
  c.regs.fpr[1] = {v, v};
}
void subject(rt::Cpu& c) {
  for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[4] + 4 * k, fighter_word(c, 0x10 + 4 * k));
}
void slot_subject(rt::Cpu& c) {
  testing::logged_stand_in<2, 2, false>(c);
  for (u32 k = 0; k < 3; ++k)
    rt::write32(c, c.regs.gpr[4] + 4 * k, rt::read32(c, kPositions + 12 * (c.regs.gpr[3] & 7) + 4 * k));
}
template <u32 K>
void bound(rt::Cpu& c) {
  give_f1(c, kBounds + 4 * K);
}
template <u32 K>
void colour_function_k(rt::Cpu& c) {
  c.regs.gpr[3] = colour_at(K);
}
// A pass of the fighter's drawing, logged with the engine's current GObj
// at the time, which the bench compares only where the function ends.
void draw(rt::Cpu& c) {
  testing::logged_stand_in<5, 2, false>(c);
  rt::write32(c, testing::last_logged_entry(c) + 12, rt::read32(c, kCurrentGObj));
}
void nothing(rt::Cpu&) {}

// Stage colour k: unusual bytes, alpha last.
u32 colour(u32 k) { return 0x11223344u * (k + 1) ^ 0x5A0000A5u; }
u8 corner_index(u32 yz, u32 xz, u32 c) { return u8((yz * 7 + xz * 3 + c * 5) % 9); }

template <u32... K>
void register_colour_functions(testing::LockstepBench& b, std::integer_sequence<u32, K...>) {
  (b.register_port(colour_function(K), colour_function_k<K>, rt::return_kind::r3), ...);
}

struct Bench {
  testing::LockstepBench b;
  std::map<u32, u64> checked;
  Bench() {
    b.load(guest_code_hud_magnify_view_lockstep());
    b.register_unit("vantor/if/ifmagnify");
    using rt::return_kind::f1;
    using rt::return_kind::none;
    using rt::return_kind::r3;
    b.register_port(0x8016AE38, scene_controller, r3);  // gmVs_GetSceneController
    b.register_port(0x802F36B0, hud_hidden, r3);        // ifAll_IsHUDHidden
    b.register_port(0x80030130, camera_mode, r3);       // Camera_80030130
    b.register_port(0x8036A1F4, get_box, none);         // TUL_CObjGetOrtho
    b.register_port(0x80368458, set_current, r3);       // TUL_CObjSetCurrent
    b.register_port(0x80034110, entity, r3);            // Player_GetEntity
    b.register_port(0x80086B64, offscreen, r3);         // ftLib_IsOffscreen
    b.register_port(0x80086ED0, magnifiable, r3);       // ftLib_CanBeMagnified
    b.register_port(0x80086B80, zoom, f1);              // ftLib_80086B80
    b.register_port(0x80086B90, subject, none);         // ftLib_GetCameraSubjectBonePos
    b.register_port(0x80036978, slot_subject, none);    // Player_80036978
    // The camera's interest and eye lie in the function's frame: logged.
    b.register_port(0x80368718, testing::logged_point_stand_in<3, 1, 4>, none);  // TUL_CObjSetInterest
    b.register_port(0x803687F0, testing::logged_point_stand_in<4, 1, 4>, none);  // TUL_CObjSetEyePosition
    b.register_port(0x80080C28, draw, none);                                     // ftDrawCommon_80080C28
    b.register_port(0x80224A54, bound<0>, f1);
    b.register_port(0x80224A68, bound<1>, f1);
    b.register_port(0x80224A80, bound<2>, f1);
    b.register_port(0x80224A98, bound<3>, f1);
    // The box, the drawing of the frame, the erase colour and screen, the copy.
    for (const u32 a : {0x8036A194u, 0x80390ED0u, 0x80368608u, 0x80374A88u, 0x803676F8u, 0x800122C8u})
      b.register_port(a, nothing, none);
    register_colour_functions(b, std::make_integer_sequence<u32, 9>{});
    rt::Cpu& c = b.cpu();
    for (u32 k = 0; k < 9; ++k) {
      rt::write32(c, kFunctions + 4 * k, colour_function(k) | (k & 3));  // the low bits are ignored
      rt::write32(c, colour_at(k), colour(k));
    }
    for (u32 yz = 0; yz < 4; ++yz)
      for (u32 xz = 0; xz < 4; ++xz)
        for (u32 k = 0; k < 4; ++k) rt::write8(c, kCorners + 16 * yz + 4 * xz + k, corner_index(yz, xz, k));
    rt::write32(c, kGObj + 0x28, kCamera);
    rt::write8(c, kMatch + 5, 1);
    const f32 box[] = {35.5f, -35.5f, -48.25f, 48.25f};
    for (u32 k = 0; k < 4; ++k) put(c, kBox + 4 * k, box[k]);
    bounds({-100.0f, 150.0f, 80.0f, -60.0f});
    for (u32 s = 0; s < 6; ++s) {
      rt::write8(c, kBubbles + 16 * s + 12, 0x80 | u8(s));  // drawn last frame, with a side
      rt::write32(c, kBubbles + 16 * s + 8, 0x80C00000 + 0x100 * s);
      put(c, fighter(s) + 8, 8.0f);
      for (u32 k = 0; k < 3; ++k) put(c, fighter(s) + 0x10 + 4 * k, 1.5f + f32(k) - 0.25f * f32(s));
    }
    rt::write32(c, kCurrentGObj, 0x77);
  }
  rt::Cpu& cpu() { return b.cpu(); }
  void bounds(const std::array<f32, 4>& v) {
    for (u32 k = 0; k < 4; ++k) put(cpu(), kBounds + 4 * k, v[k]);
  }
  // Slot s has a fighter, off screen and magnifiable unless told otherwise.
  void fighter_in(u32 s, u32 off_screen = 1, u32 can_magnify = 1) {
    rt::write32(cpu(), kEntities + 4 * s, fighter(s));
    rt::write32(cpu(), fighter(s), off_screen);
    rt::write32(cpu(), fighter(s) + 4, can_magnify);
  }
  void position(u32 s, f32 x, f32 y) {
    put(cpu(), kPositions + 12 * s, x);
    put(cpu(), kPositions + 12 * s + 4, y);
    put(cpu(), kPositions + 12 * s + 8, -9.0f);
  }
  void current_answers(const std::vector<u32>& answers) {
    rt::write32(cpu(), kCurrent, 0);
    for (u32 k = 0; k < answers.size(); ++k) rt::write32(cpu(), kCurrent + 4 + 4 * k, answers[k]);
  }
  void check(const char* what) { testing::expect_clean_check(b, checked, what, kDraw, {kGObj, 1}); }
};

struct HiddenCase {
  const char* what;
  u8 shown;
  u32 hud_hidden, camera_mode;
};

TEST(HudMagnifyViewLockstep, NothingIsDrawnWhileTheMatchHidesIt) {
  const HiddenCase cases[] = {
      {"match controller byte 0", 0, 0, 0},
      {"HUD hidden", 1, 1, 0},
      {"match camera in mode 6", 1, 0, 1},
      {"all three", 0, 1, 1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const HiddenCase& k) {
    Bench bench;
    rt::Cpu& c = bench.cpu();
    for (u32 s = 0; s < 6; ++s) {
      bench.fighter_in(s);
      rt::write8(c, kBubbles + 16 * s + 12, 0xC0 | u8(s));
    }
    rt::write8(c, kMatch + 5, k.shown);
    rt::write32(c, kHudHidden, k.hud_hidden);
    rt::write32(c, kCameraMode, k.camera_mode);
    bench.current_answers({1, 1, 1, 1, 1, 1, 1});
    bench.check(k.what);
  });
}

struct SlotsCase {
  const char* what;
  // per slot: 0 no fighter, 1 drawn, 2 on screen, 3 not magnifiable, 4 parts
  // hidden, 5 drawn on answers with only high bits set
  std::array<u8, 6> slots;
  std::vector<u32> current;  // answers of the current-camera calls, the frame's first
  std::array<f32, 6> zoom;
};

TEST(HudMagnifyViewLockstep, SlotsDrawnOrSkippedInOrder) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN(), inf = std::numeric_limits<f32>::infinity();
  const SlotsCase cases[] = {
      {"every slot drawn", {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1}, {8.0f, 12.5f, 4.0f, 1.0f, 16.0f, 7.9f}},
      {"each way of being skipped", {0, 4, 2, 3, 1, 1}, {1, 0, 1}, {8.0f, 8.0f, 8.0f, 8.0f, 12.5f, 0.1f}},
      {"the frame's camera will not start", {1, 0, 0, 1, 0, 0}, {0, 1, 1}, {3.0f, 8.0f, 8.0f, 9.0f, 8.0f, 8.0f}},
      {"no slot's camera starts: the box set and restored",
       {1, 1, 0, 0, 0, 1},
       {1, 0, 0, 0},
       {20.0f, 0.0f, 8.0f, 8.0f, 8.0f, -8.0f}},
      {"zooms of NaN, infinity, zero, a subnormal",
       {1, 1, 1, 1, 0, 0},
       {1, 1, 1, 1, 1},
       {nan, inf, -0.0f, 1e-44f, 8.0f, 8.0f}},
      {"no fighter anywhere", {0, 0, 0, 0, 0, 0}, {1}, {8.0f, 8.0f, 8.0f, 8.0f, 8.0f, 8.0f}},
      {"whole words tested", {5, 0, 5, 0, 0, 0}, {0x100, 0x80000000, 0x10000}, {8.0f, 8.0f, 8.0f, 8.0f, 8.0f, 8.0f}},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const SlotsCase& k) {
    Bench bench;
    rt::Cpu& c = bench.cpu();
    for (u32 s = 0; s < 6; ++s) {
      const u32 off_screen[] = {0, 1, 0, 1, 1, 0x100}, can_magnify[] = {0, 1, 1, 0, 1, 0x10000};
      if (k.slots[s] != 0) bench.fighter_in(s, off_screen[k.slots[s]], can_magnify[k.slots[s]]);
      if (k.slots[s] == 4) rt::write8(c, kBubbles + 16 * s + 12, 0x40 | u8(s));
      put(c, fighter(s) + 8, k.zoom[s]);
      bench.position(s, -50.0f + 37.0f * f32(s), 50.0f - 21.0f * f32(s));
    }
    bench.current_answers(k.current);
    bench.check(k.what);
  });
}

struct BlendCase {
  const char* what;
  std::array<f32, 4> bounds;  // L, R, T, B
  f32 x, y;
};

TEST(HudMagnifyViewLockstep, BackgroundBlendedInEveryZone) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN(), inf = std::numeric_limits<f32>::infinity();
  const std::array<f32, 4> stage = {-100.0f, 150.0f, 80.0f, -60.0f};
  const std::array<f32, 4> odd = {-173.3f, 91.7f, 133.3f, -7.1f};
  const BlendCase cases[] = {
      {"first halves", stage, -50.0f, 50.0f},
      {"second halves", stage, 70.3f, -33.3f},
      {"on the middle lines", stage, 25.0f, 10.0f},
      {"on L and T", stage, -100.0f, 80.0f},
      {"on R and B", stage, 150.0f, -60.0f},
      {"above T, left of L", stage, -200.0f, 100.0f},
      {"below B, right of R", stage, 500.0f, -300.0f},
      {"left of L, inside in y", stage, -200.0f, 0.0f},
      {"above T, inside in x", stage, 0.0f, 300.0f},
      {"just inside the corners", stage, -99.9f, 79.9f},
      {"just inside the far corners", stage, 149.99f, -59.99f},
      {"just off the middle lines", stage, 24.999f, 10.001f},
      {"thirds", stage, 1.0f / 3.0f, 2.0f / 3.0f},
      {"odd bounds, first halves", odd, -150.2f, 120.9f},
      {"odd bounds, second halves", odd, 80.8f, 0.3f},
      {"NaN position", stage, nan, nan},
      {"infinite position", stage, -inf, inf},
      {"the other infinities", stage, inf, -inf},
      {"equal bounds: divisions by zero", {5.0f, 5.0f, 7.0f, 7.0f}, 5.0f, 7.0f},
      {"NaN bounds", {nan, nan, nan, nan}, 1.0f, 2.0f},
      {"swapped bounds", {150.0f, -100.0f, -60.0f, 80.0f}, 20.0f, 10.0f},
      {"huge bounds", {-3.4e38f, 3.4e38f, 3.4e38f, -3.4e38f}, 1e38f, -2e38f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const BlendCase& k) {
    Bench bench;
    bench.bounds(k.bounds);
    bench.fighter_in(3);
    put(bench.cpu(), fighter(3) + 8, 12.5f);
    bench.position(3, k.x, k.y);
    bench.current_answers({1, 1});
    bench.check(k.what);
  });
}

}  // namespace
}  // namespace korv::game::hud_magnify_view_lockstep
