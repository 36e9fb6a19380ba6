// The disc-drive status screen: the drive's status as a screen code and,
// while the code has a message, a three-line message in the saved language
// drawn frame by frame until the drive is ready again.
#include <iterator>

#include "game/port.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_lb_lb_0192 {
namespace {

namespace at {
constexpr u32 lbLang_IsSavedLanguageJP = 0x8000AE58;
constexpr u32 lb_80019230 = 0x80019230;
constexpr u32 lb_800192A8 = 0x800192A8;
constexpr u32 lbAudioAx_80024F08 = 0x80024F08;
constexpr u32 lbAudioAx_80024F6C = 0x80024F6C;
constexpr u32 DVDGetDriveStatus = 0x80339B4C;
constexpr u32 GXInvalidateVtxCache = 0x8033C898;
constexpr u32 GXInvalidateTexAll = 0x8033F270;
constexpr u32 TUL_StartRender = 0x80375538;
constexpr u32 TUL_Init_803755A8 = 0x803755A8;
constexpr u32 TUL_VICopyXFBAsync = 0x803761C0;
constexpr u32 TUL_Rumble_80378524 = 0x80378524;
constexpr u32 TUL_SisLib_803A5CC4 = 0x803A5CC4;
constexpr u32 TUL_SisLib_803A6754 = 0x803A6754;
constexpr u32 TUL_SisLib_803A6B98 = 0x803A6B98;
constexpr u32 TUL_SisLib_803A70A0 = 0x803A70A0;
constexpr u32 TUL_SisLib_803A84BC = 0x803A84BC;
constexpr u32 gmMainLib_8046B0F0 = 0x8046B0F0;
constexpr u32 lb_804D63D0 = 0x804D63D0;  // the screen's text
}  // namespace at

constexpr u32 kMessages = 0x803BA708;  // jp_msg at + 392, us_msg at + 856
constexpr u32 kJapaneseTable = 392;
constexpr u32 kOtherTable = 856;
constexpr u32 kRowBytes = 12;
constexpr u32 kLineFormat = 0x804D3804;
constexpr u32 kScaleJapanese = 0x804D7C80;
constexpr u32 kScaleOther = 0x804D7C88;
constexpr u32 kLineX = 0x804D7C90;
constexpr u32 kLine1Y = 0x804D7C94;
constexpr u32 kLine2Y = 0x804D7C98;
constexpr u32 kSceneFlag = at::gmMainLib_8046B0F0 + 0x0C;
constexpr u32 text_scale_x = 0x24;
constexpr u32 text_scale_y = 0x28;
// Serves both as the code for no message and as the starting value of the code shown, which makes
// the first pass of the loop write its lines.
constexpr u32 kNothing = 0xFFFFFFFF;
// This code does not open the screen, but it does not close one already open either: the loop then
// shows row 5 like any other message.
constexpr u32 kNotOpening = 5;

// Screen codes for the drive status + 1, from -1 to 11.
constexpr u32 kScreenCodes[] = {4, kNothing, 5, kNothing, kNothing, 1, 0, 2, kNothing, kNothing, kNothing, kNothing, 3};

void lb_80019230(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The sum is unsigned, so -1 wraps to entry 0, while lower statuses become huge indexes and fall
  // to kNothing with those above 11.
  const u32 index = call_from<at::lb_80019230, at::DVDGetDriveStatus>(cpu) + 1;
  cpu.regs.gpr[3] = index < std::size(kScreenCodes) ? kScreenCodes[index] : kNothing;
}

// Read again at each use, so the loop follows the word in guest memory and not a copy taken when
// the text was created.
u32 text(Cpu& cpu) { return rt::read32(cpu, at::lb_804D63D0); }

// A row is three string addresses of 4 bytes each. Code 2 lies 392 + 24 = 416 bytes past kMessages
// in Japanese and 856 + 24 = 880 otherwise. K tells apart the language calls made from one caller,
// so each use needs its own number.
template <u32 K>
u32 message_row(Cpu& cpu, u32 code) {
  const bool japanese = call_from<at::lb_800192A8, at::lbLang_IsSavedLanguageJP, K>(cpu) != 0;
  return kMessages + (japanese ? kJapaneseTable : kOtherTable) + kRowBytes * code;
}

template <u32 K>
void add_line(Cpu& cpu, u32 screen_text, u32 line, f64 x, f64 y) {
  set_args(cpu, {screen_text, kLineFormat, line});
  set_fpr(cpu.regs, 1, x);
  set_fpr(cpu.regs, 2, y);
  // In the PowerPC convention for variable arguments, this condition bit tells the callee that
  // floating-point registers carry arguments. The line updates in the loop pass none and clear it.
  cpu.regs.cr |= rt::cr_bit(6);
  call_guest_at_bl_or_last<at::lb_800192A8, at::TUL_SisLib_803A6B98, K>(cpu);
}

// Kept as the guest keeps them: r27 the current code, r28 the message base,
// r29 the row on display, r30 the per-frame function, r31 the code shown.
void lb_800192A8(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  // r27 to r31 belong to the caller under the PowerPC convention, so both exits must go through
  // leave_saved_frame.
  const SavedFrame saved = enter_saved_frame(cpu, 48, 27, 28);
  r.gpr[30] = r.gpr[3];
  r.gpr[28] = kMessages;
  r.gpr[31] = kNothing;
  r.gpr[27] = call_from<at::lb_800192A8, at::lb_80019230, 0>(cpu);
  // Leaving here comes before any side effect: sound, rumble, text and the scene flag are
  // untouched.
  if (r.gpr[27] == kNothing || r.gpr[27] == kNotOpening) return leave_saved_frame(cpu, saved);
  call_from<at::lb_800192A8, at::lbAudioAx_80024F08>(cpu);
  call_args<at::lb_800192A8, at::TUL_Rumble_80378524, 0>(cpu, 1);
  const u32 screen_text = call_args<at::lb_800192A8, at::TUL_SisLib_803A6754>(cpu, 0, kNothing);
  rt::write32(cpu, at::lb_804D63D0, screen_text);
  const u32 scale =
      call_from<at::lb_800192A8, at::lbLang_IsSavedLanguageJP, 0>(cpu) != 0 ? kScaleJapanese : kScaleOther;
  // Each scale constant is the address of two adjacent singles, x and then y.
  store_f32(cpu, screen_text + text_scale_x, f32_at(cpu, scale));
  store_f32(cpu, screen_text + text_scale_y, f32_at(cpu, scale + 4));
  rt::write8(cpu, screen_text + 0x4A, 1);
  rt::write8(cpu, screen_text + 0x49, 1);
  r.gpr[29] = message_row<1>(cpu, r.gpr[27]);
  add_line<0>(cpu, screen_text, rt::read32(cpu, r.gpr[29]), f32_at(cpu, kLineX), f32_at(cpu, kLine1Y));
  add_line<1>(cpu, screen_text, rt::read32(cpu, r.gpr[29] + 4), f32_at(cpu, kLineX), f32_at(cpu, kLine2Y));
  // The word at kLineX supplies both coordinates of the third line, so changing it moves all three
  // lines sideways and this one vertically too.
  add_line<2>(cpu, screen_text, rt::read32(cpu, r.gpr[29] + 8), f32_at(cpu, kLineX), f32_at(cpu, kLineX));
  for (;;) {
    // The strings are rewritten only when the code changes. A change to kNothing leaves the old
    // message in place for the closing frame.
    if (r.gpr[27] != r.gpr[31]) {
      r.gpr[31] = r.gpr[27];
      if (r.gpr[31] != kNothing) {
        r.gpr[29] = message_row<2>(cpu, r.gpr[31]);
        for (u32 line = 0; line < 3; ++line) {
          clear_float_args_flag(cpu);
          call_args<at::lb_800192A8, at::TUL_SisLib_803A70A0>(cpu, text(cpu), line, kLineFormat,
                                                              rt::read32(cpu, r.gpr[29] + 4 * line));
        }
      }
    }
    call_from<at::lb_800192A8, at::GXInvalidateVtxCache>(cpu);
    call_from<at::lb_800192A8, at::GXInvalidateTexAll>(cpu);
    call_args<at::lb_800192A8, at::TUL_StartRender>(cpu, 0);
    call_args<at::lb_800192A8, at::TUL_SisLib_803A84BC>(cpu, 0, text(cpu));
    call_from<at::lb_800192A8, at::TUL_Init_803755A8>(cpu);
    call_args<at::lb_800192A8, at::TUL_VICopyXFBAsync>(cpu, 0);
    // A zero pointer means there is no per-frame work, and the call is skipped.
    if (r.gpr[30] != 0) {
      r.gpr[12] = r.gpr[30];
      call_pointer_from<at::lb_800192A8>(cpu, r.gpr[12]);
    }
    // Tested after drawing, so the pass that sees kNothing still shows a frame and runs the
    // per-frame function before the loop ends.
    if (r.gpr[27] == kNothing) break;
    r.gpr[27] = call_from<at::lb_800192A8, at::lb_80019230, 1>(cpu);
  }
  call_from<at::lb_800192A8, at::lbAudioAx_80024F6C>(cpu);
  call_args<at::lb_800192A8, at::TUL_Rumble_80378524, 1>(cpu, 0);
  call_args<at::lb_800192A8, at::TUL_SisLib_803A5CC4>(cpu, text(cpu));
  rt::write32(cpu, kSceneFlag, 1);
  r.gpr[3] = at::gmMainLib_8046B0F0;
  leave_saved_frame(cpu, saved);
}

constexpr Port kPorts[] = {
    {at::lb_80019230, lb_80019230, rt::return_kind::r3},
    {at::lb_800192A8, lb_800192A8, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_lb_lb_0192
