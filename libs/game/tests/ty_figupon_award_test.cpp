// The pedestal scene's award on the port fixture: the drawn trophy's model
// placed and turned, the unlock and save in order, the new-trophy effect only
// for a trophy not owned before, the notice only in the notice mode (started
// once, restarted each award); the model's fall frame by frame to its landing
// at -7.2; and the prize test's case table, its count test and its stops.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

namespace korv::game::ty_figupon_award_test {
namespace {

namespace at {
constexpr u32 lbCardGame_SaveChanges = 0x8001CE00;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 gm_801677F0 = 0x801677F0;
constexpr u32 gm_801678F8 = 0x801678F8;
constexpr u32 Toy_803048C0 = 0x803048C0;
constexpr u32 Toy_SetUnlockState = 0x8030562C;
constexpr u32 Toy_803060BC = 0x803060BC;
constexpr u32 Toy_80306B18 = 0x80306B18;
constexpr u32 Toy_80306D14 = 0x80306D14;
constexpr u32 Toy_80308250 = 0x80308250;
constexpr u32 Toy_80308328 = 0x80308328;
constexpr u32 Toy_803083D8 = 0x803083D8;
constexpr u32 Toy_803087F4 = 0x803087F4;
constexpr u32 Toy_8031234C = 0x8031234C;
// Four functions of the unit under test. The award, the fall and the prize test are run here;
// _tyFigupon_80315574 is only checked as the proc that the award installs for the notice.
constexpr u32 _tyFigupon_80315574 = 0x80315574;
constexpr u32 _tyFigupon_80316170 = 0x80316170;
constexpr u32 _tyFigupon_8031638C = 0x8031638C;
constexpr u32 _tyFigupon_80316420 = 0x80316420;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 TUL_GObjProc_RemoveProc = 0x8038FE24;
constexpr u32 GObj_InitUserData = 0x80390B68;
constexpr u32 GObj_RemoveUserData = 0x80390BE4;
constexpr u32 TUL_GObj_80390CD4 = 0x80390CD4;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
}  // namespace at

// The three structures are 0x100 bytes apart, and the offsets the tests use in them, up to 0x4D
// within a text object, stay below that. A larger offset would reach into the next block.
constexpr u32 kObjs = 0x80500000, kData = 0x80500100, kWork = 0x80500200;
constexpr u32 kModelGObj = 0x80510000, kJoint = 0x80510100;
constexpr u32 kPedestalGObj = 0x80510200, kCameraGObj = 0x80510300;
constexpr u32 kNameText = 0x80510400, kNoticeText = 0x80510500;
constexpr u32 kBaseA = 0x80510600, kBaseB = 0x80510700, kMarker = 0x80510800;
constexpr u32 kProcs = 0x80540000, kRecord = 0x80550000;
// The low two bits of kPhase become the pass field of a new proc. kRunning holds the proc that the
// fall removes when it lands, and kShownId is the halfword id the landing asks about.
constexpr u32 kMode = 0x804A284C, kShownId = 0x804A2AB4, kPhase = 0x804D783C, kRunning = 0x804D7838;
// The assert tests compare these as addresses passed in registers; the text behind them is not
// read here.
constexpr u32 kFile = 0x804D5A90, kExpression = 0x804D5A98, kQuaternionText = 0x803FEB60;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
// Reads the word and reinterprets its bits, so no conversion can change the value on the way.
f32 single_at(rt::Cpu& cpu, u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }

// Lists the call targets in the order they were made, leaving out those in skip. The award test
// uses skip for the joint markings, which fall between other calls and are counted separately.
std::vector<u32> targets_of(const testing::PortFixture& f, std::initializer_list<u32> skip = {}) {
  std::vector<u32> out;
  for (const testing::StubCall& c : f.calls())
    if (std::find(skip.begin(), skip.end(), c.target) == skip.end()) out.push_back(c.target);
  return out;
}

// Holds the guest state shared by the award, fall and prize fixtures. Each of them calls this
// SetUp first and then adds or replaces stubs, so an answer given here can be overridden later.
struct Pedestal : ::testing::Test {
  testing::PortFixture f;
  // Not reset between runs in one test: a second award gets record 2 at kProcs + 0x40 for its fall
  // proc, while the notice keeps record 1.
  u32 procs = 0;
  void SetUp() override {
    f.register_unit("vantor/ty/tyfigupon");
    f.set_u32(0x804D6EF0, kObjs);
    f.set_u32(0x804D6EF4, kData);
    f.set_u32(0x804D6EF8, kWork);
    f.set_u32(kObjs + 0x00, kCameraGObj);
    f.set_u32(kObjs + 0x08, kPedestalGObj);
    f.set_u32(kObjs + 0x14, kNameText);
    f.set_u32(kObjs + 0x18, kNoticeText);
    f.set_u32(kData + 0x40, kMarker);
    f.set_u32(0x804A2AAC, kBaseA);
    f.set_u32(0x804A2AB0, kBaseB);
    // Offset 0x28 of an object is where the award and the fall find the model's joint; the null
    // tests clear this word.
    f.set_u32(kModelGObj + 0x28, kJoint);
    f.set_u32(kPhase, 0x00000002);
    f.set_u32(kRunning, 0x80560000);
    f.stub(at::TUL_GObj_SetupProc, [this](rt::Cpu& c) {
      const u32 p = kProcs + 0x20 * procs++;
      // With all bits set beforehand, the later 0xEF shows that only mask 0x30 was rewritten.
      rt::write8(c, p + 0x0D, 0xFF);
      c.regs.gpr[3] = p;
    });
    f.stub(at::TUL_MemAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = kRecord; });
  }
};

// ---- The award ----

struct PedestalAward : Pedestal {
  u32 owned = 0;
  // Despite its name this is the set of callees to stub, each once. The sequence with its repeats
  // is given by the call counts planted in SetUp and by the list in the first test.
  const std::vector<u32> order = {at::Toy_803048C0,
                                  at::Toy_80308250,
                                  at::Toy_803087F4,
                                  at::TUL_JObjClearFlagsAll,
                                  at::TUL_JObjSetFlagsAll,
                                  at::__assert,
                                  at::TUL_JObjSetMtxDirtySub,
                                  at::TUL_Randf,
                                  at::TUL_GObj_SetupProc,
                                  at::TUL_GObj_80390CD4,
                                  at::Toy_80306B18,
                                  at::Toy_SetUnlockState,
                                  at::Toy_8031234C,
                                  at::lbCardGame_SaveChanges,
                                  at::Toy_80308328,
                                  at::TUL_SisLib_803A6368,
                                  at::Toy_803083D8};
  void SetUp() override {
    Pedestal::SetUp();
    // Gives every callee a plain stub. SetupProc is left out because the base fixture's stub hands
    // out the records, and a plain one would replace it. The stubs with answers have to follow
    // this loop for the same reason.
    for (const u32 t : order)
      if (t != at::TUL_GObj_SetupProc) f.stub(t);
    // Entries follow the order of the guest's call sites as far as the tests need it.
    // TUL_GObj_80390CD4 and TUL_GObj_SetupProc appear twice so that their second sites come after
    // the calls between them. The 15 asserts are two for each of the seven setters and one more
    // for the rotation.
    plant_call_counts(f, at::_tyFigupon_80316420,
                      {{at::Toy_803048C0, 1},
                       {at::Toy_80308250, 1},
                       {at::Toy_803087F4, 1},
                       {at::TUL_JObjClearFlagsAll, 1},
                       {at::TUL_JObjSetFlagsAll, 1},
                       {at::__assert, 15},
                       {at::TUL_JObjSetMtxDirtySub, 7},
                       {at::TUL_Randf, 1},
                       {at::TUL_GObj_SetupProc, 1},
                       {at::TUL_GObj_80390CD4, 1},
                       {at::Toy_80306B18, 1},
                       {at::TUL_GObj_80390CD4, 1},
                       {at::Toy_SetUnlockState, 1},
                       {at::Toy_8031234C, 1},
                       {at::lbCardGame_SaveChanges, 1},
                       {at::Toy_80308328, 1},
                       {at::TUL_SisLib_803A6368, 1},
                       {at::Toy_803083D8, 1},
                       {at::TUL_GObj_SetupProc, 1}});
    f.stub(at::Toy_803048C0, [this](rt::Cpu& c) { c.regs.gpr[3] = owned; });
    f.stub(at::Toy_803087F4, [](rt::Cpu& c) { c.regs.gpr[3] = kModelGObj; });
    f.stub(at::Toy_80308328, [](rt::Cpu& c) { c.regs.gpr[3] = 0x1234; });
    // 0.625 is exact in single precision, so the host expression in the first test can use the
    // float literal and reach the same bits.
    f.stub(at::TUL_Randf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.625, 0.625}; });
    f.set_f32(0x804DDEF8, 1.75f);
    f.set_f32(0x804DDEFC, 23.5f);
    f.set_f32(0x804DDF00, -3.25f);
    f.set_f32(0x804DDF04, 0.8125f);
    // 0.3, 2.7 and 3.3 are not round figures, so a turn built from constants fixed in the port
    // instead of these words would come out different.
    f.set_f32(0x804DDF08, 0.3f);
    f.set_f32(0x804DDEE8, 2.7f);
    f.set_f32(0x804DDEBC, 3.3f);
    f.set_f32(0x804DDF0C, 0.0174533f);
    f.set_u8(kNoticeText + 0x4D, 1);
  }
  // Clears the earlier calls first, so index 0 in a test is the first call of this award and the
  // counts are for one run.
  void run(u32 id) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = id;
    f.call(at::_tyFigupon_80316420);
  }
};

TEST_F(PedestalAward, NewTrophyIsPlacedTurnedUnlockedSavedAndNamed) {
  f.set_u8(kMode, 1);
  // The id has a bit above its low halfword. Callees that take a halfword see 0x85, the others
  // 0x00010085.
  run(0x00010085);
  EXPECT_EQ(
      targets_of(f, {at::TUL_JObjSetMtxDirtySub}),
      (std::vector<u32>{at::Toy_803048C0, at::Toy_80308250, at::Toy_803087F4, at::TUL_JObjClearFlagsAll,
                        at::TUL_JObjSetFlagsAll, at::TUL_Randf, at::TUL_GObj_SetupProc, at::TUL_GObj_80390CD4,
                        at::Toy_80306B18, at::TUL_GObj_80390CD4, at::Toy_SetUnlockState, at::Toy_8031234C,
                        at::lbCardGame_SaveChanges, at::Toy_80308328, at::TUL_SisLib_803A6368, at::Toy_803083D8}));
  // The owned count and the marker take the id as a halfword; the loader,
  // the unlock and the name the id as it came.
  EXPECT_EQ(f.calls_to(at::Toy_803048C0)[0].arg(3), 0x85u);
  const testing::StubCall load = f.calls_to(at::Toy_80308250)[0];
  EXPECT_EQ(load.arg(3), kWork);
  EXPECT_EQ(load.arg(4), 0x00010085u);
  EXPECT_EQ(load.arg(5), 0u);
  EXPECT_EQ(f.calls_to(at::Toy_803087F4)[0].arg(3), kWork);
  EXPECT_EQ(f.calls_to(at::TUL_JObjClearFlagsAll)[0].arg(3), kBaseA);
  EXPECT_EQ(f.calls_to(at::TUL_JObjClearFlagsAll)[0].arg(4), 0x10u);
  EXPECT_EQ(f.calls_to(at::TUL_JObjSetFlagsAll)[0].arg(3), kBaseB);
  const testing::StubCall setup = f.calls_to(at::TUL_GObj_SetupProc)[0];
  EXPECT_EQ(setup.arg(3), kModelGObj);
  EXPECT_EQ(setup.arg(4), at::_tyFigupon_80316170);
  EXPECT_EQ(setup.arg(5), 0u);
  // The phase word's low bits are 2, so the field becomes 0x20: 0xFF with mask 0x30 cleared is
  // 0xCF, and with 0x20 put in 0xEF.
  EXPECT_EQ(rt::read8(f.cpu(), kProcs + 0x0D), 0xEFu) << "pass field from the scheduler's phase";
  EXPECT_EQ(f.calls_to(at::TUL_GObj_80390CD4)[0].arg(3), kModelGObj);
  const testing::StubCall effect = f.calls_to(at::Toy_80306B18)[0];
  EXPECT_EQ(effect.arg(3), kPedestalGObj);
  EXPECT_EQ(effect.arg(4), 0u);
  EXPECT_EQ(effect.arg(5), 72u);
  EXPECT_EQ(effect.arg(6), 1u);
  // The second call is for the pedestal and follows its effect; the first was for the model.
  EXPECT_EQ(f.calls_to(at::TUL_GObj_80390CD4)[1].arg(3), kPedestalGObj);
  EXPECT_EQ(f.calls_to(at::Toy_SetUnlockState)[0].arg(3), 0x00010085u);
  EXPECT_EQ(f.calls_to(at::Toy_SetUnlockState)[0].arg(4), 1u);
  EXPECT_EQ(f.calls_to(at::Toy_8031234C)[0].arg(3), 1u);
  EXPECT_EQ(f.calls_to(at::Toy_80308328)[0].arg(3), 0x00010085u);
  EXPECT_EQ(f.calls_to(at::TUL_SisLib_803A6368)[0].arg(3), kNameText);
  EXPECT_EQ(f.calls_to(at::TUL_SisLib_803A6368)[0].arg(4), 0x1234u);
  EXPECT_EQ(f.calls_to(at::Toy_803083D8)[0].arg(3), kMarker);
  EXPECT_EQ(f.calls_to(at::Toy_803083D8)[0].arg(4), 0x85u);

  // The pose from the game's data, each component followed by its marking.
  EXPECT_EQ(rt::read32(f.cpu(), kJoint + 0x38), bits(1.75f));
  EXPECT_EQ(rt::read32(f.cpu(), kJoint + 0x3C), bits(23.5f));
  EXPECT_EQ(rt::read32(f.cpu(), kJoint + 0x40), bits(-3.25f));
  for (const u32 o : {0x2Cu, 0x30u, 0x34u}) EXPECT_EQ(rt::read32(f.cpu(), kJoint + o), bits(0.8125f)) << o;
  // The brackets repeat the guest's order of operations, which matters because every step rounds
  // to single: 0.625 - 0.3 is 0.325, times 2.7 is 0.8775, times 3.3 about 2.896, and times
  // 0.0174533 about 0.0505.
  const f32 turn = 0.0174533f * (3.3f * (2.7f * (0.625f - 0.3f)));
  EXPECT_EQ(rt::read32(f.cpu(), kJoint + 0x20), bits(turn));
  // One marking for each stored component: three of position, three of scale and the turn.
  EXPECT_EQ(f.calls_to(at::TUL_JObjSetMtxDirtySub).size(), 7u);
  EXPECT_TRUE(f.calls_to(at::__assert).empty());
  // Mode 1: the notice is left alone.
  EXPECT_EQ(rt::read8(f.cpu(), kNoticeText + 0x4D), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), kObjs + 0x10), 0u);
}

TEST_F(PedestalAward, OwnedTrophyGetsNoPedestalEffectButIsUnlockedAndSaved) {
  // Any nonzero count means owned; 3 shows that the award does not look for exactly one.
  owned = 3;
  f.set_u8(kMode, 1);
  // The timer is set so the last check can show that mode 1 leaves it alone; a restarted notice
  // would put 300 here.
  f.set_u32(kObjs + 0x24, 7);
  run(0x0002);
  EXPECT_TRUE(f.calls_to(at::Toy_80306B18).empty());
  EXPECT_EQ(f.calls_to(at::TUL_GObj_80390CD4).size(), 1u);
  EXPECT_EQ(f.calls_to(at::Toy_SetUnlockState).size(), 1u);
  EXPECT_EQ(f.calls_to(at::lbCardGame_SaveChanges).size(), 1u);
  EXPECT_EQ(f.calls_to(at::TUL_GObj_SetupProc).size(), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), kObjs + 0x24), 7u);
}

TEST_F(PedestalAward, NoticeModeStartsTheNoticeOnceAndRestartsItsTimer) {
  f.set_u8(kMode, 2);
  f.set_u32(kObjs + 0x24, 5);
  run(0x0003);
  // The first call installs the model's fall proc, the second the notice proc on the camera's
  // object.
  ASSERT_EQ(f.calls_to(at::TUL_GObj_SetupProc).size(), 2u);
  const testing::StubCall notice = f.calls_to(at::TUL_GObj_SetupProc)[1];
  EXPECT_EQ(notice.arg(3), kCameraGObj);
  EXPECT_EQ(notice.arg(4), at::_tyFigupon_80315574);
  EXPECT_EQ(notice.arg(5), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kObjs + 0x10), kProcs + 0x20);
  EXPECT_EQ(rt::read8(f.cpu(), kProcs + 0x20 + 0x0D), 0xEFu);
  EXPECT_EQ(rt::read32(f.cpu(), kObjs + 0x24), 300u);
  EXPECT_EQ(rt::read8(f.cpu(), kNoticeText + 0x4D), 0u);

  // A second award while the notice runs: no second proc, the full time again.
  f.set_u32(kObjs + 0x24, 17);
  f.set_u8(kNoticeText + 0x4D, 1);
  // The proc word at kObjs + 0x10 is left as the first award stored it, and being nonzero it keeps
  // the award from installing another.
  run(0x0003);
  // This one call is for the new model's fall proc.
  EXPECT_EQ(f.calls_to(at::TUL_GObj_SetupProc).size(), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), kObjs + 0x10), kProcs + 0x20);
  EXPECT_EQ(rt::read32(f.cpu(), kObjs + 0x24), 300u);
  EXPECT_EQ(rt::read8(f.cpu(), kNoticeText + 0x4D), 0u);
}

TEST_F(PedestalAward, RotationOfAQuaternionJointAsserts) {
  f.set_u8(kMode, 1);
  // Only the 0x00020000 bit is set, so the joint is still marked dirty as usual and the assert
  // comes from the rotation alone.
  f.set_u32(kJoint + 0x14, 0x00020000);
  run(0x0004);
  const std::vector<testing::StubCall> asserts = f.calls_to(at::__assert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(3), kFile);
  EXPECT_EQ(asserts[0].arg(4), 661u);
  EXPECT_EQ(asserts[0].arg(5), kQuaternionText);
}

TEST_F(PedestalAward, NullModelJointAssertsAtTheFirstSetter) {
  f.set_u8(kMode, 1);
  f.set_u32(kModelGObj + 0x28, 0);
  // The stores go through the null pointer after the assert, so the run is expected to throw. The
  // calls recorded until then can still be read.
  EXPECT_ANY_THROW(run(0x0005));
  const std::vector<testing::StubCall> asserts = f.calls_to(at::__assert);
  ASSERT_FALSE(asserts.empty());
  EXPECT_EQ(asserts[0].arg(3), kFile);
  EXPECT_EQ(asserts[0].arg(4), 932u);
  EXPECT_EQ(asserts[0].arg(5), kExpression);
}

TEST_F(PedestalAward, SkipsTheMarkingOfAJointThatKeepsItsMatrixOrIsDirty) {
  f.set_u8(kMode, 1);
  // Either bit is enough by itself to stop all seven markings, while the stores to the joint do
  // not depend on them.
  for (const u32 flags : {0x02000000u, 0x00000040u}) {
    f.set_u32(kJoint + 0x14, flags);
    run(0x0006);
    EXPECT_TRUE(f.calls_to(at::TUL_JObjSetMtxDirtySub).empty()) << std::hex << flags;
  }
  f.set_u32(kJoint + 0x14, 0x00800040);  // own matrix: the dirty bit does not count
  run(0x0006);
  EXPECT_EQ(f.calls_to(at::TUL_JObjSetMtxDirtySub).size(), 7u);
}

// ---- The fall ----

struct PedestalFall : Pedestal {
  // The owned count the landing is told. The unlock has already been saved by the award, so 1
  // means this is the first copy.
  u32 count = 0;
  void SetUp() override {
    Pedestal::SetUp();
    stub_and_plant_copies(f, at::_tyFigupon_80316170,
                          {{at::__assert, 4},
                           {at::TUL_MemAlloc, 1},
                           {at::GObj_InitUserData, 1},
                           {at::Toy_803048C0, 1},
                           {at::Toy_80306D14, 1},
                           {at::lbAudioAx_800237A8, 1},
                           {at::TUL_JObjSetMtxDirtySub, 2},
                           {at::gm_801677F0, 1},
                           {at::gm_801678F8, 1},
                           {at::GObj_RemoveUserData, 1},
                           {at::TUL_GObjProc_RemoveProc, 1}});
    // Installed again because stub_and_plant_copies above stubs this target too, and the fall
    // needs the record's address in r3.
    f.stub(at::TUL_MemAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = kRecord; });
    f.stub(at::Toy_803048C0, [this](rt::Cpu& c) { c.regs.gpr[3] = count; });
    f.stub(at::gm_801677F0, [](rt::Cpu& c) { c.regs.gpr[3] = 0x1234; });
    // The sign bit of the halfword is set, so the landing's question about the owned count has to
    // carry 0xFFFF8005.
    f.set_u16(kShownId, 0x8005);
    f.set_u8(kMode, 2);
  }
  void run() {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kModelGObj;
    f.call(at::_tyFigupon_80316170);
  }
};

TEST_F(PedestalFall, FirstFrameGivesTheModelARecordAtRestAndDoesNotMoveIt) {
  // The word at kModelGObj + 0x2C is still 0, which is how the fall knows its first frame. The
  // other falling tests plant kRecord there to start past it.
  f.set_f32(kJoint + 0x3C, 4.0f);
  // The junk word proves that the speed is written as 0 rather than found that way.
  f.set_u32(kRecord + 0x44, 0xDEADBEEF);
  run();
  const testing::StubCall init = f.calls_to(at::GObj_InitUserData).at(0);
  // 88 bytes is 0x58, which covers the speed at offset 0x44.
  EXPECT_EQ(f.calls_to(at::TUL_MemAlloc).at(0).arg(3), 88u);
  EXPECT_EQ(init.arg(3), kModelGObj);
  EXPECT_EQ(init.arg(4), 0u);
  EXPECT_EQ(init.arg(5), 0x80306CF4u);
  EXPECT_EQ(init.arg(6), kRecord);
  EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0x44), 0u);
  EXPECT_EQ(single_at(f.cpu(), kJoint + 0x3C), 4.0f);
}

TEST_F(PedestalFall, FallsFasterEachFrameAndLandsAtItsHeight) {
  f.set_u32(kModelGObj + 0x2C, kRecord);
  f.set_f32(kRecord + 0x44, 0.0f);
  f.set_f32(kJoint + 0x3C, 0.0f);
  // y and v follow the guest's height and speed in single precision, starting from the same zeros,
  // so each frame can be compared bit for bit.
  f32 y = 0.0f, v = 0.0f;
  int frames = 0;
  // The landing is decided on the height plus the old speed, before 0.6 is taken off. The sums run
  // 0, -1.2, -3.0, -5.4 and -8.4, so four frames fall, to a height of about -6.0 at a speed of
  // -2.4, and the fifth lands.
  while (y + v > -6.2f) {
    run();
    v = v - 0.6f;
    y = y + v;
    ASSERT_EQ(rt::read32(f.cpu(), kRecord + 0x44), bits(v)) << frames;
    ASSERT_EQ(rt::read32(f.cpu(), kJoint + 0x3C), bits(y)) << frames;
    EXPECT_TRUE(f.calls_to(at::GObj_RemoveUserData).empty());
    ++frames;
  }
  EXPECT_EQ(frames, 4);
  // run clears the calls each time, so this is the marking of the fourth frame only.
  EXPECT_EQ(f.calls_to(at::TUL_JObjSetMtxDirtySub).size(), 1u);
  // One owned copy makes the landing call Toy_80306D14, which the list of calls below expects.
  count = 1;
  run();
  EXPECT_EQ(rt::read32(f.cpu(), kJoint + 0x3C), bits(-7.2f));
  EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0x44), bits(v)) << "the speed is left as it was";
  EXPECT_EQ(f.calls_to(at::Toy_803048C0).at(0).arg(3), 0xFFFF8005u);
  EXPECT_EQ(targets_of(f),
            (std::vector<u32>{at::Toy_803048C0, at::Toy_80306D14, at::lbAudioAx_800237A8, at::TUL_JObjSetMtxDirtySub,
                              at::gm_801677F0, at::gm_801678F8, at::GObj_RemoveUserData, at::TUL_GObjProc_RemoveProc}));
  const testing::StubCall sound = f.calls_to(at::lbAudioAx_800237A8)[0];
  EXPECT_EQ(sound.arg(3), 167u);
  EXPECT_EQ(sound.arg(4), 127u);
  EXPECT_EQ(sound.arg(5), 64u);
  const testing::StubCall rumble = f.calls_to(at::gm_801678F8)[0];
  // gm_801677F0 answers 0x1234 and only its low byte is passed on as the first argument.
  EXPECT_EQ(rumble.arg(3), 0x34u);
  EXPECT_EQ(rumble.arg(4), 12u);
  EXPECT_EQ(rumble.arg(5), 0u);
  EXPECT_EQ(f.calls_to(at::GObj_RemoveUserData)[0].arg(3), kModelGObj);
  // The proc to remove comes from the word at kRunning, not from the model's object.
  EXPECT_EQ(f.calls_to(at::TUL_GObjProc_RemoveProc)[0].arg(3), 0x80560000u);
  EXPECT_EQ(rt::read8(f.cpu(), kMode), 1u);
}

TEST_F(PedestalFall, OnlyTheFirstCopyPlaysTheNewTrophySoundBeforeTheModeIsSet) {
  f.set_u32(kModelGObj + 0x2C, kRecord);
  // 0 and 255 are there with 2 because the test is for exactly one copy, not for none or for few.
  for (const u32 c : {0u, 1u, 2u, 255u}) {
    count = c;
    f.set_u8(kMode, 2);
    // A landing leaves the height at -7.2 and the mode at 1, so speed, height and mode are all set
    // again for each count.
    f.set_f32(kRecord + 0x44, -1.2f);
    f.set_f32(kJoint + 0x3C, -5.0f);  // -5.0 + -1.2 = -6.2 exactly in singles: lands
    // The stub reads the mode while the landing is under way, which is how the order is proved: it
    // still sees 2, and the 1 is written afterwards. It is installed anew in each round because it
    // refers to a variable of that round.
    u8 mode_seen = 0;
    f.stub(at::Toy_80306D14, [&](rt::Cpu& cpu) { mode_seen = rt::read8(cpu, kMode); });
    run();
    EXPECT_EQ(f.calls_to(at::Toy_80306D14).size(), c == 1 ? 1u : 0u) << c;
    if (c == 1) {
      EXPECT_EQ(mode_seen, 2u);
    }
    EXPECT_EQ(rt::read8(f.cpu(), kMode), 1u) << c;
    EXPECT_EQ(rt::read32(f.cpu(), kJoint + 0x3C), bits(-7.2f)) << c;
  }
}

TEST_F(PedestalFall, NanHeightKeepsFalling) {
  f.set_u32(kModelGObj + 0x2C, kRecord);
  f.set_u32(kJoint + 0x3C, 0x7FC00000);
  f.set_f32(kRecord + 0x44, -30.0f);
  run();
  EXPECT_TRUE(f.calls_to(at::GObj_RemoveUserData).empty());
  EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0x44), bits(-30.0f - 0.6f));
}

TEST_F(PedestalFall, NullJointAssertsBeforeTheHeightIsRead) {
  f.set_u32(kModelGObj + 0x28, 0);
  EXPECT_ANY_THROW(run());
  const testing::StubCall a = f.calls_to(at::__assert).at(0);
  EXPECT_EQ(a.arg(3), kFile);
  EXPECT_EQ(a.arg(4), 1006u);
  EXPECT_EQ(a.arg(5), kExpression);
}

// ---- The prize test ----

constexpr u32 kTable = 0x803FEB3C;
// Addresses of blocks inside the prize function that the table may name. The three yes blocks
// answer 1, the count test decides by the owned count, and the exit leaves the answer at 0.
constexpr u32 kCountTest = 0x803163E0, kYes0 = 0x803163F0, kYes1 = 0x803163F8, kYes2 = 0x80316400;
constexpr u32 kExit = 0x80316404;

struct PedestalPrize : Pedestal {
  f64 property = 0.0;
  u32 count = 0;
  u32 sp = 0;
  void SetUp() override {
    Pedestal::SetUp();
    stub_and_plant(f, at::_tyFigupon_8031638C, {at::Toy_803060BC, at::Toy_803048C0});
    f.stub(at::Toy_803060BC, [this](rt::Cpu& c) { c.regs.fpr[1] = {property, property}; });
    f.stub(at::Toy_803048C0, [this](rt::Cpu& c) { c.regs.gpr[3] = count; });
    // The index is the property cut to an integer: 1, 3, 5 and 8 answer yes, 2 and 6 ask for the
    // count, and 0, 4 and 7 answer no.
    const u32 table[9] = {kExit, kYes0, kCountTest, kYes1, kExit, kYes2, kCountTest, kExit, kYes0};
    for (u32 i = 0; i < 9; ++i) f.set_u32(kTable + 4 * i, table[i]);
  }
  u32 run(u32 id) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = id;
    f.cpu().regs.gpr[30] = 0x30303030;
    f.cpu().regs.gpr[31] = 0x31313131;
    // Taken before the call, so the tests can compare the stack pointer after the return, or at a
    // tail call, with the caller's.
    sp = f.cpu().regs.gpr[1];
    f.call(at::_tyFigupon_8031638C);
    return f.cpu().regs.gpr[3];
  }
};

TEST_F(PedestalPrize, CaseTableSelectsTheAnswer) {
  // 2.9 is cut to 2, so it takes the count test. There 250 fails and 251 passes, and 0xFFFFFFFF
  // fails because the count is compared as signed, where it is -1. 9.0, -1.0, NaN and 1e12 convert
  // to integers outside 0 to 8, so the table is not used and the answer is 0.
  const struct {
    f64 property;
    u32 count, result;
    bool counted;
  } cases[] = {
      {0.0, 0, 0, false},
      {1.0, 0, 1, false},
      {2.9, 250, 0, true},
      {2.0, 251, 1, true},
      {3.0, 0, 1, false},
      {4.0, 0, 0, false},
      {5.0, 0, 1, false},
      {6.0, 999, 1, true},
      {7.0, 0, 0, false},
      {8.0, 0, 1, false},
      {9.0, 0, 0, false},
      {-1.0, 0, 0, false},
      {std::numeric_limits<f64>::quiet_NaN(), 0, 0, false},
      {1e12, 0, 0, false},
      {6.0, 0xFFFFFFFF, 0, true},
  };
  for (const auto& c : cases) {
    property = c.property;
    count = c.count;
    // The low halfword of the id is 0xFFFE, so both callees are to receive it sign-extended as
    // 0xFFFFFFFE.
    EXPECT_EQ(run(0x0001FFFE), c.result) << c.property << " " << c.count;
    EXPECT_EQ(f.calls_to(at::Toy_803060BC).at(0).arg(3), 0xFFFFFFFEu);
    EXPECT_EQ(f.calls_to(at::Toy_803060BC).at(0).arg(4), 6u);
    // The owned count is asked for only on entries 2 and 6; the other answers are reached without
    // that call.
    ASSERT_EQ(f.calls_to(at::Toy_803048C0).size(), c.counted ? 1u : 0u) << c.property;
    if (c.counted) {
      EXPECT_EQ(f.calls_to(at::Toy_803048C0)[0].arg(3), 0xFFFFFFFEu);
    }
    EXPECT_EQ(f.cpu().regs.gpr[30], 0x30303030u) << "r30 restored";
    EXPECT_EQ(f.cpu().regs.gpr[31], 0x31313131u) << "r31 restored";
    EXPECT_EQ(f.cpu().regs.gpr[1], sp) << "frame closed";
  }
}

TEST_F(PedestalPrize, TableEntryInsideTheFunctionThatIsNoBlockStops) {
  // Property 3.0 picks entry 3, which now names an address inside the function but 4 bytes past
  // the start of the count test's block.
  f.set_u32(kTable + 4 * 3, 0x803163E4);
  property = 3.0;
  EXPECT_EQ(korv::testing::fatal_text_of([&] { run(3); }),
            "internal error: entered unreachable code: _tyFigupon_8031638C: no block at 0x803163e4");
}

TEST_F(PedestalPrize, TableEntryOutsideTheFunctionContinuesThere) {
  constexpr u32 kElsewhere = 0x80330000;
  f.set_u32(kTable + 4 * 4, kElsewhere);
  f.stub(kElsewhere, [](rt::Cpu& c) { c.regs.gpr[3] = 77; });
  property = 4.0;
  // The 77 set by the outside target comes back as the prize function's own result, because
  // nothing runs after the jump.
  EXPECT_EQ(run(4), 77u);
  ASSERT_EQ(f.calls_to(kElsewhere).size(), 1u);
  // A tail call: the frame closed and the caller's return address handed on,
  // with r30 and r31 already back (the fixture's call checks those).
  EXPECT_EQ(f.calls_to(kElsewhere)[0].lr, testing::kReturnAddress);
  EXPECT_EQ(f.calls_to(kElsewhere)[0].sp, sp);
}

}  // namespace
}  // namespace korv::game::ty_figupon_award_test
