// Standings, scores and KO counts read from the controller's result record,
// refilled when the scene manager's stamp has moved on, and the match
// factor the record's filling uses.
#include "game/tu/vantor__gm__gmvs/fields.h"
#include "game/tu/vantor__gm__gmvs/ports.h"

namespace korv::game::tu::u_vantor_gm_gmvs {

namespace {
// The stamp is the first word of the result record itself.
constexpr u32 kStamp = kResult;

// Refills the result record only when its stamp differs from the scene manager's current value, so
// repeated lookups under one stamp share a single filling. Its calls overwrite r3, so callers must
// save their argument first.
template <u32 Self>
void refresh(Cpu& cpu) {
  const u32 now = call_from<Self, at::gm_801A4BA8, 0>(cpu);
  if (now == rt::read32(cpu, kStamp)) return;
  rt::write32(cpu, kStamp, call_from<Self, at::gm_801A4BA8, 1>(cpu));
  call_from<Self, at::gm_80166378>(cpu, {kResult});
}

// In team mode the answer is the rank of the player's team, so team mates share one standing. The
// record must have been refreshed before this is called.
u32 standing_of(Cpu& cpu, u32 i) {
  const u32 p = mr::player(kResult, i);
  if (byte_at(cpu, kTeamMode) != 0)
    return byte_at(cpu, mr::team(kResult, byte_at(cpu, p + mr::player_result::team)) + mr::team_result::rank);
  return byte_at(cpu, p + mr::player_result::rank);
}

constexpr f64 kSinglePlayerFactor = 3.0;
constexpr u32 kEndFactorBits = 0x3F8CCCCD;  // 1.1 as a single
constexpr u32 kTwoPlayers = 0x3F666666;     // 0.9
constexpr u32 kThreePlayers = 0x3F4CCCCD;   // 0.8
constexpr u32 kFourPlayers = 0x3F333333;    // 0.7
}  // namespace

void gm_GetMatchEndPlayerScore(Cpu& cpu) {
  rt::Frame frame = own_frame<at::gm_GetMatchEndPlayerScore>(cpu);
  const u32 i = cpu.regs.gpr[3];
  refresh<at::gm_GetMatchEndPlayerScore>(cpu);
  cpu.regs.gpr[3] = rt::read32(cpu, mr::player(kResult, i) + mr::player_result::score);
}

void gm_8016C5C0(Cpu& cpu) {
  rt::Frame frame = own_frame<at::gm_8016C5C0>(cpu);
  const u32 i = cpu.regs.gpr[3];
  refresh<at::gm_8016C5C0>(cpu);
  cpu.regs.gpr[3] = standing_of(cpu, i);
}

// Takes a fighter object in r3 rather than a slot number, and keeps the low byte of the index
// found for it.
void gm_8016C6C0(Cpu& cpu) {
  rt::Frame frame = own_frame<at::gm_8016C6C0>(cpu);
  constexpr u32 self = at::gm_8016C6C0;
  const u32 i = call_from<self, at::ftLib_GetPlayerIndex>(cpu, {cpu.regs.gpr[3]}) & 0xFF;
  refresh<self>(cpu);
  cpu.regs.gpr[3] = standing_of(cpu, i);
}

void gm_8016C75C(Cpu& cpu) {
  rt::Frame frame = own_frame<at::gm_8016C75C>(cpu);
  constexpr u32 self = at::gm_8016C75C;
  const u32 fighter = cpu.regs.gpr[3];
  refresh<self>(cpu);
  const u32 i = call_from<self, at::ftLib_GetPlayerIndex>(cpu, {fighter}) & 0xFF;
  cpu.regs.gpr[3] = rt::read32(cpu, mr::player(kResult, i) + mr::player_result::knock_outs);
}

// Returns the factor in f1. Single-player modes give 3.0, or about 3.3 (3.0 times 1.1) once the
// state is nonzero and the end reason is 1 or 4. Other modes go by the number of occupied slots.
void fn_8016B5B0(Cpu& cpu) {
  rt::Frame frame = own_frame<at::fn_8016B5B0>(cpu);
  constexpr u32 self = at::fn_8016B5B0;
  const u32 m = call_from<self, at::gm_GetCurrentGameMode>(cpu) & 0xFF;
  if (single_player_mode(m)) {
    f64 f = kSinglePlayerFactor;
    if (byte_at(cpu, kC + mc::state) != 0) {
      const u32 reason = byte_at(cpu, kC + mc::end_reason);
      if (reason == 1 || reason == 4) f = ppc::fmuls(kSinglePlayerFactor, ppc::single_to_double(kEndFactorBits));
    }
    set_fpr(cpu.regs, 1, f);
    return;
  }
  u32 n = 0;
  for (u32 i = 0; i < kSlots; ++i)
    if (call_from<self, at::Player_GetPlayerSlotType>(cpu, {i}) != kEmptySlot) ++n;
  // Two, three and four players give 0.9, 0.8 and 0.7. Any other count gives zero bits, which read
  // as 0.0.
  const u32 bits = n == 2 ? kTwoPlayers : n == 3 ? kThreePlayers : n == 4 ? kFourPlayers : 0;
  set_fpr(cpu.regs, 1, ppc::single_to_double(bits));
}

}  // namespace korv::game::tu::u_vantor_gm_gmvs
