// Every registered function of the OldBruff reached once on the port fixture
// with plausible state: the services it calls in order (the unit's own
// entries stood in for), its result, and its main stores.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_oldbruff_states_smoke_test {
namespace item_oldbruff_states_smoke_test {
namespace {

// Calls each OldBruff function on a fresh port fixture and compares the calls it makes, its result
// and selected stores with a table entry. OldBruff::run does this for one Case: it stubs the
// services and the unit's other entries, fills in a default item, writes the function's call
// words, lets the case adjust the state, runs the function and checks it. Stubs answer from maps
// that the case fills in its prep step, and otherwise return 0. The tests group the cases by
// walking, falling and carrying, and damage and defeat.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kStats = 0x80638000, kCommon = 0x80640000, kJoint = 0x80650000, kFighter = 0x80660000;
constexpr u32 kWalkerData = 0x80670000;

// Names such as k4740 and k56E0 are just the last four digits of the callee's address.
constexpr u32 kQuake = 0x80030E44, kRumble = 0x80086D40, kEnter = 0x80268E5C, kSound = 0x8026AE84,
              kMoreFighters = 0x8026B684, kForget = 0x8026B894, kGroundOrFall = 0x8026D62C, kAirHit = 0x8026DFB0,
              kLand = 0x8026E414, kFallGravity = 0x80272860, kAnimRuns = 0x80272C6C, k4740 = 0x80274740,
              kStompOff = 0x80274C88, kStompOn = 0x80274CAC, kContactBit = 0x802750E8, k542C = 0x8027542C,
              k5270 = 0x80275270, k5474 = 0x80275474, k56D0 = 0x802756D0, k56E0 = 0x802756E0, kOnGround = 0x802762B0,
              kAirborne = 0x802762BC, kWall = 0x80276308, kBaseStart = 0x8027B730, kKnockBack = 0x8027B798,
              kDefeatMotion = 0x8027B964, kLaunch = 0x8027BA54, kAlign = 0x8027C0A8, kUpright = 0x8027C56C,
              kZero = 0x8027C794, kBounces = 0x8027C79C, kThrownContact = 0x8027C824, kAlongFloor = 0x8027C8D0,
              kCry = 0x8027C9D8, kHalt = 0x8027CAD8, kBaseThrown = 0x8027CB3C, kBaseDropped = 0x8027CBA4,
              kExtraDamage = 0x8027CBFC, kDefeatRoutine = 0x8027CC88, kReleaseSlot = 0x8027CE44, kRandf = 0x80380528;
constexpr u32 kWaitEntry = 0x802D747C, kWalkLeft = 0x802D758C, kWalkRight = 0x802D775C, kFallEntry = 0x802D7AF0,
              kStompHook = 0x802D8098, kSquash = 0x802D813C, kSquashAir = 0x802D81FC, kBounceDefeat = 0x802D82C4,
              kLaunchDefeat = 0x802D839C, kHooked = 0x802D848C;

// Every service a case names in code or want has to be in this list, since run stubs only these
// and the entries in kOwn.
constexpr u32 kServices[] = {kQuake,        kRumble,        kEnter,         kSound,       kMoreFighters, kForget,
                             kGroundOrFall, kAirHit,        kLand,          kFallGravity, kAnimRuns,     k4740,
                             kStompOff,     kStompOn,       kContactBit,    k542C,        k5270,         k5474,
                             k56D0,         k56E0,          kOnGround,      kAirborne,    kWall,         kBaseStart,
                             kKnockBack,    kDefeatMotion,  kLaunch,        kAlign,       kUpright,      kZero,
                             kBounces,      kThrownContact, kAlongFloor,    kCry,         kHalt,         kBaseThrown,
                             kBaseDropped,  kExtraDamage,   kDefeatRoutine, kReleaseSlot, kRandf};
// Entries of the unit itself. They are stubbed in every case but their own, so a caller's list
// shows the entry and not what the entry goes on to call.
constexpr u32 kOwn[] = {kWaitEntry, kWalkLeft,  kWalkRight,    kFallEntry,    kStompHook,
                        kSquash,    kSquashAir, kBounceDefeat, kLaunchDefeat, kHooked};

// code lists every call in the function's body, while want lists only those made on the path
// taken, so want is often shorter.
struct Case {
  const char* name;
  u32 function;
  std::vector<u32> code;  // the callees of its guest code, in code order
  // Runs after all defaults are in place, so it can override any of them, and it is also where a
  // case sets its answers.
  std::function<void(testing::PortFixture&)> prep;
  std::vector<u32> want;  // the calls made, in order
  // Because ~0 switches the comparison off, a function whose expected result is 0xFFFFFFFF could
  // not be checked this way.
  u32 result = ~0u;       // ~0: not checked
  std::function<void(testing::PortFixture&)> check = nullptr;
};

struct OldBruff : ::testing::Test {
  // These belong to the test and not to the port fixture, because the stubs look them up when
  // called. That lets prep add answers after the stubs have been registered.
  std::map<u32, u32> answer;
  std::map<u32, f32> answer_f1;

  void run(const Case& c) {
    SCOPED_TRACE(c.name);
    testing::PortFixture f;
    // The maps outlive the fixture of a single case, so answers from the case before have to be
    // dropped here.
    answer.clear();
    answer_f1.clear();
    f.register_unit("vantor/it/kinds/itoldbruff");
    for (const u32 s : kServices)
      f.stub(s, [this, s](rt::Cpu& cpu) {
        // r3 is always overwritten, so a function that relies on its own r3 after a call fails
        // here. f1 changes only when the case gives a float answer.
        cpu.regs.gpr[3] = answer.count(s) ? answer[s] : 0;
        if (answer_f1.count(s)) cpu.regs.fpr[1] = {answer_f1[s], answer_f1[s]};
      });
    // The function under test must stay real; stubbing it would leave nothing to check.
    for (const u32 s : kOwn)
      if (s != c.function) f.stub(s);
    // The defaults put a standing item with facing 1.0 behind kGObj. The damage limit is 10, the
    // speed 1.5 and the wait time 7.9, and the expected stores below follow from these.
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
    f.set_u32(kItem + item::attrs, kCommon);
    f.set_f32(kCommon + item_attrs::gravity, 0.125f);
    f.set_f32(kCommon + item_attrs::fall_speed_limit, 3.0f);
    f.set_u32(kAttrs + 0x00, kStats);
    f.set_u32(kStats + 0, 10);
    f.set_f32(kStats + 4, 1.5f);
    f.set_f32(kAttrs + 0x08, 0.5f);
    f.set_f32(kAttrs + 0x0C, 7.9f);
    f.set_f32(kItem + item::facing, 1.0f);
    f.set_u32(0x804D6D40, kWalkerData);
    f.set_f32(kWalkerData + 8, 0.25f);
    // Writes one bl word for each callee, four bytes apart from the function's start. The branch
    // distance is relative to the word's own address, so at is passed along: the third callee of
    // 0x802D75F8 gets its word at 0x802D7600.
    u32 at = c.function;
    for (const u32 callee : c.code) {
      f.set_u32(at, bl_word(at, callee));
      at += 4;
    }
    if (c.prep) c.prep(f);
    // Drops whatever setup and prep recorded, so that want begins with the function's first call.
    f.clear_calls();
    const u32 r3 = item_smoke::run(f, c.function, kGObj);
    EXPECT_EQ(item_smoke::call_targets(f), c.want);
    if (c.result != ~0u) {
      EXPECT_EQ(r3, c.result);
    }
    // The guest stack pointer has to be back at the top, which fails if a function leaves a frame
    // open.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    if (c.check) c.check(f);
  }
};

// Stores are compared as raw words, so a float has to match in every bit, including the sign of
// zero.
u32 word_at(testing::PortFixture& f, u32 addr) { return rt::read32(f.cpu(), addr); }

TEST_F(OldBruff, SetupWaitAndWalks) {
  run({"evt unk", 0x802D73D0, {kForget}, nullptr, {kForget}});
  run({"evt unk again", 0x802D84D8, {kForget}, nullptr, {kForget}});
  // The facing comes from the service's float answer: -1.0 is stored as 0xBF800000 and replaces
  // the default 1.0.
  run({"setup",
       0x802D73F0,
       {kBaseStart, kMoreFighters, k542C, k5270, k4740, kWaitEntry},
       [this](testing::PortFixture&) { answer_f1[kMoreFighters] = -1.0f; },
       {kBaseStart, kMoreFighters, k542C, k5270, k4740, kWaitEntry},
       ~0u,
       [](testing::PortFixture& f) { EXPECT_EQ(word_at(f, kItem + item::facing), 0xBF800000u); }});
  run({"wait entry", kWaitEntry, {kHalt, kAlign, k56E0, kHooked}, nullptr, {kHalt, kAlign, k56E0, kHooked}});
  run({"wait anim", 0x802D74D0, {}, nullptr, {}, 0});
  // With facing 1.0 only the right-hand entry is called. kAlign still follows, so the state change
  // does not end the function.
  run({"wait phys walks right", 0x802D74D8, {kWalkRight, kWalkLeft, kAlign}, nullptr, {kWalkRight, kAlign}});
  run({"wait coll", 0x802D7550, {kGroundOrFall, kZero}, nullptr, {kGroundOrFall, kZero}, 0});
  // The speed has to be computed before the facing is turned: 1.5 times the old 1.0 gives
  // 0x3FC00000, where the new facing would give -1.5.
  run({"walk left entry", kWalkLeft, {kHooked}, nullptr, {kHooked}, ~0u, [](testing::PortFixture& f) {
         EXPECT_EQ(word_at(f, kItem + 0xDF4), 0x3FC00000u);  // the old facing's sign
         EXPECT_EQ(word_at(f, kItem + item::facing), 0xBF800000u);
       }});
  run({"walk right entry", kWalkRight, {kHooked}, nullptr, {kHooked}});
  run({"walk left anim turns", 0x802D75F8, {kAnimRuns, kHooked, kWalkRight}, nullptr, {kAnimRuns, kWalkRight}, 0});
  // The contact is asked for only with the flag at +0xDFC set. The function goes on to kAlongFloor
  // and kAlign after the turn.
  run({"walk left phys turns",
       0x802D7670,
       {kContactBit, kWalkRight, kAlongFloor, kAlign},
       [this](testing::PortFixture& f) {
         f.set_u32(kItem + 0xDFC, 1);
         answer[kContactBit] = 1;
       },
       {kContactBit, kWalkRight, kAlongFloor, kAlign}});
  // Wall value 4 turns the left walk and 8 the right walk, in both cases with the flag at +0xDFC
  // set.
  run({"walk left coll wall",
       0x802D76EC,
       {kGroundOrFall, kWall, kWalkRight, kZero},
       [this](testing::PortFixture& f) {
         f.set_u32(kItem + 0xDFC, 1);
         answer[kWall] = 4;
       },
       {kGroundOrFall, kWall, kWalkRight, kZero},
       0});
  // kHooked stands twice in code, since this function also holds the turn to the left inline. Here
  // the animation ends with the flag clear, so one call is made and the flag becomes 1.
  run({"walk right anim loops",
       0x802D77C8,
       {kAnimRuns, kHooked, kHooked},
       nullptr,
       {kAnimRuns, kHooked},
       0,
       [](testing::PortFixture& f) { EXPECT_EQ(word_at(f, kItem + 0xDFC), 1u); }});
  // The flag is clear, so no contact is asked for, and the stored 2.0 becomes the x velocity,
  // 0x40000000.
  run({"walk right phys",
       0x802D788C,
       {kContactBit, kHooked, kAlongFloor, kAlign},
       [](testing::PortFixture& f) { f.set_f32(kItem + 0xDF4, 2.0f); },
       {kAlongFloor, kAlign},
       ~0u,
       [](testing::PortFixture& f) { EXPECT_EQ(word_at(f, kItem + item::vel), 0x40000000u); }});
  // The turn shows up as kHooked and not as kWalkLeft, because the left entry's steps are inline
  // here, whereas the left walk calls kWalkRight.
  run({"walk right coll wall",
       0x802D795C,
       {kGroundOrFall, kWall, kHooked, kZero},
       [this](testing::PortFixture& f) {
         f.set_u32(kItem + 0xDFC, 1);
         answer[kWall] = 8;
       },
       {kGroundOrFall, kWall, kHooked, kZero},
       0});
}

TEST_F(OldBruff, FallsAndCarrying) {
  // The same steps exist at two addresses for the two falls, and each address is run.
  for (const u32 fn : {0x802D7A18u, 0x802D7B3Cu})
    run({"fall anim", fn, {kAnimRuns, kHooked}, nullptr, {kAnimRuns, kHooked}, 0});
  for (const u32 fn : {0x802D7A60u, 0x802D7B84u, 0x802D7DC4u, 0x802D8274u})
    run({"gravity", fn, {kFallGravity}, nullptr, {kFallGravity}});
  // The wait time 7.9 is cut to the integer 7 when it is stored at +0xDF8.
  for (const u32 fn : {0x802D7A90u, 0x802D7BB4u})
    run({"fall coll", fn, {kLand, kZero}, nullptr, {kLand, kZero}, 0, [](testing::PortFixture& f) {
           EXPECT_EQ(word_at(f, kItem + 0xDF8), 7u);
         }});
  run({"fall entry", kFallEntry, {kHooked}, nullptr, {kHooked}});
  run({"picked up", 0x802D7C14, {k5474, k4740, kEnter}, nullptr, {k5474, k4740, kEnter}});
  run({"held anim", 0x802D7C58, {kAnimRuns, k5474, k4740, kEnter}, nullptr, {kAnimRuns, k5474, k4740, kEnter}, 0});
  // Three functions that make no calls; they still have to be registered and return with the stack
  // intact.
  for (const u32 fn : {0x802D7CB0u, 0x802D81D8u, 0x802D8378u}) run({"empty", fn, {}, nullptr, {}});
  run({"dropped", 0x802D7CB4, {kBaseDropped, kHooked}, nullptr, {kBaseDropped, kHooked}});
  run({"thrown",
       0x802D7D18,
       {kBaseThrown, kStompOff, kEnter, kUpright},
       nullptr,
       {kBaseThrown, kStompOff, kEnter, kUpright}});
  run({"thrown anim", 0x802D7D7C, {kAnimRuns, kEnter}, nullptr, {kAnimRuns, kEnter}, 0});
  // The contact service's answer is the function's result, so 1 has to come back unchanged.
  run({"thrown coll",
       0x802D7DF4,
       {kThrownContact},
       [this](testing::PortFixture&) { answer[kThrownContact] = 1; },
       {kThrownContact},
       1});
}

TEST_F(OldBruff, DamageStompAndDefeats) {
  // On the ground the function goes through the steps of the wait entry inline: the four calls
  // after kAnimRuns are those of the wait entry case. The kEnter in code belongs to the path not
  // taken.
  run({"hurt anim waits",
       0x802D7E18,
       {kAnimRuns, kEnter, kHalt, kAlign, k56E0, kHooked},
       nullptr,
       {kAnimRuns, kHalt, kAlign, k56E0, kHooked},
       0});
  run({"hurt phys", 0x802D7EAC, {}, nullptr, {}});
  // An item on the ground takes kGroundOrFall; kLand, first in code, is for one in the air.
  run({"hurt coll", 0x802D7ED4, {kLand, kGroundOrFall, kZero}, nullptr, {kGroundOrFall, kZero}, 0});
  // Damage of 10 only equals the limit of 10, so the creature is knocked back and not defeated.
  // The y velocity of 0.1 is raised to 0.2, which is 0x3E4CCCCD as a single.
  run({"knocked up",
       0x802D7F38,
       {kExtraDamage, kCry, kStompOff, k56D0, k5474, kReleaseSlot, kQuake, kRandf, kLaunchDefeat, kBounceDefeat,
        kKnockBack, kAirborne, kOnGround, kEnter},
       [this](testing::PortFixture& f) {
         f.set_u32(kItem + item::damage_total, 10);
         answer[kKnockBack] = 1;
         f.set_f32(kItem + item::vel + 4, 0.1f);
       },
       {kExtraDamage, kKnockBack, kAirborne, kEnter},
       0,
       [](testing::PortFixture& f) { EXPECT_EQ(word_at(f, kItem + item::vel + 4), 0x3E4CCCCDu); }});
  // Prep sets nothing but state 6, thrown, and that alone leads to the defeat path. The order
  // matters: the stomp is switched off and the slot released before the draw picks a defeat.
  run({"defeated",
       0x802D7F38,
       {kExtraDamage, kCry, kStompOff, k56D0, k5474, kReleaseSlot, kQuake, kRandf, kLaunchDefeat, kBounceDefeat,
        kKnockBack, kAirborne, kOnGround, kEnter},
       [](testing::PortFixture& f) { f.set_u32(kItem + item::state, 6); },
       {kExtraDamage, kCry, kStompOff, k56D0, k5474, kReleaseSlot, kQuake, kRandf, kLaunchDefeat},
       0});
  // On the ground the hook picks kSquash and leaves kSquashAir out. The sound and the rumble come
  // after the state change.
  run({"stomp hook",
       kStompHook,
       {k56D0, kStompOff, k5474, kReleaseSlot, kQuake, kSquashAir, kSquash, kSound, kRumble},
       [](testing::PortFixture& f) { f.set_u32(kItem + item::hit_pending, kFighter); },
       {k56D0, kStompOff, k5474, kReleaseSlot, kQuake, kSquash, kSound, kRumble},
       0});
  run({"squash", kSquash, {kAlign, kEnter}, nullptr, {kAlign, kEnter}});
  // The unanswered kAnimRuns returns 0, which means the animation has ended, so the routine runs
  // and the result is 1.
  run({"squash anim ends", 0x802D8190, {kAnimRuns, kDefeatRoutine}, nullptr, {kAnimRuns, kDefeatRoutine}, 1});
  for (const u32 fn : {0x802D81DCu, 0x802D846Cu}) run({"returns zero", fn, {kZero}, nullptr, {kZero}, 0});
  // The x velocity of 3.0 is above the speed at kStats + 4 and is cut to it: 1.5, stored as
  // 0x3FC00000.
  run({"squash in the air",
       kSquashAir,
       {kEnter},
       [](testing::PortFixture& f) { f.set_f32(kItem + item::vel, 3.0f); },
       {kEnter},
       ~0u,
       [](testing::PortFixture& f) { EXPECT_EQ(word_at(f, kItem + item::vel), 0x3FC00000u); }});
  run({"squashed air anim", 0x802D8240, {kAnimRuns}, nullptr, {kAnimRuns}, 1});
  run({"squashed air coll",
       0x802D82A4,
       {kAirHit},
       [this](testing::PortFixture&) { answer[kAirHit] = 1; },
       {kAirHit},
       1});
  run({"bounce defeat",
       kBounceDefeat,
       {kAirborne, kDefeatMotion, kUpright, kEnter},
       nullptr,
       {kAirborne, kDefeatMotion, kUpright, kEnter}});
  run({"bounce anim", 0x802D8330, {kAnimRuns, kEnter}, nullptr, {kAnimRuns, kEnter}, 0});
  run({"bounce coll", 0x802D837C, {kBounces}, nullptr, {kBounces}, 0});
  // kAirborne is expected twice, once on each side of kLaunch, so want has to repeat it.
  run({"launch defeat",
       kLaunchDefeat,
       {kAirborne, kLaunch, kAirborne, kUpright, kEnter},
       nullptr,
       {kAirborne, kLaunch, kAirborne, kUpright, kEnter}});
  run({"launched anim", 0x802D8408, {kAnimRuns, kEnter}, nullptr, {kAnimRuns, kEnter}, 0});
  run({"launched phys", 0x802D8450, {}, nullptr, {}});
  // Changing state through kHooked also stores the stomp hook's address at +0xD30. Functions that
  // call kEnter directly, such as picked up, thrown and squash, do not go through this step.
  run({"hooked change", kHooked, {kEnter, kStompOn}, nullptr, {kEnter, kStompOn}, ~0u, [](testing::PortFixture& f) {
         EXPECT_EQ(word_at(f, kItem + 0xD30), kStompHook);
       }});
}

}  // namespace
}  // namespace item_oldbruff_states_smoke_test
}  // namespace korv::game::item_oldbruff_states_smoke_test
