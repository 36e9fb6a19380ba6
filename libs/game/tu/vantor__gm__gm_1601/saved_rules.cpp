// The saved rule settings turned into a match set-up, and the automatic
// handicaps moved by a match's placings.
#include "game/flag_bit.h"
#include "game/records/match_start.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__gm__gm_1601/addresses.h"
#include "game/tu/vantor__gm__gm_1601/item_stage_switches.h"
#include "game/tu/vantor__gm__gm_1601/ports.h"
#include "game/tu/vantor__gm__gm_1601/register_values.h"
#include "game/tu/vantor__gm__gm_1601/result_record.h"

namespace korv::game::tu::u_vantor_gm_gm_1601 {

namespace saved_rules {
// GameRules fields.
constexpr u32 mode = 0x02;
constexpr u32 minutes = 0x03;
constexpr u32 stocks = 0x04;
constexpr u32 handicap_rule = 0x05;
constexpr u32 damage_tenths = 0x06;
// Read in place of `minutes` when the mode is 1; the other modes up to 3 use `minutes`.
constexpr u32 stock_minutes = 0x08;
constexpr u32 rule_bit = 0x09;
// Stored the other way round from `pause_bit`: zero here sets the bit.
constexpr u32 pause_off = 0x0A;
constexpr u32 status_switch = 0x0B;
// GamePrefs fields.
constexpr u32 item_setting = 0x00;
// Bit i belongs to entry i of the table at kItemSwitches, which names the item kind; it is not the
// kind's own bit number.
constexpr u32 item_switches = 0x08;  // u64
// The set-up's rules block.
constexpr u32 kModeMask = 0xE0;
constexpr u32 kModeShift = 5;
// Shares its byte with the mode field, so a write of the mode has to keep the bits outside
// kModeMask.
constexpr FlagBit time_limit{0x00, 0x02};
constexpr FlagBit saved_bit{0x01, 0x01};
constexpr FlagBit pause_bit{0x02, 0x08};
constexpr FlagBit status_bit{0x03, 0x80};
constexpr u32 time_limit_seconds = 0x10;  // u32
constexpr u32 kTenth = 0x3DCCCCCD;        // 0.1f
constexpr u32 kManualHandicap = 2;
constexpr u32 kAutoHandicap = 1;
constexpr u32 kNoHandicap = 0;
constexpr u32 kMiddleHandicap = 5;
constexpr u32 kItemSwitches = at::lbl_803B7844;
constexpr u32 kFirstSetupPlayer = 0x68;
}  // namespace saved_rules

namespace {
// The ratio tables have a stride of 8 bytes and are indexed by the handicap without a range check:
// handicap 5 reads 40 bytes in. The floats travel as raw words, so no rounding happens.
void copy_ratios(Cpu& cpu, u32 entry, u32 handicap) {
  namespace pl = match_start::player;
  rt::write32(cpu, entry + pl::attack_ratio, rt::read32(cpu, kAttackRatio + 8 * handicap));
  rt::write32(cpu, entry + pl::defense_ratio, rt::read32(cpu, kDefenseRatio + 8 * handicap));
}
}  // namespace

// Fills the start data and the player entries of the set-up in r3 from the saved rules and
// preferences. The entries need their name index, and under the manual rule their handicap, before
// the call, because both are read here.
void gm_80167BC8(Cpu& cpu) {
  namespace sr = saved_rules;
  namespace pl = match_start::player;
  namespace ru = match_start::rules;
  rt::Frame frame = rt::frame_enter(cpu, 128);
  constexpr u32 self = at::gm_80167BC8;
  const u32 setup = cpu.regs.gpr[3];
  const u32 r = setup + match_start::saved_setup::start_data;
  const u32 g = call_from<self, at::gmMainLib_GetGameRules>(cpu);
  const u32 p = game_prefs<self, 0>(cpu);
  // Cleared first, so that zero minutes or a mode above 3 ends without a time limit even if an
  // earlier match left the flag set.
  set_flag(cpu, r, sr::time_limit, false);
  const u32 mode = rt::read8(cpu, g + sr::mode);
  if (mode <= 3) {
    // The mode takes the top three bits and the lower five are kept: mode 2 becomes 0x40.
    rt::write8(cpu, r, u8((rt::read8(cpu, r) & ~sr::kModeMask) | mode << sr::kModeShift));
    const u32 minutes = rt::read8(cpu, g + (mode == 1 ? sr::stock_minutes : sr::minutes));
    if (minutes != 0) {
      set_flag(cpu, r, sr::time_limit, true);
      // 3 minutes become 180 seconds. With zero minutes this word keeps its old value and just the
      // flag tells that there is no limit.
      rt::write32(cpu, r + sr::time_limit_seconds, minutes * 60);
    }
  }
  for (u32 i = 0; i < match_start::kPlayers; ++i) {
    const u32 e = setup + sr::kFirstSetupPlayer + pl::kSize * i;
    rt::write8(cpu, e + pl::stocks, rt::read8(cpu, g + sr::stocks));
    switch (rt::read8(cpu, g + sr::handicap_rule)) {
      // The handicap is already in the entry, so the ratios are all that has to be derived.
      case sr::kManualHandicap: copy_ratios(cpu, e, rt::read8(cpu, e + pl::handicap)); break;
      case sr::kAutoHandicap: {
        const u32 saved = call_from<self, at::gmMainLib_8015CE44>(cpu, {i, rt::read8(cpu, e + pl::name_index)});
        // An address of 0 means no saved handicap for this slot and name, and the player starts at
        // 5. The value is also written to the entry, so that handicap and ratios agree.
        const u32 h = saved != 0 ? rt::read8(cpu, saved) : sr::kMiddleHandicap;
        rt::write8(cpu, e + pl::handicap, u8(h));
        copy_ratios(cpu, e, h);
        break;
      }
      case sr::kNoHandicap:
        rt::write32(cpu, e + pl::attack_ratio, kOne);
        rt::write32(cpu, e + pl::defense_ratio, kOne);
        break;
      // An unknown handicap rule leaves the ratios as they were.
      default: break;
    }
  }
  set_flag(cpu, r, sr::saved_bit, (rt::read8(cpu, g + sr::rule_bit) & 1) != 0);
  const f64 tenths = int_to_float<self>(cpu, 0, rt::read8(cpu, g + sr::damage_tenths), true);
  // A saved 15 gives a ratio of about 1.5; the product is rounded to single precision, as the
  // PowerPC fmuls does.
  store_f32(cpu, r + ru::damage_ratio, ppc::fmuls(ppc::single_to_double(sr::kTenth), tenths));
  rt::write8(cpu, r + ru::item_setting, rt::read8(cpu, p + sr::item_setting));
  const u32 prefs = game_prefs<self, 1>(cpu);
  for (u32 i = 0; i < kItemSwitchEntries; ++i) {
    const u32 kind = rt::read8(cpu, sr::kItemSwitches + i);
    // An unused entry has no kind to turn into a bit, so the mask is left alone.
    if (kind == kNoItemKind) continue;
    const u64 switches = rt::read64(cpu, prefs + sr::item_switches);
    const u64 b = bit64_of<self, 0>(cpu, i);
    // Read again in each pass because the pass before may have stored it. If entry 3 names kind 7,
    // bit 3 of the switches sets or clears bit 7 here; kinds that no entry names keep their bits.
    const u64 mask = rt::read64(cpu, r + ru::item_kind_mask);
    const u64 m = bit64_of<self, 1>(cpu, kind);
    rt::write64(cpu, r + ru::item_kind_mask, (switches & b) != 0 ? mask | m : mask & ~m);
  }
  // 255 and 254 are the byte forms of -1 and -2. An answer other than 0, 1 or 2 leaves the score
  // unchanged.
  switch (call_from<self, at::gmMainLib_8015ED30>(cpu)) {
    case 0: rt::write8(cpu, r + ru::self_destruct_score, 255); break;
    case 2: rt::write8(cpu, r + ru::self_destruct_score, 254); break;
    case 1: rt::write8(cpu, r + ru::self_destruct_score, 0); break;
    default: break;
  }
  set_flag(cpu, r, sr::pause_bit, rt::read8(cpu, g + sr::pause_off) == 0);
  set_flag(cpu, r, sr::status_bit, rt::read8(cpu, g + sr::status_switch) != 0 && rt::read8(cpu, g + sr::mode) == 0);
}

// Moves the automatic handicaps of the players by the match's placings,
// then saves them for the players present.
void gm_80168638(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  constexpr u32 self = at::gm_80168638;
  const u32 record = cpu.regs.gpr[3];
  if (rt::read8(cpu, call_from<self, at::gmMainLib_GetGameRules>(cpu) + saved_rules::handicap_rule) !=
      saved_rules::kAutoHandicap)
    return;
  // The four handicaps lie in the guest stack frame because fn_80169000 takes a guest address and
  // changes them in place.
  const u32 t = frame.locals();
  for (u32 i = 0; i < kFirstFourSlots; ++i) {
    const u32 name = rt::read8(cpu, slot_entry(record, i) + player_result::name);
    const u32 saved = call_from<self, at::gmMainLib_8015CE44, 0>(cpu, {i, name});
    rt::write8(cpu, t + i, u8(saved != 0 ? rt::read8(cpu, saved) : saved_rules::kMiddleHandicap));
  }
  call_from<self, at::fn_80169000>(cpu, {record, t});
  for (u32 j = 0; j < kFirstFourSlots; ++j) {
    if (!slot_in_match(cpu, record, j)) continue;
    const u32 name = rt::read8(cpu, slot_entry(record, j) + player_result::name);
    const u32 saved = call_from<self, at::gmMainLib_8015CE44, 1>(cpu, {j, name});
    // A player without a saved handicap took part with 5, but the moved value has nowhere to go
    // and is dropped.
    if (saved != 0) rt::write8(cpu, saved, rt::read8(cpu, t + j));
  }
}

// The first-placed player gives handicap to the last-placed one.
void fn_80169000(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 record = cpu.regs.gpr[3];
  const u32 h = cpu.regs.gpr[4];
  // `o` gives the slot for a place, counted from 0; `w` gives the handicap for a slot.
  u32 o[kFirstFourSlots] = {};
  u32 w[kFirstFourSlots] = {};
  bool placed[kFirstFourSlots] = {};
  bool sound = true;
  u32 n = 0;
  for (u32 i = 0; i < kFirstFourSlots; ++i) {
    if (slot_in_match(cpu, record, i)) {
      const u32 place = rt::read8(cpu, slot_entry(record, i) + player_result::placement);
      // A placement outside the four places would be stored past the list.
      if (place < kFirstFourSlots) {
        // Players who share a place overwrite one another here and leave a later place empty.
        // Places 0, 0 and 2 leave place 1 unheld, so the check below stops the change.
        o[place] = i;
        placed[place] = true;
      } else {
        sound = false;
      }
      ++n;
    }
    w[i] = rt::read8(cpu, h + i);
  }
  // Without a present player, or with a place that no player holds, the list
  // would name players it never recorded: the handicaps stay as they are.
  for (u32 k = 0; k < n && k < kFirstFourSlots; ++k) sound = sound && placed[k];
  if (n == 0 || !sound) return;
  const u32 first = o[0];
  const u32 last = o[n - 1];
  // Called just when n is above 2, so that the second-placed player is not also the last. A
  // handicap of 1 is not lowered further.
  auto lower_second = [&] {
    if (w[o[1]] >= 2) --w[o[1]];
  };
  // The usual case moves one step on both sides: 5 and 5 become 4 and 6. The later cases handle
  // the ends of the range 1 to 9.
  if (w[first] >= 2 && w[last] <= 8) {
    --w[first];
    ++w[last];
  } else if (w[first] == 1 && w[last] <= 7) {
    // The first player cannot go below 1, so the last one takes both steps: 1 and 6 become 1 and
    // 8.
    w[last] += 2;
  } else if (w[first] >= 3 && w[last] == 9) {
    // The last player is already at 9, so the first one gives both steps: 6 and 9 become 4 and 9.
    w[first] -= 2;
  } else if (n > 2 && w[first] == 1 && w[last] == 8) {
    // One step is left for the last player, and the second-placed one gives the other. With two
    // players, 1 and 8 match no case and stay.
    w[last] = 9;
    lower_second();
  } else if (n > 2 && w[first] == 2 && w[last] == 9) {
    w[first] = 1;
    lower_second();
  }
  for (u32 i = 0; i < kFirstFourSlots; ++i) rt::write8(cpu, h + i, u8(w[i]));
}

}  // namespace korv::game::tu::u_vantor_gm_gm_1601
