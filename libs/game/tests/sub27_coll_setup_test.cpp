// The fighter collision record's set-up and rescale, the spawn floor snap
// and the ledge occupant search on the port fixture: the ECB joints with
// sign-extended part indices and the ninth argument on the stack, the scaled
// ledge snap values and extents with a fixed ECB, the snap's 10-unit window,
// and the hanging fighter found by its facing, ledge side and line.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "sub27_fixture_records.h"

namespace korv::game::sub27_tests {
namespace {

using sub26_tests::bits;
using sub26_tests::store;
using sub26_tests::store8;

// Four routines are tested: the set-up, the rescale, the spawn snap and the ledge search. The mp
// addresses below are their callees, which Scene stubs.
constexpr u32 ft_80081B38 = 0x80081B38;
constexpr u32 ft_80081C88 = 0x80081C88;
constexpr u32 ft_80082A68 = 0x80082A68;
constexpr u32 ft_80082E3C = 0x80082E3C;
constexpr u32 mpColl_80041EE4 = 0x80041EE4;
constexpr u32 mpColl_SetECBSource_JObj = 0x80042078;
constexpr u32 mpColl_SetLedgeSnap = 0x80042374;
constexpr u32 mpColl_800471F8 = 0x800471F8;
constexpr u32 mpLinesConnected = 0x80054F68;

constexpr u32 kGObj = 0x80600000, kF = 0x80500000;
// The collision record is embedded in the fighter record at +0x6F0, so offsets from kColl and from
// kF reach the same memory.
constexpr u32 kColl = kF + 0x6F0;
constexpr u32 kKind = 0x80530000, kDesc = 0x80531000;
// The table does not start at a round address because entries below it are used too: part -8 lies
// at 0x80540080.
constexpr u32 kParts = 0x80540100;
constexpr u32 kLinks = 0x80580000;

// The bias of 8 keeps negative parts apart from the others: part -8 gives 0x80A00000, part -1
// gives 0x80A00700 and part 0 gives 0x80A00800.
u32 joint(i32 part) { return 0x80A00000 + u32(part + 8) * 0x100; }
class Scene {
 public:
  Scene() {
    f.register_unit("vantor/ft/ft_081B");
    engine_smoke::plant_bl_calls(f, ft_80081B38, {mpColl_80041EE4, mpColl_SetECBSource_JObj, mpColl_SetLedgeSnap});
    engine_smoke::plant_bl_calls(f, ft_80082A68, {mpColl_800471F8});
    engine_smoke::plant_bl_calls(f, ft_80082E3C, {mpLinesConnected, mpLinesConnected});
    f.stub(mpColl_80041EE4);
    // The calling convention passes eight integer arguments in r3 to r10 and the ninth on the
    // stack, at r1 + 8 on entry. It is read here because the caller may reuse that slot later.
    f.stub(mpColl_SetECBSource_JObj, [this](rt::Cpu& c) { ninth = rt::read32(c, c.regs.gpr[1] + 8); });
    f.stub(mpColl_SetLedgeSnap);
    f.stub(mpColl_800471F8, [this](rt::Cpu& c) { c.regs.gpr[3] = floor_found; });
    f.stub(mpLinesConnected, [this](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == connected_line; });
    f.set_u32(kGObj + 0x2C, kF);
    f.set_u32(kF + 0x10C, kKind);
    f.set_u32(kKind + 0x44, kDesc);
    f.set_u32(kF + 0x5E8, kParts);
    // The unsigned conversion wraps for negative n, and adding it to kParts then steps below the
    // table as intended.
    for (i32 n = -8; n < 24; ++n) f.set_u32(kParts + u32(n * 16), joint(n));
    // The indices are 16-bit and signed. Read without sign extension, -1 would be 65535 and the
    // lookup would land far outside the planted entries.
    const i16 parts[6] = {3, -1, 7, 12, -8, 5};
    for (u32 i = 0; i < 6; ++i) f.set_u16(kDesc + 2 * i, u16(parts[i]));
    f.set_f32(kDesc + 0xC, 2.5f);
    f.set_f32(kDesc + 0x10, 3.1f);
    f.set_f32(kDesc + 0x14, -4.7f);
    f.set_f32(kDesc + 0x18, 0.33f);
    f.set_f32(kF + 0x38, 1.3f);
    f.set_f32(kF + 0x198, 0.875f);
    f.set_f32(kF + 0xB0, 1.5f);
    f.set_f32(kF + 0xB4, 3.3f);
    f.set_f32(kF + 0xB8, -0.5f);
    // A nonzero start value makes the clearing store at the beginning of the set-up meaningful.
    f.set_u32(kF + 0x88C, 0x88C);
    // 0xF3 must turn into 0x8B in a single store: 0x40, 0x20 and 0x10 are cleared, 0x08 is set,
    // and 0x80, 0x02 and 0x01 stay.
    f.set_u8(kColl + 0x34, 0xF3);
  }
  testing::PortFixture f;
  u32 ninth = 0;
  u32 floor_found = 1;
  u32 connected_line = 0x55;
};

TEST(Sub27CollSetup, TheRecordIsSetUpFromTheScaledDescriptor) {
  for (const u32 ecb_mode : {1u, 2u}) {
    SCOPED_TRACE(ecb_mode);
    Scene s;
    s.f.set_u32(kColl + 0x104, ecb_mode);
    s.f.cpu().regs.gpr[3] = kGObj;
    const auto stores = runs(s.f.call(ft_80081B38));
    std::vector<std::string> expected{store(kF + 0x88C, 0), vec3_store(kColl + 0x4, 1.5f, 3.3f, -0.5f),
                                      vec3_store(kColl + 0x1C, 1.5f, 3.3f, -0.5f), store8(kColl + 0x34, 0x8B),
                                      store(kColl + 0x50, bits(0.875f))};
    // Mode 1 at +0x104 adds two equal extents of 10 times the scale, 13 at a scale of 1.3. Mode 2
    // gets the same calls without this pair.
    if (ecb_mode == 1) {
      const u32 t = bits(10.0f * 1.3f);
      expected.push_back(fmt::format("{:08X}: {:08X}{:08X}", kColl + 0x128, t, t));
    }
    EXPECT_EQ(stores, expected);
    ASSERT_EQ(call_targets(s.f), (std::vector<u32>{mpColl_80041EE4, mpColl_SetECBSource_JObj, mpColl_SetLedgeSnap}));
    const auto& calls = s.f.calls();
    EXPECT_EQ(calls[0].arg(3), kColl);
    const testing::StubCall& ecb = calls[1];
    EXPECT_EQ(ecb.arg(3), kColl);
    EXPECT_EQ(ecb.arg(4), kGObj);
    // Part 0 is passed whatever the descriptor says. The descriptor's six parts follow in their
    // order, five in r6 to r10 and the last on the stack.
    EXPECT_EQ(ecb.arg(5), joint(0));
    EXPECT_EQ(ecb.arg(6), joint(3));
    EXPECT_EQ(ecb.arg(7), joint(-1));
    EXPECT_EQ(ecb.arg(8), joint(7));
    EXPECT_EQ(ecb.arg(9), joint(12));
    EXPECT_EQ(ecb.arg(10), joint(-8));
    EXPECT_EQ(s.ninth, joint(5));
    // The product is rounded to single precision before it is widened; a double multiplication
    // could differ in the last bits.
    EXPECT_EQ(ecb.farg(1), f64(2.5f * 1.3f));
    const testing::StubCall& snap = calls[2];
    EXPECT_EQ(snap.arg(3), kColl);
    EXPECT_EQ(snap.farg(1), f64(3.1f * 1.3f));
    EXPECT_EQ(snap.farg(2), f64(-4.7f * 1.3f));
    EXPECT_EQ(snap.farg(3), f64(0.33f * 1.3f));
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(calls[i].lr, ft_80081B38 + 4 * (i + 1));
  }
}

// With mode 1 the descriptor values are multiplied by the scale passed in f1, so +0x124 gets 2.5 *
// 0.7. With mode 0 the only store is the 0.875 at +0x50. The fields are written directly, without
// calling the setters used in the set-up.
TEST(Sub27CollSetup, TheRescaleWritesTheScaledValuesOnlyForAJointECB) {
  for (const u32 ecb_mode : {1u, 0u}) {
    SCOPED_TRACE(ecb_mode);
    Scene s;
    s.f.set_u32(kColl + 0x104, ecb_mode);
    s.f.cpu().regs.gpr[3] = kGObj;
    constexpr f32 kNew = 0.7f;
    s.f.cpu().regs.fpr[1] = {kNew, kNew};
    const auto stores = data_stores(s.f.call(ft_80081C88));
    std::vector<std::string> expected;
    if (ecb_mode == 1) {
      expected = {store(kColl + 0x124, bits(2.5f * kNew)), store(kColl + 0x54, bits(3.1f * kNew)),
                  store(kColl + 0x58, bits(-4.7f * kNew)), store(kColl + 0x5C, bits(0.33f * kNew))};
    }
    expected.push_back(store(kColl + 0x50, bits(0.875f)));
    if (ecb_mode == 1) {
      // The stored scale, not the new one.
      expected.push_back(store(kColl + 0x128, bits(10.0f * 1.3f)));
      expected.push_back(store(kColl + 0x12C, bits(10.0f * 1.3f)));
    }
    EXPECT_EQ(stores, expected);
    EXPECT_TRUE(s.f.calls().empty());
  }
}

TEST(Sub27CollSetup, TheSpawnSnapLooksTenUnitsUpAndDown) {
  // The callee's answer counts as found if it is not zero, and the result is reduced to 1. The
  // value 2 catches a test of the lowest bit, 0x80000000 one for a positive number.
  for (const u32 found : {1u, 0u, 2u, 0x80000000u}) {
    SCOPED_TRACE(found);
    Scene s;
    s.floor_found = found;
    s.f.cpu().regs.gpr[3] = kGObj;
    const auto stores = runs(s.f.call(ft_80082A68));
    EXPECT_EQ(s.f.cpu().regs.gpr[3], found ? 1u : 0u);
    std::vector<std::string> expected{vec3_store(kColl + 0x4, 1.5f, 3.3f, -0.5f),
                                      vec3_store(kColl + 0x1C, 1.5f, 3.3f, -0.5f),
                                      store(kColl + 0x20, bits(3.3f + 10.0f)), store(kColl + 0x8, bits(3.3f - 10.0f))};
    // The fighter takes the position in the vector at +0x4. The stub leaves that at the lower end,
    // hence y - 10 here; without a floor the fighter is not moved.
    if (found) expected.push_back(vec3_store(kF + 0xB0, 1.5f, 3.3f - 10.0f, -0.5f));
    EXPECT_EQ(stores, expected);
    ASSERT_EQ(s.f.calls().size(), 1u);
    EXPECT_EQ(s.f.calls()[0].arg(3), kColl);
  }
}

// A candidate in the object list: its flag byte at +0x221D, its facing at +0x2C and the line it
// hangs on, at +0x2340.
struct Other {
  u8 flags221D;
  f32 facing;
  u32 line;
};

TEST(Sub27CollSetup, TheLedgeOccupantIsAHangingFighterOnAConnectedLine) {
  struct Case {
    const char* what;
    u32 contact;  // the caller's CollData+0x134
    std::vector<Other> others;
    u32 connected;
    int found;                               // index into others, -1 for none
    // The expected queries also show which candidates were dropped before any line was compared.
    std::vector<std::pair<u32, u32>> asked;  // (line, own line), in order
  };
  constexpr u32 kRightLine = 0x66, kLeftLine = 0x77;
  // Contact bit 0x01000000 allows the right ledge and 0x02000000 the left one. A candidate facing
  // 1.0 needs the right bit, one facing -1.0 the left bit.
  const Case cases[] = {
      {"facing right on the right ledge",
       0x01000000,
       {{0xFE, 1.0f, 0x11}, {0x01, 1.0f, 0x55}},
       0x55,
       1,
       {{0x55, kRightLine}}},
      {"facing left on the left ledge", 0x02000000, {{0x01, -1.0f, 0x55}}, 0x55, 0, {{0x55, kLeftLine}}},
      {"facing right, only a left ledge", 0x02000000, {{0x01, 1.0f, 0x55}}, 0x55, -1, {}},
      {"facing 0.0 matches neither", 0x03000000, {{0x01, 0.0f, 0x55}}, 0x55, -1, {}},
      {"not connected", 0x03000000, {{0x01, -1.0f, 0x44}}, 0x55, -1, {{0x44, kLeftLine}}},
      {"the first connected one wins",
       0x03000000,
       {{0x01, 1.0f, 0x44}, {0x01, 1.0f, 0x55}, {0x01, -1.0f, 0x55}},
       0x55,
       1,
       {{0x44, kRightLine}, {0x55, kRightLine}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.connected_line = c.connected;
    s.f.set_u32(kColl + 0x134, c.contact);
    s.f.set_u32(kColl + 0x40, kLeftLine);
    s.f.set_u32(kColl + 0x44, kRightLine);
    // The caller itself hangs on a connected line first in the list.
    s.f.set_u32(0x804D782C, kLinks);
    // The search starts from the list head at +0x20 of the table that the global points to, and
    // goes on through the link at +0x08 of each object.
    s.f.set_u32(kLinks + 0x20, kGObj);
    s.f.set_u8(kF + 0x221D, 0x01);
    s.f.set_f32(kF + 0x2C, 1.0f);
    s.f.set_u32(kF + 0x2340, c.connected);
    u32 previous = kGObj;
    for (u32 i = 0; i < c.others.size(); ++i) {
      const u32 g = 0x80610000 + 0x1000 * i, rec = 0x80560000 + 0x4000 * i;
      s.f.set_u32(previous + 0x08, g);
      s.f.set_u32(g + 0x2C, rec);
      s.f.set_u8(rec + 0x221D, c.others[i].flags221D);
      s.f.set_f32(rec + 0x2C, c.others[i].facing);
      s.f.set_u32(rec + 0x2340, c.others[i].line);
      previous = g;
    }
    // A zero link ends the list.
    s.f.set_u32(previous + 0x08, 0);
    s.f.cpu().regs.gpr[3] = kGObj;
    EXPECT_TRUE(data_stores(s.f.call(ft_80082E3C)).empty());
    // The result is the occupant's object, not its record, and zero when nobody qualifies.
    EXPECT_EQ(s.f.cpu().regs.gpr[3], c.found < 0 ? 0u : 0x80610000 + 0x1000 * u32(c.found));
    ASSERT_EQ(s.f.calls().size(), c.asked.size());
    for (std::size_t i = 0; i < c.asked.size(); ++i) {
      EXPECT_EQ(s.f.calls()[i].arg(3), c.asked[i].first);
      EXPECT_EQ(s.f.calls()[i].arg(4), c.asked[i].second);
      // The right and left ledges have separate call sites, so the return address shows which
      // branch asked.
      EXPECT_EQ(s.f.calls()[i].lr, ft_80082E3C + (c.asked[i].second == kRightLine ? 4u : 8u));
    }
  }
}

}  // namespace
}  // namespace korv::game::sub27_tests
