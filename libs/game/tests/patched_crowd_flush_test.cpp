// The crowd-sound frame process under Recording/FlushFrameBuffer, in lockstep
// with its guest code: with the game's word at 0x803219EC it only counts and
// updates; with the code a recorded frame with events is closed by its
// frame-end event (the bound frame the smaller one in the scene 0x208) and
// sent to the device in one transfer, and the buffer is emptied.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"

// Drives the frame process with a stubbed device: should_record answers with g_record, and
// transfer copies the bytes it is given into g_sent. The fixture builds the chain of pointers that
// leads to the event buffer and to the block holding the bound. The tests set the buffer length,
// frame index and scene in guest memory, run the check, and compare the bytes sent and the length
// left behind. Both globals outlive a test, so they are set again before each run.
const korv::testing::GuestCode& guest_code_patched_crowd_flush();

namespace korv::game::patched_crowd_flush {
namespace {

constexpr u32 kProcess = 0x803219AC, kSite = 0x803219EC;
constexpr u32 kCrowd = 0x804A2F08, kRecord = 0x80780000, kBuffer = 0x80781000, kBound = 0x80790000;
constexpr u32 kGObj = 0x80460100;

u32 g_record = 0;
std::vector<std::vector<u8>> g_sent;
void should_record(rt::Cpu& c) { c.regs.gpr[3] = g_record; }
// Takes the address in r3 and the length in r4, and copies at once, since the buffer may be
// refilled before the test looks at the result.
void transfer(rt::Cpu& c) {
  std::vector<u8> bytes;
  for (u32 i = 0; i < c.regs.gpr[4]; ++i) bytes.push_back(rt::read8(c, c.regs.gpr[3] + i));
  g_sent.push_back(bytes);
}
void update(rt::Cpu&) {}

struct PatchedCrowdFlush : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& cpu() { return bench.cpu(); }
  u32 code() { return guest_code_patched_crowd_flush().symbol("flush_frame_buffer"); }
  PatchedCrowdFlush() {
    bench.load(guest_code_patched_crowd_flush());
    bench.register_port(0x80005604, should_record, rt::return_kind::r3);
    bench.register_port(0x800055F0, transfer, rt::return_kind::none);
    bench.register_port(0x80321A00, update, rt::return_kind::none);
    bench.register_port(0x80321AF4, update, rt::return_kind::none);
    const patched::PatchedFunction& row = patched_fixture::row("fn_803219AC");
    bench.register_port(row.guest_address, row.host, rt::return_kind::none);
    bench.add_inline_code(code(), code() + 4 * 58);
    rt::write32(cpu(), 0x804D7050, kCrowd);
    // The buffer is reached in two steps: this global points to kRecord, whose first word points
    // to the bytes. The length is kept apart, at 0x804D6CF0.
    rt::write32(cpu(), 0x804D6CEC, kRecord);
    rt::write32(cpu(), kRecord, kBuffer);
    rt::write32(cpu(), 0x804D6CBC, kBound);
  }
};

TEST_F(PatchedCrowdFlush, TheRowIsItsCode) {
  const std::vector<u32> words =
      patched_fixture::code_words(guest_code_patched_crowd_flush(), "flush_frame_buffer", 58);
  EXPECT_EQ(patched::find_patched_version(kProcess, std::vector{patched_fixture::insert_code(kSite, words)}),
            &patched_fixture::row("fn_803219AC"));
}

TEST_F(PatchedCrowdFlush, TheGamesWordOnlyCounts) {
  // The counter stops at 0x10000: 5 becomes 6, 0xFFFF becomes 0x10000, and 0x10000 stays as it is.
  for (const u32 n : {5u, 0xFFFFu, 0x10000u}) {
    rt::write32(cpu(), kCrowd + 4, n);
    // Seven bytes pending in a recorded scene is what the code would send, so an unchanged length
    // and no transfer show that the game's word does neither.
    rt::write32(cpu(), 0x804D6CF0, 7);
    g_record = 1;
    g_sent.clear();
    testing::expect_clean_check(bench, checked, "unpatched", kProcess, {kGObj});
    EXPECT_EQ(rt::read32(cpu(), kCrowd + 4), n < 0x10000 ? n + 1 : n);
    EXPECT_TRUE(g_sent.empty());
    EXPECT_EQ(rt::read32(cpu(), 0x804D6CF0), 7u);
  }
}

TEST_F(PatchedCrowdFlush, ARecordedFrameIsClosedAndSent) {
  patched_fixture::place_insert(cpu(), kSite, code(), 58);
  struct Case {
    const char* what;
    u32 record, length, scene, flags, bound_words[2];
    std::vector<u8> sent;  // the frame-end event behind the events
  };
  // Frame index 0x40; in the scene 0x208 the bound is (word +0xAC9) - 0x7B - (word +0xAD6).
  const Case cases[] = {
      {"not a recorded scene", 0, 3, 0x010E0000, 0, {0, 0}, {}},
      {"no events", 1, 0, 0x010E0000, 0, {0, 0}, {}},
      {"a frame", 1, 3, 0x010E0000, 0, {0, 0}, {0x3C, 0, 0, 0, 0x40, 0, 0, 0, 0x40}},
      {"the scene 0x208, a lower bound",
       1,
       3,
       0x08000002,
       0,
       {0x7B + 0x30, 0x10},
       {0x3C, 0, 0, 0, 0x40, 0, 0, 0, 0x20}},
      {"the scene 0x208, a higher bound",
       1,
       3,
       0x08000002,
       0,
       {0x7B + 0x90, 0x10},
       {0x3C, 0, 0, 0, 0x40, 0, 0, 0, 0x40}},
      {"the scene 0x208, a flag set",
       1,
       3,
       0x08000002,
       0x0100,
       {0x7B + 0x30, 0x10},
       {0x3C, 0, 0, 0, 0x40, 0, 0, 0, 0x40}},
      {"the scene 0x208, the other flag",
       1,
       3,
       0x08000002,
       0x0001,
       {0x7B + 0x30, 0x10},
       {0x3C, 0, 0, 0, 0x40, 0, 0, 0, 0x40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_record = c.record;
    g_sent.clear();
    // Refilled for each case so that the byte just behind the events has a known value; the
    // frame-end event is written there.
    for (u32 i = 0; i < 16; ++i) rt::write8(cpu(), kBuffer + i, u8(0xA0 + i));
    rt::write32(cpu(), 0x804D6CF0, c.length);
    rt::write32(cpu(), 0x804D6CF4, 0x40);
    // The scene 0x208 is the first byte, 8, joined with the last byte, 2, of this word.
    rt::write32(cpu(), 0x80479D30, c.scene);
    // One halfword covers two flag bytes: 0x0100 sets the one at +0xF and 0x0001 the one at +0x10.
    // This address and the two below are odd, so the accesses are unaligned.
    rt::write16(cpu(), kBound + 0xF, u16(c.flags));
    rt::write32(cpu(), kBound + 0xAC9, c.bound_words[0]);
    rt::write32(cpu(), kBound + 0xAD6, c.bound_words[1]);
    testing::expect_clean_check(bench, checked, c.what, kProcess, {kGObj});
    // Without a transfer the length must survive, and the byte where the event would start must
    // keep its fill: 0xA3 for length 3, 0xA0 for length 0.
    if (c.sent.empty()) {
      EXPECT_TRUE(g_sent.empty());
      EXPECT_EQ(rt::read32(cpu(), 0x804D6CF0), c.length);
      EXPECT_EQ(rt::read8(cpu(), kBuffer + c.length), 0xA0 + c.length) << "nothing written";
      continue;
    }
    // The vector is host memory, so it collects the transfers of both the guest code and the host.
    // The size has to be asserted before g_sent[1] is read.
    ASSERT_EQ(g_sent.size(), 2u) << "one transfer on each side of the check";
    // The three event bytes from the fill come first and the nine of the frame-end event follow,
    // twelve in a single transfer.
    std::vector<u8> expected = {0xA0, 0xA1, 0xA2};
    expected.insert(expected.end(), c.sent.begin(), c.sent.end());
    EXPECT_EQ(g_sent[1], expected);
    EXPECT_EQ(rt::read32(cpu(), 0x804D6CF0), 0u);
  }
}

}  // namespace
}  // namespace korv::game::patched_crowd_flush
