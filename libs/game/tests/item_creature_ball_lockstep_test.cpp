// The creature ball in lockstep against guest code written from its steps,
// in both floating-point modes: the removal's live count over both flags,
// the spawn and the closed fall's flags, the rest, the bounce steps over
// speeds a bounce changes (signed zeros and NaNs), the slide's facing over
// sums where the grouping and NaNs show, both landings of a closed and an
// open ball (with CR bit 6 of the effect call), the release over countdowns
// and answers, the countdown and the hit reactions. Stand-ins log their
// arguments, CR bit 6 and return addresses in guest memory.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_creature_ball();

namespace korv::game::item_creature_ball_lockstep_test {
namespace item_creature_ball_lockstep_test {
namespace {

constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A21000;
constexpr u32 kCommonAttrs = 0x80A22000, kRoot = 0x80A30000, kOther = 0x80A40000;
constexpr u32 kLog = 0x80900000;      // the stand-ins' calls
constexpr u32 kAnswers = 0x80920000;  // what they answer, by Answer
constexpr u32 kLiveCount = 0x804A0C80;

enum Answer : u32 { vx_after_bounce, released, bounced };

constexpr u32 kDestroyed = 0x802978DC, kSpawned = 0x80297904, kRest = 0x80297944, kFall = 0x802979D4;
constexpr u32 kColl1 = 0x80297A54, kDmgDealt = 0x80297BB8, kEnteredAir = 0x80297BF8, kOpenOnGround = 0x80297CC4;
constexpr u32 kOnAccessory = 0x80297DD8, kAnim5 = 0x80297E28, kOpenFalling = 0x80297E8C, kAnim6 = 0x80297F94;
constexpr u32 kColl6 = 0x80297FF8, kClanked = 0x80298060, kHitShield = 0x802980D4, kShieldBounced = 0x80298114;

constexpr u32 kFacingDir = 0x800436D8, kEffect = 0x800676F0, kEnterState = 0x80268E5C, kSound = 0x8026AE84;
constexpr u32 kHoldFlag = 0x8026B390, kClearHoldFlag = 0x8026B3A8, kBounceStep = 0x8026E15C;
constexpr u32 kAllHitboxesOff = 0x802725D4, kFaceVelocity = 0x80272980, kBounceOffVictim = 0x80272DB0;
constexpr u32 kBounceOffShield = 0x80273078, kSpinReset = 0x80274740, kCollBox = 0x80275D5C, kRelease = 0x8027AB64;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
u32 answer(rt::Cpu& c, Answer a) { return rt::read32(c, kAnswers + 4 * a); }

// Target is a template constant, so each instantiation keeps just its own case. Clearing item
// +0xD20 on a state change makes order matter: a callback stored there before the change would be
// lost, so it has to be stored after.
template <u32 Target, u32 Ints>
void stand_in(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, Ints, 0);
  switch (Target) {
    case kEnterState: rt::write32(c, kItem + 0xD20, 0); break;  // as the item core's state change
    case kBounceStep: rt::write32(c, kItem + 0x40, answer(c, vx_after_bounce)); break;
    case kRelease: c.regs.gpr[3] = answer(c, released); break;
    case kBounceOffShield: c.regs.gpr[3] = answer(c, bounced); break;
    default: break;
  }
}

struct CreatureBallLockstep : ::testing::TestWithParam<u8> {
  CreatureBallLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_creature_ball());
    bench.register_unit("vantor/it/kinds/ittrovel");
    using rt::return_kind::none;
    using rt::return_kind::r3;
    bench.register_port(kFacingDir, stand_in<kFacingDir, 2>, none);
    bench.register_port(kEffect, stand_in<kEffect, 5>, none);
    bench.register_port(kEnterState, stand_in<kEnterState, 3>, none);
    bench.register_port(kSound, stand_in<kSound, 4>, none);
    bench.register_port(kHoldFlag, stand_in<kHoldFlag, 1>, none);
    bench.register_port(kClearHoldFlag, stand_in<kClearHoldFlag, 1>, none);
    bench.register_port(kBounceStep, stand_in<kBounceStep, 2>, none);
    bench.register_port(kAllHitboxesOff, stand_in<kAllHitboxesOff, 1>, none);
    bench.register_port(kFaceVelocity, stand_in<kFaceVelocity, 1>, none);
    bench.register_port(kBounceOffVictim, stand_in<kBounceOffVictim, 1>, none);
    bench.register_port(kBounceOffShield, stand_in<kBounceOffShield, 1>, r3);
    bench.register_port(kSpinReset, stand_in<kSpinReset, 1>, none);
    bench.register_port(kCollBox, stand_in<kCollBox, 2>, none);
    bench.register_port(kRelease, stand_in<kRelease, 1>, r3);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kItem + 0xCC, kCommonAttrs);
    rt::write32(c, kKindData + 4, kAttrs);
    put(kAttrs + 0x00, 93.5f);
    put(kAttrs + 0x04, 61.5f);
    // Registers r28 to r31 and f31 belong to the caller and must survive a call. Each gets a value
    // of its own, 0x1C007 for r28, so a wrong save or restore shows.
    for (u32 r = 28; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
    c.regs.fpr[31] = {123.0, 123.0};
  }
  void put(u32 a, f32 v) { rt::write32(bench.cpu(), a, bits(v)); }
  void word(u32 a, u32 v) { rt::write32(bench.cpu(), a, v); }
  void set(Answer a, u32 v) { rt::write32(bench.cpu(), kAnswers + 4 * a, v); }
  void check(const std::string& what, u32 fn) {
    // An empty log for each check, so that it holds the calls of this function run only.
    rt::write32(bench.cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, {kGObj, kOther});
  }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

TEST_P(CreatureBallLockstep, RemovalSpawnRestAndFall) {
  // The values cover the four combinations of the top two bits, some with the lower six set as
  // well. Count 0 tries a removal that has nothing left to count down.
  for (const u8 flags : {0x00, 0xBF, 0x40, 0xFF, 0x80, 0x7F})
    for (const u32 count : {3u, 0u}) {
      rt::write8(bench.cpu(), kItem + 0xDD4, flags);
      word(kLiveCount, count);
      check(fmt::format("removal flags {:#x} count {}", flags, count), kDestroyed);
      check(fmt::format("fall flags {:#x}", flags), kFall);
      // Spawning clears the top two flag bits, so it comes after the checks that are to meet the
      // flags as written.
      check(fmt::format("spawn flags {:#x}", flags), kSpawned);
    }
  put(kItem + 0x40, 1.0f);
  check("rest", kRest);
}

TEST_P(CreatureBallLockstep, BounceStepsTurnWhenTheSpeedChanged) {
  // Equality as a float decides, not equality of bits: 0.0 to -0.0 counts as unchanged, while NaN
  // to the same NaN counts as changed. The last pair goes from the smallest denormal to zero,
  // which differ only where denormals are not flushed.
  const std::pair<f32, f32> speeds[] = {{2.0f, 2.0f}, {2.0f, -1.0f}, {0.0f, -0.0f}, {kNaN, kNaN},
                                        {2.0f, kNaN}, {kInf, kInf},  {1e-45f, 0.0f}};
  for (const u32 coll : {kColl1, kColl6})
    for (const auto& [before, after] : speeds) {
      put(kItem + 0x40, before);
      set(vx_after_bounce, bits(after));
      check(fmt::format("coll {:#x} vx {} to {}", coll, before, after), coll);
    }
}

TEST_P(CreatureBallLockstep, SlideFacingOverSums) {
  struct Sum {
    f32 x88, vx, x7c;
  };
  // The grouping is x88 + (vx + x7c). With 1, 1e8 and -1e8 the inner sum is 0 and the total 1, but
  // adding 1 to 1e8 first loses it in single precision and gives 0. Infinity plus minus infinity
  // gives a NaN, and the zero rows sit right on the border between the two facings.
  const Sum sums[] = {{0.0f, 1.0f, 0.0f},    {0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 0.0f},   {-0.0f, -0.0f, -0.0f},
                      {0.0f, kNaN, 0.0f},    {-3.0f, 1.0f, 1.5f}, {-1.0f, 1e8f, -1e8f}, {kInf, -kInf, 1.0f},
                      {-1e-45f, 0.0f, 0.0f}, {1.0f, 1e8f, -1e8f}};
  for (const Sum& s : sums) {
    put(kItem + 0x88, s.x88);
    put(kItem + 0x40, s.vx);
    put(kItem + 0x7C, s.x7c);
    check(fmt::format("sum {} + ({} + {})", s.x88, s.vx, s.x7c), kEnteredAir);
  }
}

TEST_P(CreatureBallLockstep, LandingsOpenTheBallOnce) {
  for (const u32 landing : {kOpenOnGround, kOpenFalling})
    for (const u8 flags : {0x3F, 0x80, 0xBF, 0x40})
      for (const u32 cr : {0xFFFFFFFFu, 0u}) {
        // Bit 0x80 marks an open ball. 0x3F and 0x40 leave it clear with other bits set, so
        // testing the wrong bit takes the wrong path.
        rt::write8(bench.cpu(), kItem + 0xDD4, flags);
        rt::write8(bench.cpu(), kItem + 0xDCB, 0xFF);
        put(kItem + 0xD44, 12.0f);
        word(kItem + 0xD20, 0x1234);
        // CR bit 6 tells a variadic callee whether floats were passed. Starting from all ones and
        // all zeros shows whether the function sets it itself or lets the caller's value through.
        bench.cpu().regs.cr = cr;
        check(fmt::format("landing {:#x} flags {:#x} cr {:#x}", landing, flags, cr), landing);
      }
}

TEST_P(CreatureBallLockstep, ReleaseOverCountdownsAndAnswers) {
  // The countdown has to equal the release time exactly. -0.0 matches 0.0, NaN does not match
  // itself, and nextafter gives the single directly above 61.5, which must not match. The answers
  // below include 2 and 0xFFFFFFFF because only an answer of exactly 1 marks the ball as released.
  const std::pair<f32, f32> pairs[] = {
      {61.5f, 61.5f}, {62.5f, 61.5f}, {-0.0f, 0.0f}, {kNaN, kNaN}, {std::nextafter(61.5f, 62.0f), 61.5f}};
  for (const auto& [timer, release] : pairs)
    for (const u32 made : {0u, 1u, 2u, 0xFFFFFFFFu})
      for (const u8 flags : {0x80, 0xC0, 0xBF}) {
        put(kItem + 0xD44, timer);
        put(kAttrs + 0x04, release);
        set(released, made);
        rt::write8(bench.cpu(), kItem + 0xDD4, flags);
        check(fmt::format("timer {} release {} made {:#x} flags {:#x}", timer, release, made, flags), kOnAccessory);
      }
}

TEST_P(CreatureBallLockstep, CountdownAndHitReactions) {
  // The timer is tested before it is lowered, so 0.5 still steps to -0.5 and only the next call
  // ends the state. Infinity minus one stays infinity.
  for (const u32 anim : {kAnim5, kAnim6})
    for (const f32 t : {2.0f, 0.5f, -0.5f, 0.0f, -0.0f, kNaN, 1e-45f, kInf, -kInf}) {
      put(kItem + 0xD44, t);
      check(fmt::format("anim {:#x} timer {}", anim, t), anim);
    }
  for (const u32 reaction : {kDmgDealt, kClanked, kHitShield}) check(fmt::format("reaction {:#x}", reaction), reaction);
  // The second answer is neither 0 nor 1, so a port that narrowed a word the guest code passes on
  // whole would differ.
  for (const u32 result : {0u, 0x5A5A5A5Au}) {
    set(bounced, result);
    check(fmt::format("shield bounce {:#x}", result), kShieldBounced);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, CreatureBallLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace item_creature_ball_lockstep_test
}  // namespace korv::game::item_creature_ball_lockstep_test
