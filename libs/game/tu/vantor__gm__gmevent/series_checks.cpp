// The per-event checks of events whose opponents follow one another: a
// series of matches, opponents entering in turn within a match, and a second
// opponent entering after a time.
#include "game/tu/vantor__gm__gmevent/ports.h"
#include "game/tu/vantor__gm__gmevent/steps.h"

namespace korv::game::tu::u_vantor_gm_gmevent {

namespace {

// The countdown after one match of a series ended: at its end the flash of
// the record's length, then the check frees itself.
void count_down(Cpu& cpu, u32 d, u32 countdown_record, u32 gobj) {
  rt::write32(cpu, d + em::work_10, rt::read32(cpu, d + em::work_10) - 1);
  // The guest word is unsigned here, so without the cast it could never test below 0. As the
  // decrement comes first, a start of 0 ends the countdown on the first call.
  if (i32(rt::read32(cpu, d + em::work_10)) < 0) {
    call_from<kBody, at::lbBgFlash_8002063C>(cpu, {rt::read32(cpu, countdown_record + 4)});
    call_from<kBody, at::TUL_GObjFree, 0>(cpu, {gobj});
  }
}

// The fallen opponent handed back to the match flow, with the next costume
// when it looked like the player.
template <u32 K = rt::kSoleSite>
void hand_back(Cpu& cpu, u32 desc) {
  const u32 p = save_block(cpu);
  u8 c = rt::read8(cpu, desc + em::player_desc::costume);
  // Both kind and costume must equal the player's before the costume moves on: 1 becomes 2, and 3
  // wraps to 0. An opponent of the same kind in another costume keeps its own.
  if (rt::read8(cpu, p + save_block::event_mode + em::player_kind) == rt::read8(cpu, desc + em::player_desc::kind) &&
      rt::read8(cpu, p + save_block::event_mode + em::player_costume) == c)
    c = c >= 3 ? 0 : u8(c + 1);
  call_gm_8016AC44<kBody, K>(cpu, i8(rt::read8(cpu, desc + em::player_desc::kind)), i8(c));
}

// K is the number of the call site, so each use within one check passes a different one.
template <u32 K>
u64 sound_mask(Cpu& cpu, u32 kind) {
  call_from<kBody, at::lbAudioAx_80026E84, K>(cpu, {kind});
  return u64(cpu.regs.gpr[3]) << 32 | cpu.regs.gpr[4];
}
u32 kind_of(Cpu& cpu, u32 desc) { return u32(i32(i8(rt::read8(cpu, desc + em::player_desc::kind)))); }

// The sound banks of every fighter the match can bring in, once per match.
void load_sound_banks(Cpu& cpu, u64 mask) {
  call_from<kBody, at::lbAudioAx_80026F2C>(cpu, {20});
  // High half in r5, low half in r6; r4 is skipped because a 64-bit argument starts at an odd
  // register.
  cpu.regs.gpr[5] = u32(mask >> 32);
  cpu.regs.gpr[6] = u32(mask);
  call_from<kBody, at::lbAudioAx_8002702C>(cpu, {4});
  call_from<kBody, at::lbAudioAx_80027168>(cpu);
  call_from<kBody, at::lbAudioAx_80027648>(cpu);
}

// An opponent entering `slot` from the descriptor word at series + off.
template <u32 K>
void enter_opponent(Cpu& cpu, u32 table, u32 id, u32 off, u32 buffer, u32 slot) {
  const u32 s = rt::read32(cpu, event_entry(cpu, table, id) + em::desc::series);
  // The buffer has to be filled before call_gm_8016EDDC passes it on with the slot.
  call_from<kBody, at::gm_801BAB40, K>(cpu, {buffer, rt::read32(cpu, s + off)});
  call_gm_8016EDDC<kBody, K>(cpu, slot, buffer);
}

}  // namespace

// Runs one match of a series against the opponent in slot 1, with series_index choosing the
// descriptor. The stages are tested in order: countdown already running, opponent out, player out,
// time up. The first that holds decides the call.
void gm_801BCC9C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 table = event_table(cpu);
  const u32 d = event_data(cpu);
  const u32 id = rt::read8(cpu, d + em::event_id);
  const u32 countdown = rt::read32(cpu, event_entry(cpu, table, 0) + em::desc::candidates);
  // Once the match has ended, stocks and clock are no longer looked at, so a late fall cannot turn
  // the result.
  if (flag(cpu, event_data(cpu), em::flag_next_match)) {
    count_down(cpu, d, countdown, gobj);
    return;
  }
  auto series = [&] { return rt::read32(cpu, event_entry(cpu, table, id) + em::desc::series); };
  auto index = [&] { return i32(rt::read32(cpu, d + em::series_index)); };
  if (slot_out<kBody>(cpu, 1)) {
    // Done before the outcome is chosen, so the opponent is handed back even when the player fell
    // with it.
    hand_back(cpu, rt::read32(cpu, series() + em::series_desc::opponents + 4 * u32(index())));
    const i32 i = index();
    const i32 n = rt::read8(cpu, series() + em::series_desc::count);
    // With a count of 3, indices 0 and 1 lead to another match and index 2 ends the event.
    if (i < n - 1) {
      // If both are out in a match that is not the last, the event is lost. After the last
      // opponent there is no such test, and the event is won.
      if (player_one_out<kBody, 0>(cpu))
        event_end_lost<kBody, 0, 0, 1>(cpu, gobj);
      else
        call_from<kBody, at::gm_801BC670>(cpu);
    } else {
      call_from<kBody, at::gm_801BC4F4>(cpu, {gobj});
    }
    return;
  }
  if (player_one_out<kBody, 1>(cpu)) {
    event_end_lost<kBody, 1, 1, 2>(cpu, gobj);
  } else if (time_up<kBody>(cpu)) {
    event_end_lost<kBody, 2, 2, 3>(cpu, gobj);
  }
}

void gm_801BCF20(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // No argument is listed because the gobj is still in r3 from this function's own caller.
  call_from<kBody, at::gm_801BCC9C>(cpu);
}

// Runs a two-match event whose opponents enter one after another. In the first match (series_index
// 0) slots 1, 2 and 3 are fought in turn, in the second slots 1 and 2. work_18 counts the
// opponents that entered after the first one, and so tells which slot is being fought.
void gm_801BDE94(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 160);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 buffer = cpu.regs.gpr[1] + 72;
  const u32 table = event_table(cpu);
  const u32 d = event_data(cpu);
  const u32 id = rt::read8(cpu, d + em::event_id);
  const u32 countdown = rt::read32(cpu, event_entry(cpu, table, 0) + em::desc::candidates);
  auto entry = [&] { return event_entry(cpu, table, id); };
  auto series = [&] { return rt::read32(cpu, entry() + em::desc::series); };
  auto first_player = [&] { return rt::read32(cpu, entry() + em::desc::players); };
  // flag_93 lets this block run once; the banks must therefore cover opponents that enter later,
  // not just those present at the start.
  if (!flag(cpu, d, em::flag_93)) {
    set_flag(cpu, d, em::flag_93, true);
    u64 mask = 0;
    if (rt::read32(cpu, d + em::series_index) != 0) {
      mask = sound_mask<0>(cpu, kind_of(cpu, first_player()));
      mask |= sound_mask<1>(cpu, kind_of(cpu, rt::read32(cpu, series() + 0x14)));
      mask |= sound_mask<2>(cpu, kind_of(cpu, rt::read32(cpu, series() + 0x20)));
    } else {
      mask = sound_mask<3>(cpu, kind_of(cpu, first_player()));
      mask |= sound_mask<4>(cpu, kind_of(cpu, rt::read32(cpu, series() + 0x10)));
      mask |= sound_mask<5>(cpu, kind_of(cpu, rt::read32(cpu, series() + 0x18)));
      mask |= sound_mask<6>(cpu, kind_of(cpu, rt::read32(cpu, series() + 0x1C)));
    }
    load_sound_banks(cpu, mask);
  }
  if (flag(cpu, d, em::flag_next_match)) {
    count_down(cpu, d, countdown, gobj);
    return;
  }
  const u32 phase = rt::read32(cpu, d + em::series_index);
  // Read once, so a slot filled during this call is not tested for being out until the next call.
  const u32 on_stage = rt::read32(cpu, d + em::work_18);
  if (phase != 0) {
    if (on_stage == 1) {
      // The last opponent's fall wins at once, before the player's stock or the clock is tested.
      if (slot_out<kBody, 0>(cpu, 2)) {
        hand_back<0>(cpu, rt::read32(cpu, series() + 0x20));
        call_from<kBody, at::gm_801BC4F4>(cpu, {gobj});
        return;
      }
    } else if (on_stage == 0) {
      if (slot_out<kBody, 1>(cpu, 1)) {
        // The count moves on together with the entry; left at 0, slot 1 would still be out on the
        // next call and the opponent would enter again.
        rt::write32(cpu, d + em::work_18, 1);
        enter_opponent<0>(cpu, table, id, 0x20, buffer, 2);
      }
    }
  } else {
    if (on_stage == 2) {
      if (slot_out<kBody, 2>(cpu, 3)) {
        hand_back<1>(cpu, rt::read32(cpu, series() + 0x1C));
        // As in gm_801BCC9C, falling together with the last opponent of a match that is not the
        // final one loses the event.
        if (player_one_out<kBody, 0>(cpu))
          event_end_lost<kBody, 0, 0, 1>(cpu, gobj);
        else
          call_from<kBody, at::gm_801BC670>(cpu);
        return;
      }
    } else if (on_stage == 1) {
      if (slot_out<kBody, 3>(cpu, 2)) {
        rt::write32(cpu, d + em::work_18, 2);
        enter_opponent<1>(cpu, table, id, 0x1C, buffer, 3);
      }
    } else if (on_stage == 0) {
      if (slot_out<kBody, 4>(cpu, 1)) {
        rt::write32(cpu, d + em::work_18, 1);
        enter_opponent<2>(cpu, table, id, 0x18, buffer, 2);
      }
    }
  }
  // Also reached on a call where an opponent has just entered, so the player can still lose on
  // that same call.
  if (player_one_out<kBody, 1>(cpu)) {
    event_end_lost<kBody, 1, 1, 2>(cpu, gobj);
  } else if (time_up<kBody>(cpu)) {
    event_end_lost<kBody, 2, 2, 3>(cpu, gobj);
  }
}

// Here the fighter in slot 1 must stay in, and the event is won when the one entering later in
// slot 2 is out. work_10 serves as the mark that slot 2 has been filled, not as a countdown.
void gm_801BE39C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 128);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 late_player = cpu.regs.gpr[1] + 56;
  const u32 table = event_table(cpu);
  const u32 p = save_block(cpu);
  const u32 d = p + save_block::event_mode;
  const u32 desc = event_entry(cpu, table, rt::read8(cpu, d + em::event_id));
  const u32 x = rt::read32(cpu, desc + em::desc::candidates);
  if (!flag(cpu, d, em::flag_93)) {
    set_flag(cpu, d, em::flag_93, true);
    u64 mask = sound_mask<0>(cpu, call_from<kBody, at::Player_GetPlayerCharacter>(cpu, {0}));
    mask |= sound_mask<1>(cpu, kind_of(cpu, rt::read32(cpu, desc + em::desc::players + 4)));
    // The late fighter's banks are included from the start, as this block does not run again when
    // it enters.
    mask |= sound_mask<2>(cpu, kind_of(cpu, rt::read32(cpu, x + 4)));
    load_sound_banks(cpu, mask);
  }
  // Slot 2 counts only after its fighter entered, so an unfilled slot cannot win the event. This
  // test comes before the losing ones, so if slot 2 and the player are out together, the event is
  // won.
  if (rt::read32(cpu, d + em::work_10) != 0 && slot_out<kBody, 0>(cpu, 2)) {
    call_from<kBody, at::gm_801BC4F4>(cpu, {gobj});
    return;
  }
  if (slot_out<kBody, 1>(cpu, 1)) {
    event_end_lost<kBody, 0>(cpu, gobj);
    return;
  }
  if (player_one_out<kBody>(cpu)) {
    event_end_lost<kBody, 1>(cpu, gobj);
    return;
  }
  if (rt::read32(cpu, d + em::work_10) == 0) {
    const u32 clock = call_from<kBody, at::gm_8016AEEC, 0>(cpu);
    // With a word of 30, a clock of 29 does nothing and 30 brings the fighter in; setting work_10
    // keeps this from happening twice.
    if (clock >= rt::read32(cpu, x + 0)) {
      rt::write32(cpu, d + em::work_10, 1);
      call_from<kBody, at::gm_801BAB40>(cpu, {late_player, rt::read32(cpu, x + 4)});
      // Must follow gm_801BAB40, which has just written the descriptor's costume to this byte, and
      // precede the call that uses the entry.
      rt::write8(cpu, late_player + 3, rt::read8(cpu, d + em::slot_costume + 2));
      call_gm_8016EDDC<kBody>(cpu, 2, late_player);
    }
  }
  if (time_up<kBody, rt::kSoleSite, 1>(cpu)) event_end_lost<kBody, 2>(cpu, gobj);
}

}  // namespace korv::game::tu::u_vantor_gm_gmevent
