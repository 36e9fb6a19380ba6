// The fire item's flame beam on the port fixture: the angle wrap's steps and
// its endless loops, the turn with the library's own angle routines and
// without a difference, the spawn's descriptor, draws and order of stores,
// the set-up's calls and effect, the lifetime with the item core's count,
// the flight, the collision's box and contact bits, the reflection and the
// answering callbacks, and the three the fighter's flame shares.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <limits>

#include "guest_branch.h"
#include "ppc/fp_arith.h"
#include "ppc/fp_fused.h"
#include "projectile_test_fixture.h"

namespace korv::game::item_lgun_beam_test {
namespace item_lgun_beam_test {
namespace {

using projectile_smoke::kAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;
using projectile_test::frame;
using projectile_test::stop_text;
using projectile_test::store_addresses;
using projectile_test::stores_to;

// Guest addresses of the functions under test, which the tests enter through f.call or run. The
// three kFlame entries lie in the second unit the fixture loads, and they work on the same item
// fields as the beam's own.
constexpr u32 kDirection = 0x802993E0, kTurn = 0x80299528, kSpawn = 0x802996D0, kSetUp = 0x802998A0;
constexpr u32 kAnim = 0x8029999C, kPhys = 0x802999E4, kColl = 0x80299A68;
constexpr u32 kDmgDealt = 0x80299B6C, kReflected = 0x80299B74, kClanked = 0x80299C08, kAbsorbed = 0x80299C10;
constexpr u32 kShieldBounced = 0x80299C18, kHitShield = 0x80299C20, kEvtUnk = 0x80299C28;
constexpr u32 kFlameTurn = 0x802AC9F8, kFlamePhys = 0x802AD160, kFlameReflected = 0x802AD2F0;

// The callees from here to kRandi are all stubbed by the LgunBeam fixture, so a test's call list
// holds these and nothing deeper. An address added here needs a place in stub_all too, or the
// tests would run into unstubbed code.
constexpr u32 kNormalize = 0x8000D2EC, kAngleBetween = 0x8000D620, kAtan2 = 0x80022C30;
constexpr u32 kDestroyEffects = 0x8005B880, kEffect = 0x8005FDDC, kDebugMark = 0x80225DD8;
constexpr u32 kCreate = 0x80268B18, kEnterState = 0x80268E5C, kAnimate = 0x802694CC;
constexpr u32 kUngrabbable = 0x8026B3A8, kForget = 0x8026B894, kBoxCentre = 0x8026BB68, kStageStep = 0x8026D9A0;
constexpr u32 kShow = 0x80272940, kCountDown = 0x80273130, kSetLife = 0x80275158;
constexpr u32 kCos = 0x80326240, kSin = 0x803263D4, kRandf = 0x80380528, kRandi = 0x80380580;

// Three vectors of twelve bytes lie back to back, followed by the angle, the speed and the life
// span as one word each. Adding 4 or 8 to a vector's address gives its y or z.
constexpr u32 kLastPos = kItem + 0xDD4, kSurfaceNormal = kItem + 0xDE0, kTravelDir = kItem + 0xDEC;
constexpr u32 kAngle = kItem + 0xDF8, kSpeed = kItem + 0xDFC, kLifeSpan = kItem + 0xE00;
constexpr f32 kInf = std::numeric_limits<f32>::infinity();
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Comparing patterns tells -0.0 from 0.0 and lets a NaN be compared at all, neither of which float
// equality does.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }
// Builds a float from its exact pattern, for the cases where two neighbouring singles fall on
// different sides of a limit such as pi/2.
f32 single(u32 b) { return std::bit_cast<f32>(b); }

// Runs both flame units with every routine outside them stubbed. Answers are queued per callee in
// floats and words and handed out in call order, so the first kAtan2 answer is the normal's angle
// and the second the flight's.
struct LgunBeam : Projectile {
  LgunBeam() : Projectile({"vantor/it/kinds/itlgunbeam", "vantor/it/kinds/itdrazenflame"}) {
    stub_all({kNormalize, kAngleBetween, kAtan2,  kDestroyEffects, kEffect,    kDebugMark, kCreate,    kEnterState,
              kAnimate,   kUngrabbable,  kForget, kBoxCentre,      kStageStep, kShow,      kCountDown, kSetLife,
              kCos,       kSin,          kRandf,  kRandi});
  }
  // Gives the called addresses in the order they were made, so a test can pin a whole sequence and
  // also notice a call too many.
  std::vector<u32> order() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
};

// With r4 at 0 the direction function does nothing but wrap the angle, so each store to kAngle is
// one step of the loop.
TEST_F(LgunBeam, TheWrapStepsByTwoPiAndStoresOnlyAChange) {
  struct Case {
    const char* what;
    u32 angle;
    std::vector<u32> stores;
  };
  // The limits are the double pi and its negative. 10.0 less 2 pi is 3.7168, still above pi, so a
  // second step gives -2.5664. The single 0x40490FDB lies just above the double pi and therefore
  // wraps, landing on 0xC0490FDA, just inside the other end. A NaN fails both comparisons, so
  // neither loop starts.
  const Case cases[] = {
      {"10.0 takes two steps", bits(10.0f), {0x406DE04B, 0xC0243F6A}},
      {"the single above pi", 0x40490FDB, {0xC0490FDA}},
      {"the single below -pi", 0xC0490FDB, {0x40490FDA}},
      {"-10.0 takes two steps up", bits(-10.0f), {bits(f32(f64(-10.0f) + 6.283185307179586)), 0x40243F6A}},
      {"inside the range", bits(3.0f), {}},
      {"-0.0", 0x80000000, {}},
      {"not a number", bits(kNaN), {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kAngle, k.angle);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = 0;
    EXPECT_EQ(stores_to(f.call(kDirection), kAngle), k.stores);
  }
}

// A wrap ends only if its step changes the stored single. Infinity less 2 pi stays infinity, and
// at 1e10 neighbouring singles lie 1024 apart, so rounding swallows the step. The port reports
// such a loop as a stop, naming the function, where the host would otherwise hang.
TEST_F(LgunBeam, AnAngleNoStepCanChangeStopsTheGuest) {
  struct Case {
    const char* what;
    u32 function;
    f32 angle;
  };
  const Case cases[] = {
      {"direction, infinite", kDirection, kInf},         {"direction, below minus infinity's reach", kDirection, -kInf},
      {"collision, too large for a step", kColl, 1e10f}, {"collision, too small for a step", kColl, -1e10f},
      {"reflection, infinite", kReflected, kInf},        {"turn, its closing wrap", kTurn, 3e9f},
      {"the fighter's flame's turn", kFlameTurn, kInf},  {"the fighter's flame's reflection", kFlameReflected, -kInf},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_f32(kAngle, k.angle);
    // The two angles differ by 0.25, which is in range, so the turn gets past the wrap of its
    // difference. It is the closing wrap of the angle itself that cannot end: at 3e9 singles lie
    // 256 apart.
    floats[kAtan2] = {0.25f, 0.5f};
    EXPECT_EQ(stop_text([&] { run(k.function, 1); }), fmt::format("the guest loops forever in {:#010x}", k.function));
  }
  // The turn's difference of two angles.
  f.set_f32(kAngle, 0.0f);
  // The difference is the second angle less the first, so this order gives plus infinity and the
  // swapped one below minus infinity. Together they reach both loops of the difference's wrap.
  floats[kAtan2] = {0.0f, kInf};
  EXPECT_EQ(stop_text([&] { run(kTurn, 1); }), "the guest loops forever in 0x80299528");
  floats[kAtan2] = {kInf, 0.0f};
  EXPECT_EQ(stop_text([&] { run(kTurn, 1); }), "the guest loops forever in 0x80299528");
  // A drawn start angle.
  f.set_f32(kAttrs + 0x0C, 1e10f);
  f.set_f32(kAttrs + 0x10, 1e10f);
  f.stub(kSetUp);
  words[kCreate] = {kGObj};
  f.cpu().regs.gpr[4] = kPos;
  f.cpu().regs.gpr[3] = kOwner;
  EXPECT_EQ(stop_text([&] { f.call(kSpawn); }), "the guest loops forever in 0x802996d0");
}

// The turn takes d, the flight's angle less the normal's, and a factor k of 0.5 from pi/2 upwards
// or 0.02 below it. The new angle is the old one less the angle between the vectors times k * d /
// pi.
TEST_F(LgunBeam, TurnAlongAFloorMovesAwayFromIt) {
  // A floor's normal (0, 1) and a beam moving right (1, 0): the normal's
  // angle is 0.0, the beam's and the angle between them the single nearest
  // pi/2, which lies above the double pi/2, so the factor is 0.5.
  set_vec(kSurfaceNormal, 0.0f, 1.0f, 0.0f);
  set_vec(kTravelDir, 1.0f, 0.0f, 0.0f);
  f.set_u32(kAngle, 0x3FC90FDB);
  floats[kAtan2] = {0.0f, single(0x3FC90FDB)};
  floats[kAngleBetween] = {single(0x3FC90FDB)};
  // Here k * d / pi is 0.5 * 0.5 = 0.25, so a quarter of the 90 degrees between the vectors comes
  // off and 67.5 degrees remain, the single 0x3F96CBE4.
  run(kTurn, 1);
  EXPECT_EQ(word(kAngle), 0x3F96CBE4u);  // 22.5 degrees towards straight up
  // Just below pi/2 the factor is 0.02.
  f.set_u32(kAngle, 0x3FC90FDB);
  // One bit lower than before, this single lies below the double pi/2 and so picks the small
  // factor. The turn shrinks from 22.5 degrees to about 0.9.
  floats[kAtan2] = {0.0f, single(0x3FC90FDA)};
  floats[kAngleBetween] = {single(0x3FC90FDA)};
  run(kTurn, 1);
  // The long constant is the single nearest 0.02, widened to a double. The quotient and product
  // are taken in double and rounded to single once, before the angle between is multiplied in;
  // rounding at another point could move the last bit.
  const f32 k = f32(0.019999999552965164 * (f64(single(0x3FC90FDA)) / 3.141592653589793));
  EXPECT_EQ(get(kAngle), f32(ppc::fsubs(f64(single(0x3FC90FDB)), ppc::fmuls(f64(single(0x3FC90FDA)), k))));
  // A negative difference turns the other way.
  f.set_f32(kAngle, 0.0f);
  floats[kAtan2] = {1.0f, 0.0f};
  floats[kAngleBetween] = {1.0f};
  run(kTurn, 1);
  // The difference is 0.0 - 1.0 = -1.0, so the factor is negative and subtracting the product
  // raises the angle, by about 0.0064.
  const f32 kf = f32(0.019999999552965164 * (1.0 / 3.141592653589793));
  EXPECT_EQ(get(kAngle), f32(ppc::fsubs(0.0, ppc::fmuls(1.0, -kf))));
}

// The vectors get components unlike each other in sign and size, so a swapped argument or a
// swapped vector would show.
TEST_F(LgunBeam, TurnHandsEachRoutineItsVectors) {
  set_vec(kSurfaceNormal, 0.25f, -0.75f, 0.0f);
  set_vec(kTravelDir, -0.5f, 0.125f, 0.0f);
  f.set_f32(kAngle, 1.0f);
  floats[kAtan2] = {0.5f, 2.5f};
  floats[kAngleBetween] = {0.75f};
  // The call is spelled out because run gives back only r3, and this test needs the log of stores.
  const mem::WriteLog log = [&] {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = 1;
    return f.call(kTurn);
  }();
  const auto atan = f.calls_to(kAtan2);
  ASSERT_EQ(atan.size(), 2u);
  // x comes first and y second, so angles are measured from straight up. That matches the flight,
  // which takes x from the sine and y from the cosine.
  EXPECT_EQ(atan[0].farg(1), 0.25);
  EXPECT_EQ(atan[0].farg(2), -0.75);
  EXPECT_EQ(atan[1].farg(1), -0.5);
  EXPECT_EQ(atan[1].farg(2), 0.125);
  const auto between = f.calls_to(kAngleBetween).at(0);
  EXPECT_EQ(between.arg(3), kSurfaceNormal);
  EXPECT_EQ(between.arg(4), kTravelDir);
  // The difference lies in the frame, at r1+8.
  EXPECT_EQ(stores_to(log, frame(40) + 8), std::vector<u32>{bits(2.0f)});
  // d = 2.0 is at least pi/2: k = 0.5, f = 0.5 * 2 / pi, delta = 0.75 * f.
  const f32 f_ = f32(0.5 * (2.0 / 3.141592653589793));
  EXPECT_EQ(get(kAngle), f32(ppc::fsubs(1.0, ppc::fmuls(0.75, f_))));
}

// Equal angles leave nothing to turn by, so the angle between the vectors is not asked for. The
// angle is still written back once, unlike in the direction function, where an angle in range
// causes no store.
TEST_F(LgunBeam, TurnWithoutADifferenceStoresTheAngleAgain) {
  struct Case {
    const char* what;
    f32 angle;
    std::vector<u32> stores;
  };
  const Case cases[] = {
      {"inside the range", -0.0f, {0x80000000}},
      {"outside: stored, then wrapped", 5.0f, {bits(5.0f), bits(f32(5.0 - 6.283185307179586))}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_f32(kAngle, k.angle);
    floats[kAtan2] = {0.75f, 0.75f};
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = 1;
    EXPECT_EQ(stores_to(f.call(kTurn), kAngle), k.stores);
    EXPECT_TRUE(f.calls_to(kAngleBetween).empty());
  }
}

// The checked range spans 24 MB from 0x80000000. Its one store is the word at the base of the
// turn's own 40-byte frame, so neither the item nor the call list is touched.
TEST_F(LgunBeam, TurnWithoutARequestWritesOnlyItsFrame) {
  f.clear_calls();
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = 0;
  const mem::WriteLog log = f.call(kTurn);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(store_addresses(log, 0x80000000, 0x81800000), std::vector<u32>{frame(40)});
}

// The creation stub has no answer queued and gives 0, which takes the path without an item. The
// descriptor in the spawn's frame can then be read back as the creation call received it.
TEST_F(LgunBeam, SpawnFillsTheDescriptorInTheOrderOfItsSteps) {
  f.stub(kSetUp);
  set_vec(kPos, 10.5f, -20.25f, 30.0f);
  // The byte must be planted before the call, because the spawn sets one bit in whatever the stack
  // already held: 0x35 becomes 0xB5.
  f.set_u8(frame(144) + 0x20 + 0x44, 0x35);  // the flag byte's other bits stay
  f.cpu().regs.gpr[3] = kOwner;
  f.cpu().regs.gpr[4] = kPos;
  f.cpu().regs.gpr[5] = 0x89ABCDEF;
  f.cpu().regs.fpr[1] = {-1.0, -1.0};
  const mem::WriteLog log = f.call(kSpawn);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);  // no item made
  const u32 desc = frame(144) + 0x20;
  EXPECT_EQ(f.calls_to(kCreate).at(0).arg(3), desc);
  EXPECT_EQ(f.calls_to(kBoxCentre).at(0).arg(3), kOwner);
  EXPECT_EQ(f.calls_to(kBoxCentre).at(0).arg(4), desc + 0x14);
  EXPECT_EQ(word(desc + 0x00), kOwner);
  EXPECT_EQ(word(desc + 0x04), kOwner);
  EXPECT_EQ(word(desc + 0x08), 39u);
  EXPECT_EQ(get(desc + 0x20), 10.5f);
  EXPECT_EQ(get(desc + 0x24), -20.25f);
  // The point's z of 30.0 does not survive in the descriptor, although the x and y do.
  EXPECT_EQ(word(desc + 0x28), 0u);
  EXPECT_EQ(get(desc + 0x38), -1.0f);
  EXPECT_EQ(rt::read16(f.cpu(), desc + 0x3C), 0u);
  EXPECT_EQ(word(desc + 0x40), 0x89ABCDEFu);
  EXPECT_EQ(rt::read8(f.cpu(), desc + 0x44), 0xB5u);
  // The word at 0x28 appears twice, once for the copied point's z and once for the 0 that replaces
  // it. Other words are stored from high to low, as at 0x34, 0x30 and 0x2C.
  const std::vector<u32> want = {desc + 0x08, desc + 0x20, desc + 0x24, desc + 0x28, desc + 0x28,
                                 desc + 0x38, desc + 0x3C, desc + 0x34, desc + 0x30, desc + 0x2C,
                                 desc + 0x00, desc + 0x04, desc + 0x44, desc + 0x40};
  std::vector<u32> got = store_addresses(log, desc, desc + 0x48);
  // A copy may store its twelve bytes in any width: count each word once.
  std::erase_if(got, [&](u32 a) { return (a - desc) % 4 != 0 && a != desc + 0x44; });
  EXPECT_EQ(got, want);
  EXPECT_EQ(f.calls().size(), 2u);  // the box centre and the creation, nothing after
}

TEST_F(LgunBeam, SpawnDrawsSpeedAngleAndEffectInThatOrder) {
  f.stub(kSetUp);
  set_vec(kPos, 1.0f, 2.0f, 3.0f);
  f.set_f32(kAttrs + 0x00, 20.0f);
  f.set_f32(kAttrs + 0x04, 1.5f);
  f.set_f32(kAttrs + 0x08, 2.75f);
  f.set_f32(kAttrs + 0x0C, -0.25f);
  f.set_f32(kAttrs + 0x10, 0.5f);
  // These words start with every bit set, so a cleared field, or the single cleared bit in the
  // byte at 0xDCC, can be told from memory that was zero already.
  f.set_u32(kItem + 0xDCC, 0xFFFFFFFF);
  f.set_u32(kItem + 0xE04, 0xFFFFFFFF);
  for (const u32 w : {0xDACu, 0xDB0u, 0xDB4u, 0xDB8u}) f.set_u32(kItem + w, 0xFFFFFFFF);
  words[kCreate] = {kGObj};
  floats[kRandf] = {0.3f, 0.7f};
  words[kRandi] = {3};
  struct Case {
    f32 facing;
    f32 sign;
  };
  // The drawn angle keeps its sign only where the facing's comparison holds. A NaN facing fails it
  // and is handled like facing left, with the angle negated.
  for (const Case k : {Case{1.0f, 1.0f}, Case{-1.0f, -1.0f}, Case{kNaN, -1.0f}}) {
    SCOPED_TRACE(k.facing);
    f.set_f32(kItem + 0x2C, k.facing);
    floats[kRandf] = {0.3f, 0.7f};
    words[kRandi] = {3};
    words[kCreate] = {kGObj};
    f.clear_calls();
    f.cpu().regs.gpr[3] = kOwner;
    f.cpu().regs.gpr[4] = kPos;
    const mem::WriteLog log = f.call(kSpawn);
    EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
    // The order matters because both draws come from one random sequence: the first answer sets
    // the speed and the second the angle. Swapping them would leave each routine's call count
    // right but change the beam.
    EXPECT_EQ(order(), (std::vector<u32>{kBoxCentre, kCreate, kSetLife, kRandf, kRandf, kRandi, kSetUp}));
    EXPECT_EQ(f.calls_to(kSetLife).at(0).arg(3), kGObj);
    EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 20.0);
    EXPECT_EQ(get(kLifeSpan), 20.0f);
    EXPECT_EQ(get(kLastPos + 8), 3.0f);  // the start point as given, z and all
    // The speed is (2.75 - 1.5) * 0.3 + 1.5 = 1.875. The multiply and add are fused, with one
    // rounding at the end, so the expected value has to be built the same way.
    EXPECT_EQ(get(kSpeed), f32(ppc::fmadds(ppc::fsubs(2.75, 1.5), 0.3f, 1.5)));
    // By the same formula the angle is 0.75 * 0.7 - 0.25 = 0.275.
    const f32 drawn = f32(ppc::fmadds(ppc::fsubs(0.5, -0.25), 0.7f, -0.25));
    EXPECT_EQ(get(kAngle), k.sign * drawn);
    // The drawn angle is stored, then again (negated or not).
    EXPECT_EQ(stores_to(log, kAngle), (std::vector<u32>{bits(drawn), bits(k.sign * drawn)}));
    // The random integer is asked for with 4, and its answer travels on as the third argument of
    // the set-up, which passes it to kEnterState.
    EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 4u);
    const auto setup = f.calls_to(kSetUp).at(0);
    EXPECT_EQ(setup.arg(3), kGObj);
    EXPECT_EQ(setup.arg(4), kOwner);
    EXPECT_EQ(setup.arg(5), 3u);
    for (const u32 w : {0xDACu, 0xDB0u, 0xDB4u, 0xDB8u, 0xE04u}) EXPECT_EQ(word(kItem + w), 0u) << std::hex << w;
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCC), 0xEFu);
    // The four words are cleared from the highest address down.
    EXPECT_EQ(store_addresses(log, kItem + 0xDAC, kItem + 0xDBC),
              (std::vector<u32>{kItem + 0xDB8, kItem + 0xDB4, kItem + 0xDB0, kItem + 0xDAC}));
  }
}

// The item is moved back by one frame's velocity before the stage step, then ends at its starting
// point again. The step thus covers the path up to the muzzle position.
TEST_F(LgunBeam, SetUpStartsOneFrameBehindAndSpawnsItsEffect) {
  f.set_f32(kAngle, 0.5f);
  f.set_f32(kSpeed, 2.0f);
  floats[kSin] = {0.5f};
  floats[kCos] = {-0.25f};
  set_vec(kItem + 0x4C, 10.0f, 20.0f, 30.0f);
  f.set_u32(kItem + 0xDC8, 0xFFFFFFFF);
  std::vector<f32> at_step;
  // The position has to be read while the step runs, since after the set-up returns only the final
  // place is left in memory.
  f.stub(kStageStep, [&](rt::Cpu&) { at_step = {get(kItem + 0x4C), get(kItem + 0x50), get(kItem + 0x54)}; });
  // run fills r3 and r4 only, so the third argument goes into r5 by hand.
  f.cpu().regs.gpr[5] = 2;
  run(kSetUp, kOwner);
  EXPECT_EQ(order(), (std::vector<u32>{kUngrabbable, kShow, kEnterState, kAnimate, kSin, kCos, kNormalize, kStageStep,
                                       kEffect, kDebugMark}));
  const auto state = f.calls_to(kEnterState).at(0);
  EXPECT_EQ(state.arg(3), kGObj);
  EXPECT_EQ(state.arg(4), 0u);
  EXPECT_EQ(state.arg(5), 2u);
  // One bit, 0x1000, is cleared and all others stay.
  EXPECT_EQ(word(kItem + 0xDC8), 0xFFFFEFFFu);
  // The velocity is 1.0, -0.5: the step starts one frame behind.
  EXPECT_EQ(at_step, (std::vector<f32>{9.0f, 20.5f, 30.0f}));
  // The stubbed step moves nothing, so the set-up itself must have put the position back.
  EXPECT_EQ(get(kItem + 0x4C), 10.0f);
  EXPECT_EQ(get(kItem + 0x50), 20.0f);
  const auto effect = f.calls_to(kEffect).at(0);
  EXPECT_EQ(effect.arg(3), 1104u);
  EXPECT_EQ(effect.arg(4), kGObj);
  EXPECT_EQ(effect.arg(5), kRoot);
  EXPECT_EQ(effect.arg(6), kItem + 0x2C);
  // Two values go to the effect by address: the item's facing, and a 1.0 held in the set-up's own
  // frame. That is why the call carries no float arguments.
  EXPECT_EQ(effect.arg(7), frame(496) + 0x2C);
  EXPECT_EQ(get(frame(496) + 0x2C), 1.0f);
  EXPECT_FALSE(effect.float_args());
  EXPECT_EQ(f.calls_to(kDebugMark).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kDebugMark).at(0).arg(4), kOwner);
}

// The answer is compared as a whole word with 1. Neither 2 nor 0x80000001 ends the beam, so a test
// for nonzero or for the lowest bit would be wrong here.
TEST_F(LgunBeam, LifetimeEndsOnlyOnAnAnswerOfOne) {
  struct Case {
    u32 counted, result;
  };
  for (const Case k : {Case{0, 0}, Case{1, 1}, Case{2, 0}, Case{0x80000001, 0}}) {
    words[kCountDown] = {k.counted};
    EXPECT_EQ(run(kAnim), k.result) << k.counted;
    // The effects are destroyed exactly once when the beam ends and not at all while it lives on.
    EXPECT_EQ(f.calls_to(kDestroyEffects).size(), k.result);
    if (k.result) {
      EXPECT_EQ(f.calls_to(kDestroyEffects).at(0).arg(3), kGObj);
    }
  }
}

// The lifetime counted by the item core's own count-down.
struct LgunBeamCoreCount : Projectile {
  // With the second unit loaded, the count-down at kCountDown runs for real instead of answering
  // from a queue. Only the effect clean-up stays stubbed.
  LgunBeamCoreCount() : Projectile({"vantor/it/kinds/itlgunbeam", "vantor/it/it_2725"}) { stub_all({kDestroyEffects}); }
};

TEST_F(LgunBeamCoreCount, ALifeOfOneEndsAtTheFirstFrame) {
  // The count is lowered before it is tested: 1.0 falls to 0.0 and ends the beam in the same
  // frame, while 2.0 falls to 1.0 and lives on.
  f.set_f32(kItem + 0xD44, 1.0f);
  EXPECT_EQ(run(kAnim), 1u);
  EXPECT_EQ(f.calls_to(kDestroyEffects).size(), 1u);
  EXPECT_EQ(get(kItem + 0xD44), 0.0f);
  f.set_f32(kItem + 0xD44, 2.0f);
  EXPECT_EQ(run(kAnim), 0u);
  EXPECT_TRUE(f.calls_to(kDestroyEffects).empty());
}

TEST_F(LgunBeam, FlightStoresVelocityAndDirectionInOrder) {
  f.set_f32(kAngle, 0.75f);
  f.set_f32(kSpeed, 3.0f);
  floats[kSin] = {0.1f};
  floats[kCos] = {-0.3f};
  set_vec(kItem + 0x4C, 1.0f, 2.0f, 3.0f);
  f.clear_calls();
  f.cpu().regs.gpr[3] = kGObj;
  const mem::WriteLog log = f.call(kPhys);
  EXPECT_EQ(f.calls_to(kSin).at(0).farg(1), 0.75);
  EXPECT_EQ(f.calls_to(kCos).at(0).farg(1), 0.75);
  // Speed times sine and speed times cosine are each rounded to single, and the same rounded value
  // goes into the velocity and the direction.
  const f32 s = f32(ppc::fmuls(3.0, f64(0.1f))), c = f32(ppc::fmuls(3.0, f64(-0.3f)));
  EXPECT_EQ(get(kItem + 0x40), s);
  // The direction still equals the velocity because the stubbed kNormalize leaves the vector
  // unscaled.
  EXPECT_EQ(get(kTravelDir), s);
  EXPECT_EQ(get(kItem + 0x44), c);
  EXPECT_EQ(get(kTravelDir + 4), c);
  EXPECT_EQ(get(kLastPos + 8), 3.0f);
  EXPECT_EQ(f.calls_to(kNormalize).at(0).arg(3), kTravelDir);
  std::vector<u32> got = store_addresses(log, kItem + 0x40, kItem + 0xE00);
  // The saved position falls inside the logged range as well, but its copy may use stores of any
  // width, so it is left out of the order.
  std::erase_if(got, [](u32 a) { return a >= kLastPos && a < kLastPos + 12; });
  // Velocity and direction are written in pairs, one component at a time. The range also holds the
  // angle and the speed, so their absence shows the flight only reads them.
  EXPECT_EQ(got,
            (std::vector<u32>{kItem + 0x40, kTravelDir, kItem + 0x44, kTravelDir + 4, kItem + 0x48, kTravelDir + 8}));
}

// The contact flags fold into four groups: 0x18000 gives 1, 0x6000 gives 2, 0x3F gives 4 and 0xFC0
// gives 8. The single-flag cases sit at the ends of each group, and 0xFFFE1000 holds only flags
// outside them all.
TEST_F(LgunBeam, CollisionSetsTheBoxThenTurnsOnEachContactMix) {
  struct Case {
    u32 flags, bits;
  };
  const Case cases[] = {{0, 0},    {0x8000, 1}, {0x10000, 1}, {0x2000, 2},   {0x4000, 2},     {0x1, 4},
                        {0x20, 4}, {0x40, 8},   {0x800, 8},   {0x1EFFF, 15}, {0xFFFE1000, 0}, {0x18000 | 0xFC0, 9}};
  for (const Case k : cases) {
    SCOPED_TRACE(k.flags);
    f.set_u32(kItem + 0x4AC, k.flags);
    // The 7.0 is a marker: it must still be there if no contact flag counts, since only a contact
    // may rewrite the normal.
    set_vec(kSurfaceNormal, 7.0f, 7.0f, 0.0f);
    // Equal angles keep the turn on its short path, so the two kAtan2 calls are the trace it
    // leaves.
    floats[kAtan2] = {0.5f, 0.5f};
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    const mem::WriteLog log = f.call(kColl);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    EXPECT_EQ(store_addresses(log, kItem + 0x480, kItem + 0x490),
              (std::vector<u32>{kItem + 0x480, kItem + 0x484, kItem + 0x488, kItem + 0x48C}));
    EXPECT_EQ(get(kItem + 0x48C), 3.0f);
    EXPECT_EQ(f.calls_to(kStageStep).at(0).arg(3), kGObj);
    if (k.bits == 0) {
      EXPECT_EQ(f.calls().size(), 1u);
      EXPECT_EQ(get(kSurfaceNormal), 7.0f);
    } else {
      // The direction function's sum, then the turn (its two angles).
      EXPECT_EQ(f.calls_to(kNormalize).at(0).arg(3), frame(512) - 40 + 0x14);
      EXPECT_EQ(f.calls_to(kAtan2).size(), 2u);
    }
  }
}

// From 0.0, adding pi gives the single 0x40490FDB, which lies above the double pi, so the wrap
// stores again as 0xC0490FDA. Facing and velocity then change sign, each written once.
TEST_F(LgunBeam, ReflectionTurnsByPiThenReversesTheFlight) {
  f.set_f32(kAngle, 0.0f);
  f.set_f32(kItem + 0x2C, 1.0f);
  f.set_f32(kItem + 0x40, -0.0f);
  f.set_f32(kItem + 0x44, 2.5f);
  f.clear_calls();
  f.cpu().regs.gpr[3] = kGObj;
  const mem::WriteLog log = f.call(kReflected);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(stores_to(log, kAngle), (std::vector<u32>{0x40490FDB, 0xC0490FDA}));
  EXPECT_EQ(store_addresses(log, kItem, kItem + 0x1000),
            (std::vector<u32>{kAngle, kAngle, kItem + 0x2C, kItem + 0x40, kItem + 0x44}));
  EXPECT_EQ(get(kItem + 0x2C), -1.0f);
  EXPECT_EQ(word(kItem + 0x40), 0u);  // -0.0 flipped
  EXPECT_EQ(get(kItem + 0x44), -2.5f);
  // An angle of -pi/2 turns to pi/2 without a wrap.
  f.set_u32(kAngle, 0xBFC90FDB);
  EXPECT_EQ(stores_to(
                [&] {
                  f.cpu().regs.gpr[3] = kGObj;
                  return f.call(kReflected);
                }(),
                kAngle),
            std::vector<u32>{bits(f32(f64(single(0xBFC90FDB)) + 3.141592653589793))});
}

// r3 holds no object address here, and the log stays empty down to the stack, so these callbacks
// return a fixed answer without opening a frame.
TEST_F(LgunBeam, TheCallbacksThatOnlyAnswerWriteNothing) {
  struct Case {
    u32 function, result;
  };
  for (const Case k :
       {Case{kDmgDealt, 0}, Case{kClanked, 1}, Case{kAbsorbed, 0}, Case{kShieldBounced, 1}, Case{kHitShield, 1}}) {
    SCOPED_TRACE(k.function);
    f.cpu().regs.gpr[3] = 0x12345;
    f.clear_calls();
    const mem::WriteLog log = f.call(k.function);
    EXPECT_EQ(f.cpu().regs.gpr[3], k.result);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(f.calls().empty());
  }
  // The event callback only passes on both of its arguments, the item's object and the object it
  // should forget.
  words[kForget] = {1};
  run(kEvtUnk, kOwner);
  const auto forget = f.calls_to(kForget).at(0);
  EXPECT_EQ(forget.arg(3), kGObj);
  EXPECT_EQ(forget.arg(4), kOwner);
}

// The fighter's flame keeps angle, speed and direction at the same item offsets, so each part
// repeats numbers from a beam test and must end on the same values.
TEST_F(LgunBeam, TheFightersFlameRunsTheSameSteps) {
  f.set_f32(kAngle, 0.0f);
  f.set_f32(kItem + 0x2C, -1.0f);
  EXPECT_EQ(run(kFlameReflected), 0u);
  EXPECT_EQ(word(kAngle), 0xC0490FDAu);
  EXPECT_EQ(get(kItem + 0x2C), 1.0f);
  f.set_f32(kSpeed, 2.0f);
  floats[kSin] = {0.5f};
  floats[kCos] = {0.25f};
  run(kFlamePhys);
  EXPECT_EQ(get(kItem + 0x40), 1.0f);
  EXPECT_EQ(get(kItem + 0x44), 0.5f);
  EXPECT_EQ(f.calls_to(kNormalize).at(0).arg(3), kTravelDir);
  f.set_f32(kAngle, 1.0f);
  floats[kAtan2] = {0.5f, 2.5f};
  floats[kAngleBetween] = {0.75f};
  run(kFlameTurn, 1);
  const f32 f_ = f32(0.5 * (2.0 / 3.141592653589793));
  EXPECT_EQ(get(kAngle), f32(ppc::fsubs(1.0, ppc::fmuls(0.75, f_))));
  // With no request the turn returns before its first kAtan2 call, just as the beam's does.
  run(kFlameTurn, 0);
  EXPECT_TRUE(f.calls().empty());
}

// Planted calls sit one after another from the function's entry, four bytes each, so the first
// returns to entry + 4 and the third to entry + 12. The list must name the callees in the order
// the function reaches them, with kAtan2 twice for its two calls.
TEST_F(LgunBeam, AtTheFightersFlamesAddressesTheCallsReturnIntoItsCode) {
  plant_calls(f, kFlamePhys, {kSin, kCos, kNormalize});
  run(kFlamePhys);
  EXPECT_EQ(f.calls_to(kSin).at(0).lr, kFlamePhys + 4);
  EXPECT_EQ(f.calls_to(kCos).at(0).lr, kFlamePhys + 8);
  EXPECT_EQ(f.calls_to(kNormalize).at(0).lr, kFlamePhys + 12);
  plant_calls(f, kFlameTurn, {kAtan2, kAtan2, kAngleBetween});
  floats[kAtan2] = {0.5f, 2.5f};
  run(kFlameTurn, 1);
  const auto atan = f.calls_to(kAtan2);
  EXPECT_EQ(atan.at(0).lr, kFlameTurn + 4);
  EXPECT_EQ(atan.at(1).lr, kFlameTurn + 8);
  EXPECT_EQ(f.calls_to(kAngleBetween).at(0).lr, kFlameTurn + 12);
}

}  // namespace
}  // namespace item_lgun_beam_test
}  // namespace korv::game::item_lgun_beam_test
