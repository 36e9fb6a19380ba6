// The glyph-variant pop-up's input in lockstep with guest code written from
// its steps: A before B before the directions, each of the pop-up's freeing,
// sound and redraw calls from its own site, the set flipped after an odd
// cell off keys 48 and 49 (the whole cursor halfword compared), and the cell
// moves by signed halves of the cell count, wrapping in their row.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "lockstep_logged_stand_in.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_mn_name_entry_popup_input_lockstep();

namespace korv::game::mn_name_entry_popup_input_lockstep {
namespace {

using testing::logged_stand_in;

constexpr u32 kPopupInput = 0x8023C290;
constexpr u32 kGObj = 0x80940000, kRecord = 0x80950000, kPopup = 0x80589900;
constexpr u32 kMenu = 0x804A04F0;
constexpr u32 kGlyphs = 0x803EDCE4;
constexpr u32 kStrings = 0x80960000;
constexpr u32 kMaskWord = 0x80970000;
constexpr u8 kEnd = 0xA5;

// Records the call first, because the argument in r3 is gone once the answer is put there. The
// answer comes from guest memory, where the test leaves the case's mask before the run.
void buttons(rt::Cpu& c) {
  logged_stand_in<1, 1, false>(c);
  c.regs.gpr[3] = rt::read32(c, kMaskWord);
}

struct Bench {
  testing::LockstepBench b;
  std::map<u32, u64> checked;
  Bench() {
    b.load(guest_code_mn_name_entry_popup_input_lockstep());
    b.register_unit("vantor/mn/mnnamenew");
    using rt::return_kind::none;
    using rt::return_kind::r3;
    b.register_port(0x80229624, buttons, r3);
    b.register_port(0x80024030, logged_stand_in<2, 1, false>, none);
    b.register_port(0x80390228, logged_stand_in<3, 1, false>, none);
    b.register_port(0x8023C148, logged_stand_in<4, 4, false>, r3);
    b.register_port(0x8023CE4C, logged_stand_in<5, 0, false>, none);
    b.register_port(0x8023B3FC, logged_stand_in<6, 2, false>, r3);
    b.register_port(0x8023B0F8, logged_stand_in<7, 2, false>, none);
    b.register_port(0x8023B314, logged_stand_in<8, 2, false>, none);
    rt::Cpu& c = b.cpu();
    // The routine gets no arguments, so it has to find its data from here: this word gives kGObj,
    // kGObj + 0x2C the record, and record + 0x54 the pop-up.
    rt::write32(c, 0x804D6C08, kGObj);
    rt::write32(c, kGObj + 0x2C, kRecord);
    rt::write8(c, 0x804D6C0C, 0x83);
    rt::write8(c, 0x804D4E4C, kEnd);
    rt::write32(c, kRecord + 0x54, kPopup);
    // Key 10 three variants, key 11 one.
    const u32 variant = kStrings, end = kStrings + 0x10;
    rt::write8(c, variant, 0x41);
    rt::write8(c, variant + 1, kEnd);
    rt::write8(c, end, kEnd);
    // A key's row is four words, 16 bytes. Key 10 gets three variants and then the empty string,
    // so its pop-up has six cells: the even ones 0, 2, 4 in one row and the odd ones 1, 3, 5 in
    // the other.
    for (u32 w = 0; w < 4; ++w) {
      rt::write32(c, kGlyphs + 16 * 10 + 4 * w, w < 3 ? variant : end);
      rt::write32(c, kGlyphs + 16 * 11 + 4 * w, w < 1 ? variant : end);
    }
  }
};

struct Case {
  const char* what;
  u32 mask, cursor, cell;
  u32 set = 0, text_cursor = 1, key = 10;
};

// One bit for each button, so a case can hold several at once to show which one is acted on.
constexpr u32 kUp = 0x1, kDown = 0x2, kLeft = 0x4, kRight = 0x8, kB = 0x20, kA = 0x200;

TEST(MnNameEntryPopupInputLockstep, OneFrameOfThePopUp) {
  const Case cases[] = {
      {"A on an even cell keeps the set", kA | kLeft, 10, 4, 1},
      {"A on an odd cell flips set 0 to 1", kA, 12, 3, 0},
      {"A on an odd cell flips set 1 to 0 and the full name jumps to 57", kA, 12, 5, 1, 3},
      {"A on key 48 keeps the set", kA, 48, 1, 0},
      {"A on key 49 keeps the set", kA, 49, 3, 1},
      {"A with the cursor halfword above a byte", kA, 0x130, 1, 0},
      {"A set 2 on an odd cell", kA, 12, 1, 2},
      {"A and B: A wins", kA | kB, 12, 2, 0},
      {"B closes without typing", kB | kRight, 12, 3},
      {"up from an odd cell", kUp, 12, 3},
      {"down from an even cell", kDown, 12, 2},
      {"up before left", kUp | kLeft, 12, 2},
      {"left inside the row", kLeft, 12, 4},
      {"left from the first column wraps", kLeft, 12, 1},
      {"right from the last column wraps", kRight, 12, 5},
      {"right inside the row", kRight, 12, 0},
      {"one variant: left stays", kLeft, 12, 0, 0, 1, 11},
      {"one variant: right stays", kRight, 12, 1, 0, 1, 11},
      {"one variant: up alternates", kUp, 12, 1, 0, 1, 11},
      {"no direction", 0x10, 12, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Bench bench;
    rt::Cpu& c = bench.b.cpu();
    // The whole halfword matters: 0x130 has the low byte 48, yet it is not key 48, so an odd cell
    // still flips the set there.
    rt::write16(c, kMenu + 2, u16(k.cursor));
    rt::write8(c, kMenu + 4, u8(k.cell));
    rt::write32(c, kMenu + 8, 0xDEADBEEF);
    rt::write8(c, kRecord + 0x01, u8(k.key));
    rt::write8(c, kRecord + 0x50, u8(k.set));
    rt::write8(c, kRecord + 0x58, u8(k.text_cursor));
    rt::write32(c, kMaskWord, k.mask);
    testing::expect_clean_check(bench.b, bench.checked, k.what, kPopupInput, {});
  }
}

}  // namespace
}  // namespace korv::game::mn_name_entry_popup_input_lockstep
