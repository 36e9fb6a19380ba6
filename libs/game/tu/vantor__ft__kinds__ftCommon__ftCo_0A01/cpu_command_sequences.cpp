// The fixed command sequences of the CPU command buffer and the function
// that appends the end mark.
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/cpu_command_sequences.h"

#include <initializer_list>

#include "game/guest_data.h"
#include "game/records/fighter_cpu.h"
#include "game/shared/cpu_command_sequences.h"
#include "game/shared/float_argument.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/command_pushes.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/numbered_pushes.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"
#include "ppc/fp_convert.h"
#include "rt/call_indirect.h"
#include "rt/frame.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

constexpr u32 kEnd = 0x7F;
constexpr u32 kStickX = 0x80;
constexpr u32 kStickY = 0x81;
constexpr u32 kWait = 0x8E;
constexpr f64 kStickReach = 127.0;

// A command as the sequence tables spell it: one byte, or a byte and its
// argument.
struct Command {
  u32 code;
  u32 argument;
  bool has_argument;
};
constexpr Command op(u32 code) { return {code, 0, false}; }
constexpr Command op(u32 code, u32 argument) { return {code, argument, true}; }

// The appends of one sequence, each call numbered after the one before.
class Appender {
 public:
  Appender(Cpu& cpu, u32 fighter_record, CommandSites sites)
      : cpu_(cpu), fighter_(fighter_record), sites_(sites) {}
  void append(Command c) {
    if (c.has_argument)
      cpu_command_sequences::push_pair_at<kBody>(cpu_, sites_.pair++, fighter_, c.code, c.argument);
    else
      cpu_command_sequences::push_byte_at<kBody>(cpu_, sites_.single++, fighter_, c.code);
  }
  void append(std::initializer_list<Command> commands) {
    for (const Command& c : commands) append(c);
  }

 private:
  Cpu& cpu_;
  u32 fighter_;
  CommandSites sites_;
};

// The first half of f1 as the guest's float function sees it, then the call.
f64 call_on_f1(Cpu& cpu, u32 target, f64 x, u32 site) {
  cpu.regs.fpr[1].ps0 = x;
  rt::GuestArgs args;
  args.next_fpr = 2;
  rt::call_indirect(cpu, target, args, site);
  return cpu.regs.fpr[1].ps0;
}

// The stick byte of fctiwz(127 * v): the low byte of the saturated integer.
u32 stick_byte(f64 v) { return u32(ppc::truncate_to_i32(ppc::fmuls(kStickReach, v))) & 0xFF; }

}  // namespace

void cpu_cmds_02_8e01_01_8e01_02_7f(Cpu& cpu, u32 fighter_record, CommandSites sites) {
  Appender(cpu, fighter_record, sites).append({op(0x02), op(kWait, 0x01), op(0x01), op(kWait, 0x01), op(0x02), op(kEnd)});
}

void cpu_cmds_8000_8100_8e01_91b0_8e01_8100_8e0a_8000_7f(Cpu& cpu, u32 fighter_record, CommandSites sites) {
  Pushes<kBody>{cpu, fighter_record}.turn_back(sites.pair, sites.single);
}

// No end mark: the caller decides what follows.
void cpu_cmds_09_8e01_0a(Cpu& cpu, u32 fighter_record, CommandSites sites) {
  Appender(cpu, fighter_record, sites).append({op(0x09), op(kWait, 0x01), op(0x0A)});
}

void cpu_cmds_8000_817f_8e01_8100_7f(Cpu& cpu, u32 fighter_record, CommandSites sites) {
  Appender(cpu, fighter_record, sites)
      .append({op(kStickX, 0x00), op(kStickY, 0x7F), op(kWait, 0x01), op(kStickY, 0x00), op(kEnd)});
}

void cpu_cmds_8000_8100_03_8e01_04_7f(Cpu& cpu, u32 fighter_record, CommandSites sites) {
  Appender(cpu, fighter_record, sites)
      .append({op(kStickX, 0x00), op(kStickY, 0x00), op(0x03), op(kWait, 0x01), op(0x04), op(kEnd)});
}

void cpu_cmds_8158_9058_8801_04_907f_7f(Cpu& cpu, u32 fighter_record, CommandSites sites) {
  Appender(cpu, fighter_record, sites)
      .append({op(kStickY, 0x58), op(0x90, 0x58), op(0x88, 0x01), op(0x04), op(0x90, 0x7F), op(kEnd)});
}

void cpu_cmds_8100_8000_8e01_917f_8e01_8000_7f(Cpu& cpu, u32 fighter_record, CommandSites sites) {
  Pushes<kBody>{cpu, fighter_record}.forward_flick(sites.pair, sites.single);
}

void cpu_cmds_8e0a_08_8e01_07_8e0a_08_8e01_7f(Cpu& cpu, u32 fighter_record, CommandSites sites) {
  CommandPusher<kBody> push(cpu, fighter_record);
  push.continue_at(sites.single, sites.pair);
  push_full_jump_tail(push);
}

// The copy is in memory before the end mark's append runs.
void cpu_cmds_rewind_7f(Cpu& cpu, u32 fighter_record, CommandSites sites) {
  set_word(cpu, fighter_record + fighter_cpu::mode, word(cpu, fighter_record + fighter_cpu::resume_mode));
  Appender(cpu, fighter_record, sites).append(op(kEnd));
}

// The wait's argument is the whole frame count; the buffer keeps its low byte.
void cpu_cmds_stick_angle(Cpu& cpu, u32 fighter_record, f64 angle, u32 frames, CommandSites sites, u32 trig_site) {
  const f64 a = float_argument(angle);
  Appender appender(cpu, fighter_record, sites);
  appender.append(op(kStickX, stick_byte(call_on_f1(cpu, at::cosf, a, trig_site))));
  appender.append(op(kStickY, stick_byte(call_on_f1(cpu, at::sinf, a, trig_site))));
  appender.append(op(kWait, frames));
}

void ftCo_800A0C8C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[4] = kEnd;
  call_through(cpu, at::ftCo_800B463C, 2);
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
