// The camera mode's digit writer and slot line in lockstep with guest code
// written from their steps: the leading digit, the clamp and unsigned
// comparisons of the digit writer, and the slot line's display state and
// tail by card status and signed block counts, its position rounded to
// single in both floating-point modes.
#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs the ported digit writer and slot line against guest code for the same addresses and lets
// the lockstep bench compare them. Bench loads that guest code, registers the unit and small ports
// for the text calls, and seeds the glyph table and registers. Each case gets its inputs from
// guest memory and registers, then goes through expect_clean_check. The digit test shares one
// Bench across its numbers, while the slot line test makes a new one per case and mode.
const korv::testing::GuestCode& guest_code_gm_camera_card_texts_lockstep();

namespace korv::game::gm_camera_card_texts_lockstep {
namespace {

constexpr u32 kDigits = 0x801A2224, kSlotLine = 0x801A2334, kUi = 0x80479BC8;
constexpr u32 kSets = 0x80B01000, kTable = 0x80B00000, kBuffer = 0x80B02000, kText = 0x80B03000;

void new_text(rt::Cpu& c) { c.regs.gpr[3] = kText; }
// Gives each message number its own 16-byte area, so digits written for a wrong message would land
// at another address.
void head(rt::Cpu& c) { c.regs.gpr[3] = kBuffer + 0x10 * c.regs.gpr[4]; }
void nothing(rt::Cpu&) {}

struct Bench {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  Bench() {
    bench.load(guest_code_gm_camera_card_texts_lockstep());
    bench.register_unit("vantor/gm/gmcamera");
    bench.register_port(0x803A5ACC, new_text, rt::return_kind::r3);
    bench.register_port(0x803A6530, head, rt::return_kind::r3);
    bench.register_port(0x803A660C, nothing, rt::return_kind::none);
    bench.register_port(0x803A6368, nothing, rt::return_kind::none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, 0x804D1130, kSets);
    rt::write32(c, kSets + 8, kTable);
    // Twenty different bytes make ten two-byte glyphs: digit 4 is A8 A9. A swapped pair or a wrong
    // digit therefore changes the output.
    for (u32 d = 0; d < 20; ++d) rt::write8(c, kTable + d, u8(0xA0 + d));
    // r14 to r31 and f14 to f31 are callee-saved in the PowerPC calling convention. Distinct
    // values make a lost or exchanged register visible.
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 9;
    for (u32 f = 14; f < 32; ++f) c.regs.fpr[f] = {f64(f) + 0.75, -f64(f)};
  }
};

TEST(GmCameraCardTextsLockstep, DigitsOfEveryLeadingPlaceAndTheClamp) {
  Bench t;
  // The numbers sit on both sides of each change in digit count and of the clamp. 507 and 1005
  // have zeros inside, and 0x80000000 would be negative if compared as signed.
  for (const u32 n : {0u, 5u, 9u, 10u, 42u, 99u, 100u, 507u, 999u, 1000u, 1005u, 9999u, 10000u, 0x7FFFFFFFu,
                      0x80000000u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(n);
    // The odd start address makes the digit writer work on an unaligned buffer.
    testing::expect_clean_check(t.bench, t.checked, "", kDigits, {kBuffer + 1, n});
  }
}

TEST(GmCameraCardTextsLockstep, SlotLinesByStatusAndCountsInBothFpModes) {
  constexpr f64 kNaN = std::numeric_limits<f64>::quiet_NaN();
  struct Case {
    const char* what;
    u32 slot, status, blocks, entries, needed;
    f64 x, y, sx, sy;
  };
  // The coordinates stress the rounding to single: 100.1 is inexact, 1e-40 is subnormal there,
  // 1e39 is out of range, and NaN and negative zero go through as well.
  const Case cases[] = {
      {"slot A usable", 0, 0, 5, 1, 2, 100.1, 200.3, 0.7, 0.9},
      {"slot B usable with exactly the blocks needed", 1, 0, 2, 9, 2, -3.3, 1e-40, 1.0 / 3, 2.0},
      {"one block", 0, 0, 1, 1, 1, 0.0, -0.0, 0.5, 0.5},
      {"a negative block count", 1, 0, 0xFFFFFFFF, 1, 2, 1e39, -1e39, 3e38, -3e38},
      {"no free entry", 0, 0, 50, 0, 2, kNaN, 1.0, kNaN, 1.0},
      {"no free block", 1, 0, 0, 3, 2, 1.0, 1.0, 1.0, 1.0},
      {"damaged card", 0, 9, 7, 7, 2, 16.5, 17.25, 0.1, 0.2},
      {"wrong sector size", 1, 12, 7, 7, 2, 16.5, 17.25, 0.1, 0.2},
      {"no card", 0, 15, 7, 7, 2, 16.5, 17.25, 0.1, 0.2},
      {"other failure", 1, 0x80000000, 7, 7, 2, 16.5, 17.25, 0.1, 0.2},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    Bench t;
    rt::Cpu& c = t.bench.cpu();
    // Slot records are 16 bytes: status, blocks, entries, display state. Slot 1 therefore starts
    // at kUi + 0x34.
    const u32 s = kUi + 0x24 + 16 * k.slot;
    rt::write32(c, s, k.status);
    rt::write32(c, s + 4, k.blocks);
    rt::write32(c, s + 8, k.entries);
    // An old display state that is none of the real ones, so a missing store stays visible.
    rt::write32(c, s + 12, 0x77);
    rt::write32(c, kUi + 0x20, k.needed);
    rt::write32(c, kUi + 0x54, 0x8000002A);
    c.regs.fpr[1] = {k.x, k.x};
    c.regs.fpr[2] = {k.y, k.y};
    c.regs.fpr[3] = {k.sx, k.sx};
    c.regs.fpr[4] = {k.sy, k.sy};
    testing::expect_clean_check(t.bench, t.checked, k.what, kSlotLine, {k.slot});
  });
}

}  // namespace
}  // namespace korv::game::gm_camera_card_texts_lockstep
