// The race-track stage's small entries on the port fixture: the thirty car
// damage adders, the line-value lookup, the joint-4 collision callback, the
// stage init, the map-object creator and the hazard display's descriptor,
// with the arguments they hand their callees and their empty branches.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "mem/journal.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "rt/call.h"
#include "testing/fatal_text.h"

namespace korv::game::stage_grellacross_entries {
namespace {

using testing::PortFixture;

// Entry points of the guest routines under test. The thirty adders sit 24 bytes apart, so car i's
// adder starts at kFirstAdder + 24 * i.
constexpr u32 kInit = 0x801EFC6C, kCreate = 0x801EFD0C, kDescriptor = 0x801F28A8, kEffect = 0x801F2AB0;
constexpr u32 kJoint4 = 0x801F2B58, kLineValue = 0x801F2BBC, kFirstAdder = 0x801F173C;

// Callees that the tests replace with stubs, which record the arguments and choose the answer left
// in r3.
constexpr u32 kYakumono = 0x801C49F8, kStageGObj = 0x801C14D0, kSetupGX = 0x8039069C, kSetupProc = 0x8038FD54;
constexpr u32 kOSReport = 0x803456A8, kDatFile = 0x801C6330, kAssert = 0x80388220, kMarkers = 0x801C39C0;
constexpr u32 kBlast = 0x801C3BB4, kHazardShow = 0x802FD8C4, kHazardClear = 0x802FD65C, kGenerator = 0x801C9808;

// Guest globals. kParamPtr holds a pointer to the parameter block, kDamage is the first car's
// damage with the next car's 44 bytes further on, and kCallbacks is a table of 20-byte entries
// indexed by the creator's argument.
constexpr u32 kParamPtr = 0x804D69D0, kState = 0x804D69D4, kDamage = 0x8049F4C8, kCallbacks = 0x803E30C4;
constexpr u32 kStageFlags = 0x8049E754;

// Scratch records 0x1000 bytes apart. The largest offset used on them here is 0x34, so none runs
// into the next.
constexpr u32 kParam = 0x80700000, kGObj = 0x80701000, kGround = 0x80702000, kColl = 0x80703000;
constexpr u32 kOwner = 0x80704000, kDesc = 0x80705000, kModel = 0x80706000, kOnInit = 0x80707000;

// Thrown by kAssert stubs to leave the guest run at the assertion instead of returning into code
// that relies on the checked value. The line is the r4 the call was handed.
struct AssertStop {
  u32 line;
};

// f has to stay declared before cpu, since members are initialised in declaration order and cpu
// refers into f.
struct EllacrossEntries : ::testing::Test {
  PortFixture f;
  rt::Cpu& cpu = f.cpu();
  EllacrossEntries() {
    f.register_unit("vantor/gr/grellacross");
    f.set_u32(kParamPtr, kParam);
  }
  u32 word(u32 a) { return rt::read32(cpu, a); }
};

// All thirty damages are refilled for each adder, so a wrong stride or a store to a neighbour
// shows up. For i = 2 the damage is 3.0 and the amount about 0.3, and only the word at kDamage +
// 88 may become about 3.3.
TEST_F(EllacrossEntries, EachAdderAddsToItsOwnCarOnly) {
  for (u32 i = 0; i < 30; ++i) {
    SCOPED_TRACE(i);
    for (u32 k = 0; k < 30; ++k) f.set_f32(kDamage + 44 * k, 1.0f + f32(k));
    f.set_f32(kDamage - 4, 7.0f);
    const f64 amount = f64(0.1f) * (i + 1);
    // The second half of the register pair holds a different number, so an adder that used it
    // would give a visibly wrong sum.
    cpu.regs.fpr[1] = {amount, -3.0};
    const u32 sp = cpu.regs.gpr[1];
    const mem::WriteLog log = f.call(kFirstAdder + 24 * i);
    // Exactly one store is allowed. This also covers the word before the table, which is filled
    // above but not read back.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(std::bit_cast<f32>(word(kDamage + 44 * i)), f32(f64(1.0f + f32(i)) + amount));
    for (u32 k = 0; k < 30; ++k)
      if (k != i) {
        EXPECT_EQ(std::bit_cast<f32>(word(kDamage + 44 * k)), 1.0f + f32(k)) << k;
      }
    EXPECT_EQ(cpu.regs.gpr[1], sp);
  }
}

TEST_F(EllacrossEntries, AddersRoundLikeSingleAdds) {
  // The first sum is lost to rounding and stays 1.0. The second, 16777217, lies halfway between
  // two singles and goes to the even one, 16777216. The third, 2.0e38, still fits a single, and
  // the last cancels to +0.
  const struct {
    f32 damage;
    f64 amount;
  } cases[] = {{1.0f, 1.0e-8}, {16777216.0f, 1.0}, {1.0e38f, 1.0e38}, {-2.5f, 2.5}};
  for (const auto& c : cases) {
    f.set_f32(kDamage + 44 * 17, c.damage);
    cpu.regs.fpr[1] = {c.amount, c.amount};
    f.call(kFirstAdder + 24 * 17);
    EXPECT_EQ(word(kDamage + 44 * 17), std::bit_cast<u32>(f32(f64(c.damage) + c.amount))) << c.damage;
  }
}

// The last car's adder with signed zeros on either side: the sum is the
// single add of the damage and f1, so only -0 + -0 stays negative.
TEST_F(EllacrossEntries, TheLastAdderKeepsTheSignOfZeroAsASingleAdd) {
  // Written out as literals, these also check the strides: 0x801F173C + 24 * 29 is 0x801F19F4, and
  // 0x8049F4C8 + 44 * 29 is 0x8049F9C4.
  constexpr u32 kLastAdder = 0x801F19F4, kLastDamage = 0x8049F9C4;
  // Damage and result are bit patterns because -0.0 == 0.0 holds for floats. The 1.0e-50 rows
  // survive the double sum and vanish only when narrowed to single, where the zero keeps the sign
  // of the tiny value.
  const struct {
    u32 damage;
    f64 amount;
    u32 want;
  } cases[] = {
      {0x80000000, -0.0, 0x80000000}, {0x80000000, 0.0, 0x00000000}, {0x00000000, -0.0, 0x00000000},
      {0x3F800000, -1.0, 0x00000000}, {0xBFC00000, 1.5, 0x00000000},  {0x80000000, 1.0e-50, 0x00000000},
      {0x80000000, -1.0e-50, 0x80000000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.damage << " + " << c.amount);
    f.set_u32(kLastDamage, c.damage);
    f.set_f32(kLastDamage - 44, 5.0f);
    cpu.regs.fpr[1] = {c.amount, c.amount};
    const mem::WriteLog log = f.call(kLastAdder);
    ASSERT_EQ(log.size(), 1u);
    const u32 got = word(kLastDamage);
    // The result is checked twice: against the ppc helpers, and against a fixed pattern that would
    // still catch an error shared by the helpers and the port.
    EXPECT_EQ(got, ppc::stfs_bits(ppc::fadds(ppc::single_to_double(c.damage), c.amount)));
    EXPECT_EQ(got, c.want);
    EXPECT_EQ(word(kLastDamage - 44), std::bit_cast<u32>(5.0f));
  }
}

TEST_F(EllacrossEntries, LineValueTable) {
  f.set_u32(kParam + 8, 0x80A1B2C3);
  f.set_u32(kParam + 12, 0xF00D0001);
  const struct {
    u32 state, line, answer;
  } cases[] = {
      {1, 49, 0x80A1B2C3}, {1, 53, 0x80A1B2C3}, {1, 50, 0xF00D0001}, {1, 51, 0xF00D0001},
      {1, 52, 0xF00D0001}, {1, 48, 0},          {1, 54, 0},          {1, 0, 0},
      {1, 0xFFFFFFFF, 0},  {1, 0x80000031, 0},  {1, 0x131, 0},       {0, 49, 0},
      {0, 51, 0},          {2, 50, 0},          {0x101, 53, 0},      {0x80000001, 49, 0},
  };
  for (const auto& c : cases) {
    f.set_u32(kState, c.state);
    // r3 is both the argument and the answer, so it must be loaded again for each row.
    cpu.regs.gpr[3] = c.line;
    const mem::WriteLog log = f.call(kLineValue);
    EXPECT_EQ(cpu.regs.gpr[3], c.answer) << c.state << " " << c.line;
    EXPECT_TRUE(log.empty());
  }
}

// Bit 0 of the byte at +0x34 is set only if the state is 1, the contact code is 2, the owner is
// not null, its link byte is 9 and the kind is 2, 3 or 5. The kind is the four bits under mask
// 0x78: 0x9E holds kind 3 and becomes 0x9F. Kinds 10 and 13 have 2 and 5 in their low three bits,
// so a three-bit mask would wrongly accept them.
TEST_F(EllacrossEntries, JointFourCallbackTable) {
  const struct {
    const char* what;
    u32 state, code, owner;
    u8 link, byte34, after;
  } cases[] = {
      {"kind 2", 1, 2, kOwner, 9, 2 << 3, (2 << 3) | 1},
      {"kind 3 with other bits", 1, 2, kOwner, 9, 0x80 | (3 << 3) | 0x06, 0x80 | (3 << 3) | 0x07},
      {"kind 5", 1, 2, kOwner, 9, 5 << 3, (5 << 3) | 1},
      {"kind 1", 1, 2, kOwner, 9, 1 << 3, 1 << 3},
      {"kind 4", 1, 2, kOwner, 9, 4 << 3, 4 << 3},
      {"kind 10 (5 with bit 3)", 1, 2, kOwner, 9, 10 << 3, 10 << 3},
      {"kind 13 (5 in the low bits)", 1, 2, kOwner, 9, 13 << 3, 13 << 3},
      {"state 0", 0, 2, kOwner, 9, 3 << 3, 3 << 3},
      {"state 2", 2, 2, kOwner, 9, 3 << 3, 3 << 3},
      {"contact code 1", 1, 1, kOwner, 9, 3 << 3, 3 << 3},
      {"contact code 0x102", 1, 0x102, kOwner, 9, 3 << 3, 3 << 3},
      {"no owner", 1, 2, 0, 9, 3 << 3, 3 << 3},
      {"link 8", 1, 2, kOwner, 8, 3 << 3, 3 << 3},
      {"link 0x89", 1, 2, kOwner, 0x89, 3 << 3, 3 << 3},
      {"already marked", 1, 2, kOwner, 9, (3 << 3) | 1, (3 << 3) | 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kState, c.state);
    f.set_u32(kColl, c.owner);
    f.set_u8(kOwner + 2, c.link);
    f.set_u8(kColl + 0x34, c.byte34);
    cpu.regs.gpr[3] = kGround;
    cpu.regs.gpr[4] = 4;
    cpu.regs.gpr[5] = kColl;
    cpu.regs.gpr[6] = 0x12345678;
    cpu.regs.gpr[7] = c.code;
    const u32 sp = cpu.regs.gpr[1];
    const mem::WriteLog log = f.call(kJoint4);
    EXPECT_EQ(rt::read8(cpu, kColl + 0x34), c.after);
    EXPECT_EQ(cpu.regs.gpr[1], sp);
    // Rows that are turned away must not write at all. The already marked row is left out, as its
    // final byte is the same with or without a store.
    if (c.after == c.byte34 && (c.byte34 & 1) == 0) {
      EXPECT_TRUE(log.empty());
    }
  }
}

TEST_F(EllacrossEntries, StageInitClearsTwoFlagBitsAndBuildsInOrder) {
  plant_calls(f, kInit, {kYakumono, kCreate, kMarkers, kBlast, kCreate, kDescriptor, kHazardShow, kHazardClear});
  for (const u32 c : {kYakumono, kCreate, kMarkers, kBlast, kDescriptor, kHazardShow, kHazardClear}) f.stub(c);
  // These replace the plain stubs set in the loop. The first answer has to end up in kParamPtr,
  // over the value the fixture put there.
  f.stub(kYakumono, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80ABCDEF; });
  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(kDescriptor, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80B00000; });
  for (const u8 before : {u8(0xFF), u8(0x0C), u8(0x00), u8(0xF7), u8(0x04)}) {
    SCOPED_TRACE(int(before));
    f.clear_calls();
    f.set_u8(kStageFlags, before);
    f.call(kInit);
    EXPECT_EQ(word(kParamPtr), 0x80ABCDEFu);
    // Mask 0xF3 clears bits 0x08 and 0x04 and keeps the rest, so 0xFF becomes 0xF3 and 0x0C
    // becomes 0.
    EXPECT_EQ(rt::read8(cpu, kStageFlags), before & 0xF3);
    std::vector<u32> targets;
    for (const auto& c : f.calls()) targets.push_back(c.target);
    EXPECT_EQ(targets, (std::vector<u32>{kYakumono, kCreate, kMarkers, kBlast, kCreate, kDescriptor, kHazardShow,
                                         kHazardClear}));
    EXPECT_EQ(f.calls_to(kCreate).at(0).arg(3), 0u);
    EXPECT_EQ(f.calls_to(kCreate).at(1).arg(3), 30u);
    // The n-th planted call, counted from 0, returns at offset 4 * n + 4. The creator is calls 1
    // and 4, hence 8 and 20.
    EXPECT_EQ(testing::return_offsets(f, kInit, kCreate), (std::vector<u32>{8, 20}));
    EXPECT_EQ(f.calls_to(kHazardShow).at(0).arg(3), 0x80B00000u);
  }
}

TEST_F(EllacrossEntries, StageInitHandsANullDescriptorOn) {
  plant_calls(f, kInit, {kYakumono, kCreate, kMarkers, kBlast, kCreate, kDescriptor, kHazardShow, kHazardClear});
  for (const u32 c : {kYakumono, kCreate, kMarkers, kBlast, kHazardShow, kHazardClear}) f.stub(c);
  // kDescriptor is not stubbed here, so it really runs and needs call sites of its own. Its null
  // answer comes from the zero word at kDesc + 4.
  plant_calls(f, kDescriptor, {kDatFile, kAssert});
  f.stub(kDatFile, [](rt::Cpu& c) { c.regs.gpr[3] = kDesc; });
  f.stub(kAssert);
  f.set_u32(kDesc + 4, 0);
  f.call(kInit);
  EXPECT_EQ(f.calls_to(kHazardShow).at(0).arg(3), 0u);
  EXPECT_EQ(f.calls_to(kDatFile).at(0).arg(3), 38u);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

// A null model word answers 0. Otherwise the answer is the word at model + 8 plus 0x7B8 in 32
// bits: 0xFFFFF900 wraps to 0xB8, and a zero base still gives 0x7B8.
TEST_F(EllacrossEntries, DescriptorAnswers) {
  plant_calls(f, kDescriptor, {kDatFile, kAssert});
  f.stub(kDatFile, [](rt::Cpu& c) { c.regs.gpr[3] = kDesc; });
  f.stub(kAssert, [](rt::Cpu& c) { throw AssertStop{c.regs.gpr[4]}; });
  const struct {
    u32 model, base, answer;
  } cases[] = {{0, 0, 0}, {kModel, 0x80C00000, 0x80C007B8}, {kModel, 0xFFFFF900, 0x000000B8}, {kModel, 0, 0x7B8}};
  for (const auto& c : cases) {
    f.set_u32(kDesc + 4, c.model);
    f.set_u32(kModel + 8, c.base);
    f.call(kDescriptor);
    EXPECT_EQ(cpu.regs.gpr[3], c.answer) << c.base;
  }
}

TEST_F(EllacrossEntries, DescriptorThirtyEightMissingAsserts) {
  plant_calls(f, kDescriptor, {kDatFile, kAssert});
  f.stub(kDatFile, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(kAssert, [](rt::Cpu& c) { throw AssertStop{c.regs.gpr[4]}; });
  // Stays 0 if nothing is thrown, so a missing assertion fails the line check.
  u32 line = 0;
  try {
    f.call(kDescriptor);
  } catch (const AssertStop& s) {
    line = s.line;
  }
  EXPECT_EQ(line, 2135u);
  const auto a = f.calls_to(kAssert);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].arg(3), 0x803E3434u);
  EXPECT_EQ(a[0].arg(5), 0x804D46E0u);
}

TEST_F(EllacrossEntries, CreatorReportsAMissingObject) {
  // The 0 stands for the call through a pointer, whose target comes from the callback entry and
  // not from the code.
  plant_calls(f, kCreate, {kStageGObj, kOSReport, kSetupGX, 0, kSetupProc});
  for (const u32 c : {kStageGObj, kOSReport, kSetupGX, kSetupProc}) f.stub(c);
  f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  // With all condition bits set beforehand, float_args() is false only if the creator clears the
  // bit that marks float arguments in a PowerPC variadic call.
  cpu.regs.cr = 0xFFFFFFFF;
  cpu.regs.gpr[3] = 37;
  const mem::WriteLog log = f.call(kCreate);
  EXPECT_EQ(cpu.regs.gpr[3], 0u);
  const auto r = f.calls_to(kOSReport);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].arg(3), 0x803E3410u);
  EXPECT_EQ(r[0].arg(4), 0x803E3434u);
  EXPECT_EQ(r[0].arg(5), 292u);
  EXPECT_EQ(r[0].arg(6), 37u);
  EXPECT_FALSE(r[0].float_args());
  // The lookup and the report are the only calls, so nothing is set up for a null object.
  EXPECT_EQ(f.calls().size(), 2u);
  EXPECT_EQ(f.calls_to(kStageGObj).at(0).arg(3), 37u);
}

TEST_F(EllacrossEntries, CreatorWithAnEmptyEntry) {
  plant_calls(f, kCreate, {kStageGObj, kOSReport, kSetupGX, 0, kSetupProc});
  for (const u32 c : {kStageGObj, kOSReport, kSetupGX, kSetupProc}) f.stub(c);
  f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
  f.set_u32(kGObj + 0x2C, kGround);
  // With all five words of the entry null, neither an on-init nor a process may be called for. The
  // words at +0x08 and +0x0C are still cleared, while +0x1C keeps its old value.
  for (u32 k = 0; k < 20; k += 4) f.set_u32(kCallbacks + 20 * 38 + k, 0);
  f.set_u32(kGround + 0x08, 0xAAAAAAAA);
  f.set_u32(kGround + 0x0C, 0xBBBBBBBB);
  f.set_u32(kGround + 0x1C, 0xCCCCCCCC);
  cpu.regs.gpr[3] = 38;
  f.call(kCreate);
  EXPECT_EQ(cpu.regs.gpr[3], kGObj);
  EXPECT_EQ(word(kGround + 0x08), 0u);
  EXPECT_EQ(word(kGround + 0x0C), 0u);
  EXPECT_EQ(word(kGround + 0x1C), 0xCCCCCCCCu);
  const auto gx = f.calls_to(kSetupGX);
  ASSERT_EQ(gx.size(), 1u);
  EXPECT_EQ(gx[0].arg(3), kGObj);
  EXPECT_EQ(gx[0].arg(4), 0x801C5DB0u);
  EXPECT_EQ(gx[0].arg(5), 3u);
  EXPECT_EQ(gx[0].arg(6), 0u);
  EXPECT_TRUE(f.calls_to(kSetupProc).empty());
  EXPECT_EQ(f.calls().size(), 2u);
}

TEST_F(EllacrossEntries, CreatorCopiesCallbackThreeBeforeTheOnInitAndInstallsTheProcessAfter) {
  plant_calls(f, kCreate, {kStageGObj, kOSReport, kSetupGX, 0, kSetupProc});
  for (const u32 c : {kStageGObj, kOSReport, kSetupGX, kSetupProc}) f.stub(c);
  f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
  f.set_u32(kGObj + 0x2C, kGround);
  u32 seen_callback3 = 0, seen_r3 = 0;
  f.stub(kOnInit, [&](rt::Cpu& c) {
    seen_callback3 = rt::read32(c, kGround + 0x1C);
    seen_r3 = c.regs.gpr[3];
  });
  // A PowerPC branch through a register ignores the two low address bits, so all three variants
  // must reach kOnInit. The words at +4 and +16 hold markers that must not turn up in any call.
  for (const u32 low : {1u, 2u, 3u}) {
    SCOPED_TRACE(low);
    f.clear_calls();
    const u32 e = kCallbacks + 20 * 12;
    f.set_u32(e + 0, kOnInit | low);
    f.set_u32(e + 4, 0xDEAD0001);
    f.set_u32(e + 8, 0x801F0445);
    f.set_u32(e + 12, 0x801F0449);
    f.set_u32(e + 16, 0xDEAD0002);
    f.set_u32(kGround + 0x1C, 0);
    cpu.regs.gpr[3] = 12;
    f.call(kCreate);
    EXPECT_EQ(seen_callback3, 0x801F0449u);
    EXPECT_EQ(seen_r3, kGObj);
    std::vector<u32> targets;
    for (const auto& c : f.calls()) targets.push_back(c.target);
    EXPECT_EQ(targets, (std::vector<u32>{kStageGObj, kSetupGX, kOnInit, kSetupProc}));
    const auto p = f.calls_to(kSetupProc);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].arg(3), kGObj);
    EXPECT_EQ(p[0].arg(4), 0x801F0445u);  // handed on as the entry holds it
    EXPECT_EQ(p[0].arg(5), 4u);
    // The pointer call is planted call 3, which returns at 4 * 3 + 4 = 16.
    EXPECT_EQ(f.calls_to(kOnInit).at(0).lr, kCreate + 16);
  }
}

// The effect starter's calls are plain guest calls: a callee that leaves by
// a jump into the starter's middle stops the run, naming the address.
TEST_F(EllacrossEntries, EffectStarterStopsOnAJumpIntoItsMiddle) {
  // The test depends on the starter reaching kGenerator with r3 = 278, as the pending jump is set
  // only inside this stub.
  f.stub(kGenerator, [](rt::Cpu& c) { rt::set_pending_jump(c, kEffect + 8); });
  cpu.regs.gpr[3] = 278;
  cpu.regs.gpr[4] = kModel;
  const std::string text = korv::testing::fatal_text_of([&] { f.call(kEffect); });
  EXPECT_NE(text.find("grEllacross_801F2AB0+0x8"), std::string::npos) << text;
}

}  // namespace
}  // namespace korv::game::stage_grellacross_entries
