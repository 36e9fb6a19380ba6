// The records grid's headers on the port fixture: fighter icons per visible
// column and row (the counts before every position, the stepping words and
// face joints the guest keeps in its frame, the sentinel fighter), the two
// name texts (scale, position, one line per name in the text's units), and
// the popup's fighter icon.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::mn_diagram_grid_headers_test {
namespace {

constexpr u32 kNameHeaders = 0x802427B4, kIcon = 0x80242B38, kFighterHeaders = 0x80242C0C;
constexpr u32 kUnlocked = 0x8022E950, kNameText = 0x8023754C, kNameCount = 0x80237594;
constexpr u32 kLoadJoint = 0x80370E44, kAddAnim = 0x8036FB5C, kReqAnim = 0x8036F8BC, kAnim = 0x80370928;
constexpr u32 kAddChild = 0x803717A8, kDirty = 0x803732E8, kFindJoint = 0x80011E24, kAssert = 0x80388220;
constexpr u32 kNewText = 0x803A6754, kAddLine = 0x803A6B98;
// Both orders are byte tables that map a display position to an id: 25 fighters, 120 name slots.
// Ids 25 and 120 are therefore one past the end and serve as the sentinels.
constexpr u32 kFighterOrder = 0x804A0750, kNameOrder = 0x804A076C, kIconModel = 0x804A0804;
constexpr u32 kJointFile = 0x804D4FA8, kJointCondition = 0x804D4FB0;

constexpr u32 kGObj = 0x80580000, kData = 0x80580100, kJoints = 0x80590000, kNewJoints = 0x805A0000;
constexpr u32 kNames = 0x80510000, kTexts = 0x805C0000;
// Fake addresses are computed from an index, so an expectation can name the joint a call must
// receive. The bases lie far enough apart that the scene's joints, the loaded ones and their faces
// never coincide: face_of moves new_joint(0) from 0x805A0000 to 0x805E0000.
u32 joint(u32 i) { return kJoints + 0x80 * i; }
u32 new_joint(u32 i) { return kNewJoints + 0x80 * i; }
u32 face_of(u32 j) { return j + 0x40000; }
u32 name_text(u32 n) { return kNames + 0x1A4 * n + 0x198; }

// Thrown by the assert stub to unwind out of the guest call, which would otherwise run on with the
// null joint it has just reported.
struct Stopped {};

// Builds a grid object with its record and joints, and replaces the guest's callees with stubs.
// The two flag arrays decide what the unlocked and name stubs answer, so a test sets them before
// calling a header function.
struct GridHeaders : ::testing::Test {
  testing::PortFixture f;
  std::array<bool, 25> unlocked{};
  std::array<bool, 120> named{};
  // Number the joints and texts handed out. call() resets both, so the first load of each call()
  // is new_joint(0) and the first text is kTexts.
  u32 next_joint = 0, next_text = 0;
  GridHeaders() {
    f.register_unit("vantor/mn/mndiagram");
    f.set_u32(kGObj + 0x2C, kData);
    for (u32 i = 0; i < 13; ++i) f.set_u32(kData + 8 + 4 * i, joint(i));
    // These coordinates are what the expected positions are derived from. Joint 8 minus joint 7 at
    // 0x38 gives the column step, 4.7 - 1.1 = 3.6, and joint 10 minus joint 9 at 0x3C the row
    // step, 0.35 - 2.3 = -1.95. The values differ from each other so that a mixed-up joint or axis
    // changes a result.
    f.set_f32(joint(7) + 0x38, 1.1f);
    f.set_f32(joint(8) + 0x38, 4.7f);
    f.set_f32(joint(7) + 0x3C, 0.3f);
    f.set_f32(joint(7) + 0x40, -6.25f);
    f.set_f32(joint(9) + 0x38, -3.7f);
    f.set_f32(joint(9) + 0x3C, 2.3f);
    f.set_f32(joint(9) + 0x40, 7.5f);
    f.set_f32(joint(10) + 0x3C, 0.35f);
    // Four distinct words, so the popup icon test can tell which one goes to the joint load (the
    // first) and which to the animation call (the other three, in order).
    for (u32 w = 0; w < 4; ++w) f.set_u32(kIconModel + 4 * w, 0x80710000 + 0x10 * w);
    // The bound matters because the guest may ask about the sentinel 25, which would index past
    // the array. It answers locked, 0.
    f.stub(kUnlocked, [this](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] < 25 && unlocked[c.regs.gpr[3]]; });
    f.stub(kNameText, [this](rt::Cpu& c) {
      const u32 n = c.regs.gpr[3];
      // Sentinel 120 and an empty slot both give a null text. Named slots give distinct addresses,
      // so a line can be traced back to its slot.
      c.regs.gpr[3] = n < 120 && named[n] ? name_text(n) : 0;
    });
    f.stub(kNameCount, [this](rt::Cpu& c) {
      u32 n = 0;
      for (bool b : named) n += b;
      c.regs.gpr[3] = n;
    });
    f.stub(kLoadJoint, [this](rt::Cpu& c) { c.regs.gpr[3] = new_joint(next_joint++); });
    // The result goes out through the pointer in r4, not through r3. That pointer lies in the
    // caller's stack frame, which is how the tests can check frame offsets.
    f.stub(kFindJoint, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], face_of(c.regs.gpr[3])); });
    f.stub(kNewText, [this](rt::Cpu& c) { c.regs.gpr[3] = kTexts + 0x100 * next_text++; });
    f.stub(kAssert, [](rt::Cpu&) { throw Stopped{}; });
    for (u32 callee : {kAddAnim, kReqAnim, kAnim, kAddChild, kDirty, kAddLine}) f.stub(callee);
  }
  // Loads the arguments from r3 upward and runs the guest function. Earlier calls are forgotten
  // first, so calls_to() afterwards describes this run alone; the returned log holds its memory
  // writes.
  mem::WriteLog call(u32 addr, std::vector<u32> args) {
    for (u32 i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
    f.clear_calls();
    next_joint = next_text = 0;
    return f.call(addr);
  }
  f32 f32_at(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
  // The fighter reached from position s by k unlocked ones (25 past the end),
  // and the ids the stepping tests.
  u32 step(u32 s, u32 k, std::vector<u32>& tested) {
    // Step 0 takes the entry at the starting position without asking whether it is unlocked, so a
    // locked fighter can head the list and nothing is added to the tested ids.
    if (k == 0) return rt::read8(f.cpu(), kFighterOrder + s);
    u32 counted = 0;
    // Each step restarts from s instead of from the previous result, so earlier ids are tested
    // again. With the first case's order and s = 1, k = 1 tests 0 and 24 and returns 24; k = 2
    // tests 0, 24, 8 and 12 and returns 12.
    for (u32 p = s + 1; p < 25; ++p) {
      const u32 e = rt::read8(f.cpu(), kFighterOrder + p);
      tested.push_back(e);
      if (unlocked[e] && ++counted == k) return e;
    }
    return 25;
  }
};

// Rebuilds the whole sequence of unlocked tests and the resulting fighters with step(), then
// compares them with the recorded calls, so both the picked icons and the order of the work are
// pinned.
TEST_F(GridHeaders, FighterIconsPerVisibleColumnAndRow) {
  // A shuffled order keeps position and id apart. In the first case rows start at position 0,
  // fighter 3, which is locked yet still shown; the rows become 3, 17, 24, 12, 21, 19.
  const u8 order[25] = {3, 17, 0, 24, 8, 12, 5, 21, 1, 14, 9, 19, 2, 23, 6, 11, 16, 4, 22, 10, 13, 18, 7, 20, 15};
  f.set_bytes(kFighterOrder, std::vector<u8>(order, order + 25));
  struct Case {
    const char* what;
    std::vector<u32> ids;
    u32 rs, cs;
  } cases[] = {
      {"six unlocked", {17, 24, 12, 21, 19, 20}, 0, 1},
      {"twelve unlocked, the steps run out", {3, 0, 24, 12, 5, 1, 9, 19, 23, 6, 16, 20}, 17, 20},
      {"none", {}, 0, 0},
  };
  // 168 is the fighter header function's frame size, which FramesOfTheHeaders checks on its own.
  // The offsets 8, 12, 68 and 76 below are relative to this address.
  const u32 frame = testing::kStackTop - 168;
  const f32 column_step = 4.7f - 1.1f, row_step = 0.35f - 2.3f;
  for (const Case& c : cases) {
    unlocked.fill(false);
    for (const u32 id : c.ids) unlocked[id] = true;
    const u32 count = u32(c.ids.size());
    call(kFighterHeaders, {kGObj, c.rs, c.cs});
    // The expected calls of the unlocked test: 25 per position, then the steps.
    std::vector<u32> tested;
    std::vector<u32> columns, rows;
    // Seven columns are visible. The count is taken again for each, even past the last unlocked
    // fighter, so with none unlocked the 7 columns and 10 rows still make 17 * 25 = 425 tests and
    // no icon.
    for (u32 i = 0; i < 7; ++i) {
      // Counting goes through the ids in numeric order, while the stepping follows the display
      // order.
      for (u32 id = 0; id < 25; ++id) tested.push_back(id);
      if (i < count) columns.push_back(step(c.cs, i, tested));
    }
    for (u32 i = 0; i < 10; ++i) {
      for (u32 id = 0; id < 25; ++id) tested.push_back(id);
      if (i < count) rows.push_back(step(c.rs, i, tested));
    }
    std::vector<u32> got_tested;
    for (const auto& call : f.calls_to(kUnlocked)) got_tested.push_back(call.arg(3));
    EXPECT_EQ(got_tested, tested) << c.what;

    const auto children = f.calls_to(kAddChild);
    const auto frames = f.calls_to(kReqAnim);
    const auto finds = f.calls_to(kFindJoint);
    // Columns are attached before rows, which lets the index k below tell them apart: with six
    // unlocked, k = 0 to 5 are columns and 6 to 11 are rows.
    ASSERT_EQ(children.size(), columns.size() + rows.size()) << c.what;
    ASSERT_EQ(frames.size(), 2 * children.size()) << c.what;
    for (u32 k = 0; k < children.size(); ++k) {
      const bool column = k < columns.size();
      const u32 i = column ? k : k - u32(columns.size());
      const u32 j = new_joint(k);
      EXPECT_EQ(children[k].arg(3), column ? joint(7) : joint(9)) << c.what << " " << k;
      EXPECT_EQ(children[k].arg(4), j) << c.what << " " << k;
      // The root at frame 0, the face of the slot at the fighter's frame.
      EXPECT_EQ(frames[2 * k].arg(3), j);
      EXPECT_EQ(frames[2 * k].farg(1), 0.0);
      EXPECT_EQ(frames[2 * k + 1].arg(3), face_of(j));
      EXPECT_EQ(frames[2 * k + 1].farg(1), f64(column ? columns[i] : rows[i])) << c.what << " " << k;
      EXPECT_EQ(finds[k].arg(3), j);
      // Columns and rows use different frame words for the face pointer, 76 and 68.
      EXPECT_EQ(finds[k].arg(4), frame + (column ? 76 : 68)) << c.what << " " << k;
      EXPECT_EQ(finds[k].arg(5), 2u);
      EXPECT_EQ(finds[k].arg(6), 0xFFFFFFFFu);
      EXPECT_FALSE(finds[k].float_args());
      if (column) {
        // Compared exactly, in single precision: the offset is the step times the index. Adding
        // the step up repeatedly could round differently.
        EXPECT_EQ(f32_at(j + 0x38), column_step * f32(i)) << c.what << " " << k;
      } else {
        EXPECT_EQ(f32_at(j + 0x3C), row_step * f32(i)) << c.what << " " << k;
      }
    }
    // The last stepping results stay in the frame as words, the sentinel too.
    if (!columns.empty()) {
      // With six unlocked the last column is step 5 from position 1, fighter 20. In the second
      // case the steps run out and the whole word is 25. The emptiness check is needed because
      // back() on an empty vector is undefined.
      EXPECT_EQ(rt::read32(f.cpu(), frame + 12), columns.back()) << c.what;
    }
    if (!rows.empty()) {
      EXPECT_EQ(rt::read32(f.cpu(), frame + 8), rows.back()) << c.what;
    }
  }
}

TEST_F(GridHeaders, SentinelFighterAndTheRowIdReadBackFromTheFrame) {
  for (u32 i = 0; i < 25; ++i) f.set_u8(kFighterOrder + i, u8(i));
  unlocked.fill(false);
  unlocked[22] = unlocked[23] = unlocked[24] = true;
  // From position 23 one step reaches 24, the next runs out: fighter 25.
  call(kFighterHeaders, {kGObj, 23, 23});
  std::vector<f64> faces;
  const auto frames = f.calls_to(kReqAnim);
  // Each icon makes two frame requests, root then face, so the odd entries are the faces.
  for (u32 k = 1; k < frames.size(); k += 2) faces.push_back(frames[k].farg(1));
  EXPECT_EQ(faces, (std::vector<f64>{23, 24, 25, 23, 24, 25}));
  EXPECT_EQ(rt::read32(f.cpu(), testing::kStackTop - 168 + 12), 25u);
  EXPECT_EQ(rt::read32(f.cpu(), testing::kStackTop - 168 + 8), 25u);

  // A row's fighter is the low byte of the frame word, read after the face
  // was fetched; a column's was taken before.
  f.stub(kFindJoint, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[4], face_of(c.regs.gpr[3]));
    const u32 frame = testing::kStackTop - 168;
    // Both words are overwritten while the face is being fetched. Rows then show 7, the low byte
    // of 0x12345607, while a column that re-read its word would show 9 and fail the comparison.
    rt::write32(c, frame + 8, 0x12345607);
    rt::write32(c, frame + 12, 0x12345609);
  });
  call(kFighterHeaders, {kGObj, 23, 23});
  faces.clear();
  const auto again = f.calls_to(kReqAnim);
  for (u32 k = 1; k < again.size(); k += 2) faces.push_back(again[k].farg(1));
  EXPECT_EQ(faces, (std::vector<f64>{23, 24, 25, 7, 7, 7}));
}

// Compares one merged sequence of count, name and line calls, so the interleaving is checked as
// well as the arguments.
TEST_F(GridHeaders, NameTextsOneLinePerVisibleName) {
  std::vector<u8> order;
  // 37 shares no factor with 120, so this is a permutation in which each slot appears once. It
  // begins 11, 48, 85, 2.
  for (u32 i = 0; i < 120; ++i) order.push_back(u8((i * 37 + 11) % 120));
  f.set_bytes(kNameOrder, order);
  struct Case {
    const char* what;
    std::vector<u32> slots;
    u32 rs, cs;
  } cases[] = {
      {"four names", {order[0], order[3], order[50], order[51]}, 0, 0},
      // Position 2 holds no name: step 0 takes it untested.
      {"a view at an empty position", {order[0], order[3], order[50], order[51]}, 2, 2},
      {"twelve names", {0, 5, 9, 11, 30, 31, 48, 60, 61, 77, 90, 101}, 1, 4},
      {"no names", {}, 0, 0},
  };
  const f32 column_step = 4.7f - 1.1f, row_step = 0.35f - 2.3f;
  for (const Case& c : cases) {
    named.fill(false);
    for (const u32 n : c.slots) named[n] = true;
    const u32 count = u32(c.slots.size());
    const auto log = call(kNameHeaders, {kGObj, c.rs, c.cs});
    const u32 t = kTexts, u = kTexts + 0x100;
    // Both text objects are made up front, even when there are no names to put in them.
    ASSERT_EQ(f.calls_to(kNewText).size(), 2u) << c.what;
    for (const auto& nt : f.calls_to(kNewText)) {
      EXPECT_EQ(nt.arg(3), 0u);
      EXPECT_EQ(nt.arg(4), 1u);
    }
    EXPECT_EQ(rt::read32(f.cpu(), kData + 0x48), t);
    EXPECT_EQ(rt::read32(f.cpu(), kData + 0x4C), u);
    for (const u32 text : {t, u}) {
      EXPECT_EQ(rt::read32(f.cpu(), text + 36), 0x3CA3D70Au);  // 0.02
      EXPECT_EQ(rt::read32(f.cpu(), text + 40), 0x3CF5C28Fu);  // 0.03
    }
    // The column text is anchored at joint 7 and the row text at joint 9. The joint's height is
    // subtracted while its x is added, since the text's y runs the other way.
    EXPECT_EQ(f32_at(t + 0), -1.3f + 1.1f);
    EXPECT_EQ(f32_at(t + 4), -0.5f - 0.3f);
    EXPECT_EQ(f32_at(t + 8), -6.25f);
    EXPECT_EQ(f32_at(u + 0), -1.3f + -3.7f);
    EXPECT_EQ(f32_at(u + 4), -0.5f - 2.3f);
    EXPECT_EQ(f32_at(u + 8), 7.5f);
    // The stores to the record and the texts in order.
    std::vector<std::string> stores;
    // Keeps only writes to the 80-byte record and the two texts; stack writes are dropped. Each
    // text's pointer is stored in the record before its scale and position are set, and the first
    // text is finished before the second.
    for (const auto& w : log)
      if ((w.addr >= kData && w.addr < kData + 80) || (w.addr >= kTexts && w.addr < kTexts + 0x200))
        stores.push_back(fmt::format("{:x}", w.addr));
    EXPECT_EQ(stores, (std::vector<std::string>{"80580148", "805c0024", "805c0028", "805c0000", "805c0004",
                                                "805c0008", "8058014c", "805c0124", "805c0128", "805c0100",
                                                "805c0104", "805c0108"}))
        << c.what;

    // Expected calls: the count before every position, the stepping's tests,
    // the name's text, and its line.
    std::vector<std::string> want;
    // Mirrors step() for names and also appends the expected lookups to want, so it must be called
    // just where the guest would step.
    auto stepped = [&](u32 s, u32 k) {
      if (k == 0) return u32(order[s]);
      u32 counted = 0;
      for (u32 p = s + 1; p < 120; ++p) {
        want.push_back(fmt::format("name_text({})", order[p]));
        if (named[order[p]] && ++counted == k) return u32(order[p]);
      }
      return 120u;
    };
    auto text_of = [&](u32 n) { return n < 120 && named[n] ? name_text(n) : 0u; };
    for (u32 i = 0; i < 7; ++i) {
      want.push_back("name_count");
      if (i >= count) continue;
      const u32 n = stepped(c.cs, i);
      // The chosen slot is looked up again for its text. In the first case, column 1 tests 48, 85
      // and 2 to find slot 2, then asks for 2 once more.
      want.push_back(fmt::format("name_text({})", n));
      // Positions are divided by the text's scale because the scale is applied to them later:
      // column 1 is 3.6 / 0.02, about 180 units.
      const f32 x = (column_step * f32(i)) / 0.02f;
      want.push_back(fmt::format("line({:x}, {:x}, {}, {}, {})", t, text_of(n), x, 0.0f, false));
    }
    for (u32 i = 0; i < 10; ++i) {
      want.push_back("name_count");
      if (i >= count) continue;
      const u32 n = stepped(c.rs, i);
      want.push_back(fmt::format("name_text({})", n));
      // The same for rows, then negated: row 1 is -1.95 / 0.03, about -65, passed as 65. At row 0
      // the quotient is -0.0 and the negation makes it 0.0; the formatted strings would tell the
      // two zeros apart.
      const f32 d = (row_step * f32(i)) / 0.03f;
      want.push_back(fmt::format("line({:x}, {:x}, {}, {}, {})", u, text_of(n), 0.0f, -d, false));
    }
    std::vector<std::string> got;
    for (const auto& call : f.calls()) {
      if (call.target == kNameCount) got.push_back("name_count");
      if (call.target == kNameText) got.push_back(fmt::format("name_text({})", call.arg(3)));
      if (call.target == kAddLine)
        got.push_back(fmt::format("line({:x}, {:x}, {}, {}, {})", call.arg(3), call.arg(4), f32(call.farg(1)),
                                  f32(call.farg(2)), call.float_args()));
    }
    EXPECT_EQ(got, want) << c.what;
    for (const auto& line : f.calls_to(kAddLine)) {
      // The strings above round the arguments to single precision, so this checks separately that
      // nothing was lost by that.
      EXPECT_EQ(line.farg(1), f64(f32(line.farg(1))));  // singles
      EXPECT_EQ(line.farg(2), f64(f32(line.farg(2))));
    }
  }
}

// Checks each function's stack frame size, on which the frame offsets in the other tests depend.
TEST_F(GridHeaders, FramesOfTheHeaders) {
  named[4] = true;
  unlocked[4] = true;
  for (const auto& [fn, size] : {std::pair{kNameHeaders, 192u}, std::pair{kFighterHeaders, 168u}, std::pair{kIcon, 48u}}) {
    // The icon function takes a fighter id and a flag, the other two the grid object and the first
    // row and column.
    const auto log = call(fn, {fn == kIcon ? 4u : kGObj, 0, 0});
    bool back_chain = false;
    // On PowerPC, entering a frame stores the caller's stack pointer at the new one, so that
    // word's address gives the frame size.
    for (const auto& w : log)
      back_chain |= w.addr == testing::kStackTop - size && w.data == std::vector<u8>{0x81, 0x70, 0x00, 0x00};
    EXPECT_TRUE(back_chain) << std::hex << fn;
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST_F(GridHeaders, NullJointsAssertWithTheirLines) {
  // null_joint is an index into the record's joint table. 13 lies past that table and stands for a
  // joint load that returns null.
  struct Case {
    u32 fn, null_joint, line;
  } cases[] = {{kNameHeaders, 7, 1019}, {kNameHeaders, 9, 1019}, {kFighterHeaders, 7, 993},
               {kFighterHeaders, 9, 1006}, {kFighterHeaders, 13, 932}};
  // With nothing unlocked or named, no position would be filled and the joints would not be
  // needed.
  unlocked.fill(true);
  named.fill(true);
  for (const Case& c : cases) {
    // Rewrites the whole table, which also restores the joint that the previous case cleared.
    for (u32 i = 0; i < 13; ++i) f.set_u32(kData + 8 + 4 * i, i == c.null_joint ? 0 : joint(i));
    // This stub stays in place for the rest of the test, so the load failure has to be the last
    // case.
    if (c.null_joint == 13) f.stub(kLoadJoint, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = 0;
    f.cpu().regs.gpr[5] = 0;
    f.clear_calls();
    EXPECT_THROW(f.call(c.fn), Stopped) << std::hex << c.fn << " " << c.null_joint;
    const auto asserts = f.calls_to(kAssert);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].arg(3), kJointFile);
    EXPECT_EQ(asserts[0].arg(4), c.line) << std::hex << c.fn << " " << c.null_joint;
    EXPECT_EQ(asserts[0].arg(5), kJointCondition);
    // The exception skipped the guest's epilogue, so the stack pointer must be put back by hand
    // before the next case.
    f.cpu().regs.gpr[1] = testing::kStackTop;
  }
}

// The popup's icon has its flag shown by the root joint's frame and its fighter by the face
// joint's frame.
TEST_F(GridHeaders, PopupIconFrames) {
  struct Case {
    u32 id, flag;
    f64 root_frame, face_frame;
  } cases[] = {{7, 0, 0.0, 7.0},
               {7, 1, 1.0, 7.0},
               {7, 0x80000000u, 1.0, 7.0},  // any nonzero flag
               {0xFFFFFFFFu, 0, 0.0, -1.0},  // the id converted signed
               {24, 0x100, 1.0, 24.0}};
  for (const Case& c : cases) {
    call(kIcon, {c.id, c.flag});
    const u32 j = new_joint(0);
    EXPECT_EQ(f.cpu().regs.gpr[3], j);
    const auto loads = f.calls_to(kLoadJoint);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].arg(3), 0x80710000u);
    const auto anims = f.calls_to(kAddAnim);
    ASSERT_EQ(anims.size(), 1u);
    EXPECT_EQ(anims[0].arg(4), 0x80710010u);
    EXPECT_EQ(anims[0].arg(5), 0x80710020u);
    EXPECT_EQ(anims[0].arg(6), 0x80710030u);
    const auto frames = f.calls_to(kReqAnim);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].arg(3), j);
    EXPECT_EQ(frames[0].farg(1), c.root_frame) << c.id << " " << c.flag;
    EXPECT_EQ(frames[1].arg(3), face_of(j));
    EXPECT_EQ(frames[1].farg(1), c.face_frame) << c.id;
    const auto finds = f.calls_to(kFindJoint);
    ASSERT_EQ(finds.size(), 1u);
    // The face pointer lands 16 bytes into the function's own 48-byte frame.
    EXPECT_EQ(finds[0].arg(4), testing::kStackTop - 48 + 16);
    EXPECT_EQ(finds[0].arg(5), 2u);
    EXPECT_EQ(finds[0].arg(6), 0xFFFFFFFFu);
    EXPECT_FALSE(finds[0].float_args());
    std::vector<u32> order;
    for (const auto& call : f.calls()) order.push_back(call.target);
    // The face can be animated only after it has been found, so the root's load, animation and
    // first frame come first. No child is attached here; the caller gets the root in r3.
    EXPECT_EQ(order, (std::vector<u32>{kLoadJoint, kAddAnim, kReqAnim, kAnim, kFindJoint, kReqAnim, kAnim}));
    EXPECT_EQ(f.calls_to(kAnim)[1].arg(3), face_of(j));
  }
}

}  // namespace
}  // namespace korv::game::mn_diagram_grid_headers_test
