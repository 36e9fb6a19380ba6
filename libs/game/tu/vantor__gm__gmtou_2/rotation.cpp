// After a match of a rotation format: the player slots ordered by placing,
// the automatic handicap, the leaving players sent to the end of the line and
// the first waiting entrants moved into their slots, the player records
// refilled and the next match's sound banks requested.
#include "game/tu/vantor__gm__gmtou_2/ports.h"
#include "game/tu/vantor__gm__gmtou_2/scene_data.h"

namespace korv::game::tu::u_vantor_gm_gmtou_2 {

namespace {

// Offsets from the stack pointer: handicap bytes at 8..11, placing words at 16..31 and order words
// at 32..47, one value for each of the kPlayers slots, with no overlap.
constexpr u32 kHandicapSlot = 8, kPlacingSlot = 16, kOrderSlot = 32;
constexpr u32 kOrderTableBytes = 16;
constexpr u8 kAutomaticHandicap = 1;
constexpr u32 kRulesHandicap = 5;  // GameRules byte
constexpr i32 kFrontLeaves = 1;
constexpr u64 kAlwaysBanks = 8;
constexpr u32 kBankGroups = 22, kBankSelect = 6;

// The inline entrant look-ups' call sites (gm_GetTournamentData; the
// function's own first call is site 0).
namespace lookup {
constexpr u32 handicap_in = 1, handicap_out = 2;
constexpr u32 front_leaving = 3, front_arriving = 4;
constexpr u32 back_leaving = 5, back_arriving = 6;
constexpr u32 moving_up = 7;
constexpr u32 refill = 8;  // six, one per field
}  // namespace lookup

struct Stack {
  Cpu& cpu;
  u32 sp;
  u32 placing_at(u32 j) const { return sp + kPlacingSlot + 4 * j; }
  u32 order_at(u32 j) const { return sp + kOrderSlot + 4 * j; }
  i32 placing(u32 j) const { return i32(rt::read32(cpu, placing_at(j))); }
  i32 order(u32 j) const { return i32(rt::read32(cpu, order_at(j))); }
};

// Ascending and stable: equal placings keep their slot order.
void sort_by_placing(Cpu& cpu, const Stack& s, u32 t) {
  // Bubble sort on the guest stack words. A placing and its order word are swapped together, so
  // order(j) still belongs to placing(j) afterwards: placings 2, 0, 1 with order words a, b, c end
  // as 0, 1, 2 with b, c, a. With fewer than two players no pair is compared.
  for (i32 i = 0; i < i32(players_now(cpu, t)) - 1; ++i) {
    for (i32 j = 0; j < i32(players_now(cpu, t)) - 1 - i; ++j) {
      const u32 a = u32(j), b = u32(j + 1);
      if (s.placing(a) <= s.placing(b)) continue;
      const u32 pa = u32(s.placing(a)), pb = u32(s.placing(b)), oa = u32(s.order(a)), ob = u32(s.order(b));
      rt::write32(cpu, s.placing_at(a), pb);
      rt::write32(cpu, s.order_at(a), ob);
      rt::write32(cpu, s.placing_at(b), pa);
      rt::write32(cpu, s.order_at(b), oa);
    }
  }
}

// Gathers the playing entrants' handicaps in a stack buffer, passes its address to fn_80169000 and
// stores back what the buffer then holds. Bytes past the player count go in as 0 and are not
// stored back.
void automatic_handicap(Cpu& cpu, const Stack& s, u32 t) {
  const u32 h = s.sp + kHandicapSlot;
  for (u32 j = 0; j < kPlayers; ++j) rt::write8(cpu, h + j, 0);
  rt::write8(cpu, h, 0);
  for (u32 j = 0; j < kPlayers; ++j) {
    if (j >= players_now(cpu, t)) continue;
    const u32 e = entrant_at_prev_position(cpu, s.placing(j), lookup::handicap_in);
    rt::write8(cpu, h + j, rt::read8(cpu, entrant_at(t, e) + entrant::handicap));
  }
  call_from<kBody, at::fn_80169000>(cpu, {at::gm_80477738, h});
  // The look-up key is the same as in the gathering loop, so byte k returns to the entrant it was
  // read from.
  for (u32 k = 0; k < kPlayers; ++k) {
    if (k >= players_now(cpu, t)) continue;
    const u32 e = entrant_at_prev_position(cpu, s.placing(k), lookup::handicap_out);
    rt::write8(cpu, entrant_at(t, e) + entrant::handicap, rt::read8(cpu, h + k));
  }
}

void set_position(Cpu& cpu, u32 t, u32 e, u32 position) {
  rt::write8(cpu, entrant_at(t, e) + entrant::position, u8(position));
}

// Look-ups go by prev_position while writes go to position, so a move already made cannot disturb
// a later look-up. With six entrants, two players, n = 1, a variant other than 1 and order(1) = 1,
// the entrant from place 1 goes to place 5, the one from place 2 takes place 1, and those from 3,
// 4 and 5 move to 2, 3 and 4. The order index stays in range only while n does not exceed the
// player count.
void rotate(Cpu& cpu, const Stack& s, u32 t, i32 n) {
  const u32 count_at = t + tour::entrant_count;
  for (i32 j = 0; j < n; ++j) {
    const u32 uj = u32(j);
    // Leaving entrants fill the line from its end backwards: j = 0 gets the last place, j = 1 the
    // one before it. Each arriving entrant takes the place that the leaver of the same j gave up.
    if (i32(rt::read32(cpu, t + tour::variant)) == kFrontLeaves) {
      const u32 e = entrant_at_prev_position(cpu, s.order(uj), lookup::front_leaving);
      set_position(cpu, t, e, rt::read8(cpu, count_at) - 1 - uj);
      const u32 w = entrant_at_prev_position(cpu, j + i32(players_now(cpu, t)), lookup::front_arriving);
      set_position(cpu, t, w, u32(s.order(uj)));
    } else {
      const u32 e = entrant_at_prev_position(cpu, s.order(players_now(cpu, t) - 1 - uj), lookup::back_leaving);
      set_position(cpu, t, e, rt::read8(cpu, count_at) - 1 - uj);
      const u32 w = entrant_at_prev_position(cpu, j + i32(players_now(cpu, t)), lookup::back_arriving);
      set_position(cpu, t, w, u32(s.order(players_now(cpu, t) - 1 - uj)));
    }
  }
  // These entrants were not moved by the loop above, so position still holds their old place and
  // can be lowered by n.
  for (i32 j = n + i32(players_now(cpu, t)); j < i32(rt::read8(cpu, count_at)); ++j) {
    const u32 e = entrant_at_prev_position(cpu, j, lookup::moving_up);
    set_position(cpu, t, e, u32(rt::read8(cpu, entrant_at(t, e) + entrant::position) - (u32(n) & 0xFF)));
  }
}

// Six fields from the entrant now at place k, each looked up anew.
void refill_players(Cpu& cpu, u32 t) {
  struct Field {
    u32 to, from, bytes;
  };
  constexpr Field kFields[] = {{player::name_id, entrant::name_id, 2}, {player::handicap, entrant::handicap, 1},
                               {player::character, entrant::character, 1}, {player::slot_type, entrant::slot_type, 1},
                               {player::costume, entrant::costume, 1},     {player::random_character, entrant::random_character, 1}};
  for (u32 k = 0; k < players_now(cpu, t); ++k) {
    u32 site = lookup::refill;
    for (const Field& f : kFields) {
      // The key is the new position, so rotate must have run first. The call sites restart at 8
      // for each player and follow the order of kFields.
      const u32 from = entrant_at(t, entrant_at_position(cpu, i32(k), site++)) + f.from;
      const u32 to = player_at(t, k) + f.to;
      if (f.bytes == 2)
        rt::write16(cpu, to, rt::read16(cpu, from));
      else
        rt::write8(cpu, to, rt::read8(cpu, from));
    }
  }
}

void request_banks(Cpu& cpu, u32 t) {
  u64 mask = kAlwaysBanks;
  for (u32 l = 0; l < players_now(cpu, t); ++l) {
    const u32 character = player_at(t, l) + player::character;
    call_from<kBody, at::lbAudioAx_80026E84>(cpu, {rt::read8(cpu, character)});
    // The 64-bit mask comes back in r3 (high) and r4 (low) and has to be taken before OSReport
    // reuses those registers.
    const u64 banks = u64(cpu.regs.gpr[3]) << 32 | cpu.regs.gpr[4];
    clear_float_args_flag(cpu);
    call_from<kBody, at::OSReport>(cpu, {at::lbl_803DA3D0, rt::read8(cpu, character)});
    mask |= banks;
  }
  call_from<kBody, at::lbAudioAx_80026F2C>(cpu, {kBankGroups});
  // With the selector in r3, the PowerPC convention skips r4 and passes the 64-bit mask in r5
  // (high) and r6 (low). They are set after the previous call, which may overwrite them.
  cpu.regs.gpr[5] = u32(mask >> 32);
  cpu.regs.gpr[6] = u32(mask);
  call_from<kBody, at::lbAudioAx_8002702C>(cpu, {kBankSelect});
  call_from<kBody, at::lbAudioAx_80027168>(cpu);
}

}  // namespace

void gm_8019E634(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const Stack s{cpu, cpu.regs.gpr[1]};
  const u32 t = tournament(cpu, 0);
  const i32 n = i32(rt::read32(cpu, t + tour::replaced));
  rt::guest_memmove(cpu, s.order_at(0), at::lbl_803B7D3C, kOrderTableBytes);
  for (u32 j = 0; j < players_now(cpu, t); ++j)
    rt::write32(cpu, s.placing_at(j), call_from<kBody, at::fn_80166CBC>(cpu, {at::gm_80477738, j}));
  // The steps depend on each other: the handicap and the rotation need the sorted words, the
  // refill needs the new positions and handicaps, and the bank request reads the characters that
  // the refill stored.
  sort_by_placing(cpu, s, t);
  if (rt::read8(cpu, call_from<kBody, at::gmMainLib_GetGameRules>(cpu) + kRulesHandicap) == kAutomaticHandicap)
    automatic_handicap(cpu, s, t);
  rotate(cpu, s, t, n);
  refill_players(cpu, t);
  request_banks(cpu, t);
}

}  // namespace korv::game::tu::u_vantor_gm_gmtou_2
