// The scattered coin on the port fixture: bursts paid out greedily in the
// three coin sizes with each coin's launch velocity, timers and pickup
// radius; the stop of a burst that can make no progress; the angle wrap and
// facing of a launched burst with the unit's small-data constants; the
// descriptor fill and its store order; the rescale, the launch sectors, the
// per-coin set-up, the slot freeing, the timers, the first state, the bounce
// step and the rest step.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

namespace korv::game::item_coin_scatter_test {
namespace item_coin_scatter_test {
namespace {

using item_smoke::plant;

// Calls the coin unit's functions by guest address on a port fixture in which the callees outside
// the unit are stubs, then checks registers, item memory, the order of calls and, in places, the
// order of stores. A burst runs from its entry through the descriptor fill into the loop, which
// frees a slot, creates a coin, rescales a launched burst once, sets the coin up and starts its
// first state. Later tests drive timers, collision, rest and tracking directly. The creation stub
// hands out the same object each time, so coins are recorded as they are set up.
constexpr u32 kFighter = 0x80500000, kGobj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000,
              kAttrs = 0x80621000, kCommon = 0x80622000, kItemCommon = 0x80623000, kJoint = 0x80630000,
              kPos = 0x80640000, kVel = 0x80640010;
constexpr u32 kCollStep = 0x802E5AC4, kValue = 0x802E5EF4, kDropBurst = 0x802E5F00, kBurst = 0x802E5F8C,
              kLoop = 0x802E609C, kDesc = 0x802E614C, kRescale = 0x802E61C4, kLaunch = 0x802E628C, kSetUp = 0x802E6380,
              kTimers = 0x802E657C, kFreeSlot = 0x802E6658, kFirstState = 0x802E66A0, kFallAnim = 0x802E67A8,
              kBounceColl = 0x802E6824, kToRest = 0x802E6888, kRestAnim = 0x802E68EC, kRestColl = 0x802E6910,
              kTrack = 0x802E6A74;
// Callees outside the unit. The fixture stubs each of them; a function of the unit that calls a
// new one needs a stub here and a place in its plant() list.
constexpr u32 kWorldPos = 0x8000B1CC, kAddXy = 0x8000D4A0, kNormalizeXy = 0x8000D3B0, kMirror = 0x8000DC6C,
              kCollide = 0x80048844, kFloorSpeed = 0x8004CB78, kFactorIndex = 0x8016C6C0, kShowRange = 0x80225B34,
              kDebugOwner = 0x80225DD8, kCreate = 0x80268B18, kAnims = 0x80268D34, kStateChange = 0x80268E5C,
              kRemove = 0x8026A8EC, kLastOfKind = 0x80272828, kBounceSound = 0x8027321C, kModel = 0x80273318,
              kSpawned = 0x802750F8, kLife = 0x80275158, kHitOn = 0x80275444, kBounceHit = 0x80275640,
              kBox = 0x80275D5C, kCollPrep = 0x80276214, kLanded = 0x80276D9C, kEffect = 0x80277C40, kCos = 0x80326240,
              kAnimAll = 0x80370928, kRandf = 0x80380528;
// The unit's small-data constants (r2 - 0x2250, - 0x2234, - 0x2230, - 0x2228, - 0x2220, - 0x2218).
constexpr u32 kZero = 0x804DD790, kFacingA = 0x804DD7AC, kAngleBias = 0x804DD7B0, kTurn = 0x804DD7B8,
              kFacingLimit = 0x804DD7C0, kFacingB = 0x804DD7C8;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
// Callees in call order. Calls between the unit's own functions do not appear: the set-up runs
// kLaunch, yet its expected list begins with kRandf, which kLaunch calls.
std::vector<u32> targets_of(const testing::PortFixture& f) { return item_smoke::call_targets(f); }

// One coin as the burst set it up, seen when its life timer is started.
struct Coin {
  u32 value, size, model;
  f32 life, vx, vy, vz;
};

struct CoinScatter : ::testing::Test {
  CoinScatter() {
    f.register_unit("vantor/it/kinds/it_2E5A");
    // The object leads to the item (+0x2C) and joint (+0x28), the item to the kind data (+0xC4)
    // and on to the attributes (+4), and to the common values (+0xCC).
    f.set_u32(kGobj + 0x2C, kItem);
    f.set_u32(kGobj + 0x28, kJoint);
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + 0xCC, kCommon);
    // The item's facing. With -1 the random part of the launch speed comes out negative, so a
    // result that ignored the facing would have the wrong sign.
    f.set_f32(kItem + 0x2C, -1.0f);
    f.set_f32(kAttrs + 0x00, 321.0f);  // life
    f.set_f32(kAttrs + 0x04, 17.0f);   // others' delay
    f.set_f32(kAttrs + 0x08, 29.0f);   // owner's delay
    f.set_f32(kAttrs + 0x0C, 3.0f);    // random speed x
    f.set_f32(kAttrs + 0x10, 5.0f);    // sector speed x
    f.set_f32(kAttrs + 0x14, 0.75f);   // bounce friction
    f.set_f32(kAttrs + 0x18, 2.5f);    // base speed y
    f.set_f32(kAttrs + 0x1C, 0.5f);    // launch speed scale
    f.set_f32(kAttrs + 0x20, 4.0f);    // random speed y
    f.set_f32(kAttrs + 0x24, 0.0f);    // spread
    f.set_f32(kAttrs + 0x28, 768.0f);  // pickup radius base
    f.set_f32(kAttrs + 0x2C, 1.0f);    // amount factors
    f.set_f32(kAttrs + 0x30, 1.5f);
    f.set_f32(kAttrs + 0x34, 0.25f);
    // There is no coin worth 1, so some amounts cannot be paid exactly: 3 leaves 1 after the first
    // small coin. The endless-loop test depends on this.
    const u32 values[] = {2, 7, 20};
    // Size records of 44 bytes from attributes + 0x3C: the model at +0x00, the word that goes to
    // item + 0xD84 at +0x10, the value at +0x14, the scale at +0x18 and the box from +0x1C. Size 2
    // begins at attributes + 0x94.
    for (u32 s = 0; s < 3; ++s) {
      const u32 rec = kAttrs + 0x3C + 44 * s;
      f.set_u32(rec + 0x00, 0x1000 + s);
      f.set_u32(rec + 0x10, 0x2000 + s);
      f.set_u32(rec + 0x14, values[s]);
      f.set_f32(rec + 0x18, 1.0f + f32(s));
    }
    f.set_f32(kCommon + 0x58, 0.5f);   // bounce coefficient
    f.set_f32(kCommon + 0x5C, 0.25f);  // rest speed
    // Small-data constants with plain values. Some tests overwrite them with odd ones to show that
    // the code reads these addresses instead of using fixed numbers.
    f.set_f32(kZero, 0.0f);
    f.set_f32(kFacingA, 1.0f);
    f.set_f64(kAngleBias, 0.0);
    f.set_f64(kTurn, 6.283185307179586);
    f.set_f64(kFacingLimit, 1.5707963267948966);
    f.set_f32(kFacingB, -1.0f);
    f.set_u32(0x804D6D28, kItemCommon);
    // The limit of 100 and the live count of 10 keep the slot freeing idle, as it acts from 98 on.
    // Tests that want a removal raise the count.
    f.set_u32(kItemCommon + 0x20, 100);
    f.set_u32(0x804A0CB4, 10);
    // Answers the one prepared object until creates_left reaches 0 and then answers 0, a failed
    // creation. Setting creates_left to 0 makes each creation fail.
    f.stub(kCreate, [this](rt::Cpu& c) {
      c.regs.gpr[3] = creates_left == 0 ? 0 : kGobj;
      if (creates_left != 0) --creates_left;
    });
    // This stub and the next read the fixture's members when called, so a test can change the
    // answer without installing a new stub.
    f.stub(kRandf, [this](rt::Cpu& c) { c.regs.fpr[1] = {randf, randf}; });
    f.stub(kCos, [this](rt::Cpu& c) { c.regs.fpr[1] = {cos_answer, cos_answer}; });
    f.stub(kFactorIndex, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(kShowRange, [this](rt::Cpu& c) { c.regs.gpr[3] = show_range; });
    // Writes the position (0.5, 1.5, 2.5) through r5, so each component can be recognised where it
    // ends up.
    f.stub(kWorldPos, [](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, bits(f32(i) + 0.5f));
    });
    // Records a coin at the moment its life timer starts. Value, size and velocity must already be
    // in the item by then, and since the coins of a burst share one item, this is the last chance
    // to see them before the next coin overwrites them.
    f.stub(kLife, [this](rt::Cpu& c) {
      const u32 it = kItem;
      coins.push_back({rt::read32(c, it + 0xDD4), rt::read32(c, it + 0xDD8), 0, f32(c.regs.fpr[1].ps0),
                       std::bit_cast<f32>(rt::read32(c, it + 0x40)), std::bit_cast<f32>(rt::read32(c, it + 0x44)),
                       std::bit_cast<f32>(rt::read32(c, it + 0x48))});
    });
    // These stubs only record the call and its registers. A test that needs an answer or an effect
    // from one of them replaces it.
    for (const u32 t : {kAddXy,       kNormalizeXy, kMirror,     kCollide,     kFloorSpeed, kDebugOwner, kAnims,
                        kStateChange, kRemove,      kLastOfKind, kBounceSound, kModel,      kSpawned,    kHitOn,
                        kBounceHit,   kBox,         kCollPrep,   kLanded,      kEffect,     kAnimAll})
      f.stub(t);
    // Lists the call sites of each function in order, the one at index i returning to fn + 4 * i +
    // 4. A target named twice stands for two sites, which a test can tell apart by the link
    // register.
    plant(f, kBurst, {kDesc, kFactorIndex, kLoop});
    plant(f, kDropBurst, {kDesc, kLoop});
    plant(f, kLoop, {kFreeSlot, kCreate, kRescale, kSetUp, kFirstState, kDebugOwner, kSpawned});
    plant(f, kFreeSlot, {kLastOfKind, kRemove});
    plant(f, kRescale, {kRandf});
    plant(f, kLaunch, {kRandf, kCos});
    plant(f, kSetUp, {kLaunch, kLife, kModel, kBox, kWorldPos, kShowRange});
    // Holds three state changes because there are three ways through the first state, although one
    // run makes only one of them.
    plant(f, kFirstState, {kStateChange, kStateChange, kAnims, kAnimAll, kStateChange, kAnims, kAnimAll});
    plant(f, kCollStep,
          {kCollPrep, kCollide, kMirror, kAddXy, kFloorSpeed, kAddXy, kNormalizeXy, kLanded, kBounceSound, kEffect,
           kBounceHit});
    plant(f, kTimers, {kHitOn});
    plant(f, kFallAnim, {kTimers});
    plant(f, kBounceColl, {kCollStep, kToRest});
    plant(f, kToRest, {kStateChange});
    plant(f, kRestAnim, {kTimers});
    // The first-state calls are repeated here as call sites of the rest step, which makes them
    // itself and not through kFirstState.
    plant(f, kRestColl, {kCollStep, kStateChange, kStateChange, kAnims, kAnimAll, kStateChange, kAnims, kAnimAll});
    plant(f, kTrack, {kWorldPos});
  }
  // Calls a function that takes the object in r3 and perhaps one more argument in r4, after
  // dropping calls and coins from earlier runs. It returns r3, which means something only for
  // functions that answer a value.
  u32 run(u32 fn, u32 r4 = 0) {
    f.clear_calls();
    coins.clear();
    f.cpu().regs.gpr[3] = kGobj;
    f.cpu().regs.gpr[4] = r4;
    log = f.call(fn);
    // Each run must leave the stack pointer where it was; a frame that is opened and not closed
    // shows here.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    return f.cpu().regs.gpr[3];
  }
  // Register layout of the launched burst: amount in r5, bounce mode in r6, angle and speed in f1
  // and f2. The result stays in r3 for the caller to read.
  void fighter_burst(u32 amount, u32 bounce_mode, f64 angle, f64 speed) {
    f.clear_calls();
    coins.clear();
    rt::Cpu& c = f.cpu();
    c.regs.gpr[3] = kFighter;
    c.regs.gpr[4] = kPos;
    c.regs.gpr[5] = amount;
    c.regs.gpr[6] = bounce_mode;
    c.regs.fpr[1] = {angle, angle};
    c.regs.fpr[2] = {speed, speed};
    log = f.call(kBurst);
  }
  // The drop burst passes a velocity pointer in r5, which moves the amount to r6, unlike the
  // launched burst. It takes no angle, speed or bounce mode.
  void drop_burst(u32 amount) {
    f.clear_calls();
    coins.clear();
    rt::Cpu& c = f.cpu();
    c.regs.gpr[3] = kFighter;
    c.regs.gpr[4] = kPos;
    c.regs.gpr[5] = kVel;
    c.regs.gpr[6] = amount;
    log = f.call(kDropBurst);
  }
  f32 get(u32 a) { return std::bit_cast<f32>(rt::read32(f.cpu(), a)); }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }

  testing::PortFixture f;
  mem::WriteLog log;
  std::vector<Coin> coins;
  // A thousand creations is far more than a test's burst needs, so creation fails only where a
  // test asks for it.
  u32 creates_left = 1000, show_range = 1;
  f64 randf = 0.5, cos_answer = 0.25;
  f32 seen_y = 0.0f;
};

// ---------------------------------------------------------------------------
// Bursts

TEST_F(CoinScatter, DropBurstsArePaidOutGreedilyInTheThreeSizes) {
  struct Case {
    u32 amount;
    std::vector<u32> sizes;
  };
  const Case cases[] = {
      {20, {2}},           // exactly the largest value: one coin
      {6, {0, 0, 0}},      // one below the middle value: small coins
      {7, {1}},            // exactly the middle value
      {49, {2, 2, 1, 0}},  // 20 + 20 + 7 + 2
      {31, {2, 1, 0, 0}},  // 20 + 7 + 2 + 2
  };
  for (const Case& k : cases) {
    drop_burst(k.amount);
    ASSERT_EQ(coins.size(), k.sizes.size()) << k.amount;
    const u32 values[] = {2, 7, 20};
    std::vector<u32> models;
    // The model is taken from the recorded kModel calls, because that call comes after the life
    // timer and is not yet known when a Coin is stored.
    for (const testing::StubCall& m : f.calls_to(kModel)) models.push_back(m.arg(4));
    for (u32 i = 0; i < coins.size(); ++i) {
      EXPECT_EQ(coins[i].size, k.sizes[i]) << k.amount << " coin " << i;
      EXPECT_EQ(coins[i].value, values[k.sizes[i]]);
      EXPECT_EQ(models[i], 0x1000 + k.sizes[i]);
      EXPECT_EQ(coins[i].life, 321.0f);
    }
    // No launch: no random draw, no rescale; every coin bounces.
    EXPECT_TRUE(f.calls_to(kRandf).empty());
    // A drop burst has no bounce argument; 1 is what it sets itself. The word is read from the
    // shared item and so belongs to the last coin.
    EXPECT_EQ(word(kItem + 0xDDC), 1u);
    EXPECT_EQ(f.calls_to(kCreate).size(), k.sizes.size());
    EXPECT_EQ(f.calls_to(kDebugOwner).size(), k.sizes.size());
    for (const testing::StubCall& d : f.calls_to(kDebugOwner)) {
      EXPECT_EQ(d.arg(3), kGobj);
      EXPECT_EQ(d.arg(4), kFighter);
    }
    EXPECT_EQ(f.calls_to(kSpawned).size(), k.sizes.size());
  }
}

TEST_F(CoinScatter, LaunchedBurstHalvesTheSpeedForEachCoinAndRescalesOnce) {
  // Factor index 1 (factor 1.5): 18 coins become 27 = 20 + 7.
  fighter_burst(18, 1, 0.25, 8.0);
  EXPECT_EQ(f.cpu().regs.gpr[3], 27u) << "the rescaled amount";
  EXPECT_EQ(f.calls_to(kFactorIndex)[0].arg(3), kFighter);
  ASSERT_EQ(coins.size(), 2u);
  EXPECT_EQ(coins[0].value, 20u) << "the first coin already uses the rescaled amount";
  EXPECT_EQ(coins[1].value, 7u);
  // vx = (r x rand_x) x facing; vy = base + ((r x rand_y) + speed x 0.5^n).
  for (u32 i = 0; i < 2; ++i) {
    // The speed is halved before it is used, so the first coin gets 4 and not 8. With half of the
    // random speed 4, the vertical speeds are 2.5 + 2 + 4 = 8.5 and then 6.5. The angle 0.25 lies
    // outside both sectors, so nothing is added to x.
    const f32 speed = 8.0f * (i == 0 ? 0.5f : 0.25f);
    EXPECT_EQ(coins[i].vx, -1.5f) << i;
    EXPECT_EQ(coins[i].vy, 2.5f + (2.0f + speed)) << i;
    EXPECT_EQ(bits(coins[i].vz), 0u) << i;
  }
  // One random draw for the rescale, one per launched coin.
  EXPECT_EQ(f.calls_to(kRandf).size(), 3u);
  // The return address shows that the first draw came from the rescale. It must precede the first
  // set-up, or the first coin's size would be chosen from 18 and not from 27.
  EXPECT_EQ(f.calls_to(kRandf)[0].lr, kRescale + 4);
}

TEST_F(CoinScatter, EmptyBurstsPayNothingAndTheFighterBurstAnswersZero) {
  fighter_burst(0, 1, 0.25, 8.0);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_TRUE(f.calls_to(kCreate).empty());
  EXPECT_TRUE(f.calls_to(kFreeSlot).empty());
  // The loop itself answers the r30 its caller left when nothing was rescaled.
  const u32 burst = 0x80660000, desc = 0x80660100;
  f.set_u32(burst + 12, 0);
  f.clear_calls();
  rt::Cpu& c = f.cpu();
  c.regs.gpr[3] = burst;
  c.regs.gpr[4] = desc;
  // The loop returns r30 and writes it only when it rescales. A caller must therefore set r30
  // itself, and this marker comes back when it does not.
  c.regs.gpr[30] = 0x8BADF00D;
  f.call(kLoop);
  EXPECT_EQ(c.regs.gpr[3], 0x8BADF00Du);
  EXPECT_EQ(c.regs.gpr[30], 0x8BADF00Du);
  EXPECT_TRUE(f.calls().empty());
  // A burst without launch keeps the caller's r30 too, after paying out.
  f.set_u32(burst + 12, 7);
  f.set_u32(burst + 16, 2);
  f.set_u32(burst + 20, 0);
  c.regs.gpr[3] = burst;
  c.regs.gpr[4] = desc;
  c.regs.gpr[30] = 0x12345678;
  f.call(kLoop);
  EXPECT_EQ(c.regs.gpr[3], 0x12345678u);
  // The loop ends when the amount left is exactly 0: 7 is paid with one middle coin.
  EXPECT_EQ(word(burst + 12), 0u);
}

TEST_F(CoinScatter, BurstsThatCanMakeNoProgressStopWithTheEndlessLoopText) {
  // No item can be created and the live count stays: the guest would retry forever.
  creates_left = 0;
  // Neither the amount nor the live count of 10 changes from pass to pass, so each pass would
  // repeat the one before. The port reports this as a fatal text where it would otherwise hang.
  EXPECT_EQ(korv::testing::fatal_text_of([&] { drop_burst(5); }), "the guest loops forever in 0x802e609c");
  EXPECT_GE(f.calls_to(kCreate).size(), 2u);
  // An amount that the smallest coin overdraws: 3 pays 2 and then 2 more.
  creates_left = 1000;
  // 3 - 2 = 1 and 1 - 2 = -1: the amount steps over 0, and from there it falls by 2 and stays odd,
  // so it cannot reach 0.
  EXPECT_EQ(korv::testing::fatal_text_of([&] { drop_burst(3); }), "the guest loops forever in 0x802e609c");
  ASSERT_GE(coins.size(), 2u);
  EXPECT_EQ(coins[0].value, 2u);
  EXPECT_EQ(coins[1].value, 2u);
}

TEST_F(CoinScatter, BurstsRetryWhileCreationFailsAndAnItemIsFreed) {
  // Two failures then success: the amount is unchanged by the failed passes,
  // and each failed pass freed a slot, so the loop was making progress.
  u32 fails = 0;
  f.stub(kCreate, [&](rt::Cpu& c) { c.regs.gpr[3] = ++fails > 2 ? kGobj : 0; });
  // The count of 99 is not below 98, so the first pass removes a coin (98), the second removes
  // another (97), and the third removes none and creates.
  f.set_u32(0x804A0CB4, 99);  // at the limit: a coin is removed before the first two tries
  f.stub(kLastOfKind, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80700000; });
  // Lowers the live count in guest memory, where the slot freeing reads it. Without this store the
  // passes would be identical and count as an endless loop.
  f.stub(kRemove, [](rt::Cpu& c) { rt::write32(c, 0x804A0CB4, rt::read32(c, 0x804A0CB4) - 1); });
  drop_burst(7);
  EXPECT_EQ(f.calls_to(kCreate).size(), 3u);
  EXPECT_EQ(f.calls_to(kRemove).size(), 2u);
  ASSERT_EQ(coins.size(), 1u);
  EXPECT_EQ(coins[0].value, 7u);
}

TEST_F(CoinScatter, DropBurstBuildsItsBurstAndDescriptorFromTheSmallDataConstants) {
  // 0.375 in place of zero and -3 in place of the facing make each use of these constants
  // recognisable in the descriptor and the burst.
  f.set_f32(kZero, 0.375f);
  f.set_f32(kFacingA, -3.0f);
  for (u32 i = 0; i < 3; ++i) {
    f.set_f32(kPos + 4 * i, 10.0f + f32(i));
    f.set_f32(kVel + 4 * i, -1.0f - f32(i));
  }
  std::vector<u32> desc_words, burst_words;
  // Descriptor and burst live in the caller's stack frame, so they are copied while the creation
  // call is running. Afterwards the frame is gone and the loop has changed the amount.
  f.stub(kCreate, [&](rt::Cpu& c) {
    const u32 d = c.regs.gpr[3];
    for (u32 o = 0; o < 0x48; o += 4) desc_words.push_back(rt::read32(c, d + o));
    for (u32 o = 0; o < 28; o += 4) burst_words.push_back(rt::read32(c, d + 76 + o));
    // The frame is 144 bytes with the descriptor at 28. The burst lies 76 bytes further, at 104,
    // and its seven words end at 132.
    EXPECT_EQ(d, testing::kStackTop - 144 + 28);
    c.regs.gpr[3] = kGobj;
  });
  drop_burst(2);
  ASSERT_EQ(desc_words.size(), 18u);
  EXPECT_EQ(desc_words[0], 0u);            // owner
  EXPECT_EQ(desc_words[1], kFighter);      // second owner word
  EXPECT_EQ(desc_words[2], 158u);          // kind
  EXPECT_EQ(desc_words[5], bits(10.0f));   // position
  EXPECT_EQ(desc_words[8], bits(10.0f));   // second position
  EXPECT_EQ(desc_words[11], bits(-1.0f));  // velocity
  EXPECT_EQ(desc_words[13], bits(-3.0f));  // velocity z
  EXPECT_EQ(desc_words[14], bits(-3.0f));  // facing
  // The halfword at +0x3C is the upper half of this big-endian word; the lower half is not written
  // and so is not checked.
  EXPECT_EQ(desc_words[15] >> 16, 0u);
  EXPECT_EQ(desc_words[16], 0u);
  EXPECT_EQ(desc_words[17] >> 24 & 0x80, 0x80u);
  ASSERT_EQ(burst_words.size(), 7u);
  EXPECT_EQ(burst_words[0], kFighter);
  // Angle and speed of a drop burst are both the zero constant. They are not used, because the
  // launch flag in word 4 is 0.
  EXPECT_EQ(burst_words[1], bits(0.375f));
  EXPECT_EQ(burst_words[2], bits(0.375f));
  EXPECT_EQ(burst_words[3], 2u);
  EXPECT_EQ(burst_words[4], 0u);
  EXPECT_EQ(burst_words[5], 1u);
  EXPECT_EQ(burst_words[6], 0u);
}

TEST_F(CoinScatter, LaunchedBurstWrapsTheAngleAndChoosesTheFacing) {
  // The zero constant is also the lower bound of the wrap, so 0.25 moves that bound along with the
  // velocity.
  f.set_f32(kZero, 0.25f);
  f.set_f32(kFacingA, 2.0f);
  f.set_f32(kFacingB, -5.0f);
  f.set_f64(kAngleBias, 1.5);
  f.set_f64(kTurn, 6.25);
  f.set_f64(kFacingLimit, 3.0);
  struct Case {
    f64 angle;
    f32 wrapped;
    f32 facing;
  };
  // The first facing is taken only when the wrapped angle is above the limit: 5.25 > 3 gives 2,
  // while 3 itself and a NaN give -5. The stored angle is thus a value from 0.25 up to and
  // including 6.25, except where the second loop takes it below the bound again.
  const Case cases[] = {
      {-20.0, 0.25f, -5.0f},     // -18.5 + 3 x 6.25 = 0.25, not below the lower bound
      {10.0, 5.25f, 2.0f},       // 11.5 - 6.25
      {4.75, 6.25f, 2.0f},       // exactly the turn stays
      {1.5, 3.0f, -5.0f},        // exactly the facing limit takes the second facing
      {-1.3, 0.2f, -5.0f},       // 0.2 + 6.25 - 6.25: the second loop does not look at the lower bound
      {f64(kNaN), kNaN, -5.0f},  // a NaN ends both loops and takes the second facing
  };
  for (const Case& k : cases) {
    std::vector<u32> seen;
    f.stub(kCreate, [&](rt::Cpu& c) {
      const u32 d = c.regs.gpr[3];
      EXPECT_EQ(d, testing::kStackTop - 184 + 44);
      // Reads six burst words from the angle on, then the facing at +0x38 and the velocity at
      // +0x2C to +0x34. The checks below use these positions.
      seen = {rt::read32(c, d + 76 + 4),  rt::read32(c, d + 76 + 8),  rt::read32(c, d + 76 + 12),
              rt::read32(c, d + 76 + 16), rt::read32(c, d + 76 + 20), rt::read32(c, d + 76 + 24),
              rt::read32(c, d + 0x38),    rt::read32(c, d + 0x2C),    rt::read32(c, d + 0x30),
              rt::read32(c, d + 0x34)};
      // A failed creation skips the set-up, so the burst is seen as the entry built it, before a
      // coin has changed its speed or amount.
      c.regs.gpr[3] = 0;
      rt::write32(c, d + 76 + 12, 0);  // end the burst after the first pass
    });
    fighter_burst(20, 3, k.angle, 6.0);
    ASSERT_EQ(seen.size(), 10u);
    if (std::isnan(k.wrapped)) {
      EXPECT_TRUE(std::isnan(std::bit_cast<f32>(seen[0]))) << k.angle;
    } else {
      // The wrap runs in double; only the stored angle is rounded.
      f64 a = 1.5 + k.angle;
      while (a < 0.25) a += 6.25;
      while (a > 6.25) a -= 6.25;
      EXPECT_EQ(seen[0], bits(f32(a))) << k.angle;
      // Compares the recomputed wrap with the table as well, so a wrong expected value in the
      // table cannot go unnoticed.
      EXPECT_EQ(f32(a), k.wrapped) << k.angle;
    }
    // The speed is stored as given; halving is left to the set-up of each coin.
    EXPECT_EQ(seen[1], bits(6.0f));
    EXPECT_EQ(seen[2], 20u);
    EXPECT_EQ(seen[3], 1u);
    EXPECT_EQ(seen[4], 3u);
    EXPECT_EQ(seen[5], 1u) << "the factor index";
    EXPECT_EQ(seen[6], bits(k.facing)) << k.angle;
    for (u32 i = 7; i < 10; ++i) EXPECT_EQ(seen[i], bits(0.25f)) << "the zero velocity from the constant";
  }
}

TEST_F(CoinScatter, DescriptorFillStoresInItsOrderAndKeepsTheOtherFlagBits) {
  const u32 desc = 0x80660000, pos = 0x80661000, vel = 0x80661100;
  for (u32 i = 0; i < 3; ++i) {
    f.set_f32(pos + 4 * i, 1.0f + f32(i));
    f.set_f32(vel + 4 * i, 7.0f + f32(i));
  }
  // The fields start with bits set so that clearing them is visible. In the byte at +0x44 only
  // 0x80 is to be added: 0x15 becomes 0x95.
  f.set_u8(desc + 0x44, 0x15);
  f.set_u16(desc + 0x3C, 0xFFFF);
  f.set_u32(desc + 0x40, 0xFFFFFFFF);
  f.set_f32(desc + 0x38, 9.0f);
  rt::Cpu& c = f.cpu();
  c.regs.gpr[3] = 0x80AA0000;
  c.regs.gpr[4] = 0x80BB0000;
  c.regs.gpr[5] = desc;
  c.regs.gpr[6] = pos;
  c.regs.gpr[7] = vel;
  log = f.call(kDesc);
  EXPECT_TRUE(f.calls().empty());
  // A log entry may cover more than one word, so it is taken apart at every fourth byte. Entries
  // outside the descriptor, such as saves on the stack, are passed over.
  std::vector<u32> order;
  for (const mem::WriteLogEntry& e : log)
    for (u32 o = 0; o < e.data.size(); o += 4)
      if (e.addr + o >= desc && e.addr + o < desc + 0x48) order.push_back(e.addr + o - desc);
  // Byte and halfword stores count once.
  EXPECT_EQ(order, (std::vector<u32>{0x08, 0x20, 0x24, 0x28, 0x14, 0x18, 0x1C, 0x3C, 0x2C, 0x30, 0x34, 0x00, 0x04, 0x44,
                                     0x40}));
  EXPECT_EQ(word(desc + 0), 0x80AA0000u);
  EXPECT_EQ(word(desc + 4), 0x80BB0000u);
  EXPECT_EQ(word(desc + 8), 158u);
  EXPECT_EQ(get(desc + 0x14), 1.0f);
  EXPECT_EQ(get(desc + 0x1C), 3.0f);
  EXPECT_EQ(get(desc + 0x28), 3.0f);
  EXPECT_EQ(get(desc + 0x2C), 7.0f);
  EXPECT_EQ(get(desc + 0x34), 9.0f);
  EXPECT_EQ(get(desc + 0x38), 9.0f) << "the facing is the caller's";
  EXPECT_EQ(rt::read16(c, desc + 0x3C), 0u);
  EXPECT_EQ(word(desc + 0x40), 0u);
  EXPECT_EQ(rt::read8(c, desc + 0x44), 0x95u);
}

// ---------------------------------------------------------------------------
// Per-coin steps

TEST_F(CoinScatter, RescaleTruncatesSpreadsAndNeverGoesBelowOne) {
  struct Case {
    const char* what;
    u32 amount;
    u32 index;
    f32 factor;
    f32 spread;
    f64 r;
    u32 expect;
  };
  // The scaled amount is cut to an integer first, so 7 x 0.25 = 1.75 becomes 1. Then the spread is
  // added: 40 with a spread of 50 percent and a draw of 0.5 gains 10. A result below 1, or one
  // from a NaN, ends at 1.
  const Case cases[] = {
      {"plain factor", 10, 1, 1.5f, 0.0f, 0.5, 15},
      {"truncated before the spread", 7, 2, 0.25f, 0.0f, 0.5, 1},
      {"spread of 50% at r = 0.5", 40, 1, 1.0f, 50.0f, 0.5, 50},
      {"negative amount", 0xFFFFFFF6, 1, 1.0f, 0.0f, 0.0, 1},
      {"zero amount", 0, 0, 1.0f, 0.0f, 0.0, 1},
      {"NaN factor", 9, 1, kNaN, 0.0f, 0.0, 1},
      {"huge factor saturates", 1000, 1, 1e30f, 0.0f, 0.0, 0x7FFFFFFF},
      {"huge negative factor", 1000, 1, -1e30f, 0.0f, 0.0, 1},
      {"top-bit amount is signed", 0x80000000, 1, 1.0f, 0.0f, 0.0, 1},
  };
  for (const Case& k : cases) {
    f.set_f32(kAttrs + 0x2C + 4 * k.index, k.factor);
    f.set_f32(kAttrs + 0x24, k.spread);
    randf = k.r;
    f.clear_calls();
    rt::Cpu& c = f.cpu();
    c.regs.gpr[3] = kGobj;
    c.regs.gpr[4] = k.amount;
    c.regs.gpr[5] = k.index;
    f.call(kRescale);
    EXPECT_EQ(c.regs.gpr[3], k.expect) << k.what;
    // The draw is made even when the spread is 0, so a rescale advances the random sequence by one
    // in each case.
    EXPECT_EQ(f.calls_to(kRandf).size(), 1u) << k.what;
    EXPECT_EQ(c.regs.gpr[1], testing::kStackTop);
  }
  f.set_f32(kAttrs + 0x2C + 4, 1.5f);
}

TEST_F(CoinScatter, LaunchAddsTheSectorTermOnlyInsideBothSectors) {
  // The sectors run from one third to two thirds of pi and from four to five thirds, with their
  // ends included. The cases take each end and the nearest single outside it; 0 and a NaN lie in
  // neither.
  const f32 p = f32(3.1415927410125732) / 3.0f;
  const f32 p2 = 2.0f * p, p4 = 4.0f * p, p5 = 5.0f * p;
  struct Case {
    f32 angle;
    bool sector;
  };
  const Case cases[] = {
      {p, true},     {std::nextafter(p, 0.0f), false},
      {p2, true},    {std::nextafter(p2, 10.0f), false},
      {p4, true},    {std::nextafter(p4, 0.0f), false},
      {p5, true},    {std::nextafter(p5, 10.0f), false},
      {0.0f, false}, {kNaN, false},
  };
  randf = 0.75;
  cos_answer = 0.125;
  for (const Case& k : cases) {
    f.clear_calls();
    rt::Cpu& c = f.cpu();
    // Set to a non-zero value because the launch must store 0 here, and not merely leave what was
    // there.
    f.set_f32(kItem + 0x48, 99.0f);
    c.regs.gpr[3] = kGobj;
    c.regs.fpr[1] = {f64(k.angle), f64(k.angle)};
    c.regs.fpr[2] = {3.0, 3.0};
    f.call(kLaunch);
    EXPECT_EQ(f.calls_to(kRandf).size(), 1u);
    // 0.75 x 3 x -1 = -2.25. Inside a sector 5 x 0.125 is added, giving -1.625. The test uses fma
    // because product and sum are rounded once, not twice.
    const f32 vx0 = (0.75f * 3.0f) * -1.0f;
    if (k.sector) {
      const auto cos_calls = f.calls_to(kCos);
      ASSERT_EQ(cos_calls.size(), 1u) << k.angle;
      // The cosine is taken of the angle less a quarter turn. The subtraction is done in double
      // and rounded to a single before the call.
      EXPECT_EQ(cos_calls[0].farg(1), f64(f32(f64(k.angle) - 1.5707963267948966))) << k.angle;
      EXPECT_EQ(get(kItem + 0x40), f32(std::fma(5.0, 0.125, f64(vx0)))) << k.angle;
    } else {
      EXPECT_TRUE(f.calls_to(kCos).empty()) << k.angle;
      EXPECT_EQ(get(kItem + 0x40), vx0) << k.angle;
    }
    EXPECT_EQ(get(kItem + 0x44), 2.5f + ((0.75f * 4.0f) + 3.0f));
    EXPECT_EQ(word(kItem + 0x48), 0u);
  }
}

TEST_F(CoinScatter, SetUpChoosesTheSizeAndFillsTheCoin) {
  const u32 burst = 0x80660000;
  struct Case {
    i32 amount;
    u32 size;
  };
  // The largest coin whose value does not exceed the amount is chosen, compared as signed numbers:
  // 19 takes the 7, and -5 takes the smallest although it is huge when unsigned.
  const Case cases[] = {{20, 2}, {19, 1}, {7, 1}, {6, 0}, {-5, 0}, {0x7FFFFFFF, 2}};
  for (const Case& k : cases) {
    f.set_u32(burst + 0, kFighter);
    f.set_f32(burst + 4, 0.0f);
    f.set_f32(burst + 8, 8.0f);
    f.set_u32(burst + 12, u32(k.amount));
    f.set_u32(burst + 16, 1);
    f.set_u32(burst + 20, 1);
    f.set_f32(kItem + 0xC1C, 1.0f);
    f.set_f32(kItem + 0xC20, 3.0f);
    f.set_f32(kItem + 0xC24, 5.0f);
    f.set_f32(kItem + 0xC28, 7.0f);
    // The three flag bytes start with bits the set-up must keep: 0x81 gains 0x02, 0xFF loses its
    // two upper bits and 0x01 gains 0x80.
    f.set_u8(kItem + 0xDCD, 0x81);
    f.set_u8(kItem + 0xDEC, 0xFF);
    f.set_u8(kItem + 0xDAA, 0x01);
    f.set_u32(kItem + 0xDE0, 5);
    const u32 values[] = {2, 7, 20};
    const u32 rec = kAttrs + 0x3C + 44 * k.size;
    const u32 r3 = run(kSetUp, burst);
    // Returns what is left after this coin, the same word it stores in the burst. The subtraction
    // may pass below zero: -5 leaves -7.
    EXPECT_EQ(r3, u32(k.amount) - values[k.size]) << k.amount;
    EXPECT_EQ(word(burst + 12), u32(k.amount) - values[k.size]);
    EXPECT_EQ(word(kItem + 0xDD8), k.size) << k.amount;
    EXPECT_EQ(word(kItem + 0xDD4), values[k.size]);
    EXPECT_EQ(get(burst + 8), 4.0f) << "the speed is halved in the burst";
    EXPECT_EQ(get(kItem + 0x44), 2.5f + (2.0f + 4.0f));
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0].life, 321.0f);
    EXPECT_EQ(get(kItem + 0xDE4), 17.0f);
    EXPECT_EQ(get(kItem + 0xDE8), 29.0f);
    EXPECT_EQ(word(kItem + 0xDDC), 1u);
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCD), 0x83u);
    EXPECT_EQ(word(kItem + 0xD84), 0x2000 + k.size);
    const f32 scale = 1.0f + f32(k.size);
    EXPECT_EQ(get(kItem + 0x38), scale);
    EXPECT_EQ(f.calls_to(kModel)[0].arg(4), 0x1000 + k.size);
    EXPECT_EQ(f.calls_to(kBox)[0].arg(4), rec + 0x1C);
    EXPECT_EQ(get(kItem + 0xC0C), 1.0f);
    // The four box values are first copied to +0xC0C and on, then those at +0xC1C are multiplied
    // by the size's scale. In the opposite order the copy would hold scaled values.
    EXPECT_EQ(get(kItem + 0xC10), 3.0f) << "copied before the scaling";
    EXPECT_EQ(get(kItem + 0xC18), 7.0f);
    EXPECT_EQ(get(kItem + 0xC20), 3.0f * scale);
    EXPECT_EQ(word(kItem + 0xDE0), 0u);
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDEC), 0x3Fu);
    EXPECT_EQ(word(kItem + 0xDF4), kJoint);
    // The base gives 0.003906 x 768 = 2.999808, and the scale divides it: size 2, with scale 3,
    // gets 0.999936. The same number is stored in two places.
    const f32 radius = (0.003906f * 768.0f) / scale;
    EXPECT_EQ(get(kItem + 0xDF0), radius);
    EXPECT_EQ(get(kItem + 0x3C), radius);
    const auto pos = f.calls_to(kWorldPos);
    ASSERT_EQ(pos.size(), 1u);
    EXPECT_EQ(pos[0].arg(3), kJoint);
    EXPECT_EQ(pos[0].arg(4), 0u);
    // The joint's position is written to +0xDF8 and then copied to +0xE04, so previous and current
    // position begin equal and the first tracking step does not see a jump.
    EXPECT_EQ(pos[0].arg(5), kItem + 0xDF8);
    EXPECT_EQ(get(kItem + 0xE04), 0.5f);
    EXPECT_EQ(get(kItem + 0xE0C), 2.5f);
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDAA), 0x81u);
    // The launch comes first, then life, model, box and position. With angle 0 there is no call to
    // the cosine.
    EXPECT_EQ(targets_of(f), (std::vector<u32>{kRandf, kLife, kModel, kBox, kWorldPos, kShowRange}));
  }
}

TEST_F(CoinScatter, SetUpWithoutLaunchOrBounceLeavesThoseFieldsAlone) {
  const u32 burst = 0x80660000;
  f.set_u32(burst + 12, 30);
  f.set_f32(burst + 8, 8.0f);
  f.set_u32(burst + 16, 0);
  f.set_u32(burst + 20, 0);
  // Markers in the fields that belong to tracking and the pickup radius; with bounce mode 0 they
  // must survive.
  f.set_u32(kItem + 0xDF4, 0xAAAAAAAA);
  f.set_f32(kItem + 0xDF0, 9.0f);
  f.set_f32(kItem + 0x3C, 9.0f);
  f.set_u8(kItem + 0xDAA, 0);
  // 30 takes the coin of 20 and leaves 10. Without the launch flag the speed stays 8 and no random
  // number is drawn.
  EXPECT_EQ(run(kSetUp, burst), 10u);
  EXPECT_EQ(get(burst + 8), 8.0f);
  EXPECT_EQ(targets_of(f), (std::vector<u32>{kLife, kModel, kBox}));
  EXPECT_EQ(word(kItem + 0xDF4), 0xAAAAAAAAu);
  EXPECT_EQ(get(kItem + 0xDF0), 9.0f);
  EXPECT_EQ(get(kItem + 0x3C), 9.0f);
  EXPECT_EQ(word(kItem + 0xDDC), 0u);
  // A non-zero mode other than 1 tracks; no pickup range shown when asked not to.
  f.set_u32(burst + 12, 30);
  // Tracking is set up for a non-zero mode, not just for 1. Here the range question is asked again
  // but answered with 0, so the flag byte stays clear.
  f.set_u32(burst + 20, 2);
  show_range = 0;
  run(kSetUp, burst);
  EXPECT_EQ(word(kItem + 0xDF4), kJoint);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDAA), 0u);
}

TEST_F(CoinScatter, SlotFreeingComparesAgainstTheLimitLessTwoUnsigned) {
  struct Case {
    u32 live, limit;
    bool frees;
  };
  // A coin is removed when the live count is at least the limit less two, both unsigned. With a
  // limit of 1 the bound wraps to 0xFFFFFFFF: 5 is below it and only 0xFFFFFFFF reaches it. With a
  // limit of 2 the bound is 0, so even no live items are enough.
  const Case cases[] = {{97, 100, false}, {98, 100, true},       {0x80000000, 100, true},
                        {5, 1, false},    {0xFFFFFFFF, 1, true}, {0, 2, true}};
  f.stub(kLastOfKind, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80700000; });
  for (const Case& k : cases) {
    f.set_u32(0x804A0CB4, k.live);
    f.set_u32(kItemCommon + 0x20, k.limit);
    f.clear_calls();
    f.call(kFreeSlot);
    if (k.frees) {
      ASSERT_EQ(targets_of(f), (std::vector<u32>{kLastOfKind, kRemove})) << k.live;
      EXPECT_EQ(f.calls()[0].arg(3), 158u);
      EXPECT_EQ(f.calls()[1].arg(3), 0x80700000u);
    } else {
      EXPECT_TRUE(f.calls().empty()) << k.live;
    }
  }
  f.set_u32(0x804A0CB4, 99);
  // When there is no item of this kind the search answers 0 and the removal must not be called.
  f.stub(kLastOfKind, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.clear_calls();
  f.call(kFreeSlot);
  EXPECT_EQ(targets_of(f), (std::vector<u32>{kLastOfKind}));
}

TEST_F(CoinScatter, ValueReaderGivesTheWholeWord) {
  for (const u32 v : {0u, 5u, 0x80000001u, 0xFFFFFFFFu}) {
    f.set_u32(kItem + 0xDD4, v);
    EXPECT_EQ(run(kValue), v);
  }
}

// ---------------------------------------------------------------------------
// Timers, first state, bounce, rest

TEST_F(CoinScatter, TimersCountDownAndOpenThePickupsOnce) {
  struct Case {
    const char* what;
    u32 mode;
    f32 life, others, owner;
    u8 dcd, flags_before;
    u32 r3;
    f32 life_after, others_after, owner_after;
    u8 flags_after;
    bool hit_on;
  };
  // Life is tested first: at 0 or below the function answers 1 and leaves the two delays alone, as
  // the 3 and 3 of "life negative" show. A delay is tested before it is lowered, so one going from
  // 1 to 0 opens its pickup only in the next frame. Bit 0x80 stands for the others and 0x40 for
  // the owner.
  const Case cases[] = {
      {"counting", 1, 5.0f, 2.0f, 3.0f, 0, 0, 0, 4.0f, 1.0f, 2.0f, 0, false},
      {"both open", 1, 5.0f, 0.0f, -0.5f, 0, 0x01, 0, 4.0f, 0.0f, -0.5f, 0xC1, true},
      {"others already open", 1, 5.0f, 0.0f, 1.0f, 0, 0x80, 0, 4.0f, 0.0f, 0.0f, 0x80, false},
      {"owner gated by 0x04", 1, 5.0f, 1.0f, 0.0f, 0x04, 0, 0, 4.0f, 0.0f, 0.0f, 0, false},
      {"not bouncing", 2, 5.0f, 0.0f, 0.0f, 0, 0, 0, 4.0f, 0.0f, 0.0f, 0, false},
      {"life out", 1, 0.0f, 0.0f, 0.0f, 0, 0, 1, 0.0f, 0.0f, 0.0f, 0, false},
      {"life negative", 1, -2.0f, 3.0f, 3.0f, 0, 0, 1, -2.0f, 3.0f, 3.0f, 0, false},
      {"life NaN runs on", 1, kNaN, 1.0f, 1.0f, 0, 0, 0, kNaN, 0.0f, 0.0f, 0, false},
  };
  for (const Case& k : cases) {
    // Both animation steps return what the timers return, so the same table holds for all three.
    // The fields are filled again for each function because the run before has counted them down.
    for (const u32 fn : {kFallAnim, kRestAnim, kTimers}) {
      f.set_u32(kItem + 0xDDC, k.mode);
      f.set_f32(kItem + 0xD44, k.life);
      f.set_f32(kItem + 0xDE4, k.others);
      f.set_f32(kItem + 0xDE8, k.owner);
      f.set_u8(kItem + 0xDCD, k.dcd);
      f.set_u8(kItem + 0xDEC, k.flags_before);
      EXPECT_EQ(run(fn), k.r3) << k.what;
      // A NaN is unequal to itself, so it needs its own check. It is not at or below 0, hence the
      // coin lives on and its delays still count.
      if (std::isnan(k.life_after)) {
        EXPECT_TRUE(std::isnan(get(kItem + 0xD44))) << k.what;
      } else {
        EXPECT_EQ(get(kItem + 0xD44), k.life_after) << k.what;
      }
      EXPECT_EQ(get(kItem + 0xDE4), k.others_after) << k.what;
      EXPECT_EQ(get(kItem + 0xDE8), k.owner_after) << k.what;
      EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDEC), k.flags_after) << k.what;
      const auto hit = f.calls_to(kHitOn);
      EXPECT_EQ(hit.size(), k.hit_on ? 1u : 0u) << k.what;
      if (k.hit_on) {
        EXPECT_EQ(hit[0].arg(3), kGobj);
      }
    }
  }
}

TEST_F(CoinScatter, FallAnimationSpeedFollowsTheVerticalSpeed) {
  for (const f32 vy : {-4.0f, 4.0f, 0.0f, -0.0f, 123.456f}) {
    f.set_f32(kItem + 0x44, vy);
    // Filled each time, since the step also runs the timers and a life of 0 would end the coin.
    f.set_f32(kItem + 0xD44, 10.0f);
    run(kFallAnim);
    // The rate is 1 + 0.1 x |vy|, with one rounding: 4 and -4 both give 1.4, and a still coin
    // plays at 1.
    EXPECT_EQ(get(kItem + 0x5D0), f32(std::fma(0.1, f64(std::fabs(vy)), 1.0))) << vy;
  }
}

TEST_F(CoinScatter, FirstStateByBounceModeAndFirstEntry) {
  struct Case {
    u32 mode, entered;
    u32 state, flags;
    bool anims;
    u32 entered_after;
    bool track;
  };
  // Mode 1 enters state 0: the first time with flags 2 and fresh animations, later with flags 17
  // and none. Another mode enters state 1 with animations each time and leaves the entry mark
  // alone. Only mode 1 installs the tracking callback.
  const Case cases[] = {{1, 0, 0, 2, true, 1, true},
                        {1, 1, 0, 17, false, 1, true},
                        {1, 0x80000000, 0, 17, false, 0x80000000, true},
                        {0, 0, 1, 2, true, 0, false},
                        {2, 1, 1, 2, true, 1, false}};
  for (const Case& k : cases) {
    // The rest step reaches the same states once the floor is gone, which the collision stub
    // reports with 0.
    for (const u32 fn : {kFirstState, kRestColl}) {
      f.set_u32(kItem + 0xDDC, k.mode);
      f.set_u32(kItem + 0xDE0, k.entered);
      f.set_u32(kItem + 0xDD8, 2);
      f.set_u32(kItem + 0xD20, 0x1234);
      f.set_u32(kItem + 0xD0, 0);
      f.stub(kCollide, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
      const u32 r3 = run(fn);
      const bool rest = fn == kRestColl;
      if (rest) {
        EXPECT_EQ(r3, 0u);
        // A resting coin whose mode is not 1 returns before the collision step, so a missing floor
        // goes unnoticed and its state stays.
        if (k.mode != 1) {
          EXPECT_EQ(targets_of(f), (std::vector<u32>{})) << "a plain coin does not step";
          continue;
        }
        ASSERT_FALSE(f.calls().empty());
        EXPECT_EQ(f.calls()[0].target, kCollPrep);
      }
      const auto changes = f.calls_to(kStateChange);
      ASSERT_EQ(changes.size(), 1u) << k.mode << " " << k.entered;
      EXPECT_EQ(changes[0].arg(3), kGobj);
      EXPECT_EQ(changes[0].arg(4), k.state);
      EXPECT_EQ(changes[0].arg(5), k.flags);
      EXPECT_EQ(word(kItem + 0xDE0), k.entered_after);
      const auto anims = f.calls_to(kAnims);
      EXPECT_EQ(anims.size(), k.anims ? 1u : 0u);
      if (k.anims) {
        // This is 4 bytes into the record of size 2: 0x3C + 2 x 44 + 4. The item keeps the pointer
        // and passes the same one on.
        EXPECT_EQ(word(kItem + 0xD0), kAttrs + 0x40 + 88);
        EXPECT_EQ(anims[0].arg(4), kAttrs + 0x40 + 88);
        EXPECT_EQ(f.calls_to(kAnimAll)[0].arg(3), kJoint);
      }
      EXPECT_EQ(word(kItem + 0xD20), k.track ? kTrack : 0x1234u);
    }
  }
}

TEST_F(CoinScatter, RestingCoinOnTheFloorStaysAndAPlainCoinDoesNotStep) {
  f.set_u32(kItem + 0xDDC, 1);
  f.stub(kCollide, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  f.set_f32(kItem + 0x40, 9.0f);
  EXPECT_EQ(run(kRestColl), 0u);
  EXPECT_EQ(targets_of(f), (std::vector<u32>{kCollPrep, kCollide}));
  EXPECT_EQ(f.calls()[1].arg(3), kItem + 0x378);
  // The rest step asks for contact without the bounce flag, so a speed of 9 is neither reflected
  // nor slowed.
  EXPECT_EQ(get(kItem + 0x40), 9.0f) << "no bounce without the flag";
}

TEST_F(CoinScatter, CollisionStepMovesTheBoxAndCopiesThePosition) {
  f.stub(kCollide, [this](rt::Cpu& c) {
    // The box is lowered only for the duration of the collision call, 10 - 2.5 = 7.5, and raised
    // again before the position is copied. The value therefore has to be caught inside the stub.
    seen_y = std::bit_cast<f32>(rt::read32(c, kItem + 0x380));
    c.regs.gpr[3] = 0;
  });
  f.set_f32(kItem + 0x380, 10.0f);
  f.set_f32(kItem + 0xC20, 2.5f);
  f.set_f32(kItem + 0x37C, 1.0f);
  f.set_f32(kItem + 0x384, 3.0f);
  f.set_f32(kItem + 0x40, 5.0f);
  EXPECT_EQ(run(kCollStep, 1), 0u);
  EXPECT_EQ(seen_y, 7.5f);
  EXPECT_EQ(get(kItem + 0x380), 10.0f);
  EXPECT_EQ(get(kItem + 0x4C), 1.0f);
  EXPECT_EQ(get(kItem + 0x50), 10.0f);
  EXPECT_EQ(get(kItem + 0x54), 3.0f);
  EXPECT_EQ(targets_of(f), (std::vector<u32>{kCollPrep, kCollide}));
  EXPECT_EQ(f.calls()[0].arg(3), kGobj);
  EXPECT_EQ(get(kItem + 0x40), 5.0f);
  // With the flag clear a floor contact is only reported.
  f.stub(kCollide, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80000004; });
  // The contact word comes back whole, top bit included, so callers may test any of its bits.
  EXPECT_EQ(run(kCollStep, 0), 0x80000004u);
  EXPECT_EQ(get(kItem + 0x40), 5.0f);
}

TEST_F(CoinScatter, BounceStopsOnTheDeadZoneTheRestSpeedTheFlagAndAZeroCoefficient) {
  f.stub(kCollide, [](rt::Cpu& c) { c.regs.gpr[3] = 6; });
  struct Case {
    const char* what;
    f32 vx, vy;
    u8 dcd;
    f32 coef;
    bool stops;
  };
  // A coin stops when both speeds are at most 0.25 in size, when bit 0x08 is set or when the
  // coefficient is 0 of either sign. A NaN is neither small nor equal to 0, so it bounces.
  const Case cases[] = {
      {"both exactly the rest speed", 0.25f, -0.25f, 0, 0.5f, true},
      {"one above the rest speed", std::nextafter(0.25f, 1.0f), 0.0f, 0, 0.5f, false},
      {"negative just past the rest speed", 0.0f, std::nextafter(-0.25f, -1.0f), 0, 0.5f, false},
      {"no-bounce flag", 3.0f, -4.0f, 0x08, 0.5f, true},
      {"zero coefficient", 3.0f, -4.0f, 0, 0.0f, true},
      {"negative zero coefficient", 3.0f, -4.0f, 0, -0.0f, true},
      {"NaN coefficient bounces", 3.0f, -4.0f, 0, kNaN, false},
      {"NaN speed is not slow", kNaN, 0.0f, 0, 0.5f, false},
  };
  for (const Case& k : cases) {
    f.set_f32(kItem + 0x40, k.vx);
    f.set_f32(kItem + 0x44, k.vy);
    f.set_f32(kItem + 0x48, 1.0f);
    f.set_u8(kItem + 0xDCD, k.dcd);
    f.set_f32(kCommon + 0x58, k.coef);
    f.set_u32(kItem + 0xD50, 2);
    const u32 r3 = run(kCollStep, 1);
    if (k.stops) {
      // The answer tells the caller what happened: the contact word when the coin has stopped, 0
      // when it bounced on. The bounce collision relies on this to start the rest.
      EXPECT_EQ(r3, 6u) << k.what;
      EXPECT_EQ(word(kItem + 0x40), 0u) << k.what;
      EXPECT_EQ(word(kItem + 0x44), 0u) << k.what;
      EXPECT_EQ(word(kItem + 0x48), 0u) << k.what;
      EXPECT_EQ(word(kItem + 0xD50), 0u) << k.what;
      EXPECT_EQ(targets_of(f), (std::vector<u32>{kCollPrep, kCollide})) << k.what;
      std::vector<u32> order;
      for (const mem::WriteLogEntry& e : log)
        if (e.addr >= kItem + 0x40 && e.addr < kItem + 0x4C) order.push_back(e.addr - kItem);
      // The stop writes z, then y, then x.
      EXPECT_EQ(order, (std::vector<u32>{0x48, 0x44, 0x40})) << k.what;
    } else {
      EXPECT_EQ(r3, 0u) << k.what;
      EXPECT_EQ(word(kItem + 0xD50), 3u) << k.what;
    }
  }
  f.set_f32(kCommon + 0x58, 0.5f);
}

TEST_F(CoinScatter, BounceDeadZoneZeroesTinyComponentsOnly) {
  f.stub(kCollide, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  // No speed has a size of -1 or less, so the stop cannot hide the effect of the dead zone.
  f.set_f32(kCommon + 0x5C, -1.0f);  // never slow enough: the dead zone shows in the bounce
  f.set_u8(kItem + 0xDCD, 0);
  const f32 dz = 9.999999747378752e-6f;
  struct Case {
    f32 vx;
    f32 vx_used;
  };
  // The direction falls back to (vx, -vy) when its length is tiny: the
  // component used then is the dead-zoned one.
  const Case cases[] = {{dz, 0.0f},
                        {-dz, 0.0f},
                        {std::nextafter(dz, 1.0f), std::nextafter(dz, 1.0f)},
                        {std::nextafter(-dz, -1.0f), std::nextafter(-dz, -1.0f)}};
  // The bounce direction starts from this vector, and the stubs for adding and normalising leave
  // it unchanged. All zeros make it too short to use and force the fallback.
  f.set_f32(0x803B8724, 0.0f);
  f.set_f32(0x803B8728, 0.0f);
  f.set_f32(0x803B872C, 0.0f);
  f.set_f32(kItem + 0x4CC, 0.0f);
  f.set_f32(kItem + 0x4D0, 1.0f);
  f.stub(kLanded, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  for (const Case& k : cases) {
    f.set_f32(kItem + 0x40, k.vx);
    f.set_f32(kItem + 0x44, -4.0f);
    run(kCollStep, 1);
    // speed = 4 (vx too small to matter); f = 2; vx' = vx_used x 2 x friction.
    EXPECT_EQ(get(kItem + 0x40), (k.vx_used * 2.0f) * 0.75f) << k.vx;
  }
}

TEST_F(CoinScatter, BounceReflectsScalesAndCounts) {
  f.stub(kCollide, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  f.stub(kLanded, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  // The step copies two vectors from here to its stack: this one ends up at item + 0x64, and the
  // next, (0.6, 0.8, 0), is the bounce direction. Since the vector stubs alter nothing, both come
  // through as written.
  f.set_f32(0x803B8718, 0.5f);
  f.set_f32(0x803B871C, -0.5f);
  f.set_f32(0x803B8720, 2.0f);
  f.set_f32(0x803B8724, 0.6f);
  f.set_f32(0x803B8728, 0.8f);
  f.set_f32(0x803B872C, 0.0f);
  f.set_f32(kItem + 0x4CC, 0.0f);
  f.set_f32(kItem + 0x4D0, 1.0f);
  // This is the word at +0x10 of size 0's record. The second bounce copies it to item + 0xD84 in
  // place of 0x77.
  f.set_u32(kAttrs + 0x4C, 0x2000);
  struct Case {
    const char* what;
    u32 count;
    u8 dcf;
    u32 count_after;
    u8 dcf_after;
    bool sound_change;
  };
  // The count goes up by one on each bounce. Reaching 2 changes the sound word, and reaching 3 or
  // more, unsigned, sets bit 0x80 in the byte at +0xDCF.
  const Case cases[] = {
      {"first bounce", 0, 0x01, 1, 0x01, false},
      {"second bounce changes the sound", 1, 0x01, 2, 0x01, true},
      {"third bounce sets the bit", 2, 0x01, 3, 0x81, false},
      {"later bounce keeps it", 7, 0x81, 8, 0x81, false},
      {"top-bit count is large unsigned", 0xFFFFFFF0, 0x00, 0xFFFFFFF1, 0x80, false},
  };
  for (const Case& k : cases) {
    f.set_f32(kItem + 0x40, 3.0f);
    f.set_f32(kItem + 0x44, -4.0f);
    f.set_f32(kItem + 0x48, 0.0f);
    f.set_u32(kItem + 0xD50, k.count);
    f.set_u8(kItem + 0xDCF, k.dcf);
    f.set_u32(kItem + 0xD84, 0x77);
    f.stub(kFloorSpeed, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    EXPECT_EQ(run(kCollStep, 1), 0u) << k.what;
    ASSERT_EQ(targets_of(f), (std::vector<u32>{kCollPrep, kCollide, kMirror, kAddXy, kFloorSpeed, kAddXy, kNormalizeXy,
                                               kLanded, kBounceSound, kEffect, kBounceHit}))
        << k.what;
    const auto& c = f.calls();
    // The frame is 120 bytes and holds three vectors of 12 bytes at 40, 52 and 64.
    const u32 sp = testing::kStackTop - 120;
    EXPECT_EQ(c[2].arg(3), sp + 64);
    EXPECT_EQ(c[2].arg(4), kItem + 0x4CC);
    EXPECT_EQ(c[3].arg(3), sp + 40);
    EXPECT_EQ(c[3].arg(4), sp + 64);
    // The add is called from two sites, and the return address tells which: site 3 builds the
    // direction, site 5 adds to the floor's speed only when the floor speed call answered
    // non-zero.
    EXPECT_EQ(c[3].lr, kCollStep + 4 * 3 + 4);
    EXPECT_EQ(c[4].arg(3), kItem + 0x378);
    EXPECT_EQ(c[4].arg(4), sp + 64);
    EXPECT_EQ(c[5].arg(3), sp + 52);
    EXPECT_EQ(c[5].arg(4), sp + 64);
    EXPECT_EQ(c[5].lr, kCollStep + 4 * 5 + 4);
    EXPECT_EQ(c[6].arg(3), sp + 40);
    EXPECT_EQ(c[7].arg(3), kGobj);
    EXPECT_EQ(c[7].arg(4), 1u);
    EXPECT_EQ(c[8].arg(3), kGobj);
    EXPECT_EQ(c[9].arg(3), kGobj);
    EXPECT_EQ(c[9].arg(4), 0u);
    EXPECT_EQ(c[10].arg(3), kGobj);
    EXPECT_EQ(c[10].farg(1), 0.5);
    // speed 5, f = 2.5: D = (0.6 x 2.5, 0.8 x 2.5); then the friction on x.
    EXPECT_EQ(get(kItem + 0x40), (0.6f * 2.5f) * 0.75f) << k.what;
    EXPECT_EQ(get(kItem + 0x44), 0.8f * 2.5f) << k.what;
    EXPECT_EQ(get(kItem + 0x48), 0.0f);
    EXPECT_EQ(get(kItem + 0x64), 0.5f);
    EXPECT_EQ(get(kItem + 0x68), -0.5f);
    EXPECT_EQ(get(kItem + 0x6C), 2.0f);
    EXPECT_EQ(word(kItem + 0xD50), k.count_after) << k.what;
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCF), k.dcf_after) << k.what;
    EXPECT_EQ(word(kItem + 0xD84), k.sound_change ? 0x2000u : 0x77u) << k.what;
  }
}

TEST_F(CoinScatter, BounceAwayFromTheFloorKeepsTheVelocityButTheFriction) {
  f.stub(kCollide, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  // With 0 from this call the sound, effect and hit calls are skipped, while the bounce is still
  // counted.
  f.stub(kLanded, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.set_f32(kItem + 0x4CC, 0.0f);
  f.set_f32(kItem + 0x4D0, 1.0f);
  f.set_f32(kItem + 0x64, 42.0f);
  f.set_f32(kItem + 0x40, 3.0f);
  f.set_f32(kItem + 0x44, 4.0f);  // moving up, away from the floor
  f.set_u32(kItem + 0xD50, 0);
  EXPECT_EQ(run(kCollStep, 1), 0u);
  EXPECT_EQ(targets_of(f), (std::vector<u32>{kCollPrep, kCollide, kLanded}));
  // The floor points up and the coin moves up, so nothing is mirrored: x only loses to friction, 3
  // x 0.75 = 2.25, and the vector at +0x64 keeps its 42.
  EXPECT_EQ(get(kItem + 0x40), 3.0f * 0.75f);
  EXPECT_EQ(get(kItem + 0x44), 4.0f);
  EXPECT_EQ(get(kItem + 0x64), 42.0f);
  EXPECT_EQ(word(kItem + 0xD50), 1u);
}

TEST_F(CoinScatter, BounceWithoutFloorSpeedAndWithATinyDirectionFallsBack) {
  f.stub(kCollide, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  f.stub(kLanded, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(kFloorSpeed, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.set_f32(0x803B8718, 0.5f);
  f.set_f32(0x803B8724, 0.001f);
  f.set_f32(0x803B8728, 0.001f);
  f.set_f32(0x803B872C, 0.0f);
  f.set_f32(kItem + 0x4CC, 0.0f);
  f.set_f32(kItem + 0x4D0, 1.0f);
  f.set_f32(kItem + 0x40, 3.0f);
  f.set_f32(kItem + 0x44, -4.0f);
  run(kCollStep, 1);
  EXPECT_EQ(targets_of(f),
            (std::vector<u32>{kCollPrep, kCollide, kMirror, kAddXy, kFloorSpeed, kNormalizeXy, kLanded}));
  // A direction of (0.001, 0.001) is too short, so (vx, -vy) = (3, 4) is used in its place, not
  // normalised: 3 x 2.5 x 0.75 = 5.625, and y becomes 10.
  EXPECT_EQ(get(kItem + 0x40), (3.0f * 2.5f) * 0.75f);
  EXPECT_EQ(get(kItem + 0x44), 4.0f * 2.5f);
  EXPECT_EQ(get(kItem + 0x64), 0.5f);
}

TEST_F(CoinScatter, BounceCollisionMovesASlowCoinToRest) {
  f.stub(kCollide, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  struct Case {
    u32 mode;
    bool track;
  };
  for (const Case& k : {Case{1, true}, Case{3, false}}) {
    // Both speeds are below 0.25, so the collision step answers the contact word and the bounce
    // collision goes on to the rest state.
    f.set_f32(kItem + 0x40, 0.125f);
    f.set_f32(kItem + 0x44, -0.125f);
    f.set_f32(kItem + 0x5D0, 7.0f);
    f.set_u32(kItem + 0xD50, 5);
    f.set_u8(kItem + 0xDCF, 0xC3);
    f.set_u32(kItem + 0xDDC, k.mode);
    f.set_u32(kItem + 0xD20, 0x5555);
    EXPECT_EQ(run(kBounceColl), 0u);
    EXPECT_EQ(targets_of(f), (std::vector<u32>{kCollPrep, kCollide, kStateChange}));
    EXPECT_EQ(f.calls()[2].arg(4), 2u);
    EXPECT_EQ(f.calls()[2].arg(5), 17u);
    EXPECT_EQ(get(kItem + 0x5D0), 1.0f);
    EXPECT_EQ(word(kItem + 0xD50), 0u);
    // Only bit 0x80 is cleared, so the sound and bounce marks start over if the coin is set moving
    // again, while the other bits of 0xC3 stay.
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCF), 0x43u);
    EXPECT_EQ(word(kItem + 0xD20), k.track ? kTrack : 0x5555u);
  }
  // In the air nothing changes.
  f.stub(kCollide, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.set_u8(kItem + 0xDCF, 0xC3);
  f.set_u32(kItem + 0xD50, 5);
  EXPECT_EQ(run(kBounceColl), 0u);
  EXPECT_EQ(word(kItem + 0xD50), 5u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCF), 0xC3u);
}

TEST_F(CoinScatter, ToRestStoresInOrder) {
  f.set_u32(kItem + 0xDDC, 0);
  run(kToRest);
  std::vector<u32> order;
  for (const mem::WriteLogEntry& e : log)
    if (e.addr >= kItem && e.addr < kItem + 0x1000) order.push_back(e.addr - kItem);
  // These four are the item stores of kToRest itself. The bounce count and the 0x80 bit are not
  // among them: its caller's path clears those, so calling kToRest alone leaves them as they were.
  EXPECT_EQ(order, (std::vector<u32>{0x48, 0x44, 0x40, 0x5D0}));
  EXPECT_EQ(f.calls_to(kStateChange)[0].arg(4), 2u);
}

TEST_F(CoinScatter, TrackingKeepsThePreviousPositionForNonZeroModes) {
  for (const u32 mode : {1u, 2u, 0x80000000u, 0u}) {
    f.set_u32(kItem + 0xDDC, mode);
    // A joint other than kJoint, which shows that the pointer is read from the item and not taken
    // from the object.
    f.set_u32(kItem + 0xDF4, 0x80631000);
    f.set_f32(kItem + 0xDF8, 7.0f);
    f.set_f32(kItem + 0xDFC, 8.0f);
    f.set_f32(kItem + 0xE00, 9.0f);
    f.set_f32(kItem + 0xE04, 0.0f);
    run(kTrack);
    if (mode == 0) {
      EXPECT_TRUE(f.calls().empty());
      EXPECT_EQ(get(kItem + 0xE04), 0.0f);
      continue;
    }
    // The old position is moved to +0xE04 before the new one is written to +0xDF8. In the other
    // order previous and current would be equal and the movement lost.
    EXPECT_EQ(get(kItem + 0xE04), 7.0f);
    EXPECT_EQ(get(kItem + 0xE08), 8.0f);
    EXPECT_EQ(get(kItem + 0xE0C), 9.0f);
    const auto pos = f.calls_to(kWorldPos);
    ASSERT_EQ(pos.size(), 1u);
    EXPECT_EQ(pos[0].arg(3), 0x80631000u);
    EXPECT_EQ(pos[0].arg(4), 0u);
    EXPECT_EQ(pos[0].arg(5), kItem + 0xDF8);
    EXPECT_EQ(get(kItem + 0xDF8), 0.5f);
  }
}

TEST_F(CoinScatter, SharedCallbacksFallRestSoundAndForget) {
  constexpr u32 kFall = 0x80272860, kSound = 0x80023870, kForget = 0x8026B894;
  constexpr u32 kFallPhys = 0x802E67F4, kRestPhys = 0x802E690C, kDmgDealt = 0x802E6A40, kEvtUnk = 0x802E6ACC;
  f.stub(kFall);
  // Answers 0 so that the 1 returned by the damage callback must be its own.
  f.stub(kSound, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(kForget);
  plant(f, kFallPhys, {kFall});
  plant(f, kDmgDealt, {kSound});
  plant(f, kEvtUnk, {kForget});
  // Fall speed arguments come from the common values and are passed in f1 and f2. Both numbers are
  // exact in a single, so they can be compared as doubles.
  f.set_f32(kCommon + 0x10, 0.0625f);
  f.set_f32(kCommon + 0x14, -3.5f);
  run(kFallPhys);
  ASSERT_EQ(targets_of(f), (std::vector<u32>{kFall}));
  EXPECT_EQ(f.calls()[0].arg(3), kGobj);
  EXPECT_EQ(f.calls()[0].farg(1), 0.0625);
  EXPECT_EQ(f.calls()[0].farg(2), -3.5);
  run(kRestPhys);
  EXPECT_TRUE(f.calls().empty());
  // The rest physics makes no call and no store; a coin at rest is moved by nothing in this step.
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(run(kDmgDealt), 1u) << "whatever the sound answers";
  ASSERT_EQ(targets_of(f), (std::vector<u32>{kSound}));
  EXPECT_EQ(f.calls()[0].arg(3), 147u);
  EXPECT_EQ(f.calls()[0].arg(4), 127u);
  EXPECT_EQ(f.calls()[0].arg(5), 64u);
  EXPECT_EQ(f.calls()[0].arg(6), 26u);
  run(kEvtUnk, 0x80700000);
  ASSERT_EQ(targets_of(f), (std::vector<u32>{kForget}));
  EXPECT_EQ(f.calls()[0].arg(3), kGobj);
  EXPECT_EQ(f.calls()[0].arg(4), 0x80700000u);
}

}  // namespace
}  // namespace item_coin_scatter_test
}  // namespace korv::game::item_coin_scatter_test
