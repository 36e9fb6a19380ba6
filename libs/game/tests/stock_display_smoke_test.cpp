// The stock displays on the port fixture: registered and running — the three
// copies of the player-0 draw callback on one port, the number counter's
// digits, the hand-over's refusal, a coin count, and a creation that runs
// out of objects after freeing the old display.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::stock_display_smoke {
namespace {

constexpr u32 kHud = 0x804A1378, kStatus = 0x804A10C8;
constexpr u32 kGetHudInfo = 0x802F4910, kDrawJoint = 0x80391070, kReqAnim = 0x8036F8BC, kAnim = 0x80370928;
constexpr u32 kStocks = 0x80033BD8, kCoins = 0x80033D60, kCreate = 0x803901F0, kFree = 0x80390228;
constexpr u32 kShow = 0x80371F9C, kHide = 0x80371D9C, kTexture = 0x80168BF8, kTexReq = 0x8035E800;
constexpr u32 kRate = 0x8036530C;
constexpr u32 kHandOver = 0x802F7EFC, kCoinUpdate = 0x802F89F8, kCounter = 0x802FA2D0, kCreateDisplay = 0x802F98E8;
constexpr u32 kJoints = 0x80540000;

struct StockDisplay : ::testing::Test {
  testing::PortFixture f;
  StockDisplay() { f.register_unit("vantor/if/ifstock"); }
  // Loads the arguments into r3 upwards and returns what the port leaves in r3. Registers beyond
  // the given arguments keep their earlier values.
  u32 call(u32 addr, std::vector<u32> args = {}) {
    for (u32 n = 0; n < args.size(); ++n) f.cpu().regs.gpr[3 + n] = args[n];
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
  // Frames requested per joint, in call order.
  std::vector<std::pair<u32, f64>> frames;
  // Replaces the animation request with a recorder of the joint in r3 and the frame in f1, so
  // tests can compare digits as joint and frame pairs.
  void record_frames() {
    f.stub(kReqAnim, [this](rt::Cpu& cpu) { frames.push_back({cpu.regs.gpr[3], cpu.regs.fpr[1].ps0}); });
  }
  // A joint whose display object, material object and texture exist.
  void texture_chain(u32 j) {
    // Builds the chain inside the joint's own block: +0x18 leads to +0x100, whose +8 leads to
    // +0x200, whose +8 leads to +0x300. Joints given a chain must therefore lie further apart than
    // 0x300.
    f.set_u32(j + 0x18, j + 0x100);
    f.set_u32(j + 0x100 + 8, j + 0x200);
    f.set_u32(j + 0x200 + 8, j + 0x300);
  }
};

TEST_F(StockDisplay, PlayerZeroCallbacksShareOnePortAndFollowTheHiddenBit) {
  f.stub(kGetHudInfo, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kStatus; });
  f.stub(kDrawJoint);
  // Plants two bl words at each address, so the draw call, being the second, returns to that
  // address + 8. The lr check shows that the shared port works out its call site from the address
  // it was entered at.
  for (const u32 addr : {0x802F9548u, 0x802F9598u, 0x802F9680u}) plant_calls(f, addr, {kGetHudInfo, kDrawJoint});
  for (const u32 addr : {0x802F9548u, 0x802F9598u, 0x802F9680u}) {
    f.clear_calls();
    f.set_u8(kStatus + 16, 0);
    call(addr, {0x80550000, 3});
    ASSERT_EQ(f.calls_to(kDrawJoint).size(), 1u) << std::hex << addr;
    EXPECT_EQ(f.calls_to(kDrawJoint)[0].arg(4), 3u);
    EXPECT_EQ(f.calls_to(kDrawJoint)[0].lr, addr + 8);
    f.clear_calls();
    // Bit 0x08 of this byte is the hidden bit; with it set the draw must not be reached.
    f.set_u8(kStatus + 16, 0x08);
    call(addr, {0x80550000, 3});
    EXPECT_TRUE(f.calls_to(kDrawJoint).empty());
  }
}

TEST_F(StockDisplay, CounterShowsItsDigitsFromTheLeftmostJoint) {
  record_frames();
  f.stub(kAnim);
  std::vector<u32> sites(11, kReqAnim);
  sites.push_back(kAnim);
  plant_calls(f, kCounter, sites);
  for (u32 k = 0; k < 6; ++k) f.set_u32(kHud + 0x1EC + 4 * k, kJoints + 0x100 * k);
  struct Case {
    i32 value;
    std::vector<std::pair<u32, f64>> shown;
  };
  // Joint numbers count along the six slots set above. The ones digit goes to the highest-placed
  // entry listed first: 305 puts 5 on joint 3, 0 on joint 4 and 3 on joint 5. A negative value
  // shows as a single 0, and 12345 is held to 9999, which takes four joints.
  const std::vector<Case> cases = {
      {305, {{3, 5}, {4, 0}, {5, 3}}},
      {-4, {{5, 0}}},
      {12345, {{2, 9}, {3, 9}, {4, 9}, {5, 9}}},
  };
  for (const Case& c : cases) {
    frames.clear();
    call(kCounter, {u32(c.value)});
    // The extra request is the one to joint 0 for frame 10, which comes before the digits. An
    // exact count also shows that joints without a digit get no request.
    ASSERT_EQ(frames.size(), c.shown.size() + 1) << c.value;
    EXPECT_EQ(frames[0], (std::pair<u32, f64>{kJoints, 10.0}));
    for (u32 n = 0; n < c.shown.size(); ++n)
      EXPECT_EQ(frames[n + 1], (std::pair<u32, f64>{kJoints + 0x100 * c.shown[n].first, c.shown[n].second}))
          << c.value << " digit " << n;
  }
}

TEST_F(StockDisplay, HandOverFromAGiverWithoutStocksIsRefusedUntouched) {
  f.stub(kStocks, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  plant_calls(f, kHandOver, {kStocks, kStocks});
  // The per-player records start at kHud + 8 and are 80 bytes apart. The 7 in slot 2 is there to
  // show that a refused hand-over leaves this word alone.
  f.set_u32(kHud + 8 + 80 * 2 + 0x4C, 7);
  EXPECT_EQ(call(kHandOver, {1, 2}), 1u);
  // A single stock query, returning to +4, shows that the refusal comes before the second query
  // site is reached.
  EXPECT_EQ(f.calls_to(kStocks).size(), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), kHud + 8 + 80 * 2 + 0x4C), 7u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802F7EFCu, 0x80033BD8u), (std::vector<u32>{4}));
}

TEST_F(StockDisplay, CoinCountShowsFiveDigitsFromJointThirteenDown) {
  const u32 gobj = 0x80560000, p = 1, s = kHud + 8 + 80 * p;
  f.set_u32(gobj + 0x28, kJoints);
  f.set_u32(gobj + 0x2C, 0x804A157C + 84 * p);
  f.set_u8(0x804A157C + 84 * p, u8(p));
  // Slot n of the player's record holds the joint at kJoints + 0x1000 * (n + 1). The wide spacing
  // leaves room for the texture chain, which is built on slot 1's joint.
  for (u32 n = 0; n < 17; ++n) f.set_u32(s + 4 + 4 * n, kJoints + 0x1000 * (n + 1));
  texture_chain(kJoints + 0x1000 * 2);
  f.stub(kCoins, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 12345; });
  record_frames();
  for (const u32 a : {kTexture, kTexReq, kRate, kShow, kHide, kAnim}) f.stub(a);
  // The position in this list fixes each call's return offset, 4 * index + 4: the first animation
  // request returns to 12, the digits' request at index 7 to 32, and the show call at index 6 to
  // 28.
  plant_calls(f, kCoinUpdate,
              {kCoins, kCoins, kReqAnim, kTexture, kTexReq, kRate, kShow, kReqAnim, kHide, kReqAnim, kShow, kAnim});
  call(kCoinUpdate, {gobj});
  EXPECT_EQ(rt::read32(f.cpu(), s + 0x48), 12345u);
  ASSERT_EQ(frames.size(), 6u);
  // Entry 0 is another request, so the digits start at 1. For 12345 the first digit, 1, goes to
  // slot 13 (kJoints + 0xE000) and the last, 5, to slot 9 (kJoints + 0xA000).
  for (u32 a = 0; a < 5; ++a)
    EXPECT_EQ(frames[a + 1], (std::pair<u32, f64>{kJoints + 0x1000 * (14 - a), f64(a + 1)})) << a;
  // The count fills all five places, so no digit joint is hidden.
  EXPECT_TRUE(f.calls_to(kHide).empty());
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802F89F8u, 0x80033D60u), (std::vector<u32>{4, 8}));
  EXPECT_EQ(testing::return_offsets(f, 0x802F89F8u, 0x8036F8BCu), (std::vector<u32>{12, 32, 32, 32, 32, 32}));
  EXPECT_EQ(testing::return_offsets(f, 0x802F89F8u, 0x80371F9Cu), (std::vector<u32>{28, 28, 28, 28, 28}));
}

TEST_F(StockDisplay, CreationOutOfObjectsLeavesNoFreedDisplayBehind) {
  const u32 p = 4, s = kHud + 8 + 80 * p, old = 0x80570000;
  f.set_u32(kHud, 0x80580000);  // the model sets are loaded
  f.set_u32(s, old);
  f.stub(kFree);
  // Returning 0 makes the creation fail after the old display has already been freed.
  f.stub(kCreate, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  plant_calls(f, kCreateDisplay, {kFree, kCreate, kFree});
  // The bit above the low byte in the first argument shows that only the byte counts as the player
  // number: the record checked below is that of player 4.
  call(kCreateDisplay, {0x100 | p, 0});
  ASSERT_EQ(f.calls_to(kFree).size(), 1u);
  EXPECT_EQ(f.calls_to(kFree)[0].arg(3), old);
  EXPECT_EQ(rt::read32(f.cpu(), s), 0u);  // not the freed object
  // The player's record is filled in although no display object was made.
  EXPECT_EQ(rt::read8(f.cpu(), 0x804A157C + 84 * p), p);
  EXPECT_EQ(rt::read8(f.cpu(), 0x804A157C + 84 * p + 2), 1u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802F98E8u, 0x80390228u), (std::vector<u32>{4}));
}

TEST_F(StockDisplay, PoolLayoutSkipsHiddenIconsAndBreaksRowsAfterFive) {
  constexpr u32 kPool = 0x804A1774, kLayout = 0x802F8E08, kStates = 0x80590000;
  f.stub(0x80169520, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kStates; });
  plant_calls(f, kLayout, {0x80169520});
  // Seven icons with the second hidden (255) leave six visible, one more than a row holds.
  const std::vector<u8> states = {0, 255, 0, 0, 0, 0, 0};
  for (u32 i = 0; i < states.size(); ++i) {
    const u32 g = 0x805A0000 + 0x100 * i, j = kJoints + 0x100 * i;
    f.set_u32(kPool + 0x110 + 4 * i, g);
    f.set_u32(g + 0x28, j);
    f.set_u32(j + 0x14, 0x02000000);  // no dirty marking
    f.set_u8(kStates + i, states[i]);
  }
  call(kLayout, {0});
  auto single = [&](u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); };
  // Visible icons are 2.45 apart and the hidden one takes no place, so icon 2 stands at -18.55.
  // Icon 6 is the sixth visible one: it starts again at -21, with its height lowered from 11 to
  // 8.55. The comparison is exact, so the literals carry the single-precision rounding of the
  // sums; -16.1f in place of -16.099998f would fail. The 0 for icon 1 is never compared.
  const std::vector<f32> xs = {-21.0f, 0, -18.55f, -16.099998f, -13.649999f, -11.199999f, -21.0f};
  for (u32 i = 0; i < states.size(); ++i) {
    const u32 j = kJoints + 0x100 * i;
    if (i == 1) {
      // The hidden icon is recognised by its +0x40 coordinate alone; its other two are left
      // unchecked.
      EXPECT_EQ(single(j + 0x40), 10000.0f);
      continue;
    }
    EXPECT_EQ(single(j + 0x38), xs[i]) << i;
    EXPECT_EQ(single(j + 0x3C), i == 6 ? 8.55f : 11.0f) << i;
    EXPECT_EQ(single(j + 0x40), 0.0f) << i;
    EXPECT_EQ(rt::read8(f.cpu(), kPool + 1 + i), states[i]);
  }
}

}  // namespace
}  // namespace korv::game::stock_display_smoke
