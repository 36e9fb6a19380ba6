// The metal and cloak looks on the port fixture: turning them on and off, at
// spawn, the uniform joint set-up and its undo, the metal display objects,
// and the refraction entry points.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/ft_skeleton_guest_code.h"
#include "rt/access.h"

namespace korv::game::ft_skeleton_appearance_test {
namespace {

using skeleton_test::heap_stores;

// Each test lays out a fighter with its parts, joints and DObjs as raw words in guest memory,
// loads the argument registers, calls a routine by its guest address and compares the stores and
// calls it made. LookRig holds the shared set-up: memory, stubs that record their arguments, and
// the planted call sites that give each call a return address. Stubs and memory must be ready
// before the call, and r3 is loaded afresh each time because a call can leave a result there. The
// call log keeps growing for the life of a rig, so table tests build a new rig per case.
constexpr u32 kRestore = 0x800C8170;    // ft_800C8170
constexpr u32 kMetalOn = 0x800C8348;    // ftCo_800C8348
constexpr u32 kMetalSpawn = 0x800C8438;  // ftCo_800C8438
constexpr u32 kMetalOff = 0x800C8540;   // ftCo_800C8540
constexpr u32 kMetalBuild = 0x800C85B8;  // ft_800C85B8
constexpr u32 kMetalCreate = 0x800C884C;  // ftCo_800C884C
constexpr u32 kCloakReset = 0x800C88A0;  // ftCo_800C88A0
constexpr u32 kCloakOn = 0x800C88D4;    // ftCo_800C88D4
constexpr u32 kCloakSpawn = 0x800C89A0;  // ftCo_800C89A0
constexpr u32 kCloakOff = 0x800C8A64;   // ftCo_800C8A64
constexpr u32 kAfterDraw = 0x800C8AF0;  // ftCo_800C8AF0
constexpr u32 kZeroParam = 0x800C8B1C;  // fn_800C8B1C
constexpr u32 kGatedStart = 0x800C8B2C;  // ftCo_800C8B2C
constexpr u32 kRefractSet = 0x800C8B60;  // ftCo_800C8B60

constexpr u32 kGetDObj = 0x80371BEC, kSetFlags = 0x80371D00, kClearFlags = 0x80371F00, kModify = 0x8035DDE8;
constexpr u32 kFlagOn = 0x80080460, kFlagCopy = 0x80080474, kAttributes = 0x800D105C, kSizes = 0x80081C88;
constexpr u32 kReport = 0x803456A8, kAssert = 0x80388220, kVozaz = 0x80388278;
constexpr u32 kExtraBit = 0x8007506C, kNextInTree = 0x8006DE00, kInsertId = 0x8037CDEC, kLoadDesc = 0x8035E1B4;
constexpr u32 kResolve = 0x8035E31C, kAppend = 0x8000CE30, kAddDObj = 0x80371C24, kChangeClass = 0x80382400;
constexpr u32 kObjAlloc = 0x8037ABC8, kPObjClassOn = 0x80074148, kPObjClassOff = 0x80074170;
constexpr u32 kUniform = 0x800C80A4, kRefractUse = 0x80022BB8, kRefractUnuse = 0x80022BD0;
constexpr u32 kRefractReset = 0x800225D4, kStartColour = 0x800BFFD0, kRearm2 = 0x800C0098;

constexpr u32 kFighter = 0x80500000;
constexpr u32 kGObj = 0x80510000;
constexpr u32 kKinds = 0x80511000;
constexpr u32 kInfo = 0x80511100;
constexpr u32 kParts = 0x80512000;
constexpr u32 kKind = 2;

// The three helpers give non-overlapping address ranges: joints are 0x100 apart, DObjs and
// materials 0x40. J(2) is 80600200 and D(1) is 80610040, which is how they appear in the expected
// texts. There is room for 256 joints before D(0) and 1024 DObjs before M(0), so D(229), the
// highest used here, still fits.
constexpr u32 J(u32 n) { return 0x80600000 + 0x100 * n; }
constexpr u32 D(u32 n) { return 0x80610000 + 0x40 * n; }
constexpr u32 M(u32 n) { return 0x80620000 + 0x40 * n; }

// Kept apart from the gtest class so that a test can build further rigs of its own, each with
// fresh memory and an empty call log.
struct LookRig {
  LookRig() {
    f.register_unit("vantor/ft/ftmetal");
    f.register_unit("vantor/ft/ft_0C88");
    // The routines that take the GObj reach the fighter through this word; others, such as
    // kRestore and kAfterDraw, are given the fighter directly.
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kFighter + 0x4, kKind);
    f.set_f32(kFighter + 0x38, 1.25f);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(0x804D6544, kKinds);
    // The kind picks a word from this table: kind 2 reads 80511008 and finds kInfo, whose word at
    // +8 matches the three parts planted below.
    f.set_u32(kKinds + 4 * kKind, kInfo);
    f.set_u32(kInfo + 0x8, 3);
    // This stub has to return something real, because the routines walk the DObj list from its
    // result. It reads the joint's word at +0x18, so J(0) gives D(0). A bare stub would leave the
    // joint itself in r3 to be taken for a DObj.
    f.stub(kGetDObj, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x18); });
    // Callees stubbed here are recorded and do nothing more. Callees that stay unstubbed, such as
    // kRestore, kZeroParam and kGatedStart, run for real and leave their stores and inner calls
    // instead of an entry of their own.
    for (u32 a : {kSetFlags, kClearFlags, kModify, kFlagOn, kFlagCopy, kAttributes, kSizes, kReport, kAssert, kVozaz,
                  kInsertId, kResolve, kAppend, kAddDObj, kChangeClass, kPObjClassOn, kPObjClassOff, kUniform,
                  kRefractUse, kRefractUnuse, kRefractReset, kStartColour, kRearm2, kObjAlloc})
      f.stub(a);
    using skeleton_test::plant_calls;
    // The list names the callees in the order of their call sites, with a repeat for each further
    // site. Entry i, counted from 0, returns to the routine's start plus 4 * (i + 1): the first
    // kModify is entry 3 and returns at offset 16. The return-address checks below rest on this
    // order.
    plant_calls(f, kRestore, {kGetDObj, kClearFlags, kSetFlags, kModify, kModify, kModify, kReport, kVozaz});
    plant_calls(f, kMetalOn, {kGetDObj, kSetFlags, kClearFlags, kModify, kFlagOn});
    plant_calls(f, kMetalSpawn, {kGetDObj, kSetFlags, kClearFlags, kModify, kFlagOn, kAttributes, kSizes});
    plant_calls(f, kMetalOff, {kAttributes, kSizes, kRestore, kFlagCopy});
    // The positions here carry the offsets checked later: kExtraBit at entries 0 and 3 returns at
    // 4 and 16, kNextInTree at 2, 5 and 15 returns at 12, 24 and 64. Moving an entry changes those
    // expectations.
    plant_calls(f, kMetalBuild, {kExtraBit, kInsertId, kNextInTree, kExtraBit, kLoadDesc, kNextInTree, kGetDObj,
                                 kResolve, kAppend, kAddDObj, kReport, kAssert, kChangeClass, kReport, kAssert,
                                 kNextInTree});
    plant_calls(f, kMetalCreate, {kObjAlloc, kPObjClassOn, kMetalBuild, kPObjClassOff});
    plant_calls(f, kCloakOn, {kZeroParam, kUniform, kRefractUse, kGatedStart, kRearm2});
    plant_calls(f, kCloakSpawn, {kZeroParam, kUniform, kRefractUse, kRearm2});
    plant_calls(f, kCloakOff, {kRearm2, kRestore, kRefractUnuse});
    plant_calls(f, kAfterDraw, {kRefractReset});
    plant_calls(f, kGatedStart, {kStartColour});
    // Three parts: 0 filled with two DObjs, 1 not filled, 2 filled without DObjs.
    f.set_u32(kParts + 0x0, J(0));
    f.set_u32(kParts + 0x10, J(1));
    f.set_u32(kParts + 0x20, J(2));
    // Bit 0x40 of the byte at +8 marks a part as filled. Part 1 gets 0x3F, all six bits below that
    // one, so a check of the wrong bit would wrongly take it in.
    f.set_u8(kParts + 0x8, 0x40);
    f.set_u8(kParts + 0x18, 0x3F);
    f.set_u8(kParts + 0x28, 0x41);
    f.set_u8(kParts + 0x29, 0x88);
    // The word at +0x18 of a joint starts its DObj list, +4 of a DObj links to the next one and +8
    // points to its material. J(2) gets no list here; the restore test adds one.
    f.set_u32(J(0) + 0x18, D(0));
    f.set_u32(D(0) + 0x4, D(1));
    f.set_u32(D(0) + 0x8, M(0));
    f.set_u32(D(1) + 0x8, M(1));
  }
  // Turns the log into short texts that can be compared whole, order included. kGetDObj is left
  // out because it is a mere lookup and would clutter each joint's entries.
  std::vector<std::string> trace() const {
    std::vector<std::string> out;
    for (const auto& c : f.calls()) {
      if (c.target == kGetDObj) continue;
      if (c.target == kSetFlags || c.target == kClearFlags)
        out.push_back(fmt::format("{}({:08X},{:X})", c.target == kSetFlags ? "set" : "clear", c.arg(3), c.arg(4)));
      else if (c.target == kModify)
        out.push_back(fmt::format("pass({:08X},{:X},{:X})", c.arg(3), c.arg(4), c.arg(5)));
      else
        out.push_back(testing::call_text(c));
    }
    return out;
  }
  u8 u8_at(u32 a) { return rt::read8(f.cpu(), a); }
  u32 u32_at(u32 a) { return rt::read32(f.cpu(), a); }
  testing::PortFixture f;
};

class FtAppearance : public ::testing::Test, public LookRig {};


// Part 0 gives the first four entries, with one pass per DObj on its list, and part 2 gives its
// joint flags alone. Part 1 is absent because its 0x40 bit is clear. Metal on and metal at spawn
// share this sequence and differ in the calls that follow it.
const std::vector<std::string> kUniformSetUp{
    "set(80600000,50180)", "clear(80600000,180000)", "pass(80610000,2,E)", "pass(80610040,2,E)",
    "set(80600200,50180)", "clear(80600200,180000)"};

// --- metal ----------------------------------------------------------------

TEST_F(FtAppearance, MetalOnStoresTimerAndDurabilityAndSetsTheJointsOnce) {
  // Bit 0x80 is set beforehand to show that turning metal on adds 0x01 and keeps the rest of the
  // byte, giving 0x81.
  f.set_u8(kFighter + 0x2223, 0x80);
  auto& r = f.cpu().regs;
  r.gpr[3] = kGObj;
  r.gpr[4] = 600;
  // This is -100 as a signed number; the word must arrive in memory unchanged.
  r.gpr[5] = 0xFFFFFF9C;
  f.call(kMetalOn);
  EXPECT_EQ(u32_at(kFighter + 0x2028), 600u);
  EXPECT_EQ(u32_at(kFighter + 0x202C), 0xFFFFFF9Cu);
  EXPECT_EQ(u8_at(kFighter + 0x2223), 0x81);
  auto expected = kUniformSetUp;
  expected.push_back("80080460(80500000)");
  EXPECT_EQ(trace(), expected);
  // Already metal: the two words only.
  const std::size_t before = f.calls().size();
  r.gpr[3] = kGObj;
  r.gpr[4] = 7;
  r.gpr[5] = 8;
  const auto stores = heap_stores(f.call(kMetalOn));
  // heap_stores gives each store as address and value, with the digits showing its width: eight
  // for a word, two for a byte. Comparing the whole list also rules out a store to the flag byte.
  EXPECT_EQ(stores, (std::vector<std::string>{"80502028: 00000007", "8050202C: 00000008"}));
  EXPECT_EQ(f.calls().size(), before);
}

TEST_F(FtAppearance, MetalOffRestoresUnlessPermanent) {
  // Bit 0x02 makes the metal permanent: both words are still zeroed, but the flag stays and no
  // callee runs.
  f.set_u8(kFighter + 0x2223, 0x03);
  f.set_u32(kFighter + 0x2028, 5);
  f.set_u32(kFighter + 0x202C, 6);
  f.cpu().regs.gpr[3] = kGObj;
  EXPECT_EQ(heap_stores(f.call(kMetalOff)), (std::vector<std::string>{"80502028: 00000000", "8050202C: 00000000"}));
  EXPECT_TRUE(f.calls().empty());
  f.set_u8(kFighter + 0x2223, 0x81);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kMetalOff);
  EXPECT_EQ(u8_at(kFighter + 0x2223), 0x80);
  std::vector<std::string> t = trace();
  ASSERT_GE(t.size(), 4u);
  EXPECT_EQ(t.front(), "800D105C(80510000)");
  EXPECT_EQ(t[1], "80081C88(80510000)");
  // 1.25 is the value the rig put at fighter + 0x38, so this shows where the size argument is read
  // from.
  EXPECT_EQ(f.calls_to(kSizes)[0].farg(1), 1.25);
  EXPECT_EQ(t.back(), "80080474(80500000)");
  EXPECT_FALSE(f.calls_to(kClearFlags).empty());  // the restore ran in between
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x800C8170u, 0x8035DDE8u), (std::vector<u32>{16, 16}));
}

TEST_F(FtAppearance, MetalAtSpawnFollowsThePermanentFlag) {
  struct Case {
    u8 before, after;
    bool enters;
  };
  // Bit 0x02 alone decides. 0x01 loses its metal bit, 0x02 gains it and becomes 0x03, and 0xFD,
  // which has every bit but 0x02, drops to 0xFC. The timer word is zeroed in all three.
  for (const Case c : {Case{0x01, 0x00, false}, Case{0x02, 0x03, true}, Case{0xFD, 0xFC, false}}) {
    LookRig x;
    x.f.set_u8(kFighter + 0x2223, c.before);
    x.f.set_u32(kFighter + 0x2028, 5);
    x.f.cpu().regs.gpr[3] = kGObj;
    x.f.call(kMetalSpawn);
    EXPECT_EQ(x.u8_at(kFighter + 0x2223), c.after) << int(c.before);
    EXPECT_EQ(x.u32_at(kFighter + 0x2028), 0u);
    if (!c.enters) {
      EXPECT_TRUE(x.trace().empty()) << int(c.before);
      continue;
    }
    // At spawn the attribute and size updates follow the joint set-up and the flag call, whereas
    // turning metal off makes them first.
    auto expected = kUniformSetUp;
    expected.push_back("80080460(80500000)");
    expected.push_back("800D105C(80510000)");
    expected.push_back("80081C88(80510000)");
    EXPECT_EQ(x.trace(), expected);
    EXPECT_EQ(x.f.calls_to(kSizes)[0].farg(1), 1.25);
  }
}

TEST_F(FtAppearance, RestorePutsBackTheSavedJointFlagsAndPassesByMaterial) {
  // Part 0: no saved bits; part 2: saved 0x80 (A 0x01) and 0x100, 0x80000 (B 0x80, 0x08).
  f.set_u32(D(0) + 0x8, M(0));
  f.set_u32(D(1) + 0x8, M(1));
  // The kind is the top three bits of this word: 0x40000000 >> 29 is 2, 0x60000000 >> 29 is 3.
  // 0x1FFFFFFF below sets all the other bits and is still kind 0, which shows that they are
  // ignored.
  f.set_u32(M(0) + 0x4, 0x40000000);  // kind 2
  f.set_u32(M(1) + 0x4, 0x60000000);  // kind 3
  f.set_u32(J(2) + 0x18, D(2));
  f.set_u32(D(2) + 0x8, M(2));
  f.set_u32(M(2) + 0x4, 0x1FFFFFFF);  // kind 0
  f.cpu().regs.gpr[3] = kFighter;
  f.call(kRestore);
  // The uniform flags are cleared before the saved ones go back, since the two sets share bits and
  // the other order would wipe them. Part 2 gets 0x80 + 0x100 + 0x80000 = 0x80180; part 0 has
  // nothing saved and still gets a set call with 0. Kinds 2, 3 and 0 lead to passes 8, 4 and 2.
  EXPECT_EQ(trace(), (std::vector<std::string>{"clear(80600000,50180)", "set(80600000,0)", "pass(80610000,8,E)",
                                               "pass(80610040,4,E)", "clear(80600200,50180)", "set(80600200,80180)",
                                               "pass(80610080,2,E)"}));
  // A material of kind 1 is reported and stops.
  f.set_u32(M(2) + 0x4, 0x20000001);
  f.cpu().regs.gpr[3] = kFighter;
  // In the PowerPC calling convention a variadic caller tells through a condition register bit
  // whether it passes floats. With all bits set beforehand, the float_args check below holds only
  // if the routine clears that bit itself.
  f.cpu().regs.cr = 0xFFFFFFFF;
  f.call(kRestore);
  const auto report = f.calls_to(kReport);
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(report[0].arg(3), 0x803C6CF8u);
  EXPECT_EQ(report[0].arg(4), 0x20000001u);
  EXPECT_FALSE(report[0].float_args());
  const auto v = f.calls_to(kVozaz);
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].arg(3), 0x803C6D24u);
  EXPECT_EQ(v[0].arg(4), 115u);
  EXPECT_EQ(v[0].arg(5), 0x803C6D6Cu);
}

TEST_F(FtAppearance, MetalDObjsPastTheListAndThePerJointLimitReportFromTheirOwnSites) {
  // One descriptor, for bone 0, that loads 130 DObjs: the list check reports
  // from the 33rd on inside the loop, the per-joint check once after it.
  constexpr u32 kKindData = 0x80630000, kTable = 0x80631000, kDesc = 0x80632000;
  f.set_u32(kFighter + 0x10C, kKindData);
  f.set_u32(kKindData + 0x5C, kDesc);
  f.set_u32(kFighter + 0x2040, kTable);
  f.set_u32(kDesc + 0x10, kDesc + 0x80);
  f.stub(kExtraBit, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  // The routine passes the address of its tree cursor, and writing 0 through it ends the walk
  // after the single descriptor.
  f.stub(kNextInTree, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3], 0); });
  f.stub(kLoadDesc, [](rt::Cpu& c) { c.regs.gpr[3] = D(100); });
  // Builds one linked list from D(100) to D(229), with a zero link in the last. The material words
  // are zero, so no material needs handling.
  for (u32 k = 0; k < 130; ++k) {
    f.set_u32(D(100 + k) + 0x4, k + 1 < 130 ? D(100 + k + 1) : 0);
    f.set_u32(D(100 + k) + 0x8, 0);
  }
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kMetalBuild);
  const auto asserts = f.calls_to(kAssert);
  // DObjs 33 to 130 each fail the list check, which makes 98, and the per-joint check after the
  // loop adds one: 99 in all.
  ASSERT_EQ(asserts.size(), 130u - 32u + 1u);
  for (std::size_t k = 0; k < asserts.size(); ++k) {
    const bool per_joint = k + 1 == asserts.size();
    EXPECT_EQ(asserts[k].arg(4), per_joint ? 262u : 248u) << k;
    // kAssert is planted as entries 11 and 14, so the loop's site returns at 4 * 12 = 48 and the
    // later one at 4 * 15 = 60. The matching kReport sites come one entry earlier, at 44 and 56.
    EXPECT_EQ(asserts[k].lr, kMetalBuild + (per_joint ? 60u : 48u)) << k;
  }
  const auto reports = f.calls_to(kReport);
  ASSERT_EQ(reports.size(), asserts.size());
  for (std::size_t k = 0; k < reports.size(); ++k) {
    const bool per_joint = k + 1 == reports.size();
    EXPECT_EQ(reports[k].arg(3), per_joint ? 0x803C6D54u : 0x803C6D30u) << k;
    EXPECT_EQ(reports[k].lr, kMetalBuild + (per_joint ? 56u : 44u)) << k;
  }
}

TEST_F(FtAppearance, MetalDObjsHangBehindTheJointsOwnAndAreListed) {
  // Metal tree of three descriptors for bones 0, 2, 3; bone 1 an extra part.
  // Bone 0's descriptor loads two DObjs (appended behind D(0), D(1)); bone 2's
  // loads none; bone 3's one (its joint has none: added).
  constexpr u32 kKindData = 0x80630000, kTable = 0x80631000, kDesc = 0x80632000;
  f.set_u32(kFighter + 0x10C, kKindData);
  f.set_u32(kKindData + 0x5C, kDesc);
  f.set_u32(kFighter + 0x2040, kTable);
  f.set_u32(kParts + 0x30, J(3));
  // The descriptors lie 0x100 apart, and each points at +0x10 to its own address + 0x80. That
  // address is what kLoadDesc receives, so its stub can tell the three apart.
  for (u32 k = 0; k < 3; ++k) f.set_u32(kDesc + 0x100 * k + 0x10, kDesc + 0x100 * k + 0x80);
  // A result other than zero marks bone 1 as an extra part. The routine then steps over it without
  // using up a descriptor, so the second descriptor goes to bone 2 and the third to bone 3.
  f.stub(kExtraBit, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 1 ? 4 : 0; });
  // Moves the caller's cursor from one descriptor to the next and writes 0 after the third, at
  // kDesc + 0x200.
  f.stub(kNextInTree, [kDesc](rt::Cpu& c) {
    const u32 cur = rt::read32(c, c.regs.gpr[3]);
    rt::write32(c, c.regs.gpr[3], cur == kDesc + 0x200 ? 0 : cur + 0x100);
  });
  f.stub(kLoadDesc, [kDesc](rt::Cpu& c) {
    const u32 d = c.regs.gpr[3];
    c.regs.gpr[3] = d == kDesc + 0x80 ? D(10) : d == kDesc + 0x280 ? D(20) : 0;
  });
  f.set_u32(D(10) + 0x4, D(11));
  f.set_u32(D(10) + 0x8, M(10));
  // The second DObj has no material, which is why the class change below is expected once, for
  // M(10).
  f.set_u32(D(11) + 0x8, 0);
  f.set_u8(kParts + 0x39, 0x00);
  // The low bit of this byte does not belong to the index, which sits in the seven bits above it.
  // It is set here so that the result shows it survives: index 1 shifted up by one, plus the kept
  // 1, gives 0x03.
  f.set_u8(kParts + 0xD, 0x01);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kMetalBuild);
  std::vector<std::pair<u32, u32>> ids;
  for (const auto& c : f.calls_to(kInsertId)) {
    EXPECT_EQ(c.arg(3), 0u);
    ids.emplace_back(c.arg(4), c.arg(5));
  }
  EXPECT_EQ(ids, (std::vector<std::pair<u32, u32>>{{kDesc, J(0)}, {kDesc + 0x100, J(2)}, {kDesc + 0x200, J(3)}}));
  EXPECT_EQ(u32_at(kFighter + 0x203C), 3u);
  // The table takes the DObjs in bone order without gaps, so bone 2 uses no slot and D(20) lands
  // at index 2.
  EXPECT_EQ(u32_at(kTable + 0), D(10));
  EXPECT_EQ(u32_at(kTable + 4), D(11));
  EXPECT_EQ(u32_at(kTable + 8), D(20));
  ASSERT_EQ(f.calls_to(kAppend).size(), 1u);
  // The new list is appended to D(1), the tail of bone 0's own list, and not to its head D(0).
  // J(3) has no list to append to, so its DObj goes through kAddDObj.
  EXPECT_EQ(f.calls_to(kAppend)[0].arg(3), D(1));
  EXPECT_EQ(f.calls_to(kAppend)[0].arg(4), D(10));
  ASSERT_EQ(f.calls_to(kAddDObj).size(), 1u);
  EXPECT_EQ(f.calls_to(kAddDObj)[0].arg(3), J(3));
  EXPECT_EQ(f.calls_to(kAddDObj)[0].arg(4), D(20));
  ASSERT_EQ(f.calls_to(kChangeClass).size(), 1u);
  EXPECT_EQ(f.calls_to(kChangeClass)[0].arg(3), M(10));
  EXPECT_EQ(f.calls_to(kChangeClass)[0].arg(4), 0x803C6980u);
  // Bone 0: index of its last metal DObj (1), flags B 0x04 and 0x02; bone 2
  // without metal DObjs keeps its flags; bone 3 index 2.
  EXPECT_EQ(u8_at(kParts + 0x9) & 0x06, 0x06);
  EXPECT_EQ(u8_at(kParts + 0xD), 0x03);
  EXPECT_EQ(u8_at(kParts + 0x29), 0x88);
  EXPECT_EQ(u8_at(kParts + 0x39), 0x06);
  EXPECT_EQ(u8_at(kParts + 0x3D) >> 1, 2);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x800C85B8u, 0x8007506Cu), (std::vector<u32>{4, 4, 4, 4, 16, 16, 16, 16}));
  // Three steps at 12 finish the first walk. In the second, bones 0 and 3 step on at 64 after
  // their DObjs are hung, while bone 2 leaves early at 24 because its descriptor loaded nothing.
  EXPECT_EQ(testing::return_offsets(f, 0x800C85B8u, 0x8006DE00u), (std::vector<u32>{12, 12, 12, 64, 24, 64}));
}

TEST_F(FtAppearance, MetalCreationAllocatesTheTableAroundTheBuild) {
  f.stub(kObjAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80640000; });
  // Stubbing the build itself keeps this test to what surrounds it: the table's address must be
  // stored, and the build must run between the two class switches.
  f.stub(kMetalBuild);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kMetalCreate);
  EXPECT_EQ(u32_at(kFighter + 0x2040), 0x80640000u);
  EXPECT_EQ(f.calls_to(kObjAlloc)[0].arg(3), 0x80459080u);
  std::vector<u32> order;
  for (const auto& c : f.calls()) order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<u32>{kObjAlloc, kPObjClassOn, kMetalBuild, kPObjClassOff}));
  EXPECT_EQ(f.calls_to(kMetalBuild)[0].arg(3), kGObj);
}

// --- cloak ----------------------------------------------------------------

TEST_F(FtAppearance, CloakOnEntersUnlessCloakedWithoutReentry) {
  struct Case {
    u8 flags;  // +0x2226
    u32 colour;
    bool enters;
    u8 flags_after;
  };
  // In this byte 0x08 means cloaked, 0x04 refraction drawing, 0x02 locked colours and 0x01
  // permission to re-enter. Entering sets 0x08 and 0x04 and clears 0x01, so 0x09 becomes 0x0C and
  // 0x02 becomes 0x0E.
  const Case cases[] = {
      {0x08, 1, false, 0x08},        // cloaked: timer only
      {0x09, 0, true, 0x0C},         // re-entry
      {0x00, 0, true, 0x0C},
      {0x00, 5, true, 0x0C},
      {0x02, 5, true, 0x0E},         // locked colours: the gate refuses
  };
  for (const Case& c : cases) {
    LookRig x;
    x.f.set_u8(kFighter + 0x2226, c.flags);
    // A value other than zero, so that the zero expected after entering must come from a store.
    x.f.set_u8(kFighter + 0x2134, 0x77);
    x.f.set_u8(kFighter + 0x221F, 0x01);
    auto& r = x.f.cpu().regs;
    r.gpr[3] = kGObj;
    r.gpr[4] = 300;
    r.gpr[5] = c.colour;
    x.f.call(kCloakOn);
    const std::string label = fmt::format("{:02X}/{}", c.flags, c.colour);
    EXPECT_EQ(x.u32_at(kFighter + 0x2030), 300u) << label;
    EXPECT_EQ(x.u8_at(kFighter + 0x2226), c.flags_after) << label;
    if (!c.enters) {
      EXPECT_TRUE(x.f.calls().empty()) << label;
      continue;
    }
    EXPECT_EQ(x.u8_at(kFighter + 0x2134), 0) << label;
    EXPECT_EQ(x.u8_at(kFighter + 0x221F), 0x21) << label;
    std::vector<std::string> expected{"800C80A4(80500000)", "80022BB8(00000000)"};
    std::vector<std::string> got;
    for (const auto& call : x.f.calls()) {
      // Written as fixed text so that only the place of this call in the order is compared, not
      // its argument.
      if (call.target == kRefractUse) {
        got.push_back("80022BB8(00000000)");
        continue;
      }
      got.push_back(testing::call_text(call));
    }
    // A colour other than zero merely asks for the start: the callee gets 124 (0x7C) and 0, not
    // the 5 that was passed in. With the colours locked neither call is made, and a zero colour
    // leads to kRearm2 instead.
    if (c.colour && !(c.flags & 0x02)) expected.push_back("800BFFD0(80500000, 0000007C, 00000000)");
    if (!c.colour) expected.push_back("800C0098(80500000)");
    EXPECT_EQ(got, expected) << label;
    if (c.colour && !(c.flags & 0x02)) {
      EXPECT_EQ(x.f.calls_to(kStartColour)[0].arg(4), 124u);
      EXPECT_EQ(x.f.calls_to(kStartColour)[0].arg(5), 0u);
    }
  }
}

TEST_F(FtAppearance, CloakOffAndResetClearTheFieldsInOrder) {
  f.set_u8(kFighter + 0x2226, 0xFD);
  f.set_u8(kFighter + 0x2134, 9);
  f.set_u32(kFighter + 0x2030, 4);
  f.cpu().regs.gpr[3] = kFighter;
  // Each flag goes in a store of its own, so the order is visible: FD loses 0x08 to become F5,
  // then 0x04 for F1, then the parameter and timer are zeroed, and 0x01 goes last, leaving F0. The
  // permanent bit 0x10 is untouched.
  EXPECT_EQ(heap_stores(f.call(kCloakReset)), (std::vector<std::string>{"80502226: F5", "80502226: F1",
                                                                       "80502134: 00", "80502030: 00000000",
                                                                       "80502226: F0"}));
  EXPECT_TRUE(f.calls().empty());
  // Off, not permanent.
  f.set_u8(kFighter + 0x2226, 0xEF);
  f.set_u8(kFighter + 0x221F, 0xFF);
  f.cpu().regs.gpr[3] = kGObj;
  const auto stores = heap_stores(f.call(kCloakOff));
  ASSERT_GE(stores.size(), 6u);
  EXPECT_EQ(stores[0], "80502030: 00000000");
  // After its own timer store the routine repeats the reset's five stores, so the timer is zeroed
  // twice. EF, with 0x10 clear, passes through E7 and E3 to E2.
  EXPECT_EQ(std::vector<std::string>(stores.begin() + 1, stores.begin() + 6),
            (std::vector<std::string>{"80502226: E7", "80502226: E3", "80502134: 00", "80502030: 00000000",
                                      "80502226: E2"}));
  EXPECT_EQ(stores.back(), "8050221F: DF");
  std::vector<u32> order;
  for (const auto& c : f.calls())
    if (c.target == kRearm2 || c.target == kRefractUnuse || c.target == kClearFlags) order.push_back(c.target);
  ASSERT_GE(order.size(), 3u);
  EXPECT_EQ(order.front(), kRearm2);
  EXPECT_EQ(order.back(), kRefractUnuse);
  // Permanent: the timer only.
  LookRig x;
  x.f.set_u8(kFighter + 0x2226, 0x18);
  x.f.set_u32(kFighter + 0x2030, 4);
  x.f.cpu().regs.gpr[3] = kGObj;
  EXPECT_EQ(heap_stores(x.f.call(kCloakOff)), std::vector<std::string>{"80502030: 00000000"});
  EXPECT_TRUE(x.f.calls().empty());
}

TEST_F(FtAppearance, CloakAtSpawnFollowsThePermanentFlag) {
  struct Case {
    u8 before, after;
    bool enters;
  };
  // Bit 0x10 is the permanent flag. Without it 0x0F loses 0x01, 0x04 and 0x08 and ends at 0x02.
  // With it 0x04 and 0x08 are set again: 0x10 gives 0x1C and 0x1F gives 0x1E. kRearm2 runs last
  // either way.
  for (const Case c : {Case{0x0F, 0x02, false}, Case{0x10, 0x1C, true}, Case{0x1F, 0x1E, true}}) {
    LookRig x;
    x.f.set_u8(kFighter + 0x2226, c.before);
    x.f.set_u8(kFighter + 0x221F, 0x00);
    x.f.cpu().regs.gpr[3] = kGObj;
    x.f.call(kCloakSpawn);
    EXPECT_EQ(x.u8_at(kFighter + 0x2226), c.after) << int(c.before);
    std::vector<u32> order;
    for (const auto& call : x.f.calls()) order.push_back(call.target);
    EXPECT_EQ(order, c.enters ? (std::vector<u32>{kUniform, kRefractUse, kRearm2}) : std::vector<u32>{kRearm2})
        << int(c.before);
    EXPECT_EQ(x.u8_at(kFighter + 0x221F), c.enters ? 0x20 : 0x00);
  }
}

TEST_F(FtAppearance, RefractionHelpers) {
  // After-draw reset only with the refraction-draw flag.
  f.set_u8(kFighter + 0x2226, 0xFB);
  f.cpu().regs.gpr[3] = kFighter;
  f.call(kAfterDraw);
  EXPECT_TRUE(f.calls().empty());
  f.set_u8(kFighter + 0x2226, 0x04);
  f.cpu().regs.gpr[3] = kFighter;
  f.call(kAfterDraw);
  EXPECT_EQ(f.calls_to(kRefractReset).size(), 1u);
  // Flag from bit 0, parameter from the low byte.
  f.set_u8(kFighter + 0x2226, 0xFF);
  auto& r = f.cpu().regs;
  r.gpr[3] = kFighter;
  // 2 is not zero but has bit 0 clear, so the flag is turned off and FF becomes FB; a plain test
  // against zero would turn it on. Of 0x1FF the low byte FF is stored.
  r.gpr[4] = 2;
  r.gpr[5] = 0x1FF;
  EXPECT_EQ(heap_stores(f.call(kRefractSet)), (std::vector<std::string>{"80502226: FB", "80502134: FF"}));
  r.gpr[3] = kFighter;
  r.gpr[4] = 3;
  r.gpr[5] = 0x40;
  f.call(kRefractSet);
  EXPECT_EQ(u8_at(kFighter + 0x2226), 0xFF);
  EXPECT_EQ(u8_at(kFighter + 0x2134), 0x40);
  r.gpr[3] = kGObj;
  EXPECT_EQ(heap_stores(f.call(kZeroParam)), std::vector<std::string>{"80502134: 00"});
}

TEST_F(FtAppearance, GatedStartRefusesWhileColoursAreLocked) {
  // Returning 1 tells the two outcomes apart: 0 comes from the gate's refusal, 1 is the callee's
  // own result handed through.
  f.stub(kStartColour, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  auto& r = f.cpu().regs;
  f.set_u8(kFighter + 0x2226, 0x02);
  r.gpr[3] = kFighter;
  r.gpr[4] = 9;
  r.gpr[5] = 30;
  f.call(kGatedStart);
  EXPECT_EQ(r.gpr[3], 0u);
  EXPECT_TRUE(f.calls().empty());
  // Every bit except the lock bit 0x02, so no other flag can be what holds the start back.
  f.set_u8(kFighter + 0x2226, 0xFD);
  r.gpr[3] = kFighter;
  r.gpr[4] = 9;
  r.gpr[5] = 30;
  f.call(kGatedStart);
  EXPECT_EQ(r.gpr[3], 1u);
  ASSERT_EQ(f.calls_to(kStartColour).size(), 1u);
  const auto s = f.calls_to(kStartColour)[0];
  EXPECT_EQ(s.arg(3), kFighter);
  EXPECT_EQ(s.arg(4), 9u);
  EXPECT_EQ(s.arg(5), 30u);
}

}  // namespace
}  // namespace korv::game::ft_skeleton_appearance_test
