// The CPU player's command scripts: the interpreter that plays a fighter's
// script into its CPU pad one frame at a time, and the writers that empty,
// fill, terminate and reset the 256-byte command buffer.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_printer.h"
#include "game/shared/straight_port_calls.h"

namespace korv::game::tu::u_vantor_ft_ftcmdscript {
namespace {

namespace at {
constexpr u32 lb_8000D008 = 0x8000D008;
constexpr u32 ftCo_800B3E04 = 0x800B3E04;
constexpr u32 ftCo_800B462C = 0x800B462C;
constexpr u32 ftCo_800B463C = 0x800B463C;
constexpr u32 ftCo_800B46B8 = 0x800B46B8;
constexpr u32 ftCo_800B4778 = 0x800B4778;
constexpr u32 ftCo_800B4880 = 0x800B4880;
constexpr u32 ftCo_800B49F4 = 0x800B49F4;
constexpr u32 ftCo_800B4A78 = 0x800B4A78;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 __assert = 0x80388220;
constexpr u32 Fighter_804D64FC = 0x804D64FC;
}  // namespace at

namespace f = fighter;
namespace c = fighter_cpu;

constexpr u32 kCursorReport = 0x803C5DB0;  // the interpreter's report of a read position off the buffer
constexpr u32 kFileName = 0x803C5DC4;
constexpr u32 kAssertText = 0x804D3B68;
constexpr u32 kOverflowReport = 0x803C60E0;
// The line numbers here go to the assertion call as arguments and are not tied to lines of this
// source.
constexpr u32 kCursorBelowLine = 33;
constexpr u32 kCursorPastLine = 36;
constexpr u32 kOverflowLine = 501;
constexpr u32 kBufferSize = 256;
constexpr u8 kEnd = 0x7F;

// Valid positions run from the start up to but excluding the end, so the last byte of the buffer
// is at start + 255.
u32 buffer_start(u32 fp) { return fp + c::cmd_buffer; }
u32 buffer_end(u32 fp) { return fp + c::cmd_buffer + kBufferSize; }

// --- the interpreter ---

void set_buttons(Cpu& cpu, u32 fp, u32 mask) { set_word(cpu, fp + c::buttons, word(cpu, fp + c::buttons) | mask); }
void clear_buttons(Cpu& cpu, u32 fp, u32 mask) { set_word(cpu, fp + c::buttons, word(cpu, fp + c::buttons) & ~mask); }
// A count of 0 lets the interpreter go on to the next command in the same call.
void wait(Cpu& cpu, u32 fp, u32 frames) { set_word(cpu, fp + c::cmd_wait, frames); }

// Stick bytes are signed: 0xB0 reads as -80.
i32 stick_byte(Cpu& cpu, u32 addr) { return i32(i8(rt::read8(cpu, addr))); }
// Negates modulo 256, so 0x50 becomes 0xB0, while 0x80 stays 0x80 because +128 does not fit a
// signed byte.
u8 negated(u8 v) { return u8(0u - v); }

// The signed byte k scaled by f, truncated as fctiwz does; its low byte.
i32 component(i32 k, f64 f) { return i32(i8(u8(ppc::truncate_to_i32(ppc::fmuls(f64(k), f))))); }

// For a limit of 0 or more this agrees with clamp_y: a limit of 40 turns 60 into 40 and -60 into
// -40. For a negative limit they part, so one cannot replace the other: s = -10 with l = -40 gives
// -40 here and 40 from clamp_y.
i32 clamp_x(i32 s, i32 l) {
  if (s > l) return l;
  if (s > -l) return s;
  return -l;
}
i32 clamp_y(i32 s, i32 l) {
  const i32 t = s < l ? s : l;
  return t > -l ? t : -l;
}

// The angle of the vector from the fighter's position to (x, y), rounded to single.
template <u32 K>
f64 angle_to(Cpu& cpu, u32 fp, f64 x, f64 y) {
  // Both differences are rounded to single before the call, and the vertical one is passed first.
  const f64 dy = ppc::fsubs(y, f32_at(cpu, fp + f::cur_pos + 4));
  const f64 dx = ppc::fsubs(x, f32_at(cpu, fp + f::cur_pos));
  call_with_singles<at::ftCo_800B3E04, at::lb_8000D008, K>(cpu, {}, {dy, dx});
  return ppc::frsp(cpu.regs.fpr[1].ps0);
}

// Target selects cosine or sine, and K keeps apart the several sites that call the same one.
template <u32 Target, u32 K>
f64 trig(Cpu& cpu, f64 angle) {
  set_fpr(cpu.regs, 1, angle);
  return call_for_float<at::ftCo_800B3E04, Target, K>(cpu);
}

// The stick at magnitude m toward (x, y); K numbers the sites of this aim.
template <u32 AngleK, u32 TrigK>
void aim(Cpu& cpu, u32 fp, i32 m, f64 x, f64 y) {
  const f64 angle = angle_to<AngleK>(cpu, fp, x, y);
  // One angle serves both axes. With m = 80, a cosine of -0.5 gives -40, stored as 0xD8; a
  // negative m points the stick away from the point.
  rt::write8(cpu, fp + c::stick_x, u8(component(m, trig<at::cosf, TrigK>(cpu, angle))));
  rt::write8(cpu, fp + c::stick_y, u8(component(m, trig<at::sinf, TrigK>(cpu, angle))));
}

// Moves the stick by a step of magnitude a toward the target point and holds each axis to the
// matching component of magnitude b. For a target straight to the right, a = 10, b = 55 and a
// stick x of 50 give 60, held to 55. The trig sites start at 2 because the two aim calls use 0 and
// 1.
void steer_to_point(Cpu& cpu, u32 fp, i32 a, i32 b) {
  const f64 angle = angle_to<2>(cpu, fp, f32_at(cpu, fp + c::target_x), f32_at(cpu, fp + c::target_y));
  const i32 ax = component(a, trig<at::cosf, 2>(cpu, angle));
  const i32 sx = stick_byte(cpu, fp + c::stick_x);
  const i32 lx = component(b, trig<at::cosf, 3>(cpu, angle));
  rt::write8(cpu, fp + c::stick_x, u8(clamp_x(ax + sx, lx)));
  const i32 ay = component(a, trig<at::sinf, 2>(cpu, angle));
  const i32 sy = stick_byte(cpu, fp + c::stick_y);
  const i32 ly = component(b, trig<at::sinf, 3>(cpu, angle));
  rt::write8(cpu, fp + c::stick_y, u8(clamp_y(ay + sy, ly)));
}

// Steps x by d to one side and holds it within l: from 70 with d = 20 and l = 80, a positive step
// gives 90, held to 80, and a negative one gives 50.
void step_stick_x(Cpu& cpu, u32 fp, bool positive, i32 d, i32 l) {
  const i32 sx = stick_byte(cpu, fp + c::stick_x);
  rt::write8(cpu, fp + c::stick_x, u8(clamp_x(positive ? sx + d : sx - d, l)));
}

// Strictly greater, so a target at the fighter's own x counts as being to the left.
bool target_point_right(Cpu& cpu, u32 fp) {
  return fcmp_greater(cpu.regs, f32_at(cpu, fp + c::target_x), f32_at(cpu, fp + f::cur_pos));
}

// Holds no test of its own: the caller has already found the position outside the buffer, and this
// reports and asserts.
template <u32 K>
void check_cursor(Cpu& cpu, u32 line) {
  print_from<at::ftCo_800B3E04, at::OSReport, K>(cpu, {kCursorReport});
  call_from<at::ftCo_800B3E04, at::__assert, K>(cpu, {kFileName, line, kAssertText});
}

// Takes the fighter in r3 and is meant to run once per frame. It counts the wait down and, on
// reaching 0, plays commands until one sets a new wait or ends the script. The cursor lives in r
// meanwhile and is stored back at the bottom, so an early return leaves the old one in place.
void ftCo_800B3E04(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 104);
  u32 r = word(cpu, fp + c::cmd_cursor);
  if (r == 0) return;
  const u32 w = word(cpu, fp + c::cmd_wait);
  // A stored wait of 0 means stopped, not ready. With a wait of 3, two calls merely count down to
  // 2 and 1, and the third reaches 0 and plays.
  if (w == 0) return;
  wait(cpu, fp, w - 1);
  if (word(cpu, fp + c::cmd_wait) != 0) return;
  // The position is checked once per playing call, before the first command, and not again as r
  // advances.
  if (r < buffer_start(fp)) check_cursor<0>(cpu, kCursorBelowLine);
  if (r >= buffer_end(fp)) check_cursor<1>(cpu, kCursorPastLine);
  static constexpr u32 kButtons[12] = {0x0100, 0x0200, 0x0400, 0x0800, 0x0020, 0x0040,
                                       0x0010, 0x0008, 0x0004, 0x0002, 0x0001, 0x1000};
  static constexpr u32 kWaitButtons[4] = {0x0100, 0x0200, 0x0400, 0x0800};
  // Commands between two waits all take effect within one frame, later writes to the same pad
  // field replacing earlier ones.
  while (word(cpu, fp + c::cmd_wait) == 0) {
    const u8 command = rt::read8(cpu, r);
    // Captures r by reference, so it must be called before r is moved past the command.
    const auto operand = [&] { return rt::read8(cpu, r + 1); };
    if (command >= 0x01 && command <= 0x18) {
      // Codes come in pairs, odd to press and even to release: 0x05 and 0x06 both give index 2,
      // the mask 0x0400.
      const u32 mask = kButtons[(command - 1) / 2];
      const bool press = (command & 1) != 0;
      // R is the one button whose analog byte follows the digital bit.
      if (command == 0x09) rt::write8(cpu, fp + c::trigger_r, 255);
      if (command == 0x0A) rt::write8(cpu, fp + c::trigger_r, 0);
      press ? set_buttons(cpu, fp, mask) : clear_buttons(cpu, fp, mask);
      r += 1;
      continue;
    }
    // Button and wait in one command. The parity is the reverse of the plain button codes: 0x86
    // presses and 0x87 releases the same button.
    if (command >= 0x86 && command <= 0x8D) {
      const u32 mask = kWaitButtons[(command - 0x86) / 2];
      (command & 1) == 0 ? set_buttons(cpu, fp, mask) : clear_buttons(cpu, fp, mask);
      wait(cpu, fp, operand());
      r += 2;
      continue;
    }
    switch (command) {
      case 0x19:
        // Releases the digital buttons alone; sticks and analog triggers keep their values.
        set_word(cpu, fp + c::buttons, 0);
        r += 1;
        break;
      case kEnd:
        // Stops the script without touching the pad, so whatever was held stays held. Returning
        // here skips the store at the bottom, which would put a nonzero cursor back.
        wait(cpu, fp, 0);
        set_word(cpu, fp + c::cmd_cursor, 0);
        return;
      case 0x80:
        rt::write8(cpu, fp + c::stick_x, operand());
        r += 2;
        break;
      case 0x81:
        rt::write8(cpu, fp + c::stick_y, operand());
        r += 2;
        break;
      case 0x82:
        rt::write8(cpu, fp + c::cstick_x, operand());
        r += 2;
        break;
      case 0x83:
        rt::write8(cpu, fp + c::cstick_y, operand());
        r += 2;
        break;
      case 0x84:
        rt::write8(cpu, fp + c::trigger_r, operand());
        r += 2;
        break;
      case 0x85:
        rt::write8(cpu, fp + c::trigger_l, operand());
        r += 2;
        break;
      case 0x8E:
        // The cursor moves past the wait before the loop exits, so play resumes at the next
        // command. An operand of 5 resumes on the fifth call after this one.
        wait(cpu, fp, operand());
        r += 2;
        break;
      case 0x8F:
        aim<0, 0>(cpu, fp, i8(operand()), f32_at(cpu, fp + c::target_x), f32_at(cpu, fp + c::target_y));
        r += 2;
        break;
      case 0x90:
        rt::write8(cpu, fp + c::stick_x, target_point_right(cpu, fp) ? operand() : negated(operand()));
        r += 2;
        break;
      case 0x91: {
        // A facing of 0 counts as forward here, whereas command 0xC2 tests strictly and steps the
        // other way.
        const bool forward = fcmp_greater_or_equal(cpu.regs, f32_at(cpu, fp + f::facing_dir), 0.0);
        rt::write8(cpu, fp + c::stick_x, forward ? operand() : negated(operand()));
        r += 2;
        break;
      }
      case 0x92:
        // Waiting while the state lasts replays this call's commands from
        // the start on every further frame.
        if (word(cpu, fp + f::motion_state_id) == operand()) {
          wait(cpu, fp, 1);
          return;
        }
        r += 2;
        break;
      case 0x93:
        set_word(cpu, fp + c::mode, operand());
        r += 2;
        break;
      case 0x94: {
        const u32 tp = word(cpu, fp + c::target_fighter);
        // Without a target fighter the stick keeps its value, but the operand is still skipped so
        // that the next command is read correctly.
        if (tp != 0) aim<1, 1>(cpu, fp, i8(operand()), f32_at(cpu, tp + f::cur_pos), f32_at(cpu, tp + f::cur_pos + 4));
        r += 2;
        break;
      }
      case 0x95: {
        const u32 tp = word(cpu, fp + c::target_fighter);
        if (tp != 0) {
          // Equal positions use the operand as it is; command 0x90 negates it in that case.
          const bool left = fcmp_less(cpu.regs, f32_at(cpu, tp + f::cur_pos), f32_at(cpu, fp + f::cur_pos));
          rt::write8(cpu, fp + c::stick_x, left ? negated(operand()) : operand());
        }
        r += 2;
        break;
      }
      case 0xC0:
        // Both operands are signed: the step first, then the limit.
        steer_to_point(cpu, fp, i8(operand()), i8(rt::read8(cpu, r + 2)));
        r += 3;
        break;
      case 0xC1:
        step_stick_x(cpu, fp, target_point_right(cpu, fp), i8(operand()), i8(rt::read8(cpu, r + 2)));
        r += 3;
        break;
      case 0xC2:
        step_stick_x(cpu, fp, fcmp_greater(cpu.regs, f32_at(cpu, fp + f::facing_dir), 0.0), i8(operand()),
                     i8(rt::read8(cpu, r + 2)));
        r += 3;
        break;
      default:
        // An unknown code counts as one byte long, so whatever follows it is read as a command.
        r += 1;
        break;
    }
  }
  // Reached when a command has set a wait; r already points at the command to play next.
  set_word(cpu, fp + c::cmd_cursor, r);
}

// --- the writers ---

// One byte onto the buffer; K numbers the copy of this step inside Caller,
// each with its own report and assertion.
template <u32 Caller, u32 K>
void append(Cpu& cpu, u32 fp, u32 byte) {
  const u32 p = word(cpu, fp + c::cmd_write);
  // Tested before the write: the 256th byte goes to start + 255, and a further one is reported.
  if (p >= buffer_end(fp)) {
    print_from<Caller, at::OSReport, K>(cpu, {kOverflowReport});
    call_from<Caller, at::__assert, K>(cpu, {kFileName, kOverflowLine, kAssertText});
  }
  rt::write8(cpu, p, u8(byte));
  set_word(cpu, fp + c::cmd_write, p + 1);
}

// Moves just the write position. The old bytes, the cursor and the wait remain, so a script still
// playing reads whatever is written over it.
void ftCo_800B462C(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  set_word(cpu, fp + c::cmd_write, buffer_start(fp));
}

void ftCo_800B463C(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  const u32 b = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  append<at::ftCo_800B463C, 0>(cpu, fp, b);
}

// Each byte gets its own overflow check, so the first may be stored and the second reported.
void ftCo_800B46B8(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  const u32 b1 = cpu.regs.gpr[4];
  const u32 b2 = cpu.regs.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  append<at::ftCo_800B46B8, 0>(cpu, fp, b1);
  append<at::ftCo_800B46B8, 1>(cpu, fp, b2);
}

void ftCo_800B4778(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  const u32 b1 = cpu.regs.gpr[4];
  const u32 b2 = cpu.regs.gpr[5];
  const u32 b3 = cpu.regs.gpr[6];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  append<at::ftCo_800B4778, 0>(cpu, fp, b1);
  append<at::ftCo_800B4778, 1>(cpu, fp, b2);
  append<at::ftCo_800B4778, 2>(cpu, fp, b3);
}

// The copy groups bytes only to know where to look for the end: below 0x80
// one byte, 0x80 to 0xBF one operand, 0xC0 and above one operand, or two
// when the first operand has bit 7 set.
void ftCo_800B4880(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800B4880;
  const u32 fp = cpu.regs.gpr[3];
  const u32 index = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  // The global leads to a pointer, which leads to a table of script addresses; index picks one and
  // is not range-checked here.
  const u32 table = word(cpu, word(cpu, at::Fighter_804D64FC));
  u32 s = word(cpu, table + 4 * index);
  for (;;) {
    const u8 command = rt::read8(cpu, s);
    if (command == kEnd) break;
    append<self, 0>(cpu, fp, command);
    // After this step s rests on the first operand, so the bit 7 test below looks at that operand
    // and not at the command. C0 90 28 copies all three bytes as one group. In 80 7F the 7F is
    // taken as an operand and does not end the copy.
    if (command >= 0xC0) {
      s += 1;
      append<self, 1>(cpu, fp, rt::read8(cpu, s));
    }
    if ((rt::read8(cpu, s) & 0x80) != 0) {
      s += 1;
      append<self, 2>(cpu, fp, rt::read8(cpu, s));
    }
    s += 1;
  }
  // Copies the end byte as well, but leaves the cursor and wait alone, so this does not start the
  // script.
  append<self, 3>(cpu, fp, rt::read8(cpu, s));
}

// Terminates the buffer and starts it from the top. The wait of 1 makes the interpreter's next
// call count to 0 and play the first commands; 0 would leave the script stopped. The write
// position stays behind the end byte.
void ftCo_800B49F4(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  append<at::ftCo_800B49F4, 0>(cpu, fp, kEnd);
  set_word(cpu, fp + c::cmd_cursor, buffer_start(fp));
  set_word(cpu, fp + c::cmd_wait, 1);
}

// Neutral pad, no script playing and an empty buffer. The mode and the targets are not changed.
void ftCo_800B4A78(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  set_word(cpu, fp + c::buttons, 0);
  rt::write8(cpu, fp + c::stick_x, 0);
  rt::write8(cpu, fp + c::stick_y, 0);
  rt::write8(cpu, fp + c::cstick_x, 0);
  rt::write8(cpu, fp + c::cstick_y, 0);
  rt::write8(cpu, fp + c::trigger_r, 0);
  rt::write8(cpu, fp + c::trigger_l, 0);
  set_word(cpu, fp + c::cmd_cursor, 0);
  set_word(cpu, fp + c::cmd_wait, 0);
  set_word(cpu, fp + c::cmd_write, buffer_start(fp));
}

namespace rk = rt::return_kind;
constexpr Port kPorts[] = {
    {at::ftCo_800B3E04, ftCo_800B3E04, rk::none}, {at::ftCo_800B462C, ftCo_800B462C, rk::none},
    {at::ftCo_800B463C, ftCo_800B463C, rk::none}, {at::ftCo_800B46B8, ftCo_800B46B8, rk::none},
    {at::ftCo_800B4778, ftCo_800B4778, rk::none}, {at::ftCo_800B4880, ftCo_800B4880, rk::none},
    {at::ftCo_800B49F4, ftCo_800B49F4, rk::none}, {at::ftCo_800B4A78, ftCo_800B4A78, rk::none},
};
// The port table must stay in ascending address order, or the build fails.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ftcmdscript
