// The records grid's digits on the port fixture: the clear of the digit and
// header joints and texts, one cell's digit joints (their placement in single
// precision with the fused step, the dirty step, the null-joint asserts), and
// the walk over the visible cells checked call by call, with the call site
// of every call, against a model of the guest's loops in both modes.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "ppc/fp_fused.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::mn_diagram_grid_cells_test {
namespace {

// Runs the guest's grid clear, its single cell and its walk over the visible cells on a fixture
// whose callees are stubs, and compares stores and calls with values worked out in C++. GridCells
// lays out the object, its joints and the stubs, which answer from the arrays unlocked and named
// and from new_flags. GridWalk also stubs the cell routine, so the walk ends in plain cell
// arguments. Its model() writes the expected calls as strings and got() turns the recorded calls
// into the same form. The answers and count tables must be set before model() runs, because it
// reads them too.
constexpr u32 kClearGrid = 0x80241668, kCell = 0x80241E78, kValues = 0x8024227C;
constexpr u32 kFighterData = 0x8015CC64, kNameData = 0x8015CC9C, kUnlocked = 0x8022E950;
constexpr u32 kNameText = 0x8023754C, kNameCount = 0x80237594;
constexpr u32 kDigitAt = 0x8022EB24, kDigitCount = 0x8022EB78;
constexpr u32 kLoadJoint = 0x80370E44, kAddAnim = 0x8036FB5C, kReqAnim = 0x8036F8BC, kAnim = 0x80370928;
constexpr u32 kAddChild = 0x803717A8, kRemoveAll = 0x80371590, kDirty = 0x803732E8, kAssert = 0x80388220;
constexpr u32 kFreeText = 0x803A5CC4;
constexpr u32 kFighterOrder = 0x804A0750, kNameOrder = 0x804A076C, kDigitModel = 0x804A07F4;
constexpr u32 kJointFile = 0x804D4FA8, kJointCondition = 0x804D4FB0;

constexpr u32 kGObj = 0x80580000, kData = 0x80580100, kJoints = 0x80590000, kNewJoints = 0x805A0000;
constexpr u32 kFighters = 0x80500000, kNames = 0x80510000;
u32 joint(u32 i) { return kJoints + 0x80 * i; }
u32 new_joint(u32 i) { return kNewJoints + 0x80 * i; }
u32 fighter(u32 f) { return kFighters + 0xAC * f; }
u32 name(u32 n) { return kNames + 0x1A4 * n; }

// Thrown by the assert stub to leave the guest code at the point where it would stop.
struct Stopped {};  // __assert does not come back

struct GridCells : ::testing::Test {
  testing::PortFixture f;
  std::array<bool, 25> unlocked{};
  std::array<bool, 120> named{};
  // Index of the next joint to hand out; call() resets it, so new_joint(i) is the joint of digit i
  // in the latest call.
  u32 next_joint = 0;
  // Stored at +0x14 of every joint the load stub hands out, to steer the dirty step.
  u32 new_flags = 0;
  GridCells() {
    f.register_unit("vantor/mn/mndiagram");
    f.set_u32(kGObj + 0x2C, kData);
    // The pointers start at +8, so joint 7 is at +0x24, joint 9 at +0x2C and joint 11 at +0x34,
    // the offsets the tests below write directly.
    for (u32 i = 0; i < 13; ++i) f.set_u32(kData + 8 + 4 * i, joint(i));
    f.stub(kFighterData, [](rt::Cpu& c) { c.regs.gpr[3] = fighter(c.regs.gpr[3]); });
    f.stub(kNameData, [](rt::Cpu& c) { c.regs.gpr[3] = name(c.regs.gpr[3]); });
    // The bound comes before the lookup because the walk also asks about ids past the end of the
    // array; those count as locked.
    f.stub(kUnlocked, [this](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] < 25 && unlocked[c.regs.gpr[3]]; });
    f.stub(kNameText, [this](rt::Cpu& c) {
      const u32 n = c.regs.gpr[3];
      // A name in use yields a non-null text pointer and an empty slot yields 0, which is how the
      // walk tells them apart.
      c.regs.gpr[3] = n < 120 && named[n] ? name(n) + 0x198 : 0;
    });
    f.stub(kNameCount, [this](rt::Cpu& c) {
      u32 n = 0;
      for (bool b : named) n += b;
      c.regs.gpr[3] = n;
    });
    f.stub(kDigitCount, [](rt::Cpu& c) {
      u32 v = c.regs.gpr[3], n = 1;
      while (v >= 10) v /= 10, ++n;
      c.regs.gpr[3] = n;
    });
    f.stub(kDigitAt, [](rt::Cpu& c) {
      u32 v = c.regs.gpr[3];
      for (u32 k = c.regs.gpr[4]; k > 0; --k) v /= 10;
      c.regs.gpr[3] = v % 10;
    });
    f.stub(kLoadJoint, [this](rt::Cpu& c) {
      const u32 j = new_joint(next_joint++);
      rt::write32(c, j + 0x14, new_flags);
      c.regs.gpr[3] = j;
    });
    // Returning would let the guest go on with the null joint. The exception leaves its stack
    // frame open, so a test that calls again has to reset r1.
    f.stub(kAssert, [](rt::Cpu&) { throw Stopped{}; });
    for (u32 callee : {kAddAnim, kReqAnim, kAnim, kAddChild, kRemoveAll, kDirty, kFreeText}) f.stub(callee);
  }
  // Arguments go into r3 onwards. The call record is cleared first, so calls_to() afterwards
  // covers this run alone.
  void call(u32 addr, std::vector<u32> args) {
    for (u32 i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
    f.clear_calls();
    next_joint = 0;
    f.call(addr);
  }
  f32 x_of(u32 j) { return std::bit_cast<f32>(rt::read32(f.cpu(), j + 0x38)); }
  f32 y_of(u32 j) { return std::bit_cast<f32>(rt::read32(f.cpu(), j + 0x3C)); }
};

TEST_F(GridCells, ClearRemovesChildrenThenTexts) {
  struct Case {
    const char* what;
    std::array<u32, 3> containers;  // joints 7, 9, 11
    std::array<u32, 3> children;
    u32 column_text, row_text;
    std::vector<u32> removed, freed;
  } cases[] = {
      {"all set", {joint(7), joint(9), joint(11)}, {0x80600010, 0x80600020, 0x80600030}, 0x80600040, 0x80600050,
       {0x80600010, 0x80600020, 0x80600030}, {0x80600040, 0x80600050}},
      {"no children, no texts", {joint(7), joint(9), joint(11)}, {0, 0, 0}, 0, 0, {}, {}},
      {"a null container", {joint(7), 0, joint(11)}, {0x80600010, 0x80600020, 0x80600030}, 0, 0x80600050,
       {0x80600010, 0x80600030}, {0x80600050}},
  };
  for (const Case& c : cases) {
    for (u32 k = 0; k < 3; ++k) {
      f.set_u32(kData + 0x24 + 8 * k, c.containers[k]);
      // The child is written into the joint itself even when the record's pointer to that joint is
      // null, so the null-container case shows that its child is left alone.
      f.set_u32(joint(7 + 2 * k) + 0x10, c.children[k]);
    }
    f.set_u32(kData + 0x48, c.column_text);
    f.set_u32(kData + 0x4C, c.row_text);
    f.cpu().regs.gpr[3] = kGObj;
    f.clear_calls();
    // call() on the fixture returns the guest's stores, which are used below to see which fields
    // of the record were written.
    const auto log = f.call(kClearGrid);
    std::vector<u32> removed, freed;
    for (const auto& call : f.calls()) {
      if (call.target == kRemoveAll) removed.push_back(call.arg(3));
      if (call.target == kFreeText) freed.push_back(call.arg(3));
    }
    EXPECT_EQ(removed, c.removed) << c.what;
    EXPECT_EQ(freed, c.freed) << c.what;
    // The removals come before the texts are freed.
    if (!removed.empty() && !freed.empty()) {
      EXPECT_EQ(f.calls().back().target, kFreeText) << c.what;
    }
    EXPECT_EQ(rt::read32(f.cpu(), kData + 0x48), 0u);
    EXPECT_EQ(rt::read32(f.cpu(), kData + 0x4C), 0u);
    std::vector<u32> record_stores;
    // Only the record's 80 bytes count. A text that was already null must not be stored again, so
    // the wanted list holds 0x48 or 0x4C just for texts that were set.
    for (const auto& w : log)
      if (w.addr >= kData && w.addr < kData + 80) record_stores.push_back(w.addr - kData);
    std::vector<u32> want;
    if (c.column_text != 0) want.push_back(0x48);
    if (c.row_text != 0) want.push_back(0x4C);
    EXPECT_EQ(record_stores, want) << c.what;
  }
  for (u32 k = 0; k < 3; ++k) f.set_u32(kData + 0x24 + 8 * k, joint(7 + 2 * k));
}

TEST_F(GridCells, CellDigitsPlacedInSinglePrecision) {
  for (u32 w = 0; w < 4; ++w) f.set_u32(kDigitModel + 4 * w, 0x80700000 + 0x10 * w);
  f.set_f32(joint(11) + 0x38, 0.05f);
  f.set_f32(joint(12) + 0x38, 0.61f);
  f.set_f32(joint(7) + 0x38, 0.7f);
  f.set_f32(joint(8) + 0x38, 3.3f);
  f.set_f32(joint(9) + 0x3C, 2.3f);
  f.set_f32(joint(10) + 0x3C, 0.35f);
  // Each step is the difference of two joints' translations, rounded to single: about 0.56 per
  // digit, 2.6 per column and -1.95 per row.
  const f32 digit_step = 0.61f - 0.05f, column_step = 3.3f - 0.7f, row_step = 0.35f - 2.3f;
  struct Case {
    u32 column, row, value;
  } cases[] = {{0x102, 0x203, 40213},  // the argument bytes only
               {7, 4, 987654},         {3, 10, 5},           {7, 10, 0},
               {0x83, 0x8A, 12},       // bytes at 0x80 and above, converted unsigned
               {2, 0, 0xFFFFFFFFu}};
  for (const Case& c : cases) {
    call(kCell, {kGObj, c.column, c.row, c.value});
    // Only the low byte of each argument counts: 0x102 and 0x203 mean column 2 and row 3, and 0x83
    // stays 131 instead of turning negative.
    const u32 column = c.column & 0xFF, row = c.row & 0xFF;
    u32 n = 1;
    for (u32 v = c.value; v >= 10; v /= 10) ++n;
    // The loop below indexes the recorded calls by digit, so a wrong count has to end the test
    // here.
    ASSERT_EQ(f.calls_to(kLoadJoint).size(), n) << c.value;
    EXPECT_EQ(f.calls_to(kDigitCount)[0].arg(3), c.value);
    const f32 column_x = column_step * f32(column);
    const f32 row_y = row_step * f32(row);
    // The totals row sits 0.4 lower: row 10 gives about -19.5 - 0.4 = -19.9. The test is at or
    // above 10, so row 0x8A is moved as well.
    const f32 y = row >= 10 ? row_y - 0.4f : row_y;
    for (u32 i = 0; i < n; ++i) {
      const u32 j = new_joint(i);
      // The product is not rounded before the sum, so x must come from the fused step. For digit 1
      // in column 2 it is about 0.56 + 5.2 = 5.76.
      f32 x = f32(ppc::fmadds(digit_step, f64(i), column_x));
      // The totals column is moved right by 0.4 after the fused step, as a separate addition with
      // its own rounding.
      if (column >= 7) x = 0.4f + x;
      EXPECT_EQ(x_of(j), x) << c.value << " digit " << i;
      EXPECT_EQ(y_of(j), y) << c.value << " digit " << i;
      // Digits are made from the ones upwards: 40213 gives 3, 1, 2, 0, 4 for i from 0 to 4.
      u32 digit = c.value;
      for (u32 k = 0; k < i; ++k) digit /= 10;
      EXPECT_EQ(f.calls_to(kDigitAt)[i].arg(3), c.value);
      EXPECT_EQ(f.calls_to(kDigitAt)[i].arg(4), i);
      // The digit itself is the floating-point argument of the animation request, so it selects
      // what the joint shows.
      EXPECT_EQ(f.calls_to(kReqAnim)[i].farg(1), f64(digit % 10));
      EXPECT_EQ(f.calls_to(kReqAnim)[i].arg(3), j);
      EXPECT_EQ(f.calls_to(kAddAnim)[i].arg(3), j);
      // Words 1 to 3 of the digit model go to the animation call; word 0 is the joint description
      // passed to the load.
      EXPECT_EQ(f.calls_to(kAddAnim)[i].arg(4), 0x80700010u);
      EXPECT_EQ(f.calls_to(kAddAnim)[i].arg(5), 0x80700020u);
      EXPECT_EQ(f.calls_to(kAddAnim)[i].arg(6), 0x80700030u);
      EXPECT_EQ(f.calls_to(kAnim)[i].arg(3), j);
      EXPECT_EQ(f.calls_to(kAddChild)[i].arg(3), joint(11));
      EXPECT_EQ(f.calls_to(kAddChild)[i].arg(4), j);
    }
    EXPECT_EQ(f.calls_to(kLoadJoint)[0].arg(3), 0x80700000u);
  }
  // The fixture's step is one where the fused multiply-add differs.
  EXPECT_NE(f32(ppc::fmadds(digit_step, 3.0, column_step * 2.0f)), digit_step * 3.0f + column_step * 2.0f);
  // Per digit: value, joint, animations, both translations, then the child.
  call(kCell, {kGObj, 1, 1, 7});
  // The two dirty calls belong to the two translations, x and y, and both come before the joint
  // gets its parent.
  std::vector<u32> order;
  for (const auto& c : f.calls()) order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<u32>{kDigitCount, kDigitAt, kLoadJoint, kAddAnim, kReqAnim, kAnim, kDirty, kDirty,
                                     kAddChild}));
}

// Flag 0x02000000 suppresses the dirty call whatever else is set. Flag 0x40 suppresses it too,
// unless 0x00800000 is set with it.
TEST_F(GridCells, CellDirtyStepAndChildParentReadAgain) {
  struct Case {
    u32 flags, dirty_calls;
  } cases[] = {{0, 4}, {0x02000000, 0}, {0x40, 0}, {0x00800040, 4}, {0x00800000, 4}, {0x02800040, 0}};
  for (const Case& c : cases) {
    new_flags = c.flags;
    // 42 makes two joints with two translations each, hence four dirty calls when none is
    // suppressed.
    call(kCell, {kGObj, 1, 1, 42});
    const auto dirty = f.calls_to(kDirty);
    ASSERT_EQ(dirty.size(), c.dirty_calls) << std::hex << c.flags;
    // Calls come in pairs per joint: k of 0 and 1 belong to the first digit, 2 and 3 to the
    // second.
    for (u32 k = 0; k < dirty.size(); ++k) EXPECT_EQ(dirty[k].arg(3), new_joint(k / 2)) << std::hex << c.flags;
  }
  new_flags = 0;
  // The digit parent is read from the record again for each child.
  f.stub(kAnim, [](rt::Cpu& c) { rt::write32(c, kData + 0x34, 0x80777000); });
  // The stub changes the parent after the joint is animated and before it is attached, so a parent
  // read at the start of the cell would still be joint 11 and fail.
  call(kCell, {kGObj, 1, 1, 42});
  EXPECT_EQ(f.calls_to(kAddChild)[0].arg(3), 0x80777000u);
  f.set_u32(kData + 0x34, joint(11));
}

TEST_F(GridCells, CellNullJointsAssert) {
  struct Case {
    const char* what;
    // Indexes 0 to 12 null one pointer of the record. 13 matches none of them, so the record stays
    // whole and the load stub returns null instead.
    u32 null_joint;  // 13: the new digit joint
    u32 line;
  } cases[] = {{"digit parent", 11, 993}, {"digit step", 12, 993}, {"column origin", 7, 993}, {"column step", 8, 993},
               {"row origin", 9, 1006},   {"row step", 10, 1006},  {"new digit", 13, 932}};
  for (const Case& c : cases) {
    // All thirteen pointers are written each time, which also restores the one the case before had
    // nulled.
    for (u32 i = 0; i < 13; ++i) f.set_u32(kData + 8 + 4 * i, i == c.null_joint ? 0 : joint(i));
    // This replaces the load stub for the rest of the test, so the case has to stay last.
    if (c.null_joint == 13) f.stub(kLoadJoint, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = 1;
    f.cpu().regs.gpr[5] = 1;
    f.cpu().regs.gpr[6] = 7;
    f.clear_calls();
    EXPECT_THROW(f.call(kCell), Stopped) << c.what;
    const auto asserts = f.calls_to(kAssert);
    ASSERT_EQ(asserts.size(), 1u) << c.what;
    EXPECT_EQ(asserts[0].arg(3), kJointFile) << c.what;
    EXPECT_EQ(asserts[0].arg(4), c.line) << c.what;
    EXPECT_EQ(asserts[0].arg(5), kJointCondition) << c.what;
    // The exception skipped the guest's epilogue, so its frame is still open; without this reset
    // each case would start lower on the stack.
    f.cpu().regs.gpr[1] = testing::kStackTop;
  }
}

TEST_F(GridCells, FramesOfTheClearAndTheCell) {
  // The sizes are the frames in bytes. The guest stores the caller's stack pointer at the bottom
  // of its new frame, so that store must appear exactly this far below the stack top.
  for (const auto& [fn, size] : {std::pair{kClearGrid, 24u}, std::pair{kCell, 168u}}) {
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = 1;
    f.cpu().regs.gpr[5] = 1;
    f.cpu().regs.gpr[6] = 5;
    const auto log = f.call(fn);
    bool back_chain = false;
    for (const auto& w : log)
      back_chain |= w.addr == testing::kStackTop - size && w.data == std::vector<u8>{0x81, 0x70, 0x00, 0x00};
    EXPECT_TRUE(back_chain) << std::hex << fn;
    // The frame must also be released: r1 ends where it began.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

// The walk over the visible cells, as the guest's loops make their calls.
struct GridWalk : GridCells {
  // Call sites of each callee, in the order the walk's steps name them.
  enum Site : u32 { kRowCount, kRowStep, kRowSum, kInnerRowCount, kInnerColumnCount, kInnerRowStep,
                    kInnerColumnStep, kColumnStep, kColumnSum };
  std::vector<std::string> want;
  bool names = false;
  GridWalk() {
    f.stub(kCell);
    // The counts are the call sites of each callee, in this order. site_offset() repeats their
    // running sums, 0, 9, 15, 18, 21 and 24, so both have to change together.
    plant_call_counts(f, kValues, {{kUnlocked, 9}, {kNameText, 6}, {kNameCount, 3}, {kFighterData, 3},
                                   {kNameData, 3}, {kCell, 3}});
  }
  // The return offset of site k of a callee as planted.
  static u32 site_offset(u32 target, u32 k) {
    const u32 first = target == kUnlocked ? 0 : target == kNameText ? 9 : target == kNameCount ? 15
                      : target == kFighterData ? 18 : target == kNameData ? 21 : 24;
    // Sites are laid out as consecutive four-byte instructions, and the link register points to
    // the one after the call. Site 1 of the cell routine gives 4 * (24 + 1) + 4 = 104.
    return 4 * (first + k) + 4;
  }
  void expect_call(u32 target, u32 site, const std::string& what) {
    want.push_back(fmt::format("{}@{}", what, site_offset(target, site)));
  }
  // Notes the call before answering, since the guest asks even about entries that turn out to be
  // locked or empty. The two modes number their sites separately, so callers pass both.
  bool valid(u32 x, u32 site_f, u32 site_n) {
    if (names) {
      expect_call(kNameText, site_n, fmt::format("name_text({})", x));
      return x < 120 && named[x];
    }
    expect_call(kUnlocked, site_f, fmt::format("unlocked({})", x));
    return x < 25 && unlocked[x];
  }
  // In names mode this is one call, but in fighters mode it is 25 unlocked queries, repeated on
  // every use because the walk does not keep the count.
  u32 count(u32 site_f, u32 site_n) {
    if (names) {
      expect_call(kNameCount, site_n, "name_count()");
      u32 n = 0;
      for (bool b : named) n += b;
      return n;
    }
    u32 n = 0;
    for (u32 id = 0; id < 25; ++id) n += valid(id, site_f, 0);
    return n;
  }
  u32 step(u32 s, u32 k, u32 site_f, u32 site_n) {
    const u32 positions = names ? 120 : 25;
    const u32 order = names ? kNameOrder : kFighterOrder;
    // The start entry is taken as it is, with no query. With a start of 1, fighter 17 heads the
    // view even while locked.
    if (k == 0) return rt::read8(f.cpu(), order + s);
    u32 counted = 0;
    for (u32 p = s + 1;; ++p) {
      // Running off the table gives the number of entries as sentinel. With the twelve fighters
      // and start 20, step 1 finds fighter 20 at position 23 and step 2 returns 25.
      if (p >= positions) return names ? 120 : 25;
      const u32 e = rt::read8(f.cpu(), order + p);
      if (valid(e, site_f, site_n) && ++counted == k) return e;
    }
  }
  u32 record(u32 e, u32 site) {
    expect_call(names ? kNameData : kFighterData, site, fmt::format("record({})", e));
    return names ? name(e) : fighter(e);
  }
  void cell(u32 column, u32 row, u32 value, u32 site) {
    expect_call(kCell, site, fmt::format("cell({:x}, {}, {}, {})", kGObj, column, row, value));
  }
  // Replays the walk in guest order, since the comparison is by sequence. Columns past the count
  // still ask for the count again, so the loops use continue and not break. Row 10 stops after
  // seven columns, so there is no cell where the two totals meet.
  void model(u32 rs, u32 cs) {
    want.clear();
    const u32 entries = names ? 120 : 25;
    for (u32 row = 0; row <= 10; ++row) {
      if (row == 10) {
        for (u32 column = 0; column < 7; ++column) {
          if (column >= count(kRowCount, 0)) continue;
          const u32 ce = step(cs, column, kRowStep, 0);
          u32 total = 0;
          for (u32 x = 0; x < entries; ++x)
            if (valid(x, kRowSum, 1)) total += rt::read16(f.cpu(), record(x, 0) + 2 * ce);
          // The cap depends on the mode: names are capped in the totals row and fighters in the
          // totals column, while the other two sums stay whole.
          if (names && total > 999999) total = 999999;
          cell(column, 10, total, 0);
        }
        continue;
      }
      if (row >= count(kInnerRowCount, 1)) continue;
      for (u32 column = 0; column < 8; ++column) {
        if (column < 7) {
          if (column >= count(kInnerColumnCount, 2)) continue;
          // The row entry is looked up before the column entry; swapping the two lines would
          // change the order of the expected calls.
          const u32 re = step(rs, row, kInnerRowStep, 2);
          const u32 ce = step(cs, column, kInnerColumnStep, 3);
          cell(column, row, rt::read16(f.cpu(), record(re, 1) + 2 * ce), 1);
        } else {
          // The totals column has no column count check; the row check above is enough for it.
          const u32 re = step(rs, row, kColumnStep, 4);
          u32 total = 0;
          for (u32 x = 0; x < entries; ++x)
            if (valid(x, kColumnSum, 5)) total += rt::read16(f.cpu(), record(re, 2) + 2 * x);
          if (!names && total > 999999) total = 999999;
          cell(7, row, total, 2);
        }
      }
    }
  }
  std::vector<std::string> got() const {
    std::vector<std::string> out;
    for (const auto& c : f.calls()) {
      // The recorded link register less the routine's start is the same return offset that
      // site_offset() gives.
      const u32 at = c.lr - kValues;
      if (c.target == kUnlocked) out.push_back(fmt::format("unlocked({})@{}", c.arg(3), at));
      if (c.target == kNameText) out.push_back(fmt::format("name_text({})@{}", c.arg(3), at));
      if (c.target == kNameCount) out.push_back(fmt::format("name_count()@{}", at));
      if (c.target == kFighterData || c.target == kNameData) out.push_back(fmt::format("record({})@{}", c.arg(3), at));
      if (c.target == kCell)
        out.push_back(fmt::format("cell({:x}, {}, {}, {})@{}", c.arg(3), c.arg(4), c.arg(5), c.arg(6), at));
    }
    return out;
  }
  void fill_counts(u32 entries, u32 seed) {
    // Both loops include the index equal to entries, because a sentinel from step() is used both
    // as a record and as a count index.
    for (u32 x = 0; x <= entries; ++x)
      for (u32 k = 0; k <= entries; ++k) {
        const u32 rec = entries == 25 ? fighter(x) : name(x);
        // Most counts are below 60, but a few have the top bit set, so a sign-extended read would
        // give a wrong total. With seed 1, record 16 and index 25 give 2522, a multiple of 97, and
        // the count 0x8029.
        f.set_u16(rec + 2 * k, u16((x * 131 + k * 17 + seed) % 97 == 0 ? 0x8000 + x + k : (x * 7 + k * 3 + seed) % 60));
      }
  }
};

TEST_F(GridWalk, FightersModeCallByCall) {
  const u8 order[25] = {3, 17, 0, 24, 8, 12, 5, 21, 1, 14, 9, 19, 2, 23, 6, 11, 16, 4, 22, 10, 13, 18, 7, 20, 15};
  f.set_bytes(kFighterOrder, std::vector<u8>(order, order + 25));
  fill_counts(25, 1);
  struct Case {
    const char* what;
    std::vector<u32> unlocked_ids;
    u32 rs, cs;
  } cases[] = {
      {"twelve unlocked from the start", {3, 0, 24, 12, 5, 1, 9, 19, 23, 6, 16, 20}, 0, 0},
      {"a view past a locked first entry", {3, 0, 24, 12, 5, 1, 9, 19, 23, 6, 16, 20}, 1, 2},
      {"a view near the end: the sentinel", {3, 0, 24, 12, 5, 1, 9, 19, 23, 6, 16, 20}, 20, 22},
      {"every fighter", {}, 4, 9},
      {"none unlocked", {99}, 0, 0},
  };
  for (const Case& c : cases) {
    // An empty list stands for every fighter. To unlock none, a case lists 99, which the bound
    // below drops.
    if (c.unlocked_ids.empty()) {
      unlocked.fill(true);
    } else {
      unlocked.fill(false);
      for (const u32 id : c.unlocked_ids)
        if (id < 25) unlocked[id] = true;
    }
    names = false;
    // The model reads unlocked, names and the tables in guest memory, so it runs after they are
    // set.
    model(c.rs, c.cs);
    call(kValues, {kGObj, c.rs, c.cs, 0x300});  // only the low byte says names
    EXPECT_EQ(got(), want) << c.what;
  }
}

TEST_F(GridWalk, NamesModeCallByCall) {
  std::vector<u8> order;
  // 37 shares no factor with 120, so this visits every slot once: 11, 48, 85 and so on. Positions
  // 0, 40 and 119 hold names 11, 51 and 94.
  for (u32 i = 0; i < 120; ++i) order.push_back(u8((i * 37 + 11) % 120));
  f.set_bytes(kNameOrder, order);
  fill_counts(120, 5);
  struct Case {
    const char* what;
    std::vector<u32> slots;
    u32 rs, cs;
  } cases[] = {
      {"three names", {order[0], order[40], order[119]}, 0, 0},
      {"fifteen names from a later view", {0, 5, 9, 11, 30, 31, 48, 60, 61, 77, 90, 101, 110, 118, 119}, 2, 1},
      {"no names", {}, 0, 0},
      {"a view near the end", {0, 5, 9, 11, 30, 31, 48, 60, 61, 77, 90, 101, 110, 118, 119}, 110, 115},
  };
  for (const Case& c : cases) {
    named.fill(false);
    for (const u32 n : c.slots) named[n] = true;
    names = true;
    model(c.rs, c.cs);
    // The low byte of 0x201 is 1, which selects names.
    call(kValues, {kGObj, c.rs, c.cs, 0x201});
    EXPECT_EQ(got(), want) << c.what;
  }
}

TEST_F(GridWalk, TotalsCappedByMode) {
  // Every count 0xFFFF: rows of 25 fighters or of 16 names pass 999999.
  for (u32 x = 0; x <= 25; ++x)
    for (u32 k = 0; k <= 25; ++k) f.set_u16(fighter(x) + 2 * k, 0xFFFF);
  // With the order equal to the ids, the view from 0 shows fighters 0, 1, 2 and so on.
  for (u32 i = 0; i < 25; ++i) f.set_u8(kFighterOrder + i, u8(i));
  unlocked.fill(true);
  call(kValues, {kGObj, 0, 0, 0});
  std::vector<std::array<u32, 3>> totals_row, totals_column;
  for (const auto& c : f.calls_to(kCell)) {
    if (c.arg(5) == 10) totals_row.push_back({c.arg(4), c.arg(5), c.arg(6)});
    if (c.arg(4) == 7) totals_column.push_back({c.arg(4), c.arg(5), c.arg(6)});
  }
  // Seven and ten also show that no cell is made at column 7 of row 10, which would be in both
  // lists.
  ASSERT_EQ(totals_row.size(), 7u);
  ASSERT_EQ(totals_column.size(), 10u);
  for (const auto& t : totals_row) EXPECT_EQ(t[2], 25u * 0xFFFF);  // fighters' totals row: in full
  for (const auto& t : totals_column) EXPECT_EQ(t[2], 999999u);

  named.fill(false);
  // Sixteen names are the fewest that pass the cap at full counts: 15 * 65535 is 983025, and 16 *
  // 65535 is 1048560.
  for (u32 n = 0; n < 16; ++n) named[n] = true;
  for (u32 i = 0; i < 120; ++i) f.set_u8(kNameOrder + i, u8(i));
  for (u32 x = 0; x < 16; ++x)
    for (u32 k = 0; k < 16; ++k) f.set_u16(name(x) + 2 * k, 0xFFFF);
  call(kValues, {kGObj, 0, 0, 1});
  totals_row.clear();
  totals_column.clear();
  for (const auto& c : f.calls_to(kCell)) {
    if (c.arg(5) == 10) totals_row.push_back({c.arg(4), c.arg(5), c.arg(6)});
    if (c.arg(4) == 7) totals_column.push_back({c.arg(4), c.arg(5), c.arg(6)});
  }
  ASSERT_EQ(totals_row.size(), 7u);
  ASSERT_EQ(totals_column.size(), 10u);
  for (const auto& t : totals_row) EXPECT_EQ(t[2], 999999u);
  for (const auto& t : totals_column) EXPECT_EQ(t[2], 16u * 0xFFFF);  // names' totals column: in full
  // 999999 itself and one less pass unchanged (column 0's total, halfword 0).
  auto first_column_total = [&] {
    for (const auto& c : f.calls_to(kCell))
      if (c.arg(4) == 0 && c.arg(5) == 10) return c.arg(6);
    // No total here can have this value, so a missing cell fails the comparison.
    return 0xFFFFFFFFu;
  };
  for (u32 k = 0; k < 15; ++k) f.set_u16(name(k) + 0, 0xFFFF);
  // Fifteen full counts make 983025, so the last name adds 16974 to land exactly on 999999, and
  // 16973 in the next step for 999998.
  f.set_u16(name(15) + 0, u16(999999 - 15 * 0xFFFF));
  call(kValues, {kGObj, 0, 0, 1});
  EXPECT_EQ(first_column_total(), 999999u);
  f.set_u16(name(15) + 0, u16(999998 - 15 * 0xFFFF));
  call(kValues, {kGObj, 0, 0, 1});
  EXPECT_EQ(first_column_total(), 999998u);
}

}  // namespace
}  // namespace korv::game::mn_diagram_grid_cells_test
