// The hopping creature on the port fixture, case by case from its
// behaviour: the set-up, the first landing's joint scale and its asserts,
// the hop sequence over landings and falls, the drift's sign and order, the
// lifetime, and the destroyed callback's blast-zone test.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "projectile_smoke_fixture.h"

namespace korv::game::item_korrum_creature_states_test {
namespace item_korrum_creature_states_test {
namespace {

using projectile_smoke::AssertStop;
using projectile_smoke::kAttrs;
using projectile_smoke::kCommonAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;

// Runs the hopping creature's callbacks one at a time on emulated memory, with the engine services
// they call stubbed, and checks the item's fields and the recorded calls afterwards. The fixture
// seeds the attribute blocks with distinctive numbers, so a field or argument that ends up with
// one shows where it was read from. The item word at 0xE34 links the hop callbacks: it holds the
// hop index that the ground callback advances and the hop start turns into a state. It lives on
// between calls, so a test sets it before driving a hop.
constexpr u32 kSetUp = 0x802C8F4C, kFirstLanding = 0x802C8FE4, kHopStart = 0x802C90E8, kAnim2 = 0x802C9190;
constexpr u32 kPhys2 = 0x802C9204, kColl2 = 0x802C9240, kColl3 = 0x802C94D8, kDestroyed = 0x802C9504;
constexpr u32 kPhys3 = 0x802C94A8;

constexpr u32 kSound = 0x800263E8, kBottom = 0x80224B80, kEnterState = 0x80268E5C, kItemSound = 0x8026AE84;
constexpr u32 kGround = 0x8026DA08, kAirStep = 0x8026E15C, kGravity = 0x80272860, kAnimRunning = 0x80272C6C;
constexpr u32 kStop = 0x80273454, kAirborne = 0x802762BC, kRelease = 0x80279CDC, kBoneMotion = 0x8027A160;
constexpr u32 kMotionStep = 0x8027A344, kCreatureEffect = 0x8027ADEC, kRandi = 0x80380580, kMarkDirty = 0x803732E8;
constexpr u32 kAssert = 0x80388220;

constexpr u32 kModel = 0x806A0000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

struct KorrumStates : Projectile {
  KorrumStates() : Projectile({"vantor/it/kinds/itkorrum"}) {
    // kBottom is not in this list because it has to answer in a float register; the destroyed test
    // stubs it for each of its cases.
    stub_all({kSound, kEnterState, kItemSound, kGround, kAirStep, kGravity, kAnimRunning, kStop, kAirborne, kRelease,
              kBoneMotion, kCreatureEffect, kRandi, kMarkDirty, 0x8027A118});
    // The stub overwrites the horizontal velocity as the motion step would, which lets a test tell
    // a drift added after the step from one added before it.
    f.stub(kMotionStep, [](rt::Cpu& c) { rt::write32(c, kItem + 0x40, std::bit_cast<u32>(2.5f)); });
    f.set_u32(kRoot + 0x10, kModel);
    f.set_u32(kModel + 0x14, 0);
    f.set_f32(kAttrs, 0.5625f);
    f.set_f32(kAttrs + 4, 300.5f);
    f.set_f32(kAttrs + 8, 1.25f);
    f.set_f32(kCommonAttrs + 0x10, 0.093f);
    f.set_f32(kCommonAttrs + 0x14, 2.71f);
    f.set_f32(kCommonAttrs + 0x60, 1.15f);
    // The sound handle that the first landing is expected to copy to 0xE3C, replacing the
    // 0xFFFFFFFF left there by the set-up.
    f.set_u32(kItem + 0xD6C, 0x8ABC0001);
  }
  // Runs one callback on the creature and returns its r3. The call log is cleared first, so
  // indices and counts in a test refer to the latest callback alone. The check on r1 fails if the
  // callback does not give back its stack frame; a callback that stops at an assertion throws past
  // it.
  u32 call(u32 fn) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    log = f.call(fn);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    return f.cpu().regs.gpr[3];
  }
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  mem::WriteLog log;
};

TEST_F(KorrumStates, SetUpThenReleaseState) {
  call(kSetUp);
  EXPECT_EQ(word(kItem + 0xE34), 0u);
  EXPECT_EQ(get(kItem + 0xD44), 300.5f);
  EXPECT_EQ(word(kItem + 0xE3C), 0xFFFFFFFFu);
  EXPECT_EQ(targets(), (std::vector<u32>{kRelease, kItemSound, kAirborne, kEnterState}));
  EXPECT_EQ(f.calls_to(kRelease).at(0).farg(1), 0.5625);
  const auto s = f.calls_to(kItemSound).at(0);
  EXPECT_EQ(s.arg(3), kItem);
  EXPECT_EQ(s.arg(4), 10030u);
  EXPECT_EQ(s.arg(5), 127u);
  EXPECT_EQ(s.arg(6), 64u);
  EXPECT_EQ(f.calls_to(kAirborne).at(0).arg(3), kItem);
  const auto e = f.calls_to(kEnterState).at(0);
  EXPECT_EQ(e.arg(4), 4u);
  EXPECT_EQ(e.arg(5), 2u);
}

TEST_F(KorrumStates, FirstLandingScalesTheModelJointAndHops) {
  struct Case {
    u32 flags;
    bool dirty;
  };
  // The rows pin when the scaled joint is marked dirty: flags 0 mark it, 0x40 suppresses that,
  // 0x00800000 beside 0x40 brings it back, and 0x02000000 suppresses it even with 0x00800000 set.
  for (const Case c : {Case{0, true}, Case{0x40, false}, Case{0x00800040, true}, Case{0x02800000, false}}) {
    f.set_u32(kModel + 0x14, c.flags);
    f.set_u32(kItem + 0xE34, 0);
    words[kRandi] = {0};
    call(kFirstLanding);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(get(kModel + 0x2C + 4 * i), 1.15f);
    EXPECT_EQ(f.calls_to(kMarkDirty).size(), c.dirty ? 1u : 0u) << std::hex << c.flags;
    EXPECT_TRUE(f.calls_to(kAssert).empty());
    EXPECT_EQ(f.calls_to(kStop).size(), 1u);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);  // the first hop is state 0
    EXPECT_EQ(word(kItem + 0xE3C), 0x8ABC0001u);
    // The scale comes before the stop, so a dirty mark, when there is one, has to be the first
    // call.
    EXPECT_EQ(targets().front(), c.dirty ? kMarkDirty : kStop);
  }
  f.set_u32(kGObj + 0x28, 0);  // no root joint: no model joint
  // The assertion stub leaves by throwing, and catching it by hand instead of with EXPECT_THROW
  // gives access to the line number it carries. The calls recorded up to the throw stay readable
  // below.
  try {
    call(kFirstLanding);
    FAIL();
  } catch (const AssertStop& stop) {
    EXPECT_EQ(stop.line, 760u);
  }
  const auto a = f.calls_to(kAssert).at(0);
  EXPECT_EQ(a.arg(3), 0x804D55B0u);
  EXPECT_EQ(a.arg(5), 0x804D55B8u);
}

// Ground contact takes priority over the animation: the next hop starts whether or not the
// animation still runs. Without ground, an ended animation enters the fall, state 3, and a running
// one changes nothing. From index 0 the rows enter 1, 2 and 3, the hop start then wraps to 0, the
// fourth row enters nothing and the last enters 1.
TEST_F(KorrumStates, HopsRunZeroOneTwoAndAFallSkipsNone) {
  struct Frame {
    u32 ground, running, state;  // the state entered, or 9 for none
  };
  // Landing, landing, fall (state 3), landing after the fall, landing.
  const Frame frames[] = {{1, 1, 1}, {1, 0, 2}, {0, 0, 3}, {0, 1, 9}, {1, 0, 1}};
  f.set_u32(kItem + 0xE34, 0);
  for (const Frame& fr : frames) {
    words[kGround] = {fr.ground};
    words[kAnimRunning] = {fr.running};
    words[kRandi] = {0};
    EXPECT_EQ(call(kColl2), 0u);
    // Both queries, always, in order.
    EXPECT_EQ(targets().at(0), kGround);
    EXPECT_EQ(targets().at(1), kAnimRunning);
    const auto e = f.calls_to(kEnterState);
    if (fr.state == 9) {
      EXPECT_TRUE(e.empty());
    } else {
      ASSERT_EQ(e.size(), 1u);
      EXPECT_EQ(e[0].arg(4), fr.state);
      EXPECT_EQ(e[0].arg(5), 2u);
    }
    if (fr.state == 3) {
      // The fall's landing starts the next hop from the index left.
      call(kColl3);
      EXPECT_EQ(f.calls_to(kAirStep).at(0).arg(4), kHopStart);
      call(kHopStart);
      EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);  // 3 becomes 0
    }
  }
  // The hop start's effect and drift.
  struct Drift {
    u32 r;
    f32 drift;
  };
  // The random answer is tested against zero. 0x80000000 must give the negative drift too, which a
  // signed greater-than-zero test or a test of the lowest bit would get wrong.
  for (const Drift d : {Drift{0, 1.25f}, Drift{1, -1.25f}, Drift{0x80000000u, -1.25f}}) {
    f.set_u32(kItem + 0xE34, 2);
    words[kRandi] = {d.r};
    call(kHopStart);
    const auto e = f.calls_to(kCreatureEffect).at(0);
    EXPECT_EQ(e.arg(3), 1134u);
    EXPECT_EQ(e.arg(4), kGObj);
    EXPECT_EQ(e.arg(5), kRoot);
    EXPECT_EQ(e.farg(1), 2.0);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 2u);
    EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 2u);
    EXPECT_EQ(get(kItem + 0xE38), d.drift);
    // The 100 must vanish: the step replaces it with 2.5 and the drift is added to that, giving
    // 3.75 or 1.25.
    f.set_f32(kItem + 0x40, 100.0f);
    call(kPhys2);
    EXPECT_EQ(get(kItem + 0x40), 2.5f + d.drift);  // after the motion step
  }
}

TEST_F(KorrumStates, LifetimeAndFall) {
  struct Case {
    f32 life;
    u32 expect;
  };
  // Expiry is judged on the value before the decrement. A life of 0.5 therefore survives this call
  // and is left at -0.5, while 0.0 ends the creature. NaN compares false and does not end it.
  for (const Case c : {Case{0.5f, 0}, Case{-0.5f, 1}, Case{0.0f, 1}, Case{kNaN, 0}, Case{1.0f, 0}}) {
    f.set_f32(kItem + 0xD44, c.life);
    EXPECT_EQ(call(kAnim2), c.expect) << c.life;
    EXPECT_EQ(f.calls_to(kBoneMotion).at(0).arg(3), kModel);
    EXPECT_EQ(f.calls_to(kBoneMotion).at(0).arg(4), kItem);
    if (c.expect == 0 && !std::isnan(c.life)) {
      EXPECT_EQ(get(kItem + 0xD44), c.life - 1.0f);
    }
  }
  // Without a root joint the animation passes a null model on to the bone motion, where the first
  // landing asserts.
  f.set_u32(kGObj + 0x28, 0);
  f.set_f32(kItem + 0xD44, 3.0f);
  call(kAnim2);
  EXPECT_EQ(f.calls_to(kBoneMotion).at(0).arg(3), 0u);
  call(kPhys3);
  const auto g = f.calls_to(kGravity).at(0);
  EXPECT_EQ(g.farg(1), f64(0.093f));
  EXPECT_EQ(g.farg(2), f64(2.71f));
}

TEST_F(KorrumStates, DestroyedSoundsBelowFiftyAboveTheBottom) {
  struct Case {
    f32 y, bottom;
    bool sound;
  };
  // The sound needs y strictly below bottom + 50. With the bottom at -140 the limit is -90, so -90
  // itself is silent and -90.0001 plays. A NaN on either side fails the comparison and stays
  // silent.
  const Case cases[] = {{-90.0f, -140.0f, false}, {-90.0001f, -140.0f, true}, {-200.0f, -140.0f, true},
                        {kNaN, -140.0f, false},   {-100.0f, kNaN, false},     {0.0f, -140.0f, false}};
  for (const Case& c : cases)
    for (const u32 handle : {0xFFFFFFFFu, 0x8ABC0001u}) {
      f.set_f32(kItem + 0x50, c.y);
      f.set_u32(kItem + 0xE3C, handle);
      f.stub(kBottom, [b = c.bottom](rt::Cpu& cpu) { cpu.regs.fpr[1] = {f64(b), f64(b)}; });
      call(kDestroyed);
      const auto s = f.calls_to(kSound);
      // A hard assertion, because the checks below index the first recorded call.
      ASSERT_EQ(s.size(), c.sound ? 1u : 0u) << c.y;
      if (!c.sound) continue;
      EXPECT_EQ(s[0].arg(3), kGObj);
      EXPECT_EQ(s[0].arg(4), 9u);
      EXPECT_EQ(s[0].arg(5), 10030u);
      EXPECT_EQ(s[0].arg(6), 0x7Fu);
      EXPECT_EQ(s[0].arg(7), 0x7Fu);
      EXPECT_EQ(s[0].arg(8), 0x7Fu);
      EXPECT_EQ(s[0].arg(9), 0u);
      EXPECT_EQ(s[0].arg(10), 0x3Cu);
      EXPECT_EQ(s[0].farg(1), 3.0);
      // Registers r3 to r10 carry the first eight integer arguments, so the last two are read from
      // the caller's stack area. The handle is passed through unchanged, even when it is
      // 0xFFFFFFFF.
      EXPECT_EQ(word(s[0].sp + 8), 0u);
      EXPECT_EQ(word(s[0].sp + 12), handle);
    }
}

TEST_F(KorrumStates, SmallCallbacks) {
  constexpr u32 kReleaseStep = 0x8027A118;
  words[kReleaseStep] = {0};
  EXPECT_EQ(call(0x802C9440), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kReleaseStep}));
  EXPECT_EQ(f.calls()[0].arg(4), kFirstLanding);
  // A nonzero answer from the step shows that the callback returns its own 0 and does not forward
  // the result.
  words[kAirStep] = {5};
  EXPECT_EQ(call(kColl3), 0u);  // whatever the step leaves
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  call(0x802C9468);
  EXPECT_EQ(targets(), (std::vector<u32>{kAirborne, kEnterState}));
  EXPECT_EQ(f.calls_to(kAirborne).at(0).arg(3), kItem);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 3u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
}

}  // namespace
}  // namespace item_korrum_creature_states_test
}  // namespace korv::game::item_korrum_creature_states_test
