// The trophy pedestal's draw sequence proc in lockstep against guest code
// written from its steps, in both floating-point modes: every state's count
// down and calls, the loop of state 6 on signed timers, the draw's chance
// (level bonus, zero and negative divisors, the cap), the missing count
// through the frame, the release in state 8 and the displays of state 9.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/records/trophy_pedestal.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_figupon_sequence_steps_lockstep();

namespace korv::game::ty_figupon_sequence_steps_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;
namespace d = trophy_pedestal::data;
namespace o = trophy_pedestal::objs;

constexpr u32 kSequence = 0x803155C8;
constexpr u32 kReqAnim = 0x8036F8BC, kAnim = 0x80370928, kSetRate = 0x8036530C, kRumblePort = 0x801677F0,
              kRumble = 0x801678F8, kSound = 0x800237A8, kSoundWith = 0x80023870, kSoundsOff = 0x80023694,
              kOwned = 0x80314B54, kDraw = 0x80305058, kUnlock = 0x80316420, kClassEnabled = 0x80304B0C,
              kClassSize = 0x80304B94, kFreeFile = 0x80016EFC, kGObjFree = 0x80390228, kSetMessage = 0x803A6368,
              kShowMarker = 0x803083D8, kCounter = 0x801623D8, kDigits = 0x803153EC, kRemoveProc = 0x8038FE24;

// kObjs and kData have 0x100 bytes each before the next block begins, so a field offset of 0x100
// or more would land in the neighbour.
constexpr u32 kObjs = 0x80600000, kData = 0x80600100, kWork = 0x80600200;
constexpr u32 kModelGObj = 0x80601000, kModelJoint = 0x80602000, kMarkerJoint = 0x80603000;
constexpr u32 kJointBase = 0x80610000, kAObjBase = 0x80620000;
constexpr u32 kConstants = 0x80B50000;
constexpr u32 kShown = 0x804A2AA8;

// Answer slots of the stand-ins.
constexpr u32 kOwnedSlot = 1, kCounterSlot = 2, kDrawSlot = 3, kPortSlot = 4, kOwned2Slot = 5;

// The owned count answers slot 1 on its first call of a run and slot 5
// after; the count of calls is kept in guest memory.
constexpr u32 kOwnedCalls = 0x80B50100;
void owned(rt::Cpu& c) {
  const u32 n = rt::read32(c, kOwnedCalls);
  rt::write32(c, kOwnedCalls, n + 1);
  lk::stand_in<kOwned, 0>(c);
  c.regs.gpr[3] = lk::answer_of(c, n == 0 ? kOwnedSlot : kOwned2Slot);
}
// Classes 2, 4, 5 and 7 enabled; class k holds 10 k + 1 trophies.
void class_enabled(rt::Cpu& c) {
  // r3 carries both the argument and the result, so the class number is saved before anything can
  // overwrite it.
  const u32 k = c.regs.gpr[3];
  lk::stand_in<kClassEnabled, 1>(c);
  // The enabled answer is 0x100, whose low byte is zero: a caller that looked at the low byte
  // alone would take an enabled class for a disabled one.
  c.regs.gpr[3] = (k == 2 || k == 4 || k == 5 || k == 7) ? 0x100 : 0;
}
void class_size(rt::Cpu& c) {
  const u32 k = c.regs.gpr[3];
  lk::stand_in<kClassSize, 1>(c);
  // Each class gets its own size, so a sum over the wrong classes comes out different: the enabled
  // classes 2, 4, 5 and 7 give 21, 41, 51 and 71.
  c.regs.gpr[3] = 10 * k + 1;
}

// Holds one bench for all rows of the test. The constructor writes only what the rows leave alone;
// a field that differs from row to row, or that a run may change, belongs in the test's loop
// instead.
struct TyFiguponSequenceStepsLockstep : ::testing::Test {
  testing::LockstepBench bench;
  // Handed to the check for every row, so it outlives a single run and starts empty only with a
  // new fixture.
  std::map<u32, u64> checked;
  TyFiguponSequenceStepsLockstep() {
    bench.load(guest_code_ty_figupon_sequence_steps_lockstep());
    bench.register_unit("vantor/ty/tyfigupon");
    bench.register_port(kReqAnim, lk::stand_in<kReqAnim, 1, 0, 1>, rk::none);
    bench.register_port(kAnim, lk::stand_in<kAnim, 1>, rk::none);
    bench.register_port(kSetRate, lk::stand_in<kSetRate, 1, 0, 1>, rk::none);
    // The result is declared as a byte, and the answer planted for it below is 0xABCD1282, so only
    // 0x82 counts and the upper three bytes are junk.
    bench.register_port(kRumblePort, lk::stand_in<kRumblePort, 0, kPortSlot>, rk::r3_byte);
    bench.register_port(kRumble, lk::stand_in<kRumble, 3>, rk::none);
    bench.register_port(kSound, lk::stand_in<kSound, 3>, rk::r3);
    bench.register_port(kSoundWith, lk::stand_in<kSoundWith, 4>, rk::r3);
    bench.register_port(kSoundsOff, lk::stand_in<kSoundsOff, 0>, rk::r3);
    bench.register_port(kOwned, owned, rk::r3);
    bench.register_port(kDraw, lk::stand_in<kDraw, 3, kDrawSlot, 1>, rk::r3);
    bench.register_port(kUnlock, lk::stand_in<kUnlock, 1>, rk::none);
    bench.register_port(kClassEnabled, class_enabled, rk::r3);
    bench.register_port(kClassSize, class_size, rk::r3);
    bench.register_port(kFreeFile, lk::stand_in<kFreeFile, 1>, rk::none);
    bench.register_port(kGObjFree, lk::stand_in<kGObjFree, 1>, rk::none);
    bench.register_port(kSetMessage, lk::stand_in<kSetMessage, 2>, rk::none);
    bench.register_port(kShowMarker, lk::stand_in<kShowMarker, 2>, rk::none);
    bench.register_port(kCounter, lk::stand_in<kCounter, 0, kCounterSlot>, rk::r3);
    bench.register_port(kDigits, lk::stand_in<kDigits, 5>, rk::none);
    bench.register_port(kRemoveProc, lk::stand_in<kRemoveProc, 1>, rk::none);

    rt::Cpu& c = cpu();
    // These three globals hold the addresses of the blocks; the fields the loop writes at kObjs,
    // kData and kWork are meant to be reached through them.
    rt::write32(c, 0x804D6EF0, kObjs);
    rt::write32(c, 0x804D6EF4, kData);
    rt::write32(c, 0x804D6EF8, kWork);
    rt::write32(c, 0x804D7838, 0x80680000);
    rt::write32(c, kData + d::gobj_2, kModelGObj);
    rt::write32(c, kModelGObj + 0x28, kModelJoint);
    rt::write32(c, kData + d::joint_extra, kMarkerJoint);
    // Every joint and the block its word at +0x7C points to get an address of their own, so a call
    // made with the wrong index shows in its arguments. Joint 12, for example, lies at 0x80610C00
    // and points to 0x80620300.
    for (u32 k = 0; k < 13; ++k) {
      rt::write32(c, kData + d::joints + 4 * k, kJointBase + 0x100 * k);
      rt::write32(c, kJointBase + 0x100 * k + 0x7C, kAObjBase + 0x40 * k);
    }
    rt::write32(c, kObjs + o::name_text, 0x80A30000);
    // Two entries are given as bit patterns, which fixes the exact single whatever a decimal
    // literal would round to.
    const f32 singles[] = {0.0f, 1.0f, 30.0f, 50.0f, std::bit_cast<f32>(0x3FCF5C29u), 100.0f,
                           std::bit_cast<f32>(0x42C7CCCDu), 999.0f, 1000.0f, 4.0f, 3.0f};
    // The order of the list is the layout: entry i goes to offset 4 * i, so the eleven singles end
    // at 0x2C. The double that follows starts at 0x30, on an eight-byte boundary.
    for (u32 i = 0; i < 11; ++i) rt::write32(c, kConstants + 4 * i, std::bit_cast<u32>(singles[i]));
    rt::write64(c, kConstants + 0x30, 0x4330000080000000ull);
    // The answer does not fit in a halfword: cut to 16 bits it would be 0x8005, or 0xFFFF8005 with
    // the sign extended, and either differs from the full word.
    lk::set_answer(c, kDrawSlot, 0x00018005);
    lk::set_answer(c, kPortSlot, 0xABCD1282);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(TyFiguponSequenceStepsLockstep, EveryStateMatches) {
  // One starting state of the scene. All numbers are plain u32 and are narrowed when written, so a
  // negative timer is given as its halfword, such as 0xFFD8 for -40, and a negative level as its
  // byte, such as 0x85 for -123.
  struct Case {
    const char* what;
    u32 state, timer, committed, missing, pending, bonus;
    // The answers to the first and to the later owned-count calls. Several draw rows make them
    // differ, such as 50 and 190, so that using the wrong call's answer can show.
    u32 owned, owned2, counter;
    bool release;  // a file and a shown trophy to release in state 8
  };
  // In the rows named after a quotient, missing and owned add up to the divisor: 5 with
  // 0xFFFFFFFB, which is -5, gives 5 / 0, and 0 with 0 gives 0 / 0. The row with 7 and 293 gives 7
  // / 300, which has no exact binary value.
  const Case cases[] = {
      {"idle 0", 0, 1, 0, 7, 0, 0, 0, 0, 0, false},
      {"idle 7", 7, 1, 0, 7, 0, 0, 0, 0, 0, false},
      {"idle 0xFF", 0xFF, 1, 0, 7, 0, 0, 0, 0, 0, false},
      {"2 ending", 2, 1, 0, 7, 0, 0, 0, 0, 0, false},
      {"2 counting", 2, 5, 0, 7, 0, 0, 0, 0, 0, false},
      {"2 from 0", 2, 0, 0, 7, 0, 0, 0, 0, 0, false},
      {"3 ending, nothing missing", 3, 1, 0, 0, 0, 0, 0, 0, 0, false},
      {"3 counting", 3, 3, 0, 7, 0, 0, 0, 0, 0, false},
      {"4 at 13", 4, 13, 0, 7, 0, 0, 0, 0, 0, false},
      {"4 at 14", 4, 14, 0, 7, 0, 0, 0, 0, 0, false},
      {"4 ending", 4, 1, 0, 0, 0, 0, 0, 0, 0, false},
      {"4 below zero", 4, 0xFFF0, 0, 7, 0, 0, 0, 0, 0, false},
      {"5 level 2", 5, 1, 2, 7, 0, 0, 0, 0, 0, false},
      {"5 level 3", 5, 1, 3, 7, 0, 0, 0, 0, 0, false},
      {"5 level 10", 5, 1, 10, 7, 0, 0, 0, 0, 0, false},
      {"5 level 20", 5, 1, 20, 7, 0, 0, 0, 0, 0, false},
      {"5 level 0x80", 5, 1, 0x80, 7, 0, 0, 0, 0, 0, false},
      {"5 counting", 5, 4, 10, 7, 0, 0, 0, 0, 0, false},
      {"6 at 40", 6, 40, 4, 7, 0, 0, 0, 0, 0, false},
      {"6 at 41", 6, 41, 4, 0, 0, 0, 0, 0, 0, false},
      {"6 at 13", 6, 13, 3, 7, 0, 0, 0, 0, 0, false},
      {"6 at -40", 6, 0xFFD8, 3, 7, 0, 0, 0, 0, 0, false},
      {"6 ending without a draw", 6, 1, 3, 7, 0, 0, 0, 0, 0, false},
      {"draw level 2", 6, 1, 2, 30, 1, 0, 50, 190, 0, false},
      {"draw level 0", 6, 1, 0, 30, 1, 0, 50, 190, 0, false},
      {"draw level 0xFF", 6, 1, 0xFF, 30, 1, 0, 50, 190, 0, false},
      {"draw level 1, inexact quotient", 6, 1, 1, 7, 1, 0, 293, 10, 0, false},
      {"draw at exactly 100", 6, 1, 21, 0, 1, 0, 10, 10, 0, false},
      {"draw above 100", 6, 1, 20, 90, 1, 0, 10, 10, 0, false},
      {"draw 0 / 0", 6, 1, 2, 0, 1, 0, 0, 0, 0, false},
      {"draw 5 / 0", 6, 1, 2, 5, 1, 0, 0xFFFFFFFB, 0, 0, false},
      {"draw with a negative missing count", 6, 1, 2, 0xFFFD, 1, 0, 10, 10, 0, false},
      {"draw after the loop, level 10", 6, 1, 10, 7, 1, 0, 293, 400, 0, false},
      {"8 releasing", 8, 1, 0, 0, 0, 0, 0, 0, 0, true},
      {"8 with nothing to release", 8, 1, 0, 4, 0, 0, 0, 0, 0, false},
      {"8 counting", 8, 0x8000, 0, 4, 0, 0, 0, 0, 0, true},
      {"9 counter 10", 9, 0x1234, 0, 30, 0, 7, 50, 50, 10, false},
      {"9 counter 0x80000000", 9, 0x1234, 0, 30, 0, 7, 50, 50, 0x80000000, false},
      {"9 level 4", 9, 0x1234, 0, 30, 0, 4, 50, 50, 9, false},
      {"9 level 0", 9, 0x1234, 0, 30, 0, 0, 50, 50, 9, false},
      {"9 nothing missing", 9, 0x1234, 0, 0, 0, 20, 50, 50, 9, false},
      {"9 capped", 9, 0x1234, 0, 10, 0, 21, 90, 90, 9, false},
      {"9 infinite share", 9, 0x1234, 0, 5, 0, 2, 0xFFFFFFFB, 0, 9, false},
      {"9 negative infinity", 9, 0x1234, 0, 0xFFFB, 0, 2, 5, 5, 9, false},
      {"9 level 0x85", 9, 0x1234, 0, 30, 0, 0x85, 50, 50, 9, false},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    rt::Cpu& m = cpu();
    lk::clear_log(m);
    rt::write32(m, kOwnedCalls, 0);
    rt::write8(m, kData + d::state, u8(c.state));
    rt::write16(m, kData + d::timer, u16(c.timer));
    // A marker value, renewed for each row, so that a write to this field stands out and none
    // carries over from the row before.
    rt::write16(m, kData + d::timer_b, 0x5A5A);
    rt::write8(m, kData + d::committed_level, u8(c.committed));
    rt::write16(m, kData + d::missing_count, u16(c.missing));
    rt::write8(m, kData + d::bonus_level, u8(c.bonus));
    rt::write8(m, kObjs + o::draw_pending, u8(c.pending));
    // The marker differs from the planted draw answer, so a stored draw can be told from a field
    // left alone.
    rt::write32(m, kObjs + o::drawn_trophy, 0x11111111);
    // The file handle and the three words from kShown on are either all set or all zero, so a row
    // has everything to release or nothing.
    rt::write32(m, kWork + trophy_pedestal::work::file_handle, c.release ? 0x80A10000 : 0);
    rt::write32(m, kShown, c.release ? 0x80A20000 : 0);
    rt::write32(m, kShown + 4, c.release ? 0x80A40000 : 0);
    rt::write32(m, kShown + 8, c.release ? 0x80A50000 : 0);
    lk::set_answer(m, kOwnedSlot, c.owned);
    lk::set_answer(m, kOwned2Slot, c.owned2);
    lk::set_answer(m, kCounterSlot, c.counter);
    // Registers 25 to 31 must survive a call under the PowerPC convention. Each gets its own
    // pattern, 0x19191919 for r25 up to 0x1F1F1F1F for r31, so a lost or swapped register is
    // visible.
    for (u32 r = 25; r < 32; ++r) m.regs.gpr[r] = 0x01010101 * r;
    // The exception bits in this register are sticky, so without the reset the flags raised by a
    // division by zero would still be set in the next row.
    m.regs.fpscr = 0;
    testing::expect_clean_check(bench, checked, c.what, kSequence, {0x80650000});
  });
}

}  // namespace
}  // namespace korv::game::ty_figupon_sequence_steps_lockstep_test
