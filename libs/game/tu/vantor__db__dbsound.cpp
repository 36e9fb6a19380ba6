// The sound tool of the developer tools: X with D-pad left on the first
// controller steps the sound mode and a panel with two driver meters whose
// peaks are held for a while.
#include "game/port.h"
#include "game/shared/dev_text_colour.h"
#include "game/shared/fpr_value.h"

namespace korv::game::tu::u_vantor_db_dbsound {
namespace {

namespace at {
constexpr u32 lbAudioAx_80025064 = 0x80025064;
constexpr u32 lbAudioAx_80025098 = 0x80025098;
constexpr u32 lbAudioAx_80028B2C = 0x80028B2C;
constexpr u32 lbAudioAx_80028B4C = 0x80028B4C;
constexpr u32 db_ButtonsDown = 0x8022558C;
constexpr u32 db_ButtonsPressed = 0x802255A4;
constexpr u32 fn_SetupSoundInfo = 0x80228318;
constexpr u32 fn_UpdateSoundInfo = 0x802283F0;
constexpr u32 fn_CheckSoundInfo = 0x80228620;
constexpr u32 DevText_GetGObj = 0x80301FB4;
constexpr u32 DevText_Show = 0x80302810;
constexpr u32 DevText_Create = 0x80302834;
constexpr u32 DevText_SetCursorXY = 0x80302A3C;
constexpr u32 DevText_HideCursor = 0x80302AB0;
constexpr u32 DevText_ShowBackground = 0x80302AD0;
constexpr u32 DevText_HideBackground = 0x80302AE0;
constexpr u32 DevText_ShowText = 0x80302AF0;
constexpr u32 DevText_HideText = 0x80302B00;
constexpr u32 DevText_SetScale = 0x80302B10;
constexpr u32 DevText_SetTextColor = 0x80302B64;
constexpr u32 DevText_SetBGColor = 0x80302B90;
constexpr u32 DevText_Erase = 0x80302BB0;
constexpr u32 DevText_Printf = 0x80302D4C;
constexpr u32 db_SoundToggleOrder = 0x803EAD40;
constexpr u32 db_SoundInfoText_buf = 0x804A0480;
constexpr u32 db_SoundToggles = 0x804D6B60;
constexpr u32 db_ShowSoundInfo = 0x804D6B64;
constexpr u32 db_SoundRelated_6B68 = 0x804D6B68;
constexpr u32 db_SoundRelated_6B6C = 0x804D6B6C;
constexpr u32 db_SoundRelated_6B70 = 0x804D6B70;
constexpr u32 db_SoundRelated_6B74 = 0x804D6B74;
constexpr u32 db_SoundInfoText = 0x804D6B78;
constexpr u32 db_804D6B7C = 0x804D6B7C;
}  // namespace at

// The guest's own strings
namespace text {
constexpr u32 labels = 0x803EAD50;  // + 20 k, by the mode's label value
// The mode word is masked with 3 before it picks a label, so the last one starts at 0x803EAD50 +
// 60 = 0x803EAD8C and ends at 0x803EADA0, where the first meter's text begins.
constexpr u32 label_step = 0x14;
constexpr u32 first_meter = 0x803EADA0;
constexpr u32 second_meter = 0x803EADB4;
}  // namespace text

// The three rows are the mode label and the two meter lines that fn_UpdateSoundInfo prints at rows
// 0 to 2.
constexpr u32 kWindowId = 9, kX = 420, kY = 60, kColumns = 18, kRows = 3;
constexpr f64 kCellWidth = 12.0, kCellHeight = 16.0;
// One button combination advances both counters, so the modes run through twice for each round of
// the panel: once with it hidden, once with it shown.
constexpr u32 kModes = 4, kPanelSteps = 8;
constexpr i32 kPanelShownFrom = 4, kPanelShownTo = 7;
// Counted in calls of hold_peak, not in units of time.
constexpr i32 kPeakHold = 240;
constexpr u32 kXButton = 0x0400, kLeft = 0x0001;

// Signed, because the hold timer can drop to -1 for a moment and the meters are compared as signed
// numbers.
i32 word(Cpu& cpu, u32 addr) { return i32(rt::read32(cpu, addr)); }
u32 window(Cpu& cpu) { return rt::read32(cpu, at::db_SoundInfoText); }
// The table has four words, one per mode, so the index must stay below kModes. Mode 3 reads
// 0x803EAD4C, the last word before the labels.
u32 mode_word(Cpu& cpu) { return rt::read32(cpu, at::db_SoundToggleOrder + 4 * rt::read32(cpu, at::db_SoundToggles)); }

void fn_SetupSoundInfo(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 sp = cpu.regs.gpr[1];
  // The two colours and the four scratch words passed to set_window_colour below occupy separate
  // slots from 0x08 to 0x1F of the 32-byte frame.
  const u32 background = sp + 0x14, foreground = sp + 0x10;
  for (u32 k = 0; k < 4; ++k) rt::write8(cpu, background + k, 128);
  for (u32 k = 0; k < 4; ++k) rt::write8(cpu, foreground + k, 255);
  rt::write32(cpu, at::db_804D6B7C, call_args<kBody, at::DevText_GetGObj>(cpu));
  // Cleared before the window is created, so the counters, peaks and timers are valid even when
  // creation returns 0 and the function leaves early.
  for (const u32 a : {at::db_SoundToggles, at::db_ShowSoundInfo, at::db_SoundRelated_6B68, at::db_SoundRelated_6B6C,
                      at::db_SoundRelated_6B70, at::db_SoundRelated_6B74})
    rt::write32(cpu, a, 0);
  rt::write32(cpu, at::db_SoundInfoText,
              call_args<kBody, at::DevText_Create>(cpu, kWindowId, kX, kY, kColumns, kRows, at::db_SoundInfoText_buf));
  if (window(cpu) == 0) return;
  call_args<kBody, at::DevText_Show>(cpu, rt::read32(cpu, at::db_804D6B7C), window(cpu));
  call_args<kBody, at::DevText_HideCursor>(cpu, window(cpu));
  set_window_colour<at::DevText_SetBGColor>(cpu, window(cpu), background, sp + 0x08, sp + 0x0C);
  set_window_colour<at::DevText_SetTextColor>(cpu, window(cpu), foreground, sp + 0x18, sp + 0x1C);
  // The cell size travels in f1 and f2, set right before the call because earlier calls may
  // overwrite those registers.
  set_fpr(cpu.regs, 1, kCellWidth);
  set_fpr(cpu.regs, 2, kCellHeight);
  call_args<kBody, at::DevText_SetScale>(cpu, window(cpu));
  // Starts hidden, in step with the panel counter at 0, which is below kPanelShownFrom.
  call_args<kBody, at::DevText_HideBackground>(cpu, window(cpu));
  call_args<kBody, at::DevText_HideText>(cpu, window(cpu));
}

// A new peak is held for kPeakHold calls, then follows the current value.
void hold_peak(Cpu& cpu, i32 current, u32 peak, u32 timer) {
  // Only a strictly higher value restarts the hold; an equal one lets the timer run on.
  if (word(cpu, peak) < current) {
    rt::write32(cpu, peak, u32(current));
    rt::write32(cpu, timer, u32(kPeakHold));
  }
  // The timer also drops in the call that sets it, from 240 to 239. Without a higher value it
  // reaches 0 on the 240th call, counting that one, and the peak falls to the current value. From
  // then on 0 becomes -1, the test below succeeds each time, and the timer is put back to 0.
  rt::write32(cpu, timer, u32(word(cpu, timer) - 1));
  if (word(cpu, timer) <= 0) {
    rt::write32(cpu, peak, u32(current));
    rt::write32(cpu, timer, 0);
  }
}

// A line at row `row`; the words go from r3, the window first.
template <u32 K>
void print_line(Cpu& cpu, u32 w, u32 row, std::initializer_list<u32> words) {
  call_args<kBody, at::DevText_SetCursorXY, K>(cpu, w, 1, row);
  // DevText_Printf takes variable arguments, and the PowerPC convention uses a condition bit to
  // tell such a callee whether floating-point registers carry any. Only integer words are sent,
  // and the bit is cleared after the cursor call, which could change it.
  clear_float_args_flag(cpu);
  call_from<kBody, at::DevText_Printf, K>(cpu, words);
}

void fn_UpdateSoundInfo(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  // Done before the window test, so the audio side learns of the panel state even when no window
  // exists.
  call_args<kBody, at::lbAudioAx_80025098>(cpu, word(cpu, at::db_ShowSoundInfo) >= kPanelShownFrom ? 1 : 0);
  if (window(cpu) == 0) {
    // Without a window there is nothing to hold: the peaks simply take the current readings and
    // the timers stay at 0.
    rt::write32(cpu, at::db_SoundRelated_6B68, call_args<kBody, at::lbAudioAx_80028B2C, 0>(cpu));
    rt::write32(cpu, at::db_SoundRelated_6B6C, 0);
    rt::write32(cpu, at::db_SoundRelated_6B70, call_args<kBody, at::lbAudioAx_80028B4C, 0>(cpu));
    rt::write32(cpu, at::db_SoundRelated_6B74, 0);
    return;
  }
  const i32 s = word(cpu, at::db_ShowSoundInfo);
  // Peaks are updated only while the panel is shown. During steps 0 to 3 they and their timers
  // stand still, and they resume from the old values when the panel returns.
  if (s >= kPanelShownFrom && s <= kPanelShownTo) {
    const i32 first = i32(call_args<kBody, at::lbAudioAx_80028B2C, 1>(cpu));
    hold_peak(cpu, first, at::db_SoundRelated_6B68, at::db_SoundRelated_6B6C);
    const i32 second = i32(call_args<kBody, at::lbAudioAx_80028B4C, 1>(cpu));
    hold_peak(cpu, second, at::db_SoundRelated_6B70, at::db_SoundRelated_6B74);
    const u32 w = window(cpu);
    call_args<kBody, at::DevText_Erase>(cpu, w);
    // The first meter shows the second counter beside the first peak, as the
    // game's panel always has.
    print_line<0>(cpu, w, 0, {w, text::labels + text::label_step * (mode_word(cpu) & 3)});
    print_line<1>(cpu, w, 1, {w, text::first_meter, u32(second), rt::read32(cpu, at::db_SoundRelated_6B68)});
    print_line<2>(cpu, w, 2, {w, text::second_meter, u32(second), rt::read32(cpu, at::db_SoundRelated_6B70)});
    call_args<kBody, at::DevText_ShowBackground>(cpu, w);
    call_args<kBody, at::DevText_ShowText>(cpu, w);
  } else if (s < kPanelShownFrom) {
    call_args<kBody, at::DevText_HideBackground>(cpu, window(cpu));
    call_args<kBody, at::DevText_HideText>(cpu, window(cpu));
  }
}

// X and D-pad left on the first controller, in either order.
bool combination(Cpu& cpu) {
  // One button must be newly pressed while the other is down, so holding both does not step again.
  // If X is newly pressed, the state of left alone decides and the second order is not tried.
  if ((call_args<kBody, at::db_ButtonsPressed, 0>(cpu, 0) & kXButton) != 0)
    return (call_args<kBody, at::db_ButtonsDown, 0>(cpu, 0) & kLeft) != 0;
  if ((call_args<kBody, at::db_ButtonsPressed, 1>(cpu, 0) & kLeft) != 0)
    return (call_args<kBody, at::db_ButtonsDown, 1>(cpu, 0) & kXButton) != 0;
  return false;
}

void fn_CheckSoundInfo(Cpu& cpu) {
  const u32 port = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  if (port == 0) {
    const u32 old = rt::read32(cpu, at::db_SoundToggles);
    if (combination(cpu)) {
      // Both counters step together but wrap at 4 and 8. The fourth press from the start takes the
      // mode from 3 back to 0 and the panel from 3 to 4, which makes it appear.
      rt::write32(cpu, at::db_SoundToggles, (rt::read32(cpu, at::db_SoundToggles) + 1) % kModes);
      rt::write32(cpu, at::db_ShowSoundInfo, (rt::read32(cpu, at::db_ShowSoundInfo) + 1) % kPanelSteps);
    }
    if (rt::read32(cpu, at::db_SoundToggles) != old) {
      const u32 e = mode_word(cpu);
      // The flags are passed as masked, so the second argument is 0 or 2, not 0 or 1. The call is
      // made only when the mode changes; setup does not make it.
      call_args<kBody, at::lbAudioAx_80025064>(cpu, e & 1, e & 2);
    }
  }
  // Runs after the step, so a new mode is shown in the same call. It also runs for the other
  // ports, and each such call ages the held peaks by one.
  call_args<kBody, at::fn_UpdateSoundInfo>(cpu);
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

constexpr Port kPorts[] = {
    {at::fn_SetupSoundInfo, fn_SetupSoundInfo, kNone},
    {at::fn_UpdateSoundInfo, fn_UpdateSoundInfo, kNone},
    {at::fn_CheckSoundInfo, fn_CheckSoundInfo, kNone},
};
// The table must be sorted by guest address, so a new entry goes in at its address and not at the
// end.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_db_dbsound
