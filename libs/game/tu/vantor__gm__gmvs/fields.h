#pragma once
// The controller's fields as the unit reads them: the record at its fixed
// address, its rules copy and the flag bits of that copy, the pad records
// and the single-player mode list.
#include "game/port.h"
#include "game/records/match_controller.h"
#include "game/records/match_result.h"
#include "game/records/match_start.h"
#include "game/records/pad_status.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_frame_size.h"
#include "game/tu/vantor__gm__gmvs/addresses.h"

namespace korv::game::tu::u_vantor_gm_gmvs {

namespace mc = match_controller;
namespace er = match_controller::end_reason_code;
namespace mr = match_result;
namespace ms = match_start;

constexpr u32 kC = at::controller;
constexpr u32 kRules = kC + mc::rules;
constexpr u32 kResult = kC + mc::result;
constexpr u32 kSlots = 6;
constexpr u32 kPorts = 4;
constexpr u32 kEmptySlot = 3;
constexpr u32 kNoPort = 0xFFFFFFFF;

// Rules-copy fields read by offset.
constexpr u32 kTeamMode = kRules + ms::rules::team_match;
constexpr u32 kGoalKind = kRules + 0x09;
constexpr u32 kEndDelay = kRules + 0x0D;
constexpr u32 kStageKind = kRules + ms::rules::stage_kind;
constexpr u32 kTimeLimit = kRules + 0x10;

inline u8 byte_at(Cpu& cpu, u32 addr) { return rt::read8(cpu, addr); }
inline void set_byte(Cpu& cpu, u32 addr, u32 v) { rt::write8(cpu, addr, u8(v)); }

// Bit n of the rules copy as 0 or 1 (big-endian bit order).
inline u32 rules_bit_of(Cpu& cpu, u32 controller, u32 n) {
  return (rt::read8(cpu, controller + mc::rules + n / 8) >> (7 - n % 8)) & 1;
}
inline u32 rules_bit(Cpu& cpu, u32 n) { return rules_bit_of(cpu, kC, n); }
// The 3-bit match kind in the top bits of the copy's first byte.
inline u32 match_kind(Cpu& cpu) { return rt::read8(cpu, kRules) >> 5; }

inline u32 cue(u32 i) { return mc::player_cue_at(kC, i); }

// The single-player modes: below 44 with their bit set in this mask.
constexpr u64 kSinglePlayerModes = 0x87F10008038ull;
inline bool single_player_mode(u32 mode) { return mode < 44 && ((kSinglePlayerModes >> mode) & 1) != 0; }
inline bool mode_3_to_5(u32 mode) { return mode >= 3 && mode <= 5; }
// The endings from the pause screen, which get no bonus blocks.
inline bool ended_from_pause(u32 reason) { return reason == er::kQuit || reason == er::kZOnPause; }

constexpr u32 kDebugPauseLevel = 3;
constexpr u32 kStart = 0x1000;
constexpr u32 kDpadUp = 0x0008;
constexpr u32 kX = 0x0400;
constexpr u32 kZ = 0x0010;
inline u32 pad_copy(u32 port) { return at::TUL_PadCopyStatus + tul_pad_status::kSize * port; }
inline i32 db_level(Cpu& cpu) { return i32(rt::read32(cpu, at::DbLevel)); }
// The pause press of a port: Start below debug level 3, else D-pad up
// newly pressed while X is held (DbLevel read at each test).
inline bool pause_press(Cpu& cpu, u32 port) {
  const u32 pad = pad_copy(port);
  if (db_level(cpu) < i32(kDebugPauseLevel)) return (rt::read32(cpu, pad + tul_pad_status::pressed) & kStart) != 0;
  return (rt::read32(cpu, pad + tul_pad_status::pressed) & kDpadUp) != 0 &&
         (rt::read32(cpu, pad + tul_pad_status::held) & kX) != 0;
}
inline bool port_error(Cpu& cpu, u32 port) { return rt::read8(cpu, pad_copy(port) + tul_pad_status::error) != 0; }
// The first usable port with a pause press, or -1.
inline u32 pause_button_scan(Cpu& cpu) {
  for (u32 p = 0; p < kPorts; ++p)
    if (!port_error(cpu, p) && pause_press(cpu, p)) return p;
  return kNoPort;
}

// The frame a port opens where its size is the guest code's own, read from
// the function's prologue.
template <u32 Function>
inline rt::Frame own_frame(Cpu& cpu) {
  return rt::frame_enter(cpu, guest_frame_size(cpu, Function));
}

inline f64 f1(Cpu& cpu) { return cpu.regs.fpr[1].ps0; }
inline f64 single_at(Cpu& cpu, u32 addr) { return ppc::single_to_double(rt::read32(cpu, addr)); }

}  // namespace korv::game::tu::u_vantor_gm_gmvs
