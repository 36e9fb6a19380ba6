// Every registered function of the White bear's unit (the bear's own and the
// Oldplonder's that the unit holds) reached once on the port fixture with
// plausible state: the services it calls in order (the unit's own entries
// stood in for), its result, and its main stores.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <map>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_whitebea_states_smoke_test {
namespace item_whitebea_states_smoke_test {
namespace {

// Guest addresses of the planted records. The closest two are 0x8000 bytes apart, so offsets as
// large as kItem + 0xE18 stay inside their own record and a store cannot land in a neighbour.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kStats = 0x80638000, kCommon = 0x80640000, kJoint = 0x80650000, kWalkerData = 0x80670000;
constexpr u32 kFreeze = 0x80680000, kSurface = 0x80690000, kGone = 0x806A0000;

// These values must equal the targets encoded in the planted branch words, because both the stubs
// and the recorded call lists are keyed by guest address.
constexpr u32 kSqrt = 0x8000D5BC, kQuake = 0x80030E44, kFacingDir = 0x800436D8, kLineFlags = 0x80054CEC,
              kSurfaceOf = 0x80056A1C, kStageNotice = 0x801FA6D8, kRight = 0x80224B38, kLeft = 0x80224B50,
              kTop = 0x80224B68, kBottom = 0x80224B80, kEnter = 0x80268E5C, kSound = 0x8026AE84,
              kMoreFighters = 0x8026B684, kForget = 0x8026B894, kGroundOrFall = 0x8026D62C, kGroundNoMark = 0x8026D6F4,
              kWalkStep = 0x8026D8A4, kLand = 0x8026E414, kFallGravity = 0x80272860, kAnimRuns = 0x80272C6C,
              k4740 = 0x80274740, kContactBit = 0x802750E8, k5258 = 0x80275258, k5270 = 0x80275270, k542C = 0x8027542C,
              k5474 = 0x80275474, k56D0 = 0x802756D0, k56E0 = 0x802756E0, kOnGround = 0x802762B0,
              kAirborne = 0x802762BC, kWall = 0x80276308, kBaseStart = 0x8027B730, kKnockBack = 0x8027B798,
              kDefeatMotion = 0x8027B964, kLaunch = 0x8027BA54, kUpright = 0x8027C56C, kZero = 0x8027C794,
              kBounces = 0x8027C79C, kThrownContact = 0x8027C824, kBaseDestroyed = 0x8027C8B0, kAlongFloor = 0x8027C8D0,
              kCry = 0x8027C9D8, kHalt = 0x8027CAD8, kBaseThrown = 0x8027CB3C, kBaseDropped = 0x8027CBA4,
              kExtraDamage = 0x8027CBFC, kReleaseSlot = 0x8027CE44, kFreezePush = 0x8028EC98,
              kFreezeForget = 0x8028ECE0, kFreezePos = 0x8028ECF0, kRandf = 0x80380528, kRandi = 0x80380580;
// Entries that the unit's functions call or pass on as callbacks. Some are also the function under
// test, as kWalk40 is, so they stand apart from the services.
constexpr u32 kCheck = 0x802E35CC, kUnpair = 0x802E37A4, kIdleEntry = 0x802E398C, kWalk40 = 0x802E3AC8,
              kFallEntry = 0x802E3DA0, kHurtEntry = 0x802E3ED0, kWalk64 = 0x802E40A4, kTurnEntry = 0x802E4190,
              kSquatEntry = 0x802E436C, kJumpEntry = 0x802E4464, kHeavyLanding = 0x802E4558, kTumbleEntry = 0x802E48B4,
              kFlightEntry = 0x802E4980;

constexpr u32 kServices[] = {kSqrt,         kQuake,      kFacingDir,     kLineFlags,     kSurfaceOf,   kStageNotice,
                             kRight,        kLeft,       kTop,           kBottom,        kEnter,       kSound,
                             kMoreFighters, kForget,     kGroundOrFall,  kGroundNoMark,  kWalkStep,    kLand,
                             kFallGravity,  kAnimRuns,   k4740,          kContactBit,    k5258,        k5270,
                             k542C,         k5474,       k56D0,          k56E0,          kOnGround,    kAirborne,
                             kWall,         kBaseStart,  kKnockBack,     kDefeatMotion,  kLaunch,      kUpright,
                             kZero,         kBounces,    kThrownContact, kBaseDestroyed, kAlongFloor,  kCry,
                             kHalt,         kBaseThrown, kBaseDropped,   kExtraDamage,   kReleaseSlot, kFreezePush,
                             kFreezeForget, kFreezePos,  kRandf,         kRandi};
// Stubbed in each case except where the address is the function under test, which has to run for
// real.
constexpr u32 kOwn[] = {kCheck,     kUnpair,     kIdleEntry, kWalk40,       kFallEntry,   kHurtEntry,  kWalk64,
                        kTurnEntry, kSquatEntry, kJumpEntry, kHeavyLanding, kTumbleEntry, kFlightEntry};

// One run of one function. The code list names the call sites whether or not they are reached,
// while want names just the calls on the path that prep's state selects.
struct Case {
  const char* name;
  u32 function;
  std::vector<u32> code;  // the callees of its guest code, in code order
  std::function<void(testing::PortFixture&)> prep;
  std::vector<u32> want;  // the calls made, in order
  // Because ~0 means unchecked, a case cannot use this field to expect a real result of
  // 0xFFFFFFFF.
  u32 result = ~0u;       // ~0: not checked
  std::function<void(testing::PortFixture&)> check = nullptr;
};

u32 word_at(testing::PortFixture& f, u32 addr) { return rt::read32(f.cpu(), addr); }
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The answers, start registers and recorded calls live in the test object, not in the case, so
// that the prep and check lambdas can reach them through their captured this.
struct WhiteBear : ::testing::Test {
  std::map<u32, u32> answer;
  std::map<u32, f32> answer_f1;
  u32 r3 = kGObj, r4 = 0;
  std::vector<testing::StubCall> calls;

  // Builds a new fixture for each case, so nothing leaks from one case to the next. Defaults come
  // first, then the planted call sites, then prep, which may therefore override a default. The
  // checks after the call cover the call order, the result, the stack pointer and finally the
  // case's own stores.
  void run(const Case& c) {
    SCOPED_TRACE(c.name);
    testing::PortFixture f;
    answer.clear();
    answer_f1.clear();
    r3 = kGObj;
    r4 = 0;
    f.register_unit("vantor/it/kinds/itwhitebea");
    for (const u32 s : kServices)
      f.stub(s, [this, s](rt::Cpu& cpu) {
        // The answer is looked up when the call happens, so prep can set it after the stub is
        // installed. A service with no answer gives 0, which for kAnimRuns means the animation has
        // ended.
        cpu.regs.gpr[3] = answer.count(s) ? answer[s] : 0;
        // Both halves of the paired register get the value. Without a planted answer f1 keeps
        // whatever the caller left there.
        if (answer_f1.count(s)) cpu.regs.fpr[1] = {answer_f1[s], answer_f1[s]};
      });
    for (const u32 s : kOwn)
      if (s != c.function) f.stub(s, [this, s](rt::Cpu& cpu) { cpu.regs.gpr[3] = answer.count(s) ? answer[s] : 0; });
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
    // The common attributes supply the gravity of 0.125 that the hurt and flight physics cases
    // subtract from the vertical speed.
    f.set_u32(kItem + item::attrs, kCommon);
    f.set_f32(kCommon + item_attrs::gravity, 0.125f);
    f.set_f32(kCommon + item_attrs::fall_speed_limit, 3.0f);
    // The first word of the attribute block is a pointer. Behind it lie the damage total of 10
    // that the bear withstands and the walking speed of 1.5.
    f.set_u32(kAttrs + 0x00, kStats);
    f.set_u32(kStats + 0, 10);
    f.set_f32(kStats + 4, 1.5f);
    f.set_f32(kAttrs + 0x04, 0.5f);
    // Bounds of the idle time. The walk's end draws from their difference, 30 - 10 = 20.
    f.set_u16(kAttrs + 0x08, 10);
    f.set_u16(kAttrs + 0x0A, 30);
    // Bounds of the walk time, 40 and 0x90 (144), which give a draw range of 104.
    f.set_u16(kAttrs + 0x0C, 40);
    f.set_u16(kAttrs + 0x0E, 0x90);
    f.set_f32(kAttrs + 0x10, 2.5f);
    // A negative halfword, -128. The landing case expects it sign-extended to 0xFFFFFF80 in the
    // idle timer.
    f.set_u16(kAttrs + 0x14, 0xFF80);
    f.set_f32(kItem + item::facing, 1.0f);
    // The guest code reaches this block through a pointer at a fixed address. Its float at +8 is
    // the defeat chance: a draw of 0.1 flies off, while 0.25 or more tumbles.
    f.set_u32(0x804D6D40, kWalkerData);
    f.set_f32(kWalkerData + 8, 0.25f);
    // Writes one branch-and-link word per call site from the function's first address on. The
    // branch is relative, so each word depends on its own address as well as on the callee.
    u32 at = c.function;
    for (const u32 callee : c.code) {
      f.set_u32(at, bl_word(at, callee));
      at += 4;
    }
    if (c.prep) c.prep(f);
    // Has to follow prep and the planting, so that the list compared with want starts at the
    // function's first call.
    f.clear_calls();
    // Read after prep because a case may change r4 there, and r3 is passed below for the same
    // reason.
    f.cpu().regs.gpr[4] = r4;
    const u32 out = item_smoke::run(f, c.function, r3);
    EXPECT_EQ(item_smoke::call_targets(f), c.want);
    if (c.result != ~0u) {
      EXPECT_EQ(out, c.result);
    }
    // The function must give back its whole stack frame on whichever path the case takes.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    // Copied before the check runs, since arg() reads this member and not the fixture.
    calls = f.calls();
    if (c.check) c.check(f);
  }

  // The n-th recorded call's argument register rK.
  u32 arg(u32 n, u32 k) const { return calls.at(n).arg(k); }
};

TEST_F(WhiteBear, SetUpAndDamage) {
  run({"set-up",
       0x802E37BC,
       {kBaseStart, kMoreFighters, kUpright, kFacingDir, k542C, k5270, k4740, kFallEntry},
       [this](testing::PortFixture& f) {
         // The answer becomes the facing: -1.0 is stored in the item and reaches kFacingDir as the
         // integer 0xFFFFFFFF.
         answer_f1[kMoreFighters] = -1.0f;
         // One flag byte starts with all bits set and the next with none. The expected 0xFB and
         // 0x40 then show that just bit 0x04 is cleared and just bit 0x40 is set.
         f.set_u8(kItem + 0xDCA, 0xFF);
         f.set_u8(kItem + 0xDCB, 0x00);
         // Both timers start away from their expected values, so the stores of 1 and 0 are
         // visible.
         f.set_u32(kItem + 0xE10, 7);
         f.set_u32(kItem + 0xE14, 7);
       },
       {kBaseStart, kMoreFighters, kUpright, kFacingDir, k542C, k5270, k4740, kFallEntry},
       ~0u,
       [this](testing::PortFixture& f) {
         EXPECT_EQ(word_at(f, kItem + item::facing), 0xBF800000u);
         EXPECT_EQ(arg(3, 4), 0xFFFFFFFFu);
         EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCA), 0xFBu);
         EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCB), 0x40u);
         EXPECT_EQ(word_at(f, kItem + 0xE10), 1u);
         EXPECT_EQ(word_at(f, kItem + 0xE14), 0u);
       }});
  // The three damage cases share these call sites, and state, total and draw choose the path. Code
  // order is not call order: kHurtEntry stands last here but is the second call when the bear is
  // merely hurt.
  const std::vector<u32> damage_code = {kExtraDamage, kCry,   kUnpair,      k56D0,        k5474,     kReleaseSlot,
                                        kQuake,       kRandf, kFlightEntry, kTumbleEntry, kHurtEntry};
  run({"hit within the hit points hurts",
       0x802E3884,
       damage_code,
       [this](testing::PortFixture& f) {
         // 7 + 3.0 gives 10, exactly the planted limit, and a total equal to the limit still
         // counts as hurt.
         f.set_u32(kItem + item::damage_total, 7);
         answer_f1[kExtraDamage] = 3.0f;
       },
       {kExtraDamage, kHurtEntry},
       0,
       [](testing::PortFixture& f) {
         EXPECT_EQ(word_at(f, kItem + item::damage_total), 10u);
         EXPECT_EQ(word_at(f, kItem + item::facing_initial), bits(1.0f));
       }});
  run({"hit while tossed flies off",
       0x802E3884,
       damage_code,
       [this](testing::PortFixture& f) {
         // State 9 alone leads to defeat, since this case plants no damage. The draw of 0.1 is
         // below the chance of 0.25 and picks the flight.
         f.set_u32(kItem + item::state, 9);
         answer_f1[kRandf] = 0.1f;
       },
       {kExtraDamage, kCry, k56D0, k5474, kReleaseSlot, kQuake, kRandf, kFlightEntry},
       0,
       [this](testing::PortFixture&) {
         // The cry takes the item record and not the GObj, and the quake takes the address of the
         // item's position.
         EXPECT_EQ(arg(1, 3), kItem);
         EXPECT_EQ(arg(5, 3), 2u);
         EXPECT_EQ(arg(5, 4), kItem + item::pos);
       }});
  run({"hit past the hit points tumbles at the chance",
       0x802E3884,
       damage_code,
       [this](testing::PortFixture& f) {
         // 9 + 3.0 gives 12, past the limit of 10. The draw equals the chance of 0.25, which shows
         // that only a smaller draw flies off.
         f.set_u32(kItem + item::damage_total, 9);
         answer_f1[kExtraDamage] = 3.0f;
         answer_f1[kRandf] = 0.25f;
       },
       {kExtraDamage, kCry, k56D0, k5474, kReleaseSlot, kQuake, kRandf, kTumbleEntry},
       0});
}

TEST_F(WhiteBear, IdleWalkAndTurn) {
  run({"idle entry", kIdleEntry, {kHalt, kEnter}, nullptr, {kHalt, kEnter}, ~0u, [this](testing::PortFixture&) {
         // The fourth register carries the state number to kEnter and the fifth its flags, so this
         // is state 0 entered with flags 2.
         EXPECT_EQ(arg(1, 4), 0u);
         EXPECT_EQ(arg(1, 5), 2u);
       }});
  // With no answer planted the animation counts as ended, so the state is entered again to loop
  // it.
  run({"idle anim", 0x802E39C8, {kAnimRuns, kEnter}, nullptr, {kAnimRuns, kEnter}, 0});
  // A nonzero timer is only counted down, 3 to 2, and neither the draw nor a new state is reached.
  run({"idle counts",
       0x802E3A10,
       {kRandi, kWalk40, kSquatEntry},
       [](testing::PortFixture& f) { f.set_u32(kItem + 0xE14, 3); },
       {},
       ~0u,
       [](testing::PortFixture& f) { EXPECT_EQ(word_at(f, kItem + 0xE14), 2u); }});
  // With the timer at zero the draw decides: 1 starts a walk, and the unplanted 0 of the next case
  // starts a squat.
  run({"idle ends in a walk",
       0x802E3A10,
       {kRandi, kWalk40, kSquatEntry},
       [this](testing::PortFixture&) { answer[kRandi] = 1; },
       {kRandi, kWalk40}});
  run({"idle ends in a squat", 0x802E3A10, {kRandi, kWalk40, kSquatEntry}, nullptr, {kRandi, kSquatEntry}});
  // kFallEntry is handed to the ground check as a callback in r4. The function does not call it
  // itself, so it is missing from both lists.
  for (const u32 fn : {0x802E3A8Cu, 0x802E4330u})
    run({"grounded coll",
         fn,
         {kGroundOrFall, kZero},
         nullptr,
         {kGroundOrFall, kZero},
         0,
         [this](testing::PortFixture&) { EXPECT_EQ(arg(0, 4), kFallEntry); }});
  // Both walk entries must start alike. The walk timer is zero here, so a new one is drawn.
  for (const u32 fn : {kWalk40, kWalk64})
    run({"walk start draws",
         fn,
         {kUpright, kFacingDir, k56E0, kRandi, kEnter},
         [this](testing::PortFixture&) { answer[kRandi] = 5; },
         {kUpright, kFacingDir, k56E0, kRandi, kEnter},
         ~0u,
         [this](testing::PortFixture& f) {
           // The draw's range is 144 - 40 = 104, and the answer of 5 is added to the lower bound
           // to give a walk of 45 frames.
           EXPECT_EQ(arg(3, 3), 0x90u - 40u);
           EXPECT_EQ(word_at(f, kItem + 0xE10), 45u);
           EXPECT_EQ(word_at(f, kItem + 0xE18), 4u);
           EXPECT_EQ(word_at(f, kItem + item::vel), bits(1.5f));
           EXPECT_EQ(arg(4, 4), 1u);
         }});
  // A timer of 2 is still valid and survives, so kRandi drops out of the expected calls although
  // its call site is planted.
  run({"walk start keeps",
       kWalk64,
       {kUpright, kFacingDir, k56E0, kRandi, kEnter},
       [](testing::PortFixture& f) { f.set_u32(kItem + 0xE10, 2); },
       {kUpright, kFacingDir, k56E0, kEnter}});
  run({"walk anim steps",
       0x802E3BB8,
       {kAnimRuns, kEnter, kLineFlags, kSurfaceOf, kSound, kSound},
       [this](testing::PortFixture& f) {
         // The animation is still running, so the state is not entered again. The step countdown
         // is zero and a footstep is due, which resets it to 14.
         answer[kAnimRuns] = 1;
         answer[kSurfaceOf] = kSurface;
         // The surface record's first word names the second sound, so 99 turns up as the argument
         // of the second kSound call.
         f.set_u32(kSurface, 99);
       },
       {kAnimRuns, kLineFlags, kSurfaceOf, kSound, kSound},
       0,
       [this](testing::PortFixture& f) {
         EXPECT_EQ(word_at(f, kItem + 0xE18), 14u);
         EXPECT_EQ(arg(3, 4), 316u);
         EXPECT_EQ(arg(4, 4), 99u);
       }});
  // An ended animation is entered again with flags 0x12 in place of the usual 2. The step
  // countdown just goes from 5 to 4 and no sound plays.
  run({"walk anim loops and counts",
       0x802E3BB8,
       {kAnimRuns, kEnter, kLineFlags, kSurfaceOf, kSound, kSound},
       [](testing::PortFixture& f) { f.set_u32(kItem + 0xE18, 5); },
       {kAnimRuns, kEnter},
       0,
       [this](testing::PortFixture& f) {
         EXPECT_EQ(word_at(f, kItem + 0xE18), 4u);
         EXPECT_EQ(arg(1, 5), 0x12u);
       }});
  // Two independent steps in one frame: the spent walk timer enters the idle state, and the
  // contact still starts a turn and follows the floor afterwards.
  run({"walk phys ends and turns",
       0x802E3C70,
       {kRandi, kHalt, kEnter, kContactBit, kTurnEntry, kAlongFloor},
       [this](testing::PortFixture&) { answer[kContactBit] = 1; },
       {kRandi, kHalt, kEnter, kContactBit, kTurnEntry, kAlongFloor},
       ~0u,
       [this](testing::PortFixture&) { EXPECT_EQ(arg(0, 3), 20u); }});
  // The wall is looked at only when the walk step answers nonzero. The next case leaves that
  // answer at 0 and goes straight to the fall.
  run({"walk coll wall",
       0x802E3D38,
       {kWalkStep, kWall, kTurnEntry, kFallEntry, kZero},
       [this](testing::PortFixture&) {
         answer[kWalkStep] = 1;
         answer[kWall] = 1;
       },
       {kWalkStep, kWall, kTurnEntry, kZero},
       0});
  run({"walk coll falls",
       0x802E3D38,
       {kWalkStep, kWall, kTurnEntry, kFallEntry, kZero},
       nullptr,
       {kWalkStep, kFallEntry, kZero},
       0});
  run({"turn entry", kTurnEntry, {kEnter}, nullptr, {kEnter}, ~0u, [](testing::PortFixture& f) {
         EXPECT_EQ(word_at(f, kItem + 0xE14), 15u);
       }});
  // The flip comes before the walk start, which therefore uses the new facing. Its two kFacingDir
  // sites belong to these two steps, and the walk timer of 3 is kept without a draw.
  run({"turn anim flips and walks",
       0x802E41D4,
       {kFacingDir, kAnimRuns, kUpright, kFacingDir, k56E0, kRandi, kEnter},
       [](testing::PortFixture& f) { f.set_u32(kItem + 0xE10, 3); },
       {kFacingDir, kAnimRuns, kUpright, kFacingDir, k56E0, kEnter},
       0,
       [this](testing::PortFixture& f) {
         EXPECT_EQ(word_at(f, kItem + item::facing), 0xBF800000u);
         EXPECT_EQ(arg(0, 4), 0xFFFFFFFFu);
         EXPECT_EQ(word_at(f, kItem + 0xE14), 0u);
       }});
}

TEST_F(WhiteBear, FallHurtJumpAndLanding) {
  run({"fall entry turns to the speed",
       kFallEntry,
       {kFacingDir, kEnter},
       [](testing::PortFixture& f) {
         // The two speeds have opposite signs on purpose. The facing follows vel_add and turns to
         // -1.0, while vel is only scaled, 3.0 * 0.5 = 1.5.
         f.set_f32(kItem + item::vel_add, -2.0f);
         f.set_f32(kItem + item::vel, 3.0f);
       },
       {kFacingDir, kEnter},
       ~0u,
       [](testing::PortFixture& f) {
         EXPECT_EQ(word_at(f, kItem + item::facing), 0xBF800000u);
         EXPECT_EQ(word_at(f, kItem + item::vel), bits(1.5f));
       }});
  for (const u32 fn : {0x802E3E5Cu, 0x802E44E4u, 0x802E49E0u, 0x802E3588u}) run({"returns 0", fn, {}, nullptr, {}, 0});
  for (const u32 fn : {0x802E3E64u, 0x802E44ECu, 0x802E4860u, 0x802E33ACu})
    run({"falling step", fn, {kFallGravity}, nullptr, {kFallGravity}});
  // What happens on landing is chosen by the callback in r4: the idle entry here, kWalk64 for the
  // hurt bear and kHeavyLanding after a jump.
  run({"fall coll", 0x802E3E94, {kLand, kZero}, nullptr, {kLand, kZero}, 0, [this](testing::PortFixture&) {
         EXPECT_EQ(arg(0, 4), kIdleEntry);
       }});
  const std::vector<u32> hurt_code = {kAirborne, kKnockBack, kAirborne, kOnGround, kFacingDir, kEnter};
  run({"hurt in the air",
       kHurtEntry,
       hurt_code,
       [this](testing::PortFixture& f) {
         // A nonzero knock-back answer takes the airborne path, which calls kAirborne a second
         // time and skips kOnGround.
         answer[kKnockBack] = 1;
         // A rise of 0.1 is too small and is lifted to 0.2, whose single-precision bits are
         // 0x3E4CCCCD.
         f.set_f32(kItem + item::vel + 4, 0.1f);
         f.set_f32(kItem + item::facing_initial, -1.0f);
       },
       {kAirborne, kKnockBack, kAirborne, kFacingDir, kEnter},
       ~0u,
       [this](testing::PortFixture& f) {
         EXPECT_EQ(word_at(f, kItem + item::vel + 4), 0x3E4CCCCDu);
         EXPECT_EQ(word_at(f, kItem + item::facing), 0xBF800000u);
         EXPECT_EQ(arg(4, 5), 3u);
       }});
  // Without a knock-back answer the bear stays grounded and its horizontal speed is cut to a
  // fifth, 5.0 to 1.0.
  run({"hurt on the ground",
       kHurtEntry,
       hurt_code,
       [](testing::PortFixture& f) { f.set_f32(kItem + item::vel, 5.0f); },
       {kAirborne, kKnockBack, kOnGround, kFacingDir, kEnter},
       ~0u,
       [](testing::PortFixture& f) { EXPECT_EQ(word_at(f, kItem + item::vel), bits(5.0f * 0.2f)); }});
  // coll_mode separates the two ends of the hurt animation: 1 loops it in the air, while 0 in the
  // next case goes back to walking.
  run({"hurt anim in the air",
       0x802E3FAC,
       {kAnimRuns, kEnter, kWalk64},
       [](testing::PortFixture& f) { f.set_u32(kItem + item::coll_mode, 1); },
       {kAnimRuns, kEnter},
       0});
  run({"hurt anim on the ground", 0x802E3FAC, {kAnimRuns, kEnter, kWalk64}, nullptr, {kAnimRuns, kWalk64}, 0});
  // One step of gravity: 1.0 - 0.125 = 0.875, with no call made.
  run({"hurt phys",
       0x802E4018,
       {},
       [](testing::PortFixture& f) {
         f.set_u32(kItem + item::coll_mode, 1);
         f.set_f32(kItem + item::vel + 4, 1.0f);
       },
       {},
       ~0u,
       [](testing::PortFixture& f) { EXPECT_EQ(word_at(f, kItem + item::vel + 4), bits(0.875f)); }});
  run({"hurt coll in the air",
       0x802E4040,
       {kLand, kGroundOrFall, kZero},
       [](testing::PortFixture& f) { f.set_u32(kItem + item::coll_mode, 1); },
       {kLand, kZero},
       0,
       [this](testing::PortFixture&) { EXPECT_EQ(arg(0, 4), kWalk64); }});
  run({"hurt coll on the ground", 0x802E4040, {kLand, kGroundOrFall, kZero}, nullptr, {kGroundOrFall, kZero}, 0});
  // These must neither call anything nor move the stack pointer. Their result is left unchecked
  // because they define none.
  for (const u32 fn : {0x802E32B0u, 0x802E34B8u, 0x802E432Cu, 0x802E4424u, 0x802E464Cu, 0x802E46FCu, 0x802E495Cu})
    run({"empty", fn, {}, nullptr, {}});
  run({"squat entry", kSquatEntry, {kOnGround, kEnter}, nullptr, {kOnGround, kEnter}, ~0u, [](testing::PortFixture& f) {
         EXPECT_EQ(word_at(f, kItem + 0xE14), 20u);
       }});
  // The timer goes from 3 to 2 while the animation runs. The next case leaves both at zero and
  // expects the jump.
  run({"squat counts",
       0x802E43C0,
       {kAnimRuns, kJumpEntry},
       [this](testing::PortFixture& f) {
         answer[kAnimRuns] = 1;
         f.set_u32(kItem + 0xE14, 3);
       },
       {kAnimRuns},
       0,
       [](testing::PortFixture& f) { EXPECT_EQ(word_at(f, kItem + 0xE14), 2u); }});
  run({"squat jumps", 0x802E43C0, {kAnimRuns, kJumpEntry}, nullptr, {kAnimRuns, kJumpEntry}, 0});
  for (const u32 fn : {0x802E4428u, 0x802E4650u})
    run({"no-mark coll", fn, {kGroundNoMark, kZero}, nullptr, {kGroundNoMark, kZero}, 0, [this](testing::PortFixture&) {
           EXPECT_EQ(arg(0, 4), kFallEntry);
         }});
  run({"jump",
       kJumpEntry,
       {kAirborne, k5258, kSound, kEnter},
       nullptr,
       {kAirborne, k5258, kSound, kEnter},
       ~0u,
       [this](testing::PortFixture& f) {
         EXPECT_EQ(word_at(f, kItem + item::vel + 4), bits(2.5f));
         EXPECT_EQ(arg(2, 4), 74u);
       }});
  run({"jump coll", 0x802E451C, {kLand, kZero}, nullptr, {kLand, kZero}, 0, [this](testing::PortFixture&) {
         EXPECT_EQ(arg(0, 4), kHeavyLanding);
       }});
  run({"heavy landing",
       kHeavyLanding,
       {kOnGround, kSound, kSound, kEnter, kStageNotice},
       nullptr,
       {kOnGround, kSound, kSound, kEnter, kStageNotice},
       ~0u,
       [this](testing::PortFixture&) {
         EXPECT_EQ(arg(1, 4), 70u);
         EXPECT_EQ(arg(2, 4), 316u);
       }});
  // The walk timer is set to 1, below the smallest value a walk start keeps, so the next walk
  // draws a new length.
  run({"landing anim",
       0x802E45D0,
       {kAnimRuns, kHalt, kEnter},
       nullptr,
       {kAnimRuns, kHalt, kEnter},
       0,
       [](testing::PortFixture& f) {
         EXPECT_EQ(word_at(f, kItem + 0xE10), 1u);
         EXPECT_EQ(word_at(f, kItem + 0xE14), 0xFFFFFF80u);
       }});
}

TEST_F(WhiteBear, CarryAndDefeat) {
  run({"picked up", 0x802E468C, {kEnter}, nullptr, {kEnter}, ~0u, [this](testing::PortFixture&) {
         EXPECT_EQ(arg(0, 4), 8u);
       }});
  for (const u32 fn : {0x802E46B4u, 0x802E4818u, 0x802E3364u, 0x802E4914u, 0x802E3470u})
    run({"looping anim", fn, {kAnimRuns, kEnter}, nullptr, {kAnimRuns, kEnter}, 0});
  // kFacingDir is planted but not expected, since no kept speed opposes the facing. The state
  // entered is 3, the same one as for a fall.
  run({"dropped",
       0x802E4700,
       {kBaseDropped, kFacingDir, kEnter},
       nullptr,
       {kBaseDropped, kEnter},
       ~0u,
       [this](testing::PortFixture&) { EXPECT_EQ(arg(1, 4), 3u); }});
  // The idle timer's 9 must not survive a throw: it is cleared, and the walk timer is set to 1.
  run({"thrown",
       0x802E47C0,
       {kBaseThrown, kEnter},
       [](testing::PortFixture& f) { f.set_u32(kItem + 0xE14, 9); },
       {kBaseThrown, kEnter},
       ~0u,
       [](testing::PortFixture& f) {
         EXPECT_EQ(word_at(f, kItem + 0xE14), 0u);
         EXPECT_EQ(word_at(f, kItem + 0xE10), 1u);
       }});
  // The contact routine's answer is returned as it is, and r4 must be 0 for the call.
  for (const u32 fn : {0x802E4890u, 0x802E33DCu})
    run({"tossed coll",
         fn,
         {kThrownContact},
         [this](testing::PortFixture&) { answer[kThrownContact] = 1; },
         {kThrownContact},
         1,
         [this](testing::PortFixture&) { EXPECT_EQ(arg(0, 4), 0u); }});
  run({"tumble entry",
       kTumbleEntry,
       {kAirborne, kDefeatMotion, kEnter},
       [](testing::PortFixture& f) { f.set_u32(kItem + 0xDEC, 4); },
       {kAirborne, kDefeatMotion, kEnter},
       ~0u,
       [](testing::PortFixture& f) { EXPECT_EQ(word_at(f, kItem + 0xDEC), 0u); }});
  for (const u32 fn : {0x802E4960u, 0x802E34BCu}) run({"tumble coll", fn, {kBounces}, nullptr, {kBounces}, 0});
  // kLaunch writes through the address of the item's velocity. kAirborne is called on both sides
  // of it, so it needs two call sites.
  for (const u32 fn : {kFlightEntry, 0x802E3528u})
    run({"flight entry",
         fn,
         {kAirborne, kLaunch, kAirborne, kEnter},
         nullptr,
         {kAirborne, kLaunch, kAirborne, kEnter},
         ~0u,
         [this](testing::PortFixture&) {
           EXPECT_EQ(arg(1, 4), kItem + item::vel);
           EXPECT_EQ(arg(3, 4), 11u);
           EXPECT_EQ(arg(3, 5), 3u);
         }});
  // From rest, one step gives 0 - 0.125 = -0.125, well short of the fall speed limit of 3.0.
  for (const u32 fn : {0x802E49E8u, 0x802E3590u})
    run({"flight phys", fn, {}, nullptr, {}, ~0u, [](testing::PortFixture& f) {
           EXPECT_EQ(word_at(f, kItem + item::vel + 4), bits(-0.125f));
         }});
  run({"flight coll", 0x802E4A04, {kZero}, nullptr, {kZero}, 0});
  for (const u32 fn : {0x802E4A24u, 0x802E3784u})
    run({"forget",
         fn,
         {kForget},
         [this](testing::PortFixture&) { r4 = kGone; },
         {kForget},
         ~0u,
         [this](testing::PortFixture&) { EXPECT_EQ(arg(0, 4), kGone); }});
}

// The Oldplonder's functions of this unit, with its attribute block.
void oldplonder_attrs(testing::PortFixture& f) {
  f.set_f32(kAttrs + 0x04, 0.5f);
  f.set_f32(kAttrs + 0x14, 5.0f);
  f.set_f32(kAttrs + 0x18, 20.0f);
  f.set_f32(kAttrs + 0x1C, 0.75f);
  f.set_f32(kAttrs + 0x20, 1.25f);
  f.set_f32(kItem + item::vel, 2.0f);
}

TEST_F(WhiteBear, OldplonderStates) {
  // Adds the block pointer at 0xDF4, whose nonzero value marks the item as paired.
  const auto paired = [](testing::PortFixture& f) {
    oldplonder_attrs(f);
    f.set_u32(kItem + 0xDF4, kFreeze);
  };
  // The block is told first, while the item still holds its address, and only then does kUnpair
  // clear the pointer. Entering the state comes last.
  run({"held entry releases the block",
       0x802E31F8,
       {kFreezeForget, kUnpair, kEnter},
       paired,
       {kFreezeForget, kUnpair, kEnter},
       ~0u,
       [this](testing::PortFixture&) {
         EXPECT_EQ(arg(0, 3), kFreeze);
         EXPECT_EQ(arg(1, 3), kGObj);
         EXPECT_EQ(arg(2, 4), 8u);
       }});
  run({"held entry alone", 0x802E31F8, {kFreezeForget, kUnpair, kEnter}, nullptr, {kEnter}});
  run({"held anim",
       0x802E324C,
       {kAnimRuns, kFreezeForget, kUnpair, kEnter},
       paired,
       {kAnimRuns, kFreezeForget, kUnpair, kEnter},
       0});
  // The horizontal speed is halved by the factor at +0x04, 2.0 * 0.5 = 1.0, and the counter at
  // 0xDFC starts again from 0.
  run({"dropped",
       0x802E32B4,
       {kBaseDropped, kEnter},
       [](testing::PortFixture& f) {
         oldplonder_attrs(f);
         f.set_u32(kItem + 0xDFC, 5);
       },
       {kBaseDropped, kEnter},
       ~0u,
       [this](testing::PortFixture& f) {
         EXPECT_EQ(word_at(f, kItem + 0xDFC), 0u);
         EXPECT_EQ(word_at(f, kItem + item::vel), bits(1.0f));
         EXPECT_EQ(arg(1, 4), 4u);
       }});
  run({"thrown", 0x802E3314, {kBaseThrown, kEnter}, nullptr, {kBaseThrown, kEnter}, ~0u, [this](testing::PortFixture&) {
         EXPECT_EQ(arg(1, 4), 9u);
       }});
  run({"tumble entry marks it to leave",
       0x802E3400,
       {kAirborne, kDefeatMotion, kEnter},
       nullptr,
       {kAirborne, kDefeatMotion, kEnter},
       ~0u,
       [](testing::PortFixture& f) { EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCC) & 0x10, 0x10); }});
  run({"destroyed",
       0x802E34DC,
       {kFreezeForget, kUnpair, kBaseDestroyed},
       paired,
       {kFreezeForget, kUnpair, kBaseDestroyed}});
  run({"defeat coll", 0x802E35AC, {kCheck}, [this](testing::PortFixture&) { answer[kCheck] = 1; }, {kCheck}, 1});
  // kFreezeForget has two call sites, one for an item leaving the stage and one for a block out of
  // reach.
  const std::vector<u32> check_code = {kRight,     kLeft, kTop,          kBottom, kFreezeForget, kBaseDestroyed,
                                       kFreezePos, kSqrt, kFreezeForget, kUnpair, kFreezePush};
  // Puts the stage limits at 100 on each side of the origin, so an item near it is inside and goes
  // on to the block check.
  const auto stage = [this, paired](testing::PortFixture& f) {
    paired(f);
    answer_f1[kRight] = 100.0f;
    answer_f1[kLeft] = -100.0f;
    answer_f1[kTop] = 100.0f;
    answer_f1[kBottom] = -100.0f;
  };
  // All four limits are fetched before the comparison. At x = 150 the item is destroyed and 1 is
  // returned, and the block pointer stays set because kUnpair is not called.
  run({"beyond the right blast zone",
       kCheck,
       check_code,
       [stage](testing::PortFixture& f) {
         stage(f);
         f.set_f32(kItem + item::pos, 150.0f);
       },
       {kRight, kLeft, kTop, kBottom, kFreezeForget, kBaseDestroyed},
       1,
       [](testing::PortFixture& f) { EXPECT_EQ(word_at(f, kItem + 0xDF4), kFreeze); }});
  // The distance is whatever kSqrt answers: 5.0 lies within the reach of 20.0, so the block is
  // pushed and the pair holds.
  run({"block within reach is pushed",
       kCheck,
       check_code,
       [this, stage](testing::PortFixture& f) {
         stage(f);
         answer_f1[kSqrt] = 5.0f;
       },
       {kRight, kLeft, kTop, kBottom, kFreezePos, kSqrt, kFreezePush},
       0,
       [this](testing::PortFixture&) {
         EXPECT_EQ(arg(4, 3), kFreeze);
         // The block's position is written to a local 0x30 bytes into the function's 80-byte stack
         // frame.
         EXPECT_EQ(arg(4, 4), testing::kStackTop - 80 + 0x30);
         EXPECT_EQ(calls.at(6).f[0], 1.5);
       }});
  // 21.0 is past the reach of 20.0, so the pair is dissolved. The item itself stays, hence the
  // result of 0.
  run({"block too far is let go",
       kCheck,
       check_code,
       [this, stage](testing::PortFixture& f) {
         stage(f);
         answer_f1[kSqrt] = 21.0f;
       },
       {kRight, kLeft, kTop, kBottom, kFreezePos, kSqrt, kFreezeForget, kUnpair},
       0});
  run({"no block",
       kCheck,
       check_code,
       [stage](testing::PortFixture& f) {
         stage(f);
         // Must follow stage(), which sets the pointer. Without a block the work stops after the
         // four stage limits.
         f.set_u32(kItem + 0xDF4, 0);
       },
       {kRight, kLeft, kTop, kBottom},
       0});
  run({"unpair", kUnpair, {}, paired, {}, ~0u, [](testing::PortFixture& f) {
         EXPECT_EQ(word_at(f, kItem + 0xDF4), 0u);
       }});
  // A null GObj must leave the item alone. r3 is zeroed in prep because run() resets it to kGObj
  // beforehand.
  run({"unpair with no GObj",
       kUnpair,
       {},
       [this, paired](testing::PortFixture& f) {
         paired(f);
         r3 = 0;
       },
       {},
       ~0u,
       [](testing::PortFixture& f) { EXPECT_EQ(word_at(f, kItem + 0xDF4), kFreeze); }});
}

}  // namespace
}  // namespace item_whitebea_states_smoke_test
}  // namespace korv::game::item_whitebea_states_smoke_test
