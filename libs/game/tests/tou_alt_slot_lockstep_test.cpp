// The alternate bracket scene's pose figure, plate and looping panel in
// lockstep with guest code written from their steps, in both floating-point
// modes: the three slot x formulas with the plate's 0.3, the drop heights
// (odd single patterns among them) through the y setter, the pose's phase
// table, frame steps and phase moves, and the panel's counter and frame.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"

// Runs three guest functions, one call per case, on a lockstep bench loaded with the guest code
// this function returns. The fixture's constructor plants the shared input: small host functions
// for the callees, the object's pointers, the height table and the phase table. Each case then
// calls slot() for the index, player count, joint flags and pad error, writes the rest of its row,
// and passes the function's address and one object pointer to expect_clean_check. The test bodies
// do not reset guest memory between cases, so a row must write each byte its outcome depends on.
const korv::testing::GuestCode& guest_code_tou_alt_slot_lockstep();

namespace korv::game::tou_alt_slot_lockstep_test {
namespace {

constexpr u32 kTour = 0x80750000;
constexpr u32 kGObj = 0x80760000, kJoint = 0x80770000, kText = 0x80780000;
constexpr u32 kPose = 0x8019C048, kPlate = 0x8019C744, kPanel = 0x8019CA38;
constexpr u32 kStatics = 0x80479A58, kHeights = 0x803DA300, kPhases = 0x803B7D18;

void tournament(rt::Cpu& c) { c.regs.gpr[3] = kTour; }
// Follows the pointer already in r3, so a call made with kGObj returns the index that slot()
// stored at kGObj + 0x2C.
void user_data(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x2C); }
void nothing(rt::Cpu&) {}

u32 anim(u32 i) { return kStatics + 0x1D + 6 * i; }
// Only the low byte of the index picks the port, while anim() uses the whole index: 0x103 lands on
// port 3 here but 0x103 * 6 bytes into the slot records there.
u32 pad_error(u32 i) { return 0x804C1FAC + 68 * (i & 0xFF) + 0x41; }

struct TouAltSlotLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  // Must stay below bench, since members are initialised in declaration order and this reference
  // comes from bench.cpu().
  rt::Cpu& c = bench.cpu();
  TouAltSlotLockstep() {
    bench.load(guest_code_tou_alt_slot_lockstep());
    bench.register_unit("vantor/gm/gmtou_2");
    namespace rk = rt::return_kind;
    bench.register_port(0x8018F634, tournament, rk::r3);
    bench.register_port(0x8018F62C, user_data, rk::r3);
    for (const u32 a : {0x8018FDC4u, 0x8019044Cu, 0x80371D9Cu, 0x80371F9Cu, 0x80388220u, 0x803732E8u, 0x803A7548u})
      bench.register_port(a, nothing, rk::none);
    rt::write32(c, kGObj + 0x28, kJoint);
    rt::write32(c, kTour + 0x52C, kText);
    // Heights: steps k at -k / 3, with odd patterns at a few steps.
    for (u32 k = 0; k < 256; ++k) rt::write32(c, kHeights + 4 * k, ppc::stfs_bits(-f64(k) / 3.0));
    const std::pair<u32, u32> odd[] = {{1, 0x00000001}, {2, 0x7F800001}, {3, 0x80000000}, {40, 0x807FFFFF},
                                       {0xC8, 0xFFC00000}};
    // Has to run after the fill above, which would otherwise overwrite these patterns; entry 3,
    // for example, would go back to -1.0.
    for (const auto& [k, b] : odd) rt::write32(c, kHeights + 4 * k, b);
    const u16 table[18] = {0xFF00, 0x011E, 0x8000, 0x0A05, 0x0514, 0x0000, 0x0028, 0x003C, 0x0101,
                           0x0000, 0x0010, 0x0001, 0x0000, 0x0020, 0x0000, 0x0032, 0x0010, 0x0001};
    for (u32 k = 0; k < 18; ++k) rt::write16(c, kPhases + 2 * k, table[k]);
  }
  // Clears the error byte of all four ports before setting the chosen one, so an error planted by
  // an earlier case cannot leak into this one.
  void slot(u32 i, u8 n, u32 flags, u8 error) {
    rt::write32(c, kGObj + 0x2C, i);
    rt::write8(c, kTour + 0x30, n);
    rt::write32(c, kJoint + 0x14, flags);
    for (u32 p = 0; p < 4; ++p) rt::write8(c, pad_error(p), 0);
    rt::write8(c, pad_error(i), error);
  }
};

// Flag words for kJoint + 0x14, dealt out in turn. The joint setters' marking test expects one,
// zero, zero and three marks for these same words.
constexpr u32 kFlags[] = {0, 0x40, 0x02000000, 0x00800040};

TEST_F(TouAltSlotLockstep, ThePlateMatchesItsGuestCode) {
  const struct {
    // The labels for steps 0, 1 and 2 name the patterns planted at height entries 1, 2 and 3.
    const char* what;
    u32 i;
    u8 n, phase, step, type, error;
  } cases[] = {
      {"two, slot 1, resting", 1, 2, 0, 9, 0, 0},        {"three, slot 2, drop start", 2, 3, 4, 0, 0, 0},
      {"four, slot 3, step 39", 3, 4, 4, 39, 1, 0},       {"four, slot 0, step 40 holds", 0, 4, 4, 40, 0, 0},
      {"a denormal height", 1, 3, 4, 0, 0, 0},            {"a signalling NaN height", 1, 3, 4, 1, 0, 0},
      {"a negative zero height", 0, 2, 4, 2, 0, 0},       {"a step past the table", 2, 4, 4, 0xC8, 0, 0},
      {"five players", 2, 5, 4, 5, 0, 0},                 {"no players", 1, 0, 1, 5, 0, 0},
      {"unplugged, human", 1, 3, 0, 0, 0, 0xFF},          {"unplugged, CPU", 1, 3, 4, 3, 1, 0xFF},
      {"unplugged, slot type 0x81", 2, 4, 2, 0, 0x81, 1}, {"a wide index", 0x103, 4, 0, 0, 0, 0},
  };
  u32 k = 0;
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const auto& t) {
    // k counts calls over both modes and is not tied to the row: call 5 gets kFlags[1], which is
    // 0x40.
    slot(t.i, t.n, kFlags[k++ % 4], t.error);
    rt::write8(c, anim(t.i) + 3, t.phase);
    rt::write8(c, kStatics + 0x10 + t.i, t.step);
    rt::write8(c, kTour + 0x4B8 + 10 * t.i, t.type);
    testing::expect_clean_check(bench, checked, t.what, kPlate, {kGObj});
  });
}

TEST_F(TouAltSlotLockstep, ThePoseFigureMatchesItsGuestCode) {
  const struct {
    const char* what;
    u32 i;
    u8 n, phase, frame, ended, ready, type, error;
  } cases[] = {
      {"counting up", 0, 2, 0, 4, 0, 6, 1, 0},          {"end reached, ready", 1, 2, 0, 30, 0, 6, 1, 0},
      {"not ready", 1, 3, 0, 30, 0, 5, 1, 0},           {"no slot type", 2, 3, 0, 30, 1, 6, 0, 0},
      {"raised to the loop start", 2, 4, 1, 2, 0, 6, 1, 0}, {"phase 1 ends", 3, 4, 1, 20, 0, 6, 1, 0},
      {"looping", 0, 4, 2, 60, 0, 6, 1, 0},             {"loop start above the end", 1, 5, 5, 0, 0, 6, 1, 0},
      {"phase 4, label hidden", 2, 3, 4, 0xFF, 0, 6, 1, 0}, {"unplugged", 1, 3, 1, 20, 1, 6, 1, 0xFF},
      {"no players", 0, 0, 3, 16, 0, 6, 1, 0},
  };
  u32 k = 0;
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const auto& t) {
    slot(t.i, t.n, kFlags[k++ % 4], t.error);
    rt::write8(c, anim(t.i) + 3, t.phase);
    rt::write8(c, anim(t.i) + 1, t.frame);
    rt::write8(c, anim(t.i) + 4, t.ended);
    rt::write8(c, kStatics + 0x38 + t.i, t.ready);
    rt::write8(c, kTour + 0x4B8 + 10 * t.i, t.type);
    // Written again for every case, so each one starts from 1 whatever the case before it left
    // there.
    rt::write8(c, kText + 77, 1);
    testing::expect_clean_check(bench, checked, t.what, kPose, {kGObj});
  });
}

TEST_F(TouAltSlotLockstep, TheLoopingPanelMatchesItsGuestCode) {
  // The counters sit on both sides of 600, with 0xFFFF as the largest a halfword holds. Index
  // 0xFFFFFFFF wraps in the address sums, so its record lies 6 bytes and its counter 2 bytes below
  // those of slot 0.
  const struct {
    const char* what;
    u32 i;
    u8 n, phase;
    u16 counter;
    u8 error;
  } cases[] = {{"two, slot 0", 0, 2, 0, 0, 0},         {"three, slot 1 at 599", 1, 3, 1, 599, 0},
               {"four, slot 3 at 600", 3, 4, 2, 600, 0}, {"above 600", 2, 4, 3, 0xFFFF, 0},
               {"six players", 1, 6, 2, 17, 0},         {"unplugged", 1, 3, 2, 17, 0xFF},
               {"a negative index", 0xFFFFFFFF, 3, 0, 5, 0}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const auto& t) {
    slot(t.i, t.n, 0, t.error);
    rt::write8(c, anim(t.i) + 3, t.phase);
    rt::write16(c, kStatics + 6 + 2 * t.i, t.counter);
    testing::expect_clean_check(bench, checked, t.what, kPanel, {kGObj});
  });
}

}  // namespace
}  // namespace korv::game::tou_alt_slot_lockstep_test
