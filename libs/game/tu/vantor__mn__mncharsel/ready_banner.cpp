// The ready banner: shown and looped while the match can start, and START
// taken then (leave request, lock, rumble) or refused.
#include "game/records/pad_status.h"
#include "game/shared/gobj_accessors.h"
#include "game/tu/vantor__mn__mncharsel/guest_addresses.h"
#include "game/tu/vantor__mn__mncharsel/helper_sequences.h"
#include "game/tu/vantor__mn__mncharsel/ports.h"

namespace korv::game::tu::u_vantor_mn_mncharsel {
namespace {

constexpr u32 kHidden = 0x10;
constexpr u32 kFirstChild = 0x10;  // TUL_JObj
constexpr u32 kFourthPadError = at::TUL_PadCopyStatus + 3 * tul_pad_status::kSize + tul_pad_status::error;
constexpr u32 kStart = 0x1000;
constexpr u8 kNotReadyLock = 10;
constexpr u8 kTakenLock = 255;
constexpr u8 kLoopEnd = 101;
constexpr u8 kLoopRestart = 10;
constexpr u32 kRefusalSound = 3;
constexpr u32 kEveryAnimation = 0xFFFF;
constexpr u32 kRumblePattern = 11;
constexpr u32 kRumbleFrames = 30;
constexpr u32 kScreenModeNotice = 1;

// Zero means START is refused. On multi-slot screens the nonzero value also counts the frames of
// the banner's loop.
u8 banner(Cpu& cpu) { return rt::read8(cpu, cs::at::mnCharSel_804D6CF7); }
u8 port_byte(Cpu& cpu, u32 p, u32 field) { return rt::read8(cpu, cs::port_state_of(p) + field); }
bool slot_closed(Cpu& cpu, u32 p) { return port_byte(cpu, p, cs::port_state::slot_type) == cs::port_state::kNotInPlay; }
u8 cursor_hand(Cpu& cpu, u32 p) {
  return rt::read8(cpu, rt::read32(cpu, cs::at::mnCharSel_804A0BC0 + 4 * p) + cs::cursor::hand_state);
}

template <u32 K>
void request_frame(Cpu& cpu, u32 joint, f64 frame) {
  css_request_anim(cpu, joint, kEveryAnimation, frame, K);
}

// Every open slot has a character, at least two of them, more than one team
// in team battle, no token in a hand and no name list open.
bool multi_slot_ready(Cpu& cpu, u32 n) {
  u32 chosen = 0;
  for (u32 p = 0; p < n; ++p) {
    // A closed slot neither blocks the start nor counts towards the two characters needed.
    if (slot_closed(cpu, p)) continue;
    if (port_byte(cpu, p, cs::port_state::icon) > cs::icon::kLastCharacter) return false;
    ++chosen;
  }
  if (chosen < 2) return false;
  if (rt::read8(cpu, select_record(cpu) + cs::kRulesTeamBattle) == 1) {
    bool teams = false;
    // One pair of open slots with different teams is enough. With teams 1, closed, 1 and 2, the
    // first slot compared with the fourth settles it.
    for (u32 i = 0; i + 1 < n && !teams; ++i) {
      if (slot_closed(cpu, i)) continue;
      for (u32 k = i; k < n && !teams; ++k)
        teams = !slot_closed(cpu, k) && port_byte(cpu, i, cs::port_state::team) != port_byte(cpu, k, cs::port_state::team);
    }
    if (!teams) return false;
  }
  // Unlike the checks above, this one includes closed slots: a token held by any port's hand, or a
  // name panel whose state is not 0, still blocks the start.
  for (u32 p = 0; p < n; ++p) {
    if (cursor_hand(cpu, p) == cs::cursor::kHolding) return false;
    const u32 panel = rt::read32(cpu, cs::at::mnCharSel_803F0E8C + cs::port_panel::kSize * p);
    if (rt::read8(cpu, panel + cs::name_panel::state) != 0) return false;
  }
  return true;
}

// The counter rises by one per call, in step with the animation. Starting at 0 it reaches 101,
// then the next call requests frame 10 and leaves the counter at 11, so the intro frames play once
// and the rest loops.
void show_ready(Cpu& cpu, u32 joint) {
  if (banner(cpu) == 0) {
    request_frame<0>(cpu, joint, 0.0);
  } else if (banner(cpu) >= kLoopEnd) {
    request_frame<1>(cpu, joint, 10.0);
    rt::write8(cpu, cs::at::mnCharSel_804D6CF7, kLoopRestart);
  }
  rt::write8(cpu, cs::at::mnCharSel_804D6CF7, u8(banner(cpu) + 1));
  call_from<kBody, at::TUL_JObjClearFlagsAll, 1>(cpu, {joint, kHidden});
  call_from<kBody, at::TUL_JObjAnimAll>(cpu, {joint});
}

// Setting the lock as well as clearing the counter makes START silent in this frame, because the
// lock is tested before the refusal sound.
void not_ready(Cpu& cpu, u32 joint) {
  rt::write8(cpu, cs::at::mnCharSel_804D6CF7, 0);
  rt::write8(cpu, cs::at::mnCharSel_804D6CF2, kNotReadyLock);
  call_from<kBody, at::TUL_JObjSetFlagsAll, 2>(cpu, {joint, kHidden});
}

// Returns false when the screen cannot start this frame.
bool decide(Cpu& cpu, u32 joint) {
  if (screen_mode(cpu) == kScreenModeNotice) {
    const u32 model = rt::read32(cpu, cs::at::mnCharSel_804D6CCC);
    const u32 notice = model != 0 ? rt::read32(cpu, model + kFirstChild) : 0;
    // In this mode a nonzero error byte on the fourth pad shows the notice and blocks the start,
    // whatever has been chosen.
    if (rt::read8(cpu, kFourthPadError) != 0) {
      call_from<kBody, at::TUL_JObjClearFlagsAll, 0>(cpu, {notice, kHidden});
      return false;
    }
    call_from<kBody, at::TUL_JObjSetFlagsAll, 0>(cpu, {notice, kHidden});
  }
  const u32 n = slot_count(cpu);
  if (n == 1) {
    const bool ready = cursor_hand(cpu, 0) != cs::cursor::kHolding &&
                       port_byte(cpu, 0, cs::port_state::icon) <= cs::icon::kLastCharacter;
    // The one-slot screen hides this banner joint and uses the value only as a ready flag. It
    // returns true even when not ready, so no lock is set and START gets the refusal sound.
    rt::write8(cpu, cs::at::mnCharSel_804D6CF7, ready ? 1 : 0);
    call_from<kBody, at::TUL_JObjSetFlagsAll, 1>(cpu, {joint, kHidden});
    return true;
  }
  if (!multi_slot_ready(cpu, n)) return false;
  show_ready(cpu, joint);
  return true;
}

u32 pad_presses(Cpu& cpu, u32 p) {
  return rt::read32(cpu, at::TUL_PadCopyStatus + tul_pad_status::kSize * p + tul_pad_status::pressed);
}

template <u32 K>
void rumble_if_allowed(Cpu& cpu, u32 p) {
  const u32 name = rt::read8(cpu, entry_of(cpu, p) + match_start::player::name_index);
  if (call_from<kBody, at::gm_RumbleEnabledForPlayer, K>(cpu, {p, name}) != 0)
    call_from<kBody, at::lb_80014574, K>(cpu, {p, 0, kRumblePattern, kRumbleFrames});
}

}  // namespace

// Updates readiness first, so START is judged against this frame's state, then gathers presses and
// acts on them.
void fn_80262F44(Cpu& cpu) {
  const u32 joint = gobj_object(cpu, cpu.regs.gpr[3]);
  rt::Frame frame = rt::frame_enter(cpu, 48);
  if (!decide(cpu, joint)) not_ready(cpu, joint);
  const u32 n = slot_count(cpu);
  u32 presses = 0;
  if (n == 1) {
    presses = pad_presses(cpu, rt::read8(cpu, cs::at::mnCharSel_804D6CF0));
  } else {
    // Presses from all ports with a controller are merged, so any of them can start the match.
    for (u32 p = 0; p < n; ++p)
      if (cursor_hand(cpu, p) != cs::cursor::kNoController) presses |= pad_presses(cpu, p);
  }
  if ((presses & kStart) == 0 || rt::read8(cpu, cs::at::mnCharSel_804D6CF2) != 0) return;
  if (banner(cpu) == 0) {
    call_from<kBody, at::lbAudioAx_80024030>(cpu, {kRefusalSound});
    return;
  }
  rt::write8(cpu, cs::at::mnCharSel_804D6CF6, cs::leave::kForward);
  // The nonzero lock makes the test above ignore further START presses while it lasts.
  rt::write8(cpu, cs::at::mnCharSel_804D6CF2, kTakenLock);
  if (slot_count(cpu) == 1) {
    rumble_if_allowed<0>(cpu, rt::read8(cpu, cs::at::mnCharSel_804D6CF0));
    return;
  }
  // Only slots of type 0 are considered for rumble, each subject to the setting for its player and
  // name.
  for (u32 p = 0; p < slot_count(cpu); ++p)
    if (port_byte(cpu, p, cs::port_state::slot_type) == 0) rumble_if_allowed<1>(cpu, p);
}

}  // namespace korv::game::tu::u_vantor_mn_mncharsel
