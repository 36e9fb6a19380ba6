// The castle stage's ports on the port fixture: each registered function
// reached once with plausible state, its main stores and the calls it makes.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_grcastle_objects_smoke_test {
namespace {

// Callees.
constexpr u32 kLb8000B1CC = 0x8000B1CC, kNormalize = 0x8000D2EC, kSqrtf = 0x8000D5BC, kAngle = 0x8000D620;
constexpr u32 kLb800103B8 = 0x800103B8, kLb800115F4 = 0x800115F4, kLb800117F4 = 0x800117F4;
constexpr u32 kLb800119DC = 0x800119DC, kLb80011A50 = 0x80011A50, kAtan2f = 0x80022C30;
constexpr u32 kCameraNew = 0x80029044, kCameraFree = 0x800290D4, kQuake = 0x80030E44;
constexpr u32 kCollOn80057424 = 0x80057424, kJointListAdd = 0x80057638, kCollOff = 0x80057BC0,
              kJointSetCb1 = 0x800580C8;
constexpr u32 kGetPos = 0x80086644, kGetPrevPos = 0x80086684, kIsFighter = 0x80086960, kFtSetValue = 0x80086A4C;
constexpr u32 kFtValue = 0x80086B80, kGetPosDelta = 0x80086BEC, kStageDevice = 0x800C06E8;
constexpr u32 kRuleA = 0x8016AE80, kRuleB = 0x8016B238;
constexpr u32 kStageScale = 0x801C0498, kQueueStart = 0x801C10B8, kGetStageGObj = 0x801C14D0;
constexpr u32 kGetMapGObj = 0x801C2BA4, kInitMapColl = 0x801C2ED0, kUpdateMapColl = 0x801C2FE0;
constexpr u32 kCameraBounds = 0x801C39C0, kBlastZones = 0x801C3BB4, kJointOf = 0x801C3FA4;
constexpr u32 kGetParam = 0x801C49F8, kRemove = 0x801C4A08, kPlaySound = 0x801C53EC, kSlotSound = 0x801C5440;
constexpr u32 kStopSound = 0x801C5544, kSoundPan = 0x801C5694, kDisplay = 0x801C5DB0, kArchive = 0x801C6324;
constexpr u32 kAnime = 0x801C8138, kAnimeEnded = 0x801C83D0, kAnimeReq = 0x801C86D4;
constexpr u32 kItemFree = 0x801C8CDC, kItemNew = 0x801C8CFC, kItemBox = 0x801C8DE0, kItemOn = 0x801C8E08;
constexpr u32 kMaterial94D8 = 0x801C94D8, kMaterial9604 = 0x801C9604, kParticles = 0x801C96F8;
constexpr u32 kChainNew = 0x801C9B20, kChainFree = 0x801C9B6C, kChainStep = 0x801C9B8C;
constexpr u32 kYelk = 0x801CAE04, kItemKind = 0x8026B300, kItemDrop = 0x8026F7C8, kItemHit = 0x80275414;
constexpr u32 kCosf = 0x80326240, kSinf = 0x803263D4, kOSReport = 0x803456A8, kCross = 0x80342E58;
constexpr u32 kGetFlags = 0x80371CE8, kSetFlags = 0x80371D00, kSetFlagsAll = 0x80371D9C;
constexpr u32 kClearFlags = 0x80371F00, kClearFlagsAll = 0x80371F9C, kPublic = 0x80380358;
constexpr u32 kRandf = 0x80380528, kRandi = 0x80380580, kSetupProc = 0x8038FD54, kGXLink = 0x8039069C;
constexpr u32 kMtxDirtySub = 0x803732E8, kMtxDirty = 0x800C6AFC, kSetupMtxSub = 0x80373078, kAssert = 0x80388220;

// The unit's functions.
constexpr u32 kHide6 = 0x801CD338, kInit = 0x801CD37C, kEmpty = 0x801CD4A0, kStart = 0x801CD4A4;
constexpr u32 kZero = 0x801CD4C8, kCreate = 0x801CD4D0, kSceneryInit = 0x801CD5BC;
constexpr u32 kCtlStart = 0x801CD610, kCtlInit = 0x801CD658, kCtlProc = 0x801CD8A8, kCtlRemove = 0x801CD960;
constexpr u32 kWeighStart = 0x801CD9B4, kWeighInit = 0x801CDA0C, kWeighProc = 0x801CDC44;
constexpr u32 kHazardQuery = 0x801CDF54, kArm = 0x801CDFD8, kChooser = 0x801CE054, kSpawner = 0x801CE19C;
constexpr u32 kHazInit = 0x801CE260, kPlace = 0x801CE3AC, kHazProc = 0x801CE578;
constexpr u32 kQuakeInit = 0x801CE7E8, kQuakeProc = 0x801CE860, kShotInit = 0x801CE8E8, kShotProc = 0x801CE9E8;
constexpr u32 kGroupInit = 0x801CEACC, kGroupProc = 0x801CEF04, kBlockInit = 0x801CF0F4, kBlockProc = 0x801CF308;
constexpr u32 kContact = 0x801CF750, kSelSetup = 0x801CF7B0, kSelect = 0x801CF868;
constexpr u32 kStruckA = 0x801CFAFC, kStruckB = 0x801CFB68, kGrowShrink = 0x801CFBD4, kGrowFwd = 0x801D0298;
constexpr u32 kBounce = 0x801D02B8, kGroupDraw = 0x801D0520, kRender = 0x801D0924;
constexpr u32 kArea = 0x801D09B8, kEffect = 0x801D0A9C, kPosTest = 0x801D0B0C;
constexpr u32 kWindDir = 0x801D0BBC, kWindDraw = 0x801D0D24, kTurn = 0x801D0D84, kCameraValue = 0x801D0FF0;

// These four are fixed cells in guest memory. kYakumono and kWindSource hold pointers, so a test
// plants an address there and fills the block it points to. kTurnRate holds a float and kStrong a
// single byte, both read and written in place.
constexpr u32 kYakumono = 0x804D6970, kWindSource = 0x804D6974, kTurnRate = 0x804D45E0, kStrong = 0x804D45E4;
// Two fields of this block are used below: the word at 0x88, where 2 is the value that lets the
// hazard query search, and the flag byte at 0x8C that the stage set-up changes.
constexpr u32 kStageInfo = 0x8049E6C8;
// Parameter block the ported functions read through kYakumono. The tests plant its fields one by
// one as halfwords or floats, and the rows of 20 bytes from 0x5C on are picked by hazard kind.
constexpr u32 kParams = 0x80700000;
constexpr u32 kG = 0x80710000, kR = 0x80720000, kJ = 0x80730000;  // object, its record, its root joint

// Reads the guest word and reinterprets its bits without converting the value, so an EXPECT_EQ on
// the result compares exactly the single the port stored.
f32 f32_of(rt::Cpu& cpu, u32 a) { return std::bit_cast<f32>(rt::read32(cpu, a)); }

// Shared set-up of each test. Functions of the unit run for real, including when one calls
// another, while the addresses outside it are stubs that record their calls. Guest memory, planted
// calls and stub answers carry over from one run to the next inside a test, and several checks
// build on what an earlier run stored. clear_calls drops just the recorded calls.
struct Castle {
  testing::PortFixture f;
  rt::Cpu& cpu = f.cpu();
  Castle() {
    f.register_unit("vantor/gr/grcastle");
    // Register a stub for each outside function before anything runs, so that a planted call has
    // somewhere to land. A test that needs an answer replaces the stub later through answer,
    // answer_float or f.stub.
    for (const u32 c :
         {kLb8000B1CC,   kNormalize,    kSqrtf,        kAngle,         kLb800103B8,   kLb800115F4,    kLb800117F4,
          kLb800119DC,   kLb80011A50,   kAtan2f,       kCameraNew,     kCameraFree,   kQuake,         kCollOn80057424,
          kJointListAdd, kCollOff,      kJointSetCb1,  kGetPos,        kGetPrevPos,   kIsFighter,     kFtSetValue,
          kFtValue,      kGetPosDelta,  kStageDevice,  kRuleA,         kRuleB,        kStageScale,    kQueueStart,
          kGetStageGObj, kGetMapGObj,   kInitMapColl,  kUpdateMapColl, kCameraBounds, kBlastZones,    kJointOf,
          kGetParam,     kRemove,       kPlaySound,    kSlotSound,     kStopSound,    kSoundPan,      kDisplay,
          kArchive,      kAnime,        kAnimeEnded,   kAnimeReq,      kItemFree,     kItemNew,       kItemBox,
          kItemOn,       kMaterial94D8, kMaterial9604, kParticles,     kChainNew,     kChainFree,     kChainStep,
          kYelk,         kItemKind,     kItemDrop,     kItemHit,       kCosf,         kSinf,          kOSReport,
          kCross,        kGetFlags,     kSetFlags,     kSetFlagsAll,   kClearFlags,   kClearFlagsAll, kPublic,
          kRandf,        kRandi,        kSetupProc,    kGXLink,        kMtxDirtySub,  kMtxDirty,      kSetupMtxSub,
          kAssert})
      f.stub(c);
    // Links the parameter block, then the object to its root joint at 0x28 and to its record at
    // 0x2C. A test that adds a second object has to plant the same two links for it, as far as the
    // function under test follows them.
    f.set_u32(kYakumono, kParams);
    f.set_u32(kG + 0x28, kJ);
    f.set_u32(kG + 0x2C, kR);
  }
  // Plants the guest code of `function`: its calls, each target as often as listed.
  void plant(u32 function, const std::vector<u32>& targets) { plant_calls(f, function, targets); }
  // A stub that answers r3 = value.
  void answer(u32 target, u32 value) {
    // The value is captured by copy, so the stub keeps giving it until the target is stubbed
    // again. It is the same for each argument; a test that needs the answer to depend on r3 or r4
    // passes its own lambda to f.stub.
    f.stub(target, [value](rt::Cpu& c) { c.regs.gpr[3] = value; });
  }
  void answer_float(u32 target, f64 value) {
    // Fills both halves of the paired-single register f1, so the answer is the same whichever half
    // is read.
    f.stub(target, [value](rt::Cpu& c) { c.regs.fpr[1] = {value, value}; });
  }
  std::vector<testing::StubCall> calls(u32 target) const { return f.calls_to(target); }
  // Puts the arguments into r3, r4 and so on, then calls the function and returns the log of its
  // memory writes. Registers without an argument keep their old contents, which the empty-function
  // checks rely on when they set r3 by hand.
  mem::WriteLog run(u32 function, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) cpu.regs.gpr[n++] = a;
    return f.call(function);
  }
};

TEST(CastleSetupSmoke, StageCallbacksAndCreation) {
  Castle c;
  // Map object 6 and its joint 4 are hidden with their tree.
  c.plant(kHide6, {kGetMapGObj, kJointOf, kSetFlagsAll});
  // With fixed answers for the object and the joint, the address handed to kSetFlagsAll shows that
  // the lookup result is what gets flagged. The mask 0x10 is the hidden bit; the group test
  // answers the same value from kGetFlags to make joints count as hidden.
  c.answer(kGetMapGObj, kG);
  c.answer(kJointOf, kJ);
  c.run(kHide6);
  ASSERT_EQ(c.calls(kSetFlagsAll).size(), 1u);
  EXPECT_EQ(c.calls(kSetFlagsAll)[0].arg(3), kJ);
  EXPECT_EQ(c.calls(kSetFlagsAll)[0].arg(4), 0x10u);

  // The set-up with no map objects: four reports, twelve joints off.
  c.f.clear_calls();
  // The list names call sites, not how often they run. The 0 is the one entry without a fixed
  // target: the on-init that kCreate runs is read from the object table, as the second half of
  // this test shows.
  c.plant(kCreate, {kGetStageGObj, kOSReport, kGXLink, 0, kSetupProc});
  // kCollOff has one site here but is reached twelve times, so the port loops over it. The four
  // kCreate sites are separate and give the four reports.
  c.plant(kInit, {kGetParam, kCreate, kCreate, kCreate, kCreate, kCollOff, kCameraBounds, kBlastZones, kLb80011A50});
  // An address different from the one the constructor planted, so the check on kYakumono proves
  // that kInit stored the result of kGetParam. The old pointer is put back afterwards because
  // later runs read their parameters through it.
  c.answer(kGetParam, kParams + 0x40);
  // A null object sends kCreate down its report path, so each of the four creations reports once.
  c.answer(kGetStageGObj, 0);
  // 0x09 has bits 0x08 and 0x01 set and must become 0x05: bit 0x08 goes off, bit 0x04 comes on and
  // bit 0x01 survives. A plain store of a constant flag value would not be told apart if the byte
  // began at 0.
  c.f.set_u8(kStageInfo + 0x8C, 0x09);
  c.run(kInit);
  EXPECT_EQ(rt::read32(c.cpu, kYakumono), kParams + 0x40);
  EXPECT_EQ(rt::read8(c.cpu, kStageInfo + 0x8C), 0x05);
  const auto reports = c.calls(kOSReport);
  ASSERT_EQ(reports.size(), 4u);
  EXPECT_EQ(reports[1].arg(5), 297u);
  EXPECT_EQ(reports[1].arg(6), 4u);
  // Collected in call order, so the comparison covers the order as well as the set. Ids 3, 4 and 5
  // are left out; 4 and 5 are the two that the weighing platforms use for their contacts.
  std::vector<u32> off;
  for (const auto& call : c.calls(kCollOff)) off.push_back(call.arg(3));
  EXPECT_EQ(off, (std::vector<u32>{0, 1, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
  const auto force = c.calls(kLb80011A50);
  ASSERT_EQ(force.size(), 1u);
  EXPECT_EQ(force[0].arg(4), 0xFFFFFFFFu);
  EXPECT_EQ(force[0].farg(1), 0.5);
  EXPECT_EQ(force[0].farg(7), -10000.0);
  // The argument is a guest address, and the vector behind it is read after kInit has returned.
  // This works as long as no other run has reused that memory, so the check has to come before the
  // next run.
  EXPECT_EQ(f32_of(c.cpu, force[0].arg(3)), 1.0f);
  c.f.set_u32(kYakumono, kParams);

  // A created object runs its on-init (the scenery's) and gets its process.
  c.f.clear_calls();
  // The object table has 20-byte entries, so entry 3 starts 60 bytes in, at 0x803E1030. Its first
  // word is the on-init, and the word at 12 is the callback that kCreate copies to 0x1C of the
  // record.
  constexpr u32 kEntry = 0x803E0FF4 + 20 * 3;
  c.f.set_u32(kEntry, kSceneryInit);
  c.f.set_u32(kEntry + 8, 0x801CD608);
  c.f.set_u32(kEntry + 12, 0x801CD60C);
  c.answer(kGetStageGObj, kG);
  c.f.set_u32(kR + 0x14, 3);
  // Starting from all ones makes cleared bits visible: 0xFF must end as 0x5F, so bits 0x80 and
  // 0x20 go off and the other six stay.
  c.f.set_u8(kR + 0x11, 0xFF);
  c.plant(kSceneryInit, {kAnime});
  c.run(kCreate, {3});
  EXPECT_EQ(c.cpu.regs.gpr[3], kG);
  EXPECT_EQ(rt::read32(c.cpu, kR + 0x1C), 0x801CD60Cu);
  EXPECT_EQ(rt::read8(c.cpu, kR + 0x11), 0x5F);
  ASSERT_EQ(c.calls(kSetupProc).size(), 1u);
  EXPECT_EQ(c.calls(kSetupProc)[0].arg(5), 4u);

  // Start, empty and zero entries.
  c.f.clear_calls();
  c.plant(kStart, {kYelk});
  c.run(kStart);
  ASSERT_EQ(c.calls(kYelk).size(), 1u);
  EXPECT_EQ(c.calls(kYelk)[0].arg(3), 0u);
  // A value other than 0 goes into r3 first. The empty function must leave the 7 alone, and the
  // zero function, run straight after it, must turn it into 0.
  c.cpu.regs.gpr[3] = 7;
  c.run(kEmpty);
  EXPECT_EQ(c.cpu.regs.gpr[3], 7u);
  c.run(kZero);
  EXPECT_EQ(c.cpu.regs.gpr[3], 0u);
}

TEST(CastleSetupSmoke, EmptyAndZeroEntries) {
  Castle c;
  // An empty entry has to pass two checks: its write log holds nothing, and r3 still has the
  // marker. The marker is planted again on each pass so that one function cannot hide behind the
  // result of the one before.
  for (const u32 empty : {0x801CD4A0u, 0x801CD608u, 0x801CD60Cu, 0x801CDF50u, 0x801CE3A0u, 0x801CE7E4u, 0x801CE8E4u,
                          0x801CE9DCu, 0x801CEAC8u, 0x801CF0F0u, 0x801CF74Cu}) {
    c.cpu.regs.gpr[3] = 0x1234;
    EXPECT_TRUE(c.run(empty).empty()) << std::hex << empty;
    EXPECT_EQ(c.cpu.regs.gpr[3], 0x1234u) << std::hex << empty;
  }
  // Functions that only answer 0. The nonzero marker in r3 is needed here, since a function that
  // forgot to set its result would otherwise seem to return 0.
  for (const u32 zero : {0x801CD4C8u, 0x801CD600u, 0x801CD8A0u, 0x801CDC3Cu, 0x801CE3A4u, 0x801CE858u, 0x801CE9E0u,
                         0x801CEEFCu, 0x801CF300u, 0x801D0B04u}) {
    c.cpu.regs.gpr[3] = 0x1234;
    c.run(zero);
    EXPECT_EQ(c.cpu.regs.gpr[3], 0u) << std::hex << zero;
  }
}

TEST(CastleSetupSmoke, StruckTargetsAndCameraValue) {
  Castle c;
  c.plant(kStruckA, {kIsFighter, kFtSetValue});
  c.plant(kStruckB, {kIsFighter, kFtSetValue});
  // The halfword 0xFFFF must be read as signed: it reaches kFtSetValue as -1.0, not as 65535.0.
  c.f.set_u16(kParams + 0x04, 0xFFFF);
  c.answer(kIsFighter, 1);
  // The two struck callbacks take the striking object in different places, kStruckA in r6 and
  // kStruckB in r5, hence the different argument lists. Both write state 4 to the record at 0xC4,
  // the state in which kBlockProc handles a struck block.
  c.run(kStruckA, {0, kR, 0, 0x80740000});
  EXPECT_EQ(rt::read16(c.cpu, kR + 0xC4), 4u);
  ASSERT_EQ(c.calls(kFtSetValue).size(), 1u);
  EXPECT_EQ(c.calls(kFtSetValue)[0].arg(3), 0x80740000u);
  EXPECT_EQ(c.calls(kFtSetValue)[0].farg(1), -1.0);
  c.f.clear_calls();
  // For something that is not a fighter the state still changes to 4, but no value is set on it.
  // The state is zeroed first because the run before already left a 4 there.
  c.answer(kIsFighter, 0);
  c.f.set_u16(kR + 0xC4, 0);
  c.run(kStruckB, {0, kR, 0x80740000});
  EXPECT_EQ(rt::read16(c.cpu, kR + 0xC4), 4u);
  EXPECT_TRUE(c.calls(kFtSetValue).empty());

  c.plant(kCameraValue, {kStageScale});
  // The result is 50 times the stage scale: 0.5 gives 25.0.
  c.answer_float(kStageScale, 0.5);
  c.run(kCameraValue);
  EXPECT_EQ(c.cpu.regs.fpr[1].ps0, 25.0);
}

TEST(CastleControllerSmoke, OnInitStartProcessAndRemoval) {
  Castle c;
  c.plant(kCtlInit, {kAnime, kStageScale, kParticles, kArchive, kPublic, kPublic, kPublic, kJointOf, kJointOf, kJointOf,
                     kJointOf, kChainNew, kChainNew, kChainNew, kQueueStart});
  // A scale other than 1 shows up in the effect position: the vector planted next is (1, 2, 3),
  // and its third component must arrive as 3 * 2 = 6.
  c.answer_float(kStageScale, 2.0);
  c.f.set_f32(0x803B7E9C, 1.0f);
  c.f.set_f32(0x803B7EA0, 2.0f);
  c.f.set_f32(0x803B7EA4, 3.0f);
  // Chain roots: joint 1 kind 3, joint 2 kind 4, joint 3 kind 9, joint 4 kind 6.
  c.f.set_bytes(0x803B7EA8, {0, 1, 0, 3, 0, 2, 0, 4, 0, 3, 0, 9, 0, 4, 0, 6});
  c.answer(kArchive, 0x80750000);
  c.answer(kPublic, 0x80760000);
  c.answer(kJointOf, kJ);
  // Leaves a stale value in the last of the twelve 20-byte chain slots, to check that the on-init
  // clears the slots to the end and not just the ones it fills.
  c.f.set_u32(kR + 0xE0 + 20 * 11, 0x1234);
  c.f.set_u8(kR + 0xDE, 0xFF);
  c.run(kCtlInit, {kG});
  const auto particles = c.calls(kParticles);
  ASSERT_EQ(particles.size(), 1u);
  EXPECT_EQ(particles[0].arg(3), 30006u);
  EXPECT_EQ(f32_of(c.cpu, particles[0].arg(5) + 8), 6.0f);
  // Four table entries give three chains, because the one of kind 9 creates none. A chain keeps
  // the slot of its table entry: the third call writes slot 3, at offset 60, and slot 2 at offset
  // 40 stays null. Code that walks the slots must therefore expect gaps.
  const auto chains = c.calls(kChainNew);
  ASSERT_EQ(chains.size(), 3u);
  EXPECT_EQ(chains[2].arg(5), kR + 0xE0 + 60);
  EXPECT_EQ(rt::read32(c.cpu, kR + 0xE0 + 40), 0u);
  EXPECT_EQ(rt::read32(c.cpu, kR + 0xE0 + 20 * 11), 0u);
  EXPECT_EQ(rt::read32(c.cpu, kG + 0x1C), kRender);
  // Bit 0x80 of this byte marks the spawner as armed. The on-init clears it and leaves the low
  // seven bits, so 0xFF becomes 0x7F.
  EXPECT_EQ(rt::read8(c.cpu, kR + 0xDE), 0x7F);
  EXPECT_EQ(c.calls(kQueueStart)[0].arg(4), kCtlStart);

  c.f.clear_calls();
  c.plant(kCtlStart, {kStageDevice, kSelSetup, kArm});
  c.plant(kSelSetup, {kCreate, kCreate, kCreate, kRandi});
  c.plant(kCreate, {kGetStageGObj, kOSReport, kGXLink, 0, kSetupProc});
  c.plant(kArm, {kRandi});
  // With no object to hand out, the three creations inside kSelSetup end in reports and leave no
  // blocks to set up.
  c.answer(kGetStageGObj, 0);
  // Equal bounds leave nothing to draw, so the selection wait at 0xD2 is exactly 30. The spawn
  // timer works from the next pair, a base of 100 and a random part of 0, and becomes 100. That is
  // why kRandi must not have been called.
  c.f.set_u16(kParams + 0x00, 30);
  c.f.set_u16(kParams + 0x02, 30);
  c.f.set_u16(kParams + 0x08, 100);
  c.f.set_u16(kParams + 0x0A, 0);
  c.run(kCtlStart, {kG});
  EXPECT_EQ(c.calls(kStageDevice)[0].arg(5), kArea);
  EXPECT_EQ(rt::read16(c.cpu, kR + 0xD2), 30u);
  // 0xFFFF stands for no earlier choice, both for the last selection at 0xD0 and in the first slot
  // of the list of recent hazard kinds at 0xD8. A 0 would not do, since 0 is a valid kind.
  EXPECT_EQ(rt::read16(c.cpu, kR + 0xD0), 0xFFFFu);
  EXPECT_EQ(rt::read16(c.cpu, kR + 0xD4), 100u);
  EXPECT_EQ(rt::read16(c.cpu, kR + 0xD8), 0xFFFFu);
  EXPECT_TRUE(c.calls(kRandi).empty());
  // The on-init left 0x7F here; the start adds bit 0x80 again, which arms the spawner.
  EXPECT_EQ(rt::read8(c.cpu, kR + 0xDE), 0xFFu);

  // The process: chains in slots 0 and 2 each step and redraw the force.
  c.f.clear_calls();
  // Empty the twelve slots and then fill 0 and 2, so that the live chains are not next to each
  // other and the loop has to skip a null slot between them.
  for (u32 i = 0; i < 12; ++i) c.f.set_u32(kR + 0xE0 + 20 * i, 0);
  c.f.set_u32(kR + 0xE0, 0x80770000);
  c.f.set_u32(kR + 0xE0 + 40, 0x80770000);
  c.f.set_u32(0x80770000, 0x80770100);
  c.f.set_u32(0x80770100 + 0x0C, 0);  // a chain without a joint: the turn returns at once
  c.f.set_u32(kR + 0xC4, 0);
  c.f.set_u32(kR + 0xC8, 0);
  c.f.set_u32(kR + 0xCC, 0);
  // Bit 0x80 clear means the spawner is not armed, so kSpawner needs no calls planted in this
  // test.
  c.f.set_u8(kR + 0xDE, 0);
  c.plant(kCtlProc, {kSelect, kSpawner, kUpdateMapColl, kLb800115F4, kWindDir, kTurn, kChainStep, kWindDraw});
  c.plant(kWindDir, {kAtan2f, kCosf, kSinf, kRandf, kRandf, kRandf});
  c.plant(kWindDraw, {kRandf});
  c.plant(kTurn, {kSetupMtxSub});
  c.f.set_u32(kWindSource, 0x80780000);
  // With 7 in this word the direction function draws one random number. The wind test plants 300,
  // for which it draws three, so the total of three below depends on this value.
  c.f.set_u32(0x80780030, 7);
  c.run(kCtlProc, {kG});
  ASSERT_EQ(c.calls(kChainStep).size(), 2u);
  EXPECT_EQ(c.calls(kChainStep)[1].arg(3), kR + 0xE0 + 40);
  EXPECT_EQ(c.calls(kRandf).size(), 3u);  // the direction's strength, then one per chain

  c.f.clear_calls();
  c.plant(kCtlRemove, {kChainFree});
  c.run(kCtlRemove, {kG});
  // Removal passes each of the twelve slots to kChainFree, also the ten that are null. The last
  // one is slot 11, at 20 * 11 = 220.
  ASSERT_EQ(c.calls(kChainFree).size(), 12u);
  EXPECT_EQ(c.calls(kChainFree)[11].arg(3), kR + 0xE0 + 220);
}

TEST(CastleControllerSmoke, SpawnerChooserQueryAndLines) {
  Castle c;
  c.plant(kSpawner, {kChooser, kCreate, kSlotSound, kSoundPan});
  c.plant(kChooser, {kRandi});
  c.plant(kCreate, {kGetStageGObj, kOSReport, kGXLink, 0, kSetupProc});
  constexpr u32 kH = 0x80790000, kHR = 0x807A0000;
  c.f.set_u32(kH + 0x2C, kHR);
  // One word write covers two halfwords: kind 3 at 0xC6 and 0 at 0xC8. The pan checked below,
  // -0.25, sits in the parameter row of kind 3, so it is looked up by the kind in the created
  // object's record and not by the kind that was drawn.
  c.f.set_u32(kHR + 0xC6, 0x00030000);
  c.f.set_f32(kParams + 0x60 + 20 * 3, -0.25f);
  c.answer(kGetStageGObj, kH);
  c.answer(kRandi, 5);
  // State of an armed spawner whose last three kinds were 0, 1 and 2. The halfword at 0xD6 is the
  // position in that list to overwrite next. Kinds run from 0 to 8, so leaving out the recent
  // three gives six candidates.
  c.f.set_u8(kR + 0xDE, 0x80);
  c.f.set_u16(kR + 0xD4, 0);
  c.f.set_u16(kR + 0xD6, 1);
  c.f.set_u16(kR + 0xD8, 0);
  c.f.set_u16(kR + 0xDA, 1);
  c.f.set_u16(kR + 0xDC, 2);
  c.run(kSpawner, {kG});  // the timer reads 0: no spawn yet
  EXPECT_EQ(rt::read16(c.cpu, kR + 0xD4), 0xFFFFu);
  EXPECT_TRUE(c.calls(kGetStageGObj).empty());
  // The timer now reads -1, so this run spawns. Candidates are 3, 4, 5, 6, 7 and 8, and the answer
  // 5 picks the last. Map ids of hazards are the kind plus 8, hence 16. Kind 8 replaces the 1 at
  // position 1, the position moves on to 2, and the armed bit is cleared until something arms the
  // spawner again.
  c.run(kSpawner, {kG});
  ASSERT_EQ(c.calls(kRandi).size(), 1u);
  EXPECT_EQ(c.calls(kRandi)[0].arg(3), 6u);              // kinds 3 to 8
  EXPECT_EQ(c.calls(kGetStageGObj)[0].arg(3), 8u + 8u);  // the sixth candidate, kind 8
  EXPECT_EQ(rt::read16(c.cpu, kR + 0xDA), 8u);
  EXPECT_EQ(rt::read16(c.cpu, kR + 0xD6), 2u);
  EXPECT_EQ(rt::read8(c.cpu, kR + 0xDE), 0u);
  EXPECT_EQ(c.calls(kSlotSound)[0].arg(5), 340001u);
  EXPECT_EQ(c.calls(kSoundPan)[0].farg(1), -0.25);
  // The hazard keeps the controller object at 0xD4 of its record. Its departure goes back through
  // this link to arm the spawner again.
  EXPECT_EQ(rt::read32(c.cpu, kHR + 0xD4), kG);

  // The hazard query on another stage, then with a hazard of map id 9.
  constexpr u32 kV = 0x807B0000;
  c.f.clear_calls();
  c.plant(kHazardQuery, {kGetMapGObj, kJointOf, kLb8000B1CC});
  // On a stage id other than 2 the query answers 0 before it looks up a map object.
  c.f.set_u32(kStageInfo + 0x88, 3);
  c.run(kHazardQuery, {kV});
  EXPECT_EQ(c.cpu.regs.gpr[3], 0u);
  EXPECT_TRUE(c.calls(kGetMapGObj).empty());
  c.f.set_u32(kStageInfo + 0x88, 2);
  // Only map id 9 exists. Hazard ids start at 8, so the search misses once, hits on the second
  // lookup and stops there, which explains the count of two. The position is written straight to
  // the caller's vector, passed on in r5.
  c.f.stub(kGetMapGObj, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 9 ? kH : 0; });
  c.answer(kJointOf, kJ);
  c.run(kHazardQuery, {kV});
  EXPECT_EQ(c.cpu.regs.gpr[3], 1u);
  EXPECT_EQ(c.calls(kGetMapGObj).size(), 2u);
  EXPECT_EQ(c.calls(kLb8000B1CC)[0].arg(5), kV);

  // The line drawing runs only with bit 0x01 of the draw flags.
  c.f.clear_calls();
  c.plant(kRender, {kDisplay, kLb800117F4});
  // A nonzero first word is enough to make slot 5 count as a live chain; the other slots are null
  // and draw nothing. Its address is the record's 0xE0 plus 20 * 5 = 100.
  c.f.set_u32(kR + 0xE0 + 20 * 5, 1);
  c.f.set_u8(kR + 0x10, 0x01);
  c.run(kRender, {kG, 2});
  ASSERT_EQ(c.calls(kLb800117F4).size(), 1u);
  const auto line = c.calls(kLb800117F4)[0];
  EXPECT_EQ(line.arg(3), kR + 0xE0 + 100);
  // The colour is passed by address, so the word is read from guest memory. The 2 checked in r7 is
  // the second argument of kRender, handed through unchanged.
  EXPECT_EQ(rt::read32(c.cpu, line.arg(4)), 0xFFFFFFFEu);
  EXPECT_EQ(line.arg(6), 999u);
  EXPECT_EQ(line.arg(7), 2u);
}

TEST(CastleWeighingSmoke, OnInitStartProcessAndContact) {
  Castle c;
  c.plant(kWeighInit, {kInitMapColl, kJointOf, kJointOf, kCollOn80057424, kCollOn80057424, kQueueStart, kUpdateMapColl,
                       kMtxDirtySub, kMtxDirtySub, kAssert, kAssert});
  c.answer(kJointOf, kJ);
  c.f.set_f32(kParams + 0x10, 50.0f);
  c.f.set_f32(kParams + 0x14, 10.0f);
  c.f.set_f32(kParams + 0x18, 0.0f);
  // 2.9 must become 2 in both counters: the conversion to a halfword cuts the fraction off and
  // does not round.
  c.f.set_f32(kParams + 0x38, 2.9f);
  c.run(kWeighInit, {kG});
  // The two platforms have records of the same layout, 16 bytes apart: for platform 0 the height
  // is at 0xC8, the state at 0xCC, the counter at 0xCE and the load at 0xD0, and for platform 1
  // they are at 0xD8, 0xDC, 0xDE and 0xE0. The height is also written to the joint's y translation
  // at 0x3C.
  EXPECT_EQ(f32_of(c.cpu, kR + 0xC8), 50.0f);
  EXPECT_EQ(rt::read16(c.cpu, kR + 0xCE), 2u);
  EXPECT_EQ(rt::read16(c.cpu, kR + 0xDE), 2u);
  EXPECT_EQ(f32_of(c.cpu, kJ + 0x3C), 50.0f);
  EXPECT_EQ(c.calls(kCollOn80057424)[1].arg(3), 5u);
  EXPECT_EQ(c.calls(kQueueStart)[0].arg(4), kWeighStart);

  c.f.clear_calls();
  c.plant(kWeighStart, {kJointSetCb1, kJointSetCb1});
  c.run(kWeighStart, {kG});
  ASSERT_EQ(c.calls(kJointSetCb1).size(), 2u);
  EXPECT_EQ(c.calls(kJointSetCb1)[1].arg(3), 5u);
  EXPECT_EQ(c.calls(kJointSetCb1)[1].arg(5), kContact);

  // Contact: only a record field of 1 counts; the amount converts to a float.
  constexpr u32 kContactRecord = 0x807C0000;
  c.f.set_u8(kContactRecord + 0x34, 0x08);
  // The second argument is the collision joint: 4 goes to the load of platform 0 and 5 to that of
  // platform 1. The amount is a signed integer, so 0xFFFFFFFD has to arrive as -3.0.
  c.run(kContact, {kR, 4, kContactRecord, 0xFFFFFFFD});
  EXPECT_EQ(f32_of(c.cpu, kR + 0xD0), -3.0f);
  c.run(kContact, {kR, 5, kContactRecord, 6});
  EXPECT_EQ(f32_of(c.cpu, kR + 0xE0), 6.0f);
  // 0x08 puts a 1 into the field that begins at bit 3, while 0x10 puts a 2 there. With the 2 the
  // contact is ignored and the load stays at 6.
  c.f.set_u8(kContactRecord + 0x34, 0x10);
  c.run(kContact, {kR, 5, kContactRecord, 6});
  EXPECT_EQ(f32_of(c.cpu, kR + 0xE0), 6.0f);

  // Platform 1 rises one capped step; platform 0, with no load, leaves state 0.
  c.f.clear_calls();
  c.plant(kWeighProc,
          {kUpdateMapColl, kMtxDirtySub, kMtxDirtySub, kMtxDirtySub, kMtxDirtySub, kAssert, kAssert, kAssert, kAssert});
  c.f.set_f32(kParams + 0x20, 1.0f);
  c.f.set_f32(kParams + 0x24, 0.5f);
  c.f.set_f32(kParams + 0x28, 4.0f);
  // Platform 1 is in state 2 at 48 and carries a load of 6, while platform 0 carries none and is
  // still in state 0 from the on-init. One call has to serve both without mixing up their fields.
  c.f.set_u16(kR + 0xDC, 2);
  c.f.set_f32(kR + 0xD8, 48.0f);
  c.f.set_u32(kR + 0xD4, kJ);
  c.f.set_f32(kR + 0xE0, 6.0f);
  c.f.set_f32(kR + 0xD0, 0.0f);
  c.run(kWeighProc, {kG});
  EXPECT_EQ(rt::read16(c.cpu, kR + 0xCC), 1u);
  // From 48 the platform ends at 50, the height planted at parameter 0x10 for the on-init.
  EXPECT_EQ(f32_of(c.cpu, kR + 0xD8), 50.0f);
  // The process uses the load up and sets it back to 0, so contacts have to report again before
  // the next step for the weight to go on counting.
  EXPECT_EQ(f32_of(c.cpu, kR + 0xE0), 0.0f);
  EXPECT_EQ(c.calls(kUpdateMapColl).size(), 1u);
}

TEST(CastleHazardSmoke, ArrivalAttachmentAndDeparture) {
  Castle c;
  constexpr u32 kBox = 0x807D0000, kItem = 0x807D1000, kAttached = 0x807D2000, kAttachedJoint = 0x807D3000;
  c.plant(kHazInit, {kInitMapColl, kAnime, kCameraNew, kMaterial94D8, kJointOf, kItemNew, kItemHit, kSlotSound});
  c.answer(kCameraNew, kBox);
  c.answer(kItemNew, kItem);
  // Map id 11 is kind 3, since hazard ids begin at 8. The kind then selects the parameter row at
  // 0x5C + 20 * 3, whose first halfword, 5, is copied to 0xCA.
  c.f.set_u32(kR + 0x14, 11);
  c.f.set_u16(kParams + 0x5C + 20 * 3, 5);
  c.f.set_f32(kParams + 0x124, 9.0f);
  c.run(kHazInit, {kG});
  EXPECT_EQ(rt::read16(c.cpu, kR + 0xC6), 3u);
  EXPECT_EQ(rt::read16(c.cpu, kR + 0xCA), 5u);
  // The record owns what the on-init creates: the camera box at 0xD8 and the item at 0xD0. The
  // departure further down frees both and relies on these two fields.
  EXPECT_EQ(rt::read32(c.cpu, kR + 0xD8), kBox);
  EXPECT_EQ(f32_of(c.cpu, kBox + 0x4C), 9.0f);
  EXPECT_EQ(rt::read32(c.cpu, kR + 0xD0), kItem);
  EXPECT_EQ(c.calls(kItemNew)[0].arg(7), 0x801CE3A0u);
  EXPECT_EQ(c.calls(kSlotSound)[0].arg(5), 340005u);

  // The attached object is placed above joint 1 and turned by the kind.
  c.f.clear_calls();
  c.plant(kPlace, {kJointOf, kLb8000B1CC, kMtxDirtySub, kMtxDirtySub, kAssert, kAssert, kAssert, kAssert});
  // The object to carry along hangs at 0xCC of the record. The offset handed to the position
  // lookup takes its height, 12, from parameter 0x110, and the attached joint's z rotation comes
  // from the last float of the kind's row.
  c.f.set_u32(kR + 0xCC, kAttached);
  c.f.set_u32(kAttached + 0x28, kAttachedJoint);
  c.f.set_f32(kParams + 0x110, 12.0f);
  c.f.set_f32(kParams + 0x5C + 20 * 3 + 0x10, 0.75f);
  c.run(kPlace, {kG});
  EXPECT_EQ(f32_of(c.cpu, c.calls(kLb8000B1CC)[0].arg(4) + 4), 12.0f);
  EXPECT_EQ(f32_of(c.cpu, kAttachedJoint + 0x1C + 8), 0.75f);

  // The last departure frame: item, departure object, spawner re-armed, removal.
  c.f.clear_calls();
  constexpr u32 kCtl = 0x807E0000, kCtlR = 0x807E1000, kDep = 0x807E2000, kDepJoint = 0x807E3000;
  c.plant(kHazProc, {kJointOf,    kLb8000B1CC,   kCreate,   kPlaySound,  kPlace,  kItemFree,   kCreate,
                     kJointOf,    kLb8000B1CC,   kMtxDirty, kLb800119DC, kRandi,  kCameraFree, kRemove,
                     kAnimeEnded, kMaterial9604, kRemove,   kStopSound,  kAssert, kAssert});
  c.plant(kCreate, {kGetStageGObj, kOSReport, kGXLink, 0, kSetupProc});
  c.answer(kGetStageGObj, kDep);
  c.f.set_u32(kDep + 0x28, kDepJoint);
  // The departure object needs a record and a joint of its own, as kCreate writes to the one and
  // the departure places the other. kCtl stands for the controller that the spawner would have
  // stored at 0xD4.
  c.f.set_u32(kDep + 0x2C, 0x807E4000);
  c.f.set_u32(kCtl + 0x2C, kCtlR);
  c.f.set_u32(kR + 0xD4, kCtl);
  // Bit 0x80 at 0xC4 together with a timer of -1 puts the hazard on its last departure frame. The
  // item and the camera box are still those made by kHazInit above.
  c.f.set_u8(kR + 0xC4, 0x80);
  c.f.set_u16(kR + 0xC8, 0xFFFF);
  // Base 40 and random part 0 give a timer of exactly 40 with no draw. This pair sets the wait
  // after a hazard has left; the pair at 0x08 sets the wait at stage start.
  c.f.set_u16(kParams + 0x0C, 40);
  c.f.set_u16(kParams + 0x0E, 0);
  c.run(kHazProc, {kG});
  EXPECT_EQ(c.calls(kItemFree)[0].arg(3), kItem);
  EXPECT_EQ(rt::read32(c.cpu, kR + 0xD0), 0u);
  EXPECT_EQ(c.calls(kMtxDirty).size(), 1u);
  EXPECT_EQ(c.calls(kLb800119DC)[0].arg(4), 180u);
  // Leaving is what arms the spawner again: bit 0x80 and the new timer are written into the
  // controller's record, not into the hazard's own.
  EXPECT_EQ(rt::read8(c.cpu, kCtlR + 0xDE), 0x80u);
  EXPECT_EQ(rt::read16(c.cpu, kCtlR + 0xD4), 40u);
  EXPECT_TRUE(c.calls(kRandi).empty());
  EXPECT_EQ(c.calls(kCameraFree)[0].arg(3), kBox);
  // The pointer is cleared once the camera box is freed, as the item's was, so the record holds no
  // stale address when the object itself is removed.
  EXPECT_EQ(rt::read32(c.cpu, kR + 0xD8), 0u);
  EXPECT_EQ(c.calls(kRemove)[0].arg(3), kG);
}

TEST(CastleAnimatedSmoke, PhasedAndOneShotObjects) {
  Castle c;
  c.plant(kQuakeInit, {kInitMapColl, kAnime});
  c.f.set_u16(kParams + 0x12C, 0);
  c.f.set_u16(kParams + 0x12E, 9);
  c.run(kQuakeInit, {kG});
  EXPECT_EQ(rt::read32(c.cpu, kR + 0xC4), 0u);
  EXPECT_EQ(rt::read16(c.cpu, kR + 0xC8), 0u);
  c.plant(kQuakeProc, {kAnime, kQuake});
  // The timer is tested before it counts down past 0: this run finds 0 and stays in phase 0, and
  // only the next one, which finds -1, changes phase and loads the 9 planted at 0x12E. A planted
  // time of n thus lasts n + 2 runs, here 2 for n = 0.
  c.run(kQuakeProc, {kG});
  EXPECT_EQ(rt::read32(c.cpu, kR + 0xC4), 0u);
  c.run(kQuakeProc, {kG});  // read -1: phase 1
  EXPECT_EQ(rt::read32(c.cpu, kR + 0xC4), 1u);
  EXPECT_EQ(rt::read16(c.cpu, kR + 0xC8), 9u);
  EXPECT_EQ(c.calls(kAnime).back().arg(5), 1u);
  // The quake is requested on each run, in whichever phase, so two runs give two calls.
  EXPECT_EQ(c.calls(kQuake).size(), 2u);
  EXPECT_EQ(c.calls(kQuake)[0].arg(3), 1u);

  c.f.clear_calls();
  constexpr u32 kBox = 0x807D0000;
  c.plant(kShotInit, {kInitMapColl, kAnime, kCameraNew, kJointOf, kItemNew, kItemHit, kSlotSound});
  c.answer(kCameraNew, kBox);
  c.answer(kItemNew, 0x807D1000);
  c.run(kShotInit, {kG});
  EXPECT_EQ(rt::read32(c.cpu, kR + 0xC8), kBox);
  EXPECT_EQ(rt::read32(c.cpu, kR + 0xC4), 0x807D1000u);
  EXPECT_EQ(c.calls(kItemNew)[0].arg(4), 4u);
  EXPECT_EQ(c.calls(kSlotSound)[0].arg(5), 340004u);

  c.f.clear_calls();
  c.plant(kShotProc, {kJointOf, kLb8000B1CC, kAnimeEnded, kItemFree, kCameraFree, kRemove});
  // The end of the animation is the signal to clean up: item and camera box are freed, their
  // fields cleared, and the object is removed. Both were stored by kShotInit, so that run has to
  // come first.
  c.answer(kAnimeEnded, 1);
  c.run(kShotProc, {kG});
  EXPECT_EQ(c.calls(kItemFree).size(), 1u);
  EXPECT_EQ(rt::read32(c.cpu, kR + 0xC4), 0u);
  EXPECT_EQ(rt::read32(c.cpu, kR + 0xC8), 0u);
  EXPECT_EQ(c.calls(kRemove)[0].arg(3), kG);
}

TEST(CastleGroupSmoke, OnInitProcessGrowthAndBounce) {
  Castle c;
  // The planted list must match the function's call sites in number, and so kJointOf is entered 18
  // times and kAssert 5 times.
  std::vector<u32> init = {kInitMapColl, kSetFlagsAll, kSetFlagsAll, kCollOff, kGrowFwd, kUpdateMapColl};
  for (u32 i = 0; i < 18; ++i) init.push_back(kJointOf);
  for (u32 i = 0; i < 5; ++i) init.push_back(kAssert);
  c.plant(kGroupInit, init);
  c.plant(kGrowFwd, {kGrowShrink});
  c.plant(kGrowShrink, {kGetFlags,    kGetFlags,     kGetFlags,    kGetFlags,    kGetFlags,    kCollOff,
                        kHazardQuery, kLb8000B1CC,   kSqrtf,       kSetFlags,    kSetFlags,    kSetFlags,
                        kSetFlags,    kSetFlags,     kClearFlags,  kClearFlags,  kClearFlags,  kRuleA,
                        kRuleB,       kJointListAdd, kItemNew,     kItemBox,     kItemOn,      kMtxDirtySub,
                        kMtxDirtySub, kMtxDirtySub,  kMtxDirtySub, kMtxDirtySub, kMtxDirtySub, kMtxDirtySub});
  c.f.set_u32(kR + 0x14, 7);
  // Gives each joint its own address, 0x80800000 plus 0x100 times its number, so a stored pointer
  // reveals which joint was asked for: 0x80800600 is joint 6.
  c.f.stub(kJointOf, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80800000 + 0x100 * cpu.regs.gpr[4]; });
  c.f.set_f32(0x80800000 + 0x100 + 0x3C, 3.5f);
  c.answer(kGetFlags, 0x10);  // every joint hidden: nothing to shrink
  c.run(kGroupInit, {kG});
  // The group keeps parallel arrays of five entries, one per block: joints from 0xD0, items from
  // 0x10C, collision ids from 0x120, bounce flags from 0x134 and bounce steps from 0x139. Map
  // object 7 has no third block, which shows as a null joint at 0xD8 and an id of -1 at 0x128.
  // Loops over the blocks have to allow for such holes.
  EXPECT_EQ(rt::read32(c.cpu, kR + 0xD0), 0x80800100u);
  EXPECT_EQ(rt::read32(c.cpu, kR + 0xF8 + 4), 0x80800600u);
  EXPECT_EQ(rt::read32(c.cpu, kR + 0xD8), 0u);
  EXPECT_EQ(rt::read32(c.cpu, kR + 0xDC), 0x80800A00u);
  EXPECT_EQ(rt::read32(c.cpu, kR + 0x130), 10u);
  EXPECT_EQ(rt::read32(c.cpu, kR + 0x128), 0xFFFFFFFFu);
  // The y translation of joint 1 is saved as the resting height. The bounce adds its offsets to
  // this copy, so they do not pile up on the moving joint.
  EXPECT_EQ(f32_of(c.cpu, kR + 0x140), 3.5f);
  EXPECT_EQ(c.calls(kSetFlagsAll)[1].arg(3), 0x80800700u);
  std::vector<u32> off;
  for (const auto& call : c.calls(kCollOff)) off.push_back(call.arg(3));
  EXPECT_EQ(off, (std::vector<u32>{8, 6, 7, 9, 10}));
  EXPECT_EQ(rt::read32(c.cpu, kG + 0x1C), kGroupDraw);

  // Growing: a hidden segment with B and C is shown; the shape by the rules.
  c.f.clear_calls();
  c.f.set_u32(kStageInfo + 0x88, 3);  // no hazard
  // With -1 from the first rule the second one is not consulted.
  c.answer(kRuleA, 0xFFFFFFFF);
  c.run(kGrowShrink, {kG, 1});
  EXPECT_EQ(c.cpu.regs.gpr[3], 0u);
  EXPECT_TRUE(c.calls(kRuleB).empty());
  EXPECT_EQ(f32_of(c.cpu, 0x80800200 + 0x30), 1.0f);
  EXPECT_EQ(c.calls(kClearFlags)[0].arg(3), 0x80800100u);

  // A shown segment that reaches full height: collision on, its item made.
  c.f.clear_calls();
  c.answer(kGetFlags, 0);
  // Leaves only the first block in the group, so the calls counted below belong to it alone.
  for (u32 i = 1; i < 5; ++i) c.f.set_u32(kR + 0xD0 + 4 * i, 0);
  // Just short of full height, with a step of 0.25 planted: 0.9 + 0.25 would be 1.15, but the
  // scale has to stop at 1.0. Reaching the top is also what turns on collision joint 6 and creates
  // the block's item.
  c.f.set_f32(0x80800200 + 0x30, 0.9f);
  c.f.set_f32(kParams + 0x48, 0.25f);
  c.answer(kItemNew, 0x80810000);
  c.run(kGrowShrink, {kG, 1});
  EXPECT_EQ(c.calls(kJointListAdd)[0].arg(3), 6u);
  EXPECT_EQ(rt::read32(c.cpu, kR + 0x10C), 0x80810000u);
  EXPECT_EQ(c.calls(kItemBox)[0].farg(7), 8.0);
  EXPECT_EQ(f32_of(c.cpu, 0x80800200 + 0x30), 1.0f);

  // The process in state 1 draws the stay time and steps the bounce.
  c.f.clear_calls();
  c.plant(kGroupProc, {kRandi, kGrowFwd, kGrowFwd, kItemFree, kBounce, kUpdateMapColl});
  c.plant(kBounce, {kLb8000B1CC, kItemDrop, kSetFlags, kClearFlags, kMtxDirtySub, kMtxDirtySub, kAssert, kAssert});
  c.f.set_u16(kR + 0xC4, 1);
  // The upper bound is 20 and the lower 10, so the draw covers 20 - 10 = 10 values. The answer 3
  // is added to the lower bound and gives a stay time of 13.
  c.f.set_u16(kParams + 0x40, 20);
  c.f.set_u16(kParams + 0x42, 10);
  c.answer(kRandi, 3);
  c.run(kGroupProc, {kG});
  EXPECT_EQ(c.calls(kRandi)[0].arg(3), 10u);
  EXPECT_EQ(rt::read32(c.cpu, kR + 0xCC), 13u);
  EXPECT_EQ(rt::read16(c.cpu, kR + 0xC4), 2u);  // nothing changed this frame
  EXPECT_EQ(c.calls(kUpdateMapColl).size(), 1u);

  // A struck block bounces: at step 3 of state 2 it releases an item.
  c.f.clear_calls();
  c.plant(0x801D0550, {kItemFree, kPlaySound});
  c.run(0x801D0550, {0, kR});
  // The struck callback only starts the bounce. It sets the block's flag, gives up the block's
  // item and plays the sound; the movement happens in kBounce on later frames.
  EXPECT_EQ(rt::read8(c.cpu, kR + 0x134), 1u);
  EXPECT_EQ(rt::read32(c.cpu, kR + 0x10C), 0u);
  EXPECT_EQ(c.calls(kPlaySound)[0].arg(3), 340000u);
  c.f.set_u8(kR + 0x139, 3);
  // Entry 3 of the table of float offsets, matching the step planted above. The block must stand
  // at its resting height 3.5 plus 2.0, which is 5.5, and the step then advances to 4.
  c.f.set_f32(0x803B7F50 + 12, 2.0f);
  c.f.set_u32(kR + 0xE4, 0x80800200);
  c.run(kBounce, {kG});
  EXPECT_EQ(f32_of(c.cpu, 0x80800100 + 0x3C), 5.5f);
  EXPECT_EQ(c.calls(kItemDrop).size(), 1u);
  EXPECT_EQ(rt::read8(c.cpu, kR + 0x139), 4u);

  // An item of kind 160 leaves a block alone.
  c.f.clear_calls();
  c.plant(0x801D0744, {kIsFighter, kItemKind, kItemFree, kPlaySound});
  c.answer(kIsFighter, 0);
  c.answer(kItemKind, 160);
  c.f.set_u8(kR + 0x135, 0);
  c.run(0x801D0744, {0, kR, 0x80820000});
  EXPECT_EQ(rt::read8(c.cpu, kR + 0x135), 0u);
  // The same call with another kind does start the bounce, so it is the kind 160 that held it back
  // before.
  c.answer(kItemKind, 3);
  c.run(0x801D0744, {0, kR, 0x80820000});
  EXPECT_EQ(rt::read8(c.cpu, kR + 0x135), 1u);

  // Every block's struck and hit callbacks start that block alone.
  constexpr u32 kStruck[] = {0x801D0550, 0x801D059C, 0x801D05E8, 0x801D0634, 0x801D0680};
  // Index k in both tables belongs to the same block, so the loop can check a struck and a hit
  // callback against the same flag and item slot.
  constexpr u32 kHit[] = {0x801D06CC, 0x801D0744, 0x801D07BC, 0x801D0834, 0x801D08AC};
  c.answer(kIsFighter, 1);
  for (u32 k = 0; k < 5; ++k) {
    for (const u32 fn : {kStruck[k], kHit[k]}) {
      c.plant(fn, {kIsFighter, kItemKind, kItemFree, kPlaySound});
      // Clear the five flags before each call, since the one set by the previous callback would
      // otherwise look like a second block starting.
      for (u32 i = 0; i < 5; ++i) c.f.set_u8(kR + 0x134 + i, 0);
      // The callback empties this slot, so it has to be refilled for each call; the check for 0
      // would prove nothing on a slot that was already empty.
      c.f.set_u32(kR + 0x10C + 4 * k, 0x80860000);
      c.run(fn, {0, kR, 0x80820000});
      for (u32 i = 0; i < 5; ++i) EXPECT_EQ(rt::read8(c.cpu, kR + 0x134 + i), i == k ? 1u : 0u) << std::hex << fn;
      EXPECT_EQ(rt::read32(c.cpu, kR + 0x10C + 4 * k), 0u);
    }
  }

  // The render callback draws only while the group is not flickered off.
  c.f.clear_calls();
  c.plant(kGroupDraw, {kDisplay});
  // A value of 1 at 0xC8 hides the group for this frame and 0 lets it be drawn again.
  c.f.set_u16(kR + 0xC8, 1);
  c.run(kGroupDraw, {kG, 1});
  EXPECT_TRUE(c.calls(kDisplay).empty());
  c.f.set_u16(kR + 0xC8, 0);
  c.run(kGroupDraw, {kG, 1});
  EXPECT_EQ(c.calls(kDisplay).size(), 1u);
}

TEST(CastleTriggerSmoke, BlocksAndSelection) {
  Castle c;
  c.plant(kBlockInit, {kInitMapColl, kSetFlagsAll, kStageScale, kCreate, kMtxDirtySub, kMtxDirtySub, kMtxDirtySub,
                       kAssert, kAssert, kAssert});
  c.plant(kCreate, {kGetStageGObj, kOSReport, kGXLink, 0, kSetupProc});
  c.answer_float(kStageScale, 2.0);
  c.answer(kGetStageGObj, 0);
  // Map object 19 is a trigger block, and its on-init asks kCreate for map object 7, the group it
  // will make grow.
  c.f.set_u32(kR + 0x14, 19);
  c.run(kBlockInit, {kG});
  EXPECT_EQ(f32_of(c.cpu, kJ + 0x2C), 3.0f);
  EXPECT_EQ(f32_of(c.cpu, kJ + 0x34), 3.0f);
  EXPECT_EQ(c.calls(kGetStageGObj)[0].arg(3), 7u);

  // The start frame with a table that ends at once: the block becomes a target.
  c.f.clear_calls();
  constexpr u32 kAnchorJoint = 0x80830000, kGroup = 0x80831000, kGroupR = 0x80832000;
  c.plant(kBlockProc,
          {kClearFlagsAll, kClearFlagsAll, kAnimeReq,  kGetFlags, kSetFlagsAll, kItemNew,     kItemBox,     kItemOn,
           kItemFree,      kAnime,         kSlotSound, kQuake,    kAnimeEnded,  kSetFlagsAll, kSetFlagsAll, kLb8000B1CC,
           kMtxDirtySub,   kMtxDirtySub,   kAssert,    kAssert,   kAssert,      kAssert,      kAssert,      kAssert});
  c.f.set_u8(0x803B7EC8, 0xFF);
  c.f.set_u16(kR + 0xC4, 1);
  // The block takes over the whole rotation of the anchor joint. Only the fourth word is planted
  // and compared, which shows that the copy does not stop after x, y and z.
  c.f.set_u32(kR + 0xD4, kAnchorJoint);
  c.f.set_u32(kR + 0xD0, kGroup);
  c.f.set_u32(kGroup + 0x2C, kGroupR);
  c.f.set_f32(kAnchorJoint + 0x1C + 12, 0.5f);
  c.f.set_u16(kParams + 0x54, 6);
  c.answer(kItemNew, 0x80834000);
  c.answer(kGetFlags, 0);
  c.run(kBlockProc, {kG});
  EXPECT_EQ(rt::read16(c.cpu, kR + 0xC4), 3u);
  EXPECT_EQ(rt::read32(c.cpu, kR + 0xD8), 0x80834000u);
  // The item is created with kStruckA as a callback. This closes the circle: hitting the item runs
  // kStruckA, which stores state 4, and the next kBlockProc call acts on it.
  EXPECT_EQ(c.calls(kItemNew)[0].arg(8), 0x801CFAFCu);
  EXPECT_EQ(c.calls(kItemBox)[0].farg(2), -1.0);
  EXPECT_EQ(rt::read16(c.cpu, kR + 0xCC), 6u);
  EXPECT_EQ(f32_of(c.cpu, kJ + 0x1C + 12), 0.5f);

  // Struck: the group grows, the block animates, the camera quakes.
  c.f.clear_calls();
  c.f.set_u16(kR + 0xC4, 4);
  // The group must be idle in state 0 beforehand, so the 1 found afterwards comes from the block.
  // State 1 is where kGroupProc begins, with drawing its stay time.
  c.f.set_u16(kGroupR + 0xC4, 0);
  c.run(kBlockProc, {kG});
  EXPECT_EQ(c.calls(kItemFree)[0].arg(3), 0x80834000u);
  EXPECT_EQ(rt::read16(c.cpu, kGroupR + 0xC4), 1u);
  EXPECT_EQ(rt::read16(c.cpu, kR + 0xC4), 5u);
  EXPECT_EQ(c.calls(kSlotSound)[0].arg(5), 340007u);
  EXPECT_EQ(c.calls(kQuake)[0].arg(3), 2u);

  // Selection: set-up, then a choice once the wait has run out.
  c.f.clear_calls();
  constexpr u32 kB0 = 0x80840000, kB0R = 0x80841000, kHeads = 0x80842000, kAnchorObj = 0x80843000;
  c.plant(kSelSetup, {kCreate, kCreate, kCreate, kRandi});
  c.answer(kGetStageGObj, kB0);
  c.f.set_u32(kB0 + 0x2C, kB0R);
  c.f.set_u16(kParams + 0x00, 4);
  c.f.set_u16(kParams + 0x02, 4);
  // A null on-init for entry 20 keeps kCreate from running kBlockInit, whose effects are not
  // wanted here.
  c.f.set_u32(0x803E0FF4 + 20 * 20, 0);
  c.run(kSelSetup, {kG});
  // The blocks are created from map id 20 down to 18. As the stub gives the same object for each,
  // kB0 stands for whichever block is selected later.
  EXPECT_EQ(c.calls(kGetStageGObj)[0].arg(3), 20u);
  EXPECT_EQ(c.calls(kGetStageGObj)[2].arg(3), 18u);
  EXPECT_EQ(rt::read16(c.cpu, kR + 0xD2), 4u);

  c.f.clear_calls();
  c.plant(kSelect, {kRandi, kRandi, kRandi, kJointOf});
  // The wait has run out, so this call selects. Until then the function has only the countdown to
  // do.
  c.f.set_u16(kR + 0xD2, 0);
  c.f.set_bytes(0x803B7EF0, {0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0});
  // Entry 2 of the anchor table, two halfwords: map object 9 and its joint 3. The entry is reached
  // through the second draw, where the stub answers 2.
  c.f.set_bytes(0x803B7EFC + 4 * 2, {0, 9, 0, 3});
  // The anchor object is found by walking a list: the head is at 0x14 of the block this pointer
  // leads to, the next link at 0x08 of each object, and the id compared is at 0x14 of its record.
  // The null link planted below ends the walk.
  c.f.set_u32(0x804D782C, kHeads);
  c.f.set_u32(kHeads + 0x14, kAnchorObj);
  c.f.set_u32(kAnchorObj + 0x2C, 0x80844000);
  c.f.set_u32(0x80844000 + 0x14, 9);
  c.f.set_u32(kAnchorObj + 0x08, 0);
  // Tells the two draws apart by their range: 11 belongs to the anchor table and gets 2, the other
  // range, 5, gets 0.
  c.f.stub(kRandi, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 11 ? 2 : 0; });
  c.answer(kJointOf, 0x80845000);
  c.run(kSelect, {kG});
  ASSERT_EQ(c.calls(kRandi).size(), 2u);  // equal bounds draw no wait
  EXPECT_EQ(c.calls(kRandi)[0].arg(3), 5u);
  EXPECT_EQ(rt::read16(c.cpu, kR + 0xD0), 1u);
  EXPECT_EQ(c.calls(kJointOf)[0].arg(4), 3u);
  // The chosen block receives the anchor joint at 0xD4 and state 1. Those are the two inputs that
  // kBlockProc started from in the first half of this test.
  EXPECT_EQ(rt::read32(c.cpu, kB0R + 0xD4), 0x80845000u);
  EXPECT_EQ(rt::read16(c.cpu, kB0R + 0xC4), 1u);
}

TEST(CastleWindAndAreaSmoke, WindTurnFighterAreaAndPositionTest) {
  Castle c;
  constexpr u32 kW = 0x80780000;
  c.f.set_u32(kWindSource, kW);
  c.plant(kWindDraw, {kRandf});
  c.answer_float(kRandf, 0.5);
  c.f.set_u8(kStrong, 1);
  c.run(kWindDraw);
  EXPECT_EQ(f32_of(c.cpu, kW + 0x20), 0.35f);
  // Back to 0, so that the 1 found after the direction run was set by that run.
  c.f.set_u8(kStrong, 0);

  c.plant(kWindDir, {kAtan2f, kCosf, kSinf, kRandf, kRandf, kRandf});
  c.answer_float(kAtan2f, 1.0471);
  // The angle 1.0471 plus the rate 0.01 gives 1.0571, beyond the limit of about 1.0472, a third of
  // pi. The angle is held at the limit and the rate changes sign, so the wind turns back on the
  // following frames.
  c.f.set_f32(kTurnRate, 0.01f);
  // For 300 the function also draws a new strength setting, which takes two more random numbers.
  // With 0.75 as the answer the strong flag comes out as 1.
  c.f.set_u32(kW + 0x30, 300);
  c.answer_float(kRandf, 0.75);
  c.f.clear_calls();
  c.run(kWindDir);
  // The limit is a single, while the register holds a double. Rounding to f32 and widening again
  // gives the exact value to expect.
  EXPECT_EQ(c.calls(kCosf)[0].farg(1), f64(f32(1.0471975803375244)));
  EXPECT_EQ(c.calls(kRandf).size(), 3u);
  EXPECT_EQ(f32_of(c.cpu, kTurnRate), -0.01f);
  EXPECT_EQ(rt::read8(c.cpu, kStrong), 1u);

  c.f.clear_calls();
  c.plant(kTurn, {kSetupMtxSub, kLb800103B8, kNormalize, kCosf, kSinf, kAngle, kSinf, kCross, kMtxDirtySub,
                  kClearFlagsAll, kAssert, kAssert});
  // An angle of 0 leaves nothing to turn towards, so the rotation axis is not computed and kCross
  // stays uncalled.
  c.answer_float(kAngle, 0.0);
  // 4.0 lies above pi, so a full turn is taken off and about -2.283 remains. The expected value
  // does the subtraction in double precision and rounds once, as the comparison is exact.
  c.f.set_f32(kJ + 0x1C + 4, 4.0f);
  c.run(kTurn, {kJ});
  EXPECT_EQ(f32_of(c.cpu, kJ + 0x1C + 4), f32(f64(4.0f) - 6.283185258507729));
  EXPECT_EQ(c.calls(kClearFlagsAll)[0].arg(4), 0x20000u);
  EXPECT_TRUE(c.calls(kCross).empty());

  // A fighter coming down through the surface: effect, push and result 1.
  c.f.clear_calls();
  constexpr u32 kFighter = 0x80850000, kPush = 0x80851000, kGen = 0x80852000, kXf = 0x80853000;
  c.plant(kArea, {kStageScale, kGetPos, kGetPrevPos, kFtValue, kEffect, kGetPosDelta});
  c.plant(kEffect, {kParticles});
  c.answer_float(kStageScale, 1.0);
  // The position stubs write only the y word of the caller's vector. The fighter was at 20 and is
  // now at 10, and the delta of -1 says it is moving down, so it has crossed the surface between
  // two frames.
  c.f.stub(kGetPos, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4] + 4, std::bit_cast<u32>(10.0f)); });
  c.f.stub(kGetPrevPos, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4] + 4, std::bit_cast<u32>(20.0f)); });
  c.f.stub(kGetPosDelta, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4] + 4, std::bit_cast<u32>(-1.0f)); });
  c.answer_float(kFtValue, 5.0);
  c.answer(kParticles, kGen);
  c.f.set_u32(kGen + 0x54, kXf);
  c.f.set_f32(kXf + 0x28, 4.0f);
  c.run(kArea, {kG, kFighter, kPush});
  EXPECT_EQ(c.cpu.regs.gpr[3], 1u);
  EXPECT_EQ(f32_of(c.cpu, kXf + 0x28), 2.0f);
  // The effect appears at y = 14, between the old and the new height, and not at the fighter's
  // present position.
  EXPECT_EQ(f32_of(c.cpu, c.calls(kParticles)[0].arg(5) + 4), 14.0f);
  // Compared as raw bits: this is the single nearest to 0.1, the upward push handed back through
  // the third argument.
  EXPECT_EQ(rt::read32(c.cpu, kPush + 4), 0x3DCCCCCDu);

  c.f.clear_calls();
  c.plant(kPosTest, {kStageScale, kStageScale, kLb8000B1CC});
  constexpr u32 kP = 0x80854000;
  // At 200 the point is too far out sideways, and the function answers 0 before it asks for the
  // joint's position. At 192, tried next with the same scale of 1, it is accepted.
  c.f.set_f32(kP, 200.0f);
  c.f.set_f32(kP + 4, 100.0f);
  c.run(kPosTest, {kP, 0, kJ});
  EXPECT_EQ(c.cpu.regs.gpr[3], 0u);
  EXPECT_TRUE(c.calls(kLb8000B1CC).empty());
  c.f.set_f32(kP, 192.0f);
  // Puts the joint at y = 50, below the point's 100. The stub writes through r5, where this lookup
  // takes its output vector.
  c.f.stub(kLb8000B1CC, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[5] + 4, std::bit_cast<u32>(50.0f)); });
  c.run(kPosTest, {kP, 0, kJ});
  EXPECT_EQ(c.cpu.regs.gpr[3], 1u);
}

}  // namespace
}  // namespace korv::game::stage_grcastle_objects_smoke_test
