// The hit recording and the crediting of a fighter in lockstep against guest
// code written from their steps, in both floating-point modes: the behind
// test's single products and its exempt ids, one record per attack number,
// the hits and connected tallies with the record's bits, the victim bits, and
// the recorders' arguments.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <vector>

#include <fmt/format.h>

#include "msl_math_fixture.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "sub23c_lockstep.h"
#include "testing/guest_code.h"

// Runs the ports of two guest functions, the recording of a hit and the crediting of a fighter,
// against guest code for the same steps. For each case a fresh bench is loaded, fighter records,
// statistics and argument registers are written straight into guest memory and the CPU, and
// check() then compares the two sides. No expected result is written here: a case only has to
// steer the code into a branch, and any difference between the sides is the failure. The hit runs
// in both floating-point modes, as its behind test compares products of floats.
const korv::testing::GuestCode& guest_code_sub23c_hit();
const korv::testing::GuestCode& guest_code_sub23c_hit_recorders();
const korv::testing::GuestCode& guest_code_sub23c_victim_copy();
const korv::testing::GuestCode& guest_code_sub23c_match_rules();
const korv::testing::GuestCode& guest_code_sub23c_magnify();
const korv::testing::GuestCode& guest_code_sub23c_common_data();
const korv::testing::GuestCode& guest_code_sub23c_counts_for_bit140();
const korv::testing::GuestCode& guest_code_sub23b_standins();
const korv::testing::GuestCode& guest_code_sub23b_assert();

namespace korv::game::sub23c {
namespace {

constexpr u32 kHit = 0x80038144, kCredit = 0x800384DC, kTally = 0x80037BC0;
constexpr u32 kAttacker = 0x80440000, kVictim = 0x80444000, kAttackerGObj = 0x80449000, kVictimGObj = 0x80449100;
constexpr u32 kTeamMode = 0x80482200, kTeamSetting = 0x80482204, kCommonAnswer = 0x80481074, kCommon = 0x80682000;
// Blocks lie 0x2000 bytes apart, so slot 1 is at 0x80502000 and slot 4 at 0x80508000.
constexpr u32 stats_of_slot(u32 slot) { return 0x80500000 + (slot << 13); }

// The bench with the hit recording's guest code and stand-ins, the unit's
// ports, and the port of fn in lockstep.
struct Bench {
  // The guest code of the callees is loaded along with that of fn, so fn must be one of the
  // functions these pieces hold and one the unit has a port for.
  explicit Bench(u32 fn) {
    for (const auto* code :
         {&guest_code_sub23c_hit(), &guest_code_sub23c_hit_recorders(), &guest_code_sub23c_victim_copy(),
          &guest_code_sub23c_match_rules(), &guest_code_sub23c_magnify(), &guest_code_sub23c_common_data(),
          &guest_code_sub23c_counts_for_bit140(), &guest_code_sub23b_standins(), &guest_code_sub23b_assert()})
      b.load(*code);
    b.register_unit("vantor/pl/pltrick");
    const rt::FnEntry port = port_of("vantor/pl/pltrick", fn);
    b.register_port(fn, port.host, port.kind);
    // Each of these registers gets its own nonzero value, such as 0x14001 in r20. They are
    // callee-saved, so one that is lost or swapped on return has a value to differ by.
    for (u32 r = 20; r < 32; ++r) b.cpu().regs.gpr[r] = 0x1000 * r + 1;
    // The tally step is handed "a copy of the word" in the frame, at no
    // place the steps fix.
    b.leave_stack_argument_open(kTally, 4);
  }
  game::testing::LockstepBench b;
};

TEST(Sub23cHitLockstep, TheHitMatchesInBothModes) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The defaults describe a plain hit from behind, and each case names only the fields that depart
  // from it.
  struct Case {
    const char* what;
    u32 k = 5;
    f32 attacker_x = -10.0f, victim_x = 0.0f, facing = 1.0f;
    u32 n = 0x21, recorded = 0;
    // The default victim has only bit 0x08 set in its flags byte, and 0xF7 is every bit but that
    // one. The case of the second fighters therefore catches a test of the wrong bit or of the
    // whole byte.
    u8 h16 = 0x80, attacker_flags = 0x00, victim_flags = 0x08;
    u32 started = 3, connected = 1, team_mode = 0, team_setting = 0;
    bool attacker = true;
    // Bits are counted from the most significant, so bits 19 to 23 are the mask 0x1F00. The attack
    // id sits below them in the low byte.
    u32 word_flags = 0x1F00;  // bits 19 to 23
  };
  // In the case of the single products, victim_x is the next float above 3.0. Multiplied by the
  // facing, both positions round to 0x1.000022p+1 as singles, though the exact products differ, so
  // a comparison made in double precision would take the other branch. The ids are chosen around
  // the edges of the exempt ones and of the 100 records.
  const std::vector<Case> cases{
      {.what = "from behind"},
      {.what = "from the front", .attacker_x = 10.0f},
      {.what = "single products alike", .attacker_x = 3.0f, .victim_x = 0x1.800002p+1f, .facing = 0x1.555582p-1f},
      {.what = "a NaN facing", .facing = nan},
      {.what = "-0.0 facing", .facing = -0.0f},
      {.what = "id 51", .k = 51},
      {.what = "id 61", .k = 61},
      {.what = "id 62", .k = 62},
      {.what = "id 96", .k = 96},
      {.what = "id 99", .k = 99},
      {.what = "id 8", .k = 8},
      {.what = "id 11", .k = 11},
      {.what = "id 100", .k = 100},
      {.what = "id 0", .k = 0},
      {.what = "recorded attack number", .recorded = 0x21},
      {.what = "attack number 0", .n = 0},
      {.what = "a recorded record", .h16 = 0x81},
      {.what = "connected up to started", .started = 1},
      {.what = "the second fighters", .attacker_flags = 0x08, .victim_flags = 0xF7},
      {.what = "a team hit", .team_mode = 1, .team_setting = 1},
      {.what = "team mode without the setting", .team_mode = 1},
      {.what = "no attacker", .attacker = false},
      {.what = "no flags in the word", .word_flags = 0},
  };
  for (const u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    msl_tests::FpModeScope scope(mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{} in mode {}", c.what, mode));
      // A new bench per case keeps the memory and registers changed by one check out of the next.
      Bench t(kHit);
      rt::Cpu& cpu = t.b.cpu();
      rt::write32(cpu, kTeamMode, c.team_mode);
      rt::write32(cpu, kTeamSetting, c.team_setting);
      rt::write32(cpu, kCommonAnswer, kCommon);
      rt::write32(cpu, kCommon + 20, std::bit_cast<u32>(1.0f));
      rt::write32(cpu, kAttackerGObj + 0x2C, kAttacker);
      rt::write32(cpu, kVictimGObj + 0x2C, kVictim);
      // The fighter points back to its GObj, while the GObj leads to the fighter through the word
      // at 0x2C.
      rt::write32(cpu, kAttacker, kAttackerGObj);
      rt::write8(cpu, kAttacker + 0x0C, 1);
      rt::write8(cpu, kVictim + 0x0C, 3);
      rt::write8(cpu, kAttacker + 0x221F, c.attacker_flags);
      rt::write8(cpu, kVictim + 0x221F, c.victim_flags);
      // These bytes are equal in all cases, so the team cases are told apart by the mode and
      // setting words alone.
      rt::write8(cpu, kAttacker + 0x61B, 2);
      rt::write8(cpu, kVictim + 0x61B, 2);
      rt::write32(cpu, kAttacker + 0xB0, std::bit_cast<u32>(c.attacker_x));
      rt::write32(cpu, kVictim + 0xB0, std::bit_cast<u32>(c.victim_x));
      rt::write32(cpu, kVictim + 0x2C, std::bit_cast<u32>(c.facing));
      rt::write32(cpu, kVictim + 0x1830, std::bit_cast<u32>(37.5f));
      rt::write32(cpu, kVictim + 0x18C4, 1);
      rt::write16(cpu, kVictim + 0x18EC, u16(c.recorded));
      const u32 h = kAttacker + 0x2074;
      // Distinct bytes make a field copied from the wrong offset visible. The word at 12 and the
      // bytes at 16 and 17 are then overwritten with the values the case needs.
      for (u32 i = 0; i < 16; ++i) rt::write8(cpu, h + i, u8(0x40 + i));
      rt::write32(cpu, h + 12, 3);
      rt::write8(cpu, h + 16, c.h16);
      rt::write8(cpu, h + 17, 0x05);
      const u32 s = stats_of_slot(1);
      // Each word gets a value of its own, so a count added to the wrong word shows.
      for (u32 o = 0; o < 0x5C0; o += 4) rt::write32(cpu, s + o, 0x100 + o);
      // Without this the fill would decide the branch: for id 5 it leaves 0x118 started and 0x470
      // connected, so connected would already be past started. Ids from 100 up have no record of
      // their own, and their case keeps the fill.
      if (c.k < 100) {
        rt::write32(cpu, s + 4 + 4 * c.k, c.started);
        rt::write32(cpu, s + 0x358 + 4 + 4 * c.k, c.connected);
      }
      cpu.regs.gpr[3] = c.attacker ? kAttackerGObj : 0;
      cpu.regs.gpr[4] = kVictimGObj;
      cpu.regs.gpr[5] = c.word_flags | c.k;
      // Id 51 with the default flags gives 0x1F33.
      cpu.regs.gpr[6] = h;
      cpu.regs.gpr[7] = c.n;
      cpu.regs.gpr[9] = 2;
      expect_clean(t.b.check(kHit));
    }
  }
}

TEST(Sub23cHitLockstep, CreditingAFighterMatches) {
  // All inputs here are integers, so there is no loop over the floating-point modes.
  struct Case {
    const char* what;
    u32 k;
    u8 record_flags, sub;
    u32 started, connected;
  };
  // The record lies apart from the attacker, so its flags and those in the attacker's own record
  // can differ.
  const u32 item_record = 0x8044A000;
  // Ids 99 and 100 stand on either side of the last record, and 255 is the largest id the low byte
  // can hold. For 100 and 255 the started and connected values are not written.
  for (const Case& c : std::vector<Case>{{"connects", 5, 0x00, 0x00, 3, 1},
                                         {"marked", 5, 0x80, 0x08, 3, 1},
                                         {"recorded", 5, 0x01, 0x00, 3, 1},
                                         {"connected up to started", 5, 0x80, 0x00, 1, 1},
                                         {"id 99", 99, 0x00, 0x08, 3, 0},
                                         {"id 0", 0, 0x80, 0x00, 3, 0},
                                         {"id 100", 100, 0x80, 0x00, 3, 0},
                                         {"id 255", 255, 0x00, 0x00, 3, 0}}) {
    SCOPED_TRACE(c.what);
    Bench t(kCredit);
    rt::Cpu& cpu = t.b.cpu();
    rt::write32(cpu, kAttackerGObj + 0x2C, kAttacker);
    rt::write8(cpu, kAttacker + 0x0C, 4);
    rt::write8(cpu, kAttacker + 0x221F, c.sub);
    // This is the flags byte of the attacker's own record, 0x2074 + 16. It holds 0x40, a value no
    // case gives the item record, so reading the wrong record can show up as a difference.
    rt::write8(cpu, kAttacker + 0x2084, 0x40);
    rt::write8(cpu, item_record + 16, c.record_flags);
    const u32 s = stats_of_slot(4);
    for (u32 o = 0; o < 0x5C0; o += 4) rt::write32(cpu, s + o, 0x200 + o);
    if (c.k < 100) {
      rt::write32(cpu, s + 4 + 4 * c.k, c.started);
      rt::write32(cpu, s + 0x358 + 4 + 4 * c.k, c.connected);
    }
    cpu.regs.gpr[3] = kAttackerGObj;
    cpu.regs.gpr[4] = 0x1F00 | c.k;
    cpu.regs.gpr[5] = item_record;
    expect_clean(t.b.check(kCredit));
  }
}

}  // namespace
}  // namespace korv::game::sub23c
