// The pedestal award on the unit's fixture: the drawn trophy's model placed,
// scaled and turned with every setter's assert and dirty step at its own
// call site, the fall proc installed with its pass field, the new-trophy
// effect for an unowned trophy only, unlock, bookkeeping and save, the name
// and marker with the id's halfword sign-extended where a halfword is used,
// and the notice branch for the mode byte 2 only. The prize test's dispatch
// ends on a table target that is no block with its fatal text, and leaves
// through a target outside the function.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "ppc/fp.h"
#include "testing/fatal_text.h"
#include "ty_figupon_fixture.h"
#include "ty_figupon_reader_calls.h"

namespace korv::game::ty_figupon_award_reader_test {
namespace {

using namespace ty_figupon_fixture;
using ty_figupon_reader::expect_calls;
using ty_figupon_reader::Want;

// kFall is installed by the award as the model's proc and is run by itself in the last test;
// kPrize is entered directly by the prize tests.
constexpr u32 kFall = 0x80316170, kPrize = 0x8031638C;
constexpr u32 kLoadModel = 0x80308250, kBuildModel = 0x803087F4, kPedestalEffect = 0x80306B18, kSetUnlock = 0x8030562C,
              kBookkeeping = 0x8031234C, kSave = 0x8001CE00, kNameMessage = 0x80308328, kSetupProc = 0x8038FD54,
              kPassSync = 0x80390CD4;
constexpr u32 kTreeA = 0x80640000, kTreeB = 0x80641000, kTrophyGObj = 0x80642000, kTrophyJoint = 0x80643000;
// The proc records have a 64 KB range of their own, apart from the objects at 0x8064xxxx, because
// one test drops stores by the leading digits of their address.
constexpr u32 kProcRecords = 0x80650000, kPedestal = 0x80644000, kCamera = 0x80645000;
constexpr u32 kNameText = 0x80646000, kNoticeText = 0x80647000, kPassWord = 0x804D783C;
constexpr u32 kRotationExpression = 0x803FEB60;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

struct AwardReading : ::testing::Test {
  FiguponFixture fx{{kUnlock, kSequence}};
  // Index of the next proc record, raised by the SetupProc stub at every call. A test that names a
  // record by its place has to set this back to 0 before the run.
  u32 procs = 0;
  f64 randf = 0.7345678;
  AwardReading() {
    testing::PortFixture& f = fx.f;
    // The list follows the order of the call sites in the award, and fx.site counts repeats of one
    // target in that order. Assert sites 0 to 11 belong to the six position and scale setters, two
    // each; the rotation has 12, 13 and 14. Moving an entry changes the indices the tests below
    // use.
    plant_calls(
        f, kUnlock,
        {kOwnedCount, kLoadModel,   kBuildModel, kClearFlags,  kSetFlags,   kAssert,     kAssert,         kMarkDirty,
         kAssert,     kAssert,      kMarkDirty,  kAssert,      kAssert,     kMarkDirty,  kAssert,         kAssert,
         kMarkDirty,  kAssert,      kAssert,     kMarkDirty,   kAssert,     kAssert,     kMarkDirty,      kRandf,
         kAssert,     kAssert,      kAssert,     kMarkDirty,   kSetupProc,  kPassSync,   kPedestalEffect, kPassSync,
         kSetUnlock,  kBookkeeping, kSave,       kNameMessage, kSetMessage, kShowMarker, kSetupProc});
    for (const u32 a : {kLoadModel, kPedestalEffect, kSetUnlock, kBookkeeping, kSave, kPassSync}) f.stub(a);
    f.stub(kOwnedCount, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kBuildModel, [](rt::Cpu& c) { c.regs.gpr[3] = kTrophyGObj; });
    f.stub(kNameMessage, [](rt::Cpu& c) { c.regs.gpr[3] = 0x00C0FFEE; });
    // The stub captures this and reads randf when called, so a test can change the member between
    // runs without installing the stub again.
    f.stub(kRandf, [this](rt::Cpu& c) { c.regs.fpr[1] = {randf, randf}; });
    f.stub(kSetupProc, [this](rt::Cpu& c) {
      const u32 rec = kProcRecords + 0x20 * procs++;
      rt::write8(c, rec + 13, 0xFF);
      c.regs.gpr[3] = rec;
    });
    // The award clears flag 0x10 on the first of these trees and sets it on the second; two
    // different addresses show if they were swapped.
    f.set_u32(kShown + 4, kTreeA);
    f.set_u32(kShown + 8, kTreeB);
    f.set_u32(kTrophyGObj + 0x28, kTrophyJoint);
    f.set_u32(kTrophyJoint + 0x14, 0);
    f.set_u32(kObjs + 0x00, kCamera);
    f.set_u32(kObjs + 0x08, kPedestal);
    f.set_u32(kObjs + 0x14, kNameText);
    f.set_u32(kObjs + 0x18, kNoticeText);
    f.set_u8(kNoticeText + 0x4D, 0xA5);
    f.set_u32(kPassWord, 0xFFFFFFF2);  // low two bits 2
    f.set_f32(0x804DDEF8, 1.25f);
    f.set_f32(0x804DDEFC, 33.5f);
    f.set_f32(0x804DDF00, -2.75f);
    f.set_f32(0x804DDF04, 0.8125f);
    f.set_f32(0x804DDF08, 0.5f);
    f.set_f32(0x804DDEE8, 2.0f);
    f.set_f32(0x804DDEBC, 3.1415927f);
    f.set_f32(0x804DDF0C, 0.7f);
    // Mode 1 keeps the notice branch out of the tests that do not ask for it, so they see one
    // SetupProc call.
    f.set_u8(kTrophyMode, 1);
  }
  // Replaces the constructor's answer of 0. The count is captured by value because the stub
  // outlives this call.
  void owned_before(u32 n) {
    fx.f.stub(kOwnedCount, [n](rt::Cpu& c) { c.regs.gpr[3] = n; });
  }
  // The stored turn: (c0C x (cBC x (cE8 x (r - c08)))).
  u32 turn_bits() const {
    // Each step rounds to single, as the guest's fsubs and fmuls do; plain double arithmetic
    // rounded once at the end could differ in the last bit. With r = 0.5 the turn is 0, and with r
    // = 0 it is 0.7 x (3.1415927 x -1), about -2.199. The literals have to match the words the
    // constructor plants.
    const f64 t = ppc::fmuls(f64(2.0f), ppc::fsubs(randf, f64(0.5f)));
    const f64 f31 = ppc::fmuls(f64(3.1415927f), t);
    return ppc::stfs_bits(ppc::fmuls(f64(0.7f), f31));
  }
};

TEST_F(AwardReading, NewTrophyCallsEachCalleeFromItsSiteWithItsArguments) {
  // The low halfword 0x8005 has its sign bit set and the upper half is not zero, so the whole id
  // and its sign-extended halfword differ. A callee given the wrong form is caught.
  const u32 id = 0x12348005, half = 0xFFFF8005;
  const auto log = fx.run_logged(kUnlock, {id});
  std::vector<Want> want = {
      {kOwnedCount, {half}},         {kLoadModel, {kWork, id, 0}}, {kBuildModel, {kWork}},
      {kClearFlags, {kTreeA, 0x10}}, {kSetFlags, {kTreeB, 0x10}},
  };
  // The last field is the index of the call site among those with the same target. The flags word
  // is 0, so each of the six position and scale setters marks the joint from its own site.
  for (u32 k = 0; k < 6; ++k) want.push_back({kMarkDirty, {kTrophyJoint}, {}, k});
  // The random number is drawn after the six marks and before the seventh, which belongs to the
  // rotation.
  want.push_back({kRandf, {}});
  want.push_back({kMarkDirty, {kTrophyJoint}, {}, 6});
  want.insert(want.end(), {
                              {kSetupProc, {kTrophyGObj, kFall, 0}, {}, 0},
                              {kPassSync, {kTrophyGObj}, {}, 0},
                              {kPedestalEffect, {kPedestal, 0, 72, 1}},
                              {kPassSync, {kPedestal}, {}, 1},
                              {kSetUnlock, {id, 1}},
                              {kBookkeeping, {1}},
                              {kSave, {}},
                              {kNameMessage, {id}},
                              {kSetMessage, {kNameText, 0x00C0FFEE}},
                              {kShowMarker, {joint_at(12), half}},
                          });
  expect_calls(fx, kUnlock, want);
  // The transform in setter order, then the pass field of the fall proc.
  const std::vector<std::string> stores = FiguponFixture::stores(log);
  // Position goes to 0x38 to 0x40, the scale to 0x2C to 0x34 and the turn to 0x20. The three scale
  // components come from the one word at 0x804DDF04, hence the same value three times.
  const std::vector<std::string> expected = {
      fmt::format("{:08X}: {:08X}", kTrophyJoint + 0x38, bits(1.25f)),
      fmt::format("{:08X}: {:08X}", kTrophyJoint + 0x3C, bits(33.5f)),
      fmt::format("{:08X}: {:08X}", kTrophyJoint + 0x40, bits(-2.75f)),
      fmt::format("{:08X}: {:08X}", kTrophyJoint + 0x2C, bits(0.8125f)),
      fmt::format("{:08X}: {:08X}", kTrophyJoint + 0x30, bits(0.8125f)),
      fmt::format("{:08X}: {:08X}", kTrophyJoint + 0x34, bits(0.8125f)),
      fmt::format("{:08X}: {:08X}", kTrophyJoint + 0x20, turn_bits()),
  };
  // Stops with a plain count when stores are too few. The loop below then drops those to the proc
  // records, which the SetupProc stub and the pass field make, before the lists are compared
  // exactly and in order.
  ASSERT_GE(stores.size(), expected.size());
  std::vector<std::string> mine;
  for (const std::string& s : stores)
    if (s.rfind(fmt::format("{:05X}", kProcRecords >> 12), 0) != 0 && s.rfind("8065", 0) != 0) mine.push_back(s);
  EXPECT_EQ(mine, expected);
  // Pass field 2 under mask 0x30 of byte 13, the other bits kept.
  EXPECT_EQ(fx.byte(kProcRecords + 13), 0xEFu);
  // Mode 1: no notice proc, timer or text byte.
  EXPECT_EQ(fx.word(kObjs + 0x10), 0u);
  // The fixture's timer word is still 0 here because the notice branch, which would write 300, is
  // not taken.
  EXPECT_EQ(fx.word(kObjs + 0x24), 0u);
  EXPECT_EQ(fx.byte(kNoticeText + 0x4D), 0xA5u);
}

TEST_F(AwardReading, TurnFollowsTheRandomFloatBitForBit) {
  // 0.5 is the point where the turn is zero, 0.0 and 0.99999994 lie at the ends of the range, and
  // 0.123456789 is no exact single, so rounding the input too early would show.
  for (const f64 r : {0.0, 0.5, 0.99999994, 0.123456789, 0.3333333432674408}) {
    randf = r;
    fx.run(kUnlock, {5});
    EXPECT_EQ(fx.word(kTrophyJoint + 0x20), turn_bits()) << r;
  }
}

TEST_F(AwardReading, OwnedTrophyHasNoPedestalEffectButIsUnlockedAndSaved) {
  // 0x80000000 is negative as a signed word and still counts as owned: the award asks whether the
  // count is zero, not whether it is positive.
  for (const u32 n : {1u, 2u, 0x80000000u}) {
    fx.f.clear_calls();
    owned_before(n);
    fx.run(kUnlock, {7});
    EXPECT_TRUE(fx.calls_to(kPedestalEffect).empty()) << n;
    // The one call left is the model's own. The second goes to the pedestal and is made together
    // with the effect.
    ASSERT_EQ(fx.calls_to(kPassSync).size(), 1u) << n;
    EXPECT_EQ(fx.calls_to(kSetUnlock).size(), 1u);
    EXPECT_EQ(fx.calls_to(kBookkeeping).size(), 1u);
    EXPECT_EQ(fx.calls_to(kSave).size(), 1u);
  }
}

TEST_F(AwardReading, NoticeOnlyInModeTwoAndStartedOnce) {
  // installs and notice are separate because a notice that already runs gets no second proc but
  // still has its timer and text byte reset, as in the second case.
  struct Case {
    u8 mode;
    u32 proc_before;
    bool installs, notice;
  };
  const Case cases[] = {{2, 0, true, true},   {2, 0x80777000, false, true}, {1, 0, false, false},
                        {0, 0, false, false}, {0x82, 0, false, false},      {3, 0, false, false}};
  for (const Case& k : cases) {
    fx.f.clear_calls();
    // Back to record 0 for the fall proc, so a notice proc installed in this case lands in record
    // 1 at kProcRecords + 0x20.
    procs = 0;
    fx.f.set_u8(kTrophyMode, k.mode);
    fx.f.set_u32(kObjs + 0x10, k.proc_before);
    // Set again for every case, since a notice case leaves 300 and 0 behind and a later case would
    // then seem to have written them.
    fx.f.set_u32(kObjs + 0x24, 17);
    fx.f.set_u8(kNoticeText + 0x4D, 0xA5);
    const auto log = fx.run_logged(kUnlock, {9});
    const auto setups = fx.calls_to(kSetupProc);
    SCOPED_TRACE(int(k.mode));
    ASSERT_EQ(setups.size(), k.installs ? 2u : 1u);
    if (k.installs) {
      EXPECT_EQ(setups[1].arg(3), kCamera);
      EXPECT_EQ(setups[1].arg(4), kNoticeProc);
      EXPECT_EQ(setups[1].arg(5), 0u);
      // Ties the notice's installation to the second SetupProc site; the fall proc uses the first.
      EXPECT_EQ(setups[1].lr, kUnlock + fx.site(kUnlock, kSetupProc, 1));
      EXPECT_EQ(fx.word(kObjs + 0x10), kProcRecords + 0x20);
      EXPECT_EQ(fx.byte(kProcRecords + 0x20 + 13), 0xEFu);
    } else {
      EXPECT_EQ(fx.word(kObjs + 0x10), k.proc_before);
    }
    EXPECT_EQ(fx.word(kObjs + 0x24), k.notice ? 300u : 17u);
    EXPECT_EQ(fx.byte(kNoticeText + 0x4D), k.notice ? 0u : 0xA5u);
    if (k.notice) {
      // proc record, timer, then the text byte last.
      const auto stores = FiguponFixture::stores(log);
      // The order is read from the end of the log, because the notice's stores are the award's
      // last. 0x12C is the timer's 300. The proc word comes third from the end, only when a proc
      // was installed.
      ASSERT_GE(stores.size(), 2u);
      EXPECT_EQ(stores.back(), fmt::format("{:08X}: 00", kNoticeText + 0x4D));
      EXPECT_EQ(stores[stores.size() - 2], fmt::format("{:08X}: 0000012C", kObjs + 0x24));
      if (k.installs) {
        EXPECT_EQ(stores[stores.size() - 3], fmt::format("{:08X}: {:08X}", kObjs + 0x10, kProcRecords + 0x20));
      }
    }
  }
}

TEST_F(AwardReading, SettersMarkDirtyAsTheFlagsSay) {
  struct Case {
    u32 flags;
    bool dirty;
  };
  // The cases pin an order of tests. 0x02000000 stops the marking whatever else is set, as
  // 0x02800000 shows. Otherwise 0x00800000 forces it, even with 0x40 set; without it, 0x40 stops
  // it. 0xFD7DFFBF has every bit set except these three and 0x00020000, so no other bit has a say,
  // and the rotation's assert stays quiet.
  const Case cases[] = {{0x00000000, true},  {0x00000040, false}, {0x00800040, true}, {0x00800000, true},
                        {0x02000000, false}, {0x02800000, false}, {0xFD7DFFBF, true}};
  for (const Case& k : cases) {
    fx.f.clear_calls();
    fx.f.set_u32(kTrophyJoint + 0x14, k.flags);
    fx.run(kUnlock, {3});
    // All seven setters look at the same flags word, so the count is seven or none.
    EXPECT_EQ(fx.calls_to(kMarkDirty).size(), k.dirty ? 7u : 0u) << std::hex << k.flags;
    EXPECT_TRUE(fx.calls_to(kAssert).empty()) << std::hex << k.flags;
  }
}

TEST_F(AwardReading, RotationOfAConstrainedJointAssertsFromItsOwnSite) {
  // 0x00020000 sets off the rotation's assert, while 0x40 without 0x00800000 keeps the dirty steps
  // out of the run.
  fx.f.set_u32(kTrophyJoint + 0x14, 0x00020040);
  fx.run(kUnlock, {3});
  const auto asserts = fx.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(3), kJointFile);
  EXPECT_EQ(asserts[0].arg(4), 661u);
  EXPECT_EQ(asserts[0].arg(5), kRotationExpression);
  // The setters' null asserts and the dirty steps' asserts come before it.
  EXPECT_EQ(asserts[0].lr, kUnlock + fx.site(kUnlock, kAssert, 13));
  // The store still happens.
  EXPECT_EQ(fx.word(kTrophyJoint + 0x20), turn_bits());
}

TEST_F(AwardReading, NullModelJointAssertsAtTheFirstSetter) {
  fx.f.set_u32(kTrophyGObj + 0x28, 0);
  // The assert stub returns, as the test above shows by its store, so the award goes on with the
  // null joint. The run then throws before a second assert is reached.
  EXPECT_ANY_THROW(fx.run(kUnlock, {3}));
  const auto asserts = fx.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(3), kJointFile);
  EXPECT_EQ(asserts[0].arg(4), 932u);
  EXPECT_EQ(asserts[0].arg(5), kJointExpression);
  EXPECT_EQ(asserts[0].lr, kUnlock + fx.site(kUnlock, kAssert, 0));
}

// The ported draw sequence hands the ported award its drawn id: the id's
// low halfword sign-extended, which the award passes on whole where it
// passes the id and sign-extends again where it uses a halfword.
TEST_F(AwardReading, DrawnIdReachesTheAwardSignExtended) {
  fx.f.stub(kDraw, [](rt::Cpu& c) { c.regs.gpr[3] = 0xABCD8005; });
  fx.f.set_u8(kObjs + 0x29, 1);
  fx.f.set_u8(kData + 0x5C, 6);
  fx.f.set_u16(kData + 0x58, 1);
  fx.f.set_u8(kData + 0x5D, 1);
  fx.f.set_u16(kData + 0x54, 3);
  fx.run(kSequence, {0x80990000});
  // The sequence stores the drawn word whole; only what it hands to the award is cut to the
  // halfword 0x8005 and sign-extended.
  EXPECT_EQ(fx.word(kObjs + 0x20), 0xABCD8005u);
  ASSERT_EQ(fx.calls_to(kSetUnlock).size(), 1u);
  EXPECT_EQ(fx.calls_to(kSetUnlock)[0].arg(3), 0xFFFF8005u);
  EXPECT_EQ(fx.calls_to(kOwnedCount)[0].arg(3), 0xFFFF8005u);
  EXPECT_EQ(fx.calls_to(kLoadModel)[0].arg(4), 0xFFFF8005u);
  EXPECT_EQ(fx.calls_to(kNameMessage)[0].arg(3), 0xFFFF8005u);
  EXPECT_EQ(fx.calls_to(kShowMarker)[0].arg(4), 0xFFFF8005u);
}

// The award's frame: LR in the caller's frame, f31 as a double at r1 + 72,
// r25 to r31 one word each from r1 + 44.
TEST_F(AwardReading, FrameKeepsTheSavedRegisters) {
  rt::Cpu& c = fx.f.cpu();
  // Each register gets a value of its own, such as 0x25250019 for r25, so a save into the wrong
  // slot or a swapped restore shows.
  for (u32 r = 25; r <= 31; ++r) c.regs.gpr[r] = 0x25250000 + r;
  c.regs.fpr[31] = {-1234.5678, 9.0};
  fx.run(kUnlock, {3});
  // The frame is 80 bytes. The saved words r25 to r31 fill offsets 44 to 71 and f31 fills 72 to
  // 79, up to the top. The memory can still be read after the return because closing the frame
  // only moves r1.
  const u32 frame = testing::kStackTop - 80;
  EXPECT_EQ(fx.word(frame), testing::kStackTop);
  EXPECT_EQ(fx.word(testing::kStackTop + 4), testing::kReturnAddress);
  EXPECT_EQ(rt::read64(c, frame + 72), std::bit_cast<u64>(-1234.5678));
  for (u32 r = 25; r <= 31; ++r) EXPECT_EQ(fx.word(frame + 44 + 4 * (r - 25)), 0x25250000 + r) << r;
  for (u32 r = 25; r <= 31; ++r) EXPECT_EQ(c.regs.gpr[r], 0x25250000 + r) << r;
  EXPECT_EQ(c.regs.fpr[31].ps0, -1234.5678);
  EXPECT_EQ(c.regs.gpr[1], testing::kStackTop);
}

struct PrizeReading : ::testing::Test {
  FiguponFixture fx{{}};
  PrizeReading() {
    plant_calls(fx.f, kPrize, {kTrophyProperty, kOwnedCount});
    // 6.0 selects entry 6 of the case table, the one the two table tests below replace.
    fx.f.stub(kTrophyProperty, [](rt::Cpu& c) { c.regs.fpr[1] = {6.0, 6.0}; });
  }
};

// The prize test's frame: r31 at r1 + 28, r30 at r1 + 24, the conversion's
// double image at r1 + 16.
TEST_F(PrizeReading, FrameKeepsTheSavedRegistersAndTheConversion) {
  rt::Cpu& c = fx.f.cpu();
  c.regs.gpr[30] = 0x30303030;
  c.regs.gpr[31] = 0x31313131;
  // The conversion truncates toward zero, so -7.75 gives -7 and not -8. The integer is the low
  // word of the double image at r1 + 16, hence the check at r1 + 20. No case matches -7, so the
  // answer is 0.
  fx.f.stub(kTrophyProperty, [](rt::Cpu& c) { c.regs.fpr[1] = {-7.75, -7.75}; });
  fx.run(kPrize, {0x20});
  const u32 frame = testing::kStackTop - 32;
  EXPECT_EQ(c.regs.gpr[3], 0u);
  EXPECT_EQ(fx.word(frame + 28), 0x31313131u);
  EXPECT_EQ(fx.word(frame + 24), 0x30303030u);
  EXPECT_EQ(fx.word(frame + 20), u32(-7));
  EXPECT_EQ(fx.word(testing::kStackTop + 4), testing::kReturnAddress);
  EXPECT_EQ(c.regs.gpr[30], 0x30303030u);
  EXPECT_EQ(c.regs.gpr[31], 0x31313131u);
}

TEST_F(PrizeReading, TableEntryInsideTheFunctionThatIsNoBlockStops) {
  // Entries are four bytes each, so this is entry 6. The address lies inside the function, 4 bytes
  // past the count test's block at 0x803163E0, but starts no block itself.
  fx.f.set_u32(0x803FEB3C + 4 * 6, 0x803163E4);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { fx.run(kPrize, {0x20}); }),
            "internal error: entered unreachable code: _tyFigupon_8031638C: no block at 0x803163e4");
}

TEST_F(PrizeReading, TableEntryOutsideTheFunctionIsATailCall) {
  constexpr u32 kElsewhere = 0x80700000;
  fx.f.set_u32(0x803FEB3C + 4 * 6, kElsewhere);
  fx.f.stub(kElsewhere, [](rt::Cpu& c) { c.regs.gpr[3] = 0x77; });
  fx.run(kPrize, {0x20});
  const auto calls = fx.calls_to(kElsewhere);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(fx.calls_to(kOwnedCount).empty());
  // The two calls are the property lookup and the table's target; the jump leaves before the owned
  // count is asked for.
  EXPECT_EQ(fx.f.calls().size(), 2u);
}

TEST(FallReading, NullJointAssertsBeforeTheHeightIsRead) {
  FiguponFixture fx{{}};
  plant_calls(fx.f, kFall,
              {kAssert, kMemAlloc, kInitUserData, kOwnedCount, 0x80306D14, kSound, kAssert, kMarkDirty, kRumblePort,
               kRumble, kRemoveUser, kRemoveProc, kAssert, kMarkDirty});
  // 0x80990000 stands for the model's object and 0x28 is the offset of its joint pointer. The
  // expected assert comes from the first of the four sites planted above.
  fx.f.set_u32(0x80990000 + 0x28, 0);
  EXPECT_ANY_THROW(fx.run(kFall, {0x80990000}));
  expect_calls(fx, kFall, {{kAssert, {kJointFile, 1006, kJointExpression}, {}, 0}});
}

}  // namespace
}  // namespace korv::game::ty_figupon_award_reader_test
