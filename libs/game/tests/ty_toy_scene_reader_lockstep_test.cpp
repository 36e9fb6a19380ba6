// The trophy scene's timed play, light proc, mode sound, lights of a
// background, light and fog objects, camera pan and light orbit, camera
// reset, overlay, look-ups and info texts in lockstep against guest code
// written from their steps, the floating-point ones in both modes. The
// stand-ins spoil the volatile registers and answer from guest memory, so
// that what a port keeps across a call, hands a callee or stores shows.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_toy_scene_reader_lockstep();

namespace korv::game::ty_toy_scene_reader_lockstep {
namespace {

namespace rk = rt::return_kind;

// The answers of the stand-ins, set per case.
constexpr u32 kAnswers = 0x80B40000;

void spoil(rt::Cpu& c) {
  for (u32 n = 0; n <= 13; ++n) c.regs.fpr[n] = {1e30 + n, -1e30 - n};
  for (u32 n = 0; n <= 12; ++n)
    if (n != 1 && n != 2) c.regs.gpr[n] = 0xBAD00000 + n;
  c.regs.cr ^= 0xFF0000FF;
}
// Answers r3 with the word at kAnswers + Slot, every other call XORed with
// the word at kAnswers + Slot + 8 (the count of calls is kept in between).
template <u32 Slot>
void answer(rt::Cpu& c) {
  const u32 n = rt::read32(c, kAnswers + Slot + 4);
  rt::write32(c, kAnswers + Slot + 4, n + 1);
  const u32 value = rt::read32(c, kAnswers + Slot) ^ (n % 2 ? rt::read32(c, kAnswers + Slot + 8) : 0);
  spoil(c);
  c.regs.gpr[3] = value;
}
void quiet(rt::Cpu& c) { spoil(c); }
// Writes the word at kAnswers + Slot to the address in r4 (none when r4 is
// 0), answers r3 with the word after it.
template <u32 Slot>
void write_r4(rt::Cpu& c) {
  if (c.regs.gpr[4]) rt::write32(c, c.regs.gpr[4], rt::read32(c, kAnswers + Slot));
  const u32 value = rt::read32(c, kAnswers + Slot + 4);
  spoil(c);
  c.regs.gpr[3] = value;
}
// Three singles into the vector at r4, from kAnswers + Slot.
template <u32 Slot>
void vector_r4(rt::Cpu& c) {
  for (u32 w = 0; w < 3; ++w) rt::write32(c, c.regs.gpr[4] + 4 * w, rt::read32(c, kAnswers + Slot + 4 * w));
  spoil(c);
  c.regs.gpr[3] = 1;
}
f32 single_at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void put_single(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
f32 round_single(f64 v) { return std::bit_cast<f32>(ppc::stfs_bits(v)); }
// Vector helpers on singles: scale r4 := f1 * r3, add r5 := r3 + r4.
void vec_scale(rt::Cpu& c) {
  const f64 k = c.regs.fpr[1].ps0;
  for (u32 w = 0; w < 3; ++w)
    put_single(c, c.regs.gpr[4] + 4 * w, round_single(k * f64(single_at(c, c.regs.gpr[3] + 4 * w))));
  spoil(c);
}
void vec_add(rt::Cpu& c) {
  for (u32 w = 0; w < 3; ++w)
    put_single(c, c.regs.gpr[5] + 4 * w,
               round_single(f64(single_at(c, c.regs.gpr[3] + 4 * w)) + f64(single_at(c, c.regs.gpr[4] + 4 * w))));
  spoil(c);
}
// The rotation keeps its angle in its matrix; the product scales by it.
void rot_rad(rt::Cpu& c) {
  put_single(c, c.regs.gpr[3], round_single(c.regs.fpr[1].ps0));
  rt::write32(c, c.regs.gpr[3] + 4, c.regs.gpr[4]);
  spoil(c);
}
void mult_vec(rt::Cpu& c) {
  const f64 a = single_at(c, c.regs.gpr[3]);
  for (u32 w = 0; w < 3; ++w)
    put_single(c, c.regs.gpr[5] + 4 * w, round_single(f64(single_at(c, c.regs.gpr[4] + 4 * w)) * a + 1.0));
  spoil(c);
}
void euler(rt::Cpu& c) {
  for (u32 w = 0; w < 3; ++w)
    put_single(c, c.regs.gpr[3] + 4 * w,
               round_single(f64(single_at(c, c.regs.gpr[3] + 4 * w)) - f64(single_at(c, c.regs.gpr[4] + 4 * w))));
  spoil(c);
}
// A light's position and interest from its own words +0x20 and +0x30; the
// interest answers its word +0x2C (0: none).
void light_position(rt::Cpu& c) {
  for (u32 w = 0; w < 3; ++w) rt::write32(c, c.regs.gpr[4] + 4 * w, rt::read32(c, c.regs.gpr[3] + 0x20 + 4 * w));
  spoil(c);
}
void light_interest(rt::Cpu& c) {
  for (u32 w = 0; w < 3; ++w) rt::write32(c, c.regs.gpr[4] + 4 * w, rt::read32(c, c.regs.gpr[3] + 0x30 + 4 * w));
  const u32 has = rt::read32(c, c.regs.gpr[3] + 0x2C);
  spoil(c);
  c.regs.gpr[3] = has;
}

struct Bench {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& c;
  Bench() : c(bench.cpu()) {
    bench.load(guest_code_ty_toy_scene_reader_lockstep());
    bench.register_unit("vantor/ty/toy");
    for (const u32 a : {0x80371F9Cu, 0x8036F8BCu, 0x80390CD4u, 0x80366CE8u, 0x80366DB0u, 0x80365678u, 0x800237A8u,
                        0x8038FED4u, 0x80390228u, 0x80390A70u, 0x8039069Cu, 0x803456A8u, 0x80388220u, 0x80368718u,
                        0x803687F0u, 0x803A6368u})
      bench.register_port(a, quiet, rk::none);
    bench.register_port(0x8038FD54, answer<0x00>, rk::r3);  // TUL_GObj_SetupProc
    bench.register_port(0x803901F0, answer<0x10>, rk::r3);  // GObj_Create
    bench.register_port(0x80380358, answer<0x20>, rk::r3);  // TUL_ArchiveGetPublicAddress
    bench.register_port(0x80016DBC, write_r4<0x30>, rk::r3);
    bench.register_port(0x80306EEC, write_r4<0x38>, rk::r3);  // Toy_LoadLObjList
    bench.register_port(0x8037DC38, answer<0x40>, rk::r3);    // TUL_FogLoadDesc
    bench.register_port(0x803686AC, vector_r4<0x50>, rk::none);
    bench.register_port(0x80368E70, vector_r4<0x60>, rk::none);
    bench.register_port(0x803692E8, vector_r4<0x70>, rk::none);
    bench.register_port(0x80342D9C, vec_scale, rk::none);
    bench.register_port(0x80342D54, vec_add, rk::none);
    bench.register_port(0x80342418, rot_rad, rk::none);
    bench.register_port(0x80342AFC, mult_vec, rk::none);
    bench.register_port(0x8000E138, euler, rk::none);
    bench.register_port(0x80366D70, light_position, rk::none);
    bench.register_port(0x80366E38, light_interest, rk::r3);
    bench.register_port(0x8000AE58, answer<0x80>, rk::r3);  // lbLang_IsSavedLanguageJP
    bench.register_port(0x80016C64, answer<0x90>, rk::r3);  // lbArchive_LoadSymbols
    bench.register_port(0x803A477C, answer<0xA0>, rk::r3);  // TUL_SObjLib_803A477C
    bench.register_port(0x8000ADD4, answer<0xB0>, rk::r3);  // lbLang_IsSettingUS
    bench.register_port(0x803063D4, answer<0xC0>, rk::r3);
    bench.register_port(0x803A5ACC, answer<0xD0>, rk::r3);  // TUL_SisLib_803A5ACC
    rt::write32(c, 0x804DDCD0, 0x43300000);
    rt::write32(c, 0x804DDCD4, 0x80000000);
  }
  void answers(u32 slot, u32 value, u32 step = 0) {
    rt::write32(c, kAnswers + slot, value);
    rt::write32(c, kAnswers + slot + 4, 0);
    rt::write32(c, kAnswers + slot + 8, step);
  }
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    for (u32 n = 14; n <= 31; ++n) c.regs.gpr[n] = 0x14000000 + n;
    for (u32 n = 14; n <= 31; ++n) c.regs.fpr[n] = {100.0 + n, -100.0 - n};
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
};

// The timed play over start frames at the edges of single precision, the
// light proc over chains of 0 to 3 lights, the mode sound over modes and
// the camera reset with and without keeping.
TEST(TyToySceneReaderLockstep, TimedPlayLightProcSoundAndCameraReset) {
  Bench b;
  rt::Cpu& c = b.c;
  constexpr u32 kGObj = 0x80B00000, kUser = 0x80B00100;
  rt::write32(c, kGObj + 40, 0x80B00200);
  b.answers(0x00, 0x80B00300);
  struct Play {
    std::string what;
    u32 user, start;
  };
  const std::vector<Play> plays = {{"no user data", 0, 3},        {"frame -1", kUser, 0xFFFFFFFF},
                                   {"frame 2^24 + 1", kUser, 16777217}, {"frame -2^31", kUser, 0x80000000},
                                   {"frame 2^31 - 1", kUser, 0x7FFFFFFF}, {"frame 0", kUser, 0}};
  both_fp_modes::for_cases_in_both_fp_modes(plays, [&](const Play& p) {
    rt::write32(c, kGObj + 44, p.user);
    b.check(p.what, 0x80306B18, {kGObj, p.start, 0x80000007, 0x00000100});
  });

  constexpr u32 kScene = 0x80B01000, kLightGObj = 0x80B01200, kOwn = 0x80B01300;
  rt::write32(c, 0x804D6ED4, kScene);
  rt::write32(c, kScene + 4, kLightGObj);
  rt::write32(c, kOwn + 40, 0x80B01400);
  for (u32 n = 0; n <= 3; ++n) {
    rt::write32(c, kLightGObj + 40, n ? 0x80B01500 : 0);
    for (u32 i = 0; i < n; ++i) rt::write32(c, 0x80B01500 + 0x40 * i + 12, i + 1 < n ? 0x80B01500 + 0x40 * (i + 1) : 0);
    b.check("light proc, lights: " + std::to_string(n), 0x80306C5C, {kOwn});
  }

  for (const u32 mode : {0u, 1u, 2u, 3u, 0x81u, 0xFFu}) {
    rt::write8(c, 0x804A284C, u8(mode));
    b.check("mode sound " + std::to_string(mode), 0x80306D14, {});
  }

  constexpr u32 kViewer = 0x80B02000, kCamGObj = 0x80B02200;
  rt::write32(c, 0x804D6E68, kViewer);
  rt::write32(c, kViewer + 8, kCamGObj);
  rt::write32(c, kCamGObj + 40, 0x80B02300);
  put_single(c, 0x803B8858, -0.0f);
  put_single(c, 0x803B885C, 1e-40f);
  put_single(c, 0x803B8860, std::nanf(""));
  for (const u32 keep : {0u, 1u, 0x80000000u}) {
    for (u32 o = 0x14; o < 0x60; o += 4) rt::write32(c, kViewer + o, 0xEEEE0000 + o);
    for (u32 o = 0x10; o < 0x20; o += 4) rt::write32(c, kScene + o, 0xDDDD0000 + o);
    b.check("camera reset, keep " + std::to_string(keep), 0x80307828, {keep});
  }
}

// The lights of a background: replaced from the archive, reloaded, with or
// without animation, and missing.
TEST(TyToySceneReaderLockstep, LightsOfABackground) {
  Bench b;
  rt::Cpu& c = b.c;
  constexpr u32 kScene = 0x80B03000;
  rt::write32(c, 0x804D6ED4, kScene);
  rt::write8(c, 0x804D784A, 0x9C);
  for (u32 bg = 0; bg < 6; ++bg) rt::write32(c, 0x803FDE14 + 12 * bg, 5 - bg);
  for (u32 k = 0; k < 6; ++k) rt::write32(c, 0x803FDDE4 + 8 * k, 0x80B03800 + 0x10 * k);
  struct Case {
    std::string what;
    u32 archive, gobj, set, animated, background;
  };
  const std::vector<Case> cases = {
      {"replaced, animated", 0x80B03100, 0x80B03200, 0x80B03300, 1, 0},
      {"replaced, still", 0x80B03100, 0x80B03200, 0x80B03300, 0, 5},
      {"replaced, missing", 0x80B03100, 0x80B03200, 0, 0, 2},
      {"no object: reloaded", 0x80B03100, 0, 0x80B03300, 0x80000000, 4},
      {"no archive: loaded", 0, 0x80B03200, 0x80B03300, 0, 1},
      {"loaded, missing", 0, 0, 0, 0, 3},
  };
  for (const Case& k : cases) {
    rt::write32(c, kScene + 4, k.gobj);
    rt::write32(c, kScene + 12, k.archive);
    b.answers(0x10, 0x80B03400);
    b.answers(0x20, k.set);
    rt::write32(c, kAnswers + 0x30, k.set);
    rt::write32(c, kAnswers + 0x34, 0x80B03500);
    rt::write32(c, kAnswers + 0x38, k.animated);
    rt::write32(c, kAnswers + 0x3C, 0x80B03600);
    b.check(k.what, 0x80306D70, {k.background});
  }
}

// The light and fog objects over a missing archive, a missing list and the
// fog byte.
TEST(TyToySceneReaderLockstep, LightAndFogObjects) {
  Bench b;
  rt::Cpu& c = b.c;
  constexpr u32 kModels = 0x80B04000, kRecord = 0x80B04100;
  rt::write32(c, 0x804D6ED8, kModels);
  rt::write32(c, 0x804D6ED4, kRecord);
  rt::write8(c, 0x804D784A, 0x8A);
  rt::write8(c, 0x804D7848, 0x8B);
  for (u32 i = 0; i < 5; ++i) rt::write32(c, 0x803B8844 + 4 * i, 0xF0000000 + i);
  struct Case {
    std::string what;
    u32 archive, list;
    u8 fog;
  };
  const std::vector<Case> cases = {{"no archive", 0, 0, 1},          {"no list", 0x80B04200, 0, 1},
                                   {"list, no fog", 0x80B04200, 0x80B04300, 0},
                                   {"list and fog", 0x80B04200, 0x80B04300, 0x80},
                                   {"no archive, list and fog", 0, 0x80B04300, 1}};
  for (const Case& k : cases) {
    rt::write32(c, kModels + 80, k.archive);
    rt::write32(c, kRecord + 8, 0xF0F0F0F0);
    rt::write8(c, 0x804D6E50, k.fog);
    b.answers(0x20, k.list);
    b.answers(0x10, 0x80B04400, 0x100);
    rt::write32(c, kAnswers + 0x3C, 0x80B04500);
    b.answers(0x40, 0x80B04600);
    b.check(k.what, 0x80307018, {});
  }
}

// The camera pan and light orbit in both floating-point modes: pans inside,
// on and beyond the box, NaNs, negative zeros and denormals, and light chains
// whose lights follow their animation or not and have an interest or not.
TEST(TyToySceneReaderLockstep, CameraPanAndLightOrbit) {
  Bench b;
  rt::Cpu& c = b.c;
  constexpr u32 kViewer = 0x80B05000, kRecord = 0x80B05200, kCamGObj = 0x80B05400, kLightGObj = 0x80B05500;
  rt::write32(c, 0x804D6E68, kViewer);
  rt::write32(c, 0x804D6ED4, kRecord);
  rt::write32(c, kViewer + 8, kCamGObj);
  rt::write32(c, kCamGObj + 40, 0x80B05600);
  rt::write32(c, kRecord + 4, kLightGObj);
  put_single(c, 0x804DDCE4, -8.0f);
  put_single(c, 0x804DDCE8, 8.0f);
  put_single(c, 0x804DDCEC, 0.017453292f);
  put_single(c, 0x804DDCD8, 0.0f);
  const f32 nan = std::nanf("");
  struct Case {
    std::string what;
    f32 interest[3], up[3], left[3];
    f64 pan_left, pan_up;
    f32 pitch, yaw, distance, light_pitch, light_yaw;
    u32 lights;
    std::vector<u8> follow;
    std::vector<u32> has_interest;
  };
  const std::vector<Case> cases = {
      {"resting inside, three lights", {1, 2, 3}, {0, 1, 0}, {1, 0, 0}, 0, 0, 20, 45, 38, 10, -30, 3, {1, 0, 1}, {1, 0, 1}},
      {"pan to the lower bound on x", {-7.5f, 0, 0}, {0, 1, 0}, {1, 0, 0}, -0.5, 0, 5, 5, 38, 0, 0, 1, {0}, {1}},
      {"pan to the upper bound on z", {0, 0, 7.75f}, {0, 0.5f, 0.5f}, {0, 0, 1}, 0.25, 0, 5, 5, 38, 0, 0, 1, {0}, {1}},
      {"pan just inside the upper bound", {7.9f, 0, 0}, {0, 1, 0}, {1, 0, 0}, 0.0999999, 0, -12.5, 359, 11, 1, 2, 2,
       {1, 1}, {0, 1}},
      {"NaN interest passes", {nan, 0, 0}, {0, 1, 0}, {1, 0, 0}, 0, 0, 0, 0, 38, 0, 0, 1, {1}, {1}},
      {"NaN pan", {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, std::nan(""), 0.5, 0, 0, 38, 0, 0, 1, {0}, {1}},
      {"negative zeros and denormals", {-0.0f, 1e-40f, -1e-40f}, {1e-40f, -0.0f, 1}, {-1, 0, 0}, -0.0, -1e-300, -0.0f,
       1e-40f, -0.0f, -0.0f, 1e-40f, 2, {0, 1}, {1, 1}},
      {"far outside", {100, 0, 0}, {0, 1, 0}, {1, 0, 0}, 1, 1, 1, 1, 1, 1, 1, 1, {1}, {1}},
      {"no lights", {0.5f, 0.5f, 0.5f}, {0, 1, 0}, {1, 0, 0}, 0.125, -0.125, 30, -60, 50, 3, 4, 0, {}, {}},
      {"large steps", {0, 0, 0}, {3e38f, 1, 0}, {1, 3e38f, 0}, 1e-38, 1e-38, 89.9f, 720, 3e38f, 1e30f, -1e30f, 1, {1},
       {1}},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (u32 w = 0; w < 3; ++w) {
      put_single(c, kAnswers + 0x50 + 4 * w, k.interest[w]);
      put_single(c, kAnswers + 0x60 + 4 * w, k.up[w]);
      put_single(c, kAnswers + 0x70 + 4 * w, k.left[w]);
    }
    put_single(c, kViewer + 24, k.pitch);
    put_single(c, kViewer + 28, k.yaw);
    put_single(c, kViewer + 32, k.distance);
    put_single(c, kRecord + 20, k.light_pitch);
    put_single(c, kRecord + 24, k.light_yaw);
    rt::write32(c, kLightGObj + 40, k.lights ? 0x80B05800 : 0);
    for (u32 i = 0; i < k.lights; ++i) {
      const u32 light = 0x80B05800 + 0x40 * i;
      rt::write32(c, light + 12, i + 1 < k.lights ? light + 0x40 : 0);
      rt::write32(c, light + 0x2C, k.has_interest[i]);
      for (u32 w = 0; w < 3; ++w) {
        put_single(c, light + 0x20 + 4 * w, 1.5f * f32(i + 1) + f32(w));
        put_single(c, light + 0x30 + 4 * w, -0.25f * f32(i + 1) - f32(w));
        put_single(c, kRecord + 28 + 12 * i + 4 * w, 10.0f + f32(i) + 0.5f * f32(w));
        put_single(c, kRecord + 124 + 12 * i + 4 * w, -10.0f - f32(i) - 0.5f * f32(w));
      }
      rt::write8(c, kRecord + 220 + i, k.follow[i]);
    }
    c.regs.fpr[1] = {k.pan_left, 7.0};
    c.regs.fpr[2] = {k.pan_up, -7.0};
    c.regs.fpscr = 0;
    b.check(k.what, 0x8030715C, {});
  });
}

// The overlay built and not built, with sprites the library does not make
// and the language answering differently per sprite, and the info texts
// made in both languages and refilled, in both floating-point modes.
TEST(TyToySceneReaderLockstep, OverlayAndInfoTexts) {
  Bench b;
  rt::Cpu& c = b.c;
  constexpr u32 kModels = 0x80B06000, kInfo = 0x80B06200;
  rt::write32(c, 0x804D6ED8, kModels);
  for (u32 i = 0; i < 14; ++i) {
    rt::write32(c, 0x803B8864 + 4 * i, i == 5 ? 16777217 : 0x100 * i - 3);
    rt::write32(c, 0x803B889C + 4 * i, i == 8 ? 0x80000000 : 0x7FFFFFC0 + i);
  }
  for (u32 i = 0; i < 7; ++i) rt::write32(c, 0x803FE108 + 4 * i, 0x80B06400 + 0x10 * i);
  struct Overlay {
    std::string what;
    u32 built, japanese, language_step, sprite, sprite_step;
  };
  const std::vector<Overlay> overlays = {
      {"built: only the copies", 0x80B06500, 1, 0, 0x80B06600, 0},
      {"Japanese, every sprite", 0, 1, 0, 0x80B06600, 0x100},
      {"other language, alternating answers", 0, 0, 1, 0x80B06600, 0x100},
      {"sprites alternately missing", 0, 1, 1, 0x80B06600, 0x80B06600},
  };
  both_fp_modes::for_cases_in_both_fp_modes(overlays, [&](const Overlay& o) {
    rt::write32(c, kModels + 0x58, o.built);
    b.answers(0x80, o.japanese, o.language_step);
    b.answers(0x90, 0x80B06700);
    b.answers(0x10, 0x80B06800);
    b.answers(0xA0, o.sprite, o.sprite_step);
    b.check(o.what, 0x803078E4, {});
  });

  rt::write32(c, 0x804D6EE0, kInfo);
  rt::write32(c, 0x804DDCFC, 0xFFBA00FF);
  for (u32 k = 0; k < 4; ++k) rt::write32(c, 0x804D6E70 + 4 * k, 0x80B06900 + 0x10 * k);
  struct Texts {
    std::string what;
    u32 words[4];
    u32 japanese;
  };
  const std::vector<Texts> texts = {
      {"all made, Japanese", {0, 0, 0, 0}, 1},
      {"all made, other language", {0, 0, 0, 0}, 0},
      {"refilled", {0x80B06A00, 0x80B06B00, 0x80B06C00, 0x80B06D00}, 1},
      {"description and lines made", {0x80B06A00, 0, 0, 0x80B06D00}, 0},
      {"name made", {0, 0x80B06B00, 0x80B06C00, 0x80B06D00}, 0x80000000},
  };
  both_fp_modes::for_cases_in_both_fp_modes(texts, [&](const Texts& t) {
    for (u32 k = 0; k < 4; ++k) rt::write32(c, kInfo + 0x144 + 4 * k, t.words[k]);
    b.answers(0x80, t.japanese);
    b.answers(0xD0, 0x80B07000, 0x300);
    b.answers(0xC0, 0x1234, 0x11);
    b.check(t.what, 0x803084A0, {0x8055});
  });
}

// The file look-up under both language settings, found in either table,
// at either end, or not at all; the order look-up and the name text over
// ids at and above 0x8000, found and missing.
TEST(TyToySceneReaderLockstep, FileAndOrderLookUps) {
  Bench b;
  rt::Cpu& c = b.c;
  constexpr u32 kUs = 0x80B08000, kMain = 0x80B09000, kOrder = 0x80B10000, kTable = 0x80B11000;
  rt::write32(c, 0x804D6EA4, kUs);
  rt::write32(c, 0x804D6EA8, kMain);
  for (u32 i = 0; i < 5; ++i) rt::write32(c, kUs + 84 * i, 0x500 + i);
  rt::write32(c, kUs + 84 * 4, 0xFFFF8000);
  for (u32 i = 0; i < 293; ++i) rt::write32(c, kMain + 84 * i, 0x400 + i);
  rt::write32(c, kMain + 84 * 292, 0xFFFF8000);
  rt::write32(c, kMain + 84 * 3, 0x501);
  struct File {
    std::string what;
    u32 us, id;
  };
  for (const File& f : {File{"US, in the US table", 1, 0x501}, File{"US, last US entry", 0x100, 0xFFFF8000},
                        File{"other, in the main table", 0, 0x501}, File{"other, last main entry", 0, 0xFFFF8000},
                        File{"US, only in the main table", 1, 0x410}, File{"not found", 1, 0x8000},
                        File{"first main entry", 0, 0x400}}) {
    b.answers(0xB0, f.us);
    b.check(f.what, 0x8030813C, {f.id});
  }

  rt::write32(c, 0x804D6EDC, kOrder);
  rt::write32(c, 0x804D6EC4, kTable);
  for (u32 i = 0; i < 293; ++i) rt::write32(c, kTable + 36 * i, 0x200 + i);
  rt::write32(c, kTable + 36 * 292, 0xFFFF8001);
  rt::write32(c, kTable + 36 * 0, 0x00008002);
  rt::write16(c, kOrder + 0, 0x0205);
  rt::write16(c, kOrder + 2, 0x8001);
  rt::write16(c, kOrder + 4, 0x8002);
  rt::write16(c, kOrder + 6, 0x0001);
  b.answers(0xC0, 0x4321);
  for (const u32 position : {0u, 1u, 0xFFFF0002u, 3u, 0x10001u})
    b.check("order position " + std::to_string(position), 0x80308354, {position});
  for (const u32 position : {0u, 1u, 2u, 3u}) b.check("name text of position " + std::to_string(position), 0x803082F8, {position});
}

}  // namespace
}  // namespace korv::game::ty_toy_scene_reader_lockstep
