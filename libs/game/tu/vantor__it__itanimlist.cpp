// The item animation command lists: the interpreter that runs every command
// due at the current animation frame, the item commands (hit capsules,
// effects, sounds, command variables, rumble, colour animations) and the
// item's hooks into the colour-animation scripts.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/gobj_proc.h"
#include "game/records/hit_capsule.h"
#include "game/records/item.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_it_itanimlist {
namespace {

namespace at {
// Guest addresses, named like the functions defined further down: at::it_80278F2C is the address
// to call or register, while the bare it_80278F2C is the host function that stands at it.
constexpr u32 Command_Execute = 0x80005B64;
constexpr u32 lb_80014258 = 0x80014258;
constexpr u32 lb_80014498 = 0x80014498;
constexpr u32 lb_800144C8 = 0x800144C8;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 Item_8026AF0C = 0x8026AF0C;
constexpr u32 Item_8026AFA0 = 0x8026AFA0;
constexpr u32 Item_8026B034 = 0x8026B034;
constexpr u32 Item_8026B074 = 0x8026B074;
constexpr u32 it_8026FCF8 = 0x8026FCF8;
constexpr u32 it_8027129C = 0x8027129C;
constexpr u32 it_80272460 = 0x80272460;
constexpr u32 it_80272560 = 0x80272560;
constexpr u32 it_802725D4 = 0x802725D4;
constexpr u32 it_80273598 = 0x80273598;
constexpr u32 it_80273600 = 0x80273600;
constexpr u32 it_80273648 = 0x80273648;
constexpr u32 it_80275594 = 0x80275594;
constexpr u32 it_80278800 = 0x80278800;
constexpr u32 it_80278F2C = 0x80278F2C;
constexpr u32 it_802790C0 = 0x802790C0;
constexpr u32 it_80279544 = 0x80279544;
constexpr u32 it_802795EC = 0x802795EC;
constexpr u32 it_80279680 = 0x80279680;
constexpr u32 it_802796C4 = 0x802796C4;
constexpr u32 it_802796FC = 0x802796FC;
constexpr u32 it_80279720 = 0x80279720;
constexpr u32 it_80279744 = 0x80279744;
constexpr u32 it_80279768 = 0x80279768;
constexpr u32 it_8027978C = 0x8027978C;
constexpr u32 it_80279888 = 0x80279888;
constexpr u32 it_802798D4 = 0x802798D4;
constexpr u32 it_8027990C = 0x8027990C;
constexpr u32 it_80279958 = 0x80279958;
constexpr u32 it_802799A8 = 0x802799A8;
constexpr u32 it_802799E4 = 0x802799E4;
constexpr u32 it_80279AF0 = 0x80279AF0;
constexpr u32 it_80279B10 = 0x80279B10;
constexpr u32 fn_80279B30 = 0x80279B30;
constexpr u32 it_80279B64 = 0x80279B64;
constexpr u32 it_80279B88 = 0x80279B88;
constexpr u32 it_80279BBC = 0x80279BBC;
constexpr u32 it_80279BE0 = 0x80279BE0;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 __assert = 0x80388220;
// This address and the next hold data, not code. They are read through sda_address and do not
// serve as call targets.
constexpr u32 it_804D6D04 = 0x804D6D04;
constexpr u32 TUL_GObj_CurrentInvokedProc = 0x804D7838;
}  // namespace at

namespace it = item;
namespace hc = hit_capsule;

// Command-list state (and colour-animation state) fields the unit uses.
constexpr u32 kCursor = 0x08;
// The interpreter hands handlers ip + kCommandTimer as their state, and they advance the word at
// state + 0x08. The loop reads its cursor at ip + kCommandCursor, so the two must name the same
// word or the loop would not see a handler's progress.
constexpr u32 kCommandTimer = it::anim_cmd_timer;
constexpr u32 kCommandFrame = it::anim_cmd_frame;
constexpr u32 kCommandCursor = it::anim_cmds;
// The interpreter zeroes this whole word on each run, so a flag set by a command lasts only until
// the item's next run.
constexpr u32 kFrameFlags = it::xDBC;

// The item handlers of opcodes 10 and up, by opcode from the table's base less
// ten entries; the colour scripts' handlers of opcodes 21 and up likewise.
constexpr u32 kHandlersByOpcode = 0x803F2280;
// Passed through sda_address before use, whereas kHandlersByOpcode is used as an absolute address.
// Both are indexed by the full opcode, with nothing subtracted.
constexpr u32 kScriptHandlersByOpcode = 0x804D5174;

// The largest finite single, used as a marker in the command timer: a timer holding it is not
// counted down but waits for the animation frame to fall below the animation rate.
constexpr u32 kLargestSingle = 0x7F7FFFFF;
// Slightly less than 1/256, so 256 units come to 0.999936 and not 1. Putting an exact 1/256 here
// would change the stored sizes and offsets.
constexpr u32 kCommandUnit = 0x3B7FFBCE;  // 0.003906, the fixed-point step of the operands
constexpr u32 kOne = 0x3F800000;
constexpr u8 kLateProcessPriority = 12;

// The joint-table assertion of the capsule command.
constexpr u32 kNoJointTableReport = 0x803F22E8;
constexpr u32 kSourceFile = 0x803F2300;
constexpr u32 kJointTableCondition = 0x804D51C0;
constexpr u32 kJointTableLine = 139;

constexpr FlagBit kCapsulesOn = it::state_change_capsules;

// Widens a single's bit pattern to the double that a floating-point register holds.
f64 single(u32 bits) { return ppc::single_to_double(bits); }
u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }

// Bits a .. a + count - 1 of a command word, bit 0 its most significant.
constexpr u32 bits(u32 word, u32 a, u32 count) { return (word >> (32 - a - count)) & ((1u << count) - 1); }
// Moves the field to the top of the word, then shifts it back arithmetically to copy its sign bit
// down. For example signed_bits(0x0000FF00, 16, 16) takes 0xFF00, shifts it to 0xFF000000 and
// returns -256. The count must lie between 1 and 31, because bits() shifts 1u by it.
constexpr i32 signed_bits(u32 word, u32 a, u32 count) {
  return i32(bits(word, a, count) << (32 - count)) >> (32 - count);
}
constexpr bool bit(u32 word, u32 a) { return bits(word, a, 1) != 0; }

// The cursor of a command state, read afresh at each use as the commands do.
struct Cursor {
  // Only the state's address is kept here; the cursor itself stays in guest memory. A Cursor built
  // from r4 therefore goes on working after a call has overwritten that register.
  Cpu& cpu;
  u32 state;
  u32 at() const { return rt::read32(cpu, state + kCursor); }
  u32 word() const { return rt::read32(cpu, at()); }
  // Writes the advanced address back to the state, which is how the interpreter finds the next
  // command. A handler that left it out would be run again on the same word.
  void next() const { rt::write32(cpu, state + kCursor, at() + 4); }
};

// The capsule's damage from the item's two factors, converted and stored.
template <u32 Self>
void store_damage(Cpu& cpu, u32 ip, u32 h, u32 damage, u32 gobj) {
  // The command's damage is multiplied by xC40 first and by xC3C second, with rounding to single
  // after each step, so regrouping could change the last bit. Damage 10 with factors 1.0 and 1.5
  // gives 15.
  const f64 scaled = ppc::fmuls(f32_at(cpu, ip + it::xC3C), ppc::fmuls(f64(damage), f32_at(cpu, ip + it::xC40)));
  // The conversion takes its operand from f1, so the register has to be set before the call.
  set_fpr(cpu.regs, 1, scaled);
  const u32 converted = call_from<Self, at::__cvt_fp2unsigned>(cpu);
  // it_80272460 writes both the integer and the float damage of the capsule, and may rescale them
  // by the size of an owning fighter. The value passed here is therefore not necessarily the one
  // that ends up stored.
  call_from<Self, at::it_80272460>(cpu, {h, converted, gobj});
}

// The size in command units stored, copied to the item's last size, and
// scaled by the reciprocal of the item's factor.
template <u32 Self>
void store_size(Cpu& cpu, u32 gobj, u32 ip, u32 index, u32 h, u32 units) {
  // 512 units give a radius of 1.999872. The units arrive unsigned, so a size cannot be negative.
  store_f32(cpu, h + hc::radius, ppc::fmuls(single(kCommandUnit), f64(units)));
  store_f32(cpu, ip + it::x03C, f32_at(cpu, h + hc::radius));
  // The factor goes to the callee in f1 beside the two integer arguments: an item scale of 2 sends
  // 0.5.
  set_fpr(cpu.regs, 1, ppc::fdivs(single(kOne), f32_at(cpu, ip + it::scale)));
  call_from<Self, at::it_80275594>(cpu, {gobj, index});
}

void store_units(Cpu& cpu, u32 addr, i32 units) { store_f32(cpu, addr, ppc::fmuls(single(kCommandUnit), f64(units))); }

// The index is not checked against the number of hitboxes, so the command data must name an
// existing one.
u32 capsule(u32 ip, u32 i) { return ip + it::hitboxes + i * it::kHitboxSize; }

// ---- Effects ----

void it_80278F2C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 gobj = cpu.regs.gpr[3];
  const Cursor c{cpu, cpu.regs.gpr[4]};
  // Read after the frame is opened, so that offsets 20 to 43, where the two vectors are built,
  // fall inside this function's own frame.
  const u32 sp = cpu.regs.gpr[1];
  // The low ten bits of the first halfword; the six bits above them are the opcode.
  const u32 joint = rt::read16(cpu, c.at()) & 0x3FF;
  c.next();
  const u32 value = rt::read16(cpu, c.at() + 2);
  const u32 id = rt::read16(cpu, c.at());
  c.next();
  // Three words hold six signed halfwords. In reading order they fill x, y, z of the vector at sp
  // + 32 and then x, y, z of the one at sp + 20, so the middle word is split between the two
  // vectors.
  const u32 slots[] = {32, 36, 40, 20, 24, 28};
  for (u32 k = 0; k < 6; k += 2) {
    store_units(cpu, sp + slots[k], i16(rt::read16(cpu, c.at())));
    store_units(cpu, sp + slots[k + 1], i16(rt::read16(cpu, c.at() + 2)));
    c.next();
  }
  // The low half of the second word travels as an unsigned whole number in f1, without the
  // fixed-point step. By now the cursor has passed all five words of the command.
  set_fpr(cpu.regs, 1, ppc::to_single(f64(value)));
  call_from<kBody, at::it_80278800>(cpu, {gobj, id, joint, sp + 32, sp + 20, 0});
}

// ---- Hit capsules ----

void it_802790C0(Cpu& cpu) {
  constexpr u32 self = kBody;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 gobj = cpu.regs.gpr[3];
  const Cursor c{cpu, cpu.regs.gpr[4]};
  const u32 ip = item_of(cpu, gobj);
  // Below the opcode the first word packs index (3 bits), id (3), joint number (7) and damage
  // (13). With the opcode bits left zero, 0x00A0A00A means capsule 1, id 2, joint 5, damage 10.
  // The whole command takes six words.
  const u32 w0 = c.word();
  const u32 index = bits(w0, 6, 3);
  const u32 id = bits(w0, 9, 3);
  const u32 h = capsule(ip, index);
  // A capsule that is already active under the same id keeps its state, so repeating the command
  // only updates its values. Otherwise it restarts in state 1, which makes the next step place it
  // afresh without using an old position.
  if (!(rt::read32(cpu, h + hc::state) != 0 && rt::read32(cpu, h + hc::x04) == id)) {
    rt::write32(cpu, h + hc::x04, id);
    rt::write32(cpu, h + hc::state, 1);
    set_flag(cpu, ip, kCapsulesOn, true);
    set_flag(cpu, ip, it::hitbox_started, false);
    call_from<self, at::it_8026FCF8>(cpu, {ip, h});
  }
  // Number 0 stands for the object's own root and is not looked up, so the joint table is needed
  // only for numbers from 1 up.
  const u32 joint_number = bits(c.word(), 12, 7);
  u32 joint;
  if (joint_number != 0) {
    if (rt::read32(cpu, ip + it::joint_table) == 0) {
      // OSReport takes variable arguments, and the PowerPC calling convention uses a condition bit
      // to tell such a function whether float registers carry any.
      clear_float_args_flag(cpu);
      call_from<self, at::OSReport>(cpu, {kNoJointTableReport});
      call_from<self, at::__assert>(cpu, {kSourceFile, kJointTableLine, kJointTableCondition});
    }
    joint = rt::read32(cpu, rt::read32(cpu, ip + it::joint_table) + 4 * joint_number);
  } else {
    joint = gobj_object(cpu, gobj);
  }
  rt::write32(cpu, h + hc::jobj, joint);
  store_damage<self>(cpu, ip, h, bits(c.word(), 19, 13), gobj);
  c.next();

  // The size is the unsigned upper half of the second word. The lower half is the signed x offset,
  // and the third word holds signed y and z.
  store_size<self>(cpu, gobj, ip, index, h, bits(c.word(), 0, 16));
  store_units(cpu, h + hc::offset, signed_bits(c.word(), 16, 16));
  c.next();
  store_units(cpu, h + hc::offset + 4, signed_bits(c.word(), 0, 16));
  store_units(cpu, h + hc::offset + 8, signed_bits(c.word(), 16, 16));
  c.next();

  const u32 w3 = c.word();
  // Three nine-bit fields; the last five bits of this word are not read.
  rt::write32(cpu, h + 0x20, bits(w3, 0, 9));
  rt::write32(cpu, h + 0x24, bits(w3, 9, 9));
  rt::write32(cpu, h + 0x28, bits(w3, 18, 9));
  set_flag(cpu, h, FlagBit{0x43, 0x40}, false);
  c.next();

  const u32 w4 = c.word();
  // This word is used to its last bit: fields of 9 and 5 bits, a flag, a signed 8-bit field,
  // fields of 3 and 4 bits, and two flags. The signed one reads 0xF6 as -10.
  rt::write32(cpu, h + 0x2C, bits(w4, 0, 9));
  rt::write32(cpu, h + 0x30, bits(w4, 9, 5));
  set_flag(cpu, h, FlagBit{0x40, 0x80}, bit(w4, 14));
  set_flag(cpu, h, FlagBit{0x40, 0x40}, false);
  rt::write32(cpu, h + 0x34, u32(signed_bits(w4, 15, 8)));
  rt::write32(cpu, h + 0x38, bits(w4, 23, 3));
  rt::write32(cpu, h + 0x3C, bits(w4, 26, 4));
  // The last two flags are stored crosswise: bit 31 goes to mask 0x20 and bit 30 to the lower mask
  // 0x10.
  set_flag(cpu, h, FlagBit{0x40, 0x20}, bit(w4, 31));
  set_flag(cpu, h, FlagBit{0x40, 0x10}, bit(w4, 30));
  c.next();

  const u32 w5 = c.word();
  const u16 half = rt::read16(cpu, h + 0x40);
  // The eight-bit field straddles two bytes: the low nibble of 0x40 and the high nibble of 0x41.
  // The mask keeps the four flags just set at the top of 0x40. With field 0xAB, a halfword 0x9005
  // becomes 0x9AB5.
  rt::write16(cpu, h + 0x40, u16((half & ~0x0FF0u) | (bits(w5, 0, 8) << 4)));
  // From here successive command bits go to successively lower flag masks, running from 0x41 on
  // into 0x42, 0x43 and 0x138. Bits 22 to 31 of the word are not read.
  for (u32 k = 0; k < 4; ++k) set_flag(cpu, h, FlagBit{0x41, u8(0x08 >> k)}, bit(w5, 8 + k));
  for (u32 k = 0; k < 4; ++k) set_flag(cpu, h, FlagBit{0x42, u8(0x80 >> k)}, bit(w5, 12 + k));
  // Reads the command again through the cursor at each use, so the cursor may move on only after
  // the last of these flags is stored.
  const auto third_byte_bit = [&](u32 k) { return (rt::read8(cpu, c.at() + 2) & (0x80 >> k)) != 0; };
  for (u32 k = 0; k < 4; ++k) set_flag(cpu, h, FlagBit{0x42, u8(0x08 >> k)}, third_byte_bit(k));
  set_flag(cpu, h, FlagBit{0x43, 0x80}, third_byte_bit(4));
  set_flag(cpu, h, FlagBit{0x138, 0x80}, third_byte_bit(5));
  c.next();

  set_flag(cpu, h, FlagBit{0x43, 0x20}, false);
  // When the running process has priority 12 or above, the capsule is stepped here at once:
  // it_8027129C places a new one and moves it from state 1 to 2. With no process, or an earlier
  // one, it stays as it is for a later step.
  const u32 proc = rt::read32(cpu, sda_address(cpu, at::TUL_GObj_CurrentInvokedProc));
  if (proc != 0 && rt::read8(cpu, proc + tul_gobj_proc::s_link) >= kLateProcessPriority)
    call_from<self, at::it_8027129C>(cpu, {gobj, index});
}

void it_80279544(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const Cursor c{cpu, cpu.regs.gpr[4]};
  const u32 ip = item_of(cpu, gobj);
  const u32 index = bits(c.word(), 6, 3);
  // The same thirteen bits that hold the damage in the capsule command, read here as the low part
  // of the second halfword. Only the damage changes; state, joint and size stay.
  const u32 damage = rt::read16(cpu, c.at() + 2) & 0x1FFF;
  store_damage<kBody>(cpu, ip, capsule(ip, index), damage, gobj);
  c.next();
}

void it_802795EC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const Cursor c{cpu, cpu.regs.gpr[4]};
  const u32 index = bits(c.word(), 6, 3);
  const u32 ip = item_of(cpu, gobj);
  // The size has 23 bits here against 16 in the capsule command, but uses the same unit and the
  // same path through store_size.
  store_size<kBody>(cpu, gobj, ip, index, capsule(ip, index), bits(c.word(), 9, 23));
  c.next();
}

void it_80279680(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const Cursor c{cpu, cpu.regs.gpr[4]};
  // The operand is whatever lies below the opcode, 26 bits unsigned, and r3 is still the object
  // the interpreter passed in.
  call_from<kBody, at::it_80272560>(cpu, {cpu.regs.gpr[3], bits(c.word(), 6, 26)});
  c.next();
}

void it_802796C4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const Cursor c{cpu, cpu.regs.gpr[4]};
  call_from<kBody, at::it_802725D4>(cpu, {cpu.regs.gpr[3]});
  c.next();
}

// ---- Variables, flags, sounds and rumble ----

template <u32 Field>
void command_variable(Cpu& cpu) {
  // The port table instantiates this for three separate item fields. Values are unsigned and reach
  // at most 0x3FFFFFF. It opens no guest frame, as it calls no guest function.
  const Cursor c{cpu, cpu.regs.gpr[4]};
  rt::write32(cpu, item_of(cpu, cpu.regs.gpr[3]) + Field, bits(c.word(), 6, 26));
  c.next();
}

void it_80279768(Cpu& cpu) {
  const Cursor c{cpu, cpu.regs.gpr[4]};
  // Marks the current run only, since the interpreter clears the word before it executes commands
  // again.
  set_flag(cpu, item_of(cpu, cpu.regs.gpr[3]), FlagBit{kFrameFlags, 0x80}, true);
  c.next();
}

void it_8027978C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const Cursor c{cpu, cpu.regs.gpr[4]};
  const u32 ip = item_of(cpu, cpu.regs.gpr[3]);
  // Kinds 0 to 2 carry a sound word and a word of two byte operands. Kinds 10 and 11 use no
  // operands but still take three words, hence the extra step in their branch.
  const u32 kind = bits(c.word(), 6, 8);
  c.next();
  if (kind <= 2) {
    const u32 sound = c.word();
    c.next();
    // The two operands are the last two bytes of the third word; its upper half is not read.
    const u32 first = rt::read8(cpu, c.at() + 2);
    const u32 second = rt::read8(cpu, c.at() + 3);
    if (kind == 2)
      call_from<kBody, at::Item_8026AFA0>(cpu, {ip, sound, first, second});
    else if (kind == 1)
      call_from<kBody, at::Item_8026AF0C>(cpu, {ip, sound, first, second});
    else
      call_from<kBody, at::Item_8026AE84>(cpu, {ip, sound, first, second});
  } else if (kind == 10 || kind == 11) {
    c.next();
    if (kind == 10)
      call_from<kBody, at::Item_8026B034>(cpu, {ip});
    else
      call_from<kBody, at::Item_8026B074>(cpu, {ip});
  }
  c.next();
}

template <u32 Target>
void rumble_command(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const Cursor c{cpu, cpu.regs.gpr[4]};
  // Two unsigned 13-bit operands fill the word below the opcode. For example 0x0000A003 passes 5
  // and 3.
  const u32 w = c.word();
  call_from<kBody, Target>(cpu, {cpu.regs.gpr[3], bits(w, 6, 13), bits(w, 19, 13)});
  c.next();
}

void it_802798D4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const Cursor c{cpu, cpu.regs.gpr[4]};
  call_from<kBody, at::it_80273600>(cpu, {cpu.regs.gpr[3]});
  c.next();
}

void it_80279958(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const Cursor c{cpu, cpu.regs.gpr[4]};
  const u32 ip = item_of(cpu, cpu.regs.gpr[3]);
  const u32 w = c.word();
  // Eight bits and then eighteen: 0x00140007 passes 5 and 7. The callee expects the item itself in
  // r3, not its object, because it adds the colour-animation offset to it.
  call_from<kBody, at::it_80279B88>(cpu, {ip, bits(w, 6, 8), bits(w, 14, 18)});
  c.next();
}

void it_802799A8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const Cursor c{cpu, cpu.regs.gpr[4]};
  // This address is registered to the same host function as at::it_80279B64, which also takes the
  // item and not its object.
  call_from<kBody, at::it_80279BBC>(cpu, {item_of(cpu, cpu.regs.gpr[3])});
  c.next();
}

// ---- The interpreter ----

void it_802799E4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  const u32 state = ip + kCommandTimer;
  // The frame is copied once per run, so all commands executed in this run compare against the
  // same value.
  store_f32(cpu, ip + kCommandFrame, f32_at(cpu, ip + it::anim_frame));
  // Cleared before the test for a list, so an item without commands loses its old flags too.
  rt::write32(cpu, ip + kFrameFlags, 0);
  if (rt::read32(cpu, ip + kCommandCursor) == 0) return;
  const f64 largest = single(kLargestSingle);
  const f64 timer = f32_at(cpu, ip + kCommandTimer);
  // An ordinary timer drops by the animation rate once per run. Starting from 3 at rate 1 it reads
  // 2, 1 and then 0, and the third run executes the next command.
  if (!fcmp_equal(r, timer, largest))
    store_f32(cpu, ip + kCommandTimer, ppc::fsubs(timer, f32_at(cpu, ip + it::anim_rate)));
  // Several commands can run in one frame. The loop ends when the cursor becomes null, when a
  // command leaves the timer above zero, or when the timer holds the marker and the frame has not
  // yet come round.
  for (;;) {
    if (rt::read32(cpu, ip + kCommandCursor) == 0) return;
    const f64 t = f32_at(cpu, ip + kCommandTimer);
    if (!fcmp_equal(r, t, largest)) {
      if (fcmp_greater(r, t, 0.0)) return;
    } else {
      const f64 frame_now = f32_at(cpu, ip + kCommandFrame);
      // A frame below the rate means the animation has just started or wrapped. At rate 1 a frame
      // of 0.5 passes and sets the timer to -0.5, which carries over the time already elapsed; a
      // frame of 7 goes on waiting.
      if (fcmp_greater_or_equal(r, frame_now, f32_at(cpu, ip + it::anim_rate))) return;
      store_f32(cpu, ip + kCommandTimer, ppc::fneg(frame_now));
    }
    // The opcode is the top six bits of the command's first byte, so 0x2C gives 11.
    const u32 opcode = u32(rt::read8(cpu, rt::read32(cpu, ip + kCommandCursor))) >> 2;
    // A nonzero result means the shared executor dealt with the command. On zero the item's own
    // handler runs, and it must move the cursor itself, because the loop does not.
    if (call_from<kBody, at::Command_Execute>(cpu, {state, opcode}) == 0) {
      set_args(cpu, {gobj, state});
      call_pointer_from<kBody>(cpu, rt::read32(cpu, kHandlersByOpcode + 4 * opcode));
    }
  }
}

// ---- Colour animations ----

template <u32 Command>
void script_command(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Lets a colour script reuse an item command. That works because the two commands wrapped this
  // way use nothing of the state in r4 except its cursor.
  call_from<kBody, Command>(cpu, {cpu.regs.gpr[3], cpu.regs.gpr[4]});
}

void fn_80279B30(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The opcode comes in r5. The registers r3 and r4 are left as they came, so the handler receives
  // the caller's object and state.
  const u32 handler = rt::read32(cpu, sda_address(cpu, kScriptHandlersByOpcode) + 4 * cpu.regs.gpr[5]);
  call_pointer_from<kBody>(cpu, handler);
}

void it_80279B64(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::lb_80014498>(cpu, {cpu.regs.gpr[3] + it::color_anim});
}

// Register-level: the guest's own prologue, its one call and its epilogue.
void it_80279B88(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  r.gpr[0] = r.lr;
  // The arguments shift up by one to make room for the word loaded into r4. The order matters: r5
  // must reach r6 before r4 overwrites r5, and r4 must be copied before the load replaces it.
  r.gpr[6] = r.gpr[5];
  rt::write32(cpu, r.gpr[1] + 4, r.gpr[0]);
  r.gpr[0] = r.gpr[4];
  r.gpr[5] = r.gpr[4];
  open_frame(cpu, 8);
  r.gpr[3] += it::color_anim;
  r.gpr[4] = rt::read32(cpu, sda_address(cpu, at::it_804D6D04));
  // The second value is the return address, the instruction after the guest's call at offset 0x24.
  rt::call_guest(cpu, at::lb_800144C8, at::it_80279B88 + 0x24);
  // The link register was saved at r1 + 4 before the 8-byte frame was opened, so it is now found
  // at 8 + 4 = 12.
  r.gpr[0] = rt::read32(cpu, r.gpr[1] + 12);
  r.gpr[1] += 8;
  r.lr = r.gpr[0];
  leave_block_port(cpu, entry_lr);
}

void it_80279BE0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 colour = item_of(cpu, gobj) + it::color_anim;
  // A nonzero result makes the loop run lb_80014498 on the colour state and try again; zero ends
  // it. The script commands are dispatched through fn_80279B30, passed as a guest address.
  while (call_from<kBody, at::lb_80014258>(cpu, {gobj, colour, at::fn_80279B30}) != 0)
    call_from<kBody, at::lb_80014498>(cpu, {colour});
}

namespace rk = rt::return_kind;

// Binds each guest address to its host function. Templates cover commands that differ only in a
// field or a callee, and one function may serve two addresses.
constexpr Port kPorts[] = {
    {at::it_80278F2C, it_80278F2C, rk::none},
    {at::it_802790C0, it_802790C0, rk::none},
    {at::it_80279544, it_80279544, rk::none},
    {at::it_802795EC, it_802795EC, rk::none},
    {at::it_80279680, it_80279680, rk::none},
    {at::it_802796C4, it_802796C4, rk::none},
    {at::it_802796FC, command_variable<it::xDAC>, rk::none},
    {at::it_80279720, command_variable<it::xDB0>, rk::none},
    {at::it_80279744, command_variable<it::xDB4>, rk::none},
    {at::it_80279768, it_80279768, rk::none},
    {at::it_8027978C, it_8027978C, rk::none},
    {at::it_80279888, rumble_command<at::it_80273598>, rk::none},
    {at::it_802798D4, it_802798D4, rk::none},
    {at::it_8027990C, rumble_command<at::it_80273648>, rk::none},
    {at::it_80279958, it_80279958, rk::none},
    {at::it_802799A8, it_802799A8, rk::none},
    {at::it_802799E4, it_802799E4, rk::none},
    {at::it_80279AF0, script_command<at::it_80278F2C>, rk::none},
    {at::it_80279B10, script_command<at::it_8027978C>, rk::none},
    {at::fn_80279B30, fn_80279B30, rk::none},
    {at::it_80279B64, it_80279B64, rk::none},
    {at::it_80279B88, it_80279B88, rk::none},
    {at::it_80279BBC, it_80279B64, rk::none},
    {at::it_80279BE0, it_80279BE0, rk::none},
};
// Rows must stay in ascending address order; a new entry put in the wrong place stops the build.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_itanimlist
