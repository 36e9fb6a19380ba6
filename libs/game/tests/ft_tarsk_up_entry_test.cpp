// Tarsk's up-special entries: the carried-over motion divided before the
// state change, the move's reset after it (the new state's first frame
// cannot undo it), in the order of its stores, and the jumps used up from
// the attribute word's low byte in the air only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "climbing_pair_fixture.h"

namespace korv::game::ft_tarsk_up_entry_test {
namespace {

using climbing_pair_test::kAttrs;
using ft_state_test::kFighter;

constexpr u32 kEnter = 0x801211B4, kAirEnter = 0x8012122C, kEnterStart = 0x801218AC, kEnterAirStart = 0x801218F8;

struct TarskUpEntry : climbing_pair_test::PairFixture {
  TarskUpEntry() : PairFixture("vantor/ft/kinds/ftTarsk/fttarskspecialhi") {
    f.set_f32(kAttrs + 0x84, 3.0f);
    f.set_f32(kAttrs + 0x88, 7.0f);
    set_field(0xEC, 1.0f);
    set_field(0x80, 2.0f);
    set_field(0x84, -1.0f);
    f.set_u32(kFighter + 0x168, 0x123456FE);
    f.set_u8(kFighter + 0x1968, 0x01);
  }
  // The start state's entry writes what the move's reset must overwrite.
  void entering(u32 start) {
    stand_in(start, [](rt::Cpu& cpu) {
      for (const u32 off : {0x2200u, 0x2204u, 0x2208u, 0x2340u, 0x223Cu, 0x2240u, 0x2244u, 0x2248u})
        rt::write32(cpu, kFighter + off, 0x9999);
      rt::write8(cpu, kFighter + 0x1968, 0x07);
    });
  }
};

TEST_F(TarskUpEntry, GroundEntry) {
  plant(kEnter, {kEnterStart});
  entering(kEnterStart);
  run(kEnter);
  EXPECT_EQ(
      fighter_stores(),
      (std::vector<std::string>{"806100EC: 3EAAAAAB", "80612200: 00009999", "80612204: 00009999", "80612208: 00009999",
                                "80612340: 00009999", "8061223C: 00009999", "80612240: 00009999", "80612244: 00009999",
                                "80612248: 00009999", "80611968: 07", "80612208: 00000000", "80612204: 00000000",
                                "80612200: 00000000", "80612340: 00000001", "8061223C: 00000000", "80612248: 00000000",
                                "80612244: 00000000", "80612240: 00000000"}));
  EXPECT_EQ(byte(0x1968), 0x07);
  EXPECT_EQ(field(0x80), 2.0f);
}

TEST_F(TarskUpEntry, AirEntry) {
  plant(kAirEnter, {kEnterAirStart});
  entering(kEnterAirStart);
  run(kAirEnter);
  const std::vector<std::string> stores = fighter_stores();
  ASSERT_GE(stores.size(), 2u);
  EXPECT_EQ(stores[0], "80610080: 3F2AAAAB");  // 2 / 3
  EXPECT_EQ(stores[1], "80610084: BE124925");  // -1 / 7
  EXPECT_EQ(byte(0x1968), 0xFE);
  EXPECT_EQ(field(0xEC), 1.0f);
  for (const u32 off : {0x2200u, 0x2204u, 0x2208u, 0x223Cu, 0x2240u, 0x2244u, 0x2248u}) EXPECT_EQ(word(off), 0u);
  EXPECT_EQ(word(0x2340), 1u);
}

}  // namespace
}  // namespace korv::game::ft_tarsk_up_entry_test
