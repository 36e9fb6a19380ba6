// The match to be played: its players counted, its winner highlight
// switched on, its slots copied into the seats and the player slots, the
// match start record built from the seats and the saved rules, and after a
// tie the choice between sudden death and the results.
#include "game/records/match_start.h"
#include "game/records/tournament.h"
#include "game/tu/vantor__gm__gmtoulib/addresses.h"
#include "game/tu/vantor__gm__gmtoulib/ports.h"

namespace korv::game::tu::u_vantor_gm_gmtoulib {

namespace td = tournament::data;
namespace te = tournament::entrant;
namespace ts = tournament::seat;
namespace tn = tournament::node;
namespace tsl = tournament::slot;
namespace ms = match_start;

namespace {

constexpr u32 kFinalRound = 5;
constexpr u32 kResultWinners = 13;

// Saved rules (GameRules) bytes read here.
namespace rules {
constexpr u32 mode = 2, minutes = 3, stocks = 4, handicap = 5, damage = 6, timed_minutes = 8, b10 = 10, b11 = 11;
}  // namespace rules

constexpr u32 kSecondsPerMinute = 60;
// Equal to 99 minutes of 60 seconds, and stored when a mode other than 1 has 0 saved minutes.
constexpr u32 kNoTimeLimit = 5940;
constexpr u32 kLastNameIndex = 119, kNoNameIndex = 120;
// The 52-byte record spans r1 + 8 to r1 + 59, inside the 136-byte frame that gm_801905F0 opens.
constexpr u32 kPreloadRecord = 8;  // r1 offset of the preload cache's record
constexpr u32 kPreloadSize = 52;

u32 data_byte(Cpu& cpu, u32 field) { return rt::read8(cpu, td::address + field); }

// Bit n of a record, numbered from the most significant bit of byte 0.
void set_record_bit(Cpu& cpu, u32 record, u32 bit, bool on) {
  // Bit 18, for example, lies in byte 2 under mask 0x20, and bit 96 in byte 12 under mask 0x80.
  // The other seven bits of the byte are kept.
  const u32 at = record + bit / 8;
  const u8 mask = u8(0x80 >> (bit % 8));
  rt::write8(cpu, at, u8(on ? rt::read8(cpu, at) | mask : rt::read8(cpu, at) & ~mask));
}
bool record_bit(Cpu& cpu, u32 record, u32 bit) { return (rt::read8(cpu, record + bit / 8) & (0x80 >> (bit % 8))) != 0; }

// The mode sits in the top three bits of byte 0, so a byte of 0x20 to 0x3F reads as mode 1.
u32 mode_bits(Cpu& cpu, u32 record) { return rt::read8(cpu, record) >> 5; }

u32 match_randi(Cpu& cpu) { return call_from<at::gm_801905F0, at::TUL_Randi, 0>(cpu, {25}); }

// Decides from the tournament's kind, its human count, the players in the match and the winner
// count in the result record. With kind 1 and two humans, a three-player match needs 3 winners,
// while a four-player match needs more than 2. Combinations not listed give false, which
// gm_8018F1B0 hands back as 0.
bool tie_replays(Cpu& cpu, u32 result) {
  const u32 kind = rt::read32(cpu, td::address + td::kind);
  const u32 humans = rt::read32(cpu, td::address + td::humans);
  const u32 pim = data_byte(cpu, td::players_in_match);
  const u32 w = rt::read8(cpu, result + kResultWinners);
  const bool four_with_three = pim == 4 && w > 2;
  if (kind == 0) return true;
  if (kind == 1) {
    if (humans == 1) return true;
    if (humans == 2) return pim == 3 ? w == 3 : four_with_three;
    if (humans == 3) return w == 4;
    return false;
  }
  if (kind == 2) {
    if (humans == 1) return w == pim;
    if (humans == 2) return pim == 3 || four_with_three;
    if (humans == 3) return true;
  }
  return false;
}

// Expects gm_SetupRulesDefaults to have run on r already. Bits and fields not written here keep
// the values it left, and several writes below happen only under a condition.
void fill_rules(Cpu& cpu, u32 r, u32 game_rules) {
  constexpr u32 self = at::gm_801905F0;
  rt::write8(cpu, r + ms::rules::team_match, 0);
  rt::write16(cpu, r + ms::rules::stage_kind, u16(rt::read32(cpu, td::address + td::stage)));
  call_from<self, at::fn_801640B0>(cpu, {r + ms::rules::item_kind_mask});
  const u32 mode = rt::read8(cpu, game_rules + rules::mode);
  // The low five bits of byte 0 hold other flags and must survive, so only the top three are
  // replaced. Mode 2 gives 0x40 plus the old low bits. Later mode_bits calls read the mode back
  // from here, so this write has to come before them.
  rt::write8(cpu, r, u8((rt::read8(cpu, r) & 0x1F) | (mode << 5)));
  const bool timed = mode == 1;
  // Bit 6 says whether the match has a time limit. It is cleared only in mode 1 with 0 timed
  // minutes. The seconds at byte 16 are then left alone.
  set_record_bit(cpu, r, 6, timed ? rt::read8(cpu, game_rules + rules::timed_minutes) != 0 : true);
  if (record_bit(cpu, r, 6)) {
    const u32 minutes = rt::read8(cpu, game_rules + (timed ? rules::timed_minutes : rules::minutes));
    // Three saved minutes give 180 seconds. The zero case is reached only outside mode 1, because
    // mode 1 with 0 minutes has already cleared bit 6.
    rt::write32(cpu, r + 16, minutes == 0 ? kNoTimeLimit : minutes * kSecondsPerMinute);
  }
  if (mode_bits(cpu, r) == 1) set_record_bit(cpu, r, 16, true);
  for (const u32 bit : {7u, 34u, 36u}) set_record_bit(cpu, r, bit, false);
  // The call returns the address of the preferences, and their first byte is what gets stored.
  rt::write8(cpu, r + 11, rt::read8(cpu, call_from<self, at::gmMainLib_GetGamePrefs>(cpu)));
  set_record_bit(cpu, r, 18, false);
  rt::write32(cpu, r + 24, 0);
  store_f32(cpu, r + ms::rules::game_speed, 1.0);
  // The ratio comes back in f1, so it has to be stored before another call can overwrite that
  // register.
  call_from<self, at::fn_801653E8>(cpu, {rt::read8(cpu, game_rules + rules::damage)});
  store_f32(cpu, r + ms::rules::damage_ratio, cpu.regs.fpr[1].ps0);
  for (const u32 bit : {28u, 29u, 26u, 27u}) set_record_bit(cpu, r, bit, false);
  // The setting is mapped by value: 0 becomes 255, 2 becomes 254 and 1 becomes 0. Any other value
  // leaves the default score in place.
  const u32 v = call_from<self, at::gmMainLib_8015ED30>(cpu);
  if (v == 0) rt::write8(cpu, r + ms::rules::self_destruct_score, 255);
  else if (v == 2) rt::write8(cpu, r + ms::rules::self_destruct_score, 254);
  else if (v == 1) rt::write8(cpu, r + ms::rules::self_destruct_score, 0);
  // The sense is inverted here: a saved byte of 0 sets the bit.
  set_record_bit(cpu, r, 20, rt::read8(cpu, game_rules + rules::b10) == 0);
  // Takes effect only in mode 0, whatever the saved byte holds.
  set_record_bit(cpu, r, 24, rt::read8(cpu, game_rules + rules::b11) != 0 && mode_bits(cpu, r) == 0);
}

// Fills one player record from its seat, on top of the defaults set by gm_SetupAllPlayerDefaults.
// The rules address is passed by reference because it is looked up again for each player, and the
// next player's stocks are read through the refreshed address.
void fill_player(Cpu& cpu, u32 p, u32 player, u32 seat, u32& game_rules) {
  constexpr u32 self = at::gm_801905F0;
  namespace pl = ms::player;
  store_f32(cpu, player + pl::model_scale, 1.0);
  const u32 name = rt::read16(cpu, seat + ts::name_id);
  // Ids 0 to 119 are kept as they are. Anything higher, such as a numbered name, becomes 120, so
  // the narrowing to a byte loses nothing.
  rt::write8(cpu, player + pl::name_index, u8(name <= kLastNameIndex ? name : kNoNameIndex));
  if (rt::read8(cpu, seat + ts::random_character) != 0) {
    // The character must be drawn first, since the number of costumes to draw from depends on the
    // kind just stored. The seat's own character and costume are not used in this branch.
    rt::write8(cpu, player + pl::character_kind, u8(select_id_to_kind(i32(draw_select_id(cpu, match_randi)))));
    const u32 costumes = call_from<self, at::gm_GetNumCostumesForCKind>(cpu, {rt::read8(cpu, player + pl::character_kind)});
    rt::write8(cpu, player + pl::costume, u8(call_from<self, at::TUL_Randi, 1>(cpu, {costumes})));
  } else {
    rt::write8(cpu, player + pl::character_kind, u8(select_id_to_kind(rt::read8(cpu, seat + ts::character))));
    rt::write8(cpu, player + pl::costume, rt::read8(cpu, seat + ts::costume));
  }
  const u8 slot_type = rt::read8(cpu, seat + ts::slot_type);
  rt::write8(cpu, player + pl::slot_type, slot_type);
  rt::write8(cpu, player + pl::stocks, rt::read8(cpu, game_rules + rules::stocks));
  rt::write8(cpu, player + pl::sub_colour, 0);
  rt::write8(cpu, player + pl::team, 255);
  // Reads back the name index, so that field must be written before this call. Only the lowest bit
  // of the answer counts.
  const u32 rumble = call_from<self, at::gm_RumbleEnabledForPlayer>(cpu, {p, rt::read8(cpu, player + pl::name_index)});
  set_record_bit(cpu, player, 96, (rumble & 1) != 0);
  // Slot type 1 never keeps the rumble bit, whatever the saved setting says.
  if (slot_type == 1) set_record_bit(cpu, player, 96, false);
  rt::write8(cpu, player + pl::cpu_type, 4);
  rt::write8(cpu, player + pl::cpu_level, rt::read8(cpu, seat + ts::cpu_level));
  rt::write16(cpu, player + 18, 0);
  game_rules = call_from<self, at::gmMainLib_GetGameRules, 1>(cpu);
  if (rt::read8(cpu, game_rules + rules::handicap) != 0) {
    const u32 handicap = rt::read8(cpu, seat + ts::handicap);
    // Both ratio helpers return in f1, so each result is stored before the next call. With
    // handicap switched off, both ratios are 1.0 and the seat's handicap is ignored.
    call_from<self, at::fn_8016419C>(cpu, {handicap});
    store_f32(cpu, player + pl::attack_ratio, cpu.regs.fpr[1].ps0);
    call_from<self, at::fn_801641B4>(cpu, {handicap});
    store_f32(cpu, player + pl::defense_ratio, cpu.regs.fpr[1].ps0);
  } else {
    store_f32(cpu, player + pl::defense_ratio, 1.0);
    store_f32(cpu, player + pl::attack_ratio, 1.0);
  }
}

// Must run inside the frame of gm_801905F0, because the record is built in that frame through r1.
// Word 0 is the stage. Then come four words each of slot types from byte 4, characters from byte
// 20 and costumes from byte 36. Seats without a player are included too, with slot type kNoSlot.
void start_preload(Cpu& cpu, u32 r) {
  const u32 l = cpu.regs.gpr[1] + kPreloadRecord;
  rt::write32(cpu, l, rt::read16(cpu, r + ms::rules::stage_kind));
  for (u32 i = 0; i < td::kSeats; ++i) {
    const u32 player = r + ms::players + ms::player::kSize * i;
    rt::write32(cpu, l + 4 + 4 * i, rt::read8(cpu, player + ms::player::slot_type));
    rt::write32(cpu, l + 20 + 4 * i, rt::read8(cpu, player + ms::player::character_kind));
    rt::write32(cpu, l + 36 + 4 * i, rt::read8(cpu, player + ms::player::costume));
  }
  // Holds only for four seats. Another seat count would make the three arrays overlap and outgrow
  // the record.
  static_assert(36 + 4 * td::kSeats == kPreloadSize);
  call_from<at::gm_801905F0, at::fn_8019EF08>(cpu, {l});
}

}  // namespace

void gm_8018F1B0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  cpu.regs.gpr[3] = tie_replays(cpu, cpu.regs.gpr[3]) ? 1 : 0;
}

// Returns the number of occupied slots of the current match in r3, or -1 when there is no match,
// in which case the output word is not written.
void fn_8018F508(Cpu& cpu) {
  constexpr u32 self = at::fn_8018F508;
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 out = cpu.regs.gpr[3];
  const u32 n = call_from<self, at::fn_8018F74C>(cpu);
  // With no match pending there is no node to count.
  if (n >= tn::kCount || rt::read8(cpu, tn::at(n) + tn::active) == 0) {
    cpu.regs.gpr[3] = u32(-1);
    return;
  }
  u32 count = 0;
  for (u32 j = 0; j < tn::kSlots; ++j) {
    if (rt::read8(cpu, tsl::at(tn::at(n), j) + tsl::slot_type) == tournament::kNoSlot) continue;
    // Each occupied slot overwrites the one before, so the caller gets the index of the last. With
    // slots 0 and 2 occupied it reads 2, and the count is 2. A zero address skips the output.
    if (out != 0) rt::write32(cpu, out, j);
    ++count;
  }
  cpu.regs.gpr[3] = count;
}

void fn_8018F888(Cpu& cpu) {
  // With no match pending (or none after the last node) the bytes past the
  // table belong to the tournament record and stay as they are.
  const u32 i = current_node(cpu);
  if (i >= tn::kCount) return;
  // The flag is stored as "off", so writing 0 turns the highlight on.
  rt::write8(cpu, tn::at(i) + tn::highlight_off, 0);
  if (data_byte(cpu, td::b33) == kFinalRound) {
    const u32 next = current_node(cpu) + 1;
    if (next < tn::kCount) rt::write8(cpu, tn::at(next) + tn::highlight_off, 0);
  }
}

// Copies the current node's four slots into the seats and passes character, slot type and costume
// on to the player slots. gm_801905F0 builds its player records from these seats, so this has to
// run before it.
void fn_8018FA24(Cpu& cpu) {
  constexpr u32 self = at::fn_8018FA24;
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 n = current_node(cpu);
  if (n >= tn::kCount) return;  // no match pending: the seats keep the last match
  u32 count = 0;
  for (u32 p = 0; p < td::kSeats; ++p) {
    const u32 s = tsl::at(tn::at(n), p);
    const u32 t = td::address + td::seats + ts::kSize * p;
    rt::write8(cpu, t + ts::used, rt::read8(cpu, s + tsl::used));
    rt::write8(cpu, t + ts::entrant, rt::read8(cpu, s + tsl::entrant));
    // The name id comes from the entrant's record and not from the slot, so the seat's entrant
    // number must be copied before this address is formed.
    const u32 e = td::address + td::entrants + te::kSize * rt::read8(cpu, t + ts::entrant);
    rt::write16(cpu, t + ts::name_id, rt::read16(cpu, e + te::name_id));
    rt::write8(cpu, t + ts::cpu_level, rt::read8(cpu, s + tsl::cpu_level));
    rt::write8(cpu, t + ts::handicap, rt::read8(cpu, s + tsl::handicap));
    rt::write8(cpu, t + ts::character, rt::read8(cpu, s + tsl::character));
    // The seat keeps the select id, while the player slot receives the kind converted from it.
    call_from<self, at::Player_SetPlayerCharacter>(cpu, {p, u32(select_id_to_kind(rt::read8(cpu, t + ts::character)))});
    rt::write8(cpu, t + ts::slot_type, rt::read8(cpu, s + tsl::slot_type));
    if (rt::read8(cpu, t + ts::slot_type) != tournament::kNoSlot) ++count;
    call_from<self, at::Player_SetSlottype>(cpu, {p, rt::read8(cpu, t + ts::slot_type)});
    rt::write8(cpu, t + ts::costume, rt::read8(cpu, s + tsl::costume));
    call_from<self, at::Player_SetCostumeId>(cpu, {p, rt::read8(cpu, t + ts::costume)});
    rt::write8(cpu, t + ts::cpu_level, rt::read8(cpu, s + tsl::cpu_level));
  }
  // gm_801905F0 treats seats 0 up to this count as the players, so occupied slots are expected at
  // the front, without gaps.
  rt::write8(cpu, td::address + td::players_in_match, u8(count));
}

// Both default calls come before the code that fills the same records, since they would otherwise
// overwrite it. The preload comes last because it reads the finished stage, slot types, characters
// and costumes.
void gm_801905F0(Cpu& cpu) {
  constexpr u32 self = at::gm_801905F0;
  const rt::Frame frame = rt::frame_enter(cpu, 136);
  const u32 r = cpu.regs.gpr[3];
  u32 game_rules = call_from<self, at::gmMainLib_GetGameRules, 0>(cpu);
  call_from<self, at::gm_LoadAnnouncer>(cpu);
  call_from<self, at::gm_SetupRulesDefaults>(cpu, {r});
  fill_rules(cpu, r, game_rules);
  call_from<self, at::gm_SetupAllPlayerDefaults>(cpu, {r + ms::players});
  for (u32 p = 0; p < td::kSeats; ++p) {
    const u32 player = r + ms::players + ms::player::kSize * p;
    // With 3 players in the match, seats 0 to 2 are filled and seat 3 is only marked as having no
    // slot.
    if (p >= data_byte(cpu, td::players_in_match)) {
      rt::write8(cpu, player + ms::player::slot_type, tournament::kNoSlot);
      continue;
    }
    fill_player(cpu, p, player, td::address + td::seats + ts::kSize * p, game_rules);
  }
  start_preload(cpu, r);
}

}  // namespace korv::game::tu::u_vantor_gm_gmtoulib
