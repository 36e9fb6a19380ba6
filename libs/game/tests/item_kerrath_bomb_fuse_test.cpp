// The laid bomb on the port fixture: the lay's descriptor and set-up, the
// fuse with its fast animation and explosion at zero, the turning of the
// model by the horizontal speed, the fall, the knocked speed limit, the
// collision steps, the explosion's order and its one self-hit test, the hit
// slots, the reflection and the event slot.
#include <gtest/gtest.h>

#include <limits>

#include "ppc/fp_arith.h"
#include "projectile_test_fixture.h"

namespace korv::game::item_kerrath_bomb_fuse_test {
namespace item_kerrath_bomb_fuse_test {
namespace {

using projectile_smoke::AssertStop;
using projectile_smoke::kAttrs;
using projectile_smoke::kCommonAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;
using projectile_test::frame;

// Calls the bomb's functions one at a time by guest address, with their callees stubbed, and
// judges them by the calls they made, the arguments they passed and the item memory they left. The
// tests share one item whose fields persist between runs, so each case first writes every field
// its outcome depends on. State functions, collision callbacks and hit slots are named by address
// because the bomb also passes or stores some of these addresses itself.
constexpr u32 kLay = 0x802B4AC8, kSetup = 0x802B4BA0, kRest = 0x802B4C10, kAnim0 = 0x802B4C38;
constexpr u32 kPhys0 = 0x802B4CC4, kColl0 = 0x802B4CC8, kFallState = 0x802B4CF4, kAnim1 = 0x802B4D1C;
constexpr u32 kPhys1 = 0x802B4F1C, kColl1 = 0x802B4F4C, kEnteredAir = 0x802B4F78, kAnim2 = 0x802B4FA0;
constexpr u32 kPhys2 = 0x802B51A0, kColl2 = 0x802B5284, kHits[] = {0x802B52B8, 0x802B52EC, 0x802B5320};
constexpr u32 kBounced = 0x802B5354, kReflected = 0x802B5374, kExplode = 0x802B53CC, kAnim3 = 0x802B5458;
constexpr u32 kSelfHit = 0x802B5478, kEvtUnk = 0x802B54E4;

// Every callee in this group is stubbed in Bomb's constructor; one added here has to be added to
// that list too.
constexpr u32 kCreate = 0x80268B18, kEnterState = 0x80268E5C, kUngrabbable = 0x8026B3A8, kForget = 0x8026B894;
constexpr u32 kBoxCentre = 0x8026BB68, kDebug = 0x80225DD8, kReflect = 0x80273030, kBounce = 0x80273078;
constexpr u32 kFall = 0x80272860, kMarkDirty = 0x803732E8, kSetLife = 0x80275158, kHide = 0x8026BB44;
constexpr u32 kNoHits = 0x8026BD24, kBlastLife = 0x8027518C, kStop = 0x80273454, kBlast = 0x80272B40;
constexpr u32 kCountDown = 0x802751D8, kNormalizeXY = 0x8000D3B0, kFastAnim = 0x8000BA0C;
constexpr u32 kTouches = 0x80128A1C, kBlastFighter = 0x80128944, kGroundStep = 0x8026D62C;
constexpr u32 kAirStep = 0x8026E248, kBothStep = 0x8026E8C4, kTurn = 0x80272980;

constexpr u32 kFighter = 0x806D0000;
// The pending word is set to 1 by the explosion and cleared by the self-hit test that follows,
// which is what limits that test to one go.
constexpr u32 kPending = kItem + 0xDD4, kBombOwner = kItem + 0xDD8, kLife = kItem + 0xD44;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Comparing bit patterns lets a NaN equal itself and tells -0.0 from 0.0, neither of which a float
// comparison does.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The attribute values all differ from one another, so a function that reads the wrong offset
// passes on a visibly wrong number.
struct Bomb : Projectile {
  Bomb() : Projectile({"vantor/it/kinds/itkerrathbomb"}) {
    stub_all({kCreate,     kEnterState, kUngrabbable, kForget,      kBoxCentre, kDebug,   kReflect,
              kBounce,     kFall,       kMarkDirty,   kSetLife,     kHide,      kNoHits,  kBlastLife,
              kStop,       kBlast,      kCountDown,   kNormalizeXY, kFastAnim,  kTouches, kBlastFighter,
              kGroundStep, kAirStep,    kBothStep,    kTurn});
    // The lay copies this word into the bomb's own owner field, which is why that field ends up as
    // kOwner and not as the fighter passed in r3.
    f.set_u32(kItem + 0x518, kOwner);
    f.set_f32(kAttrs + 0x00, 180.0f);
    f.set_f32(kAttrs + 0x04, 40.0f);
    f.set_f32(kAttrs + 0x08, 2.5f);
    f.set_f32(kAttrs + 0x0C, 5.0f);
    f.set_f32(kCommonAttrs + 0x10, 0.125f);
    f.set_f32(kCommonAttrs + 0x14, -3.75f);
  }
  // Lists the call targets in the order they were made, so one comparison checks the order and
  // also that nothing else was called.
  std::vector<u32> order() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
};

TEST_F(Bomb, LayFillsTheDescriptorAndSetsTheBombUp) {
  // The 99 must not reach the descriptor: x and y are copied, but the z word there is expected to
  // be 0.
  set_vec(kPos, 1.5f, -2.5f, 99.0f);
  f.set_u32(kCommonAttrs + 0x18, 0xFF812345);  // a signalling NaN shows a plain copy
  // A nonzero start value, so that the 0 expected after the lay proves a write.
  f.set_u32(kItem + 0xDB4, 7);
  u32 desc = 0;
  // The descriptor sits in the lay's own stack frame, so its contents are checked inside the stub,
  // while that frame is still live. Only the address is kept for later.
  f.stub(kCreate, [&](rt::Cpu& c) {
    desc = c.regs.gpr[3];
    EXPECT_EQ(rt::read32(c, desc + 0x08), 93u);
    EXPECT_EQ(rt::read32(c, desc + 0x20), bits(1.5f));
    EXPECT_EQ(rt::read32(c, desc + 0x28), 0u);
    EXPECT_EQ(rt::read32(c, desc + 0x38), bits(-1.0f));
    EXPECT_EQ(rt::read16(c, desc + 0x3C), 0u);
    EXPECT_EQ(rt::read32(c, desc + 0x00), kFighter);
    EXPECT_EQ(rt::read32(c, desc + 0x04), kFighter);
    // Only the top bit of this byte is checked; the other bits may hold anything.
    EXPECT_EQ(rt::read8(c, desc + 0x44) & 0x80, 0x80u);
    EXPECT_EQ(rt::read32(c, desc + 0x40), 0u);
    c.regs.gpr[3] = kGObj;
  });
  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = kPos;
  f.cpu().regs.fpr[1] = {-1.0, -1.0};
  // The call indices used below count from the lay's first call, so the log has to be empty here.
  f.clear_calls();
  f.call(kLay);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  EXPECT_EQ(desc, frame(112) + 0x14);
  EXPECT_EQ(order(), (std::vector<u32>{kBoxCentre, kCreate, kSetLife, kUngrabbable, kEnterState, kDebug}));
  EXPECT_EQ(f.calls()[0].arg(3), kFighter);
  EXPECT_EQ(f.calls()[0].arg(4), desc + 0x14);
  EXPECT_EQ(f.calls()[2].arg(3), kGObj);
  EXPECT_EQ(f.calls()[2].farg(1), 180.0);
  // The lay enters state 1 with 2 as the next argument, unlike the bomb's own state changes, which
  // pass 0x11.
  EXPECT_EQ(f.calls()[4].arg(4), 1u);
  EXPECT_EQ(f.calls()[4].arg(5), 2u);
  EXPECT_EQ(f.calls()[5].arg(3), kGObj);
  EXPECT_EQ(f.calls()[5].arg(4), kFighter);
  EXPECT_EQ(word(kItem + 0x44), 0xFF812345u);
  EXPECT_EQ(word(kItem + 0xDB4), 0u);
  EXPECT_EQ(word(kBombOwner), kOwner);

  // When no item can be made, the lay answers 0 and stops right after the creation call, without
  // touching life, state or owner through a null item.
  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = kPos;
  f.clear_calls();
  f.call(kLay);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(order(), (std::vector<u32>{kBoxCentre, kCreate}));
}

TEST_F(Bomb, FuseRunsFastNearItsEndAndExplodesAtZero) {
  struct Case {
    const char* what;
    f32 life;
    bool fast, explodes;
    f32 after;
  };
  // The fast animation starts at a life of 40 or less. A life above zero loses one per frame, so 1
  // becomes 0 without exploding, and the explosion comes on the next run, which leaves the life as
  // it is. A NaN fails both comparisons, so it neither speeds up nor explodes.
  const Case cases[] = {
      {"early", 41.0f, false, false, 40.0f},       {"at the fast time", 40.0f, true, false, 39.0f},
      {"one frame left", 1.0f, true, false, 0.0f}, {"zero", 0.0f, true, true, 0.0f},
      {"below zero", -2.0f, true, true, -2.0f},    {"not a number", kNaN, false, false, kNaN},
  };
  // The three moving or resting states share the same fuse, so each case has to hold for all of
  // them.
  for (const u32 anim : {kAnim0, kAnim1, kAnim2}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      f.set_f32(kLife, k.life);
      // With no horizontal speed the model does not turn, which leaves the fuse as the only thing
      // at work.
      f.set_f32(kItem + 0x40, 0.0f);
      f.set_u32(kPending, 0);
      f.cpu().regs.gpr[3] = 9;
      EXPECT_EQ(run(anim), 0u);
      const auto fast = f.calls_to(kFastAnim);
      // This has to be an ASSERT, because the lines below index the first call.
      ASSERT_EQ(fast.size(), k.fast ? 1u : 0u);
      if (k.fast) {
        EXPECT_EQ(fast[0].arg(3), kRoot);
        EXPECT_EQ(fast[0].farg(1), 2.5);
      }
      // The pending word stands as proof of the explosion, which sets it to 1; it was cleared
      // before the run.
      EXPECT_EQ(word(kPending), k.explodes ? 1u : 0u);
      EXPECT_EQ(word(kLife), bits(k.after));
    }
  }
}

TEST_F(Bomb, TheModelTurnsWithTheHorizontalSpeed) {
  struct Case {
    const char* what;
    u32 vx;
    f32 facing;
    bool turns;
    u32 yaw;
  };
  // Speeds are given as bits to reach the values on either side of the threshold, and the sign
  // does not matter to the comparison. A NaN turns the model, so only a speed found to be below
  // the threshold is turned away. The yaw is 0 for a facing of 1 and pi, 0x40490FDB, for both -1
  // and 0.
  const Case cases[] = {
      {"just below the threshold", 0x38D1B716, 1.0f, false, 0},
      {"at the threshold", 0x38D1B717, 1.0f, true, 0},
      {"at the threshold, leftward", 0xB8D1B717, -1.0f, true, 0x40490FDB},
      {"just below, leftward", 0xB8D1B716, -1.0f, false, 0},
      {"not a number passes", 0x7FC00000, 1.0f, true, 0},
      {"a facing of 0.0 yaws by pi", bits(3.0f), 0.0f, true, 0x40490FDB},
  };
  for (const u32 anim : {kAnim1, kAnim2}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      // A life well above the fast time of 40 keeps the fast animation out of the call order
      // checked below.
      f.set_f32(kLife, 100.0f);
      f.set_u32(kItem + 0x40, k.vx);
      f.set_f32(kItem + 0x2C, k.facing);
      f.set_u32(kRoot + 0x20, 0xABCDEF01);
      // With no flags set, nothing holds back the dirty marking.
      f.set_u32(kRoot + 0x14, 0);
      EXPECT_EQ(run(anim), 0u);
      if (!k.turns) {
        EXPECT_TRUE(f.calls().empty());
        EXPECT_EQ(word(kRoot + 0x20), 0xABCDEF01u);
        continue;
      }
      // The turn call comes first, then the yaw is stored and the joint marked dirty.
      EXPECT_EQ(order(), (std::vector<u32>{kTurn, kMarkDirty}));
      EXPECT_EQ(f.calls()[0].arg(3), kGObj);
      EXPECT_EQ(word(kRoot + 0x20), k.yaw);
      EXPECT_EQ(f.calls()[1].arg(3), kRoot);
    }
  }
  // The joint checks and marking.
  struct Joint {
    u32 root, flags, line;
    bool marks;
  };
  // A line of 0 means no assertion. A null joint stops at 660 and flag 0x20000 at 661. Flag
  // 0x2000000 or 0x40 alone suppresses the marking, but 0x800000 together with 0x40 brings it
  // back.
  const Joint joints[] = {
      {0, 0, 660, false},      {kRoot, 0x20000, 661, false}, {kRoot, 0x2000000, 0, false},
      {kRoot, 0x40, 0, false}, {kRoot, 0x800040, 0, true},
  };
  for (const Joint& j : joints) {
    f.set_f32(kLife, 100.0f);
    f.set_f32(kItem + 0x40, 1.0f);
    f.set_u32(kGObj + 0x28, j.root);
    f.set_u32(kRoot + 0x14, j.flags);
    u32 line = 0;
    // Throwing ends the run at the assertion, so the code after it does not go on with a joint
    // that was just refused.
    f.stub(0x80388220, [&](rt::Cpu& c) {
      line = c.regs.gpr[4];
      EXPECT_EQ(c.regs.gpr[3], 0x804D54C8u);
      EXPECT_EQ(c.regs.gpr[5], line == 660 ? 0x804D54D0u : 0x803F7260u);
      throw AssertStop{line};
    });
    try {
      run(kAnim1);
    } catch (const AssertStop&) {
    }
    EXPECT_EQ(line, j.line);
    // The marking is judged only where the run got past both assertions.
    if (j.line == 0) {
      EXPECT_EQ(f.calls_to(kMarkDirty).size(), j.marks ? 1u : 0u);
    }
  }
}

TEST_F(Bomb, FallAndTheKnockedSpeedLimit) {
  run(kPhys1);
  ASSERT_EQ(order(), (std::vector<u32>{kFall}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[0].farg(1), 0.125);
  EXPECT_EQ(f.calls()[0].farg(2), -3.75);
  // The resting state's physics step makes no calls at all.
  run(kPhys0);
  EXPECT_TRUE(f.calls().empty());

  struct Case {
    const char* what;
    f32 ix, iy;
    bool limited;
  };
  // Only a length over the limit of 5 is cut: (3, 4) has length 5 and stays, while (6, -8) has
  // length 10. A NaN length fails the comparison, so the vector stays as it was.
  const Case cases[] = {
      {"at the limit", 3.0f, 4.0f, false}, {"slower", 1.0f, -1.0f, false},      {"faster", 6.0f, -8.0f, true},
      {"zero", 0.0f, 0.0f, false},         {"not a number", kNaN, 1.0f, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_vec(kItem + 0x7C, k.ix, k.iy, 77.0f);
    run(kPhys2);
    if (!k.limited) {
      EXPECT_TRUE(f.calls().empty());
      EXPECT_EQ(word(kItem + 0x7C), bits(k.ix));
      EXPECT_EQ(word(kItem + 0x80), bits(k.iy));
    } else {
      // Limiting normalizes the vector in place and then multiplies x and y by the limit. As the
      // stub does not normalize, (6, -8) comes out as (30, -40) here.
      ASSERT_EQ(order(), (std::vector<u32>{kNormalizeXY}));
      EXPECT_EQ(f.calls()[0].arg(3), kItem + 0x7C);
      // The stand-in leaves the vector as it is.
      EXPECT_EQ(get(kItem + 0x7C), f32(ppc::fmuls(k.ix, 5.0f)));
      EXPECT_EQ(get(kItem + 0x80), f32(ppc::fmuls(k.iy, 5.0f)));
    }
    EXPECT_EQ(get(kItem + 0x84), 77.0f);
  }
}

TEST_F(Bomb, CollisionStepsAndStateEntries) {
  struct Step {
    u32 fn, callee, r4, r5;
  };
  // Each collision step hands the state functions to its callee as callbacks: the ground step gets
  // the fall, the air step gets the rest, and the combined step gets both in that order. A zero in
  // r5 means the argument is not checked.
  const Step steps[] = {
      {kColl0, kGroundStep, kFallState, 0},
      {kColl1, kAirStep, kRest, 0},
      {kColl2, kBothStep, kRest, kFallState},
  };
  for (const Step& s : steps) {
    // The callee answers 1, yet the collision step must still answer 0.
    words[s.callee] = {1};
    EXPECT_EQ(run(s.fn), 0u);
    ASSERT_EQ(order(), (std::vector<u32>{s.callee}));
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(f.calls()[0].arg(4), s.r4);
    if (s.r5 != 0) {
      EXPECT_EQ(f.calls()[0].arg(5), s.r5);
    }
  }
  for (const auto& [fn, state] : {std::pair{kRest, 0u}, std::pair{kFallState, 1u}, std::pair{kEnteredAir, 2u}}) {
    run(fn);
    ASSERT_EQ(order(), (std::vector<u32>{kEnterState}));
    EXPECT_EQ(f.calls()[0].arg(4), state);
    EXPECT_EQ(f.calls()[0].arg(5), 0x11u);
  }
}

TEST_F(Bomb, ExplosionAndItsOneSelfHitTest) {
  // Both fields are cleared first so that the scale of 1 and the stored self-hit function can only
  // come from the explosion.
  f.set_u32(kItem + 0xD20, 0);
  f.set_f32(kItem + 0x5D0, 0.0f);
  run(kExplode);
  // The state change comes before the rest of the set-up, and the blast's life is set last.
  EXPECT_EQ(order(), (std::vector<u32>{kEnterState, kStop, kHide, kBlast, kUngrabbable, kNoHits, kBlastLife}));
  EXPECT_EQ(f.calls()[0].arg(4), 3u);
  EXPECT_EQ(f.calls()[0].arg(5), 2u);
  for (const testing::StubCall& c : f.calls()) EXPECT_EQ(c.arg(3), kGObj);
  EXPECT_EQ(get(kItem + 0x5D0), 1.0f);
  EXPECT_EQ(word(kItem + 0xD20), kSelfHit);
  EXPECT_EQ(word(kPending), 1u);

  struct Case {
    const char* what;
    u32 pending, owner, touches;
    bool blasts;
  };
  // The touch test is asked only while the pending word is set and an owner is known, and any
  // nonzero answer counts as touching, 0x80000000 included.
  const Case cases[] = {
      {"touching the owner", 1, kFighter, 1, true}, {"any nonzero answer", 1, kFighter, 0x80000000, true},
      {"not touching", 1, kFighter, 0, false},      {"no owner", 1, 0, 1, false},
      {"already tested", 0, kFighter, 1, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kPending, k.pending);
    f.set_u32(kBombOwner, k.owner);
    f.set_f32(kItem + 0x38, 1.75f);
    f.set_f32(kItem + 0x4C, -12.5f);
    f.set_f32(kItem + 0x5F0, 3.25f);
    words[kTouches] = {k.touches};
    run(kSelfHit);
    // The pending word is cleared in every case, even with no owner or no touch, so a later run
    // does not test again.
    EXPECT_EQ(word(kPending), 0u);
    const bool asked = k.pending != 0 && k.owner != 0;
    ASSERT_EQ(f.calls_to(kTouches).size(), asked ? 1u : 0u);
    if (asked) {
      const testing::StubCall t = f.calls_to(kTouches)[0];
      EXPECT_EQ(t.arg(3), k.owner);
      EXPECT_EQ(t.arg(4), kItem + 0x5D4);
      EXPECT_EQ(t.farg(1), 1.75);
    }
    const auto blast = f.calls_to(kBlastFighter);
    ASSERT_EQ(blast.size(), k.blasts ? 1u : 0u);
    if (k.blasts) {
      EXPECT_EQ(blast[0].arg(3), k.owner);
      EXPECT_EQ(blast[0].farg(1), -12.5);
      EXPECT_EQ(blast[0].farg(2), 3.25);
    }
    // The answer is dropped so that it does not outlive its case, as some cases do not ask for it.
    words[kTouches].clear();
  }
  // Unlike the fuse states, the exploding state answers with what the countdown answered, so a 1
  // here is passed on.
  words[kCountDown] = {1};
  EXPECT_EQ(run(kAnim3), 1u);
  EXPECT_EQ(order(), (std::vector<u32>{kCountDown}));
}

TEST_F(Bomb, HitSlotsExplodeOnceAndTheOtherSlots) {
  for (const u32 slot : kHits) {
    // State 3 is the exploding state, where a hit does nothing. State 4 still explodes, so the
    // test is for exactly 3 and not for 3 and above.
    for (const u32 state : {0u, 1u, 2u, 3u, 4u}) {
      f.set_u32(kItem + 0x24, state);
      f.cpu().regs.gpr[3] = 5;
      EXPECT_EQ(run(slot), 0u);
      EXPECT_EQ(f.calls().empty(), state == 3);
    }
  }
  words[kBounce] = {0x77};
  EXPECT_EQ(run(kBounced), 0x77u);
  EXPECT_EQ(order(), (std::vector<u32>{kBounce}));

  // The owner is cleared whether or not the object named in r4 is that owner, so both are tried.
  for (const u32 r4 : {kFighter, kOwner}) {
    f.set_u32(kBombOwner, kFighter);
    run(kEvtUnk, r4);
    ASSERT_EQ(order(), (std::vector<u32>{kForget}));
    EXPECT_EQ(f.calls()[0].arg(4), r4);
    EXPECT_EQ(word(kBombOwner), 0u);
  }
}

TEST_F(Bomb, ReflectionKeepsTheBombRising) {
  struct Case {
    const char* what;
    f32 vy_after_reflect, scale, vy;
  };
  // Only a speed below zero is changed: -3 becomes 3 and is scaled by 1.5 to 4.5. A -0.0 is not
  // below zero and keeps its sign bit, which the bitwise comparison checks.
  const Case cases[] = {
      {"turned downward: up again and scaled", -3.0f, 1.5f, 4.5f},
      {"upward stays", 2.0f, 1.5f, 2.0f},
      {"zero stays", -0.0f, 1.5f, -0.0f},
      {"inexact scaling", -0.1f, 3.0f, f32(ppc::fmuls(0.1f, 3.0f))},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kBombOwner, kFighter);
    f.set_f32(kItem + 0xC70, k.scale);
    // The stub writes the vertical speed as the reflection's result, so the sign has to be read
    // after this call and not before it.
    f.stub(kReflect, [&](rt::Cpu& c) {
      rt::write32(c, kItem + 0x44, bits(k.vy_after_reflect));
      c.regs.gpr[3] = 0;
    });
    f.cpu().regs.gpr[3] = 5;
    EXPECT_EQ(run(kReflected), 0u);
    EXPECT_EQ(word(kItem + 0x44), bits(k.vy));
    EXPECT_EQ(word(kBombOwner), 0u);
    EXPECT_EQ(order(), (std::vector<u32>{kReflect}));
  }
}

// The stubs leave junk in r3, so a zero answer proves that the function sets r3 itself after its
// last call.
TEST_F(Bomb, FixedAnswersWhateverTheCallsLeft) {
  // A life of 10 is inside the fast time, so the stubbed animation call is reached and leaves its
  // junk.
  f.set_f32(kLife, 10.0f);
  words[kFastAnim] = {0x5A5A5A5A};
  EXPECT_EQ(run(kAnim0), 0u);
  f.set_f32(kItem + 0x40, 1.0f);
  f.set_u32(kRoot + 0x14, 0);
  words[kMarkDirty] = {0x5A5A5A5A};
  EXPECT_EQ(run(kAnim1), 0u);
  // The marking being the last call shows that its junk was what r3 held just before the answer.
  EXPECT_EQ(f.calls().back().target, kMarkDirty);
  f.set_u32(kItem + 0x24, 0);
  words[kBlastLife] = {0x5A5A5A5A};
  EXPECT_EQ(run(kHits[0]), 0u);
  EXPECT_EQ(f.calls().back().target, kBlastLife);
  words[kReflect] = {0x5A5A5A5A};
  EXPECT_EQ(run(kReflected), 0u);
}

}  // namespace
}  // namespace item_kerrath_bomb_fuse_test
}  // namespace korv::game::item_kerrath_bomb_fuse_test
