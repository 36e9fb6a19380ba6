// The memory-card dialog library in lockstep with guest code written from its
// steps, in both floating-point modes: the window and item makers (list
// walks, joint placement with the matrix rule, label positions in single
// precision and fused multiply-subtract), the box stretches, the set-up with
// its names and the controller reading.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <limits>
#include <map>
#include <string>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_gm_scenes_dialogs();

namespace korv::game::gm_scenes_dialogs_lockstep_test {
namespace {

constexpr u32 kWindow = 0x801ADE1C, kItem = 0x801AE050, kStretch = 0x801AE44C, kStretchInner = 0x801AE544,
              kSetup = 0x801AEBB0, kModel = 0x801AECC4, kButtons = 0x801AEDC8;
constexpr u32 kHead = 0x803DD4D0, kScene = 0x804D6868, kCanvas = 0x804D686C;
constexpr u32 kAnswers = 0x80A80000;  // answer slots: heap next, text next, model by kind, language, gobj next
constexpr u32 kNodes = 0x80A90000;    // windows already in the list
constexpr u32 kModels = 0x80AA0000;   // model objects with their joints, 0x1000 apart
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Bump allocators and answers in guest memory, so both sides see the same.
void mem_alloc(rt::Cpu& c) {
  const u32 next = rt::read32(c, kAnswers);
  // Sizes round up to 32 bytes, so a request for 36 moves the cursor by 64 and the next block
  // stays aligned if the first was.
  rt::write32(c, kAnswers, next + ((c.regs.gpr[3] + 31) & ~31u));
  c.regs.gpr[3] = next;
}
void mem_zero(rt::Cpu& c) {
  for (u32 k = 0; k < c.regs.gpr[4]; ++k) rt::write8(c, c.regs.gpr[3] + k, 0);
}
void make_text(rt::Cpu& c) {
  const u32 next = rt::read32(c, kAnswers + 4);
  rt::write32(c, kAnswers + 4, next + 0x100);
  c.regs.gpr[3] = next;
}
// The low bit of r3 picks the slot: 0 reads the item model at +8, 1 reads the window model at +12,
// as models() stores them.
void model_of_kind(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 8 + 4 * (c.regs.gpr[3] & 1)); }
void language(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 16); }
void make_gobj(rt::Cpu& c) {
  const u32 next = rt::read32(c, kAnswers + 20);
  rt::write32(c, kAnswers + 20, next + 0x100);
  c.regs.gpr[3] = next;
}
// The answer depends on the argument's low 12 bits, so 0x80123456 gives 0x80AB0456 and a different
// descriptor usually shows in the result.
void answer_desc(rt::Cpu& c) { c.regs.gpr[3] = 0x80AB0000 + (c.regs.gpr[3] & 0xFFF); }
// Leaves r3 untouched, so where it is registered with an r3 result the caller gets its own first
// argument back.
void nothing(rt::Cpu&) {}

struct DialogsLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  DialogsLockstep() {
    // The mode outlives the fixture object, so the destructor puts console semantics back for
    // whichever test runs next.
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_gm_scenes_dialogs());
    bench.register_unit("vantor/gm/gm_1ADD");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x8037F1E4, mem_alloc, rt::return_kind::r3},   {0x8000C160, mem_zero, rt::return_kind::none},
        {kModel, model_of_kind, rt::return_kind::r3},   {0x80388220, nothing, rt::return_kind::none},
        {0x803732E8, nothing, rt::return_kind::none},   {0x803A5ACC, make_text, rt::return_kind::r3},
        {0x803A6368, nothing, rt::return_kind::none},   {0x80016DBC, nothing, rt::return_kind::r3},
        {0x8000AE90, language, rt::return_kind::r3},    {0x803A62A0, nothing, rt::return_kind::none},
        {0x803901F0, make_gobj, rt::return_kind::r3},   {0x8036A590, answer_desc, rt::return_kind::r3},
        {0x80390A70, nothing, rt::return_kind::none},   {0x8039075C, nothing, rt::return_kind::none},
        {0x803A611C, answer_desc, rt::return_kind::r3}, {0x8038FD54, nothing, rt::return_kind::r3},
    };
    // kModel lies between kSetup and kButtons, yet it is replaced as well, which lets a case
    // choose the model or answer null.
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = bench.cpu();
    // r2 and r13 are the small-data bases of the PowerPC ABI, and guest code reaches globals by
    // signed 16-bit offsets from them. kScene, for example, is r13 - 0x4E38.
    c.regs.gpr[2] = 0x804DF9E0;
    c.regs.gpr[13] = 0x804DB6A0;
    rt::write32(c, kAnswers, 0x80AC0000);
    rt::write32(c, kAnswers + 4, 0x80AD0000);
    rt::write32(c, kAnswers + 20, 0x80AE0000);
    rt::write32(c, kCanvas, 0x80AF0000);
    // The head has the same 36-byte layout as a window. Its id at +12 becomes -999, which matches
    // no id used by these tests, so a walk that looks at the head finds nothing there.
    for (u32 k = 0; k < 36; ++k) rt::write8(c, kHead + k, 0);
    rt::write32(c, kHead + 12, 0xFFFFFC19);
  }
  ~DialogsLockstep() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }

  rt::Cpu& cpu() { return bench.cpu(); }
  // Model object k: root, child, grandchild, its next (lower) and that one's child (inner).
  u32 model(u32 k, u32 flags) {
    // Links are +0x10 for the child and +0x08 for the next sibling. Reaching lower therefore takes
    // two child steps and one sibling step from root.
    const u32 g = kModels + 0x1000 * k, root = g + 0x100, child = g + 0x200, grand = g + 0x300, lower = g + 0x400,
              inner = g + 0x500;
    rt::write32(cpu(), g + 0x28, root);
    rt::write32(cpu(), root + 0x10, child);
    rt::write32(cpu(), child + 0x10, grand);
    rt::write32(cpu(), grand + 0x08, lower);
    rt::write32(cpu(), lower + 0x10, inner);
    // Flags are at +0x14 and the x and y translation at +0x38 and +0x3C. The nonzero start values
    // are exact in single precision, so a joint left alone differs visibly from one that was set
    // to zero.
    for (const u32 j : {root, lower, inner}) {
      rt::write32(cpu(), j + 0x14, flags);
      rt::write32(cpu(), j + 0x38, std::bit_cast<u32>(7.25f));
      rt::write32(cpu(), j + 0x3C, std::bit_cast<u32>(-3.125f));
    }
    return g;
  }
  void models(u32 item, u32 window) {
    rt::write32(cpu(), kAnswers + 8, item);
    rt::write32(cpu(), kAnswers + 12, window);
  }
  // Windows already in the list, with ids and models.
  void windows(std::initializer_list<std::pair<i32, u32>> list) {
    // Starting from a cleared head makes an empty list valid. Each node is then appended behind
    // prev, with the back link at +4 and the forward link at +0.
    u32 prev = kHead;
    rt::write32(cpu(), kHead, 0);
    u32 k = 0;
    for (const auto& [id, gobj] : list) {
      const u32 w = kNodes + 0x100 * k++;
      // Clearing comes before linking: it ends the list at this node and drops items that an
      // earlier case hung on +8.
      for (u32 b = 0; b < 36; ++b) rt::write8(cpu(), w + b, 0);
      rt::write32(cpu(), w + 4, prev);
      rt::write32(cpu(), w + 12, u32(id));
      rt::write32(cpu(), w + 0x1C, gobj);
      rt::write32(cpu(), prev, w);
      prev = w;
    }
  }
  u32 check(const std::string& what, u32 fn, std::initializer_list<u32> args, f64 f1 = 0.0, f64 f2 = 0.0) {
    // Both paired-single halves get the value, so nothing left from an earlier case remains in f1
    // or f2. Widening f32 to f64 is exact.
    cpu().regs.fpr[1].ps0 = cpu().regs.fpr[1].ps1 = f1;
    cpu().regs.fpr[2].ps0 = cpu().regs.fpr[2].ps1 = f2;
    return testing::expect_clean_check(bench, checked, what, fn, args);
  }
};

TEST_P(DialogsLockstep, WindowPlacesModelAndText) {
  // The rows cover signed zeros, subnormals such as 1.0e-40, values near the single-precision
  // limit and a NaN, where the two floating-point modes are most likely to part.
  const struct {
    const char* what;
    f32 x, y;
    u32 flags;
    bool with_model, after_others;
  } cases[] = {
      {"origin, empty list", 0.0f, 0.0f, 0, true, false},
      {"at 14, -9: zero text position", 14.0f, -9.0f, 0x40, true, true},
      {"negative zero", -0.0f, -0.0f, 0x00800040, true, false},
      {"large", 3.0e38f, -3.0e38f, 0x02000000, true, true},
      {"tiny", 1.0e-40f, -1.0e-45f, 0, true, false},
      {"not a number", kNaN, 2.5f, 0, true, false},
      {"no model", -3.5f, 1.12f, 0, false, true},
  };
  for (const auto& c : cases) {
    if (c.after_others) {
      windows({{0, 0}, {3, 0}});
    } else {
      windows({});
    }
    // The item slot stays null, so asking for the wrong kind would yield no model.
    models(0, c.with_model ? model(0, c.flags) : 0);
    check(c.what, kWindow, {0x00000005, 0x00000017}, c.x, c.y);
  }
}

TEST_P(DialogsLockstep, ItemPlacesModelAndLabelInEveryMatchingWindow) {
  const struct {
    const char* what;
    f32 x, y;
    u32 flags;
    // The call below asks for id 0. The rows put it first, in the middle, last, twice or nowhere,
    // so the walk must neither stop early nor touch other windows.
    i32 ids[3];
  } cases[] = {
      {"left item", -3.5f, -1.12f, 0, {0, 7, 9}},          {"right item", 3.5f, -1.12f, 0x40, {7, 0, 9}},
      {"box line", 3.5f, -0.0f, 0x00800040, {9, 7, 0}},    {"no window", -3.5f, 2.24f, 0, {1, 2, 3}},
      {"two windows", -3.5f, 1.0f, 0x02000040, {0, 5, 0}}, {"large", 1.0e38f, -1.0e38f, 0, {0, 1, 2}},
      {"not a number", 1.0f, kNaN, 0, {0, 1, 2}},          {"fused rounding", 0.45454544f, 0.5824f, 0, {0, 1, 2}},
  };
  for (const auto& c : cases) {
    windows({{c.ids[0], 0}, {c.ids[1], 0}, {c.ids[2], 0}});
    // The first window has an item already.
    rt::write32(cpu(), kNodes + 8, 0x80A9F000);
    // Reset for each case, because a new item may have been linked behind this one by the previous
    // check.
    for (u32 b = 0; b < 40; ++b) rt::write8(cpu(), 0x80A9F000 + b, 0);
    models(model(1, c.flags), 0);
    check(c.what, kItem, {0, 1, 4}, c.x, c.y);
  }
}

TEST_P(DialogsLockstep, StretchesLowerTheBoxParts) {
  const struct {
    const char* what;
    f32 d;
    u32 flags;
  } cases[] = {{"one line", 0.0f, 0},
               {"three lines", 1.12f, 0x40},
               {"negative", -2.0f, 0x00800040},
               {"not a number", kNaN, 0x02000000},
               {"large", 3.0e38f, 0}};
  for (const auto& c : cases) {
    // Ids 0, 4, 0 with target 0 mean that models 2 and 4 are affected, while model 3 in between
    // has to stay as built.
    windows({{0, model(2, c.flags)}, {4, model(3, 0)}, {0, model(4, 0)}});
    // This must follow windows(), since building model 2 writes -3.125 to the same y. With the
    // large row, -3.0e38 - 3.0e38 leaves the single-precision range.
    rt::write32(cpu(), kModels + 0x2000 + 0x400 + 0x3C, std::bit_cast<u32>(-3.0e38f));
    for (const u32 fn : {kStretch, kStretchInner}) check(fmt::format("{} {:#x}", c.what, fn), fn, {0}, c.d);
  }
}

TEST_P(DialogsLockstep, SetupAndControllerReading) {
  // Builds a pointer chain: the scene global leads to an object, its +4 to a second one, and that
  // one's first word to 0x80A70200.
  rt::write32(cpu(), kScene, 0x80A70000);
  rt::write32(cpu(), 0x80A70004, 0x80A70100);
  rt::write32(cpu(), 0x80A70100, 0x80A70200);
  rt::write8(cpu(), 0x804D784B, 0x5B);
  // 0x80000000 is nonzero but negative as a signed value and zero in its low byte, so it separates
  // a plain nonzero test from a comparison with 1 or a narrowed one.
  for (const u32 us : {1u, 0u, 0x80000000u}) {
    rt::write32(cpu(), kAnswers + 16, us);
    check(fmt::format("set-up {:#x}", us), kSetup, {});
  }
  // 0xFF and 0x80 are negative as signed bytes, which tells a nonzero test from a
  // greater-than-zero test.
  const u8 errors[][4] = {{0, 0, 0, 0}, {1, 0, 0xFF, 0}, {0, 0x80, 0, 1}, {1, 1, 1, 1}};
  for (const auto& e : errors) {
    for (u32 p = 0; p < 4; ++p) {
      rt::write8(cpu(), 0x804C1FAC + 68 * p + 0x41, e[p]);
      // The second array starts 4 * 68 bytes after the first. Each pad owns one bit in both
      // halfwords, so a combined result reveals its sources: pads 1 and 3 give 0x000A000A.
      rt::write32(cpu(), 0x804C20BC + 68 * p + 8, 0x00010001u << p);
    }
    check(fmt::format("buttons {} {} {} {}", e[0], e[1], e[2], e[3]), kButtons, {});
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, DialogsLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace korv::game::gm_scenes_dialogs_lockstep_test
