// Every registered function of the Oldplonder's unit reached once on the
// port fixture with plausible state: the services it calls in order (the
// unit's own entries and the White bear unit's check stood in for), its
// result, and its main stores.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <map>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_oldplonder_states_smoke_test {
namespace item_oldplonder_states_smoke_test {
namespace {

// Each base starts its own stretch of guest memory, so a store through one pointer can be read
// back without touching another record. A new record needs a base far enough from its neighbours
// that offsets such as kItem + 0xE00 don't reach it.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kStats = 0x80638000, kCommon = 0x80640000, kJoint = 0x80650000, kWalkerData = 0x80670000;
constexpr u32 kFreeze = 0x80680000;
// These two are addresses, not values: run() writes the floats there before each case, and
// expected results such as 0.375 depend on those writes.
constexpr u32 kWalkStartSpeed = 0x804DD73C, kFacingLeft = 0x804DD728;

constexpr u32 kIsJP = 0x8000ADB4, kIsUS = 0x8000ADD4, kQuake = 0x80030E44, kFacingDir = 0x800436D8,
              kItemsSetting = 0x8016AE80, kEnter = 0x80268E5C, kMoreFighters = 0x8026B684, kTurnOn = 0x8026BD9C,
              kTurnOff = 0x8026BDB4, kKindAllowed = 0x8026D324, kGroundOrFall = 0x8026D62C, kWalkStep = 0x8026D8A4,
              kLand = 0x8026E414, kAirLand = 0x8026E664, kFallGravity = 0x80272860, kAnimRuns = 0x80272C6C,
              kContactBit = 0x802750E8, k5270 = 0x80275270, k542C = 0x8027542C, k5474 = 0x80275474, k56D0 = 0x802756D0,
              k56E0 = 0x802756E0, kOnGround = 0x802762B0, kAirborne = 0x802762BC, kWall = 0x80276308,
              kBaseStart = 0x8027B730, kKnockBack = 0x8027B798, kAlign = 0x8027C0A8, kUpright = 0x8027C56C,
              kAlongFloor = 0x8027C8D0, kCry = 0x8027C9D8, kHalt = 0x8027CAD8, kExtraDamage = 0x8027CBFC,
              kReleaseSlot = 0x8027CE44, kSpawnFreeze = 0x8028EB88, kFreezePush = 0x8028EC98,
              kFreezeForget = 0x8028ECE0, kRandf = 0x80380528, kRandi = 0x80380580;
constexpr u32 kIdleEntry = 0x802E269C, kWalkStart = 0x802E27B4, kFallEntry = 0x802E2BC0, kHurtEntry = 0x802E2C80,
              kLeaveHurt = 0x802E2DF4, kLungeEntry = 0x802E2E30, kTurnEntry = 0x802E3098, kTumbleEntry = 0x802E3400,
              kFlightEntry = 0x802E3528, kCheck = 0x802E35CC, kUnpair = 0x802E37A4;

// These are stubbed in every case. The last four are entries of the unit itself that no case here
// runs as its subject, so they can sit with the outside services.
constexpr u32 kServices[] = {
    kIsJP,        kIsUS,        kQuake,        kFacingDir,  kItemsSetting, kEnter,      kMoreFighters, kTurnOn,
    kTurnOff,     kKindAllowed, kGroundOrFall, kWalkStep,   kLand,         kAirLand,    kFallGravity,  kAnimRuns,
    kContactBit,  k5270,        k542C,         k5474,       k56D0,         k56E0,       kOnGround,     kAirborne,
    kWall,        kBaseStart,   kKnockBack,    kAlign,      kUpright,      kAlongFloor, kCry,          kHalt,
    kExtraDamage, kReleaseSlot, kSpawnFreeze,  kFreezePush, kFreezeForget, kRandf,      kRandi,        kTumbleEntry,
    kFlightEntry, kCheck,       kUnpair};
// The unit's entries that are both tested directly and called by its other functions. run() stubs
// all of them but the one under test, so a case stops at the first state change instead of running
// on into the next state.
constexpr u32 kOwn[] = {kIdleEntry, kWalkStart, kFallEntry, kHurtEntry, kLeaveHurt, kLungeEntry, kTurnEntry};

struct Case {
  const char* name;
  u32 function;
  // A callee appears once per call site, so one called from two branches is listed twice. `want`
  // holds just the path taken: walk start lists kEnter twice but reaches it once.
  std::vector<u32> code;  // the callees of its guest code, in code order
  std::function<void(testing::PortFixture&)> prep;
  std::vector<u32> want;  // the calls made, in order
  // With ~0 as the marker for no check, a case can't assert a real return of 0xFFFFFFFF through
  // this field.
  u32 result = ~0u;       // ~0: not checked
  std::function<void(testing::PortFixture&)> check = nullptr;
};

// Reads the raw word, so floats are compared by bit pattern through bits(), with no tolerance.
u32 word_at(testing::PortFixture& f, u32 addr) { return rt::read32(f.cpu(), addr); }
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

struct Oldplonder : ::testing::Test {
  // Replies for r3 and f1, keyed by callee address. A callee without an entry in the first map
  // returns 0, which is why many cases need no prep to take the "no" branch.
  std::map<u32, u32> answer;
  std::map<u32, f32> answer_f1;
  // Copied out of the fixture, which is local to run(), so that the check lambdas can reach the
  // calls through arg() and farg().
  std::vector<testing::StubCall> calls;

  void run(const Case& c) {
    SCOPED_TRACE(c.name);
    testing::PortFixture f;
    answer.clear();
    answer_f1.clear();
    f.register_unit("vantor/it/kinds/itoldplonder");
    // The maps are looked up when the stub is called, not when it is registered, so prep can fill
    // them after the stubs are in place. f1 is left alone unless a reply is set, and then both
    // halves of the register get the same value.
    const auto stand_in = [this](u32 s) {
      return [this, s](rt::Cpu& cpu) {
        cpu.regs.gpr[3] = answer.count(s) ? answer[s] : 0;
        if (answer_f1.count(s)) cpu.regs.fpr[1] = {answer_f1[s], answer_f1[s]};
      };
    };
    for (const u32 s : kServices) f.stub(s, stand_in(s));
    // Stubbing the subject too would replace the code the case is meant to run.
    for (const u32 s : kOwn)
      if (s != c.function) f.stub(s, stand_in(s));
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
    f.set_u32(kItem + item::attrs, kCommon);
    f.set_f32(kCommon + item_attrs::gravity, 0.125f);
    f.set_f32(kCommon + item_attrs::fall_speed_limit, 3.0f);
    // The first word of kAttrs points to a second table. Its 10 is the hit point count the damage
    // cases work against, and its 1.5 comes back as the walking velocity.
    f.set_u32(kAttrs + 0x00, kStats);
    f.set_u32(kStats + 0, 10);
    f.set_f32(kStats + 4, 1.5f);
    f.set_f32(kAttrs + 0x04, 0.5f);
    f.set_f32(kAttrs + 0x08, 4.0f);
    f.set_f32(kAttrs + 0x0C, 0.25f);
    // The top bit is set on purpose here and at 0x28: the byte must reach kRandi sign-extended,
    // 0x81 as 0xFFFFFF81 and 0x83 as 0xFFFFFF83. A smaller byte would pass either way.
    f.set_u8(kAttrs + 0x10, 0x81);
    f.set_f32(kAttrs + 0x14, 5.0f);
    f.set_f32(kAttrs + 0x18, 20.0f);
    f.set_f32(kAttrs + 0x1C, 0.75f);
    f.set_f32(kAttrs + 0x20, 1.25f);
    f.set_f32(kAttrs + 0x24, 0.0625f);
    f.set_u8(kAttrs + 0x28, 0x83);
    f.set_f32(kItem + item::facing, 1.0f);
    f.set_f32(kWalkStartSpeed, 0.375f);
    f.set_f32(kFacingLeft, -1.0f);
    f.set_u32(0x804D6D40, kWalkerData);
    f.set_f32(kWalkerData + 8, 0.25f);
    // Lays one branch-and-link word per callee from the function's entry, 4 bytes apart. A bl
    // holds a distance relative to itself, so bl_word needs the address of each word as well as
    // its target.
    u32 at = c.function;
    for (const u32 callee : c.code) {
      f.set_u32(at, bl_word(at, callee));
      at += 4;
    }
    // Runs after all the defaults, so a case can override any of them. The call log is cleared
    // next, so that only calls made by the function under test are compared.
    if (c.prep) c.prep(f);
    f.clear_calls();
    const u32 out = item_smoke::run(f, c.function, kGObj);
    EXPECT_EQ(item_smoke::call_targets(f), c.want);
    if (c.result != ~0u) {
      EXPECT_EQ(out, c.result);
    }
    // The function must give back all the stack it took, on every path tested.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    calls = f.calls();
    if (c.check) c.check(f);
  }

  // n counts calls from 0, while k is the register number: 3 is the first integer argument and 4
  // the second. at() throws if fewer than n + 1 calls were made.
  u32 arg(u32 n, u32 k) const { return calls.at(n).arg(k); }
  // k is again the register number, but the stored floats start at f1, hence the k - 1.
  f64 farg(u32 n, u32 k) const { return calls.at(n).f[k - 1]; }
};

TEST_F(Oldplonder, SetUpAndDamage) {
  const std::vector<u32> setup_code = {kBaseStart, kMoreFighters, kUpright,     kFacingDir, k542C,
                                       k5270,      kItemsSetting, kKindAllowed, kRandi,     kIdleEntry};
  run({"set-up draws the freeze block", 0x802E2470, setup_code,
       [this](testing::PortFixture& f) {
         // The kind is allowed and kRandi keeps its default 0, which wins the block. The flag
         // bytes start as all ones so that the check sees exactly which bit is cleared: 0xFF to
         // 0xEF drops 0x10, 0xFF to 0xFB drops 0x04.
         answer[kKindAllowed] = 1;
         f.set_u8(kItem + 0xDCC, 0xFF);
         f.set_u8(kItem + 0xDCA, 0xFF);
         f.set_u32(kItem + 0xDF4, 7);
       },
       setup_code, ~0u,
       [this](testing::PortFixture& f) {
         // Calls 7 and 8 in setup_code are kKindAllowed and kRandi: the kind asked about is 17,
         // and the roll's bound is the sign-extended byte from kAttrs + 0x28.
         EXPECT_EQ(arg(7, 3), 17u);
         EXPECT_EQ(arg(8, 3), 0xFFFFFF83u);
         EXPECT_EQ(rt::read16(f.cpu(), kItem + 0xE00), 1u);
         EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCC), 0xEFu);
         EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCA), 0xFBu);
         EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCB) & 0x40, 0x40);
         EXPECT_EQ(word_at(f, kItem + 0xDFC), 1u);
         EXPECT_EQ(word_at(f, kItem + 0xDF4), 0u);
         EXPECT_EQ(arg(3, 4), 1u);
       }});
  run({"set-up with items off",
       0x802E2470,
       setup_code,
       [this](testing::PortFixture& f) {
         // A setting of -1 skips both the kind check and the roll. The flag at 0xE00 starts as 1
         // to show that set-up clears it rather than leaving it as found.
         answer[kItemsSetting] = 0xFFFFFFFF;
         f.set_u16(kItem + 0xE00, 1);
       },
       {kBaseStart, kMoreFighters, kUpright, kFacingDir, k542C, k5270, kItemsSetting, kIdleEntry},
       ~0u,
       [](testing::PortFixture& f) { EXPECT_EQ(rt::read16(f.cpu(), kItem + 0xE00), 0u); }});
  const std::vector<u32> damage_code = {kExtraDamage, kHurtEntry,   kFreezeForget, kUnpair, kCry,         k56D0,
                                        k5474,        kReleaseSlot, kQuake,        kRandf,  kFlightEntry, kTumbleEntry};
  run({"hit within the hit points hurts",
       0x802E257C,
       damage_code,
       [this](testing::PortFixture& f) {
         f.set_u32(kItem + item::damage_total, 8);
         answer_f1[kExtraDamage] = 2.0f;
       },
       {kExtraDamage, kHurtEntry},
       0});
  run({"hit while thrown ends the pairing and tumbles",
       0x802E257C,
       damage_code,
       [this](testing::PortFixture& f) {
         // State 9 takes the long path instead of kHurtEntry. The block in 0xDF4 is handed to
         // kFreezeForget, while kUnpair gets the item's own object. A kRandf of 0.5 picks the
         // tumble, so kFlightEntry stays out of the expected calls.
         f.set_u32(kItem + item::state, 9);
         f.set_u32(kItem + 0xDF4, kFreeze);
         answer_f1[kRandf] = 0.5f;
       },
       {kExtraDamage, kFreezeForget, kUnpair, kCry, k56D0, k5474, kReleaseSlot, kQuake, kRandf, kTumbleEntry},
       0,
       [this](testing::PortFixture&) {
         EXPECT_EQ(arg(1, 3), kFreeze);
         EXPECT_EQ(arg(2, 3), kGObj);
       }});
}

TEST_F(Oldplonder, IdleWalkAndTurn) {
  run({"idle entry",
       kIdleEntry,
       {kHalt, kAlign, kEnter},
       nullptr,
       {kHalt, kAlign, kEnter},
       ~0u,
       [this](testing::PortFixture&) {
         EXPECT_EQ(farg(1, 1), 1.0);
         EXPECT_EQ(farg(1, 2), 1.0);
       }});
  run({"idle anim", 0x802E26F4, {kAnimRuns, kEnter}, nullptr, {kAnimRuns, kEnter}, 0});
  // A count of 1 drops to 0 without a walk. The next case leaves the count as set up and goes
  // straight to kWalkStart.
  run({"idle counts",
       0x802E273C,
       {kWalkStart},
       [](testing::PortFixture& f) { f.set_u32(kItem + 0xDFC, 1); },
       {},
       ~0u,
       [](testing::PortFixture& f) { EXPECT_EQ(word_at(f, kItem + 0xDFC), 0u); }});
  run({"idle walks", 0x802E273C, {kWalkStart}, nullptr, {kWalkStart}});
  // Two states share this collision behaviour: kFallEntry is passed on as the callback for losing
  // the ground, and the answer of kCheck becomes the function's own result.
  for (const u32 fn : {0x802E2778u, 0x802E31BCu})
    run({"grounded coll",
         fn,
         {kGroundOrFall, kCheck},
         [this](testing::PortFixture&) { answer[kCheck] = 1; },
         {kGroundOrFall, kCheck},
         1,
         [this](testing::PortFixture&) { EXPECT_EQ(arg(0, 4), kFallEntry); }});
  const std::vector<u32> walk_code = {kFacingDir, k56E0, kSpawnFreeze, kFreezePush, kEnter, kEnter};
  run({"walk start spawns the block",
       kWalkStart,
       walk_code,
       [this](testing::PortFixture& f) {
         // The flag at 0xE00 asks for one block. After the spawn it is 0 and 0xDF4 holds the new
         // object, so a later walk start won't spawn another from the same flag.
         f.set_u16(kItem + 0xE00, 1);
         f.set_f32(kItem + item::pos, 10.0f);
         answer[kSpawnFreeze] = kFreeze;
       },
       {kFacingDir, k56E0, kSpawnFreeze, kFreezePush, kEnter},
       ~0u,
       [this](testing::PortFixture& f) {
         // The spawn position is a local in the callee's 48-byte frame, 16 bytes up, and is read
         // after the return while the memory still holds it. Its x is 10.0 + 5.0 = 15.0, the
         // item's position plus the reach at kAttrs + 0x14 towards facing 1.0.
         const u32 spot = testing::kStackTop - 48 + 16;
         EXPECT_EQ(arg(2, 4), spot);
         EXPECT_EQ(word_at(f, spot), bits(15.0f));
         EXPECT_EQ(farg(2, 2), 0.0625);
         // The block is pushed with the walk's start speed scaled by kAttrs + 0x1C: 0.375 * 0.75 =
         // 0.28125.
         EXPECT_EQ(farg(3, 1), f64(0.375f * 0.75f));
         EXPECT_EQ(word_at(f, kItem + 0xDF4), kFreeze);
         EXPECT_EQ(rt::read16(f.cpu(), kItem + 0xE00), 0u);
         // Walking with a block enters state 2; the next case, without one, enters state 1.
         EXPECT_EQ(arg(4, 4), 2u);
         EXPECT_EQ(word_at(f, kItem + item::vel + 8), bits(0.375f));
       }});
  run({"walk start alone",
       kWalkStart,
       walk_code,
       nullptr,
       {kFacingDir, k56E0, kEnter},
       ~0u,
       [this](testing::PortFixture&) {
         EXPECT_EQ(arg(2, 4), 1u);
         EXPECT_EQ(arg(0, 4), 1u);
       }});
  const std::vector<u32> anim_code = {kIsUS,     kIsJP,  kIsJP,  kRandi, kLungeEntry,
                                      kAnimRuns, kEnter, kEnter, kEnter, kEnter};
  // Together with the next case this pins the threshold: at 79 the function returns before any
  // roll, at 80 it rolls.
  run({"walk anim too early",
       0x802E28E0,
       anim_code,
       [](testing::PortFixture& f) { f.set_u32(kItem + 0xDF8, 79); },
       {kIsUS, kIsJP},
       0});
  // The roll keeps its default 0, which means lunge. A nonzero roll, as in the next case, keeps
  // walking.
  run({"walk anim lunges",
       0x802E28E0,
       anim_code,
       [](testing::PortFixture& f) { f.set_u32(kItem + 0xDF8, 80); },
       {kIsUS, kIsJP, kRandi, kLungeEntry},
       0,
       [this](testing::PortFixture&) { EXPECT_EQ(arg(2, 3), 0xFFFFFF81u); }});
  // Walking on re-enters state 1 and zeroes both the velocity and the counter at 0xDF8, so the
  // wait for the next roll starts over.
  run({"walk anim walks on",
       0x802E28E0,
       anim_code,
       [this](testing::PortFixture& f) {
         f.set_u32(kItem + 0xDF8, 80);
         answer[kRandi] = 1;
         f.set_f32(kItem + item::vel, 2.0f);
       },
       {kIsUS, kIsJP, kRandi, kEnter},
       0,
       [this](testing::PortFixture& f) {
         EXPECT_EQ(arg(3, 4), 1u);
         EXPECT_EQ(arg(3, 5), 0x12u);
         EXPECT_EQ(word_at(f, kItem + item::vel), 0u);
         EXPECT_EQ(word_at(f, kItem + 0xDF8), 0u);
       }});
  // With kIsUS answering 1, the walk is re-entered only once its animation has stopped. Here it
  // still runs, so no kEnter follows; the case before never asks.
  run({"walk anim in English waits for the animation",
       0x802E28E0,
       anim_code,
       [this](testing::PortFixture& f) {
         f.set_u32(kItem + 0xDF8, 80);
         answer[kIsUS] = 1;
         answer[kRandi] = 1;
         answer[kAnimRuns] = 1;
       },
       {kIsUS, kIsJP, kRandi, kAnimRuns},
       0});
  // A contact starts the turn, but the function doesn't return there: the floor and align calls
  // still follow. The counter that walk anim compares with 80 goes up by one here, from 0 to 1.
  run({"walk phys sets the speed and turns",
       0x802E2A58,
       {kIsJP, kContactBit, kTurnEntry, kAlongFloor, kAlign},
       [this](testing::PortFixture&) { answer[kContactBit] = 1; },
       {kIsJP, kContactBit, kTurnEntry, kAlongFloor, kAlign},
       ~0u,
       [this](testing::PortFixture& f) {
         EXPECT_EQ(word_at(f, kItem + item::vel), bits(1.5f));
         EXPECT_EQ(word_at(f, kItem + 0xDF8), 1u);
         EXPECT_EQ(farg(4, 2), 5.0);
       }});
  const std::vector<u32> coll_code = {kWalkStep, kWall, kTurnEntry, kFallEntry, kCheck};
  // kWalkStep answers 1 for ground still underfoot; the default 0 in the next case leads to
  // kFallEntry instead. kTurnEntry appears twice, as the callback handed to kWalkStep and as the
  // direct call after the wall test. kCheck ends both paths.
  run({"walk coll wall",
       0x802E2B38,
       coll_code,
       [this](testing::PortFixture& f) {
         f.set_f32(kItem + item::vel, 2.0f);
         answer[kWalkStep] = 1;
         answer[kWall] = 1;
       },
       {kWalkStep, kWall, kTurnEntry, kCheck},
       0,
       [this](testing::PortFixture&) { EXPECT_EQ(arg(0, 4), kTurnEntry); }});
  run({"walk coll falls", 0x802E2B38, coll_code, nullptr, {kWalkStep, kFallEntry, kCheck}, 0});
  run({"turn entry",
       kTurnEntry,
       {kIsJP, kEnter, kTurnOff},
       nullptr,
       {kIsJP, kEnter, kTurnOff},
       ~0u,
       [](testing::PortFixture& f) { EXPECT_EQ(word_at(f, kItem + 0xDFC), 40u); }});
  // The count for the turn depends on the language: 55 here against 40 in the case above.
  run({"turn entry in Japanese",
       kTurnEntry,
       {kIsJP, kEnter, kTurnOff},
       [this](testing::PortFixture&) { answer[kIsJP] = 1; },
       {kIsJP, kEnter, kTurnOff},
       ~0u,
       [](testing::PortFixture& f) { EXPECT_EQ(word_at(f, kItem + 0xDFC), 55u); }});
  run({"turn anim flips and walks",
       0x802E3110,
       {kFacingDir, kAnimRuns, kTurnOn, kWalkStart},
       nullptr,
       {kFacingDir, kAnimRuns, kTurnOn, kWalkStart},
       0,
       [this](testing::PortFixture& f) {
         // 0xBF800000 is -1.0f. kFacingDir already receives -1 as its integer argument, so the
         // facing is flipped before that call.
         EXPECT_EQ(word_at(f, kItem + item::facing), 0xBF800000u);
         EXPECT_EQ(arg(0, 4), 0xFFFFFFFFu);
         EXPECT_EQ(word_at(f, kItem + 0xDFC), 0u);
       }});
  run({"turn phys", 0x802E31B8, {}, nullptr, {}});
}

TEST_F(Oldplonder, FallHurtAndLunge) {
  run({"fall entry",
       kFallEntry,
       {kEnter},
       [](testing::PortFixture& f) {
         f.set_f32(kItem + item::vel, 3.0f);
         f.set_u32(kItem + 0xDFC, 5);
       },
       {kEnter},
       ~0u,
       [this](testing::PortFixture& f) {
         EXPECT_EQ(word_at(f, kItem + item::vel), bits(1.5f));
         EXPECT_EQ(word_at(f, kItem + 0xDFC), 0u);
         EXPECT_EQ(arg(0, 4), 4u);
       }});
  run({"fall anim", 0x802E2C0C, {}, nullptr, {}, 0});
  run({"fall phys", 0x802E2C14, {kFallGravity}, nullptr, {kFallGravity}});
  run({"fall coll", 0x802E2C44, {kLand, kCheck}, nullptr, {kLand, kCheck}, 0, [this](testing::PortFixture&) {
         EXPECT_EQ(arg(0, 4), kIdleEntry);
       }});
  // kAirborne has two call sites, but this path passes through one. The facing starts at 1.0 and
  // ends at -1.0, the value in facing_initial.
  run({"hurt entry",
       kHurtEntry,
       {kAirborne, kKnockBack, kAirborne, kOnGround, kEnter},
       [](testing::PortFixture& f) { f.set_f32(kItem + item::facing_initial, -1.0f); },
       {kAirborne, kKnockBack, kOnGround, kEnter},
       ~0u,
       [](testing::PortFixture& f) { EXPECT_EQ(word_at(f, kItem + item::facing), 0xBF800000u); }});
  // coll_mode 1 means in the air: the hurt state is entered again when its animation ends. On the
  // ground, in the next case, the item leaves it through kLeaveHurt.
  run({"hurt anim in the air",
       0x802E2CFC,
       {kAnimRuns, kEnter, kLeaveHurt},
       [](testing::PortFixture& f) { f.set_u32(kItem + item::coll_mode, 1); },
       {kAnimRuns, kEnter},
       0});
  run({"hurt anim on the ground", 0x802E2CFC, {kAnimRuns, kEnter, kLeaveHurt}, nullptr, {kAnimRuns, kLeaveHurt}, 0});
  // One step of gravity from rest: 0 - 0.125 = -0.125, well short of the fall limit of 3.0.
  run({"hurt phys",
       0x802E2D68,
       {},
       [](testing::PortFixture& f) { f.set_u32(kItem + item::coll_mode, 1); },
       {},
       ~0u,
       [](testing::PortFixture& f) { EXPECT_EQ(word_at(f, kItem + item::vel + 4), bits(-0.125f)); }});
  // In the air, landing is what ends the hurt state, so kLeaveHurt is passed as the callback. On
  // the ground kGroundOrFall is asked instead.
  run({"hurt coll in the air",
       0x802E2D90,
       {kAirLand, kGroundOrFall, kCheck},
       [](testing::PortFixture& f) { f.set_u32(kItem + item::coll_mode, 1); },
       {kAirLand, kCheck},
       0,
       [this](testing::PortFixture&) { EXPECT_EQ(arg(0, 4), kLeaveHurt); }});
  run({"hurt coll on the ground", 0x802E2D90, {kAirLand, kGroundOrFall, kCheck}, nullptr, {kGroundOrFall, kCheck}, 0});
  // xCCC matches the facing of 1.0 here and leads to a turn; left as set up, it leads to a walk.
  run({"leave hurt turns",
       kLeaveHurt,
       {kTurnEntry, kWalkStart},
       [](testing::PortFixture& f) { f.set_f32(kItem + item::xCCC, 1.0f); },
       {kTurnEntry}});
  run({"leave hurt walks", kLeaveHurt, {kTurnEntry, kWalkStart}, nullptr, {kWalkStart}});
  // As with walking, the block selects the state: 7 with one in 0xDF4, 6 without.
  run({"lunge entry with a block",
       kLungeEntry,
       {kEnter, kEnter},
       [](testing::PortFixture& f) { f.set_u32(kItem + 0xDF4, kFreeze); },
       {kEnter},
       ~0u,
       [this](testing::PortFixture&) { EXPECT_EQ(arg(0, 4), 7u); }});
  run({"lunge entry alone", kLungeEntry, {kEnter, kEnter}, nullptr, {kEnter}, ~0u, [this](testing::PortFixture&) {
         EXPECT_EQ(arg(0, 4), 6u);
       }});
  // The finished lunge makes the same three calls as the idle entry and clears the count at 0xDFC.
  run({"lunge anim",
       0x802E2E90,
       {kAnimRuns, kHalt, kAlign, kEnter},
       [](testing::PortFixture& f) { f.set_u32(kItem + 0xDFC, 3); },
       {kAnimRuns, kHalt, kAlign, kEnter},
       0,
       [](testing::PortFixture& f) { EXPECT_EQ(word_at(f, kItem + 0xDFC), 0u); }});
  const std::vector<u32> lunge_code = {kIsJP, kIsJP, kContactBit, kTurnEntry, kAlongFloor, kAlign};
  // At count 25 the speed jumps to 4.0, the value at kAttrs + 0x08, and the count moves on to 26.
  run({"lunge leaps",
       0x802E2F08,
       lunge_code,
       [](testing::PortFixture& f) { f.set_u32(kItem + 0xDF8, 25); },
       {kIsJP, kContactBit, kAlongFloor, kAlign},
       ~0u,
       [](testing::PortFixture& f) {
         EXPECT_EQ(word_at(f, kItem + item::vel), bits(4.0f));
         EXPECT_EQ(word_at(f, kItem + 0xDF8), 26u);
       }});
  // By count 30 the leap is over and the speed falls from 1.0 to 0.75. kIsJP is asked twice on
  // this path and once on the leap, which is why lunge_code lists it twice.
  run({"lunge slows",
       0x802E2F08,
       lunge_code,
       [](testing::PortFixture& f) {
         f.set_u32(kItem + 0xDF8, 30);
         f.set_f32(kItem + item::vel, 1.0f);
         f.set_u32(kItem + 0xDF4, kFreeze);
       },
       {kIsJP, kIsJP, kAlongFloor, kAlign},
       ~0u,
       [](testing::PortFixture& f) { EXPECT_EQ(word_at(f, kItem + item::vel), bits(0.75f)); }});
  // The item must be given a speed as well as a wall for this case to reach kTurnEntry. The result
  // is the default 0 from kCheck, which still runs after the turn.
  run({"lunge coll wall",
       0x802E3024,
       {kGroundOrFall, kWall, kTurnEntry, kCheck},
       [this](testing::PortFixture& f) {
         f.set_f32(kItem + item::vel, 1.0f);
         answer[kWall] = 1;
       },
       {kGroundOrFall, kWall, kTurnEntry, kCheck},
       0});
}

}  // namespace
}  // namespace item_oldplonder_states_smoke_test
}  // namespace korv::game::item_oldplonder_states_smoke_test
