// The item spawner and drops on the port fixture: the weight sums rounded
// as the guest sums them, the lists and the bisection over them, the pick
// that leaves kind 34 out, the switch query's 64-bit mask, and the drops'
// launch and same-kind rule.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_spawner_smoke_test {
namespace {

// Calls the port's item routines by guest address and checks the registers and memory they leave.
// The fixture registers both units, answers the 64-bit shift and the allocator in host code and
// sets the pointer to the common block. A test then stubs what else it needs, plants its routine's
// callees and loads r3 onwards before the call. The weight test chains two routines over one set
// of weights, while the others exercise a single entry point.
constexpr u32 kShr2u = 0x80322D54;
constexpr u32 kRandi = 0x80380580;
constexpr u32 kRandf = 0x80380528;
constexpr u32 kMemAlloc = 0x8037F1E4;
constexpr u32 kSpawnTable = 0x804A0E34;
constexpr u32 kWeights = 0x80500000;
constexpr u32 kHeap = 0x80510000;
constexpr u32 kCommon = 0x80520000;


struct ItemSpawnerSmoke : ::testing::Test {
  ItemSpawnerSmoke() {
    f.register_unit("vantor/it/itspawn");
    f.register_unit("vantor/it/itdrop");
    f.stub(kShr2u, [](rt::Cpu& c) {
      // The value is the pair r3:r4, high word first. Masking the count keeps the C++ shift
      // defined, which it is not from 64 up. With 4 in r3, 0 in r4 and a count of 34, the pair
      // becomes 0 and 1.
      const u64 m = (u64(c.regs.gpr[3]) << 32 | c.regs.gpr[4]) >> (c.regs.gpr[5] & 63);
      c.regs.gpr[3] = u32(m >> 32);
      c.regs.gpr[4] = u32(m);
    });
    f.stub(kMemAlloc, [this](rt::Cpu& c) {
      // Every request gets the next 0x100 bytes whatever its size, and nothing is reused. That is
      // room enough for a list of 35 half-words, which takes 70 bytes.
      c.regs.gpr[3] = heap;
      heap += 0x100;
    });
    f.set_u32(0x804D6D28, kCommon);
  }
  void plant(u32 function, std::initializer_list<u32> callees) { item_smoke::plant(f, function, callees); }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  u16 half(u32 addr) { return rt::read16(f.cpu(), addr); }
  u32 heap = kHeap;
  testing::PortFixture f;
};

TEST_F(ItemSpawnerSmoke, WeightsAreSummedWithTheGuestsRounding) {
  plant(0x8026CA4C, {kShr2u});
  plant(0x8026CB9C, {kShr2u, kMemAlloc, kShr2u});
  struct Case {
    f32 scale;
    std::vector<u32> weights;
    u32 mask_lo;
    u16 total;
    std::vector<u16> cumulative;
  };
  // A weight counts when it is non-zero and its mask bit is set: mask 0x5 drops the 9, leaving 3 *
  // 2 + 4 * 2 = 14 with starts 0 and 6. A scale of 0.0 makes the sum 0 but still keeps both
  // entries in the list.
  for (const Case& c : {Case{1.0f, {1, 1}, 0x3, 2, {0, 1}}, Case{0.0f, {5, 7}, 0x3, 0, {0, 0}},
                        Case{1.0f, {3, 0, 4}, 0x7, 7, {0, 3}}, Case{2.0f, {3, 9, 4}, 0x5, 14, {0, 6}}}) {
    // All 35 weights are written each time, so that the third weight of a longer case does not
    // leak into a shorter one.
    for (u32 i = 0; i < 35; ++i) f.set_u32(kWeights + 4 * i, i < c.weights.size() ? c.weights[i] : 0);
    auto& r = f.cpu().regs;
    r.gpr[3] = kSpawnTable;
    r.gpr[4] = kWeights;
    r.gpr[5] = 0;
    r.gpr[6] = c.mask_lo;
    r.gpr[7] = 0;
    r.fpr[1] = {c.scale, c.scale};
    f.call(0x8026CA4C);
    EXPECT_EQ(half(kSpawnTable + 8), c.total) << c.scale;
    // The arguments are loaded again because a call may change these registers. The mask stays in
    // r5 and r6, passing over r4, as the PowerPC convention starts a 64-bit argument at an
    // odd-numbered register.
    r.gpr[3] = kWeights;
    r.gpr[5] = 0;
    r.gpr[6] = c.mask_lo;
    r.fpr[1] = {c.scale, c.scale};
    f.call(0x8026CB9C);
    ASSERT_EQ(rt::read8(f.cpu(), kSpawnTable), c.cumulative.size());
    for (u32 j = 0; j < c.cumulative.size(); ++j) EXPECT_EQ(half(w(kSpawnTable + 0xC) + 2 * j), c.cumulative[j]);
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8026CB9Cu, 0x8037F1E4u), (std::vector<u32>{8, 8, 8, 8, 8, 8, 8, 8}));
}

TEST_F(ItemSpawnerSmoke, BisectionFindsTheEntryOfADraw) {
  constexpr u32 kTable = 0x80530000, kKinds = 0x80530100, kCum = 0x80530200;
  // The routine is planted as its own callee because the bisection recurses.
  plant(0x8026C530, {0x8026C530});
  f.set_u8(kTable, 4);
  f.set_u32(kTable + 4, kKinds);
  f.set_u16(kTable + 8, 40);
  f.set_u32(kTable + 0xC, kCum);
  const u16 cum[] = {0, 10, 10, 25};  // entry 1 has no weight
  for (u32 j = 0; j < 4; ++j) f.set_u16(kCum + 2 * j, cum[j]);
  f.set_u16(kCum + 8, 0xFFFF);  // never decides
  struct Case {
    u32 value, index;
  };
  // Entry j takes the draws from cum[j] up to, but not including, cum[j + 1], and the last one
  // runs to the total of 40. Entry 1 spans 10 to 10 and so gets none: 9 gives entry 0 and 10 gives
  // entry 2.
  for (const Case c : {Case{0, 0}, Case{9, 0}, Case{10, 2}, Case{24, 2}, Case{25, 3}, Case{39, 3}}) {
    auto& r = f.cpu().regs;
    r.gpr[3] = c.value;
    r.gpr[4] = kTable;
    r.gpr[5] = 0;
    r.gpr[6] = 4;
    f.call(0x8026C530);
    EXPECT_EQ(r.gpr[3], c.index) << c.value;
  }
}

TEST_F(ItemSpawnerSmoke, PickLeavesKind34OutAndRestoresTheTable) {
  constexpr u32 kTable = 0x80530000, kKinds = 0x80530100, kCum = 0x80530200;
  constexpr u32 kSwitch = 0x8026D324;
  u32 draw = 0;
  f.stub(kRandi, [&draw](rt::Cpu& c) { c.regs.gpr[3] = draw; });
  f.stub(kSwitch, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });  // kind 34 switched off
  plant(0x8026C75C, {kSwitch, kRandi, 0x8026C530});
  plant(0x8026C530, {0x8026C530});
  f.set_u32(0x804A0C64 + 0x1C, 0);
  f.set_u32(0x804A0C64 + 0x20, 5);
  f.set_u8(kTable, 2);
  f.set_u32(kTable + 4, kKinds);
  f.set_u16(kTable + 8, 20);
  f.set_u32(kTable + 0xC, kCum);
  f.set_u8(kKinds, 7);
  f.set_u8(kKinds + 1, 34);
  f.set_u16(kCum, 0);
  // Kind 34 starts at 12 of 20 and so weighs 8; without it the total shrinks to 12.
  f.set_u16(kCum + 2, 12);
  f.cpu().regs.gpr[3] = kTable;
  f.call(0x8026C75C);
  EXPECT_EQ(f.cpu().regs.gpr[3], 7u);
  // The recorded argument is r3 as the call found it, not the draw the stub then puts there.
  EXPECT_EQ(f.calls_to(kRandi).back().arg(3), 12u);  // drawn over the shrunk total
  EXPECT_EQ(half(kTable + 8), 20);
  EXPECT_EQ(rt::read8(f.cpu(), kTable), 2);
  // A table holding only kind 34 gives -1 and stays as it is.
  f.set_u8(kTable, 1);
  f.set_u8(kKinds, 34);
  f.cpu().regs.gpr[3] = kTable;
  f.call(0x8026C75C);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0xFFFFFFFFu);
  EXPECT_EQ(rt::read8(f.cpu(), kTable), 1);
}

TEST_F(ItemSpawnerSmoke, SwitchQueryReadsTheHighWordForKind34) {
  constexpr u32 kGround = 0x801C2AD8, kFrequency = 0x8016AE80;
  u32 frequency = 0;
  f.stub(kGround, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80540000; });
  f.stub(kFrequency, [&frequency](rt::Cpu& c) { c.regs.gpr[3] = frequency; });
  plant(0x8026D324, {kGround, kFrequency, kShr2u});
  // Bit 34 is bit 2 of the high word, as 34 - 32 = 2. Kind 2 is therefore the case that would
  // wrongly come out on if the two words were mixed up.
  f.set_u32(0x804A0E48, 0x00000004);  // bit 34
  f.set_u32(0x804A0E4C, 0);
  struct Case {
    u32 kind, frequency, on;
  };
  for (const Case c : {Case{34, 0, 1}, Case{2, 0, 0}, Case{34, 0xFFFFFFFF, 0}}) {
    frequency = c.frequency;
    // Counted before each call, since the fixture's record runs on across the cases.
    const std::size_t grounds = f.calls_to(kGround).size();
    f.cpu().regs.gpr[3] = c.kind;
    f.call(0x8026D324);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.on) << c.kind << " " << c.frequency;
    EXPECT_EQ(f.calls_to(kGround).size(), grounds + 1);  // asked whatever the frequency
  }
}

TEST_F(ItemSpawnerSmoke, DropLaunchFollowsTheDraw) {
  constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kAttrs = 0x80620000, kV = 0x80630000;
  f32 r = 0.0f;
  // r is captured by reference, so setting it later changes the next draw; both halves of the
  // paired register get it.
  f.stub(kRandf, [&r](rt::Cpu& c) { c.regs.fpr[1] = {r, r}; });
  plant(0x8026F53C, {kRandf});
  f.set_u32(kGObj + 0x2C, kItem);
  f.set_u32(kItem + 0xCC, kAttrs);
  f.set_f32(kAttrs + 0x18, 3.5f);
  f.set_f32(kCommon + 0x54, 6.0f);
  f.set_f32(0x804DC6BC, 2.0f);
  f.set_f32(0x804DC6C0, 0.5f);
  // The results fit 2.0 * 6.0 * (draw - 0.5): a draw of 0.75 gives 12 * 0.25 = 3. The vertical
  // speed is the attribute's 3.5 whatever the draw.
  for (const auto& [draw, x] : {std::pair{0.0f, -6.0f}, std::pair{0.5f, 0.0f}, std::pair{0.75f, 3.0f}}) {
    r = draw;
    auto& regs = f.cpu().regs;
    regs.gpr[3] = kGObj;
    regs.gpr[4] = kV;
    regs.gpr[5] = 0;
    f.call(0x8026F53C);
    EXPECT_EQ(std::bit_cast<f32>(w(kItem + 0x40)), x) << draw;
    EXPECT_EQ(std::bit_cast<f32>(w(kItem + 0x44)), 3.5f);
  }
  // A kept velocity is copied as it is, with no draw.
  const std::size_t draws = f.calls_to(kRandf).size();
  f.set_f32(kV, 9.0f);
  auto& regs = f.cpu().regs;
  regs.gpr[3] = kGObj;
  regs.gpr[4] = kV;
  // r5 chooses the source: 0 draws a launch, 1 takes the velocity at r4.
  regs.gpr[5] = 1;
  f.call(0x8026F53C);
  EXPECT_EQ(std::bit_cast<f32>(w(kItem + 0x40)), 9.0f);
  EXPECT_EQ(f.calls_to(kRandf).size(), draws);
}

}  // namespace
}  // namespace korv::game::item_spawner_smoke_test
