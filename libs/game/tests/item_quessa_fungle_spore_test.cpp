// The held creature's and the spore's paths as tables: the creature's show
// and hide frames in both states, the owner checks and releases of both
// fighter kinds, its spawn descriptor and removal; the spore's launch with
// draws whose products round differently when not fused, its life at the
// edges, its slowing, and its end and reflection events.
#include <gtest/gtest.h>

#include <bit>
#include <deque>
#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "item_smoke.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::item_quessa_fungle_spore_test {
namespace item_quessa_fungle_spore_test {
namespace {

constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kRoot = 0x80620000, kKindData = 0x80630000;
constexpr u32 kAttrs = 0x80640000, kOwner = 0x80650000, kPos = 0x80660000;

constexpr u32 kAnimRate = 0x8000BA0C, kDestroyEffects = 0x8005B880, kEffect = 0x8005FDDC;
constexpr u32 kCopyRelease = 0x8010C3C0, kCopyActive = 0x8010C4AC, kRelease = 0x8011E2AC, kActive = 0x8011E3A8;
constexpr u32 kDebugOwner = 0x80225DD8, kSpawn = 0x80268B18, kEnterState = 0x80268E5C, kAnimNow = 0x802694CC;
constexpr u32 kRemove = 0x8026A8EC, kHold = 0x8026AB54, kOffFloor = 0x8026B3A8, kShow = 0x8026BB20;
constexpr u32 kHide = 0x8026BB44, kHideJoints = 0x80272A3C, kReverse = 0x80273030, kOwnerScale = 0x80274574;
constexpr u32 kLife = 0x80275158, kCos = 0x80326240, kSin = 0x803263D4, kAnimAll = 0x80370928, kRandf = 0x80380528;
constexpr u32 kShield = 0x80273078, kForget = 0x8026B894;

constexpr u32 kFungleSpawn = 0x802BDE18, kDestroyed = 0x802BDEFC, kRemoveNow = 0x802BDF40, kPickedUp = 0x802BDFE0;
constexpr u32 kAnim0 = 0x802BE02C, kSecond = 0x802BE100, kAnim1 = 0x802BE168;
constexpr u32 kSporeSpawn = 0x802BE214, kLaunch = 0x802BE2E8, kSporeAnim = 0x802BE408, kSporePhys = 0x802BE458;
constexpr u32 kShieldBounced = 0x802BE518, kReflected = 0x802BE538, kSporeEvt = 0x802BE578;
constexpr u32 kHitlagOn = 0x8026B724, kHitlagOff = 0x8026B73C, kFungleHitlagOn = 0x802BDFA0;
constexpr u32 kFungleHitlagOff = 0x802BDFC0, kFungleEvt = 0x802BE1F4;

f32 fl(u32 bits) { return std::bit_cast<f32>(bits); }
u32 bits(f32 v) { return std::bit_cast<u32>(v); }
// The expected doubles are already rounded to single precision by the ppc helpers, so this
// narrowing changes nothing. Comparing words instead of floats also tells 0.0 from -0.0.
u32 bits_of_single(f64 v) { return bits(f32(v)); }

// The stubs read the members below when they are called, so a table row can change the spawn
// result, the owner check, the draws and the sine and cosine without new stubs.
struct FungleSporePaths : ::testing::Test {
  FungleSporePaths() {
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
    for (const u32 callee : {kAnimRate, kDestroyEffects, kEffect, kCopyRelease, kRelease, kDebugOwner, kEnterState,
                             kAnimNow,  kRemove,         kHold,   kOffFloor,    kShow,    kHide,       kHideJoints,
                             kReverse,  kOwnerScale,     kLife,   kAnimAll,     kForget,  kHitlagOn,   kHitlagOff})
      f.stub(callee);
    f.stub(kSpawn, [this](rt::Cpu& c) { c.regs.gpr[3] = made; });
    f.stub(kActive, [this](rt::Cpu& c) { c.regs.gpr[3] = gone; });
    f.stub(kCopyActive, [this](rt::Cpu& c) { c.regs.gpr[3] = gone; });
    // A value other than 0 or 1 shows whether the caller hands the result on unchanged.
    f.stub(kShield, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80; });
    // Draws are taken in call order. front() on an empty deque is undefined, so a test has to
    // queue two draws for each launch before it runs.
    f.stub(kRandf, [this](rt::Cpu& c) {
      const f64 r = randoms.front();
      randoms.pop_front();
      c.regs.fpr[1] = {r, r};
    });
    f.stub(kSin, [this](rt::Cpu& c) { c.regs.fpr[1] = {sine, sine}; });
    f.stub(kCos, [this](rt::Cpu& c) { c.regs.fpr[1] = {cosine, cosine}; });
    f.register_unit("vantor/it/kinds/itquessafungle");
    f.register_unit("vantor/it/kinds/itquessafunglespore");
  }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }

  // Setting made to 0 plays a spawn that fails; gone is 0 while the owner stays in its move.
  u32 made = kGObj, gone = 0;
  std::deque<f64> randoms;
  f64 sine = 0.0, cosine = 0.0;
  testing::PortFixture f;
};

TEST_F(FungleSporePaths, CreatureShowsAndHidesByFrame) {
  // 52.999996 and 59.999996 are the singles just below 53 and 60, which pins both hide limits as
  // at or above. The show at 7.0 is an exact match. NaN fails these comparisons, so only the owner
  // check is called for it.
  const struct {
    u32 fn;
    f32 frame;
    std::vector<u32> calls;
  } cases[] = {
      {kAnim0, 6.5f, {}},
      {kAnim0, 7.0f, {kShow}},
      {kAnim0, 7.5f, {}},
      {kAnim0, 52.999996f, {}},
      {kAnim0, 53.0f, {kHide}},
      {kAnim0, 1e9f, {kHide}},
      {kAnim0, std::numeric_limits<f32>::quiet_NaN(), {}},
      {kAnim1, 7.0f, {}},
      {kAnim1, 59.999996f, {}},
      {kAnim1, 60.0f, {kHide}},
      {kAnim1, std::numeric_limits<f32>::quiet_NaN(), {}},
  };
  f.set_u32(kItem + 0x518, kOwner);
  f.set_u32(kItem + 0x10, 104);
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.fn << " " << k.frame);
    f.clear_calls();
    f.set_f32(kItem + 0x5CC, k.frame);
    EXPECT_EQ(item_smoke::run(f, k.fn, kGObj), 0u);
    std::vector<u32> want = k.calls;
    want.push_back(kActive);
    EXPECT_EQ(item_smoke::call_targets(f), want);
    for (const auto& c : f.calls()) EXPECT_EQ(c.arg(3), c.target == kActive ? kOwner : kGObj);
  }
}

TEST_F(FungleSporePaths, OwnerChecksAndReleasesFollowTheKind) {
  // Kind 104 takes the kActive and kRelease pair; 134 and the unrelated 0x168 both take the copy
  // pair. A check result of 0x80000000 counts as left, so the whole word is tested for nonzero.
  // Without an owner the state ends with no call at all.
  const struct {
    const char* what;
    u32 fn, kind, owner, gone, result;
    std::vector<u32> calls;
  } cases[] = {
      {"first state, own kind, in the move", kAnim0, 104, kOwner, 0, 0, {kActive}},
      {"first state, own kind, left", kAnim0, 104, kOwner, 1, 1, {kActive, kRelease}},
      {"first state, copy, left", kAnim0, 134, kOwner, 1, 1, {kCopyActive, kCopyRelease}},
      {"first state, other kind, left", kAnim0, 0x168, kOwner, 0x80000000, 1, {kCopyActive, kCopyRelease}},
      {"first state, no owner", kAnim0, 104, 0, 0, 1, {}},
      {"second state, own kind, left", kAnim1, 104, kOwner, 1, 1, {kActive}},
      {"second state, copy, in the move", kAnim1, 134, kOwner, 0, 0, {kCopyActive}},
      {"second state, no owner", kAnim1, 134, 0, 0, 1, {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    // Frame 20 is neither 7 nor at a hide limit, so the only calls left are those about the owner.
    f.set_f32(kItem + 0x5CC, 20.0f);
    f.set_u32(kItem + 0x10, k.kind);
    f.set_u32(kItem + 0x518, k.owner);
    gone = k.gone;
    EXPECT_EQ(item_smoke::run(f, k.fn, kGObj), k.result);
    EXPECT_EQ(item_smoke::call_targets(f), k.calls);
    for (const auto& c : f.calls()) EXPECT_EQ(c.arg(3), kOwner);
  }
  // Destroyed and the removal release the same way.
  const struct {
    // A user_data of 0 means the GObj has no record, and kRemoveNow then does nothing, not even
    // the removal. With a record but no owner it skips the release and still removes.
    u32 fn, kind, user_data, owner;
    std::vector<u32> calls;
  } ends[] = {{kDestroyed, 104, kItem, kOwner, {kRelease}},
              {kDestroyed, 134, kItem, kOwner, {kCopyRelease}},
              {kDestroyed, 104, kItem, 0, {}},
              {kRemoveNow, 104, kItem, kOwner, {kRelease, kRemove}},
              {kRemoveNow, 134, kItem, 0, {kRemove}},
              {kRemoveNow, 104, 0, kOwner, {}}};
  for (const auto& k : ends) {
    SCOPED_TRACE(::testing::Message() << k.fn << " " << k.kind << " " << k.user_data << " " << k.owner);
    f.clear_calls();
    f.set_u32(kGObj + 0x2C, k.user_data);
    f.set_u32(kItem + 0x10, k.kind);
    f.set_u32(kItem + 0x518, k.owner);
    item_smoke::run(f, k.fn, kGObj);
    EXPECT_EQ(item_smoke::call_targets(f), k.calls);
    // Both release routines take the owner, while kRemove takes the GObj. Rows without calls have
    // no first call to look at.
    if (!k.calls.empty()) {
      EXPECT_EQ(f.calls()[0].arg(3), k.calls[0] == kRemove ? kGObj : kOwner);
    }
  }
}

TEST_F(FungleSporePaths, SpawnsFillTheirDescriptors) {
  // The creature takes its kind in r6 and the hold argument in r5; the spore takes its kind in r5
  // and is not held. offset is the descriptor's place in the spawn routine's stack frame.
  const struct {
    u32 fn, kind, offset;
    bool held;
  } cases[] = {{kFungleSpawn, 104, 0x1C, true}, {kFungleSpawn, 134, 0x1C, true}, {kSporeSpawn, 111, 0x18, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.kind);
    f.clear_calls();
    // The spore's spawn also launches it, which uses up both draws, so they are queued afresh for
    // each row.
    randoms = {0.5, 0.5};
    for (u32 i = 0; i < 3; ++i) f.set_f32(kPos + 4 * i, 8.5f - f32(i));
    f.cpu().regs.gpr[4] = kPos;
    if (k.held) {
      f.cpu().regs.gpr[5] = 0x8D;
      f.cpu().regs.gpr[6] = k.kind;
    } else {
      f.cpu().regs.gpr[5] = k.kind;
    }
    f.cpu().regs.fpr[1] = {-1.0, -1.0};
    EXPECT_EQ(item_smoke::run(f, k.fn, kOwner), kGObj);
    const auto sp = f.calls_to(kSpawn).at(0);
    const u32 d = sp.arg(3);
    EXPECT_EQ(d, sp.sp + k.offset);
    EXPECT_EQ(w(d), kOwner);
    EXPECT_EQ(w(d + 4), kOwner);
    EXPECT_EQ(w(d + 8), k.kind);
    // The position is stored twice, at 0x14 and 0x20, and the three words from 0x2C are cleared.
    // Its coordinates 8.5, 7.5 and 6.5 differ, so a swapped or repeated one would show.
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(w(d + 0x14 + 4 * i), bits(8.5f - f32(i)));
      EXPECT_EQ(w(d + 0x20 + 4 * i), bits(8.5f - f32(i)));
      EXPECT_EQ(w(d + 0x2C + 4 * i), 0u);
    }
    EXPECT_EQ(w(d + 0x38), bits(-1.0f));
    EXPECT_EQ(rt::read16(f.cpu(), d + 0x3C), 0u);
    EXPECT_EQ(w(d + 0x40), 0u);
    EXPECT_EQ(rt::read8(f.cpu(), d + 0x44) & 0x80, 0x80);
    EXPECT_EQ(f.calls_to(kHold).size(), k.held ? 1u : 0u);
    if (k.held) {
      EXPECT_EQ(f.calls_to(kHold)[0].arg(5), 0x8Du);
    }
    EXPECT_EQ(f.calls().back().target, kDebugOwner);
    EXPECT_EQ(f.calls().back().arg(4), kOwner);
  }
  // With no object made, the spawn returns 0 right after kSpawn, so neither kHold nor kDebugOwner
  // is given a null GObj.
  made = 0;
  f.clear_calls();
  f.cpu().regs.gpr[4] = kPos;
  EXPECT_EQ(item_smoke::run(f, kFungleSpawn, kOwner), 0u);
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kSpawn}));
}

TEST_F(FungleSporePaths, CreaturePickUpAndSecondState) {
  item_smoke::run(f, kPickedUp, kGObj);
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kEnterState, kAnimNow, kHide, kOwnerScale}));
  EXPECT_EQ(f.calls_to(kEnterState)[0].arg(4), 0u);
  EXPECT_EQ(f.calls_to(kEnterState)[0].arg(5), 2u);
  f.clear_calls();
  item_smoke::run(f, kSecond, kGObj);
  // The rate is set, the animation is run through kAnimAll, and the rate is set again, so the
  // order of these three calls matters as well as their number.
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kEnterState, kAnimRate, kAnimAll, kAnimRate, kOwnerScale}));
  EXPECT_EQ(f.calls_to(kEnterState)[0].arg(4), 1u);
  EXPECT_EQ(f.calls_to(kEnterState)[0].arg(5), 2u);
  for (const auto& c : f.calls_to(kAnimRate)) EXPECT_EQ(c.arg(3), kRoot);
  EXPECT_EQ(f.calls_to(kOwnerScale)[0].arg(3), kGObj);
}

TEST_F(FungleSporePaths, SporeLaunchRoundsLikeTheGuest) {
  // The first row is exact: speed 2 + 1 * 0.5 = 2.5, angle half of pi, stored parts 2.5 and 0. The
  // last row has a speed of 0 and a spread of pi, so its angle is 0. There the sine of -0.0 gives
  // a product of -0.0, which facing -1 turns into +0.0, and the word comparison checks that sign.
  const struct {
    f32 min, extra, spread, facing;
    f64 u1, u2, sine, cosine;
  } cases[] = {
      {2.0f, 1.0f, 0.0f, 1.0f, 0.5, 0.5, 1.0, 0.0},
      {1.1f, 0.7f, 0.9f, -1.0f, 0.3333333432674408, 0.7777777910232544, 0.8414709568023682, 0.5403023362159729},
      {fl(0x3F8CCCCD), fl(0x3DCCCCCD), fl(0x3F490FDB), 1.0f, 0.9999999403953552, 0.1, 0.123456789, -0.987654321},
      {0.0f, 3.0f, fl(0x40490FDB), -1.0f, 0.0, 0.0, -0.0, 1.0},
  };
  const f64 pi = ppc::single_to_double(0x40490FDB);
  // The planted calls take 4 bytes each in list order. The two draws are second and third, so they
  // return to offsets 8 and 12, which tells their sites apart.
  plant_calls(f, kLaunch, {kLife, kRandf, kRandf, kSin, kCos, kHideJoints, kOffFloor, kEffect, kEnterState});
  for (const auto& k : cases) {
    SCOPED_TRACE(k.u1);
    f.clear_calls();
    f.set_f32(kAttrs, k.min);
    f.set_f32(kAttrs + 4, k.extra);
    f.set_f32(kAttrs + 0xC, k.spread);
    f.set_f32(kItem + 0x2C, k.facing);
    // Filled with ones so that the 0 read afterwards must come from the launch.
    f.set_u32(kItem + 0xDAC, 0xFFFFFFFF);
    randoms = {k.u1, k.u2};
    sine = k.sine;
    cosine = k.cosine;
    f.cpu().regs.gpr[4] = kOwner;
    item_smoke::run(f, kLaunch, kGObj);
    EXPECT_EQ(item_smoke::call_targets(f),
              (std::vector<u32>{kLife, kRandf, kRandf, kSin, kCos, kHideJoints, kOffFloor, kEffect, kEnterState}));
    EXPECT_EQ(w(kItem + 0x518), kOwner);
    EXPECT_EQ(w(kItem + 0xDAC), 0u);
    EXPECT_EQ(f.calls_to(kLife)[0].farg(1), 60.0);
    // The speed's draw from the first site, the angle's from the second.
    EXPECT_EQ(testing::return_offsets(f, kLaunch, kRandf), (std::vector<u32>{8, 12}));
    // A fused multiply-add rounds once, after the addition. Multiplying and adding in two rounded
    // steps can differ in the last bit.
    const f64 speed = ppc::fmadds(f64(k.extra), k.u1, f64(k.min));
    const f64 s = f64(k.spread);
    // The angle lies in a band as wide as the spread and centred on half of pi: a draw of 0 gives
    // (pi - s) / 2, and a draw near 1 comes close to (pi + s) / 2. The product s * u2 is rounded
    // on its own first; the multiplication by 0.5 is the fused one.
    const f64 angle = ppc::fmadds(0.5, ppc::fsubs(pi, s), ppc::fmuls(s, k.u2));
    EXPECT_EQ(f.calls_to(kSin)[0].farg(1), angle);
    EXPECT_EQ(f.calls_to(kCos)[0].farg(1), angle);
    EXPECT_EQ(w(kItem + 0x40), bits_of_single(ppc::fmuls(f64(k.facing), ppc::fmuls(speed, k.sine))));
    EXPECT_EQ(w(kItem + 0x44), bits_of_single(ppc::fmuls(speed, k.cosine)));
    EXPECT_EQ(f.calls_to(kHideJoints)[0].arg(3), kRoot);
    const auto eff = f.calls_to(kEffect)[0];
    EXPECT_EQ(eff.arg(3), 1235u);
    EXPECT_EQ(eff.arg(4), kGObj);
    EXPECT_EQ(eff.arg(5), kRoot);
    EXPECT_EQ(f.calls_to(kEnterState)[0].arg(4), 0u);
    EXPECT_EQ(f.calls_to(kEnterState)[0].arg(5), 2u);
  }
}

TEST_F(FungleSporePaths, SporeLifeSlowingAndEvents) {
  // A nonzero end word returns 1 and leaves the life as it was. Otherwise the life loses 1: 1.5
  // becomes 0.5 and goes on, while 1.0 and 0.5 both stop at exactly 0 and return 1. NaN stays NaN
  // and returns 0, since it fails the test for having run out.
  const struct {
    u32 end;
    u32 life, life_after, result;
  } lives[] = {
      {0, bits(2.0f), bits(1.0f), 0},         {0, bits(1.0f), 0, 1},          {0, bits(0.5f), 0, 1},
      {0, bits(1.5f), bits(0.5f), 0},         {0, 0x7FC00000, 0x7FC00000, 0}, {0x100, bits(5.0f), bits(5.0f), 1},
      {0x80000000, bits(0.5f), bits(0.5f), 1}};
  for (const auto& k : lives) {
    SCOPED_TRACE(::testing::Message() << k.end << " " << k.life);
    f.set_u32(kItem + 0xDAC, k.end);
    f.set_u32(kItem + 0xD44, k.life);
    EXPECT_EQ(item_smoke::run(f, kSporeAnim, kGObj), k.result);
    EXPECT_EQ(w(kItem + 0xD44), k.life_after);
  }
  // These are 0.95 and 10.24 as singles. Their product has to be rounded to single as well, so the
  // expected words come from fmuls.
  f.set_f32(kAttrs + 8, fl(0x3F733333));
  f.set_f32(kItem + 0x40, fl(0x4123D70A));
  f.set_f32(kItem + 0x44, -0.3f);
  item_smoke::run(f, kSporePhys, kGObj);
  EXPECT_EQ(w(kItem + 0x40), bits_of_single(ppc::fmuls(f64(fl(0x4123D70A)), f64(fl(0x3F733333)))));
  EXPECT_EQ(w(kItem + 0x44), bits_of_single(ppc::fmuls(f64(-0.3f), f64(fl(0x3F733333)))));

  f.clear_calls();
  EXPECT_EQ(item_smoke::run(f, kShieldBounced, kGObj), 0x80u);
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kShield}));
  f.clear_calls();
  f.cpu().regs.gpr[4] = 0x80990000;
  item_smoke::run(f, kSporeEvt, kGObj);
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kForget}));
  EXPECT_EQ(f.calls()[0].arg(4), 0x80990000u);
  // Four event routines, 0x24 bytes apart, that each destroy the effects and return 1 to end the
  // spore.
  for (const u32 event : {0x802BE488u, 0x802BE4ACu, 0x802BE4D0u, 0x802BE4F4u}) {
    f.clear_calls();
    EXPECT_EQ(item_smoke::run(f, event, kGObj), 1u);
    EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kDestroyEffects}));
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  }
}

TEST_F(FungleSporePaths, CreatureHitlagAndDepartureUseTheSharedRoutines) {
  const struct {
    u32 fn, callee;
  } cases[] = {{kFungleHitlagOn, kHitlagOn}, {kFungleHitlagOff, kHitlagOff}, {kFungleEvt, kForget}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.fn);
    f.clear_calls();
    f.cpu().regs.gpr[4] = 0x80990000;
    item_smoke::run(f, k.fn, kGObj);
    EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{k.callee}));
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
    if (k.callee == kForget) {
      EXPECT_EQ(f.calls()[0].arg(4), 0x80990000u);
    }
  }
}

TEST_F(FungleSporePaths, ReflectedSporeKeepsTheLifeItHadLeft) {
  // The life is compared as a raw word because NaN is unequal to itself and -0.0 equals 0.0 as a
  // float. The callee writes 60.0 in each pass, so reading the life after the call instead of
  // before it would fail in all of them.
  for (const u32 life : {bits(7.0f), bits(0.5f), 0x7FC00000u, 0x80000000u}) {
    SCOPED_TRACE(life);
    f.clear_calls();
    f.set_u32(kItem + 0xD44, life);
    f.stub(kReverse, [](rt::Cpu& c) { rt::write32(c, kItem + 0xD44, 0x42700000); });
    EXPECT_EQ(item_smoke::run(f, kReflected, kGObj), 0u);
    EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kReverse}));
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(w(kItem + 0xD44), life);
  }
}

}  // namespace
}  // namespace item_quessa_fungle_spore_test
}  // namespace korv::game::item_quessa_fungle_spore_test
