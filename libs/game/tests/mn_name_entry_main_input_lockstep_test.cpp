// The keyboard's input in lockstep with guest code written from its steps:
// the side keys dispatched through their table into the function, each
// callee called from its own site (thirteen sounds, five redraws, three
// leavings, two label rebuilds and mode-key updates), the frame's name buffer
// handed to the name checks, and the cursor moves through the unit's own
// port, over a table of frames.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "lockstep_logged_stand_in.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_mn_name_entry_main_input_lockstep();

namespace korv::game::mn_name_entry_main_input_lockstep {
namespace {

using testing::logged_stand_in;

constexpr u32 kMainInput = 0x8023C54C;
constexpr u32 kGObj = 0x80940000, kRecord = 0x80950000, kPopup = 0x80589900;
constexpr u32 kText = 0x804A0740;
constexpr u32 kCursor = 0x804A04F2;
constexpr u32 kGlyphs = 0x803EDCE4;
constexpr u32 kStrings = 0x80960000;
constexpr u32 kAnswers = 0x80970000;  // mask, spaces, saved, refused, port, random length
constexpr u8 kEnd = 0xA5;

// The index follows the order listed at kAnswers, and the test's answers array must keep the same
// order: index 4 is the port, 0x103 in every row.
u32 answer(rt::Cpu& c, u32 k) { return rt::read32(c, kAnswers + 4 * k); }

void log_entry(rt::Cpu& c, u32 tag, std::vector<u32> words) {
  const u32 n = rt::read32(c, testing::kStandInLog);
  rt::write32(c, testing::kStandInLog, n + 1);
  const u32 at = testing::kStandInLog + 8 + 32 * n;
  rt::write32(c, at, tag);
  for (u32 k = 0; k < words.size() && k < 7; ++k) rt::write32(c, at + 4 + 4 * k, words[k]);
}
void buttons(rt::Cpu& c) {
  log_entry(c, 1, {c.regs.gpr[3]});
  c.regs.gpr[3] = answer(c, 0);
}
void only_spaces(rt::Cpu& c) {
  log_entry(c, 2, {});
  c.regs.gpr[3] = answer(c, 1);
}
// The name checks see the name built in the caller's frame.
template <u32 Tag, u32 Answer>
void name_check(rt::Cpu& c) {
  // The name's address is logged relative to r1, which gives its place in the frame, followed by
  // its first twelve bytes, the size of four three-byte slots. The template arguments give each of
  // the two checks its own tag and reply.
  const u32 s = c.regs.gpr[3];
  log_entry(c, Tag, {s - c.regs.gpr[1], rt::read32(c, s), rt::read32(c, s + 4), rt::read32(c, s + 8)});
  c.regs.gpr[3] = answer(c, Answer);
}
void pressing_port(rt::Cpu& c) {
  log_entry(c, 5, {});
  c.regs.gpr[3] = answer(c, 4);
}
void popup_setup(rt::Cpu& c) {
  log_entry(c, 6, {c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]});
  c.regs.gpr[3] = kPopup;
}
void pick_auto_name(rt::Cpu& c) {
  log_entry(c, 7, {c.regs.gpr[3]});
  const u32 n = answer(c, 5);
  // Only the first byte of each three-byte slot is written. A length of 2 gives 0x83, 0x83, kEnd,
  // kEnd, and the other bytes keep what the row planted.
  for (u32 k = 0; k < 4; ++k) rt::write8(c, kText + 3 * k, k < n ? u8(0x83) : kEnd);
}

struct Bench {
  testing::LockstepBench b;
  std::map<u32, u64> checked;
  Bench() {
    b.load(guest_code_mn_name_entry_main_input_lockstep());
    b.register_unit("vantor/mn/mnnamenew");
    using rt::return_kind::none;
    using rt::return_kind::r3;
    b.register_port(0x80229624, buttons, r3);
    b.register_port(0x80024030, logged_stand_in<10, 1, false>, none);
    b.register_port(0x8023C290, logged_stand_in<11, 1, false>, none);
    b.register_port(0x8023C148, logged_stand_in<12, 4, false>, r3);
    b.register_port(0x8023CE4C, logged_stand_in<13, 0, false>, none);
    b.register_port(0x8023D3E8, popup_setup, r3);
    b.register_port(0x8023B224, logged_stand_in<14, 1, false>, none);
    b.register_port(0x8023B3FC, logged_stand_in<15, 2, false>, r3);
    b.register_port(0x8023B0F8, logged_stand_in<16, 2, false>, none);
    b.register_port(0x8023BD4C, pick_auto_name, r3);
    b.register_port(0x8023BEE0, only_spaces, r3);
    b.register_port(0x802377A8, name_check<3, 2>, r3);
    b.register_port(0x8023B084, name_check<4, 3>, r3);
    b.register_port(0x80237A04, logged_stand_in<17, 1, false>, none);
    b.register_port(0x802295AC, pressing_port, r3);
    b.register_port(0x8023BFE4, logged_stand_in<18, 2, false>, r3);
    b.register_port(0x8023B314, logged_stand_in<19, 2, false>, none);
    rt::Cpu& c = b.cpu();
    // The record is planted behind this global word, at + 0x2C of the object it names. The test
    // passes a different address as the argument, so a record looked up through the argument would
    // not be this one.
    rt::write32(c, 0x804D6C08, kGObj);
    rt::write32(c, kGObj + 0x2C, kRecord);
    rt::write8(c, 0x804D6C0C, 0x83);
    rt::write8(c, 0x804D4E4C, kEnd);
    for (const auto& [a, v] : std::vector<std::pair<u32, u8>>{{0x804D4CAC, 0x81}, {0x804D4CAD, 0x40}, {0x804D4CAE, kEnd}})
      rt::write8(c, a, v);
    // Side keys 50..57: cancel, modes 0..2, erase, random name, confirm twice.
    const u32 rank[8] = {0, 1, 2, 3, 4, 5, 6, 6};
    // The entries are absolute addresses inside the guest function, so its side-key code must keep
    // its entry points at + 0x800, 0x10 apart. Key 54 has rank 4 and goes to + 0x840; keys 56 and
    // 57 share + 0x860.
    for (u32 k = 0; k < 8; ++k) rt::write32(c, 0x803EE33C + 4 * k, kMainInput + 0x800 + 0x10 * rank[k]);
    // Every key two variants; key 7 three; key 44 the space.
    const u32 variant = kStrings, end = kStrings + 0x10, space = kStrings + 0x20;
    rt::write8(c, variant, 0x41);
    rt::write8(c, variant + 1, kEnd);
    rt::write8(c, end, kEnd);
    for (u32 i = 0; i < 3; ++i) rt::write8(c, space + i, std::vector<u8>{0x81, 0x40, 0x99}[i]);
    for (u32 k = 0; k < 50; ++k)
      for (u32 w = 0; w < 4; ++w) rt::write32(c, kGlyphs + 16 * k + 4 * w, w < 2 ? variant : end);
    rt::write32(c, kGlyphs + 16 * 7 + 8, variant);
    // Only the first pointer of key 44 changes. Its second still leads to a non-empty string, so
    // the row where the space opens no pop-up cannot pass merely because the key lacks variants.
    rt::write32(c, kGlyphs + 16 * 44, space);
  }
};

struct Case {
  const char* what;
  u32 mask, cursor;
  u32 set = 0, text_cursor = 0;
  u32 filled = 0;  // slot k typed when bit k is set
  u32 popup = 0;
  // The saved and refused rows reply 0x100 and 0x80000000. Both are nonzero with a low byte of
  // zero, so a test of that byte alone would take them for a no.
  u32 spaces = 0, saved = 0, refused = 0, random_length = 0;
  u32 last_grid = 3;
};

constexpr u32 kUp = 0x1, kDown = 0x2, kLeft = 0x4, kConfirmBit = 0x10, kB = 0x20, kL = 0x40, kR = 0x80,
              kStart = 0x100, kA = 0x200;

TEST(MnNameEntryMainInputLockstep, EachFrameDoesOneThing) {
  // The rows carry no expected results; their names say what should happen, and the lockstep check
  // does the judging. Several rows press two or more buttons at once to pin down which one wins.
  const Case cases[] = {
      {"an open pop-up takes the frame", kA | kB, 12, 0, 0, 0, kPopup},
      {"X and a high bit do nothing", 0x80000400, 12},
      {"set 2 types at once", kA | kUp, 33, 2, 0},
      {"the fourth character jumps to the confirm key", kA, 33, 2, 3, 0b0111},
      {"the space without a pop-up", kA, 44, 1, 2, 0b0011},
      {"a key with variants opens the pop-up", kA, 7, 0, 1, 0b0001},
      {"cancel", kA, 50, 0, 1, 0b0001},
      {"the active mode key", kA, 51, 0},
      {"another mode key", kA, 52, 0},
      {"mode 2 from set 1", kA, 53, 1},
      {"erase the current slot", kA, 54, 0, 3, 0b1111},
      {"erase the previous slot", kA, 54, 0, 3, 0b0111},
      {"nothing to erase", kA, 54, 0, 0, 0},
      {"a random name of two", kA, 55, 0, 1, 0b0001, 0, 0, 0, 0, 2},
      {"a random name of four", kA, 55, 0, 1, 0b0001, 0, 0, 0, 0, 4},
      {"a random name of none", kA, 55, 0, 1, 0b0001, 0, 0, 0, 0, 0},
      {"confirm with a gap", kA, 56, 0, 3, 0b1011},
      {"only spaces", kA, 57, 0, 1, 0b0001, 0, 1},
      {"a saved name", kA, 57, 0, 1, 0b0001, 0, 0, 0x100},
      {"a refused name", kA, 57, 0, 1, 0b0001, 0, 0, 0, 0x80000000},
      {"an empty first slot", kA, 57, 0, 2, 0b0010},
      {"A above the side keys", kA, 58},
      {"START off the confirm keys", kStart | kL | kB, 40, 0, 1, 0b0001},
      {"START on a confirm key", kStart, 56, 0, 2, 0b0011},
      {"L at set 0 with the cursor above a byte", kL, 0x10C, 0},
      {"R at set 2", kR | kB, 20, 2},
      {"L and R", kL | kR, 20, 1},
      {"B with nothing typed", kB | kUp, 20, 0, 2, 0b0010},
      {"B erases", kB, 20, 0, 1, 0b0001},
      {"up from row 0", kUp, 10},
      {"left into the mode keys", kLeft, 47, 1},
      {"left on a confirm key", kLeft, 56},
      {"down and up", kDown | kUp, 22},
      {"confirm alone", kConfirmBit, 22},
      {"down from the confirm key", kDown, 57, 0, 0, 0, 0, 0, 0, 0, 0, 44},
      {"A and a direction", kA | kLeft, 12, 2, 1, 0b0001},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Bench bench;
    rt::Cpu& c = bench.b.cpu();
    rt::write16(c, kCursor, u16(k.cursor));
    rt::write8(c, kRecord + 0x50, u8(k.set));
    rt::write8(c, kRecord + 0x51, u8(k.last_grid));
    rt::write32(c, kRecord + 0x54, k.popup);
    rt::write8(c, kRecord + 0x58, u8(k.text_cursor));
    // Sits right after the text cursor, so a halfword read there would give 0x019C instead of 1.
    rt::write8(c, kRecord + 0x59, 0x9C);
    for (u32 s = 0; s < 4; ++s) {
      // The first byte alone marks a slot as typed or empty: 0b1011 leaves slot 2 starting with
      // kEnd. The second byte is 0x60 to 0x63 by slot, even in empty ones, so a character taken
      // from the wrong slot can be told apart.
      rt::write8(c, kText + 3 * s, (k.filled >> s) & 1 ? u8(0x82) : kEnd);
      rt::write8(c, kText + 3 * s + 1, u8(0x60 + s));
      rt::write8(c, kText + 3 * s + 2, kEnd);
    }
    const u32 answers[6] = {k.mask, k.spaces, k.saved, k.refused, 0x103, k.random_length};
    for (u32 a = 0; a < 6; ++a) rt::write32(c, kAnswers + 4 * a, answers[a]);
    rt::write32(c, 0x804A04F8, 0xDEADBEEF);
    testing::expect_clean_check(bench.b, bench.checked, k.what, kMainInput, {0x80581234});
  }
}

}  // namespace
}  // namespace korv::game::mn_name_entry_main_input_lockstep
