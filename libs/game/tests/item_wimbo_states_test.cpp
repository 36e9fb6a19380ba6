// The Wimbo on the port fixture: the spawn from the enemy generator and the
// set-up with their flag words, facing and stores; the state entry with the
// stomp handler; the logic callbacks; the wait; the three flight modes'
// start, physics and collision with their timers; the turn and its end; the
// shedding hit with its random drift, the walking shell enemy and the hand
// over of the hit and the generator's slot; the shed joints' flicker, drift
// and end; and the held, thrown and dropped states.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_wimbo_states_test {
namespace item_wimbo_states_test {
namespace {

using item_smoke::plant;

// Guest addresses for the records the tests build. They lie at least 0x1000 apart, more than the
// highest item offset used here (0xE18), so a store meant for one record cannot land in the next.
constexpr u32 kGobj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80621000, kSpeed = 0x80622000,
              kCommon = 0x80623000, kModel = 0x80630000, kJoints = 0x80631000, kJoint18 = 0x80632000,
              kJoint11 = 0x80633000, kShellGobj = 0x80640000, kShell = 0x80641000, kPos = 0x80650000,
              kFighter = 0x80660000;
// Entry points of the Wimbo's own functions. These run for real, so when one calls another the
// call log shows the callees of the inner one. kStomp is also the value expected in the handler
// word at item + 0xD30.
constexpr u32 kSetUp = 0x802E05A0, kWaitEntry = 0x802E0678, kWaitAnim = 0x802E06B4, kWaitPhys = 0x802E06BC,
              kWaitColl = 0x802E06F8, kStart = 0x802E0734, kFlightAnim = 0x802E0974, kFlightPhys = 0x802E09BC,
              kFlightColl = 0x802E0B78, kTurn = 0x802E0D9C, kTurnAnim = 0x802E0E10, kDmgReceived = 0x802E0EE0,
              kStomp = 0x802E0F1C, kPickedUp = 0x802E0F70, kHeldAnim = 0x802E0F98, kHeldPhys = 0x802E0FE0,
              kDropped = 0x802E0FE4, kDropAnim = 0x802E1040, kDropPhys = 0x802E10A0, kDropColl = 0x802E10A4,
              kThrown = 0x802E10C8, kThrowAnim = 0x802E1128, kThrowPhys = 0x802E1170, kThrowColl = 0x802E11A0,
              kShed = 0x802E11E0, kShedAnim = 0x802E13EC, kShedPhys = 0x802E1498, kShedColl = 0x802E1578,
              kMakeShell = 0x802E15B0, kEnter = 0x802E1648, kVanish = 0x802E1694, kEvtUnk = 0x802E16D8,
              kSpawn = 0x802E16F8;
// Functions outside the unit. The fixture stubs each of them, so call lists such as those from
// targets() are built from these names.
constexpr u32 kWorldPos = 0x8000B1CC, kQuake = 0x80030E44, kCollFacing = 0x800436D8, kRumble = 0x80086D40,
              kStateChange = 0x80268E5C, kRemove = 0x8026A8EC, kSound = 0x8026AE84, kOpponentSide = 0x8026B684,
              kForget = 0x8026B894, kGroundStep = 0x8026D564, kAirStep = 0x8026DA08, kAirStepWalls = 0x8026DAA8,
              kFall = 0x80272860, kAnimRunning = 0x80272C6C, kEffect = 0x8027327C, kNoStomp = 0x80274C88,
              kStompable = 0x80274CAC, kStatus = 0x802750E8, kAfterFlags = 0x80275270, kHitboxes = 0x8027542C,
              kShedHitbox = 0x80275474, kHitState = 0x802756D0, kFlightHitbox = 0x802756E0, kAirborne = 0x802762BC,
              kWall = 0x80276308, kCreate = 0x8027B5B0, kEnemyBase = 0x8027B730, kHitLaunch = 0x8027B798,
              kFaceModel = 0x8027C56C, kStop = 0x8027CAD8, kThrowFacing = 0x8027CB3C, kDropFacing = 0x8027CBA4,
              kSlot = 0x8027CE44, kShellHit = 0x802DCE00, kShellMake = 0x802DD7F0, kHide = 0x80371D9C,
              kShow = 0x80371F9C, kAnimAll = 0x80370928, kDirty = 0x803732E8, kRandi = 0x80380580, kAssert = 0x80388220;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Comparing bit patterns tells -0.0 from 0.0, which a float comparison would treat as equal.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Fixture shared by all the tests below. The constructor links the records, fills in the
// attributes, stubs the callees and plants the call sites. A test then changes a few words or stub
// answers, calls run() and reads back memory, the recorded calls and the write log. GoogleTest
// builds a new fixture for each test, so changed stubs and answers do not leak between tests, but
// they do persist between the cases of one test.
struct Wimbo : ::testing::Test {
  Wimbo() {
    f.register_unit("vantor/it/kinds/itwimbo");
    // The pointer chain the code walks: gobj + 0x2C gives the item, item + 0xC4 the kind data, and
    // kind data + 4 the attributes. A break in this chain would make the functions read their
    // settings from the wrong place.
    f.set_u32(kGobj + 0x2C, kItem);
    f.set_u32(kGobj + 0x28, kModel);
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + 0xCC, kCommon);
    f.set_u32(kItem + 0xBBC, kJoints);
    // The joint table holds one word per joint, so offset 0x48 is entry 18 (0x48 / 4) and 0x2C is
    // entry 11. Entry 0 is the same model that hangs on the gobj.
    f.set_u32(kJoints + 0x00, kModel);
    f.set_u32(kJoints + 0x48, kJoint18);
    f.set_u32(kJoints + 0x2C, kJoint11);
    f.set_u32(kShellGobj + 0x2C, kShell);
    // The first attribute word is itself a pointer, and the flight speed is read from offset 4 of
    // the record it leads to.
    f.set_u32(kAttrs + 0x00, kSpeed);
    f.set_f32(kSpeed + 4, 4.0f);       // flight speed
    f.set_f32(kAttrs + 0x0C, 7.0f);    // hop height
    f.set_u32(kAttrs + 0x10, 3);       // hop frames
    // Width 30 and speed 4 leave a fraction both ways, 15 / 4 = 3.75 and 30 / 4 = 7.5, so the
    // frame counts 3 and 7 prove truncation. Both counts are odd, so halving them to 1 and 3 shows
    // integer division as well.
    f.set_f32(kAttrs + 0x14, 30.0f);   // patrol width
    f.set_f32(kAttrs + 0x18, 5.0f);    // patrol bob height
    f.set_u32(kAttrs + 0x1C, 7);       // patrol bob frames
    f.set_f32(kAttrs + 0x20, 4.0f);    // hover bob height
    f.set_u32(kAttrs + 0x24, 9);       // hover bob frames
    // The fraction shows that the life is cut to 30, not rounded to 31.
    f.set_f32(kAttrs + 0x28, 30.75f);  // shed life
    f.set_u32(kAttrs + 0x2C, 3);       // flicker frames
    // Base and span are both negative, so the draw bound comes out right only from their absolute
    // values: 0.5 + 2.25 = 2.75, cut to 2. A plain sum would give -2.75.
    f.set_f32(kAttrs + 0x30, -0.5f);   // drift base
    f.set_f32(kAttrs + 0x34, -2.25f);  // drift span
    f.set_f32(kAttrs + 0x38, 0.25f);   // shed gravity
    f.set_f32(kAttrs + 0x3C, 3.0f);    // shed fall limit
    // These two differ from the shed gravity and limit above, so a fall that reads the wrong pair
    // fails its test.
    f.set_f32(kCommon + 0x10, 0.125f);
    f.set_f32(kCommon + 0x14, 2.5f);
    f.set_f32(kItem + 0x2C, 1.0f);
    // The three velocity words sit in the caller's stack frame, so they are copied while the call
    // is still in progress. Clearing first leaves just the latest call's words.
    f.stub(kCreate, [this](rt::Cpu& c) {
      velocity_seen.clear();
      for (u32 i = 0; i < 3; ++i) velocity_seen.push_back(rt::read32(c, c.regs.gpr[6] + 4 * i));
      c.regs.gpr[3] = create_answer;
    });
    f.stub(kShellMake, [this](rt::Cpu& c) { c.regs.gpr[3] = shell_answer; });
    // The side comes back in a floating-point register, whose two paired halves are both set.
    f.stub(kOpponentSide, [this](rt::Cpu& c) { c.regs.fpr[1] = {opponent_side, opponent_side}; });
    // The draws alternate between the two entries and ignore the bound passed in, so a test can
    // ask for more steps than the bound allows. A test that depends on which entry comes first
    // resets randi_next to 0.
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = randi[randi_next++ % 2]; });
    f.stub(kAnimRunning, [this](rt::Cpu& c) { c.regs.gpr[3] = anim_running; });
    f.stub(kStatus, [this](rt::Cpu& c) { c.regs.gpr[3] = status; });
    f.stub(kAirStep, [this](rt::Cpu& c) { c.regs.gpr[3] = landed; });
    f.stub(kWall, [this](rt::Cpu& c) { c.regs.gpr[3] = wall; });
    f.stub(kAirStepWalls, [this](rt::Cpu& c) { c.regs.gpr[3] = contact; });
    // Writing the new state into the item lets later code in the same call see it, since several
    // functions branch on the word at 0x24.
    f.stub(kStateChange, [](rt::Cpu& c) { rt::write32(c, kItem + 0x24, c.regs.gpr[4]); });
    // The launch overwrites the facing with a value no test expects, so the shed must put the old
    // facing back for its checks to pass.
    f.stub(kHitLaunch, [](rt::Cpu& c) { rt::write32(c, kItem + 0x2C, bits(-7.0f)); });
    f.stub(kWorldPos, [](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, bits(f32(i) + 0.25f));
    });
    // The tests need just the record of these calls, so the stubs have no body.
    for (const u32 t :
         {kQuake,    kCollFacing, kRumble,    kRemove,     kSound,       kForget,     kGroundStep, kFall,
          kEffect,   kNoStomp,    kStompable, kAfterFlags, kHitboxes,    kShedHitbox, kHitState,   kFlightHitbox,
          kAirborne, kEnemyBase,  kFaceModel, kStop,       kThrowFacing, kDropFacing, kSlot,       kShellHit,
          kHide,     kShow,       kAnimAll,   kDirty,      kAssert})
      f.stub(t);
    // Each list gives the call sites of one function in code order, including sites on branches
    // that a given run may skip. The return address seen by a callee is the function's address
    // plus 4 * (index + 1), which tells two calls to the same target apart. The first kShow in
    // kShed has index 3, hence kShed + 16.
    plant(f, kSpawn, {kCreate, kFaceModel, kCollFacing, kStateChange, kAnimAll, kStop, kStateChange, kStompable});
    plant(f, kSetUp,
          {kEnemyBase, kOpponentSide, kCollFacing, kFaceModel, kHitboxes, kAfterFlags, kAirborne, kWaitEntry});
    plant(f, kWaitEntry, {kStop, kEnter});
    plant(f, kEnter, {kStateChange, kStompable});
    plant(f, kWaitPhys, {kStart});
    plant(f, kWaitColl, {kAirStep, kGroundStep});
    plant(f, kStart, {kFaceModel, kFlightHitbox, kEnter});
    plant(f, kFlightAnim, {kAnimRunning, kEnter});
    plant(f, kFlightPhys, {kStatus, kTurn, kTurn});
    // Two sites for the same turn: kFlightColl reaches it from the patrol and the hop wall cases.
    plant(f, kFlightColl, {kAirStep, kWall, kTurn, kTurn});
    plant(f, kTurn, {kEnter});
    plant(f, kTurnAnim, {kAnimRunning, kCollFacing, kFaceModel, kEnter});
    plant(f, kDmgReceived, {kVanish, kShed});
    plant(f, kStomp, {kShed, kSound, kRumble});
    plant(f, kPickedUp, {kStateChange});
    plant(f, kHeldAnim, {kAnimRunning, kStateChange});
    plant(f, kDropped, {kDropFacing, kStateChange});
    plant(f, kDropAnim, {kStop, kEnter});
    plant(f, kDropColl, {kAirStep});
    plant(f, kThrown, {kThrowFacing, kNoStomp, kStateChange});
    plant(f, kThrowAnim, {kAnimRunning, kStateChange});
    plant(f, kThrowPhys, {kFall});
    plant(f, kThrowColl, {kAirStepWalls, kVanish});
    plant(f, kShed,
          {kHitLaunch, kCollFacing, kHide, kShow, kShow, kHitState, kNoStomp, kShedHitbox, kMakeShell, kRandi, kRandi,
           kStateChange});
    plant(f, kShedAnim, {kShow, kShow, kHide, kHide});
    plant(f, kShedPhys, {kAssert, kDirty, kFall});
    plant(f, kMakeShell, {kWorldPos, kQuake, kShellMake, kShellHit});
    plant(f, kVanish, {kEffect, kSlot, kRemove});
    plant(f, kEvtUnk, {kForget});
  }
  // Calls a function with the gobj in r3 and an optional second argument in r4. The recorded calls
  // are cleared first, so f.calls() and log describe just the latest run. The stack pointer must
  // be back at the top afterwards. The result is r3, which is meaningful just for functions that
  // return a value.
  u32 run(u32 fn, u32 r4 = 0) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGobj;
    f.cpu().regs.gpr[4] = r4;
    log = f.call(fn);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    return f.cpu().regs.gpr[3];
  }
  // Lists the stores whose start address lies in the half-open range from lo to hi, as offsets
  // from lo and in the order they were made. A word store counts once, and two stores to one
  // address give two entries.
  std::vector<u32> stores_in(u32 lo, u32 hi) const {
    std::vector<u32> out;
    for (const mem::WriteLogEntry& e : log)
      if (e.addr >= lo && e.addr < hi) out.push_back(e.addr - lo);
    return out;
  }
  f32 get(u32 a) { return std::bit_cast<f32>(rt::read32(f.cpu(), a)); }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  std::vector<u32> targets() const { return item_smoke::call_targets(f); }
  // Returns the states entered during the latest run, in order. It also checks that every change
  // was made for the gobj with 2 as its third argument, so a test that passes another value there
  // has to read f.calls() directly.
  std::vector<u32> states() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls_to(kStateChange)) {
      EXPECT_EQ(c.arg(3), kGobj);
      EXPECT_EQ(c.arg(5), 2u);
      out.push_back(c.arg(4));
    }
    return out;
  }
  // Seeds the flight words before a run: mode, state, x and y velocity, then the counters at
  // 0xDF4, 0xDF8 and 0xDFC and the x and y accelerations. It leaves the facing at 0x2C alone, so
  // tests whose cases turn the enemy must reset that themselves.
  void flight(u32 mode, u32 state, f32 vx, f32 vy, u32 phase, u32 bob, u32 aux, f32 ax, f32 ay) {
    f.set_u32(kItem + 0xE14, mode);
    f.set_u32(kItem + 0x24, state);
    f.set_f32(kItem + 0x40, vx);
    f.set_f32(kItem + 0x44, vy);
    f.set_u32(kItem + 0xDF4, phase);
    f.set_u32(kItem + 0xDF8, bob);
    f.set_u32(kItem + 0xDFC, aux);
    f.set_f32(kItem + 0xE00, ax);
    f.set_f32(kItem + 0xE04, ay);
  }

  testing::PortFixture f;
  mem::WriteLog log;
  std::vector<u32> velocity_seen;
  u32 create_answer = kGobj, shell_answer = kShellGobj, anim_running = 0, status = 0, landed = 0, wall = 0, contact = 0,
      randi_next = 0;
  u32 randi[2] = {2, 0};
  f64 opponent_side = -1.0;
};

// ---------------------------------------------------------------------------
// Record, spawn and logic callbacks

TEST_F(Wimbo, SpawnTakesTheDirectionAndTheFlightMode) {
  struct Case {
    u32 mode, direction;
    f32 facing;
    u32 coll_facing;
    bool pose;
  };
  // The direction is converted as a signed integer, so 0xFFFFFFFF gives -1.0 and 0x80000000 gives
  // -2147483648.0. The collision facing is -1 for a facing of exactly -1.0 and 1 for the rest,
  // even for -2.0. The extra pose follows a signed mode below 2: 0, 1 and 0xFFFFFFFE (-2) take it,
  // while 2, 3 and 0x7FFFFFFF do not.
  const Case cases[] = {{0, 1, 1.0f, 1, true},
                        {1, 0xFFFFFFFF, -1.0f, 0xFFFFFFFF, true},
                        {2, 0xFFFFFFFF, -1.0f, 0xFFFFFFFF, false},
                        {0x7FFFFFFF, 0, 0.0f, 1, false},
                        {0xFFFFFFFE, 0xFFFFFFFE, -2.0f, 1, true},
                        {3, 0x80000000, -2147483648.0f, 1, false}};
  for (const Case& k : cases) {
    f.clear_calls();
    f.set_u32(kItem + 0xD30, 0);
    rt::Cpu& c = f.cpu();
    // Fills the velocity's place in the coming stack frame with ones, so zeros seen later cannot
    // be left over from before. The frame is 72 bytes, and the velocity starts 0x24 above its
    // bottom.
    for (u32 o = 0x24; o < 0x30; o += 4) f.set_u32(testing::kStackTop - 72 + o, 0xFFFFFFFF);
    c.regs.gpr[3] = k.mode;
    c.regs.gpr[4] = kPos;
    c.regs.gpr[5] = k.direction;
    log = f.call(kSpawn);
    const u32 sp = testing::kStackTop - 72;
    EXPECT_EQ(c.regs.gpr[3], kGobj);
    EXPECT_EQ(c.regs.gpr[1], testing::kStackTop);
    std::vector<u32> want{kCreate, kFaceModel, kCollFacing};
    // With the pose, state 0 is entered first so the model can be animated once, and state 1
    // follows in either case.
    if (k.pose) want.insert(want.end(), {kStateChange, kAnimAll});
    want.insert(want.end(), {kStop, kStateChange, kStompable});
    ASSERT_EQ(targets(), want) << k.mode;
    const auto& calls = f.calls();
    EXPECT_EQ(calls[0].arg(3), 212u);
    EXPECT_EQ(calls[0].arg(4), kPos);
    EXPECT_EQ(calls[0].arg(5), 0u);
    EXPECT_EQ(calls[0].arg(6), sp + 0x24);
    EXPECT_EQ(calls[0].arg(7), 1u);
    EXPECT_EQ(velocity_seen, (std::vector<u32>{0, 0, 0}));
    EXPECT_EQ(calls[1].arg(3), kGobj);
    EXPECT_EQ(calls[1].farg(1), f64(k.facing));
    EXPECT_EQ(calls[2].arg(3), kItem + 0x378);
    EXPECT_EQ(calls[2].arg(4), k.coll_facing) << k.mode;
    EXPECT_EQ(word(kItem + 0x2C), bits(k.facing));
    EXPECT_EQ(word(kItem + 0xE14), k.mode);
    EXPECT_EQ(states(), k.pose ? (std::vector<u32>{0, 1}) : (std::vector<u32>{1}));
    if (k.pose) {
      EXPECT_EQ(calls[4].arg(3), kModel);
    }
    EXPECT_EQ(word(kItem + 0xD30), kStomp);
    // The velocity is cleared by plain stores in the spawn's frame.
    bool zeroed = false;
    for (const mem::WriteLogEntry& e : log)
      if (e.addr >= sp + 0x24 && e.addr < sp + 0x30) zeroed = true;
    EXPECT_TRUE(zeroed);
  }
  // When creation answers null, the spawn returns null and makes no further call. The 0x55 planted
  // in the mode word must survive, which shows that nothing is stored through the missing object.
  create_answer = 0;
  f.clear_calls();
  f.cpu().regs.gpr[3] = 1;
  f.cpu().regs.gpr[4] = kPos;
  f.cpu().regs.gpr[5] = 1;
  f.set_u32(kItem + 0xE14, 0x55);
  f.call(kSpawn);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kCreate}));
  EXPECT_EQ(word(kItem + 0xE14), 0x55u);
}

TEST_F(Wimbo, SetUpFacesTheOpponentAndWaitsTenFrames) {
  // f64(0.3f) is exactly a single-precision value, so storing it as f32 loses nothing. Since it is
  // not -1.0, it counts as facing right for the collision.
  for (const f64 side : {-1.0, 1.0, f64(0.3f)}) {
    opponent_side = side;
    // Every bit but 0x40 starts set, so one result shows both changes and would expose a change to
    // any other bit: OR with 0x40 gives 0xFFFFFFFF, and clearing 0x400 leaves 0xFFFFFBFF.
    f.set_u32(kItem + 0xDC8, 0xFFFFFFBF);
    f.set_u32(kItem + 0xD5C, 9);
    f.set_u32(kItem + 0xD30, 0);
    run(kSetUp);
    // The last three calls come from the wait entry, which runs inside the set-up and goes through
    // the state entry.
    ASSERT_EQ(targets(), (std::vector<u32>{kEnemyBase, kOpponentSide, kCollFacing, kFaceModel, kHitboxes, kAfterFlags,
                                           kAirborne, kStop, kStateChange, kStompable}));
    const auto& c = f.calls();
    EXPECT_EQ(c[1].arg(3), kItem + 0x4C);
    // The callee's single result is stored as it comes; the model is turned
    // to the facing read back.
    EXPECT_EQ(get(kItem + 0x2C), f32(side));
    EXPECT_EQ(c[2].arg(4), side == -1.0 ? 0xFFFFFFFFu : 1u);
    EXPECT_EQ(c[3].farg(1), f64(get(kItem + 0x2C)));
    EXPECT_EQ(c[6].arg(3), kItem) << "the airborne mark takes the record";
    EXPECT_EQ(word(kItem + 0xD5C), 0u);
    EXPECT_EQ(word(kItem + 0xDC8), 0xFFFFFBFFu) << "bit 0x400 cleared, bit 0x40 set";
    // Both flag changes are word read-modify-writes.
    std::vector<u32> flag_writes;
    for (const mem::WriteLogEntry& e : log)
      if (e.addr == kItem + 0xDC8) flag_writes.push_back(u32(e.data.size()));
    EXPECT_EQ(flag_writes, (std::vector<u32>{4, 4}));
    // In full offsets the order is 0xDFC, 0xDF8, 0xDF4 and then the mode at 0xE14.
    EXPECT_EQ(stores_in(kItem + 0xDF4, kItem + 0xE18), (std::vector<u32>{0x8, 0x4, 0x0, 0x20}));
    EXPECT_EQ(word(kItem + 0xDFC), 10u);
    EXPECT_EQ(word(kItem + 0xE14), 2u);
    EXPECT_EQ(states(), (std::vector<u32>{1}));
    EXPECT_EQ(word(kItem + 0xD30), kStomp);
  }
}

TEST_F(Wimbo, StateEntryReArmsTheStompHandlerAfterTheChange) {
  f.set_u32(kItem + 0xD30, 0x1234);
  // The change wipes the handler word here, so the final value is right only if the state entry
  // stores the handler after the change has returned.
  f.stub(kStateChange, [](rt::Cpu& c) { rt::write32(c, kItem + 0xD30, 0); });
  // The state and the third argument must reach the state change untouched. The odd value would
  // fail the check inside states(), so the calls are read directly.
  f.cpu().regs.gpr[5] = 0x80000002;
  f.clear_calls();
  f.cpu().regs.gpr[3] = kGobj;
  f.cpu().regs.gpr[4] = 0xFFFFFFFF;
  f.call(kEnter);
  ASSERT_EQ(targets(), (std::vector<u32>{kStateChange, kStompable}));
  EXPECT_EQ(f.calls()[0].arg(4), 0xFFFFFFFFu);
  EXPECT_EQ(f.calls()[0].arg(5), 0x80000002u);
  EXPECT_EQ(f.calls()[1].arg(3), kGobj);
  EXPECT_EQ(word(kItem + 0xD30), kStomp);
}

TEST_F(Wimbo, StompShedsPlaysAndRumblesWhateverTheLander) {
  // The lander word goes to the rumble as it is, null included, and makes no difference to the
  // shed or the sound.
  for (const u32 lander : {kFighter, 0u, 0x80000001u}) {
    f.set_u32(kItem + 0xCFC, lander);
    EXPECT_EQ(run(kStomp), 0u);
    const auto sound = f.calls_to(kSound);
    ASSERT_EQ(sound.size(), 1u);
    EXPECT_EQ(sound[0].arg(3), kItem);
    EXPECT_EQ(sound[0].arg(4), 0x12Eu);
    EXPECT_EQ(sound[0].arg(5), 0x7Fu);
    EXPECT_EQ(sound[0].arg(6), 0x40u);
    const auto rumble = f.calls_to(kRumble);
    ASSERT_EQ(rumble.size(), 1u);
    EXPECT_EQ(rumble[0].arg(3), lander);
    EXPECT_EQ(rumble[0].arg(4), 12u);
    EXPECT_EQ(rumble[0].arg(5), 0u);
    EXPECT_EQ(f.calls_to(kShellMake).size(), 1u) << "shed first";
    EXPECT_EQ(f.calls()[0].target, kHitLaunch);
  }
}

TEST_F(Wimbo, DamageVanishesWhenThrownAndShedsOtherwise) {
  // State 6 is the thrown state. 0x80000006 shows that the whole word is compared, since it sheds
  // like the others.
  for (const u32 state : {6u, 0u, 1u, 5u, 7u, 0x80000006u}) {
    f.set_u32(kItem + 0x24, state);
    EXPECT_EQ(run(kDmgReceived), 0u);
    if (state == 6) {
      ASSERT_EQ(targets(), (std::vector<u32>{kEffect, kSlot, kRemove}));
      EXPECT_EQ(f.calls()[0].arg(3), kGobj);
      EXPECT_EQ(f.calls()[0].arg(4), 0x444u);
      EXPECT_EQ(f.calls()[0].arg(5), 0x13u);
      EXPECT_EQ(f.calls()[1].arg(3), kGobj);
      EXPECT_EQ(f.calls()[2].arg(3), kGobj);
    } else {
      EXPECT_EQ(f.calls_to(kShellMake).size(), 1u) << state;
      EXPECT_TRUE(f.calls_to(kRemove).empty());
    }
  }
}

TEST_F(Wimbo, CarryingCallbacksSetTheirTimersAndStates) {
  run(kPickedUp);
  EXPECT_EQ(states(), (std::vector<u32>{5}));
  // The filler 0x77 makes it visible that the callbacks overwrite the counters left by an earlier
  // state.
  for (const u32 t : {0xDF4u, 0xDF8u, 0xDFCu}) f.set_u32(kItem + t, 0x77);
  run(kDropped);
  EXPECT_EQ(targets(), (std::vector<u32>{kDropFacing, kStateChange}));
  EXPECT_EQ(f.calls()[0].arg(3), kGobj);
  EXPECT_EQ(stores_in(kItem + 0xDF4, kItem + 0xE00), (std::vector<u32>{0x4, 0x0, 0x8}));
  // A dropped Wimbo starts with a count of 2, which the drop animation callback takes down to 0
  // before it leaves on its third call.
  EXPECT_EQ(word(kItem + 0xDFC), 2u);
  EXPECT_EQ(word(kItem + 0xDF4), 0u);
  EXPECT_EQ(states(), (std::vector<u32>{7}));
  for (const u32 t : {0xDF4u, 0xDF8u, 0xDFCu}) f.set_u32(kItem + t, 0x77);
  run(kThrown);
  EXPECT_EQ(targets(), (std::vector<u32>{kThrowFacing, kNoStomp, kStateChange}));
  EXPECT_EQ(stores_in(kItem + 0xDF4, kItem + 0xE00), (std::vector<u32>{0x8, 0x4, 0x0}));
  for (const u32 t : {0xDF4u, 0xDF8u, 0xDFCu}) EXPECT_EQ(word(kItem + t), 0u);
  EXPECT_EQ(states(), (std::vector<u32>{6}));
  run(kEvtUnk, 0x80700000);
  ASSERT_EQ(targets(), (std::vector<u32>{kForget}));
  EXPECT_EQ(f.calls()[0].arg(4), 0x80700000u);
}

// ---------------------------------------------------------------------------
// Wait and flight

TEST_F(Wimbo, WaitCountsDownThenStartsTheFlight) {
  // The count is tested for zero before it is lowered, so 1 becomes 0 without a start and the next
  // call begins the flight. A count of 10 therefore lasts ten calls, with the start on the
  // eleventh. Values with the top bit set are not treated as expired but keep counting down:
  // 0x80000000 becomes 0x7FFFFFFF.
  for (const u32 aux : {10u, 1u, 0xFFFFFFFFu, 0x80000000u}) {
    f.set_u32(kItem + 0xDFC, aux);
    run(kWaitPhys);
    EXPECT_TRUE(f.calls().empty());
    EXPECT_EQ(word(kItem + 0xDFC), aux - 1);
  }
  f.set_u32(kItem + 0xDFC, 0);
  // Mode 7 is none of the three flight modes, so the start just clears the depth velocity and
  // enters state 2.
  f.set_u32(kItem + 0xE14, 7);
  run(kWaitPhys);
  EXPECT_EQ(states(), (std::vector<u32>{2}));
  EXPECT_EQ(run(kWaitAnim), 0u);
  // The air step is chosen for exactly 1, and any other value takes the ground step. The step's
  // answer, 0x55 here, does not affect the return value.
  for (const u32 air : {1u, 0u, 2u, 0x80000001u}) {
    f.set_u32(kItem + 0xC0, air);
    landed = 0x55;
    EXPECT_EQ(run(kWaitColl), 0u);
    EXPECT_EQ(targets(), (std::vector<u32>{air == 1 ? kAirStep : kGroundStep})) << air;
  }
}

TEST_F(Wimbo, FlightStartByMode) {
  // Patrol: w = 15, N = trunc(15 / 4) = 3 (odd), aux = 1; M = 7 / 2 = 3, b = 2.5.
  flight(1, 1, 0.0f, 0.0f, 0, 0, 0, 0.0f, 0.0f);
  // A depth velocity that is not zero, so the clearing at the end of the start can be seen.
  f.set_f32(kItem + 0x48, 9.0f);
  run(kStart);
  EXPECT_EQ(get(kItem + 0x40), 1.0f * 4.0f);
  EXPECT_EQ(word(kItem + 0xDF4), 3u);
  EXPECT_EQ(word(kItem + 0xDFC), 1u);
  // The comparisons are exact, so the expected expressions keep the grouping that single-precision
  // rounding depends on: 2 * 15 = 30, divided by 3 * 3 = 9 gives about 3.33, and the sign of the
  // facing is applied last.
  EXPECT_EQ(get(kItem + 0xE00), -1.0f * ((2.0f * 15.0f) / 9.0f));
  EXPECT_EQ(word(kItem + 0xDF8), 3u);
  EXPECT_EQ(get(kItem + 0x44), -1.0f * (2.5f / 3.0f));
  EXPECT_EQ(get(kItem + 0xE04), (2.0f * 2.5f) / 9.0f);
  EXPECT_EQ(word(kItem + 0x48), 0u);
  EXPECT_EQ(stores_in(kItem + 0x40, kItem + 0x4C), (std::vector<u32>{0x0, 0x4, 0x8}));
  EXPECT_EQ(stores_in(kItem + 0xDF4, kItem + 0xE08), (std::vector<u32>{0x0, 0x8, 0xC, 0x4, 0x10}));
  {
    // The whole order across the velocity and the timers.
    std::vector<u32> order;
    for (const mem::WriteLogEntry& e : log)
      if ((e.addr >= kItem + 0x40 && e.addr < kItem + 0x4C) || (e.addr >= kItem + 0xDF4 && e.addr < kItem + 0xE08))
        order.push_back(e.addr - kItem);
    EXPECT_EQ(order, (std::vector<u32>{0x40, 0xDF4, 0xDFC, 0xE00, 0xDF8, 0x44, 0xE04, 0x48}));
  }
  ASSERT_EQ(targets(), (std::vector<u32>{kFaceModel, kFlightHitbox, kStateChange, kStompable}));
  EXPECT_EQ(f.calls()[0].farg(1), 1.0);
  EXPECT_EQ(states(), (std::vector<u32>{2}));
  // Hovering: M = 9 / 2 = 4, b = 2; x velocity untouched.
  flight(2, 1, 0.5f, 0.0f, 0, 0x99, 0x99, 0.0f, 0.0f);
  // The hover begins downwards at 2 / 4 = 0.5 per frame and is pulled back by 4 / 16 = 0.25. The
  // 0x99 fillers stay in the counters it does not use.
  run(kStart);
  EXPECT_EQ(get(kItem + 0x40), 0.5f);
  EXPECT_EQ(word(kItem + 0xDF4), 4u);
  EXPECT_EQ(word(kItem + 0xDF8), 0x99u);
  EXPECT_EQ(get(kItem + 0x44), -1.0f * (2.0f / 4.0f));
  EXPECT_EQ(get(kItem + 0xE04), (2.0f * 2.0f) / 16.0f);
  {
    std::vector<u32> order;
    for (const mem::WriteLogEntry& e : log)
      if ((e.addr >= kItem + 0x40 && e.addr < kItem + 0x4C) || (e.addr >= kItem + 0xDF4 && e.addr < kItem + 0xE08))
        order.push_back(e.addr - kItem);
    EXPECT_EQ(order, (std::vector<u32>{0xDF4, 0x44, 0xE04, 0x48}));
  }
  // Hopping, facing left: 3 x 3 frames.
  f.set_f32(kItem + 0x2C, -1.0f);
  flight(0, 1, 0.5f, 3.0f, 0x99, 0x99, 0x99, 0.0f, 0.0f);
  // The hop takes its x velocity from the facing, -1 * 4, and clears the y velocity. Its pull is 2
  // * 7 / (3 * 3), about 1.56 downwards. The filler stays in 0xDF4, since a hop counts no frames.
  run(kStart);
  EXPECT_EQ(get(kItem + 0x40), -4.0f);
  EXPECT_EQ(word(kItem + 0x44), 0u);
  EXPECT_EQ(get(kItem + 0xE04), -1.0f * ((2.0f * 7.0f) / 9.0f));
  EXPECT_EQ(word(kItem + 0xDF4), 0x99u);
  EXPECT_EQ(f.calls()[0].farg(1), -1.0);
  // Any other mode: only the depth velocity.
  for (const u32 mode : {3u, 0xFFFFFFFFu}) {
    flight(mode, 1, 0.5f, 3.0f, 0x99, 0x99, 0x99, 1.0f, 1.0f);
    run(kStart);
    // The search covers the whole item, so a first store at 0x48 shows that nothing was written
    // for the mode before it.
    EXPECT_EQ(stores_in(kItem, kItem + 0x1000).front(), 0x48u) << mode;
    EXPECT_EQ(get(kItem + 0x40), 0.5f);
    EXPECT_EQ(get(kItem + 0x44), 3.0f);
    EXPECT_EQ(states(), (std::vector<u32>{2}));
  }
  f.set_f32(kItem + 0x2C, 1.0f);
}

TEST_F(Wimbo, FlightPhysicsStepsEachMode) {
  // One frame of flight physics: the words before the call, the words after it, and whether a turn
  // begins. An after value equal to its before value means the word must be left alone.
  struct Case {
    const char* what;
    u32 mode, phase, bob, aux;
    f32 vx, vy, ax, ay;
    u32 phase_after, bob_after;
    f32 vx_after, vy_after, ax_after, ay_after;
    u32 turns;
  };
  // A counter above 0 is lowered and its acceleration added: hover goes from 3 to 2 and 0.5 + 0.25
  // = 0.75. A counter found at 0 is reloaded, to 9 / 2 = 4 for hover and to 3 for patrol, and its
  // acceleration changes sign while the velocity rests for that frame. Patrol turns when the
  // lowered counter equals the turn point, so 2 lowered to 1 turns with aux 1, and 1 lowered to 0
  // turns with aux 0.
  const Case cases[] = {
      {"hover step", 2, 3, 9, 9, 1.0f, 0.5f, 0.0f, 0.25f, 2, 9, 1.0f, 0.75f, 0.0f, 0.25f, 0},
      {"hover reset", 2, 0, 9, 9, 1.0f, 0.5f, 0.0f, 0.25f, 4, 9, 1.0f, 0.5f, 0.0f, -0.25f, 0},
      {"patrol step", 1, 5, 2, 1, 1.0f, 0.5f, -0.5f, 0.25f, 4, 1, 0.5f, 0.75f, -0.5f, 0.25f, 0},
      {"patrol turn point", 1, 2, 2, 1, 1.0f, 0.5f, -0.5f, 0.25f, 1, 1, 0.5f, 0.75f, -0.5f, 0.25f, 1},
      {"patrol resets from the half width", 1, 0, 0, 1, 1.0f, 0.5f, -0.5f, 0.25f, 3, 3, 1.0f, 0.5f, 0.5f, -0.25f, 0},
      {"patrol turn point 0 after the last step", 1, 1, 1, 0, 1.0f, 0.5f, -0.5f, 0.25f, 0, 0, 0.5f, 0.75f, -0.5f, 0.25f,
       1},
      {"hop", 0, 7, 7, 7, 1.0f, 0.5f, 3.0f, -0.25f, 7, 7, 1.0f, 0.25f, 3.0f, -0.25f, 0},
      {"other mode", 9, 7, 7, 7, 1.0f, 0.5f, 3.0f, -0.25f, 7, 7, 1.0f, 0.5f, 3.0f, -0.25f, 0},
  };
  for (const Case& k : cases) {
    // The patrol's turn point applies in state 3 as well as in state 2, so both states share the
    // same expected values.
    for (const u32 state : {2u, 3u}) {
      flight(k.mode, state, k.vx, k.vy, k.phase, k.bob, k.aux, k.ax, k.ay);
      status = 0;
      run(kFlightPhys);
      EXPECT_EQ(f.calls()[0].target, kStatus);
      EXPECT_EQ(f.calls()[0].arg(4), 2u);
      EXPECT_EQ(word(kItem + 0xDF4), k.phase_after) << k.what;
      if (k.mode == 1) {
        EXPECT_EQ(word(kItem + 0xDF8), k.bob_after) << k.what;
      }
      EXPECT_EQ(word(kItem + 0xDFC), k.aux) << k.what << ": the turn point is not recomputed";
      EXPECT_EQ(get(kItem + 0xE00), k.ax_after) << k.what;
      EXPECT_EQ(get(kItem + 0xE04), k.ay_after) << k.what;
      EXPECT_EQ(get(kItem + 0x44), k.vy_after) << k.what;
      // A turn negates the facing; vx is changed by the turn only in mode 0.
      EXPECT_EQ(states(), k.turns ? (std::vector<u32>{3}) : (std::vector<u32>{})) << k.what;
      EXPECT_EQ(get(kItem + 0x40), k.vx_after) << k.what;
      if (k.turns) {
        // The return address places the state change inside the common state entry, which also
        // sets the stomp handler again.
        EXPECT_EQ(f.calls_to(kStateChange)[0].lr, kEnter + 4);
        EXPECT_EQ(get(kItem + 0x2C), -1.0f);
        // The turn has flipped the facing, and the next case expects to start from 1.0.
        f.set_f32(kItem + 0x2C, 1.0f);
      }
    }
  }
}

// A status that is not zero, even with just the top bit set, begins a turn from state 2. In state
// 3 the turn is already under way, so the status is ignored and the facing is not flipped back.
TEST_F(Wimbo, TheStatusTurnIsTakenInStateTwoOnly) {
  for (const u32 state : {2u, 3u}) {
    flight(0, state, 1.0f, 0.0f, 0, 0, 0, 0.0f, 0.0f);
    f.set_f32(kItem + 0x2C, 1.0f);
    status = 0x80000000;
    run(kFlightPhys);
    if (state == 2) {
      EXPECT_EQ(states(), (std::vector<u32>{3}));
      EXPECT_EQ(get(kItem + 0x40), -4.0f) << "mode 0 turns its velocity";
      EXPECT_EQ(get(kItem + 0x2C), -1.0f);
    } else {
      EXPECT_TRUE(states().empty());
    }
  }
  status = 0;
  f.set_f32(kItem + 0x2C, 1.0f);
}

TEST_F(Wimbo, FlightCollisionWallsAndLandings) {
  struct Case {
    const char* what;
    u32 mode, state, wall, landed;
    f32 vx_after, vy_after, ax_after, ay_after;
    u32 phase_after, aux_after, turns;
  };
  // Full width 30 / 4: N = 7, aux 3; accel x = facing x (60 / 49).
  const f32 ax_wall = 1.0f * ((2.0f * 30.0f) / 49.0f);
  // Unlike the start, the patrol's wall case uses the full width: it reloads 7 frames with turn
  // point 3 and sends the enemy back at -4 in both states, but starts the turn just in state 2. A
  // hop reacts to a wall in state 2 alone, through the turn. On landing, hover climbs at 4 / 9
  // over the full 9 frames, patrol negates its y velocity and y acceleration, and a hop leaves at
  // 4 sideways and 7 / 3 upwards.
  const Case cases[] = {
      {"patrol wall in state 2", 1, 2, 1, 0, -4.0f, 0.5f, ax_wall, 0.25f, 7, 3, 1},
      {"patrol wall in state 3", 1, 3, 1, 0, -4.0f, 0.5f, ax_wall, 0.25f, 7, 3, 0},
      {"hop wall in state 2", 0, 2, 1, 0, -4.0f, 0.5f, -0.5f, 0.25f, 1, 1, 1},
      {"hop wall in state 3", 0, 3, 1, 0, 1.0f, 0.5f, -0.5f, 0.25f, 1, 1, 0},
      {"hover wall", 2, 2, 1, 0, 1.0f, 0.5f, -0.5f, 0.25f, 1, 1, 0},
      {"hover landing", 2, 2, 0, 1, 1.0f, 4.0f / 9.0f, -0.5f, -1.0f * ((2.0f * 4.0f) / 81.0f), 9, 1, 0},
      {"patrol landing", 1, 2, 0, 1, 1.0f, -0.5f, -0.5f, -0.25f, 1, 1, 0},
      {"hop landing", 0, 2, 0, 1, 4.0f, 7.0f / 3.0f, -0.5f, 0.25f, 1, 1, 0},
      {"other mode", 4, 2, 1, 1, 1.0f, 0.5f, -0.5f, 0.25f, 1, 1, 0},
  };
  for (const Case& k : cases) {
    // Every row starts from the same words, so an expected vx of 1, vy of 0.5, ax of -0.5, ay of
    // 0.25, or counter of 1 means that word is untouched.
    flight(k.mode, k.state, 1.0f, 0.5f, 1, 1, 1, -0.5f, 0.25f);
    // Rows that turn leave the facing at -1.0, so it is set again for each row.
    f.set_f32(kItem + 0x2C, 1.0f);
    wall = k.wall;
    landed = k.landed;
    EXPECT_EQ(run(kFlightColl), 0u);
    // The step and the wall test are both made on every call, in this order, whatever the mode
    // does with the answers.
    EXPECT_EQ(f.calls()[0].target, kAirStep);
    EXPECT_EQ(f.calls()[1].target, kWall);
    EXPECT_EQ(get(kItem + 0x44), k.vy_after) << k.what;
    EXPECT_EQ(get(kItem + 0xE00), k.ax_after) << k.what;
    EXPECT_EQ(get(kItem + 0xE04), k.ay_after) << k.what;
    EXPECT_EQ(word(kItem + 0xDF4), k.phase_after) << k.what;
    EXPECT_EQ(word(kItem + 0xDFC), k.aux_after) << k.what;
    EXPECT_EQ(states(), k.turns ? (std::vector<u32>{3}) : (std::vector<u32>{})) << k.what;
    // After a hop turn the velocity was set by the turn from the old facing.
    EXPECT_EQ(get(kItem + 0x40), k.vx_after) << k.what;
  }
  wall = 0;
  landed = 0;
}

TEST_F(Wimbo, TurnEndMatchesTheVelocityToTheFacing) {
  struct Case {
    f32 facing, vx, vx_after;
  };
  // The velocity is negated just when the facing is exactly 1.0 or -1.0 and the velocity points
  // the other way. A facing of 0.5 matches neither, -0.0 is not below zero, and NaN fails every
  // ordered comparison, so those three stay as they were.
  const Case cases[] = {{1.0f, -2.0f, 2.0f},  {1.0f, 2.0f, 2.0f},   {-1.0f, 2.0f, -2.0f}, {-1.0f, -2.0f, -2.0f},
                        {0.5f, -2.0f, -2.0f}, {1.0f, -0.0f, -0.0f}, {-1.0f, kNaN, kNaN}};
  for (const Case& k : cases) {
    f.set_f32(kItem + 0x2C, k.facing);
    f.set_f32(kItem + 0x40, k.vx);
    anim_running = 0;
    EXPECT_EQ(run(kTurnAnim), 0u);
    ASSERT_EQ(targets(), (std::vector<u32>{kAnimRunning, kCollFacing, kFaceModel, kStateChange, kStompable}));
    EXPECT_EQ(f.calls()[1].arg(4), k.facing == -1.0f ? 0xFFFFFFFFu : 1u);
    EXPECT_EQ(f.calls()[2].farg(1), f64(k.facing));
    EXPECT_EQ(states(), (std::vector<u32>{2}));
    // NaN never equals itself, so it needs its own check. The other values are compared as bits,
    // which keeps the -0.0 case honest.
    if (std::isnan(k.vx_after)) {
      EXPECT_TRUE(std::isnan(get(kItem + 0x40)));
    } else {
      EXPECT_EQ(word(kItem + 0x40), bits(k.vx_after)) << k.facing << " " << k.vx;
    }
  }
  // While the turn animation runs, nothing else is called, so the facing of the model and the
  // velocity are settled once, at its end.
  anim_running = 1;
  EXPECT_EQ(run(kTurnAnim), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kAnimRunning}));
  anim_running = 0;
  // The flight animation loops by entering state 2 again when it has run out, and any answer but 0
  // means it is still running.
  EXPECT_EQ(run(kFlightAnim), 0u);
  EXPECT_EQ(states(), (std::vector<u32>{2}));
  anim_running = 3;
  EXPECT_EQ(run(kFlightAnim), 0u);
  EXPECT_TRUE(states().empty());
}

// ---------------------------------------------------------------------------
// Shedding

TEST_F(Wimbo, ShedKeepsTheFacingHandsOverAndDrifts) {
  // Seeds the words the shed must keep, hand over or clear: the facing, the mode, the slot at
  // 0xDD8, the three hit words, and a flicker phase of 1 that has to end as 0.
  f.set_f32(kItem + 0x2C, -1.0f);
  f.set_f32(kItem + 0x40, 1.0f);
  f.set_u32(kItem + 0xE14, 0x80000001);
  f.set_u32(kItem + 0xDD8, 0x8005);
  f.set_f32(kItem + 0xCC8, 33.5f);
  f.set_u32(kItem + 0xCAC, 0x80000010);
  f.set_f32(kItem + 0xCCC, -0.5f);
  f.set_u32(kItem + 0xE18, 1);
  randi[0] = 2;
  randi[1] = 0;
  randi_next = 0;
  // This launch changes both the facing and the x velocity. The facing must be undone, while the
  // velocity must stay, since the drift is added to it.
  f.stub(kHitLaunch, [](rt::Cpu& c) {
    rt::write32(c, kItem + 0x2C, bits(7.0f));
    rt::write32(c, kItem + 0x40, bits(1.0f));
  });
  run(kShed);
  ASSERT_EQ(targets(), (std::vector<u32>{kHitLaunch, kCollFacing, kHide, kShow, kShow, kHitState, kNoStomp, kShedHitbox,
                                         kWorldPos, kQuake, kShellMake, kShellHit, kRandi, kRandi, kStateChange}));
  const auto& c = f.calls();
  EXPECT_EQ(c[0].arg(3), kGobj);
  // The launch receives the address of the item's own velocity, so what it writes there is the
  // base for the drift.
  EXPECT_EQ(c[0].arg(4), kItem + 0x40);
  EXPECT_EQ(get(kItem + 0x30), -1.0f);
  EXPECT_EQ(get(kItem + 0x2C), -1.0f) << "the hit does not turn the enemy";
  EXPECT_EQ(c[1].arg(4), 0xFFFFFFFFu);
  EXPECT_EQ(c[2].arg(3), kModel);
  EXPECT_EQ(c[2].arg(4), 0x10u);
  EXPECT_EQ(c[3].arg(3), kJoint18);
  // The two shows have the same target, so the return addresses confirm which site handled which
  // joint.
  EXPECT_EQ(c[3].lr, kShed + 16);
  EXPECT_EQ(c[4].arg(3), kJoint11);
  EXPECT_EQ(c[4].lr, kShed + 20);
  EXPECT_EQ(c[4].arg(4), 0x10u);
  // The shell enemy.
  const u32 ms = testing::kStackTop - 40 - 48;
  // The position is written to a buffer in the shell maker's 48-byte frame, which lies below the
  // shed's 40-byte frame, and the same buffer is then passed on as the place for the new enemy.
  EXPECT_EQ(c[8].arg(3), kModel);
  EXPECT_EQ(c[8].arg(4), 0u);
  EXPECT_EQ(c[8].arg(5), ms + 0x14);
  EXPECT_EQ(c[9].arg(3), 2u);
  EXPECT_EQ(c[9].arg(4), kItem + 0x4C);
  EXPECT_EQ(c[10].arg(3), 0x80000001u);
  EXPECT_EQ(c[10].arg(4), ms + 0x14);
  EXPECT_EQ(c[10].arg(5), kItem + 0x40);
  // The facing goes over as the integer -1. Had the launch's 7.0 not been undone before the shell
  // was made, this would be 7.
  EXPECT_EQ(c[10].arg(6), 0xFFFFFFFFu);
  EXPECT_EQ(c[11].arg(3), kShellGobj);
  // The hit moves across to different offsets: 0xCC8 to 0xE08, 0xCAC to 0xE10 and 0xCCC to 0xE0C.
  EXPECT_EQ(get(kShell + 0xE08), 33.5f);
  EXPECT_EQ(word(kShell + 0xE10), 0x80000010u);
  EXPECT_EQ(get(kShell + 0xE0C), -0.5f);
  // The slot at 0xDD8 moves rather than being copied: the shell takes it and the Wimbo's word
  // becomes all ones, so the two never hold the same slot.
  EXPECT_EQ(word(kShell + 0xDD8), 0x8005u);
  EXPECT_EQ(word(kItem + 0xDD8), 0xFFFFFFFFu);
  // trunc(0.5 + 2.25) = 2 for both draws.
  EXPECT_EQ(c[12].arg(3), 2u);
  EXPECT_EQ(c[13].arg(3), 2u);
  EXPECT_EQ(word(kItem + 0xDF4), 30u);
  EXPECT_EQ(word(kItem + 0xDFC), 3u);
  EXPECT_EQ(word(kItem + 0xE18), 0u);
  // Adding 0.1 twice is not the same as adding 0.2 once, because each sum is rounded to single
  // precision. The first draw feeds the depth drift, the second the x velocity.
  EXPECT_EQ(get(kItem + 0xE00), (-0.5f + 0.1f) + 0.1f) << "two steps of 0.1 from the first draw";
  EXPECT_EQ(get(kItem + 0x40), 1.0f + -0.5f) << "no step from the second";
  EXPECT_EQ(states(), (std::vector<u32>{4}));
}

TEST_F(Wimbo, ShedDriftCountsAndTheSmallSpan) {
  struct Case {
    f32 base, span;
    u32 c;
  };
  // The bounds are the truncated sums of the absolute values: 0.75 gives 0, 1.0 gives 1 and 6.25
  // gives 6. A NaN sum converts to 0x80000000, as the PowerPC float-to-integer instruction does.
  const Case cases[] = {{0.25f, 0.5f, 0}, {-0.75f, 0.25f, 1}, {2.5f, -3.75f, 6}, {kNaN, 1.0f, 0x80000000}};
  for (const Case& k : cases) {
    f.set_f32(kAttrs + 0x30, k.base);
    f.set_f32(kAttrs + 0x34, k.span);
    // The draws stay 3 and 1 whatever the bound, so every row takes three steps for the depth
    // drift and one for the x velocity.
    randi[0] = 3;
    randi[1] = 1;
    randi_next = 0;
    // The fixture's launch stub leaves the x velocity alone, so the result is the second drift by
    // itself.
    f.set_f32(kItem + 0x40, 0.0f);
    run(kShed);
    const auto draws = f.calls_to(kRandi);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].arg(3), k.c) << k.base;
    EXPECT_EQ(draws[1].arg(3), k.c) << k.base;
    f32 d = k.base;
    for (int i = 0; i < 3; ++i) d = d + 0.1f;
    if (std::isnan(k.base)) {
      EXPECT_TRUE(std::isnan(get(kItem + 0xE00)));
    } else {
      EXPECT_EQ(get(kItem + 0xE00), d) << k.base;
      EXPECT_EQ(get(kItem + 0x40), 0.0f + (k.base + 0.1f)) << k.base;
    }
  }
  // A large count: each step rounds.
  f.set_f32(kAttrs + 0x30, 0.0f);
  f.set_f32(kAttrs + 0x34, 1000.0f);
  // A thousand steps make the rounding plain: the loop's sum differs from the 100 that a single
  // multiplication would suggest, so the steps cannot be replaced by base + 0.1 * count.
  randi[0] = 1000;
  randi[1] = 0;
  randi_next = 0;
  run(kShed);
  f32 d = 0.0f;
  for (int i = 0; i < 1000; ++i) d = d + 0.1f;
  EXPECT_EQ(get(kItem + 0xE00), d);
  EXPECT_NE(d, 100.0f);
}

TEST_F(Wimbo, ShellThatCouldNotBeMadeTakesNothing) {
  // Without a shell there is nobody to hand the hit or the slot to, so the function ends after the
  // failed call and the Wimbo keeps its own slot.
  shell_answer = 0;
  f.set_u32(kItem + 0xDD8, 0x8005);
  run(kMakeShell);
  EXPECT_EQ(targets(), (std::vector<u32>{kWorldPos, kQuake, kShellMake}));
  EXPECT_EQ(word(kItem + 0xDD8), 0x8005u) << "the generator keeps tracking the wimbo";
  // With a shell the facing goes over as an integer.
  shell_answer = kShellGobj;
  // The conversion cuts towards zero: 0.75 becomes 0 and -2.5 becomes -2, passed as 0xFFFFFFFE.
  for (const f32 facing : {1.0f, -1.0f, 0.75f, -2.5f}) {
    f.set_f32(kItem + 0x2C, facing);
    run(kMakeShell);
    EXPECT_EQ(f.calls_to(kShellMake)[0].arg(6), u32(i32(facing))) << facing;
  }
  f.set_f32(kItem + 0x2C, 1.0f);
}

TEST_F(Wimbo, ShedJointsFlickerHideFirst) {
  struct Case {
    u32 aux, phase;
    u32 aux_after, phase_after;
    std::vector<u32> calls;
  };
  // The joints change just when the counter is found at 0. It is then reloaded with 3 and the
  // lowest phase bit flips: 0 to 1 hides, 1 to 0 shows, and 2 to 3 hides with the upper bit kept.
  // Any other counter value is simply lowered, 0xFFFFFFFF included.
  const Case cases[] = {{2, 0, 1, 0, {}},
                        {0xFFFFFFFF, 1, 0xFFFFFFFE, 1, {}},
                        {0, 0, 3, 1, {kHide, kHide}},
                        {0, 1, 3, 0, {kShow, kShow}},
                        {0, 2, 3, 3, {kHide, kHide}}};
  for (const Case& k : cases) {
    f.set_u32(kItem + 0xDFC, k.aux);
    f.set_u32(kItem + 0xE18, k.phase);
    EXPECT_EQ(run(kShedAnim), 0u);
    EXPECT_EQ(targets(), k.calls) << k.aux << " " << k.phase;
    EXPECT_EQ(word(kItem + 0xDFC), k.aux_after);
    EXPECT_EQ(word(kItem + 0xE18), k.phase_after);
    if (!k.calls.empty()) {
      EXPECT_EQ(f.calls()[0].arg(3), kJoint18);
      EXPECT_EQ(f.calls()[1].arg(3), kJoint11);
      EXPECT_EQ(f.calls()[1].arg(4), 0x10u);
      // The show's two sites come first, the hide's after them.
      const u32 from = k.calls[0] == kShow ? 0 : 2;
      EXPECT_EQ(f.calls()[0].lr, kShedAnim + 4 * from + 4);
      EXPECT_EQ(f.calls()[1].lr, kShedAnim + 4 * from + 8);
    }
  }
}

TEST_F(Wimbo, ShedJointDriftsInDepthAndFalls) {
  struct Case {
    u32 flags;
    bool dirty;
  };
  // The rows pin down when the joint is marked after it has moved. Flag 0x02000000 prevents the
  // mark, and so does 0x40 by itself, but 0x00800000 together with 0x40 brings it back.
  for (const Case& k : {Case{0, true}, Case{0x02000000, false}, Case{0x40, false}, Case{0x00800040, true}}) {
    f.set_u32(kJoint18 + 0x14, k.flags);
    f.set_f32(kJoint18 + 0x40, 1.5f);
    f.set_f32(kItem + 0xE00, -0.25f);
    run(kShedPhys);
    // The depth drift is added straight to the joint's own position, 1.5 - 0.25, while the fall
    // acts on the item through its own call.
    EXPECT_EQ(get(kJoint18 + 0x40), 1.25f);
    std::vector<u32> want;
    if (k.dirty) want.push_back(kDirty);
    want.push_back(kFall);
    ASSERT_EQ(targets(), want) << std::hex << k.flags;
    if (k.dirty) {
      EXPECT_EQ(f.calls()[0].arg(3), kJoint18);
    }
    EXPECT_EQ(f.calls().back().farg(1), 0.25);
    EXPECT_EQ(f.calls().back().farg(2), 3.0);
  }
  struct Stop {};
  // The assert stub throws so that the function cannot carry on with the null joint. The function
  // is called directly because run() checks the stack pointer, which is restored just when a call
  // returns.
  f.stub(kAssert, [](rt::Cpu&) { throw Stop{}; });
  f.set_u32(kJoints + 0x48, 0);
  f.clear_calls();
  f.cpu().regs.gpr[3] = kGobj;
  EXPECT_THROW(f.call(kShedPhys), Stop);
  const auto a = f.calls_to(kAssert);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].arg(3), 0x804D5688u);
  EXPECT_EQ(a[0].arg(4), 1126u);
  EXPECT_EQ(a[0].arg(5), 0x804D5690u);
  f.set_u32(kJoints + 0x48, kJoint18);
}

TEST_F(Wimbo, ShedLifeEndsOnTheCallThatFindsZero) {
  // The byte starts with other bits set, so 0x91 shows that bit 0x10 is added and the rest kept.
  f.set_u8(kItem + 0xDCC, 0x81);
  // A life of 1 is lowered to 0 and the call still returns 0. The next call finds 0, sets the bit
  // and returns 1 without lowering the count below zero.
  f.set_u32(kItem + 0xDF4, 1);
  EXPECT_EQ(run(kShedColl), 0u);
  EXPECT_EQ(word(kItem + 0xDF4), 0u);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(run(kShedColl), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCC), 0x91u);
  EXPECT_EQ(word(kItem + 0xDF4), 0u);
  // The top bit does not count as expired here, so the life is lowered to 0x7FFFFFFF and goes on.
  f.set_u32(kItem + 0xDF4, 0x80000000);
  EXPECT_EQ(run(kShedColl), 0u);
  EXPECT_EQ(word(kItem + 0xDF4), 0x7FFFFFFFu);
}

// ---------------------------------------------------------------------------
// Held, thrown, dropped

TEST_F(Wimbo, CarriedStatesLoopAndEnd) {
  // The held and thrown animations loop in the same way: when the animation has run out, the same
  // state is entered again.
  for (const u32 running : {0u, 1u}) {
    anim_running = running;
    EXPECT_EQ(run(kHeldAnim), 0u);
    EXPECT_EQ(states(), running ? std::vector<u32>{} : std::vector<u32>{5});
    EXPECT_EQ(run(kThrowAnim), 0u);
    EXPECT_EQ(states(), running ? std::vector<u32>{} : std::vector<u32>{6});
  }
  run(kThrowPhys);
  ASSERT_EQ(targets(), (std::vector<u32>{kFall}));
  // The thrown fall uses the common attributes, 0.125 and 2.5, not the pair that the shed state
  // uses.
  EXPECT_EQ(f.calls()[0].farg(1), 0.125);
  EXPECT_EQ(f.calls()[0].farg(2), 2.5);
  // Contact is judged by the lowest four bits. 1, 8 and 0x80000004 have one of them set and make
  // the Wimbo vanish, while 0x10 and 0xFFFFFFF0 do not.
  for (const u32 bits_seen : {0u, 0x10u, 1u, 8u, 0xFFFFFFF0u, 0x80000004u}) {
    contact = bits_seen;
    EXPECT_EQ(run(kThrowColl), 0u);
    EXPECT_EQ(f.calls_to(kRemove).size(), (bits_seen & 0xF) != 0 ? 1u : 0u) << bits_seen;
  }
  // An empty write log shows that these two callbacks store nothing at all, not even a stack
  // frame.
  for (const u32 fn : {kHeldPhys, kDropPhys}) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGobj;
    log = f.call(fn);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(f.calls().empty());
  }
  // The landing answer is ignored: the dropped state makes the air step and returns 0 without
  // changing state.
  landed = 7;
  EXPECT_EQ(run(kDropColl), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kAirStep}));
}

TEST_F(Wimbo, DroppedWimboFliesAgainAfterItsWait) {
  struct Case {
    u32 aux;
    bool leaves;
  };
  // The count is read as signed here: 0, 0xFFFFFFFF and 0x80000000 all leave at once, whereas the
  // ordinary wait keeps counting down from such values. On leaving, the count is not written.
  for (const Case& k :
       {Case{2, false}, Case{1, false}, Case{0, true}, Case{0xFFFFFFFF, true}, Case{0x80000000, true}}) {
    f.set_u32(kItem + 0xDFC, k.aux);
    f.set_u32(kItem + 0xD30, 0);
    EXPECT_EQ(run(kDropAnim), 0u);
    if (k.leaves) {
      ASSERT_EQ(targets(), (std::vector<u32>{kStop, kStateChange, kStompable})) << k.aux;
      EXPECT_EQ(states(), (std::vector<u32>{1}));
      EXPECT_EQ(word(kItem + 0xDFC), k.aux);
      // Leaving goes through the state entry, so the stomp handler is set again after the drop.
      EXPECT_EQ(word(kItem + 0xD30), kStomp);
    } else {
      EXPECT_TRUE(f.calls().empty());
      EXPECT_EQ(word(kItem + 0xDFC), k.aux - 1);
    }
  }
}

}  // namespace
}  // namespace item_wimbo_states_test
}  // namespace korv::game::item_wimbo_states_test
