// The wenderly hazard's per-frame process under the recording code, in
// lockstep with its guest code in both floating-point modes: its three
// states with the site's own word, and under the code the stage-info event
// sent when the push direction changes in a recorded scene.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <map>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

// Drives the wenderly process through a bench that runs the port against its guest code, with
// every callee replaced by a small stub. The stubs read their answers from guest memory at
// kAnswers and leave what they were called with at kLog, so a test plants inputs, runs one frame
// and reads the results back. The hazard helper resets the ground, map and log words, and must run
// before each call, because the process changes them in place. The tests differ in what lies at
// kSite: the site's own word, a branch to the placed code, or a word the port must refuse.
const korv::testing::GuestCode& guest_code_patched_wenderly();

namespace korv::game::patched_wenderly {
namespace {

using korv::testing::fatal_text_of;

constexpr u32 kEntry = 0x802113E0, kSite = 0x80211BF8;
constexpr u32 kGObj = 0x80480000, kGround = 0x80481000, kJoint = 0x80482000;
constexpr u32 kMapGObj = 0x80484000, kMap = 0x80485000;
constexpr u32 kParams = 0x80488000;
constexpr u32 kBuffer = 0x80490000, kRecord = 0x80490800;
// Three words read by the stubs: +0 for anim_done, +4 the bits of an f32 for opponents, +8 for
// recorded.
constexpr u32 kAnswers = 0x80494000;  // done, opponents' side, recorded
// Word 0 is the last animation's r5 and word 1 the last sound's r3; words 2 and 3 count calls, and
// words 4 and 5 keep the last descriptor's r3 and f4.
constexpr u32 kLog = 0x80494100;      // animation, sounds, quakes, descriptors
constexpr u32 kCode = 0x80700000;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
void set_f32(rt::Cpu& c, u32 addr, f32 v) { rt::write32(c, addr, bits(v)); }
u32 log_word(rt::Cpu& c, u32 n) { return rt::read32(c, kLog + 4 * n); }
// Adds to whatever the word holds, so a count is right only if the log was zeroed before the call.
void bump(rt::Cpu& c, u32 n) { rt::write32(c, kLog + 4 * n, log_word(c, n) + 1); }

// Gives the highest value of a range instead of a random one, so that 40 yields 39 and the
// expected timers and pauses are fixed numbers.
void randi(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] - 1; }
void start_anim(rt::Cpu& c) { rt::write32(c, kLog, c.regs.gpr[5]); }
void anim_done(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); }
// Only index 1 has a map object; any other index gives null.
void map_gobj(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 1 ? kMapGObj : 0; }
void opponents(rt::Cpu& c) { c.regs.fpr[1] = {std::bit_cast<f32>(rt::read32(c, kAnswers + 4)), 0.0}; }
void sound(rt::Cpu& c) { rt::write32(c, kLog + 4, c.regs.gpr[3]); }
void quake(rt::Cpu& c) { bump(c, 2); }
void descriptor(rt::Cpu& c) {
  bump(c, 3);
  rt::write32(c, kLog + 16, c.regs.gpr[3]);
  rt::write32(c, kLog + 20, std::bit_cast<u32>(f32(c.regs.fpr[4].ps0)));
}
void recorded(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 8); }

struct PatchedWenderly : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& c = bench.cpu();

  PatchedWenderly() {
    bench.load(guest_code_patched_wenderly());
    bench.register_port(0x80380580, randi, rt::return_kind::r3);
    bench.register_port(0x801C8138, start_anim, rt::return_kind::none);
    bench.register_port(0x801C83D0, anim_done, rt::return_kind::r3);
    bench.register_port(0x801C2BA4, map_gobj, rt::return_kind::r3);
    bench.register_port(0x800864A8, opponents, rt::return_kind::f1);
    bench.register_port(0x800237A8, sound, rt::return_kind::none);
    bench.register_port(0x80030E44, quake, rt::return_kind::none);
    bench.register_port(0x80011A50, descriptor, rt::return_kind::none);
    bench.register_port(0x80005604, recorded, rt::return_kind::r3);
    const patched::PatchedFunction& row = patched_fixture::row("grOldWenderly_802113E0");
    bench.register_port(row.guest_address, row.host, rt::return_kind::r3_r4_f1);
    rt::write32(c, kGObj + 0x2C, kGround);
    rt::write32(c, kGObj + 0x28, kJoint);
    rt::write32(c, kMapGObj + 0x2C, kMap);
    rt::write32(c, kGround + 0x14, 3);
    rt::write32(c, 0x804D6A98, kParams);
    rt::write32(c, kParams + 0x08, 40);
    rt::write32(c, kParams + 0x0C, 30);
    for (u32 off = 0x14; off <= 0x28; off += 4) set_f32(c, kParams + off, f32(off) / 4.0f);
    set_f32(c, kParams + 0x2C, 5.9f);
    set_f32(c, kParams + 0x30, 2.2f);
    const u32 cycle[] = {1, 2, 0};
    for (u32 i = 0; i < 3; ++i) rt::write32(c, 0x803E67D8 + 4 * i, cycle[i]);
    // One distinct id per table row and direction, 0x100 * (row + 1) + direction, so the logged id
    // tells which entry was used. Row 1 with direction 1 gives 0x201, which the "facing, no turn"
    // case expects.
    for (u32 t = 0; t < 3; ++t)
      for (u32 d = 0; d < 2; ++d) rt::write32(c, 0x804DB6A0 - 0x6DD8 + 8 * t + 4 * d, 0x100 * (t + 1) + d);
    set_f32(c, 0x804DBA3C, 1.0f);
    set_f32(c, 0x804DBA50, 0.0f);
    set_f32(c, 0x804DBA54, 0.5f);
    // The event buffer is reached through the record: this word points to the record, whose first
    // word points to the buffer.
    rt::write32(c, 0x804D6CEC, kRecord);
    rt::write32(c, kRecord, kBuffer);
  }
  // Sets one frame's starting state. It leaves the halt word and the stubs' answers alone, so the
  // caller has to write those itself.
  void hazard(u32 state, u32 entry, u32 timer, u32 pause, u32 dir) {
    rt::write32(c, kGround + 0xC4, 0);
    rt::write32(c, kGround + 0xC8, state);
    rt::write32(c, kGround + 0xCC, pause);
    rt::write32(c, kGround + 0xD0, timer);
    rt::write32(c, kGround + 0xD4, entry);
    rt::write32(c, kGround + 0xD8, dir);
    // No unhalted frame in the tables leaves 9 here: they store 0 for no push, or direction + 1
    // while pushing. A 9 afterwards thus shows that the word was not touched.
    rt::write32(c, kGround + 0xDC, 9);
    rt::write32(c, kGround + 0xE0, 100);
    for (u32 n = 0; n < 6; ++n) rt::write32(c, kLog + 4 * n, 0);
    for (u32 off = 0xC4; off <= 0xD4; off += 4) rt::write32(c, kMap + off, 0xAAAA);
  }
};

// One frame: the planted state and answers, then what must be found after it. A zero for anim or
// sound means that the call was not made.
struct Case {
  const char* what;
  u32 halt, state, entry, timer, pause, dir, done;
  // Its sign decides the turn in the facing cases: with direction 1, 1.0 keeps the direction and
  // -1.0 turns it to 0.
  f32 side;
  // expected
  u32 state_after, timer_after, pause_after, dir_after, push_after, anim, sound, quakes, descriptors;
};

TEST_F(PatchedWenderly, TheHazardsStates) {
  // The push cases sit on the edges of its timing, judged by the timer after its increment: 44
  // becomes 45 and plays the sound without a push, 318 becomes 319 and still pushes, 319 becomes
  // 320 and no longer does. When the animation is done, the timer stays as it was.
  const Case cases[] = {
      {"halted", 1, 0, 1, 5, 0, 1, 1, 1.0f, 0, 5, 0, 1, 9, 0, 0, 0, 0},
      {"another state", 0, 5, 0, 5, 0, 1, 1, 1.0f, 5, 5, 0, 1, 0, 0, 0, 0, 0},
      {"idle entry, not done", 0, 0, 1, 0, 0, 1, 0, 1.0f, 0, 38, 4, 1, 0, 0x101, 0, 0, 0},
      {"idle, done, paused", 0, 0, 0, 5, 3, 1, 1, 1.0f, 0, 4, 2, 1, 0, 0, 0, 0, 0},
      {"idle, done, the pause out", 0, 0, 0, 5, 1, 0, 1, 1.0f, 0, 4, 4, 0, 0, 0x100, 0, 0, 0},
      {"idle, done, the timer out", 0, 0, 0, 1, 3, 1, 1, 1.0f, 2, 0, 3, 1, 0, 0, 0, 0, 0},
      {"facing, no turn", 0, 1, 1, 7, 7, 1, 0, 1.0f, 2, 0, 0, 1, 0, 0x201, 0, 0, 0},
      {"facing, a turn", 0, 1, 1, 7, 7, 1, 0, -1.0f, 1, 0, 0, 0, 0, 0x300, 0, 0, 0},
      {"facing, the turn done", 0, 1, 0, 0, 0, 0, 1, -1.0f, 2, 0, 0, 0, 0, 0, 0, 0, 0},
      {"push entry", 0, 2, 1, 9, 9, 0, 0, 1.0f, 2, 1, 0, 0, 0, 0x200, 0, 0, 0},
      {"push, the sound", 0, 2, 0, 44, 0, 1, 0, 1.0f, 2, 45, 0, 1, 0, 0, 470001, 0, 0},
      {"push, a descriptor", 0, 2, 0, 49, 0, 0, 0, 1.0f, 2, 50, 0, 0, 1, 0, 0, 1, 1},
      {"push, the last frame", 0, 2, 0, 318, 0, 1, 0, 1.0f, 2, 319, 0, 1, 2, 0, 0, 1, 0},
      {"push, over", 0, 2, 0, 319, 0, 1, 0, 1.0f, 2, 320, 0, 1, 0, 0, 0, 0, 0},
      {"push done", 0, 2, 0, 100, 0, 1, 1, 1.0f, 2, 100, 0, 1, 0, 0, 0, 0, 0},
  };
  rt::write32(c, kSite, 0xBB4100E8);
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    hazard(k.state, k.entry, k.timer, k.pause, k.dir);
    rt::write32(c, 0x804D6A9C, k.halt);
    rt::write32(c, kAnswers, k.done);
    rt::write32(c, kAnswers + 4, bits(k.side));
    // Markers in two registers that a callee must preserve; they are compared after the call to
    // show that the process restored them.
    c.regs.gpr[26] = 0x26262626;
    c.regs.gpr[31] = 0x31313131;
    testing::expect_clean_check(bench, checked, k.what, kEntry, {kGObj});
    // This counter advances on every frame that is not halted, even in a state the process does
    // not handle.
    EXPECT_EQ(rt::read32(c, kGround + 0xE0), k.halt ? 100u : 101u);
    EXPECT_EQ(rt::read32(c, kGround + 0xC8), k.state_after);
    EXPECT_EQ(rt::read32(c, kGround + 0xD0), k.timer_after);
    EXPECT_EQ(rt::read32(c, kGround + 0xCC), k.pause_after);
    EXPECT_EQ(rt::read32(c, kGround + 0xD8), k.dir_after);
    EXPECT_EQ(rt::read32(c, kGround + 0xDC), k.push_after);
    EXPECT_EQ(log_word(c, 0), k.anim);
    EXPECT_EQ(log_word(c, 1), k.sound);
    EXPECT_EQ(log_word(c, 2), k.quakes);
    EXPECT_EQ(log_word(c, 3), k.descriptors);
    EXPECT_EQ(c.regs.gpr[26], 0x26262626u);
    EXPECT_EQ(c.regs.gpr[31], 0x31313131u);
  });
}

// Each row plants the last sent direction itself, so no row depends on the event of the one
// before.
TEST_F(PatchedWenderly, ThePushDirectionReportedOnChange) {
  const std::vector<u32> code = patched_fixture::site_code(guest_code_patched_wenderly(), "send_wenderly_info",
                                                           patched_fixture::row("grOldWenderly_802113E0"), 0);
  // Must come before the loop, which overwrites a data word inside the placed code.
  patched_fixture::place_code(c, kSite, code, kCode);
  bench.add_inline_code(kCode, kCode + 4 * 36);
  rt::write32(c, 0x804D6A9C, 0);
  // The push of direction 1 over its frames, in a recorded scene, one call
  // each: the event at the first pushed frame and at the first after.
  struct Frame {
    const char* what;
    // timer is the value before the frame's increment, so 45 is the first that pushes, as 46.
    // last_sent is the direction the code remembers from its previous event.
    u32 recorded, frame_index, timer, halt, last_sent;
    u32 events;  // in the buffer after the call
    u8 value;
  };
  // On frame -123 the remembered direction does not count: a leftover 2 with no push sends
  // nothing, while the kept 9 is sent. On later frames an event needs a difference, so 9 against 9
  // stays silent.
  const Frame frames[] = {
      {"the first frame of the match", 1, u32(-123), 10, 0, 2, 0, 0},
      {"before the push", 1, 20, 40, 0, 0, 0, 0},
      {"the first pushed frame", 1, 21, 45, 0, 0, 1, 2},
      {"pushing", 1, 22, 46, 0, 2, 0, 0},
      {"a scene not recorded", 0, 23, 400, 0, 2, 0, 0},
      {"after the push", 1, 24, 400, 0, 2, 1, 0},
      {"halted: the direction kept", 1, 25, 46, 1, 9, 0, 0},
      {"halted on the first frame", 1, u32(-123), 46, 1, 2, 1, 9},
  };
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.what);
    hazard(2, 0, f.timer, 0, 1);
    rt::write32(c, 0x804D6A9C, f.halt);
    // The animation must not be done, or the push would end and the timer would stop.
    rt::write32(c, kAnswers, 0);
    rt::write32(c, kAnswers + 8, f.recorded);
    rt::write32(c, 0x804D6CF4, f.frame_index);
    rt::write32(c, 0x804D6CF0, 0);
    // The code keeps its last sent direction in its own third word, so the loop plants it there
    // after the code has been placed.
    rt::write32(c, kCode + 8, f.last_sent);
    // A filler that differs from the event's first byte, so that an untouched buffer can be told
    // from a written one.
    rt::write8(c, kBuffer, 0xEE);
    testing::expect_clean_check(bench, checked, f.what, kEntry, {kGObj});
    // The write offset grows by the size of an event: one command byte, four of frame index and
    // one of direction, six in all.
    EXPECT_EQ(rt::read32(c, 0x804D6CF0), 6 * f.events);
    if (f.events) {
      EXPECT_EQ(rt::read8(c, kBuffer), 0x40u);
      EXPECT_EQ(rt::read32(c, kBuffer + 1), f.frame_index);
      EXPECT_EQ(rt::read8(c, kBuffer + 5), f.value);
    } else {
      EXPECT_EQ(rt::read8(c, kBuffer), 0xEEu);
    }
  }
}

TEST_F(PatchedWenderly, AnyOtherWordAtTheSiteStops) {
  const patched::PatchedFunction& row = patched_fixture::row("grOldWenderly_802113E0");
  // State 5 is none of the three handled states, so the process has no hazard work to do besides
  // its counter.
  hazard(5, 0, 0, 0, 0);
  // Both are near misses: the own word with its lowest bit changed, and the branch to the code
  // with its link bit set.
  for (const u32 word : {0xBB4100E9u, patched_fixture::branch(kSite, kCode) | 1}) {
    rt::write32(c, kSite, word);
    c.regs.gpr[3] = kGObj;
    // The host function is called directly here, so the test sets the argument and return address,
    // again for each word.
    c.regs.lr = testing::kReturnAddress;
    EXPECT_EQ(fatal_text_of([&] { row.host(c); }),
              fmt::format("grOldWenderly_802113E0: unknown word 0x{:08x} at 0x80211bf8", word));
  }
}

}  // namespace
}  // namespace korv::game::patched_wenderly
