// Every registered function of the Wembel reached once on the port fixture
// with plausible state: the services it calls in order (the unit's own
// entries stood in for), its result, and the main stores of each group.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_wembel_states_smoke_test {
namespace item_wembel_states_smoke_test {
namespace {

// Calls entries of one unit on a port fixture and compares the ordered list of calls, the result
// and a few stored words with values written out by hand. Each Case goes through Wembel::run,
// which builds a new fixture, stubs the services and the unit's other entries, writes the branch
// words of the function, lets prep adjust the state, makes the call and then checks. No guest code
// runs for comparison, so the expected numbers follow from the attributes laid in set_up.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kStats = 0x80638000, kCommon = 0x80640000, kJoint = 0x80650000, kFighter = 0x80660000;
constexpr u32 kWalkerData = 0x80670000;

// Services.
constexpr u32 kLbJointPos = 0x8000B1CC, kQuake = 0x80030E44, kCeilingStep = 0x8004C750, kNearest = 0x8008627C,
              kGetPos = 0x80086644, kFtRelease = 0x800C7B0C, kFtHurt = 0x800C7C60, kEnter = 0x80268E5C,
              kSound = 0x8026AE84, kMoreFighters = 0x8026B684, kGround17 = 0x8026D564, kGround = 0x8026D5CC,
              kGroundOrFall = 0x8026D6F4, kGroundTurn = 0x8026D8A4, kAirStep = 0x8026DA08, kLand = 0x8026E414,
              kAnyContact = 0x8026E71C, kCopyHurt = 0x80271590, kFallGravity = 0x80272860, kAnimRuns = 0x80272C6C,
              kModelJoint = 0x80272CC0, kStop = 0x80273454, kCloseWindow = 0x80274ECC, kOpenWindow = 0x80274F28,
              kHurt542C = 0x8027542C, k5258 = 0x80275258, k5270 = 0x80275270, k5474 = 0x80275474, k56D0 = 0x802756D0,
              k56E0 = 0x802756E0, kSetBox = 0x80275D5C, kCollTakesPos = 0x80276214, kOnGround = 0x802762B0,
              kAirborne = 0x802762BC, kWallQuery = 0x802762D8, kWall = 0x80276308, kSpawn = 0x8027B5B0,
              kBaseStart = 0x8027B730, kDefeatMotion = 0x8027B964, kLaunch = 0x8027BA54, kAlignFloor = 0x8027C0A8,
              kAlignCeiling = 0x8027C0CC, kUpright = 0x8027C56C, kZero = 0x8027C794, kBounces = 0x8027C79C,
              kThrownContact = 0x8027C824, kBaseDestroyed = 0x8027C8B0, kAlongSurface = 0x8027C8D0, kCry = 0x8027C9D8,
              kCaught = 0x8027CA7C, kHalt = 0x8027CAD8, kBaseThrown = 0x8027CB3C, kBaseDropped = 0x8027CBA4,
              kExtraDamage = 0x8027CBFC, kReleaseSlot = 0x8027CE44, kRandf = 0x80380528, kRandi = 0x80380580,
              kDirty = 0x803732E8;
// The unit's own entries the cases stand in for.
constexpr u32 kSearch = 0x802D9A2C, kTurn = 0x802D9B78, kRestEntry = 0x802D9DDC, kFloorWalk = 0x802DA104,
              kCeilingWalk = 0x802DA4C0, kClings = 0x802DA8D8, kFallEntry = 0x802DA960, kDropEntry = 0x802DAA10,
              kLandEntry = 0x802DABC0, kRiseEntry = 0x802DAD18, kPause = 0x802DAE6C, kLunge = 0x802DB074,
              kCaptured = 0x802DB358, kAirCatch = 0x802DB398, kCatchRight = 0x802DB5F0, kCatchLeft = 0x802DB74C,
              kHoldEntry = 0x802DB8A8, kRelease = 0x802DBAF0, kRecoil = 0x802DC0AC, kDefeat = 0x802DC310,
              kLaunched = 0x802DC3DC;

// Services that set_up stubs. A case that expects a service in its call list needs it here,
// because the stubs are made by walking this table.
constexpr u32 kServices[] = {
    kLbJointPos, kQuake,        kCeilingStep, kNearest,    kGetPos,       kFtRelease,     kFtHurt,        kEnter,
    kSound,      kMoreFighters, kGround17,    kGround,     kGroundOrFall, kGroundTurn,    kAirStep,       kLand,
    kAnyContact, kCopyHurt,     kFallGravity, kAnimRuns,   kModelJoint,   kStop,          kCloseWindow,   kOpenWindow,
    kHurt542C,   k5258,         k5270,        k5474,       k56D0,         k56E0,          kSetBox,        kCollTakesPos,
    kOnGround,   kAirborne,     kWallQuery,   kWall,       kSpawn,        kBaseStart,     kDefeatMotion,  kLaunch,
    kAlignFloor, kAlignCeiling, kUpright,     kZero,       kBounces,      kThrownContact, kBaseDestroyed, kAlongSurface,
    kCry,        kCaught,       kHalt,        kBaseThrown, kBaseDropped,  kExtraDamage,   kReleaseSlot,   kRandf,
    kRandi,      kDirty};
// Entries of the unit itself. set_up stubs these too, apart from the one being run, so a nested
// entry appears as a single call in the list.
constexpr u32 kOwn[] = {kSearch,     kTurn,      kRestEntry, kFloorWalk, kCeilingWalk, kClings,   kFallEntry,
                        kDropEntry,  kLandEntry, kRiseEntry, kPause,     kLunge,       kCaptured, kAirCatch,
                        kCatchRight, kCatchLeft, kHoldEntry, kRelease,   kRecoil,      kDefeat,   kLaunched};

// The fields are filled by position, so a case that needs a later one has to fill those before it,
// with nullptr or ~0u where they do not apply. code holds the call sites of both sides of a
// branch, while want holds the calls of the path taken, so want is often the shorter list.
struct Case {
  const char* name;
  u32 function;
  std::vector<u32> code;  // the callees of its guest code, in code order
  std::function<void(testing::PortFixture&)> prep;
  std::vector<u32> want;  // the calls made, in order
  u32 result = ~0u;  // ~0: not checked
  std::function<void(testing::PortFixture&)> check = nullptr;
  u32 r3 = kGObj;
};

// Returns the raw bits and not a float, so the comparison is exact and tells -0.0 from 0.0.
u32 f32_bits(testing::PortFixture& f, u32 addr) { return rt::read32(f.cpu(), addr); }

// The stubs look into these maps when they are called, not when they are made. That is why prep
// can still fill in answers after set_up has registered the stubs.
struct Wembel : ::testing::Test {
  std::map<u32, u32> answer;  // r3 of a service
  std::map<u32, f32> answer_f1;

  // Lays the state that the cases start from: facing right at (100, 50), surface mode and counters
  // untouched, speed 1.5 and threshold 10. Cases change single words of it in prep, so changing a
  // number here moves the expected values of several tests.
  void set_up(testing::PortFixture& f, u32 function) {
    f.register_unit("vantor/it/kinds/itwembel");
    for (const u32 s : kServices)
      f.stub(s, [this, s](rt::Cpu& c) {
        c.regs.gpr[3] = answer.count(s) ? answer[s] : 0;
        if (answer_f1.count(s)) c.regs.fpr[1] = {answer_f1[s], answer_f1[s]};
      });
    for (const u32 s : kOwn)
      if (s != function) f.stub(s, [this, s](rt::Cpu& c) { c.regs.gpr[3] = answer.count(s) ? answer[s] : 0; });
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
    f.set_u32(kItem + item::attrs, kCommon);
    f.set_f32(kCommon + item_attrs::gravity, 0.125f);
    f.set_f32(kCommon + item_attrs::fall_speed_limit, 3.0f);
    f.set_u32(kAttrs + 0x00, kStats);
    f.set_u32(kStats + 0, 10);
    f.set_f32(kStats + 4, 1.5f);
    f.set_u32(kAttrs + 0x04, 5);
    f.set_u32(kAttrs + 0x08, 3);
    f.set_u32(kAttrs + 0x0C, 9);
    f.set_u32(kAttrs + 0x18, 7);
    // The fraction is deliberate: the lunge entry stores its count as an integer, and 30.9 has to
    // become 30, not 31.
    f.set_f32(kAttrs + 0x1C, 30.9f);
    f.set_f32(kAttrs + 0x20, 50.5f);
    f.set_f32(kAttrs + 0x24, 12.0f);
    f.set_f32(kAttrs + 0x28, 20.0f);
    f.set_f32(kAttrs + 0x2C, 40.0f);
    f.set_f32(kAttrs + 0x30, 2.5f);
    f.set_f32(kAttrs + 0x34, 3.5f);
    f.set_f32(kAttrs + 0x38, 4.0f);
    // These three bytes have the top bit set. Read as signed they are -127, -2 and -123, so a
    // missing sign extension gives other numbers.
    f.set_u8(kAttrs + 0x3C, 0x81);
    f.set_u8(kAttrs + 0x3D, 0xFE);
    f.set_u8(kAttrs + 0x3E, 0x85);
    f.set_f32(kItem + item::facing, 1.0f);
    f.set_f32(kItem + item::pos, 100.0f);
    f.set_f32(kItem + item::pos + 4, 50.0f);
    f.set_u32(0x804D6D40, kWalkerData);
    f.set_f32(kWalkerData + 8, 0.25f);
  }

  // The order matters. The answers are cleared before the stubs and prep, so nothing leaks from
  // the case before. prep comes after set_up and can override it, and the call log is cleared
  // last, so that only the function's own calls are compared.
  void run(const Case& c) {
    SCOPED_TRACE(c.name);
    testing::PortFixture f;
    answer.clear();
    answer_f1.clear();
    set_up(f, c.function);
    u32 at = c.function;
    for (const u32 callee : c.code) {
      // A PowerPC bl holds a distance relative to its own address, so each word is built for the
      // place it is stored at. Words are four bytes apart: the third callee of a function at
      // 0x802D9DDC goes to 0x802D9DE4.
      f.set_u32(at, bl_word(at, callee));
      at += 4;
    }
    if (c.prep) c.prep(f);
    f.clear_calls();
    // r3 is loaded from the case after prep has run. A prep can pass r4 and r5, but the first
    // argument comes from the case's r3 field.
    f.cpu().regs.gpr[3] = c.r3;
    f.call(c.function);
    const u32 r3 = f.cpu().regs.gpr[3];
    EXPECT_EQ(item_smoke::call_targets(f), c.want);
    if (c.result != ~0u) {
      EXPECT_EQ(r3, c.result);
    }
    // The stack pointer has to be back where it started, which catches a frame that is opened and
    // not closed on some path.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    if (c.check) c.check(f);
  }
};

TEST_F(Wembel, SearchFindsTheNearestOpponentInsideItsBox) {
  // The fighter is put at (90, 50), ten to the left of the item and level with it. The stub made
  // in prep takes the place of the plain one because the position goes to memory through r4 and
  // not into r3. The fighter found has to be left at 0xE24 for the states that follow.
  run({"found left",
       kSearch,
       {kNearest, kCaught, kGetPos},
       [this](testing::PortFixture& f) {
         answer[kNearest] = kFighter;
         f.stub(kGetPos, [](rt::Cpu& c) {
           rt::write32(c, c.regs.gpr[4], 0x42B40000);      // 90.0
           rt::write32(c, c.regs.gpr[4] + 4, 0x42480000);  // 50.0
         });
       },
       {kNearest, kCaught, kGetPos},
       0xFFFFFFFF,
       [](testing::PortFixture& f) { EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE24), kFighter); }});
  // With no nearest fighter the search ends after one call, without asking for a position.
  run({"none", kSearch, {kNearest}, nullptr, {kNearest}, 0});
}

TEST_F(Wembel, SetupAndDamage) {
  // A first draw of 0 selects the floor, so the fall entry is called and the rise entry is not.
  // The second draw of 0 is added to the lower bound 3, which gives a timer of 3. The word at
  // 0xDF8 holds 50.0, the height from before the 40 is taken off, so it has to be saved first.
  run({"setup on a floor",
       0x802D9BA8,
       {kBaseStart, kMoreFighters, kUpright, kHurt542C, k5270, kCopyHurt, kRandi, kRandi, kRiseEntry, kFallEntry},
       [this](testing::PortFixture&) {
         answer_f1[kMoreFighters] = -1.0f;
         answer[kRandi] = 0;
       },
       {kBaseStart, kMoreFighters, kUpright, kHurt542C, k5270, kCopyHurt, kRandi, kRandi, kFallEntry},
       ~0u,
       [](testing::PortFixture& f) {
         EXPECT_EQ(f32_bits(f, kItem + item::facing), 0xBF800000u);
         EXPECT_EQ(f32_bits(f, kItem + item::pos + 4), 0x41200000u);  // 50 - 40
         EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE20), 3u);
         EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDF8), 0x42480000u);
       }});
  // 10 damage against a threshold of 10 is not over it, so the item recoils and the defeat
  // services are left alone.
  run({"recoil",
       0x802D9CC4,
       {kRelease, kExtraDamage, kRecoil, kCry, k56D0, k5474, kReleaseSlot, kQuake, kRandf, kLaunched, kDefeat},
       [](testing::PortFixture& f) { f.set_u32(kItem + item::damage_total, 10); },
       {kRelease, kExtraDamage, kRecoil},
       0});
  // The extra 1.0 raises the total to 11, over the threshold of 10, and the sum is written back to
  // the item. The draw of 0.5 is above the chance of 0.25, which leads to kDefeat and not to
  // kLaunched.
  run({"defeat",
       0x802D9CC4,
       {kRelease, kExtraDamage, kRecoil, kCry, k56D0, k5474, kReleaseSlot, kQuake, kRandf, kLaunched, kDefeat},
       [this](testing::PortFixture& f) {
         f.set_u32(kItem + item::damage_total, 10);
         answer_f1[kExtraDamage] = 1.0f;
         answer_f1[kRandf] = 0.5f;
       },
       {kRelease, kExtraDamage, kCry, k56D0, k5474, kReleaseSlot, kQuake, kRandf, kDefeat},
       0,
       [](testing::PortFixture& f) { EXPECT_EQ(rt::read32(f.cpu(), kItem + item::damage_total), 11u); }});
}

TEST_F(Wembel, RestAndWait) {
  const std::vector<u32> rest{kHalt, kGround, kAlignFloor, k5270, kEnter};
  run({"rest entry", kRestEntry, rest, nullptr, rest});
  run({"rest anim", 0x802D9E38, {kAnimRuns, kEnter}, nullptr, {kAnimRuns, kEnter}, 0});
  // While the count is not zero, the physics only aligns the item. In the next case the count is
  // 0, and mode 1 selects the ceiling walk. The alignment follows on both paths.
  run({"rest phys counts",
       0x802D9E80,
       {kCeilingWalk, kFloorWalk, kAlignFloor},
       [](testing::PortFixture& f) { f.set_u32(kItem + 0xE20, 2); },
       {kAlignFloor}});
  run({"rest phys walks",
       0x802D9E80,
       {kCeilingWalk, kFloorWalk, kAlignFloor},
       [](testing::PortFixture& f) { f.set_u32(kItem + 0xE0C, 1); },
       {kCeilingWalk, kAlignFloor}});
  // Four collision callbacks behave alike. Mode 0 uses the floor step. Mode 1 uses the ceiling
  // step and then copies the resulting position and contact line out of the collision block into
  // the item, which the marks 1.0 and 77 prove.
  for (const u32 fn : {0x802D9EF4u, 0x802DA05Cu, 0x802DB2B0u, 0x802DC268u}) {
    run({"standing coll floor", fn, {kGroundOrFall, kZero}, nullptr, {kGroundOrFall, kZero}, 0});
    run({"standing coll ceiling",
         fn,
         {kCollTakesPos, kCeilingStep, kWallQuery, kZero},
         [this](testing::PortFixture& f) {
           f.set_u32(kItem + 0xE0C, 1);
           f.set_u32(kItem + item::coll + 4, 0x3F800000);
           f.set_u32(kItem + item::coll + 0x188, 77);
           answer[kCeilingStep] = 0xFFFFFFFF;
         },
         {kCollTakesPos, kCeilingStep, kWallQuery, kZero},
         0,
         [](testing::PortFixture& f) {
           EXPECT_EQ(rt::read32(f.cpu(), kItem + item::pos), 0x3F800000u);
           EXPECT_EQ(rt::read32(f.cpu(), kItem + item::contact_line), 77u);
         }});
  }
  run({"wait anim", 0x802D9F9C, {kAnimRuns, kFloorWalk}, nullptr, {kAnimRuns, kFloorWalk}, 0});
  // The count of -1 does not hold back the search, and an answer other than 0 goes straight to the
  // lunge.
  run({"wait phys searches",
       0x802D9FDC,
       {kSearch, kLunge},
       [this](testing::PortFixture& f) {
         f.set_u32(kItem + 0xE20, 0xFFFFFFFF);
         answer[kSearch] = 1;
       },
       {kSearch, kLunge}});
}

TEST_F(Wembel, Walks) {
  // Facing 1.0 and speed 1.5 give -1.5: the turn flips the direction before it sets the velocity.
  run({"turn", kTurn, {}, nullptr, {}, ~0u, [](testing::PortFixture& f) {
         EXPECT_EQ(f32_bits(f, kItem + item::vel), 0xBFC00000u);
       }});
  // Both walk entries load the search counter from the attribute word at 0x18, here 7, and the
  // walk counter with a fixed 60.
  for (const u32 fn : {kFloorWalk, kCeilingWalk})
    run({"walk entry", fn, {k56E0, kEnter}, nullptr, {k56E0, kEnter}, ~0u, [](testing::PortFixture& f) {
           EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE20), 7u);
           EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE18), 60u);
         }});
  for (const u32 fn : {0x802DA194u, 0x802DA550u})
    run({"walk anim", fn, {kAnimRuns, kEnter}, nullptr, {kAnimRuns, kEnter}, 0});
  // Both counters start at 0. The walk counter is looked at first, and the draw of 0 stops the
  // item and changes state, so neither the search nor the surface movement is reached. With both
  // counters at 3, as in the next case, there is no draw and no search.
  run({"floor walk waits",
       0x802DA1DC,
       {kRandi, kStop, kEnter, kSearch, kLunge, kRandi, kPause, kAlongSurface, kAlignFloor},
       nullptr,
       {kRandi, kStop, kEnter}});
  run({"floor walk goes on",
       0x802DA1DC,
       {kRandi, kStop, kEnter, kSearch, kLunge, kRandi, kPause, kAlongSurface, kAlignFloor},
       [](testing::PortFixture& f) {
         f.set_u32(kItem + 0xE18, 3);
         f.set_u32(kItem + 0xE20, 3);
       },
       {kAlongSurface, kAlignFloor}});
  // The last position is copied from the present one, so the item has not moved, and a count of 4
  // makes this the fifth such frame. It turns once and the count goes back to 0. The two kTurn
  // entries in the code list are two call sites, of which one is used.
  run({"floor coll stuck",
       0x802DA348,
       {kGroundTurn, kDropEntry, kWall, kTurn, kTurn, kZero},
       [this](testing::PortFixture& f) {
         answer[kGroundTurn] = 1;
         f.set_u32(kItem + 0xDF4, rt::read32(f.cpu(), kItem + item::pos));
         f.set_u32(kItem + 0xDF8, rt::read32(f.cpu(), kItem + item::pos + 4));
         f.set_u32(kItem + 0xE1C, 4);
       },
       {kGroundTurn, kWall, kTurn, kZero},
       0,
       [](testing::PortFixture& f) { EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE1C), 0u); }});
  // The fighter is at (100, 40), straight below by 10 and inside the reach of 20 by 40. With no
  // horizontal distance the stored side is 1, so a tie counts as right. The drop ends the step
  // before any surface movement.
  run({"ceiling walk drops",
       0x802DA598,
       {kNearest, kGetPos, kDropEntry, kRandi, kPause, kAlongSurface, kAlignCeiling},
       [this](testing::PortFixture& f) {
         answer[kNearest] = kFighter;
         f.stub(kGetPos, [](rt::Cpu& c) {
           rt::write32(c, c.regs.gpr[4], 0x42C80000);      // 100.0
           rt::write32(c, c.regs.gpr[4] + 4, 0x42200000);  // 40.0
         });
       },
       {kNearest, kGetPos, kDropEntry},
       ~0u,
       [](testing::PortFixture& f) { EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE10), 1u); }});
  // The -1.0 is a constant that the function reads from a fixed address, so the case lays it
  // there. Multiplying 1.5 by it gives the expected -1.5. A wall reported by the first query turns
  // the item without asking kWall.
  run({"ceiling coll wall",
       0x802DA730,
       {kCollTakesPos, kCeilingStep, kWallQuery, kWall, kZero},
       [this](testing::PortFixture& f) {
         answer[kWallQuery] = 1;
         f.set_f32(0x804DD618, -1.0f);
         f.set_f32(kItem + item::vel, 1.5f);
       },
       {kCollTakesPos, kCeilingStep, kWallQuery, kZero},
       0,
       [](testing::PortFixture& f) { EXPECT_EQ(f32_bits(f, kItem + item::vel), 0xBFC00000u); }});
  // Neither wall query reports a contact here, so the function goes on to the stuck test, which
  // counts the first frame, from 0 to 1.
  run({"ceiling coll stuck count",
       0x802DA730,
       {kCollTakesPos, kCeilingStep, kWallQuery, kWall, kZero},
       [](testing::PortFixture& f) {
         f.set_f32(0x804DD61C, 0.5f);
         f.set_u32(kItem + 0xDF4, 0);
         f.set_u32(kItem + 0xDF8, 0);
       },
       {kCollTakesPos, kCeilingStep, kWallQuery, kWall, kZero},
       0,
       [](testing::PortFixture& f) { EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE1C), 1u); }});
}

TEST_F(Wembel, RiseFallDropAndLanding) {
  run({"clings", kClings, {kOnGround, kSetBox, kEnter}, nullptr, {kOnGround, kSetBox, kEnter}});
  run({"fall entry clinging",
       kFallEntry,
       {kAirborne, kSetBox, kUpright, kStop, kEnter},
       [](testing::PortFixture& f) { f.set_u32(kItem + 0xE0C, 1); },
       {kAirborne, kSetBox, kUpright, kStop, kEnter}});
  // Together with the case above this shows what depends on the mode: mode 1 calls kSetBox and
  // kUpright, while mode 2 calls kUpright alone. The drop entry also leaves the mode at 0, so the
  // item counts as being on a floor from then on.
  run({"drop entry",
       kDropEntry,
       {kRelease, kAirborne, kSetBox, kUpright, kStop, kEnter},
       [](testing::PortFixture& f) { f.set_u32(kItem + 0xE0C, 2); },
       {kRelease, kAirborne, kUpright, kStop, kEnter},
       ~0u,
       [](testing::PortFixture& f) { EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE0C), 0u); }});
  for (const u32 fn : {0x802DAAD0u, 0x802DAE0Cu, 0x802DC050u, 0x802DC114u, 0x802DC43Cu})
    run({"returns 0", fn, {}, [](testing::PortFixture& f) { f.cpu().regs.gpr[3] = 5; }, {}, 0});
  // The search is made in state 5 only, and a hit replaces gravity for that frame. In state 4, the
  // next case, gravity is applied at once.
  run({"drop phys searches",
       0x802DAAD8,
       {kSearch, kAirCatch, kFallGravity},
       [this](testing::PortFixture& f) {
         f.set_u32(kItem + item::state, 5);
         answer[kSearch] = 1;
       },
       {kSearch, kAirCatch}});
  run({"drop phys in another state",
       0x802DAAD8,
       {kSearch, kAirCatch, kFallGravity},
       [](testing::PortFixture& f) { f.set_u32(kItem + item::state, 4); },
       {kFallGravity}});
  run({"fall coll", 0x802DAB48, {kLand, kZero}, nullptr, {kLand, kZero}, 0});
  run({"drop coll", 0x802DAB84, {kLand, kZero}, nullptr, {kLand, kZero}, 0});
  run({"rise coll", 0x802DAE30, {kAnyContact, kZero}, nullptr, {kAnyContact, kZero}, 0});
  run({"land entry", kLandEntry, {kStop, kOnGround, kEnter}, nullptr, {kStop, kOnGround, kEnter}});
  // The last five calls are those of the rest entry, made directly and not through kRestEntry. A
  // change to that entry has to be made here as well.
  run({"land anim",
       0x802DAC20,
       {kAnimRuns, kGround, kHalt, kGround, kAlignFloor, k5270, kEnter},
       nullptr,
       {kAnimRuns, kGround, kHalt, kGround, kAlignFloor, k5270, kEnter},
       0});
  run({"land phys", 0x802DAC98, {kAlongSurface, kAlignFloor}, nullptr, {kAlongSurface, kAlignFloor}});
  run({"land coll", 0x802DACE4, {kGround17, kZero}, nullptr, {kGround17, kZero}, 0});
  // The ground step's answer is dropped; the second call's is passed on.
  run({"land coll, the two answers apart",
       0x802DACE4,
       {kGround17, kZero},
       [this](testing::PortFixture&) {
         answer[kGround17] = 1;
         answer[kZero] = 0x80000002;
       },
       {kGround17, kZero},
       0x80000002});
  // The joint's rotation word becomes 0x40490FDB, the f32 nearest to pi. With no flags set on the
  // joint, it also has to be marked as changed through kDirty.
  run({"rise entry",
       kRiseEntry,
       {kDirty, kEnter},
       [](testing::PortFixture& f) { f.set_u32(kJoint + 0x14, 0); },
       {kDirty, kEnter},
       ~0u,
       [](testing::PortFixture& f) {
         EXPECT_EQ(rt::read32(f.cpu(), kJoint + 0x24), 0x40490FDBu);
         EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCE) & 1, 1);
       }});
  // Gravity is added here, not taken away: 1.0 plus 0.125 is 1.125, or 0x3F900000.
  run({"rise phys",
       0x802DAE14,
       {},
       [](testing::PortFixture& f) { f.set_f32(kItem + item::vel + 4, 1.0f); },
       {},
       ~0u,
       [](testing::PortFixture& f) { EXPECT_EQ(f32_bits(f, kItem + item::vel + 4), 0x3F900000u); }});
  run({"pause entry", kPause, {kStop, kEnter}, nullptr, {kStop, kEnter}});
  // The code list has two pairs of k56E0 and kEnter, one for each surface. Mode 0 uses one of
  // them.
  run({"pause anim",
       0x802DAEA8,
       {kAnimRuns, kMoreFighters, k56E0, kEnter, k56E0, kEnter},
       nullptr,
       {kAnimRuns, kMoreFighters, k56E0, kEnter},
       0});
  for (const u32 fn : {0x802DAFC8u, 0x802DB70Cu, 0x802DB868u, 0x802DBD3Cu, 0x802DBE50u, 0x802DBF2Cu, 0x802DC3B8u})
    run({"empty", fn, {}, nullptr, {}, ~0u});
  run({"pause coll floor",
       0x802DAFCC,
       {kGroundOrFall, kCollTakesPos, kCeilingStep, kWallQuery, kZero},
       nullptr,
       {kGroundOrFall, kZero},
       0});
  run({"pause coll ceiling",
       0x802DAFCC,
       {kGroundOrFall, kCollTakesPos, kCeilingStep, kWallQuery, kZero},
       [](testing::PortFixture& f) { f.set_u32(kItem + 0xE0C, 1); },
       {kCollTakesPos, kCeilingStep, kWallQuery, kZero},
       0});
}

TEST_F(Wembel, LungeCatchAndHold) {
  // Side -1 gives facing -1.0 and a velocity of -3.0, which is the speed 1.5 doubled and turned to
  // the left.
  run({"lunge entry",
       kLunge,
       {kEnter},
       [](testing::PortFixture& f) { f.set_u32(kItem + 0xE10, 0xFFFFFFFF); },
       {kEnter},
       ~0u,
       [](testing::PortFixture& f) {
         EXPECT_EQ(f32_bits(f, kItem + item::facing), 0xBF800000u);
         EXPECT_EQ(f32_bits(f, kItem + item::vel), 0xC0400000u);
         EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE20), 30u);
       }});
  for (const u32 fn : {0x802DB0F0u, 0x802DB914u})
    run({"looping anim", fn, {kAnimRuns, kEnter}, nullptr, {kAnimRuns, kEnter}, 0});
  // The fighter at x 93 is 7 away and to the left, yet the side word 1 leads to kCatchRight: the
  // side chosen when the lunge began decides, not the present position. A catch also skips the
  // movement for this frame.
  run({"lunge phys catches",
       0x802DB138,
       {kHalt, kGround, kAlignFloor, k5270, kEnter, kHalt, kGround, kAlignFloor, k5270, kEnter, kGetPos, k5258,
        kCatchRight, kCatchLeft, kAlongSurface, kAlignCeiling},
       [](testing::PortFixture& f) {
         f.set_u32(kItem + 0xE20, 1);
         f.set_u32(kItem + 0xE24, kFighter);
         f.set_u32(kItem + 0xE10, 1);
         f.stub(kGetPos, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], 0x42BA0000); });  // 93.0
       },
       {kGetPos, k5258, kCatchRight}});
  run({"air catch",
       kAirCatch,
       {kSound, k5258, kEnter, kEnter, kOpenWindow},
       [](testing::PortFixture& f) { f.set_u32(kItem + 0xE10, 1); },
       {kSound, k5258, kEnter, kOpenWindow}});
  // When the animation ends with a fighter recorded at 0xE24, the three catches go on to the hold.
  // The calls after kHoldEntry in the code list belong to the path without a fighter, which
  // returns to rest.
  for (const u32 fn : {0x802DB464u, 0x802DB670u, 0x802DB7CCu})
    run({"catch end holds",
         fn,
         {kAnimRuns, kGround, kHoldEntry, kHalt, kGround, kAlignFloor, k5270, kEnter},
         [](testing::PortFixture& f) { f.set_u32(kItem + 0xE24, kFighter); },
         {kAnimRuns, kGround, kHoldEntry},
         0});
  run({"air catch phys",
       0x802DB500,
       {kFallGravity, kAlongSurface, kAlignFloor},
       [](testing::PortFixture& f) { f.set_u32(kItem + item::coll_mode, 1); },
       {kFallGravity}});
  // The air step reports a landing, so the item is put on the ground and stopped before the result
  // is passed on. The floor step in the code list belongs to the item that is already grounded.
  run({"air catch coll",
       0x802DB570,
       {kAirStep, kOnGround, kStop, kGroundOrFall, kZero},
       [this](testing::PortFixture& f) {
         f.set_u32(kItem + item::coll_mode, 1);
         answer[kAirStep] = 1;
       },
       {kAirStep, kOnGround, kStop, kZero},
       0});
  for (const u32 fn : {kCatchRight, kCatchLeft})
    run({"ground catch", fn, {kStop, kEnter, kSound, kOpenWindow}, nullptr, {kStop, kEnter, kSound, kOpenWindow}});
  for (const u32 fn : {0x802DB710u, 0x802DB86Cu, 0x802DB9B8u, 0x802DBD40u, 0x802DBE54u})
    run({"ground or drop", fn, {kGroundOrFall, kZero}, nullptr, {kGroundOrFall, kZero}, 0});
  run({"hold entry", kHoldEntry, {kStop, kSound, k5258, kEnter}, nullptr, {kStop, kSound, k5258, kEnter}});
  // The count is 0, so the fighter is hurt on this frame and the count is reloaded from the byte
  // 0xFE. As a signed byte that is -2, stored as 0xFFFFFFFE.
  run({"hold tick", 0x802DB95C, {kFtHurt}, nullptr, {kFtHurt}, ~0u, [](testing::PortFixture& f) {
         EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE20), 0xFFFFFFFEu);
       }});
}

TEST_F(Wembel, CaptureAndRelease) {
  // The detected fighter is remembered at 0xE24, and 0xFF turning into 0xFB shows that exactly one
  // flag bit, 0x04, is cleared.
  run({"captured",
       kCaptured,
       {kCloseWindow},
       [](testing::PortFixture& f) {
         f.set_u32(kItem + item::detected_fighter, kFighter);
         f.set_u8(kItem + 0xDD0, 0xFF);
       },
       {kCloseWindow},
       ~0u,
       [](testing::PortFixture& f) {
         EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE24), kFighter);
         EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDD0), 0xFB);
       }});
  run({"let go entry", 0x802DB9F4, {kStop, kRandi, kEnter, kEnter}, nullptr, {kStop, kRandi, kEnter}});
  run({"early release",
       0x802DBA68,
       {kStop, kRelease, kHalt, kGround, kAlignFloor, k5270, kEnter},
       nullptr,
       {kStop, kRelease, kHalt, kGround, kAlignFloor, k5270, kEnter}});
  // r4 and r5 are the function's further arguments, set in prep because the case carries r3 alone.
  // Afterwards both fighter words have to be 0, or a later release would let go of the same
  // fighter again.
  run({"release",
       kRelease,
       {kModelJoint, kLbJointPos, kFtRelease, kSound},
       [](testing::PortFixture& f) {
         f.set_u32(kItem + item::detected_fighter, kFighter);
         f.set_u32(kItem + 0xE24, kFighter);
         f.cpu().regs.gpr[4] = u32(-1);
         f.cpu().regs.gpr[5] = 0;
       },
       {kModelJoint, kLbJointPos, kFtRelease, kSound},
       ~0u,
       [](testing::PortFixture& f) {
         EXPECT_EQ(rt::read32(f.cpu(), kItem + item::detected_fighter), 0u);
         EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE24), 0u);
       }});
  // The animation has not returned the item to rest yet: the count moves from 4 to 5, the release
  // is called and the five rest calls stay unused.
  for (const u32 fn : {0x802DBC68u, 0x802DBD7Cu})
    run({"let go",
         fn,
         {kRelease, kHalt, kGround, kAlignFloor, k5270, kEnter},
         [](testing::PortFixture& f) { f.set_u32(kItem + 0xE20, 4); },
         {kRelease},
         0,
         [](testing::PortFixture& f) { EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE20), 5u); }});
  run({"picked up", 0x802DBE90, {kRelease, kEnter}, nullptr, {kRelease, kEnter}});
  run({"carried anim", 0x802DBED4, {kAnimRuns, kRelease, kEnter}, nullptr, {kAnimRuns, kRelease, kEnter}, 0});
}

TEST_F(Wembel, RecoilDefeatAndEvents) {
  // In mode 0 neither kSetBox nor kUpright is called. The count of 5 comes from the attribute word
  // at 0x04.
  run({"dropped",
       0x802DBF30,
       {kBaseDropped, kAirborne, kSetBox, kUpright, kStop, kEnter},
       nullptr,
       {kBaseDropped, kAirborne, kStop, kEnter},
       ~0u,
       [](testing::PortFixture& f) { EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE20), 5u); }});
  run({"thrown", 0x802DC000, {kBaseThrown, kEnter}, nullptr, {kBaseThrown, kEnter}});
  run({"thrown phys", 0x802DC058, {kFallGravity}, nullptr, {kFallGravity}});
  // The contact service's 3 has to come back as it is, not reduced to 0 or 1.
  run({"thrown coll",
       0x802DC088,
       {kThrownContact},
       [this](testing::PortFixture&) { answer[kThrownContact] = 3; },
       {kThrownContact},
       3});
  run({"recoil entry", kRecoil, {kStop, kEnter}, nullptr, {kStop, kEnter}});
  // The count is 0 and the mode is 0, so the recoil ends in the floor walk. Its entry steps are
  // made directly, which is why the walk counter of 60 is checked here and kFloorWalk is not in
  // the list.
  run({"recoil ends in a walk",
       0x802DC11C,
       {kRelease, kAirborne, kSetBox, kUpright, kStop, kEnter, k56E0, kEnter},
       nullptr,
       {k56E0, kEnter},
       ~0u,
       [](testing::PortFixture& f) { EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE18), 60u); }});
  run({"defeat entry", kDefeat, {kAirborne, kDefeatMotion, kEnter}, nullptr, {kAirborne, kDefeatMotion, kEnter}});
  run({"defeat anim", 0x802DC370, {kAnimRuns, kEnter}, nullptr, {kAnimRuns, kEnter}, 0});
  run({"defeat coll", 0x802DC3BC, {kBounces}, [this](testing::PortFixture&) { answer[kBounces] = 1; }, {kBounces}, 1});
  run({"launched entry",
       kLaunched,
       {kAirborne, kLaunch, kAirborne, kEnter},
       nullptr,
       {kAirborne, kLaunch, kAirborne, kEnter}});
  run({"launched phys", 0x802DC444, {}, nullptr, {}});
  run({"launched coll", 0x802DC460, {kZero}, nullptr, {kZero}, 0});
  run({"destroyed", 0x802DC480, {kRelease, kBaseDestroyed}, nullptr, {kRelease, kBaseDestroyed}});
  // r3 carries mode 1, the last field of the case, and r4 points to the spawn position. The object
  // that the creation service answers has to come back as the result. nullptr stands for the
  // unused check, so that the r3 field after it can be given.
  run({"spawn on a ceiling",
       0x802DC4BC,
       {kSpawn, kAirborne, kDirty, kEnter, kRelease, kAirborne, kSetBox, kUpright, kStop, kEnter},
       [this](testing::PortFixture& f) {
         answer[kSpawn] = kGObj;
         f.cpu().regs.gpr[4] = kItem + item::pos;
         f.set_u32(kJoint + 0x14, 0);
       },
       {kSpawn, kAirborne, kDirty, kEnter},
       kGObj,
       nullptr,
       1});
}

}  // namespace
}  // namespace item_wembel_states_smoke_test
}  // namespace korv::game::item_wembel_states_smoke_test
