// The thunder jolt's corner piece on the port fixture: the spawn and set-up,
// the seeding, the partner words, the joint-6 point, the count to its end,
// the hit events and the reflection.
#include <gtest/gtest.h>

#include <bit>
#include <utility>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_thunder_jolt_air_smoke_test {
namespace item_thunder_jolt_air_smoke_test {
namespace {

// Calls the piece's entry points one at a time on an item, a root and joints laid out by hand in
// guest memory, and states the expected results as plain values. The fixture stubs the callees
// with fixed answers, so each number in the item or the root can be followed back to the stub or
// the planted word it came from. Tests either use run, which passes the item's object and clears
// the call log, or load the registers themselves when a routine takes more arguments. State
// carries over between calls within one test, and several steps rely on that.
constexpr u32 kOwner = 0x80500000;
constexpr u32 kGround = 0x80510000;
constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kRoot = 0x80640000;
constexpr u32 kJoints = 0x80641000;
constexpr u32 kJoint4 = 0x80642000;
constexpr u32 kJoint6 = 0x80643000;
constexpr u32 kSource = 0x80650000;
constexpr u32 kOut = 0x80660000;

constexpr u32 kWorldPoint = 0x8000B1CC, kAtan2 = 0x80022C30, kDebugMark = 0x80225DD8, kCreate = 0x80268B18;
constexpr u32 kEnterState = 0x80268E5C, kStateSetup = 0x802694CC, kSound = 0x8026AF0C, kUngrab = 0x8026B3A8;
constexpr u32 kForget = 0x8026B894, kCentre = 0x8026BB68, kCapsulesOff = 0x802725D4, kRelease = 0x80272940;
constexpr u32 kGroundPartner = 0x802B3368, kGroundForget = 0x802B3544, kCos = 0x80326240, kSin = 0x803263D4;
constexpr u32 kDirtySub = 0x803732E8, kAssert = 0x80388220;

constexpr u32 kPartner = 0x802B3EFC, kPoint = 0x802B3F20, kSeed = 0x802B3F88, kSpawn = 0x802B4224;
constexpr u32 kForgetPartner = 0x802B43B0, kSetup = 0x802B43D0, kAnim = 0x802B4450, kPhys = 0x802B45D0;
constexpr u32 kColl = 0x802B45E8, kReflected = 0x802B46C8, kEvtUnk = 0x802B4AA8;
constexpr u32 kHitEvents[] = {0x802B45F0, 0x802B4638, 0x802B4680, 0x802B4A18, 0x802B4A60};

// Byte offsets into the item's record, meant for word or for adding to kItem; they are not
// addresses.
constexpr u32 kOwnerVar = 0xDD4, kPartnerVar = 0xDD8, kDir = 0xDE8, kFrames = 0xDF4;

struct JoltAirSmoke : ::testing::Test {
  JoltAirSmoke() {
    f.register_unit("vantor/it/kinds/itzorviktjoltair");
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + item::joint_table, kJoints);
    f.set_u32(kJoints + 0x10, kJoint4);
    f.set_u32(kJoints + 0x18, kJoint6);
    f.set_f32(kItem + item::facing, 1.0f);
    f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    // The three maths answers are fixed and need not agree with one angle. They only have to be
    // recognisable where they end up.
    f.stub(kAtan2, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 0.75; });
    f.stub(kSin, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 0.5; });
    f.stub(kCos, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = -0.5; });
    // Reads ground_names when it is called, so a test can break the pair halfway by assigning
    // another object.
    f.stub(kGroundPartner, [this](rt::Cpu& c) { c.regs.gpr[3] = ground_names; });
    // Writes x alone. A y or z found in the output afterwards was put there by the piece and not
    // by this stub.
    f.stub(kWorldPoint, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[5], std::bit_cast<u32>(6.0f)); });
    for (const u32 s : {kDebugMark, kEnterState, kStateSetup, kSound, kUngrab, kForget, kCentre, kCapsulesOff, kRelease,
                        kGroundForget, kDirtySub, kAssert})
      f.stub(s);
  }
  // Clears the log first, so calls_to afterwards sees only this one call. The returned r3 has
  // meaning only for routines that give a result.
  u32 run(u32 function) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
  // Takes an offset into the item, while single below takes a full guest address.
  u32 word(u32 field) { return rt::read32(f.cpu(), kItem + field); }
  f32 single(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
  u32 ground_names = kGObj;
  testing::PortFixture f;
};

TEST_F(JoltAirSmoke, SpawnNamesTheGroundPieceAndSetsUp) {
  f.set_f32(kSource + 8, 4.0f);
  auto& r = f.cpu().regs;
  r.gpr[3] = kOwner;
  r.gpr[4] = kGround;
  r.gpr[5] = kSource;
  r.gpr[6] = 91;
  r.fpr[1].ps0 = -1.0;
  f.call(kSpawn);
  EXPECT_EQ(r.gpr[3], kGObj);
  const u32 desc = f.calls_to(kCreate).at(0).arg(3);
  // r1 is back at the caller's value by now. The spawn's frame lay 152 bytes below it with the
  // descriptor 0x28 into that frame, so the address is r1 - 112.
  EXPECT_EQ(desc, r.gpr[1] - 152 + 0x28);
  EXPECT_EQ(rt::read32(f.cpu(), desc + 0x8), 91u);
  // The source's z was 4.0, yet both positions in the descriptor have z zero: the piece is held in
  // the plane.
  EXPECT_EQ(single(desc + 0x28), 0.0f);
  EXPECT_EQ(single(desc + 0x1C), 0.0f);
  // The descriptor takes the facing passed in f1. The stubbed creation leaves the item's own
  // facing at 1.0, which is why the root's turn below has the opposite sign.
  EXPECT_EQ(single(desc + 0x38), -1.0f);
  EXPECT_EQ(word(kPartnerVar), kGround);
  EXPECT_EQ(word(kOwnerVar), kOwner);
  EXPECT_EQ(single(kRoot + 0x20), f32(3.141592653589793 / 2));  // the new item's facing, +1
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
  EXPECT_EQ(f.calls_to(kDebugMark).at(0).arg(4), kOwner);

  // A creation that answers 0 must come back as 0, with no state entered through it.
  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.clear_calls();
  r.gpr[3] = kOwner;
  r.gpr[5] = kSource;
  f.call(kSpawn);
  EXPECT_EQ(r.gpr[3], 0u);
  EXPECT_TRUE(f.calls_to(kEnterState).empty());
}

TEST_F(JoltAirSmoke, SeedingCopiesTheGroundPiecesStateAndPlaysTheKindsSound) {
  // A sound of 0 in the table means that the kind plays none.
  for (const auto& [kind, sound] : {std::pair{90u, 240079u}, std::pair{150u, 230070u}, std::pair{91u, 0u}}) {
    f.set_u32(kItem + item::kind, kind);
    f.set_f32(kSource, 2.0f);
    f.set_u32(kItem + kFrames, 9);
    f.clear_calls();
    auto& r = f.cpu().regs;
    r.gpr[3] = kGObj;
    r.gpr[4] = kSource;
    r.gpr[5] = kSource + 0x10;
    // Position and direction share one source, so the single 2.0 planted there has to arrive in
    // both fields.
    r.gpr[6] = kSource;
    f.call(kSeed);
    EXPECT_EQ(single(kItem + item::pos), 2.0f);
    EXPECT_EQ(single(kItem + kDir), 2.0f);
    EXPECT_EQ(word(kFrames), 0u);
    EXPECT_EQ(single(kRoot + 0x38), 2.0f);
    // This is the arctangent stub's 0.75, unchanged because the item faces 1.0.
    EXPECT_EQ(single(kRoot + 0x1C), 0.75f);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 0x12u);
    if (sound == 0)
      EXPECT_TRUE(f.calls_to(kSound).empty());
    else
      EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), sound);
  }
  f.clear_calls();
  f.cpu().regs.gpr[3] = 0;
  f.call(kSeed);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(JoltAirSmoke, PartnerWordsAndTheJointPoint) {
  f.set_u32(kItem + kPartnerVar, kGround);
  EXPECT_EQ(run(kPartner), kGround);
  f.cpu().regs.gpr[4] = kOut;
  f.cpu().regs.gpr[3] = kGObj;
  // The stub leaves z alone, so the zero expected below shows that the piece clears it.
  f.set_f32(kOut + 8, 3.0f);
  f.call(kPoint);
  EXPECT_EQ(f.calls_to(kWorldPoint).at(0).arg(3), kJoint6);
  EXPECT_EQ(single(kOut), 6.0f);
  EXPECT_EQ(single(kOut + 8), 0.0f);
  run(kForgetPartner);
  EXPECT_EQ(word(kPartnerVar), 0u);
  f.clear_calls();
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = kOut;
  f.call(kPoint);
  // Without a partner the joint is not asked at all, and the point becomes zero.
  EXPECT_TRUE(f.calls_to(kWorldPoint).empty());
  EXPECT_EQ(single(kOut), 0.0f);
  f.cpu().regs.gpr[3] = 0;
  f.call(kPartner);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  // Nothing is expected here beyond a return: a null object must not be read through.
  f.call(kForgetPartner);
}

TEST_F(JoltAirSmoke, TheTwentyFifthStepOrABrokenPairEndsThePiece) {
  f.set_u32(kItem + kPartnerVar, kGround);
  for (u32 step = 1; step <= 24; ++step) ASSERT_EQ(run(kAnim), 0u) << step;
  // The log was cleared on each pass, so this looks at step 24 alone, which still asks the ground
  // piece for its partner.
  EXPECT_EQ(f.calls_to(kGroundPartner).at(0).arg(3), kGround);
  EXPECT_EQ(run(kAnim), 1u);
  EXPECT_EQ(f.calls_to(kGroundForget).at(0).arg(3), kGround);
  EXPECT_EQ(word(kPartnerVar), 0u);
  // With the count back at zero, the end below can only come from the broken pair.
  f.set_u32(kItem + kFrames, 0);
  f.set_u32(kItem + kPartnerVar, kGround);
  ground_names = 0x80777000;
  EXPECT_EQ(run(kAnim), 1u);
  EXPECT_EQ(f.calls_to(kCapsulesOff).size(), 1u);
  f.set_f32(kItem + item::facing, -1.0f);
  run(kAnim);
  // The same 0.75 is negated for a piece that faces left.
  EXPECT_EQ(single(kRoot + 0x1C), -0.75f);
  for (const u32 event : kHitEvents) {
    // Each event clears the partner word, so it is set again for the next one.
    f.set_u32(kItem + kPartnerVar, kGround);
    EXPECT_EQ(run(event), 1u);
    EXPECT_EQ(f.calls_to(kGroundForget).size(), 1u);
    EXPECT_EQ(word(kPartnerVar), 0u);
  }
  f.set_f32(kItem + item::vel, 1.0f);
  run(kPhys);
  EXPECT_EQ(single(kItem + item::vel), 0.0f);
  EXPECT_EQ(run(kColl), 0u);
  f.cpu().regs.gpr[4] = kOwner;
  f.clear_calls();
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kEvtUnk);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOwner);
}

TEST_F(JoltAirSmoke, ReflectionTurnsThePieceWhereItStands) {
  f.set_f32(kRoot + 0x1C, 1.0f);
  f.set_f32(kJoint4 + 0x1C, 0.5f);
  f.set_u32(kItem + kFrames, 7);
  f.set_u32(kItem + kPartnerVar, kGround);
  EXPECT_EQ(run(kReflected), 0u);
  EXPECT_EQ(single(kItem + item::pos), 6.0f);
  // The reflection turns the facing round, and the root's turn about y, checked below, follows the
  // new sign.
  EXPECT_EQ(single(kItem + item::facing), -1.0f);
  // Q = -1.0, W = -1.0 + (pi - 0.5), within one turn.
  const f32 w = f32(-1.0 + (3.141592653589793 - f64(0.5f)));
  EXPECT_EQ(single(kRoot + 0x1C), w);
  EXPECT_EQ(single(kRoot + 0x20), -f32(3.141592653589793 / 2));
  EXPECT_EQ(single(kRoot + 0x38), 6.0f);
  EXPECT_EQ(f.calls_to(kSin).at(0).farg(1), f64(-w));
  EXPECT_EQ(single(kItem + kDir), 0.5f);
  EXPECT_EQ(single(kItem + kDir + 4), -0.5f);
  EXPECT_EQ(word(kFrames), 0u);
  // Unlike the hit events, a reflection keeps the pair together, and its result of 0 lets the
  // piece go on.
  EXPECT_EQ(word(kPartnerVar), kGround);
}

}  // namespace
}  // namespace item_thunder_jolt_air_smoke_test
}  // namespace korv::game::item_thunder_jolt_air_smoke_test
