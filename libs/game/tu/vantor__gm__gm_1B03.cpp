// Match start entries as the modes fill them: one player's entry, a
// single-player mode's kept choice around its character select, distinct
// sub colours for teammates of one character, and the sudden-death match
// after a tie.
#include "game/port.h"
#include "game/records/match_result.h"
#include "game/records/match_start.h"
#include "game/shared/guest_calls.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_gm_gm_1B03 {
namespace {

namespace at {
constexpr u32 gm_InitVsMode = 0x80167B50;
constexpr u32 gm_SetupSubColors = 0x801B0348;
constexpr u32 gm_SetupSuddenDeath = 0x801B0474;
constexpr u32 gm_801B05F4 = 0x801B05F4;
constexpr u32 gm_SetupHumanPlayer = 0x801B0620;
constexpr u32 gm_SetupCpuPlayer = 0x801B0664;
constexpr u32 gm_801B06B0 = 0x801B06B0;
constexpr u32 gm_801B0730 = 0x801B0730;
constexpr u32 gm_801B07B4 = 0x801B07B4;
constexpr u32 gm_801B07E8 = 0x801B07E8;
}  // namespace at

namespace ms = match_start;
namespace mr = match_result;

// ModeSelectData: the human's slot + 1, a byte the mode passes, then the
// mode's VsSelectData, whose players begin at +0x70.
namespace mode_select {
constexpr u32 human_slot = 0x00;  // u16, slot + 1
constexpr u32 mode_byte = 0x02;   // u8
constexpr u32 vs_data = 0x08;
// The offset is summed from the record layouts, so it follows if the saved set-up's header changes
// size.
constexpr u32 players = vs_data + ms::saved_setup::start_data + ms::players;
}  // namespace mode_select

constexpr u8 kHumanSlot = 0, kCpuSlot = 1, kNoSlot = 3;
constexpr u8 kCpuTeam = 4;
constexpr u8 kSuddenDeathKind = 1;
constexpr u16 kSuddenDeathDamage = 300;
constexpr u32 kPairKindA = 18, kPairKindB = 19, kPairBKind02 = 7;

// The index isn't checked here, so callers keep it below ms::kPlayers, as the loops in this unit
// do.
u32 entry(u32 start, u32 i) { return start + ms::players + ms::player::kSize * i; }
// Takes the zero-based slot, not the stored slot + 1, so callers convert before they get here.
u32 selected(u32 m, i32 k) { return m + mode_select::players + u32(i32(ms::player::kSize) * k); }

// Port 2 plays for team 3 and port 3 for team 2.
u32 team_of_port(u32 p) { return p == 2 ? 3 : p == 3 ? 2 : p; }

// Goes over ordered pairs of entries and raises the second one's sub colour when team, character
// and sub colour all agree. Fields are read again for each pair, so an earlier raise counts in
// later comparisons: three teammates at 0, 0, 0 become 0, 1, 1 in the pass for i = 0 and 0, 1, 2
// in the pass for i = 1. The slot type plays no part, so absent slots are compared too.
void gm_SetupSubColors(Cpu& cpu) {
  namespace pl = ms::player;
  const u32 s = cpu.regs.gpr[3];
  if (rt::read8(cpu, s + ms::rules::team_match) != 1) return;
  for (u32 i = 0; i < ms::kPlayers; ++i) {
    // Starts at 0 rather than i + 1 because a raise can collide with an earlier entry. From 1, 0,
    // 0 the pass for i = 1 gives 1, 0, 1, and the pass for i = 2 then raises entry 0 to give 2, 0,
    // 1.
    for (u32 j = 0; j < ms::kPlayers; ++j) {
      if (j == i) continue;
      const u32 ei = entry(s, i), ej = entry(s, j);
      if (rt::read8(cpu, ei + pl::team) != rt::read8(cpu, ej + pl::team)) continue;
      if (rt::read8(cpu, ei + pl::character_kind) != rt::read8(cpu, ej + pl::character_kind)) continue;
      if (rt::read8(cpu, ei + pl::sub_colour) != rt::read8(cpu, ej + pl::sub_colour)) continue;
      rt::write8(cpu, ej + pl::sub_colour, u8(rt::read8(cpu, ej + pl::sub_colour) + 1));
    }
  }
}

// Whether a player of the tied match still counts: its stocks left, or on a
// time match whether it lasted the whole match.
i32 still_in(Cpu& cpu, u32 d, u32 p) {
  namespace pr = mr::player_result;
  // Outside match mode 1 stocks are not consulted, and the rank test in gm_SetupSuddenDeath alone
  // decides.
  if (rt::read8(cpu, d + mr::match_mode) != 1) return 1;
  // Read signed, so a stock byte of 128 or more comes out negative and the caller's `kept <= 0`
  // drops the player.
  if (rt::read8(cpu, d + mr::end_code) == 1) return i32(i8(rt::read8(cpu, p + pr::stocks)));
  const u8 stocks = rt::read8(cpu, p + pr::stocks);
  if (stocks != 0) return stocks;
  // With no stocks left, a player still counts if its frame count reached the match's own.
  return rt::read32(cpu, p + pr::frames) >= rt::read32(cpu, d + mr::match_frames) ? 1 : 0;
}

// Edits the start record in r3 in place from the results in r4. The record must already hold the
// tied match's entries, because their slot types say who took part.
void gm_SetupSuddenDeath(Cpu& cpu) {
  namespace pr = mr::player_result;
  namespace pl = ms::player;
  const u32 s = cpu.regs.gpr[3], d = cpu.regs.gpr[4];
  rt::write_bits(cpu, s, 0, 0, 3, kSuddenDeathKind);
  rt::write_bits(cpu, s, 0, 6, 1, 0);
  rt::write_bits(cpu, s, 0, 21, 1, 0);
  for (u32 i = 0; i < ms::kPlayers; ++i) {
    const u32 e = entry(s, i), p = mr::player(d, i);
    // An absent slot has no result to judge and stays absent.
    if (rt::read8(cpu, e + pl::slot_type) == kNoSlot) continue;
    const i32 kept = still_in(cpu, d, p);
    // In a team match the team's rank is used, so members of a team tied for first are judged by
    // the same rank. Rank 0 is the one that goes on.
    const u32 out = rt::read8(cpu, d + mr::team_match) == 1
                        ? rt::read8(cpu, mr::team(d, rt::read8(cpu, p + pr::team)) + mr::team_result::rank)
                        : rt::read8(cpu, p + pr::rank);
    if (kept <= 0 || out != 0) {
      rt::write8(cpu, e + pl::slot_type, kNoSlot);
      continue;
    }
    u32 k = rt::read8(cpu, p + pr::kind);
    // Kinds 18 and 19 are settled by byte_02 of the result, so the player returns in the form
    // recorded there: a result of kind 18 with byte_02 at 7 restarts as 19, and kind 19 with any
    // other value restarts as 18.
    if (k == kPairKindA || k == kPairKindB)
      k = rt::read8(cpu, p + pr::byte_02) == kPairBKind02 ? kPairKindB : kPairKindA;
    rt::write8(cpu, e + pl::character_kind, u8(k));
    rt::write8(cpu, e + pl::stocks, 1);
    rt::write16(cpu, e + pl::start_damage, kSuddenDeathDamage);
  }
}

// Sets the port and team of an existing entry and leaves the rest. Port 2 gives pad_port 3 and
// team 3; port 3 gives pad_port 4 and team 2.
void gm_801B05F4(Cpu& cpu) {
  const u32 e = cpu.regs.gpr[3], p = cpu.regs.gpr[4];
  rt::write8(cpu, e + ms::player::pad_port, u8(p + 1));
  rt::write8(cpu, e + ms::player::team, u8(team_of_port(p)));
}

void setup_player(Cpu& cpu, u8 slot_type) {
  namespace pl = ms::player;
  // Guest arguments r3 to r7: entry, character, costume, stocks and zero-based port. CPU level and
  // name index are left alone, so callers set them separately.
  const u32 e = cpu.regs.gpr[3], k = cpu.regs.gpr[4], c = cpu.regs.gpr[5], s = cpu.regs.gpr[6], p = cpu.regs.gpr[7];
  rt::write8(cpu, e + pl::slot_type, slot_type);
  rt::write8(cpu, e + pl::character_kind, u8(k));
  rt::write8(cpu, e + pl::costume, u8(c));
  rt::write8(cpu, e + pl::stocks, u8(s));
  rt::write8(cpu, e + pl::pad_port, u8(p + 1));
  // Masked to a byte because team_of_port compares the whole word with 2 and 3, and the upper
  // register bits may hold anything.
  rt::write8(cpu, e + pl::team, u8(team_of_port(p & 0xFF)));
}

void gm_SetupHumanPlayer(Cpu& cpu) { setup_player(cpu, kHumanSlot); }

void gm_SetupCpuPlayer(Cpu& cpu) {
  setup_player(cpu, kCpuSlot);
  // Replaces the port's team that setup_player has just written, so it has to come second. r3
  // still holds the entry because setup_player changes no registers.
  rt::write8(cpu, cpu.regs.gpr[3] + ms::player::team, kCpuTeam);
}

void gm_801B06B0(Cpu& cpu) {
  constexpr u32 self = at::gm_801B06B0;
  namespace pl = ms::player;
  // Arguments are copied out of the registers first, since the guest call below reuses them.
  const u32 m = cpu.regs.gpr[3], v = cpu.regs.gpr[4], k = cpu.regs.gpr[5], s = cpu.regs.gpr[6], c = cpu.regs.gpr[7],
            n = cpu.regs.gpr[8], l = cpu.regs.gpr[9], h = cpu.regs.gpr[10] & 0xFF;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  // Runs before the choices are stored, so its initial values can't overwrite them.
  call_from<self, at::gm_InitVsMode>(cpu, {m + mode_select::vs_data});
  rt::write8(cpu, m + mode_select::mode_byte, u8(v));
  rt::write16(cpu, m + mode_select::human_slot, u16(h + 1));
  const u32 e = selected(m, i32(h));
  rt::write8(cpu, e + pl::character_kind, u8(k));
  rt::write8(cpu, e + pl::stocks, u8(s));
  rt::write8(cpu, e + pl::costume, u8(c));
  rt::write8(cpu, e + pl::cpu_level, u8(l));
  rt::write8(cpu, e + pl::name_index, u8(n));
  // Entry 0 takes the level and stocks even when the human sits in another slot. With h = 0 it is
  // the same entry and gets the same values again.
  const u32 first = selected(m, 0);
  rt::write8(cpu, first + pl::cpu_level, u8(l));
  rt::write8(cpu, first + pl::stocks, u8(s));
}

// Fills each nonzero destination (kind, stocks, costume, name-tag slot, CPU
// level in r4-r8) from the chosen entry, in the guest's order.
void read_choice(Cpu& cpu, u32 e) {
  namespace pl = ms::player;
  const auto fill = [&](u32 reg, u32 field) {
    // A zero destination means the caller doesn't want that field.
    const u32 to = cpu.regs.gpr[reg];
    if (to != 0) rt::write8(cpu, to, rt::read8(cpu, e + field));
  };
  fill(4, pl::character_kind);
  fill(5, pl::stocks);
  fill(6, pl::costume);
  fill(8, pl::cpu_level);
  fill(7, pl::name_index);
}

void gm_801B0730(Cpu& cpu) {
  const u32 m = cpu.regs.gpr[3];
  // Undoes the + 1 from gm_801B06B0: a stored 3 reads entry 2.
  read_choice(cpu, selected(m, i32(rt::read16(cpu, m + mode_select::human_slot)) - 1));
}

void gm_801B07B4(Cpu& cpu) {
  namespace pl = ms::player;
  const u32 m = cpu.regs.gpr[3];
  // Picks the entry opposite the slot in r9: slot 0 writes entry 1, any other slot writes entry 0.
  // gm_801B07E8 reads the same entry back.
  const u32 e = selected(m, (cpu.regs.gpr[9] & 0xFF) == 0 ? 1 : 0);
  rt::write8(cpu, e + pl::character_kind, u8(cpu.regs.gpr[4]));
  rt::write8(cpu, e + pl::stocks, u8(cpu.regs.gpr[5]));
  rt::write8(cpu, e + pl::costume, u8(cpu.regs.gpr[6]));
  rt::write8(cpu, e + pl::cpu_level, u8(cpu.regs.gpr[8]));
  rt::write8(cpu, e + pl::name_index, u8(cpu.regs.gpr[7]));
}

void gm_801B07E8(Cpu& cpu) {
  const u32 m = cpu.regs.gpr[3];
  // The stored value is slot + 1, so 1 means the human is in slot 0 and the other side is entry 1.
  read_choice(cpu, selected(m, i16(rt::read16(cpu, m + mode_select::human_slot)) == 1 ? 1 : 0));
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

constexpr Port kPorts[] = {
    {at::gm_SetupSubColors, gm_SetupSubColors, kNone},
    {at::gm_SetupSuddenDeath, gm_SetupSuddenDeath, kNone},
    {at::gm_801B05F4, gm_801B05F4, kNone},
    {at::gm_SetupHumanPlayer, gm_SetupHumanPlayer, kNone},
    {at::gm_SetupCpuPlayer, gm_SetupCpuPlayer, kNone},
    {at::gm_801B06B0, gm_801B06B0, kNone},
    {at::gm_801B0730, gm_801B0730, kNone},
    {at::gm_801B07B4, gm_801B07B4, kNone},
    {at::gm_801B07E8, gm_801B07E8, kNone},
};
// Ports must stay sorted by guest address; a new one put out of order stops the build.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gm_1B03
