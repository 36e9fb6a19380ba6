// The fighter voice starter under the playback codes, in lockstep with its
// guest code: its paths with the sites' own words, and under both codes the
// frame sound log deciding whether a voice started again is let through
// without the remap and the silencing calls.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

// Runs the fighter's voice starter in lockstep with its guest code, along a plain path and along
// the one for fighters limited to some kinds. The fixture stands in for the calls that remap,
// silence, stop and start a sound, and each leaves a trace in a register or in the fighter. A test
// chooses the words at both sites with patch, sets up the fighter, makes the call and reads the
// handle back. Under the codes the scene and the sound log must be written before the call, since
// they decide whether the voice is let through.
const korv::testing::GuestCode& guest_code_patched_voice_start();

namespace korv::game::patched_voice_start {
namespace {

using korv::testing::fatal_text_of;

constexpr u32 kEntry = 0x800881D8;
constexpr u32 kSite0 = 0x80088224, kSite1 = 0x800882B0;
constexpr u32 kFighter = 0x80481000;
constexpr u32 kBuffer = 0x80490001;  // the log's fields stand at odd addresses
// One block lies above the sites in memory and the other below them, so the two sites reach their
// code in opposite directions.
constexpr u32 kCode0 = 0x80700000, kCode1 = 0x80004000;
constexpr u32 kRemap = 0x100;

// The remap adds kRemap; silencing stores -1 as the handle; a start answers
// a handle made of its arguments.
void remap(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] + kRemap; }
void silence(rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x2144, 0xFFFFFFFF); }
// Counts its calls in the byte at +0x2150, which is cleared before each call: 1 means one stop,
// and 0 means that the silencing part was passed over.
void stop_second(rt::Cpu& c) { rt::write8(c, c.regs.gpr[3] + 0x2150, u8(rt::read8(c, c.regs.gpr[3] + 0x2150) + 1)); }
// Packs the arguments into one word: 20 bits of the id, 6 of the channel and 3 of each of the
// other two. Id 0x1334 on channel 34 with 0x105 and 0x2FE becomes 0x013348AE, so comparing the
// handle covers four arguments at once.
void start(rt::Cpu& c) {
  auto& r = c.regs.gpr;
  r[3] = (r[3] & 0xFFFFF) << 12 | (r[6] & 0x3F) << 6 | (r[4] & 7) << 3 | (r[5] & 7);
}
// Must pack the same way as start, or the expected handles are wrong. The channel is not masked
// here, so it has to stay below 64.
u32 handle(u32 id, u32 channel, u32 a, u32 b) { return (id & 0xFFFFF) << 12 | channel << 6 | (a & 7) << 3 | (b & 7); }

struct PatchedVoiceStart : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& cpu() { return bench.cpu(); }

  PatchedVoiceStart() {
    bench.load(guest_code_patched_voice_start());
    bench.register_port(0x80087D0C, remap, rt::return_kind::r3);
    bench.register_port(0x80088770, silence, rt::return_kind::none);
    bench.register_port(0x800887CC, stop_second, rt::return_kind::none);
    bench.register_port(0x80023870, start, rt::return_kind::r3);
    const patched::PatchedFunction& row = patched_fixture::row("ft_800881D8");
    bench.register_port(row.guest_address, row.host, rt::return_kind::r3_r4_f1);
    rt::write32(cpu(), 0x804D6660, kBuffer);
    rt::write8(cpu(), kFighter + 0xC, 2);
  }

  void patch(bool patched) {
    if (!patched) {
      rt::write32(cpu(), kSite0, 0x387F0000);
      rt::write32(cpu(), kSite1, 0x387F0000);
      return;
    }
    const patched::PatchedFunction& row = patched_fixture::row("ft_800881D8");
    const auto& code = guest_code_patched_voice_start();
    patched_fixture::place_code(cpu(), kSite0, patched_fixture::site_code(code, "no_destroy_voice", row, 0), kCode0);
    patched_fixture::place_code(cpu(), kSite1, patched_fixture::site_code(code, "no_destroy_voice2", row, 1), kCode1);
  }
  void scene(u8 mode, u8 minor) {
    rt::write8(cpu(), 0x80479D30, mode);
    rt::write8(cpu(), 0x80479D33, minor);
  }
  // The log: frame counter, highest frame recorded, ring index, and the
  // earlier pass's list of slot `slot`.
  void log(u32 frame, u32 highest, u8 ring, i32 slot, const std::vector<u32>& ids) {
    rt::write32(cpu(), 0x80479D60, frame);
    // Written one byte at a time with the high byte first, as the guest orders a word.
    for (u32 i = 0; i < 4; ++i) rt::write8(cpu(), kBuffer + 0x72B + i, u8(highest >> (24 - 8 * i)));
    rt::write8(cpu(), kBuffer + 0x1C, ring);
    // A slot takes 0x102 bytes, which is twice 0x81, and the list used here is in its second half.
    // A list is a count byte and entries of 8 bytes, so 16 entries fill it. Seven slots reach from
    // +0x1D to +0x72B, where the highest frame stands, so slot 7 would overwrite it. A negative
    // slot wraps in u32 and gives an address below the buffer, as one case needs.
    const u32 list = kBuffer + 0x1D + u32(slot * 0x102) + 0x81;
    rt::write8(cpu(), list, u8(ids.size()));
    u32 i = 0;
    for (const u32 id : ids) {
      rt::write32(cpu(), list + 1 + 8 * i, id);
      // The word after the id equals none of the ids in use, so a search that compared the wrong
      // word would find nothing.
      rt::write32(cpu(), list + 5 + 8 * i, 0x77770000 + i);
      ++i;
    }
  }
  u32 call(const char* what, u32 id, u32 a, u32 b) {
    // A handle that still reads 0x12345678 after the call was neither started nor silenced. The
    // register values are markers too: r20, r28 and r31 must survive a call under the PowerPC
    // convention.
    rt::write32(cpu(), kFighter + 0x2144, 0x12345678);
    rt::write8(cpu(), kFighter + 0x2150, 0);
    cpu().regs.gpr[20] = 0x20202020;
    cpu().regs.gpr[28] = 0x28282828;
    cpu().regs.gpr[31] = 0x31313131;
    return testing::expect_clean_check(bench, checked, what, kEntry, {kFighter, id, a, b});
  }
  u32 handle_word() { return rt::read32(cpu(), kFighter + 0x2144); }
};

TEST_F(PatchedVoiceStart, TheUnpatchedPaths) {
  struct Case {
    const char* what;
    u8 only_kinds;  // bit 0x02 of +0x2225
    u32 kind, id, flags_221f, handle;
  };
  // With bit 0x02 set, kinds 13 and 24 get through but 3 and 30 do not, so being above 13 is not
  // enough. Id 540000 leaves the handle alone on both paths. Id 540001 ends with -1 in it, even
  // for a kind that is let through.
  const Case cases[] = {
      {"a voice", 0x00, 3, 0x1234, 0x00, handle(0x1234 + kRemap, 34, 0x105, 0x2FE)},
      {"the second fighter's channel", 0x00, 3, 0x1234, 0x08, handle(0x1234 + kRemap, 35, 0x105, 0x2FE)},
      {"no sound", 0x00, 3, 540000, 0x00, 0x12345678},
      {"the silence", 0x00, 3, 540001, 0x00, 0xFFFFFFFF},
      {"only some kinds: another", 0x02, 3, 0x1234, 0x00, 0x12345678},
      {"only some kinds: a greater one", 0x02, 30, 0x1234, 0x00, 0x12345678},
      {"only some kinds: kind 24", 0x02, 24, 0x1234, 0x08, handle(0x1234 + kRemap, 35, 0x105, 0x2FE)},
      {"only some kinds: kind 13", 0x02, 13, 0x1234, 0x00, handle(0x1234 + kRemap, 34, 0x105, 0x2FE)},
      {"only some kinds: the silence", 0x02, 13, 540001, 0x00, 0xFFFFFFFF},
      {"only some kinds: no sound", 0x02, 24, 540000, 0x00, 0x12345678},
  };
  patch(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The extra 0x40 here and the extra 0x01 at +0x221F must not change the path or the channel.
    rt::write8(cpu(), kFighter + 0x2225, c.only_kinds | 0x40);
    rt::write32(cpu(), kFighter + 4, c.kind);
    rt::write8(cpu(), kFighter + 0x221F, c.flags_221f | 0x01);
    call(c.what, c.id, 0x105, 0x2FE);
    EXPECT_EQ(handle_word(), c.handle);
    EXPECT_EQ(cpu().regs.gpr[28], 0x28282828u);
    EXPECT_EQ(cpu().regs.gpr[31], 0x31313131u);
  }
}

TEST_F(PatchedVoiceStart, ARepeatedFrameKeepsTheVoiceWhoseSoundItStartedBefore) {
  struct Case {
    const char* what;
    u8 mode, minor;
    u32 frame, highest;
    u8 ring;
    i32 slot;  // the slot the log's list is written to
    std::vector<u32> ids;
    bool kept;  // started with the caller's id, without remap or silencing
  };
  // The slot searched is ring - (highest - frame) - 1, with 7 added once if that is negative.
  // Frame 18 of 20 with ring 5 gives 5 - 2 - 1 = 2. Frame 15 with ring 1 gives -5, and so slot 2.
  // Frame 5 with ring 1 gives -15, and one wrap leaves -8, which lies before the buffer and is
  // still read.
  const Case cases[] = {
      {"another scene", 0x0E, 2, 10, 20, 3, 3, {0x1234}, false},
      {"another mode", 0x02, 1, 10, 20, 3, 3, {0x1234}, false},
      {"a new frame", 0x0E, 1, 21, 20, 3, 3, {0x1234}, false},
      {"the highest frame, found", 0x0E, 1, 20, 20, 3, 2, {0x1234}, true},
      {"an earlier frame, found last", 0x0E, 1, 18, 20, 5, 2, {0x9, 0x8, 0x1234}, true},
      {"an earlier frame, not found", 0x0E, 1, 18, 20, 5, 2, {0x9, 0x8}, false},
      {"an earlier frame, an empty list", 0x0E, 1, 18, 20, 5, 2, {}, false},
      {"the ring wraps once", 0x0E, 1, 15, 20, 1, 1 - 6 + 7, {0x1234}, true},
      {"past the ring: before it", 0x0E, 1, 5, 20, 1, 1 - 16 + 7, {0x1234}, true},
  };
  patch(true);
  // Kind 24 is let through in both rounds, so bit 0x02 alone decides which of the two sites is
  // run.
  for (const bool second : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(second ? "the second path" : "the first path");
      rt::write8(cpu(), kFighter + 0x2225, second ? 0x02 : 0x00);
      rt::write32(cpu(), kFighter + 4, 24);
      rt::write8(cpu(), kFighter + 0x221F, 0x08);
      scene(c.mode, c.minor);
      // Empties the lists of slots -9 to 6, so that an id left by the previous case cannot be
      // found. The range takes in the seven slots of the ring and slot -8 of the last case.
      for (i32 s = -9; s < 7; ++s) log(c.frame, c.highest, c.ring, s, {});
      log(c.frame, c.highest, c.ring, c.slot, c.ids);
      call(c.what, 0x1234, 0x105, 0x2FE);
      EXPECT_EQ(handle_word(), handle(c.kept ? 0x1234 : 0x1234 + kRemap, 35, 0x105, 0x2FE));
      EXPECT_EQ(rt::read8(cpu(), kFighter + 0x2150), c.kept ? 0u : 1u);
      EXPECT_EQ(cpu().regs.gpr[20], 0x20202020u);
      EXPECT_EQ(cpu().regs.gpr[28], 0x28282828u);
      EXPECT_EQ(cpu().regs.gpr[31], 0x31313131u);
      if (c.kept) {
        // Both addresses are 0x20 bytes, or eight instructions, past their site. The count
        // register is left holding the place where a kept voice goes on, beyond the remap and the
        // silencing calls.
        EXPECT_EQ(cpu().regs.ctr, second ? 0x800882D0u : 0x80088244u);
      }
    }
  }
}

TEST_F(PatchedVoiceStart, AnyOtherWordAtASiteStops) {
  const patched::PatchedFunction& row = patched_fixture::row("ft_800881D8");
  for (const u32 site : {kSite0, kSite1}) {
    // Gives both sites the game's word again, so that only the site under test holds an unknown
    // one.
    patch(false);
    rt::write8(cpu(), kFighter + 0x2225, site == kSite1 ? 0x02 : 0x00);
    rt::write32(cpu(), kFighter + 4, 13);
    // The second word is a branch to kCode0 with the link bit set, so it shows that a branch is
    // not accepted on its target alone.
    for (const u32 word : {0x60000000u, patched_fixture::branch(site, kCode0) | 1}) {
      rt::write32(cpu(), site, word);
      // The host function is called directly, without the bench, so its arguments and return
      // address have to be set for each word.
      cpu().regs.gpr[3] = kFighter;
      cpu().regs.gpr[4] = 0x1234;
      cpu().regs.lr = testing::kReturnAddress;
      EXPECT_EQ(fatal_text_of([&] { row.host(cpu()); }),
                fmt::format("ft_800881D8: unknown word 0x{:08x} at 0x{:08x}", word, site));
    }
  }
}

}  // namespace
}  // namespace korv::game::patched_voice_start
