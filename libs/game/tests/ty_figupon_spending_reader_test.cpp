// The pedestal scene's spending proc on the unit's fixture: the first frame's
// record, counter digits and wheel rates (one site for the loop's rate
// calls), a spending frame call by call with its sites and the piece it
// throws, the digit wheels by the counter's digits, the digits' store order,
// the pose frames, a whole run of two units against the saved counter, and
// the end frame's calls and store order with the timer's halfword wrap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "ty_figupon_fixture.h"
#include "ty_figupon_reader_calls.h"

namespace korv::game::ty_figupon_spending_reader_test {
namespace {

using namespace ty_figupon_fixture;
using ty_figupon_reader::expect_calls;
using ty_figupon_reader::Want;

constexpr u32 kSpending = 0x80315C44;
// The addresses from kArchive on are made up and lie apart, so an expected argument can be traced
// to the one stub or field that supplied it.
constexpr u32 kSetCounter = 0x801623FC, kSetupProc = 0x8038FD54, kPassSync = 0x80390CD4, kCreate = 0x803901F0,
              kArchive = 0x80980000, kPieceDesc = 0x80981000, kPieceJoint = 0x80982000, kPieceGObj = 0x80983000,
              kProcRecord = 0x80984000;
constexpr u32 kGObj = 0x80661000;
constexpr u32 kRecord = kHeap;  // the first block the allocator stand-in gives
// The address lies in a different part of the joint's 0x1000 block than the four links leading to
// it: for k = 3 the links are at 0x80993100 to 0x80993400 and this is 0x80993064.
u32 wheel_aobj(u32 k) { return 0x80990000 + 0x1000 * k + 0x64; }

// Stands in for what surrounds the spending proc. The stubs keep just enough state for frames to
// follow one another: the user data pointer at kGObj + 0x2C is set and cleared as the proc asks,
// and the counter can be read back after it is changed. A test sets the level and either clears
// that pointer, for a first frame, or plants a record with record() to start in the middle of a
// run. It then compares calls, stores or both.
struct SpendingReading : ::testing::Test {
  FiguponFixture fx{{}};
  u32 counter = 1234;
  SpendingReading() {
    testing::PortFixture& f = fx.f;
    // The list gives the proc's call sites in order, with a target repeated once for each site.
    // The last number of an expected call counts the sites of that target from 0: the kCounter
    // after kPassSync is the third in the list, hence site 2. Adding, dropping or moving an entry
    // therefore renumbers the expectations below.
    plant_calls(f, kSpending,
                {kMemAlloc,     kInitUserData, kCounter,    kCounter,    kDigits,     kSetRate,       kAnim,
                 kReqAnim,      kAnim,         kReqAnim,    kAnim,       kCreate,     kPublicAddress, kLoadJoint,
                 kAttachObject, kSetupGXLink,  kAttach,     kReqAnim,    kAnim,       kSetFlags,      kSetupProc,
                 kPassSync,     kCounter,      kSetCounter, kCounter,    kCounter,    kDigits,        kDigits,
                 kReqAnim,      kSetRate,      kAnim,       kRumblePort, kRumble,     kCounter,       kDigits,
                 kDigits,       kReqAnim,      kSetRate,    kAnim,       kRemoveUser, kRemoveProc});
    for (const u32 a : {kPassSync}) f.stub(a);
    // Attaches the fourth argument, r6, as the object's user data. Without this the next frame
    // would find the pointer still zero, as on a first frame.
    f.stub(kInitUserData, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x2C, c.regs.gpr[6]); });
    f.stub(kRemoveUser, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x2C, 0); });
    // Getter and setter share the fixture's counter, so a read made after the proc saves a new
    // value returns that value.
    f.stub(kCounter, [this](rt::Cpu& c) { c.regs.gpr[3] = counter; });
    f.stub(kSetCounter, [this](rt::Cpu& c) { counter = c.regs.gpr[3]; });
    f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kPieceGObj; });
    f.stub(kPublicAddress, [](rt::Cpu& c) { c.regs.gpr[3] = kPieceDesc; });
    f.stub(kLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kPieceJoint; });
    f.stub(kSetupProc, [](rt::Cpu& c) { c.regs.gpr[3] = kProcRecord; });
    // Only the low byte is expected to reach kRumble, as 0x02; the upper bytes are there to expose
    // a missing cut.
    f.stub(kRumblePort, [](rt::Cpu& c) { c.regs.gpr[3] = 0xABCDEF02; });
    f.set_u32(kData + 0x50, kArchive);
    f.set_u32(0x804D783C, 3);
    // The top bit is set on purpose: the expected argument is 0x8B, so a sign-extended 0xFFFFFF8B
    // would fail.
    f.set_u8(kJointKind, 0x8B);
    // joints 3 to 5: child, display object, material, texture, animation object.
    for (u32 k = 3; k <= 5; ++k) {
      // Each joint gets a block of its own, and the chain runs through offsets +0x10, +0x18,
      // +0x08, +0x08 and +0x64 before it ends at wheel_aobj(k). A wrong step leads to a different
      // address than the expected one.
      const u32 b = 0x80990000 + 0x1000 * k;
      f.set_u32(joint_at(k) + 0x10, b + 0x100);
      f.set_u32(b + 0x100 + 0x18, b + 0x200);
      f.set_u32(b + 0x200 + 0x08, b + 0x300);
      f.set_u32(b + 0x300 + 0x08, b + 0x400);
      f.set_u32(b + 0x400 + 0x64, wheel_aobj(k));
    }
  }
  void level(u8 n) { fx.f.set_u8(kData + 0x5E, n); }
  // Plants a record as an earlier frame would have left it, with the frames left at +0x08 and the
  // counter's digits from the ones up at +0x10. Setting the pointer at kGObj + 0x2C is what keeps
  // the proc from making a new record.
  void record(u32 frames, u32 d0, u32 d1, u32 d2) {
    fx.f.set_u32(kGObj + 0x2C, kRecord);
    fx.f.set_u32(kRecord + 0x08, frames);
    fx.f.set_u32(kRecord + 0x10, d0);
    fx.f.set_u32(kRecord + 0x14, d1);
    fx.f.set_u32(kRecord + 0x18, d2);
  }
  static std::string store(u32 a, u32 v) { return fmt::format("{:08X}: {:08X}", a, v); }
  // Keeps the stores whose address shares its first five hex digits with kRecord, that is, those
  // in the same 0x1000 bytes. Their order is kept, because the tests compare it as well.
  std::vector<std::string> record_stores(const mem::WriteLog& log) {
    std::vector<std::string> out;
    for (const std::string& s : FiguponFixture::stores(log))
      if (s.rfind(fmt::format("{:08X}", kRecord).substr(0, 5), 0) == 0) out.push_back(s);
    return out;
  }
};

// The pointer at +0x2C is zero, so the proc makes its record. The counter of 9876 is shown in tens
// as 987, which gives the digits 7, 8 and 9 from the ones up. The frame count is twice the signed
// level: 2 * -121 = -242.
TEST_F(SpendingReading, FirstFrameMakesTheRecordAndSetsTheWheels) {
  level(0x87);  // -121 as a signed byte
  fx.f.set_u32(kGObj + 0x2C, 0);
  counter = 9876;
  const auto log = fx.run_logged(kSpending, {kGObj});
  expect_calls(fx, kSpending,
               {{kMemAlloc, {88}, {}, 0},
                {kInitUserData, {kGObj, 0, kRemoveUserData, kRecord}, {}, 0},
                {kCounter, {}, {}, 0},
                {kCounter, {}, {}, 1},
                {kDigits, {987, 3, 3, 1}, {}, 0},
                {kSetRate, {wheel_aobj(3)}, {2.0}, 0},
                {kSetRate, {wheel_aobj(4)}, {2.0}, 0},
                {kSetRate, {wheel_aobj(5)}, {2.0}, 0}});
  // Digits zeroed from the top, then stored from the ones up; then the frames.
  EXPECT_EQ(record_stores(log),
            (std::vector<std::string>{store(kRecord + 0x18, 0), store(kRecord + 0x14, 0), store(kRecord + 0x10, 0),
                                      store(kRecord + 0x10, 7), store(kRecord + 0x14, 8), store(kRecord + 0x18, 9),
                                      store(kRecord + 0x08, u32(-242))}));
}

// The frame count goes from 7 to 6, and an even count after the step is a frame that spends. One
// unit lowers the level from 5 to 4 and the counter from 1000 to 990, so the digits drawn are 99
// and 4. The order of the calls matters: the wheels turn on the old digits first, then the piece
// is thrown, and only then is the counter saved and redrawn.
TEST_F(SpendingReading, ASpendingFrameThrowsAPieceAndRedraws) {
  level(5);
  counter = 1000;
  record(7, 0, 0, 1);
  const auto log = fx.run_logged(kSpending, {kGObj});
  expect_calls(fx, kSpending,
               {{kAnim, {joint_at(5)}, {}, 0},
                {kReqAnim, {joint_at(4)}, {0.0}, 0},
                {kAnim, {joint_at(4)}, {}, 1},
                {kReqAnim, {joint_at(3)}, {0.0}, 1},
                {kAnim, {joint_at(3)}, {}, 2},
                {kCreate, {9, 9, 0}, {}, 0},
                {kPublicAddress, {kArchive, 0x803FEA68}, {}, 0},
                {kLoadJoint, {kPieceDesc}, {}, 0},
                {kAttachObject, {kPieceGObj, 0x8B, kPieceJoint}, {}, 0},
                {kSetupGXLink, {kPieceGObj, kJointRender, 60, 0}, {}, 0},
                {kAttach, {kPieceJoint, 0x803FEA84, 0x803FEAA4, 0x803FEAC8}, {}, 0},
                {kReqAnim, {kPieceJoint}, {0.0}, 2},
                {kAnim, {kPieceJoint}, {}, 3},
                {kSetFlags, {kPieceJoint, 0x10}, {}, 0},
                {kSetupProc, {kPieceGObj, kPiece, 0}, {}, 0},
                {kPassSync, {kPieceGObj}, {}, 0},
                {kCounter, {}, {}, 2},
                {kSetCounter, {990}, {}, 0},
                {kCounter, {}, {}, 3},
                {kCounter, {}, {}, 4},
                {kDigits, {99, 3, 3, 1, 0}, {}, 1},
                {kDigits, {4, 6, 2, 0, 0}, {}, 2},
                {kReqAnim, {joint_at(8)}, {2.0}, 3},
                {kSetRate, {aobj_at(8)}, {1.0}, 1},
                {kAnim, {joint_at(8)}, {}, 4},
                {kRumblePort, {}, {}, 0},
                {kRumble, {0x02, 16, 0}, {}, 0}});
  EXPECT_EQ(fx.byte(kData + 0x5E), 4u);
  // The proc is expected to set both of these bits in the record that kSetupProc returned; the
  // mask leaves the byte's other bits unchecked.
  EXPECT_EQ(fx.byte(kProcRecord + 13) & 0x30, 0x30u);
  // Each digit row is cleared from the top down before it is filled. The 99 then takes two stores
  // and the 4 takes one, since filling stops when the number runs out and the clearing already
  // left zeros above.
  EXPECT_EQ(record_stores(log),
            (std::vector<std::string>{store(kRecord + 0x08, 6), store(kRecord + 0x18, 0), store(kRecord + 0x14, 0),
                                      store(kRecord + 0x10, 0), store(kRecord + 0x10, 9), store(kRecord + 0x14, 9),
                                      store(kRecord + 0x30, 0), store(kRecord + 0x2C, 0), store(kRecord + 0x28, 0),
                                      store(kRecord + 0x28, 4)}));
}

// Joint 3 is animated in every case. Joint 4 joins in when the ones digit is 0, and joint 5 when
// ones and tens are both 0 and the hundreds are not. A wheel is rewound first when its own digit
// and those below it are 0. The digits 0x80000000 and 0xFFFFFFFF show that the test is for exactly
// zero: a negative digit does not count as one.
TEST_F(SpendingReading, WheelsTurnByTheCounterDigits) {
  struct Case {
    u32 d0, d1, d2;
    std::vector<u32> anims;  // joints animated, in order
    std::vector<u32> rewinds;
  };
  const Case cases[] = {
      {0, 0, 1, {5, 4, 3}, {4, 3}},    {0, 0, 0, {4, 3}, {4, 3}}, {0, 1, 1, {4, 3}, {3}},
      {0, 0x80000000, 0, {4, 3}, {3}}, {3, 0, 7, {3}, {}},        {0xFFFFFFFF, 0, 0, {3}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{} {} {}", k.d0, k.d1, k.d2));
    fx.f.clear_calls();
    level(5);
    record(8, k.d0, k.d1, k.d2);  // left odd: no unit this frame
    fx.run(kSpending, {kGObj});
    std::vector<u32> anims, rewinds;
    // Turns the joint address in r3 back into its index, the reverse of joint_at.
    for (const auto& c : fx.calls_to(kAnim)) anims.push_back((c.arg(3) - kJointBase) / 0x100);
    for (const auto& c : fx.calls_to(kReqAnim)) rewinds.push_back((c.arg(3) - kJointBase) / 0x100);
    EXPECT_EQ(anims, k.anims);
    EXPECT_EQ(rewinds, k.rewinds);
    EXPECT_EQ(fx.word(kRecord + 0x08), 7u);
    EXPECT_TRUE(fx.calls_to(kCreate).empty());
  }
}

// The pose follows the level left after the unit, as a signed byte. Levels 1, 0 and -128 give 4.0,
// level 20 gives 3.0, and 2, 19 and 127 give 2.0. The last of these comes from 0x80, which steps
// down to 0x7F.
TEST_F(SpendingReading, PoseFramesWhileSpending) {
  struct Case {
    u8 before;
    f64 pose;
  };
  const Case cases[] = {{2, 4.0}, {1, 4.0}, {3, 2.0}, {20, 2.0}, {21, 3.0}, {0x80, 2.0}, {0x81, 4.0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(int(k.before));
    fx.f.clear_calls();
    level(k.before);
    // A count of 3 steps to 2, so this frame spends, and the nonzero digits keep the wheels from
    // being rewound.
    record(3, 5, 5, 5);
    fx.run(kSpending, {kGObj});
    const auto req = fx.calls_to(kReqAnim);
    ASSERT_FALSE(req.empty());
    // The pose is the last animation request of the frame; the thrown piece makes one before it.
    EXPECT_EQ(req.back().arg(3), joint_at(8));
    EXPECT_EQ(req.back().farg(1), k.pose);
    const auto digits = fx.calls_to(kDigits);
    ASSERT_EQ(digits.size(), 2u);
    // The subtraction is done in int, cut to a byte and then sign-extended: 0x81 - 1 is 0x80, so
    // the expected argument is 0xFFFFFF80.
    EXPECT_EQ(digits[1].arg(3), u32(i32(i8(k.before - 1))));
  }
}

// Both rows are read after the unit is spent. A counter of 2010 becomes 2000, is shown as 200 and
// leaves 0, 0, 2; a level of 21 becomes 20 and leaves 0, 2, 0. With 19 the counter drops to 9,
// whose tens are 0, so every digit is 0.
TEST_F(SpendingReading, LevelDigitsAreSignedCounterDigitsUnsigned) {
  struct Case {
    u8 before;
    u32 counter;
    std::vector<u32> level, count;  // words at +0x28.. and +0x10.. after the unit
  };
  const Case cases[] = {
      {0x81, 1000, {u32(-8), 0, 0}, {9, 9, 0}},  // level -128 after the unit: one signed digit
      {21, 2010, {0, 2, 0}, {0, 0, 2}},
      {11, 110, {0, 1, 0}, {0, 1, 0}},
      {1, 19, {0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(int(k.before));
    fx.f.clear_calls();
    level(k.before);
    counter = k.counter;
    record(3, 5, 5, 5);
    // With this marker in place an expected 0 can only come from a store by the proc; the fives
    // planted by record() do the same for the counter's digits.
    for (u32 i = 0; i < 3; ++i) fx.f.set_u32(kRecord + 0x28 + 4 * i, 0xEEEEEEEE);
    fx.run(kSpending, {kGObj});
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(fx.word(kRecord + 0x28 + 4 * i), k.level[i]) << i;
      EXPECT_EQ(fx.word(kRecord + 0x10 + 4 * i), k.count[i]) << i;
    }
    EXPECT_EQ(fx.calls_to(kDigits)[1].arg(3), u32(i32(i8(k.before - 1))));
  }
}

// With no frames left, the proc shows the counter once more and a level of 0, although the level
// byte still held 0x33. The halfword at +0x56 is copied to +0x58 and raised there by 14: 0xFFF8 +
// 14 is 0x10006, which wraps to 0x0006. The state byte goes from 1 to 2, and the user data and the
// proc are removed last.
TEST_F(SpendingReading, EndFrameHandsTheSceneToTheDrawSequence) {
  level(0x33);
  counter = 4321;
  record(0, 1, 2, 3);
  fx.f.set_u16(kData + 0x56, 0xFFF8);
  fx.f.set_u16(kData + 0x58, 0x1111);
  fx.f.set_u8(kData + 0x5C, 1);
  const auto log = fx.run_logged(kSpending, {kGObj});
  expect_calls(fx, kSpending,
               {{kCounter, {}, {}, 5},
                {kDigits, {432, 3, 3, 1, 0}, {}, 3},
                {kDigits, {0, 6, 2, 0, 0}, {}, 4},
                {kReqAnim, {joint_at(8)}, {4.0}, 4},
                {kSetRate, {aobj_at(8)}, {1.0}, 2},
                {kAnim, {joint_at(8)}, {}, 5},
                {kRemoveUser, {kGObj}, {}, 0},
                {kRemoveProc, {kProc}, {}, 0}});
  std::vector<std::string> stores;
  // The prefixes select the 64 KB regions at 0x80600000 and 0x80700000. The object at 0x80661000
  // lies outside both, so clearing its user data pointer is not part of the list.
  for (const std::string& s : FiguponFixture::stores(log))
    if (s.rfind("8060", 0) == 0 || s.rfind("8070", 0) == 0) stores.push_back(s);
  EXPECT_EQ(stores, (std::vector<std::string>{store(kRecord + 0x08, 0), fmt::format("{:08X}: 00", kData + 0x5E),
                                              fmt::format("{:08X}: FFF8", kData + 0x58),
                                              fmt::format("{:08X}: 0006", kData + 0x58),
                                              fmt::format("{:08X}: 02", kData + 0x5C)}));
}

// Runs whole frames on one memory, so each starts from what the last one left. Frame 1 makes the
// record with 2 * 2 = 4 frames. Frames 2 to 5 count 3, 2, 1, 0 and spend on the even ones, which
// are frames 3 and 5, taking 10 from the counter each time. Frame 6 finds 0 and ends the run.
TEST_F(SpendingReading, TwoUnitsSpentOnEveryOtherFrame) {
  level(2);
  counter = 100;
  fx.f.set_u32(kGObj + 0x2C, 0);
  std::vector<u32> thrown_on, counters;
  // The limit of six is part of the test: if the proc never removed itself, the loop would still
  // stop, and the checks on the state byte and the user data pointer would fail.
  for (u32 frame = 1; frame <= 6; ++frame) {
    fx.f.clear_calls();
    fx.run(kSpending, {kGObj});
    if (!fx.calls_to(kCreate).empty()) thrown_on.push_back(frame);
    if (!fx.calls_to(kRemoveProc).empty()) {
      EXPECT_EQ(frame, 6u);
      break;
    }
  }
  EXPECT_EQ(thrown_on, (std::vector<u32>{3, 5}));
  EXPECT_EQ(counter, 80u);
  EXPECT_EQ(fx.byte(kData + 0x5C), 2u);
  EXPECT_EQ(fx.word(kGObj + 0x2C), 0u);
}

}  // namespace
}  // namespace korv::game::ty_figupon_spending_reader_test
