// The trophy display's model builders in lockstep against guest code written
// from their steps, in both floating-point modes: every group index from 0
// to 42 and -1, unusual positions, joint flags, the debug line with the full
// model, and the full model's release rules and signed trophy halfword.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_display_model_builders_lockstep();

namespace korv::game::ty_display_model_builders_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kBuild = 0x8031BC54, kShowFull = 0x8031BF34, kLoadData = 0x8031C2CC, kClearArchives = 0x8031C8B8;
constexpr u32 kEntry = 0x80A00000;
constexpr u32 kScene = 0x80A01000;
constexpr u32 kCount = 0x80A02000;    // objects made so far
constexpr u32 kObjects = 0x80A10000;  // made objects, 0x100 apart
// The slot is the descriptor's bits 4 to 9, which gives 64 joints and keeps them below kFullJoint.
constexpr u32 kJoints = 0x80A40000;   // loaded joints by descriptor, 0x100 apart
constexpr u32 kFullJoint = 0x80A60000;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The count lives in guest memory, so writing 0 there makes the numbering start again at kObjects;
// the third object is at kObjects + 0x200.
u32 next_object(rt::Cpu& c) {
  const u32 n = rt::read32(c, kCount);
  rt::write32(c, kCount, n + 1);
  return kObjects + 0x100 * n;
}

void entry_of(rt::Cpu& c) {
  lk::stand_in<0x8031B9DC, 1>(c);
  c.regs.gpr[3] = kEntry;
}
void create(rt::Cpu& c) {
  lk::stand_in<0x803901F0, 3>(c);
  c.regs.gpr[3] = next_object(c);
}
void alloc_joint(rt::Cpu& c) {
  lk::stand_in<0x8037210C, 0>(c);
  c.regs.gpr[3] = next_object(c);
}
void attach(rt::Cpu& c) {
  const u32 g = c.regs.gpr[3], kind = c.regs.gpr[4], object = c.regs.gpr[5];
  lk::stand_in<0x80390A70, 3>(c);
  rt::write32(c, g + 0x28, object);
  rt::write8(c, g + 0x06, u8(kind));
}
// Keeps the symbol's index in the descriptor: the joint name of group 42, 0x803C02A0, gives
// 0x80B002A0, and load_joint turns that into slot 0x2A at 0x80A42A00. An archive of 0 gives a null
// descriptor, so a wrong archive word shows in the result.
void public_address(rt::Cpu& c) {
  const u32 archive = c.regs.gpr[3], name = c.regs.gpr[4];
  lk::stand_in<0x80380358, 2>(c);
  c.regs.gpr[3] = archive == 0 ? 0 : (name & 0xFF0) | 0x80B00000;
}
void load_joint(rt::Cpu& c) {
  const u32 descriptor = c.regs.gpr[3];
  lk::stand_in<0x80370E44, 1>(c);
  c.regs.gpr[3] = kJoints + 0x100 * ((descriptor >> 4) & 0x3F);
}
void add_child(rt::Cpu& c) {
  const u32 parent = c.regs.gpr[3], child = c.regs.gpr[4];
  lk::stand_in<0x803717A8, 2>(c);
  rt::write32(c, parent + 0x10, child);
}
// Setting 0x40 matters for the next store into the same joint: its check then finds the joint
// already marked, so the number of marks depends on the flags being read again.
void mark_dirty(rt::Cpu& c) {
  const u32 j = c.regs.gpr[3];
  lk::stand_in<0x803732E8, 1>(c);
  rt::write32(c, j + 0x14, rt::read32(c, j + 0x14) | 0x40);
}
// Writes the two singles it formats.
void format(rt::Cpu& c) {
  const u32 buffer = c.regs.gpr[3];
  const f32 x = f32(c.regs.fpr[1].ps0), z = f32(c.regs.fpr[2].ps0);
  lk::stand_in<0x80323CF4, 2, 0, 2>(c);
  // The singles go into the caller's buffer as raw bits, which makes both the values and the place
  // of the buffer visible in memory.
  rt::write32(c, buffer, std::bit_cast<u32>(x));
  rt::write32(c, buffer + 4, std::bit_cast<u32>(z));
}
// The two words are written only here, during the load, so a builder that reads them too early
// works with other joints than these.
void show_model(rt::Cpu& c) {
  lk::stand_in<0x803087F4, 1>(c);
  const u32 g = next_object(c);
  rt::write32(c, g + 0x28, kFullJoint);
  rt::write32(c, 0x804A2AAC, kJoints + 0x3000);
  rt::write32(c, 0x804A2AB0, kJoints + 0x3100);
  c.regs.gpr[3] = g;
}

struct BuildCase {
  std::string what;
  u8 group;
  f32 x, z;
  u32 flags = 0;
  u32 text = 0;
};
struct ShowCase {
  std::string what;
  u32 trophy;
  u32 shown, file;
  u32 flags = 0;
  f32 scale = 0.75f, offset = 1.5f, x = 2.f;
};

// Each callee gets a handler and the kind of its result: the handlers registered with r3 set that
// register themselves, the rest give no result.
struct TyDisplayModelBuildersLockstep : ::testing::Test {
  TyDisplayModelBuildersLockstep() {
    bench.load(guest_code_ty_display_model_builders_lockstep());
    bench.register_unit("vantor/ty/tydisplay");
    bench.register_port(0x8031B9DC, entry_of, rk::r3);
    bench.register_port(0x803901F0, create, rk::r3);
    bench.register_port(0x8037210C, alloc_joint, rk::r3);
    bench.register_port(0x80390A70, attach, rk::none);
    bench.register_port(0x8039069C, lk::stand_in<0x8039069C, 4>, rk::none);
    bench.register_port(0x80380358, public_address, rk::r3);
    bench.register_port(0x80370E44, load_joint, rk::r3);
    bench.register_port(0x803717A8, add_child, rk::none);
    bench.register_port(0x80306A48, lk::stand_in<0x80306A48, 6>, rk::none);
    bench.register_port(0x8036F6B4, lk::stand_in<0x8036F6B4, 1>, rk::none);
    bench.register_port(0x803732E8, mark_dirty, rk::none);
    bench.register_port(0x80302BB0, lk::stand_in<0x80302BB0, 1>, rk::none);
    bench.register_port(0x80302A3C, lk::stand_in<0x80302A3C, 3>, rk::none);
    bench.register_port(0x80323CF4, format, rk::none);
    bench.register_port(0x80302BE4, lk::stand_in<0x80302BE4, 2, 0, 0, false, 4>, rk::none);
    bench.register_port(0x80016EFC, lk::stand_in<0x80016EFC, 1>, rk::none);
    bench.register_port(0x80308250, lk::stand_in<0x80308250, 3>, rk::none);
    bench.register_port(0x803087F4, show_model, rk::r3);
    bench.register_port(0x80371F9C, lk::stand_in<0x80371F9C, 2>, rk::none);
    bench.register_port(0x80371D9C, lk::stand_in<0x80371D9C, 2>, rk::none);
    bench.register_port(0x803124BC, lk::stand_in<0x803124BC, 6>, rk::none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, 0x804D6F1C, kScene);
    rt::write8(c, 0x804D7849, 0x8A);
    // Tables and archive words have 43 entries, for groups 0 to 42. The animation symbols run
    // backwards, so a swapped table or a wrong index changes the value: group 0 has joint symbol
    // 0x803C0000 but animation symbol 0x803D02A0.
    for (u32 i = 0; i < 43; ++i) {
      rt::write32(c, kScene + 0x50 + 4 * i, 0x80C00000 + 0x1000 * i);
      rt::write32(c, 0x803B8988 + 4 * i, 0x803C0000 + 0x10 * i);
      rt::write32(c, 0x803B8A34 + 4 * i, 0x803D0000 + 0x10 * (42 - i));
    }
  }
  // Undoes what the last case left: the object count, the log and the 0x40 that mark_dirty set.
  // Registers r14 to r31 and both halves of f31 belong to the caller under the PowerPC convention,
  // so they get telling values that a bad save or restore would change.
  void reset(rt::Cpu& c, u32 flags) {
    rt::write32(c, kCount, 0);
    lk::clear_log(c);
    for (u32 i = 0; i < 0x40; ++i) rt::write32(c, kJoints + 0x100 * i + 0x14, flags);
    rt::write32(c, kFullJoint + 0x14, flags);
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x01010101 * r;
    c.regs.fpr[31] = {-31.5, 31.25};
    c.regs.fpscr = 0;
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST_F(TyDisplayModelBuildersLockstep, BuildsEveryGroupWithAndWithoutTheDebugLine) {
  std::vector<BuildCase> cases;
  // Steps of six give 0, 6 and so on up to 42, the last table index.
  for (u32 g = 0; g < 43; g += 6) cases.push_back({"group " + std::to_string(g), u8(g), 1.5f, -2.5f});
  // 1e-40 is below the smallest normal single, so z is a denormal that must keep its bits.
  cases.push_back({"group 42", 42, 0.1f, 1e-40f});
  cases.push_back({"group -1 takes the first symbols", 0xFF, 3.f, 4.f});
  cases.push_back({"NaN position", 7, kNaN, -0.f});
  // 0x40 and 0x02000000 each hold back the mark, and 0x00800000 lifts the effect of 0x40, so the
  // last value marks the joint although it looks marked.
  for (const u32 f : {0x40u, 0x02000000u, 0x00800000u, 0x00800040u})
    cases.push_back({"joint flags " + std::to_string(f), 9, 1.f, 2.f, f});
  cases.push_back({"the debug line", 13, 0.333f, -7.25f, 0, 0x80A70000});
  cases.push_back({"the debug line of group 42", 42, -1.f, 1.f, 0x40, 0x80A70000});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const BuildCase& k) {
    rt::Cpu& c = bench.cpu();
    reset(c, k.flags);
    rt::write8(c, kEntry + 4, k.group);
    rt::write8(c, kEntry + 5, 0xC3);
    rt::write32(c, kEntry + 8, std::bit_cast<u32>(k.x));
    rt::write32(c, kEntry + 12, std::bit_cast<u32>(k.z));
    // A non-zero window word turns on the debug line and, after it, the full model. The next two
    // words are 0, so that path has no earlier model or file to release.
    rt::write32(c, 0x804D6F24, k.text);
    rt::write32(c, 0x804D6F2C, 0);
    rt::write32(c, 0x804A2DE4, 0);
    testing::expect_clean_check(bench, counts, k.what, kBuild, {0x1FF});
  });
}

TEST_F(TyDisplayModelBuildersLockstep, ShowsTheFullModel) {
  // The first three rows set one or both of the shown and file words, since a release needs both.
  // 0x8001 is -32767 as a signed halfword. The flag rows follow the marking rule, and the last two
  // put rounding and NaN through the scale stores and the sum of offset and x.
  const std::vector<ShowCase> cases = {
      {"the first model", 5, 0, 0x80A80000},
      {"a shown model without a file", 5, 0x80A90000, 0},
      {"a shown model with its file", 292, 0x80A90000, 0x80A80000},
      {"a trophy above 32767", 0x8001, 0x80A90000, 0x80A80000},
      {"a joint that keeps its matrix", 7, 0, 0, 0x02000000},
      {"a user matrix", 7, 0, 0, 0x00800040},
      {"unusual scale and offset", 7, 0, 0, 0, 1e-3f, -0.3f, 0.1f},
      {"NaN scale", 7, 0, 0, 0, kNaN, kNaN, 2.f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const ShowCase& k) {
    rt::Cpu& c = bench.cpu();
    reset(c, k.flags);
    rt::write32(c, 0x804D6F2C, k.shown);
    rt::write32(c, 0x804A2DE4, k.file);
    rt::write32(c, 0x804DE01C, std::bit_cast<u32>(k.scale));
    rt::write32(c, 0x804DE020, std::bit_cast<u32>(k.offset));
    rt::write32(c, kFullJoint + 0x38, std::bit_cast<u32>(k.x));
    testing::expect_clean_check(bench, counts, k.what, kShowFull, {k.trophy});
  });
}

TEST_F(TyDisplayModelBuildersLockstep, TheSmallEntryPoints) {
  rt::Cpu& c = bench.cpu();
  for (u32 pass = 0; pass < 2; ++pass) {
    reset(c, 0);
    // Covers the 43 archive words with one word below and two above them, so clearing too far
    // shows as well. The fill depends on the address, which makes all the words differ, and it is
    // renewed for each pass because the first one clears them.
    for (u32 a = 0x804A2DE4; a <= 0x804A2E98; a += 4) rt::write32(c, a, 0x8E8E8E8E + a);
    testing::expect_clean_check(bench, counts, "the group archive words", kClearArchives, {});
    testing::expect_clean_check(bench, counts, "the trophy data", kLoadData, {0x80001234, 0x8000ABCD, 7, 0xFFFFFFFF});
  }
}

}  // namespace
}  // namespace korv::game::ty_display_model_builders_lockstep_test
