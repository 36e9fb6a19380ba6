// The trophy display build and its base copies in lockstep against guest
// code written from their steps, every block at its own address, in both
// floating-point modes: archives loaded or kept, an old display or none,
// the developer window or none, the joint flags that decide each matrix
// mark and the turn's assert, trophy values at the edges of single
// precision, and a model symbol missing.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_toy_scene_reader_display_lockstep();

namespace korv::game::ty_toy_scene_reader_display_lockstep {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kAnswers = 0x80B20000, kDisplay = 0x804A2AA8;

void spoil(rt::Cpu& c) {
  for (u32 n = 0; n <= 13; ++n) c.regs.fpr[n] = {1e30 + n, -1e30 - n};
  for (u32 n = 0; n <= 12; ++n)
    if (n != 1 && n != 2) c.regs.gpr[n] = 0xBAD00000 + n;
  c.regs.cr ^= 0xFF0000FF;
}
void quiet(rt::Cpu& c) { spoil(c); }
// Answers r3 with the word at kAnswers + Slot plus 0x100 per earlier call.
template <u32 Slot>
void answer(rt::Cpu& c) {
  const u32 n = rt::read32(c, kAnswers + Slot + 4);
  rt::write32(c, kAnswers + Slot + 4, n + 1);
  const u32 value = rt::read32(c, kAnswers + Slot) + (rt::read32(c, kAnswers + Slot) ? 0x100 * n : 0);
  spoil(c);
  c.regs.gpr[3] = value;
}
// The archive load writes the symbol's address at r4.
void load_symbols(rt::Cpu& c) {
  rt::write32(c, c.regs.gpr[4], rt::read32(c, kAnswers + 0x40));
  spoil(c);
  c.regs.gpr[3] = rt::read32(c, kAnswers + 0x44);
}
// A trophy value: the double at kAnswers + 0x100 + 8 x selector.
void trophy_value(rt::Cpu& c) {
  const f64 v = std::bit_cast<f64>(rt::read64(c, kAnswers + 0x100 + 8 * (c.regs.gpr[4] & 7)));
  spoil(c);
  c.regs.fpr[1] = {v, v};
}
// The mark sets 0x40 unless 0x800000 is set, so later stores may skip it.
void mark_dirty(rt::Cpu& c) {
  const u32 flags = rt::read32(c, c.regs.gpr[3] + 20);
  if (!(flags & 0x00800000)) rt::write32(c, c.regs.gpr[3] + 20, flags | 0x40);
  spoil(c);
}

struct Bench {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& c;
  Bench() : c(bench.cpu()) {
    bench.load(guest_code_ty_toy_scene_reader_display_lockstep());
    bench.register_unit("vantor/ty/toy");
    for (const u32 a : {0x80388220u, 0x803717A8u, 0x80307F64u, 0x80016EFCu, 0x80390228u, 0x80390A70u, 0x8039069Cu,
                        0x80302BB0u, 0x80302A3Cu, 0x80302BE4u, 0x80371D9Cu, 0x803456A8u})
      bench.register_port(a, quiet, rk::none);
    bench.register_port(0x80323CF4, quiet, rk::r3);
    bench.register_port(0x803732E8, mark_dirty, rk::none);
    bench.register_port(0x80016C64, load_symbols, rk::r3);
    bench.register_port(0x80380358, answer<0x00>, rk::r3);  // TUL_ArchiveGetPublicAddress
    bench.register_port(0x80370E44, answer<0x10>, rk::r3);  // TUL_JObjLoadJoint
    bench.register_port(0x803901F0, answer<0x20>, rk::r3);  // GObj_Create
    bench.register_port(0x8037210C, answer<0x28>, rk::r3);  // TUL_JObjAlloc
    bench.register_port(0x8030813C, answer<0x30>, rk::r3);
    bench.register_port(0x803060BC, trophy_value, rk::f1);
    put_single(0x804DDCF8, 0.1f);
    put_single(0x804DDCEC, 0.017453292f);
  }
  void put_single(u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
  void answers(u32 slot, u32 value) {
    rt::write32(c, kAnswers + slot, value);
    rt::write32(c, kAnswers + slot + 4, 0);
  }
  void values(const f64 (&v)[6]) {
    for (u32 s = 0; s < 6; ++s) rt::write64(c, kAnswers + 0x100 + 8 * s, std::bit_cast<u64>(v[s]));
  }
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    for (u32 n = 14; n <= 31; ++n) c.regs.gpr[n] = 0x14000000 + n;
    for (u32 n = 14; n <= 31; ++n) c.regs.fpr[n] = {100.0 + n, -100.0 - n};
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
};

// The joints the loads give: each starts with its case's flags and a
// height to raise.
void joints(Bench& b, u32 first, u32 count, u32 flags) {
  for (u32 k = 0; k < count; ++k) {
    rt::write32(b.c, first + 0x100 * k + 20, flags);
    b.put_single(first + 0x100 * k + 60, 2.5f + f32(k));
  }
}

TEST(TyToySceneReaderDisplayLockstep, BaseCopies) {
  Bench b;
  rt::Cpu& c = b.c;
  struct Case {
    std::string what;
    u32 archive, slot0, flags;
    f32 height;
    f64 scale;
  };
  const std::vector<Case> cases = {
      {"archive loaded, first slot", 0, 0, 0, 2.5f, 1.25},
      {"archive kept, second slot, never marked", 0x80B21000, 0x80B22000, 0x02000000, -0.1f, -0.0},
      {"marks every store", 0x80B21000, 0, 0x00800040, 1e-40f, 3.4e38},
      {"already dirty", 0x80B21000, 0x80B22000, 0x40, std::nanf(""), std::nan("")},
      {"a value beyond single", 0, 0, 0x00820000, 16777217.0f, 1e300},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(c, 0x804D6EC8, k.archive);
    rt::write32(c, kDisplay + 4, k.slot0);
    rt::write32(c, kDisplay + 8, 0x99999999);
    rt::write32(c, kDisplay + 12, 0x8123FFFF);
    rt::write32(c, kDisplay + 16, 0x55555555);
    b.answers(0x00, 0x80B23000);
    rt::write32(c, kAnswers + 0x40, 0x80B23000);
    rt::write32(c, kAnswers + 0x44, 0x80B24000);
    b.answers(0x10, 0x80B25000);
    rt::write32(c, 0x80B25000 + 20, k.flags);
    b.put_single(0x80B25000 + 60, k.height);
    const f64 v[6] = {0, 0, 0, 0, k.scale, 0};
    b.values(v);
    b.check(k.what, 0x80307BA0, {0x80B26000, 0x00018123});
  });
}

TEST(TyToySceneReaderDisplayLockstep, DisplayBuild) {
  Bench b;
  rt::Cpu& c = b.c;
  constexpr u32 kNode = 0x80B30000;
  struct Case {
    std::string what;
    u32 archive, old_display, window, flags, model;
    f64 v[6];
  };
  const f32 nan = std::nanf("");
  const std::vector<Case> cases = {
      {"loaded, no window", 0, 0x80B31000, 0, 0, 0x80B40000, {1.5, -2.25, 3.0, 0.5, 0.75, 90.0}},
      {"kept archive, window, no old display", 0x80B32000, 0, 0x80B33000, 0x00800040, 0x80B40000,
       {-0.0, 1e-40, 3.4e38, std::nan(""), 1e-300, -180.0}},
      {"turn assert, never marked", 0x80B32000, 0x80B31000, 0, 0x02020000, 0x80B40000,
       {16777217.0, 0.1, -0.1, 2.0, 1.0, 1e30}},
      {"already dirty, window", 0, 0, 0x80B33000, 0x40, 0x80B40000, {nan, -nan, 0, 1, 2, 3}},
      {"model symbol missing", 0x80B32000, 0x80B31000, 0x80B33000, 0, 0, {1, 2, 3, 4, 5, 6}},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(c, kNode + 8, 0x88888888);
    rt::write32(c, kNode + 12, 0xCCCCCCCC);
    rt::write32(c, kNode + 16, 0x80177777);
    rt::write32(c, kNode + 20, k.archive);
    for (u32 o = 0; o < 20; o += 4) rt::write32(c, kDisplay + o, o == 0 ? k.old_display : 0x5A5A0000 + o);
    rt::write32(c, 0x804D6E9C, k.window);
    rt::write32(c, 0x804D6EC8, 0x80B34000);
    rt::write8(c, 0x804D7849, 0x93);
    b.answers(0x30, 0x80B35000);
    rt::write32(c, kAnswers + 0x40, 0x80B36000);
    rt::write32(c, kAnswers + 0x44, 0x80B37000);
    b.answers(0x00, k.model);
    b.answers(0x10, 0x80B40000);
    joints(b, 0x80B40000, 3, k.flags);
    b.answers(0x20, 0x80B38000);
    b.answers(0x28, 0x80B39000);
    b.values(k.v);
    b.check(k.what, 0x803087F4, {kNode});
  });
}

}  // namespace
}  // namespace korv::game::ty_toy_scene_reader_display_lockstep
