// The held and thrown victim's functions on the port fixture, where the
// lockstep does not look: the order of the capture entry's and the
// release's stores, the capture set-up's descriptor stores, the thrown
// victim's two call sites of the escape jump, and the empty callbacks of
// the thrown states.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "base/payloads.h"
#include "fighter_state_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

namespace korv::game::ft_held_states_test {
namespace {

using ft_state_test::FighterStateFixture;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// The grabber's record lies 0x8000 above the held fighter's, inside the same 8061 range, so
// fighter_stores() reports both. An address such as 8061A21B is the grabber's field 0x221B.
constexpr u32 kGrabberGObj = 0x80600100, kGrabber = 0x80618000;
constexpr u32 fn_800DA8E4 = 0x800DA8E4, fn_800DB5D8 = 0x800DB5D8;
constexpr u32 ftCo_800DC920 = 0x800DC920, ftCo_800DE5A4 = 0x800DE5A4;
constexpr u32 kMash = 0x8007DC08, kCaptureJump = 0x800DC070, kStickUp = 0x800DC044, kCaptureCut = 0x800DC750;

// Registers the five units and links the pair for each test. The grabber faces -1.0, so that a
// copied facing and a reversed one can be told apart.
struct HeldStates : FighterStateFixture {
  HeldStates() {
    for (const char* unit :
         {"ftCo_CapturePulled", "ftCo_CaptureWait", "ftCo_CaptureJump", "ftCo_CaptureCut", "ftCo_Thrown"})
      f.register_unit(std::string("vantor/ft/kinds/ftCommon/") + unit);
    f.set_u32(kGrabberGObj + 0x2C, kGrabber);
    f.set_u32(kGrabber, kGrabberGObj);
    f.set_f32(kGrabber + 0x2C, -1.0f);
    f.set_u32(kFighter + 0x1A58, kGrabberGObj);
  }
};

TEST_F(HeldStates, CaptureEntryStoresThePairBitsFacingAndWordsInOrder) {
  plant(fn_800DA8E4, {0x8007DB58, 0x8009750C, 0x800DD168, 0x80033BB8, 0x80033798, 0x8007DBCC, kChangeMotionState,
                      0x8006EBA4, 0x8007E2FC, 0x8007E2F4});
  f.set_u8(kFighter + 0x221B, 0xFF);
  // Old contents for the four state words. The entry clears three of them as whole words but
  // 0x234C as a single byte, so the other three bytes there are not written.
  for (const u32 o : {0x2340u, 0x2344u, 0x2348u, 0x234Cu}) f.set_u32(kFighter + o, 0x77777777);
  f.cpu().regs.gpr[4] = kGrabberGObj;
  // The state to enter is the caller's choice, passed in r5; 223 has to turn up unchanged in the
  // recorded state change.
  f.cpu().regs.gpr[5] = 223;
  f.cpu().regs.gpr[3] = kGObj;
  log = f.call(fn_800DA8E4);
  // Order matters line by line: 0x1A5C before 0x1A58, bit 0x04 cleared before bit 0x01 (FF, FB,
  // FA), and 0x234C between 0x2340 and 0x2344. The facing 3F800000 is +1.0, the reverse of the
  // grabber's -1.0, so the two face each other.
  const std::vector<std::string> expected = {
      "80611A5C: 80600100", "80611A58: 80600100", "8061221B: FB",       "8061221B: FA",       "8061002C: 3F800000",
      "80612340: 00000000", "8061234C: 00",       "80612344: 00000000", "80612348: 00000000",
  };
  EXPECT_EQ(fighter_stores(), expected);
  const std::vector<ft_state_test::StateChange> changes = state_changes();
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes.back().state, 223u);
  EXPECT_EQ(changes.back().lr, site(fn_800DA8E4, 6));
}

TEST_F(HeldStates, ReleaseClearsTheHolderFirstThenTheHeld) {
  plant(ftCo_800DC920, {0x8006CFBC, 0x8006CFBC});
  f.set_u32(kGrabber + 0x1A58, kGObj);
  f.set_u32(kGrabber + 0x1A5C, kGObj);
  // With its low bit clear, this byte makes the release start with the grabber. 04 becomes 00 on
  // the first store, and the second store still happens although it changes nothing; the held
  // fighter's FE gives FA twice in the same way.
  f.set_u8(kGrabber + 0x221B, 0x04);
  f.set_u32(kFighter + 0x1A5C, kGrabberGObj);
  f.set_u8(kFighter + 0x221B, 0xFE);
  f.cpu().regs.gpr[4] = kGObj;
  run(ftCo_800DC920, kGrabberGObj);
  const std::vector<std::string> expected = {
      "80619A5C: 00000000", "80619A58: 00000000", "8061A21B: 00", "8061A21B: 00",
      "80611A5C: 00000000", "80611A58: 00000000", "8061221B: FA", "8061221B: FA",
  };
  EXPECT_EQ(fighter_stores(), expected);
  const std::vector<testing::StubCall> flags = f.calls_to(0x8006CFBC);
  ASSERT_EQ(flags.size(), 2u);
  EXPECT_EQ(flags[0].arg(3), kGrabberGObj);
  EXPECT_EQ(flags[1].arg(3), kGObj);
}

TEST_F(HeldStates, CaptureSetUpWritesTheSphereDescriptorHighestOffsetFirst) {
  plant(fn_800DB5D8, {0x8007B0C0, 0x8007500C, 0x8007F694, 0x8012BAC0, 0x8007B5AC, 0x8007E2F4});
  answer(0x8007500C, 9);
  float_stand_in(0x8007F694, [](f64) { return 2.0; });
  float_stand_in(0x8012BAC0, [](f64) { return 5.0; });
  f.set_u32(kGrabber + 0x4, 14);
  run(fn_800DB5D8);
  // The function takes an 88-byte frame from the top of the stack and builds the descriptor 24
  // bytes into it. Its 40 bytes end at sp + 64, which is why the filter below keeps just that
  // range.
  const u32 sp = testing::kStackTop - 88;
  std::vector<std::string> descriptor;
  for (const std::string& s : testing::store_texts(log)) {
    // A store's text is eight hex digits of address, a colon and a space, then the value, so the
    // value starts at character 10.
    const u32 addr = u32(std::stoul(s.substr(0, 8), nullptr, 16));
    if (addr >= sp + 24 && addr < sp + 64) descriptor.push_back(fmt::format("+{}: {}", addr - sp - 24, s.substr(10)));
  }
  // Each end offset's three floats highest address first, the first end
  // offset before the second, then the radius.
  const std::vector<std::string> expected = {"+0: 00000009",  "+4: 00000001",  "+8: 00000000",  "+20: 00000000",
                                             "+16: 00000000", "+12: 00000000", "+32: 00000000", "+28: 00000000",
                                             "+24: 00000000", "+36: 40200000"};
  EXPECT_EQ(descriptor, expected);
  const std::vector<testing::StubCall> init = f.calls_to(0x8007B5AC);
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(init[0].arg(4), kFighter + 0x11A0);
  EXPECT_EQ(init[0].arg(5), sp + 24);
  EXPECT_EQ(byte(0x221E) & 0x80, 0x80);
  EXPECT_EQ(word(0x21B0), 0x800DB464u);
}

TEST_F(HeldStates, ThrownBreakOutTakesTheEscapeJumpAtItsTwoSites) {
  // The site numbers in the cases count through this list, where the two escape jumps are entries
  // 2 and 4. Adding or removing an entry shifts them and the numbers must follow.
  plant(ftCo_800DE5A4, {0x8007E3EC, kMash, kCaptureJump, kStickUp, kCaptureJump, kCaptureCut});
  common(0x3A4, 1.0f);
  struct Case {
    u8 request;
    u32 stick_up;
    u32 callee, site;
  };
  const Case cases[] = {{1, 0, kCaptureJump, 2}, {0, 1, kCaptureJump, 4}, {0, 0, kCaptureCut, 5}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << int(k.request) << " " << k.stick_up);
    const std::size_t before = f.calls().size();
    // One frame takes off 1.0 and brings the timer to zero, so each case breaks out on its single
    // run.
    set_field(0x1A4C, 1.0f);
    f.set_u8(kFighter + 0x234C, k.request);
    answer(kStickUp, k.stick_up);
    run(ftCo_800DE5A4);
    const testing::StubCall& last = f.calls().back();
    EXPECT_EQ(last.target, k.callee);
    EXPECT_EQ(last.lr, site(ftCo_800DE5A4, k.site));
    EXPECT_EQ(last.arg(3), kGObj);
    // Proves that the call examined above came from this round and is not left over from the
    // previous case.
    EXPECT_GT(f.calls().size(), before);
  }
}

// A missing joint stops at the unit's own assertion, with its strings.
TEST_F(HeldStates, MissingJointsStopAtEachUnitsAssertion) {
  // Guest addresses of the assertion function and of callees that several cases share, so that
  // each case can list its own call sites in order.
  constexpr u32 kAssert = 0x80388220, kDirty = 0x803732E8, kPull = 0x800DAA40, kSetUp = 0x800DB5D8;
  constexpr u32 kBone = 0x8007500C, kParts = 0x80630000;
  struct Case {
    const char* what;
    u32 function;
    std::vector<u32> callees;
    u32 file, line, expr;
  };
  const Case cases[] = {
      {"lift of the pulled victim",
       0x800DB230,
       {0x8007D5D4, 0x8007D5BC, kChangeMotionState, kPull, 0x80083C00, kAssert, kAssert, kDirty},
       0x804D3D28,
       916,
       0x804D3D30},
      {"bind", 0x800DB368, {kBone, kBone, 0x8007584C, kAssert, kAssert, 0x8000C1C0}, 0x804D3D28, 979, 0x804D3D30},
      {"held fall switch",
       0x800DBED4,
       {0x8007D5D4, 0x8007D5BC, kChangeMotionState, kSetUp, kPull, 0x80083C00, kAssert, kAssert, kDirty},
       0x804D3D38,
       916,
       0x804D3D40},
      {"pummelled fall switch",
       0x800DC624,
       {kChangeMotionState, kSetUp, kPull, 0x80083C00, kAssert, kAssert, kDirty},
       0x804D3D48,
       916,
       0x804D3D50},
      {"release and root joint", 0x800DCE34, {0x800DC920, kAssert, kAssert, kDirty}, 0x804D3D58, 916, 0x804D3D60},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A complete fixture of its own for each case. The assertion cuts the function short, so state
    // left in one guest memory must not reach the next case. TestBody is overridden because the
    // test base class is abstract without it.
    struct Fresh : HeldStates {
      void TestBody() override {}
    } t;
    t.f.register_unit("vantor/ft/kinds/ftCommon/ftCo_0DC2");
    t.plant(k.function, k.callees);
    // Turns the guest assertion into a fatal text made of its three arguments: file string
    // address, line and expression string address. The comparison is therefore on the addresses of
    // the strings, not on their contents.
    t.stand_in(kAssert, [](rt::Cpu& c) {
      vozaz(fmt::format("assert {:#x} {} {:#x}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]));
    });
    t.answer(kBone, 3);
    // No root joint, and no part-2 joint in the victim's skeleton.
    t.f.set_u32(kGObj + 0x28, 0);
    t.f.set_u32(kFighter + 0x5E8, kParts);
    t.f.set_u32(kGrabber + 0x5E8, kParts + 0x100);
    // Part entries are 16 bytes apart, so bone 3 lies at 0x30 in the grabber's table. The
    // grabber's joint is present, which leaves the victim's as the missing one.
    t.f.set_u32(kParts + 0x100 + 3 * 16, 0x80640000);
    t.f.cpu().regs.gpr[4] = kGObj;
    // The functions differ in what they take: the bind gets the two records, grabber then held;
    // the release gets the two objects in that same order; the others get the held fighter's
    // object in r3.
    const u32 r3 = k.function == 0x800DB368 ? kGrabber : k.function == 0x800DCE34 ? kGrabberGObj : kGObj;
    if (k.function == 0x800DB368) t.f.cpu().regs.gpr[4] = kFighter;
    EXPECT_EQ(korv::testing::fatal_text_of([&] { t.run(k.function, r3); }),
              fmt::format("assert {:#x} {} {:#x}", k.file, k.line, k.expr));
  }
}

TEST_F(HeldStates, EscapeJumpReadsTheGrabberFirstAndReleasesAfterTheVelocities) {
  constexpr u32 kTakeOff = 0x8007D5D4, kRelease = 0x800DC920;
  plant(kCaptureJump, {kTakeOff, kRelease, kChangeMotionState});
  common(0x374, 1.5f);
  common(0x378, 2.25f);
  set_field(0x2C, -1.0f);
  // Taking off forgets the partner: the release still gets the grabber.
  stand_in(kTakeOff, [](rt::Cpu& c) { rt::write32(c, kFighter + 0x1A58, 0); });
  // Copies of the velocities at the moment of the release, compared after the run. They show that
  // both were already stored by then.
  u32 vx_at_release = 0, vy_at_release = 0;
  stand_in(kRelease, [&](rt::Cpu& c) {
    vx_at_release = rt::read32(c, kFighter + 0x80);
    vy_at_release = rt::read32(c, kFighter + 0x84);
  });
  run(kCaptureJump);
  const std::vector<testing::StubCall> release = f.calls_to(kRelease);
  ASSERT_EQ(release.size(), 1u);
  EXPECT_EQ(release[0].arg(3), kGrabberGObj);
  EXPECT_EQ(release[0].arg(4), kGObj);
  EXPECT_EQ(vx_at_release, ft_state_test::bits(1.5f));
  EXPECT_EQ(vy_at_release, ft_state_test::bits(2.25f));
  EXPECT_EQ(order(), (std::vector<u32>{kTakeOff, kRelease, kChangeMotionState}));
  EXPECT_EQ(state_changes().back().state, 230u);
}

TEST_F(HeldStates, ThrownEntryReadsTheThrowersKindAgainAfterTheHurtboxReset) {
  constexpr u32 kBind = 0x800DB368, kHurt = 0x8007B62C, kStats = 0x80040614;
  plant(0x800DE3FC, {kBind, kChangeMotionState, kHurt, kStats, 0x8007E2F4, 0x8007E358, 0x8006EBA4});
  f.set_u32(kGrabber + 0x4, 14);
  // The kind changes from 14 to 4 during the reset. Kind 14 is what leads to the reset, and kind 4
  // in state 239 is what keeps the timer. A kind remembered from before the call would make the
  // stats call and clear the 7.5.
  stand_in(kHurt, [](rt::Cpu& c) { rt::write32(c, kGrabber + 0x4, 4); });
  set_field(0x1A4C, 7.5f);
  f.cpu().regs.gpr[4] = 239;
  f.cpu().regs.fpr[1] = {1.0, 1.0};
  run(0x800DE3FC);
  ASSERT_EQ(f.calls_to(kHurt).size(), 1u);
  EXPECT_EQ(f.calls_to(kHurt)[0].arg(4), 2u);
  EXPECT_TRUE(f.calls_to(kStats).empty());
  EXPECT_EQ(field(0x1A4C), 7.5f);
}

// The throw hit and the release hit fill the pending hit in one order:
// knockback, angle, direction, flag, position, attribute.
TEST_F(HeldStates, PendingHitFieldsAreStoredInOrder) {
  constexpr u32 kBone = 0x8007500C, kPoint = 0x8000B1CC, kKnockback = 0x80079C70, kDamage = 0x8006CC30;
  constexpr u32 kRecord = 0x8007891C;
  struct Case {
    const char* what;
    u32 function;
    std::vector<u32> callees;
  };
  const Case cases[] = {
      {"throw hit", 0x800DE854, {kBone, kPoint, kKnockback, kDamage, kRecord}},
      {"release hit",
       0x800DCFD4,
       {0x8007B62C, 0x8007D5D4, kRecord, kBone, kPoint, kKnockback, 0x80078710, kDamage, 0x8008D930, 0x8008E908}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    struct Fresh : HeldStates {
      void TestBody() override {}
    } t;
    t.plant(k.function, k.callees);
    t.answer(kBone, 0);
    t.f.set_u32(kFighter + 0x5E8, 0x80630000);
    t.f.set_u32(0x80630000, 0x80640000);
    // Writes the point 1.5, 2.5, 3.5 through r5; its first float has to come back in the pending
    // position at 0x1854.
    t.stand_in(kPoint, [](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, ft_state_test::bits(1.5f + f32(i)));
    });
    t.float_stand_in(kKnockback, [](f64) { return 42.0; });
    t.f.set_u32(kGrabber + 0xF4C, 77);
    t.f.set_u32(kGrabber + 0xF5C, 0x5C);
    t.run(k.function);
    std::vector<std::string> fields;
    for (const std::string& store : t.fighter_stores()) {
      // Offsets are taken from the held fighter's record. A store to the grabber's record would be
      // at 0x8000 or more, be named "other" and fail the comparison, as would a store to an
      // unlisted field of the held fighter.
      const u32 offset = u32(std::stoul(store.substr(0, 8), nullptr, 16)) - kFighter;
      const char* name = offset == 0x1850                      ? "knockback"
                         : offset == 0x1848                    ? "angle"
                         : offset == 0x1844                    ? "direction"
                         : offset == 0x184C                    ? "flag"
                         : offset >= 0x1854 && offset < 0x1860 ? "position"
                         : offset == 0x1860                    ? "attribute"
                                                               : "other";
      // Neighbouring stores to one field count once, so the three floats of the position give a
      // single entry. Coming back to a field after another one still adds an entry and fails the
      // test.
      if (fields.empty() || fields.back() != name) fields.emplace_back(name);
    }
    EXPECT_EQ(fields, (std::vector<std::string>{"knockback", "angle", "direction", "flag", "position", "attribute"}));
    EXPECT_EQ(t.word(0x1854), ft_state_test::bits(1.5f));
    EXPECT_EQ(t.word(0x1848), 77u);
    EXPECT_EQ(t.field(0x1844), 1.0f);  // the grabber faces -1.0
  }
}

TEST_F(HeldStates, ThrownStatesEmptyCallbacksReturnAtOnce) {
  for (const u32 anim : {0x800DE69Cu, 0x800DE6C8u, 0x800DE6F4u}) {
    // The three callbacks sit four bytes apart, room for one instruction each, so all they can do
    // is return. The empty log shows that they store nothing, not even a stack frame.
    for (const u32 offset : {0x20u, 0x24u, 0x28u}) {
      SCOPED_TRACE(::testing::Message() << std::hex << anim + offset);
      run(anim + offset);
      EXPECT_TRUE(log.empty());
    }
  }
  for (const u32 addr : {0x800DE78Cu, 0x800DE790u, 0x800DE794u}) {
    run(addr);
    EXPECT_TRUE(log.empty());
  }
  EXPECT_TRUE(f.calls().empty());
}

}  // namespace
}  // namespace korv::game::ft_held_states_test
