// The spawn placement of a match in lockstep with guest code written from its
// steps, in both floating-point modes: the single-player path and the loop,
// open and set facings against the stage's answer and the spawn x, the
// indicator step's carry for each team mode, the swap sound, and every
// callee called from several sites.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "gm_match_player_standins.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_gm_match_placement_lockstep();

namespace korv::game::gm_match_placement_lockstep {
namespace {

constexpr u32 kPlacement = 0x8016E2BC, C = 0x8046B6A0;
// Guest addresses of the three float constants the placement loads; the test fills them with the
// values below.
constexpr u32 kZ = 0x804DA2C8, kP = 0x804DA2AC, kN = 0x804DA2D8;
using namespace gm_match_player_standins;
// More stand-ins' state beside the shared tables.
constexpr u32 kPorts = 0x80A00400, kKinds = 0x80A00500, kCostumes = 0x80A00600, kStageAnswer = 0x80A00700;
// Z is deliberately not 0 here: a spawn x of 0 lies above Z = -0.5, so code that compared with a
// literal zero would part from the guest code.
constexpr f32 Z = -0.5f, P = 2.5f, N = -2.5f;

void pad_port(rt::Cpu& c) { c.regs.gpr[3] = word(c, kPorts); }
void kind(rt::Cpu& c) { c.regs.gpr[3] = word(c, kKinds); }
void costume(rt::Cpu& c) { c.regs.gpr[3] = word(c, kCostumes); }
// The argument is multiplied by 0, so the answer is the case's word whatever is asked.
void stage_answer(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kStageAnswer) + c.regs.gpr[3] * 0; }
// Mixes the four arguments with different weights so that a wrong or swapped one tends to change
// the low byte. Arguments 1, 2, 3, 4 give 5 + 6 + 21 + 4 = 36, or 0xAB24. The 0xAB above it shows
// whether the caller keeps more than a byte.
void indicator(rt::Cpu& c) {
  const auto& g = c.regs.gpr;
  c.regs.gpr[3] = 0xAB00 + ((g[3] * 5 + g[4] * 3 + g[5] * 7 + g[6]) & 0xFF);
}
// Caps the value at 4 under a marker in the upper byte: 2 gives 0x1202 and 9 gives 0x1204. The
// comparison is unsigned, so -1 also becomes 4.
void indicator_cap(rt::Cpu& c) { c.regs.gpr[3] = 0x1200 | (c.regs.gpr[3] > 3 ? 4 : c.regs.gpr[3]); }
void nothing(rt::Cpu&) {}

// The vectors must hold six entries each, since the test reads indices 0 to 5 unchecked. They go
// by slot, except xs, which goes by spawn point.
struct Case {
  std::string what;
  u8 goal_mode, team_mode;
  std::vector<u32> types;
  std::vector<f32> xs;  // spawn x of points 0..5
  std::vector<f32> facings;
  std::vector<i8> points;
  std::vector<u8> cue_flags;
  u32 stage_answer;
};

const std::vector<u32> kMixed{0, 1, 3, 0, 3, 1};
// A facing equal to Z counts as open, to be chosen by the placement.
const std::vector<f32> kOpen(6, Z);
// A point of -1 leaves the slot at the spawn point of its own number.
const std::vector<i8> kOwn(6, -1);
// Every bit except 0x08, so a test of the wrong bit in the flag byte would play the swap sound.
const std::vector<u8> kNoSwap(6, 0xF7);

// The stage answer 0x100 is nonzero with a zero low byte, which separates a test of the whole word
// from a test of one byte. That case also reverses the spawn points, so slot 0 reads the x of
// point 5, which is -5.
std::vector<Case> cases() {
  std::vector<Case> out = {
      {"single player, open, stage says P", 1, 0, kMixed, {-9, 1, 2, 3, 4, 5}, kOpen, kOwn, kNoSwap, 1},
      {"single player, open, x above Z", 1, 1, kMixed, {3, 1, 2, 3, 4, 5}, kOpen, kOwn, kNoSwap, 0},
      {"single player, open, x at Z", 1, 2, kMixed, {Z, 1, 2, 3, 4, 5}, kOpen, kOwn, {0x08, 0, 0, 0, 0, 0}, 0},
      {"single player, open, x below Z", 1, 0xFF, kMixed, {-9, 1, 2, 3, 4, 5}, kOpen, kOwn, kNoSwap, 0},
      {"single player, set facing, cue point", 1, 0, kMixed, {-9, 1, 2, 3, 4, 5}, {N, Z, Z, Z, Z, Z},
       {4, -1, -1, -1, -1, -1}, kNoSwap, 0},
      {"loop, team mode 0", 0, 0, kMixed, {-9, 0, 2, Z, 4, -5}, kOpen, kOwn, kNoSwap, 0},
      {"loop, team mode 1", 2, 1, kMixed, {-9, 0, 2, Z, 4, -5}, kOpen, kOwn, {0, 0x08, 0x08, 0xFF, 0, 0x08}, 0},
      {"loop, team mode 2", 3, 2, kMixed, {-9, 0, 2, Z, 4, -5}, {P, Z, Z, N, 0.1f, Z}, kOwn, kNoSwap, 0},
      {"loop, stage says P", 0, 1, {0, 0, 0, 0, 0, 0}, {-9, 0, 2, Z, 4, -5}, kOpen, {5, 4, 3, 2, 1, 0}, kNoSwap,
       0x100},
      {"loop, no players", 0, 0, {3, 3, 3, 3, 3, 3}, {1, 2, 3, 4, 5, 6}, kOpen, kOwn, kNoSwap, 0},
  };
  return out;
}

TEST(GmMatchPlacementLockstep, PlacementInBothModes) {
  const std::vector<Case> all = cases();
  both_fp_modes::for_cases_in_both_fp_modes(all, [](const Case& c) {
    testing::LockstepBench b;
    b.load(guest_code_gm_match_placement_lockstep());
    b.register_unit("vantor/gm/gmvs");
    const std::map<u32, std::pair<rt::HostFn, rt::ReturnKind>> stand_ins = {
        {kSlotTypeFn, {slot_type, rt::return_kind::r3}},   {kSpawnFn, {spawn, rt::return_kind::none}},
        {kGetFacingFn, {get_facing, rt::return_kind::f1}}, {kGetTeamFn, {team, rt::return_kind::r3}},
        {kSetFacingFn, {set_facing, rt::return_kind::none}}, {0x80036DA4, {nothing, rt::return_kind::none}},
        {0x80224DC8, {stage_answer, rt::return_kind::r3}}, {0x80032768, {nothing, rt::return_kind::none}},
        {0x8003345C, {pad_port, rt::return_kind::r3}},     {0x80160854, {indicator, rt::return_kind::r3}},
        {0x80160840, {indicator_cap, rt::return_kind::r3}}, {0x800364BC, {nothing, rt::return_kind::none}},
        {0x80031AD0, {nothing, rt::return_kind::none}},    {0x800237A8, {nothing, rt::return_kind::r3}},
        {0x80033198, {costume, rt::return_kind::r3}},      {0x80032330, {kind, rt::return_kind::r3}},
        {0x80169C54, {nothing, rt::return_kind::none}},    {0x80169F50, {nothing, rt::return_kind::none}},
        {0x8016DEEC, {nothing, rt::return_kind::none}},    {0x8016E124, {nothing, rt::return_kind::none}},
    };
    for (const auto& [addr, s] : stand_ins) b.register_port(addr, s.first, s.second);
    rt::Cpu& cpu = b.cpu();
    for (const auto& [a, v] : std::map<u32, f32>{{kZ, Z}, {kP, P}, {kN, N}})
      rt::write32(cpu, a, std::bit_cast<u32>(v));
    rt::write8(cpu, C + 0x07, c.goal_mode);
    rt::write8(cpu, C + 0x24D0, c.team_mode);
    // The stage kind halfword of the rules. Its top bit is set, so a signed load would differ from
    // an unsigned one.
    rt::write16(cpu, C + 0x24D6, 0x9021);
    rt::write32(cpu, kStageAnswer, c.stage_answer);
    for (u32 i = 0; i < 6; ++i) {
      rt::write32(cpu, kTypes + 4 * i, c.types[i]);
      rt::write32(cpu, kXs + 4 * i, std::bit_cast<u32>(c.xs[i]));
      rt::write32(cpu, kFacingTable + 4 * i, std::bit_cast<u32>(c.facings[i]));
      // Teams, ports, kinds and costumes are wider than a byte and differ between most slots, so a
      // wrong slot or a wrong width shows in the calls and stores.
      rt::write32(cpu, kTeams + 4 * i, 0x300 + (i * 7) % 5);
      rt::write32(cpu, kPorts + 4 * i, 0x4400 + (5 - i));
      rt::write32(cpu, kKinds + 4 * i, 0x1280 + 9 * i);
      rt::write32(cpu, kCostumes + 4 * i, 0x77FE - i);
      // Slot records start at C + 0x38 and are 14 bytes long; the spawn point is the signed byte
      // at +3 and the flags are at +4.
      rt::write8(cpu, C + 0x38 + 14 * i + 3, u8(c.points[i]));
      rt::write8(cpu, C + 0x38 + 14 * i + 4, c.cue_flags[i]);
    }
    // Registers 14 to 31 belong to the caller and must come back unchanged, so each gets a value
    // of its own.
    for (u32 r = 14; r < 32; ++r) cpu.regs.gpr[r] = 0x100 * r + 9;
    // The two halves of each register differ, so code that handles just one half of a pair is
    // noticed.
    for (u32 r = 0; r < 32; ++r) cpu.regs.fpr[r] = {f64(r) * 0.25 - 1.0, f64(r)};
    cpu.regs.cr = 0x42000000;
    cpu.regs.xer = 0x20000000;  // carry set before, so the step's own carry shows
    const testing::CheckResult r = b.check(kPlacement);
    // One check must really have run; otherwise an empty list of mismatches would prove nothing.
    EXPECT_EQ(r.checks, 1u);
    EXPECT_EQ(r.uninitialized, 0u);
    EXPECT_TRUE(r.mismatches.empty()) << ::testing::PrintToString(r.mismatches);
  });
}

}  // namespace
}  // namespace korv::game::gm_match_placement_lockstep
