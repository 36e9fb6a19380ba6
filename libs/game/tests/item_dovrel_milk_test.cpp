// Dovrel's milk on the port fixture: the spawn's descriptor and the order of
// its stores, the state chosen by the facing, the bottle shown or hidden by
// the display word of the frame before, the owner's scale with the joint
// setter's assertion and dirty rule, the release with the item core's
// holder, the remove and the shared callbacks.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::item_dovrel_milk_test {
namespace {

constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kOwner = 0x80640000, kRoot = 0x80644000;
constexpr u32 kBottle = 0x80645000, kPos = 0x80650000;

constexpr u32 kGetsOff = 0x8014920C, kCommand = 0x801492F4, kForgetsMilk = 0x801492C4, kScale = 0x800869D4;
constexpr u32 kCreate = 0x80268B18, kEnterState = 0x80268E5C, kAnimOnce = 0x802694CC, kRemove = 0x8026A8EC;
constexpr u32 kTake = 0x8026AB54, kForget = 0x8026B894, kSetFlags = 0x80371D00, kClearFlags = 0x80371F00;
constexpr u32 kDirtySub = 0x803732E8, kAssert = 0x80388220;

constexpr u32 kSpawn = 0x802C8B28, kRemoveMilk = 0x802C8C34, kPickedUp = 0x802C8C74, kAnim = 0x802C8CDC;
constexpr u32 kPhys = 0x802C8F20, kColl = 0x802C8F24, kEvtUnk = 0x802C8F2C;

// Thrown by the kAssert stub to leave the guest routine at the failed check. A stub that returned
// would let the routine run on with a null joint.
struct AssertStop {};

// The stubs read the members through this, so a test sets created, gets_off, command or scale
// before a run to choose the answers.
struct DovrelMilk : ::testing::Test {
  DovrelMilk() {
    f.register_unit("vantor/it/kinds/itdovrelmilk");
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kRoot + 0x10, kBottle);
    f.set_u32(kItem + 0x518, kOwner);
    f.set_u32(kItem + 0xDD4, kOwner);
    f.stub(kCreate, [this](rt::Cpu& c) { c.regs.gpr[3] = created; });
    f.stub(kGetsOff, [this](rt::Cpu& c) { c.regs.gpr[3] = gets_off; });
    f.stub(kCommand, [this](rt::Cpu& c) { c.regs.gpr[3] = command; });
    f.stub(kScale, [this](rt::Cpu& c) { c.regs.fpr[1] = {scale, scale}; });
    f.stub(kAssert, [](rt::Cpu&) { throw AssertStop{}; });
    for (const u32 s :
         {kForgetsMilk, kEnterState, kAnimOnce, kRemove, kTake, kForget, kSetFlags, kClearFlags, kDirtySub})
      f.stub(s);
  }
  // Clears the calls at the start, so what a test reads afterwards belongs to the latest run
  // alone, even one that ended in a throw. The returned log holds the run's memory writes in
  // order. Other registers, such as r5 and f1, must be set before the call.
  mem::WriteLog run(u32 fn, u32 r3 = kGObj, u32 r4 = 0) {
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = r4;
    f.clear_calls();
    return f.call(fn);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  std::vector<u32> targets() const {
    std::vector<u32> t;
    for (const auto& c : f.calls()) t.push_back(c.target);
    return t;
  }
  u32 w(u32 a) { return rt::read32(f.cpu(), a); }

  testing::PortFixture f;
  u32 created = kGObj, gets_off = 0, command = 1;
  f64 scale = 1.0;
};

TEST_F(DovrelMilk, SpawnBuildsTheDescriptorAndClearsTheRecord) {
  // The spawn's frame is 0x80 bytes below the stack top and the descriptor begins 0x20 into it.
  // Knowing the address ahead of time lets the test put a value into the flag byte before the
  // spawn runs.
  const u32 desc = testing::kStackTop - 0x80 + 0x20;
  // The spawn must clear bit 0x80 and keep the others: 0xC3 becomes 0x43.
  f.set_u8(desc + 0x44, 0xC3);
  f.set_f32(kPos, -5.5f);
  f.set_f32(kPos + 4, 7.25f);
  // The depth is not taken from the caller. This 99.0 must come out as 0 in both position vectors.
  f.set_f32(kPos + 8, 99.0f);
  f.set_u8(kItem + 0xDCC, 0xFF);
  // Undoes the fixture's link and fills the four words with ones, so that the values checked
  // afterwards can only come from the spawn.
  f.set_u32(kItem + 0xDD4, 0);
  for (const u32 o : {0xDACu, 0xDB0u, 0xDB4u, 0xDB8u}) f.set_u32(kItem + o, 0xFFFFFFFF);
  u32 seen = 0, kind = 0, flag = 0, owner_again = 0, pos[3], start[3];
  f32 facing = 0;
  // Reads the descriptor while the call is in progress, because it lives in the spawn's stack
  // frame and has no fixed content once that frame is gone.
  f.stub(kCreate, [&](rt::Cpu& c) {
    const u32 a = seen = c.regs.gpr[3];
    kind = rt::read32(c, a + 8);
    flag = rt::read8(c, a + 0x44);
    owner_again = rt::read32(c, a + 4);
    for (u32 k = 0; k < 3; ++k) {
      pos[k] = rt::read32(c, a + 0x20 + 4 * k);
      start[k] = rt::read32(c, a + 0x14 + 4 * k);
    }
    facing = std::bit_cast<f32>(rt::read32(c, a + 0x38));
    c.regs.gpr[3] = kGObj;
  });
  // The top bit is set to show that all 32 bits of r5 reach kTake unchanged.
  f.cpu().regs.gpr[5] = 0x8000001F;
  f.cpu().regs.fpr[1] = {-1.0, -1.0};
  const auto log = run(kSpawn, kOwner, kPos);
  EXPECT_EQ(r3(), kGObj);
  EXPECT_EQ(seen, desc);
  EXPECT_EQ(kind, 123u);
  EXPECT_EQ(flag, 0x43u);
  EXPECT_EQ(owner_again, kOwner);
  const u32 want[] = {std::bit_cast<u32>(-5.5f), std::bit_cast<u32>(7.25f), 0};
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_EQ(pos[k], want[k]);
    EXPECT_EQ(start[k], want[k]);
  }
  EXPECT_EQ(facing, -1.0f);
  // Picks the stores to the four words out of the log. They must run downwards, from 0xDB8 to
  // 0xDAC, which the final memory alone could not show.
  std::vector<u32> order;
  for (const auto& e : log)
    if (e.addr >= kItem + 0xDAC && e.addr <= kItem + 0xDB8) order.push_back(e.addr - kItem);
  EXPECT_EQ(order, (std::vector<u32>{0xDB8, 0xDB4, 0xDB0, 0xDAC}));
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCC), 0xEFu);
  EXPECT_EQ(w(kItem + 0xDD4), kOwner);
  EXPECT_EQ(targets(), (std::vector<u32>{kCreate, kTake}));
  const auto take = f.calls_to(kTake).at(0);
  EXPECT_EQ(take.arg(3), kGObj);
  EXPECT_EQ(take.arg(4), kOwner);
  EXPECT_EQ(take.arg(5), 0x8000001Fu);
}

TEST_F(DovrelMilk, SpawnWithoutOwnerOrItem) {
  run(kSpawn, 0, kPos);
  EXPECT_EQ(r3(), 0u);
  EXPECT_TRUE(targets().empty());
  // When creation fails, the spawn returns 0 and must not go on to kTake or touch a record.
  created = 0;
  run(kSpawn, kOwner, kPos);
  EXPECT_EQ(r3(), 0u);
  EXPECT_EQ(targets(), std::vector<u32>{kCreate});
}

TEST_F(DovrelMilk, PickedUpStateByTheFacing) {
  const struct {
    f32 facing;
    u32 state;
  } cases[] = {{1.0f, 0}, {-1.0f, 1}, {0.99999994f, 1}, {std::numeric_limits<f32>::quiet_NaN(), 1}, {0.0f, 1}};
  // The state for facing right from the first site, the other from the second.
  plant_calls(f, kPickedUp, {kEnterState, kEnterState, kAnimOnce});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.facing);
    f.set_f32(kItem + 0x2C, c.facing);
    run(kPickedUp);
    EXPECT_EQ(targets(), (std::vector<u32>{kEnterState, kAnimOnce}));
    const auto e = f.calls_to(kEnterState).at(0);
    EXPECT_EQ(e.arg(3), kGObj);
    EXPECT_EQ(e.arg(4), c.state);
    EXPECT_EQ(e.arg(5), 2u);
    // Planted call sites are four bytes apart and lr is the address after the call, so the first
    // site returns to + 4 and the second to + 8. This tells which branch made the call, not just
    // which state it passed.
    EXPECT_EQ(e.lr, kPickedUp + (c.state == 0 ? 4 : 8));
    EXPECT_EQ(f.calls_to(kAnimOnce).at(0).arg(3), kGObj);
  }
}

TEST_F(DovrelMilk, AnimationShowsByTheLastWordAndTakesTheOwnersScale) {
  const struct {
    u32 shown_word;
    u32 flags;
    bool dirty;
  } cases[] = {{1, 0x0, true},          {0, 0x40, false},       {2, 0x00800040, true},
               {0x80000001, 0x0, true}, {1, 0x02000000, false}, {0x101, 0x00800000, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown_word);
    SCOPED_TRACE(c.flags);
    f.set_u32(kItem + 0xDAC, c.shown_word);
    f.set_u32(kBottle + 0x14, c.flags);
    // Differs from every word in the table, so the value stored at the end can be told from the
    // one the display step used.
    command = 0x80000002;
    scale = 1.2;
    run(kAnim);
    EXPECT_EQ(r3(), 0u);
    const u32 flag_call = c.shown_word == 1 ? kClearFlags : kSetFlags;
    // The flag call comes before kCommand, which is why the bottle follows the word of the frame
    // before.
    std::vector<u32> want{flag_call, kGetsOff, kCommand, kScale};
    if (c.dirty) want.push_back(kDirtySub);
    EXPECT_EQ(targets(), want);
    EXPECT_EQ(f.calls_to(flag_call).at(0).arg(3), kBottle);
    EXPECT_EQ(f.calls_to(flag_call).at(0).arg(4), 0x10u);
    EXPECT_EQ(f.calls_to(kGetsOff).at(0).arg(3), kOwner);
    EXPECT_EQ(f.calls_to(kCommand).at(0).arg(3), kOwner);
    EXPECT_EQ(f.calls_to(kScale).at(0).arg(3), kOwner);
    EXPECT_EQ(w(kItem + 0xDAC), 0x80000002u);
    // The double 1.2 is rounded to single and written to all three axes of the bottle. The root
    // joint's scale must stay untouched.
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(w(kBottle + 0x2C + 4 * k), std::bit_cast<u32>(1.2f));
    EXPECT_EQ(w(kRoot + 0x2C), 0u);
    if (c.dirty) {
      EXPECT_EQ(f.calls_to(kDirtySub).at(0).arg(3), kBottle);
    }
  }
}

TEST_F(DovrelMilk, AnimationScaleVectorIsWrittenZYX) {
  const auto log = run(kAnim);
  // The animation's frame is 0x50 bytes and the vector begins at 0x30 in it. The stores go to z,
  // then y, then x, at offsets 8, 4 and 0.
  const u32 vec = testing::kStackTop - 0x50 + 0x30;
  std::vector<u32> order;
  for (const auto& e : log)
    if (e.addr >= vec && e.addr < vec + 12) order.push_back(e.addr - vec);
  EXPECT_EQ(order, (std::vector<u32>{8, 4, 0}));
}

TEST_F(DovrelMilk, AnimationWithoutBottleIsTheJointAssertion) {
  // The list follows the order of the call sites in the routine, because the position in it fixes
  // the return address: kAssert is first at the sixth place, hence lr at + 24 below.
  plant_calls(f, kAnim, {kClearFlags, kSetFlags, kGetsOff, kCommand, kScale, kAssert, kAssert, kDirtySub});
  for (const u32 root : {kRoot, 0u}) {  // no child, or no root joint at all
    SCOPED_TRACE(root);
    f.set_u32(kGObj + 0x28, root);
    f.set_u32(kRoot + 0x10, 0);
    EXPECT_THROW(run(kAnim), AssertStop);
    // The call is recorded before the stub throws. The missing dirty call then shows that nothing
    // after the check was run.
    const auto stops = f.calls_to(kAssert);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].arg(3), 0x804D55A0u);
    EXPECT_EQ(stops[0].arg(4), 760u);
    EXPECT_EQ(stops[0].arg(5), 0x804D55A8u);
    EXPECT_EQ(stops[0].lr, kAnim + 24);  // the joint check, the first of the scale's two sites
    EXPECT_TRUE(f.calls_to(kDirtySub).empty());
  }
}

TEST_F(DovrelMilk, ReleaseTellsTheOwnerOnlyWhenTheItemCoreHoldsItForIt) {
  const struct {
    u32 kept, holder, gets_off;
    bool released, told;
  } cases[] = {{kOwner, kOwner, 1, true, true},   {kOwner, 0x80700000, 1, true, false}, {kOwner, 0, 1, true, false},
               {kOwner, kOwner, 0, false, false}, {kOwner, kOwner, 2, false, false},    {0, kOwner, 0, true, false}};
  // The release stands in the code once for each step that ends in it, in
  // step order: after the owner test (where the owner is 0, so it never
  // tells it) and after the owner's answer. Only the second tells the owner.
  plant_calls(
      f, kAnim,
      {kClearFlags, kSetFlags, kForgetsMilk, kGetsOff, kForgetsMilk, kCommand, kScale, kAssert, kAssert, kDirtySub});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kept);
    SCOPED_TRACE(c.holder);
    SCOPED_TRACE(c.gets_off);
    f.set_u32(kItem + 0xDD4, c.kept);
    f.set_u32(kItem + 0x518, c.holder);
    gets_off = c.gets_off;
    const auto log = run(kAnim);
    EXPECT_EQ(r3(), c.released ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kForgetsMilk).size(), c.told ? 1u : 0u);
    if (c.told) {
      EXPECT_EQ(f.calls_to(kForgetsMilk).at(0).arg(3), kOwner);
      // The fifth planted site returns to + 20, so the telling comes from the release after the
      // owner's answer and not from the one after the owner test.
      EXPECT_EQ(f.calls_to(kForgetsMilk).at(0).lr, kAnim + 20);
    }
    // A milk that is kept must still have its link, and the checks after this hold only for a
    // release.
    if (!c.released) {
      EXPECT_EQ(w(kItem + 0xDD4), c.kept);
      continue;
    }
    EXPECT_EQ(w(kItem + 0xDD4), 0u);
    EXPECT_EQ(w(kItem + 0x518), 0u);
    EXPECT_TRUE(f.calls_to(kCommand).empty());
    // both fields written twice, owner first
    std::vector<u32> order;
    for (const auto& e : log)
      if (e.addr == kItem + 0xDD4 || e.addr == kItem + 0x518) order.push_back(e.addr - kItem);
    // Final values of zero would look the same after one pass, so the order is taken from the
    // write log.
    EXPECT_EQ(order, (std::vector<u32>{0xDD4, 0x518, 0xDD4, 0x518}));
    if (c.kept == 0) {
      EXPECT_TRUE(f.calls_to(kGetsOff).empty());
    }
  }
}

TEST_F(DovrelMilk, RemoveAndSharedCallbacks) {
  run(kRemoveMilk);
  EXPECT_EQ(targets(), std::vector<u32>{kRemove});
  EXPECT_EQ(f.calls_to(kRemove).at(0).arg(3), kGObj);
  EXPECT_EQ(w(kItem + 0xDD4), 0u);
  EXPECT_EQ(w(kItem + 0x518), 0u);
  // Both a null object and an object without an item must be ignored, with no call made.
  run(kRemoveMilk, 0);
  EXPECT_TRUE(targets().empty());
  f.set_u32(kGObj + 0x2C, 0);
  run(kRemoveMilk);
  EXPECT_TRUE(targets().empty());
  f.set_u32(kGObj + 0x2C, kItem);

  // An empty write log shows that the physics callback stores nothing at all.
  EXPECT_TRUE(run(kPhys).empty());
  EXPECT_TRUE(targets().empty());
  // run puts the object's address in r3, so the 0 read back must come from the callback itself.
  run(kColl);
  EXPECT_EQ(r3(), 0u);
  run(kEvtUnk, kGObj, 0x80ABCDEF);
  EXPECT_EQ(targets(), std::vector<u32>{kForget});
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), 0x80ABCDEFu);
}

}  // namespace
}  // namespace korv::game::item_dovrel_milk_test
