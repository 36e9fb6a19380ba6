// Every registered function of the falling tools reached once on the port
// fixture with plausible state: the calls it makes in order (the unit's own
// entries stood in for), the arguments of the main ones, its result and its
// main stores.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <map>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_tools_states_smoke_test {
namespace item_tools_states_smoke_test {
namespace {

// Calls each function of the unit on a fresh fixture and compares the calls it makes, its r3 and
// chosen stores with values worked out by hand. run() drives it: it clears the answers, stubs the
// services and three of the unit's own functions, fills the item and its parameters, applies the
// case's prep, and only then makes the call. Stubs look up their answer when they are called, so a
// prep can still set it. Expected numbers follow from the parameters in Tools::set_up, so a change
// there moves many of them.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kParams = 0x80630000;
constexpr u32 kJoint = 0x80650000, kFighter = 0x80660000, kPlace = 0x80670000;

// Services.
constexpr u32 kBonePos = 0x800866DC, kIsFighter = 0x80086960, kSpawn = 0x80268B18, kEnter = 0x80268E5C,
              kOffFloor = 0x8026B3A8, kShow = 0x8026BB20, kHide = 0x8026BB44, kForget = 0x8026B894,
              kStageStep = 0x8026DAA8, kSetDamage = 0x80272460, kAccelerate = 0x80272860, kReverse = 0x80273030,
              kBounce = 0x80273078, kPose = 0x80273670, kLife = 0x80275158, kHitboxesOff = 0x802756D0,
              kToUnsigned = 0x803228C0, kDirty = 0x803732E8, kAssert = 0x80388220;
// The unit's functions.
constexpr u32 kCreate = 0x802EEFA8, kDmgDealt = 0x802EF074, kSetUp = 0x802EF098, kAnim4 = 0x802EF128,
              kPhys4 = 0x802EF27C, kColl4 = 0x802EF2BC, kRest = 0x802EF320, kAnim9 = 0x802EF3C4, kPhys9 = 0x802EF468,
              kColl9 = 0x802EF46C, kLaunch = 0x802EF548, kDmgReceived = 0x802EF700, kClanked = 0x802EF724,
              kHitShield = 0x802EF7CC, kAbsorbed = 0x802EF874, kShieldBounced = 0x802EF924, kReflected = 0x802EF944,
              kEvtUnk = 0x802EFA24;

// All of these are stubbed for each case, and answer 0 unless the case sets something else. A
// service the functions start to call has to be added here.
constexpr u32 kServices[] = {kBonePos, kIsFighter,   kSpawn,      kEnter,      kOffFloor, kShow,   kHide,
                             kForget,  kStageStep,   kSetDamage,  kAccelerate, kReverse,  kBounce, kPose,
                             kLife,    kHitboxesOff, kToUnsigned, kDirty,      kAssert};
// Other functions of the unit call these three. Stubbing them makes such a call show as one entry
// in the list, in place of the calls inside it; the function under test is left out of the
// stubbing.
constexpr u32 kStoodIn[] = {kSetUp, kRest, kLaunch};

constexpr u32 kVariant = 0xDD4;
// 0x10 + 28 * 2 = 0x48 bytes into the parameters. It has to agree with the variant that set_up()
// stores in the item.
constexpr u32 kEntry = kParams + 0x10 + 28 * 2;  // variant 2

struct Case {
  const char* name;
  u32 function;
  std::vector<u32> code;  // the callees of its guest code, in code order
  std::function<void(testing::PortFixture&)> prep;
  std::vector<u32> want;  // the calls made, in order
  // The marker takes the place of a real value, so an r3 of 0xFFFFFFFF cannot be expected here. It
  // is used for functions without a result.
  u32 result = ~0u;       // ~0: not checked
  std::function<void(testing::PortFixture&)> check = nullptr;
};

f32 single(testing::PortFixture& f, u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
u32 word(testing::PortFixture& f, u32 addr) { return rt::read32(f.cpu(), addr); }

// Compares only as many registers as args lists, from r3 up, and nth counts from 0. If the call
// was not made, ASSERT_GT leaves just this helper, and the caller goes on with its other checks.
void expect_call(testing::PortFixture& f, u32 target, std::vector<u32> args, u32 nth = 0) {
  const auto calls = f.calls_to(target);
  ASSERT_GT(calls.size(), nth);
  for (u32 i = 0; i < args.size(); ++i) EXPECT_EQ(calls[nth].arg(3 + i), args[i]) << "r" << 3 + i;
}

// Laid to rest: still, the resting life 6 frames (7.9 made even), the
// resting state of variant 2.
void expect_rest(testing::PortFixture& f, f32 life = 6.0f) {
  expect_call(f, kEnter, {kGObj, 7, 2});
  EXPECT_EQ(single(f, kItem + item::vel), 0.0f);
  EXPECT_EQ(single(f, kItem + item::vel + 4), 0.0f);
  EXPECT_EQ(single(f, kItem + item::life_timer), life);
}

struct Tools : ::testing::Test {
  // The stubs hold the fixture's this pointer and read the map when called. run() empties it
  // before each case, so no answer leaks into the next one.
  std::map<u32, u32> answer;  // r3 of a service

  void set_up(testing::PortFixture& f, u32 function) {
    f.register_unit("vantor/it/kinds/ittools");
    // count() is asked first so that a service without an answer gives 0 and no entry is added to
    // the map.
    for (const u32 s : kServices) f.stub(s, [this, s](rt::Cpu& c) { c.regs.gpr[3] = answer.count(s) ? answer[s] : 0; });
    for (const u32 s : kStoodIn)
      if (s != function) f.stub(s);
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kParams);
    f.set_f32(kParams + 0x00, 300.0f);
    f.set_f32(kParams + 0x04, 7.9f);
    f.set_f32(kParams + 0x08, 0.5f);
    // The comparison with this limit has to be unsigned: taken as signed it would be negative and
    // would cap the launch's damage of 16.
    f.set_u32(kParams + 0x0C, 0x80000000);  // a limit above every s32
    // The numbers of this entry are exact in binary, and so are the sums and products expected
    // from them, which lets the checks use EXPECT_EQ on floats.
    f.set_f32(kEntry + 0x00, 4.0f);
    f.set_f32(kEntry + 0x04, -0.25f);
    f.set_f32(kEntry + 0x08, -6.0f);
    f.set_f32(kEntry + 0x0C, 0.125f);
    f.set_f32(kEntry + 0x14, 2.0f);
    f.set_f32(kEntry + 0x18, 1.5f);
    f.set_u32(kItem + kVariant, 2);
    // Facing left, so the spin is subtracted and the reflection's quarter turn comes out negative.
    f.set_f32(kItem + item::facing, -1.0f);
    f.set_f32(kItem + item::pos, 50.0f);
  }

  void run(const Case& c) {
    SCOPED_TRACE(c.name);
    testing::PortFixture f;
    answer.clear();
    set_up(f, c.function);
    // Takes the call sites of the guest code, including those the case will not reach; the calls
    // really made are compared with want further down.
    plant_calls(f, c.function, c.code);
    if (c.prep) c.prep(f);
    // Whatever was recorded before this point is dropped, so want lists only calls made by the
    // function itself.
    f.clear_calls();
    // The creation takes a position in r3, not a GObj, and its prep has already put it there.
    if (c.function != kCreate) f.cpu().regs.gpr[3] = kGObj;
    f.call(c.function);
    const u32 r3 = f.cpu().regs.gpr[3];
    EXPECT_EQ(item_smoke::call_targets(f), c.want);
    if (c.result != ~0u) {
      EXPECT_EQ(r3, c.result);
    }
    // The function must leave the stack pointer where it found it, on early exits too.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    if (c.check) c.check(f);
  }
};

TEST_F(Tools, CreationAndSetUp) {
  // Loads the creation's arguments: the position in r3, the variant in r4 and the facing in f1.
  const auto at_place = [](testing::PortFixture& f) {
    f.set_f32(kPlace, 12.0f);
    f.set_f32(kPlace + 4, 90.0f);
    f.cpu().regs.gpr[3] = kPlace;
    f.cpu().regs.gpr[4] = 2;
    f.cpu().regs.fpr[1] = {-1.0, -1.0};
  };
  run({"create",
       kCreate,
       {kSpawn, kSetUp},
       [at_place](testing::PortFixture& f) {
         at_place(f);
         // Replaces the stub from set_up(). The descriptor lies in the creation's stack frame, so
         // its fields are checked here, while that frame still exists.
         f.stub(kSpawn, [](rt::Cpu& c) {
           const u32 desc = c.regs.gpr[3];
           EXPECT_EQ(rt::read32(c, desc + 0x08), 230u);
           EXPECT_EQ(rt::read32(c, desc + 0x14 + 4), 0x42B40000u);  // 90.0
           EXPECT_EQ(rt::read32(c, desc + 0x20), 0x41400000u);      // 12.0
           EXPECT_EQ(rt::read32(c, desc + 0x38), 0xBF800000u);      // -1.0
           EXPECT_EQ(rt::read8(c, desc + 0x44) & 0x80, 0x80);
           c.regs.gpr[3] = kGObj;
         });
       },
       {kSpawn, kSetUp},
       kGObj,
       [](testing::PortFixture& f) {
         EXPECT_EQ(f.calls_to(kSpawn)[0].arg(3), f.calls_to(kSpawn)[0].sp + 0x20);
         expect_call(f, kSetUp, {kGObj, 2});
       }});
  // The spawn answers 0 by default, so the creation must return 0 and not call the set-up on a
  // null GObj.
  run({"create fails", kCreate, {kSpawn, kSetUp}, at_place, {kSpawn}, 0});
  run({"set up",
       kSetUp,
       {kLife, kOffFloor, kEnter},
       [](testing::PortFixture& f) {
         // The variant and the landing guard start with values other than the expected 2 and 0, so
         // that a missing store shows. The speed 4.0 of the entry ends up negated, as a fall of
         // -4.0.
         f.set_u32(kItem + kVariant, 0);
         f.cpu().regs.gpr[4] = 2;
         f.set_u32(kItem + item::landing_guard, 9);
       },
       {kLife, kOffFloor, kEnter},
       ~0u,
       [](testing::PortFixture& f) {
         EXPECT_EQ(word(f, kItem + kVariant), 2u);
         EXPECT_EQ(f.calls_to(kLife)[0].farg(1), 300.0);
         EXPECT_EQ(word(f, kItem + item::landing_guard), 0u);
         EXPECT_EQ(single(f, kItem + item::vel + 4), -4.0f);
         expect_call(f, kEnter, {kGObj, 2, 2});
       }});
}

TEST_F(Tools, Falling) {
  // The three asserts are call sites that plausible state does not reach, so they are missing from
  // the expected calls. The rotation becomes 1.0 + 0.125 * -1.0 = 0.875, and the timer goes from
  // 1.0 to 0.0, which lays the item to rest.
  run({"spin and life",
       kAnim4,
       {kAssert, kAssert, kAssert, kDirty, kRest},
       [](testing::PortFixture& f) {
         f.set_f32(kJoint + 0x24, 1.0f);
         f.set_f32(kItem + item::life_timer, 1.0f);
       },
       {kDirty, kRest},
       0,
       [](testing::PortFixture& f) {
         EXPECT_EQ(single(f, kJoint + 0x24), 0.875f);
         EXPECT_EQ(single(f, kItem + item::life_timer), 0.0f);
         expect_call(f, kDirty, {kJoint});
       }});
  run({"spin",
       kAnim4,
       {kAssert, kAssert, kAssert, kDirty, kRest},
       [](testing::PortFixture& f) { f.set_f32(kItem + item::life_timer, 5.0f); },
       {kDirty},
       0});
  run({"accelerate", kPhys4, {kAccelerate}, nullptr, {kAccelerate}, ~0u, [](testing::PortFixture& f) {
         EXPECT_EQ(f.calls_to(kAccelerate)[0].farg(1), -0.25);
         EXPECT_EQ(f.calls_to(kAccelerate)[0].farg(2), -6.0);
       }});
  // The velocity is left at zero here, so the stage is not asked at all and the answer is 0.
  run({"still: no stage step", kColl4, {kStageStep, kRest}, nullptr, {}, 0});
  run({"floor contact",
       kColl4,
       {kStageStep, kRest},
       [this](testing::PortFixture& f) {
         // Only the vertical speed is set here and only the horizontal one in the next case;
         // either alone is enough for the stage step.
         f.set_f32(kItem + item::vel + 4, -3.0f);
         answer[kStageStep] = 2;
       },
       {kStageStep, kRest},
       0});
  run({"wall only",
       kColl4,
       {kStageStep, kRest},
       [this](testing::PortFixture& f) {
         f.set_f32(kItem + item::vel, 1.0f);
         answer[kStageStep] = 4;
       },
       {kStageStep},
       0});
  // The horizontal speed starts at 3.0, so the zero that expect_rest() looks for has to be stored
  // by the function.
  run({"rest",
       kRest,
       {kHitboxesOff, kOffFloor, kEnter},
       [](testing::PortFixture& f) { f.set_f32(kItem + item::vel, 3.0f); },
       {kHitboxesOff, kOffFloor, kEnter},
       ~0u,
       [](testing::PortFixture& f) { expect_rest(f); }});
}

TEST_F(Tools, Resting) {
  // 0.5 minus one frame would be below zero; the timer is stored as exactly 0.0, the answer is 1,
  // and nothing is drawn or hidden on that last call.
  run({"runs out",
       kAnim9,
       {kShow, kPose, kHide},
       [](testing::PortFixture& f) { f.set_f32(kItem + item::life_timer, 0.5f); },
       {},
       1,
       [](testing::PortFixture& f) { EXPECT_EQ(single(f, kItem + item::life_timer), 0.0f); }});
  run({"drawn",
       kAnim9,
       {kShow, kPose, kHide},
       [](testing::PortFixture& f) { f.set_f32(kItem + item::life_timer, 3.5f); },
       {kShow, kPose},
       0,
       [](testing::PortFixture& f) {
         expect_call(f, kPose, {kGObj, 7});
         EXPECT_EQ(f.calls_to(kPose)[0].farg(1), 0.0);
       }});
  run({"hidden",
       kAnim9,
       {kShow, kPose, kHide},
       [](testing::PortFixture& f) { f.set_f32(kItem + item::life_timer, 5.5f); },
       {kHide},
       0});
  run({"phys 9", kPhys9, {}, nullptr, {}});
  // The expected calls are those of laying to rest without kRest itself, since this function
  // carries the steps in its own code.
  run({"moving into a ceiling",
       kColl9,
       {kStageStep, kHitboxesOff, kOffFloor, kEnter},
       [this](testing::PortFixture& f) {
         f.set_f32(kItem + item::vel, -2.0f);
         answer[kStageStep] = 1;
       },
       {kStageStep, kHitboxesOff, kOffFloor, kEnter},
       0,
       [](testing::PortFixture& f) { expect_rest(f); }});
}

TEST_F(Tools, Events) {
  run({"dmg dealt", kDmgDealt, {kRest}, nullptr, {kRest}, 0});
  run({"dmg received", kDmgReceived, {kLaunch}, nullptr, {kLaunch}, 0});
  run({"launched by a fighter",
       kLaunch,
       {kIsFighter, kBonePos, kToUnsigned, kSetDamage},
       [this](testing::PortFixture& f) {
         f.set_f32(kItem + item::vel, -2.0f);  // the limit itself still launches
         // Goes into the life timer, which a launch starts anew.
         f.set_f32(kItem + item::xD48, 300.0f);
         f.set_u32(kItem + item::owner_candidate, kFighter);
         f.set_u32(kItem + item::hit_damage_sum, 8);
         f.set_f32(kItem + item::hitboxes + 0x0C, 12.0f);
         answer[kIsFighter] = 1;
         answer[kToUnsigned] = 16;
         // Only x is written, as it alone decides the side: the fighter at 100.0 is right of the
         // item at 50.0, so the launch goes left.
         f.stub(kBonePos, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], 0x42C80000); });  // 100.0
       },
       {kIsFighter, kBonePos, kToUnsigned, kSetDamage},
       ~0u,
       [](testing::PortFixture& f) {
         EXPECT_EQ(single(f, kItem + item::life_timer), 300.0f);
         EXPECT_EQ(f.calls_to(kToUnsigned)[0].farg(1), 16.0);  // 8 * 0.5 + 12
         // The converted damage of 16 passes the limit unchanged. The stub does not write the
         // capsule, so the speed below still uses its 12.0, not the 16.
         expect_call(f, kSetDamage, {kItem + item::hitboxes, 16, kGObj});
         EXPECT_EQ(single(f, kItem + item::vel), -4.5f);  // away, (1 + 12 - 10) * 1.5
         EXPECT_EQ(single(f, kItem + item::vel + 4), 4.0f);
       }});
  // 2.5 is over the variant's limit of 2.0, so the hit is ignored: no calls, and the timer stays
  // at zero.
  run({"too fast",
       kLaunch,
       {kIsFighter, kBonePos, kToUnsigned, kSetDamage},
       [](testing::PortFixture& f) { f.set_f32(kItem + item::vel, 2.5f); },
       {},
       ~0u,
       [](testing::PortFixture& f) { EXPECT_EQ(single(f, kItem + item::life_timer), 0.0f); }});
  for (const u32 fn : {kClanked, kHitShield})
    run({"clanked",
         fn,
         {kHitboxesOff, kOffFloor, kEnter},
         nullptr,
         {kHitboxesOff, kOffFloor, kEnter},
         0,
         [](testing::PortFixture& f) { expect_rest(f); }});
  // Laid to rest like the others, but with a life of 0.0 instead of 6.0.
  run({"absorbed",
       kAbsorbed,
       {kHitboxesOff, kOffFloor, kEnter},
       nullptr,
       {kHitboxesOff, kOffFloor, kEnter},
       0,
       [](testing::PortFixture& f) { expect_rest(f, 0.0f); }});
  run({"shield bounce", kShieldBounced, {kBounce}, nullptr, {kBounce}, 0});
  // The stub of kReverse leaves the facing at -1.0, so the rotation is -1.0 times pi/2, the single
  // 0xBFC90FDB.
  run({"reflected",
       kReflected,
       {kReverse, kAssert, kAssert, kDirty},
       nullptr,
       {kReverse, kDirty},
       0,
       [](testing::PortFixture& f) { EXPECT_EQ(rt::read32(f.cpu(), kJoint + 0x20), 0xBFC90FDBu); }});
  run({"evt unk",
       kEvtUnk,
       {kForget},
       [](testing::PortFixture& f) { f.cpu().regs.gpr[4] = kFighter; },
       {kForget},
       ~0u,
       [](testing::PortFixture& f) {
         expect_call(f, kForget, {kGObj, kFighter});
       }});
}

}  // namespace
}  // namespace item_tools_states_smoke_test
}  // namespace korv::game::item_tools_states_smoke_test
