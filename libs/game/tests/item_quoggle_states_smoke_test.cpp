// Every registered function of the Quoggle reached once on the port fixture
// with plausible state: the services it calls in order (the unit's own
// entries stood in for), the main arguments, its result and its main stores.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <map>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_quoggle_states_smoke_test {
namespace item_quoggle_states_smoke_test {
namespace {

constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kStats = 0x80638000, kCommon = 0x80640000, kJoint = 0x80650000, kFighter = 0x80660000;
// kMotion and kMouth are the joints that the joint table will point to; kJoint is just the root
// given to set_up_item.
constexpr u32 kWalkerData = 0x80670000, kJointTable = 0x80680000, kMotion = 0x80690000, kMouth = 0x806A0000;

constexpr u32 kWorldPos = 0x8000B1CC, kQuake = 0x80030E44, kSetFacing = 0x800436D8, kNearest = 0x8008627C,
              kGetPos = 0x80086644, kEnter = 0x80268E5C, kSound = 0x8026AE84, kMoreFighters = 0x8026B684,
              kForget = 0x8026B894, kGroundOnly = 0x8026D5CC, kGroundOrFall = 0x8026D62C, kAirColl = 0x8026DA08,
              kAirLand = 0x8026DA70, kLand = 0x8026E414, kFallGravity = 0x80272860, kAnimRuns = 0x80272C6C,
              k5270 = 0x80275270, k542C = 0x8027542C, k5474 = 0x80275474, k56D0 = 0x802756D0, kOnGround = 0x802762B0,
              kAirborne = 0x802762BC, kCeiling = 0x802763E0, kBaseStart = 0x8027B730, kKnockBack = 0x8027B798,
              kDefeatMotion = 0x8027B964, kLaunch = 0x8027BA54, kAlign = 0x8027C0A8, kUpright = 0x8027C56C,
              kZero = 0x8027C794, kBounces = 0x8027C79C, kThrownContact = 0x8027C824, kAlongFloor = 0x8027C8D0,
              kCry = 0x8027C9D8, kHalt = 0x8027CAD8, kBaseThrown = 0x8027CB3C, kBaseDropped = 0x8027CBA4,
              kExtraDamage = 0x8027CBFC, kRelease = 0x8027CE44, kStoneSpawn = 0x802E8ADC, kMtxDirty = 0x803732E8,
              kRandf = 0x80380528, kAssert = 0x80388220;
// Entries inside the Quoggle's own unit. They serve both as functions under test and as callees to
// recognise in a call list.
constexpr u32 kStandEntry = 0x802E4C08, kFallEntry = 0x802E4DB4, kHurtEntry = 0x802E4E6C, kSpitEntry = 0x802E503C,
              kLook = 0x802E52E0, kTurnEntry = 0x802E53C8, kBounceEntry = 0x802E57D4, kFlyOffEntry = 0x802E58A0,
              kClearHistory = 0x802E5944, kJointMotion = 0x802E595C;

constexpr u32 kServices[] = {
    kWorldPos,   kQuake,        kSetFacing,    kNearest,    kGetPos,      kEnter,       kSound,       kMoreFighters,
    kForget,     kGroundOnly,   kGroundOrFall, kAirColl,    kAirLand,     kLand,        kFallGravity, kAnimRuns,
    k5270,       k542C,         k5474,         k56D0,       kOnGround,    kAirborne,    kCeiling,     kBaseStart,
    kKnockBack,  kDefeatMotion, kLaunch,       kAlign,      kUpright,     kZero,        kBounces,     kThrownContact,
    kAlongFloor, kCry,          kHalt,         kBaseThrown, kBaseDropped, kExtraDamage, kRelease,     kStoneSpawn,
    kMtxDirty,   kRandf,        kAssert};
// Stubbing these ends a case at the first own entry it reaches, so the wanted calls of the damage
// routine stop at kHurtEntry instead of including that entry's own calls.
constexpr u32 kOwn[] = {kStandEntry, kFallEntry,   kHurtEntry,   kSpitEntry,    kLook,
                        kTurnEntry,  kBounceEntry, kFlyOffEntry, kClearHistory, kJointMotion};

// Read as a signed halfword this would be negative, so a timer loaded or compared with the wrong
// sign gives itself away.
constexpr u32 kLookWait = 0x8123;  // a halfword at and above 0x8000

// The list in code describes the call sites and want describes the path taken, so several cases
// can share one code list and differ in want.
struct Case {
  const char* name;
  u32 function;
  std::vector<u32> code;  // the callees of its guest code, in code order
  std::function<void(testing::PortFixture&)> prep;
  std::vector<u32> want;  // the calls made, in order
  // With ~0 as the marker for no check, a function expected to return 0xFFFFFFFF cannot have its
  // result verified through this field.
  u32 result = ~0u;       // ~0: not checked
  std::function<void(testing::PortFixture&)> check = nullptr;
};

u32 word_at(testing::PortFixture& f, u32 addr) { return rt::read32(f.cpu(), addr); }
u16 half_at(testing::PortFixture& f, u32 addr) { return rt::read16(f.cpu(), addr); }
// Floats are compared as bit patterns, which tells -0.0 from 0.0.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The two maps hold the answers by callee address: one for r3, one for f1. The stubs read them
// through this at the moment of the call, so a value that prep sets after the stubs are registered
// still counts.
struct Quoggle : ::testing::Test {
  std::map<u32, u32> answer;
  std::map<u32, f32> answer_f1;

  // Runs one case from set-up to checks. The answer maps are cleared at the start, so answers have
  // to be set inside prep; anything set before run is lost.
  void run(const Case& c, u32 r4 = 0) {
    SCOPED_TRACE(c.name);
    testing::PortFixture f;
    answer.clear();
    answer_f1.clear();
    f.register_unit("vantor/it/kinds/itquoggle");
    for (const u32 s : kServices)
      f.stub(s, [this, s](rt::Cpu& cpu) {
        // A callee without an answer returns 0, which stands for nobody found, no contact or an
        // animation that has ended. The count test keeps the lookup from adding entries to the
        // map.
        cpu.regs.gpr[3] = answer.count(s) ? answer[s] : 0;
        // The answer goes into both halves of f1, as a single does on this processor. Without one,
        // f1 keeps what it held before the call.
        if (answer_f1.count(s)) cpu.regs.fpr[1] = {answer_f1[s], answer_f1[s]};
        // The opponent is put at (13, 21). The Item stands at (10, 20), so the distances are 3 and
        // 1, inside the sight limits of 5 and 2.
        if (s == kGetPos) {
          rt::write32(cpu, cpu.regs.gpr[4], bits(13.0f));
          rt::write32(cpu, cpu.regs.gpr[4] + 4, bits(21.0f));
        }
      });
    // The function under test is left out, since a stub at its address would replace the code the
    // case is meant to run.
    for (const u32 s : kOwn)
      if (s != c.function) f.stub(s, [this, s](rt::Cpu& cpu) { cpu.regs.gpr[3] = answer.count(s) ? answer[s] : 0; });
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
    f.set_u32(kItem + item::attrs, kCommon);
    // With this gravity, an upward velocity of 1.0 becomes 0.875 after one step, a value a single
    // holds exactly.
    f.set_f32(kCommon + item_attrs::gravity, 0.125f);
    f.set_f32(kCommon + item_attrs::fall_speed_limit, 3.0f);
    f.set_u32(kAttrs + 0x00, kStats);
    // The hit points that the damage total is compared with.
    f.set_u32(kStats + 0, 10);
    // The factor applied to the horizontal velocity on entering the fall: the 2.0 set below
    // becomes 1.0.
    f.set_f32(kAttrs + 0x04, 0.5f);
    // The horizontal sight limit, followed by the vertical one.
    f.set_f32(kAttrs + 0x08, 5.0f);
    f.set_f32(kAttrs + 0x0C, 2.0f);
    // Three different floats, so the spit case can tell which of them reaches which argument of
    // the stone's spawn call.
    f.set_f32(kAttrs + 0x10, 1.25f);
    f.set_f32(kAttrs + 0x14, 0.75f);
    f.set_f32(kAttrs + 0x18, 2.5f);
    f.set_u16(kAttrs + 0x1C, kLookWait);
    f.set_u32(kItem + item::joint_table, kJointTable);
    f.set_u32(kJointTable + 4, kMotion);
    f.set_u32(kJointTable + 0x38, kMouth);
    f.set_f32(kItem + item::facing, 1.0f);
    f.set_f32(kItem + item::pos, 10.0f);
    f.set_f32(kItem + item::pos + 4, 20.0f);
    f.set_f32(kItem + item::vel, 2.0f);
    // The walker data is found through a pointer at this fixed guest address, so the address
    // itself has to be filled, not just the record.
    f.set_u32(0x804D6D40, kWalkerData);
    // The chance of flying off on defeat: a random 0.125 lies below it and flies off, 0.5 lies
    // above it and bounces.
    f.set_f32(kWalkerData + 8, 0.25f);
    u32 at = c.function;
    // Plants one bl per callee from the function's first word on. The return address of a call is
    // therefore the function plus 4 for the first callee, plus 8 for the second and so on, which
    // the lr checks rely on.
    for (const u32 callee : c.code) {
      f.set_u32(at, bl_word(at, callee));
      at += 4;
    }
    // Runs after the defaults, so a case can override them, and before the log is cleared, so
    // whatever it does is not counted as a call.
    if (c.prep) c.prep(f);
    f.clear_calls();
    f.cpu().regs.gpr[4] = r4;
    // The joint motion takes the joint as its first argument and gets the Item through r4.
    const u32 r3 = item_smoke::run(f, c.function, c.function == kJointMotion ? kMotion : kGObj);
    // Compares the whole sequence, so an extra call, a missing one or a changed order fails.
    EXPECT_EQ(item_smoke::call_targets(f), c.want);
    if (c.result != ~0u) {
      EXPECT_EQ(r3, c.result);
    }
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    if (c.check) c.check(f);
  }
};

// Checks the one state change of a run: the object, the state number and the options word. ASSERT
// leaves just this helper on failure, which keeps calls[0] from being read when the list is empty.
void expect_state(testing::PortFixture& f, u32 state, u32 options) {
  const auto calls = f.calls_to(kEnter);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].arg(3), kGObj);
  EXPECT_EQ(calls[0].arg(4), state);
  EXPECT_EQ(calls[0].arg(5), options);
}

TEST_F(Quoggle, SetUpDamageAndDefeat) {
  // The facing comes from the float answer of kMoreFighters, is stored in the Item and is passed
  // on both as the integer -1 and as the float -1.0.
  run({"setup",
       0x802E4A44,
       {kBaseStart, kMoreFighters, kSetFacing, kUpright, k542C, k5270, kFallEntry},
       [this](testing::PortFixture& f) {
         answer_f1[kMoreFighters] = -1.0f;
         // All bits start set, so the expected 0xFB shows that bit 0x04 alone was cleared.
         f.set_u8(kItem + 0xDCA, 0xFF);
         f.set_u16(kItem + 0xE06, 7);
       },
       {kBaseStart, kMoreFighters, kSetFacing, kUpright, k542C, k5270, kFallEntry},
       ~0u,
       [](testing::PortFixture& f) {
         EXPECT_EQ(word_at(f, kItem + item::facing), 0xBF800000u);
         EXPECT_EQ(f.calls_to(kSetFacing)[0].arg(3), kItem + item::coll);
         EXPECT_EQ(f.calls_to(kSetFacing)[0].arg(4), 0xFFFFFFFFu);
         EXPECT_EQ(f.calls_to(kUpright)[0].farg(1), -1.0);
         EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCA), 0xFBu);
         EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCB) & 0x40, 0x40);
         EXPECT_EQ(half_at(f, kItem + 0xE06), 0u);
       }});
  // 8 plus 2.0 extra damage gives 10, equal to the hit points. Defeat needs more than that, so the
  // routine goes on to the hurt entry.
  run({"hurt",
       0x802E4B00,
       {kExtraDamage, kHurtEntry, kCry, k56D0, k5474, kRelease, kQuake, kRandf, kFlyOffEntry, kBounceEntry},
       [this](testing::PortFixture& f) {
         f.set_u32(kItem + item::damage_total, 8);
         answer_f1[kExtraDamage] = 2.0f;
       },
       {kExtraDamage, kHurtEntry},
       0,
       [](testing::PortFixture& f) {
         EXPECT_EQ(word_at(f, kItem + item::damage_total), 10u) << "equal to the hit points: alive";
         EXPECT_EQ(word_at(f, kItem + item::facing_initial), 0x3F800000u);
       }});
  // 9 plus 2.0 gives 11, above the 10 hit points, so the defeat steps run. The random 0.125 is
  // below the chance of 0.25 and picks the fly-off entry.
  run({"defeated, flies off",
       0x802E4B00,
       {kExtraDamage, kHurtEntry, kCry, k56D0, k5474, kRelease, kQuake, kRandf, kFlyOffEntry, kBounceEntry},
       [this](testing::PortFixture& f) {
         f.set_u32(kItem + item::damage_total, 9);
         answer_f1[kExtraDamage] = 2.0f;
         answer_f1[kRandf] = 0.125f;
       },
       {kExtraDamage, kCry, k56D0, k5474, kRelease, kQuake, kRandf, kFlyOffEntry},
       0,
       [](testing::PortFixture& f) {
         EXPECT_EQ(f.calls_to(kCry)[0].arg(3), kItem);
         EXPECT_EQ(f.calls_to(kQuake)[0].arg(3), 2u);
         EXPECT_EQ(f.calls_to(kQuake)[0].arg(4), kItem + item::pos);
       }});
  // State 6 is the one the thrown entry sets. The case sets no damage total, yet the defeat steps
  // run, so being hit while thrown is enough. The random 0.5 is above 0.25 and picks the bounce.
  run({"thrown, bounces",
       0x802E4B00,
       {kExtraDamage, kHurtEntry, kCry, k56D0, k5474, kRelease, kQuake, kRandf, kFlyOffEntry, kBounceEntry},
       [this](testing::PortFixture& f) {
         f.set_u32(kItem + item::state, 6);
         answer_f1[kRandf] = 0.5f;
       },
       {kExtraDamage, kCry, k56D0, k5474, kRelease, kQuake, kRandf, kBounceEntry},
       0});
  run({"hurt entry, launched",
       kHurtEntry,
       {kKnockBack, kAirborne, kOnGround, kSetFacing, kEnter},
       [this](testing::PortFixture& f) {
         // A nonzero answer means the hit launched the Item, so the entry makes it airborne; with
         // 0, as in the next case, it calls kOnGround instead.
         answer[kKnockBack] = 1;
         // The upward speed of 0.125 is too small for a launch, and the entry raises it to 0.2,
         // the single 0x3E4CCCCD.
         f.set_f32(kItem + item::vel + 4, 0.125f);
         // The entry takes the facing from facing_initial, which is why facing ends as -1.0
         // although it began as 1.0.
         f.set_f32(kItem + item::facing_initial, -1.0f);
       },
       {kKnockBack, kAirborne, kSetFacing, kEnter},
       ~0u,
       [](testing::PortFixture& f) {
         EXPECT_EQ(f.calls_to(kKnockBack)[0].arg(4), kItem + item::vel);
         EXPECT_EQ(word_at(f, kItem + item::vel + 4), 0x3E4CCCCDu);
         EXPECT_EQ(word_at(f, kItem + item::facing), 0xBF800000u);
         EXPECT_EQ(f.calls_to(kAirborne)[0].arg(3), kItem);
         expect_state(f, 3, 2);
       }});
  run({"hurt entry, on the floor",
       kHurtEntry,
       {kKnockBack, kAirborne, kOnGround, kSetFacing, kEnter},
       nullptr,
       {kKnockBack, kOnGround, kSetFacing, kEnter}});
  run({"hurt anim, airborne",
       0x802E4F18,
       {kAnimRuns, kEnter, kHalt, kEnter},
       [](testing::PortFixture& f) { f.set_u32(kItem + item::coll_mode, 1); },
       {kAnimRuns, kEnter},
       0,
       [](testing::PortFixture& f) { expect_state(f, 3, 2); }});
  // On the floor the end of the animation leads back to standing. The steps are done here
  // directly: kStandEntry is stubbed and would show in the list if it were called.
  run({"hurt anim, on the floor",
       0x802E4F18,
       {kAnimRuns, kEnter, kHalt, kEnter},
       nullptr,
       {kAnimRuns, kHalt, kEnter},
       0,
       [](testing::PortFixture& f) {
         expect_state(f, 0, 2);
         // kEnter is planted twice, and the second one is the fourth word, at +12, so its return
         // address is +16.
         EXPECT_EQ(f.calls_to(kEnter)[0].lr, 0x802E4F18u + 16) << "the second site";
         EXPECT_EQ(half_at(f, kItem + 0xE06), kLookWait);
       }});
  // The hurt state applies gravity itself, with no call to kFallGravity: 1.0 - 0.125 = 0.875.
  run({"hurt phys",
       0x802E4FB0,
       {},
       [](testing::PortFixture& f) {
         f.set_u32(kItem + item::coll_mode, 1);
         f.set_f32(kItem + item::vel + 4, 1.0f);
       },
       {},
       ~0u,
       [](testing::PortFixture& f) { EXPECT_EQ(word_at(f, kItem + item::vel + 4), bits(0.875f)); }});
  // The fall entry is handed over as an address for kGroundOrFall to use. The stub does not run
  // it, so it is absent from the wanted calls.
  run({"hurt coll",
       0x802E4FD8,
       {kLand, kGroundOrFall, kZero},
       nullptr,
       {kGroundOrFall, kZero},
       0,
       [](testing::PortFixture& f) { EXPECT_EQ(f.calls_to(kGroundOrFall)[0].arg(4), kFallEntry); }});
  run({"bounce entry",
       kBounceEntry,
       {kAirborne, kDefeatMotion, kEnter},
       [](testing::PortFixture& f) { f.set_u32(kItem + 0xDEC, 3); },
       {kAirborne, kDefeatMotion, kEnter},
       ~0u,
       [](testing::PortFixture& f) {
         EXPECT_EQ(word_at(f, kItem + 0xDEC), 0u);
         EXPECT_EQ(f.calls_to(kDefeatMotion)[0].arg(4), 0u);
         expect_state(f, 7, 2);
       }});
  run({"fly-off entry",
       kFlyOffEntry,
       {kAirborne, kLaunch, kAirborne, kEnter},
       nullptr,
       {kAirborne, kLaunch, kAirborne, kEnter},
       ~0u,
       [](testing::PortFixture& f) {
         EXPECT_EQ(f.calls_to(kLaunch)[0].arg(4), kItem + item::vel);
         // kAirborne is called before and after kLaunch. The second call is the third planted
         // word, at +8, so it returns to +12.
         EXPECT_EQ(f.calls_to(kAirborne)[1].lr, kFlyOffEntry + 12);
         expect_state(f, 8, 3);
       }});
  for (const u32 fn : {0x802E5834u}) run({"bounce anim", fn, {kAnimRuns, kEnter}, nullptr, {kAnimRuns, kEnter}, 0});
  // The contact answer is passed back as the function's own result, so the stub answers 1 to tell
  // it from a fixed 0.
  run({"bounce coll", 0x802E5880, {kBounces}, [this](testing::PortFixture&) { answer[kBounces] = 1; }, {kBounces}, 1});
  run({"fly-off anim", 0x802E5900, {}, nullptr, {}, 0});
  run({"fly-off phys",
       0x802E5908,
       {},
       [](testing::PortFixture& f) { f.set_f32(kItem + item::vel + 4, 1.0f); },
       {},
       ~0u,
       [](testing::PortFixture& f) { EXPECT_EQ(word_at(f, kItem + item::vel + 4), bits(0.875f)); }});
  run({"fly-off coll", 0x802E5924, {kZero}, nullptr, {kZero}, 0});
  // These callbacks have no calls and no result to check; the case proves that they return with r1
  // restored.
  for (const u32 fn : {0x802E587Cu, 0x802E568Cu}) run({"empty", fn, {}, nullptr, {}});
  // r4 carries the address of the object being removed, the second argument of this callback.
  run({"object removed", 0x802E5AA4, {kForget}, nullptr, {kForget}}, 0x80700000);
}

TEST_F(Quoggle, StandFallAndCarrying) {
  run({"stand entry", kStandEntry, {kHalt, kEnter}, nullptr, {kHalt, kEnter}, ~0u, [](testing::PortFixture& f) {
         EXPECT_EQ(half_at(f, kItem + 0xE06), kLookWait);
         expect_state(f, 0, 2);
       }});
  run({"stand anim", 0x802E4C68, {kAnimRuns, kEnter}, nullptr, {kAnimRuns, kEnter}, 0, [](testing::PortFixture& f) {
         expect_state(f, 0, 2);
       }});
  // While the timer is not zero it is lowered by one and the Item does not look for a target, so 5
  // becomes 4 and kLook is missing from the calls.
  run({"stand phys counts down",
       0x802E4CB0,
       {kLook, kSpitEntry, kTurnEntry, kAlongFloor, kAlign},
       [](testing::PortFixture& f) { f.set_u16(kItem + 0xE06, 5); },
       {kAlongFloor, kAlign},
       ~0u,
       [](testing::PortFixture& f) {
         EXPECT_EQ(half_at(f, kItem + 0xE06), 4u);
         const auto floor = f.calls_to(kAlongFloor)[0];
         EXPECT_EQ(floor.arg(3), kItem + item::vel);
         EXPECT_EQ(floor.arg(4), kItem + 0x4CC);
         EXPECT_EQ(floor.farg(1), 1.0);
         EXPECT_EQ(f.calls_to(kAlign)[0].farg(2), 0.0);
       }});
  const std::vector<u32> stand_code{kLook, kSpitEntry, kTurnEntry, kAlongFloor, kAlign};
  // The timer is not set here, so the look happens at once. An answer of 2 leads to the spit
  // entry, 1 to the turn entry and 0 to neither; in each case the steps along the floor still
  // follow.
  run({"stand phys spits",
       0x802E4CB0,
       stand_code,
       [this](testing::PortFixture&) { answer[kLook] = 2; },
       {kLook, kSpitEntry, kAlongFloor, kAlign}});
  run({"stand phys turns",
       0x802E4CB0,
       stand_code,
       [this](testing::PortFixture&) { answer[kLook] = 1; },
       {kLook, kTurnEntry, kAlongFloor, kAlign}});
  // With nobody in sight the timer is loaded again, so the next look waits for the full count.
  run({"stand phys sees nobody",
       0x802E4CB0,
       stand_code,
       nullptr,
       {kLook, kAlongFloor, kAlign},
       ~0u,
       [](testing::PortFixture& f) { EXPECT_EQ(half_at(f, kItem + 0xE06), kLookWait); }});
  run({"stand coll",
       0x802E4D78,
       {kGroundOrFall, kZero},
       nullptr,
       {kGroundOrFall, kZero},
       0,
       [](testing::PortFixture& f) { EXPECT_EQ(f.calls_to(kGroundOrFall)[0].arg(4), kFallEntry); }});
  // The horizontal velocity of 2.0 is scaled by 0.5 on the way into the fall. State 2 is entered
  // with options 3, where most floor states use 2.
  run({"fall entry", kFallEntry, {kEnter}, nullptr, {kEnter}, ~0u, [](testing::PortFixture& f) {
         EXPECT_EQ(word_at(f, kItem + item::vel), bits(1.0f));
         expect_state(f, 2, 3);
       }});
  for (const u32 fn : {0x802E4DF8u}) run({"fall anim", fn, {}, nullptr, {}, 0});
  // The falling and the thrown state share one expectation: gravity and the speed limit are read
  // from the common attributes and passed as two floats.
  for (const u32 fn : {0x802E4E00u, 0x802E5780u})
    run({"fall phys", fn, {kFallGravity}, nullptr, {kFallGravity}, ~0u, [](testing::PortFixture& f) {
           EXPECT_EQ(f.calls_to(kFallGravity)[0].farg(1), 0.125);
           EXPECT_EQ(f.calls_to(kFallGravity)[0].farg(2), 3.0);
         }});
  // The stand entry is passed as the address to use on landing.
  run({"fall coll", 0x802E4E30, {kLand, kZero}, nullptr, {kLand, kZero}, 0, [](testing::PortFixture& f) {
         EXPECT_EQ(f.calls_to(kLand)[0].arg(4), kStandEntry);
       }});
  run({"picked up", 0x802E561C, {kEnter}, nullptr, {kEnter}, ~0u, [](testing::PortFixture& f) {
         expect_state(f, 5, 2);
       }});
  run({"held anim", 0x802E5644, {kAnimRuns, kEnter}, nullptr, {kAnimRuns, kEnter}, 0, [](testing::PortFixture& f) {
         expect_state(f, 5, 2);
       }});
  // A drop scales the velocity and enters state 2 just as the fall entry does, but without calling
  // kFallEntry, so a change to one of them may be needed in the other.
  run({"dropped",
       0x802E5690,
       {kBaseDropped, kEnter},
       nullptr,
       {kBaseDropped, kEnter},
       ~0u,
       [](testing::PortFixture& f) {
         EXPECT_EQ(word_at(f, kItem + item::vel), bits(1.0f));
         expect_state(f, 2, 3);
       }});
  run({"thrown",
       0x802E56E8,
       {kBaseThrown, kEnter},
       [](testing::PortFixture& f) { f.set_u16(kItem + 0xE06, 9); },
       {kBaseThrown, kEnter},
       ~0u,
       [](testing::PortFixture& f) {
         EXPECT_EQ(half_at(f, kItem + 0xE06), 0u);
         expect_state(f, 6, 2);
       }});
  run({"thrown anim", 0x802E5738, {kAnimRuns, kEnter}, nullptr, {kAnimRuns, kEnter}, 0, [](testing::PortFixture& f) {
         expect_state(f, 6, 2);
       }});
  // The contact answer is returned as it is, and the second argument is 0 instead of the address
  // of a state entry.
  run({"thrown coll",
       0x802E57B0,
       {kThrownContact},
       [this](testing::PortFixture&) { answer[kThrownContact] = 1; },
       {kThrownContact},
       1,
       [](testing::PortFixture& f) { EXPECT_EQ(f.calls_to(kThrownContact)[0].arg(4), 0u); }});
}

TEST_F(Quoggle, LookTurnAndSpit) {
  // The opponent is 3 to the right and the Item faces right, so the target is in front and the
  // answer is 2.
  run({"look sees one in front",
       kLook,
       {kNearest, kGetPos},
       [this](testing::PortFixture&) { answer[kNearest] = kFighter; },
       {kNearest, kGetPos},
       2,
       [](testing::PortFixture& f) {
         EXPECT_EQ(f.calls_to(kNearest)[0].arg(3), kItem + item::pos);
         EXPECT_EQ(f.calls_to(kGetPos)[0].arg(3), kFighter);
       }});
  // The same opponent with the facing turned to -1.0 lies behind, and the answer drops to 1.
  run({"look, one behind",
       kLook,
       {kNearest, kGetPos},
       [this](testing::PortFixture& f) {
         answer[kNearest] = kFighter;
         f.set_f32(kItem + item::facing, -1.0f);
       },
       {kNearest, kGetPos},
       1});
  // The vertical limit falls to 0.5 while the opponent is 1 higher, so the target is rejected even
  // though the horizontal distance still fits.
  run({"look, out of sight",
       kLook,
       {kNearest, kGetPos},
       [this](testing::PortFixture& f) {
         answer[kNearest] = kFighter;
         f.set_f32(kAttrs + 0x0C, 0.5f);
       },
       {kNearest, kGetPos},
       0});
  // kNearest answers 0, and the function must stop there: asking for the position would pass a
  // null object on.
  run({"look, nobody", kLook, {kNearest, kGetPos}, nullptr, {kNearest}, 0});
  // The turn starts with a timer of 22, a cleared history, hop flag and horizontal velocity; the
  // flag is preset to 1 so its clearing shows.
  run({"turn entry",
       kTurnEntry,
       {kClearHistory, kEnter},
       [](testing::PortFixture& f) { f.set_u32(kItem + 0xE00, 1); },
       {kClearHistory, kEnter},
       ~0u,
       [](testing::PortFixture& f) {
         EXPECT_EQ(half_at(f, kItem + 0xE06), 22u);
         EXPECT_EQ(word_at(f, kItem + 0xE00), 0u);
         EXPECT_EQ(word_at(f, kItem + item::vel), 0u);
         expect_state(f, 1, 2);
       }});
  // The timer is at 0, the moment at which the facing flips from 1.0 to -1.0. The countdown then
  // goes on below zero and the halfword wraps to 0xFFFF. kAnimRuns answers 1, so the ending steps
  // are not reached.
  run({"turn anim flips",
       0x802E5428,
       {kJointMotion, kSetFacing, kAnimRuns, kGroundOnly, kHalt, kEnter},
       [this](testing::PortFixture&) { answer[kAnimRuns] = 1; },
       {kJointMotion, kSetFacing, kAnimRuns},
       0,
       [](testing::PortFixture& f) {
         EXPECT_EQ(f.calls_to(kJointMotion)[0].arg(3), kMotion);
         EXPECT_EQ(f.calls_to(kJointMotion)[0].arg(4), kItem);
         EXPECT_EQ(word_at(f, kItem + item::facing), 0xBF800000u);
         EXPECT_EQ(half_at(f, kItem + 0xE06), 0xFFFFu);
       }});
  // With the timer at 3 the facing does not flip and kSetFacing is not called. The animation has
  // ended, so the Item returns to standing and the timer holds the full look wait.
  run({"turn anim ends",
       0x802E5428,
       {kJointMotion, kSetFacing, kAnimRuns, kGroundOnly, kHalt, kEnter},
       [](testing::PortFixture& f) { f.set_u16(kItem + 0xE06, 3); },
       {kJointMotion, kAnimRuns, kGroundOnly, kHalt, kEnter},
       0,
       [](testing::PortFixture& f) {
         EXPECT_EQ(half_at(f, kItem + 0xE06), kLookWait);
         expect_state(f, 0, 2);
       }});
  // A positive vertical velocity while still on the floor is what makes the Item leave it.
  run({"turn phys rises",
       0x802E5514,
       {kAirborne},
       [](testing::PortFixture& f) { f.set_f32(kItem + item::vel + 4, 0.5f); },
       {kAirborne}});
  // coll_mode stays 0, so the floor check runs; its answer of 0 means the floor is gone, and the
  // fall state is entered.
  run({"turn coll, floor lost",
       0x802E5554,
       {kAirLand, kOnGround, kCeiling, kGroundOnly, kEnter, kZero},
       nullptr,
       {kGroundOnly, kEnter, kZero},
       0,
       [](testing::PortFixture& f) { expect_state(f, 2, 3); }});
  // In the air the landing check is used instead of the floor check. Its answer of 1 puts the Item
  // back on the ground without leaving the turn state, so kEnter is not called.
  run({"turn coll, lands",
       0x802E5554,
       {kAirLand, kOnGround, kCeiling, kGroundOnly, kEnter, kZero},
       [this](testing::PortFixture& f) {
         f.set_u32(kItem + item::coll_mode, 1);
         answer[kAirLand] = 1;
       },
       {kAirLand, kOnGround, kZero},
       0});
  // The spit starts with a timer of 21 and, unlike the turn, makes the Item airborne at once.
  run({"spit entry",
       kSpitEntry,
       {kClearHistory, kAirborne, kEnter},
       nullptr,
       {kClearHistory, kAirborne, kEnter},
       ~0u,
       [](testing::PortFixture& f) {
         EXPECT_EQ(half_at(f, kItem + 0xE06), 21u);
         expect_state(f, 4, 2);
       }});
  // The stone leaves when the timer is at 0, and the ended animation then leads back to standing
  // in the same run. The facing of -1.0 reaches the spawn call as the integer 0xFFFFFFFF.
  run({"spit anim spits and ends",
       0x802E50B0,
       {kJointMotion, kWorldPos, kStoneSpawn, kSound, kAnimRuns, kAirColl, kHalt, kEnter},
       [](testing::PortFixture& f) { f.set_f32(kItem + item::facing, -1.0f); },
       {kJointMotion, kWorldPos, kStoneSpawn, kSound, kAnimRuns, kAirColl, kHalt, kEnter},
       0,
       [](testing::PortFixture& f) {
         const auto world = f.calls_to(kWorldPos)[0];
         EXPECT_EQ(world.arg(3), kMouth);
         EXPECT_EQ(world.arg(4), 0u);
         // The world position is written into the function's own frame, 0x20 above r1, and the
         // same address is passed to the stone. The frame must stay open until the spawn call has
         // returned.
         EXPECT_EQ(world.arg(5), world.sp + 0x20);
         const auto stone = f.calls_to(kStoneSpawn)[0];
         EXPECT_EQ(stone.arg(3), kGObj);
         EXPECT_EQ(stone.arg(4), world.arg(5));
         EXPECT_EQ(stone.arg(5), 0xFFFFFFFFu);
         EXPECT_EQ(stone.farg(1), 1.25);
         EXPECT_EQ(stone.farg(2), 0.75);
         EXPECT_EQ(stone.farg(3), 2.5);
         const auto sound = f.calls_to(kSound)[0];
         EXPECT_EQ(sound.arg(3), kItem);
         EXPECT_EQ(sound.arg(4), 0x137u);
         EXPECT_EQ(sound.arg(5), 0x7Fu);
         EXPECT_EQ(sound.arg(6), 0x40u);
         // The timer is lowered after the return to standing has loaded it, so the result is
         // 0x8122 and not 0x8123. Lowering it earlier would leave the full wait.
         EXPECT_EQ(half_at(f, kItem + 0xE06), kLookWait - 1);
       }});
  // Leaving the floor during the spit also sets the hop flag, which the landing case below clears
  // again.
  run({"spit phys rises",
       0x802E51C4,
       {kAirborne},
       [](testing::PortFixture& f) { f.set_f32(kItem + item::vel + 4, 0.5f); },
       {kAirborne},
       ~0u,
       [](testing::PortFixture& f) { EXPECT_EQ(word_at(f, kItem + 0xE00), 1u); }});
  // A landing clears the hop flag and skips the ceiling check; the state stays as it is.
  run({"spit coll, lands",
       0x802E521C,
       {kAirLand, kCeiling, kGroundOnly, kEnter, kZero},
       [this](testing::PortFixture& f) {
         f.set_u32(kItem + item::coll_mode, 1);
         f.set_u32(kItem + 0xE00, 1);
         answer[kAirLand] = 1;
       },
       {kAirLand, kZero},
       0,
       [](testing::PortFixture& f) { EXPECT_EQ(word_at(f, kItem + 0xE00), 0u); }});
  // With no landing the ceiling check runs, and the position is then taken from the collision
  // record, whose first coordinate is set to 7.0 here.
  run({"spit coll, ceiling",
       0x802E521C,
       {kAirLand, kCeiling, kGroundOnly, kEnter, kZero},
       [](testing::PortFixture& f) {
         f.set_u32(kItem + item::coll_mode, 1);
         f.set_f32(kItem + item::coll + 4, 7.0f);
       },
       {kAirLand, kCeiling, kZero},
       0,
       [](testing::PortFixture& f) { EXPECT_EQ(word_at(f, kItem + item::pos), bits(7.0f)); }});
  // The middle word of the remembered translation is given a value, so that its clearing can be
  // checked.
  run({"clear history",
       kClearHistory,
       {},
       [](testing::PortFixture& f) { f.set_f32(kItem + 0xDF8, 4.0f); },
       {},
       ~0u,
       [](testing::PortFixture& f) { EXPECT_EQ(word_at(f, kItem + 0xDF8), 0u); }});
  // The change since the remembered translation is (1, 2, 3) - 0.5 = (0.5, 1.5, 2.5). The joint's
  // z change times the facing becomes the x velocity, 2.5 * -1 = -2.5; y gives 1.5 and x gives the
  // z velocity of 0.5. The z of 3.0 is remembered and the joint's own z is set to 0, so the
  // movement is carried by the Item and not shown twice.
  run({"joint motion",
       kJointMotion,
       {kAssert, kAssert, kMtxDirty},
       [](testing::PortFixture& f) {
         f.set_f32(kItem + item::facing, -1.0f);
         f.set_f32(kMotion + 0x38, 1.0f);
         f.set_f32(kMotion + 0x3C, 2.0f);
         f.set_f32(kMotion + 0x40, 3.0f);
         for (const u32 axis : {0u, 4u, 8u}) f.set_f32(kItem + 0xDF4 + axis, 0.5f);
       },
       {kMtxDirty},
       ~0u,
       [](testing::PortFixture& f) {
         EXPECT_EQ(word_at(f, kItem + item::vel), bits(-2.5f));
         EXPECT_EQ(word_at(f, kItem + item::vel + 4), bits(1.5f));
         EXPECT_EQ(word_at(f, kItem + item::vel + 8), bits(0.5f));
         EXPECT_EQ(word_at(f, kItem + 0xDFC), bits(3.0f));
         EXPECT_EQ(word_at(f, kMotion + 0x40), 0u);
       }},
      kItem);
}

}  // namespace
}  // namespace item_quoggle_states_smoke_test
}  // namespace korv::game::item_quoggle_states_smoke_test
