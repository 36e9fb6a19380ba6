// Every registered function of the pobbin reached once on the port fixture
// with plausible state: the calls it makes in order (the unit's own entries
// stood in for), the arguments of the main ones, its result and its main
// stores.
#include <gtest/gtest.h>

#include <bit>
#include <deque>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_pobbin_states_smoke_test {
namespace item_pobbin_states_smoke_test {
namespace {

// Made-up guest addresses, one block per structure and 0x10000 apart, so writes to one structure
// do not run into the next. kGObj is the default first argument, and kItem is where the checks
// look for the item's fields.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kParams = 0x80630000;
constexpr u32 kCommon = 0x80640000, kJoint = 0x80650000, kJointTable = 0x80660000, kCarried = 0x80670000;
constexpr u32 kCreator = 0x80680000, kOut = 0x80690000;

// Services.
constexpr u32 kLbJointPos = 0x8000B1CC, kGroundScale = 0x801C0498, kEnter = 0x80268E5C, kDestroy = 0x8026A8EC,
              kForget = 0x8026B894, kFloorOrFall = 0x8026D62C, kGroundOrFall = 0x8026D6F4, kAirStep = 0x8026DA08,
              kStageStep = 0x8026DAA8, kLand = 0x8026E414, kFallGravity = 0x80272860, kRunning = 0x80272C6C,
              kHurt542C = 0x8027542C, kHitboxesOff = 0x802756D0, kHitboxesOn = 0x802756E0, kSetBox = 0x80275D5C,
              kAirborne = 0x802762BC, kSpawn = 0x8027B5B0, kBaseStart = 0x8027B730, kSetFlags = 0x80371D9C,
              kClearFlags = 0x80371F9C, kDirty = 0x803732E8, kRandf = 0x80380528, kRandi = 0x80380580,
              kAssert = 0x80388220;
// The unit's own functions the cases call or stand in for.
constexpr u32 kMeasure = 0x802EB5C8, kDmgReceived = 0x802EB684, kDmgDealt = 0x802EB6A8, kPlace = 0x802EB6DC,
              kAnim0 = 0x802EB808, kPhys0 = 0x802EB810, kColl0 = 0x802EB84C, kShow = 0x802EB870, kAnim1 = 0x802EB994,
              kPhys1 = 0x802EB99C, kColl1 = 0x802EB9D4, kFloat = 0x802EBA00, kAnim2 = 0x802EBAF0, kPhys2 = 0x802EBB38,
              kColl2 = 0x802EBCD0, kDip = 0x802EBD14, kAnim3 = 0x802EBDC8, kPhys3 = 0x802EBDD0, kColl3 = 0x802EBE30,
              kHold = 0x802EBE5C, kAnim4 = 0x802EBF00, kPhys4 = 0x802EBF08, kColl4 = 0x802EBF80, kRiseBack = 0x802EBFAC,
              kAnim5 = 0x802EC0FC, kPhys5 = 0x802EC104, kColl5 = 0x802EC168, kHit = 0x802EC18C, kHitting = 0x802EC1F4,
              kAnim7 = 0x802EC25C, kPhys7 = 0x802EC2E4, kColl7 = 0x802EC2E8, kFall = 0x802EC35C, kAnim8 = 0x802EC390,
              kPhys8 = 0x802EC398, kColl8 = 0x802EC3C8, kLanded = 0x802EC3F4, kAnim9 = 0x802EC460, kPhys9 = 0x802EC4A0,
              kColl9 = 0x802EC4A4, kRest = 0x802EC4D0, kAnim10 = 0x802EC55C, kPhys10 = 0x802EC5D4, kColl10 = 0x802EC5D8,
              kGetUp = 0x802EC604, kAnim11 = 0x802EC62C, kPhys11 = 0x802EC66C, kColl11 = 0x802EC670, kRise = 0x802EC69C,
              kAnim12 = 0x802EC7A0, kPhys12 = 0x802EC7A8, kColl12 = 0x802EC80C, kRemove = 0x802EC830,
              kRelease = 0x802EC850, kSideways = 0x802EC870, kBox = 0x802EC9E8, kCreate = 0x802ECA70,
              kCountdown = 0x802ECC8C, kDipSpeed = 0x802ECC98, kReport = 0x802ECCA4;

// Outside functions that get a stub in each case. A call to one of them is recorded, so a service
// call a case does not list in its expected order makes that case fail.
constexpr u32 kServices[] = {
    kLbJointPos, kGroundScale, kEnter,      kDestroy,  kForget,      kFloorOrFall, kGroundOrFall, kAirStep,  kStageStep,
    kLand,       kFallGravity, kRunning,    kHurt542C, kHitboxesOff, kHitboxesOn,  kSetBox,       kAirborne, kSpawn,
    kBaseStart,  kSetFlags,    kClearFlags, kDirty,    kRandf,       kRandi,       kAssert};
// The unit's own entries that are stubbed unless they are the function under test. A case then
// sees only that the transition was asked for, with its arguments, and not the stores the called
// entry would have made.
constexpr u32 kStoodIn[] = {kPlace,  kShow, kFloat, kHold, kHit,      kHitting, kFall,
                            kLanded, kRest, kGetUp, kRise, kSideways, kBox};

// Pobbin variables and parameters the cases set and read.
constexpr u32 kCount = 0xDF4, kMoveFrames = 0xDF8, kBobFrames = 0xE00, kHeldState = 0xE04, kSideAccel = 0xE08,
              kRiseAccel = 0xE0C, kBobPause = 0xE10, kSavedBob = 0xE14, kHeldHeight = 0xE20, kCarry = 0xE24,
              kDipSpeedVar = 0xE28, kHomeX = 0xE2C, kCruise = 0xE30, kCreatorVar = 0xE38, kSpawnBox = 0xE3C;

// One row of a test: which entry to run, how to prepare memory and registers, and what must be
// seen afterwards. Case holds only r3 as an argument, so a function with more inputs gets them
// from prep through r4, r5 or f1.
struct Case {
  const char* name;
  u32 function;
  // Includes calls on branches the case does not take, so it can be longer than want. The create
  // case lists three kAssert calls here and expects none of them to be made.
  std::vector<u32> code;  // the callees of its guest code, in code order
  std::function<void(testing::PortFixture&)> prep;
  std::vector<u32> want;  // the calls made, in order
  // Because ~0 means unchecked, a real return value of 0xFFFFFFFF cannot be verified here. The
  // countdown case uses 0xFFFFFF80, which is negative as well but stays distinct from the marker.
  u32 result = ~0u;       // ~0: not checked
  std::function<void(testing::PortFixture&)> check = nullptr;
  u32 r3 = kGObj;
};

// Reinterprets the stored bits without conversion, and the checks compare with EXPECT_EQ, so an
// expected float must match exactly, down to the last bit.
f32 single(testing::PortFixture& f, u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
u32 word(testing::PortFixture& f, u32 addr) { return rt::read32(f.cpu(), addr); }

// Holds the scripted answers of the services and runs one Case at a time. The stubs read these
// members when they are called, so a prep function can still change them after set_up has
// installed the stubs.
struct Pobbin : ::testing::Test {
  // A service without an entry returns 0. Many cases lean on that: kRunning answering 0 takes the
  // branch for a finished animation, and kStageStep answering 0 means no turn.
  std::map<u32, u32> answer;  // r3 of a service
  // A service without an entry leaves f1 as it was, unlike r3, which is written in each default
  // stub.
  std::map<u32, f32> answer_f1;
  // Taken from the front, one for each call. Once the queue is empty, kRandi falls back to its
  // entry in answer, or to 0.
  std::deque<u32> draws;  // TUL_Randi's results in turn

  // Builds the common state: stubs first, then the item, its attributes and the parameter block.
  // It runs before prep, so a case can replace a stub or overwrite a field.
  void set_up(testing::PortFixture& f, u32 function) {
    f.register_unit("vantor/it/kinds/itpobbin");
    for (const u32 s : kServices)
      f.stub(s, [this, s](rt::Cpu& c) {
        c.regs.gpr[3] = answer.count(s) ? answer[s] : 0;
        if (s == kRandi && !draws.empty()) {
          c.regs.gpr[3] = draws.front();
          draws.pop_front();
        }
        // Writes both halves of the paired-single register, so the value is the same whichever
        // half the caller reads.
        if (answer_f1.count(s)) c.regs.fpr[1] = {answer_f1[s], answer_f1[s]};
      });
    // The function under test must keep its real body. If it were stubbed along with the others,
    // the case would run the stub and prove nothing.
    for (const u32 s : kStoodIn)
      if (s != function) f.stub(s);
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kParams);
    f.set_u32(kItem + item::attrs, kCommon);
    f.set_f32(kCommon + item_attrs::gravity, 0.125f);
    f.set_f32(kCommon + item_attrs::fall_speed_limit, 3.0f);
    // The parameter block from which many expected numbers follow, so changing an entry means
    // working out the cases again. For example, 140.5 - 100.0 cut to a whole number is the bound
    // 40 that kPlace draws with, and the 11 at 0x40 is the count kHold stores.
    f.set_u32(kParams + 0x04, 30);
    f.set_u32(kParams + 0x08, 10);
    f.set_f32(kParams + 0x0C, 100.0f);
    f.set_f32(kParams + 0x10, 140.5f);
    f.set_f32(kParams + 0x14, 250.0f);
    f.set_f32(kParams + 0x18, 2.5f);
    f.set_f32(kParams + 0x1C, 30.0f);
    f.set_f32(kParams + 0x20, 50.0f);
    f.set_f32(kParams + 0x24, 8.0f);
    f.set_u32(kParams + 0x28, 4);
    f.set_u32(kParams + 0x2C, 6);
    f.set_u32(kParams + 0x30, 9);
    f.set_f32(kParams + 0x34, 1.0f);
    f.set_f32(kParams + 0x38, 3.0f);
    f.set_u32(kParams + 0x3C, 7);
    f.set_u32(kParams + 0x40, 11);
    f.set_f32(kParams + 0x44, 8.0f);
    f.set_f32(kParams + 0x48, 1.5f);
    f.set_f32(kParams + 0x4C, 2.0f);
    f.set_f32(kParams + 0x50, 2.0f);
    f.set_u8(kParams + 0x54, 0xFE);  // -2
    f.set_u8(kParams + 0x55, 0x03);
    f.set_f32(kItem + item::facing, 1.0f);
    // The item starts at x 50, y 50. The height cases depend on this: a cruise height of 57 is
    // already above it, and a held height of 60 leaves it ten units too low.
    f.set_f32(kItem + item::pos, 50.0f);
    f.set_f32(kItem + item::pos + 4, 50.0f);
  }

  // Runs one case on a fresh fixture, so guest memory does not carry over from one case to the
  // next. The order matters: common state, planted calls, the case's own prep, then the run and
  // the checks.
  void run(const Case& c) {
    SCOPED_TRACE(c.name);
    testing::PortFixture f;
    // The test object outlives a single case, since one TEST_F runs many of them. Without these
    // three clears, an answer or an unused draw would leak into the next case.
    answer.clear();
    answer_f1.clear();
    draws.clear();
    set_up(f, c.function);
    plant_calls(f, c.function, c.code);
    if (c.prep) c.prep(f);
    // Drops whatever was recorded during preparation, so the comparison below covers only calls
    // made by the function under test.
    f.clear_calls();
    const u32 r3 = item_smoke::run(f, c.function, c.r3);
    EXPECT_EQ(item_smoke::call_targets(f), c.want);
    if (c.result != ~0u) {
      EXPECT_EQ(r3, c.result);
    }
    // The stack pointer must be back at the top after the call, which shows that the function
    // released any stack frame it opened.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    if (c.check) c.check(f);
  }
};

// Compares the integer arguments of the nth call to target, counted from zero, starting at r3. A
// missing call ends only this helper: the failure is recorded and the caller's later checks still
// run.
void expect_call(testing::PortFixture& f, u32 target, std::vector<u32> args, u32 nth = 0) {
  const auto calls = f.calls_to(target);
  ASSERT_GT(calls.size(), nth);
  for (u32 i = 0; i < args.size(); ++i) EXPECT_EQ(calls[nth].arg(3 + i), args[i]) << "r" << 3 + i;
}

TEST_F(Pobbin, CreationAndPlacement) {
  run({"create",
       kCreate,
       {kSpawn, kGroundScale, kAssert, kDirty, kAssert, kDirty, kAssert, kDirty, kPlace},
       [this](testing::PortFixture& f) {
         // The spawn stub is replaced so it can look at the block passed in r4 during the call.
         // That block is in the caller's stack frame, as the check of sp + 0x14 shows. Returning
         // kGObj leads the creation code to the prepared item.
         answer_f1[kGroundScale] = 1.25f;
         f.stub(kSpawn, [](rt::Cpu& c) {
           EXPECT_EQ(rt::read32(c, c.regs.gpr[4] + 4), 0x43480000u);  // 200.0
           c.regs.gpr[3] = kGObj;
         });
       },
       {kSpawn, kGroundScale, kDirty, kDirty, kDirty, kPlace},
       kGObj,
       [](testing::PortFixture& f) {
         const auto spawn = f.calls_to(kSpawn)[0];
         EXPECT_EQ(spawn.arg(3), 221u);
         EXPECT_EQ(spawn.arg(4), spawn.sp + 0x14);
         EXPECT_EQ(spawn.arg(7), 1u);
         EXPECT_EQ(single(f, kItem + item::scale), 1.25f);
         EXPECT_EQ(single(f, kJoint + 0x34), 1.25f);
         EXPECT_EQ(word(f, kItem + 0x3C0), 5u);
         EXPECT_EQ(single(f, kItem + item::facing), 0.0f);
         EXPECT_EQ(word(f, kItem + kCreatorVar), kCreator);
         expect_call(f, kPlace, {kGObj});
       },
       kCreator});
  // With no answer set, kSpawn returns 0. The creation must then stop at once and return 0 itself,
  // without asking for the ground scale.
  run({"create fails", kCreate, {kSpawn, kGroundScale}, nullptr, {kSpawn}, 0});
  run({"measure",
       kMeasure,
       {kBaseStart, kHurt542C, kLbJointPos, kPlace},
       [](testing::PortFixture& f) {
         // The joint to measure is found through the table entry at 0x2C. The stub puts it at
         // height 80, and the item is at 50, so the stored carry offset is 80 - 50 = 30.
         f.set_u32(kItem + item::joint_table, kJointTable);
         f.set_u32(kJointTable + 0x2C, kCarried);
         f.set_u8(kItem + 0xDCA, 0xFF);
         f.set_u8(kItem + 0xDCC, 0xFF);
         f.set_f32(kItem + 0xC1C, 7.5f);
         f.stub(kLbJointPos, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[5] + 4, 0x42A00000); });  // 80.0
       },
       {kBaseStart, kHurt542C, kLbJointPos, kPlace},
       ~0u,
       [](testing::PortFixture& f) {
         expect_call(f, kLbJointPos, {kCarried, 0});
         EXPECT_EQ(single(f, kItem + kCarry), 30.0f);
         // Starting from 0xFF shows exactly which bits are cleared: 0x04 in the first byte and
         // 0x10 in the second, with the other bits untouched.
         EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCA), 0xFBu);
         EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCC), 0xEFu);
         EXPECT_EQ(single(f, kItem + kSpawnBox), 7.5f);
       }});
  run({"place",
       kPlace,
       {kRandi, kAirborne, kRandi, kHitboxesOff, kSetFlags, kEnter, kBox},
       [this](testing::PortFixture&) {
         // The first draw sets the position and the second the wait: 100 + 7 gives x 107, and 5
         // becomes the count. Swapping the two kRandi calls in the function would swap these
         // results.
         draws = {7, 5};
       },
       {kRandi, kAirborne, kRandi, kHitboxesOff, kSetFlags, kEnter, kBox},
       ~0u,
       [](testing::PortFixture& f) {
         expect_call(f, kRandi, {40}, 0);
         expect_call(f, kRandi, {20}, 1);
         expect_call(f, kAirborne, {kItem});
         // The same flag 0x10 on the same joint is cleared again by kShow and kFloat, so the item
         // does not keep it once it leaves the wait.
         expect_call(f, kSetFlags, {kJoint, 0x10});
         expect_call(f, kEnter, {kGObj, 0, 2});
         EXPECT_EQ(single(f, kItem + item::pos), 107.0f);
         EXPECT_EQ(single(f, kItem + item::pos + 4), 250.0f);
         EXPECT_EQ(single(f, kItem + item::pos + 8), 2.0f);
         EXPECT_EQ(word(f, kItem + kCount), 5u);
       }});
}

TEST_F(Pobbin, HiddenDescendingAndFloating) {
  run({"anim 0", kAnim0, {}, nullptr, {}, 0});
  // No count is planted, so the wait is over on the first call and kShow follows. The next case
  // plants 5 and expects a step down to 4 with no transition.
  run({"wait ends", kPhys0, {kShow}, nullptr, {kShow}});
  run({"wait counts",
       kPhys0,
       {kShow},
       [](testing::PortFixture& f) { f.set_u32(kItem + kCount, 5); },
       {},
       ~0u,
       [](testing::PortFixture& f) { EXPECT_EQ(word(f, kItem + kCount), 4u); }});
  run({"coll 0", kColl0, {kAirStep}, nullptr, {kAirStep}, 0});
  run({"show",
       kShow,
       {kRandi, kClearFlags, kEnter, kBox},
       [this](testing::PortFixture&) { draws = {7}; },
       {kRandi, kClearFlags, kEnter, kBox},
       ~0u,
       [](testing::PortFixture& f) {
         expect_call(f, kRandi, {20});
         expect_call(f, kClearFlags, {kJoint, 0x10});
         expect_call(f, kEnter, {kGObj, 1, 2});
         EXPECT_EQ(single(f, kItem + kHomeX), 120.0f);
         EXPECT_EQ(single(f, kItem + kCruise), 57.0f);
         EXPECT_EQ(single(f, kItem + item::vel + 4), -2.5f);
       }});
  run({"anim 1", kAnim1, {}, nullptr, {}, 0});
  // The item is at height 50, already below the cruise height 57, so the descent hands over to
  // kFloat at once.
  run({"descent ends", kPhys1, {kFloat}, [](testing::PortFixture& f) { f.set_f32(kItem + kCruise, 57.0f); }, {kFloat}});
  run({"coll 1", kColl1, {kLand}, nullptr, {kLand}, 0, [](testing::PortFixture& f) {
         expect_call(f, kLand, {kGObj, kFloat});
       }});
  run({"float",
       kFloat,
       {kHitboxesOn, kClearFlags, kEnter, kBox},
       nullptr,
       {kHitboxesOn, kClearFlags, kEnter, kBox},
       ~0u,
       [](testing::PortFixture& f) {
         expect_call(f, kEnter, {kGObj, 2, 1});
         EXPECT_EQ(single(f, kItem + kRiseAccel), 0.5f);
         EXPECT_EQ(word(f, kItem + kBobFrames), 8u);
         EXPECT_EQ(single(f, kItem + kBobPause), 2.0f);
         EXPECT_EQ(word(f, kItem + kCount), 6u);
         // Floating sets bit 0x20 of this byte, and kLanded clears the same bit, so the two
         // entries must stay in step.
         EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCB) & 0x20, 0x20);
       }});
  // kRunning reports the animation as finished, and state 2 then enters itself again. That keeps
  // the floating animation looping without changing state.
  run({"anim 2 restarts", kAnim2, {kRunning, kEnter}, nullptr, {kRunning, kEnter}, 0, [](testing::PortFixture& f) {
         expect_call(f, kEnter, {kGObj, 2, 2});
       }});
  run({"bob and a new move",
       kPhys2,
       {kRandi, kSideways},
       [](testing::PortFixture& f) {
         // Each step takes the acceleration off the vertical speed, 1.0 - 0.5 = 0.5, and uses up
         // one bob frame, 8 to 7. The move count is left unset, so a new sideways move is also due
         // in the same call.
         f.set_f32(kItem + kBobPause, 2.0f);
         f.set_u32(kItem + kBobFrames, 8);
         f.set_f32(kItem + kRiseAccel, 0.5f);
         f.set_f32(kItem + item::vel + 4, 1.0f);
       },
       {kRandi, kSideways},
       ~0u,
       [](testing::PortFixture& f) {
         expect_call(f, kRandi, {9});
         expect_call(f, kSideways, {kGObj, 0});
         EXPECT_EQ(single(f, kItem + item::vel + 4), 0.5f);
         EXPECT_EQ(word(f, kItem + kBobFrames), 7u);
       }});
  run({"contact turns",
       kColl2,
       {kStageStep, kSideways},
       [this](testing::PortFixture&) { answer[kStageStep] = 1; },
       {kStageStep, kSideways},
       0,
       [](testing::PortFixture& f) {
         expect_call(f, kSideways, {kGObj, 1});
       }});
  run({"new move",
       kSideways,
       {kRandi, kRandf},
       [this](testing::PortFixture& f) {
         f.set_f32(kItem + kHomeX, 120.0f);
         answer_f1[kRandf] = 0.5f;
         f.cpu().regs.gpr[4] = 0;
       },
       {kRandi, kRandf},
       ~0u,
       [](testing::PortFixture& f) {
         expect_call(f, kRandi, {3});
         EXPECT_EQ(single(f, kItem + item::facing), 1.0f);  // left of the range: forced
         EXPECT_EQ(single(f, kItem + item::vel), 1.0f);
         EXPECT_EQ(word(f, kItem + kMoveFrames), 7u);
         EXPECT_EQ(single(f, kItem + kSideAccel), 2.0f / 3.0f);
       }});
}

TEST_F(Pobbin, DipHoldAndRiseBack) {
  run({"dip",
       kDip,
       {kEnter},
       [](testing::PortFixture& f) {
         // The dip has to remember what it interrupts. The state and the bob frames are integers
         // but are saved as floats, 2 as 2.0 and 5 as 5.0, and the saved bob frames are turned
         // back into an integer when the float resumes.
         f.set_u32(kItem + item::state, 2);
         f.set_u32(kItem + kBobFrames, 5);
         f.set_f32(kItem + kDipSpeedVar, 4.0f);
       },
       {kEnter},
       ~0u,
       [](testing::PortFixture& f) {
         expect_call(f, kEnter, {kGObj, 3, 2});
         EXPECT_EQ(single(f, kItem + kHeldState), 2.0f);
         EXPECT_EQ(single(f, kItem + kSavedBob), 5.0f);
         // The stored dip speed is applied downwards. With an acceleration of 0.4, a speed of 4.0
         // is used up in ten frames.
         EXPECT_EQ(single(f, kItem + item::vel + 4), -4.0f);
         EXPECT_EQ(single(f, kItem + kRiseAccel), 0.4f);
         EXPECT_EQ(word(f, kItem + kCount), 19u);
         EXPECT_EQ(single(f, kItem + kHeldHeight), 50.0f);
       }});
  run({"anim 3", kAnim3, {}, nullptr, {}, 0});
  run({"dip ends",
       kPhys3,
       {kHold},
       [](testing::PortFixture& f) { f.set_f32(kItem + kHeldHeight, 60.0f); },
       {kHold},
       ~0u,
       [](testing::PortFixture& f) { EXPECT_EQ(single(f, kItem + item::pos + 4), 60.0f); }});
  run({"coll 3", kColl3, {kLand}, nullptr, {kLand}, 0, [](testing::PortFixture& f) {
         expect_call(f, kLand, {kGObj, kHit});
       }});
  run({"hold", kHold, {kEnter}, nullptr, {kEnter}, ~0u, [](testing::PortFixture& f) {
         expect_call(f, kEnter, {kGObj, 4, 2});
         EXPECT_EQ(word(f, kItem + kCount), 11u);
       }});
  run({"anim 4", kAnim4, {}, nullptr, {}, 0});
  // The item is at 50, ten units under the saved height 60. That is too deep, so kHit is called,
  // and the downward speed of 1.5 comes from the parameter at 0x48.
  run({"sunk too deep",
       kPhys4,
       {kHit},
       [](testing::PortFixture& f) { f.set_f32(kItem + kHeldHeight, 60.0f); },
       {kHit},
       ~0u,
       [](testing::PortFixture& f) { EXPECT_EQ(single(f, kItem + item::vel + 4), -1.5f); }});
  run({"coll 4", kColl4, {kLand}, nullptr, {kLand}, 0, [](testing::PortFixture& f) {
         expect_call(f, kLand, {kGObj, kHit});
       }});
  run({"rise back",
       kRiseBack,
       {kEnter, kEnter, kEnter},
       [](testing::PortFixture& f) { f.set_f32(kItem + kCruise, 80.0f); },
       {kEnter},
       ~0u,
       [](testing::PortFixture& f) {
         expect_call(f, kEnter, {kGObj, 5, 1});
         EXPECT_EQ(single(f, kItem + item::vel + 4), 2.0f);
         EXPECT_EQ(word(f, kItem + kBobFrames), 30u);
         EXPECT_EQ(single(f, kItem + kRiseAccel), -4.0f / 62.0f);
       }});
  // Only one unit remains to the cruise height and the held state is 2, so state 2 is entered
  // directly instead of state 5. The bob frames come back from the saved 3.0, which lets the bob
  // carry on from where the dip broke it off.
  run({"back to the float",
       kRiseBack,
       {kEnter, kEnter, kEnter},
       [](testing::PortFixture& f) {
         f.set_f32(kItem + kCruise, 51.0f);
         f.set_f32(kItem + kHeldState, 2.0f);
         f.set_f32(kItem + kSavedBob, 3.0f);
       },
       {kEnter},
       ~0u,
       [](testing::PortFixture& f) {
         expect_call(f, kEnter, {kGObj, 2, 1});
         EXPECT_EQ(word(f, kItem + kBobFrames), 3u);
         EXPECT_EQ(word(f, kItem + kCount), 6u);
       }});
  run({"anim 5", kAnim5, {}, nullptr, {}, 0});
  run({"rise stops", kPhys5, {kFloat}, nullptr, {kFloat}});
  run({"coll 5", kColl5, {kStageStep}, nullptr, {kStageStep}, 0});
}

TEST_F(Pobbin, DiveRestAndRise) {
  run({"dmg received", kDmgReceived, {kHit}, nullptr, {kHit}, 0});
  run({"dmg dealt", kDmgDealt, {kHitting}, nullptr, {kHitting}, 0});
  // Once the item is in state 7, dealing damage again must not start that state over, so no call
  // is expected.
  run({"dmg dealt in state 7",
       kDmgDealt,
       {kHitting},
       [](testing::PortFixture& f) { f.set_u32(kItem + item::state, 7); },
       {},
       0});
  // Both entries have the same shape and differ only in the state they enter and the count they
  // leave. The bindings are copied into plain variables for the check to capture, since compilers
  // differ on capturing structured bindings in a lambda.
  for (const auto& [entry, entered, left] : {std::tuple{kHit, 6u, 3u}, std::tuple{kHitting, 7u, 0u}}) {
    const u32 state = entered, count = left;
    run({"hit entry",
         entry,
         {kHitboxesOff, kEnter, kBox},
         [](testing::PortFixture& f) { f.set_u32(kItem + kCount, 99); },
         {kHitboxesOff, kEnter, kBox},
         ~0u,
         [state, count](testing::PortFixture& f) {
           expect_call(f, kEnter, {kGObj, state, 0x12});
           EXPECT_EQ(word(f, kItem + kCount), count);
         }});
  }
  // States 6 and 7 share this animation function. In one call it enters 7, finds the animation
  // finished, takes the unset count below zero to -1 and calls kFall.
  run({"state 6 moves on",
       kAnim7,
       {kEnter, kRunning, kFall},
       [](testing::PortFixture& f) { f.set_u32(kItem + item::state, 6); },
       {kEnter, kRunning, kFall},
       0,
       [](testing::PortFixture& f) {
         expect_call(f, kEnter, {kGObj, 7, 1});
         EXPECT_EQ(word(f, kItem + kCount), 0xFFFFFFFFu);
       }});
  run({"phys 7", kPhys7, {}, nullptr, {}});
  // A count of -1 makes the collision step call kLanded first. The ground check still follows in
  // the same call, with kFall as its callback for lost ground.
  run({"on the ground",
       kColl7,
       {kLanded, kGroundOrFall},
       [](testing::PortFixture& f) { f.set_u32(kItem + kCount, 0xFFFFFFFF); },
       {kLanded, kGroundOrFall},
       0,
       [](testing::PortFixture& f) {
         expect_call(f, kGroundOrFall, {kGObj, kFall});
       }});
  run({"fall", kFall, {kEnter}, nullptr, {kEnter}, ~0u, [](testing::PortFixture& f) {
         expect_call(f, kEnter, {kGObj, 8, 2});
         EXPECT_EQ(single(f, kItem + item::pos + 8), -10.0f);
       }});
  run({"anim 8", kAnim8, {}, nullptr, {}, 0});
  run({"phys 8", kPhys8, {kFallGravity}, nullptr, {kFallGravity}, ~0u, [](testing::PortFixture& f) {
         EXPECT_EQ(f.calls_to(kFallGravity)[0].farg(1), 0.125);
         EXPECT_EQ(f.calls_to(kFallGravity)[0].farg(2), 3.0);
       }});
  run({"coll 8", kColl8, {kLand}, nullptr, {kLand}, 0, [](testing::PortFixture& f) {
         expect_call(f, kLand, {kGObj, kLanded});
       }});
  run({"landed",
       kLanded,
       {kEnter, kBox},
       [](testing::PortFixture& f) {
         // All bits are set beforehand so that 0xDF proves only 0x20 was cleared.
         f.set_u8(kItem + 0xDCB, 0xFF);
         f.set_f32(kItem + 0x74, 3.0f);
       },
       {kEnter, kBox},
       ~0u,
       [](testing::PortFixture& f) {
         expect_call(f, kEnter, {kGObj, 9, 2});
         EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCB), 0xDFu);
         EXPECT_EQ(single(f, kItem + 0x74), 0.0f);
       }});
  run({"anim 9", kAnim9, {kRunning, kRest}, nullptr, {kRunning, kRest}, 0});
  // The physics functions of states 9 to 11 make no calls at all, while their collision functions,
  // in the loop below, share one ground check that falls back to kFall.
  for (const u32 fn : {kPhys9, kPhys10, kPhys11}) run({"still", fn, {}, nullptr, {}});
  for (const u32 fn : {kColl9, kColl10, kColl11})
    run({"ground or fall", fn, {kFloorOrFall}, nullptr, {kFloorOrFall}, 0, [](testing::PortFixture& f) {
           expect_call(f, kFloorOrFall, {kGObj, kFall});
         }});
  run({"rest",
       kRest,
       {kRandi, kEnter},
       [this](testing::PortFixture&) { draws = {1}; },
       {kRandi, kEnter},
       ~0u,
       [](testing::PortFixture& f) {
         expect_call(f, kRandi, {5});
         expect_call(f, kEnter, {kGObj, 10, 2});
         EXPECT_EQ(word(f, kItem + kCount), 0xFFFFFFFFu);  // 1 + -2
       }});
  run({"rest cycle",
       kAnim10,
       {kRunning, kEnter, kGetUp},
       [](testing::PortFixture& f) { f.set_u32(kItem + kCount, 2); },
       {kRunning, kEnter},
       0,
       [](testing::PortFixture& f) {
         expect_call(f, kEnter, {kGObj, 10, 2});
       }});
  run({"get up", kGetUp, {kEnter}, nullptr, {kEnter}, ~0u, [](testing::PortFixture& f) {
         expect_call(f, kEnter, {kGObj, 11, 2});
       }});
  run({"anim 11", kAnim11, {kRunning, kRise}, nullptr, {kRunning, kRise}, 0});
  run({"rise",
       kRise,
       {kAirborne, kHitboxesOn, kEnter, kBox},
       [](testing::PortFixture& f) { f.set_f32(kItem + kCruise, 55.0f); },
       {kAirborne, kHitboxesOn, kEnter, kBox},
       ~0u,
       [](testing::PortFixture& f) {
         expect_call(f, kAirborne, {kItem});
         expect_call(f, kEnter, {kGObj, 12, 1});
         // The cruise height is raised from 55 to 75, leaving 25 units to climb from 50. At a
         // speed of 2 that takes 2 * 25 / 2 = 25 frames, with an acceleration of -2 / 26, the same
         // rule as in kRiseBack.
         EXPECT_EQ(single(f, kItem + kCruise), 75.0f);
         EXPECT_EQ(word(f, kItem + kBobFrames), 25u);
         EXPECT_EQ(single(f, kItem + kRiseAccel), -4.0f / 52.0f);
       }});
  run({"anim 12", kAnim12, {}, nullptr, {}, 0});
  run({"rising",
       kPhys12,
       {kFloat},
       [](testing::PortFixture& f) {
         // The acceleration is negative and is added: 1.0 - 0.25 = 0.75. The item is still moving
         // up, so kFloat is not called yet.
         f.set_f32(kItem + item::vel + 4, 1.0f);
         f.set_f32(kItem + kRiseAccel, -0.25f);
       },
       {},
       ~0u,
       [](testing::PortFixture& f) { EXPECT_EQ(single(f, kItem + item::vel + 4), 0.75f); }});
  run({"coll 12", kColl12, {kStageStep}, nullptr, {kStageStep}, 0});
}

TEST_F(Pobbin, StageInterface) {
  run({"box narrowed",
       kBox,
       {kSetBox},
       [](testing::PortFixture& f) {
         f.set_u32(kItem + item::state, 7);
         // The saved box is 10, 20, 30, 40. In state 7 the function passes 5, 20, 15, 20, with the
         // second value unchanged. The stub checks the block while the call is running, and the
         // expected call list makes sure the stub was reached.
         for (u32 i = 0; i < 4; ++i) f.set_f32(kItem + kSpawnBox + 4 * i, 10.0f * f32(i + 1));
         f.stub(kSetBox, [](rt::Cpu& c) {
           const u32 box = c.regs.gpr[4];
           EXPECT_EQ(rt::read32(c, box), 0x40A00000u);       // 5.0
           EXPECT_EQ(rt::read32(c, box + 4), 0x41A00000u);   // 20.0
           EXPECT_EQ(rt::read32(c, box + 8), 0x41700000u);   // 15.0
           EXPECT_EQ(rt::read32(c, box + 12), 0x41A00000u);  // 20.0
         });
       },
       {kSetBox}});
  run({"remove", kRemove, {kDestroy}, nullptr, {kDestroy}});
  run({"release",
       kRelease,
       {kForget},
       [](testing::PortFixture& f) { f.cpu().regs.gpr[4] = kCreator; },
       {kForget},
       ~0u,
       [](testing::PortFixture& f) {
         expect_call(f, kForget, {kGObj, kCreator});
       }});
  run({"countdown",
       kCountdown,
       {},
       [](testing::PortFixture& f) { f.set_u32(kItem + kCount, 0xFFFFFF80); },
       {},
       0xFFFFFF80});
  run({"dip speed",
       kDipSpeed,
       {},
       [](testing::PortFixture& f) {
         // The new speed arrives in f1 and is only stored. kDip later uses the same variable,
         // negated, as its downward speed.
         f.cpu().regs.fpr[1] = {3.5, 3.5};
       },
       {},
       ~0u,
       [](testing::PortFixture& f) { EXPECT_EQ(single(f, kItem + kDipSpeedVar), 3.5f); }});
  run({"report",
       kReport,
       {},
       [](testing::PortFixture& f) {
         // The reported height is the item's own plus the carry offset, 50 + 10 = 60. It goes into
         // the vector behind r5, the state goes through r4, and the item's own position must stay
         // at 50.
         f.set_f32(kItem + kCarry, 10.0f);
         f.set_u32(kItem + item::state, 5);
         f.cpu().regs.gpr[4] = kOut;
         f.cpu().regs.gpr[5] = kOut + 0x10;
       },
       {},
       ~0u,
       [](testing::PortFixture& f) {
         EXPECT_EQ(word(f, kOut), 5u);
         EXPECT_EQ(single(f, kOut + 0x14), 60.0f);
         EXPECT_EQ(single(f, kItem + item::pos + 4), 50.0f);
       }});
}

}  // namespace
}  // namespace item_pobbin_states_smoke_test
}  // namespace korv::game::item_pobbin_states_smoke_test
