// The tournament record's accessors: the reset's stores, the character id
// conversions, the colour-animation frame, the pending-node search, the
// controller count, the button accessors' port clamp and the freeing of the
// screens' process links.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <string>
#include <vector>

#include "tournament_lib_fixture.h"

namespace korv::game::tournament_lib_state_test {
namespace {

namespace at = tournament_lib_testing::at;
using tournament_lib_testing::entrant_at;
using tournament_lib_testing::Lib;
using tournament_lib_testing::node_at;
using tournament_lib_testing::store;

// Above 18 one function adds 1 and the other subtracts 1, except that 29 becomes 5 in both. So 20
// goes to 21 and back, but 28 goes to 29 and returns as 5. Values up to 18 pass unchanged, and the
// comparison is signed, so -1 and the lowest integer do too.
TEST(TournamentLibState, IdsAndKindsConvertBothWays) {
  const struct {
    i32 in, to_kind, to_id;
  } cases[] = {
      {18, 18, 18}, {19, 20, 18}, {20, 21, 19}, {24, 25, 23}, {28, 29, 27}, {29, 5, 5}, {30, 31, 29}, {-1, -1, -1},
      {i32(0x80000000), i32(0x80000000), i32(0x80000000)},
  };
  Lib s;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(i32(s.run(at::fn_8018F6FC, {u32(c.in)})), c.to_kind);
    EXPECT_EQ(i32(s.run(at::fn_8018F6DC, {u32(c.in)})), c.to_id);
  }
}

// The frame is 30 times the second argument plus the first: 3 and 2 give 63. Both are signed, so 5
// and -1 give -25. The single-precision result fills both halves of the register, and 16777217
// rounds to 16777216.
TEST(TournamentLibState, AnimationFrameIsCostumeTimesThirtyPlusIdInBothHalves) {
  const struct {
    u32 a, b;
    f64 frame;
  } cases[] = {{3, 2, 63.0}, {7, 3, 97.0}, {0xFFFFFFFF, 0, -1.0}, {5, 0xFFFFFFFF, -25.0},
               {0x01000001, 0, 16777216.0}};  // rounded to single
  Lib s;
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{} {}", c.a, c.b));
    s.run(at::fn_8018F71C, {c.a, c.b});
    EXPECT_EQ(s.cpu().regs.fpr[1].ps0, c.frame);
    EXPECT_EQ(s.cpu().regs.fpr[1].ps1, c.frame);
  }
}

// 64 is one past the last node and means none is pending. The flags add up on one fixture: 5 is
// found before 9 although it was set later, and then 0 before both. Any nonzero byte counts, such
// as 0x80.
TEST(TournamentLibState, PendingNodeSearchFindsTheFirstOr64) {
  Lib s;
  EXPECT_EQ(s.run(at::fn_8018F74C), 64u);
  s.set_u8(node_at(9) + 1, 1);
  s.set_u8(node_at(5) + 1, 0x80);
  s.set_u8(node_at(4) + 0, 1);  // active but not pending
  EXPECT_EQ(s.run(at::fn_8018F74C), 5u);
  s.set_u8(node_at(0) + 1, 1);
  EXPECT_EQ(s.run(at::fn_8018F74C), 0u);
}

TEST(TournamentLibState, ControllerCountCountsClearErrorBytes) {
  Lib s;
  for (u32 p = 0; p < 4; ++p) {
    // Each pad record is 68 bytes with its own filler. Pad 0 is all zero apart from its error
    // byte, so reading any other offset would count it wrongly.
    s.fill(at::pads + 68 * p, 68, u8(0x11 * p));
    s.set_u8(at::pads + 68 * p + 0x41, p == 1 || p == 3 ? 0 : 0x80);
  }
  EXPECT_EQ(s.run(at::fn_8018F808), 2u);
  s.set_u8(at::pads + 0x41, 0);
  EXPECT_EQ(s.run(at::fn_8018F808), 3u);
}

// The clamp compares as signed and the port is then cut to a byte. 9 becomes 4, but 0xFFFFFFFF is
// -1, escapes the clamp and is asked for as 0xFF. 0x80000002 is negative too and ends up as 2.
TEST(TournamentLibState, ButtonAccessorsClampThePortAndGiveTheLowWord) {
  const struct {
    u32 fn, target;
  } accessors[] = {{at::fn_8018F640, at::gm_GetButtonsTriggered},
                   {at::fn_8018F674, at::gm_801A36C0},
                   {at::fn_8018F6A8, at::gm_GetButtonsPressed}};
  const struct {
    u32 port, asked;
  } ports[] = {{0, 0}, {3, 3}, {4, 4}, {7, 4}, {9, 4}, {0xFFFFFFFF, 0xFF}, {0x80000002, 2}};
  for (const auto& a : accessors) {
    for (const auto& p : ports) {
      SCOPED_TRACE(fmt::format("{:#x} port {:#x}", a.fn, p.port));
      Lib s;
      // The button mask is 64 bits wide, high word in r3 and low word in r4. The different values
      // show that the low word is the one returned.
      s.f.stub(a.target, [](rt::Cpu& c) {
        c.regs.gpr[3] = 0x00010000;
        c.regs.gpr[4] = 0x80000140;
      });
      EXPECT_EQ(s.run(a.fn, {p.port}), 0x80000140u);
      const auto calls = s.calls_to(a.target);
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls[0].arg(3), p.asked);
      EXPECT_EQ(calls[0].sp, testing::kStackTop - 8);
    }
  }
}

TEST(TournamentLibState, ResetStoresTheWordsThenEachEntrantInOrder) {
  Lib s;
  s.fill(at::tour, 1396, 0x3C);
  std::vector<u8> before(1396);
  for (u32 k = 0; k < 1396; ++k) before[k] = s.u8_at(at::tour + k);
  // The last four arguments are wider than their fields, so the stores show the cut: 0x105 leaves
  // 05, 0x1F9 leaves F9, 0x123E7 leaves 23E7 and 0x203 leaves 03.
  s.run(at::fn_8018FBE0, {0x80000014, 0x81, 0xFFFF0002, 0x105, 0x1F9, 0x123E7, 0x203});
  const auto stores = s.stores_off_stack();
  // Three record words plus five stores for each of 64 entrants, 323 in all. The exact count rules
  // out any further write to the record.
  ASSERT_EQ(stores.size(), 3u + 5u * 64u);
  EXPECT_EQ(stores[0], store(at::tour, "80000014"));
  EXPECT_EQ(stores[1], store(at::tour + 0x1C, "00000081"));
  EXPECT_EQ(stores[2], store(at::tour + 0x20, "FFFF0002"));
  // The first two and the last entrant are enough to pin the 18-byte stride and both ends of the
  // loop. The byte at + 0xE is the entrant's own index.
  for (u32 i : {0u, 1u, 63u}) {
    SCOPED_TRACE(i);
    const u32 e = entrant_at(i);
    EXPECT_EQ(std::vector<std::string>(stores.begin() + 3 + 5 * i, stores.begin() + 8 + 5 * i),
              (std::vector<std::string>{store(e + 3, "05"), store(e + 2, "F9"), store(e + 0xE, fmt::format("{:02X}", i)),
                                        store(e + 0xA, "23E7"), store(e + 1, "03")}));
  }
  // Presence, character and costume keep their bytes.
  for (u32 i = 0; i < 64; ++i)
    for (u32 off : {0u, 4u, 6u, 8u})
      EXPECT_EQ(s.u8_at(entrant_at(i) + off), before[0x36 + 18 * i + off]);
}

// The same reset with values that fit their fields, checked on the resulting memory for all 64
// entrants instead of on the store order.
TEST(TournamentLibState, SetUpSceneResetLeavesEntrantsWithoutNameOrSlot) {
  Lib s;
  s.run(at::fn_8018FBE0, {0, 0, 0, 5, 5, 999, 3});
  for (u32 i = 0; i < 64; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s.u8_at(entrant_at(i) + 1), 3);
    EXPECT_EQ(s.u8_at(entrant_at(i) + 2), 5);
    EXPECT_EQ(s.u8_at(entrant_at(i) + 3), 5);
    EXPECT_EQ(s.u16_at(entrant_at(i) + 0xA), 999);
    EXPECT_EQ(s.u8_at(entrant_at(i) + 0xE), i);
  }
}

// Getter and setter share the word at object + 0x2C, and the setter writes nothing else. The
// record getter returns a fixed address.
TEST(TournamentLibState, UserDataAndRecordAddress) {
  Lib s;
  s.set_u32(0x80650000 + 0x2C, 0x8ABCDEF0);
  EXPECT_EQ(s.run(at::fn_8018F62C, {0x80650000}), 0x8ABCDEF0u);
  s.run(at::fn_8018FBD8, {0x80650000, 0x80123456});
  EXPECT_EQ(s.stores_off_stack(), std::vector<std::string>{store(0x8065002C, "80123456")});
  EXPECT_EQ(s.run(at::gm_GetTournamentData), at::tour);
}

// One function frees the ranges 25 to 28 and then 18 to 21. The other frees just links 27 and 20,
// one from each range. The two site offsets show separate calls in each function, not a loop.
TEST(TournamentLibState, ScreenLinksAreFreedInPairs) {
  Lib s;
  s.run(at::fn_8018EC48);
  const auto free_range = s.calls_to(at::mn_8022F138);
  ASSERT_EQ(free_range.size(), 2u);
  EXPECT_EQ(free_range[0].arg(3), 25u);
  EXPECT_EQ(free_range[0].arg(4), 28u);
  EXPECT_EQ(free_range[1].arg(3), 18u);
  EXPECT_EQ(free_range[1].arg(4), 21u);
  EXPECT_EQ(s.sites_of(at::fn_8018EC48, at::mn_8022F138), (std::vector<u32>{4, 8}));
  s.run(at::fn_8018EC7C);
  const auto free_link = s.calls_to(at::mn_8022F0F0);
  ASSERT_EQ(free_link.size(), 2u);
  EXPECT_EQ(free_link[0].arg(3), 27u);
  EXPECT_EQ(free_link[1].arg(3), 20u);
  EXPECT_EQ(s.sites_of(at::fn_8018EC7C, at::mn_8022F0F0), (std::vector<u32>{4, 8}));
}

}  // namespace
}  // namespace korv::game::tournament_lib_state_test
