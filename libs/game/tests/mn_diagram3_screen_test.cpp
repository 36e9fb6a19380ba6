// Records screen 3's record, entry, creation, per-frame process and record
// release: what each hands its callees, the record's stores in their order,
// the process flag bits taken from the run phase, and the failed allocation.
#include <gtest/gtest.h>

#include <string>

#include "mn_diagram3_fixture.h"

namespace korv::game::mn_diagram3_screen {
namespace {

using namespace mn_diagram3_fixture;  // NOLINT: the fixture's names

// Every assertion these tests record names this file string and, below, this expression string by
// guest address. assert_lines checks both so that the tests compare only line numbers.
constexpr u32 kJointFile = 0x804D4FD8;
constexpr u32 kJointExpression = 0x804D4FE0;
constexpr u32 kJObjCallback = 0x80391070;
constexpr u32 kJObjKind = 0x804D7849;

// Joins the gtest base with the port fixture, so each test starts from freshly built guest memory
// and call records. In recorded calls, arg(n) is general register n, which makes arg(3) the first
// argument, and farg(1) is the first float argument.
struct Diagram3Lifecycle : ::testing::Test, Diagram3Fixture {
  // The stores of a write log that fall into [lo, hi), as "ADDR: BYTES".
  static std::vector<std::string> stores_within(const mem::WriteLog& log, u32 lo, u32 hi) {
    // Keeps the log's order, so a comparison with a list also checks the sequence and the width of
    // the stores. The upper bound is exclusive: a store at hi is left out.
    mem::WriteLog kept;
    for (const auto& e : log)
      if (e.addr >= lo && e.addr < hi) kept.push_back(e);
    return testing::store_texts(kept);
  }
  // Returns the line argument of each recorded assertion in call order. The file and expression
  // are checked on the way, so a wrong one fails even where the caller's line list matches.
  std::vector<u32> assert_lines() {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(kAssert)) {
      EXPECT_EQ(c.arg(3), kJointFile);
      EXPECT_EQ(c.arg(5), kJointExpression);
      out.push_back(c.arg(4));
    }
    return out;
  }
};

TEST_F(Diagram3Lifecycle, InitUserDataFillsTheRecordInItsOrder) {
  // Fills all 120 bytes with a value the filler doesn't write here, so a field that was skipped
  // can be told from one that was set to zero.
  for (u32 i = 0; i < 120; ++i) f.set_u8(kRecord + i, 0xEE);
  f.set_u8(kMenuState, 0x9E);
  f.set_u16(kMenuState + 2, 0x12B4);  // the low byte is the cursor row
  f.set_u8(kRules + 13, 0xC3);
  // The second argument is given a recognisable value that appears nowhere in the expected stores:
  // the filler takes its data from the menu state and the rules, not from this register.
  set_regs({kRecord, 0x5555});
  const auto log = f.call(kInitUserData);

  // Order matters as well as content: the byte at +5 is stored before the one at +4. The first two
  // bytes come from the menu state, and +6 comes from rules byte 13.
  std::vector<std::string> want = {
      "80600400: 9E", "80600401: B4", "80600405: 01", "80600404: 00", "80600406: C3",
  };
  // Ten words from +0x30 are cleared first, then the single word at +0x74, and last the seven
  // words from +0x58 to +0x70. Together they cover the record from +0x30 to its end at 120 bytes.
  for (u32 i = 0; i < 10; ++i) want.push_back(fmt::format("{:08X}: 00000000", kRecord + 0x30 + 4 * i));
  want.push_back("80600474: 00000000");
  for (u32 i = 0; i < 7; ++i) want.push_back(fmt::format("{:08X}: 00000000", kRecord + 0x58 + 4 * i));
  EXPECT_EQ(stores_within(log, kRecord, kRecord + 120), want);
  // Padding and the joints are left as they were.
  for (const u32 a : {2u, 3u, 7u}) EXPECT_EQ(byte(kRecord + a), 0xEEu) << a;
  for (u32 i = 0; i < 10; ++i) EXPECT_EQ(word(kRecord + 8 + 4 * i), 0xEEEEEEEEu) << i;
  EXPECT_EQ(args_of(kGetGameRules).size(), 1u);
}

TEST_F(Diagram3Lifecycle, CreateHandsEachCalleeTheScreensParts) {
  // The top bit is set on purpose: the kind must arrive as 0x8B, zero-extended, and not as a
  // negative number.
  f.set_u8(kJObjKind, 0x8B);
  f.set_u32(0x804A0844 + 4, 0x80A10000);
  f.set_u32(0x804A0844 + 8, 0x80A20000);
  f.set_u32(0x804A0844 + 12, 0x80A30000);
  // Clears the joint slots first, so the joints found there at the end can only come from the
  // searches made during this run.
  for (u32 i = 0; i < 10; ++i) f.set_u32(kRecord + 8 + 4 * i, 0);
  f.set_u8(kRules + 13, 1);
  run(kCreate, {0x2468});

  EXPECT_EQ(word(kScreenGObjWord), kScreenGObj);
  const auto creates = f.calls_to(kGObjCreate);
  ASSERT_EQ(creates.size(), 1u);
  EXPECT_EQ(creates[0].arg(3), 6u);
  EXPECT_EQ(creates[0].arg(4), 7u);
  EXPECT_EQ(creates[0].arg(5), 128u);
  EXPECT_EQ(args_of(kLoadJoint), (std::vector<u32>{0x22220000}));
  const auto object = f.calls_to(kGObjObject).at(0);
  EXPECT_EQ(object.arg(3), kScreenGObj);
  EXPECT_EQ(object.arg(4), 0x8Bu);
  EXPECT_EQ(object.arg(5), joint_at(0));
  const auto link = f.calls_to(kSetupGXLink).at(0);
  EXPECT_EQ(link.arg(3), kScreenGObj);
  EXPECT_EQ(link.arg(4), kJObjCallback);
  EXPECT_EQ(link.arg(5), 6u);
  EXPECT_EQ(link.arg(6), 128u);
  const auto anims = f.calls_to(kAddAnimAll).at(0);
  EXPECT_EQ(anims.arg(3), joint_at(0));
  EXPECT_EQ(anims.arg(4), 0x80A10000u);
  EXPECT_EQ(anims.arg(5), 0x80A20000u);
  EXPECT_EQ(anims.arg(6), 0x80A30000u);
  const auto req = f.calls_to(kReqAnimAll).at(0);
  EXPECT_EQ(req.arg(3), joint_at(0));
  EXPECT_EQ(req.farg(1), 0.0);
  EXPECT_EQ(args_of(kAnimAll), (std::vector<u32>{joint_at(0)}));
  // The allocation size equals the record size that the filler test covers with its pattern.
  EXPECT_EQ(args_of(kMemAlloc), (std::vector<u32>{120}));
  const auto user = f.calls_to(kInitUserDataCall).at(0);
  EXPECT_EQ(user.arg(3), kScreenGObj);
  EXPECT_EQ(user.arg(4), 0u);
  // The release function is registered together with the record, which ties freeing the record to
  // the GObj that carries it.
  EXPECT_EQ(user.arg(5), kFreeUserData);
  EXPECT_EQ(user.arg(6), kRecord);
  // The record was filled (from the ported filler) before the joints.
  EXPECT_EQ(byte(kRecord + 5), 1u);
  EXPECT_EQ(byte(kRecord + 6), 1u);
  const auto finds = f.calls_to(kFindJoint);
  ASSERT_EQ(finds.size(), 10u);
  // Each search receives the address of its own slot in the record, then one joint index and
  // 0xFFFFFFFF. For i = 3 the result goes to kRecord + 20. The call must also report that it
  // carries no float arguments.
  for (u32 i = 0; i < 10; ++i) {
    EXPECT_EQ(finds[i].arg(3), joint_at(0)) << i;
    EXPECT_EQ(finds[i].arg(4), kRecord + 8 + 4 * i) << i;
    EXPECT_EQ(finds[i].arg(5), i) << i;
    EXPECT_EQ(finds[i].arg(6), 0xFFFFFFFFu) << i;
    EXPECT_FALSE(finds[i].float_args()) << i;
    EXPECT_EQ(word(kRecord + 8 + 4 * i), joint_at(i)) << i;
  }
  const auto proc = f.calls_to(kSetupProc).at(0);
  EXPECT_EQ(proc.arg(3), kScreenGObj);
  EXPECT_EQ(proc.arg(4), kThink);
  EXPECT_EQ(proc.arg(5), 0u);
  EXPECT_TRUE(f.calls_to(kReportPrint).empty());
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

TEST_F(Diagram3Lifecycle, CreatePassesItsArgumentToTheFiller) {
  // An empty stub keeps the record untouched and leaves only the call to look at: the record goes
  // first and the creation argument second.
  f.stub(kInitUserData);
  run(kCreate, {0x2468});
  const auto fill = f.calls_to(kInitUserData);
  ASSERT_EQ(fill.size(), 1u);
  EXPECT_EQ(fill[0].arg(3), kRecord);
  EXPECT_EQ(fill[0].arg(4), 0x2468u);
}

// Unlike on the guest, the assertion returns here, so the run goes on and shows what the later
// calls receive when the allocation gave 0.
TEST_F(Diagram3Lifecycle, CreateGoesOnWithRecordZeroAfterTheFailedAllocation) {
  f.stub(kMemAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  // The filler has to be stubbed too, since it would otherwise store through record address 0.
  f.stub(kInitUserData);
  f.stub(kFindJoint);  // the joints would land in unmapped memory
  run(kCreate, {7});
  // The report, then the assertion, then the filler and the user data as usual.
  std::vector<u32> order;
  // Other calls are skipped, so this fixes only the relative order of these four and leaves the
  // rest of the creation free.
  for (const auto& c : f.calls())
    if (c.target == kReportPrint || c.target == kAssert || c.target == kInitUserData ||
        c.target == kInitUserDataCall)
      order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<u32>{kReportPrint, kAssert, kInitUserData, kInitUserDataCall}));
  EXPECT_EQ(f.calls_to(kInitUserData).at(0).arg(3), 0u);
  EXPECT_EQ(f.calls_to(kInitUserDataCall).at(0).arg(6), 0u);
  // With record 0 the slot address is just the offset: slot 3 lies at 8 + 4 * 3 = 20.
  EXPECT_EQ(f.calls_to(kFindJoint).at(3).arg(4), 8u + 12u);
}

TEST_F(Diagram3Lifecycle, FreeUserDataFreesTheRecordFromItsOwnFrame) {
  const u32 sp = f.cpu().regs.gpr[1];
  run(kFreeUserData, {0x80612340});
  const auto frees = f.calls_to(kMemFree);
  ASSERT_EQ(frees.size(), 1u);
  EXPECT_EQ(frees[0].arg(3), 0x80612340u);
  // The call is made from an 8-byte stack frame below the caller's. The old stack pointer is
  // stored at its bottom, and register 1 must be back at its old value on return.
  EXPECT_EQ(frees[0].sp, sp - 8);
  EXPECT_EQ(word(sp - 8), sp);  // the back chain
  EXPECT_EQ(f.cpu().regs.gpr[1], sp);
}

// Base for the tests of kInit alone. The constructor runs anew for each test, and a test may
// replace the stubs set here.
struct Diagram3Entry : Diagram3Lifecycle {
  Diagram3Entry() {
    // Creation itself is covered above; here the screen GObj and record exist.
    f.stub(kCreate);
    // As the stubbed kCreate makes no GObj, the first one that kInit creates itself is the
    // cursor's, so the fixture has to hand that one out next.
    next_gobj = kCursorGObj;
    f.set_u32(0x804A0854 + 4, 0x80B10000);
    f.set_u32(0x804A0854 + 8, 0x80B20000);
    f.set_u32(0x804A0854 + 12, 0x80B30000);
  }
};

TEST_F(Diagram3Entry, EntersTheScreenAndBuildsCursorAndInput) {
  f.set_u8(kJObjKind, 0x91);
  f.set_u16(kMenuState + 2, 0xBEEF);
  f.set_u8(kMenuState + 0x10, 0x77);
  f.set_u8(kProc + 13, 0xFF);
  f.set_u32(kRunPhase, 0xFFFFFFF5);  // low two bits 01
  set_regs({0x1357});
  const u32 sp = f.cpu().regs.gpr[1];
  const auto log = f.call(kInit);
  // The recorded stack pointer is the caller's, so this pins kInit's frame at 152 bytes.
  EXPECT_EQ(f.calls_to(kCreate).at(0).sp, sp - 152);
  // Just two stores may reach the menu state: the state byte at +0x10 becomes 2, then the halfword
  // at +2 is cleared. The planted 0x77 and 0xBEEF make both visible.
  EXPECT_EQ(stores_within(log, kMenuState, kMenuState + 0x18),
            (std::vector<std::string>{"804A0500: 02", "804A04F2: 0000"}));
  EXPECT_EQ(f.calls_to(kCreate).at(0).arg(3), 0x1357u);

  const auto creates = f.calls_to(kGObjCreate);
  ASSERT_EQ(creates.size(), 2u);
  EXPECT_EQ((std::vector<u32>{creates[0].arg(3), creates[0].arg(4), creates[0].arg(5)}),
            (std::vector<u32>{6, 7, 128}));
  EXPECT_EQ((std::vector<u32>{creates[1].arg(3), creates[1].arg(4), creates[1].arg(5)}),
            (std::vector<u32>{0, 1, 128}));
  EXPECT_EQ(word(kRecord + 0x74), kCursorGObj);
  EXPECT_EQ(args_of(kLoadJoint), (std::vector<u32>{0x11110000}));
  const auto object = f.calls_to(kGObjObject).at(0);
  EXPECT_EQ(object.arg(3), kCursorGObj);
  EXPECT_EQ(object.arg(4), 0x91u);
  EXPECT_EQ(object.arg(5), kCursorJoint);
  const auto link = f.calls_to(kSetupGXLink).at(0);
  EXPECT_EQ((std::vector<u32>{link.arg(3), link.arg(4), link.arg(5), link.arg(6)}),
            (std::vector<u32>{kCursorGObj, kJObjCallback, 4, 128}));
  const auto anims = f.calls_to(kAddAnimAll).at(0);
  EXPECT_EQ((std::vector<u32>{anims.arg(3), anims.arg(4), anims.arg(5), anims.arg(6)}),
            (std::vector<u32>{kCursorJoint, 0x80B10000, 0x80B20000, 0x80B30000}));
  EXPECT_EQ(f.calls_to(kReqAnimAll).at(0).arg(3), kCursorJoint);
  EXPECT_EQ(f.calls_to(kReqAnimAll).at(0).farg(1), 0.25);
  EXPECT_EQ(args_of(kAnimAll), (std::vector<u32>{kCursorJoint}));

  // The ranking is filled for the screen GObj, then the input process is set up.
  std::vector<u32> order;
  for (const auto& c : f.calls())
    if (c.target == kPopulateRankings || c.target == kSetupProc || c.target == kCreateText) order.push_back(c.target);
  // Stops the test before back() is used, which is undefined on an empty vector.
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.back(), kSetupProc);
  const auto proc = f.calls_to(kSetupProc).at(0);
  EXPECT_EQ((std::vector<u32>{proc.arg(3), proc.arg(4), proc.arg(5)}),
            (std::vector<u32>{kInputGObj, kHandleInput, 0}));
  // Bits 0x30 are replaced by the low two bits of the run phase and the others stay: 0xFF without
  // the field is 0xCF, and phase 1 shifted up by four adds 0x10, giving 0xDF.
  EXPECT_EQ(byte(kProc + 13), 0xDFu);
}

TEST_F(Diagram3Entry, PopulatesTheGObjNamedByTheScreenWord) {
  // With the ranking stubbed, the text ids recorded below belong to the row labels alone.
  // Otherwise the ranking's unit texts would count as labels and break the comparison.
  f.stub(kPopulateRankings);
  f.set_u32(kRecord + 6, 0);
  run(kInit, {0});
  EXPECT_EQ(args_of(kPopulateRankings), (std::vector<u32>{kScreenGObj}));
  // Labels before the ranking.
  u32 last_label = 0, populate = 0;
  for (u32 i = 0; i < f.calls().size(); ++i) {
    if (f.calls()[i].target == kSetTextId) last_label = i;
    if (f.calls()[i].target == kPopulateRankings) populate = i;
  }
  EXPECT_LT(last_label, populate);
}

TEST_F(Diagram3Entry, CursorMarkingFollowsTheJointsFlag) {
  f.stub(kPopulateRankings);
  // Only bit 0x02000000 in the cursor joint's flags suppresses the marking. The last case sets all
  // the other bits and still gets three marks.
  const struct {
    u32 flags, marked;
  } cases[] = {{0, 3}, {0x02000000, 0}, {0x40, 3}, {0xFDFFFFFF, 3}};
  for (const auto& c : cases) {
    f.clear_calls();
    // The previous case used up the prepared GObj, so the sequence has to be wound back before
    // kInit runs again.
    next_gobj = kCursorGObj;
    f.set_u32(kCursorJoint + 0x14, c.flags);
    run(kInit, {0});
    EXPECT_EQ(f.calls_to(kSetMtxDirty).size(), c.marked) << std::hex << c.flags;
    // Moving the cursor from the input handler is recorded as kSetMtxDirtySub instead, so the two
    // paths must not be swapped.
    EXPECT_TRUE(f.calls_to(kSetMtxDirtySub).empty());
  }
}

TEST_F(Diagram3Entry, MissingJointsAssertFirstWhereTheyAreRead) {
  // The guest's assert ends the run, so each case shows the first test failing.
  struct Stopped {};
  f.stub(kPopulateRankings);
  // Throwing leaves kInit right at the assertion. If the stub returned, the run would go on with
  // the missing joint.
  f.stub(kAssert, [](rt::Cpu&) { throw Stopped{}; });
  const struct {
    bool row0, row1, cursor;
    u32 line;
  } cases[] = {{true, false, false, 1006}, {false, true, false, 1006}, {false, false, true, 932}};
  for (const auto& c : cases) {
    f.clear_calls();
    next_gobj = kCursorGObj;
    // Both markers are written in each case, so a zero planted by the case before doesn't carry
    // over.
    f.set_u32(kRecord + 8 + 4 * 8, c.row0 ? 0 : joint_at(8));
    f.set_u32(kRecord + 8 + 4 * 9, c.row1 ? 0 : joint_at(9));
    f.stub(kLoadJoint, [&c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.cursor ? 0 : kCursorJoint; });
    EXPECT_THROW(run(kInit, {0}), Stopped);
    EXPECT_EQ(assert_lines(), (std::vector<u32>{c.line}));
    // A missing second row marker is found after the first one's y is read.
    EXPECT_TRUE(f.calls_to(kCreateText).empty());
  }
}

TEST_F(Diagram3Entry, LabelsAndCursorUseFusedSinglePrecision) {
  // A row step of 1 + 2^-23 from rows 0 and 1 at y -3 and -2 + 2^-23: three
  // steps are inexact, so a separate multiply and add shows.
  f.stub(kPopulateRankings);
  const f32 y8 = -3.0f;
  const f32 y9 = -2.0f + 0x1p-23f;
  set_translation(joint_at(8), 4.0f, y8, 5.0f);
  set_translation(joint_at(9), 4.0f, y9, 5.0f);
  // The position is returned through the pointer in register 5, not in registers, so the stub has
  // to write all three floats to guest memory.
  f.stub(kLocalPosition, [](rt::Cpu& c) {
    const u32 vec = c.regs.gpr[5];
    rt::write32(c, vec, 0x3FC00000);      // 1.5
    rt::write32(c, vec + 4, 0xC0400000);  // -3.0
    rt::write32(c, vec + 8, 0x40E00000);  // 7.0
  });
  f.set_f32(kStartValue, 3.0f);
  run(kInit, {0});
  const f32 step = y9 - y8;
  EXPECT_EQ(single(kCursorJoint + 0x3C), __builtin_fmaf(step, 3.0f, y8));
  // Guards the chosen inputs: the fused result is 3 * 2^-23, while the separate product 3 + 3 *
  // 2^-23 first rounds to 3 + 2^-21 and leaves 2^-21. Inputs without this gap would let an unfused
  // version pass.
  EXPECT_NE(__builtin_fmaf(step, 3.0f, y8), step * 3.0f + y8);
  const auto labels = f.calls_to(kCreateText);
  ASSERT_EQ(labels.size(), 10u);
  for (u32 i = 0; i < 10; ++i) {
    EXPECT_EQ(labels[i].arg(3), 0u);
    EXPECT_EQ(labels[i].arg(4), 1u);
    EXPECT_EQ(labels[i].farg(1), f64(1.5f - 0.5f));
    // The y axis is turned round for text: the position's y of -3 becomes 3, and the row step is
    // subtracted. Label 0 sits at 3 and label 1 at 2 - 2^-23.
    EXPECT_EQ(labels[i].farg(2), f64(__builtin_fmaf(-step, f32(i), 3.0f))) << i;
    EXPECT_EQ(labels[i].farg(3), 7.0);
  }
  const auto position = f.calls_to(kLocalPosition).at(0);
  EXPECT_EQ(position.arg(3), joint_at(8));
  EXPECT_EQ(position.arg(4), 0x803EEC28u);
  // The vector lives in kInit's own frame at +72. The stack pointer recorded at the kCreate call
  // supplies the frame's address.
  EXPECT_EQ(position.arg(5), f.calls_to(kCreate).at(0).sp + 72);
}

TEST_F(Diagram3Lifecycle, ThinkHandsOverToTheClosingProcess) {
  // The low two bits of the phase land in bits 0x30 of the flag byte. With 0xC5 and phase 3, the
  // field becomes 0x30 and the result is 0xF5; with phase 0x80000004 the two bits are 0, so 0x30
  // becomes 0x00.
  const struct {
    u8 before;
    u32 phase;
    u8 after;
  } cases[] = {{0xFF, 0xFFFFFFFE, 0xEF}, {0x00, 0x00000001, 0x10}, {0x30, 0x80000004, 0x00}, {0xC5, 3, 0xF5}};
  for (const auto& c : cases) {
    f.clear_calls();
    f.set_u8(kMenuState, 28);
    f.set_u32(kCurrentProc, 0x80712340);
    f.set_u8(kProc + 13, c.before);
    f.set_u32(kRunPhase, c.phase);
    run(kThink, {kScreenGObj});
    SCOPED_TRACE(c.phase);
    EXPECT_EQ(byte(kProc + 13), c.after);
    std::vector<u32> order;
    for (const auto& call : f.calls()) order.push_back(call.target);
    // This compares the complete call list: the running process is removed before the closing one
    // is set up, and nothing else is called.
    EXPECT_EQ(order, (std::vector<u32>{kRemoveProc, kSetupProc, kSetFlagsAll}));
    const auto proc = f.calls_to(kSetupProc).at(0);
    EXPECT_EQ((std::vector<u32>{proc.arg(3), proc.arg(4), proc.arg(5)}),
              (std::vector<u32>{kScreenGObj, kOnAnimComplete, 0}));
    EXPECT_EQ(f.calls_to(kSetFlagsAll).at(0).arg(4), 0x10u);
  }
}

TEST_F(Diagram3Lifecycle, ThinkFreesOrAnimatesTheGObjItRunsFor) {
  // A GObj other than the one in the screen word: its own record is used.
  constexpr u32 other = 0x80600800;
  constexpr u32 other_record = 0x80600900;
  f.set_u32(other + 0x2C, other_record);
  // The offset of 0x40 makes these joints differ from those in the screen's record, so a lookup
  // through the wrong GObj shows at once.
  for (u32 i = 0; i < 10; ++i) f.set_u32(other_record + 8 + 4 * i, joint_at(i) + 0x40);
  f.set_u8(kMenuState, 30);
  f.set_u8(kMenuState + 0x10, 2);
  run(kThink, {other});
  EXPECT_EQ(args_of(kStepAnim), (std::vector<u32>{joint_at(3) + 0x40, joint_at(4) + 0x40}));
  f.clear_calls();
  f.set_u8(kMenuState + 0x10, 1);
  run(kThink, {other});
  EXPECT_EQ(args_of(kGObjFree), (std::vector<u32>{other}));
  f.clear_calls();
  // 0x9E is 30 with the top bit added, so the whole byte has to be compared. The state is still 1
  // here, yet the closing path is taken because the menu byte decides first.
  f.set_u8(kMenuState, 0x9E);
  run(kThink, {other});
  EXPECT_EQ(args_of(kSetFlagsAll), (std::vector<u32>{joint_at(2) + 0x40}));
  EXPECT_EQ(f.calls_to(kSetupProc).at(0).arg(3), other);
}

TEST_F(Diagram3Lifecycle, ClosingStepsTheGObjsOwnJoint) {
  constexpr u32 other = 0x80600800;
  constexpr u32 other_record = 0x80600900;
  f.set_u32(other + 0x2C, other_record);
  // Slot 1 holds the joint that the closing animation steps. It gets an address unlike the
  // fixture's joints to prove that it was read from this record.
  f.set_u32(other_record + 8 + 4, 0x80655550);
  f.set_f32(kClosingEnd, 5.0f);
  run(kOnAnimComplete, {other});
  EXPECT_EQ(args_of(kStepAnim), (std::vector<u32>{0x80655550}));
  EXPECT_EQ(args_of(kGObjFree), (std::vector<u32>{other}));
}

}  // namespace
}  // namespace korv::game::mn_diagram3_screen
