// The event mode's callbacks: its defaults at game start, the load of each
// run, and the copy of the current event's players and stage into its record.
#include "game/tu/vantor__gm__gmevent/ports.h"
#include "game/tu/vantor__gm__gmevent/steps.h"

namespace korv::game::tu::u_vantor_gm_gmevent {

namespace {

// The per-run words from +0x0C to +0x40, as OnInit and OnLoad reset them.
void reset_run_words(Cpu& cpu, u32 d) {
  for (const u32 off : {em::result_value, em::work_10, em::work_14, em::work_18}) rt::write32(cpu, d + off, 0);
  // The bit pattern of the single 1.0. translate_rules skips storing a scale of 1.0, so without
  // this reset an earlier event's scale would carry over.
  rt::write32(cpu, d + em::scale_1c, 0x3F800000);
  for (const u32 off : {em::series_index, em::carry_24, em::carry_28, em::work_2c, em::work_30, em::work_34})
    rt::write32(cpu, d + off, 0);
  rt::write8(cpu, d + em::kind_override, em::kNoKind);
  rt::write32(cpu, d + em::total_56c, 0);
  rt::write32(cpu, d + em::total_frames, 0);
}
// Lowers the listed bits one by one and leaves the others in place. It is needed per run because
// the match set-up only raises several of them.
void clear_flags(Cpu& cpu, u32 d) {
  for (const FlagBit bit : {em::flag_88, em::flag_won, em::flag_next_match, em::flag_91, em::flag_series, em::flag_93,
                            em::flag_lower_better})
    set_flag(cpu, d, bit, false);
}
// The kind and costume of an EventPlayerDesc, its address read from `word`.
u8 kind_at(Cpu& cpu, u32 word) { return rt::read8(cpu, rt::read32(cpu, word) + em::player_desc::kind); }
u8 costume_at(Cpu& cpu, u32 word) { return rt::read8(cpu, rt::read32(cpu, word) + em::player_desc::costume); }

}  // namespace

void gm_801BA8FC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  load_event_data<kBody>(cpu);
}

void gm_Mode_Event_OnInit(Cpu& cpu) {
  const u32 d = event_data(cpu);
  // Written to offsets 0 to 10 in order, so a byte's position decides its field. The last three
  // mark the opponents as not yet drawn; OnLoad does not reset those draws.
  const u8 bytes[] = {0, 0, em::kNoKind, 0, em::kNoName, 0, 0, 0, em::kNotDrawn, em::kNotDrawn, em::kNotDrawn};
  for (u32 i = 0; i < std::size(bytes); ++i) rt::write8(cpu, d + i, bytes[i]);
  clear_flags(cpu, d);
  reset_run_words(cpu, d);
  // A placeholder that no case of onEnterVs accepts, until gm_801BBB64 chooses a real mode.
  rt::write8(cpu, d + em::entry_mode, 0xFF);
  rt::write8(cpu, d + em::slot1_flag, 0);
  rt::write32(cpu, d + em::stage_id, 0);
  for (u32 i = 0; i < 4; ++i) {
    rt::write8(cpu, d + em::slot_kind + i, em::kNoKind);
    rt::write8(cpu, d + em::slot_costume + i, 0);
  }
}

// Needs the event table loaded and event_id and series_index already final. It first fills general
// values from the player records, then lets the slot-1 record and the numbered events overwrite
// them, so the order of the sections matters.
void gm_801BBB64(Cpu& cpu) {
  namespace ed = em::desc;
  const u32 d = event_data(cpu);
  const u32 first_table = event_table(cpu);
  const u32 n = rt::read8(cpu, d + em::event_id);
  const u32 a = first_table + 4 * n;
  const u32 second_entry = event_entry(cpu, event_table(cpu), rt::read8(cpu, d + em::event_id));
  // Every pointer below is read again at each use, as the guest code does.
  auto entry = [&] { return rt::read32(cpu, a); };
  // A first player without a kind means the fighter is selected, giving 1. The numbered series
  // below replace this value.
  rt::write8(cpu, d + em::entry_mode, kind_at(cpu, second_entry + ed::players) == em::kNoKind ? 1 : 0);
  rt::write32(cpu, d + em::stage_id, rt::read16(cpu, rt::read32(cpu, entry() + ed::rules) + em::event_rules::stage));
  // A null record word gives an empty slot, so nothing from the previous event or match stays
  // behind.
  for (u32 k = 0; k < 4; ++k) {
    if (rt::read32(cpu, entry() + ed::players + 4 * k) != 0) {
      rt::write8(cpu, d + em::slot_kind + k, kind_at(cpu, entry() + ed::players + 4 * k));
      rt::write8(cpu, d + em::slot_costume + k, costume_at(cpu, entry() + ed::players + 4 * k));
    } else {
      rt::write8(cpu, d + em::slot_kind + k, em::kNoKind);
      rt::write8(cpu, d + em::slot_costume + k, 0);
    }
  }
  u8 slot1_flag = 0;
  if (rt::read8(cpu, entry() + ed::kind) == ed::kSlotOneRecord) {
    namespace s1 = em::slot1_desc;
    auto s = [&] { return rt::read32(cpu, entry() + ed::slot1); };
    rt::write8(cpu, d + em::slot_kind + 1, rt::read8(cpu, s() + s1::kind));
    // When the record names no costume, 0xFF is stored, and onEnterVs passes it on with its named
    // argument at 0.
    const u8 c = rt::read8(cpu, s() + s1::has_costume) == 1 ? rt::read8(cpu, s() + s1::costume) : u8(0xFF);
    rt::write8(cpu, d + em::slot_costume + 1, c);
    slot1_flag = rt::read8(cpu, s() + s1::byte_17) == 1 ? 1 : 0;
  }
  rt::write8(cpu, d + em::slot1_flag, slot1_flag);
  // The cases below go no higher than event 48, so later events keep the general values.
  if (n > 48) return;
  auto series = [&] { return rt::read32(cpu, entry() + ed::series); };
  auto index = [&] { return rt::read32(cpu, d + em::series_index); };
  namespace sd = em::series_desc;
  if (n == 9 || n == 19 || n == 29 || n == 39 || n == 48) {
    // The first match and the later ones preload differently in onEnterVs. Event 19 at index 2
    // gets mode 4 and the opponent pointer at offset 8.
    rt::write8(cpu, d + em::entry_mode, index() == 0 ? 3 : 4);
    rt::write8(cpu, d + em::slot_kind + 1, kind_at(cpu, series() + sd::opponents + 4 * index()));
    rt::write8(cpu, d + em::slot_costume + 1, costume_at(cpu, series() + sd::opponents + 4 * index()));
    return;
  }
  if (n == 35) {
    const u32 w = index();
    if (w == 0) {
      rt::write8(cpu, d + em::entry_mode, 2);
      // Each pair is a slot and the byte offset of its record pointer in the series. The first
      // match fills three slots, skipping 0x14 and 0x20, which belong to the second.
      for (const auto& [slot, off] : {std::pair<u32, u32>{1, 0x10}, {2, 0x18}, {3, 0x1C}}) {
        rt::write8(cpu, d + em::slot_kind + slot, kind_at(cpu, series() + off));
        rt::write8(cpu, d + em::slot_costume + slot, costume_at(cpu, series() + off));
      }
    } else if (index() == 1) {
      rt::write8(cpu, d + em::entry_mode, 4);
      // Only slots 1 and 2 are replaced; slot 3 keeps what the general loop stored.
      for (const auto& [slot, off] : {std::pair<u32, u32>{1, 0x14}, {2, 0x20}}) {
        rt::write8(cpu, d + em::slot_kind + slot, kind_at(cpu, series() + off));
        rt::write8(cpu, d + em::slot_costume + slot, costume_at(cpu, series() + off));
      }
    }
    return;
  }
  if (n == 43) {
    auto x = [&] { return rt::read32(cpu, entry() + ed::candidates); };
    // The second pointer of the candidates record. gm_801BC00C loads its fighter from the same
    // pointer, with the costume recorded here.
    rt::write8(cpu, d + em::slot_kind + 2, kind_at(cpu, x() + 4));
    rt::write8(cpu, d + em::slot_costume + 2, costume_at(cpu, x() + 4));
  }
}

void gm_Mode_Event_OnLoad(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 d = event_data(cpu);
  // Comes before event_table is read, since the table address is used for the rest of this
  // function.
  load_event_data<kBody>(cpu);
  const u32 table = event_table(cpu);
  const u32 n = rt::read8(cpu, d + em::event_id);
  rt::write8(cpu, d + em::player_kind, 0);
  rt::write8(cpu, d + em::player_costume, 0);
  rt::write8(cpu, d + em::player_port, u8(call_from<kBody, at::gm_801677F0>(cpu)));
  rt::write8(cpu, d + em::aux_07, 0);
  clear_flags(cpu, d);
  // Must precede gm_801BBB64: a series_index left from an earlier run would select a later match's
  // opponent and entry mode.
  reset_run_words(cpu, d);
  call_from<kBody, at::gm_801BBB64>(cpu);
  // With a fixed fighter the mode goes straight to state 1, the state onExitVs also requests for
  // another match. With kNoKind the state is left as it is.
  if (kind_at(cpu, event_entry(cpu, table, n) + em::desc::players) != em::kNoKind)
    call_from<kBody, at::gm_SetGameModeStateId>(cpu, {1});
}

}  // namespace korv::game::tu::u_vantor_gm_gmevent
