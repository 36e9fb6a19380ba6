// The fivefold game speed and the screenshots of the developer tools: A held
// with D-pad right flips the speed, Y held with D-pad up has the scene's frame
// loop write the last finished external framebuffer to a numbered host file.
#include "game/flag_bit.h"
#include "game/port.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_printer.h"

namespace korv::game::tu::u_vantor_db_dbscreenshot {
namespace {

namespace at {
constexpr u32 gm_SetGameSpeed = 0x8016B274;
constexpr u32 gm_ResetGameSpeed = 0x8016B2C8;
constexpr u32 db_ButtonsDown = 0x8022558C;
constexpr u32 db_ButtonsPressed = 0x802255A4;
constexpr u32 fn_Setup5xSpeed = 0x802287C4;
constexpr u32 fn_Check5xSpeed = 0x802287D8;
constexpr u32 fn_Toggle5xSpeed = 0x80228820;
constexpr u32 db_InitScreenshot = 0x8022886C;
constexpr u32 db_CheckScreenshot = 0x8022887C;
constexpr u32 db_TakeScreenshotIfPending = 0x8022892C;
constexpr u32 fn_802289F8 = 0x802289F8;
constexpr u32 sprintf = 0x80323CF4;
constexpr u32 strncmp = 0x803258A8;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_VIWaitXFBFlush = 0x8037639C;
constexpr u32 TUL_VIGetXFBLastDrawDone = 0x803765A8;
constexpr u32 __assert = 0x80388220;
constexpr u32 tul_80393A5C = 0x80393A5C;
constexpr u32 TUL_VIData = 0x804C1D80;
constexpr u32 TUL_PadMasterStatus = 0x804C1FAC;
constexpr u32 db_5xSpeedStatus = 0x804D6B8C;
constexpr u32 db_ScreenshotPending = 0x804D6B90;
constexpr u32 db_ScreenshotNumber = 0x804D6B94;
}  // namespace at

// TUL_VIData
namespace vi {
constexpr u32 fb_width = 0x04;   // u16
constexpr u32 fb_height = 0x08;  // u16
constexpr u32 xfbs = 0x58;       // 96-byte records, the framebuffer's address first
constexpr u32 kXfbSize = 96;
}  // namespace vi

// TUL_PadStatus, one per port
namespace pad {
constexpr u32 held = 0x00;
constexpr u32 pressed = 0x08;
constexpr u32 kSize = 68;
}  // namespace pad

namespace text {
constexpr u32 no_framebuffer = 0x803EADC8;
constexpr u32 assert_file = 0x803EADD8;
constexpr u32 assert_expression = 0x804D4B00;
constexpr u32 file_name = 0x803EADE8;
constexpr u32 host_prefix = 0x804D4B04;
}  // namespace text

// Setup, check and toggle share this one flag at db_5xSpeedStatus, which is the only record here
// of whether the fast speed is on.
constexpr FlagBit kFastSpeed = {0, 0x80};
constexpr f64 kFastFactor = 5.0;
constexpr u32 kA = 0x0100, kY = 0x0800, kRight = 0x0002, kUp = 0x0008;
constexpr u32 kPadPorts = 4;
// The index comes back as an unsigned register, so it is cast to i32 before the comparison;
// 0xFFFFFFFF then matches -1.
constexpr i32 kNoFramebuffer = -1;
constexpr u32 kAssertLine = 61;
// The frame is 56 bytes, so 44 remain from 0x0C to its end; the formatted path and its terminator
// have to fit in them.
constexpr u32 kNameBuffer = 0x0C;  // in db_TakeScreenshotIfPending's frame
constexpr u32 kBytesPerPixel = 2;
// Used both to compare the prefix and to skip it, so it must match the length of the text at
// host_prefix.
constexpr u32 kPrefixLength = 4;
constexpr u32 kNotWritten = 0xFFFFFFFF;

// Clears the flag without calling gm_ResetGameSpeed, so it expects the game to be at its normal
// speed already.
void fn_Setup5xSpeed(Cpu& cpu) { set_flag(cpu, at::db_5xSpeedStatus, kFastSpeed, false); }

void fn_Check5xSpeed(Cpu& cpu) {
  // The port is copied out of r3 first, because the calls below reuse that register for their
  // arguments and results.
  const u32 port = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  if ((call_args<kBody, at::db_ButtonsDown>(cpu, port) & kA) == 0) return;
  // Right is looked up among the pressed buttons, not the held ones, so keeping both buttons down
  // does not flip the speed again on each call.
  if ((call_args<kBody, at::db_ButtonsPressed>(cpu, port) & kRight) == 0) return;
  call_args<kBody, at::fn_Toggle5xSpeed>(cpu);
}

void fn_Toggle5xSpeed(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The new state is the inverse of the stored one. From a clear flag, the first call stores true
  // and passes 5.0 in f1; the next stores false and resets the speed.
  const bool fast = !flag(cpu, at::db_5xSpeedStatus, kFastSpeed);
  set_flag(cpu, at::db_5xSpeedStatus, kFastSpeed, fast);
  if (fast) {
    set_fpr(cpu.regs, 1, kFastFactor);
    call_args<kBody, at::gm_SetGameSpeed>(cpu);
  } else {
    call_args<kBody, at::gm_ResetGameSpeed>(cpu);
  }
}

void db_InitScreenshot(Cpu& cpu) {
  rt::write32(cpu, at::db_ScreenshotNumber, 0);
  rt::write32(cpu, at::db_ScreenshotPending, 0);
}

// Every port holding Y and newly pressing D-pad up asks again.
void db_CheckScreenshot(Cpu& cpu) {
  for (u32 p = 0; p < kPadPorts; ++p) {
    // Records are 68 bytes apart, so port 2 is read at 0x804C1FAC + 136 = 0x804C2034. The request
    // is a flag and not a count: two ports asking in one pass still give one screenshot.
    const u32 status = at::TUL_PadMasterStatus + pad::kSize * p;
    if ((rt::read32(cpu, status + pad::held) & kY) != 0 && (rt::read32(cpu, status + pad::pressed) & kUp) != 0)
      rt::write32(cpu, at::db_ScreenshotPending, 1);
  }
}

void db_TakeScreenshotIfPending(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  if (rt::read32(cpu, at::db_ScreenshotPending) == 0) return;
  const u32 sp = cpu.regs.gpr[1];
  // The wait comes before the query, so the index describes the framebuffers as they are after the
  // flush.
  call_args<kBody, at::TUL_VIWaitXFBFlush>(cpu);
  const i32 done = i32(call_args<kBody, at::TUL_VIGetXFBLastDrawDone>(cpu));
  if (done == kNoFramebuffer) {
    print_from<kBody, at::OSReport, rt::kSoleSite>(cpu, {text::no_framebuffer});
    call_args<kBody, at::__assert>(cpu, text::assert_file, kAssertLine, text::assert_expression);
    // Leaves before the number is advanced and the request cleared, so a later call tries again.
    return;
  }
  // For index 1 the address is read from 0x804C1D80 + 0x58 + 96 = 0x804C1E38.
  const u32 framebuffer = rt::read32(cpu, at::TUL_VIData + vi::xfbs + vi::kXfbSize * u32(done));
  const u32 number = rt::read32(cpu, at::db_ScreenshotNumber);
  // Advanced before the file is written, so a number is used up even if the write does not
  // succeed.
  rt::write32(cpu, at::db_ScreenshotNumber, number + 1);
  print_from<kBody, at::sprintf, rt::kSoleSite>(cpu, {sp + kNameBuffer, text::file_name, number});
  // The cast makes the product unsigned; two u16 values alone would be multiplied as int. A 640 by
  // 480 buffer gives 614400 bytes.
  const u32 size = u32(rt::read16(cpu, at::TUL_VIData + vi::fb_width)) * rt::read16(cpu, at::TUL_VIData + vi::fb_height) *
                   kBytesPerPixel;
  call_args<kBody, at::fn_802289F8>(cpu, sp + kNameBuffer, framebuffer, size);
  // The result in r3 is not consulted: one attempt ends the request.
  rt::write32(cpu, at::db_ScreenshotPending, 0);
}

// Writes only to paths under the development host's prefix.
void fn_802289F8(Cpu& cpu) {
  const u32 path = cpu.regs.gpr[3], data = cpu.regs.gpr[4], size = cpu.regs.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  if (call_args<kBody, at::strncmp>(cpu, path, text::host_prefix, kPrefixLength) != 0) {
    cpu.regs.gpr[3] = kNotWritten;
    return;
  }
  // The path is passed on without its four prefix characters. The callee's r3 is left untouched
  // and becomes this function's own result, which is why the table below gives it the r3 return
  // kind.
  call_args<kBody, at::tul_80393A5C>(cpu, path + kPrefixLength, data, size);
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

// Entries must stay in ascending order of guest address, or the assertion below stops the build.
constexpr Port kPorts[] = {
    {at::fn_Setup5xSpeed, fn_Setup5xSpeed, kNone},
    {at::fn_Check5xSpeed, fn_Check5xSpeed, kNone},
    {at::fn_Toggle5xSpeed, fn_Toggle5xSpeed, kNone},
    {at::db_InitScreenshot, db_InitScreenshot, kNone},
    {at::db_CheckScreenshot, db_CheckScreenshot, kNone},
    {at::db_TakeScreenshotIfPending, db_TakeScreenshotIfPending, kNone},
    {at::fn_802289F8, fn_802289F8, rt::return_kind::r3},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_db_dbscreenshot
