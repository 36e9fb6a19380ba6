// The quarnth stage unit on the port fixture: every registered function
// reached once with plausible state, its main stores and calls.
#include <gtest/gtest.h>

#include <vector>

#include "base/payloads.h"
#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_grquarnth_unit_smoke_test {
namespace {

// Runs the functions of one guest unit by address, with the routines they call replaced by
// recording stubs. A test seeds guest memory and registers, calls the function, then checks the
// result register, the stores it made and the calls in the fixture's log. The link from an object
// to its joint and ground record is laid out once in SetUp, and the tests add the fields they
// need. Several tests make a chain of calls in which a later step reads what an earlier one
// stored, so their order matters. Stubs may also replace functions of the unit itself, which
// isolates the caller under test.
constexpr u32 kUnitFirst = 0x801D84A0;

// Guest addresses picked by hand and at least 0x1000 apart, so fields written at small offsets in
// one record cannot reach the next. SetUp ties kGObj to kRoot at +0x28 and to kGround at +0x2C,
// and kPartner to kPartnerGround in the same way.
constexpr u32 kGObj = 0x80600000, kGround = 0x80601000, kRoot = 0x80602000;
constexpr u32 kPartner = 0x80603000, kPartnerGround = 0x80604000, kItem = 0x80605000;
constexpr u32 kParams = 0x80610000;
// The three tables lie back to back: 24 bytes from kEdges to kAnchors and 24 more to kTable.
// Offset 12 is therefore the second half of the first two; kAnchors + 12 is 0x8049F164, the
// literal expected in the block test.
constexpr u32 kTable = 0x8049F170, kEdges = 0x8049F140, kAnchors = 0x8049F158;
// kParamWord holds a pointer to the parameter block, not the block itself. kFiveCount is read and
// written as 16 bits, while kSpawnDelay is a full word.
constexpr u32 kParamWord = 0x804D6990, kSpawnDelay = 0x804D6994, kFiveCount = 0x804D6998;

// Callees of the unit.
constexpr u32 lb_8000B1CC = 0x8000B1CC, lb_800115F4 = 0x800115F4, Camera_RequestQuake = 0x80030E44;
constexpr u32 mpLib_80055E24 = 0x80055E24, mpVtxSetPos = 0x800566F8, mpLib_80057424 = 0x80057424;
constexpr u32 mpJointListAdd = 0x80057638, mpLib_80057BC0 = 0x80057BC0, mpJointSetB10 = 0x800580AC;
constexpr u32 ftLib_GetPos = 0x80086644, ftLib_GetPrevPos = 0x80086684, ftLib_StartRumbleAll = 0x80086C9C;
constexpr u32 ftCo_800C07F8 = 0x800C07F8, Ground_801C10B8 = 0x801C10B8, Ground_801C13D0 = 0x801C13D0;
constexpr u32 Ground_GetStageGObj = 0x801C14D0, Ground_801C205C = 0x801C205C, Ground_801C2090 = 0x801C2090;
constexpr u32 Ground_GetMapGObj = 0x801C2BA4, Ground_InitMapColl = 0x801C2ED0, Ground_UpdateMapColl = 0x801C2FE0;
constexpr u32 Ground_801C39C0 = 0x801C39C0, Ground_801C3BB4 = 0x801C3BB4, Ground_801C3FA4 = 0x801C3FA4;
constexpr u32 Ground_801C4368 = 0x801C4368, Ground_801C438C = 0x801C438C, Ground_801C43A4 = 0x801C43A4;
constexpr u32 Ground_GetYakumonoParam = 0x801C49F8, Ground_801C4A08 = 0x801C4A08, Ground_801C53EC = 0x801C53EC;
constexpr u32 Ground_801C5440 = 0x801C5440, grDatFiles_801C6330 = 0x801C6330, grAnime_801C78FC = 0x801C78FC;
constexpr u32 grAnime_801C7980 = 0x801C7980, grAnime_801C7B24 = 0x801C7B24, grAnime_801C7FF8 = 0x801C7FF8;
constexpr u32 grAnime_801C8098 = 0x801C8098, grAnime_801C8138 = 0x801C8138, grAnime_801C83D0 = 0x801C83D0;
constexpr u32 grMaterial_801C8CDC = 0x801C8CDC, grMaterial_801C8CFC = 0x801C8CFC, grMaterial_801C8D44 = 0x801C8D44;
constexpr u32 grMaterial_801C8DE0 = 0x801C8DE0, grMaterial_801C8E08 = 0x801C8E08, grMaterial_801C8E28 = 0x801C8E28;
constexpr u32 grLib_801C96F8 = 0x801C96F8, grYelkGenerator_801CA394 = 0x801CA394;
constexpr u32 grYelkGenerator_801CA43C = 0x801CA43C, grYelkGenerator_801CAE04 = 0x801CAE04;
constexpr u32 TUL_LObjSetColor = 0x80366CA4, TUL_JObjReqAnimAll = 0x8036F8BC, TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjAnimAll = 0x80370928, TUL_JObjRemoveAll = 0x80371590, TUL_JObjAddChild = 0x803717A8;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C, TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8, TUL_Randf = 0x80380528, TUL_Randi = 0x80380580;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54, GObj_SetupGXLink = 0x8039069C, OSReport = 0x803456A8;
constexpr u32 kAssert = 0x80388220;

// SetUp walks this list to stub the callees, so an address named above but left out here gets no
// default stub. The unit's own functions are not listed; a test that wants one replaced does so
// itself.
constexpr u32 kCallees[] = {lb_8000B1CC,
                            lb_800115F4,
                            Camera_RequestQuake,
                            mpLib_80055E24,
                            mpVtxSetPos,
                            mpLib_80057424,
                            mpJointListAdd,
                            mpLib_80057BC0,
                            mpJointSetB10,
                            ftLib_GetPos,
                            ftLib_GetPrevPos,
                            ftLib_StartRumbleAll,
                            ftCo_800C07F8,
                            Ground_801C10B8,
                            Ground_801C13D0,
                            Ground_GetStageGObj,
                            Ground_801C205C,
                            Ground_801C2090,
                            Ground_GetMapGObj,
                            Ground_InitMapColl,
                            Ground_UpdateMapColl,
                            Ground_801C39C0,
                            Ground_801C3BB4,
                            Ground_801C3FA4,
                            Ground_801C4368,
                            Ground_801C438C,
                            Ground_801C43A4,
                            Ground_GetYakumonoParam,
                            Ground_801C4A08,
                            Ground_801C53EC,
                            Ground_801C5440,
                            grDatFiles_801C6330,
                            grAnime_801C78FC,
                            grAnime_801C7980,
                            grAnime_801C7B24,
                            grAnime_801C7FF8,
                            grAnime_801C8098,
                            grAnime_801C8138,
                            grAnime_801C83D0,
                            grMaterial_801C8CDC,
                            grMaterial_801C8CFC,
                            grMaterial_801C8D44,
                            grMaterial_801C8DE0,
                            grMaterial_801C8E08,
                            grMaterial_801C8E28,
                            grLib_801C96F8,
                            grYelkGenerator_801CA394,
                            grYelkGenerator_801CA43C,
                            grYelkGenerator_801CAE04,
                            TUL_LObjSetColor,
                            TUL_JObjReqAnimAll,
                            TUL_JObjAddAnimAll,
                            TUL_JObjAnimAll,
                            TUL_JObjRemoveAll,
                            TUL_JObjAddChild,
                            TUL_JObjSetFlagsAll,
                            TUL_JObjClearFlagsAll,
                            TUL_JObjSetMtxDirtySub,
                            TUL_Randf,
                            TUL_Randi,
                            TUL_GObj_SetupProc,
                            GObj_SetupGXLink,
                            OSReport,
                            kAssert};

// Elements are 36 bytes apart: element(2) is kTable + 72. Twenty of them end at kTable + 720, the
// bound that the empty table test expects. In the tests below byte 0 is the state, with 0 for a
// free element, and +32 holds the element's object.
u32 element(u32 i) { return kTable + 36 * i; }

struct Quarnth : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override {
    f.register_unit("vantor/gr/grquarnth");
    // The plain stubs go in first because the set_result and set_f1 calls below, and later those
    // in the tests, register the same addresses again to give them an answer. Run the other way
    // round, this loop would wipe those answers.
    for (const u32 c : kCallees) f.stub(c);
    f.set_u32(kParamWord, kParams);
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kPartner + 0x2C, kPartnerGround);
    f.set_u32(kRoot + 0x14, 0);
    f.set_u32(0x804D7824, 0x80620000);  // no light on the render link
    // Stand-ins that give a plausible object, joint or nothing.
    set_result(Ground_GetStageGObj, 0);
    // Returns the same joint whatever index is asked for, so joints looked up by the unit coincide
    // with the object's root unless a test overrides this.
    set_result(Ground_801C3FA4, kRoot);
    set_result(Ground_GetMapGObj, kPartner);
    set_result(grMaterial_801C8CFC, kItem);
    set_result(grMaterial_801C8D44, kItem);
    set_result(Ground_801C13D0, 0);
    set_result(grDatFiles_801C6330, 0);
    set_result(grAnime_801C83D0, 0);
    set_result(Ground_801C2090, 0);
    set_result(TUL_Randi, 0);
    set_f1(TUL_Randf, 0.5);
    // The creator's calls, so that their return addresses resolve.
    plant_calls(f, 0x801D8558, {Ground_GetStageGObj, OSReport, GObj_SetupGXLink, 0, TUL_GObj_SetupProc});
  }
  // Replaces a function with one that only loads r3, the PowerPC register for an integer or
  // pointer result. The value is captured by copy, so it stays fixed until the address is stubbed
  // again. Tests also aim this at functions of the unit, such as 0x801D8558, to keep their bodies
  // out of a caller's test.
  void set_result(u32 callee, u32 r3) {
    f.stub(callee, [r3](rt::Cpu& cpu) { cpu.regs.gpr[3] = r3; });
  }
  // Fills both halves of the paired register f1, so code that reads either half sees the same
  // number.
  void set_f1(u32 callee, f64 v) {
    f.stub(callee, [v](rt::Cpu& cpu) { cpu.regs.fpr[1] = {v, v}; });
  }
  // Sets r3 alone; the other argument registers keep what the last call or test line left in them.
  // A FatalText stop is turned into a test failure that does not end the test, so the checks after
  // it still run and may fail as a consequence.
  void call_with(u32 addr, u32 r3) {
    f.cpu().regs.gpr[3] = r3;
    try {
      f.call(addr);
    } catch (const FatalText& stop) {
      ADD_FAILURE() << stop.text;
    }
  }
  // Reinterprets the stored bits without converting them. The float checks are exact, which works
  // because expected values such as 12.5 and 4.0 have an exact binary form.
  f32 f32_at(u32 a) { return std::bit_cast<f32>(rt::read32(f.cpu(), a)); }
  u32 u32_at(u32 a) { return rt::read32(f.cpu(), a); }
  u16 u16_at(u32 a) { return rt::read16(f.cpu(), a); }
  u8 u8_at(u32 a) { return rt::read8(f.cpu(), a); }
};

TEST_F(Quarnth, TheSharedFormsGiveTheirResults) {
  for (const u32 a :
       {0x801D84A0u, 0x801D8528u, 0x801D90FCu, 0x801D93D8u, 0x801D94ECu, 0x801D9754u, 0x801D9F2Cu, 0x801DA0C0u}) {
    // A non-zero marker tells the two groups apart: functions of the first list must leave r3
    // alone, those of the second must overwrite it with 0. Starting from 0 would make them look
    // the same.
    f.cpu().regs.gpr[3] = 0x1234;
    f.call(a);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0x1234u) << std::hex << a;
  }
  for (const u32 a :
       {0x801D8550u, 0x801D8814u, 0x801D9254u, 0x801D9408u, 0x801D95B0u, 0x801D99D8u, 0x801D9F7Cu, 0x801DCCB8u}) {
    f.cpu().regs.gpr[3] = 0x1234;
    f.call(a);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u) << std::hex << a;
  }
  f.call(0x801DCCC0);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  f.call(0x801D852C);
  ASSERT_EQ(f.calls_to(grYelkGenerator_801CAE04).size(), 1u);
  // The word at +0x14 of the ground record must arrive in r4 of the animation call. The index
  // given to arg is the register number, so arg(3) is the first argument and arg(4) the second.
  f.set_u32(kGround + 0x14, 9);
  call_with(0x801D93DC, kGObj);
  ASSERT_EQ(f.calls_to(grAnime_801C8138).size(), 1u);
  EXPECT_EQ(f.calls_to(grAnime_801C8138)[0].arg(4), 9u);
  // 0xFF becomes 0x7F: the function clears the top bit and keeps the other seven. Starting with
  // all bits set is what exposes a store that touches the neighbours.
  f.set_u8(kGround + 0xC4, 0xFF);
  call_with(0x801D94F0, kGObj);
  EXPECT_EQ(u8_at(kGround + 0xC4), 0x7Fu);
}

// SetUp makes Ground_GetStageGObj return 0, so each of the five creations fails and reports once,
// and the load must still carry on to the calls and stores after them.
TEST_F(Quarnth, StageLoadReportsFailedCreationsAndClearsTheCounter) {
  set_result(Ground_GetYakumonoParam, kParams);
  // 0x89 is 10001001 and 0x85 is 10000101: bit 3 is cleared, bit 2 is set, and the other bits
  // survive.
  f.set_u8(0x8049E754, 0x89);
  f.set_u16(kFiveCount, 7);
  f.call(0x801D84A4);
  EXPECT_EQ(u32_at(kParamWord), kParams);
  EXPECT_EQ(u8_at(0x8049E754), 0x85);
  ASSERT_EQ(f.calls_to(OSReport).size(), 5u);
  std::vector<u32> ids;
  // Collects r3 of each creation in call order. The expected list 0, 1, 6, 4, 8 is not sorted, so
  // a reordering of the creations fails here.
  for (const auto& c : f.calls_to(Ground_GetStageGObj)) ids.push_back(c.arg(3));
  EXPECT_EQ(ids, (std::vector<u32>{0, 1, 6, 4, 8}));
  EXPECT_EQ(f.calls_to(Ground_801C39C0).size(), 1u);
  EXPECT_EQ(f.calls_to(Ground_801C3BB4).size(), 1u);
  EXPECT_EQ(u16_at(kFiveCount), 0u);
}

TEST_F(Quarnth, GeneratorCallbacksPickTheEffectByCount) {
  struct Case {
    u32 fn;
    i32 n;
    u32 effect;
  };
  // Each callback is tried on both sides of its limit: 8 gives 186 and 9 gives 187 for the first,
  // 2 and 3 do the same for the second. The -1 case needs a signed comparison, since as an
  // unsigned number it would be 0xFFFFFFFF and pick 187.
  for (const Case c : {Case{0x801DCB64, 8, 186}, Case{0x801DCB64, 9, 187}, Case{0x801DCB64, -1, 186},
                       Case{0x801DCBB0, 2, 186}, Case{0x801DCBB0, 3, 187}}) {
    // The log must be emptied for each case, or the count of one call would fail from the second
    // case on.
    f.clear_calls();
    f.cpu().regs.gpr[3] = 0x80700000;
    f.cpu().regs.gpr[4] = u32(c.n);
    f.call(c.fn);
    ASSERT_EQ(f.calls_to(grLib_801C96F8).size(), 1u);
    EXPECT_EQ(f.calls_to(grLib_801C96F8)[0].arg(3), c.effect);
    EXPECT_EQ(f.calls_to(grLib_801C96F8)[0].arg(5), 0x80700000u);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  }
}

TEST_F(Quarnth, BlocksSetUpTheirSwingPartsAndGenerators) {
  set_result(Ground_801C3FA4, kRoot);
  set_result(grMaterial_801C8CFC, kItem);
  // The joint's value at +0x38 has to be copied to +0xCC of the ground record. That is offset 4 of
  // the swing record at +0xC8, the field which the swing test later sees written back to the
  // joint.
  f.set_f32(kRoot + 0x38, 12.5f);
  call_with(0x801D8644, kGObj);
  EXPECT_EQ(u8_at(kGround + 0xC8), 0xFF);
  EXPECT_EQ(f32_at(kGround + 0xCC), 12.5f);
  EXPECT_EQ(u32_at(kGround + 0xE4), kItem);
  EXPECT_EQ(u16_at(kGround + 0xE8), 28u);
  // r8 carries the hit callback. This block passes 0x801DA9D8 and the one below passes 0x801DA9F0;
  // the swing test calls both directly and shows where each one stores.
  EXPECT_EQ(f.calls_to(grMaterial_801C8CFC)[0].arg(8), 0x801DA9D8u);
  EXPECT_EQ(f.calls_to(grYelkGenerator_801CA394)[0].arg(4), 10u);
  // The reset settles the table with 100 steps.
  EXPECT_EQ(f.calls_to(mpJointSetB10).size(), 1u);

  f.clear_calls();
  // The second block's halfword lands at +0xE4, not +0xE8, which fits a swing record that begins 4
  // bytes earlier, at +0xC4. An offset taken from one block therefore cannot be reused for the
  // other.
  call_with(0x801D9100, kGObj);
  EXPECT_EQ(u16_at(kGround + 0xE4), 13u);
  EXPECT_EQ(f.calls_to(grMaterial_801C8CFC)[0].arg(8), 0x801DA9F0u);
  EXPECT_EQ(f.calls_to(grYelkGenerator_801CA394)[0].arg(5), 0x801DCBB0u);

  f.clear_calls();
  // Stubs the swing step of the unit itself, so its result 3 reaches the block's update
  // unconditionally. The old state at +0xE8 is 0, and the change to 3 must be stored and start one
  // animation.
  set_result(0x801DA528, 3);
  f.set_u32(kGround + 0xE8, 0);
  call_with(0x801D925C, kGObj);
  EXPECT_EQ(u32_at(kGround + 0xE8), 3u);
  ASSERT_EQ(f.calls_to(grAnime_801C7FF8).size(), 1u);
  EXPECT_EQ(f.calls_to(grAnime_801C7FF8)[0].arg(6), 2u);
  ASSERT_EQ(f.calls_to(lb_8000B1CC).size(), 2u);
  // r5 is the address the joint position is written to: 0x8049F164, or kAnchors + 12. The block
  // thus supplies shared anchor data, not just its own record.
  EXPECT_EQ(f.calls_to(lb_8000B1CC)[0].arg(5), 0x8049F164u);
  EXPECT_EQ(f.calls_to(grYelkGenerator_801CA43C).size(), 1u);
}

TEST_F(Quarnth, RidersFollowTheLevelAndTheirJoint) {
  // Stands for a callee that answers through the pointer in r3, so the height of -30 must reach
  // the joint by way of memory.
  f.stub(Ground_801C4368, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[3], std::bit_cast<u32>(-30.0f)); });
  set_result(grAnime_801C83D0, 1);
  // The count falls from 3 to 2 on this path, and the last step of this test sees it rise from 9
  // to 10 on creation. The two changes must stay paired or the count drifts.
  f.set_u16(kFiveCount, 3);
  call_with(0x801D9410, kGObj);
  EXPECT_EQ(f32_at(kRoot + 0x3C), -30.0f);
  EXPECT_EQ(u16_at(kFiveCount), 2u);
  EXPECT_EQ(f.calls_to(Ground_801C4A08).size(), 1u);

  set_result(Ground_GetMapGObj, kPartner);
  set_result(Ground_801C3FA4, 0x80606000);
  // The draw of 5 shows up in the timer as 3005, that is, 3000 plus the random part.
  set_result(TUL_Randi, 5);
  call_with(0x801D9508, kGObj);
  EXPECT_EQ(u32_at(kGround + 0xC8), 0x80606000u);
  EXPECT_EQ(u16_at(kGround + 0xCE), 3005u);
  EXPECT_EQ(u8_at(kGround + 0xC4) & 0x80, 0x80);
  // Registers 0x801D94F0, the function that clears the top bit of +0xC4. The check above finds
  // that bit set, so it stays up until the callback runs.
  EXPECT_EQ(f.calls_to(Ground_801C10B8)[0].arg(4), 0x801D94F0u);

  // Relies on the call before: +0xC8 of the ground record now points at the joint 0x80606000. Its
  // 4.0 must be copied to the rider's own root.
  f.set_f32(0x80606000 + 0x38, 4.0f);
  f.set_u8(kGround + 0xC4, 0);
  // Both halfword counters are put at 1 so that one call is enough to reach the end of the wait.
  // The field at +0xCC must finish as 0xFFFF, the 16-bit form of -1.
  f.set_u16(kGround + 0xCE, 1);
  f.set_u16(kGround + 0xCC, 1);
  f.clear_calls();
  call_with(0x801D95B8, kGObj);
  EXPECT_EQ(f32_at(kRoot + 0x38), 4.0f);
  ASSERT_EQ(f.calls_to(grAnime_801C8138).size(), 1u);
  EXPECT_EQ(f.calls_to(grAnime_801C8138)[0].arg(5), 0u);
  EXPECT_EQ(u16_at(kGround + 0xCC), 0xFFFFu);

  // With the creator stubbed, the new object is kPartner, and its root is pointed at kRoot. The
  // argument is a pointer to three floats, and the middle one, 2.0, must land at +0x3C of that
  // root.
  set_result(0x801D8558, kPartner);
  f.set_u32(kPartner + 0x28, kRoot);
  f.set_u32(0x80607000, std::bit_cast<u32>(1.0f));
  f.set_u32(0x80607004, std::bit_cast<u32>(2.0f));
  f.set_u32(0x80607008, std::bit_cast<u32>(3.0f));
  f.set_u16(kFiveCount, 9);
  call_with(0x801DA3F4, 0x80607000);
  EXPECT_EQ(f32_at(kRoot + 0x3C), 2.0f);
  EXPECT_EQ(u16_at(kFiveCount), 10u);
}

TEST_F(Quarnth, LevelObjectStartsIdleAndPublishesItsHeight) {
  // The halfwords at +2 and +4 are equal, so there is no span to draw from: TUL_Randi must not be
  // called and the timer is simply 100 + 5 = 105.
  f.set_u16(kParams + 0xA0 + 2, 5);
  f.set_u16(kParams + 0xA0 + 4, 5);
  f.set_u16(kParams + 0xA0 + 0, 100);
  f.set_u16(kParams + 0xA0 + 6, 40);
  set_f1(TUL_Randf, 0.5);
  f.set_f32(kParams + 0x94, 10.0f);
  set_result(Ground_801C3FA4, kRoot);
  call_with(0x801D9798, kGObj);
  EXPECT_EQ(u16_at(kGround + 0xC6), 105u);
  EXPECT_EQ(f.calls_to(TUL_Randi).size(), 0u);
  EXPECT_EQ(f32_at(kGround + 0xD8), 45.0f);
  EXPECT_EQ(f32_at(kRoot + 0x3C), 45.0f);
  ASSERT_EQ(f.calls_to(Ground_801C438C).size(), 2u);
  // The 10.0 placed at +0x94 of the parameters is passed on with its sign turned.
  EXPECT_EQ(f.calls_to(Ground_801C438C)[0].farg(1), -10.0);
  EXPECT_EQ(f.calls_to(Ground_801C10B8)[0].arg(4), 0x801D9758u);

  f.clear_calls();
  // Uses the record that the on-init call above filled in. One update moves the state from 2 to 3
  // and publishes once, against two publishing calls during on-init.
  f.set_u32(kGround + 0xC8, 2);
  call_with(0x801D99E0, kGObj);
  EXPECT_EQ(u32_at(kGround + 0xC8), 3u);
  EXPECT_EQ(f.calls_to(Ground_801C438C).size(), 1u);

  // Calls directly the function that on-init handed to Ground_801C10B8. It puts the state back to
  // 1 and passes on 0x801DCBFC, the query tested in LevelQueries.
  call_with(0x801D9758, kGObj);
  EXPECT_EQ(f.calls_to(ftCo_800C07F8)[0].arg(5), 0x801DCBFCu);
  EXPECT_EQ(u32_at(kGround + 0xC8), 1u);
}

TEST_F(Quarnth, ColourStepsTintFogAndLight) {
  // Builds three rows of 16 bytes. The first word rises 0, 10, 20 and the other three words are
  // the values to blend; the 5.0 passed in f1 falls between the first two rows.
  for (u32 k = 0; k < 3; ++k) {
    f.set_f32(0x803E1CF8 + 16 * k, 10.0f * f32(k));
    f.set_f32(0x803E1CF8 + 16 * k + 4, 100.0f);
    f.set_f32(0x803E1CF8 + 16 * k + 8, 50.0f * f32(k));
    f.set_f32(0x803E1CF8 + 16 * k + 12, 0.0f);
  }
  set_result(Ground_801C2090, 1);
  f.cpu().regs.fpr[1] = {5.0, 5.0};
  f.call(0x801DA0C4);
  ASSERT_EQ(f.calls_to(Ground_801C205C).size(), 1u);

  // Lays a chain of pointers: the global word, then +0x10, then +0x28 to the light, whose halfword
  // at +8 is 1. The found light must be kept at +0xDC of the ground record, which is zeroed first
  // so that the store can be seen.
  f.set_u32(0x804D7824, 0x80620000);
  f.set_u32(0x80620010, 0x80621000);
  f.set_u32(0x80621000 + 0x28, 0x80622000);
  f.set_u16(0x80622008, 1);
  f.set_f32(kParams + 0x8C, 100.0f);
  f.set_f32(kParams + 0x90, 0.0f);
  f.set_u32(kGround + 0xDC, 0);
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.fpr[1] = {0.0, 0.0};
  f.call(0x801DA254);
  EXPECT_EQ(u32_at(kGround + 0xDC), 0x80622000u);
  ASSERT_EQ(f.calls_to(TUL_LObjSetColor).size(), 1u);
  // r4 holds the address of the colour, not the colour. It is read back before any other guest
  // call can reuse that memory. The four bytes are 0x1E, 0x1E, 0 and 0xFF.
  const u32 colour = f.calls_to(TUL_LObjSetColor)[0].arg(4);
  EXPECT_EQ(u32_at(colour), 0x1E1E00FFu);
}

TEST_F(Quarnth, WatcherPlaysByLevel) {
  // Puts the state halfword at 0, the value the next call starts from. With a level of 5.0 that
  // call must switch the state to 1, start animation 1 and play one sound; all three belong to the
  // same change.
  call_with(0x801D9F30, kGObj);
  EXPECT_EQ(u16_at(kGround + 0xC4), 0u);
  f.stub(Ground_801C4368, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[3], std::bit_cast<u32>(5.0f)); });
  call_with(0x801D9F84, kGObj);
  ASSERT_EQ(f.calls_to(grAnime_801C7FF8).size(), 1u);
  EXPECT_EQ(f.calls_to(grAnime_801C7FF8)[0].arg(6), 1u);
  EXPECT_EQ(u16_at(kGround + 0xC4), 1u);
  EXPECT_EQ(f.calls_to(Ground_801C53EC)[0].arg(3), 400005u);
}

TEST_F(Quarnth, SwingPartEntersSwayingAndTakesHits) {
  // The record sits inside the ground record at the first block's offset. Its fields as used here
  // are state at +0, rest value at +4, joint at +0x14, and an animation number at +0x20.
  constexpr u32 kSwing = kGround + 0xC8;
  // 0xFF is the state the block's on-init leaves behind. The first step must replace it with 0 and
  // start animation 28, taken from the record and not from the arguments.
  f.set_u8(kSwing, 0xFF);
  f.set_u8(kSwing + 1, 0);
  f.set_u32(kSwing + 0x14, kRoot);
  f.set_u32(kSwing + 0x18, kPartner);
  f.set_u16(kSwing + 0x20, 28);
  f.set_f32(kSwing + 4, 3.0f);
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = kSwing;
  f.cpu().regs.gpr[5] = 1;
  f.cpu().regs.gpr[6] = 2;
  f.call(0x801DA528);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(u8_at(kSwing), 0u);
  EXPECT_EQ(f.calls_to(grAnime_801C7FF8)[0].arg(4), 28u);
  EXPECT_EQ(f32_at(kRoot + 0x38), 3.0f);
  EXPECT_EQ(f.calls_to(grAnime_801C7B24).size(), 1u);

  f.set_f32(0x80608000, 2.5f);
  f.cpu().regs.gpr[4] = kGround;
  f.cpu().regs.gpr[5] = 0x80608000;
  f.cpu().regs.fpr[1] = {4.0, 4.0};
  // Stores the 2.5 read through r5 at +0xD4 and f1 unchanged at +0xD8.
  f.call(0x801DA9D8);
  EXPECT_EQ(f32_at(kGround + 0xD8), 4.0f);
  EXPECT_EQ(f32_at(kGround + 0xD4), 2.5f);
  // Runs on the same r4, r5 and f1, which the first callback must have left alone. It stores 4
  // bytes lower, matching the other block's record, and the second value is the sum: 2.5 + 4.0 =
  // 6.5.
  f.call(0x801DA9F0);
  EXPECT_EQ(f32_at(kGround + 0xD4), 6.5f);
  EXPECT_EQ(f32_at(kGround + 0xD0), 2.5f);
}

TEST_F(Quarnth, ElementsAreCreatedUpdatedDecoratedAndStruck) {
  set_result(0x801D8558, kPartner);
  f.set_u32(kPartner + 0x28, kRoot);
  // r3 is the element index and the third float its starting size. The index is also stored in the
  // new object's ground record at +0xC8, so object and table entry can find each other in both
  // directions.
  f.cpu().regs.gpr[3] = 2;
  f.cpu().regs.gpr[4] = 0x101;
  f.cpu().regs.fpr[1] = {5.0, 5.0};
  f.cpu().regs.fpr[2] = {6.0, 6.0};
  f.cpu().regs.fpr[3] = {1.5, 1.5};
  f.call(0x801DAE70);
  EXPECT_EQ(u8_at(element(2)), 1u);
  EXPECT_EQ(u32_at(element(2) + 32), kPartner);
  EXPECT_EQ(f32_at(kRoot + 0x2C), 1.5f);
  EXPECT_EQ(u32_at(kPartnerGround + 0xC8), 2u);

  // The size grows by the rate at +0x68 towards the goal at +28: 1.5 + 0.5 = 2.0, still short of
  // 3.0. The result 0 means the element stays.
  f.set_f32(element(2) + 28, 3.0f);
  f.set_f32(kParams + 0x68, 0.5f);
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = 2;
  f.call(0x801DB088);
  EXPECT_EQ(f32_at(element(2) + 24), 2.0f);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);

  set_result(TUL_Randi, 0);
  set_result(Ground_801C13D0, 0);
  f.call(0x801DAA08);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(f.calls_to(TUL_Randi).size(), 1u);

  // Moves the chosen element from state 1 to state 2 and sets the delay to 120 frames' worth of
  // count. The next update then takes the branch for state 2.
  f.call(0x801DAC90);
  EXPECT_EQ(u8_at(element(2)), 2u);
  EXPECT_EQ(u32_at(kSpawnDelay), 120u);

  // Struck with no free element near: every other element would expire.
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = 2;
  // The same function as before, now on state 2: it returns 1, frees the entry by storing 0 and
  // starts the effect. Compare the result 0 it gave while the element was growing.
  f.call(0x801DB088);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  EXPECT_EQ(u8_at(element(2)), 0u);
  EXPECT_EQ(f.calls_to(grLib_801C96F8)[0].arg(3), 30000u);
}

TEST_F(Quarnth, EmptyTableStepStoresOnlyItsCursor) {
  f.cpu().regs.gpr[3] = kGObj;
  const u32 sp = f.cpu().regs.gpr[1];
  f.call(0x801DB3CC);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  // Looks below the restored stack pointer at the frame the function has just left: 88 bytes long,
  // with the cursor at offset 8. The cursor has passed all 20 elements, 20 * 36 = 720. This holds
  // only until another guest call reuses the stack.
  EXPECT_EQ(u32_at(sp - 88 + 8), kTable + 720);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(Quarnth, ResetPlacesTheChainAndSettles) {
  for (u32 i = 0; i < 7; ++i) f.set_f32(0x803B8044 + 4 * i, 1.0f);
  f.set_f32(0x803B8044 + 0x40, 60.0f);
  f.set_f32(0x804DB13C, 6.0f);
  // The value is 2^52 + 2^31. PowerPC code turns a signed integer into a double by building a bit
  // pattern and subtracting this constant, so without it the converted indices would be far off.
  f.set_f64(0x804DB0C8, 4503601774854144.0);  // the signed integer-to-float bias
  call_with(0x801DC9DC, kGObj);
  EXPECT_EQ(u32_at(kSpawnDelay), 0u);
  EXPECT_EQ(f32_at(kAnchors + 12), 60.0f);
  for (u32 i = 0; i < 7; ++i) EXPECT_EQ(u8_at(element(i)), 1u) << i;
  // Element 3 is the middle of the chain of seven, and 30.0 is half of the 60.0 seeded as the far
  // anchor.
  EXPECT_EQ(f32_at(element(3) + 8), 30.0f);

  f.clear_calls();
  // Walks the table which the reset has just filled; no assertion may fire, so this call must come
  // before the entries are changed below.
  f.call(0x801DC260);
  EXPECT_TRUE(f.calls_to(kAssert).empty());

  set_f1(TUL_Randf, 0.0);
  // Leaves entries 0 to 6 to the chain, which makes 7 the first free one. The new element must
  // appear there.
  for (u32 i = 7; i < 20; ++i) f.set_u8(element(i), 0);
  f.set_u16(kGround + 0xC4, 0);
  f.set_u16(kGround + 0xF4, 0);
  f.set_u32(kSpawnDelay, 0);
  // Both parameters are 30, so the new delay is 30 wherever the random draw falls between them.
  f.set_f32(kParams + 0x60, 30.0f);
  f.set_f32(kParams + 0x64, 30.0f);
  call_with(0x801DC408, kGObj);
  EXPECT_EQ(f.calls_to(Ground_801C53EC)[0].arg(3), 400003u);
  EXPECT_EQ(u16_at(kGround + 0xF4), 30u);
  // Compared as bits: 0x3A83126F is 0.001f, a tiny starting size but not zero.
  EXPECT_EQ(u32_at(element(7) + 24), 0x3A83126Fu);
}

TEST_F(Quarnth, LevelQueries) {
  // Gives two results through pointers, 10.0 by r3 and 1.0 by r4, so the caller has to pass two
  // separate addresses.
  f.stub(Ground_801C4368, [](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[3], std::bit_cast<u32>(10.0f));
    rt::write32(cpu, cpu.regs.gpr[4], std::bit_cast<u32>(1.0f));
  });
  // Writes only the float at +4 of the caller's vector. The current height is 9.0 and the previous
  // one 9.5, both under the stubbed level of 10.0.
  f.stub(ftLib_GetPos, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4] + 4, std::bit_cast<u32>(9.0f)); });
  f.stub(ftLib_GetPrevPos, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4] + 4, std::bit_cast<u32>(9.5f)); });
  f.set_u32(kParams + 0x2C, 0xABCD);
  f.cpu().regs.gpr[4] = kGObj;
  f.cpu().regs.gpr[5] = 0x80609000;
  f.call(0x801DCBFC);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  EXPECT_EQ(u32_at(0x80609000), 0xABCDu);
  EXPECT_EQ(f.calls_to(Ground_801C43A4).size(), 1u);
  ASSERT_EQ(f.calls_to(Ground_801C53EC).size(), 2u);
  EXPECT_EQ(f.calls_to(Ground_801C53EC)[1].arg(3), 102u);

  f.call(0x801DCCC8);
  // The result comes back in f1 and lies 5 above the stubbed level of 10.
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 15.0);
}

TEST_F(Quarnth, HazardCapsuleOfOneElement) {
  // Lists one entry for each call site, so a callee used at several places is repeated. The order
  // has to follow the function's own calls, as the addresses to return to depend on it.
  plant_calls(f, 0x801DBB60,
              {kAssert, grMaterial_801C8E28, grMaterial_801C8E08, grMaterial_801C8E08, kAssert, kAssert,
               grMaterial_801C8DE0, grMaterial_801C8DE0});
  f.set_f64(0x804DB130, 2.0);
  f.set_u8(element(3), 1);
  f.set_f32(element(3) + 8, 7.0f);
  f.set_f32(element(3) + 24, 1.5f);
  call_with(0x801DBB60, kItem);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  ASSERT_EQ(f.calls_to(grMaterial_801C8DE0).size(), 1u);
  EXPECT_EQ(f.calls_to(grMaterial_801C8DE0)[0].farg(1), 7.0);
  // The seventh float is 1.5 * 2.0 = 3.0: the element's size times the constant seeded at
  // 0x804DB130. The first is the element's position at +8.
  EXPECT_EQ(f.calls_to(grMaterial_801C8DE0)[0].farg(7), 3.0);

  // Freeing the only live element must turn the result to 0 and lead to the other call, showing
  // that the state byte decides and not the position or size left in the entry.
  f.set_u8(element(3), 0);
  f.clear_calls();
  call_with(0x801DBB60, kItem);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(f.calls_to(grMaterial_801C8E28).size(), 1u);
}

TEST_F(Quarnth, MainObjectRunsItsFrameInIdle) {
  std::vector<u32> planted = {0x801DA528,       grAnime_801C7FF8, grAnime_801C7FF8, grAnime_801C78FC,
                              grAnime_801C78FC, 0x801DAA08,       TUL_Randf,        0x801DB3CC,
                              0x801DC260,       0x801DBB60,       0x801DC408};
  // Four joints are handled in turn, and each adds its own pair of call sites, so the pairs are
  // appended in a loop.
  for (u32 k = 0; k < 4; ++k) planted.insert(planted.end(), {grAnime_801C8098, grAnime_801C7980});
  planted.insert(planted.end(),
                 {grAnime_801C83D0, grAnime_801C83D0, TUL_Randf, TUL_Randf, TUL_Randf, 0x801DAE70, 0x801DAE70});
  for (u32 k = 0; k < 4; ++k) planted.insert(planted.end(), {Ground_801C3FA4, lb_8000B1CC, kAssert});
  planted.insert(planted.end(), {mpJointListAdd, mpLib_80057424, mpVtxSetPos, mpLib_80055E24, mpLib_80057BC0,
                                 Ground_801C4368, grYelkGenerator_801CA43C, Ground_UpdateMapColl, lb_800115F4});
  plant_calls(f, 0x801D881C, planted);
  // The steps tested elsewhere in this file are cut down to a result of 0, which leaves only the
  // frame function's own work and its idle branch.
  for (const u32 own : {0x801DA528u, 0x801DAA08u, 0x801DB3CCu, 0x801DC260u, 0x801DBB60u, 0x801DC408u, 0x801DAE70u})
    set_result(own, 0);
  set_result(Ground_801C3FA4, kRoot);
  f.set_u32(kGround + 0xF0, kPartner);
  f.set_u16(kGround + 0xC4, 0);
  f.set_u16(kGround + 0xF8, 5);
  f.set_f32(kEdges + 12, 60.0f);
  f.set_f32(0x804DB0B0, 6.0f);
  // Kept to prove that the long function gives back its whole stack frame on the way out.
  const u32 sp = f.cpu().regs.gpr[1];
  call_with(0x801D881C, kGObj);
  EXPECT_EQ(f.cpu().regs.gpr[1], sp);
  // The counter goes down by one in a frame, from 5 to 4.
  EXPECT_EQ(u16_at(kGround + 0xF8), 4u);
  EXPECT_EQ(f.calls_to(mpVtxSetPos).size(), 6u);
  EXPECT_EQ(f.calls_to(lb_8000B1CC).size(), 4u);
  EXPECT_EQ(f.calls_to(lb_800115F4).size(), 1u);
  // Not expected on the idle path, although its call site is planted above with the rest.
  EXPECT_TRUE(f.calls_to(mpLib_80057BC0).empty());
}

}  // namespace
}  // namespace korv::game::stage_grquarnth_unit_smoke_test
