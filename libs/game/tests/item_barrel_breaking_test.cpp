// The barrel's damage callbacks, its hit draw and its breaking open on the
// port fixture: what each hands its callees and from which site, the damage
// threshold, the push of a rolling barrel and the chance of a resting one,
// the broken flag that ends it all, and the drop routines tried in turn.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_barrel_breaking_test {
namespace item_barrel_breaking_test {
namespace {

// Runs the barrel's routines on a port fixture whose callees are stubs, then compares the recorded
// calls and the item's fields with the expected ones. BarrelRig lays out a GObj that leads to an
// item, its kind data and its attributes, and it holds the answers the random and drop stubs give.
// A test plants the routine's call sites, sets fields and answers, and calls run, which clears the
// record first so that targets lists one run's calls. The callback tests stub the two endings as
// well, while the breaking-open test runs the real one.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKind = 0x80620000, kAttrs = 0x80630000, kRoot = 0x80640000;
constexpr u32 kDmgDealt = 0x80288818, kClanked = 0x802888B8, kHitShield = 0x80288958, kReflected = 0x802889F8;
constexpr u32 kDmgReceived = 0x80288A98, kBreakOpen = 0x802886C4, kBurst = 0x802885C8;
constexpr u32 kEffect = 0x8005FDDC, kRandi = 0x80380580, kOwner = 0x8027236C, kSound44 = 0x80275444;
constexpr u32 kLeaveState = 0x8026B3A8, kEnterState = 0x80268E5C;
constexpr u32 kSound = 0x8026AE84, kQuake = 0x80030E44, kDropA = 0x8026F8B4, kDropB = 0x8026F6BC, kDropC = 0x8026F3D4;
constexpr u32 kSetFlags = 0x80371D9C, kHide = 0x802756D0;

f32 single_at(testing::PortFixture& f, u32 a) { return std::bit_cast<f32>(rt::read32(f.cpu(), a)); }

// The stub lambdas capture this, so a rig has to stay where it was built: a copy's stubs would
// still read the answers of the rig they came from.
struct BarrelRig {
  BarrelRig() {
    f.register_unit("vantor/it/kinds/ittaru");
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kItem + 0xC4, kKind);
    f.set_u32(kKind + 4, kAttrs);
    f.set_u32(kAttrs + 0x00, 3);  // weight of breaking open
    f.set_u32(kAttrs + 0x04, 5);  // weight of bursting
    f.set_f32(kAttrs + 0x08, 2.9f);
    // The damage threshold: in the cases below 49 stays under it and 50 reaches it.
    f.set_f32(kAttrs + 0x0C, 50.0f);
    f.set_f32(kAttrs + 0x10, 0.125f);
    f.set_f32(kItem + 0x2C, 1.0f);
    f.set_f32(kItem + 0x40, 6.5f);
    f.set_f32(kItem + 0x44, -2.5f);
    f.set_f32(kItem + 0xCCC, 0.5f);
    f.set_f32(kItem + 0xDE4, 0.25f);
    f.set_u32(kItem + 0xCA0, 12);
    // Bit 0x20 starts clear beside two set bits, so breaking open shows both that it sets the bit
    // and that it keeps the others: 0x41 becomes 0x61.
    f.set_u8(kItem + 0xDCF, 0x41);
    for (const u32 callee : {kEffect, kOwner, kSound44, kLeaveState, kEnterState, kSound, kQuake,
                             kSetFlags, kHide, kDropC})
      f.stub(callee);
    // The answer is read from the rig at call time, so a test may change randi between runs
    // without stubbing again.
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = randi; });
    f.stub(kDropA, [this](rt::Cpu& c) { c.regs.gpr[3] = drop_a; });
    f.stub(kDropB, [this](rt::Cpu& c) { c.regs.gpr[3] = drop_b; });
  }
  // The two endings stand in for themselves where a callback only chooses.
  void stub_endings() {
    // This stub takes the place of the routine at kBreakOpen, so a test that runs that routine
    // itself must not call stub_endings.
    f.stub(kBreakOpen);
    f.stub(kBurst);
  }
  std::vector<u32> targets() const {
    std::vector<u32> t;
    for (const testing::StubCall& c : f.calls()) t.push_back(c.target);
    return t;
  }
  u32 run(u32 fn) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.call(fn);
    return f.cpu().regs.gpr[3];
  }
  testing::PortFixture f;
  u32 randi = 0, drop_a = 0, drop_b = 0;
};

struct BarrelBreaking : ::testing::Test, BarrelRig {};

TEST_F(BarrelBreaking, HitCallbacksDrawOnceUnlessBroken) {
  stub_endings();
  for (const u32 fn : {kDmgDealt, kClanked, kHitShield, kReflected}) {
    item_smoke::plant(f, fn, {kEffect, kRandi, kBreakOpen, kBurst});
    // The draw is out of 3 + 5 = 8. Answer 2 is the last under the weight 3 and breaks open;
    // answer 3 is the first that bursts. An ending of 0 stands for no calls at all.
    for (const auto& [broken, answer, ending] : {std::tuple{0u, 2u, kBreakOpen}, {0u, 3u, kBurst}, {1u, 2u, 0u}}) {
      SCOPED_TRACE(fmt::format("fn {:#x} broken {} draw {}", fn, broken, answer));
      f.set_u32(kItem + 0xDD4, broken);
      randi = answer;
      EXPECT_EQ(run(fn), 0u);
      if (ending == 0) {
        EXPECT_TRUE(f.calls().empty());
        continue;
      }
      ASSERT_EQ(targets(), (std::vector<u32>{kEffect, kRandi, ending}));
      const auto& c = f.calls();
      EXPECT_EQ(c[0].arg(3), 1063u);
      EXPECT_EQ(c[0].arg(4), kGObj);
      EXPECT_EQ(c[0].arg(5), kItem + 0x4C);
      EXPECT_EQ(c[1].arg(3), 8u);  // the two weights added
      // Return addresses follow the order of the planted list, four bytes a call: the random draw
      // is second, so fn + 8, and the two endings return to fn + 12 and fn + 16.
      EXPECT_EQ(c[1].lr, fn + 8);
      EXPECT_EQ(c[2].arg(3), kGObj);
      EXPECT_EQ(c[2].lr, fn + (ending == kBreakOpen ? 12u : 16u));
    }
  }
}

TEST_F(BarrelBreaking, DamageReceivedByThresholdAndState) {
  struct Case {
    const char* what;
    u32 broken;
    u32 damage;  // accumulated
    u32 state;
    u32 randi;
    std::vector<u32> calls;
  };
  // The rows also fix the order of the checks: the broken flag wins over 999 damage, and the
  // threshold wins over the push in state 5. The damage 0xFFFFFFF0 is -16 when signed; compared
  // unsigned it would pass 50 and burst.
  const Case cases[] = {
      {"broken", 1, 999, 5, 0, {}},
      {"threshold reached", 0, 50, 5, 7, {kEffect, kRandi, kBurst}},
      {"rolling", 0, 49, 5, 0, {kOwner, kSound44}},
      {"slow roll", 0, 0, 4, 0, {kOwner, kSound44}},
      {"resting, rolls", 0, 49, 0, 0, {kRandi, kOwner, kLeaveState, kEnterState}},
      {"resting, stays", 0, 49, 0, 1, {kRandi}},
      {"flying", 0, 49, 3, 0, {}},
      {"held", 0, 49, 2, 0, {}},
      {"bursting", 0, 49, 6, 0, {}},
      {"negative damage", 0, 0xFFFFFFF0, 7, 0, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A fresh rig per row, because a push or a roll rewrites the item's speed, facing and
    // velocity, which would carry over into the next row.
    BarrelRig t;
    t.stub_endings();
    // kRandi and kOwner are planted twice since the callback calls each from two sites; the return
    // addresses checked below tell which one was taken.
    item_smoke::plant(t.f, kDmgReceived,
                      {kEffect, kRandi, kBreakOpen, kBurst, kOwner, kSound44, kRandi, kOwner, kLeaveState, kEnterState});
    t.f.set_u32(kItem + 0xDD4, k.broken);
    t.f.set_u32(kItem + 0xC9C, k.damage);
    t.f.set_u32(kItem + 0x24, k.state);
    t.randi = k.randi;
    EXPECT_EQ(t.run(kDmgReceived), 0u);
    ASSERT_EQ(t.targets(), k.calls);
    for (const testing::StubCall& c : t.f.calls()) {
      if (c.target == kRandi) {
        // The effect comes first only past the threshold, so it tells the draw between the endings
        // from the draw for rolling. calls cannot be empty here, as the recorded calls were just
        // found equal to it.
        const bool draw = k.calls[0] == kEffect;
        EXPECT_EQ(c.arg(3), draw ? 8u : 2u);  // the weights, or the chance toward zero
        EXPECT_EQ(c.lr, kDmgReceived + (draw ? 8u : 28u));
      }
      if (c.target == kOwner) {
        EXPECT_EQ(c.lr, kDmgReceived + (k.state == 0 ? 32u : 20u));
      }
      if (c.target == kEnterState) {
        EXPECT_EQ(c.arg(3), kGObj);
        EXPECT_EQ(c.arg(4), 5u);
        EXPECT_EQ(c.arg(5), 2u);
      }
    }
    // The number of calls separates the outcomes within a state: the threshold row is in state 5
    // too but makes three calls, and a resting barrel that stays makes one. A push adds 1.5 * -0.5
    // to the old speed, 0.25 - 0.75 = -0.5, while a roll replaces it with -0.75.
    const bool pushed = (k.state == 4 || k.state == 5) && k.calls.size() == 2;
    const bool rolled = k.state == 0 && k.calls.size() == 4;
    // 12 points at 0.125 each: 1.5, against the hit direction 0.5.
    EXPECT_EQ(single_at(t.f, kItem + 0xDE4), pushed ? -0.5f : rolled ? -0.75f : 0.25f);
    EXPECT_EQ(single_at(t.f, kItem + 0x2C), rolled ? -0.5f : 1.0f);
    EXPECT_EQ(single_at(t.f, kItem + 0x40), rolled ? -0.75f : 6.5f);
    EXPECT_EQ(single_at(t.f, kItem + 0x44), rolled ? 0.0f : -2.5f);
  }
}

TEST_F(BarrelBreaking, BreakingOpenTriesTheDropRoutinesInTurn) {
  for (const auto& [a, b] : {std::pair{1u, 0u}, {0u, 1u}, {0u, 0u}}) {
    SCOPED_TRACE(fmt::format("drops {} {}", a, b));
    BarrelRig t;
    t.drop_a = a;
    t.drop_b = b;
    item_smoke::plant(t.f, kBreakOpen,
                      {kSound, kQuake, kDropA, kDropB, kDropC, kSetFlags, kHide, kLeaveState, kEnterState});
    t.run(kBreakOpen);
    // A drop routine that answers nonzero ends the search, so B is expected only after A gave 0,
    // and C only after both did.
    std::vector<u32> want{kSound, kQuake, kDropA};
    if (a == 0) want.push_back(kDropB);
    if (a == 0 && b == 0) want.push_back(kDropC);
    for (const u32 w : {kSetFlags, kHide, kLeaveState, kEnterState}) want.push_back(w);
    ASSERT_EQ(t.targets(), want);
    const auto& c = t.f.calls();
    EXPECT_EQ(c[0].arg(3), kItem);
    EXPECT_EQ(c[0].arg(4), 251u);
    EXPECT_EQ(c[0].arg(5), 127u);
    EXPECT_EQ(c[0].arg(6), 64u);
    EXPECT_EQ(c[1].arg(3), 2u);
    EXPECT_EQ(c[1].arg(4), kItem + 0x4C);
    // The address of a local in the routine's own 56-byte stack frame, at offset 0x1C; a change of
    // frame layout moves it.
    const u32 zero = testing::kStackTop - 56 + 0x1C;
    // Skips the sound and quake in front and the four closing calls behind, leaving the drop
    // routines: with both answers 0, want has nine entries and i runs from 2 to 4.
    for (u32 i = 2; i < want.size() - 4; ++i) {
      EXPECT_EQ(c[i].arg(3), kGObj);
      if (c[i].target == kDropC) {
        EXPECT_EQ(c[i].arg(4), 0u);
        EXPECT_EQ(c[i].arg(5), 1u);
      } else {
        EXPECT_EQ(c[i].arg(4), kItem + 0x4C);
        EXPECT_EQ(c[i].arg(5), zero);
      }
      EXPECT_EQ(c[i].arg(6), 0u);
    }
    const testing::StubCall& flags = c[want.size() - 4];
    EXPECT_EQ(flags.arg(3), kRoot);
    EXPECT_EQ(flags.arg(4), 0x10u);
    const testing::StubCall& enter = c.back();
    EXPECT_EQ(enter.arg(4), 7u);
    EXPECT_EQ(enter.arg(5), 2u);
    EXPECT_EQ(single_at(t.f, kItem + 0x40), 0.0f);
    EXPECT_EQ(single_at(t.f, kItem + 0x44), 0.0f);
    EXPECT_EQ(rt::read8(t.f.cpu(), kItem + 0xDCF), 0x61u);
    // This is the flag that makes the damage callbacks return without a call.
    EXPECT_EQ(rt::read32(t.f.cpu(), kItem + 0xDD4), 1u);
    EXPECT_EQ(rt::read32(t.f.cpu(), kItem + 0xDD8), 40u);
  }
}

TEST_F(BarrelBreaking, RestingChanceConvertsTowardZeroWithSaturation) {
  stub_endings();
  item_smoke::plant(f, kDmgReceived,
                    {kEffect, kRandi, kBreakOpen, kBurst, kOwner, kSound44, kRandi, kOwner, kLeaveState, kEnterState});
  f.set_u32(kItem + 0x24, 0);
  // Any answer but 0 leaves the barrel resting, so the draw is the only call recorded.
  randi = 1;
  struct Case {
    u32 chance;  // attribute +0x08's bits
    u32 n;
  };
  // The fraction is cut, so -2.9 gives -2, or 0xFFFFFFFE. Values beyond the 32-bit range stop at
  // its ends, and the NaN pattern gives the lowest integer.
  for (const Case k : {Case{std::bit_cast<u32>(2.9f), 2}, Case{std::bit_cast<u32>(-2.9f), 0xFFFFFFFE},
                       Case{std::bit_cast<u32>(3e9f), 0x7FFFFFFF}, Case{std::bit_cast<u32>(-3e9f), 0x80000000},
                       Case{0x7FC00000, 0x80000000}, Case{std::bit_cast<u32>(1.0f), 1}}) {
    SCOPED_TRACE(fmt::format("{:#x}", k.chance));
    f.set_u32(kAttrs + 0x08, k.chance);
    run(kDmgReceived);
    ASSERT_EQ(targets(), std::vector<u32>{kRandi});
    EXPECT_EQ(f.calls()[0].arg(3), k.n);
  }
}

}  // namespace
}  // namespace item_barrel_breaking_test
}  // namespace korv::game::item_barrel_breaking_test
