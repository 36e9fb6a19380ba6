// The party ball's ports on the port fixture: the spawn descriptor, the
// four-weight draw, the damage threshold, the opening state's release cue
// and end, the release's random kinds and its list bound, and the turn of
// rotation X toward the rest pose.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_party_ball_smoke_test {
namespace item_party_ball_smoke_test {
namespace {

constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kKindData = 0x80620000;
constexpr u32 kAttrs = 0x80630000;
constexpr u32 kJoint = 0x80640000;
constexpr u32 kJointTable = 0x80650000;
constexpr u32 kOwner = 0x80660000;
constexpr u32 kMade = 0x80670000;

constexpr u32 kCreate = 0x80268B5C;
constexpr u32 kEnterState = 0x80268E5C;
constexpr u32 kRandi = 0x80380580;
constexpr u32 kRandf = 0x80380528;
constexpr u32 kDraw = 0x8028A114;
constexpr u32 kRise = 0x8028A544;
constexpr u32 kVanish = 0x8028AC74;
constexpr u32 kRelease = 0x80289BE8;
constexpr u32 kSyncEffect = 0x8005FDDC;
constexpr u32 kFirstChance = 0x8026F8B4, kSecondChance = 0x8026F6BC;
constexpr u32 kKindOn = 0x8026D324, kKindLimit = 0x8026C704, kRandomKind = 0x8026F3AC;
constexpr u32 kSpawnAt = 0x8026F5C8, kSetVelocity = 0x8026F53C, kCount = 0x80274ED8;
constexpr u32 kIsFighter = 0x80086960, kCredit = 0x800874CC;

// These four are the ports under test, run through the fixture. The addresses above are their
// callees, except that kRelease is both: the opening test stubs it to see its arguments, and the
// two release tests run it for real.
constexpr u32 kSpawn = 0x802896CC;
constexpr u32 kDmgReceived = 0x8028AFC4;
constexpr u32 kOpeningAnim = 0x8028ADD4;
constexpr u32 kTurnX = 0x802897C8;

// Builds the least guest state the ports need: the object points to its joint (+0x28) and item
// (+0x2C), and the item leads through its kind data to the attributes. The default stubs steer a
// release past both special chances to the weighted draw; a test stubs kRandi itself to choose the
// branch.
struct PartyBallSmoke : ::testing::Test {
  PartyBallSmoke() {
    f.register_unit("vantor/it/kinds/itkusudama");
    f.set_u32(kGObj + 0x28, kJoint);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + item::gobj, kGObj);
    f.set_u32(kItem + item::item_data, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + item::joint_table, kJointTable);
    f.set_u32(kItem + item::owner, kOwner);
    f.set_f32(kItem + item::facing, 1.0f);
    for (const u32 s : {kEnterState, kRise, kVanish, kSyncEffect, kSetVelocity, kCount, kCredit, 0x8026B390u,
                        0x802756D0u, 0x8026B3A8u, 0x803732E8u})
      f.stub(s);
    f.stub(kIsFighter, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.5, 0.5}; });
    f.stub(kFirstChance, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kSecondChance, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kKindOn, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(kKindLimit, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // A nonzero item address makes each creation count as successful, so its kind is kept in the
    // release's list.
    f.stub(kSpawnAt, [](rt::Cpu& c) { c.regs.gpr[3] = kMade; });
  }
  // Sets only r3. Any further arguments must already be in their registers, and the result means
  // something only for a function that returns one.
  u32 run(u32 function) {
    f.cpu().regs.gpr[3] = kGObj;
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(w(addr)); }
  testing::PortFixture f;
};

TEST_F(PartyBallSmoke, SpawnFillsTheDescriptorAndRestsTheNewBall) {
  constexpr u32 kPos = 0x80680000;
  f.set_f32(kPos, 1.0f);
  f.set_f32(kPos + 4, 2.0f);
  f.set_f32(kPos + 8, 3.0f);
  u32 desc = 0;
  // The descriptor lies in the spawn's own stack frame, so the stub notes its address and the
  // fields are read back from guest memory after the call. Answering 0 stands for a failed
  // creation.
  f.stub(kCreate, [&desc](rt::Cpu& c) {
    desc = c.regs.gpr[3];
    c.regs.gpr[3] = 0;
  });
  f.cpu().regs.gpr[3] = kPos;
  const u32 sp = f.cpu().regs.gpr[1];
  f.call(kSpawn);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(desc, sp - 96 + 12);
  EXPECT_EQ(w(desc + 0x08), 4u);
  // The position is stored twice, at +0x14 and +0x20; x and z of both copies are checked.
  for (const u32 at : {0x14u, 0x20u}) {
    EXPECT_EQ(single(desc + at), 1.0f);
    EXPECT_EQ(single(desc + at + 8), 3.0f);
  }
  EXPECT_EQ(single(desc + 0x38), -1.0f);
  EXPECT_EQ(rt::read8(f.cpu(), desc + 0x44) & 0x80, 0x80);
  EXPECT_TRUE(f.calls_to(kEnterState).empty());  // no ball, no rest
}

TEST_F(PartyBallSmoke, DrawOpensUnlessItFallsIntoTheVanishWeight) {
  u32 randi = 0;
  f.stub(kRandi, [&randi](rt::Cpu& c) { c.regs.gpr[3] = randi; });
  struct Case {
    u32 a, b, c, d, drawn, result;
  };
  // The draw opens when the drawn number is below a + b + c. With weights 1, 2, 3, 4 that sum is
  // 6, so 5 opens and 6 vanishes. With no weights at all, 0 is not below 0 and the ball vanishes.
  for (const Case c : {Case{1, 0, 0, 0, 0, 1}, Case{0, 0, 0, 5, 4, 0}, Case{0, 0, 0, 0, 0, 0}, Case{1, 2, 3, 4, 5, 1},
                       Case{1, 2, 3, 4, 6, 0}}) {
    f.clear_calls();
    randi = c.drawn;
    f.cpu().regs.gpr[4] = c.a;
    f.cpu().regs.gpr[5] = c.b;
    f.cpu().regs.gpr[6] = c.c;
    f.cpu().regs.gpr[7] = c.d;
    EXPECT_EQ(run(kDraw), c.result) << c.drawn;
    EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), c.a + c.b + c.c + c.d);
  }
}

TEST_F(PartyBallSmoke, DamageAtTheThresholdStartsTheSilentDecision) {
  f.stub(kRandi, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.set_u32(kAttrs + 0x04, 1);  // the fixed-kind weight: the draw opens
  f.set_f32(kAttrs + 0x20, 30.0f);
  struct Case {
    u32 damage, opened;
    std::size_t rises;
  };
  // The threshold is inclusive: 30 against 30.0 starts the rise, 29 does not. A ball whose word at
  // +0xDD4 is already set ignores even 40.
  for (const Case c : {Case{30, 0, 1}, Case{29, 0, 0}, Case{40, 1, 0}}) {
    f.clear_calls();
    f.set_u32(kItem + item::damage_total, c.damage);
    f.set_u32(kItem + 0xDD4, c.opened);
    EXPECT_EQ(run(kDmgReceived), 0u);
    EXPECT_EQ(f.calls_to(kRise).size(), c.rises) << c.damage;
    EXPECT_TRUE(f.calls_to(0x8026AE84).empty());  // no decision sound
  }
}

TEST_F(PartyBallSmoke, OpeningStateReleasesOnceAndEndsWhenItsTimerRunsOut) {
  f.stub(kRelease);
  f.set_u32(kAttrs + 0x00, 5);
  f.set_u32(kAttrs + 0x04, 6);
  f.set_u32(kAttrs + 0x08, 7);
  f.set_u32(kJointTable + 0xC, 0x80690003);
  f.set_u32(kJointTable + 0x14, 0x80690005);
  // The word at +0xDAC is the release cue, cleared once used, and +0xDD8 is the timer. From 2, the
  // first run returns 0 and the second returns 1.
  f.set_u32(kItem + 0xDAC, 1);
  f.set_u32(kItem + 0xDD8, 2);
  f.cpu().regs.gpr[29] = 0x29292929;
  EXPECT_EQ(run(kOpeningAnim), 0u);
  EXPECT_EQ(w(kItem + 0xDAC), 0u);
  const auto release = f.calls_to(kRelease);
  // The first two weights change places on the way: attribute +0x04 (6) goes in r4 and +0x00 (5)
  // in r5.
  ASSERT_EQ(release.size(), 1u);
  EXPECT_EQ(release[0].arg(4), 6u);
  EXPECT_EQ(release[0].arg(5), 5u);
  EXPECT_EQ(release[0].arg(6), 7u);
  const auto effects = f.calls_to(kSyncEffect);
  ASSERT_EQ(effects.size(), 2u);
  EXPECT_EQ(effects[0].arg(3), 1075u);
  EXPECT_EQ(effects[0].arg(5), 0x80690003u);
  EXPECT_EQ(effects[1].arg(5), 0x80690005u);
  EXPECT_FALSE(effects[1].float_args());
  EXPECT_EQ(f.cpu().regs.gpr[29], 0x29292929u);  // the saved registers come back
  EXPECT_EQ(run(kOpeningAnim), 1u);
  // The call log is not cleared between the runs, so one call in total shows that the second run
  // released nothing.
  EXPECT_EQ(f.calls_to(kRelease).size(), 1u);
}

TEST_F(PartyBallSmoke, RandomKindsKeepTheLastValueWhenNothingIsDrawn) {
  // Weights (0, 0, 0): the draw 0 falls to the random-kinds release.
  std::vector<u32> picks{u32(-1), 9, u32(-1), 11};
  // The bound arrives in r3. The first draw, over a weight sum of 0, gives 0, which is below
  // neither weight; the second has bound 2 and gives 1, for four slots. The four picks must match
  // that count, since the stub takes from the front without checking for an empty list.
  f.stub(kRandi, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 2 ? 1 : 0; });  // 3 + 1 slots
  f.stub(kRandomKind, [&picks](rt::Cpu& c) {
    c.regs.gpr[3] = picks.front();
    picks.erase(picks.begin());
  });
  f.cpu().regs.gpr[4] = f.cpu().regs.gpr[5] = f.cpu().regs.gpr[6] = 0;
  f.cpu().regs.gpr[29] = 0x80600000;
  u32 list = 0;
  std::vector<u32> slots;
  // The list is read during the call, while the release's frame is still live. The fifth word
  // shows that the slot after the last used one still holds the empty mark.
  f.stub(kCredit, [&](rt::Cpu& c) {
    list = c.regs.gpr[4];
    for (u32 i = 0; i < 5; ++i) slots.push_back(rt::read32(c, list + 4 * i));
  });
  const u32 sp = f.cpu().regs.gpr[1];
  run(kRelease);
  EXPECT_EQ(list, sp - 296 + 160);
  // A pick of -1 launches nothing but still takes a slot, which gets the last kind held in r29.
  // The first slot therefore shows the caller's r29, and the third repeats 9. All four slots are
  // credited though only two items are created.
  EXPECT_EQ(slots, (std::vector<u32>{0x80600000, 9, 9, 11, u32(-1)}));
  EXPECT_EQ(f.calls_to(kCredit).at(0).arg(5), 4u);
  EXPECT_EQ(f.calls_to(kSpawnAt).size(), 2u);
  EXPECT_EQ(f.cpu().regs.gpr[1], sp);
}

TEST_F(PartyBallSmoke, ALongFixedReleaseStaysInsideTheListOfFifteen) {
  f.stub(kRandi, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.set_u32(kAttrs + 0x10, 7);   // kind
  f.set_u32(kAttrs + 0x14, 20);  // count
  f.cpu().regs.gpr[4] = 1;       // weight A
  f.cpu().regs.gpr[5] = f.cpu().regs.gpr[6] = 0;
  // The list starts at frame offset 160 and its fifteen words end at 220; the saved r24 lies at
  // 224. Unbounded, the seventeenth to twentieth stores would overwrite the saved r24 to r27,
  // which the check after the call would reveal.
  for (u32 n = 24; n < 32; ++n) f.cpu().regs.gpr[n] = 0x1000 + n;
  run(kRelease);
  EXPECT_EQ(f.calls_to(kSpawnAt).size(), 20u);
  EXPECT_EQ(f.calls_to(kCredit).at(0).arg(5), 15u);
  for (u32 n = 24; n < 32; ++n) EXPECT_EQ(f.cpu().regs.gpr[n], 0x1000 + n) << n;
}

TEST_F(PartyBallSmoke, RotationXStepsFiveDegreesUntilWithinTen) {
  const f32 target = std::bit_cast<f32>(0x3FC90FDBu);
  f.set_f32(kJoint + 0x1C, 0.0f);
  f.cpu().regs.fpr[1] = {double(target), double(target)};
  run(kTurnX);
  // 0x3DB2B8C2 is about 0.0873 radians, one step of five degrees from 0.
  EXPECT_EQ(w(kJoint + 0x1C), 0x3DB2B8C2u);
  // 0.1 radians is about 5.7 degrees: more than one step but within ten, so the angle must land
  // exactly on the target instead of stepping to just short of it.
  f.set_f32(kJoint + 0x1C, target - 0.1f);
  f.cpu().regs.fpr[1] = {double(target), double(target)};
  run(kTurnX);
  EXPECT_EQ(single(kJoint + 0x1C), target);
}

}  // namespace
}  // namespace item_party_ball_smoke_test
}  // namespace korv::game::item_party_ball_smoke_test
