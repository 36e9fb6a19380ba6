// The box's stage spawn, logic callbacks and state entries on the port
// fixture: the spawn descriptor and its store order, the two random spin
// rates, the small state entries with their floor-flag calls and option
// bits, the flat-floor test of EnteredAir with its strict angle compare, the
// damage threshold, and the follow-and-release callback of a carried box.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <stdexcept>
#include <vector>

#include "item_box_fixture.h"
#include "ppc/fp.h"
#include "state_change_stand_ins.h"

namespace korv::game::item_box_fixture {
namespace item_box_events_test {
namespace {

using item_smoke::plant;
using item_smoke::run;
using testing::kStackTop;

// Names the unit whose routines are registered with the fixture; the addresses below are run
// within it.
constexpr const char* kUnit = "vantor/it/kinds/itbox";

constexpr u32 kSpawn = 0x80286088;
constexpr u32 kSpawned = 0x802861CC;
constexpr u32 kDestroyed = 0x80286208;
constexpr u32 kFlatFloor = 0x802863BC;
constexpr u32 kEnterResting = 0x80286480;
constexpr u32 kEnterFalling = 0x8028655C;
constexpr u32 kPickedUp = 0x80286780;
constexpr u32 kThrown = 0x802867B4;
constexpr u32 kDropped = 0x80286964;
constexpr u32 kDmgReceived = 0x80286F04;
constexpr u32 kEnteredAir = 0x80286FC8;
constexpr u32 kEvtUnk = 0x80287084;
constexpr u32 kEnterCarried = 0x802870A4;
constexpr u32 kFollow = 0x8028733C;

constexpr u32 kWorldPos = 0x8000B1CC;
constexpr u32 kStageNotify = 0x801D8058;
constexpr u32 kNormal = 0x80276408;
constexpr u32 kAngle = 0x8000D790;
constexpr u32 kDiff = 0x8000D4F8;
constexpr u32 kCollStart = 0x80043680;
constexpr u32 kSetupItem = 0x8026BDB4;

// Scratch addresses for a carrier and its joint. The tests link the two by storing the joint's
// address at carrier + 0x28.
constexpr u32 kCarrier = 0x80670000;
constexpr u32 kCarrierJoint = 0x80680000;

// Stubs only the callees shared by several tests. Random numbers, effects and item creation are
// stubbed where they are needed, since their answers steer the result there.
struct BoxEvents : ::testing::Test {
  BoxEvents() {
    f.register_unit(kUnit);
    set_up(f, {kEnterState, kSetOnFloor, kClearOnFloor, kSetGround, kDropReferences, kStageNotify, kCollStart,
               kSetupItem, kGroundStep, kLandingStep, kSlidingStep});
  }
  testing::PortFixture f;
};

// The state entries: the floor-flag call first where there is one, then the
// state with its option bits; the resting entry zeroes the velocity z, y, x.
TEST_F(BoxEvents, StateEntriesCallTheFloorFlagThenEnterTheirState) {
  // One row per state entry: the optional floor-flag call, the state number with its option bits,
  // and the stack frame the entry has open when it enters the state.
  struct Case {
    const char* name;
    u32 function;
    u32 floor_call;  // 0 for none
    u32 state, bits;
    bool zeroes_velocity;
    u32 frame;
  };
  // Thrown and dropped pass option bits 6, the other entries 2. Picked up has no floor-flag call,
  // so the state change is its single planted call.
  const Case cases[] = {
      {"resting", kEnterResting, kSetOnFloor, 0, 2, true, 40}, {"falling", kEnterFalling, kClearOnFloor, 1, 2, false, 24},
      {"picked up", kPickedUp, 0, 2, 2, false, 8},             {"thrown", kThrown, kClearOnFloor, 3, 6, false, 24},
      {"dropped", kDropped, kClearOnFloor, 4, 6, false, 24},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    f.clear_calls();
    if (k.floor_call) plant(f, k.function, {k.floor_call, kEnterState});
    else plant(f, k.function, {kEnterState});
    // Three different starting values, 3.5, 4.5 and 5.5, so an entry that should leave the
    // velocity alone cannot swap or copy components unnoticed.
    for (u32 i = 0; i < 3; ++i) put_f32(f, kItem + 0x40 + 4 * i, 3.5f + f32(i));
    const mem::WriteLog log = f.call((f.cpu().regs.gpr[3] = kGObj, k.function));
    const std::vector<u32> want_targets =
        k.floor_call ? std::vector<u32>{k.floor_call, kEnterState} : std::vector<u32>{kEnterState};
    EXPECT_EQ(item_smoke::call_targets(f), want_targets);
    const testing::StubCall& enter = f.calls().back();
    EXPECT_EQ(enter.arg(3), kGObj);
    EXPECT_EQ(enter.arg(4), k.state);
    EXPECT_EQ(enter.arg(5), k.bits);
    EXPECT_EQ(enter.sp, kStackTop - k.frame);
    if (k.floor_call) {
      EXPECT_EQ(f.calls()[0].arg(3), kGObj);
    }
    EXPECT_EQ(get_f32(f, kItem + 0x40), k.zeroes_velocity ? 0.0f : 3.5f);
    EXPECT_EQ(get_f32(f, kItem + 0x44), k.zeroes_velocity ? 0.0f : 4.5f);
    EXPECT_EQ(get_f32(f, kItem + 0x48), k.zeroes_velocity ? 0.0f : 5.5f);
    // Offsets are relative to the velocity at +0x40, so 8, 4, 0 means z, then y, then x. For the
    // other entries the empty list rules out even a store that rewrites the same value.
    const std::vector<u32> velocity_stores = k.zeroes_velocity ? std::vector<u32>{8, 4, 0} : std::vector<u32>{};
    EXPECT_EQ(stores_into(log, kItem + 0x40, 12), velocity_stores);
  }
}

TEST_F(BoxEvents, SpawnedClearsItsWordsAndStartsFalling) {
  plant(f, kSpawned, {kEnterFalling});
  // The falling entry runs for real instead of being stubbed, so the calls recorded below are its
  // own, made one level deeper.
  plant(f, kEnterFalling, {kClearOnFloor, kEnterState});
  f.set_u8(kItem + 0xDCE, 0xFF);
  f.set_u32(kItem + 0xDD4, 7);
  f.set_u32(kItem + 0xDDC, kCarrier);
  run(f, kSpawned, kGObj);
  // Starting from 0xFF shows that only the lowest bit is cleared. The other seven belong to other
  // uses and must survive the spawn.
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCE), 0xFEu);
  // A nonzero word here marks the box as broken, and the hit callbacks then do nothing, so a new
  // box has to start with 0.
  EXPECT_EQ(get_u32(f, kItem + 0xDD4), 0u);
  EXPECT_EQ(get_u32(f, kItem + 0xDDC), 0u);
  ASSERT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kClearOnFloor, kEnterState}));
  EXPECT_EQ(f.calls()[1].arg(4), 1u);
  EXPECT_EQ(f.calls()[1].arg(5), 2u);
  // Two frames are open at this point: 8 bytes of the spawn callback and 24 of the falling entry.
  EXPECT_EQ(f.calls()[1].sp, kStackTop - 8 - 24);
}

TEST_F(BoxEvents, DestroyedTellsOnlyAStageCarrier) {
  plant(f, kDestroyed, {kStageNotify});
  for (const u32 carrier : {0u, kCarrier}) {
    SCOPED_TRACE(carrier);
    f.clear_calls();
    // Set again in every round because the callback clears the word in both cases.
    f.set_u32(kItem + 0xDDC, carrier);
    run(f, kDestroyed, kGObj);
    EXPECT_EQ(get_u32(f, kItem + 0xDDC), 0u);
    ASSERT_EQ(f.calls().size(), carrier ? 1u : 0u);
    if (carrier) {
      // The word is 0 after the run, so the carrier must have been read before it was cleared.
      EXPECT_EQ(f.calls()[0].arg(3), kCarrier);
      EXPECT_EQ(f.calls()[0].lr, kDestroyed + 4);
    }
  }
}

TEST_F(BoxEvents, CallbacksHandTheirServicesTheirArguments) {
  struct Case {
    const char* name;
    u32 function;
    u32 service;
    u32 r4, r5;  // expected, 0 where not handed
    u32 frame;
  };
  // The collision callbacks hand their service the addresses of state entries to go to, and the
  // settling one hands over two. The first row instead passes on the r4 it was given.
  const Case cases[] = {
      {"object going away", kEvtUnk, kDropReferences, 0x80ABCDE0, 0, 8},
      {"resting collision", 0x8028651C, kGroundStep, kEnterFalling, 0, 24},
      {"falling collision", 0x80286754, kLandingStep, kEnterResting, 0, 8},
      {"settling collision", 0x80287050, kSlidingStep, kEnterResting, kEnterFalling, 8},
  };
  constexpr u32 kFloorReaction = 0x80276CB8;
  f.stub(kFloorReaction);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    f.clear_calls();
    if (k.function == 0x8028651C) plant(f, k.function, {k.service, kFloorReaction});
    else plant(f, k.function, {k.service});
    // Loads a recognisable value into r4. The first case must forward it untouched, while the
    // collision callbacks have to replace it with the address of a state entry.
    f.cpu().regs.gpr[4] = 0x80ABCDE0;
    f.cpu().regs.gpr[3] = kGObj;
    f.call(k.function);
    ASSERT_GE(f.calls().size(), 1u);
    const testing::StubCall& c = f.calls()[0];
    EXPECT_EQ(c.target, k.service);
    EXPECT_EQ(c.arg(3), kGObj);
    EXPECT_EQ(c.arg(4), k.r4);
    EXPECT_EQ(c.sp, kStackTop - k.frame);
    // A 0 in the table means nothing is claimed about r5, which may then hold any leftover.
    if (k.r5) {
      EXPECT_EQ(c.arg(5), k.r5);
    }
    if (k.function == 0x8028651C) {
      ASSERT_EQ(f.calls().size(), 2u);
      EXPECT_EQ(f.calls()[1].target, kFloorReaction);
      EXPECT_EQ(f.calls()[1].arg(3), kGObj);
    }
    // The going-away callback is left out because its r3 carries no result to check; the three
    // collision callbacks must answer 0.
    if (k.function != kEvtUnk) {
      EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    }
  }
}

// Falling: gravity only for a box without a carrier; thrown and dropped:
// gravity, then the flight spin from the item common data.
TEST_F(BoxEvents, PhysicsHandsOnTheCommonAttributes) {
  constexpr u32 kFallingPhys = 0x802865A0, kFlightPhys = 0x802867F0;
  f.stub(kGravity);
  f.stub(kFlightSpin);
  // Falling makes one call and flight two. The same gravity stub serves both, so the arguments can
  // be checked in one place.
  plant(f, kFallingPhys, {kGravity});
  plant(f, kFlightPhys, {kGravity, kFlightSpin});
  f.set_u32(kCommonAttrs + 0x10, 0x80000000u);  // -0.0, handed on as it is
  put_f32(f, kCommonAttrs + 0x14, 2.75f);
  put_f32(f, kCommonData + 0x68, 0.3f);
  f.set_u32(kItem + 0xDDC, 0);
  put_f32(f, kItem + 0x48, -3.0f);
  for (const u32 fn : {kFallingPhys, kFlightPhys}) {
    SCOPED_TRACE(fn);
    f.clear_calls();
    run(f, fn, kGObj);
    ASSERT_EQ(f.calls().size(), fn == kFlightPhys ? 2u : 1u);
    const testing::StubCall& g = f.calls()[0];
    EXPECT_EQ(g.arg(3), kGObj);
    // Compares bits because -0.0 == 0.0 holds as numbers, and an ordinary comparison would accept
    // a lost sign.
    EXPECT_EQ(std::bit_cast<u64>(g.farg(1)), std::bit_cast<u64>(-0.0));
    EXPECT_EQ(g.farg(2), 2.75);
    // The two callbacks differ in frame size, 24 bytes for flight and 48 for falling, even where
    // they make the same gravity call.
    EXPECT_EQ(g.sp, kStackTop - (fn == kFlightPhys ? 24u : 48u));
    if (fn == kFlightPhys) {
      EXPECT_EQ(f.calls()[1].arg(3), kGObj);
      // The expected value is the single-precision 0.3 widened to double, which is not the same
      // number as the double literal 0.3.
      EXPECT_EQ(f.calls()[1].farg(1), f64(0.3f));
    }
  }
  EXPECT_EQ(get_f32(f, kItem + 0x48), -3.0f);  // no depth damping without a carrier
}

TEST_F(BoxEvents, FunctionsThatOnlyReturnZeroOrDoNothing) {
  const u32 zero[] = {0x80286598, 0x802867A8, 0x80287044, 0x80287104, 0x80287334, 0x80286B98, 0x80286CAC};
  const u32 empty[] = {0x80286518, 0x802867B0, 0x8028704C, 0x80286B94, 0x80286CA8};
  for (const u32 a : zero) {
    SCOPED_TRACE(a);
    EXPECT_EQ(run(f, a, kGObj), 0u);
  }
  for (const u32 a : empty) {
    SCOPED_TRACE(a);
    // These callbacks return nothing, so the write log is what can be checked: it has to stay
    // empty.
    const mem::WriteLog log = f.call((f.cpu().regs.gpr[3] = kGObj, a));
    EXPECT_TRUE(testing::store_texts(log).empty());
  }
  // Holds for all twelve routines together, since the call list is not cleared between them.
  EXPECT_TRUE(f.calls().empty());
}

// The stage spawn: the joint's world position into the descriptor, the
// descriptor's fields in their order, the two spin rates from two random
// numbers (first x, then y), and the carried state entered last.
TEST_F(BoxEvents, StageSpawnFillsTheDescriptorAndDrawsTwoSpinRates) {
  plant(f, kSpawn, {kWorldPos, kCreateItem, kRandf, kRandf, kSetupItem, kEnterCarried});
  f.set_u32(kCarrier + 0x28, kCarrierJoint);
  // All bits set beforehand, so the check at the end shows exactly which one the spawn clears:
  // 0xFFFFFFBF lacks only bit 0x40.
  f.set_u32(kItem + 0xDC8, 0xFFFFFFFF);
  f.stub(kWorldPos, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[5], std::bit_cast<u32>(1.5f));
    rt::write32(c, c.regs.gpr[5] + 4, std::bit_cast<u32>(-2.25f));
    rt::write32(c, c.regs.gpr[5] + 8, std::bit_cast<u32>(7.0f));
  });
  std::vector<u32> desc;
  // The descriptor lives in the spawn's stack frame and is copied out while the creation call
  // runs. Its 0x48 bytes make the 18 words checked below.
  f.stub(kCreateItem, [&desc](rt::Cpu& c) {
    for (u32 i = 0; i < 0x48; i += 4) desc.push_back(rt::read32(c, c.regs.gpr[3] + i));
    c.regs.gpr[3] = kGObj;
  });
  // One answer on each side of 0.5 gives one negative and one positive spin rate, and two
  // different sizes, so swapped axes would show.
  const f64 draws[] = {0.0, 0.75};
  int n = 0;
  f.stub(kRandf, [&](rt::Cpu& c) { c.regs.fpr[1].ps0 = draws[n++]; });
  f.stub(kEnterCarried);
  // Unusual leftovers where the descriptor's cleared fields lie.
  constexpr u32 kFrame = kStackTop - 128;
  // The same pattern also exposes fields that are only partly written, such as the word at +0x44.
  for (u32 i = 0; i < 0x48; i += 4) f.set_u32(kFrame + 0x20 + i, 0xA5A5A5A5);
  f.cpu().regs.gpr[3] = kCarrier;
  const mem::WriteLog log = f.call(kSpawn);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  ASSERT_EQ(item_smoke::call_targets(f),
            (std::vector<u32>{kWorldPos, kCreateItem, kRandf, kRandf, kSetupItem, kEnterCarried}));
  const auto& calls = f.calls();
  // The joint's position is written to a 12-byte vector at frame + 0x14, which ends exactly where
  // the descriptor begins at frame + 0x20.
  EXPECT_EQ(calls[0].arg(3), kCarrierJoint);
  EXPECT_EQ(calls[0].arg(4), 0u);
  EXPECT_EQ(calls[0].arg(5), kFrame + 0x14);
  EXPECT_EQ(calls[1].arg(3), kFrame + 0x20);
  EXPECT_EQ(calls[2].lr, kSpawn + 12);
  EXPECT_EQ(calls[3].lr, kSpawn + 16);
  EXPECT_EQ(calls[4].arg(3), kGObj);
  EXPECT_EQ(calls[5].arg(3), kGObj);
  ASSERT_EQ(desc.size(), 18u);
  // Takes byte offsets as the code uses them and turns them into word indexes: 0x14 becomes word
  // 5.
  auto d = [&](u32 off) { return desc[off / 4]; };
  EXPECT_EQ(d(0x00), 0u);
  EXPECT_EQ(d(0x04), 0u);
  EXPECT_EQ(d(0x08), 1u);
  // The world position is stored twice in the descriptor, and both copies must match all three
  // components.
  for (const u32 base : {0x14u, 0x20u}) {
    EXPECT_EQ(d(base), std::bit_cast<u32>(1.5f));
    EXPECT_EQ(d(base + 4), std::bit_cast<u32>(-2.25f));
    EXPECT_EQ(d(base + 8), std::bit_cast<u32>(7.0f));
  }
  EXPECT_EQ(d(0x2C), 0u);
  EXPECT_EQ(d(0x30), 0u);
  EXPECT_EQ(d(0x34), 0u);
  EXPECT_EQ(d(0x38), std::bit_cast<u32>(1.0f));
  // Checks the upper halfword alone; nothing is claimed about the lower half of this word.
  EXPECT_EQ(d(0x3C) >> 16, 0u);
  EXPECT_EQ(d(0x40), 0u);
  EXPECT_EQ(d(0x44) >> 24, 0xA5u & 0x7Fu);  // only the top bit of +0x44 is touched
  // Fields in the order they are stored (a copy's words count as one field).
  EXPECT_EQ(descriptor_store_order(log, kFrame + 0x20, {0x14, 0x20}), (std::vector<u32>{0x08, 0x20, 0x14, 0x38, 0x3C, 0x34, 0x30, 0x2C, 0x00, 0x04, 0x44, 0x40}));
  // Spin rates: 2 degrees in radians times (draw - 0.5), in double, rounded once.
  const f64 k2deg = f64(std::bit_cast<f32>(0x3D0EFA35u));
  // A draw of 0.0 gives 2 degrees times -0.5, that is -1 degree or about -0.01745 radians. A draw
  // of 0.75 gives half a degree for y.
  EXPECT_EQ(get_f32(f, kItem + 0xDE0), -0.01745329238474369f);
  // Repeats the calculation with the PowerPC arithmetic helpers and compares bits, so a product
  // rounded at another step is caught even when it prints the same.
  EXPECT_EQ(std::bit_cast<u32>(get_f32(f, kItem + 0xDE0)),
            std::bit_cast<u32>(f32(ppc::frsp(ppc::fmul(k2deg, ppc::fsubs(0.0, 0.5))))));
  EXPECT_EQ(std::bit_cast<u32>(get_f32(f, kItem + 0xDE4)),
            std::bit_cast<u32>(f32(ppc::frsp(ppc::fmul(k2deg, ppc::fsubs(0.75, 0.5))))));
  EXPECT_EQ(get_u32(f, kItem + 0xDDC), kCarrier);
  EXPECT_EQ(get_u32(f, kItem + 0xDC8), 0xFFFFFFBFu);
  // The stack pointer has to be back at the top, or the frame was not released.
  EXPECT_EQ(f.cpu().regs.gpr[1], kStackTop);
}

TEST_F(BoxEvents, StageSpawnMakesNothingWithoutCarrierJointOrItem) {
  plant(f, kSpawn, {kWorldPos, kCreateItem, kRandf, kRandf, kSetupItem, kEnterCarried});
  f.stub(kWorldPos);
  f.stub(kRandf);
  f.stub(kEnterCarried);
  // A creation call that answers 0 stands for a refused item; the spawn must then stop before it
  // draws a random number or touches an item.
  answer(f, kCreateItem, 0);
  struct Case {
    const char* name;
    u32 carrier, joint;
    std::vector<u32> calls;
  };
  // The call lists show where each case ends: a missing carrier or joint before the first call, a
  // refused item after the second.
  const Case cases[] = {
      {"no carrier", 0, 0, {}},
      {"carrier without joint", kCarrier, 0, {}},
      {"item refused", kCarrier, kCarrierJoint, {kWorldPos, kCreateItem}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    f.clear_calls();
    f.set_u32(kCarrier + 0x28, k.joint);
    // A marker in the carrier word. If it survives, the spawn stored no carrier into the item
    // record on a failed path.
    f.set_u32(kItem + 0xDDC, 0x1234);
    EXPECT_EQ(run(f, kSpawn, k.carrier), 0u);
    EXPECT_EQ(item_smoke::call_targets(f), k.calls);
    EXPECT_EQ(get_u32(f, kItem + 0xDDC), 0x1234u);
  }
}

TEST_F(BoxEvents, EnteringTheCarriedStateInstallsTheFollowCallbackAfterTheChange) {
  plant(f, kEnterCarried, {kSetGround, kClearOnFloor, kEnterState});
  f.stub(kEnterState, state_change_stand_ins::change_item_state);
  // A leftover value in the callback word, so that finding the follow routine there proves it was
  // written during this run.
  f.set_u32(kItem + 0xD20, 0x5555);
  run(f, kEnterCarried, kGObj);
  ASSERT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kSetGround, kClearOnFloor, kEnterState}));
  EXPECT_EQ(f.calls()[0].arg(3), kItem);  // the record, not the GObj
  EXPECT_EQ(f.calls()[1].arg(3), kGObj);
  EXPECT_EQ(f.calls()[2].arg(4), 8u);
  EXPECT_EQ(f.calls()[2].arg(5), 2u);
  EXPECT_EQ(get_u32(f, kItem + 0xD20), kFollow);
}

// EnteredAir: the flat-floor test's normal and up vector, its strict compare
// against the attribute angle, the four vectors zeroed and +0xD5C set.
TEST_F(BoxEvents, EnteredAirRestsOnAFlatEnoughFloorElseSettles) {
  // The flat-floor test is not stubbed; it runs with its own planted calls. The state change is
  // listed twice because resting and settling call it from different sites, returning to offsets
  // 12 and 16.
  plant(f, kEnteredAir, {kFlatFloor, kSetOnFloor, kEnterState, kEnterState});
  plant(f, kFlatFloor, {kNormal, kAngle});
  // Gives the normal three different components. Their size does not matter, since the angle is
  // supplied by the next stub.
  f.stub(kNormal, [](rt::Cpu& c) {
    for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, std::bit_cast<u32>(0.25f * f32(i + 1)));
  });
  f64 angle = 0;
  std::vector<f32> up;
  f.stub(kAngle, [&](rt::Cpu& c) {
    up.clear();
    for (u32 i = 0; i < 3; ++i) up.push_back(std::bit_cast<f32>(rt::read32(c, c.regs.gpr[4] + 4 * i)));
    c.regs.fpr[1].ps0 = angle;
  });
  // The limit 0.625 is exact in both single and double precision, so the row at the limit tests
  // equality and not a rounding difference.
  put_f32(f, kAttrs + 0x18, 0.625f);
  const f64 kNaN = std::numeric_limits<f64>::quiet_NaN();
  struct Case {
    const char* name;
    u32 contact;
    f64 angle;
    bool rests;
  };
  // Floor contact means either bit of the mask 0x18000: 0x7FFF has neither, 0x8000 and 0x10000
  // have one each. The angle must be strictly below the limit, so 0.6249 rests while 0.625 and an
  // unordered angle settle.
  const Case cases[] = {
      {"no floor contact", 0x00007FFF, 0.1, false}, {"flat floor", 0x00008000, 0.1, true},
      {"other floor bit", 0x00010000, 0.6249, true}, {"exactly the limit", 0x00018000, 0.625, false},
      {"steeper", 0x00008000, 1.0, false},           {"unordered angle", 0x00008000, kNaN, false},
  };
  // The flat-floor test's frame of 48 bytes lies below the 40 of its caller; both vectors it
  // passes on are placed within it.
  constexpr u32 kFrame = kStackTop - 40 - 48;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    f.clear_calls();
    angle = k.angle;
    f.set_u32(kItem + 0x4AC, k.contact);
    // The marker 9 must stay when the box settles, and become 1 only when it rests.
    f.set_u32(kItem + 0xD5C, 9);
    for (u32 i = 0; i < 12; ++i) put_f32(f, kItem + 0x7C + 4 * i, 2.0f);
    for (u32 i = 0; i < 3; ++i) put_f32(f, kItem + 0x40 + 4 * i, -1.5f);
    run(f, kEnteredAir, kGObj);
    std::vector<u32> want;
    // Without floor contact neither the normal nor the angle is asked for, and the up vector then
    // still holds the values of an earlier case, so it is checked only when there is contact.
    if (k.contact & 0x18000) want = {kNormal, kAngle};
    if (k.rests) want.push_back(kSetOnFloor);
    want.push_back(kEnterState);
    ASSERT_EQ(item_smoke::call_targets(f), want);
    if (k.contact & 0x18000) {
      EXPECT_EQ(f.calls()[0].arg(3), kGObj);
      EXPECT_EQ(f.calls()[0].arg(4), kItem + 0x378);
      EXPECT_EQ(f.calls()[0].arg(5), kFrame + 0x1C);
      EXPECT_EQ(f.calls()[1].arg(3), kFrame + 0x1C);
      EXPECT_EQ(f.calls()[1].arg(4), kFrame + 0x10);
      EXPECT_EQ(up, (std::vector<f32>{0.0f, 1.0f, 0.0f}));
    }
    const testing::StubCall& enter = f.calls().back();
    EXPECT_EQ(enter.arg(4), k.rests ? 0u : 5u);
    EXPECT_EQ(enter.arg(5), 2u);
    EXPECT_EQ(enter.lr, kEnteredAir + (k.rests ? 12u : 16u));
    EXPECT_EQ(get_u32(f, kItem + 0xD5C), k.rests ? 1u : 9u);
    // Twelve floats from +0x7C on and the three of the velocity are cleared together when the box
    // rests. Settling has to leave all fifteen alone, so the box keeps its movement.
    for (u32 i = 0; i < 12; ++i) EXPECT_EQ(get_f32(f, kItem + 0x7C + 4 * i), k.rests ? 0.0f : 2.0f) << i;
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(get_f32(f, kItem + 0x40 + 4 * i), k.rests ? 0.0f : -1.5f) << i;
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80286FC8u, 0x80268E5Cu), (std::vector<u32>{16}));
}

// DmgReceived breaks an intact box once the damage reaches the attribute;
// the break step's first call is the break effect.
TEST_F(BoxEvents, DamageBreaksAnIntactBoxAtTheThreshold) {
  constexpr u32 kDraw = 0x80286340, kOpen = 0x80286BA0, kBurst = 0x80286AA4;
  plant(f, kDmgReceived, {kEffect, kDraw, kOpen, kBurst});
  f.stub(kEffect);
  // Makes the draw answer 1, so each break in this test ends in open.
  answer(f, kDraw, 1);
  f.stub(kOpen);
  f.stub(kBurst);
  put_f32(f, kAttrs + 0x14, 13.0f);
  struct Case {
    i32 broken, damage;
    bool breaks;
  };
  // The damage is a signed integer and the limit a float, 13.0. Reaching it is enough: 12 holds,
  // 13 breaks. 0x80000000 counts as a large negative number and does not break, and a box already
  // broken ignores even 500.
  const Case cases[] = {{0, 12, false}, {0, 13, true}, {0, 14, true}, {0, -20, false},
                        {1, 500, false}, {0, 0x7FFFFFFF, true}, {0, i32(0x80000000), false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.damage);
    f.clear_calls();
    f.set_u32(kItem + 0xDD4, u32(k.broken));
    f.set_u32(kItem + 0xC9C, u32(k.damage));
    EXPECT_EQ(run(f, kDmgReceived, kGObj), 0u);
    EXPECT_EQ(f.calls_to(kEffect).size(), k.breaks ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kOpen).size(), k.breaks ? 1u : 0u);
  }
}

// A carried box follows its carrier's joint while the joint's translation z
// is below 0.0; from 0.0 (or with no carrier) it leaves with the joint's last
// movement and falls.
TEST_F(BoxEvents, FollowTracksTheJointThenReleasesTheBox) {
  plant(f, kFollow, {kDiff, kCollStart, kClearOnFloor, kEnterState});
  // Computes first minus second for real, because the result becomes the box's velocity on
  // release.
  f.stub(kDiff, [](rt::Cpu& c) {
    for (u32 i = 0; i < 3; ++i) {
      const f32 a = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[3] + 4 * i));
      const f32 b = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[4] + 4 * i));
      rt::write32(c, c.regs.gpr[5] + 4 * i, std::bit_cast<u32>(a - b));
    }
  });
  f.set_u32(kCarrier + 0x28, kCarrierJoint);
  const f32 kNaNf = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    const char* name;
    u32 carrier;
    f32 joint_z;
    bool follows, releases;
  };
  // The release needs an ordered z of at least 0.0. -0.0 compares equal and releases; an unordered
  // z does not, so the box keeps following. Without a carrier there is no joint to follow, and the
  // box is released at once.
  const Case cases[] = {
      {"behind the plane", kCarrier, -0.5f, true, false},
      {"at the plane", kCarrier, 0.0f, true, true},
      {"at -0.0", kCarrier, -0.0f, true, true},
      {"in front", kCarrier, 2.0f, true, true},
      {"unordered", kCarrier, kNaNf, true, false},
      {"no carrier", 0, -0.5f, false, true},
  };
  constexpr u32 kFrame = kStackTop - 64;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    f.clear_calls();
    f.set_u32(kItem + 0xDDC, k.carrier);
    put_f32(f, kCarrierJoint + 0x38, 4.0f);
    put_f32(f, kCarrierJoint + 0x3C, 6.0f);
    put_f32(f, kCarrierJoint + 0x40, k.joint_z);
    put_f32(f, kItem + 0x4C, 1.0f);
    put_f32(f, kItem + 0x50, 1.5f);
    put_f32(f, kItem + 0x54, -3.0f);
    // The value 9.0 marks a velocity that was not written, which is expected while the box follows
    // on and when it has no carrier.
    for (u32 i = 0; i < 3; ++i) put_f32(f, kItem + 0x40 + 4 * i, 9.0f);
    run(f, kFollow, kGObj);
    std::vector<u32> want;
    if (k.follows) want.push_back(kDiff);
    if (k.releases) want.insert(want.end(), {kCollStart, kClearOnFloor, kEnterState});
    ASSERT_EQ(item_smoke::call_targets(f), want);
    if (k.follows) {
      EXPECT_EQ(f.calls()[0].arg(3), kFrame + 0x24);
      // The second argument is the box's position before the update. The difference must be taken
      // first: once the joint's position is copied over, it would come out as zero.
      EXPECT_EQ(f.calls()[0].arg(4), kItem + 0x4C);
      EXPECT_EQ(f.calls()[0].arg(5), kFrame + 0x18);
      EXPECT_EQ(get_f32(f, kItem + 0x4C), 4.0f);
      EXPECT_EQ(get_f32(f, kItem + 0x50), 6.0f);
      // Compared as bits, since -0.0 equals 0.0 as a number and an unordered value does not even
      // equal itself.
      EXPECT_EQ(get_u32(f, kItem + 0x54), std::bit_cast<u32>(k.joint_z));
    } else {
      EXPECT_EQ(get_f32(f, kItem + 0x4C), 1.0f);
    }
    const bool moves = k.follows && k.releases;
    // Joint (4.0, 6.0) minus the old position (1.0, 1.5) gives the velocity (3.0, 4.5). It is
    // stored only if the box both followed and left in the same call.
    EXPECT_EQ(get_f32(f, kItem + 0x40), moves ? 3.0f : 9.0f);
    EXPECT_EQ(get_f32(f, kItem + 0x44), moves ? 4.5f : 9.0f);
    if (k.releases) {
      const testing::StubCall coll = f.calls_to(kCollStart)[0];
      EXPECT_EQ(coll.arg(3), kItem + 0x378);
      EXPECT_EQ(coll.arg(4), kItem + 0x4C);
      // A released box goes to state 1, the falling state, with option bits 2, the same as after
      // its spawn.
      EXPECT_EQ(f.calls().back().arg(4), 1u);
      EXPECT_EQ(f.calls().back().arg(5), 2u);
    }
  }
}

TEST_F(BoxEvents, FollowingACarrierWithoutJointStopsOnTheAssertion) {
  plant(f, kFollow, {kAssert, kDiff, kCollStart, kClearOnFloor, kEnterState});
  f.set_u32(kItem + 0xDDC, kCarrier);
  f.set_u32(kCarrier + 0x28, 0);
  // The stub throws because a plain one would return, and the callback would then carry on with a
  // joint address of 0.
  f.stub(kAssert, [](rt::Cpu&) { throw std::runtime_error("assertion"); });
  f.stub(kDiff);
  EXPECT_THROW(run(f, kFollow, kGObj), std::runtime_error);
  // The assertion must be the only call, which shows that the joint is checked before its position
  // is used.
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].arg(3), 0x804D5230u);
  EXPECT_EQ(f.calls()[0].arg(4), 979u);
  EXPECT_EQ(f.calls()[0].arg(5), 0x804D5238u);
}

}  // namespace
}  // namespace item_box_events_test
}  // namespace korv::game::item_box_fixture
