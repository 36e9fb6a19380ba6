// The climbing creature with its shot, and the standing creature, in
// lockstep against guest code written from their steps, in both
// floating-point modes: the set-ups over flag bytes, every state entry with
// the freeze callbacks the state change cleared, the root-motion animations
// with and without a root joint, the climb over speeds where rounding and
// NaNs show and around the blast-zone top, the crossing counter around 0,
// the descent around its stop height, the attack's requests, the shot's two
// line searches (return addresses of both sites) and its descriptor, the
// shot's life, line ride and air step, and the standing creature's states.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "item_creature_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Declared outside the namespaces, so it names the global function that supplies the guest code;
// the fixture loads that code before it registers the two units the checks run.
const korv::testing::GuestCode& guest_code_item_tavrel_glorp();

namespace korv::game::item_tavrel_glorp_lockstep_test {
namespace item_tavrel_glorp_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
using item_creature_stand_ins::kAirStepSlot;
using item_creature_stand_ins::kAttrs;
using item_creature_stand_ins::kBottomValue;
using item_creature_stand_ins::kFallSlot;
using item_creature_stand_ins::kFoundLine;
using item_creature_stand_ins::kFoundPoint;
using item_creature_stand_ins::kGObj;
using item_creature_stand_ins::kItem;
using item_creature_stand_ins::kLandingSlot;
using item_creature_stand_ins::kLineSlot;
using item_creature_stand_ins::kLineSpeed;
using item_creature_stand_ins::kOther;
using item_creature_stand_ins::kRemapAnswers;
using item_creature_stand_ins::kRemapCount;
using item_creature_stand_ins::kRoot;
using item_creature_stand_ins::kRunningSlot;
using item_creature_stand_ins::kShot;
using item_creature_stand_ins::kShotItem;
using item_creature_stand_ins::kSpawnSlot;
using item_creature_stand_ins::kTopValue;
using item_creature_stand_ins::register_stand_ins;
using item_creature_stand_ins::set_up_records;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

// Guest entry points of the climbing creature and its shot. A test hands one to check, which runs
// it on the creature's object unless another object is given.
constexpr u32 kSpawned = 0x802D251C, kEmpty = 0x802D25B8, kForget18 = 0x802D25BC, kAnim1 = 0x802D25DC,
              kPhys1 = 0x802D2640, kColl1 = 0x802D2660, kEnter2 = 0x802D2668, kAnim2 = 0x802D26BC, kPhys2 = 0x802D26FC,
              kColl2 = 0x802D27A8, kEnter3 = 0x802D27B0, kAnim3 = 0x802D27FC, kPhys3 = 0x802D288C, kColl3 = 0x802D2904,
              kEnter4 = 0x802D290C, kAnim4 = 0x802D2970, kPhys4 = 0x802D29D4, kColl4 = 0x802D2A50, kEnter5 = 0x802D2A58,
              kAnim5 = 0x802D2AC0, kPhys5 = 0x802D2B24, kColl5 = 0x802D2B44, kHook = 0x802D2B4C, kEnter0 = 0x802D2BE0,
              kAnim0 = 0x802D2C54, kPhys0 = 0x802D2C78, kColl0 = 0x802D2D04, kShoot = 0x802D2D2C,
              kShotSpawned = 0x802D2E80, kForget42 = 0x802D2ED0, kShotEnter = 0x802D2EF0, kShotAnim = 0x802D2F3C,
              kShotPhys = 0x802D2F70, kShotColl = 0x802D2FE8;
constexpr u32 kGlorpSetUp = 0x802D3008, kGlorpEmpty = 0x802D306C, kGlorpForget = 0x802D3070, kGlorpLanding = 0x802D3090,
              kGlorpEnter0 = 0x802D30C4, kGlorpAnim0 = 0x802D30EC, kGlorpPhys0 = 0x802D3120, kGlorpColl0 = 0x802D3124,
              kGlorpAnim1 = 0x802D3150, kGlorpPhys1 = 0x802D3184, kGlorpColl1 = 0x802D3188, kGlorpEnter2 = 0x802D31B4,
              kGlorpAnim2 = 0x802D31F4, kGlorpPhys2 = 0x802D3218, kGlorpColl2 = 0x802D3238;
// The global word where the standing creature's set-up stores its object, overwriting whatever was
// there before.
constexpr u32 kLastGlorp = 0x804D6D50;

// One run of a test means one floating-point mode, taken from the parameter. Guest memory lasts
// for the whole test, so a check starts from what the checks before it stored, and tests put back
// the fields they depend on.
struct TavrelGlorpLockstep : ::testing::TestWithParam<u8> {
  TavrelGlorpLockstep() {
    // The mode is set through a free function and outlives the fixture, so it is chosen before
    // anything runs and put back in the destructor.
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_tavrel_glorp());
    bench.register_unit("vantor/it/kinds/ittavrel");
    bench.register_unit("vantor/it/kinds/itglorp");
    register_stand_ins(bench);
    set_up_records(bench.cpu());
    // These values go in after set_up_records, so they win over anything it left in the same
    // words.
    put(kAttrs + 0x00, 0.75f);
    put(kAttrs + 0x08, 0.3f);
    put(kAttrs + 0x0C, -0.7f);
    put(kAttrs + 0x10, 2.25f);
    // This count is copied into the item by the set-up. With the top bit set it is negative as a
    // signed number, and a copy that lost the high part would show.
    word(kAttrs + 0x14, 0x80000007);
    put(kAttrs + 0x18, -3.5f);
    put(kAttrs + 0x1C, 0.1f);
    put(kItem + 0xE38, 12.5f);
    put(kItem + 0xE3C, 40.0f);
    // Negative zero equals zero in a comparison, so only its sign bit shows whether the saved
    // start position was carried over exactly.
    put(kItem + 0xE40, -0.0f);
  }
  // Without this, a test that follows in the same process would inherit the last parameter's mode.
  ~TavrelGlorpLockstep() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }
  rt::Cpu& c() { return bench.cpu(); }
  void put(u32 a, f32 v) { item_creature_stand_ins::put(c(), a, v); }
  void word(u32 a, u32 v) { rt::write32(c(), a, v); }
  void answer(u32 slot, u32 v) { lk::set_answer(c(), slot, v); }
  // Runs one function with the object and kOther as its arguments and returns its result. The log
  // is emptied and the line-search count zeroed first, so that a run takes its two search answers
  // from the beginning.
  u32 check(const std::string& what, u32 fn, u32 gobj = kGObj) {
    lk::clear_log(c());
    word(kRemapCount, 0);
    return testing::expect_clean_check(bench, checked, what, fn, {gobj, kOther});
  }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

TEST_P(TavrelGlorpLockstep, SetUpsAndStateEntries) {
  // Bit 0x10 of the byte at 0xDCC is the one the set-up clears. The values give it with all other
  // bits, alone, absent with the rest clear, and absent with the rest set.
  for (const u8 flags : {0xFF, 0x10, 0x00, 0xEF}) {
    rt::write8(c(), kItem + 0xDCC, flags);
    // The second flag byte gets the complement, for example 0xEF beside 0x10, so mixing up the two
    // bytes changes the outcome.
    rt::write8(c(), kItem + 0xDD1, u8(~flags));
    word(kItem + 0xDAC, 0x80000001);
    word(kItem + 0xDB0, 0xFFFFFFFF);
    check(fmt::format("set-up flags {:#x}", flags), kSpawned);
    for (const u32 entry : {kEnter0, kEnter2, kEnter3, kEnter4, kEnter5, kShotEnter}) {
      // A marker in the hook word, written again before each entry because the previous one may
      // have replaced it. It tells a word left alone from one that was cleared or set.
      word(kItem + 0xD20, 0x33333333);
      check(fmt::format("entry {:#x} flags {:#x}", entry, flags), entry);
    }
  }
  // Negative zero and NaN survive a plain copy of the life but would give away a changed sign bit
  // or a comparison on the way.
  for (const f32 life : {30.0f, -0.0f, kNaN}) {
    put(kAttrs + 0x00, life);
    check(fmt::format("shot set-up life {}", life), kShotSpawned, kShot);
  }
}

TEST_P(TavrelGlorpLockstep, SmallCallbacks) {
  for (const u32 fn : {kEmpty, kForget18, kPhys1, kColl1, kColl2, kColl3, kColl4, kPhys5, kColl5, kAnim0, kForget42,
                       kGlorpEmpty, kGlorpForget, kGlorpPhys0, kGlorpPhys1, kGlorpAnim2, kGlorpPhys2})
    check(fmt::format("callback {:#x}", fn), fn);
  // Zero, one and the top bit alone tell a test against zero from a test of the sign or of the
  // lowest bit.
  for (const u32 r : {0u, 1u, 0x80000000u}) {
    // The same answer goes into all three slots, so each function below sees r whichever of these
    // services it asks.
    answer(kLandingSlot, r);
    answer(kAirStepSlot, r);
    answer(kFallSlot, r);
    check(fmt::format("landing step {:#x}", r), kColl0);
    check(fmt::format("glorp landing step {:#x}", r), kGlorpColl2);
    check(fmt::format("shot air step {:#x}", r), kShotColl);
    check(fmt::format("glorp fall {:#x}", r), kGlorpPhys2);
  }
}

TEST_P(TavrelGlorpLockstep, RootMotionAnimationsOverRunningAndRootJoint) {
  // The word at 0x28 of the object is its root joint; zero covers an object that has none.
  for (const u32 root : {kRoot, 0u})
    for (const u32 running : {0u, 1u, 0x80000000u}) {
      word(kGObj + 0x28, root);
      answer(kRunningSlot, running);
      for (const u32 fn : {kAnim1, kAnim2, kAnim3, kAnim4, kAnim5})
        check(fmt::format("anim {:#x} root {:#x} running {:#x}", fn, root, running), fn);
    }
}

TEST_P(TavrelGlorpLockstep, FallEndsIntoTheWake) {
  // 0x100 is nonzero although its low byte is zero, so an answer cut down to a byte would read as
  // "not ended".
  for (const u32 ended : {0u, 1u, 0x100u})
    for (const u8 flags : {0x00, 0xBF, 0x40}) {
      answer(kFallSlot, ended);
      rt::write8(c(), kItem + 0xDD1, flags);
      check(fmt::format("fall {:#x} flags {:#x}", ended, flags), kPhys0);
    }
}

TEST_P(TavrelGlorpLockstep, ClimbOverSpeedsAndTheBlastZoneTop) {
  struct Case {
    f32 climb, vy, y, top;
  };
  // The first row puts the height exactly on the top, which separates "above" from "at or above".
  // Where the two speeds are added, 1e8 + 1.5 rounds back to 1e8, 16777216 + 3 is a tie that
  // rounds to 16777220, and infinity plus minus infinity gives NaN. An ordered comparison with a
  // NaN height or top is false.
  const Case cases[] = {{0.0f, 1.0f, 61.5f, 61.5f},      {1e8f, 1.5f, 61.5f, 60.0f}, {-0.0f, -0.0f, 61.5f, 70.0f},
                        {3.0f, 16777216.0f, kNaN, 1.0f}, {3.0f, 1.0f, 1.0f, kNaN},   {kInf, -kInf, 100.0f, -kInf},
                        {1e-45f, 0.1f, -5.0f, -5.0f},    {0.3f, 0.7f, 1e30f, 1e30f}};
  for (const u32 running : {1u, 0u, 2u, 0x80000000u})
    for (const Case& k : cases) {
      answer(kRunningSlot, running);
      put(kItem + 0xE44, k.climb);
      put(kItem + 0x44, k.vy);
      put(kItem + 0x50, k.y);
      put(kTopValue, k.top);
      check(fmt::format("climb {} vy {} y {} top {} running {}", k.climb, k.vy, k.y, k.top, running), kPhys2);
    }
}

TEST_P(TavrelGlorpLockstep, CrossingCounterAroundZero) {
  // A count of 1 still crosses and leaves 0; a count of 0 starts the descent and leaves
  // 0xFFFFFFFF. The large values separate signed from unsigned tests, and 0x80000000 less one
  // wraps to 0x7FFFFFFF.
  for (const u32 counter : {2u, 1u, 0u, 0xFFFFFFFFu, 0x80000000u, 0x7FFFFFFFu}) {
    word(kItem + 0xE34, counter);
    check(fmt::format("cross counter {:#x}", counter), kPhys3);
  }
}

TEST_P(TavrelGlorpLockstep, DescentAroundItsStopHeight) {
  struct Case {
    f32 climb, vy, y, start_y;
  };
  // The finite rows lie around ten units below the start: 40 - 10 = 30 is met exactly, 29.5 is
  // clearly below, and 29.999998 is the nearest float under 30. The rows near 16777216 repeat this
  // where neighbouring floats are one or two apart.
  const Case cases[] = {{-3.5f, 2.0f, 30.0f, 40.0f},
                        {-3.5f, 2.0f, 29.5f, 40.0f},
                        {0.1f, 1e8f, 29.999998f, 40.0f},
                        {1.0f, 1.0f, kNaN, 40.0f},
                        {1.0f, 1.0f, 0.0f, kNaN},
                        {1e-45f, -0.0f, 1e-7f, 10.0f},
                        {1.0f, 1.0f, 16777216.0f, 16777226.0f},
                        {2.0f, 3.0f, 16777215.0f, 16777226.0f}};
  for (const Case& k : cases) {
    put(kItem + 0xE44, k.climb);
    put(kItem + 0x44, k.vy);
    put(kItem + 0x50, k.y);
    put(kItem + 0xE3C, k.start_y);
    check(fmt::format("descent climb {} vy {} y {} start {}", k.climb, k.vy, k.y, k.start_y), kPhys4);
  }
}

TEST_P(TavrelGlorpLockstep, AttackRequestsAndTheShot) {
  put(kFoundPoint, 11.0f);
  put(kFoundPoint + 4, -20.5f);
  put(kFoundPoint + 8, 0.0f);
  // The line number has its top bit set, so passing it on through a narrower type would lose part
  // of it.
  word(kFoundLine, 0x8000002A);
  put(kBottomValue, -140.0f);
  put(kTopValue, 180.0f);
  struct Case {
    u32 var0, var1, first, second, made;
  };
  // var0 and var1 are the two requests, first and second the answers of the two line searches, and
  // made is what the spawn returns. Row five finds no line at all, and row six finds one but gets
  // no item, so there is no shot to write to.
  const Case cases[] = {{0, 0, 1, 1, kShot},          {1, 0, 1, 1, kShot},    {0x80000000, 0xFFFFFFFF, 1, 0, kShot},
                        {0, 1, 0, 1, kShot},          {0, 1, 0, 0, kShot},    {0, 1, 1, 0, 0},
                        {2, 2, 0, 0x80000000, kShot}, {1, 1, 0x100, 0, kShot}};
  for (const Case& k : cases) {
    word(kItem + 0xDAC, k.var0);
    word(kItem + 0xDB0, k.var1);
    word(kRemapAnswers, k.first);
    word(kRemapAnswers + 4, k.second);
    answer(kSpawnSlot, k.made);
    // The shot keeps its line in this word; the marker shows whether it was written or left alone.
    word(kShotItem + 0xE34, 0x77777777);
    check(fmt::format("hook {:#x} {:#x} found {:#x} {:#x} made {:#x}", k.var0, k.var1, k.first, k.second, k.made),
          kHook);
    // The hook may just have stored a line here, so the marker is renewed before the shooting
    // function runs directly, without depending on the requests.
    word(kShotItem + 0xE34, 0x77777777);
    check(fmt::format("shot found {:#x} {:#x} made {:#x}", k.first, k.second, k.made), kShoot);
  }
}

TEST_P(TavrelGlorpLockstep, ShotLifeRideAndStep) {
  // The values gather around one and zero, where a countdown ends. The literal 16777217 is not a
  // float and becomes 16777216.
  for (const f32 life : {1.0f, 0.0f, -0.0f, 0.5f, kNaN, -1.0f, kInf, 1e-45f, 16777217.0f, -kInf}) {
    put(kShotItem + 0xD44, life);
    check(fmt::format("shot life {}", life), kShotAnim, kShot);
  }
  word(kShotItem + 0xE34, 0x80000003);
  // The position is put once and the speed before each ride, so a ride carries on from wherever
  // the last one left the shot.
  put(kShotItem + 0x4C, 1e8f);
  put(kShotItem + 0x50, -0.0f);
  put(kShotItem + 0x54, 0.1f);
  for (const u32 active : {0u, 1u, 0x80000000u}) {
    answer(kLineSlot, active);
    put(kLineSpeed, 1.5f);
    put(kLineSpeed + 4, -0.0f);
    put(kLineSpeed + 8, 0.2f);
    check(fmt::format("shot ride active {:#x}", active), kShotPhys, kShot);
    // The second ride uses a NaN, an infinity and the smallest denormal, values on which
    // floating-point modes can differ.
    put(kLineSpeed, kNaN);
    put(kLineSpeed + 4, kInf);
    put(kLineSpeed + 8, 1e-45f);
    check(fmt::format("shot ride NaN active {:#x}", active), kShotPhys, kShot);
  }
}

TEST_P(TavrelGlorpLockstep, StandingCreature) {
  // The set-up must replace the global both when it is empty and when it already names another
  // object.
  for (const u32 gobj_seen : {0u, 0x80000000u}) {
    word(kLastGlorp, gobj_seen);
    check(fmt::format("glorp set-up over {:#x}", gobj_seen), kGlorpSetUp);
    EXPECT_EQ(rt::read32(c(), kLastGlorp), kGObj);
  }
  check("glorp landing", kGlorpLanding);
  check("glorp state 0", kGlorpEnter0);
  check("glorp state 2", kGlorpEnter2);
  for (const u32 running : {0u, 1u, 0x80000000u}) {
    answer(kRunningSlot, running);
    // The result is 1 just when the animation has stopped, and 0 for any nonzero answer, including
    // one with only the top bit set.
    EXPECT_EQ(check(fmt::format("glorp anim 0 running {:#x}", running), kGlorpAnim0), running == 0 ? 1u : 0u);
    check(fmt::format("glorp anim 1 running {:#x}", running), kGlorpAnim1);
  }
  EXPECT_EQ(check("glorp coll 0", kGlorpColl0), 0u);
  EXPECT_EQ(check("glorp coll 1", kGlorpColl1), 0u);
}

// Both modes run all the tests above; a mode left out here would go unchecked without any failure.
INSTANTIATE_TEST_SUITE_P(Modes, TavrelGlorpLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace item_tavrel_glorp_lockstep_test
}  // namespace korv::game::item_tavrel_glorp_lockstep_test
