// The stage-clear tally's frame process in lockstep against guest code
// written from its steps, in both floating-point modes: the call sites of
// its eight bonus queries and six pad-port reads, the list window's
// automatic and manual scrolling, the kind-1 joint reveal through the stack
// conversions, skip and confirm, the indicators, the fade clamp and the
// frame count that stops at its top.
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Supplies the guest instructions for the frame process, loaded once for each fixture.
const korv::testing::GuestCode& guest_code_gm_clear_tally_frame_lockstep();

namespace korv::game::gm_clear_tally_frame_lockstep {
namespace {

constexpr u32 kProcess = 0x8017FF1C;
// kPads is the start of pad entry 0; entries are 68 bytes long and the test fills the word at +8
// of each.
constexpr u32 kD = 0x80472D28, kPads = 0x804C1FAC;
constexpr u32 kModel = 0x80A00000, kAnswers = 0x80A00100, kSlotTypes = 0x80A00200;

// Answers by word: the counter's shown flag, the window from the list
// filler, the count from the window on, the previous and the next earned
// bonus, slot 0's triggered buttons in both maps, slot 0's pad port.
enum Answer : u32 { kShown, kFilled, kCount, kPrevious, kNext, kTriggered, kRepeated, kPort };
// Reads by enum position, so the values written in the test's loop must follow the same order.
u32 answer(rt::Cpu& c, Answer a) { return rt::read32(c, kAnswers + 4 * a); }

void shown(rt::Cpu& c) { c.regs.gpr[3] = answer(c, kShown); }
void filled(rt::Cpu& c) { c.regs.gpr[3] = answer(c, kFilled); }
void count(rt::Cpu& c) { c.regs.gpr[3] = answer(c, kCount); }
void previous(rt::Cpu& c) { c.regs.gpr[3] = answer(c, kPrevious); }
void next(rt::Cpu& c) { c.regs.gpr[3] = answer(c, kNext); }
// Wider than a byte, so passing it on whole and cutting it to 0xFD give different arguments.
void mask(rt::Cpu& c) { c.regs.gpr[3] = 0x1234FD; }
void block(rt::Cpu& c) { c.regs.gpr[3] = 0x8046B8EC; }
// The high byte 0xAB is noise that the caller has to drop. Slot 2 with a port offset of 1 answers
// 0xAB03, which means pad entry 3.
void pad_port(rt::Cpu& c) { c.regs.gpr[3] = 0xAB00 | (answer(c, kPort) + c.regs.gpr[3]); }
// The answer is a 64-bit pair with its low word in r4. The high word is all ones, so code that
// tested r3 by mistake would see every button pressed.
void triggered(rt::Cpu& c) {
  c.regs.gpr[3] = 0xFFFFFFFF;
  c.regs.gpr[4] = answer(c, kTriggered);
}
// Its high word differs from the one above, so mixing up the two queries shows even when both low
// words are zero.
void repeated(rt::Cpu& c) {
  c.regs.gpr[3] = 0x80000000;
  c.regs.gpr[4] = answer(c, kRepeated);
}
// Takes the slot number in r3 and reads that slot's byte, so each of the six slots can differ.
void slot_type(rt::Cpu& c) { c.regs.gpr[3] = rt::read8(c, kSlotTypes + c.regs.gpr[3]); }
void joint_by_index(rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], 0x80A10000 + c.regs.gpr[5]); }
void nothing(rt::Cpu&) {}

// The parameter is the floating-point mode, so every case runs once in each.
struct ClearTallyFrameLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  ClearTallyFrameLockstep() {
    // Set before the bench is built and used, so everything in the test runs in the chosen mode.
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_gm_clear_tally_frame_lockstep());
    bench.register_unit("vantor/gm/gmregclear");
    namespace rk = rt::return_kind;
    // Other functions of the tally are replaced along with the outside callees; only the frame
    // process itself is left to compare.
    bench.register_port(0x80370928, nothing, rk::none);
    bench.register_port(0x8017F608, nothing, rk::none);
    bench.register_port(0x8017FA1C, shown, rk::r3);
    bench.register_port(0x8017FBA4, nothing, rk::none);
    bench.register_port(0x8017F47C, filled, rk::r3);
    bench.register_port(0x8017F008, mask, rk::r3);
    bench.register_port(0x8016B774, block, rk::r3);
    bench.register_port(0x8016F9A8, count, rk::r3);
    bench.register_port(0x8016F870, previous, rk::r3);
    bench.register_port(0x8016F740, next, rk::r3);
    bench.register_port(0x8003345C, pad_port, rk::r3);
    // Registered with both result registers, because the buttons are in r4 and r3 alone would lose
    // them.
    bench.register_port(0x801A36A0, triggered, rk::r3_r4);
    bench.register_port(0x801A36C0, repeated, rk::r3_r4);
    bench.register_port(0x80011E24, joint_by_index, rk::r3);
    bench.register_port(0x80371F9C, nothing, rk::none);
    bench.register_port(0x80371D9C, nothing, rk::none);
    bench.register_port(0x80168F2C, nothing, rk::none);
    bench.register_port(0x8003241C, slot_type, rk::r3);
    bench.register_port(0x80024030, nothing, rk::none);
    rt::write32(cpu(), kModel + 0x28, 0x80A01000);
    rt::write32(cpu(), kD + 0x20, 0x80A02000);
    rt::write32(cpu(), kD + 0x24, 0x80A03000);
    rt::write32(cpu(), kD + 0x104, 123456);
  }
  // The mode is set by a free function and does not go away with the bench, so it is put back to 0
  // for the tests that follow.
  ~ClearTallyFrameLockstep() override { ppc::set_fp_mode(0); }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, u32 value) { rt::write32(cpu(), addr, value); }
};

struct Case {
  const char* what;
  u32 frame;
  // Bytes of the record at +0x118, +0x117, +0xC8, +0x11A, +0x11C and +0x11D, in that order.
  u8 kind3, has_list, settled, kind1, extra, extra_shown;
  // Raw bits of a single: 0x3F7AE148 is about 0.98, 0x3F800000 is 1.0, 0xBF800000 is -1.0 and
  // 0x7FC00000 is a NaN, for which every ordered comparison is false.
  u32 fade;
  // Same order as the Answer enum.
  u32 shown, filled, count, previous, next, triggered, repeated;
  u8 slot_types[6];
  u32 port, pad;  // slot 0's port offset, the pad word of every port
};

TEST_P(ClearTallyFrameLockstep, OneFrameOfTheTally) {
  // Cases come in pairs around a limit: frames 62 and 63 for confirm, 22 and 23 for the reveal.
  // Pad word 0x1100 combines skip, 0x100, with confirm, 0x1000. A filled answer of 0x8005 is 32773
  // unsigned but negative as a signed halfword. At frame 0xFFFFFFFF one more step would wrap the
  // count to 0.
  const Case cases[] = {
      {"first frame, nothing pressed", 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, {1, 1, 1, 1, 1, 1}, 0, 0},
      {"kind 3, skip pressed", 5, 1, 0, 1, 0, 0, 0, 0x3F7AE148, 1, 0, 0, 0, 0, 0, 0, {3, 0, 1, 0, 1, 1}, 2, 0x100},
      {"auto scroll moves on", 60, 0, 1, 0, 0, 0, 0, 0x3F800000, 0, 0x8005, 9, 4, 0, 0, 0, {1, 1, 1, 1, 1, 1}, 0, 0},
      {"auto scroll settles, back pressed", 90, 0, 1, 0, 0, 0, 0, 0, 1, 7, 3, 2, 0, 0, 0x10000, {1, 1, 1, 1, 1, 1},
       0, 0},
      {"forward pressed, more than seven left", 61, 0, 1, 1, 0, 0, 0, 0, 1, 3, 9, 0xFFFFFFFF, 12, 0x4, 0,
       {1, 1, 1, 1, 1, 1}, 0, 0},
      {"forward pressed, no next bonus", 43, 0, 1, 1, 0, 0, 0, 0, 1, 3, 9, 1, 0, 0x20000, 0x8, {1, 1, 1, 1, 1, 1}, 0,
       0},
      {"back pressed at the start", 44, 0, 1, 1, 0, 0, 0, 0, 1, 0, 2, 0xFFFFFFFF, 1, 0, 0x8, {1, 1, 1, 1, 1, 1}, 0, 0},
      {"kind 1 reveals on an even frame", 22, 0, 0, 1, 1, 3, 0, 0x7FC00000, 1, 0, 0, 0, 0, 0, 0, {1, 1, 1, 1, 1, 1},
       0, 0},
      {"kind 1 waits on an odd frame", 23, 0, 0, 1, 1, 3, 1, 0, 1, 0, 0, 0, 0, 0, 0, {1, 1, 1, 1, 1, 1}, 0, 0},
      {"kind 1 all shown", 40, 0, 0, 1, 1, 2, 2, 0, 1, 0, 0, 0, 0, 0, 0, {1, 1, 1, 1, 1, 1}, 0, 0},
      {"confirm and skip at frame 63", 63, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, {0, 1, 1, 1, 0, 1}, 1, 0x1100},
      {"confirm before frame 63", 62, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, {0, 1, 1, 1, 0, 1}, 1, 0x1000},
      {"the frame count at its top", 0xFFFFFFFF, 0, 1, 1, 1, 5, 0, 0xBF800000, 0, 1, 1, 1, 1, 0, 0,
       {0, 0, 0, 0, 0, 0}, 0, 0x1000},
  };
  for (const Case& c : cases) {
    set(kD + 0x110, c.frame);
    rt::write8(cpu(), kD + 0x118, c.kind3);
    rt::write8(cpu(), kD + 0x117, c.has_list);
    rt::write8(cpu(), kD + 0xC8, c.settled);
    rt::write8(cpu(), kD + 0x11A, c.kind1);
    rt::write8(cpu(), kD + 0x11C, c.extra);
    rt::write8(cpu(), kD + 0x11D, c.extra_shown);
    // This byte and the next start at 0 each time. The one at +0x116 is the flag the confirm test
    // reads, so a confirm from an earlier case must not linger.
    rt::write8(cpu(), kD + 0x115, 0);
    rt::write8(cpu(), kD + 0x116, 0);
    // Two different nonzero bytes, so reading one byte in place of the halfword would show.
    rt::write16(cpu(), kD + 0xC0, 0x0102);
    set(kD + 0xFC, 7);
    set(kD + 0x10C, c.fade);
    const u32 answers[] = {c.shown, c.filled, c.count, c.previous, c.next, c.triggered, c.repeated, c.port};
    // Writes the eight words by position; a new Answer needs an entry in the array and a higher
    // bound here.
    for (u32 i = 0; i < 8; ++i) set(kAnswers + 4 * i, answers[i]);
    for (u32 k = 0; k < 6; ++k) rt::write8(cpu(), kSlotTypes + k, c.slot_types[k]);
    // Clears all eight entries because cases use different port offsets. An offset of 2 fills
    // entries 2 to 7, and a following case with offset 0 rewrites only 0 to 5, which would leave 6
    // and 7 stale.
    for (u32 p = 0; p < 8; ++p) set(kPads + 68 * p + 8, 0);
    // Applies the same byte cut that the caller has to apply to pad_port's answer, so the pad word
    // lands in the entries the slots really use.
    for (u32 k = 0; k < 6; ++k) set(kPads + 68 * ((c.port + k) & 0xFF) + 8, c.pad);
    testing::expect_clean_check(bench, checked, c.what, kProcess, {kModel});
  }
}

// Runs the whole table in modes 0 and 1.
INSTANTIATE_TEST_SUITE_P(FpModes, ClearTallyFrameLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::gm_clear_tally_frame_lockstep
