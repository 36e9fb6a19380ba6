// The staff roll's functions besides its per-frame proc in lockstep against
// guest code written from their steps: the conditions' argument conversions,
// call sites and 0/1 results, the frame function's bound, the animation
// procs' bound read again before each step (a step that changes the speed),
// both render callbacks (the facing test at -0.0 and NaN, the matrix saved
// and restored, the draw sites), and the entry proc (creation, removal,
// listing, the conditions through a pointer, the languages, the depth sort
// with equal and NaN depths), the fog proc and the scene entry (its objects
// and call sites, the US texture, the entry tree, the music pick, the
// statics).
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <map>
#include <vector>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Drives the staff roll's guest functions through a lockstep bench, one address and argument list
// at a time. A fixture loads the guest code and registers small host functions at the addresses
// that code calls; those functions take their answers from a block of guest memory at kAnswers. A
// test first writes the inputs, that is the answers, the statics and the object trees, then calls
// check, so the writes must come before the check they are meant for. Two derived fixtures add the
// larger data that the entry proc and the scene entry walk. Every suite runs under floating-point
// modes 0 and 1.
const korv::testing::GuestCode& guest_code_gm_staffroll_lockstep();
const korv::testing::GuestCode& guest_code_gm_staffroll_enter_lockstep();

namespace korv::game::gm_staffroll_lockstep_test {
namespace {

// kAnswers is shared by the registered functions, so offsets must not collide: +0 to +8 flag and
// kinds, +0x20 to +0x30 trophies, +0x40 to +0x48 step count and speed change, +0x50 current
// camera, +0x60 and +0x64 languages, +0x70 next text, +0x80 to +0x9C credit conditions, +0x200 to
// +0x214 the scene entry's counters and picks.
constexpr u32 kAnswers = 0x80A40000, kObject = 0x80A50000, kGObj = 0x80A51000, kText = 0x80A52000;
constexpr u32 kCond644 = 0x801AA644, kCond664 = 0x801AA664, kCond688 = 0x801AA688, kCond6D8 = 0x801AA6D8,
              kCond6FC = 0x801AA6FC, kCond774 = 0x801AA774, kOnFrame = 0x801AA7C4, kCameraProc = 0x801AA7F8,
              kOverlay = 0x801AAA28, kLightProc = 0x801AAABC, kModelProc = 0x801AAB18;
// Some tests write these statics by raw address, for instance 0x804D6818 for kPaused and
// 0x804D681C for kSpeed, so a changed address has to be changed there too.
constexpr u32 kCounter = 0x804D6814, kPaused = 0x804D6818, kSpeed = 0x804D681C, kResult = 0x804D680C,
              kPanel = 0x80480D58;
constexpr u32 kSceneRender = 0x801AA854, kEntryProc = 0x801AAB74, kCreditCondition = 0x80A90000;
constexpr u32 kInfo = 0x80C00000, kSort = 0x80C10000, kTree = 0x80C20000, kCam = 0x80C80000, kLines = 0x80A70000;

void saved_flag(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); }
// The kinds' answers by kind; any other kind comes back marked.
void kind_unlocked(rt::Cpu& c) {
  const u32 k = c.regs.gpr[3];
  // The exclusive-or keeps the whole argument visible in the answer: 0x80 comes back as
  // 0x5A5A0080, while a sign-extended 0xFFFFFF80 would come back as 0xA5A5FF80.
  c.regs.gpr[3] = k == 9 ? rt::read32(c, kAnswers + 4) : k == 23 ? rt::read32(c, kAnswers + 8) : k ^ 0x5A5A0000;
}
void toy_owned(rt::Cpu& c) {
  const u32 n = c.regs.gpr[3];
  // Numbers 263 to 267 map to five consecutive words, so 265 reads kAnswers + 0x28. Any other
  // number comes back with bits flipped, which keeps a wrongly converted argument apart from a
  // real answer.
  c.regs.gpr[3] = n >= 263 && n <= 267 ? rt::read32(c, kAnswers + 0x20 + 4 * (n - 263)) : n ^ 0x00FF0000;
}
// Counts its steps; at the step kAnswers + 0x44 names it sets the speed to
// the word at kAnswers + 0x48.
void advance(rt::Cpu& c) {
  const u32 n = rt::read32(c, kAnswers + 0x40) + 1;
  rt::write32(c, kAnswers + 0x40, n);
  // The count is raised before the comparison, so the first step is number 1 and a change step of
  // 0 leaves the speed alone.
  if (n == rt::read32(c, kAnswers + 0x44)) rt::write32(c, kSpeed, rt::read32(c, kAnswers + 0x48));
}
void set_current(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 0x50); }
// Leaves r3 as the caller set it, so where this is registered with an r3 result the call hands
// back its own first argument.
void nothing(rt::Cpu&) {}
f32 at_f32(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void mtx_copy(rt::Cpu& c) {
  // Copies twelve words from r3 to r4 as integers, so the bits of a NaN or a negative zero arrive
  // unchanged.
  for (u32 i = 0; i < 48; i += 4) rt::write32(c, c.regs.gpr[4] + i, rt::read32(c, c.regs.gpr[3] + i));
}
// The affine product a b into ab (which may be a).
void mtx_concat(rt::Cpu& c) {
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4], ab = c.regs.gpr[5];
  // The product is built in a local array because ab may be a: storing each element at once would
  // overwrite parts of a row that later columns still read.
  f32 out[12];
  for (u32 r = 0; r < 3; ++r)
    for (u32 k = 0; k < 4; ++k) {
      // The matrices are three rows of four with an implied last row of 0, 0, 0, 1, so only the
      // fourth column adds a's translation. With a's z row (0, 0, 1, -3) and a z translation of -1
      // in b, the result is -3 + 1 * -1 = -4.
      f32 v = k == 3 ? at_f32(c, a + 16 * r + 12) : 0.0f;
      for (u32 j = 0; j < 3; ++j) v += at_f32(c, a + 16 * r + 4 * j) * at_f32(c, b + 16 * j + 4 * k);
      out[4 * r + k] = v;
    }
  for (u32 i = 0; i < 12; ++i) rt::write32(c, ab + 4 * i, std::bit_cast<u32>(out[i]));
}
void joint_flags(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x14); }
void saved_jp(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 0x60); }
void setting_jp(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 0x64); }
// The credit condition answers by the low bits of its argument.
void credit_condition(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 0x80 + 4 * (c.regs.gpr[3] & 7)); }
void next_text(rt::Cpu& c) {
  const u32 t = rt::read32(c, kAnswers + 0x70);
  // Moves the stored address on by 0x100 at each call, so successive texts get separate objects
  // and a store to one cannot land in the next within that size.
  rt::write32(c, kAnswers + 0x70, t + 0x100);
  c.regs.gpr[3] = t;
}

struct StaffRollLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  StaffRollLockstep() {
    // The mode is set outside the fixture object and outlasts it, which is why the destructor puts
    // 0 back for whatever test runs next.
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_gm_staffroll_lockstep());
    bench.register_unit("vantor/gm/gmstaffroll");
    namespace rk = rt::return_kind;
    bench.register_port(0x8015EDD4, saved_flag, rk::r3);
    bench.register_port(0x80164840, kind_unlocked, rk::r3);
    bench.register_port(0x803048C0, toy_owned, rk::r3);
    for (const u32 a : {0x80028B90u, 0x800236DCu, 0x801A4B60u, 0x803910D8u, 0x803A84BCu, 0x80368608u})
      bench.register_port(a, nothing, rk::none);
    // The step calls of different object kinds share one function and one count, so a single set
    // of cases can serve the camera, light and model procs.
    for (const u32 a : {0x80367AB8u, 0x80365678u, 0x80370928u, 0x8037DF2Cu}) bench.register_port(a, advance, rk::none);
    bench.register_port(0x80368458, set_current, rk::r3);
    for (const u32 a : {0x80374A88u, 0x803676F8u, 0x80390ED0u, 0x8037D970u, 0x803A6368u, 0x803A5CC4u, 0x80007D68u,
                        0x803683A4u})
      bench.register_port(a, nothing, rk::none);
    bench.register_port(0x803421D0, mtx_copy, rk::none);
    bench.register_port(0x80342204, mtx_concat, rk::none);
    bench.register_port(0x80371CE8, joint_flags, rk::r3);
    bench.register_port(0x8000AE58, saved_jp, rk::r3);
    bench.register_port(0x8000ADB4, setting_jp, rk::r3);
    bench.register_port(0x803A5ACC, next_text, rk::r3);
    bench.register_port(kCreditCondition, credit_condition, rk::r3);
    // The procs are handed kGObj and find their object through the pointer at +0x28. The scene
    // render test redirects this same word to its camera.
    rt::write32(cpu(), kGObj + 0x28, kObject);
  }
  ~StaffRollLockstep() override { ppc::set_fp_mode(0); }
  rt::Cpu& cpu() { return bench.cpu(); }
  u32 check(const std::string& what, u32 fn, std::initializer_list<u32> args) {
    return testing::expect_clean_check(bench, checked, what, fn, args);
  }
};

TEST_P(StaffRollLockstep, Conditions) {
  for (const u32 flag : {0u, 4u, 0x80000000u}) {
    rt::write32(cpu(), kAnswers, flag);
    check("saved flag", kCond644, {});
  }
  // The upper bits are there to be dropped by a narrowing to a byte: 0x117 becomes 0x17, which is
  // 23, and 0xFFFFFF09 becomes 9, the two kinds with stored answers. 0x80 tells sign extension
  // from zero extension.
  for (const u32 r3 : {0x117u, 0xFFFFFF09u, 0x80u, 0u}) check("kind", kCond664, {r3});
  // These make a 16-bit conversion visible: the low half of 0x0001FFFF is 0xFFFF, which extends to
  // 0xFFFFFFFF if signed and 0x0000FFFF if not. 263 fits either way and reaches a stored answer.
  for (const u32 r3 : {0x0001FFFFu, 0x00008000u, 0xFFFF7FFFu, 263u}) check("trophy", kCond6D8, {r3});
  // Between the rows with none and all set, each trophy is set alone once, so dropping one from a
  // condition changes some result. Values such as 5, 7 and 0x80000000 are nonzero without being 1,
  // which shows whether a result is reduced to 0 or 1.
  const u32 answers[][5] = {{0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {0, 5, 0, 0, 0}, {0, 0, 0, 0, 0x80000000},
                            {0, 0, 1, 0, 0}, {0, 0, 0, 7, 0}, {9, 9, 9, 9, 9}};
  for (const auto& a : answers) {
    for (u32 k = 0; k < 5; ++k) rt::write32(cpu(), kAnswers + 0x20 + 4 * k, a[k]);
    // The kinds reuse the row's first and last columns: the second row sets kind 9 alone, the
    // fourth kind 23 alone, and the last row both.
    rt::write32(cpu(), kAnswers + 4, a[0]);
    rt::write32(cpu(), kAnswers + 8, a[4]);
    check("two kinds", kCond688, {});
    check("three trophies", kCond6FC, {});
    check("two trophies", kCond774, {});
  }
}

TEST_P(StaffRollLockstep, FrameFunction) {
  // 4940 and 4941 sit on either side of the bound. 0x7FFFFFFF and 0x80000000 separate a signed
  // comparison from an unsigned one, and 0xFFFFFFFF becomes 0 when one is added.
  for (const u32 counter : {0u, 4940u, 4941u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
    rt::write32(cpu(), kCounter, counter);
    check("counter", kOnFrame, {});
  }
}

TEST_P(StaffRollLockstep, AnimationProcs) {
  struct Case {
    u32 paused, speed, change_at, new_speed;
  };
  // Speed 6 changed to 2 at step 2 ends after two steps if the bound is read again, against six if
  // it were kept; 2 changed to 5 at step 2 runs five steps instead of two. 0xFFFFFFFF is -1 as a
  // signed bound, so no step is due, and a pause of 0x80000000 is nonzero only in its top bit.
  const Case cases[] = {{0, 1, 0, 0}, {0, 6, 0, 0}, {1, 6, 0, 0}, {0, 0, 0, 0},
                        {0, 0xFFFFFFFF, 0, 0}, {0, 6, 2, 2}, {0, 2, 2, 5}, {0x80000000, 3, 0, 0}};
  for (const u32 fn : {kCameraProc, kLightProc, kModelProc})
    for (const Case& c : cases) {
      rt::write32(cpu(), kPaused, c.paused);
      rt::write32(cpu(), kSpeed, c.speed);
      // The count has to restart for each case, since the change step is counted from the start of
      // one proc call.
      rt::write32(cpu(), kAnswers + 0x40, 0);
      rt::write32(cpu(), kAnswers + 0x44, c.change_at);
      rt::write32(cpu(), kAnswers + 0x48, c.new_speed);
      check("proc", fn, {kGObj});
    }
}

TEST_P(StaffRollLockstep, OverlayRenderCallback) {
  // Seven text objects: indices 0 to 5 serve the panel lines and index 6, at kText + 0x600, the
  // result. Each holds its own word at +0x54, so drawing the wrong text shows.
  for (u32 i = 0; i < 7; ++i) rt::write32(cpu(), kText + 0x100 * i + 0x54, 0x80A60000 + i);
  struct Case {
    u32 current;
    u32 lines;  // bit i: panel line i set
    bool result;
  };
  const Case cases[] = {{1, 0x21, true}, {1, 0x3F, false}, {1, 0, true}, {0, 0x3F, true}, {5, 0x12, false}};
  for (const Case& c : cases) {
    rt::write32(cpu(), kAnswers + 0x50, c.current);
    for (u32 i = 0; i < 6; ++i) rt::write32(cpu(), kPanel + 4 * i, (c.lines >> i) & 1 ? kText + 0x100 * i : 0);
    rt::write32(cpu(), kResult, c.result ? kText + 0x600 : 0);
    check("overlay", kOverlay, {kGObj, 0x80000002});
  }
}

// The view matrix as rows (x, y, z, t).
void put_matrix(rt::Cpu& c, u32 at, const std::array<f32, 12>& m) {
  for (u32 i = 0; i < 12; ++i) rt::write32(c, at + 4 * i, std::bit_cast<u32>(m[i]));
}

TEST_P(StaffRollLockstep, SceneRenderCallback) {
  rt::Cpu& c = cpu();
  const u32 heads = 0x80A60000, fog = 0x80A61000, entry_gobj = 0x80A62000;
  rt::write32(c, 0x804D67F8, kInfo);
  rt::write32(c, 0x804D67FC, kSort);
  rt::write32(c, 0x804D6838, fog);
  rt::write8(c, fog + 24, 0x81);
  rt::write8(c, fog + 25, 0x02);
  rt::write8(c, fog + 26, 0xF3);
  rt::write32(c, 0x804D7824, heads);
  rt::write32(c, kGObj + 0x28, kCam);
  put_matrix(c, kCam + 0x54, {1, 0, 0, 0.5f, 0, 1, 0, -0.25f, 0, 0, 1, -3});
  // Entries facing the camera, turned away, at -0.0 and NaN.
  const f32 facing[] = {1.0f, -0.0f, -0.0001f, std::numeric_limits<f32>::quiet_NaN(), 0.75f};
  for (u32 k = 0; k < 5; ++k) {
    const u32 anchor = kTree + 0x100 * k;
    // The sort record holds an index into the 12-byte info records, not its own position. Starting
    // at 10 keeps the two apart: slot 0 has to lead to info record 10, at kInfo + 120.
    rt::write32(c, kSort + 60 * k, 10 + k);
    rt::write32(c, kSort + 60 * k + 4, anchor);
    put_matrix(c, anchor + 0x44, {1, 0, 0, f32(k), 0, 1, 0, 0, 0, 0, facing[k], -1});
    rt::write32(c, kInfo + 12 * (10 + k), 0x80A63000 + 0x200 * k);
    rt::write32(c, kInfo + 12 * (10 + k) + 4, 0x80A63100 + 0x200 * k);
    rt::write32(c, 0x80A63000 + 0x200 * k + 0x54, 0x80A64000 + k);
    rt::write32(c, 0x80A63100 + 0x200 * k + 0x54, 0x80A65000 + k);
  }
  rt::write32(c, kAnswers + 0x50, 1);
  // The five records stay in memory while the count shrinks, so reading past the count would draw
  // entries that should not appear.
  for (const u32 count : {5u, 1u, 0u}) {
    rt::write32(c, 0x804D6800, count);
    rt::write32(c, heads + 36, entry_gobj);
    check(fmt::format("{} entries", count), kSceneRender, {kGObj, 1});
  }
  rt::write32(c, heads + 36, 0);
  check("no entry object", kSceneRender, {kGObj, 1});
  rt::write32(c, kAnswers + 0x50, 0);
  check("no current camera", kSceneRender, {kGObj, 1});
}

struct StaffRollEntryLockstep : StaffRollLockstep {
  // A tree of 198 entries; the anchors of `shown` clear their hidden flag.
  void tree(const std::vector<u32>& shown, const std::map<u32, f32>& depth = {}) {
    rt::Cpu& c = cpu();
    rt::write32(c, kObject + 0x10, kTree);
    for (u32 i = 0; i < 198; ++i) {
      // The three levels have separate ranges: 198 children of 0x40 bytes end at 0x3180, below the
      // middle joints at 0x4000, and those end at 0x7180, below the anchors at 0x8000. Anchors
      // need 0x80 bytes because their matrix runs from +0x44 to +0x74.
      const u32 child = kTree + 0x40 * i, mid = kTree + 0x4000 + 0x40 * i, anchor = kTree + 0x8000 + 0x80 * i;
      // Siblings are linked through +0x08 and first children through +0x10; the last sibling gets
      // 0 so that a walk along the list ends.
      rt::write32(c, child + 0x08, i + 1 < 198 ? child + 0x40 : 0);
      rt::write32(c, child + 0x10, mid);
      rt::write32(c, mid + 0x10, anchor);
      rt::write32(c, anchor + 0x14, 0x80000010);
      const auto d = depth.find(i);
      // Without a given depth, entry i lies at z = -i, so entries start out at different depths in
      // index order.
      put_matrix(c, anchor + 0x44, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, d == depth.end() ? -f32(i) : d->second});
    }
    for (const u32 i : shown) rt::write32(c, kTree + 0x8000 + 0x80 * i + 0x14, 0x00000000);
  }
  StaffRollEntryLockstep() {
    rt::Cpu& c = cpu();
    rt::write32(c, 0x804D67F8, kInfo);
    rt::write32(c, 0x804D67FC, kSort);
    rt::write32(c, 0x804D6830, kCam);
    rt::write32(c, 0x804D42C8, 0xE1E2E3E4);
    put_matrix(c, kCam + 0x54, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0.5f});
    const u32 lines[] = {0xC0533333, 0xC0F9999A, 0x42C80000, 0x3E560419, 0x3E0C154C, 0x3DCCCCCD};
    for (u32 k = 0; k < 6; ++k) rt::write32(c, kLines + 4 * k, lines[k]);
    rt::write32(c, kAnswers + 0x70, 0x80B80000);
    for (const u32 i : {5u, 94u, 183u, 197u}) {
      rt::write8(c, 0x803DBFD8 + 20 * i + 16, 0x80);
      // The low bit is set on purpose: a PowerPC branch through a register ignores the two lowest
      // address bits, so the call still has to reach kCreditCondition.
      rt::write32(c, 0x803DBFD8 + 20 * i + 4, kCreditCondition | 1);
      // The top bit makes the halfword negative when read as signed, while the low three bits pick
      // the answer: entries 5 and 197 use slot 5, entry 94 slot 6 and entry 183 slot 7.
      rt::write16(c, 0x803DBFD8 + 20 * i + 8, u16(0x8000 + i % 8));
      rt::write32(c, 0x803DBFD8 + 20 * i + 12, 2900 + i);
    }
  }
};

TEST_P(StaffRollEntryLockstep, CreationRemovalListingAndSort) {
  rt::Cpu& c = cpu();
  struct Case {
    const char* what;
    std::vector<u32> shown;
    u32 saved_jp, setting_jp, answer;
    u32 paused, speed;
  };
  const Case cases[] = {
      {"plain, JP", {0, 3, 176, 182, 190}, 1, 0, 0, 0, 1},
      {"plain, other", {0, 3, 176, 182, 190}, 0, 1, 0, 0, 6},
      {"conditions fail", {5, 94, 183, 197}, 0, 1, 0, 0, 1},
      {"conditions hold, JP", {5, 94, 183, 197}, 1, 0, 3, 1, 1},
      {"hidden again", {}, 1, 0, 3, 0, 0},
  };
  // Every third entry starts with its word at +8 set, so shown entries occur in both states: 3 and
  // 183 begin set, 5 and 176 begin clear. This is seeded once, ahead of the loop, and not again
  // for each case.
  for (u32 n = 0; n < 198; ++n) rt::write32(c, kInfo + 12 * n + 8, n % 3 == 0 ? 1 : 0);
  for (const Case& k : cases) {
    tree(k.shown);
    rt::write32(c, kAnswers + 0x60, k.saved_jp);
    rt::write32(c, kAnswers + 0x64, k.setting_jp);
    // Only odd slots get the answer. With 3, entries 5, 183 and 197 pass while 94, on slot 6,
    // still gets 0, so the case called "conditions hold" also contains a refusal.
    for (u32 a = 0; a < 8; ++a) rt::write32(c, kAnswers + 0x80 + 4 * a, k.answer * (a % 2));
    rt::write32(c, 0x804D6818, k.paused);
    rt::write32(c, 0x804D681C, k.speed);
    check(k.what, kEntryProc, {kGObj});
  }
}

TEST_P(StaffRollEntryLockstep, DepthSortKeepsEqualDepthsAndTreatsNaNAsNotGreater) {
  rt::Cpu& c = cpu();
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // Entries 2 and 3 tie at -2, and 6 and 7 tie because -0.0 equals 0.0; their order afterwards
  // shows whether the sort swaps equals. In the second set, comparisons with the NaN of entries 1
  // and 3 are false, so the result depends on how the test is phrased.
  const std::map<u32, f32> depths[] = {
      {{1, -5.0f}, {2, -2.0f}, {3, -2.0f}, {4, -9.0f}, {6, -0.0f}, {7, 0.0f}},
      {{1, nan}, {2, -2.0f}, {3, nan}, {4, 1.0f}, {6, -3.0f}, {7, -1.0f}},
  };
  for (const auto& d : depths) {
    tree({1, 2, 3, 4, 6, 7}, d);
    for (u32 i : {1u, 2u, 3u, 4u, 6u, 7u}) rt::write32(c, kInfo + 12 * i, 0x80B70000 + 0x100 * i);
    check("sort", kEntryProc, {kGObj});
  }
}

constexpr u32 kOnEnter = 0x801AC6D8, kFogProc = 0x801AC67C;
constexpr u32 kSceneDesc = 0x80A80000, kEntryList = 0x80A81000, kSets = 0x80A82000;

// The scene entry's stand-ins that answer: new objects from counters in guest
// memory, loads derived from their argument, the archive's two symbols.
void counted(rt::Cpu& c, u32 slot, u32 step) {
  const u32 v = rt::read32(c, kAnswers + slot);
  rt::write32(c, kAnswers + slot, v + step);
  c.regs.gpr[3] = v;
}
void alloc(rt::Cpu& c) { counted(c, 0x200, 0x4000); }
void create(rt::Cpu& c) { counted(c, 0x204, 0x100); }
// The answer depends on the argument alone, so it reveals which descriptor was loaded: 0x80A8A000
// gives 0x8058A000.
void derived(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] ^ 0x00F00000; }
void load_joint(rt::Cpu& c) {
  // The descriptor must be read out first, because counted overwrites r3 with the new root. The
  // children are not copied: the descriptor's own chain is attached to the root, and each child's
  // +0x0C is pointed at it.
  const u32 desc = c.regs.gpr[3];
  counted(c, 0x208, 0x100);
  const u32 root = c.regs.gpr[3];
  const u32 first = rt::read32(c, desc);
  rt::write32(c, root + 0x10, first);
  for (u32 child = first; child != 0; child = rt::read32(c, child + 0x08)) rt::write32(c, child + 0x0C, root);
}
void reparent(rt::Cpu& c) {
  const u32 child = c.regs.gpr[3];
  // Expects the child to be its parent's first, as the parent's list is simply moved on to the
  // next sibling. For a set with two children, the first call leaves the second at the head and
  // the second call leaves 0. The child's own +0x08 is kept, so a later load can walk the same
  // chain.
  rt::write32(c, rt::read32(c, child + 0x0C) + 0x10, rt::read32(c, child + 0x08));
  rt::write32(c, child + 0x0C, c.regs.gpr[4]);
  c.regs.gpr[3] = 1;
}
void archive(rt::Cpu& c) {
  rt::write32(c, c.regs.gpr[4], kSceneDesc);
  rt::write32(c, c.regs.gpr[6], kEntryList);
  c.regs.gpr[3] = 0x80A8F000;
}
void shl2i(rt::Cpu& c) {
  // The 64-bit value has its high half in r3 and its low half in r4. The count is masked because a
  // C++ shift by 64 or more is undefined; 0 and 1 shifted by 33 give 2 in r3 and 0 in r4.
  const u64 v = (u64(c.regs.gpr[3]) << 32 | c.regs.gpr[4]) << (c.regs.gpr[5] & 63);
  c.regs.gpr[3] = u32(v >> 32);
  c.regs.gpr[4] = u32(v);
}
void find(rt::Cpu& c) {
  // Joint numbers arrive in r5 to r10, the last of the integer argument registers, and end early
  // at 0xFFFFFFFF. Joint 103 resolves to 0x80A96700, and joint 20 to 0x80A91400.
  for (u32 k = 0; k < 6 && c.regs.gpr[5 + k] != 0xFFFFFFFF; ++k)
    rt::write32(c, c.regs.gpr[4] + 4 * k, 0x80A90000 + 0x100 * c.regs.gpr[5 + k]);
}
void answer_us(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 0x210); }
void answer_pick(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 0x214); }
void music_table(rt::Cpu& c) { c.regs.gpr[3] = 0x80A8E000; }
// Puts the index into the address: entry 3 of the table at 0x80A8E000 comes back as 0x80A8E300, so
// a wrong pick is visible.
void track(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 0x100 * c.regs.gpr[4]; }

struct StaffRollEnterLockstep : StaffRollLockstep {
  StaffRollEnterLockstep() {
    bench.load(guest_code_gm_staffroll_enter_lockstep());
    namespace rk = rt::return_kind;
    for (const u32 a : {0x8005B4B8u, 0x8006737Cu, 0x803A62A0u, 0x80026F2Cu, 0x8002702Cu, 0x80027168u, 0x80390A70u,
                        0x8039075Cu, 0x803678CCu, 0x80367B08u, 0x8039069Cu, 0x803656F8u, 0x8037DE7Cu, 0x8037DED0u,
                        0x8016895Cu, 0x8036F8BCu, 0x80027648u, 0x800209F4u, 0x8000C160u, 0x8037DF2Cu})
      bench.register_port(a, nothing, rk::none);
    for (const u32 a : {0x803A611Cu, 0x8038FD54u, 0x80023F28u}) bench.register_port(a, nothing, rk::r3);
    bench.register_port(0x8037F1E4, alloc, rk::r3);
    bench.register_port(0x803901F0, create, rk::r3);
    for (const u32 a : {0x8036A590u, 0x80011AC4u, 0x8037DC38u}) bench.register_port(a, derived, rk::r3);
    bench.register_port(0x80370E44, load_joint, rk::r3);
    bench.register_port(0x803718F4, reparent, rk::r3);
    bench.register_port(0x80016DBC, archive, rk::r3);
    bench.register_port(0x80322D30, shl2i, rk::r3_r4);
    bench.register_port(0x80011E24, find, rk::r3);
    bench.register_port(0x8000ADD4, answer_us, rk::r3);
    bench.register_port(0x80380580, answer_pick, rk::r3);
    bench.register_port(0x801BEFB0, music_table, rk::r3);
    bench.register_port(0x8002305C, track, rk::r3);
    rt::Cpu& c = cpu();
    // Seeded once per test, so these counters are not set back between the checks of one test.
    rt::write32(c, kAnswers + 0x200, 0x80B00000);
    rt::write32(c, kAnswers + 0x204, 0x80B40000);
    rt::write32(c, kAnswers + 0x208, 0x80B50000);
    const u32 models = kSceneDesc + 0x100, camera_set = kSceneDesc + 0x200, fog = kSceneDesc + 0x300;
    rt::write32(c, kSceneDesc + 0, models);
    rt::write32(c, kSceneDesc + 4, camera_set);
    rt::write32(c, kSceneDesc + 8, kSceneDesc + 0x400);
    rt::write32(c, kSceneDesc + 12, fog);
    rt::write32(c, models, kSets + 0x1000);
    rt::write32(c, models + 4, kSets + 0x1100);
    rt::write32(c, kSets + 0x1000, kSets + 0x1080);
    rt::write32(c, kSets + 0x1100, kSets + 0x1180);
    rt::write32(c, camera_set, 0x80A8A000);
    rt::write32(c, camera_set + 4, camera_set + 0x40);
    rt::write32(c, camera_set + 0x40, 0x80A8A100);
    rt::write32(c, fog, 0x80A8B000);
    rt::write32(c, fog + 4, fog + 0x40);
    rt::write32(c, fog + 0x40, fog + 0x80);
    rt::write32(c, fog + 0x80, 0x80A8B100);
    for (u32 k = 0; k < 10; ++k) {
      const u32 set = kSets + 0x100 * k;
      rt::write32(c, kEntryList + 4 * k, set);
      rt::write32(c, set, set + 0x80);
      // Sets 2 and 5 carry two children, the others one or none.
      const u32 n = k == 2 || k == 5 ? 2 : k % 2;
      const u32 first = n ? kSets + 0x3000 + 0x100 * k : 0;
      rt::write32(c, set + 0x80, first);
      for (u32 i = 0; i < n; ++i) rt::write32(c, first + 0x80 * i + 0x08, i + 1 < n ? first + 0x80 * (i + 1) : 0);
    }
    // Four different bytes, so a swapped order or a repeated byte can be told from the right word.
    for (u32 i = 0; i < 4; ++i) rt::write8(c, 0x804D7848 + i, u8(0xB0 + i));
    for (const u32 k : {103u, 20u}) {
      // Must match the addresses find hands out. From the joint the chain goes through +0x18, then
      // +0x08 twice, and the last object holds at +88 a word that differs between joints 103 and
      // 20.
      const u32 j = 0x80A90000 + 0x100 * k;
      rt::write32(c, j + 0x18, j + 0x40);
      rt::write32(c, j + 0x48, j + 0x60);
      rt::write32(c, j + 0x68, j + 0x80);
      rt::write32(c, j + 0x80 + 88, 0x80ABC000 + k);
    }
    // Fills the nineteen words from 0x804D6804 up to 0x804D6850 with a nonzero pattern, so a
    // static the entry should clear but leaves alone does not pass for zero.
    for (u32 a = 0x804D6804; a < 0x804D6850; a += 4) rt::write32(c, a, 0xA5A5A5A5);
  }
};

TEST_P(StaffRollEnterLockstep, SceneEntryAndFogProc) {
  rt::Cpu& c = cpu();
  for (const u32 us : {0u, 1u})
    for (const u32 pick : {0u, 3u}) {
      rt::write32(c, kAnswers + 0x210, us);
      rt::write32(c, kAnswers + 0x214, pick);
      check(fmt::format("US {} pick {}", us, pick), kOnEnter, {});
    }
  rt::write32(c, kGObj + 0x28, kObject);
  for (const u32 speed : {1u, 6u, 0u}) {
    // The fixture filled the pause and speed words with the pattern and the entry checks ran over
    // them, so both need definite values before the proc is checked.
    rt::write32(c, 0x804D6818, 0);
    rt::write32(c, 0x804D681C, speed);
    rt::write32(c, kAnswers + 0x40, 0);
    check("fog proc", kFogProc, {kGObj});
  }
}

// Tests of a base fixture are not inherited and each parameterized suite needs its own
// instantiation, so a new derived fixture has to get a line here as well.
INSTANTIATE_TEST_SUITE_P(FpModes, StaffRollEnterLockstep, ::testing::Values(u8(0), u8(1)));

INSTANTIATE_TEST_SUITE_P(FpModes, StaffRollEntryLockstep, ::testing::Values(u8(0), u8(1)));

INSTANTIATE_TEST_SUITE_P(FpModes, StaffRollLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::gm_staffroll_lockstep_test
