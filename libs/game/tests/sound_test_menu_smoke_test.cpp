// The sound test's callbacks: the range of a group's sounds, the song entry
// starting, pausing, resuming and stopping, and the reset's result.
#include <gtest/gtest.h>

#include <bit>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::sound_test_menu_smoke {
namespace {

// The tests call the menu's callbacks directly with a value in r3 and follow their effect through
// the unit's global words, with the music calls stubbed and logged. One test plants a table of
// sound counts and checks the range derived from it. The other makes a chain of calls in which
// each depends on the playing and paused words left by the one before, so its steps cannot be
// reordered.
constexpr u32 kStopMusic = 0x800236DC;
constexpr u32 kStartSong = 0x80023F28;
constexpr u32 kPause = 0x80024E50;
constexpr u32 kSelectGroup = 0x802FF9DC;
constexpr u32 kSong = 0x802FFBAC;
constexpr u32 kRecordPointer = 0x804D6DA8;
constexpr u32 kGroup = 0x804D6DB0;
constexpr u32 kIndex = 0x804D6DB4;
constexpr u32 kSelectedSong = 0x804D6DB8;
constexpr u32 kPaused = 0x804D6DC0;
constexpr u32 kPlaying = 0x804D585C;
constexpr u32 kRecord = 0x80600000;
constexpr u32 kCounts = 0x80600100;

class SoundTestSmoke : public ::testing::Test {
 protected:
  SoundTestSmoke() {
    f.register_unit("vantor/if/soundtest");
    for (u32 callee : {kStopMusic, kStartSong, kPause}) f.stub(callee);
    engine_smoke::plant_bl_calls(f, kSong, {kStopMusic, kPause, kStartSong});
    f.set_u32(kRecordPointer, kRecord);
    // The counts are reached through two pointers: the global word leads to the record, whose word
    // at offset 24 leads to the table.
    f.set_u32(kRecord + 24, kCounts);
  }
  u32 call(u32 fn, u32 r3) {
    f.cpu().regs.gpr[3] = r3;
    f.call(fn);
    return f.cpu().regs.gpr[3];
  }
  f32 single(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
  testing::PortFixture f;
};

TEST_F(SoundTestSmoke, GroupSelectsItsRangeOfSounds) {
  f.set_u32(kCounts, 3);
  f.set_u32(kCounts + 4, 5);
  f.set_u32(kCounts + 8, 2);
  struct Case {
    u32 group, first;
    f32 min, max;
  };
  // A group starts at the sum of the counts before it and ends at that sum plus its own count:
  // group 2 starts at 3 + 5 = 8 and ends at 8 + 2 = 10, while group 0 has nothing before it and
  // covers 0 to 3.
  for (const Case c : {Case{2, 8, 8.0f, 10.0f}, Case{0, 0, 0.0f, 3.0f}}) {
    f.set_u32(kGroup, c.group);
    EXPECT_EQ(call(kSelectGroup, 3), 0u);
    EXPECT_EQ(rt::read32(f.cpu(), kIndex), c.first);
    EXPECT_EQ(single(0x803FA098), c.min);
    EXPECT_EQ(single(0x803FA09C), c.max);
  }
}

TEST_F(SoundTestSmoke, SongEntryStartsPausesResumesAndStops) {
  // This value stands for no song playing: it makes the first call start one instead of pausing,
  // and the stop below must put it back.
  f.set_u32(kPlaying, 0xFFFFFFFFu);
  f.set_u32(kSelectedSong, 4);
  f.set_u32(kPaused, 0);
  call(kSong, 1);
  ASSERT_EQ(f.calls_to(kStartSong).size(), 1u);
  EXPECT_EQ(f.calls_to(kStartSong)[0].arg(3), 4u);
  call(kSong, 1);
  EXPECT_EQ(rt::read32(f.cpu(), kPaused), 1u);
  call(kSong, 1);
  EXPECT_EQ(rt::read32(f.cpu(), kPaused), 0u);
  ASSERT_EQ(f.calls_to(kPause).size(), 2u);
  EXPECT_EQ(f.calls_to(kPause)[0].arg(3), 1u);
  EXPECT_EQ(f.calls_to(kPause)[1].arg(3), 0u);
  call(kSong, 0);
  EXPECT_EQ(rt::read32(f.cpu(), kPlaying), 0xFFFFFFFFu);
  // After the stop, the same argument starts the song again instead of toggling the pause.
  call(kSong, 1);
  EXPECT_EQ(f.calls_to(kStartSong).size(), 2u);
  EXPECT_EQ(f.calls_to(kStopMusic).size(), 1u);
}

}  // namespace
}  // namespace korv::game::sound_test_menu_smoke
