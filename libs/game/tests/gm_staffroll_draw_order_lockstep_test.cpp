// The staff roll's draw order in lockstep against guest code written from
// its steps, in both floating-point modes: the scene camera's facing test
// (+0.0, -0.0, just below 0, NaN) with the matrix saved and restored around
// each entry and the lines drawn farthest first; the overlay's panel and
// result lines; the entry proc over a whole tree of 198 entries (the
// conditions through their pointer, entries 94, 176, 182, 183, 193, 195 and
// 197, both languages, the hit colour, freeing on a hidden anchor, the steps
// by speed) and its depth sort with equal, signed-zero and NaN depths.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <map>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Defined outside this namespace, so it is declared at global scope before the namespace opens.
// The fixture loads it into the bench as the guest side of the comparison.
const korv::testing::GuestCode& guest_code_gm_staffroll_draw_order_lockstep();

namespace korv::game::gm_staffroll_draw_order {
namespace {

constexpr u32 kSceneRender = 0x801AA854, kOverlay = 0x801AAA28, kEntryProc = 0x801AAB74;
constexpr u32 kConstants = 0x80A7F000;
constexpr u32 kState = 0x80A40000;  // the stand-ins' answers and counters
constexpr u32 kCondition = 0x80A90000;
constexpr u32 kGObj = 0x80A51000, kCam = 0x80C80000, kInfo = 0x80C00000, kSort = 0x80C10000, kTree = 0x80C20000,
              kTexts = 0x80A70000;
constexpr u32 kInfoPtr = 0x804D67F8, kSortPtr = 0x804D67FC, kCount = 0x804D6800, kPaused = 0x804D6818,
              kSpeed = 0x804D681C, kSceneCamera = 0x804D6830, kFog = 0x804D6838, kResult = 0x804D680C,
              kPanel = 0x80480D58, kCredits = 0x803DBFD8;

f32 at_f32(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void put_f32(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

void nothing(rt::Cpu&) {}
void set_current(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kState); }
void saved_jp(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kState + 4); }
void setting_jp(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kState + 8); }
void joint_flags(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x14); }
// Entry conditions answer by their argument: the low byte indexes a table.
void condition(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kState + 0x100 + 4 * (c.regs.gpr[3] & 0xFF)); }
// Hands out texts 0x100 bytes apart by advancing the pointer at kState + 12. The word at +84 is
// derived from the address, so each text has its own: the one at 0x80A70000 holds 0x80570000.
void new_text(rt::Cpu& c) {
  const u32 t = rt::read32(c, kState + 12);
  rt::write32(c, kState + 12, t + 0x100);
  rt::write32(c, t + 84, t ^ 0x00F00000);
  c.regs.gpr[3] = t;
}
// The tree's steps; the third changes the speed to the word at kState + 20
// when that is not 0.
void step(rt::Cpu& c) {
  const u32 n = rt::read32(c, kState + 16) + 1;
  rt::write32(c, kState + 16, n);
  // The count has to match 3 exactly, so the speed is changed once per run, provided the test
  // zeroes the count first.
  if (n == 3 && rt::read32(c, kState + 20) != 0) rt::write32(c, kSpeed, rt::read32(c, kState + 20));
}
void mtx_copy(rt::Cpu& c) {
  for (u32 i = 0; i < 48; i += 4) rt::write32(c, c.regs.gpr[4] + i, rt::read32(c, c.regs.gpr[3] + i));
}
// The affine product a b into ab, which may be a; single rounding per term.
void mtx_concat(rt::Cpu& c) {
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4], ab = c.regs.gpr[5];
  // The product is built apart from guest memory and stored at the end. Writing straight to ab
  // would spoil the rows of a still to be read when the two are the same matrix.
  f32 out[12];
  for (u32 r = 0; r < 3; ++r)
    for (u32 k = 0; k < 4; ++k) {
      // The fourth column starts from a's translation because the missing fourth row of b counts
      // as 0, 0, 0, 1. With a row {0, 0, 1, -3} and a b whose last translation is -2, the sum is
      // -3 + -2 = -5.
      f32 v = k == 3 ? at_f32(c, a + 16 * r + 12) : 0.0f;
      for (u32 j = 0; j < 3; ++j) v += at_f32(c, a + 16 * r + 4 * j) * at_f32(c, b + 16 * j + 4 * k);
      out[4 * r + k] = v;
    }
  for (u32 i = 0; i < 12; ++i) put_f32(c, ab + 4 * i, out[i]);
}

void put_matrix(rt::Cpu& c, u32 at, const std::array<f32, 12>& m) {
  for (u32 i = 0; i < 12; ++i) put_f32(c, at + 4 * i, m[i]);
}

struct StaffRollDrawOrderLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  // Handed to expect_clean_check on each call, so it gathers over all the checks of one test.
  std::map<u32, u64> checked;
  StaffRollDrawOrderLockstep() {
    // The parameter is the floating-point mode, set before the bench loads or runs anything. The
    // destructor puts mode 0 back so that the mode does not leak into later tests of the same
    // process.
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_gm_staffroll_draw_order_lockstep());
    bench.register_unit("vantor/gm/gmstaffroll");
    namespace rk = rt::return_kind;
    bench.register_port(0x80368458, set_current, rk::r3);
    for (const u32 a : {0x80374A88u, 0x803676F8u, 0x80390ED0u, 0x8037D970u, 0x803A84BCu, 0x80368608u, 0x803910D8u,
                        0x803A6368u, 0x803A5CC4u, 0x80007D68u, 0x803683A4u})
      bench.register_port(a, nothing, rk::none);
    bench.register_port(0x803421D0, mtx_copy, rk::none);
    bench.register_port(0x80342204, mtx_concat, rk::none);
    bench.register_port(0x80370928, step, rk::none);
    bench.register_port(0x80371CE8, joint_flags, rk::r3);
    bench.register_port(0x8000AE58, saved_jp, rk::r3);
    bench.register_port(0x8000ADB4, setting_jp, rk::r3);
    bench.register_port(0x803A5ACC, new_text, rk::r3);
    bench.register_port(kCondition, condition, rk::r3);
    // The sixth value is given by its bits, which fixes the exact float without relying on how a
    // decimal literal rounds.
    const f32 constants[] = {0.0f, -3.3f, -7.8f, 100.0f, 0.209f, std::bit_cast<f32>(0x3E0C154Cu), 0.1f};
    for (u32 i = 0; i < 7; ++i) put_f32(cpu(), kConstants + 4 * i, constants[i]);
    rt::write32(cpu(), kInfoPtr, kInfo);
    rt::write32(cpu(), kSortPtr, kSort);
    rt::write32(cpu(), kSceneCamera, kCam);
    // new_text needs this starting address; with 0 it would hand out a null text first.
    rt::write32(cpu(), kState + 12, kTexts);
    rt::write32(cpu(), 0x804D42C8, 0xF1E2D3C4);
    put_matrix(cpu(), kCam + 0x54, {1, 0, 0, 0.5f, 0, 1, 0, -0.25f, 0, 0, 1, -3});
  }
  ~StaffRollDrawOrderLockstep() override { ppc::set_fp_mode(0); }
  rt::Cpu& cpu() { return bench.cpu(); }
  void check(const std::string& what, u32 fn, std::initializer_list<u32> args) {
    testing::expect_clean_check(bench, checked, what, fn, args);
  }
};

TEST_P(StaffRollDrawOrderLockstep, SceneCameraFacingAndOrder) {
  rt::Cpu& c = cpu();
  // The word at 0x804D7824 points to the table of list heads, one word per link, so link 9 is at 9
  // * 4 = 36.
  const u32 heads = 0x80A60000, fog = 0x80A61000, entry_gobj = 0x80A62000;
  rt::write32(c, kFog, fog);
  rt::write8(c, fog + 24, 0x80);
  rt::write8(c, fog + 25, 0xFF);
  rt::write8(c, fog + 26, 0x7F);
  rt::write32(c, 0x804D7824, heads);
  rt::write32(c, kGObj + 0x28, kCam);
  // The two zeros compare equal but differ in their sign bit, -0.0001 lies just past them, and NaN
  // fails every ordered comparison. A facing test written with the opposite comparison would treat
  // NaN differently.
  const f32 facing[] = {0.0f, -0.0f, -0.0001f, std::numeric_limits<f32>::quiet_NaN(), 0.75f, -1.0f};
  for (u32 k = 0; k < 6; ++k) {
    // The entry numbers run 30, 37, 44 up to 65, so a slot's index in the sorted list cannot pass
    // for the entry number stored in it. The slot is 60 bytes wide and the entry's line record 12.
    const u32 anchor = kTree + 0x100 * k, n = 30 + 7 * k;
    put_matrix(c, anchor + 0x44, {1, 0, 0, f32(k), 0, 1, 0, 0, 0, 0, facing[k], -2});
    rt::write32(c, kSort + 60 * k, n);
    rt::write32(c, kSort + 60 * k + 4, anchor);
    rt::write32(c, kInfo + 12 * n, kTexts + 0x200 * k);
    rt::write32(c, kInfo + 12 * n + 4, kTexts + 0x200 * k + 0x100);
    rt::write32(c, kTexts + 0x200 * k + 84, 0x80F00000 + k);
    rt::write32(c, kTexts + 0x200 * k + 0x100 + 84, 0x80F10000 + k);
  }
  rt::write32(c, kState, 1);
  rt::write32(c, heads + 36, entry_gobj);
  // The six slots stay filled while the count shrinks, so slots beyond the count still hold valid
  // entries and reading one too many would show as a difference.
  for (const u32 count : {6u, 1u, 0u}) {
    rt::write32(c, kCount, count);
    check("listed entries", kSceneRender, {kGObj, 0x80000001});
  }
  // The list head is cleared while the camera is still current; the camera answer is cleared after
  // that, so the two early ways out are run one by one.
  rt::write32(c, heads + 36, 0);
  check("empty link 9", kSceneRender, {kGObj, 0});
  rt::write32(c, kState, 0);
  check("no current camera", kSceneRender, {kGObj, 0});
}

TEST_P(StaffRollDrawOrderLockstep, OverlayPanelAndResult) {
  rt::Cpu& c = cpu();
  rt::write32(c, kGObj + 0x28, kCam);
  for (u32 i = 0; i < 7; ++i) rt::write32(c, kTexts + 0x100 * i + 84, 0x80F20000 + i);
  struct Case {
    u32 current, lines;
    bool result;
  };
  // Bit i of lines fills panel slot i: 0x21 fills slots 0 and 5, 0x1E slots 1 to 4, and 0 none.
  // The result line has its own text at + 0x600, so it can be there with an empty panel and
  // missing with a full one.
  const Case cases[] = {{1, 0x21, true}, {1, 0x3F, false}, {1, 0, true}, {0, 0x3F, true}, {0x80000000, 0x1E, true}};
  for (const Case& k : cases) {
    rt::write32(c, kState, k.current);
    // A slot whose bit is clear is written as null, which also clears what the case before left in
    // it.
    for (u32 i = 0; i < 6; ++i) rt::write32(c, kPanel + 4 * i, (k.lines >> i) & 1 ? kTexts + 0x100 * i : 0);
    rt::write32(c, kResult, k.result ? kTexts + 0x600 : 0);
    check("overlay", kOverlay, {kGObj, 0xFFFF0002});
  }
}

// A tree of n entries, all hidden but `shown`; entry i's anchor at the
// depth given, else at -1 - i.

void build_tree(rt::Cpu& c, u32 n, const std::vector<u32>& shown, const std::vector<f32>& depth) {
  const u32 root = kTree;
  rt::write32(c, kGObj + 0x28, root);
  // With n = 0 the root has no child at all, which is the empty tree of the depth sort test.
  rt::write32(c, root + 16, n ? kTree + 0x1000 : 0);
  for (u32 i = 0; i < n; ++i) {
    // Each entry is a chain of three joints: a child of the root, its own child, and the anchor
    // below that. The siblings are linked through + 8 and the last one ends with 0. At 198 entries
    // of 0x100 bytes the three areas stay clear of each other.
    const u32 child = kTree + 0x1000 + 0x100 * i, mid = kTree + 0x20000 + 0x100 * i,
              anchor = kTree + 0x40000 + 0x100 * i;
    rt::write32(c, child + 8, i + 1 < n ? child + 0x100 : 0);
    rt::write32(c, child + 16, mid);
    rt::write32(c, mid + 16, anchor);
    // Bit 0x10 hides an anchor. Shown anchors get 0x7FFFFFEF, the exact complement of this value,
    // so a test of any other bit would give the wrong answer for both.
    rt::write32(c, anchor + 0x14, 0x80000010);
    put_matrix(c, anchor + 0x44, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, i < depth.size() ? depth[i] : -1.0f - f32(i)});
  }
  for (const u32 i : shown) rt::write32(c, kTree + 0x40000 + 0x100 * i + 0x14, 0x7FFFFFEF);
}

TEST_P(StaffRollDrawOrderLockstep, EntryProcLinesConditionsAndLanguages) {
  rt::Cpu& c = cpu();
  // Conditions: entry 5 locked, 183 unlocked, 197 locked, 40 with a raw
  // answer 0x80000000; the function address carries low bits.
  struct Cond {
    u32 entry;
    u16 arg;
    u32 answer;
  };
  const Cond conds[] = {{5, 0x8001, 0}, {183, 0x0002, 1}, {197, 0xFF03, 0}, {40, 0x7F04, 0x80000000}, {94, 5, 9}};
  for (const Cond& k : conds) {
    rt::write8(c, kCredits + 20 * k.entry + 16, 0x80);
    // The low two bits do not belong to the address: a PowerPC branch through a register ignores
    // them, so the call still has to reach kCondition.
    rt::write32(c, kCredits + 20 * k.entry + 4, kCondition | 3);
    rt::write16(c, kCredits + 20 * k.entry + 8, k.arg);
    rt::write32(c, kCredits + 20 * k.entry + 12, 0x7000 + k.entry);
    rt::write32(c, kState + 0x100 + 4 * (k.arg & 0xFF), k.answer);
  }
  rt::write32(c, kInfo + 12 * 176 + 8, 2);           // hit before
  rt::write32(c, kInfo + 12 * 182 + 8, 0x80000000);  // negative: no colour
  const std::vector<u32> shown = {0, 5, 40, 94, 175, 176, 182, 183, 193, 195, 196, 197};
  build_tree(c, 198, shown, {});
  struct Lang {
    u32 saved, setting;
  };
  // The last pair has a zero low byte in both words, so a language answer cut down to a byte would
  // be taken for 0.
  for (const Lang l : {Lang{0, 1}, Lang{1, 0}, Lang{0x100, 0x80000000}}) {
    // Null line pointers make the next check create the lines again; otherwise the lines of the
    // language before would still be there.
    for (u32 n = 0; n < 198; ++n) {
      rt::write32(c, kInfo + 12 * n, 0);
      rt::write32(c, kInfo + 12 * n + 4, 0);
    }
    rt::write32(c, kState + 4, l.saved);
    rt::write32(c, kState + 8, l.setting);
    check("creation", kEntryProc, {kGObj});
    // The next frame: some anchors hide (their lines freed), one shows.
    for (const u32 i : {0u, 183u, 197u}) rt::write32(c, kTree + 0x40000 + 0x100 * i + 0x14, 0x10);
    // Entry 60 was hidden during creation, so this check creates lines while it frees others. The
    // flags are put back afterwards for the next language.
    rt::write32(c, kTree + 0x40000 + 0x100 * 60 + 0x14, 0);
    check("removal", kEntryProc, {kGObj});
    for (const u32 i : {0u, 183u, 197u}) rt::write32(c, kTree + 0x40000 + 0x100 * i + 0x14, 0);
    rt::write32(c, kTree + 0x40000 + 0x100 * 60 + 0x14, 0x10);
  }
}

TEST_P(StaffRollDrawOrderLockstep, EntryProcStepsBySpeed) {
  rt::Cpu& c = cpu();
  build_tree(c, 3, {0, 1, 2}, {});
  struct Case {
    u32 paused, speed, change_to;
  };
  // The last two cases tell a bound read before each step from one read once. Starting at 6 and
  // lowered to 4 in step 3, the first kind makes 4 steps, not 6; starting at 3 and raised to 8, it
  // makes 8, not 3.
  const Case cases[] = {{0, 1, 0}, {0, 6, 0}, {1, 6, 0}, {0, 0, 0}, {0, 0xFFFFFFFF, 0}, {0, 6, 4}, {0, 3, 8}};
  for (const Case& k : cases) {
    rt::write32(c, kPaused, k.paused);
    rt::write32(c, kSpeed, k.speed);
    // Without this reset the count would run on from the case before and the change at step 3
    // would not happen again.
    rt::write32(c, kState + 16, 0);
    rt::write32(c, kState + 20, k.change_to);
    check("steps", kEntryProc, {kGObj});
  }
  rt::write32(c, kPaused, 0);
  rt::write32(c, kSpeed, 1);
}

TEST_P(StaffRollDrawOrderLockstep, EntryProcDepthSort) {
  rt::Cpu& c = cpu();
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // Equal depths show whether ties keep their order, and the mixed zeros do the same for values
  // that compare equal with different bits. NaN is unordered, so where it ends up depends on the
  // exact sequence of comparisons, which both sides must share. One entry and none are the bounds
  // of the loops.
  const std::vector<std::vector<f32>> depths = {
      {-5.0f, -2.0f},
      {-2.0f, -2.0f, -2.0f},
      {0.0f, -0.0f, 0.0f},
      {-9.0f, -1.0f, -5.0f, nan, -3.0f, -1.0f, 2.5f},
      {nan, nan, -1.0f},
      {-4.0f},
      {},
  };
  for (const auto& d : depths) {
    std::vector<u32> shown;
    for (u32 i = 0; i < d.size(); ++i) shown.push_back(i);
    build_tree(c, u32(d.size()), shown, d);
    // The word at + 56 is the last of a 60-byte slot. A different mark in each shows whether the
    // sort moves whole slots or leaves their tails behind. Eight slots cover the longest case of
    // seven entries, and the marks are renewed because an earlier sort may have moved them.
    for (u32 k = 0; k < 8; ++k) rt::write32(c, kSort + 60 * k + 56, 0xA5000000 + k);
    check("sort", kEntryProc, {kGObj});
  }
}

// Both modes run the same cases, since the signed zeros and NaN above pass through floating-point
// code.
INSTANTIATE_TEST_SUITE_P(FpModes, StaffRollDrawOrderLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::gm_staffroll_draw_order
