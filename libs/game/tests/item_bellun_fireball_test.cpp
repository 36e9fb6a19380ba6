// The bouncing fireball on the port fixture: the spawn's descriptor and
// order of calls for both kinds, the launch along the kind's angle, the
// lifetime, the fall and spin, and the bounce: the speed from the
// processor's estimate kept at exactly the least speed and removed just
// below it, a standing fireball, the sound and effect of each kind, and
// the forwarding and answering callbacks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ppc/fp_arith.h"
#include "ppc/fp_estimate.h"
#include "ppc/fp_fused.h"
#include "ppc/fp_single.h"
#include "projectile_test_fixture.h"

namespace korv::game::item_bellun_fireball_test {
namespace item_bellun_fireball_test {
namespace {

using projectile_smoke::kAttrs;
using projectile_smoke::kCommonAttrs;
using projectile_smoke::kCommonData;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;
using projectile_test::frame;
using projectile_test::store_addresses;

// The ported functions under test, by guest address. Tests call them by these numbers, and kLaunch
// is also stubbed in the spawn test, because the spawn calls it.
constexpr u32 kSpawn = 0x8029B6F8, kLaunch = 0x8029B7C0, kAnim = 0x8029B868, kPhys = 0x8029B8A0;
constexpr u32 kColl = 0x8029B8EC, kReflected = 0x8029BA40, kShieldBounced = 0x8029BA78, kEvtUnk = 0x8029BA98;

// The callees the constructor stubs out. A test sees them only as logged calls with their
// registers, and sets what they answer.
constexpr u32 kEffect = 0x800676F0, kDebugMark = 0x80225DD8, kCreate = 0x80268B18, kEnterState = 0x80268E5C;
constexpr u32 kSound = 0x8026AE84, kForget = 0x8026B894, kBoxCentre = 0x8026BB68, kStageStep = 0x8026D9A0;
constexpr u32 kFall = 0x80272860, kReflect = 0x80273030, kBounce = 0x80273078, kSpin = 0x80274658;
constexpr u32 kStepNow = 0x802750F8, kSetLife = 0x80275158, kBounceOff = 0x8027781C, kCos = 0x80326240;
constexpr u32 kSin = 0x803263D4;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The bounce's speed as its steps compute it.
f32 speed_of(f32 vx, f32 vy) {
  // Worked for (3, 4): sq is 9 + 16 = 25, g starts near 1/5, and sq * g comes out near 5. Sums and
  // products are rounded to single precision before they widen to f64.
  const f64 sq = ppc::fadds(ppc::fmuls(vx, vx), ppc::fmuls(vy, vy));
  // Zero comes back as it is, because the reciprocal root of zero is infinite and the final
  // product would not be a number. The negated test sends a NaN out here too.
  if (!(sq > 0.0)) return f32(sq);
  f64 g = ppc::frsqrte_estimate(sq);
  // Each pass is a Newton step for the reciprocal root, g = 0.5 * g * (3 - sq * g * g). The number
  // of passes and the grouping decide the last bits, so both must stay as they are for the
  // boundary test to hold.
  for (int i = 0; i < 4; ++i) g = ppc::fmul(ppc::fmul(0.5, g), ppc::fnmsub(sq, ppc::fmul(g, g), 3.0));
  return f32(ppc::frsp(ppc::fmul(sq, g)));
}

// Registers the unit's ports and stubs each callee, so a test decides what the stage step, the
// bounce and the creation answer.
struct BellunFireball : Projectile {
  BellunFireball() : Projectile({"vantor/it/kinds/itbellunfireball"}) {
    stub_all({kEffect, kDebugMark, kCreate, kEnterState, kSound, kForget, kBoxCentre, kStageStep, kFall, kReflect,
              kBounce, kSpin, kStepNow, kSetLife, kBounceOff, kCos, kSin});
  }
  // Flattens the call log to its targets, so that one comparison catches a missing, an extra and a
  // misplaced call.
  std::vector<u32> order() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
};

TEST_F(BellunFireball, SpawnTakesTheCallersKindAndStepsAtOnce) {
  // The launch belongs to the same unit and would run for real. Stubbed, it shows up as one logged
  // call and adds none of its own.
  f.stub(kLaunch);
  for (const u32 kind : {48u, 130u}) {
    SCOPED_TRACE(kind);
    set_vec(kPos, 2.0f, 3.0f, 4.0f);
    words[kCreate] = {kGObj};
    f.clear_calls();
    f.cpu().regs.gpr[3] = kOwner;
    // The kind comes in r5 and has to reach the descriptor unchanged; both kinds go through the
    // same code.
    f.cpu().regs.gpr[4] = kPos;
    f.cpu().regs.gpr[5] = kind;
    f.cpu().regs.fpr[1] = {-1.0, -1.0};
    const mem::WriteLog log = f.call(kSpawn);
    // The descriptor lies 0x18 into the spawn's 120-byte stack frame. The box centre call gets
    // frame + 0x2C, which is offset 0x14 inside that same descriptor.
    const u32 desc = frame(120) + 0x18;
    EXPECT_EQ(f.calls_to(kCreate).at(0).arg(3), desc);
    EXPECT_EQ(f.calls_to(kBoxCentre).at(0).arg(4), frame(120) + 0x2C);
    EXPECT_EQ(word(desc + 0x08), kind);
    EXPECT_EQ(word(desc + 0x28), 0u);
    EXPECT_EQ(get(desc + 0x38), -1.0f);
    EXPECT_EQ(word(desc + 0x04), kOwner);
    std::vector<u32> got = store_addresses(log, desc, desc + 0x48);
    // Drops the stores that don't fall on a word offset, so that the list below compares the
    // word-aligned ones in the order they were made.
    std::erase_if(got, [&](u32 a) { return (a - desc) % 4 != 0 && a != desc + 0x44; });
    // Offset 0x28 is listed twice because it is stored twice. The order isn't by rising address,
    // so a port that fills the same values in another order fails here.
    EXPECT_EQ(got, (std::vector<u32>{desc + 0x08, desc + 0x20, desc + 0x24, desc + 0x28, desc + 0x28, desc + 0x38,
                                     desc + 0x3C, desc + 0x34, desc + 0x30, desc + 0x2C, desc + 0x00, desc + 0x04,
                                     desc + 0x44, desc + 0x40}));
    EXPECT_EQ(order(), (std::vector<u32>{kBoxCentre, kCreate, kLaunch, kDebugMark, kStepNow}));
    EXPECT_EQ(f.calls_to(kLaunch).at(0).arg(3), kGObj);
    EXPECT_EQ(f.calls_to(kDebugMark).at(0).arg(4), kOwner);
    EXPECT_EQ(f.calls_to(kStepNow).at(0).arg(3), kGObj);
  }
  // When creation answers zero, the spawn must end after the create call: no launch, debug mark or
  // step may run on a null object.
  words[kCreate] = {0};
  f.clear_calls();
  f.cpu().regs.gpr[3] = kOwner;
  f.cpu().regs.gpr[4] = kPos;
  f.call(kSpawn);
  EXPECT_EQ(order(), (std::vector<u32>{kBoxCentre, kCreate}));
}

TEST_F(BellunFireball, LaunchAtTheKindsSpeedAndAngle) {
  f.set_f32(kAttrs + 0x0, 2.75f);
  f.set_f32(kAttrs + 0x4, 0.5f);
  f.set_f32(kAttrs + 0x8, 120.0f);
  f.set_f32(kItem + 0x2C, -1.0f);
  // Neither answer is the true value for 0.5 (cosine about 0.878, sine about 0.479), so the
  // velocities checked below can only come from what the stubs returned.
  floats[kCos] = {0.8660254f};
  floats[kSin] = {0.3f};
  // A leftover that isn't zero, so the zero expected at 0x48 later proves that the launch writes
  // it.
  f.set_f32(kItem + 0x48, 9.0f);
  run(kLaunch);
  EXPECT_EQ(order(), (std::vector<u32>{kCos, kSin, kSetLife, kEnterState}));
  EXPECT_EQ(f.calls_to(kCos).at(0).farg(1), 0.5);
  EXPECT_EQ(f.calls_to(kSin).at(0).farg(1), 0.5);
  // The facing of -1 at 0x2C turns only the horizontal part: x is -(2.75 * 0.8660254), about
  // -2.38, while y stays 2.75 * 0.3 = 0.825.
  EXPECT_EQ(get(kItem + 0x40), -f32(ppc::fmuls(2.75, f64(0.8660254f))));
  EXPECT_EQ(get(kItem + 0x44), f32(ppc::fmuls(2.75, f64(0.3f))));
  EXPECT_EQ(word(kItem + 0x48), 0u);
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 120.0);
  const auto state = f.calls_to(kEnterState).at(0);
  EXPECT_EQ(state.arg(4), 0u);
  EXPECT_EQ(state.arg(5), 2u);
}

TEST_F(BellunFireball, LifetimeFallAndSpin) {
  struct Case {
    f32 life;
    u32 result, after;
  };
  // The count drops by one and the item ends when the result is zero or less: 1 gives 0 and ends,
  // 2 gives 1 and goes on, 0.5 gives -0.5 and ends. A NaN fails that comparison, so it goes on.
  for (const Case k : {Case{1.0f, 1, 0}, Case{2.0f, 0, 0x3F800000}, Case{0.5f, 1, 0xBF000000},
                       Case{kNaN, 0, std::bit_cast<u32>(kNaN)}}) {
    f.set_f32(kItem + 0xD44, k.life);
    EXPECT_EQ(run(kAnim), k.result) << k.life;
    // Compared as bits, since a NaN would never equal itself as a float.
    EXPECT_EQ(word(kItem + 0xD44), k.after);
    EXPECT_TRUE(f.calls().empty());
  }
  // The fall step takes its two numbers from the common attributes and the spin takes its one from
  // the common data; the three differ, so a swapped source shows.
  f.set_f32(kCommonAttrs + 0x10, 0.25f);
  f.set_f32(kCommonAttrs + 0x14, 5.0f);
  f.set_f32(kCommonData + 0x68, -8.5f);
  run(kPhys);
  EXPECT_EQ(order(), (std::vector<u32>{kFall, kSpin}));
  EXPECT_EQ(f.calls_to(kFall).at(0).farg(1), 0.25);
  EXPECT_EQ(f.calls_to(kFall).at(0).farg(2), 5.0);
  EXPECT_EQ(f.calls_to(kSpin).at(0).farg(1), -8.5);
}

TEST_F(BellunFireball, ABounceAtExactlyTheLeastSpeedKeepsTheFireball) {
  // Computed with the same steps as the port instead of written as 5, so that the equal case and
  // the one just above it sit on the two sides of the comparison.
  const f32 speed = speed_of(3.0f, 4.0f);
  struct Case {
    const char* what;
    f32 least;
    u32 result;
  };
  // The fireball goes only when its speed is strictly below the least one. Equality keeps it, the
  // next f32 up removes it, and a NaN limit keeps it because the comparison is false.
  const Case cases[] = {{"least below", 4.0f, 0},
                        {"least exactly the speed", speed, 0},
                        {"least one step above", std::nextafter(speed, 10.0f), 1},
                        {"least not a number", kNaN, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_f32(kItem + 0x40, 3.0f);
    f.set_f32(kItem + 0x44, 4.0f);
    // Kind 130 bounces without a sound, which leaves the effect as the only call after the two
    // steps.
    f.set_u32(kItem + 0x10, 130);
    f.set_f32(kAttrs + 0x10, k.least);
    words[kStageStep] = {1};
    words[kBounceOff] = {1};
    EXPECT_EQ(run(kColl), k.result);
    // A removed fireball answers 1 before the effect is made, so its call list stops at the
    // bounce.
    EXPECT_EQ(order(), k.result ? (std::vector<u32>{kStageStep, kBounceOff})
                                : (std::vector<u32>{kStageStep, kBounceOff, kEffect}));
  }
}

TEST_F(BellunFireball, AStandingFireballHasNoSpeed) {
  f.set_f32(kItem + 0x40, 0.0f);
  // The negative zero squares to plus zero, so the sum takes the path that skips the estimate.
  // Speed 0 is below 0.5 and ends the item, but isn't below a limit of 0.
  f.set_f32(kItem + 0x44, -0.0f);
  f.set_u32(kItem + 0x10, 130);
  words[kBounceOff] = {1};
  f.set_f32(kAttrs + 0x10, 0.5f);
  EXPECT_EQ(run(kColl), 1u);
  f.set_f32(kAttrs + 0x10, 0.0f);
  words[kBounceOff] = {1};
  EXPECT_EQ(run(kColl), 0u);
  // Without a bounce nothing follows the two steps.
  words[kBounceOff] = {0};
  words[kStageStep] = {1};
  // No speed here could reach this limit, so the answer 0 shows that the speed isn't compared at
  // all when the bounce step answers 0.
  f.set_f32(kAttrs + 0x10, 1e30f);
  EXPECT_EQ(run(kColl), 0u);
  EXPECT_EQ(order(), (std::vector<u32>{kStageStep, kBounceOff}));
  EXPECT_EQ(f.calls_to(kStageStep).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kBounceOff).at(0).arg(3), kGObj);
}

TEST_F(BellunFireball, EachKindsSoundAndEffect) {
  struct Case {
    u32 kind, effect;
    bool sound;
  };
  // The last kind is 48 with the top bit set. It must act like 130, which shows that the whole
  // word is compared with 48.
  for (const Case k : {Case{48, 1147, true}, Case{130, 1184, false}, Case{0x80000030, 1184, false}}) {
    SCOPED_TRACE(k.kind);
    f.set_u32(kItem + 0x10, k.kind);
    f.set_f32(kItem + 0x40, 3.0f);
    f.set_f32(kItem + 0x44, 4.0f);
    f.set_f32(kAttrs + 0x10, 1.0f);
    words[kBounceOff] = {1};
    // Sets each condition bit beforehand. A call with variable arguments tells its callee through
    // one of these bits whether floats were passed, so the port has to clear it itself for the
    // float check below to hold.
    f.cpu().regs.cr = 0xFFFFFFFF;
    EXPECT_EQ(run(kColl), 0u);
    EXPECT_EQ(f.calls_to(kSound).size(), k.sound ? 1u : 0u);
    if (k.sound) {
      const auto sound = f.calls_to(kSound).at(0);
      EXPECT_EQ(sound.arg(3), kItem);
      EXPECT_EQ(sound.arg(4), 180025u);
      EXPECT_EQ(sound.arg(5), 127u);
      EXPECT_EQ(sound.arg(6), 64u);
    }
    const auto effect = f.calls_to(kEffect).at(0);
    EXPECT_EQ(effect.arg(3), kGObj);
    EXPECT_EQ(effect.arg(4), kItem + 0xBC0);
    EXPECT_EQ(effect.arg(5), 1u);
    EXPECT_EQ(effect.arg(6), k.effect);
    EXPECT_EQ(effect.arg(7), kRoot);
    EXPECT_FALSE(effect.float_args());
  }
}

TEST_F(BellunFireball, ForwardersAnswerTheirHandlersAndTheRestAnswerOne) {
  // An answer of 5 tells passing the handler's result through apart from turning it into 0 or 1.
  for (const u32 answer : {0u, 5u}) {
    words[kReflect] = {answer};
    EXPECT_EQ(run(kReflected), answer);
    EXPECT_EQ(f.calls_to(kReflect).at(0).arg(3), kGObj);
    words[kBounce] = {answer};
    EXPECT_EQ(run(kShieldBounced), answer);
    EXPECT_EQ(f.calls_to(kBounce).at(0).arg(3), kGObj);
  }
  run(kEvtUnk, kOwner);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOwner);
  // These four callbacks store nothing and answer 1. r3 holds the object beforehand, so the 1 has
  // to be written by the call.
  for (const u32 one : {0x8029BA38u, 0x8029BA60u, 0x8029BA68u, 0x8029BA70u}) {
    f.cpu().regs.gpr[3] = kGObj;
    EXPECT_TRUE(f.call(one).empty());
    EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  }
}

}  // namespace
}  // namespace item_bellun_fireball_test
}  // namespace korv::game::item_bellun_fireball_test
