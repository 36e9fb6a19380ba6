// Controller rumble from small scripts: per port a priority-ordered list of
// records from a fixed pool, run one frame per pad poll; the last unpaused
// record decides the port's motor command, which goes to the controller
// only when it changes.
#include "game/port.h"
#include "game/shared/guest_calls.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_tulcore_baselib_rumble {
namespace {

namespace at {
// Guest addresses of the routines and data used below. The routines implemented here carry the
// same name as their address, and kPorts pairs the two.
constexpr u32 PADControlMotor = 0x8034DEBC;
constexpr u32 TUL_PadRumbleOn = 0x80378090;
constexpr u32 TUL_PadRumbleOffN = 0x803780DC;
constexpr u32 TUL_PadRumbleFree = 0x80378128;
constexpr u32 TUL_PadRumbleRemove = 0x80378170;
constexpr u32 TUL_PadRumbleRemoveAll = 0x80378208;
constexpr u32 TUL_PadRumbleRemoveId = 0x80378280;
constexpr u32 TUL_PadRumblePauseAll = 0x80378330;
constexpr u32 TUL_PadRumbleUnpauseAll = 0x803783B0;
constexpr u32 TUL_PadRumbleAdd = 0x80378430;
constexpr u32 TUL_Rumble_80378524 = 0x80378524;
constexpr u32 TUL_PadRumbleInterpret1 = 0x80378560;
constexpr u32 TUL_PadRumbleInterpret = 0x803786F0;
constexpr u32 TUL_PadRumbleInit = 0x80378828;
constexpr u32 TUL_Rumble_80406DE0 = 0x80406DE0;
constexpr u32 TUL_PadLibData = 0x804C1F78;
constexpr u32 TUL_Rumble_804C22E0 = 0x804C22E0;
}  // namespace at

// The rumble state in TUL_PadLibData.
constexpr u32 kRumblePoolSize = at::TUL_PadLibData + 0x2C;  // u16
// While this is nonzero, TUL_PadRumbleInterpret gives the ports command 0 and skips their lists,
// so scripts neither advance nor finish.
constexpr u32 kRumbleStop = at::TUL_PadLibData + 0x2E;      // u8
// Head of the free list, linked through rumble_entry::next; 0 means no record is left.
constexpr u32 kRumbleFree = at::TUL_PadLibData + 0x30;

// TUL_RumblePort.
namespace rumble_port {
// Command of the last change that was handled; the motor is left alone while the new command
// equals it.
constexpr u32 sent = 0;
constexpr u32 command = 1;
// Command a port starts each frame with, before its records are run.
constexpr u32 idle = 2;
constexpr u32 count = 4;  // u16
// Head of the list. Its address is used as a link in the same way as a record's next field.
constexpr u32 list = 8;
constexpr u32 kSize = 12;
}  // namespace rumble_port

// TUL_RumbleEntry.
namespace rumble_entry {
// Has to stay at offset 0: the list walks use a record's address directly as the address of its
// next link.
constexpr u32 next = 0;
constexpr u32 id = 4;
constexpr u32 paused = 8;
constexpr u32 priority = 9;
constexpr u32 command = 10;
// One counter and one loop_start per record, so a loop started inside another replaces the outer
// one.
constexpr u32 loop_count = 12;  // u16
// Frames left for the current command; at 0 the next script command is read.
constexpr u32 wait = 14;        // u16
constexpr u32 frames = 16;      // s32: kForever, kUntilEnd or frames left
constexpr u32 loop_start = 20;
// Guest address of the next command, not an index into the script.
constexpr u32 script_pos = 24;
constexpr u32 script = 28;
constexpr u32 kSize = 32;
}  // namespace rumble_entry

constexpr u32 kPadPorts = 4;
// Both values are tested before the frame count is decremented. At the script's end kUntilEnd
// finishes the record, while kForever and plain counts start the script again.
constexpr u32 kForever = 0xFFFFFFFF;
constexpr u32 kUntilEnd = 0xFFFFFFFE;

// Script opcodes (bits 15-13 of each 16-bit command).
enum : u32 { kOpEnd = 0, kOpRumble = 1, kOpStop = 2, kOpHalt = 3, kOpLoopStart = 4, kOpLoopEnd = 5 };
// Commands and what the motor is told for them.
enum : u8 { kCommandHalt = 0, kCommandStop = 1, kCommandRumble = 2 };
// Indexed by command: halt (0) gives 2, stop (1) gives 0, rumble (2) gives 1.
constexpr u32 kMotorValue[] = {2, 0, 1};

// Only the low byte of the port counts, and it is not checked against kPadPorts, so callers must
// pass 0 to 3.
u32 port_record(u32 port) { return at::TUL_Rumble_804C22E0 + rumble_port::kSize * (port & 0xFF); }

// The record leaves the port's list for the free list.
void free_record(Cpu& cpu, u32 p, u32 record) {
  // The record has to be on this port's list, because the walk ends only when it finds it.
  // Starting at the head's address makes removing the first record the same as removing a later
  // one.
  u32 link = p + rumble_port::list;
  while (rt::read32(cpu, link) != record) link = rt::read32(cpu, link);
  // The record's next must be read here, before the push onto the free list overwrites it.
  rt::write32(cpu, link, rt::read32(cpu, record + rumble_entry::next));
  rt::write16(cpu, p + rumble_port::count, u16(rt::read16(cpu, p + rumble_port::count) - 1));
  rt::write32(cpu, record + rumble_entry::next, rt::read32(cpu, kRumbleFree));
  rt::write32(cpu, kRumbleFree, record);
}

// Every record of the port's list, its successor read before `visit`.
template <class Visit>
void for_each_record(Cpu& cpu, u32 p, Visit visit) {
  for (u32 record = rt::read32(cpu, p + rumble_port::list); record != 0;) {
    // A visit may free the record, which points its next field into the free list. Reading it
    // afterwards would carry the walk on through free records.
    const u32 next = rt::read32(cpu, record + rumble_entry::next);
    visit(record);
    record = next;
  }
}

// One byte of the port record (or of the rumble state) under masking.
template <u32 Caller>
void set_masked(Cpu& cpu, u32 addr, u8 value) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  // Interrupts stay off only around the write, and the previous level comes back afterwards.
  const u32 level = disable_interrupts_from<Caller>(cpu);
  rt::write8(cpu, addr, value);
  restore_interrupts_from<Caller>(cpu, level);
}

// Takes the port in r3 and sets its idle command to 1. The motor is not touched here; the next
// TUL_PadRumbleInterpret picks the value up, and a running record can still override it.
void TUL_PadRumbleOn(Cpu& cpu) {
  set_masked<at::TUL_PadRumbleOn>(cpu, port_record(cpu.regs.gpr[3]) + rumble_port::idle, 1);
}
void TUL_PadRumbleOffN(Cpu& cpu) {
  set_masked<at::TUL_PadRumbleOffN>(cpu, port_record(cpu.regs.gpr[3]) + rumble_port::idle, 0);
}
void TUL_Rumble_80378524(Cpu& cpu) { set_masked<at::TUL_Rumble_80378524>(cpu, kRumbleStop, u8(cpu.regs.gpr[3])); }

// Expects the address of the port record in r3, not a port number, and the record in r4. It does
// not mask interrupts itself.
void TUL_PadRumbleFree(Cpu& cpu) { free_record(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]); }

void TUL_PadRumbleRemove(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 p = port_record(cpu.regs.gpr[3]);
  const u32 level = disable_interrupts_from<at::TUL_PadRumbleRemove>(cpu);
  // The whole list is emptied under one masked section, so an interrupt handler cannot meet it
  // half removed.
  for_each_record(cpu, p, [&](u32 record) { free_record(cpu, p, record); });
  restore_interrupts_from<at::TUL_PadRumbleRemove>(cpu, level);
}

void TUL_PadRumbleRemoveAll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  for (u32 port = 0; port < kPadPorts; ++port) {
    const u32 p = port_record(port);
    // Masking is taken and given back per port, so interrupts can be served between two ports.
    const u32 level = disable_interrupts_from<at::TUL_PadRumbleRemoveAll>(cpu);
    for_each_record(cpu, p, [&](u32 record) {
      // The arguments are loaded again for each record because the guest call takes them from r3
      // and r4.
      cpu.regs.gpr[3] = p;
      cpu.regs.gpr[4] = record;
      call_guest_at_bl_or_last<at::TUL_PadRumbleRemoveAll, at::TUL_PadRumbleFree>(cpu);
    });
    restore_interrupts_from<at::TUL_PadRumbleRemoveAll>(cpu, level);
  }
}

void TUL_PadRumbleRemoveId(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 p = port_record(cpu.regs.gpr[3]);
  const u32 id = cpu.regs.gpr[4];
  const u32 level = disable_interrupts_from<at::TUL_PadRumbleRemoveId>(cpu);
  for_each_record(cpu, p, [&](u32 record) {
    // The walk goes on after a match, so every record with this id is removed, not just the first.
    if (rt::read32(cpu, record + rumble_entry::id) == id) free_record(cpu, p, record);
  });
  restore_interrupts_from<at::TUL_PadRumbleRemoveId>(cpu, level);
}

// Writes the flag into the records present now; one added later starts unpaused whatever was set
// here.
template <u32 Caller>
void set_paused_all(Cpu& cpu, u8 paused) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  for (u32 port = 0; port < kPadPorts; ++port) {
    const u32 level = disable_interrupts_from<Caller>(cpu);
    for_each_record(cpu, port_record(port),
                    [&](u32 record) { rt::write8(cpu, record + rumble_entry::paused, paused); });
    restore_interrupts_from<Caller>(cpu, level);
  }
}

void TUL_PadRumblePauseAll(Cpu& cpu) { set_paused_all<at::TUL_PadRumblePauseAll>(cpu, 1); }
void TUL_PadRumbleUnpauseAll(Cpu& cpu) { set_paused_all<at::TUL_PadRumbleUnpauseAll>(cpu, 0); }

// r3 = 1 when a free record joined the port's list after the records of
// equal or lower priority, 0 when the pool or the port is full.
struct NewRecord {
  u32 id;
  u32 frames;
  u32 priority;
  u32 script;
};

bool add_record(Cpu& cpu, u32 p, const NewRecord& args) {
  const u32 record = rt::read32(cpu, kRumbleFree);
  // Both refusals come before the first write, so a failed add leaves the free list and the port
  // unchanged.
  if (record == 0) return false;
  if (rt::read16(cpu, p + rumble_port::count) >= rt::read16(cpu, kRumblePoolSize)) return false;
  // The record leaves the free list before its next field is reused for the port's list.
  rt::write32(cpu, kRumbleFree, rt::read32(cpu, record + rumble_entry::next));
  rt::write32(cpu, record + rumble_entry::id, args.id);
  rt::write8(cpu, record + rumble_entry::paused, 0);
  rt::write8(cpu, record + rumble_entry::priority, u8(args.priority));
  rt::write8(cpu, record + rumble_entry::command, 0);
  rt::write16(cpu, record + rumble_entry::loop_count, 0);
  // A wait of 0 makes the first frame read the script at once.
  rt::write16(cpu, record + rumble_entry::wait, 0);
  rt::write32(cpu, record + rumble_entry::frames, args.frames);
  rt::write32(cpu, record + rumble_entry::loop_start, 0);
  rt::write32(cpu, record + rumble_entry::script, args.script);
  rt::write32(cpu, record + rumble_entry::script_pos, args.script);
  u32 link = p + rumble_port::list;
  u32 c = rt::read32(cpu, link);
  // Passing equal priorities puts the newest record behind its equals, and later records overwrite
  // the command, so the newest wins. Adding priority 3 to 1, 3, 5 gives 1, 3, 3, 5 with the new
  // one third.
  while (c != 0 && rt::read8(cpu, c + rumble_entry::priority) <= rt::read8(cpu, record + rumble_entry::priority)) {
    link = c;
    c = rt::read32(cpu, link);
  }
  rt::write32(cpu, record + rumble_entry::next, c);
  rt::write32(cpu, link, record);
  rt::write16(cpu, p + rumble_port::count, u16(rt::read16(cpu, p + rumble_port::count) + 1));
  return true;
}

void TUL_PadRumbleAdd(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const rt::Regs& r = cpu.regs;
  const u32 p = port_record(r.gpr[3]);
  // The arguments are copied out before the masking call, which goes through the same registers.
  const NewRecord args{r.gpr[4], r.gpr[5], r.gpr[6], r.gpr[7]};
  const u32 level = disable_interrupts_from<at::TUL_PadRumbleAdd>(cpu);
  const bool added = add_record(cpu, p, args);
  restore_interrupts_from<at::TUL_PadRumbleAdd>(cpu, level);
  cpu.regs.gpr[3] = added ? 1 : 0;
}

// Reads script commands until one leaves a wait; true when the record ended.
bool run_script(Cpu& cpu, u32 record) {
  const auto pos = [&] { return rt::read32(cpu, record + rumble_entry::script_pos); };
  const auto advance = [&] { rt::write32(cpu, record + rumble_entry::script_pos, pos() + 2); };
  // With n = 0 the wait stays 0, so the loop reads the next command within the same frame and this
  // one is replaced.
  const auto set_command = [&](u8 command, u32 n) {
    rt::write8(cpu, record + rumble_entry::command, command);
    rt::write16(cpu, record + rumble_entry::wait, u16(n));
    advance();
  };
  while (rt::read16(cpu, record + rumble_entry::wait) == 0) {
    // The top 3 bits are the opcode and the low 13 the operand: 0x2005 gives opcode 1 and n = 5,
    // rumble for 5 frames.
    const u32 word = rt::read16(cpu, pos());
    const u32 n = word & 0x1FFF;
    switch (word >> 13) {
      case kOpEnd:
        if (rt::read32(cpu, record + rumble_entry::frames) == kUntilEnd) return true;
        // The script starts over within the same frame, so a repeating script needs a command with
        // a nonzero wait to leave this loop.
        rt::write32(cpu, record + rumble_entry::script_pos, rt::read32(cpu, record + rumble_entry::script));
        break;
      case kOpRumble: set_command(kCommandRumble, n); break;
      case kOpStop: set_command(kCommandStop, n); break;
      case kOpHalt: set_command(kCommandHalt, n); break;
      case kOpLoopStart:
        rt::write16(cpu, record + rumble_entry::loop_count, u16(n));
        advance();
        // Taken after advancing, so the loop end jumps to the first command of the body and does
        // not reload the counter.
        rt::write32(cpu, record + rumble_entry::loop_start, pos());
        break;
      case kOpLoopEnd: {
        // The body has already run once here. A count of 3 goes to 2 and 1, jumping back twice,
        // then to 0 and on: three passes. A count of 0 wraps to 65535 and gives 65536 passes.
        const u16 left = u16(rt::read16(cpu, record + rumble_entry::loop_count) - 1);
        rt::write16(cpu, record + rumble_entry::loop_count, left);
        if (left == 0)
          advance();
        else
          rt::write32(cpu, record + rumble_entry::script_pos, rt::read32(cpu, record + rumble_entry::loop_start));
        break;
      }
      default:
        // Opcodes 6 and 7 would never advance the script: taken as its end.
        return true;
    }
  }
  return false;
}

// One frame of the record's script; r3 = 1 when the record has finished.
void TUL_PadRumbleInterpret1(Cpu& cpu) {
  const u32 record = cpu.regs.gpr[3];
  const u32 command = cpu.regs.gpr[4];
  cpu.regs.gpr[3] = 0;
  // A paused record returns 0 and leaves the command byte alone, so it keeps its place and the
  // command of an earlier record stands.
  if (rt::read8(cpu, record + rumble_entry::paused) == 1) return;
  if (run_script(cpu, record)) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  rt::write8(cpu, command, rt::read8(cpu, record + rumble_entry::command));
  // The wait is nonzero here, since run_script returns false only then. A wait of 5 therefore
  // covers five polls, and the sixth reads on.
  rt::write16(cpu, record + rumble_entry::wait, u16(rt::read16(cpu, record + rumble_entry::wait) - 1));
  const u32 frames = rt::read32(cpu, record + rumble_entry::frames);
  if (frames == kForever || frames == kUntilEnd) return;
  // A count of 1 still plays this frame and then reports the end. A count of 0 wraps to
  // 0xFFFFFFFF, which is kForever.
  rt::write32(cpu, record + rumble_entry::frames, frames - 1);
  cpu.regs.gpr[3] = rt::read32(cpu, record + rumble_entry::frames) == 0 ? 1 : 0;
}

void TUL_PadRumbleInterpret(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  rt::Regs& r = cpu.regs;
  for (u32 port = 0; port < kPadPorts; ++port) {
    const u32 p = port_record(port);
    rt::write8(cpu, p + rumble_port::command, 0);
    if (rt::read8(cpu, kRumbleStop) == 0) {
      // The list is walked from low to high priority over this starting value, so the idle command
      // remains only if no record writes one.
      rt::write8(cpu, p + rumble_port::command, rt::read8(cpu, p + rumble_port::idle));
      for_each_record(cpu, p, [&](u32 record) {
        r.gpr[3] = record;
        r.gpr[4] = p + rumble_port::command;
        call_guest_at_bl_or_last<at::TUL_PadRumbleInterpret, at::TUL_PadRumbleInterpret1>(cpu);
        if (r.gpr[3] != 0) free_record(cpu, p, record);
      });
    }
    const u8 command = rt::read8(cpu, p + rumble_port::command);
    if (command == rt::read8(cpu, p + rumble_port::sent)) continue;
    // Guards the three entries of kMotorValue. A larger value sends nothing but is still noted as
    // sent below.
    if (command <= kCommandRumble) {
      r.gpr[3] = port;
      r.gpr[4] = kMotorValue[command];
      call_guest_at_bl_or_last<at::TUL_PadRumbleInterpret, at::PADControlMotor>(cpu);
    }
    rt::write8(cpu, p + rumble_port::sent, rt::read8(cpu, p + rumble_port::command));
  }
}

// Takes the record count in r3 (low 16 bits) and the buffer in r4, which must hold 32 bytes per
// record and stay valid while rumble is in use.
void TUL_PadRumbleInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 n = cpu.regs.gpr[3] & 0xFFFF;
  const u32 buffer = cpu.regs.gpr[4];
  rt::write8(cpu, kRumbleStop, 0);
  rt::write16(cpu, kRumblePoolSize, u16(n));
  // With n = 0 this address is never used as a record, because add_record finds the count 0
  // already at the limit 0.
  rt::write32(cpu, kRumbleFree, buffer);
  if (n != 0) {
    // For n = 3 this links buffer to buffer + 32 and that to buffer + 64; the line after the loop
    // ends the chain with 0.
    for (u32 k = 0; k + 1 < n; ++k)
      rt::write32(cpu, buffer + rumble_entry::kSize * k + rumble_entry::next, buffer + rumble_entry::kSize * (k + 1));
    rt::write32(cpu, buffer + rumble_entry::kSize * (n - 1) + rumble_entry::next, 0);
  }
  // Resets the ports from one 12-byte template, dropping whatever their lists held.
  for (u32 port = 0; port < kPadPorts; ++port)
    rt::guest_memmove(cpu, port_record(port), at::TUL_Rumble_80406DE0, rumble_port::kSize);
}

// The entries must be in ascending address order, which the assertion below enforces at compile
// time. The last column is r3 for the routines that leave a result there.
constexpr Port kPorts[] = {
    {at::TUL_PadRumbleOn, TUL_PadRumbleOn, rt::return_kind::none},
    {at::TUL_PadRumbleOffN, TUL_PadRumbleOffN, rt::return_kind::none},
    {at::TUL_PadRumbleFree, TUL_PadRumbleFree, rt::return_kind::none},
    {at::TUL_PadRumbleRemove, TUL_PadRumbleRemove, rt::return_kind::none},
    {at::TUL_PadRumbleRemoveAll, TUL_PadRumbleRemoveAll, rt::return_kind::none},
    {at::TUL_PadRumbleRemoveId, TUL_PadRumbleRemoveId, rt::return_kind::none},
    {at::TUL_PadRumblePauseAll, TUL_PadRumblePauseAll, rt::return_kind::none},
    {at::TUL_PadRumbleUnpauseAll, TUL_PadRumbleUnpauseAll, rt::return_kind::none},
    {at::TUL_PadRumbleAdd, TUL_PadRumbleAdd, rt::return_kind::r3},
    {at::TUL_Rumble_80378524, TUL_Rumble_80378524, rt::return_kind::none},
    {at::TUL_PadRumbleInterpret1, TUL_PadRumbleInterpret1, rt::return_kind::r3},
    {at::TUL_PadRumbleInterpret, TUL_PadRumbleInterpret, rt::return_kind::none},
    {at::TUL_PadRumbleInit, TUL_PadRumbleInit, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_rumble
