// The sound-effect start under PreventDuplicateSounds and
// AssignSoundInstanceId, in lockstep with its guest code: with the game's
// words the sound starts and nothing is logged; with the codes a start in
// the playback scene is logged in the frame's slot with its instance id, a
// frame run again returns the instance its earlier pass logged for the same
// sound without starting one, the slot of a frame behind the latest wraps
// round the ring, a seventeenth start is not logged but its instance goes
// into the sixteenth entry; outside the scene, or for sound 540000, the log
// is neither read nor written.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

const korv::testing::GuestCode& guest_code_patched_sound_start();

namespace korv::game::patched_sound_start {
namespace {

constexpr u32 kStart = 0x8038CFF4, kTrackSite = 0x8038D0B0, kCounterSite = 0x8038D224;
constexpr u32 kVoices = 0x804C45A0, kFree = 0x804D7790, kPlaying = 0x804D7794, kVidHigh = 0x804D7788;
constexpr u32 kState = 0x80710000, kLog = kState + 0x1C;
constexpr u32 kFirstSounds = 0x80720000, kSoundWords = 0x80721000;
constexpr u32 kSound = 10003;

u32 voice(u32 i) { return kVoices + 52 * i; }
void level(rt::Cpu& c) { c.regs.gpr[3] = 1; }
// Takes the head off a list: the word at +4 of the voice in r3, its next pointer, is stored where
// r4 points.
void unlink(rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], rt::read32(c, c.regs.gpr[3] + 4)); }
void nothing(rt::Cpu&) {}

struct PatchedSoundStart : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& cpu() { return bench.cpu(); }
  u32 code(const char* name) { return guest_code_patched_sound_start().symbol(name); }
  PatchedSoundStart() {
    bench.load(guest_code_patched_sound_start());
    using rt::return_kind::none;
    bench.register_port(0x80347364, level, rt::return_kind::r3);
    bench.register_port(0x8034738C, nothing, rt::return_kind::r3);
    bench.register_port(0x8038BB9C, unlink, none);
    const patched::PatchedFunction& row = patched_fixture::row("TUL_AudioSFXStartParam");
    bench.register_port(row.guest_address, row.host, rt::return_kind::r3);
    bench.add_inline_code(code("prevent_duplicate_sounds"), code("prevent_duplicate_sounds") + 4 * 82);
    bench.add_inline_code(code("assign_sound_instance_id"), code("assign_sound_instance_id") + 4 * 46);
    rt::Cpu& c = cpu();
    rt::write32(c, 0x804D77B0, 60);  // banks of 10 sounds
    rt::write32(c, 0x804D77B4, kFirstSounds);
    for (u32 b = 0; b < 60; ++b) rt::write32(c, kFirstSounds + 4 * b, 10 * b);
    rt::write32(c, 0x804D77B8, 1000);
    rt::write32(c, 0x804D77BC, kSoundWords);
    rt::write32(c, kVidHigh, 0x10);
    // The list starts at voice 3, so the first sound started gets 3 as the low part of its
    // instance id.
    for (u32 i = 3; i < 40; ++i) rt::write32(c, voice(i) + 4, voice(i + 1));  // the free list
    rt::write32(c, kFree, voice(3));
    rt::write32(c, 0x804D6660, kState);
    rt::write32(c, 0x80479D30, 0x0E000001);  // the playback scene
  }
  // Runs one start through the lockstep check and returns its r3, the instance id. The sound
  // varies between tests; the other four arguments stay the same.
  u32 start(const char* what, u32 sound) {
    return testing::expect_clean_check(bench, checked, what, kStart, {sound, 0x40, 0x41, 2, 3});
  }
  // Both inserts go in together, since the row stands for the pair. The lengths 82 and 46 have to
  // agree with the inline ranges registered in the constructor.
  void patch() {
    patched_fixture::place_insert(cpu(), kTrackSite, code("prevent_duplicate_sounds"), 82);
    patched_fixture::place_insert(cpu(), kCounterSite, code("assign_sound_instance_id"), 46);
  }
  // The log begins with the ring index byte, followed by seven slots of 0x102 bytes: 1 + 7 * 0x102
  // = 0x70F, where the latest frame number stands, unaligned.
  void frames(u32 frame, u32 latest, u8 ring) {
    rt::write32(cpu(), 0x80479D60, frame);
    rt::write32(cpu(), kLog + 0x70F, latest);
    rt::write8(cpu(), kLog, ring);
  }
  // A slot is made of two halves of 0x81 bytes, each a count byte and sixteen entries of 8 bytes
  // (1 + 16 * 8 = 0x81). The first half takes the starts of the current pass, the second holds
  // those of the earlier one.
  u32 slot(u32 i) { return kLog + 1 + 0x102 * i; }
  u32 count(u32 i) { return rt::read8(cpu(), slot(i)); }
  // Word 0 of an entry is the sound and word 1 its instance.
  u32 entry_word(u32 i, u32 e, u32 k) { return rt::read32(cpu(), slot(i) + 1 + 8 * e + 4 * k); }
  // Fills the second half of a slot, as if an earlier pass had logged these pairs of sound and
  // instance. The half has room for sixteen.
  void previous(u32 i, std::vector<std::pair<u32, u32>> entries) {
    rt::write8(cpu(), slot(i) + 0x81, u8(entries.size()));
    for (u32 e = 0; e < entries.size(); ++e) {
      rt::write32(cpu(), slot(i) + 0x82 + 8 * e, entries[e].first);
      rt::write32(cpu(), slot(i) + 0x86 + 8 * e, entries[e].second);
    }
  }
};

TEST_F(PatchedSoundStart, TheRowIsItsCodes) {
  const std::vector<patched::PatchCode> codes = {
      patched_fixture::insert_code(
          kTrackSite, patched_fixture::code_words(guest_code_patched_sound_start(), "prevent_duplicate_sounds", 82)),
      patched_fixture::insert_code(
          kCounterSite, patched_fixture::code_words(guest_code_patched_sound_start(), "assign_sound_instance_id", 46))};
  EXPECT_EQ(patched::find_patched_version(kStart, codes), &patched_fixture::row("TUL_AudioSFXStartParam"));
  // The row is found only with its whole set of codes; one of them alone must not select it.
  EXPECT_EQ(patched::find_patched_version(kStart, std::vector{codes[0]}), nullptr) << "one code of two";
}

TEST_F(PatchedSoundStart, TheGamesWordsLogNothing) {
  frames(5, 4, 2);
  // The id is the counter shifted left by 7 with the voice number below it: 0x10 and voice 3 give
  // 0x803. The counter then moves on to 0x11.
  EXPECT_EQ(start("unpatched", kSound), (0x10u << 7) | 3);
  EXPECT_EQ(count(2), 0u);
  EXPECT_EQ(rt::read32(cpu(), kVidHigh), 0x11u);
}

TEST_F(PatchedSoundStart, AFirstPassLogsItsStarts) {
  patch();
  // Frame 5 is past the latest frame 4, so its starts go into the slot at the ring index itself,
  // 2.
  frames(5, 4, 2);
  EXPECT_EQ(start("first pass", kSound), (0x10u << 7) | 3);
  EXPECT_EQ(count(2), 1u);
  EXPECT_EQ(entry_word(2, 0, 0), kSound);
  EXPECT_EQ(entry_word(2, 0, 1), (0x10u << 7) | 3) << "the instance, once assigned";
  // The two scenes differ from the playback scene in the low byte and in the high byte, so each
  // part of the comparison is tried alone.
  for (const u32 scene : {0x0E000002u, 0x0D000001u}) {
    rt::write32(cpu(), 0x80479D30, scene);
    start("outside the playback scene", kSound);
    EXPECT_EQ(count(2), 1u);
  }
  // The playback scene is put back, so that the sound number is the one reason left for not
  // logging.
  rt::write32(cpu(), 0x80479D30, 0x0E000001);
  start("the sound 540000", 540000);
  EXPECT_EQ(count(2), 1u);
}

TEST_F(PatchedSoundStart, AFrameRunAgainReturnsTheEarlierInstance) {
  patch();
  frames(4, 4, 2);  // the latest frame again: the slot before the ring index
  // The wanted sound comes second, so the search has to go past an entry that does not match.
  previous(1, {{20001, 0x777}, {kSound, 0x1234}});
  EXPECT_EQ(start("logged before", kSound), 0x1234u);
  EXPECT_EQ(rt::read32(cpu(), kFree), voice(3)) << "no voice taken";
  EXPECT_EQ(rt::read32(cpu(), kVidHigh), 0x10u);
  EXPECT_EQ(rt::read32(cpu(), kPlaying), 0u);
  // The returned instance is also entered in the current half of the slot, though no sound was
  // started for it.
  EXPECT_EQ(count(1), 1u);
  EXPECT_EQ(entry_word(1, 0, 1), 0x1234u) << "logged again";
  // A sound that the earlier pass did not log starts in the usual way. Its id is still 0x803,
  // because the start before it used up neither a voice nor a counter value.
  EXPECT_EQ(start("not logged before", 30002), (0x10u << 7) | 3);
  EXPECT_EQ(count(1), 2u);
  EXPECT_EQ(entry_word(1, 1, 1), (0x10u << 7) | 3);
}

TEST_F(PatchedSoundStart, AFrameBehindTakesASlotRoundTheRing) {
  patch();
  // The latest frame lies one slot before the ring index and this one two: 0 - 2 wraps round seven
  // slots to 5.
  frames(3, 4, 0);  // one behind with the ring index 0: slot 5
  previous(5, {{kSound, 0x55}});
  EXPECT_EQ(start("one behind", kSound), 0x55u);
  EXPECT_EQ(count(5), 1u);
}

TEST_F(PatchedSoundStart, ASeventeenthStartIsNotLogged) {
  patch();
  frames(5, 4, 1);
  // Sixteen entries fill the half up to its last byte, and a seventeenth would fall on the count
  // of the second half. The sound 40001 marks the last entry: it must stay, while the instance
  // beside it is replaced.
  rt::write8(cpu(), slot(1), 16);
  rt::write32(cpu(), slot(1) + 1 + 8 * 15, 40001);
  EXPECT_EQ(start("seventeenth", kSound), (0x10u << 7) | 3);
  EXPECT_EQ(count(1), 16u);
  EXPECT_EQ(entry_word(1, 15, 0), 40001u);
  EXPECT_EQ(entry_word(1, 15, 1), (0x10u << 7) | 3);
}

TEST_F(PatchedSoundStart, AnotherWordAtASiteStops) {
  cpu().regs.lr = testing::kReturnAddress;
  cpu().regs.gpr[3] = kSound;
  cpu().regs.gpr[6] = 2;
  cpu().regs.gpr[7] = 3;
  rt::write32(cpu(), kTrackSite, 0);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { patched_fixture::row("TUL_AudioSFXStartParam").host(cpu()); }),
            "TUL_AudioSFXStartParam: unknown word 0x00000000 at 0x8038d0b0");
  // The first site gets its own word back, so that the run passes it and reaches the second, where
  // the next unknown word must stop it.
  rt::write32(cpu(), kTrackSite, 0x2C1A0000);
  rt::write32(cpu(), kCounterSite, 0x900DC0E9);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { patched_fixture::row("TUL_AudioSFXStartParam").host(cpu()); }),
            "TUL_AudioSFXStartParam: unknown word 0x900dc0e9 at 0x8038d224");
}

}  // namespace
}  // namespace korv::game::patched_sound_start
