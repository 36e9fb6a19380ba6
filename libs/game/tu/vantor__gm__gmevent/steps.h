#pragma once
// Steps that several event-mode ports share: the SaveBlock and event-table
// reads, the costume bump, the lost-event ending, the time-up test and the
// one-call helpers of the checks. Each takes its caller (kBody for a port in
// the body form) and the site numbers of its calls.
#include "game/flag_bit.h"
#include "game/records/event_mode.h"
#include "game/records/match_controller.h"
#include "game/records/save_block.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__gm__gmevent/addresses.h"

namespace korv::game::tu::u_vantor_gm_gmevent {

namespace em = event_mode;

// The SaveBlock's address, read afresh as the guest code does.
inline u32 save_block(Cpu& cpu) { return rt::read32(cpu, at::gmMainLib_804D3EE0); }
// Its EventModeData.
inline u32 event_data(Cpu& cpu) { return save_block(cpu) + save_block::event_mode; }
inline u32 event_table(Cpu& cpu) { return rt::read32(cpu, at::gm_804D6900); }
// The EventDesc address of event `id` in the table at `table`.
inline u32 event_entry(Cpu& cpu, u32 table, u32 id) { return rt::read32(cpu, table + 4 * id); }
// The current event's EventDesc: the table, then P and event_id, then the entry.
inline u32 current_event(Cpu& cpu) {
  const u32 table = event_table(cpu);
  return event_entry(cpu, table, rt::read8(cpu, event_data(cpu) + em::event_id));
}
// The next costume, wrapping after 3, so that two fighters of one kind differ.
inline u8 bump(u8 c) { return c < 3 ? u8(c + 1) : u8(0); }
inline void set_float_arg(Cpu& cpu, u32 n, f64 value) { cpu.regs.fpr[n] = {value, value}; }

// The match-end settings of a lost event, in the check's own frame. KSpeed
// and KFree number the calls of the two callees a check also calls elsewhere.
template <u32 Caller, u32 K = rt::kSoleSite, u32 KSpeed = K, u32 KFree = K>
void event_end_lost(Cpu& cpu, u32 gobj) {
  set_flag(cpu, event_data(cpu), em::flag_won, false);
  call_from<Caller, at::lbAudioAx_80028B90, K>(cpu);
  set_float_arg(cpu, 1, 1.0);
  call_from<Caller, at::gm_SetGameSpeed, KSpeed>(cpu);
  call_from<Caller, at::gm_8016B33C, K>(cpu, {6});
  call_from<Caller, at::gm_8016B364, K>(cpu, {328});
  call_from<Caller, at::gm_8016B378, K>(cpu, {40});
  call_from<Caller, at::gm_8016B328, K>(cpu);
  call_from<Caller, at::TUL_GObjFree, KFree>(cpu, {gobj});
}

template <u32 Caller, u32 K = rt::kSoleSite>
u16 call_gm_8016AEFC(Cpu& cpu) {
  return u16(call_from<Caller, at::gm_8016AEFC, K>(cpu));
}

// The time-up test: not while flag_88 holds, only with the rules' timer bit,
// and then when the clock's seconds are 0 and its frames 59.
template <u32 Caller, u32 KController = rt::kSoleSite, u32 KSeconds = rt::kSoleSite, u32 KFrames = rt::kSoleSite>
bool time_up(Cpu& cpu) {
  const u32 data = event_data(cpu);
  const u32 controller = call_from<Caller, at::gmVs_GetSceneController, KController>(cpu);
  if (flag(cpu, data, em::flag_88)) return false;
  if ((rt::read8(cpu, controller + match_controller::rules) & 0x02) == 0) return false;
  if (call_from<Caller, at::gm_8016AEEC, KSeconds>(cpu) != 0) return false;
  return call_gm_8016AEFC<Caller, KFrames>(cpu) == 59;
}

// P1 out and slot n out: a stock count of 0 or less.
template <u32 Caller, u32 K = rt::kSoleSite>
bool player_one_out(Cpu& cpu) {
  return i32(call_from<Caller, at::Player_GetP1Stock, K>(cpu)) <= 0;
}
template <u32 Caller, u32 K = rt::kSoleSite>
bool slot_out(Cpu& cpu, u32 slot) {
  return i32(call_from<Caller, at::Player_GetStocks, K>(cpu, {slot})) <= 0;
}

template <u32 Caller, u32 K = rt::kSoleSite>
void call_gm_8016AC44(Cpu& cpu, i8 a, i8 b) {
  call_from<Caller, at::gm_8016AC44, K>(cpu, {u32(i32(a)), u32(i32(b))});
}
template <u32 Caller, u32 K = rt::kSoleSite>
void call_gm_8016EDDC(Cpu& cpu, u32 a, u32 b) {
  call_from<Caller, at::gm_8016EDDC, K>(cpu, {a, b});
}

// The event data file: the table's address lands in gm_804D6900.
template <u32 Caller>
void load_event_data(Cpu& cpu) {
  clear_float_args_flag(cpu);
  call_from<Caller, at::lbArchive_LoadSymbols>(cpu, {at::event_file_name, at::gm_804D6900, at::event_table_symbol, 0});
}

}  // namespace korv::game::tu::u_vantor_gm_gmevent
