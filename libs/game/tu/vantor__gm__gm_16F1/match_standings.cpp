// The players' standings during a versus match from the slots' knock-out
// counters, the first- and last-place flags kept over the checks, and small
// questions about the match for the bonus code.
#include "game/records/match_result.h"
#include "game/records/match_start.h"
#include "game/tu/vantor__gm__gm_16F1/guest_addresses.h"
#include "game/tu/vantor__gm__gm_16F1/ports.h"

namespace korv::game::tu::u_vantor_gm_gm_16F1 {
namespace {

constexpr u32 kSlots = match_result::kSlots;
constexpr u32 kAbsent = match_result::player_result::kAbsent;
// Byte offsets into lbl_8046DBC8. After these two state bytes, the first-place and last-place
// bytes alternate by slot, so slot 2 has its flags at 0x06 and 0x07.
constexpr u32 kTrackingStarted = 0x00, kLastPlaceValid = 0x01;
constexpr u32 first_place(u32 i) { return at::lbl_8046DBC8 + 0x02 + 2 * i; }
constexpr u32 last_place(u32 i) { return at::lbl_8046DBC8 + 0x03 + 2 * i; }
constexpr u32 kStockMatch = 1;
constexpr u32 kModeRecordByte = 0x10;

// K numbers the call site within the calling function. fn_80171BA4 skips 3 here because it makes
// that call itself, to keep the returned slot type.
template <u32 K>
bool slot_in_match(Cpu& cpu, u32 i) {
  return call_args<kBody, at::Player_GetPlayerSlotType, K>(cpu, i) != kAbsent;
}
template <u32 K>
u32 knock_outs(Cpu& cpu, u32 i, u32 j) {
  return call_args<kBody, at::Player_GetKOsByPlayerIndex, K>(cpu, i, j);
}

}  // namespace

// Works out a score per present slot, then counts for each how many present slots have a strictly
// higher one. Scores 5, 5 and 2 give standings 0, 0 and 2, so ties share a place and a level match
// has a largest standing of 0. Absent slots keep 0 from the memzero, so readers must check
// presence before taking 0 as first place.
void fn_80171BA4(Cpu& cpu) {
  const u32 record = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 scores = cpu.regs.gpr[1] + 12;
  call_args<kBody, at::memzero, 0>(cpu, scores, 4 * kSlots);
  call_args<kBody, at::memzero, 1>(cpu, at::lbl_804D65A8, kSlots);
  rt::write32(cpu, at::lbl_804D65B0, 0);
  const bool team = rt::read8(cpu, record + match_result::team_match) == match_result::kTeamMatch;
  // The factor is a signed byte, so 0xFF must become -1 before the unsigned multiplication.
  const u32 factor = u32(i32(i8(rt::read8(cpu, record + match_result::self_destruct_factor))));
  for (u32 i = 0; i < kSlots; ++i) {
    if (!slot_in_match<0>(cpu, i)) continue;
    u32 o = 0;
    u32 f = call_args<kBody, at::Player_GetFalls>(cpu, i);
    u32 s = call_args<kBody, at::Player_GetSelfDestructs>(cpu, i);
    if (team) {
      const u32 t = call_args<kBody, at::Player_GetTeam, 0>(cpu, i);
      for (u32 j = 0; j < kSlots; ++j) {
        if (!slot_in_match<1>(cpu, j)) continue;
        if (call_args<kBody, at::Player_GetTeam, 1>(cpu, j) == t) {
          // Knock-outs within the team go into both s and f. They cancel in f - s and reach the
          // score through the factor alone.
          s += knock_outs<0>(cpu, i, j);
          f += knock_outs<1>(cpu, i, j);
        } else if (j != i) {
          o += knock_outs<2>(cpu, i, j);
        }
      }
    } else {
      for (u32 j = 0; j < kSlots; ++j) {
        if (!slot_in_match<2>(cpu, j)) continue;
        if (j == i) {
          s += knock_outs<3>(cpu, i, i);
          f += knock_outs<4>(cpu, i, i);
        } else {
          o += knock_outs<5>(cpu, i, j);
        }
      }
    }
    // With o = 5, f = 3, s = 1 and factor -1 the score is 5 - 2 - 1 = 2. A negative score wraps
    // here and is read back as i32 below.
    rt::write32(cpu, scores + 4 * i, (o - (f - s)) + factor * s);
  }
  u32 last = 0;
  for (u32 i = 0; i < kSlots; ++i) {
    last = call_args<kBody, at::Player_GetPlayerSlotType, 3>(cpu, i);
    if (last == kAbsent) continue;
    const i32 score = i32(rt::read32(cpu, scores + 4 * i));
    for (u32 j = 0; j < kSlots; ++j) {
      if (!slot_in_match<4>(cpu, j) || j == i) continue;
      if (score < i32(rt::read32(cpu, scores + 4 * j)))
        rt::write8(cpu, at::lbl_804D65A8 + i, u8(rt::read8(cpu, at::lbl_804D65A8 + i) + 1));
    }
    last = rt::read8(cpu, at::lbl_804D65A8 + i);
    if (i32(rt::read32(cpu, at::lbl_804D65B0)) < i32(last)) rt::write32(cpu, at::lbl_804D65B0, last);
  }
  r3(cpu) = last;
}

void fn_80171DC4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 record = call_args<kBody, at::gm_8016B774>(cpu);
  call_args<kBody, at::fn_80171BA4>(cpu, record);
  const auto standing = [&](u32 i) { return rt::read8(cpu, at::lbl_804D65A8 + i); };
  const auto present = [&](u32 i) { return rt::read8(cpu, match_result::player(record, i)) != kAbsent; };
  const i32 worst = i32(rt::read32(cpu, at::lbl_804D65B0));
  // Tracking starts at the first check where the scores differ. Later checks clear flags but do
  // not set them, so a flag still at 1 means the player has held that place at each check since.
  if (rt::read8(cpu, at::lbl_8046DBC8 + kTrackingStarted) == 0 && worst > 0) {
    rt::write8(cpu, at::lbl_8046DBC8 + kTrackingStarted, 1);
    rt::write8(cpu, at::lbl_8046DBC8 + kLastPlaceValid, 1);
    for (u32 i = 0; i < kSlots; ++i) {
      if (!present(i)) continue;
      if (standing(i) == 0)
        rt::write8(cpu, first_place(i), 1);
      else if (i32(standing(i)) == worst)
        rt::write8(cpu, last_place(i), 1);
    }
    return;
  }
  for (u32 i = 0; i < kSlots; ++i) {
    if (!present(i)) continue;
    if (rt::read8(cpu, first_place(i)) == 1 && standing(i) != 0) rt::write8(cpu, first_place(i), 0);
    // The nonzero test matters once the scores are level: worst is then 0 and would match players
    // who are no longer behind.
    if (rt::read8(cpu, last_place(i)) == 1 && !(standing(i) != 0 && i32(standing(i)) == worst))
      rt::write8(cpu, last_place(i), 0);
  }
}

void gm_801720B4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (call_args<kBody, at::gm_8016B3D8>(cpu) != 0) {
    // The answer here is what fn_8017E160 leaves in r3.
    call_args<kBody, at::fn_8017E160>(cpu);
    return;
  }
  const u32 rules = call_args<kBody, at::gm_GetStartVantorRules>(cpu);
  r3(cpu) = rt::read8(cpu, rules + match_start::rules::team_match) == match_result::kTeamMatch ? 1 : 0;
}

void gm_801720F8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (call_args<kBody, at::gm_8016B3D8>(cpu) != 0) {
    r3(cpu) = 1;
    return;
  }
  const u32 rules = call_args<kBody, at::gm_GetStartVantorRules>(cpu);
  // The top three bits hold the mode: 0x20 to 0x3F shift down to 1 and answer 1, while 0x40 gives
  // 2 and answers 0.
  r3(cpu) = (rt::read8(cpu, rules + match_start::rules::mode_byte) >> 5) == kStockMatch ? 1 : 0;
}

void gm_80172140(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 p = call_args<kBody, at::fn_8017DF28>(cpu);
  r3(cpu) = p != 0 ? rt::read8(cpu, p + kModeRecordByte) : 0;
}

}  // namespace korv::game::tu::u_vantor_gm_gm_16F1
