// Colour scripts (per-frame colour commands of fighters, items and the
// background flash: their handlers, runner, start and stop) and the game's
// controller rumble requests on top of the engine's rumble queue.
#include "game/port.h"
#include "game/records/color_script.h"
#include "game/shared/bl_or_last_at.h"
#include "game/shared/guest_calls.h"
#include "game/shared/saved_registers.h"

namespace korv::game::tu::u_vantor_lb_lb_013B {
namespace {

namespace at {
constexpr u32 lb_80013BB0 = 0x80013BB0;
constexpr u32 lb_80013BB8 = 0x80013BB8;
constexpr u32 lb_80013BE4 = 0x80013BE4;
constexpr u32 lb_80013C18 = 0x80013C18;
constexpr u32 lb_80013D68 = 0x80013D68;
constexpr u32 lb_80013E3C = 0x80013E3C;
constexpr u32 lb_80013F78 = 0x80013F78;
constexpr u32 lb_80013FF0 = 0x80013FF0;
constexpr u32 lb_80014014 = 0x80014014;
constexpr u32 lb_800140F8 = 0x800140F8;
constexpr u32 lb_80014234 = 0x80014234;
constexpr u32 lb_80014258 = 0x80014258;
constexpr u32 lb_80014498 = 0x80014498;
constexpr u32 lb_800144C8 = 0x800144C8;
constexpr u32 lb_80014534 = 0x80014534;
constexpr u32 lb_80014574 = 0x80014574;
constexpr u32 lb_800145C0 = 0x800145C0;
constexpr u32 lb_800145F4 = 0x800145F4;
// Callees and data.
constexpr u32 Command_Execute = 0x80005B64;
constexpr u32 lbArchive_80017040 = 0x80017040;
constexpr u32 TUL_PadRumbleOn = 0x80378090;
constexpr u32 TUL_PadRumbleRemove = 0x80378170;
constexpr u32 TUL_PadRumbleAdd = 0x80378430;
constexpr u32 lb_803BA248 = 0x803BA248;      // handlers of opcodes 10 .. 20
constexpr u32 rumble_file_name = 0x803BA2A0;  // the rumble data file
constexpr u32 rumble_table_name = 0x803BA2AC;  // its table's public symbol
constexpr u32 lb_804D63C0 = 0x804D63C0;       // the rumble table
}  // namespace at

namespace cs = color_script;

// ColorScriptEntry and RumbleEntry: {u32 data address, u8 priority, 3 bytes}.
constexpr u32 kEntryBytes = 8;
constexpr u32 entry_data = 0;
constexpr u32 entry_priority = 4;

constexpr u32 kFirstColourOpcode = 10;
constexpr u32 kFirstCallerOpcode = 21;
constexpr u32 kPlayPatternOnce = 0xFFFFFFFE;  // the engine ends such a request at its data's end
constexpr u32 kControllerPorts = 4;

void advance(Cpu& cpu, u32 script) { rt::write32(cpu, script + cs::cursor, word(cpu, script + cs::cursor) + 4); }

void set_flag(Cpu& cpu, u32 script, u8 bit, bool on) {
  const u8 flags = rt::read8(cpu, script + cs::flags);
  rt::write8(cpu, script + cs::flags, on ? u8(flags | bit) : u8(flags & ~bit));
}

u32 command_word(Cpu& cpu, u32 script) { return word(cpu, word(cpu, script + cs::cursor)); }

i32 signed_field(u32 w, u32 shift, u32 bits) { return i32((w >> shift) << (32 - bits)) >> (32 - bits); }

// A colour word at the cursor into the channel bytes and values, its steps
// zeroed from the last channel down.
void set_colour(Cpu& cpu, u32 script, u32 bytes, u32 values, u32 steps) {
  const u32 colour = word(cpu, script + cs::cursor);
  for (u32 i = 0; i < 4; ++i) rt::write8(cpu, script + bytes + i, rt::read8(cpu, colour + i));
  for (u32 i = 0; i < 4; ++i) store_f32(cpu, script + values + 4 * i, f64(rt::read8(cpu, script + bytes + i)));
  for (u32 i = 4; i-- > 0;) store_f32(cpu, script + steps + 4 * i, 0.0);
}

// The steps that bring each channel from its byte to the target byte (plus
// one half) in the command's number of frames.
void fade_colour(Cpu& cpu, u32 script, u32 bytes, u32 steps) {
  const u32 command = word(cpu, script + cs::cursor);
  rt::write32(cpu, script + cs::cursor, command + 4);
  const f64 frames = ppc::frsp(f64(word(cpu, command) & 0x03FFFFFF));
  for (u32 i = 0; i < 4; ++i) {
    const f64 target = f64(rt::read8(cpu, word(cpu, script + cs::cursor) + i));
    const f64 difference = ppc::fsubs(ppc::fadds(0.5, target), f64(rt::read8(cpu, script + bytes + i)));
    store_f32(cpu, script + steps + 4 * i, ppc::fdivs(difference, frames));
  }
  advance(cpu, script);
}

void lb_80013BB8(Cpu& cpu) {
  const u32 script = cpu.regs.gpr[3];
  const u32 wait = word(cpu, script + cs::wait);
  const u32 frames = command_word(cpu, script) & 0x03FFFFFF;
  rt::write32(cpu, script + cs::wait, wait + frames);
  advance(cpu, script);
  cpu.regs.gpr[3] = 0;
}

void lb_80013BE4(Cpu& cpu) {
  const u32 script = cpu.regs.gpr[3];
  set_flag(cpu, script, cs::kColorBActive, false);
  set_flag(cpu, script, cs::kColorAActive, false);
  advance(cpu, script);
  cpu.regs.gpr[3] = 0;
}

// The colour word after the command into a colour, the cursor past both.
void set_colour_command(Cpu& cpu, u32 script, u32 bytes, u32 values, u32 steps) {
  advance(cpu, script);
  set_colour(cpu, script, bytes, values, steps);
  advance(cpu, script);
}

void lb_80013C18(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 script = cpu.regs.gpr[3];
  const u32 w = command_word(cpu, script);
  set_flag(cpu, script, cs::kParamFlag, ((w >> 25) & 1) != 0);
  store_f32(cpu, script + cs::param0, f64(signed_field(w, 12, 12)));
  store_f32(cpu, script + cs::param1, f64(signed_field(w, 0, 12)));
  set_colour_command(cpu, script, cs::color_b, cs::color_b_value, cs::color_b_step);
  set_flag(cpu, script, cs::kColorBActive, true);
  cpu.regs.gpr[3] = 0;
}

void lb_80013D68(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  set_colour_command(cpu, cpu.regs.gpr[3], cs::color_b, cs::color_b_value, cs::color_b_step);
  cpu.regs.gpr[3] = 0;
}

// The fades of colour B (lb_80013E3C) and colour A (lb_800140F8).
template <u32 Bytes, u32 Steps>
void fade_command(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 88);
  fade_colour(cpu, cpu.regs.gpr[3], Bytes, Steps);
  cpu.regs.gpr[3] = 0;
}

void lb_80013F78(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 script = cpu.regs.gpr[3];
  const u32 w = command_word(cpu, script);
  store_f32(cpu, script + cs::param0, f64(signed_field(w, 13, 13)));
  store_f32(cpu, script + cs::param1, f64(signed_field(w, 0, 13)));
  advance(cpu, script);
  cpu.regs.gpr[3] = 0;
}

// Colour B off (lb_80013FF0) and colour A off (lb_80014234).
template <u8 Active>
void colour_off(Cpu& cpu) {
  const u32 script = cpu.regs.gpr[3];
  set_flag(cpu, script, Active, false);
  advance(cpu, script);
  cpu.regs.gpr[3] = 0;
}

void lb_80014014(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 script = cpu.regs.gpr[3];
  set_flag(cpu, script, cs::kColorAActive, true);
  set_colour_command(cpu, script, cs::color_a, cs::color_a_value, cs::color_a_step);
  cpu.regs.gpr[3] = 0;
}

// One frame of an active colour: each value moves by its step, then each byte
// is the low byte of the value truncated through the fctiwz image that the
// guest keeps in its frame, channel i at slot + stride * i.
void update_colour(Cpu& cpu, u32 script, u32 bytes, u32 values, u32 steps, u32 slot, i32 stride) {
  for (u32 i = 0; i < 4; ++i)
    store_f32(cpu, script + values + 4 * i,
              ppc::fadds(f32_at(cpu, script + values + 4 * i), f32_at(cpu, script + steps + 4 * i)));
  for (u32 i = 0; i < 4; ++i) {
    const f64 value = f32_at(cpu, script + values + 4 * i);
    const u32 image = cpu.regs.gpr[1] + slot + u32(stride * i32(i));
    rt::write64(cpu, image, ppc::fctiw_bits(value, ppc::truncate_to_i32(value)));
    rt::write8(cpu, script + bytes + i, u8(word(cpu, image + 4)));
  }
}

// r3 owner word, r4 ColorScript, r5 callback for opcodes 21 and above; r3 = 1
// when the script finished in this call.
void lb_80014258(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 80);
  const KeptGprs kept(cpu, 27, 60);
  rt::Regs& r = cpu.regs;
  const u32 owner = r.gpr[3];
  const u32 script = r.gpr[4];
  const u32 callback = r.gpr[5];
  r.gpr[31] = script;
  r.gpr[27] = owner;
  r.gpr[28] = callback;
  if (word(cpu, script + cs::cursor) != 0 && word(cpu, script + cs::wait) != 0)
    rt::write32(cpu, script + cs::wait, word(cpu, script + cs::wait) - 1);
  r.gpr[30] = at::lb_803BA248;
  while (word(cpu, script + cs::cursor) != 0 && word(cpu, script + cs::wait) == 0) {
    const u32 opcode = u32(rt::read8(cpu, word(cpu, script + cs::cursor)) >> 2);
    r.gpr[29] = opcode;
    if (call_args<kBody, at::Command_Execute>(cpu, script, opcode) != 0) continue;
    if (opcode < kFirstCallerOpcode) {
      r.gpr[3] = script;
      call_pointer_from<at::lb_80014258, 0>(cpu, word(cpu, at::lb_803BA248 + 4 * (opcode - kFirstColourOpcode)));
      if (r.gpr[3] != 0) {
        r.gpr[3] = 1;
        return;
      }
    } else {
      set_args(cpu, {owner, script, opcode});
      call_pointer_from<at::lb_80014258, 1>(cpu, callback);
    }
  }
  if (rt::read8(cpu, script + cs::flags) & cs::kColorAActive)
    update_colour(cpu, script, cs::color_a, cs::color_a_value, cs::color_a_step, 48, -8);
  if (rt::read8(cpu, script + cs::flags) & cs::kColorBActive)
    update_colour(cpu, script, cs::color_b, cs::color_b_value, cs::color_b_step, 24, 8);
  r.gpr[3] = 0;
  if (word(cpu, script + cs::remaining) != 0) {
    rt::write32(cpu, script + cs::remaining, word(cpu, script + cs::remaining) - 1);
    if (word(cpu, script + cs::remaining) == 0) r.gpr[3] = 1;
  }
}

void lb_80014498(Cpu& cpu) {
  const u32 script = cpu.regs.gpr[3];
  rt::write32(cpu, script + cs::cursor, 0);
  rt::write32(cpu, script + cs::remaining, 0);
  rt::write32(cpu, script + cs::entry, 0);
  set_flag(cpu, script, cs::kColorBActive, false);
  set_flag(cpu, script, cs::kColorAActive, false);
}

// r3 ColorScript, r4 table, r5 index, r6 time limit; r3 = 0 when the entry's
// priority is below that of the entry started last.
void lb_800144C8(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 script = r.gpr[3];
  const u32 table = r.gpr[4];
  const u32 index = r.gpr[5];
  const u32 last = word(cpu, script + cs::entry);
  const u8 priority = rt::read8(cpu, table + kEntryBytes * index + entry_priority);
  if (priority < rt::read8(cpu, table + kEntryBytes * last + entry_priority)) {
    r.gpr[3] = 0;
    return;
  }
  rt::write32(cpu, script + cs::entry, index);
  rt::write32(cpu, script + cs::remaining, r.gpr[6]);
  rt::write32(cpu, script + cs::cursor, word(cpu, table + kEntryBytes * index + entry_data));
  rt::write32(cpu, script + cs::wait, 0);
  rt::write32(cpu, script + cs::depth, 0);
  set_flag(cpu, script, cs::kColorBActive, false);
  set_flag(cpu, script, cs::kColorAActive, false);
  r.gpr[3] = 1;
}

void lb_80014534(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  clear_float_args_flag(cpu);
  call_args<kBody, at::lbArchive_80017040>(cpu, 0, at::rumble_file_name, at::lb_804D63C0, at::rumble_table_name, 0);
}

// r3 port, r4 request word, r5 table index, r6 frames (0: the pattern once).
void lb_80014574(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  rt::Regs& r = cpu.regs;
  const u32 duration = r.gpr[6] != 0 ? r.gpr[6] : kPlayPatternOnce;
  const u32 index = r.gpr[5];
  const u8 priority = rt::read8(cpu, word(cpu, at::lb_804D63C0) + kEntryBytes * index + entry_priority);
  const u32 data = word(cpu, word(cpu, at::lb_804D63C0) + kEntryBytes * index + entry_data);
  call_args<kBody, at::TUL_PadRumbleAdd>(cpu, r.gpr[3] & 0xFF, r.gpr[4], duration, priority, data);
}

void lb_800145C0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 port = cpu.regs.gpr[3] & 0xFF;
  call_args<kBody, at::TUL_PadRumbleRemove>(cpu, port);
  call_args<kBody, at::TUL_PadRumbleOn>(cpu, port);
}

// Each port's requests released and its motor idle, port p from the p-th pair
// of calls (the last pair where the code holds fewer, a loop).
void lb_800145F4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  for (u32 port = 0; port < kControllerPorts; ++port) {
    set_args(cpu, {port});
    call_guest_at_bl_or_last_at<at::lb_800145F4, at::TUL_PadRumbleRemove, kControllerPorts>(cpu, port);
    set_args(cpu, {port});
    call_guest_at_bl_or_last_at<at::lb_800145F4, at::TUL_PadRumbleOn, kControllerPorts>(cpu, port);
  }
}

constexpr Port kPorts[] = {
    {at::lb_80013BB0, rt::return_one_port, rt::return_kind::r3},
    {at::lb_80013BB8, lb_80013BB8, rt::return_kind::r3},
    {at::lb_80013BE4, lb_80013BE4, rt::return_kind::r3},
    {at::lb_80013C18, lb_80013C18, rt::return_kind::r3},
    {at::lb_80013D68, lb_80013D68, rt::return_kind::r3},
    {at::lb_80013E3C, fade_command<cs::color_b, cs::color_b_step>, rt::return_kind::r3},
    {at::lb_80013F78, lb_80013F78, rt::return_kind::r3},
    {at::lb_80013FF0, colour_off<cs::kColorBActive>, rt::return_kind::r3},
    {at::lb_80014014, lb_80014014, rt::return_kind::r3},
    {at::lb_800140F8, fade_command<cs::color_a, cs::color_a_step>, rt::return_kind::r3},
    {at::lb_80014234, colour_off<cs::kColorAActive>, rt::return_kind::r3},
    {at::lb_80014258, lb_80014258, rt::return_kind::r3},
    {at::lb_80014498, lb_80014498, rt::return_kind::none},
    {at::lb_800144C8, lb_800144C8, rt::return_kind::r3},
    {at::lb_80014534, lb_80014534, rt::return_kind::none},
    {at::lb_80014574, lb_80014574, rt::return_kind::none},
    {at::lb_800145C0, lb_800145C0, rt::return_kind::none},
    {at::lb_800145F4, lb_800145F4, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_lb_lb_013B
