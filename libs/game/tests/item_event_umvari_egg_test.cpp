// The event match's egg on the port fixture: the spawn's descriptor and
// first state, the state entries and the collision steps' callbacks, the
// fall and spin, the pop up (also from a thrown egg's contact), the break
// at the threshold with its effects, sound, hidden model and state, the
// countdown's report at 40 frames and its end, and the callbacks that
// answer or do nothing.
#include <gtest/gtest.h>

#include "projectile_test_fixture.h"

namespace korv::game::item_event_umvari_egg_test {
namespace item_event_umvari_egg_test {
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

constexpr u32 kSpawn = 0x8029B0C8, kDestroyed = 0x8029B188, kSpawned = 0x8029B1AC, kLanded = 0x8029B1D8;
constexpr u32 kColl0 = 0x8029B23C, kFalling = 0x8029B268, kPhys1 = 0x8029B298, kColl1 = 0x8029B2C8;
constexpr u32 kPickedUp = 0x8029B2F4, kDropped = 0x8029B328, kThrown = 0x8029B348, kPhys3 = 0x8029B370;
constexpr u32 kColl3 = 0x8029B3BC, kAnim5 = 0x8029B400, kDmgReceived = 0x8029B56C, kEnteredAir = 0x8029B670;
constexpr u32 kColl4 = 0x8029B6A4, kEvtUnk = 0x8029B6D8;
// The callbacks for damage dealt, clank, shield hit and reflection. One loop runs them all because
// their effect on velocity and state must be identical.
constexpr u32 kPopUps[] = {0x8029B46C, 0x8029B4AC, 0x8029B4EC, 0x8029B52C};

constexpr u32 kEffect = 0x8005FDDC, kReport = 0x801BEB68, kCreate = 0x80268B18, kEnterState = 0x80268E5C;
constexpr u32 kSound = 0x8026AE84, kGrabbable = 0x8026B390, kUngrabbable = 0x8026B3A8, kForget = 0x8026B894;
constexpr u32 kGroundStep = 0x8026D62C, kAirStep = 0x8026DA08, kFallStep = 0x8026E32C, kLandStep = 0x8026E8C4;
constexpr u32 kFall = 0x80272860, kSpin = 0x80274658, kNewlyMoving = 0x802756D0, kHide = 0x80371D9C;

// Stubs all callees of the egg and adds a view of the whole call record, so the tests can check
// the order of calls and the absence of extra ones as well as the arguments.
struct EventUmvariEgg : Projectile {
  EventUmvariEgg() : Projectile({"vantor/it/kinds/itevumvariegg"}) {
    stub_all({kEffect, kReport, kCreate, kEnterState, kSound, kGrabbable, kUngrabbable, kForget, kGroundStep, kAirStep,
              kFallStep, kLandStep, kFall, kSpin, kNewlyMoving, kHide});
  }
  // Lists the called addresses in the order the calls were made, across all stubs. Comparing the
  // whole list fails on a missing, an extra or a swapped call, which calls_to() on one address
  // cannot show.
  std::vector<u32> order() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // The ASSERT guards calls[0] and also demands a single state change since the record was last
  // cleared. A test that calls f.call() itself must clear the record beforehand.
  void expect_state(u32 state, u32 flags) {
    const auto calls = f.calls_to(kEnterState);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arg(3), kGObj);
    EXPECT_EQ(calls[0].arg(4), state);
    EXPECT_EQ(calls[0].arg(5), flags);
  }
};

TEST_F(EventUmvariEgg, SpawnPlacesAnOwnerlessEggThatFalls) {
  set_vec(kPos, 12.5f, -8.0f, 99.0f);
  f.set_u32(kItem + 0xDD4, 0xFFFFFFFF);
  // Plants a stray bit in the stack byte that will become descriptor + 0x44. The spawn may only
  // set the 0x80 bit there, so 0x01 must come out as 0x81 and not as 0x80.
  f.set_u8(frame(104) + 0x0C + 0x44, 0x01);
  words[kCreate] = {kGObj};
  u32 broken_at_entry = 0;
  // Replaces the plain stub with one that samples the broken mark at the moment of the state
  // entry. The final memory alone could not show whether the mark was cleared before or after that
  // call.
  f.stub(kEnterState, [&](rt::Cpu&) { broken_at_entry = word(kItem + 0xDD4); });
  f.clear_calls();
  f.cpu().regs.gpr[3] = kPos;
  const mem::WriteLog log = f.call(kSpawn);
  const u32 desc = frame(104) + 0x0C;
  EXPECT_EQ(f.calls_to(kCreate).at(0).arg(3), desc);
  EXPECT_EQ(word(desc + 0x00), 0u);
  EXPECT_EQ(word(desc + 0x04), 0u);
  EXPECT_EQ(word(desc + 0x08), 42u);
  // Both copies of the position, at +0x14 and +0x20, must hold the same vector.
  for (const u32 at : {desc + 0x14, desc + 0x20}) {
    EXPECT_EQ(get(at), 12.5f);
    EXPECT_EQ(get(at + 8), 99.0f);
  }
  EXPECT_EQ(get(desc + 0x38), 1.0f);
  EXPECT_EQ(rt::read16(f.cpu(), desc + 0x3C), 0u);
  EXPECT_EQ(word(desc + 0x40), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), desc + 0x44), 0x81u);
  std::vector<u32> got = store_addresses(log, desc, desc + 0x48);
  // Drops addresses off a word boundary, which leaves the order in which the descriptor's words
  // are stored.
  std::erase_if(got, [&](u32 a) { return (a - desc) % 4 != 0 && a != desc + 0x44; });
  // The copy at +0x20 is filled before the one at +0x14, the velocity words run downward from
  // +0x34 to +0x2C, and +0x40 comes last, after the flag byte at +0x44. A port that fills the same
  // values in another order fails here although the finished descriptor is equal.
  EXPECT_EQ(got, (std::vector<u32>{desc + 0x08, desc + 0x20, desc + 0x24, desc + 0x28, desc + 0x14, desc + 0x18,
                                   desc + 0x1C, desc + 0x38, desc + 0x3C, desc + 0x34, desc + 0x30, desc + 0x2C,
                                   desc + 0x00, desc + 0x04, desc + 0x44, desc + 0x40}));
  expect_state(1, 2);
  EXPECT_EQ(broken_at_entry, 0xFFFFFFFFu);  // cleared after the state's entry
  EXPECT_EQ(word(kItem + 0xDD4), 0u);
  // With no object made, the spawn must stop after the creation call: no state entry, and the
  // item's mark of 5 stays.
  words[kCreate] = {0};
  f.set_u32(kItem + 0xDD4, 5);
  f.clear_calls();
  f.cpu().regs.gpr[3] = kPos;
  f.call(kSpawn);
  EXPECT_EQ(order(), std::vector<u32>{kCreate});
  EXPECT_EQ(word(kItem + 0xDD4), 5u);
}

TEST_F(EventUmvariEgg, StateEntries) {
  struct Case {
    const char* what;
    u32 function, state, flags;
  };
  const Case cases[] = {{"falling", kFalling, 1, 2},
                        {"picked up", kPickedUp, 2, 2},
                        {"thrown", kThrown, 3, 6},
                        {"dropped", kDropped, 3, 6},
                        {"entered the air", kEnteredAir, 4, 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    run(k.function);
    expect_state(k.state, k.flags);
    // These entries do nothing but change the state, so one call in total is allowed.
    EXPECT_EQ(f.calls().size(), 1u);
  }
  f.set_u32(kItem + 0xDD4, 7);
  run(kSpawned);
  EXPECT_EQ(word(kItem + 0xDD4), 0u);
  expect_state(1, 2);
  set_vec(kItem + 0x40, 1.0f, 2.0f, 3.0f);
  // Calls the function directly, because the write log is needed. The clearing of the record and
  // the object in r3 therefore have to be set up by hand.
  f.clear_calls();
  f.cpu().regs.gpr[3] = kGObj;
  const mem::WriteLog log = f.call(kLanded);
  // The velocity is cleared from z down to x, and the egg is made grabbable before it enters its
  // resting state.
  EXPECT_EQ(store_addresses(log, kItem + 0x40, kItem + 0x4C),
            (std::vector<u32>{kItem + 0x48, kItem + 0x44, kItem + 0x40}));
  EXPECT_EQ(order(), (std::vector<u32>{kGrabbable, kEnterState}));
  EXPECT_EQ(f.calls_to(kGrabbable).at(0).arg(3), kGObj);
  expect_state(0, 2);
  run(kDestroyed);
  EXPECT_EQ(f.calls_to(kReport).at(0).arg(3), 1u);
}

TEST_F(EventUmvariEgg, CollisionStepsHandOnTheirCallbacks) {
  // The step answers 9, yet the callback must answer 0: the step's result is dropped and not
  // handed on. The same holds for the two steps below.
  words[kGroundStep] = {9};
  EXPECT_EQ(run(kColl0), 0u);
  EXPECT_EQ(f.calls_to(kGroundStep).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kGroundStep).at(0).arg(4), kFalling);
  words[kFallStep] = {9};
  EXPECT_EQ(run(kColl1), 0u);
  EXPECT_EQ(f.calls_to(kFallStep).at(0).arg(4), kLanded);
  words[kLandStep] = {9};
  EXPECT_EQ(run(kColl4), 0u);
  const auto land = f.calls_to(kLandStep).at(0);
  EXPECT_EQ(land.arg(3), kGObj);
  EXPECT_EQ(land.arg(4), kLanded);
  // Unlike the other two steps, this one carries both callbacks, for landing in r4 and for falling
  // in r5.
  EXPECT_EQ(land.arg(5), kFalling);
}

TEST_F(EventUmvariEgg, FallAndSpin) {
  f.set_f32(kCommonAttrs + 0x10, 0.2f);
  f.set_f32(kCommonAttrs + 0x14, 3.5f);
  f.set_f32(kCommonData + 0x68, 11.0f);
  run(kPhys1);
  EXPECT_EQ(order(), std::vector<u32>{kFall});
  // Float registers hold doubles, so the expected value is the float 0.2 widened, about
  // 0.200000003. The double literal 0.2 would not match it, whereas 3.5 and 11.0 are exact in both
  // types.
  EXPECT_EQ(f.calls_to(kFall).at(0).farg(1), f64(0.2f));
  EXPECT_EQ(f.calls_to(kFall).at(0).farg(2), 3.5);
  run(kPhys3);
  // A thrown egg falls like a falling one and then spins, in that order.
  EXPECT_EQ(order(), (std::vector<u32>{kFall, kSpin}));
  EXPECT_EQ(f.calls_to(kSpin).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kSpin).at(0).farg(1), 11.0);
}

TEST_F(EventUmvariEgg, EveryHitPopsTheEggUpAndAThrownEggsContactToo) {
  for (const u32 pop : kPopUps) {
    SCOPED_TRACE(pop);
    // A pop up sets x to 0 and y to 1.5 whatever they were, and leaves z at 3. Starting from three
    // other values makes all three parts of that visible.
    set_vec(kItem + 0x40, 5.0f, -4.0f, 3.0f);
    EXPECT_EQ(run(pop), 0u);
    EXPECT_EQ(word(kItem + 0x40), 0u);
    EXPECT_EQ(get(kItem + 0x44), 1.5f);
    EXPECT_EQ(get(kItem + 0x48), 3.0f);
    expect_state(1, 2);
  }
  // Any nonzero word is a contact. 0x80000000 would be missed by a test for a positive number or
  // by one that looks only at the low byte.
  for (const u32 contact : {1u, 0x80000000u}) {
    set_vec(kItem + 0x40, 5.0f, -4.0f, 3.0f);
    words[kAirStep] = {contact};
    EXPECT_EQ(run(kColl3), 0u);
    EXPECT_EQ(get(kItem + 0x44), 1.5f);
    expect_state(1, 2);
  }
  // Without a contact neither the velocity nor the state may change, so y keeps its -4.
  set_vec(kItem + 0x40, 5.0f, -4.0f, 3.0f);
  words[kAirStep] = {0};
  EXPECT_EQ(run(kColl3), 0u);
  EXPECT_EQ(order(), std::vector<u32>{kAirStep});  // stays in state 3
  EXPECT_EQ(get(kItem + 0x44), -4.0f);
}

TEST_F(EventUmvariEgg, EnoughDamageBreaksTheEgg) {
  struct Case {
    const char* what;
    u32 broken, damage, threshold;
    bool breaks;
  };
  // The comparison is signed and includes equality: 50 against 50 breaks, while 0xFFFFFFFF is -1
  // and stays below 5. The mark 0x100 has a low byte of zero, so it counts as broken only when the
  // whole word is tested.
  const Case cases[] = {
      {"below", 0, 49, 50, false},           {"exactly the threshold", 0, 50, 50, true},
      {"above", 0, 999, 50, true},           {"negative damage", 0, 0xFFFFFFFF, 5, false},
      {"already broken", 1, 999, 50, false}, {"broken of any word", 0x100, 999, 50, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kItem + 0xDD4, k.broken);
    f.set_u32(kItem + 0xC9C, k.damage);
    f.set_u32(kAttrs, k.threshold);
    f.set_u32(kItem + 0xDD8, 0x7777);
    set_vec(kItem + 0x40, 1.0f, 2.0f, 3.0f);
    EXPECT_EQ(run(kDmgReceived), 0u);
    if (!k.breaks) {
      // An egg that does not break makes no call at all and keeps its mark exactly, including an
      // odd one such as 0x100.
      EXPECT_TRUE(f.calls().empty());
      EXPECT_EQ(word(kItem + 0xDD4), k.broken);
      continue;
    }
    // Both effects come first, then the sound, and only after that is the model hidden. The state
    // entry is last, once the egg can no longer be grabbed.
    EXPECT_EQ(order(), (std::vector<u32>{kEffect, kEffect, kSound, kHide, kNewlyMoving, kUngrabbable, kEnterState}));
    for (const testing::StubCall& e : f.calls_to(kEffect)) {
      EXPECT_EQ(e.arg(3), 1231u);
      EXPECT_EQ(e.arg(4), kGObj);
      EXPECT_EQ(e.arg(5), kItem + 0x4C);
      EXPECT_EQ(e.arg(6), frame(40) + 16);
      EXPECT_FALSE(e.float_args());
    }
    // Read after the return: the scale still lies in the stack frame that the function has
    // released, at the address both effects were given.
    EXPECT_EQ(get(frame(40) + 16), 1.5f);
    const auto sound = f.calls_to(kSound).at(0);
    EXPECT_EQ(sound.arg(3), kItem);
    EXPECT_EQ(sound.arg(4), 244u);
    EXPECT_EQ(sound.arg(5), 127u);
    EXPECT_EQ(sound.arg(6), 64u);
    EXPECT_EQ(f.calls_to(kHide).at(0).arg(3), kRoot);
    EXPECT_EQ(f.calls_to(kHide).at(0).arg(4), 0x10u);
    EXPECT_EQ(f.calls_to(kNewlyMoving).at(0).arg(3), kGObj);
    EXPECT_EQ(word(kItem + 0x40), 0u);
    EXPECT_EQ(word(kItem + 0x44), 0u);
    // Only x and y are stopped; z keeps its value, as in the pop up.
    EXPECT_EQ(get(kItem + 0x48), 3.0f);
    EXPECT_EQ(word(kItem + 0xDD4), 1u);
    EXPECT_EQ(word(kItem + 0xDD8), 60u);
    expect_state(5, 2);
  }
}

TEST_F(EventUmvariEgg, TheCountdownReportsAtFortyAndEndsBelowOne) {
  struct Case {
    u32 frames, left, result;
    bool reports;
  };
  // The report depends on the count before it is lowered, the end on the count after it. A break
  // sets 60, so the first run sees 60, the 21st sees 40 and reports, and the 60th sees 1, leaves 0
  // and ends the egg. The last two rows are -1 and -6 once lowered, and a signed comparison with
  // zero ends those as well.
  const Case cases[] = {{60, 59, 0, false},
                        {41, 40, 0, false},
                        {40, 39, 0, true},
                        {2, 1, 0, false},
                        {1, 0, 1, false},
                        {0, 0xFFFFFFFF, 1, false},
                        {0xFFFFFFFB, 0xFFFFFFFA, 1, false}};
  for (const Case k : cases) {
    SCOPED_TRACE(k.frames);
    f.set_u32(kItem + 0xDD8, k.frames);
    EXPECT_EQ(run(kAnim5), k.result);
    EXPECT_EQ(word(kItem + 0xDD8), k.left);
    EXPECT_EQ(f.calls_to(kReport).size(), k.reports ? 1u : 0u);
    if (k.reports) {
      EXPECT_EQ(f.calls_to(kReport).at(0).arg(3), 1u);
    }
  }
}

TEST_F(EventUmvariEgg, TheCallbacksThatAnswerOrDoNothing) {
  for (const u32 zero : {0x8029B230u, 0x8029B290u, 0x8029B31Cu, 0x8029B464u, 0x8029B698u}) {
    // r3 starts with a nonzero address, so an answer of 0 must have been written by the callback
    // itself.
    f.cpu().regs.gpr[3] = kGObj;
    f.clear_calls();
    // f.call() returns the log of memory writes, so an empty log means that the callback stored
    // nothing.
    EXPECT_TRUE(f.call(zero).empty());
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u) << std::hex << zero;
    EXPECT_TRUE(f.calls().empty());
  }
  for (const u32 nothing : {0x8029B238u, 0x8029B324u, 0x8029B460u, 0x8029B6A0u}) {
    f.cpu().regs.gpr[3] = kGObj;
    f.clear_calls();
    EXPECT_TRUE(f.call(nothing).empty());
    // These callbacks return nothing, and the untouched object in r3 shows that they also leave
    // the register alone.
    EXPECT_EQ(f.cpu().regs.gpr[3], kGObj) << std::hex << nothing;
    EXPECT_TRUE(f.calls().empty());
  }
  run(kEvtUnk, kOwner);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOwner);
}

}  // namespace
}  // namespace item_event_umvari_egg_test
}  // namespace korv::game::item_event_umvari_egg_test
