// Every registered function of the tree stage's apple reached once on the
// port fixture with plausible state: the services it calls in order (the
// unit's own entries stood in for where a case says so), its result and its
// main stores.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <map>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_gnarlow_apple_states_smoke_test {
namespace item_gnarlow_apple_states_smoke_test {
namespace {

// Guest addresses of the records a case is built from. They lie at least 0x1000 apart, so no
// offset used here runs into the next record.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80640000;
constexpr u32 kCommonAttrs = 0x80630000, kCommonData = 0x80660000, kRoot = 0x80650000, kChild = 0x80651000;
constexpr u32 kStart = 0x80670000;

// Functions outside the unit that its entries call. Each one has to be listed in kServices as
// well, because run stubs only what that array holds.
constexpr u32 kEffect = 0x800119DC, kSpawn = 0x80268B18, kEnter = 0x80268E5C, kSound = 0x8026AE84,
              kOnFloor = 0x8026B390, kOffFloor = 0x8026B3A8, kBD24 = 0x8026BD24, kBDB4 = 0x8026BDB4,
              kRareAllowed = 0x8026D3CC, kGrounded = 0x8026D62C, kContacts = 0x8026DAA8, kSettled = 0x8026DBC8,
              kFalling = 0x8026E15C, kGroundOrAir = 0x8026E8C4, kForgetVictims = 0x802725D4, kFlicker = 0x802728C8,
              kGravity = 0x80272860, k2C08 = 0x80272C08, kBounceVictim = 0x80272DB0, kReflect = 0x80273030,
              kBounceShield = 0x80273078, k429C = 0x8027429C, k4ED8 = 0x80274ED8, k50F8 = 0x802750F8,
              kLife = 0x80275158, k5444 = 0x80275444, k56D0 = 0x802756D0, kBounce = 0x80276FC4, kForget = 0x8026B894,
              kSetFlags = 0x80371D9C, kClearFlags = 0x80371F9C, kRandf = 0x80380528, kRandi = 0x80380580;
constexpr u32 kServices[] = {kEffect,       kSpawn,       kEnter,         kSound,    kOnFloor,  kOffFloor,
                             kBD24,         kBDB4,        kRareAllowed,   kGrounded, kContacts, kSettled,
                             kFalling,      kGroundOrAir, kForgetVictims, kFlicker,  kGravity,  k2C08,
                             kBounceVictim, kReflect,     kBounceShield,  k429C,     k4ED8,     k50F8,
                             kLife,         k5444,        k56D0,          kBounce,   kForget,   kSetFlags,
                             kClearFlags,   kRandf,       kRandi};

// The unit's own entries. Besides being run as cases, kFallEntry and kRest are called by other
// entries, and kBurst, kRest and kUnsettle are handed to collision services as callback addresses,
// which the checks compare.
constexpr u32 kSpawnFn = 0x802EE200, kFallEntry = 0x802EE374, kAnim0 = 0x802EE434, kPhys0 = 0x802EE544,
              kColl0 = 0x802EE5A0, kRest = 0x802EE6A0, kAnim1 = 0x802EE6DC, kPhys1 = 0x802EE7CC, kColl1 = 0x802EE7D0,
              kUnsettle = 0x802EE7FC, kAnim5 = 0x802EE824, kPhys5 = 0x802EE914, kColl5 = 0x802EE944,
              kEnter3 = 0x802EEA08, kAnim3 = 0x802EEA64, kPhys3 = 0x802EEA6C, kEnter4 = 0x802EEA70,
              kEnter5 = 0x802EEB28, kEnteredAir = 0x802EEBB0, kAnim6 = 0x802EEBD8, kPhys6 = 0x802EECC8,
              kColl6 = 0x802EECCC, kBurst = 0x802EED00, kAnim7 = 0x802EEDD4, kPhys7 = 0x802EEEC4, kColl7 = 0x802EEEC8,
              kOne = 0x802EEED0, kHit1 = 0x802EEED8, kReflected = 0x802EEF10, kHit2 = 0x802EEF30, kShield = 0x802EEF68,
              kEvt = 0x802EEF88;

// Call sites shared by the animation steps, not the calls one run makes: a step takes one branch,
// so a case wants just kFlicker, kClearFlags or kSetFlags out of these four.
const std::vector<u32> kAnimCode = {kSetFlags, kFlicker, kFlicker, kClearFlags};
const std::vector<u32> kBounceCode = {kContacts, kRandi, kSound, kBounce, kSettled, kRest};

// Each function's calls in the order of its guest code.
const std::map<u32, std::vector<u32>> kCode = {
    {kSpawnFn, {kRandf, kRandi, kRareAllowed, kSpawn, k4ED8, kFallEntry, kOffFloor, k50F8}},
    {kFallEntry, {kEnter, kLife, kRandf}},
    {kAnim0, {kOffFloor, kSetFlags, kFlicker, kFlicker, kClearFlags}},
    {kPhys0, {kOffFloor, kGravity}},
    {kColl0, {kOffFloor, kFalling, kContacts, kRandi, kSound, kBounce, kSettled, kRest}},
    {kRest, {kEnter}},
    {kAnim1, kAnimCode},
    {kColl1, {kGrounded}},
    {kUnsettle, {kEnter}},
    {kAnim5, kAnimCode},
    {kPhys5, {kGravity}},
    {kColl5, {kContacts, kRandi, kSound, kBounce, kSettled, kEnter}},
    {kEnter3, {kClearFlags, kEnter}},
    {kEnter4, {kOnFloor, kClearFlags, kEnter, k429C}},
    {kEnter5, {kOnFloor, kClearFlags, kEnter}},
    {kEnteredAir, {kEnter}},
    {kAnim6, kAnimCode},
    {kColl6, {kGroundOrAir}},
    {kBurst, {kOffFloor, kSetFlags, kBD24, kLife, kBDB4, k2C08, k56D0, k5444, kEffect, kEnter}},
    {kAnim7, kAnimCode},
    {kHit1, {kForgetVictims, kBounceVictim}},
    {kReflected, {kReflect}},
    {kHit2, {kForgetVictims, kBounceVictim}},
    {kShield, {kBounceShield}},
    {kEvt, {kForget}},
};

// Cases are filled by position, so one that needs own has to spell out result and check before it,
// even if check is nullptr.
struct Case {
  const char* name;
  u32 function;
  // Runs after the common set-up, so it can overwrite any of it, choose service answers and load
  // registers beyond r3. Null keeps the defaults.
  std::function<void(testing::PortFixture&)> prep;
  std::vector<u32> want;  // the calls made, in order
  u32 result = ~0u;       // ~0: not checked
  // Runs last, while guest memory and the call log are still as the function left them.
  std::function<void(testing::PortFixture&)> check = nullptr;
  std::vector<u32> own = {};  // the unit's entries stood in for
};

// Turns the guest word's bits into a float without conversion. The comparisons on it are exact, so
// the cases use inputs whose results a single holds exactly, such as 0.5 or 2.5.
f32 f32_of(testing::PortFixture& f, u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }

// GoogleTest builds one Apple per test, yet a test calls run many times. Guest memory is new for
// each run because the PortFixture is local to it, while the answer maps live on between runs.
struct Apple : ::testing::Test {
  std::map<u32, u32> answer;  // r3 of a service
  // Answers in f1. A service without an entry here leaves f1 alone, whereas its r3 is set to 0.
  std::map<u32, f64> answer_f1;

  void run(const Case& c) {
    SCOPED_TRACE(c.name);
    testing::PortFixture f;
    // Answers of the previous case would otherwise leak into this one. The clearing has to come
    // before prep, which fills the maps.
    answer.clear();
    answer_f1.clear();
    f.register_unit("vantor/it/kinds/itgnarlowapple");
    for (const u32 s : kServices) stub(f, s);
    // Stood-in entries are stubbed after the unit is registered, so that the stub takes the call.
    // Such an entry makes no calls of its own: with kFallEntry in own, the spawn's list shows
    // kFallEntry but not the kEnter, kLife and kRandf inside it.
    for (const u32 s : c.own) stub(f, s);
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
    // The falling animation clears flags on this child, while the burst sets flags on the root
    // itself, so the two need different addresses.
    f.set_u32(kRoot + 0x10, kChild);
    f.set_u32(kItem + item::attrs, kCommonAttrs);
    f.set_f32(kCommonAttrs + item_attrs::gravity, 0.125f);
    f.set_f32(kCommonAttrs + item_attrs::fall_speed_limit, 3.5f);
    f.set_u32(0x804D6D28, kCommonData);
    // Flicker threshold of the animation steps, an integer compared with the lifetime after its
    // decrement: 6.0 becomes 5.0 and flickers, 60.0 becomes 59.0 and does not.
    f.set_u32(kCommonData + 52, 5);
    // Three sound ids indexed by the kRandi answer. The values differ per entry, so an answer of 2
    // has to show up as 0x102 in the kSound call.
    for (u32 k = 0; k < 3; ++k) f.set_u32(0x803F9250 + 4 * k, 0x100 + k);
    for (const auto& [function, callees] : kCode) {
      u32 at = function;
      for (const u32 callee : callees) {
        // Writes one branch-and-link word per call, back to back from the entry: kPhys0 gets
        // kOffFloor at 0x802EE544 and kGravity at 0x802EE548. A list must fit before the next
        // entry, or the later function's words overwrite its tail.
        f.set_u32(at, bl_word(at, callee));
        at += 4;
      }
    }
    if (c.prep) c.prep(f);
    // Drops whatever the set-up logged, so that index 0 in calls() is the first call of the
    // function under test.
    f.clear_calls();
    const u32 r3 = item_smoke::run(f, c.function, kGObj);
    // The whole list is compared, so a call that is extra, absent or out of order fails the case.
    EXPECT_EQ(item_smoke::call_targets(f), c.want);
    if (c.result != ~0u) {
      EXPECT_EQ(r3, c.result);
    }
    // The function has to pop its frame completely: r1 must be back at the value it started from.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    if (c.check) c.check(f);
  }

  void stub(testing::PortFixture& f, u32 s) {
    // The lambda looks the answer up when the call happens, not when the stub is registered. That
    // is why prep can still set answers after all stubs are in place.
    f.stub(s, [this, s](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = answer.count(s) ? answer[s] : 0;
      if (answer_f1.count(s)) cpu.regs.fpr[1] = {answer_f1[s], answer_f1[s]};
    });
  }
};

TEST_F(Apple, SpawnDrawsTheKindAndTheBurstMark) {
  // The spawn descriptor is a local of kSpawnFn, at offset 28 of its 136-byte frame. It stays
  // readable after the return because nothing has reused that stack since; a change of frame
  // layout has to be followed here.
  const u32 desc = testing::kStackTop - 136 + 28;
  // Takes the kRandf draw, the kRareAllowed answer and the object that kSpawn returns, where 0
  // means that nothing was made.
  auto prep = [this](f64 u, u32 rare, u32 made) {
    return [this, u, rare, made](testing::PortFixture& f) {
      answer_f1[kRandf] = u;
      answer[kRandi] = 1;
      answer[kRareAllowed] = rare;
      answer[kSpawn] = made;
      f.set_f32(kStart, 10.0f);
      f.set_f32(kStart + 4, 20.0f);
      f.set_f32(kStart + 8, -30.0f);
      // Filled with ones beforehand so that the check for 0x7F proves that just the top bit is
      // cleared and the other seven are kept.
      f.set_u8(desc + item_spawn_desc::x44, 0xFF);
      f.cpu().regs.gpr[4] = kStart;
      f.cpu().regs.fpr[1] = {0.5, 0.5};    // a
      f.cpu().regs.fpr[2] = {0.25, 0.25};  // b
    };
  };
  const std::vector<u32> made = {kRandf, kRandi, kRareAllowed, kSpawn, k4ED8, kFallEntry, k50F8};
  // The draw 0.125 is below b = 0.25 and the rare kind is allowed, so the kind is 226 and the mark
  // at 0xDD8 stays 0. The start position is expected in both pos and x14.
  run({"rare kind below b",
       kSpawnFn,
       prep(0.125, 1, kGObj),
       made,
       kGObj,
       [desc](testing::PortFixture& f) {
         EXPECT_EQ(rt::read32(f.cpu(), desc + item_spawn_desc::kind), 226u);
         EXPECT_EQ(f32_of(f, desc + item_spawn_desc::pos + 8), -30.0f);
         EXPECT_EQ(f32_of(f, desc + item_spawn_desc::x14 + 4), 20.0f);
         EXPECT_EQ(f32_of(f, desc + item_spawn_desc::facing), 1.0f);
         EXPECT_EQ(rt::read8(f.cpu(), desc + item_spawn_desc::x44), 0x7F);
         EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDD8), 0u);
       },
       {kFallEntry}});
  std::vector<u32> bursting = made;
  // kOffFloor goes in front of the last call, between kFallEntry and k50F8, as in the function's
  // list in kCode.
  bursting.insert(bursting.end() - 1, kOffFloor);
  // A draw of 0.875 is not below b and the rare kind is refused as well, so the kind is 225.
  // kRareAllowed is asked all the same, and the mark becomes 1.
  run({"bursting without the rare kind",
       kSpawnFn,
       prep(0.875, 0, kGObj),
       bursting,
       kGObj,
       [desc](testing::PortFixture& f) {
         EXPECT_EQ(rt::read32(f.cpu(), desc + item_spawn_desc::kind), 225u);
         EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDD8), 1u);
       },
       {kFallEntry}});
  // With no object made, the function stops after kSpawn and returns 0, so neither the fall entry
  // nor any later service may be called.
  run({"none made", kSpawnFn, prep(0.125, 1, 0), {kRandf, kRandi, kRareAllowed, kSpawn}, 0, nullptr, {kFallEntry}});
}

TEST_F(Apple, FallingStateEntryAndCallbacks) {
  // The integer 300 has to reach kLife as 300.0, and the word 0x87654321 has to be copied
  // unchanged. With z at -40 the z velocity is +2.0, towards the plane at 0.
  run({"fall entry",
       kFallEntry,
       [this](testing::PortFixture& f) {
         answer_f1[kRandf] = 0.75;
         f.set_u32(kAttrs + 4, 0x87654321);
         f.set_u32(kAttrs + 8, 300);
         f.set_f32(kAttrs + 0x14, 2.5f);
         f.set_f32(kAttrs + 0x18, 1.0f);
         f.set_f32(kItem + item::pos + 8, -40.0f);
       },
       {kEnter, kLife, kRandf},
       ~0u,
       [](testing::PortFixture& f) {
         EXPECT_EQ(f.calls()[0].arg(4), 0u);
         EXPECT_EQ(f.calls()[0].arg(5), 2u);
         EXPECT_EQ(f.calls()[1].farg(1), 300.0);
         EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDD4), 0x87654321u);
         EXPECT_EQ(f32_of(f, kItem + item::vel), 0.5f);
         EXPECT_EQ(f32_of(f, kItem + item::vel + 4), 2.5f);
         EXPECT_EQ(f32_of(f, kItem + item::vel + 8), 2.0f);
       }});
  // Sets the burst mark and puts the apple just past the plane. The mark is what brings kOffFloor
  // into the animation and collision steps; the physics case runs without it and expects kGravity
  // alone.
  auto bursting = [](testing::PortFixture& f) {
    f.set_u32(kItem + 0xDD8, 1);
    f.set_f32(kItem + item::life_timer, 10.0f);
    f.set_f32(kItem + item::pos + 8, 0.5f);
  };
  run({"falling animation", kAnim0, bursting, {kOffFloor, kClearFlags}, 0, [](testing::PortFixture& f) {
         EXPECT_EQ(f.calls()[1].arg(3), kChild);
         EXPECT_EQ(f.calls()[1].arg(4), 0x10u);
         EXPECT_EQ(f32_of(f, kItem + item::life_timer), 9.0f);
       }});
  run({"falling physics", kPhys0, nullptr, {kGravity}, ~0u, [](testing::PortFixture& f) {
         EXPECT_EQ(f.calls()[0].farg(1), 0.125);
         EXPECT_EQ(f.calls()[0].farg(2), 3.5);
       }});
  // Before z reaches 0 the collision step does nothing and answers 0.
  run({"behind the plane", kColl0, [](testing::PortFixture& f) { f.set_f32(kItem + item::pos + 8, -1.0f); }, {}, 0});
  // Past the plane, z is snapped from 0.5 to 0.0, and the marked apple gets kBurst as its landing
  // callback instead of bouncing.
  run({"bursting landing", kColl0, bursting, {kOffFloor, kFalling}, 0, [](testing::PortFixture& f) {
         EXPECT_EQ(f.calls()[1].arg(4), kBurst);
         EXPECT_EQ(f32_of(f, kItem + item::pos + 8), 0.0f);
       }});
  // Contact flags go on to kBounce unchanged, and kSound takes the item rather than its object. A
  // nonzero kSettled answer leads to kRest, stood in for here so that its kEnter stays out of the
  // list.
  run({"settling bounce",
       kColl0,
       [this](testing::PortFixture&) {
         answer[kContacts] = 0x81;
         answer[kRandi] = 2;
         answer[kSettled] = 1;
       },
       {kContacts, kRandi, kSound, kBounce, kSettled, kRest},
       0,
       [](testing::PortFixture& f) {
         EXPECT_EQ(f.calls()[2].arg(3), kItem);
         EXPECT_EQ(f.calls()[2].arg(4), 0x102u);
         EXPECT_EQ(f.calls()[3].arg(4), 0x81u);
       },
       {kRest}});
}

TEST_F(Apple, AnimationStepOfTheOtherStates) {
  // The lifetime drops from 1.0 to 0, so the step answers 1. That is also below the flicker
  // threshold, yet in state 7 the model is hidden instead of flickering.
  run({"burst keeps the model hidden",
       kAnim7,
       [](testing::PortFixture& f) {
         f.set_u32(kItem + item::state, 7);
         f.set_f32(kItem + item::life_timer, 1.0f);
       },
       {kSetFlags},
       1});
  run({"flicker near the end",
       kAnim1,
       [](testing::PortFixture& f) { f.set_f32(kItem + item::life_timer, 6.0f); },
       {kFlicker},
       0});
  // A lifetime of 60 is far above the threshold, so the negative z alone must cause the flicker.
  run({"flicker off the plane",
       kAnim6,
       [](testing::PortFixture& f) {
         f.set_f32(kItem + item::life_timer, 60.0f);
         f.set_f32(kItem + item::pos + 8, -3.0f);
       },
       {kFlicker},
       0,
       [](testing::PortFixture& f) { EXPECT_EQ(f.calls()[0].arg(3), kGObj); }});
  run({"shown", kAnim5, [](testing::PortFixture& f) { f.set_f32(kItem + item::life_timer, 60.0f); }, {kClearFlags}, 0});
}

TEST_F(Apple, StateEntriesAndSmallCallbacks) {
  // Nonzero velocity and depth make it visible which entries clear them: kRest and kBurst zero the
  // velocity, while states 4 and 5 keep the components checked here.
  auto moving = [](testing::PortFixture& f) {
    for (u32 i = 0; i < 3; ++i) f.set_f32(kItem + item::vel + 4 * i, 1.5f);
    f.set_f32(kItem + item::pos + 8, 2.0f);
  };
  auto still = [](testing::PortFixture& f) {
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(f32_of(f, kItem + item::vel + 4 * i), 0.0f);
  };
  run({"rest", kRest, moving, {kEnter}, ~0u, still});
  run({"empty physics 1", kPhys1, nullptr, {}});
  run({"grounded collision", kColl1, nullptr, {kGrounded}, 0, [](testing::PortFixture& f) {
         EXPECT_EQ(f.calls()[0].arg(4), kUnsettle);
       }});
  run({"unsettled", kUnsettle, nullptr, {kEnter}, ~0u, [](testing::PortFixture& f) {
         EXPECT_EQ(f.calls()[0].arg(4), 2u);
       }});
  run({"gravity 5", kPhys5, nullptr, {kGravity}});
  // Here settling enters the rest state through kEnter directly and not through kRest, so no entry
  // is stood in for and the zeroed velocity is this function's own work.
  run({"settling bounce inline",
       kColl5,
       [this, moving](testing::PortFixture& f) {
         moving(f);
         answer[kContacts] = 1;
         answer[kSettled] = 1;
       },
       {kContacts, kRandi, kSound, kBounce, kSettled, kEnter},
       0,
       still});
  run({"state 3", kEnter3, nullptr, {kClearFlags, kEnter}, ~0u, [](testing::PortFixture& f) {
         EXPECT_EQ(f.calls()[1].arg(4), 3u);
       }});
  run({"animation 3", kAnim3, nullptr, {}, 0});
  run({"physics 3", kPhys3, nullptr, {}});
  // The pointer passed to k429C is a local at offset 20 of the 48-byte frame. The entry puts z on
  // the plane but keeps the x velocity.
  run({"state 4", kEnter4, moving, {kOnFloor, kClearFlags, kEnter, k429C}, ~0u, [](testing::PortFixture& f) {
         EXPECT_EQ(f.calls()[3].arg(4), testing::kStackTop - 48 + 20);
         EXPECT_EQ(f32_of(f, kItem + item::pos + 8), 0.0f);
         EXPECT_EQ(f32_of(f, kItem + item::vel), 1.5f);
       }});
  run({"state 5", kEnter5, moving, {kOnFloor, kClearFlags, kEnter}, ~0u, [](testing::PortFixture& f) {
         EXPECT_EQ(f.calls()[2].arg(4), 5u);
         EXPECT_EQ(f32_of(f, kItem + item::vel + 4), 1.5f);
       }});
  run({"entered air", kEnteredAir, nullptr, {kEnter}, ~0u, [](testing::PortFixture& f) {
         EXPECT_EQ(f.calls()[0].arg(4), 6u);
       }});
  run({"physics 6", kPhys6, nullptr, {}});
  // Two callbacks are passed, kRest in r4 and kUnsettle in r5; swapping them would exchange the
  // two outcomes.
  run({"air collision", kColl6, nullptr, {kGroundOrAir}, 0, [](testing::PortFixture& f) {
         EXPECT_EQ(f.calls()[0].arg(4), kRest);
         EXPECT_EQ(f.calls()[0].arg(5), kUnsettle);
       }});
  // The checks index the ten calls by position, with the effect at 8 and the state entry at 9, so
  // a change to the want list shifts them.
  run({"burst",
       kBurst,
       [moving](testing::PortFixture& f) {
         moving(f);
         f.set_f32(kItem + item::pos, 7.0f);
       },
       {kOffFloor, kSetFlags, kBD24, kLife, kBDB4, k2C08, k56D0, k5444, kEffect, kEnter},
       ~0u,
       [still](testing::PortFixture& f) {
         still(f);
         EXPECT_EQ(f.calls()[1].arg(3), kRoot);
         EXPECT_EQ(f.calls()[3].farg(1), 20.0);
         const auto& effect = f.calls()[8];
         EXPECT_EQ(effect.arg(4), 120u);
         EXPECT_EQ(f32_of(f, effect.arg(3)), 7.0f);
         // This is 0.02 rounded to single and widened again; the double literal 0.02 would not
         // compare equal.
         EXPECT_EQ(effect.farg(2), 0.019999999552965164);
         EXPECT_EQ(f.calls()[9].arg(4), 7u);
         EXPECT_EQ(f.calls()[9].arg(5), 0x12u);
       }});
  run({"physics 7", kPhys7, nullptr, {}});
  run({"collision 7", kColl7, nullptr, {}, 0});
  run({"answers 1", kOne, nullptr, {}, 1});
  run({"hit 1", kHit1, nullptr, {kForgetVictims, kBounceVictim}, 0});
  run({"hit 2", kHit2, nullptr, {kForgetVictims, kBounceVictim}, 0});
  // The nonzero answer 5 shows that the service's result is handed back; the shield case does the
  // same with 3.
  run({"reflected", kReflected, [this](testing::PortFixture&) { answer[kReflect] = 5; }, {kReflect}, 5});
  run({"shield", kShield, [this](testing::PortFixture&) { answer[kBounceShield] = 3; }, {kBounceShield}, 3});
  // run passes only r3, so prep loads the departing object into r4.
  run({"departing object",
       kEvt,
       [](testing::PortFixture& f) { f.cpu().regs.gpr[4] = 0x80690000; },
       {kForget},
       ~0u,
       [](testing::PortFixture& f) { EXPECT_EQ(f.calls()[0].arg(4), 0x80690000u); }});
}

}  // namespace
}  // namespace item_gnarlow_apple_states_smoke_test
}  // namespace korv::game::item_gnarlow_apple_states_smoke_test
