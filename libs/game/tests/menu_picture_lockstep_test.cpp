// The main menu page object's picture animation in lockstep against guest
// code written from its steps, in both floating-point modes: the range
// chosen (the selected item's, or a locked item's while its saved flag is
// clear), the restart on a move or a frame outside the range (its bounds,
// a NaN), the range stepper it hands the range to, and the hiding while the
// page closes.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_menu_picture_lock();

namespace korv::game::menu_picture_lockstep_test {
namespace {
namespace menu_picture_lockstep {

constexpr u32 kPicture = 0x8022ADD8;
constexpr u32 kPages = 0x803EB6B0, kLocked0 = 0x803EB438, kLocked1 = 0x803EB480;
constexpr u32 kGObj = 0x80D10000, kUd = 0x80D11000, kJ14 = 0x80D12000, kAnim = 0x80D13000,
              kPictures = 0x80D14000, kFlags = 0x80D15000;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The engine's requests and steps on the picture joint's own animation state.
void req_all(rt::Cpu& c) {
  rt::write32(c, rt::read32(c, c.regs.gpr[3] + 0x7C) + 4, bits(f32(c.regs.fpr[1].ps0)));
}
void anim_all(rt::Cpu& c) {
  const u32 a = rt::read32(c, c.regs.gpr[3] + 0x7C) + 4;
  rt::write32(c, a, bits(std::bit_cast<f32>(rt::read32(c, a)) + 1.0f));
}
void set_flags(rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x14, rt::read32(c, c.regs.gpr[3] + 0x14) | c.regs.gpr[4]); }
// The frame search and the range stepper on the same state: the frame, and one step.
void frame_of(rt::Cpu& c) {
  c.regs.fpr[1].ps0 = std::bit_cast<f32>(rt::read32(c, rt::read32(c, c.regs.gpr[3] + 0x7C) + 4));
}
void play_range(rt::Cpu& c) {
  anim_all(c);
  frame_of(c);
}
void flag_ee90(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kFlags); }
void flag_edd4(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kFlags + 4); }

struct PictureBench {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  PictureBench() {
    bench.load(guest_code_menu_picture_lock());
    bench.register_unit("vantor/mn/mnmain");
    bench.register_port(0x8022F298, frame_of, rt::return_kind::f1);
    bench.register_port(0x8022ED6C, play_range, rt::return_kind::f1);
    bench.register_port(0x8036F8BC, req_all, rt::return_kind::none);
    bench.register_port(0x80371D9C, set_flags, rt::return_kind::none);
    bench.register_port(0x8015EE90, flag_ee90, rt::return_kind::r3);
    bench.register_port(0x8015EDD4, flag_edd4, rt::return_kind::r3);
    rt::Cpu& c = cpu();
    rt::write32(c, kGObj + 0x2C, kUd);
    rt::write32(c, kUd + 0x3C, kJ14);
    rt::write32(c, kJ14 + 0x7C, kAnim);
    rt::write32(c, kJ14 + 0x14, 0x00000001);
    for (u32 p = 0; p < 34; ++p) rt::write32(c, kPages + 20 * p, kPictures + 0x100 * p);
    // Item k of page p: start 10k + p, end start + 4.5, looped from start + 1.
    for (u32 p = 0; p < 34; ++p)
      for (u32 k = 0; k < 8; ++k) {
        const u32 r = kPictures + 0x100 * p + 12 * k;
        const f32 start = 10.0f * f32(k) + f32(p);
        rt::write32(c, r, bits(start));
        rt::write32(c, r + 4, bits(start + 4.5f));
        rt::write32(c, r + 8, k == 3 ? 0xBDCCCCCD : bits(start + 1.0f));
      }
    for (const u32 r : {kLocked0, kLocked1}) {
      rt::write32(c, r, bits(200.25f));
      rt::write32(c, r + 4, bits(203.0f));
      rt::write32(c, r + 8, bits(201.0f));
    }
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

struct PictureLockstep : ::testing::TestWithParam<u8> {
  PictureLockstep() { ppc::set_fp_mode(GetParam()); }
  ~PictureLockstep() override { ppc::set_fp_mode(0); }
};

TEST_P(PictureLockstep, RangeChoiceRestartAndHiding) {
  const u32 nan = 0x7FC00000;
  struct Case {
    u8 state, page, cursor;
    u32 moved;
    u32 frame;
    u32 ee90, edd4;
    bool no_pictures;
  };
  const Case cases[] = {
      {0, 5, 2, 0, bits(22.0f), 1, 1, false},       // inside: played on
      {0, 5, 2, 0, bits(25.0f), 1, 1, false},       // the start
      {0, 5, 2, 0, bits(29.5f), 1, 1, false},       // the end
      {0, 5, 2, 0, bits(29.6f), 1, 1, false},       // past the end: restarted
      {0, 5, 2, 0, bits(24.9f), 1, 1, false},       // before the start
      {0, 5, 2, 0, nan, 1, 1, false},               // a NaN is not inside
      {0, 5, 2, 1, bits(26.0f), 1, 1, false},       // a move restarts
      {0, 5, 2, 0x100, bits(26.0f), 1, 1, false},   // only the low byte of moved
      {1, 5, 3, 0, bits(38.0f), 1, 1, false},       // held range, opening
      {3, 5, 3, 0, bits(39.5f), 1, 1, false},       // held at its end, opening back
      {0, 0, 4, 0, bits(201.0f), 0, 1, false},      // page 0 item 4 locked
      {0, 0, 4, 0, bits(41.0f), 1, 0, false},       // unlocked: its own range
      {0, 1, 0, 0, bits(200.5f), 1, 0, false},      // page 1 item 0 locked
      {0, 1, 0, 0, bits(1.5f), 0, 1, false},        // unlocked
      {0, 1, 1, 0, bits(12.0f), 0, 0, false},       // the flags are asked only for those items
      {0, 5, 2, 0, bits(22.0f), 1, 1, true},        // no pictures: untouched
      {2, 5, 2, 0, bits(22.0f), 1, 1, false},       // closing back: hidden
      {4, 5, 2, 0, bits(22.0f), 1, 1, true},        // closing: hidden, pictures or not
      {5, 5, 2, 0, bits(22.0f), 1, 1, false},       // any other state: nothing
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("state {} page {} cursor {} moved {} frame {:#x}", k.state, k.page, k.cursor, k.moved,
                             k.frame));
    PictureBench t;
    rt::Cpu& c = t.cpu();
    rt::write8(c, kUd, k.page);
    rt::write8(c, kUd + 1, k.cursor);
    rt::write8(c, kUd + 2, k.state);
    rt::write32(c, kAnim + 4, k.frame);
    rt::write32(c, kFlags, k.ee90);
    rt::write32(c, kFlags + 4, k.edd4);
    if (k.no_pictures) rt::write32(c, kPages + 20 * k.page, 0);
    testing::expect_clean_check(t.bench, t.checked, "", kPicture, {kGObj, k.moved});
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, PictureLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace menu_picture_lockstep
}  // namespace
}  // namespace korv::game::menu_picture_lockstep_test
