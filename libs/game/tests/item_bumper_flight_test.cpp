// The spinning bumper's life on the port fixture: the stage spawn with its
// descriptor, the spawn callback, the throw's flight count from the thrower
// (with the fighter library's own action-state test), the flight's count,
// damping and stage bounces, the settle, the active update's drift damping,
// cooldown and lifetime, the stage bumper's anchoring, and the small state
// callbacks with the arguments they hand on.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "item_bumper_fixture.h"
#include "item_smoke.h"
#include "rt/hooks.h"

namespace korv::game::item_bumper {
namespace flight_test {
namespace {

constexpr u32 kFrame78 = testing::kStackTop - 0x78;

struct BumperStageSpawn : BumperFixture {
  BumperStageSpawn() {
    f.stub(kJointPos, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[5], bits(7.0f));
      rt::write32(c, c.regs.gpr[5] + 4, bits(-2.0f));
      rt::write32(c, c.regs.gpr[5] + 8, bits(0.5f));
    });
    f.stub(kCreate, [this](rt::Cpu& c) {
      desc.clear();
      for (u32 i = 0; i < 0x4C; ++i) desc.push_back(rt::read8(c, c.regs.gpr[3] + i));
      c.regs.gpr[3] = created;
    });
    // The frame's bytes start as a pattern, so that a field left alone shows.
    for (u32 a = testing::kStackTop - 0x100; a < testing::kStackTop; a += 4) f.set_u32(a, 0xA5A5A5A5);
  }
  // Joins four bytes with the highest first, the byte order of the emulated memory. The offset
  // must leave four bytes inside the copy, so 0x48 is the last one allowed.
  u32 desc_word(u32 off) const {
    return u32(desc[off]) << 24 | u32(desc[off + 1]) << 16 | u32(desc[off + 2]) << 8 | desc[off + 3];
  }
  std::vector<u8> desc;
  // Zero plays a failed creation, after which the spawn must answer zero and call nothing more.
  u32 created = 0;
};

TEST_F(BumperStageSpawn, AJointOfZeroSpawnsNothing) {
  EXPECT_EQ(run(kSpawn, 0), 0u);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_TRUE(stores_outside_stack().empty());
}

TEST_F(BumperStageSpawn, TheDescriptorHoldsTheJointsPositionAndNothingMore) {
  created = 0;
  EXPECT_EQ(run(kSpawn, kStageJoint), 0u);
  ASSERT_EQ(targets(), (std::vector<u32>{kJointPos, kCreate}));
  const std::vector<testing::StubCall>& calls = f.calls();
  EXPECT_EQ(calls[0].arg(3), kStageJoint);
  EXPECT_EQ(calls[0].arg(4), 0u);
  EXPECT_EQ(calls[0].arg(5), kFrame78 + 0x10);
  EXPECT_EQ(calls[0].sp, kFrame78);
  EXPECT_EQ(calls[1].arg(3), kFrame78 + 0x1C);
  ASSERT_EQ(desc.size(), 0x4Cu);
  const u32 untouched = 0xA5A5A5A5;
  // Two fields are written only in part. At 0x3C a halfword of zero leaves the lower A5A5
  // standing, and at 0x44 only the top bit is cleared, which turns A5 into 25. Words that still
  // hold the whole pattern were never stored.
  const std::vector<std::pair<u32, u32>> fields = {
      {0x00, 0},          {0x04, 0},           {0x08, 20},         {0x0C, untouched},  {0x10, untouched},
      {0x14, bits(7.0f)}, {0x18, bits(-2.0f)}, {0x1C, bits(0.5f)}, {0x20, bits(7.0f)}, {0x24, bits(-2.0f)},
      {0x28, bits(0.5f)}, {0x2C, 0},           {0x30, 0},          {0x34, 0},          {0x38, bits(1.0f)},
      {0x3C, 0x0000A5A5}, {0x40, 0},           {0x44, 0x25A5A5A5}, {0x48, untouched}};
  for (const auto& [off, value] : fields) EXPECT_EQ(desc_word(off), value) << std::hex << off;
  // The second position is copied from the first, and the velocity from z.
  std::vector<u32> order;
  const u32 d = kFrame78 + 0x1C;
  for (const mem::WriteLogEntry& w : log) {
    if (w.addr < d || w.addr >= d + 0x48) continue;
    const u32 field = w.addr - d;
    // Folds the three words of each position into one group, so the check covers the order of the
    // fields but not the order of the words within a copy.
    const u32 group = field >= 0x20 && field < 0x2C ? 0x20 : field >= 0x14 && field < 0x20 ? 0x14 : field;
    if (order.empty() || order.back() != group) order.push_back(group);
  }
  EXPECT_EQ(order, (std::vector<u32>{0x08, 0x20, 0x14, 0x38, 0x3C, 0x34, 0x30, 0x2C, 0x00, 0x04, 0x44, 0x40}));
  EXPECT_TRUE(stores_outside_stack().empty());
}

TEST_F(BumperStageSpawn, ANewBumperIsMarkedStageFixedAndSettled) {
  created = kNewGObj;
  // Starts the flag byte at zero, so that the 0x40 read later is the one bit that settling sets.
  f.set_u32(kNewItem + 0xDD1, 0);
  EXPECT_EQ(run(kSpawn, kStageJoint), kNewGObj);
  EXPECT_EQ(word(kNewItem + 0xDE8), 1u);
  EXPECT_EQ(word(kNewItem + 0xDEC), kStageJoint);
  EXPECT_EQ(word(kNewItem + 0xDD8), 1u);
  EXPECT_EQ(single(kNewItem + 0xD44), 613.0f);
  EXPECT_EQ(byte(kNewItem + 0xDD1), 0x40);
  // The unfix call appears only for a bumper whose fixed word is set, so finding it here shows
  // that the spawn marks the bumper before it settles it.
  ASSERT_EQ(targets(),
            (std::vector<u32>{kJointPos, kCreate, kFix, kAllHitboxesOff, kUnfix, kClearHoldFlag, kHurt, kEnterState}));
  for (std::size_t i = 2; i < f.calls().size(); ++i) EXPECT_EQ(f.calls()[i].arg(3), kNewGObj);
  EXPECT_EQ(f.calls().back().arg(4), 5u);
  EXPECT_EQ(f.calls().back().arg(5), 0x12u);
  // Nothing is written to the item the spawn was not handed.
  for (const u32 a : stores_outside_stack()) EXPECT_TRUE(a >= kNewItem && a < kNewItem + 0xFCC) << std::hex << a;
}

using BumperLife = BumperFixture;

TEST_F(BumperLife, SpawnedClearsTheKindVariablesThenFalls) {
  // Seven words from 0xDD4 to 0xDEC, filled with ones so that any word the callback leaves out
  // would show.
  for (u32 off = 0xDD4; off <= 0xDEC; off += 4) f.set_u32(kItem + off, 0xFFFFFFFF);
  std::vector<u32> seen;
  f.stub(kNoHurt, [&](rt::Cpu&) {
    for (u32 off = 0xDD4; off <= 0xDEC; off += 4) seen.push_back(word(kItem + off));
  });
  run(kSpawned);
  EXPECT_EQ(seen, std::vector<u32>(7, 0u));  // cleared before the item core's call
  ASSERT_EQ(targets(), (std::vector<u32>{kNoHurt, kEnterState}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[0].sp, testing::kStackTop - 0x20);
  EXPECT_EQ(f.calls()[1].arg(3), kGObj);
  EXPECT_EQ(f.calls()[1].arg(4), 1u);
  EXPECT_EQ(f.calls()[1].arg(5), 2u);
  // Eight bytes deeper than the call before it: the state is entered through the small function
  // for falling, which has a frame of its own.
  EXPECT_EQ(f.calls()[1].sp, testing::kStackTop - 0x20 - 8);
}

TEST_F(BumperLife, ThrownOrDroppedTheFlightComesFromTheThrower) {
  struct Case {
    const char* what;
    u32 owner, high;
    u32 flight_after;
  };
  // The last row answers yes to the action question but has no owner. The count of -7 must then
  // stay, because the question is never asked.
  const Case cases[] = {
      {"ordinary thrower", kFighter, 0, 41},
      {"thrower in a high action state", kFighter, 1, 57},
      {"any non-zero answer", kFighter, 0x100, 57},
      {"no owner keeps the count", 0, 1, 0xFFFFFFF9},
  };
  for (const u32 entry : {kThrown, kDropped})
    for (const Case& k : cases) {
      SCOPED_TRACE(entry);
      SCOPED_TRACE(k.what);
      f.stub(kHighAction, [&](rt::Cpu& c) { c.regs.gpr[3] = k.high; });
      f.set_u32(kItem + 0x518, k.owner);
      f.set_u32(kFlight, 0xFFFFFFF9);
      run(entry);
      EXPECT_EQ(word(kFlight), k.flight_after);
      std::vector<u32> expected{kClearHoldFlag, kEnterState};
      if (k.owner != 0) expected.insert(expected.begin(), kHighAction);
      ASSERT_EQ(targets(), expected);
      // A drop runs the throw's code from a small frame of its own, so every call sits 8 bytes
      // lower than in a throw.
      const u32 sp = testing::kStackTop - 0x20 - (entry == kDropped ? 8 : 0);
      if (k.owner != 0) {
        EXPECT_EQ(f.calls()[0].arg(3), kFighter);
      }
      for (const testing::StubCall& c : f.calls()) EXPECT_EQ(c.sp, sp);
      const testing::StubCall& state = f.calls().back();
      EXPECT_EQ(state.arg(3), kGObj);
      EXPECT_EQ(state.arg(4), 3u);
      EXPECT_EQ(state.arg(5), 6u);
      EXPECT_EQ(f.calls_to(kClearHoldFlag)[0].arg(3), kGObj);
    }
}

TEST_F(BumperLife, TheThrowReadsTheThrowersSignedActionStateThroughTheFighterLibrary) {
  constexpr u32 kFighterRecord = 0x80690000;
  f.register_unit("vantor/ft/ftlib");
  rt::remove_hooks(f.cpu(), kHighAction);
  f.set_u32(kFighter + 0x2C, kFighterRecord);
  f.set_u32(kItem + 0x518, kFighter);
  struct Case {
    u32 action;
    u32 flight;
  };
  // The limit is 108, compared as a signed number. 0x8000006C has 108 in its low bits but is
  // negative, so it counts as an ordinary action and gives 41 frames.
  const Case cases[] = {{108, 57}, {107, 41}, {0xFFFFFFFF, 41}, {0x80000000, 41}, {0x8000006C, 41}, {0x7FFFFFFF, 57}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.action);
    f.set_u32(kFighterRecord + 0x10, k.action);
    run(kThrown);
    EXPECT_EQ(word(kFlight), k.flight);
  }
}

TEST_F(BumperLife, FlightCountsDownAndSettlesBelowOne) {
  struct Case {
    u32 before, after;
    bool settles;
  };
  // The test is made on the count after the decrement, as a signed number. 1 becomes 0 and
  // settles. 0x80000000 wraps to the largest positive number and does not.
  const Case cases[] = {{2, 1, false},
                        {1, 0, true},
                        {0, 0xFFFFFFFF, true},
                        {0x80000000, 0x7FFFFFFF, false},
                        {0x80000001, 0x80000000, true},
                        {41, 40, false}};
  // The garbage answer shows that the animation callback returns its own zero even when the settle
  // ran. It also keeps the settle's own calls out of the list.
  f.stub(kSettle, [](rt::Cpu& c) { c.regs.gpr[3] = 0x5A5A5A5A; });
  for (const Case& k : cases) {
    SCOPED_TRACE(k.before);
    f.set_u32(kFlight, k.before);
    EXPECT_EQ(run(kInflightAnim), 0u);
    EXPECT_EQ(word(kFlight), k.after);
    ASSERT_EQ(f.calls().size(), k.settles ? 1u : 0u);
    if (k.settles) {
      EXPECT_EQ(f.calls()[0].target, kSettle);
      EXPECT_EQ(f.calls()[0].arg(3), kGObj);
      EXPECT_EQ(f.calls()[0].sp, testing::kStackTop - 8);
    }
  }
}

TEST_F(BumperLife, FlightPhysicsDampsTheLastTenFramesAfterGravity) {
  // Gravity changes the vertical speed; the damping reads it afterwards.
  f.stub(kGravity, [](rt::Cpu& c) { rt::write32(c, kVy, bits(1.5f)); });
  // The factor is n / (1 + n) with n first rounded to single: 10 gives 10/11 and 1 gives one half.
  // Each step rounds to single, so the helper uses the same operations in the same order as the
  // port.
  const auto damped = [](u32 v, i32 n) {
    const f64 nf = f64(f32(n));
    return narrow(ppc::fmuls(wide(v), ppc::fdivs(nf, ppc::fadds(1.0, nf))));
  };
  struct Case {
    i32 flight;
    u32 vx;
    bool scaled;
  };
  // There is no lower limit, so zero and negative counts are damped too. At 0 the factor is 0 and
  // the speed keeps only its sign. At -1 the divisor is 0 and the speed becomes infinite.
  // -16777217 does not fit a single and counts as -16777216.
  const Case cases[] = {{10, bits(2.0f), true},      {1, bits(2.0f), true},       {0, bits(2.0f), true},
                        {0, bits(-2.0f), true},      {-1, bits(2.0f), true},      {11, bits(2.0f), false},
                        {7, bits(-3.3f), true},      {INT_MIN, bits(2.0f), true}, {-16777217, bits(2.0f), true},
                        {INT_MAX, bits(2.0f), false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.flight);
    f.set_u32(kFlight, u32(k.flight));
    f.set_u32(kVx, k.vx);
    f.set_f32(kVy, 9.0f);
    f.set_f32(kVz, 3.0f);
    run(kInflightPhys);
    EXPECT_EQ(word(kVx), k.scaled ? damped(k.vx, k.flight) : k.vx);
    EXPECT_EQ(word(kVy), k.scaled ? damped(bits(1.5f), k.flight) : bits(1.5f));
    EXPECT_EQ(single(kVz), 3.0f);
    ASSERT_EQ(targets(), (std::vector<u32>{kGravity, kSpinRate}));
    const testing::StubCall& g = f.calls()[0];
    EXPECT_EQ(g.arg(3), kGObj);
    EXPECT_EQ(g.farg(1), f64(0.0875f));
    EXPECT_EQ(g.farg(2), -2.5);
    EXPECT_EQ(g.sp, testing::kStackTop - 0x38);
    const testing::StubCall& s = f.calls()[1];
    EXPECT_EQ(s.arg(3), kGObj);
    EXPECT_EQ(s.farg(1), f64(0.3f));
  }
  // The edge values as numbers.
  EXPECT_EQ(damped(bits(2.0f), 10), narrow(ppc::fmuls(2.0, ppc::fdivs(10.0, 11.0))));
  EXPECT_EQ(damped(bits(2.0f), 1), bits(1.0f));
  EXPECT_EQ(damped(bits(-2.0f), 0), 0x80000000u);
  EXPECT_EQ(damped(bits(2.0f), -1), bits(-std::numeric_limits<f32>::infinity()));
}

TEST_F(BumperLife, FlightCollisionScalesBySetBitsAndYByAllThreeFactors) {
  const f64 w = 0.625, fl = 0.375;
  // Each group of bits scales x by its own factor, and the groups add up: 0xD gives 2 * -0.625 *
  // 0.375 = -0.46875. The factors are applied in the port's order because every product is
  // rounded.
  const auto x_after = [&](u32 mask) {
    f64 x = 2.0;
    if (mask & 0xC) x = ppc::fmuls(x, -w);
    if (mask & 0x2) x = ppc::fmuls(x, w);
    if (mask & 0x1) x = ppc::fmuls(x, fl);
    return narrow(x);
  };
  struct Case {
    u32 mask;
    bool contact;
  };
  // Only the low byte decides whether there was a contact. 0x10 is one, though it has no factor
  // for x: x stays at 2 while y is still scaled.
  const Case cases[] = {{0, false},   {0x100, false}, {0x80000000, false}, {1, true},   {2, true},
                        {4, true},    {8, true},      {0xC, true},         {0xD, true}, {0xF, true},
                        {0x10, true}, {0x101, true},  {0xFFFFFFFF, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mask);
    f.stub(kContacts, [&](rt::Cpu& c) { c.regs.gpr[3] = k.mask; });
    f.set_f32(kVx, 2.0f);
    f.set_f32(kVy, -1.1f);
    EXPECT_EQ(run(kInflightColl), 0u);
    // All three factors apply to y whichever bits are set. From -1.1 it goes to about -0.6875,
    // then 0.4297, then -0.1611.
    const f64 y = ppc::fmuls(ppc::fmuls(ppc::fmuls(f64(-1.1f), w), -w), -fl);
    EXPECT_EQ(word(kVx), k.contact ? x_after(k.mask & 0xFF) : bits(2.0f));
    EXPECT_EQ(word(kVy), k.contact ? narrow(y) : bits(-1.1f));
    ASSERT_EQ(targets(), (std::vector<u32>{kContacts}));
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(f.calls()[0].sp, testing::kStackTop - 0x18);
  }
  EXPECT_EQ(x_after(0xD), narrow(ppc::fmuls(ppc::fmuls(2.0, -w), fl)));
}

TEST_F(BumperLife, TheFlightBouncesOnTheLowByteOfTheItemCoresContactMask) {
  // The item core's own step hands on the driver's floor answer as it is:
  // a floor answer without a bit in its low byte is no contact here.
  f.register_unit("vantor/it/itgroundcoll");
  rt::remove_hooks(f.cpu(), kContacts);
  item_smoke::plant(f, kContacts, {0x80276214, 0x800471F8, 0x80276308, 0x802763E0});
  u32 driver = 0;
  f.stub(0x80276214);
  f.stub(0x800471F8, [&](rt::Cpu& c) { c.regs.gpr[3] = driver; });
  // These two answer zero, so the mask the bumper sees comes from the driver's answer alone.
  f.stub(0x80276308, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(0x802763E0, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  for (const auto& [answer, bounced] : {std::pair{0x100u, false}, std::pair{0x101u, true}, std::pair{1u, true}}) {
    SCOPED_TRACE(answer);
    driver = answer;
    f.set_f32(kVx, 2.0f);
    f.set_f32(kVy, -1.0f);
    EXPECT_EQ(run(kInflightColl), 0u);
    // Bit 0 brings in the floor factor alone, 2 * 0.375 = 0.75.
    EXPECT_EQ(single(kVx), bounced ? 0.75f : 2.0f);
    EXPECT_EQ(word(kVy),
              bounced ? narrow(ppc::fmuls(ppc::fmuls(ppc::fmuls(-1.0, 0.625), -0.625), -0.375)) : bits(-1.0f));
  }
}

TEST_F(BumperLife, SettleStopsMarksAndStartsTheLifetime) {
  struct Case {
    const char* what;
    u32 fixed, lifetime;
    f32 timer;
  };
  // The lifetime is a signed whole number turned into a single, so 16777217 rounds to the even
  // neighbour 16777216 and the largest number rounds up to 2147483648.
  const Case cases[] = {
      {"free", 0, 613, 613.0f},
      {"stage-fixed", 1, 613, 613.0f},
      {"fixed by a high bit", 0x80000000u, 613, 613.0f},
      {"negative lifetime", 0, 0xFFFFFFFB, -5.0f},
      {"rounded to even", 0, 16777217, 16777216.0f},
      {"the largest", 0, 0x7FFFFFFF, 2147483648.0f},
      {"the smallest", 0, 0x80000000u, -2147483648.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kAttrs + 0x08, k.lifetime);
    f.set_u32(kFixed, k.fixed);
    f.set_u32(kItem + 0xD5C, 0x55);
    f.set_f32(kVx, 2.0f);
    f.set_f32(kVy, -1.0f);
    f.set_f32(kVz, 3.0f);
    f.set_u8(kItem + 0xDD0, 0x12);
    // Bits are already set here so that the flag must be added, not stored over them: 0x81 with
    // 0x40 makes 0xC1. The bytes on either side catch a wider store.
    f.set_u8(kItem + 0xDD1, 0x81);
    f.set_u8(kItem + 0xDD2, 0x34);
    f.set_u32(kPlaced, 0);
    f.set_f32(kLife, 99.0f);
    std::vector<u32> timer_seen;
    // Each callee notes the timer as it finds it, which fixes the moment the lifetime is started
    // among the calls.
    for (const u32 callee : {kFix, kAllHitboxesOff, kUnfix, kClearHoldFlag, kHurt})
      f.stub(callee, [&](rt::Cpu&) { timer_seen.push_back(word(kLife)); });
    run(kSettle);
    EXPECT_EQ(word(kItem + 0xD5C), 0u);
    EXPECT_EQ(word(kVx), 0u);
    EXPECT_EQ(word(kVy), 0u);
    EXPECT_EQ(single(kVz), 3.0f);
    EXPECT_EQ(byte(kItem + 0xDD0), 0x12);
    EXPECT_EQ(byte(kItem + 0xDD1), 0xC1);
    EXPECT_EQ(byte(kItem + 0xDD2), 0x34);
    EXPECT_EQ(word(kPlaced), 1u);
    EXPECT_EQ(single(kLife), k.timer);
    std::vector<u32> expected{kFix, kAllHitboxesOff, kClearHoldFlag, kHurt, kEnterState};
    // The unfix call depends on any bit of the fixed word and comes third, after the hitboxes are
    // turned off and before the hold flag is cleared.
    if (k.fixed != 0) expected.insert(expected.begin() + 2, kUnfix);
    ASSERT_EQ(targets(), expected);
    const std::vector<testing::StubCall>& calls = f.calls();
    for (std::size_t i = 0; i + 1 < calls.size(); ++i) {
      EXPECT_EQ(calls[i].arg(3), kGObj);
      EXPECT_EQ(calls[i].sp, testing::kStackTop - 0x28);
    }
    EXPECT_EQ(calls.back().arg(3), kGObj);
    EXPECT_EQ(calls.back().arg(4), 5u);
    EXPECT_EQ(calls.back().arg(5), 0x12u);
    EXPECT_EQ(calls.back().sp, testing::kStackTop - 0x28 - 8);
    // The timer is set between the hitboxes and the item core's settle calls.
    const u32 old_timer = bits(99.0f), new_timer = bits(k.timer);
    std::vector<u32> expected_seen{old_timer, old_timer, new_timer, new_timer};
    if (k.fixed != 0) expected_seen.insert(expected_seen.begin() + 2, old_timer);
    EXPECT_EQ(timer_seen, expected_seen);
    // The stores before the first call, in order: a byte for the flag.
    const std::vector<u32> stores = stores_outside_stack();
    ASSERT_GE(stores.size(), 5u);
    EXPECT_EQ(std::vector<u32>(stores.begin(), stores.begin() + 5),
              (std::vector<u32>{kItem + 0xD5C, kVx, kVy, kItem + 0xDD1, kPlaced}));
    for (const mem::WriteLogEntry& w : log)
      if (w.addr == kItem + 0xDD1) {
        EXPECT_EQ(w.data.size(), 1u);
      }
  }
}

struct BumperActiveUpdate : BumperFixture {
  BumperActiveUpdate() {
    // Keeps the speed as the spin update saw it, since the damping overwrites it later in the same
    // run.
    f.stub(kUpdateSpin, [this](rt::Cpu&) { vx_at_spin = word(kVx); });
  }
  u32 vx_at_spin = 0;
};

TEST_F(BumperActiveUpdate, DriftIsDampedOrStopped) {
  const f64 k09 = wide(0x3F666666);
  const f32 hundredth = std::bit_cast<f32>(0x3C23D70Au);
  const f32 inf = std::numeric_limits<f32>::infinity();
  struct Case {
    const char* what;
    u32 v, after;
  };
  // A speed of a hundredth or more in size is multiplied by 0.9, and anything smaller becomes +0.
  // The limit itself still counts as moving. A NaN fails the comparison and so is stopped, while
  // an infinity passes it and stays.
  const Case cases[] = {
      {"one", bits(1.0f), narrow(ppc::fmuls(1.0, k09))},
      {"a hundredth", bits(hundredth), narrow(ppc::fmuls(hundredth, k09))},
      {"minus a hundredth", bits(-hundredth), narrow(ppc::fmuls(-hundredth, k09))},
      {"just below a hundredth", bits(std::nextafter(hundredth, 0.0f)), 0},
      {"small and negative stops at +0", bits(-0.005f), 0},
      {"-0 becomes +0", 0x80000000u, 0},
      {"NaN stops", kNaNA, 0},
      {"infinity stays", bits(-inf), bits(-inf)},
      {"rounded product", bits(-3.3f), narrow(ppc::fmuls(-3.3f, k09))},
  };
  // A stage-fixed bumper does not count its lifetime, so the result stays 0 and no flicker joins
  // the calls.
  f.set_u32(kFixed, 1);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kVx, k.v);
    f.set_u32(kVy, k.v);
    // Far below the limit, yet it must stay as it is, because z is not part of the drift.
    f.set_f32(kVz, 0.001f);
    EXPECT_EQ(run(kUpdateActive), 0u);
    EXPECT_EQ(word(kVx), k.after);
    EXPECT_EQ(word(kVy), k.after);
    EXPECT_EQ(single(kVz), 0.001f);
    EXPECT_EQ(vx_at_spin, k.v);  // the spin is updated first
    ASSERT_FALSE(f.calls().empty());
    EXPECT_EQ(f.calls()[0].target, kUpdateSpin);
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(f.calls()[0].sp, testing::kStackTop - 0x30);
  }
}

TEST_F(BumperActiveUpdate, TheCooldownTurnsTheFirstTwoHitboxesBackOnWhenItReachesZero) {
  struct Case {
    u32 before, after;
    bool back_on;
  };
  // The count runs only while it is positive. Zero and negative words stay as they are, so the
  // hitboxes come back once, on the step from 1 to 0, and not again on later frames.
  const Case cases[] = {{1, 0, true},
                        {2, 1, false},
                        {0, 0, false},
                        {0xFFFFFFFF, 0xFFFFFFFF, false},
                        {0x80000000, 0x80000000, false},
                        {0x7FFFFFFF, 0x7FFFFFFE, false}};
  f.set_u32(kFixed, 1);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.before);
    f.set_u32(kCooldown, k.before);
    run(kUpdateActive);
    EXPECT_EQ(word(kCooldown), k.after);
    std::vector<u32> expected{kUpdateSpin};
    // Both hitboxes are turned on before their lists of earlier hits are forgotten, and the bumper
    // is made hurtable last.
    if (k.back_on) expected.insert(expected.end(), {kHitboxOn, kHitboxOn, kForgetHits, kForgetHits, kHurt});
    ASSERT_EQ(targets(), expected);
    if (k.back_on) {
      const std::vector<testing::StubCall>& calls = f.calls();
      EXPECT_EQ(calls[1].arg(3), kGObj);
      EXPECT_EQ(calls[1].arg(4), 0u);
      EXPECT_EQ(calls[2].arg(3), kGObj);
      EXPECT_EQ(calls[2].arg(4), 1u);
      EXPECT_EQ(calls[3].arg(3), kItem + 0x5D4);
      EXPECT_EQ(calls[4].arg(3), kItem + 0x710);
      EXPECT_EQ(calls[5].arg(3), kGObj);
      for (const testing::StubCall& c : calls) EXPECT_EQ(c.sp, testing::kStackTop - 0x30);
    }
  }
}

TEST_F(BumperActiveUpdate, TheLifetimeRunsOutOrFlickersUnlessStageFixed) {
  struct Case {
    const char* what;
    u32 fixed;
    u32 timer;
    u32 threshold;
    u32 result;
    u32 timer_after;
    bool flicker;
  };
  // One is subtracted first, then the end is tested, then the threshold. 38 becomes 37 and
  // flickers, as the threshold itself counts. 1 becomes 0 and ends without a flicker. A NaN fails
  // both tests. Read as signed, 0x80000000 would be negative and 1e9 could not lie below it.
  const Case cases[] = {
      {"far from the end", 0, bits(100.0f), 37, 0, bits(99.0f), false},
      {"at the threshold", 0, bits(38.0f), 37, 0, bits(37.0f), true},
      {"below it", 0, bits(20.0f), 37, 0, bits(19.0f), true},
      {"the last frame", 0, bits(1.0f), 37, 1, 0, false},
      {"past the end", 0, bits(0.5f), 37, 1, bits(-0.5f), false},
      {"NaN never ends", 0, kNaNA, 37, 0, kNaNA, false},
      {"an unsigned threshold", 0, bits(1e9f), 0x80000000u, 0, narrow(ppc::fsubs(1e9f, 1.0)), true},
      {"stage-fixed never counts", 1, bits(1.0f), 37, 0, bits(1.0f), false},
      {"fixed by a high bit", 0x80000000u, bits(20.0f), 37, 0, bits(20.0f), false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kFixed, k.fixed);
    f.set_u32(kCooldown, 0);
    f.set_u32(kLife, k.timer);
    f.set_u32(kCommon + 0x34, k.threshold);
    EXPECT_EQ(run(kUpdateActive), k.result);
    EXPECT_EQ(word(kLife), k.timer_after);
    const std::vector<testing::StubCall> flicker = f.calls_to(kFlicker);
    ASSERT_EQ(flicker.size(), k.flicker ? 1u : 0u);
    if (k.flicker) {
      EXPECT_EQ(flicker[0].arg(3), kGObj);
      // The flicker closes the update, after the spin and all the counting.
      EXPECT_EQ(f.calls().back().target, kFlicker);
    }
  }
}

TEST_F(BumperLife, AStageBumperFollowsItsJointAndSkipsTheStageStep) {
  struct Case {
    u32 fixed, anchor;
    bool follows;
  };
  // Following needs both a non-zero fixed word and an anchor, while the stage step depends on the
  // fixed word alone. A fixed bumper without an anchor therefore does neither and stays where it
  // is.
  const Case cases[] = {
      {0, 0, false}, {1, 0, false}, {0, kStageJoint, false}, {1, kStageJoint, true}, {0x100, kStageJoint, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.fixed);
    f.set_u32(kFixed, k.fixed);
    f.set_u32(kAnchor, k.anchor);
    run(kSpinningPhys);
    ASSERT_EQ(f.calls().size(), k.follows ? 1u : 0u);
    if (k.follows) {
      const testing::StubCall& c = f.calls()[0];
      EXPECT_EQ(c.target, kJointPos);
      EXPECT_EQ(c.arg(3), kStageJoint);
      EXPECT_EQ(c.arg(4), 0u);
      // The joint's position is written straight into the item's position words, without a copy on
      // the stack.
      EXPECT_EQ(c.arg(5), kPx);
      EXPECT_EQ(c.sp, testing::kStackTop - 8);
    }
    // The second run empties the call list first, so the count below belongs to the collision
    // callback alone.
    EXPECT_EQ(run(kSpinningColl), 0u);
    ASSERT_EQ(f.calls().size(), k.fixed == 0 ? 1u : 0u);
    if (k.fixed == 0) {
      EXPECT_EQ(f.calls()[0].target, kFallStep);
      EXPECT_EQ(f.calls()[0].arg(3), kGObj);
      EXPECT_EQ(f.calls()[0].sp, testing::kStackTop - 8);
    }
  }
}

TEST_F(BumperLife, SmallStateCallbacksHandOnTheirArgumentsAndResults) {
  struct Case {
    const char* what;
    u32 function;
    u32 callee;             // 0: none
    std::vector<u32> args;  // r4 on
    bool result_checked;
    u32 result;
  };
  const Case cases[] = {
      {"resting animation", kRestingAnim, 0, {}, true, 0},
      {"resting physics", kRestingPhys, 0, {}, false, 0},
      {"resting collision", kRestingColl, kGroundStep, {kEnterFalling}, true, 0},
      {"enter falling", kEnterFalling, kEnterState, {1, 2}, false, 0},
      {"falling animation", kFallingAnim, 0, {}, true, 0},
      {"falling collision", kFallingColl, kBounceStep, {kEnterResting}, true, 0},
      {"picked up", kPickedUp, kEnterState, {2, 2}, false, 0},
      {"held animation", kHeldAnim, 0, {}, true, 0},
      {"held physics", kHeldPhys, 0, {}, false, 0},
      {"enter active", kEnterActive, kEnterState, {5, 0x12}, false, 0},
      {"reflected", kReflected, kReflect, {}, true, 0x5A5A5A5A},
      {"shield bounce", kShieldBounced, kBounceOffShield, {}, true, 0x5A5A5A5A},
      {"entered air", kEnteredAir, kEnterState, {4, 2}, false, 0},
      {"airborne animation", kAirborneAnim, 0, {}, true, 0},
      {"airborne physics", kAirbornePhys, 0, {}, false, 0},
      {"airborne collision", kAirborneColl, kSlideStep, {kEnterResting, kEnterFalling}, true, 0},
      {"departing object", kEvtUnk, kForget, {kOther}, false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Only the departing-object callback passes its own r4 on. In the other rows with arguments
    // this value must have been replaced by the expected one.
    f.cpu().regs.gpr[4] = kOther;
    const u32 r3 = run(k.function);
    if (k.result_checked) {
      EXPECT_EQ(r3, k.result);
    }
    if (k.callee == 0) {
      EXPECT_TRUE(f.calls().empty());
      // A callback with no callee must not write at all, not even to the stack, so the whole log
      // is compared and not just the stores outside the frames.
      EXPECT_TRUE(log.empty());
      continue;
    }
    ASSERT_EQ(f.calls().size(), 1u);
    const testing::StubCall& c = f.calls()[0];
    EXPECT_EQ(c.target, k.callee);
    EXPECT_EQ(c.arg(3), kGObj);
    for (std::size_t i = 0; i < k.args.size(); ++i) EXPECT_EQ(c.arg(u32(4 + i)), k.args[i]) << i;
    EXPECT_EQ(c.sp, testing::kStackTop - 8);
  }
  // The fall step hands on the common attributes' gravity and limit.
  run(kFallingPhys);
  // Falling makes the gravity call alone, without the spin rate call and the damping that the
  // thrown flight adds after it.
  ASSERT_EQ(targets(), (std::vector<u32>{kGravity}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[0].farg(1), f64(0.0875f));
  EXPECT_EQ(f.calls()[0].farg(2), -2.5);
  EXPECT_EQ(f.calls()[0].sp, testing::kStackTop - 8);
}

}  // namespace
}  // namespace flight_test
}  // namespace korv::game::item_bumper
