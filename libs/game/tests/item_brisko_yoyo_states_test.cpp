// Brisko's yo-yo on the port fixture: the spawn's descriptor and its
// hand-over, the facing of a yo-yo made in the downward attack's start, the
// removal and the release of the string, the four states' physics with the
// anchor joint's world position, the spin and the owner test of the reel-in,
// the restart of the body's animation, and the events and forwarders.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_brisko_yoyo_states_test {
namespace {

// Calls the yo-yo's ported functions on hand-laid guest memory and checks which callees they
// reach, in what order and with what arguments, and what they write. The fixture links GObj, item,
// owner, fighter and anchor joint through the pointer words the port follows, and puts stubs at
// the callees' addresses. A test prepares memory and registers, calls one function through run or
// logged, then reads the recorded calls and the memory. Sibling steps are stubbed as well, so the
// fixture's tests see one level at a time; the last test lets the walk and the return to the hand
// run for real.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kOwner = 0x80640000, kFighter = 0x80641000, kParts = 0x80642000, kAnchor = 0x80643000;
constexpr u32 kBody = 0x80644000, kSpinner = 0x80645000, kPos = 0x80650000, kSeg = 0x80670000;
// The spawned item has addresses of its own, so what the spawn writes there cannot be mistaken for
// the links already laid out in kItem.
constexpr u32 kNewGObj = 0x80680000, kNewItem = 0x80681000;

constexpr u32 kRate = 0x8000BA0C, kMotionId = 0x80086C0C, kSetFlag = 0x80115AC4, kCreate = 0x80268B18;
constexpr u32 kEnterState = 0x80268E5C, kRemove = 0x8026A8EC, kTake = 0x8026AB54, kEnterHitlagCore = 0x8026B724;
constexpr u32 kExitHitlagCore = 0x8026B73C, kForget = 0x8026B894, kIdentity = 0x803421A4, kConcat = 0x80342204;
constexpr u32 kRemoveAnims = 0x8036F6B4, kReqAnim = 0x8036F8BC, kAddAnims = 0x8036FB5C, kAnimAll = 0x80370928;
constexpr u32 kSetupSub = 0x80373078, kDirtySub = 0x803732E8, kAssert = 0x80388220, kGObjFree = 0x80390228;

constexpr u32 kEnterHitlag = 0x802BE598, kExitHitlag = 0x802BE5B8, kRestartAnim = 0x802BE5D8;
constexpr u32 kBuildChain = 0x802BE65C, kRemoveYoyo = 0x802BE958, kSpawn = 0x802BE9D8, kPhys0 = 0x802BEB38;
constexpr u32 kPhys1 = 0x802BEB5C, kPhys2 = 0x802BEC58, kPhys3 = 0x802BED54, kAnim3 = 0x802BEE88;
// The steps, the poses, kBuildChain and kBackAtHand are stubbed by the fixture although they
// belong with the tested functions, so the physics and spawn tests see them only as recorded
// calls. kPickedUp and kEvtUnk stay real and are called directly.
constexpr u32 kPlacedStep = 0x802BF28C, kFlightStep = 0x802BF4A0, kReelWalk = 0x802BF800, kHandPose = 0x802BF900;
constexpr u32 kStringPose = 0x802BFAFC, kPickedUp = 0x802BFE34, kBackAtHand = 0x802C0010, kEvtUnk = 0x802C016C;

// Guest words that the spawn loads as floats. Filling them here with chosen values shows that the
// port reads the words and does not carry the numbers in its own code.
constexpr u32 kSpawnVel = 0x804DD150, kSpawnRate = 0x804DD154, kFacingFactor = 0x804DD15C;

// Thrown by the assertion stub to unwind out of the ported function, so nothing after the failed
// assertion runs on the test's memory.
struct AssertStop {};

// The stride of 0x200 leaves room for the highest segment word used here, the anchor pointer at
// +0x1D4.
u32 seg(u32 i) { return kSeg + 0x200 * i; }
// Recorded float arguments are doubles, so an expected single is widened and not retyped: the
// single nearest 1.1 widens to about 1.10000002, which differs from the double 1.1.
f64 single(f32 v) { return f64(v); }

struct YoyoStates : ::testing::Test {
  YoyoStates() {
    f.register_unit("vantor/it/kinds/itbriskoyoyo");
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    // The owner is kept in two words. Removal clears +0x518, and the reel-in takes zero there to
    // mean that nobody holds the yo-yo; +0xDE4 is the word the spawn fills.
    f.set_u32(kItem + 0x518, kOwner);
    f.set_u32(kItem + 0xDE4, kOwner);
    // From the owner's GObj the way to the anchor joint is +0x2C to the fighter, +0x5E8 to its
    // parts and +0x2A0 to the joint. The spawn must follow it to find the joint it gives to
    // kBuildChain.
    f.set_u32(kOwner + 0x2C, kFighter);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kParts + 0x2A0, kAnchor);
    f.set_u32(kAttrs + 0x58, 0x80AA0058);
    f.set_u32(kItem + 0xDEC, kBody);
    // These bits are the single nearest 1.1. The value is not exact in binary, so a mix-up of
    // single and double precision would show in the comparisons.
    f.set_f32(kSpawnVel, std::bit_cast<f32>(0x3F8CCCCDu));
    f.set_f32(kSpawnRate, 0.75f);
    f.set_f32(kFacingFactor, -1.0f);
    // Reads the member at call time, so a test changes the owner's motion by assigning to motion,
    // without a new stub. The default 343 lies inside the range the reel-in accepts.
    f.stub(kMotionId, [this](rt::Cpu& c) { c.regs.gpr[3] = motion; });
    // Default stubs without a handler, there to record the call. A test that needs an answer or a
    // side effect stubs the same address again, and the later stub replaces this one.
    for (const u32 s : {kRate,           kSetFlag,  kCreate,   kEnterState, kRemove,      kTake,       kEnterHitlagCore,
                        kExitHitlagCore, kForget,   kIdentity, kConcat,     kRemoveAnims, kReqAnim,    kAddAnims,
                        kAnimAll,        kSetupSub, kDirtySub, kAssert,     kGObjFree,    kBuildChain, kPlacedStep,
                        kFlightStep,     kReelWalk, kHandPose, kStringPose, kBackAtHand})
      f.stub(s);
  }
  // Returns r3 as the function left it. Only r3 and r4 are loaded, so r5 and f1 must be set before
  // the call, as the spawn tests do.
  u32 run(u32 fn, u32 r3 = kGObj, u32 r4 = 0) {
    logged(fn, r3, r4);
    return f.cpu().regs.gpr[3];
  }
  // Clears the record just before the call, so at(0) and targets() speak of this call alone. The
  // write log is returned for the test that checks the order of stores.
  mem::WriteLog logged(u32 fn, u32 r3 = kGObj, u32 r4 = 0) {
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = r4;
    f.clear_calls();
    return f.call(fn);
  }
  // Leaves out the motion query, which the reel-in test checks by itself, so that the expected
  // lists hold only calls that act on something.
  std::vector<u32> targets() const {
    std::vector<u32> t;
    for (const auto& c : f.calls())
      if (c.target != kMotionId) t.push_back(c.target);
    return t;
  }
  u32 w(u32 a) { return rt::read32(f.cpu(), a); }
  f32 fl(u32 a) { return std::bit_cast<f32>(w(a)); }
  // n segments linked through +0x4 from the one at +0xDDC, each with a GObj.
  void string(u32 n) {
    // Segment 0 is the one named by +0xDDC, and +0x4 leads from it towards the last one, named by
    // +0xDE0; +0x0 leads back. With n = 3, segment 1 has +0x4 = seg(2) and +0x0 = seg(0), and the
    // outer links are zero.
    for (u32 i = 0; i < n; ++i) {
      f.set_u32(seg(i) + 0x4, i + 1 < n ? seg(i + 1) : 0);
      f.set_u32(seg(i) + 0x0, i > 0 ? seg(i - 1) : 0);
      // Gives each segment a GObj address computed from its index, so the order in which the
      // string is freed can be read from the arguments.
      f.set_u32(seg(i) + 0x1D0, 0x80690000 + 0x100 * i);
      f.set_u32(seg(i) + 0x1D4, kAnchor);
    }
    // An empty string is two zero words; testing n first also keeps seg(n - 1) from wrapping round
    // at n = 0.
    f.set_u32(kItem + 0xDDC, n ? seg(0) : 0);
    f.set_u32(kItem + 0xDE0, n ? seg(n - 1) : 0);
  }

  testing::PortFixture f;
  u32 motion = 343;
};

// The descriptor as the creation sees it, read in the creation stand-in.
struct Descriptor {
  // A host copy, so the checks do not depend on what later happens to the spawn's stack. Guest
  // offsets are 0x8 for kind, 0x0 and 0x4 for the two owner words, 0x44 for the flag byte and 0x40
  // for the last word.
  u32 kind, owner, owner_again, flags_byte, word40;
  u16 half3c;
  // The position is written twice, at +0x20 and +0x14; velocity is at +0x2C and facing at +0x38.
  f32 pos[3], start[3], vel[3], facing;
};

TEST_F(YoyoStates, SpawnFillsTheDescriptorAndHandsTheYoyoOver) {
  // Includes negative zero, which compares equal to zero as a float. The checks below therefore
  // compare bits, so a lost sign would fail.
  const f32 given[] = {std::bit_cast<f32>(0xC1234567u), 8.5f, std::bit_cast<f32>(0x80000000u)};
  for (u32 k = 0; k < 3; ++k) f.set_f32(kPos + 4 * k, given[k]);
  Descriptor d{};
  u32 desc_at = 0;
  // Runs in the middle of the spawn, when the descriptor is complete, and answers with the new
  // GObj so that the spawn goes on.
  f.stub(kCreate, [&](rt::Cpu& c) {
    const u32 a = desc_at = c.regs.gpr[3];
    d.kind = rt::read32(c, a + 0x8);
    d.owner = rt::read32(c, a + 0x0);
    d.owner_again = rt::read32(c, a + 0x4);
    d.flags_byte = rt::read8(c, a + 0x44);
    d.word40 = rt::read32(c, a + 0x40);
    d.half3c = rt::read16(c, a + 0x3C);
    for (u32 k = 0; k < 3; ++k) {
      d.pos[k] = std::bit_cast<f32>(rt::read32(c, a + 0x20 + 4 * k));
      d.start[k] = std::bit_cast<f32>(rt::read32(c, a + 0x14 + 4 * k));
      d.vel[k] = std::bit_cast<f32>(rt::read32(c, a + 0x2C + 4 * k));
    }
    d.facing = std::bit_cast<f32>(rt::read32(c, a + 0x38));
    c.regs.gpr[3] = kNewGObj;
  });
  f.set_u32(kNewGObj + 0x2C, kNewItem);
  f.set_u32(kNewItem + 0xC4, kKindData);
  f.set_u32(kNewItem + 0xDEC, kBody);
  f.set_f32(kNewItem + 0x2C, 1.0f);
  // a flag byte whose other bits are kept: the stack word is set first
  f.set_u8(testing::kStackTop - 0x90 + 0x34 + 0x44, 0x25);
  // The state number travels in r5 and ends up at +0xDD4. As 342 is not the downward start, the
  // facing must stay 1.0.
  f.cpu().regs.gpr[5] = 342;
  // The double just above 1.0; stored as a single it rounds to exactly 1.0.
  f.cpu().regs.fpr[1] = {1.0000000000000002, 0};
  EXPECT_EQ(run(kSpawn, kOwner, kPos), kNewGObj);
  // The descriptor lies 0x34 into a stack frame of 0x90 bytes. The flag byte set up above relies
  // on the same address, so a changed frame layout must be followed in both places.
  EXPECT_EQ(desc_at, testing::kStackTop - 0x90 + 0x34);
  EXPECT_EQ(d.kind, 102u);
  EXPECT_EQ(d.owner, kOwner);
  EXPECT_EQ(d.owner_again, kOwner);
  // 0x25 was there before and the spawn sets only the top bit: 0x25 | 0x80 = 0xA5. A plain store
  // would have given 0x80.
  EXPECT_EQ(d.flags_byte, 0xA5u);
  EXPECT_EQ(d.word40, 0u);
  EXPECT_EQ(d.half3c, 0u);
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_EQ(std::bit_cast<u32>(d.pos[k]), std::bit_cast<u32>(given[k]));
    EXPECT_EQ(std::bit_cast<u32>(d.start[k]), std::bit_cast<u32>(given[k]));
    EXPECT_EQ(std::bit_cast<u32>(d.vel[k]), 0x3F8CCCCDu);
  }
  EXPECT_EQ(d.facing, 1.0f);  // rounded to single
  EXPECT_EQ(w(kNewItem + 0xDE4), kOwner);
  EXPECT_EQ(w(kNewItem + 0xDD4), 342u);
  EXPECT_EQ(fl(kNewItem + 0x2C), 1.0f);

  // The chain is built and the item handed over before the animation is touched. Within the
  // animation the old one is removed before the new one is added, and rate and frame are set
  // before kAnimAll applies them.
  const std::vector<u32> order{kCreate, kBuildChain, kTake, kRemoveAnims, kAddAnims, kRate, kReqAnim, kAnimAll};
  EXPECT_EQ(targets(), order);
  const auto chain = f.calls_to(kBuildChain).at(0);
  EXPECT_EQ(chain.arg(3), kNewItem);
  EXPECT_EQ(chain.arg(4), kAnchor);
  const auto take = f.calls_to(kTake).at(0);
  EXPECT_EQ(take.arg(3), kNewGObj);
  EXPECT_EQ(take.arg(4), kOwner);
  EXPECT_EQ(take.arg(5), 42u);
  EXPECT_EQ(f.calls_to(kRemoveAnims).at(0).arg(3), kBody);
  const auto add = f.calls_to(kAddAnims).at(0);
  EXPECT_EQ(add.arg(3), kBody);
  EXPECT_EQ(add.arg(4), 0u);
  EXPECT_EQ(add.arg(5), 0x80AA0058u);
  EXPECT_EQ(add.arg(6), 0u);
  EXPECT_EQ(f.calls_to(kRate).at(0).arg(3), kBody);
  // The spawn takes its rate from the word at kSpawnRate, unlike the restart function, which is
  // expected to pass 1.0.
  EXPECT_EQ(f.calls_to(kRate).at(0).farg(1), 0.75);
  EXPECT_EQ(f.calls_to(kReqAnim).at(0).arg(3), kBody);
  // The start frame comes from the same word as the three velocity components, so changing
  // kSpawnVel moves both.
  EXPECT_EQ(f.calls_to(kReqAnim).at(0).farg(1), single(std::bit_cast<f32>(0x3F8CCCCDu)));
  EXPECT_EQ(f.calls_to(kAnimAll).at(0).arg(3), kBody);
}

TEST_F(YoyoStates, OnlyTheDownwardStartTurnsTheFacing) {
  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kNewGObj; });
  f.set_u32(kNewGObj + 0x2C, kNewItem);
  f.set_u32(kNewItem + 0xC4, kKindData);
  // With a factor of about -1.1 a real multiplication can be told from a mere change of sign: 1.1
  // becomes about -1.21, not -1.1.
  f.set_f32(kFacingFactor, std::bit_cast<f32>(0xBF8CCCCDu));
  // Neighbours on both sides of 345 are covered, and 0x80000159, which is 345 with the top bit
  // set, shows that the whole word is compared.
  const struct {
    u32 state;
    bool turned;
  } cases[] = {{345, true}, {342, false}, {344, false}, {346, false}, {0x80000159, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    // The spawn multiplies the stored facing in place, so it has to be put back before the next
    // case.
    f.set_f32(kNewItem + 0x2C, std::bit_cast<f32>(0x3F8CCCCDu));
    f.cpu().regs.gpr[5] = c.state;
    run(kSpawn, kOwner, kPos);
    const f32 want =
        c.turned ? std::bit_cast<f32>(0x3F8CCCCDu) * std::bit_cast<f32>(0xBF8CCCCDu) : std::bit_cast<f32>(0x3F8CCCCDu);
    EXPECT_EQ(std::bit_cast<u32>(fl(kNewItem + 0x2C)), std::bit_cast<u32>(want));
    EXPECT_EQ(w(kNewItem + 0xDD4), c.state);
  }
}

// With a null GObj there is no item to fill, so the spawn must return zero straight after the
// creation, with no chain, hand-over or animation.
TEST_F(YoyoStates, RefusedSpawnDoesNothingMore) {
  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  EXPECT_EQ(run(kSpawn, kOwner, kPos), 0u);
  EXPECT_EQ(targets(), std::vector<u32>{kCreate});
}

TEST_F(YoyoStates, RemovalTellsTheOwnerAndFreesTheStringFirstSegmentFirst) {
  for (const u32 n : {0u, 1u, 4u}) {
    for (const bool owned : {true, false}) {
      SCOPED_TRACE(n);
      SCOPED_TRACE(owned);
      // Rebuilds the string for each combination; n = 0 covers an item whose segment words are
      // zero.
      string(n);
      f.set_u32(kItem + 0x518, owned ? kOwner : 0);
      // the fighter's hook may clear its own slot: the owner word is still read
      run(kRemoveYoyo);
      // The owner is told first, then the string is freed, and the item goes last, because its
      // words are what lead to the segments. With an owner and n = 4 that makes 1 + 4 + 1 = 6
      // calls.
      std::vector<u32> want;
      if (owned) want.push_back(kSetFlag);
      for (u32 i = 0; i < n; ++i) want.push_back(kGObjFree);
      want.push_back(kRemove);
      EXPECT_EQ(targets(), want);
      if (owned) {
        EXPECT_EQ(f.calls_to(kSetFlag).at(0).arg(3), kOwner);
      }
      const auto frees = f.calls_to(kGObjFree);
      for (u32 i = 0; i < frees.size(); ++i) EXPECT_EQ(frees[i].arg(3), 0x80690000 + 0x100 * i);
      EXPECT_EQ(f.calls_to(kRemove).at(0).arg(3), kGObj);
      // Holds in both cases: the word is cleared when there was an owner and stays zero when there
      // was none.
      EXPECT_EQ(w(kItem + 0x518), 0u);
    }
  }
}

TEST_F(YoyoStates, RemovalOfAGObjWithoutItemDoesNothing) {
  // A zero at +0x2C means the GObj carries no item, and the removal must return before it follows
  // that pointer.
  f.set_u32(kGObj + 0x2C, 0);
  run(kRemoveYoyo);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(YoyoStates, ReelInKeepsTheYoyoOnlyInTheSixYoyoStates) {
  string(2);
  f.set_u32(kBody + 0x10, 0);  // no spinner
  // Motions 342 to 347 keep the yo-yo. The cases take both ends, the numbers just outside, and
  // 0xFFFFFFFF, which is out of range whether read as signed or unsigned. The last case has a
  // valid motion but no owner, and still ends the yo-yo.
  const struct {
    u32 motion;
    bool owned;
    u32 result;
  } cases[] = {{342, true, 0}, {347, true, 0}, {344, true, 0},        {341, true, 1},
               {348, true, 1}, {0, true, 1},   {0xFFFFFFFF, true, 1}, {343, false, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.motion);
    SCOPED_TRACE(c.owned);
    // An ending case clears this word, so it is set again before the next one.
    f.set_u32(kItem + 0x518, c.owned ? kOwner : 0);
    motion = c.motion;
    EXPECT_EQ(run(kAnim3), c.result);
    if (c.owned) {
      EXPECT_EQ(f.calls_to(kMotionId).at(0).arg(3), kOwner);
    } else {
      // Without an owner there is no GObj to ask, so the query itself must be skipped and not just
      // its answer ignored.
      EXPECT_TRUE(f.calls_to(kMotionId).empty());
    }
    std::vector<u32> want;
    if (c.result) {
      if (c.owned) want.push_back(kSetFlag);
      want.push_back(kGObjFree);
      want.push_back(kGObjFree);
    }
    EXPECT_EQ(targets(), want);
    if (c.result) {
      EXPECT_EQ(w(kItem + 0x518), 0u);
    }
    // The callback frees the string but does not remove the item itself; its answer of 1 is the
    // only sign that the item is finished.
    EXPECT_TRUE(f.calls_to(kRemove).empty());
  }
}

TEST_F(YoyoStates, ReelInSpinsTheBodysChild) {
  motion = 343;
  f.set_u32(kBody + 0x10, kSpinner);
  f.set_f32(kFighter + 0x223C, std::bit_cast<f32>(0x3DCCCCCDu));
  // The call is skipped when 0x02000000 is set, and also when 0x40 is set without 0x00800000,
  // since the joint is then already marked. So 0x40 alone gives no call, but 0x00800040 gives one.
  const struct {
    u32 flags;
    bool dirty_call;
  } cases[] = {{0x00000000, true},  {0x00000040, false}, {0x00800040, true},
               {0x02000000, false}, {0x00800000, true},  {0x02800000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    // Reset for each case because the spin adds to the stored angle: pi plus 0.1, summed in single
    // precision as in the expectation.
    f.set_f32(kSpinner + 0x1C, std::bit_cast<f32>(0x40490FDBu));
    f.set_u32(kSpinner + 0x14, c.flags);
    EXPECT_EQ(run(kAnim3), 0u);
    EXPECT_EQ(std::bit_cast<u32>(fl(kSpinner + 0x1C)),
              std::bit_cast<u32>(std::bit_cast<f32>(0x40490FDBu) + std::bit_cast<f32>(0x3DCCCCCDu)));
    EXPECT_EQ(f.calls_to(kDirtySub).size(), c.dirty_call ? 1u : 0u);
    if (c.dirty_call) {
      EXPECT_EQ(f.calls_to(kDirtySub).at(0).arg(3), kSpinner);
    }
    EXPECT_TRUE(f.calls_to(kAssert).empty());
  }
  // no body joint: no spin, the owner test still runs
  f.set_u32(kItem + 0xDEC, 0);
  motion = 400;
  // Motion 400 lies outside the range, so this call takes the ending path, which walks the string
  // and needs valid links.
  string(1);
  EXPECT_EQ(run(kAnim3), 1u);
  EXPECT_TRUE(f.calls_to(kDirtySub).empty());
}

TEST_F(YoyoStates, ReelInSpinOfAQuaternionJointIsTheJointAssertion) {
  f.set_u32(kBody + 0x10, kSpinner);
  f.set_u32(kSpinner + 0x14, 0x00020000);
  // The stub has to leave by an exception, since returning would let the function carry on with a
  // joint it has just refused. The call is recorded before the stub runs, so its arguments can
  // still be read after the throw.
  f.stub(kAssert, [](rt::Cpu&) { throw AssertStop{}; });
  EXPECT_THROW(run(kAnim3), AssertStop);
  const auto a = f.calls_to(kAssert).at(0);
  EXPECT_EQ(a.arg(3), 0x804D5520u);
  EXPECT_EQ(a.arg(4), 640u);
  EXPECT_EQ(a.arg(5), 0x803F7598u);
}

// The anchor position: identity, translation cleared, the anchor joint
// refreshed when dirty, concatenated with its world matrix, the translation
// copied out.
struct AnchorCase {
  // seg_var is the item word whose segment is passed to the step. matrix and vec are offsets in
  // the stack frame of fn, where the 3 by 4 matrix and the resulting position lie.
  u32 fn, step, seg_var, matrix, vec;
};
// The first two start from the segment at +0xDDC, while the reel-in starts from the other end at
// +0xDE0. The matrix takes 0x30 bytes, so in the first two it ends at 0x40, just before the vector
// at 0x44.
const AnchorCase kAnchorCases[] = {{kPhys1, kPlacedStep, 0xDDC, 0x10, 0x44},
                                   {kPhys2, kFlightStep, 0xDDC, 0x10, 0x44},
                                   {kPhys3, kReelWalk, 0xDE0, 0x1C, 0x5C}};

TEST_F(YoyoStates, StringPhysicsFindTheAnchorAndDriveTheirSteps) {
  string(3);
  f.set_f32(kItem + 0xDD8, std::bit_cast<f32>(0x3E99999Au));
  f.stub(kConcat, [](rt::Cpu& c) {
    // a translation the copy must carry out: the anchor joint's own
    for (const u32 o : {0x0Cu, 0x1Cu, 0x2Cu}) rt::write32(c, c.regs.gpr[5] + o, rt::read32(c, c.regs.gpr[3] + o));
  });
  // The world matrix starts at +0x44 and is stored by rows of four floats, so the translation is
  // the last float of each row: +0x0C, +0x1C and +0x2C.
  f.set_f32(kAnchor + 0x44 + 0x0C, 1.25f);
  f.set_f32(kAnchor + 0x44 + 0x1C, -7.5f);
  f.set_f32(kAnchor + 0x44 + 0x2C, 1e-30f);
  f.stub(kReelWalk, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  for (const auto& a : kAnchorCases) {
    // Only 0x40 without 0x00800000 counts as dirty, so just the first of the three values may
    // bring a refresh.
    for (const u32 flags : {0x40u, 0x00800040u, 0u}) {
      SCOPED_TRACE(a.fn);
      SCOPED_TRACE(flags);
      f.set_u32(kAnchor + 0x14, flags);
      const u32 frame = testing::kStackTop - (a.fn == kPhys3 ? 0x80 : 0x60);
      // the identity leaves a translation the port must clear
      f.stub(kIdentity, [](rt::Cpu& c) {
        for (u32 i = 0; i < 12; ++i) rt::write32(c, c.regs.gpr[3] + 4 * i, 0x3F800000u);
      });
      bool cleared = false;
      // Looks at the right-hand matrix before writing, because the port passes the same address as
      // source and result; after the write the cleared words would be gone.
      f.stub(kConcat, [&](rt::Cpu& c) {
        cleared = rt::read32(c, c.regs.gpr[4] + 0x0C) == 0 && rt::read32(c, c.regs.gpr[4] + 0x1C) == 0 &&
                  rt::read32(c, c.regs.gpr[4] + 0x2C) == 0;
        for (const u32 o : {0x0Cu, 0x1Cu, 0x2Cu}) rt::write32(c, c.regs.gpr[5] + o, rt::read32(c, c.regs.gpr[3] + o));
      });
      run(a.fn);
      EXPECT_TRUE(cleared);
      // The refresh has to come before the concatenation, or the position would be taken from an
      // outdated world matrix. The pose comes last, as it draws on what the step has moved.
      std::vector<u32> want{kIdentity};
      if (flags == 0x40) want.push_back(kSetupSub);
      want.insert(want.end(), {kConcat, a.step, kStringPose});
      EXPECT_EQ(targets(), want);
      EXPECT_EQ(f.calls_to(kIdentity).at(0).arg(3), frame + a.matrix);
      const auto cat = f.calls_to(kConcat).at(0);
      EXPECT_EQ(cat.arg(3), kAnchor + 0x44);
      EXPECT_EQ(cat.arg(4), frame + a.matrix);
      EXPECT_EQ(cat.arg(5), frame + a.matrix);
      const auto step = f.calls_to(a.step).at(0);
      EXPECT_EQ(step.arg(3), w(kItem + a.seg_var));
      EXPECT_EQ(step.arg(4), frame + a.vec);
      EXPECT_EQ(step.arg(5), kAttrs);
      EXPECT_EQ(step.arg(6), kItem);
      if (a.fn == kPhys3) {
        EXPECT_EQ(step.farg(1), single(std::bit_cast<f32>(0x3E99999Au)));
      }
      EXPECT_EQ(fl(frame + a.vec), 1.25f);
      EXPECT_EQ(fl(frame + a.vec + 4), -7.5f);
      EXPECT_EQ(fl(frame + a.vec + 8), 1e-30f);
      const auto pose = f.calls_to(kStringPose).at(0);
      EXPECT_EQ(pose.arg(3), kItem);
      EXPECT_EQ(pose.arg(4), frame + a.vec);
    }
  }
}

TEST_F(YoyoStates, StringFullyInReturnsToTheHandAndTakesTheHeldPosition) {
  string(3);
  f.set_u32(kAnchor + 0x14, 0);
  f.set_f32(kFighter + 0x2230, 3.5f);
  f.set_f32(kFighter + 0x2234, std::bit_cast<f32>(0x80000001u));
  f.set_f32(kFighter + 0x2238, -2.0f);
  const u32 frame = testing::kStackTop - 0x80;
  // Filled with ones so that the zeros read after the call prove that the function wrote them.
  for (u32 i = 0; i < 3; ++i) f.set_u32(frame + 0x50 + 4 * i, 0xFFFFFFFF);
  f.stub(kReelWalk, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80000000; });  // fully in: any nonzero answer
  // the return to the hand names another first segment: the copy goes there
  f.stub(kBackAtHand, [](rt::Cpu& c) { rt::write32(c, kItem + 0xDDC, seg(2)); });
  // Uses logged because the order of the stores is checked below, and that cannot be seen from the
  // final memory.
  const auto log = logged(kPhys3);
  EXPECT_EQ(targets(), (std::vector<u32>{kIdentity, kConcat, kReelWalk, kBackAtHand, kStringPose}));
  const auto back = f.calls_to(kBackAtHand).at(0);
  EXPECT_EQ(back.arg(3), kGObj);
  EXPECT_EQ(back.arg(4), frame + 0x50);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(w(frame + 0x50 + 4 * i), 0u);
  // zero vector written z, y, x
  std::vector<u32> zero_order;
  for (const auto& e : log)
    if (e.addr >= frame + 0x50 && e.addr < frame + 0x5C) zero_order.push_back(e.addr - frame);
  EXPECT_EQ(zero_order, (std::vector<u32>{0x58, 0x54, 0x50}));
  // The copy goes to seg(2), so +0xDDC must be read again after the return to the hand. A pointer
  // kept from before would have changed seg(0), which is checked to be still zero.
  EXPECT_EQ(fl(seg(2) + 0x14), 3.5f);
  // The smallest negative denormal, compared as bits, would show a copy that flushed it to zero.
  EXPECT_EQ(w(seg(2) + 0x18), 0x80000001u);
  EXPECT_EQ(fl(seg(2) + 0x1C), -2.0f);
  EXPECT_EQ(w(seg(0) + 0x14), 0u);

  f.stub(kReelWalk, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  // A marker value: when the walk answers 0 there is neither a return to the hand nor a copy, so
  // 9.0 must survive. +0xDDC still names seg(2) from the run above.
  f.set_f32(seg(2) + 0x14, 9.0f);
  run(kPhys3);
  EXPECT_EQ(targets(), (std::vector<u32>{kIdentity, kConcat, kReelWalk, kStringPose}));
  EXPECT_EQ(fl(seg(2) + 0x14), 9.0f);
}

TEST_F(YoyoStates, HeldAtTheHandPlacesTheFirstJoint) {
  run(kPhys0);
  EXPECT_EQ(targets(), std::vector<u32>{kHandPose});
  EXPECT_EQ(f.calls_to(kHandPose).at(0).arg(3), kItem);
}

TEST_F(YoyoStates, RestartOfTheBodysAnimation) {
  // The frame is rounded to single before it is requested, so 0.1 arrives as the widened single
  // nearest to it. NaN must pass through, and as it never equals itself it is checked with isnan.
  const struct {
    f64 frame;
    f64 requested;
  } cases[] = {{12.0, 12.0},
               {0.1, f64(0.1f)},
               {1.0000000000000002, 1.0},
               {std::numeric_limits<f64>::quiet_NaN(), std::numeric_limits<f64>::quiet_NaN()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    f.cpu().regs.fpr[1] = {c.frame, c.frame};
    run(kRestartAnim);
    EXPECT_EQ(targets(), (std::vector<u32>{kRemoveAnims, kAddAnims, kRate, kReqAnim, kAnimAll}));
    EXPECT_EQ(f.calls_to(kRemoveAnims).at(0).arg(3), kBody);
    const auto add = f.calls_to(kAddAnims).at(0);
    EXPECT_EQ(add.arg(3), kBody);
    EXPECT_EQ(add.arg(4), 0u);
    EXPECT_EQ(add.arg(5), 0x80AA0058u);
    EXPECT_EQ(add.arg(6), 0u);
    EXPECT_EQ(f.calls_to(kRate).at(0).arg(3), kBody);
    // The restart sets the rate to 1.0 even though the fixture holds 0.75 in the word the spawn
    // uses.
    EXPECT_EQ(f.calls_to(kRate).at(0).farg(1), 1.0);
    EXPECT_EQ(f.calls_to(kReqAnim).at(0).arg(3), kBody);
    const f64 got = f.calls_to(kReqAnim).at(0).farg(1);
    if (std::isnan(c.requested)) {
      EXPECT_TRUE(std::isnan(got));
    } else {
      EXPECT_EQ(got, c.requested);
    }
    EXPECT_EQ(f.calls_to(kAnimAll).at(0).arg(3), kBody);
  }
}

TEST_F(YoyoStates, EventsAndForwarders) {
  run(kPickedUp);
  auto e = f.calls_to(kEnterState).at(0);
  EXPECT_EQ(e.arg(3), kGObj);
  EXPECT_EQ(e.arg(4), 0u);
  EXPECT_EQ(e.arg(5), 2u);

  // The second argument is passed on unchanged; an arbitrary pattern in r4 shows that it is not
  // replaced on the way.
  run(kEvtUnk, kGObj, 0x80ABCDEF);
  EXPECT_EQ(targets(), std::vector<u32>{kForget});
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), 0x80ABCDEFu);

  run(kEnterHitlag);
  EXPECT_EQ(targets(), std::vector<u32>{kEnterHitlagCore});
  EXPECT_EQ(f.calls_to(kEnterHitlagCore).at(0).arg(3), kGObj);
  run(kExitHitlag);
  EXPECT_EQ(targets(), std::vector<u32>{kExitHitlagCore});
  EXPECT_EQ(f.calls_to(kExitHitlagCore).at(0).arg(3), kGObj);
}

// The reel-in's physics with the ported walk, pull and return to the hand:
// the walk's answer decides whether the yo-yo goes back to the hand.
TEST(YoyoStatesPorted, ReelInReturnsToTheHandOnlyWhenTheWalkReachesTheBody) {
  for (const bool in : {true, false}) {
    SCOPED_TRACE(in);
    // A fixture of its own, because YoyoStates stubs the walk and the return that must run here.
    // It is made anew in each pass, so no memory is left over from the other case.
    testing::PortFixture f;
    f.register_unit("vantor/it/kinds/itbriskoyoyo");
    f.register_unit("vantor/it/kinds/ithestortethrin");
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + 0x518, kOwner);
    f.set_u32(kItem + 0xDE4, kOwner);
    f.set_u32(kOwner + 0x2C, kFighter);
    f.set_f32(kAttrs + 0xC, 6.0f);
    f.set_f32(kFighter + 0x2230, 0.25f);
    f.stub(0x80086A0C, [](rt::Cpu& c) { c.regs.fpr[1] = {1.0, 1.0}; });
    f.stub(0x800471F8, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // Elements 0, 5 and 10 are the diagonal of a 3 by 4 matrix, hence i % 5 == 0; the translation
    // stays zero.
    f.stub(kIdentity, [](rt::Cpu& c) {
      for (u32 i = 0; i < 12; ++i) rt::write32(c, c.regs.gpr[3] + 4 * i, std::bit_cast<u32>(i % 5 == 0 ? 1.0f : 0.0f));
    });
    // Copying the left matrix is the true product here, because the right-hand one is the
    // identity.
    f.stub(kConcat, [](rt::Cpu& c) {
      for (u32 i = 0; i < 12; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, rt::read32(c, c.regs.gpr[3] + 4 * i));
    });
    for (const u32 s : {kSetupSub, kDirtySub, kEnterState, kStringPose}) f.stub(s);
    for (u32 i = 0; i < 12; ++i) f.set_f32(kAnchor + 0x44 + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
    // two segments: the body 15 from the hand, the hand end 4 from it
    f.set_u32(seg(0) + 0x0, 0);
    f.set_u32(seg(0) + 0x4, seg(1));
    f.set_u32(seg(1) + 0x0, seg(0));
    f.set_u32(seg(1) + 0x4, 0);
    f.set_f32(seg(0) + 0x14, 15.0f);
    f.set_f32(seg(1) + 0x14, 4.0f);
    // Bit 0x80 marks a segment that is out on the string. The walk clears it when it takes the
    // segment in, and the checks at the end read it.
    f.set_u8(seg(0) + 0x2C, 0x80);
    f.set_u8(seg(1) + 0x2C, 0x80);
    for (u32 i = 0; i < 2; ++i) f.set_u32(seg(i) + 0x1D4, kAnchor);
    f.set_u32(kItem + 0xDDC, seg(0));
    f.set_u32(kItem + 0xDE0, seg(1));
    // The hand end is 4 away. A step of 5 covers that, so the segment is taken in and the walk
    // reaches the body; a step of 3 does not, and the hand end stays out.
    f.set_f32(kItem + 0xDD8, in ? 5.0f : 3.0f);
    f.cpu().regs.gpr[3] = kGObj;
    f.call(kPhys3);
    const auto states = f.calls_to(kEnterState);
    ASSERT_EQ(states.size(), in ? 1u : 0u);
    if (in) {
      EXPECT_EQ(states.at(0).arg(4), 1u);
      // The final position is the one kept in the fighter at +0x2230, copied after the return to
      // the hand, and not the place where the walk had left the body.
      EXPECT_EQ(std::bit_cast<f32>(rt::read32(f.cpu(), seg(0) + 0x14)), 0.25f);
      EXPECT_EQ(rt::read8(f.cpu(), seg(1) + 0x2C) & 0x80, 0);
    } else {
      EXPECT_EQ(rt::read8(f.cpu(), seg(1) + 0x2C) & 0x80, 0x80);
    }
    // The string is posed in both cases, whether or not the yo-yo went back to the hand.
    EXPECT_EQ(f.calls_to(kStringPose).size(), 1u);
  }
}

}  // namespace
}  // namespace korv::game::item_brisko_yoyo_states_test
