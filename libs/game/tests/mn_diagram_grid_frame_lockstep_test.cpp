// The records grid's scroll-arrow update, exit process and frame process in
// lockstep with guest code written from their steps: their blocks found in
// that code, the walks over display orders that are not the identity, the
// end frames compared in both floating-point modes, and every way a frame
// goes.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"

const korv::testing::GuestCode& guest_code_mn_diagram_grid_frame_lockstep();

namespace korv::game::mn_diagram_grid_frame_lockstep_test {
namespace {

constexpr u32 kUpdateScrollArrows = 0x802417D0, kExitAnimProc = 0x80241AE8, kOnFrame = 0x80241BF8;
constexpr u32 kStep = 0x8022ED6C, kNameText = 0x8023754C, kUnlocked = 0x8022E950;
constexpr u32 kSetFlags = 0x80371D9C, kClearFlags = 0x80371F9C, kFree = 0x80390228, kRemoveProc = 0x8038FE24;
constexpr u32 kSetupProc = 0x8038FD54, kClearGrid = 0x80241668, kDrawValues = 0x8024227C;
constexpr u32 kNameHeaders = 0x802427B4, kFighterHeaders = 0x80242C0C, kCreateCursor = 0x802433AC;
constexpr u32 kNameCount = 0x80237594, kFighterCount = 0x8023FDD8;
constexpr u32 kGrid = 0x80600000, kData = 0x80600100, kJoints = 0x80604000, kProc = 0x80606000;
constexpr u32 kValid = 0x80608000;  // one byte per id or slot: nonzero when valid
constexpr u32 kReached = 0x80609000;  // the double the step answers
constexpr u32 kCount = 0x80609008;
constexpr u32 kLog = 0x80494000;    // count, then one word per stand-in call

void log_word(rt::Cpu& c, u32 word) {
  const u32 n = rt::read32(c, kLog);
  rt::write32(c, kLog + 4 + 4 * n, word);
  rt::write32(c, kLog, n + 1);
}
// Records r3 alone, so for calls with further arguments the log shows the order and the first
// argument.
void logged(rt::Cpu& c) { log_word(c, c.regs.gpr[3]); }
// Logs the stepped joint, then answers the double planted at kReached. Keeping the answer in
// emulated memory lets a case set it without registering the port again.
void step(rt::Cpu& c) {
  log_word(c, c.regs.gpr[3]);
  const f64 v = std::bit_cast<f64>(rt::read64(c, kReached));
  c.regs.fpr[1] = {v, v};
}
// Serves both the name lookup and the unlock check, so one table covers slots and fighter ids. The
// mask keeps the index within the 256 bytes that valid_ids clears.
void valid(rt::Cpu& c) { c.regs.gpr[3] = rt::read8(c, kValid + (c.regs.gpr[3] & 0xFF)) ? 0x80700000 : 0; }
void count(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kCount); }
// Logs r4, the process being installed, instead of the object in r3. It returns kProc, whose byte
// at + 13 the caller then updates.
void setup_proc(rt::Cpu& c) {
  log_word(c, c.regs.gpr[4]);
  c.regs.gpr[3] = kProc;
}

struct FrameLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& c = bench.cpu();
  explicit FrameLockstep(bool arrows_ported = true) {
    bench.load(guest_code_mn_diagram_grid_frame_lockstep());
    bench.register_unit("vantor/mn/mndiagram");
    for (const u32 a : {kSetFlags, kClearFlags, kFree, kRemoveProc, kClearGrid, kDrawValues, kNameHeaders,
                        kFighterHeaders, kCreateCursor})
      bench.register_port(a, logged, rt::return_kind::none);
    bench.register_port(kStep, step, rt::return_kind::r3_r4_f1);
    bench.register_port(kNameText, valid, rt::return_kind::r3);
    bench.register_port(kUnlocked, valid, rt::return_kind::r3);
    bench.register_port(kNameCount, count, rt::return_kind::r3);
    bench.register_port(kFighterCount, count, rt::return_kind::r3);
    bench.register_port(kSetupProc, setup_proc, rt::return_kind::r3);
    // With false, the arrow update becomes a single logged call, so the frame and exit cases
    // exercise only their own steps. With the default it stays the ported code under test.
    if (!arrows_ported) bench.register_port(kUpdateScrollArrows, logged, rt::return_kind::none);
    rt::write32(c, kGrid + 0x2C, kData);
    for (u32 i = 0; i < 13; ++i) rt::write32(c, kData + 0x08 + 4 * i, kJoints + 0x100 * i);
    // Orders that are not the identity.
    for (u32 p = 0; p < 25; ++p) rt::write8(c, 0x804A0750 + p, u8((p * 7) % 25));
    for (u32 p = 0; p < 120; ++p) rt::write8(c, 0x804A076C + p, u8((p * 13) % 120));
    rt::write32(c, 0x804D7838, 0x8060A000);
    // The low two bits are 2 and the higher bits are set, while 0xC7 has bits 4 and 5 clear.
    // Taking just those two bits gives 0xE7, and the bits around them have to survive.
    rt::write32(c, 0x804D783C, 0xFFFFFFFEu);
    rt::write8(c, kProc + 13, 0xC7);
    // Both end frames are exact in single precision, so a case can hit them exactly. The exit's is
    // negative, which makes -13.0 fall short of it and -12.75 reach it.
    rt::write32(c, 0x803EE768 + 4, std::bit_cast<u32>(30.25f));
    rt::write32(c, 0x803EE774 + 4, std::bit_cast<u32>(-12.75f));
  }
  // Clears the whole table first, so no entry of an earlier case stays valid. Then marks n ids, a
  // stride apart and wrapped at 120: first 3, n 8, stride 2 marks 3, 5, 7 and so on to 17.
  void valid_ids(u32 first, u32 n, u32 stride) {
    for (u32 i = 0; i < 256; ++i) rt::write8(c, kValid + i, 0);
    for (u32 i = 0; i < n; ++i) rt::write8(c, kValid + (first + i * stride) % 120, 1);
  }
};

struct ArrowsLockstep : FrameLockstep {};
// Passes false so that the arrow update is logged instead of run; the arrow tests take the default
// constructor.
struct ProcessesLockstep : FrameLockstep {
  ProcessesLockstep() : FrameLockstep(false) {}
};

TEST_F(ArrowsLockstep, TheArrowsFollowTheViewAsTheirGuestCode) {
  struct Case {
    const char* what;
    u8 mode;
    u16 view;
    u32 first, n, stride;
  };
  // View words hold the column high and the row low. 0x1218 puts column 18 and row 24 on screen,
  // the latter being the last of 25 fighters, and 0x7570 puts column 117 and row 112 near the end
  // of 120 slots, where a walk must stop at the end of the order. Mode 0x80 checks that a nonzero
  // byte other than 1 still means names.
  const Case cases[] = {
      {"fighters from the start", 0, 0x0000, 0, 25, 1},
      {"few fighters", 0, 0x0000, 3, 8, 2},
      {"fighters scrolled", 0, 0x0305, 1, 12, 1},
      {"fighters at the end", 0, 0x1218, 0, 25, 1},
      {"names from the start", 1, 0x0000, 0, 40, 3},
      {"eleven names", 0x80, 0x0000, 5, 11, 7},
      {"names scrolled", 1, 0x0A0B, 0, 120, 1},
      {"names near the end", 1, 0x7570, 0, 60, 2},
  };
  for (const Case& p : cases) {
    rt::write32(c, kLog, 0);
    valid_ids(p.first, p.n, p.stride);
    rt::write8(c, kData + 0x44, p.mode);
    // The view under test goes into the field its mode reads, and the other field gets a different
    // view, so reading the wrong one would change the result.
    rt::write16(c, kData + 0x3C, p.mode ? 0x0102 : p.view);
    rt::write16(c, kData + 0x3E, p.mode ? p.view : 0x0304);
    testing::expect_clean_check(bench, checked, p.what, kUpdateScrollArrows, {kGrid});
  }
}

TEST_F(ProcessesLockstep, TheExitAndFrameProcessesGoAsTheirGuestCode) {
  struct Case {
    const char* what;
    u32 fn;
    u8 menu, switched, intro, mode;
    f64 reached;
    u32 count;
  };
  // Reached values sit just below, on and beyond each end frame; 1e300 does not fit a single, so
  // it also shows that the comparison works on doubles. Counts 7, 8, 10 and 11 lie on both sides
  // of the two arrow limits. An intro byte of 0x81 must not pass for 1.
  const Case cases[] = {
      {"exit before its end", kExitAnimProc, 28, 0, 0, 0, -13.0, 0},
      {"exit at its end", kExitAnimProc, 28, 0, 0, 0, -12.75, 0},
      {"exit past its end", kExitAnimProc, 28, 0, 0, 0, 1e300, 0},
      {"taken over", kOnFrame, 30, 2, 1, 0, 0, 0},
      {"left", kOnFrame, 28, 1, 1, 0, 0, 0},
      {"shown", kOnFrame, 30, 0, 0, 1, 0, 0},
      {"intro on", kOnFrame, 30, 0, 1, 0, 30.2499, 0},
      {"intro ends, seven fighters", kOnFrame, 30, 0, 1, 0, 30.25, 7},
      {"intro ends, eight fighters", kOnFrame, 30, 0, 1, 0, 31.0, 8},
      {"intro ends, ten names", kOnFrame, 30, 0, 1, 1, 31.0, 10},
      {"intro ends, eleven names of mode 2", kOnFrame, 30, 0, 1, 2, 1e30, 11},
      {"intro byte not 1", kOnFrame, 30, 0, 0x81, 0, 100.0, 3},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& p) {
    rt::write32(c, kLog, 0);
    rt::write8(c, 0x804A04F0, p.menu);
    rt::write8(c, 0x804A0500, p.switched);
    rt::write8(c, kData + 0x04, p.intro);
    rt::write8(c, kData + 0x44, p.mode);
    // Each byte has its top bit set and differs from the others, so a sign extension, a swapped
    // row and column or the wrong field would show in the arguments.
    rt::write16(c, kData + 0x3C, 0x8182);
    rt::write16(c, kData + 0x3E, 0x9394);
    rt::write64(c, kReached, std::bit_cast<u64>(p.reached));
    rt::write32(c, kCount, p.count);
    testing::expect_clean_check(bench, checked, p.what, p.fn, {kGrid});
  });
}

}  // namespace
}  // namespace korv::game::mn_diagram_grid_frame_lockstep_test
