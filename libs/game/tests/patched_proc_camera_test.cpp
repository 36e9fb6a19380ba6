// The fighter's camera proc under the recording code, in lockstep with its
// guest code: the common step and the camera callback with the site's own
// word, and under the code the post-frame event appended in a recorded
// scene (field by field, one after another for two fighters).
#include <gtest/gtest.h>

#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

// Builds one fighter in guest memory, answers the proc's calls with small stubs, and runs the proc
// twice per case with either the site's own word or the post-frame code in place. The fixture lays
// out what the cases share; a case then sets the site, the stub answers and the fields it varies,
// and clears the buffer and counters before the runs. Calls are judged by the counters at kLog,
// events by the used byte count and by comparing the buffer with the fighter's memory. The last
// test calls the host function directly with words it must refuse.
const korv::testing::GuestCode& guest_code_patched_proc_camera();

namespace korv::game::patched_proc_camera {
namespace {

using korv::testing::fatal_text_of;

constexpr u32 kEntry = 0x8006D9EC, kSite = 0x8006DA34;
constexpr u32 kGObj = 0x80480000, kFighter = 0x80481000;
constexpr u32 kBuffer = 0x80490000, kSendRecord = 0x80490800;
constexpr u32 kAnswers = 0x80494000, kLog = 0x80494100;
constexpr u32 kCallback = 0x80350000;
constexpr u32 kCode = 0x80700000;

template <u32 N>
void counts(rt::Cpu& c) {
  rt::write32(c, kLog + 4 * N, rt::read32(c, kLog + 4 * N) + 1);
}
void recorded(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); }
// The event must keep the low byte of 0x101, which is 1. An argument other than the fighter gives
// 0xBAD, whose low byte 0xAD fails the check.
void follower(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == kFighter ? 0x101 : 0xBAD; }
// The answer depends on the argument, so the right slot has to be passed: slot 3 gives 0x203, and
// the event holds 0x03.
void stocks(rt::Cpu& c) { c.regs.gpr[3] = 0x200 + c.regs.gpr[3]; }

struct PatchedProcCamera : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  // Bound from bench, so bench must stay declared above it: members are initialised in declaration
  // order.
  rt::Cpu& c = bench.cpu();

  PatchedProcCamera() {
    bench.load(guest_code_patched_proc_camera());
    bench.register_port(0x8008021C, counts<0>, rt::return_kind::none);
    bench.register_port(kCallback, counts<1>, rt::return_kind::none);
    bench.register_port(0x80005604, recorded, rt::return_kind::r3);
    bench.register_port(0x800055F8, follower, rt::return_kind::r3);
    bench.register_port(0x80033BD8, stocks, rt::return_kind::r3);
    const patched::PatchedFunction& row = patched_fixture::row("Fighter_procCamera");
    bench.register_port(row.guest_address, row.host, rt::return_kind::r3_r4_f1);
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, 0x804D6CEC, kSendRecord);
    // The buffer is reached in two steps: 0x804D6CEC holds the send record's address, and the
    // record's first word holds the buffer's.
    rt::write32(c, kSendRecord, kBuffer);
    rt::write32(c, 0x804D6CF4, u32(-100));
    // Every field the event takes holds its own offset's pattern.
    for (u32 off = 0; off < 0x2600; off += 4) rt::write32(c, kFighter + off, 0x01000000 * (off & 0xFF) + off);
    // These single writes have to follow the pattern loop, which would overwrite them.
    rt::write8(c, kFighter + 0x0C, 3);
    rt::write8(c, kFighter + 0x221F, 0x08);
    // With the 3 at +0x1968 below, 2 - 3 is -1, which matches the 0xFF expected at +0x32 of the
    // event.
    rt::write32(c, kFighter + 0x168, 2);
    rt::write8(c, kFighter + 0x1968, 3);
    rt::write8(c, kFighter + 0x25FF, 2);
    rt::write32(c, kFighter + 0x21AC, kCallback);
  }
  void clear() {
    // Two events take 0xAA bytes, so the filler reaches past them and shows a write beyond the
    // second.
    for (u32 i = 0; i < 0x100; i += 4) rt::write32(c, kBuffer + i, 0xEEEEEEEE);
    for (u32 n = 0; n < 2; ++n) rt::write32(c, kLog + 4 * n, 0);
  }
  u32 used() { return rt::read32(c, 0x804D6CF0); }
};

TEST_F(PatchedProcCamera, ThePostFrameEventOfARecordedScene) {
  const std::vector<u32> code = patched_fixture::site_code(guest_code_patched_proc_camera(), "post_frame",
                                                           patched_fixture::row("Fighter_procCamera"), 0);
  struct Case {
    const char* what;
    bool patched;
    u32 recorded;
    u8 skip;
    u32 hurtbox;
    // Counted per run of the proc; a case runs it twice.
    u32 events;
  };
  const Case cases[] = {
      {"unpatched", false, 1, 0, 7, 0},
      {"unpatched, skipped", false, 1, 0x10, 7, 0},
      {"not a recorded scene", true, 0, 0, 7, 0},
      {"skipped in a recorded scene", true, 1, 0x10, 7, 0},
      {"recorded", true, 1, 0, 7, 1},
      {"recorded, the second hurtbox word", true, 1, 0, 0, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    if (k.patched)
      patched_fixture::place_code(c, kSite, code, kCode);
    else
      rt::write32(c, kSite, 0x8001001C);
    clear();
    rt::write32(c, kAnswers, k.recorded);
    rt::write8(c, kFighter + 0x221F, 0x08 | k.skip);
    rt::write32(c, kFighter + 0x1988, k.hurtbox);
    rt::write32(c, 0x804D6CF0, 0);
    c.regs.gpr[20] = 0x20202020;
    c.regs.gpr[31] = 0x31313131;
    // Nothing is reset between the two runs, so the second event has to start at 0x55, where the
    // first ended.
    for (u32 fighter = 0; fighter < 2; ++fighter) testing::expect_clean_check(bench, checked, k.what, kEntry, {kGObj});
    // Bit 0x10 of +0x221F suppresses both the common step and the callback, whether or not the
    // code is in place.
    EXPECT_EQ(rt::read32(c, kLog), k.skip ? 0u : 2u);
    EXPECT_EQ(rt::read32(c, kLog + 4), k.skip ? 0u : 2u);
    EXPECT_EQ(used(), 2 * 0x55 * k.events);
    EXPECT_EQ(c.regs.gpr[20], 0x20202020u);
    EXPECT_EQ(c.regs.gpr[31], 0x31313131u);
    if (!k.events) {
      EXPECT_EQ(rt::read32(c, kBuffer), 0xEEEEEEEEu);
      continue;
    }
    for (const u32 at : {kBuffer, kBuffer + 0x55}) {
      const auto byte = [&](u32 off) { return rt::read8(c, at + off); };
      const auto word = [&](u32 off) { return rt::read32(c, at + off); };
      const auto half = [&](u32 off) { return u32(rt::read16(c, at + off)); };
      EXPECT_EQ(byte(0), 0x38u);
      EXPECT_EQ(word(1), u32(-100));
      EXPECT_EQ(byte(5), 3u);
      EXPECT_EQ(byte(6), 0x01u);
      EXPECT_EQ(byte(7), u8(rt::read32(c, kFighter + 4)));
      EXPECT_EQ(half(8), u16(rt::read32(c, kFighter + 0x10)));
      EXPECT_EQ(word(0x0A), rt::read32(c, kFighter + 0xB0));
      EXPECT_EQ(word(0x16), rt::read32(c, kFighter + 0x1830));
      EXPECT_EQ(byte(0x1F), u8(rt::read16(c, kFighter + 0x2090)));
      EXPECT_EQ(byte(0x21), 0x03u);  // the stocks' low byte
      EXPECT_EQ(byte(0x2A), 0x08u);
      EXPECT_EQ(half(0x30), u16(rt::read32(c, kFighter + 0x83C)));
      EXPECT_EQ(byte(0x32), 0xFFu);
      EXPECT_EQ(byte(0x33), 2u);
      // A nonzero word at +0x1988 wins and gives 7. When it is 0 the byte comes from +0x198C,
      // whose pattern 0x8C00198C ends in 0x8C.
      EXPECT_EQ(byte(0x34), u8(k.hurtbox ? k.hurtbox : rt::read32(c, kFighter + 0x198C)));
      EXPECT_EQ(word(0x4D), rt::read32(c, kFighter + 0x14));
      EXPECT_EQ(half(0x53), u32(rt::read16(c, kFighter + 0x2088)));
    }
    EXPECT_EQ(rt::read8(c, kBuffer + 0xAA), 0xEEu);
  }
}

TEST_F(PatchedProcCamera, AnyOtherWordAtTheSiteStops) {
  const patched::PatchedFunction& row = patched_fixture::row("Fighter_procCamera");
  // The own word with its lowest bit flipped, and the branch to the code with the PowerPC link bit
  // set: near misses that must be refused too.
  for (const u32 word : {0x8001001Du, patched_fixture::branch(kSite, kCode) | 1}) {
    rt::write32(c, kSite, word);
    c.regs.gpr[3] = kGObj;
    c.regs.lr = testing::kReturnAddress;
    EXPECT_EQ(fatal_text_of([&] { row.host(c); }),
              fmt::format("Fighter_procCamera: unknown word 0x{:08x} at 0x8006da34", word));
  }
}

}  // namespace
}  // namespace korv::game::patched_proc_camera
