// The spinning bumper's contacts on the port fixture: the push off another
// bumper, the bounce back before it has settled (the item core's bounce
// early in the flight, the mirror late in it, nothing for a hit taken), and
// after settling the cooldown, the contact spin from the object involved,
// the hitboxes turned off and the push, each reaction with its own words.
#include <gtest/gtest.h>

#include <vector>

#include "item_bumper_fixture.h"

namespace korv::game::item_bumper {
namespace contacts_test {
namespace {

constexpr u32 kClankPos = kItem + 0xCD4, kHitterPos = kItem + 0xCE0;
constexpr u32 kDegreeBits = 0x3C8EFA35;
const f64 kDegree = wide(kDegreeBits), kFifth = wide(0x3E4CCCCD);

struct BumperContacts : BumperFixture {
  // The two points differ in every coordinate, so a push taken from the wrong one gives other
  // numbers. With the bumper at (4.5, -1.5), the clank point gives (3.5, -4.0) and the hitter
  // point (-3.5, 4.5). The z values of 77 and -77 would show at once if z entered the difference.
  BumperContacts() {
    f.set_f32(kClankPos, 1.0f);
    f.set_f32(kClankPos + 4, 2.5f);
    f.set_f32(kClankPos + 8, 77.0f);
    f.set_f32(kHitterPos, 8.0f);
    f.set_f32(kHitterPos + 4, -6.0f);
    f.set_f32(kHitterPos + 8, -77.0f);
    f.set_f32(kVx, 0.5f);
    f.set_f32(kVy, 0.25f);
    f.set_f32(kVz, 3.0f);
    // The push's direction as handed over, then a unit vector of our own.
    f.stub(kNormalizeXY, [this](rt::Cpu& c) {
      pushed = {word(c.regs.gpr[3]), word(c.regs.gpr[3] + 4), word(c.regs.gpr[3] + 8)};
      rt::write32(c, c.regs.gpr[3], unit_x);
      rt::write32(c, c.regs.gpr[3] + 4, unit_y);
    });
  }
  // Leaves the bumper placed, with the cooldown at zero so that a restart shows in the word. The
  // fixed word is passed through whole because the tests also try values other than 0 and 1.
  void settle(u32 fixed) {
    f.set_u32(kPlaced, 1);
    f.set_u32(kFixed, fixed);
    f.set_u32(kCooldown, 0);
  }
  std::vector<u32> pushed;
  // Length one, but not the direction of either planted point, so the expected velocity can only
  // come from what the callee wrote back. A fifth of it is about (0.12, -0.16), which takes the
  // planted (0.5, 0.25) to about (0.62, 0.09).
  u32 unit_x = bits(0.6f), unit_y = bits(-0.8f);
};

TEST_F(BumperContacts, RepelPushesOffAnotherBumperByAFifthOfTheUnitDirection) {
  // The push takes the other item's kind in r4 and the address of the contact point in r5. They
  // must be set before run, which fills only r3.
  f.cpu().regs.gpr[4] = 20;
  f.cpu().regs.gpr[5] = kClankPos;
  run(kRepel);
  const u32 sp = testing::kStackTop - 0x30;
  ASSERT_EQ(targets(), (std::vector<u32>{kNormalizeXY}));
  EXPECT_EQ(f.calls()[0].arg(3), sp + 0x18);
  EXPECT_EQ(pushed, (std::vector<u32>{bits(3.5f), bits(-4.0f), 0u}));  // from the other bumper to this one
  EXPECT_EQ(word(kVx), narrow(ppc::fadds(0.5, ppc::fmuls(0.6f, kFifth))));
  EXPECT_EQ(word(kVy), narrow(ppc::fadds(0.25, ppc::fmuls(-0.8f, kFifth))));
  EXPECT_EQ(single(kVz), 3.0f);
  // The push vector starts at zero, z first.
  std::vector<u32> first;
  // Later stores go to the same three words, for the differences and the unit vector, so only the
  // first three in the range are kept.
  for (const mem::WriteLogEntry& w : log)
    if (w.addr >= sp + 0x18 && w.addr < sp + 0x24 && first.size() < 3) first.push_back(w.addr);
  EXPECT_EQ(first, (std::vector<u32>{sp + 0x20, sp + 0x1C, sp + 0x18}));
}

// When both operands of an add are NaNs, PowerPC keeps the payload of the first. Velocity NaN A
// plus push NaN B therefore leaves A only if the velocity is the first operand. The second run has
// a NaN in the push alone, which shows that B does reach the add.
TEST_F(BumperContacts, RepelAddsTheVelocityFirst) {
  f.set_u32(kVx, kNaNA);
  unit_x = kNaNB;
  f.cpu().regs.gpr[4] = 20;
  f.cpu().regs.gpr[5] = kClankPos;
  run(kRepel);
  EXPECT_EQ(word(kVx), kNaNA);
  f.set_f32(kVx, 0.5f);
  f.cpu().regs.gpr[4] = 20;
  run(kRepel);
  EXPECT_EQ(word(kVx), kNaNB);
}

TEST_F(BumperContacts, RepelOnlyZeroesItsVectorForAnyOtherKind) {
  // The neighbours of 20, then words that a narrower or looser compare would take for it: 0x114
  // has 20 in its low byte, 0xFFFFFFEC is -20, and 0x80000014 is 20 with the top bit set. The kind
  // must match as a whole word.
  for (const u32 kind : {19u, 21u, 0x114u, 0xFFFFFFECu, 0x80000014u, 0u}) {
    SCOPED_TRACE(kind);
    f.cpu().regs.gpr[4] = kind;
    f.cpu().regs.gpr[5] = kClankPos;
    run(kRepel);
    EXPECT_TRUE(f.calls().empty());
    EXPECT_TRUE(stores_outside_stack().empty());
    const u32 sp = testing::kStackTop - 0x30;
    std::vector<u32> zeroed;
    for (const mem::WriteLogEntry& w : log)
      if (w.addr >= sp + 0x18 && w.addr < sp + 0x24) zeroed.push_back(w.addr);
    // The list is not cut at three here, so it also proves that no difference is ever stored into
    // the vector.
    EXPECT_EQ(zeroed, (std::vector<u32>{sp + 0x20, sp + 0x1C, sp + 0x18}));
  }
}

TEST_F(BumperContacts, BeforeSettlingAHitAClankOrAShieldBouncesBack) {
  struct Case {
    const char* what;
    u32 placed, flight;
    u32 vx, vy;
    bool core_bounce;
    u32 vx_after, vy_after;
  };
  // The flight count is compared as a signed number and the core's bounce starts at 6. Below that
  // x is multiplied by -1 and y becomes 1.25 minus y, with 1.25 from the common data: y = 1 gives
  // 0.25 and y = -1 gives 2.25. The NaN rows tell a multiplication, which keeps a NaN's sign, from
  // a plain sign flip, which would change it.
  const Case cases[] = {
      {"early in the flight: the core's bounce", 0, 6, bits(2.0f), bits(1.0f), true, bits(2.0f), bits(1.0f)},
      {"the largest count", 0, 0x7FFFFFFF, bits(2.0f), bits(1.0f), true, bits(2.0f), bits(1.0f)},
      {"five left: mirrored", 0, 5, bits(2.0f), bits(1.0f), false, bits(-2.0f), bits(0.25f)},
      {"none left", 0, 0, bits(-3.0f), bits(-1.0f), false, bits(3.0f), bits(2.25f)},
      {"a negative count is below", 0, 0x80000000u, bits(2.0f), bits(1.0f), false, bits(-2.0f), bits(0.25f)},
      {"the upward term cancels", 0, 1, bits(-0.0f), bits(1.25f), false, 0, 0},
      {"NaNs keep their sign", 0, 1, kNaNA, kNaNB, false, kNaNA, kNaNB},
      {"negative NaNs too", 0, 1, kNaNA | 0x80000000u, kNaNB | 0x80000000u, false, kNaNA | 0x80000000u,
       kNaNB | 0x80000000u},
  };
  for (const u32 reaction : {kDmgDealt, kClanked, kHitShield})
    for (const Case& k : cases) {
      SCOPED_TRACE(reaction);
      SCOPED_TRACE(k.what);
      f.set_u32(kPlaced, k.placed);
      f.set_u32(kFlight, k.flight);
      f.set_u32(kVx, k.vx);
      f.set_u32(kVy, k.vy);
      // A value no restart would produce, so finding it again shows that the cooldown is left
      // alone before settling.
      f.set_u32(kCooldown, 0x77);
      EXPECT_EQ(run(reaction), 0u);
      EXPECT_EQ(word(kVx), k.vx_after);
      EXPECT_EQ(word(kVy), k.vy_after);
      EXPECT_EQ(single(kVz), 3.0f);
      EXPECT_EQ(word(kCooldown), 0x77u);
      EXPECT_EQ(word(kFlight), k.flight);
      if (k.core_bounce) {
        ASSERT_EQ(targets(), (std::vector<u32>{kBounceOffVictim}));
        EXPECT_EQ(f.calls()[0].arg(3), kGObj);
        // The dealt hit has the larger frame because it holds the contact point and the push
        // vector itself. The other two leave that work to functions they call.
        EXPECT_EQ(f.calls()[0].sp, testing::kStackTop - (reaction == kDmgDealt ? 0x78u : 0x20u));
        EXPECT_TRUE(stores_outside_stack().empty());
      } else {
        EXPECT_TRUE(f.calls().empty());
      }
    }
}

TEST_F(BumperContacts, BeforeSettlingAHitTakenChangesNothing) {
  // The counts lie on both sides of the limit of 6 that the other reactions use, so neither of
  // their two bounces may appear here. The hitter's word also has to survive, while the settled
  // reaction clears it.
  for (const u32 flight : {0u, 5u, 6u}) {
    f.set_u32(kPlaced, 0);
    f.set_u32(kFlight, flight);
    f.set_u32(kItem + 0xCEC, kFighter);
    EXPECT_EQ(run(kDmgReceived), 0u);
    EXPECT_TRUE(f.calls().empty());
    EXPECT_TRUE(stores_outside_stack().empty());
    EXPECT_EQ(word(kItem + 0xCEC), kFighter);
  }
}

// The settled reactions with their contact spin and push done inline.
struct BumperInlineReaction : BumperContacts {
  BumperInlineReaction() {
    // Copies the state at the moment of the call. The words read after the run could not tell
    // whether the cooldown and the object word were changed before the impulse or after it.
    f.stub(kAddImpulse, [this](rt::Cpu& c) {
      impulse_point = {word(c.regs.gpr[4]), word(c.regs.gpr[4] + 4)};
      cooldown_then = word(kCooldown);
      dealt_then = word(kItem + 0xCF4);
      received_then = word(kItem + 0xCEC);
    });
    f.stub(kIsFighter, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == kFighter ? 1 : 0; });
    f.stub(kCameraBone, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], bits(6.0f));
      rt::write32(c, c.regs.gpr[4] + 4, bits(-3.0f));
      rt::write32(c, c.regs.gpr[4] + 8, bits(9.0f));
    });
    f.stub(kPosDelta, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], bits(3.0f));
      rt::write32(c, c.regs.gpr[4] + 4, bits(-4.0f));
      rt::write32(c, c.regs.gpr[4] + 8, bits(12.0f));
    });
    f.stub(kSqrt, [](rt::Cpu& c) { c.regs.fpr[1] = {5.0, 5.0}; });
    f.set_u32(kItem + 0xC38, 20);
    f.set_u32(kItem + 0xCB4, 20);
    f.set_u32(kAttrs + 0x14, 0xFFFFFFF3);  // copied as it is
  }
  std::vector<u32> impulse_point;
  u32 cooldown_then = 0, dealt_then = 0, received_then = 0;
};

TEST_F(BumperInlineReaction, SettledHitDealtSpinsFromTheFighterHitAndPushesOff) {
  struct Case {
    const char* what;
    u32 hit;  // Item+0xCF4
    u32 fixed, other_kind;
    bool pushed;
  };
  // The push needs both a zero fixed word and kind 20 at Item+0xC38, whatever object was hit. The
  // object decides only the spin, so the row without an object is still pushed.
  const Case cases[] = {
      {"a fighter, another bumper", kFighter, 0, 20, true},
      {"no object, another bumper", 0, 0, 20, true},
      {"something else, another kind", kOther, 0, 19, false},
      {"a stage bumper is never pushed", kFighter, 1, 20, false},
      {"any non-zero word is stage-fixed", kFighter, 0x100, 20, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    settle(k.fixed);
    f.set_u32(kItem + 0xC38, k.other_kind);
    f.set_u32(kItem + 0xCF4, k.hit);
    f.set_u32(kItem + 0xCEC, kOther);
    f.set_f32(kVx, 0.5f);
    f.set_f32(kVy, 0.25f);
    EXPECT_EQ(run(kDmgDealt), 0u);
    const u32 sp = testing::kStackTop - 0x78;
    // The expected calls are built in the order the port must make them. Without an object the
    // fighter question is never asked, and only a fighter leads to the bone, the position change
    // and the root.
    std::vector<u32> expected;
    if (k.hit != 0) expected.push_back(kIsFighter);
    if (k.hit == kFighter) expected.insert(expected.end(), {kCameraBone, kPosDelta, kSqrt});
    expected.insert(expected.end(), {kAddImpulse, kHitboxOff, kHitboxOff, kNoHurt});
    if (k.pushed) expected.push_back(kNormalizeXY);
    ASSERT_EQ(targets(), expected);
    const std::vector<testing::StubCall>& calls = f.calls();
    // Walks the call list in step with the branches above, since the place of each later call
    // depends on how many came before it.
    std::size_t i = 0;
    if (k.hit != 0) {
      EXPECT_EQ(calls[i++].arg(3), k.hit);
    }
    if (k.hit == kFighter) {
      EXPECT_EQ(calls[i].arg(3), kFighter);
      EXPECT_EQ(calls[i++].arg(4), sp + 0x4C);
      EXPECT_EQ(calls[i].arg(3), kFighter);
      EXPECT_EQ(calls[i++].arg(4), sp + 0x8);
      EXPECT_EQ(calls[i++].farg(1), 25.0);
    }
    const testing::StubCall& impulse = calls[i++];
    EXPECT_EQ(impulse.arg(3), kGObj);
    EXPECT_EQ(impulse.arg(4), sp + 0x4C);
    EXPECT_EQ(impulse.sp, sp);
    // A fighter's movement of 5 at 1.75 degrees per unit makes 8.75 degrees. Without a fighter the
    // amount is a fixed 10. The product is rounded to single before the conversion from degrees,
    // which rounds again, so the order matters for the last bit.
    const f64 m = k.hit == kFighter ? ppc::fmuls(1.75, 5.0) : 10.0;
    EXPECT_EQ(impulse.farg(1), ppc::fmuls(kDegree, m));
    // A fighter gives its bone position as the contact point. In the other cases the bumper's own
    // position is used.
    EXPECT_EQ(impulse_point, k.hit == kFighter ? (std::vector<u32>{bits(6.0f), bits(-3.0f)})
                                               : (std::vector<u32>{bits(4.5f), bits(-1.5f)}));
    EXPECT_EQ(cooldown_then, 0xFFFFFFF3u);  // restarted first
    // The word for the object hit is already cleared when the impulse is added, while the hitter's
    // word next to it is never touched by this reaction.
    EXPECT_EQ(dealt_then, 0u);
    EXPECT_EQ(received_then, kOther);
    EXPECT_EQ(calls[i].arg(3), kGObj);
    EXPECT_EQ(calls[i++].arg(4), 0u);
    EXPECT_EQ(calls[i].arg(3), kGObj);
    EXPECT_EQ(calls[i++].arg(4), 1u);
    EXPECT_EQ(calls[i++].arg(3), kGObj);
    if (k.pushed) {
      EXPECT_EQ(calls[i].arg(3), sp + 0x18);
      EXPECT_EQ(pushed, (std::vector<u32>{bits(3.5f), bits(-4.0f), 0u}));  // away from the clank position
      EXPECT_EQ(word(kVx), narrow(ppc::fadds(0.5, ppc::fmuls(0.6f, kFifth))));
      EXPECT_EQ(word(kVy), narrow(ppc::fadds(0.25, ppc::fmuls(-0.8f, kFifth))));
    } else {
      EXPECT_EQ(single(kVx), 0.5f);
      EXPECT_EQ(single(kVy), 0.25f);
    }
    EXPECT_EQ(word(kCooldown), 0xFFFFFFF3u);
    EXPECT_EQ(word(kItem + 0xCF4), 0u);
    EXPECT_EQ(word(kItem + 0xCEC), kOther);
  }
}

// The mirror of the dealt case with other words: the object comes from 0xCEC, the kind from 0xCB4
// and the point from the hitter's position. The dealt word and the clank's kind hold decoys, so
// reading the wrong one changes the result.
TEST_F(BumperInlineReaction, SettledHitTakenSpinsFromTheHitterAndPushesOffItsItem) {
  struct Case {
    const char* what;
    u32 hitter;  // Item+0xCEC
    u32 fixed, hitter_kind, clank_kind;
    bool pushed;
  };
  // In the first two rows the clank kind is 19 and the push still happens. In the third it is 20
  // and the push must not happen, because the hitter's kind is 19.
  const Case cases[] = {
      {"a fighter, another bumper", kFighter, 0, 20, 19, true},
      {"no hitter", 0, 0, 20, 19, true},
      {"the clank's kind is not the one read", kOther, 0, 19, 20, false},
      {"stage-fixed", kFighter, 1, 20, 20, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    settle(k.fixed);
    f.set_u32(kItem + 0xCB4, k.hitter_kind);
    f.set_u32(kItem + 0xC38, k.clank_kind);
    f.set_u32(kItem + 0xCEC, k.hitter);
    f.set_u32(kItem + 0xCF4, kOther);
    f.set_f32(kVx, 0.5f);
    f.set_f32(kVy, 0.25f);
    EXPECT_EQ(run(kDmgReceived), 0u);
    const u32 sp = testing::kStackTop - 0x78;
    std::vector<u32> expected;
    if (k.hitter != 0) expected.push_back(kIsFighter);
    if (k.hitter == kFighter) expected.insert(expected.end(), {kCameraBone, kPosDelta, kSqrt});
    expected.insert(expected.end(), {kAddImpulse, kHitboxOff, kHitboxOff, kNoHurt});
    if (k.pushed) expected.push_back(kNormalizeXY);
    ASSERT_EQ(targets(), expected);
    const std::vector<testing::StubCall>& calls = f.calls();
    if (k.hitter != 0) {
      EXPECT_EQ(calls[0].arg(3), k.hitter);
    }
    if (k.hitter == kFighter) {
      EXPECT_EQ(calls[1].arg(4), sp + 0x4C);
      EXPECT_EQ(calls[2].arg(4), sp + 0x8);
    }
    EXPECT_EQ(cooldown_then, 0xFFFFFFF3u);
    EXPECT_EQ(received_then, 0u);
    EXPECT_EQ(dealt_then, kOther);
    EXPECT_EQ(f.calls_to(kAddImpulse)[0].arg(4), sp + 0x4C);
    const std::vector<testing::StubCall> off = f.calls_to(kHitboxOff);
    EXPECT_EQ(off[0].arg(4), 0u);
    EXPECT_EQ(off[1].arg(4), 1u);
    if (k.pushed) {
      EXPECT_EQ(f.calls_to(kNormalizeXY)[0].arg(3), sp + 0x18);
      EXPECT_EQ(pushed, (std::vector<u32>{bits(-3.5f), bits(4.5f), 0u}));  // away from the hitter's item
      EXPECT_EQ(word(kVx), narrow(ppc::fadds(0.5, ppc::fmuls(0.6f, kFifth))));
      EXPECT_EQ(word(kVy), narrow(ppc::fadds(0.25, ppc::fmuls(-0.8f, kFifth))));
    } else {
      EXPECT_EQ(single(kVx), 0.5f);
    }
    EXPECT_EQ(word(kItem + 0xCEC), 0u);
    EXPECT_EQ(word(kItem + 0xCF4), kOther);
    EXPECT_EQ(word(kCooldown), 0xFFFFFFF3u);
  }
}

// Clanks and shield hits call the contact spin and the push.
struct BumperCalledReaction : BumperContacts {
  BumperCalledReaction() {
    f.stub(kSpinFromFighter, [this](rt::Cpu&) { cooldown_then = word(kCooldown); });
    f.stub(kRepel);
    f.set_u32(kAttrs + 0x14, 0xFFFFFFF3);  // copied as it is
  }
  u32 cooldown_then = 0;
};

TEST_F(BumperCalledReaction, SettledClankOrShieldHitCallsTheSpinAndThePush) {
  struct Case {
    const char* what;
    u32 fixed;
    bool pushed;
  };
  const Case cases[] = {{"free", 0, true}, {"stage-fixed", 1, false}, {"fixed by a high bit", 0x80000000u, false}};
  for (const u32 reaction : {kClanked, kHitShield})
    for (const Case& k : cases) {
      SCOPED_TRACE(reaction);
      SCOPED_TRACE(k.what);
      settle(k.fixed);
      // Not a bumper's kind, yet the push is called all the same: the reaction looks only at the
      // fixed word and leaves the test of the kind to the push.
      f.set_u32(kItem + 0xC38, 0x80000013);  // handed on as it is
      f.set_u32(kPlaced, 0x10000);           // any non-zero word
      EXPECT_EQ(run(reaction), 0u);
      std::vector<u32> expected{kSpinFromFighter, kHitboxOff, kHitboxOff, kNoHurt};
      if (k.pushed) expected.push_back(kRepel);
      ASSERT_EQ(targets(), expected);
      const std::vector<testing::StubCall>& calls = f.calls();
      const u32 sp = testing::kStackTop - 0x20;
      // Every callee gets the bumper's own object and runs directly under the reaction's frame, so
      // none of them is reached through another function.
      for (const testing::StubCall& c : calls) {
        EXPECT_EQ(c.arg(3), kGObj);
        EXPECT_EQ(c.sp, sp);
      }
      EXPECT_EQ(calls[1].arg(4), 0u);
      EXPECT_EQ(calls[2].arg(4), 1u);
      if (k.pushed) {
        EXPECT_EQ(calls[4].arg(4), 0x80000013u);
        EXPECT_EQ(calls[4].arg(5), kClankPos);
      }
      EXPECT_EQ(cooldown_then, 0xFFFFFFF3u);
      EXPECT_EQ(word(kCooldown), 0xFFFFFFF3u);
      EXPECT_EQ(single(kVx), 0.5f);
    }
}

TEST_F(BumperContacts, SettledClankRunsTheSpinAndPushStepsThroughTheirPorts) {
  // Nothing involved: ten degrees plus the kind's impulse, and the push.
  settle(0);
  f.set_u32(kItem + 0xCF4, 0);
  f.set_u32(kItem + 0xC38, 20);
  f.set_f32(kSpeed, 0.0f);
  run(kClanked);
  // The impulse of 0.0625 is added to the angle first and the sum then to the old speed, each step
  // rounded to single. Ten degrees are about 0.1745, so the speed ends near 0.237, below the
  // largest spin of 0.875.
  EXPECT_EQ(word(kSpeed), narrow(ppc::fadds(0.0, ppc::fadds(ppc::fmuls(kDegree, 10.0), 0.0625))));
  EXPECT_EQ(word(kVx), narrow(ppc::fadds(0.5, ppc::fmuls(0.6f, kFifth))));
  EXPECT_EQ(pushed, (std::vector<u32>{bits(3.5f), bits(-4.0f), 0u}));
}

}  // namespace
}  // namespace contacts_test
}  // namespace korv::game::item_bumper
