// The control commands every object script shares (end, waits, counted
// loops, subroutine call and return, jump, wait forever, background flash)
// and the dispatch of command numbers 0 to 9 through the command table.
#include "game/port.h"

namespace korv::game::tu::u_vantor_lb_lbcommand {
namespace {

namespace at {
// Guest addresses. They key the functions below in kPorts and name the targets of guest calls.
constexpr u32 Command_00 = 0x80005940;
constexpr u32 Command_01 = 0x8000594C;
constexpr u32 Command_02 = 0x80005994;
constexpr u32 Command_03 = 0x800059DC;
constexpr u32 Command_04 = 0x80005A30;
constexpr u32 Command_05 = 0x80005A88;
constexpr u32 Command_06 = 0x80005AC4;
constexpr u32 Command_07 = 0x80005AE4;
constexpr u32 Command_08 = 0x80005B00;
constexpr u32 Command_09 = 0x80005B18;
constexpr u32 Command_Execute = 0x80005B64;
constexpr u32 lbBgFlash_80021C48 = 0x80021C48;
constexpr u32 lbCommand_803B9840 = 0x803B9840;  // the command table
}  // namespace at

// CommandState, embedded in the record of the object running the script.
namespace command_state {
// Byte offsets. timer and frame hold singles, script holds the guest address of the current
// command word, and depth counts the words now on the stack, so it is also the index of the next
// free slot.
constexpr u32 timer = 0;
constexpr u32 frame = 4;
constexpr u32 script = 8;
constexpr u32 depth = 12;
constexpr u32 stack = 16;
}  // namespace command_state

// Keeps the low 26 bits of a command word and drops the top six.
constexpr u32 kOperand = 0x03FFFFFF;
constexpr u32 kForever = 0x7F7FFFFF;  // the largest finite single
constexpr u32 kSharedCommands = 10;

u32 state_of(Cpu& cpu) { return cpu.regs.gpr[3]; }
u32 field(Cpu& cpu, u32 state, u32 offset) { return rt::read32(cpu, state + offset); }
u32 stack_word(u32 state, u32 k) { return state + command_state::stack + 4 * k; }
// Reads through the script pointer afresh on each call, so the result depends on whether the
// pointer has moved yet.
u32 command_word(Cpu& cpu, u32 state) { return rt::read32(cpu, field(cpu, state, command_state::script)); }
void advance(Cpu& cpu, u32 state) {
  rt::write32(cpu, state + command_state::script, field(cpu, state, command_state::script) + 4);
}
// The 26-bit operand as a single (only values from 2^24 up round).
f64 operand_single(Cpu& cpu, u32 state) { return ppc::frsp(f64(command_word(cpu, state) & kOperand)); }

// Ends the script by nulling its pointer instead of stepping past the command.
void Command_00(Cpu& cpu) { rt::write32(cpu, state_of(cpu) + command_state::script, 0); }

// Adds the operand to what is left in the timer, so a remainder carries into the next wait: a
// timer of -0.5 and an operand of 3 give 2.5.
void Command_01(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 state = state_of(cpu);
  const f64 timer = f32_at(cpu, state + command_state::timer);
  const f64 wait = operand_single(cpu, state);
  store_f32(cpu, state + command_state::timer, ppc::fadds(timer, wait));
  advance(cpu, state);
}

// Waits until a given frame by replacing the timer with the distance to it: operand 10 at frame 4
// gives 6. A frame already passed gives a negative timer.
void Command_02(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 state = state_of(cpu);
  const f64 until = operand_single(cpu, state);
  const f64 now = f32_at(cpu, state + command_state::frame);
  store_f32(cpu, state + command_state::timer, ppc::fsubs(until, now));
  advance(cpu, state);
}

// Opens a counted loop by pushing two words, the address of the loop body and then the count. From
// depth 0, slot 0 gets p + 4, slot 1 gets the count and depth becomes 2. Command_04 relies on this
// order.
void Command_03(Cpu& cpu) {
  const u32 state = state_of(cpu);
  const u32 p = field(cpu, state, command_state::script);
  const u32 n = field(cpu, state, command_state::depth);
  rt::write32(cpu, state + command_state::depth, n + 1);
  rt::write32(cpu, stack_word(state, n), p + 4);
  // The script pointer has not moved yet, so this still reads the loop command itself.
  const u32 count = command_word(cpu, state) & kOperand;
  const u32 depth = field(cpu, state, command_state::depth);
  rt::write32(cpu, state + command_state::depth, depth + 1);
  rt::write32(cpu, stack_word(state, depth), count);
  advance(cpu, state);
}

// Closes a counted loop. The count on top of the stack is lowered in place, and while it is not
// zero the script goes back to the address below it. A count of 3 runs the body three times: 3 to
// 2 and 2 to 1 jump back, 1 to 0 falls through. The test follows the decrement, so a count of 0
// wraps to 0xFFFFFFFF and jumps back. Needs the two words pushed by Command_03 on top.
void Command_04(Cpu& cpu) {
  const u32 state = state_of(cpu);
  const u32 n = field(cpu, state, command_state::depth);
  const u32 count = stack_word(state, n - 1);
  rt::write32(cpu, count, rt::read32(cpu, count) - 1);
  const u32 depth = field(cpu, state, command_state::depth);
  if (rt::read32(cpu, stack_word(state, depth - 1)) != 0) {
    rt::write32(cpu, state + command_state::script, rt::read32(cpu, stack_word(state, depth - 2)));
    return;
  }
  advance(cpu, state);
  // Drops both the count and the body address, so an enclosing loop or call finds its own words on
  // top again.
  rt::write32(cpu, state + command_state::depth, field(cpu, state, command_state::depth) - 2);
}

// Calls a subroutine with a two-word command whose second word is the target address. For a
// command at p the return address pushed is p + 8, the word after the target.
void Command_05(Cpu& cpu) {
  const u32 state = state_of(cpu);
  const u32 p = field(cpu, state, command_state::script);
  const u32 n = field(cpu, state, command_state::depth);
  // Moving to the second word first lets both the return address and the target be taken relative
  // to it.
  rt::write32(cpu, state + command_state::script, p + 4);
  rt::write32(cpu, state + command_state::depth, n + 1);
  rt::write32(cpu, stack_word(state, n), field(cpu, state, command_state::script) + 4);
  rt::write32(cpu, state + command_state::script, command_word(cpu, state));
}

// Returns from a subroutine. Depth is lowered first because it indexes the next free slot, so the
// saved address sits at the new depth.
void Command_06(Cpu& cpu) {
  const u32 state = state_of(cpu);
  rt::write32(cpu, state + command_state::depth, field(cpu, state, command_state::depth) - 1);
  const u32 depth = field(cpu, state, command_state::depth);
  rt::write32(cpu, state + command_state::script, rt::read32(cpu, stack_word(state, depth)));
}

// Jumps to the address in the word after the command. Nothing is pushed, so there is no way back
// through Command_06.
void Command_07(Cpu& cpu) {
  const u32 state = state_of(cpu);
  const u32 p = field(cpu, state, command_state::script);
  rt::write32(cpu, state + command_state::script, p + 4);
  rt::write32(cpu, state + command_state::script, rt::read32(cpu, p + 4));
}

// Steps past the command before parking the timer, so a script whose timer is changed later goes
// on with the following command.
void Command_08(Cpu& cpu) {
  const u32 state = state_of(cpu);
  rt::write32(cpu, state + command_state::script, field(cpu, state, command_state::script) + 4);
  rt::write32(cpu, state + command_state::timer, kForever);
}

// Splits the operand in two: bits 18 to 25 become the first argument and the low 18 bits the
// second. An operand of 0x140003 gives 5 and 3.
void Command_09(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 state = state_of(cpu);
  // This overwrites the register that held the state address, which is why the address was copied
  // first.
  cpu.regs.gpr[3] = (command_word(cpu, state) >> 18) & 0xFF;
  cpu.regs.gpr[4] = command_word(cpu, state) & 0x3FFFF;
  call_guest_at_bl<at::Command_09, at::lbBgFlash_80021C48>(cpu);
  advance(cpu, state);
}

// Blocks of the guest code.
constexpr u32 kEntry = 0x80005B64;
constexpr u32 kCall = 0x80005B78;
constexpr u32 kHandled = 0x80005B94;
constexpr u32 kNotHandled = 0x80005B9C;
constexpr u32 kExit = 0x80005BA0;

// Runs the shared command whose number is in r4 on the state in r3. It answers 1 when the number
// was below 10 and its handler ran, or 0 so that the caller can deal with the number itself.
void Command_Execute(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  // Kept because the handler call below overwrites the link register.
  const u32 entry_lr = r.lr;
  u32 pc = kEntry;
  for (;;) {
    switch (pc) {
      case kEntry:
        r.gpr[0] = r.lr;
        ppc::cmplw(r, 0, r.gpr[4], kSharedCommands);
        save_gpr(cpu, 0, 4);
        open_frame(cpu, 8);
        // The comparison is unsigned, so a negative number counts as a large one and is not
        // handled.
        pc = r.gpr[4] >= kSharedCommands ? kNotHandled : kCall;
        break;
      case kCall:
        r.gpr[5] = 0x803C0000;
        // Turns the number into a byte offset in a table of 4-byte addresses: number 3 gives 12,
        // hence 0x803B984C.
        r.gpr[4] <<= 2;
        r.gpr[0] = at::lbCommand_803B9840;
        r.gpr[4] = r.gpr[0] + r.gpr[4];
        r.gpr[12] = rt::read32(cpu, r.gpr[4]);
        r.lr = r.gpr[12];
        // r3 still holds the state address here, as the handlers expect. The low two bits of the
        // target are cleared as a PowerPC branch through a register does.
        rt::call_guest(cpu, r.gpr[12] & ~3u, kHandled);
        pc = kHandled;
        break;
      case kHandled:
        // Replaces whatever the handler left in r3, so handlers need not return anything.
        r.gpr[3] = 1;
        pc = kExit;
        break;
      case kNotHandled:
        r.gpr[3] = 0;
        pc = kExit;
        break;
      case kExit:
        leave_frame(cpu, 8);
        leave_block_port(cpu, entry_lr);
        return;
      default: no_block("Command_Execute", pc);
    }
  }
}

constexpr Port kPorts[] = {
    {at::Command_00, Command_00, rt::return_kind::none},         {at::Command_01, Command_01, rt::return_kind::none},
    {at::Command_02, Command_02, rt::return_kind::none},         {at::Command_03, Command_03, rt::return_kind::none},
    {at::Command_04, Command_04, rt::return_kind::none},         {at::Command_05, Command_05, rt::return_kind::none},
    {at::Command_06, Command_06, rt::return_kind::none},         {at::Command_07, Command_07, rt::return_kind::none},
    {at::Command_08, Command_08, rt::return_kind::none},         {at::Command_09, Command_09, rt::return_kind::none},
    {at::Command_Execute, Command_Execute, rt::return_kind::r3},
};
// The table has to stay sorted by guest address. A new entry in the wrong place fails the build.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_lb_lbcommand
