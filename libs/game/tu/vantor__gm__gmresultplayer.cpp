// The results screen's player panels: the clearing of a results enter
// record, and the screen's queries of when its panels are due and of the
// players placed first.
#include "game/port.h"
#include "game/records/match_result.h"
#include "game/records/results_enter_data.h"
#include "game/shared/guest_calls.h"
#include "game/shared/match_placing.h"

namespace korv::game::tu::u_vantor_gm_gmresultplayer {
namespace {

namespace at {
constexpr u32 memzero = 0x8000C160;
constexpr u32 fn_80174274 = 0x80174274;
constexpr u32 gm_WasMatchCanceled = 0x801743A4;
constexpr u32 gm_80177724 = 0x80177724;
constexpr u32 fn_801791E4 = 0x801791E4;
constexpr u32 fn_801795D4 = 0x801795D4;
constexpr u32 fn_801796F0 = 0x801796F0;
constexpr u32 TUL_PadCopyStatus = 0x804C20BC;
constexpr u32 lbl_8046DBE8 = 0x8046DBE8;
}  // namespace at

namespace player = match_result::player_result;

constexpr u32 kScreenFrames = 0x08;  // u32 of ResultsState
constexpr u32 kPanelsDue = 160;
// TUL_PadMasterStatus: the port's error code at +0x41
constexpr u32 kPadMasterStatus = 0x804C1FAC;
constexpr u32 kPadSize = 68, kPadError = 0x41, kPadPressedStartByte = 0x0A, kStartBit = 0x10;
constexpr u32 kHuman = 0;
// The fighter view's copy of the shown match result
constexpr u32 kViewResult = 0x8046E3D4;

u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }

void gm_80177724(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::memzero>(cpu, {r3(cpu), results_enter_data::kSize});
}

void fn_801791E4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 d = call_from<kBody, at::fn_80174274>(cpu);
  if (call_from<kBody, at::gm_WasMatchCanceled>(cpu, {rt::read8(cpu, d + match_result::end_code)}) != 0) {
    for (u32 i = 0; i < 4; ++i) {
      if (rt::read8(cpu, match_result::player(d, i) + player::slot_type) != kHuman) continue;
      if (rt::read8(cpu, kPadMasterStatus + kPadSize * i + kPadError) != 0) continue;
      if ((rt::read8(cpu, at::TUL_PadCopyStatus + kPadSize * i + kPadPressedStartByte) & kStartBit) == 0) continue;
      r3(cpu) = 1;
      return;
    }
  }
  r3(cpu) = rt::read32(cpu, at::lbl_8046DBE8 + kScreenFrames) == kPanelsDue ? 1 : 0;
}

// Whether player k of the fighter view's result is present and placed first.
bool first_placed(Cpu& cpu, u32 k) {
  return rt::read8(cpu, match_result::player(kViewResult, k) + player::slot_type) != player::kAbsent &&
         match_placing(cpu, kViewResult, k) == 0;
}

void fn_801795D4(Cpu& cpu) {
  u32 count = 0;
  for (u32 k = 0; k < 4; ++k)
    if (first_placed(cpu, k)) ++count;
  r3(cpu) = count == 0 ? 0 : count - 1;
}

void fn_801796F0(Cpu& cpu) {
  u32 a = r3(cpu), c = 0;
  for (u32 k = 0; k < 4; ++k, --a) {
    if (!first_placed(cpu, k)) continue;
    if (a == 0) break;
    ++c;
  }
  r3(cpu) = c;
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;
constexpr rt::ReturnKind kWord = rt::return_kind::r3;

constexpr Port kPorts[] = {
    {at::gm_80177724, gm_80177724, kNone},
    {at::fn_801791E4, fn_801791E4, kWord},
    {at::fn_801795D4, fn_801795D4, kWord},
    {at::fn_801796F0, fn_801796F0, kWord},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmresultplayer
