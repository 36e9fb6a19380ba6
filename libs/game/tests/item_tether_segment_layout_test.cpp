// The tether segment record: its fields sit where the interpreted chain code
// reads them, and its flag bits address the flags byte in big-endian order.
#include <gtest/gtest.h>

#include "game/records/tether_segment.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/bytes.h"

namespace korv::game::tether_segment {
namespace {

// Static assertions pin record offsets and bit numbers at build time, and the two tests then write
// through bit numbers and read back the containing byte in the fixture's memory. Bit numbers count
// from the record's first byte, most significant bit first, so bit 352 is the 0x80 bit of byte 44.
// A bit number and its mask therefore have to change together.
static_assert(kSize == 0x1D8);
static_assert(coll + coll_data::kSize == anchor_line);
static_assert(coll_position == 0x34 && coll_prev_position == 0x4C && coll_prev_position_y == 0x50);
static_assert(coll_state_bits == 0x64 && coll_env_flags == 0x164);
static_assert(coll_floor_line == 0x17C && coll_left_wall_line == 0x190 && coll_right_wall_line == 0x1A4);
static_assert(extended_bit == 352 && stage_contact_bit == 353 && contact_sound_played_bit == 354);

TEST(TetherSegmentLayout, FlagBitsAreTheTopBitsOfTheFlagsByte) {
  testing::PortFixture f;
  constexpr u32 seg = 0x80500000;
  const struct {
    u32 bit;
    u8 mask;
  } cases[] = {
      {extended_bit, kExtended}, {stage_contact_bit, kStageContact}, {contact_sound_played_bit, kContactSoundPlayed}};
  for (const auto& c : cases) {
    rt::write8(f.cpu(), seg + flags, 0x00);
    rt::write_bits(f.cpu(), seg, 0, c.bit, 1, 1);
    EXPECT_EQ(rt::read8(f.cpu(), seg + flags), c.mask) << c.bit;
    // Starting from 0xFF shows that clearing one bit leaves the other seven set, which a start
    // from zero cannot show.
    rt::write8(f.cpu(), seg + flags, u8(0xFF));
    rt::write_bits(f.cpu(), seg, 0, c.bit, 1, 0);
    EXPECT_EQ(rt::read8(f.cpu(), seg + flags), u8(0xFF ^ c.mask)) << c.bit;
  }
}

TEST(TetherSegmentLayout, OwnerClassFieldIsMask0x78OfTheCollStateByte) {
  testing::PortFixture f;
  constexpr u32 seg = 0x80500000;
  rt::write8(f.cpu(), seg + coll_state_bits, 0xFF);
  rt::write_bits(f.cpu(), seg + coll_state_bits, 0, coll_data::owner_class_bit, 4, kCollOwnerClass);
  // 0x87 keeps the bits outside the field, and 0x28 is the value 5 moved up three bits, so the
  // byte reads 0xAF.
  EXPECT_EQ(rt::read8(f.cpu(), seg + coll_state_bits), (0xFF & 0x87) | 0x28);
}

}  // namespace
}  // namespace korv::game::tether_segment
