// The action statistics of a player: their reset before a match, and the
// counter that numbers attacks for the statistics.
#include "game/port.h"
#include "game/records/match_stats.h"
#include "game/shared/attack_counter.h"
#include "game/shared/guest_calls.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_pl_plattack {
namespace {

namespace at {
constexpr u32 plAttack_80037590 = 0x80037590;
constexpr u32 plAttack_8003759C = 0x8003759C;
constexpr u32 plAttack_80037B08 = 0x80037B08;
constexpr u32 Player_GetActionStats = 0x800361D4;
constexpr u32 unk_804D6480 = 0x804D6480;
}  // namespace at

namespace a = match_stats::action;
namespace t = match_stats::attack_tally;

// Player_InitAllPlayers calls this before it resets the slots.
void plAttack_80037590(Cpu& cpu) { rt::write16(cpu, at::unk_804D6480, 1); }

// One word per attack id, then the total, five flag counts and the marked count.
void clear_tally(Cpu& cpu, u32 tally) {
  for (u32 k = 0; k < t::kAttackIds; ++k) rt::write32(cpu, tally + t::by_attack + 4 * k, 0);
  rt::write32(cpu, tally + t::total, 0);
  for (u32 i = 0; i < 5; ++i) rt::write32(cpu, tally + t::flag_counts + 4 * i, 0);
  rt::write32(cpu, tally + t::marked, 0);
}

void plAttack_8003759C(Cpu& cpu) {
  constexpr u32 self = at::plAttack_8003759C;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 stats = call_from<self, at::Player_GetActionStats>(cpu, {cpu.regs.gpr[3]});
  // The three tallies share one layout, so one routine clears them at three offsets.
  for (const u32 tally : {a::started, a::hits, a::connected}) clear_tally(cpu, stats + tally);
  // Bytes, unlike the word counters in the tallies.
  for (u32 k = 0; k < t::kAttackIds; ++k) rt::write8(cpu, stats + a::victims_by_attack + k, 0);
  rt::write32(cpu, stats + a::hits_front, 0);
  rt::write32(cpu, stats + a::hits_other, 0);
  rt::write32(cpu, stats + a::hits_behind, 0);
  // Clears a contiguous run of words, bounds included: special_uses + 4 * 15 is its sixteenth
  // word. Anything placed between the two named fields is cleared as well.
  for (u32 word = a::hits_attack_8_11; word <= a::special_uses + 4 * 15; word += 4) rt::write32(cpu, stats + word, 0);
  // Touches four bits only; the rest of the byte keeps its value.
  for (u32 bit = 0; bit < 4; ++bit) rt::write_bits(cpu, stats, a::sticky_flags, bit, 1, 0);
}

// Hands out the next attack number from the shared 16-bit counter, returned as a half word.
void plAttack_80037B08(Cpu& cpu) { cpu.regs.gpr[3] = next_attack_number(cpu, at::unk_804D6480); }

constexpr Port kPorts[] = {
    {at::plAttack_80037590, plAttack_80037590, rt::return_kind::none},
    {at::plAttack_8003759C, plAttack_8003759C, rt::return_kind::none},
    {at::plAttack_80037B08, plAttack_80037B08, rt::return_kind::r3_half},
};
// The table must stay sorted by guest address.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_pl_plattack
