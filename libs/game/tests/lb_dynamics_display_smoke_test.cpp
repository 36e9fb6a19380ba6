// The joint-chain dynamics and joint-display units on small fixtures: a
// chain built on two joints and given back, the floor crossing, a wind's
// decay, the frozen solver, and joints fetched by their depth-first index.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::lb_dynamics_display_smoke_test {
namespace {

// Calls guest routines for joint chains, winds and joint display on hand-built memory, then checks
// registers, stored words and recorded calls. Each test owns a fresh fixture and registers the one
// unit it exercises. The dynamics routines share globals: pool reset reads the two pool pointers
// and builds the free list that chain set-up takes from and release gives back to, so those calls
// must run in that order. Callees outside the unit are stubbed, and their logged return addresses
// tie a call to its place in the guest code.
constexpr u32 kPoolReset = 0x8000FA94, kChainSetUp = 0x8000FD48, kChainRelease = 0x8000FD18;
constexpr u32 kFloorCrossing = 0x800103D8, kWindUpdate = 0x800115F4, kSolver = 0x8001044C;
constexpr u32 kJointsByIndex = 0x80011E24, kVaArg = 0x80322620;
constexpr u32 kJointPool = 0x804D63A0, kFreeJoints = 0x804D63A4, kWindPool = 0x804D63A8, kActiveWinds = 0x804D63B0;
constexpr u32 kWindState = 0x804D63B4, kFrozen = 0x804D63B8;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

TEST(LbDynamicsSmoke, ChainOfTwoJointsMeasuresItsSegmentAndGoesBackToThePool) {
  testing::PortFixture f;
  f.register_unit("vantor/lb/lb_00F9");
  // The joint pool is 320 records of 152 bytes, 0xBE00 in all, so it ends at 0x8050BE00, just
  // below the winds.
  constexpr u32 kPool = 0x80500000, kWinds = 0x8050C000, kRoot = 0x80510000, kChild = 0x80510100;
  constexpr u32 kChain = 0x80520000;
  f.set_u32(kJointPool, kPool);
  f.set_u32(kWindPool, kWinds);
  f.call(kPoolReset);
  EXPECT_EQ(rt::read32(f.cpu(), kFreeJoints), kPool);
  // Records are linked through the word at +144, and a zero there in record 319 ends the free
  // list.
  EXPECT_EQ(rt::read32(f.cpu(), kPool + 152 * 319 + 144), 0u);
  // Two joints with up-to-date matrices, the child 3 units along x.
  f.set_f32(0x804D7BA0, 0.0f);
  f.set_f32(0x804D7BA4, 0.0f);
  f.set_f64(0x804D7BA8, 0.5);
  f.set_f64(0x804D7BB0, 3.0);
  f.set_u32(kRoot + 0x10, kChild);
  // The child gets x = 3 both as its local translation at +0x38 and in its matrix's translation
  // column at +0x50. The root's matrix stays at 0, so the distance between the two joints is 3.
  f.set_f32(kChild + 0x38, 3.0f);
  f.set_f32(kChild + 0x50, 3.0f);
  f.stub(0x803732E8);  // TUL_JObjSetMtxDirtySub: the matrices stay as they are
  rt::Cpu& cpu = f.cpu();
  cpu.regs.gpr[3] = kRoot;
  cpu.regs.gpr[4] = kChain;
  cpu.regs.gpr[5] = 2;
  f.call(kChainSetUp);
  EXPECT_EQ(rt::read32(cpu, kChain), kPool);
  EXPECT_EQ(rt::read32(cpu, kChain + 4), 2u);
  EXPECT_EQ(rt::read32(cpu, kPool + 144), kPool + 152);
  EXPECT_EQ(rt::read32(cpu, kPool + 152), kChild);
  EXPECT_FLOAT_EQ(std::bit_cast<f32>(rt::read32(cpu, kPool + 72)), 3.0f);  // the segment length
  EXPECT_EQ(rt::read32(cpu, kPool + 84), 0u);                              // twist about x
  // Set-up took records 0 and 1 off the head of the list, which leaves record 2 as the next free
  // one.
  EXPECT_EQ(rt::read32(cpu, kFreeJoints), kPool + 2 * 152);
  cpu.regs.gpr[3] = kChain;
  f.call(kChainRelease);
  EXPECT_EQ(rt::read32(cpu, kChain), 0u);
  // Release pushes the records in chain order, record 0 first and record 1 over it, so the free
  // list now starts 1, 0 instead of 0, 1.
  EXPECT_EQ(rt::read32(cpu, kFreeJoints), kPool + 152);  // the last record on top
  EXPECT_EQ(rt::read32(cpu, kPool + 152 + 144), kPool);
}

TEST(LbDynamicsSmoke, FloorCrossingOfASegmentGoingDown) {
  testing::PortFixture f;
  f.register_unit("vantor/lb/lb_00F9");
  constexpr u32 kOut = 0x80500000;
  rt::Cpu& cpu = f.cpu();
  cpu.regs.gpr[3] = kOut;
  // f1 and f2 are the start (0, 2), f3 and f4 the end (4, -2), f5 the floor height 0. The segment
  // drops 4 in all and meets the floor after 2, so it crosses half way, at x = 0 + 0.5 * 4 = 2.
  for (const auto& [n, v] : {std::pair{1, 0.0}, {2, 2.0}, {3, 4.0}, {4, -2.0}, {5, 0.0}}) cpu.regs.fpr[n].ps0 = v;
  f.call(kFloorCrossing);
  EXPECT_EQ(cpu.regs.gpr[3], 1u);
  EXPECT_EQ(rt::read32(cpu, kOut), bits(2.0f));
  EXPECT_EQ(rt::read32(cpu, kOut + 4), 0u);
  EXPECT_EQ(rt::read32(cpu, kOut + 8), 0u);
}

TEST(LbDynamicsSmoke, RegionWindDecaysAndStartsTheWindState) {
  testing::PortFixture f;
  f.register_unit("vantor/lb/lb_00F9");
  constexpr u32 kWind = 0x80500000;
  f.set_u32(kActiveWinds, kWind);
  f.set_u8(kWind, 1);
  // The strength at +32 loses the amount at +36 on each update: 0.5, 0.3, 0.1, then 0.
  f.set_f32(kWind + 32, 0.5f);
  f.set_f32(kWind + 36, 0.2f);
  f.set_u32(kWind + 40, 0xFFFFFFFF);  // never expires
  f.call(kWindUpdate);
  EXPECT_EQ(rt::read32(f.cpu(), kWind + 32), 0x3E99999Au);
  // The word at +48 counts the updates this wind has lived through.
  EXPECT_EQ(rt::read32(f.cpu(), kWind + 48), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), kWindState), 1u);
  f.call(kWindUpdate);
  // Float rounding leaves the strength one step above 0.1f, which is 0x3DCCCCCD. The exact bits
  // matter, because the next update compares this value with 0.1.
  EXPECT_EQ(rt::read32(f.cpu(), kWind + 32), 0x3DCCCCCEu);
  EXPECT_EQ(rt::read32(f.cpu(), kWindState), 2u);
  // The sum takes the strength before its decay: 0x3DCCCCCE is still above 0.1.
  f.call(kWindUpdate);
  // 0.1 - 0.2 would be negative, so the strength stops at 0.
  EXPECT_EQ(rt::read32(f.cpu(), kWind + 32), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kWindState), 2u);
  // This update is the first to see a strength of 0, so the state drops to -1 one call after the
  // wind died down.
  f.call(kWindUpdate);
  EXPECT_EQ(rt::read32(f.cpu(), kWindState), 0xFFFFFFFFu);
}

TEST(LbDynamicsSmoke, FrozenSolverOnlyOpensAndClosesItsFrame) {
  testing::PortFixture f;
  f.register_unit("vantor/lb/lb_00F9");
  f.set_u8(kFrozen, 1);
  rt::Cpu& cpu = f.cpu();
  cpu.regs.gpr[3] = 0x80500000;
  // r31 and f31 belong to the caller under the PowerPC calling convention. Marked values show that
  // the early return still restores them.
  cpu.regs.gpr[31] = 0x12345678;
  cpu.regs.fpr[31].ps0 = 2.5;
  const u32 sp = cpu.regs.gpr[1];
  f.call(kSolver);
  EXPECT_EQ(cpu.regs.gpr[1], sp);
  EXPECT_EQ(cpu.regs.gpr[31], 0x12345678u);
  EXPECT_EQ(cpu.regs.fpr[31].ps0, 2.5);
  // The frame is 1056 bytes, and its lowest word must hold the caller's stack pointer even though
  // the solver does no work.
  EXPECT_EQ(rt::read32(cpu, sp - 1056), sp);  // the back chain
  EXPECT_TRUE(f.calls().empty());
}

// One solved record and the last one, every callee a stand-in: the calls
// return where the guest code's do, and the last record follows the running
// matrix.
TEST(LbDynamicsSmoke, SolverCallsReturnWhereTheGuestCodesDo) {
  testing::PortFixture f;
  f.register_unit("vantor/lb/lb_00F9");
  constexpr u32 kChain = 0x80500000, kRec0 = 0x80510000, kRec1 = 0x80510100, kJ0 = 0x80520000, kJ1 = 0x80520100;
  constexpr u32 kIdentity = 0x803421A4, kConcat = 0x80342204, kTrans = 0x80342634, kClearFlagsAll = 0x80371F9C;
  f.set_u32(kChain, kRec0);
  f.set_u32(kRec0, kJ0);
  // Record 0 links to record 1, whose own link stays 0. That makes record 1 the last, which takes
  // the solver's separate closing path.
  f.set_u32(kRec0 + 144, kRec1);
  f.set_u32(kRec1, kJ1);
  f.set_u32(kJ0 + 0x10, kJ1);
  f.set_u32(kRec0 + 84, 0xFFFFFFFF);  // twist about z
  f.set_f32(0x804D7BF4, 1e-4f);
  f.set_f32(0x804D7BF8, -1e-4f);
  // kIdentity is stubbed here without a body and again below with one, so the second stub must
  // stay after this loop.
  for (const u32 callee : {0x80005C44u, 0x8000D2ECu, 0x8000D620u, 0x8000D8F4u, 0x8000E530u, 0x800101C8u,    0x800103D8u,
                           0x80022C30u, 0x8004F008u, 0x803263D4u, kIdentity,   0x803421D0u, kConcat,        0x803422D0u,
                           kTrans,      0x80342668u, 0x80342690u, 0x80342AA8u, 0x80342E58u, kClearFlagsAll, 0x80373078u,
                           0x803732E8u, 0x8037EB28u, 0x8037EC4Cu, 0x8037ECE0u, 0x8037EE0Cu})
    f.stub(callee);
  // The running matrix's translation, as the last record reads it back.
  f.stub(kIdentity, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 12, bits(7.0f)); });
  rt::Cpu& cpu = f.cpu();
  cpu.regs.gpr[3] = kChain;
  for (u32 n = 4; n <= 9; ++n) cpu.regs.gpr[n] = 0;
  // r20 is a callee-saved register, so it must hold this value again after the solver returns.
  cpu.regs.gpr[20] = 0x20202020;
  f.call(kSolver);
  EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
  EXPECT_EQ(cpu.regs.gpr[20], 0x20202020u);
  // lr is the guest address just after the call. at(0) checks the first call to a routine and
  // back() the last one, made for the closing record.
  EXPECT_EQ(f.calls_to(kIdentity).at(0).lr, 0x80010610u);
  EXPECT_EQ(f.calls_to(kTrans).at(0).lr, 0x80010650u);
  EXPECT_EQ(f.calls_to(kTrans).back().lr, 0x80011548u);
  EXPECT_EQ(f.calls_to(kConcat).back().lr, 0x80011598u);
  // The identity stub put 7.0 at +12 of the matrix, the x translation of row 0. The other matrix
  // stubs leave it alone, so the last record receives it at +44.
  EXPECT_EQ(rt::read32(cpu, kRec1 + 44), bits(7.0f));
}

// The guest's __va_arg for word arguments in registers.
void va_arg_word(rt::Cpu& c) {
  // Byte 0 of the PowerPC va_list counts the general registers already used and the word at +8
  // points to their save area. With two used, the result is save area + 8. There is no path for
  // arguments on the stack, so this holds only while they fit in r3 to r10.
  const u32 list = c.regs.gpr[3];
  const u32 used = rt::read8(c, list);
  rt::write8(c, list, u8(used + 1));
  c.regs.gpr[3] = rt::read32(c, list + 8) + 4 * used;
}

TEST(LbDisplaySmoke, JointsByIndexWalkDepthFirstAndRestartBelowTheLastIndex) {
  testing::PortFixture f;
  f.register_unit("vantor/lb/lbspdisplay");
  f.stub(kVaArg, va_arg_word);
  // root -> a -> a1, then a's sibling b.
  constexpr u32 kRoot = 0x80500000, kA = 0x80500100, kA1 = 0x80500200, kB = 0x80500300, kOut = 0x80510000;
  // A joint links to its next sibling at +0x08, its parent at +0x0C and its first child at +0x10.
  // The walk numbers them root 0, a 1, a1 2, b 3, and the parent links let it climb from a1 to
  // reach b.
  f.set_u32(kRoot + 0x10, kA);
  f.set_u32(kA + 0x0C, kRoot);
  f.set_u32(kA + 0x10, kA1);
  f.set_u32(kA + 0x08, kB);
  f.set_u32(kA1 + 0x0C, kA);
  f.set_u32(kB + 0x0C, kRoot);
  rt::Cpu& cpu = f.cpu();
  // r3 and r4 take the root and the output array, and the variable arguments start at r5. Index 3
  // gives b, index 1 lies behind it and needs a new walk from the root, 7 is past the end, and -1
  // closes the list.
  const std::vector<u32> args{kRoot, kOut, 3, 1, 7, 0xFFFFFFFF};
  for (u32 i = 0; i < args.size(); ++i) cpu.regs.gpr[3 + i] = args[i];
  f.call(kJointsByIndex);
  // Two of the three indices exist. The missing one adds nothing to the count and its slot reads
  // 0.
  EXPECT_EQ(cpu.regs.gpr[3], 2u);
  EXPECT_EQ(rt::read32(cpu, kOut), kB);
  EXPECT_EQ(rt::read32(cpu, kOut + 4), kA);
  EXPECT_EQ(rt::read32(cpu, kOut + 8), 0u);
  // The closing -1 is fetched too, so three indices take four reads.
  EXPECT_EQ(f.calls_to(kVaArg).size(), 4u);
}

TEST(LbDisplaySmoke, ImageCameraObjectKeepsItsDrawingRecordAndReturnsItsGObj) {
  testing::PortFixture f;
  f.register_unit("vantor/lb/lbspdisplay");
  constexpr u32 kCreate = 0x800138EC, kGObj = 0x80500000, kCamera = 0x80510000, kData = 0x80520000;
  constexpr u32 kImage = 0x80530000, kGObjCreate = 0x803901F0, kCObjAlloc = 0x8036A290, kMemAlloc = 0x8037F1E4;
  constexpr u32 kLinkMax = 0x8039075C, kInitUserData = 0x80390B68;
  // The three allocators return different addresses, so a pointer stored or returned in the wrong
  // place shows up.
  f.stub(kGObjCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
  f.stub(kCObjAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = kCamera; });
  f.stub(kMemAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = kData; });
  f.stub(kLinkMax);
  f.stub(kInitUserData);
  for (const u32 callee : {0x8036A144u, 0x8036A058u, 0x80369FF4u, 0x803687F0u, 0x80368718u, 0x803699C0u, 0x80369FA0u,
                           0x80369FC8u, 0x8036A194u, 0x80390A70u})
    f.stub(callee);
  rt::Cpu& cpu = f.cpu();
  cpu.regs.gpr[3] = kImage;
  // A zero callback asks for the default one, checked below as argument 4 of kLinkMax.
  cpu.regs.gpr[4] = 0;
  cpu.regs.gpr[5] = 7;
  cpu.regs.gpr[6] = 0x1C0;
  cpu.regs.gpr[31] = 0x31313131;
  for (u32 n = 1; n <= 4; ++n) cpu.regs.fpr[n].ps0 = f64(n);
  f.call(kCreate);
  // The other allocators also leave their pointers in r3, so the GObj has to be kept and put back
  // for the return.
  EXPECT_EQ(cpu.regs.gpr[3], kGObj);
  EXPECT_EQ(cpu.regs.gpr[31], 0x31313131u);
  EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
  EXPECT_EQ(rt::read32(cpu, kData + 4), bits(2.0f));
  // The record stores one byte of this argument: 0x1C0 becomes 0xC0.
  EXPECT_EQ(rt::read8(cpu, kData + 16), 0xC0);
  EXPECT_EQ(rt::read32(cpu, kData + 28), kImage);
  ASSERT_EQ(f.calls_to(kLinkMax).size(), 1u);
  EXPECT_EQ(f.calls_to(kLinkMax)[0].arg(4), 0x80013614u);  // the default render callback
  EXPECT_EQ(f.calls_to(kLinkMax)[0].arg(5), 7u);
  EXPECT_EQ(f.calls_to(kLinkMax)[0].lr, 0x80013AC4u);
  EXPECT_EQ(f.calls_to(kInitUserData)[0].arg(5), 0x800138ACu);
}

}  // namespace
}  // namespace korv::game::lb_dynamics_display_smoke_test
