// The event match's set-up: the match rules translated from the event's
// rules record, the players from its player records (random opponents
// drawn once per select), the series and slot-1 cases, and the preload.
#include "game/records/match_start.h"
#include "game/shared/byte_bit_fields.h"
#include "game/tu/vantor__gm__gmevent/ports.h"
#include "game/tu/vantor__gm__gmevent/steps.h"
#include "rt/call_indirect.h"

namespace korv::game::tu::u_vantor_gm_gmevent {

namespace {

namespace ms = match_start;

// The MatchStartRules from the event's EventRules, with the three updates of
// the event record that follow from them.
void translate_rules(Cpu& cpu, u32 r, u32 t, u32 m) {
  // The event packs its rules more tightly than the match does. A head of 0x35 splits into 1, 5, 0
  // and 1, each passed right-aligned with the mask of its target field.
  const u8 head = rt::read8(cpu, t + 0x00);
  const u8 second = rt::read8(cpu, t + 0x01);
  write_byte_bits(cpu, r + 0x00, 0xE0, head >> 5);
  write_byte_bits(cpu, r + 0x00, 0x1C, (head >> 2) & 7);
  write_byte_bits(cpu, r + 0x00, 0x02, (rt::read8(cpu, t + 0x00) >> 1) & 1);
  write_byte_bits(cpu, r + 0x00, 0x01, rt::read8(cpu, t + 0x00) & 1);
  // Bits 0x08 and 0x04 of this byte are not written, so they keep what gm_SetupRulesDefaults left.
  // Bits 0x20 and 0x10 are cleared here and raised again by onEnterVs for later matches of a
  // series.
  set_byte_bits(cpu, r + 0x01, 0x80);
  for (const u8 mask : {0x40, 0x20, 0x10, 0x02}) clear_byte_bits(cpu, r + 0x01, mask);
  // The flags of the second byte change position: bit 6 lands in 0x01 here, bit 5 in 0x04 of byte
  // 2, bits 4 and 3 in 0x20 and 0x10 of byte 5. A second byte of 0x48 thus sets 0x01 here and 0x10
  // in byte 5.
  write_byte_bits(cpu, r + 0x01, 0x01, (second >> 6) & 1);
  for (const u8 mask : {0x20, 0x10, 0x08}) clear_byte_bits(cpu, r + 0x02, mask);
  write_byte_bits(cpu, r + 0x02, 0x04, (rt::read8(cpu, t + 0x01) >> 5) & 1);
  for (const u8 mask : {0x40, 0x20, 0x10, 0x08, 0x04}) set_byte_bits(cpu, r + 0x03, mask);
  clear_byte_bits(cpu, r + 0x03, 0x01);
  clear_byte_bits(cpu, r + 0x04, 0x20);
  set_byte_bits(cpu, r + 0x04, 0x10);
  for (const u8 mask : {0x08, 0x02, 0x01}) clear_byte_bits(cpu, r + 0x04, mask);
  set_byte_bits(cpu, r + 0x05, 0x80);
  clear_byte_bits(cpu, r + 0x05, 0x40);
  write_byte_bits(cpu, r + 0x05, 0x20, (rt::read8(cpu, t + 0x01) >> 4) & 1);
  write_byte_bits(cpu, r + 0x05, 0x10, (rt::read8(cpu, t + 0x01) >> 3) & 1);
  namespace er = em::event_rules;
  rt::write8(cpu, r + 0x07, 0);
  rt::write8(cpu, r + 0x08, rt::read8(cpu, t + er::byte_02));
  rt::write8(cpu, r + 0x09, 0);
  rt::write8(cpu, r + 0x0A, 0);
  rt::write8(cpu, r + 0x0B, rt::read8(cpu, t + er::byte_03));
  rt::write8(cpu, r + 0x0C, rt::read8(cpu, t + er::byte_04));
  rt::write8(cpu, r + 0x0D, 110);
  // Only the starting value for a series, where onEnterVs writes the current match's own stage
  // over it.
  rt::write16(cpu, r + ms::rules::stage_kind, rt::read16(cpu, t + er::stage));
  rt::write32(cpu, r + 0x10, rt::read32(cpu, t + er::word_08));
  rt::write8(cpu, r + 0x14, 0);
  rt::write32(cpu, r + 0x18, 0);
  rt::write64(cpu, r + ms::rules::item_kind_mask, rt::read64(cpu, t + er::mask_10));
  rt::write32(cpu, r + ms::rules::item_word_28, rt::read32(cpu, t + er::word_18));
  store_f32(cpu, r + ms::rules::damage_ratio, f32_at(cpu, t + er::single_1c));
  store_f32(cpu, r + ms::rules::game_speed, f32_at(cpu, t + er::single_20));
  // The guest address of fn_801BBFE8, through which the match flow reaches gm_801BC00C.
  rt::write32(cpu, r + ms::rules::match_callback, at::fn_801BBFE8);
  // This flag and the lower-is-better one are only raised here, never lowered; clear_flags in the
  // mode's OnInit and OnLoad takes them down between runs.
  if ((rt::read8(cpu, r + 0x00) & 0x01) != 0) set_flag(cpu, m, em::flag_88, true);
  if (flag(cpu, t, er::lower_better)) set_flag(cpu, m, em::flag_lower_better, true);
  const f64 scale = f32_at(cpu, t + er::quake_scale);
  // A scale of 1.0 is not stored, which relies on reset_run_words having put 1.0 there.
  // gm_801BC00C later hands the word to Camera_SetQuakeScale.
  if (!(scale == 1.0)) store_f32(cpu, m + em::scale_1c, scale);
}

// A player entry whose kind and costume equal player 0's takes the next
// costume; so does kind 18 beside a player 0 of kind 19.
void keep_costumes_apart(Cpu& cpu, u32 s0, u32 si) {
  namespace pl = ms::player;
  if (rt::read8(cpu, si + pl::character_kind) == rt::read8(cpu, s0 + pl::character_kind) &&
      rt::read8(cpu, si + pl::costume) == rt::read8(cpu, s0 + pl::costume))
    rt::write8(cpu, si + pl::costume, bump(rt::read8(cpu, si + pl::costume)));
  // Cannot fire after the first test, which needs equal kinds, so a costume moves on at most once
  // per call.
  if (rt::read8(cpu, s0 + pl::character_kind) == 19 && rt::read8(cpu, si + pl::character_kind) == 18 &&
      rt::read8(cpu, si + pl::costume) == rt::read8(cpu, s0 + pl::costume))
    rt::write8(cpu, si + pl::costume, bump(rt::read8(cpu, si + pl::costume)));
}

}  // namespace

// Builds in layers, each overwriting part of the one before: defaults, event rules, player
// records, series carry-over, then the special events. The preload comes last because it uses the
// slot kinds and costumes that the earlier layers settle.
void onEnterVs(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 136);
  namespace ed = em::desc;
  namespace pl = ms::player;
  // The argument is taken from r3 before any guest call, since calls reuse that register for their
  // own arguments and results.
  const u32 state = cpu.regs.gpr[3];
  const u32 p = save_block(cpu);
  const u32 m = p + save_block::event_mode;
  const u32 r = call_from<kBody, at::gm_GetGameModeStateEnterData>(cpu, {state});
  const u32 id = rt::read8(cpu, m + em::event_id);
  load_event_data<kBody>(cpu);
  // The address of the event's table word, not the record itself: id 9 is at table + 36. The
  // lambdas below follow the pointers afresh at each use.
  const u32 a = event_table(cpu) + 4 * id;
  auto entry = [&] { return rt::read32(cpu, a); };
  auto series = [&] { return rt::read32(cpu, entry() + ed::series); };
  auto index = [&] { return i32(rt::read32(cpu, m + em::series_index)); };
  auto s = [&](u32 i) { return r + ms::players + pl::kSize * i; };
  // Has to precede translate_rules, which writes over parts of the defaults and keeps the
  // remaining bits.
  call_from<kBody, at::gm_SetupRulesDefaults>(cpu, {r});
  translate_rules(cpu, r, rt::read32(cpu, entry() + ed::rules), m);

  if (rt::read8(cpu, entry() + ed::kind) == ed::kSeries) {
    set_flag(cpu, m, em::flag_series, true);
    // Stages are 16-bit values, so the match with index 2 reads at offset 4.
    const u16 stage = rt::read16(cpu, series() + em::series_desc::stages + 2 * u32(index()));
    rt::write16(cpu, r + ms::rules::stage_kind, stage);
    rt::write32(cpu, m + em::stage_id, stage);
    if (index() > 0) {
      set_byte_bits(cpu, r + 0x01, 0x20);
      set_byte_bits(cpu, r + 0x01, 0x10);
      // Later matches take this word from work_2c, the same word gm_801BC00C writes to the
      // controller's clock_seconds, instead of the event's own value.
      rt::write32(cpu, r + 0x10, rt::read32(cpu, m + em::work_2c));
    }
    call_from<kBody, at::gm_8016A92C>(cpu, {r});
  }
  // Done before the player records are applied, so that a slot type set from a record is not
  // overwritten.
  for (u32 i = 0; i < ms::kPlayers; ++i) rt::write8(cpu, s(i) + pl::slot_type, 3);

  // The count is the top three bits, so 0x60 gives 3 and the range is 0 to 7.
  const i32 count = i32(rt::read8(cpu, entry() + ed::player_count) >> 5);
  auto player_word = [&](u32 i) { return rt::read32(cpu, entry() + ed::players + 4 * i); };
  // The count bounds slot positions, not filled records: with count 3 and an empty word 1, slots 0
  // and 2 are set up and the loop ends.
  for (u32 i = 0; i32(i) < count; ++i) {
    // Empty slots are passed over without a second look at the count.
    while (player_word(i) == 0) ++i;
    const u32 q = player_word(i);
    call_from<kBody, at::gm_801BAB40, 0>(cpu, {s(i), q});
    if (i != 0) {
      // Joining slot 0's team depends on slot 0 having been filled in an earlier pass.
      if (rt::read8(cpu, q + em::player_desc::byte_06) == 0) {
        rt::write8(cpu, s(i) + pl::team, rt::read8(cpu, s(0) + pl::team));
        set_byte_bits(cpu, s(i) + 0x0D, 0x40);
      }
      if (rt::read8(cpu, q + em::player_desc::kind) == em::kNoKind) {
        // Slot 1 uses the first byte, slot 2 the second. The draw is kept in the event record, and
        // the restart in onExitVs does not touch it, so a restarted match meets the same
        // opponents.
        const u8 drawn = rt::read8(cpu, m + em::random_kind + i - 1);
        if (drawn == em::kNotDrawn) {
          const u32 kind = call_from<kBody, at::gm_801BAC9C>(cpu, {state, i});
          rt::write8(cpu, s(i) + pl::character_kind, u8(kind));
          rt::write8(cpu, m + em::random_kind + i - 1, rt::read8(cpu, s(i) + pl::character_kind));
        } else {
          rt::write8(cpu, s(i) + pl::character_kind, drawn);
        }
      }
      // Runs once the random kind is settled and before the slot is recorded, so the preload sees
      // the costume actually worn.
      keep_costumes_apart(cpu, s(0), s(i));
      // The event record holds kinds and costumes for slots 0 to 3 only; later slots exist just in
      // the match data.
      if (i32(i) <= 3) {
        rt::write8(cpu, m + em::slot_kind + i, rt::read8(cpu, s(i) + pl::character_kind));
        rt::write8(cpu, m + em::slot_costume + i, rt::read8(cpu, s(i) + pl::costume));
      }
    } else {
      call_from<kBody, at::gm_801B05F4>(cpu, {s(0), rt::read8(cpu, m + em::player_port)});
      rt::write8(cpu, m + em::aux_07, rt::read8(cpu, s(0) + pl::team));
      // A record without a kind leaves the fighter to the player's own selection, taken from the
      // css fields together with its costume and name.
      if (rt::read8(cpu, s(0) + pl::character_kind) == em::kNoKind) {
        rt::write8(cpu, s(0) + pl::character_kind, rt::read8(cpu, m + em::css_kind));
        rt::write8(cpu, s(0) + pl::costume, rt::read8(cpu, m + em::css_costume));
        rt::write8(cpu, s(0) + pl::name_index, rt::read8(cpu, m + em::css_param));
      }
      // Read back from the entry so that a fixed and a selected fighter are recorded alike. The
      // restart, the challenger data and the opponents' costume checks use these copies.
      const u8 k = rt::read8(cpu, s(0) + pl::character_kind);
      rt::write8(cpu, m + em::player_kind, k);
      rt::write8(cpu, m + em::slot_kind, k);
      const u8 c = rt::read8(cpu, s(0) + pl::costume);
      rt::write8(cpu, m + em::player_costume, c);
      rt::write8(cpu, m + em::slot_costume, c);
      // Asked after the name index is final, because that index is one of the arguments.
      const u32 rumble = call_from<kBody, at::gm_RumbleEnabledForPlayer>(
          cpu, {rt::read8(cpu, m + em::player_port), rt::read8(cpu, s(0) + pl::name_index)});
      write_byte_bits(cpu, s(0) + 0x0C, 0x80, rumble & 1);
    }
  }

  if (rt::read8(cpu, entry() + ed::kind) == ed::kSeries) {
    if (index() > 0) {
      // Stocks and damage saved by onExitVs replace what the player record supplied, so this must
      // follow the loop above. The casts undo the widening: 0xFFFFFFFF becomes 0xFF again.
      rt::write8(cpu, s(0) + pl::stocks, u8(rt::read32(cpu, m + em::carry_24)));
      rt::write16(cpu, s(0) + pl::hud_damage, u16(rt::read32(cpu, m + em::carry_28)));
      clear_byte_bits(cpu, s(0) + 0x0C, 0x40);
      // Replaces the kind only; the costume chosen above stays.
      const u8 k = rt::read8(cpu, m + em::kind_override);
      if (k != em::kNoKind) {
        rt::write8(cpu, s(0) + pl::character_kind, k);
        rt::write8(cpu, m + em::player_kind, k);
        rt::write8(cpu, m + em::slot_kind, k);
      }
    }
    // Also runs for the first match: index 0 takes the first opponent pointer, index 2 the one at
    // offset 8.
    call_from<kBody, at::gm_801BAB40, 1>(
        cpu, {s(1), rt::read32(cpu, series() + em::series_desc::opponents + 4 * u32(index()))});
    keep_costumes_apart(cpu, s(0), s(1));
    rt::write8(cpu, m + em::slot_kind + 1, rt::read8(cpu, s(1) + pl::character_kind));
    rt::write8(cpu, m + em::slot_costume + 1, rt::read8(cpu, s(1) + pl::costume));
  }

  if (id == 49) {
    rt::write8(cpu, s(1) + pl::facing, 1);
    // As a signed byte 255 is -1, the opposite of slot 1's value.
    rt::write8(cpu, s(2) + pl::facing, 255);
    set_byte_bits(cpu, s(1) + 0x0D, 0x80);
    set_byte_bits(cpu, s(2) + 0x0D, 0x80);
    set_byte_bits(cpu, s(1) + 0x0D, 0x20);
    set_byte_bits(cpu, s(2) + 0x0D, 0x20);
  } else if (id == 43) {
    // Only the event record's costume is changed, not a match entry. gm_801BC00C loads the
    // candidate fighter with this costume.
    if (rt::read8(cpu, m + em::slot_kind + 2) == rt::read8(cpu, m + em::slot_kind) &&
        rt::read8(cpu, m + em::slot_costume + 2) == rt::read8(cpu, m + em::slot_costume))
      rt::write8(cpu, m + em::slot_costume + 2, bump(rt::read8(cpu, m + em::slot_costume + 2)));
  }

  if (rt::read8(cpu, entry() + ed::kind) == ed::kSlotOneRecord) {
    namespace s1 = em::slot1_desc;
    auto l = [&] { return rt::read32(cpu, entry() + ed::slot1); };
    set_flag(cpu, m, em::flag_91, true);
    u32 named = 0;
    // Without a clash, slot 1 keeps the costume gm_801BBB64 recorded. The value must be settled
    // here because it is passed to gm_8016A22C below.
    if (rt::read8(cpu, l() + s1::has_costume) == 1) {
      if (rt::read8(cpu, m + em::player_kind) == rt::read8(cpu, l() + s1::kind) &&
          rt::read8(cpu, l() + s1::costume) == rt::read8(cpu, m + em::player_costume))
        rt::write8(cpu, m + em::slot_costume + 1, bump(rt::read8(cpu, l() + s1::costume)));
      named = 1;
    }
    const u8 t = rt::read8(cpu, l() + s1::kind);
    // The extra byte is passed on for kind 4 only; other kinds get 0.
    const u32 g = t == 4 ? rt::read8(cpu, l() + s1::byte_17) : 0;
    // These eight words fill the integer argument registers r3 to r10.
    set_args(cpu, {u32(i32(i8(t))), em::kNoKind, em::kNoKind, rt::read8(cpu, m + em::slot_costume + 1), 0, 0, named, 0});
    set_float_arg(cpu, 1, f32_at(cpu, l() + s1::single_08));
    set_float_arg(cpu, 2, f32_at(cpu, l() + s1::single_0c));
    rt::GuestArgs args;
    // Marks the integer registers as used up and f1 and f2 as taken, so the nine remaining words
    // go to the stack in the order listed.
    args.next_gpr = 11;
    args.next_fpr = 3;
    for (const u32 w : {g, u32(rt::read8(cpu, m + em::player_kind)), u32(rt::read8(cpu, m + em::player_costume)),
                        u32(rt::read8(cpu, l() + s1::byte_01)), u32(rt::read8(cpu, l() + s1::byte_02)),
                        u32(rt::read8(cpu, l() + s1::byte_03)), u32(rt::read8(cpu, l() + s1::byte_04)), 0u, 1u})
      rt::push_stack_word(args, w);
    rt::call_indirect(cpu, at::gm_8016A22C, std::move(args));
    set_float_arg(cpu, 1, f32_at(cpu, l() + s1::single_10));
    call_from<kBody, at::gm_8016A414>(cpu);
    call_from<kBody, at::gm_8016A21C>(cpu, {r});
    if ((rt::read8(cpu, l() + s1::bits_14) & 0x80) != 0) call_from<kBody, at::gm_8016A434>(cpu);
    // The same per-event record from which gm_801BC00C takes the proc it installs; a zero setting
    // means no call.
    const u32 setting = rt::read32(cpu, rt::read32(cpu, at::gm_803DF94C + 4 * id) + em::proc_desc::setting);
    if (setting != 0) call_from<kBody, at::gm_8016A404>(cpu, {setting});
    const u8 extra = rt::read8(cpu, l() + s1::byte_15);
    if (extra != 0) call_from<kBody, at::gm_8016A424>(cpu, {extra});
  }

  const u32 cache = call_from<kBody, at::lbDvd_GetPreloadCacheScene>(cpu);
  auto slot0_to_cache = [&] {
    rt::write32(cpu, cache + 0x10, rt::read8(cpu, m + em::slot_kind));
    rt::write8(cpu, cache + 0x14, rt::read8(cpu, m + em::slot_costume));
  };
  // gm_801BBB64 chose the mode: 0 for a fixed fighter, 1 for a selected one, 2 for the first match
  // of event 35, 3 for the first match of the other numbered series, 4 for a later match. The 0xFF
  // from OnInit matches no case and preloads nothing here.
  switch (rt::read8(cpu, m + em::entry_mode)) {
    case 0:
    case 1:
      call_from<kBody, at::gm_801BA938, 0>(cpu, {m, 0, 4, 1});
      break;
    case 2:
      slot0_to_cache();
      call_from<kBody, at::lbDvd_80018254, 0>(cpu);
      call_from<kBody, at::lbDvd_80018C2C, 0>(cpu, {199});
      call_from<kBody, at::gm_801BA938, 1>(cpu, {m, 1, 4, 1});
      break;
    case 3:
      call_from<kBody, at::lbDvd_80018C2C, 1>(cpu, {199});
      call_from<kBody, at::gm_801BA938, 2>(cpu, {m, 1, 4, 1});
      break;
    case 4:
      call_from<kBody, at::lbDvd_80018C6C>(cpu);
      // The cache entry is filled after lbDvd_80018C6C and before lbDvd_80018254, as in the
      // restart of onExitVs.
      slot0_to_cache();
      call_from<kBody, at::lbDvd_80018254, 1>(cpu);
      call_from<kBody, at::lbDvd_80017700>(cpu, {4});
      call_from<kBody, at::gm_801BA938, 3>(cpu, {m, 1, 4, 1});
      break;
    default:
      break;
  }
  call_from<kBody, at::gm_LoadRumbleEnabled>(cpu, {r});
  call_from<kBody, at::gm_80168F88>(cpu);
}

}  // namespace korv::game::tu::u_vantor_gm_gmevent
