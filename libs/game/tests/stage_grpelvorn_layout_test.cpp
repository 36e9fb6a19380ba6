// The mother-ship stage's scrolling background layout on the port fixture:
// the chain step's factors by index, the initial layout, the camera lookup
// and the layout from a scene value, with their calls and stores; and the
// small shared callbacks the unit registers.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_grpelvorn_layout_test {
namespace {

// Calls are recognised in the log by target address alone, so these must be the addresses the
// ported unit branches to.
constexpr u32 kGetMap = 0x801C2BA4, kScale = 0x801C0498, kCreate = 0x801DD534, kRemove = 0x801C4A08;
constexpr u32 kDirty = 0x803732E8, kAssert = 0x80388220, kGxLink = 0x80390908, kInterest = 0x800307AC;
constexpr u32 kSceneValue = 0x801883C0, kReport = 0x803456A8;

// Half-lengths with these: 0.25 * 2 * 1000 = 500 for objects 8 and 9, 1000
// for object 4.
constexpr f32 kF89 = 0.25f, kG = 1000.0f, kF4 = 0.5f, kScaleValue = 2.0f;

// Objects 8, 9 and 4 (and a creator) with records and root joints.
constexpr u32 gobj_of(u32 k) { return 0x81000000 + 0x10000 * k; }
// Each object owns a window of 0x10000 bytes: object 8 has its GObj at 0x81080000, its record at
// 0x81081000 and its root joint at 0x81082000, so a store meant for one object cannot land on
// another.
constexpr u32 rec_of(u32 k) { return gobj_of(k) + 0x1000; }
constexpr u32 joint_of(u32 k) { return gobj_of(k) + 0x2000; }

// The constructor sets the constants, links and stubs that the tests start from. A test then
// replaces what it needs, calls a guest address with arguments in the registers, and reads the
// joints, the records and the call log afterwards.
struct PelvornLayout : ::testing::Test {
  testing::PortFixture f;
  PelvornLayout() {
    f.register_unit("vantor/gr/grpelvorn");
    f.set_f32(0x804DB1E8, kF89);
    f.set_f32(0x804DB1EC, kG);
    f.set_f32(0x804DB1F4, kF4);
    // Object 12 serves as the creator and 11 as an index outside the placed three, so both need a
    // record and a joint as well.
    for (const u32 k : {4u, 8u, 9u, 11u, 12u}) {
      f.set_u32(gobj_of(k) + 0x2C, rec_of(k));
      f.set_u32(gobj_of(k) + 0x28, joint_of(k));
    }
    for (const u32 a : {kRemove, kDirty, kAssert, kGxLink, kReport}) f.stub(a);
    f.stub(kScale, [](rt::Cpu& c) { c.regs.fpr[1] = {kScaleValue, kScaleValue}; });
    present({4, 8, 9});
  }
  // Replaces the map lookup, so a test may call it again to change which objects exist; an index
  // not in the list yields 0. The result is gathered in a local because r3 still holds the index
  // being compared while the loop runs.
  void present(std::vector<u32> ks) {
    f.stub(kGetMap, [ks](rt::Cpu& c) {
      u32 found = 0;
      for (const u32 k : ks)
        if (k == c.regs.gpr[3]) found = gobj_of(k);
      c.regs.gpr[3] = found;
    });
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  f32 single(u32 a) { return std::bit_cast<f32>(word(a)); }
};

// The creator is object 12 in each pass, so the half-lengths must follow from the new index alone:
// 500 + 1000 for 8, 500 + 500 for 9 and 1000 + 500 for 4, taken from the creator's X of 100.
TEST_F(PelvornLayout, ChainStepPlacesTheNewObjectLeftOfItsCreator) {
  struct Case {
    u32 n;
    f32 x;  // 100 minus the two half-lengths
  };
  for (const Case c : {Case{8, 100.0f - 1500.0f}, Case{9, 100.0f - 1000.0f}, Case{4, 100.0f - 1500.0f}}) {
    f.clear_calls();
    f.set_f32(joint_of(12) + 0x38, 100.0f);
    f.set_u32(joint_of(c.n) + 0x14, 0);
    // The 7 here and the 0x81 below differ from the expected results, so a missing store shows.
    f.set_f32(joint_of(c.n) + 0x38, 7.0f);
    f.set_u8(rec_of(c.n) + 0xC5, 0x81);
    const u32 made = gobj_of(c.n);
    f.stub(kCreate, [made](rt::Cpu& cpu) { cpu.regs.gpr[3] = made; });
    f.cpu().regs.gpr[3] = gobj_of(12);
    f.cpu().regs.gpr[4] = c.n;
    f.call(0x801E03C8);
    EXPECT_EQ(f.calls_to(kCreate).at(0).arg(3), c.n);
    EXPECT_EQ(single(joint_of(c.n) + 0x38), c.x) << c.n;
    EXPECT_EQ(rt::read8(f.cpu(), rec_of(c.n) + 0xC5), 0) << c.n;
    // One scale call for each of the two half-lengths, then one dirty call, since the joint's
    // flags are 0.
    EXPECT_EQ(f.calls_to(kScale).size(), 2u);
    EXPECT_EQ(f.calls_to(kDirty).size(), 1u);
    const auto link = f.calls_to(kGxLink);
    // A fatal check, because the lines below index the first entry.
    ASSERT_EQ(link.size(), 1u);
    EXPECT_EQ(link[0].arg(3), made);
    EXPECT_EQ(link[0].arg(4), 3u);
    EXPECT_EQ(link[0].arg(5), 0u);
  }
  // Another index: created and linked, not placed.
  f.clear_calls();
  f.set_f32(joint_of(11) + 0x38, 7.0f);
  f.set_u8(rec_of(11) + 0xC5, 0x81);
  f.stub(kCreate, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = gobj_of(11); });
  f.cpu().regs.gpr[3] = gobj_of(12);
  f.cpu().regs.gpr[4] = 11;
  f.call(0x801E03C8);
  EXPECT_EQ(single(joint_of(11) + 0x38), 7.0f);
  EXPECT_EQ(rt::read8(f.cpu(), rec_of(11) + 0xC5), 0x81);
  EXPECT_TRUE(f.calls_to(kScale).empty());
  EXPECT_EQ(f.calls_to(kGxLink).size(), 1u);
}

// Object 8 takes its X from a constant, while 9 and 4 are placed from 0 and not from that X: 9 at
// -(500 + 500) and 4 at 500 + 1000. Measured from 8, object 9 would land at -1333.25.
TEST_F(PelvornLayout, InitialLayoutStopsTheThreeAndPlacesThemAroundZero) {
  for (const bool eleven : {true, false}) {
    f.clear_calls();
    present(eleven ? std::vector<u32>{4, 8, 9, 11} : std::vector<u32>{4, 8, 9});
    f.set_f32(0x804DB170, -333.25f);
    // Object 8 keeps its stop flag at +0xE0 and the other two at +0xC6. Only the top bit may be
    // set: 0x15 becomes 0x95, 0x7F becomes 0xFF, and 0x80 stays as it is.
    f.set_u8(rec_of(8) + 0xE0, 0x15);
    f.set_u8(rec_of(9) + 0xC6, 0x80);
    f.set_u8(rec_of(4) + 0xC6, 0x7F);
    // The flag 0x02000000 on 9 suppresses the dirty call, which is why 9 is absent from the dirty
    // list although its X is stored.
    for (const u32 k : {4u, 8u, 9u}) f.set_u32(joint_of(k) + 0x14, k == 9 ? 0x02000000 : 0);
    f.call(0x801E0678);
    std::vector<u32> asked;
    for (const auto& c : f.calls_to(kGetMap)) asked.push_back(c.arg(3));
    EXPECT_EQ(asked, (std::vector<u32>{11, 8, 9, 4}));
    ASSERT_EQ(f.calls_to(kRemove).size(), eleven ? 1u : 0u);
    if (eleven) {
      EXPECT_EQ(f.calls_to(kRemove)[0].arg(3), gobj_of(11));
    }
    EXPECT_EQ(single(joint_of(8) + 0x38), -333.25f);
    EXPECT_EQ(single(joint_of(9) + 0x38), -1000.0f);
    EXPECT_EQ(single(joint_of(4) + 0x38), 1500.0f);
    EXPECT_EQ(rt::read8(f.cpu(), rec_of(8) + 0xE0), 0x95);
    EXPECT_EQ(rt::read8(f.cpu(), rec_of(9) + 0xC6), 0x80);
    EXPECT_EQ(rt::read8(f.cpu(), rec_of(4) + 0xC6), 0xFF);
    EXPECT_EQ(f.calls_to(kScale).size(), 4u);
    std::vector<u32> dirty;
    for (const auto& c : f.calls_to(kDirty)) dirty.push_back(c.arg(3));
    EXPECT_EQ(dirty, (std::vector<u32>{joint_of(8), joint_of(4)}));
  }
}

// The bands are -500 to 500 for 8, -1500 to -500 for 9 and 500 to 2500 for 4, with the edges
// excluded: 500 lies in neither 8 nor 4. A NaN fails each comparison and so ends as not found.
TEST_F(PelvornLayout, CameraLookupNamesTheObjectUnderTheInterestPoint) {
  f.set_f32(joint_of(8) + 0x38, 0.0f);
  f.set_f32(joint_of(9) + 0x38, -1000.0f);
  f.set_f32(joint_of(4) + 0x38, 1500.0f);
  struct Case {
    f32 x;
    u32 found;
  };
  const Case cases[] = {
      {0.0f, 8},     {499.5f, 8},  {500.0f, 0xFFFFFFFF},  {-500.0f, 0xFFFFFFFF},
      {-1499.0f, 9}, {2499.0f, 4}, {2500.0f, 0xFFFFFFFF}, {std::numeric_limits<f32>::quiet_NaN(), 0xFFFFFFFF}};
  for (const Case& c : cases) {
    f.clear_calls();
    const f32 x = c.x;
    f.stub(kInterest, [x](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[3], std::bit_cast<u32>(x));
      rt::write32(cpu, cpu.regs.gpr[3] + 4, 0);
      rt::write32(cpu, cpu.regs.gpr[3] + 8, 0);
    });
    f.call(0x801E08CC);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.found) << c.x;
    const auto interest = f.calls_to(kInterest);
    ASSERT_EQ(interest.size(), 1u);
    // The vector the camera call fills lies in the lookup's own stack frame, 32 bytes above the
    // stack pointer at the call.
    EXPECT_EQ(interest[0].arg(3), interest[0].sp + 32);
    const auto asserts = f.calls_to(kAssert);
    // The stubbed assertion returns, so the lookup runs on and its result of 0xFFFFFFFF can be
    // checked as well.
    ASSERT_EQ(asserts.size(), c.found == 0xFFFFFFFF ? 1u : 0u) << c.x;
    if (!asserts.empty()) {
      EXPECT_EQ(asserts[0].arg(3), 0x803E1F60u);
      EXPECT_EQ(asserts[0].arg(4), 2476u);
      EXPECT_EQ(asserts[0].arg(5), 0x804D4668u);
    }
    EXPECT_TRUE(f.calls_to(kReport).empty());
  }
  // With object 8 absent, 9 answers without an assertion.
  f.clear_calls();
  present({4, 9});
  f.stub(kInterest, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[3], std::bit_cast<u32>(-1200.0f)); });
  f.call(0x801E08CC);
  EXPECT_EQ(f.cpu().regs.gpr[3], 9u);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

TEST_F(PelvornLayout, PositionLookupReportsBeforeItsAssertion) {
  constexpr u32 kPosition = 0x81500000;
  f.set_f32(joint_of(8) + 0x38, 0.0f);
  f.set_f32(joint_of(9) + 0x38, -1000.0f);
  f.set_f32(joint_of(4) + 0x38, 1500.0f);
  f.set_f32(kPosition, 9999.0f);
  f.cpu().regs.gpr[3] = kPosition;
  // This is bit 6 of the condition register, by which the PowerPC calling convention tells a
  // variadic callee that floating-point arguments are passed. It starts set, so the float_args
  // check below proves that the lookup clears it before the report.
  f.cpu().regs.cr = 0x02000000;
  f.call(0x801E0A74);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0xFFFFFFFFu);
  std::vector<u32> targets;
  // The order between two targets shows only in the full log, since calls_to filters by one
  // target.
  for (const auto& c : f.calls())
    if (c.target == kReport || c.target == kAssert) targets.push_back(c.target);
  EXPECT_EQ(targets, (std::vector<u32>{kReport, kAssert}));
  EXPECT_EQ(f.calls_to(kReport)[0].arg(3), 0x803E21C4u);
  EXPECT_FALSE(f.calls_to(kReport)[0].float_args());
  EXPECT_EQ(f.calls_to(kAssert)[0].arg(4), 2507u);
  f.set_f32(kPosition, -1499.0f);
  // The first call left its result in r3, so the pointer has to be loaded again.
  f.cpu().regs.gpr[3] = kPosition;
  f.call(0x801E0A74);
  EXPECT_EQ(f.cpu().regs.gpr[3], 9u);
}

TEST_F(PelvornLayout, LayoutFromASceneValue) {
  // c1 = 0.25, c2 = 2, c3 = 0.5, c4 = 4, scale 2, scene value 3:
  // X8 = 3 (0.5 + 1 + 2) / 4 = 2.625, X9 = X8 - 2, X4 = X9 - 3.
  f.set_f32(0x804DB1E8, 0.25f);
  // Replaces the fixture's 1000. The half-lengths become 0.25 * 2 * 2 = 1 for 8 and 9 and 0.5 * 2
  // * 2 = 2 for 4, so X9 = 2.625 - 2 = 0.625 and X4 = 0.625 - 3 = -2.375.
  f.set_f32(0x804DB1EC, 2.0f);
  f.set_f32(0x804DB1F4, 0.5f);
  f.set_f32(0x804DB1F8, 4.0f);
  f.stub(kSceneValue, [](rt::Cpu& c) { c.regs.fpr[1] = {3.0, 3.0}; });
  struct Case {
    std::vector<u32> present;
    u32 no_joint;  // an object whose GObj has no root joint
  };
  for (const Case& c : {Case{{4, 8, 9}, 0}, Case{{4, 8}, 0}, Case{{4, 8, 9}, 8}}) {
    f.clear_calls();
    present(c.present);
    for (const u32 k : {4u, 8u, 9u}) {
      f.set_u32(gobj_of(k) + 0x28, k == c.no_joint ? 0 : joint_of(k));
      f.set_f32(joint_of(k) + 0x38, 77.0f);
      // With 0x00800000 also set, the dirty bit 0x40 does not hold back the dirty call, so 4 still
      // appears in the list below.
      f.set_u32(joint_of(k) + 0x14, k == 4 ? 0x00800040 : 0);
    }
    f.cpu().regs.gpr[3] = 0xDEAD;
    f.call(0x801E1060);
    // The count stays at seven with an object or a joint missing: the positions are computed
    // regardless and only the stores are skipped. That is why 4 gets the same X when 9 is absent.
    EXPECT_EQ(f.calls_to(kScale).size(), 7u);
    std::vector<u32> asked;
    for (const auto& call : f.calls_to(kGetMap)) asked.push_back(call.arg(3));
    EXPECT_EQ(asked, (std::vector<u32>{8, 9, 4}));
    const bool nine = c.present.size() == 3;
    EXPECT_EQ(single(joint_of(8) + 0x38), c.no_joint == 8 ? 77.0f : 2.625f);
    EXPECT_EQ(single(joint_of(9) + 0x38), nine ? 0.625f : 77.0f);
    EXPECT_EQ(single(joint_of(4) + 0x38), -2.375f);
    EXPECT_TRUE(f.calls_to(kAssert).empty());
    std::vector<u32> dirty;
    for (const auto& call : f.calls_to(kDirty)) dirty.push_back(call.arg(3));
    std::vector<u32> want;
    if (c.no_joint != 8) want.push_back(joint_of(8));
    if (nine) want.push_back(joint_of(9));
    want.push_back(joint_of(4));
    EXPECT_EQ(dirty, want);
  }
}

TEST_F(PelvornLayout, SharedCallbacksOfTheUnit) {
  // The enemy-generator start.
  f.stub(0x801CAE04);
  // A nonzero r3 on entry shows that the 0 handed on is set by the callback.
  f.cpu().regs.gpr[3] = 0x1234;
  f.call(0x801DD508);
  ASSERT_EQ(f.calls_to(0x801CAE04).size(), 1u);
  EXPECT_EQ(f.calls_to(0x801CAE04)[0].arg(3), 0u);
  // The plain map objects' start: animation set 0 of the object's index.
  f.stub(0x801C8138);
  for (const u32 fn : {0x801DD620u, 0x801DFBF0u}) {
    f.clear_calls();
    // The index has its top bit set to show that the whole word is passed on.
    f.set_u32(rec_of(8) + 0x14, 0x80000013);
    f.cpu().regs.gpr[3] = gobj_of(8);
    f.call(fn);
    const auto anim = f.calls_to(0x801C8138);
    ASSERT_EQ(anim.size(), 1u);
    EXPECT_EQ(anim[0].arg(3), gobj_of(8));
    EXPECT_EQ(anim[0].arg(4), 0x80000013u);
    EXPECT_EQ(anim[0].arg(5), 0u);
  }
  // The HUD pair.
  f.clear_calls();
  f.stub(0x802F68F0);
  f.stub(0x802FF620);
  f.call(0x801E1030);
  std::vector<u32> targets;
  for (const auto& c : f.calls()) targets.push_back(c.target);
  EXPECT_EQ(targets, (std::vector<u32>{0x802F68F0, 0x802FF620}));
  // Return-0 and empty entries touch nothing but r3.
  for (const u32 fn :
       {0x801DD52Cu, 0x801DD64Cu, 0x801DD9A0u, 0x801DDCE8u, 0x801DE560u, 0x801DEC00u, 0x801DFBC4u, 0x801DFC1Cu,
        0x801DFC90u, 0x801DFF18u, 0x801E01A0u, 0x801E0D28u, 0x801E0E0Cu, 0x801E0F64u, 0x801E1058u, 0x801E2EE4u}) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = 0x55;
    f.cpu().regs.gpr[4] = 0x66;
    const auto log = f.call(fn);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u) << std::hex << fn;
    EXPECT_EQ(f.cpu().regs.gpr[4], 0x66u);
    EXPECT_TRUE(testing::store_texts(log).empty());
    EXPECT_TRUE(f.calls().empty());
  }
  for (const u32 fn : {0x801DD654u, 0x801DD658u, 0x801DDAC0u, 0x801DE4BCu, 0x801DE8E0u, 0x801DF8CCu, 0x801DFBECu,
                       0x801DFC24u, 0x801DFC28u, 0x801DFEB4u, 0x801E013Cu, 0x801E03C4u, 0x801E0DE0u, 0x801E0E3Cu,
                       0x801E0F30u, 0x801E1054u, 0x801E12CCu, 0x801E12D0u}) {
    // Only r3 tells these empty entries from the ones above: it must keep 0x55 where the others
    // return 0.
    f.cpu().regs.gpr[3] = 0x55;
    const auto log = f.call(fn);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0x55u) << std::hex << fn;
    EXPECT_TRUE(testing::store_texts(log).empty());
  }
}

}  // namespace
}  // namespace korv::game::stage_grpelvorn_layout_test
