// The fighter's two attack records (its current attack and the attack last
// recorded against it): their reset, their start from an attack word with a
// game-wide instance number, and their accessors and move-id tests.
#include "game/flag_bit.h"
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_ft_ft_0892 {
namespace {

namespace at {
constexpr u32 plAttack_80037B08 = 0x80037B08;
constexpr u32 pl_80037C60 = 0x80037C60;
constexpr u32 ft_800892D4 = 0x800892D4;
constexpr u32 ft_80089460 = 0x80089460;
constexpr u32 ft_800895E0 = 0x800895E0;
constexpr u32 ft_80089768 = 0x80089768;
constexpr u32 ft_80089824 = 0x80089824;
constexpr u32 ft_80089884 = 0x80089884;
constexpr u32 ft_80089890 = 0x80089890;
constexpr u32 ft_8008989C = 0x8008989C;
constexpr u32 ft_800898A8 = 0x800898A8;
constexpr u32 ft_800898B4 = 0x800898B4;
constexpr u32 ft_800898C0 = 0x800898C0;
constexpr u32 ft_80089914 = 0x80089914;
constexpr u32 ftQn_AppealS_CheckIfUsed = 0x800E5970;
constexpr u32 it_8026B6C8 = 0x8026B6C8;
}  // namespace at

// The attack record, kept twice in the fighter record.
namespace attack_record {
// The memory is big-endian, so the move id in the word's least significant byte lies at the
// highest address. Word 0x00240063 has 0x63, or 99, at +3.
constexpr u32 word = 0x00;  // its low byte (+0x03) is the move id
constexpr u32 tail = 0x04;  // damage, two words, an f32, a word, the flag field
// Lies past the flag field, which sits at 0x14 of the record, so a reset of the tail leaves the
// instance number as it was. Code that wants it cleared or renewed writes it separately.
constexpr u32 instance = 0x18;
}  // namespace attack_record
constexpr u32 kCurrentAttack = fighter::move_info;
constexpr u32 kCurrentMoveId = kCurrentAttack + 3;

// The record tail, by its own offsets.
constexpr u32 kTailFlags = 0x10;

// Flag n of the 16-bit field at `field`, counted from its most significant bit.
FlagBit record_flag(u32 field, u32 n) { return {field + n / 8, u8(0x80 >> (n % 8))}; }

// Takes the address of a tail, not of a record or a fighter. The attack word just below and the
// instance number beyond the flags stay as they are, so a caller can refresh the conditions of an
// attack without losing its identity.
void reset_tail(Cpu& cpu, u32 p) {
  rt::write32(cpu, p + 0x0, 0);
  rt::write32(cpu, p + 0x4, 0);
  store_f32(cpu, p + 0x8, 0.0);
  // The one field whose starting value is not zero, so filling the tail with zero bytes would not
  // give the same state.
  rt::write32(cpu, p + 0xC, 6);
  // Together the flag writes clear flags 0 to 12, while 13 to 15 keep their values. Flag 11, for
  // example, is mask 0x10 of the byte at +0x11.
  set_flag(cpu, p, record_flag(kTailFlags, 0), false);
  set_flag(cpu, p, record_flag(kTailFlags, 11), false);
  for (u32 n = 1; n <= 10; ++n) set_flag(cpu, p, record_flag(kTailFlags, n), false);
  set_flag(cpu, p, record_flag(kTailFlags, 12), false);
}

// The damage when the attack started and the flags of the fighter's state
// (the metal, worn-item, timed, special-state and size conditions).
void record_state(Cpu& cpu, u32 fp) {
  // Expects a tail that has just been reset, because the marks below set flags but do not clear
  // them. Without the reset, a condition of the previous attack would carry over into this one.
  const u32 tail = fp + kCurrentAttack + attack_record::tail;
  // The fraction is cut off toward zero, so 45.9 is recorded as 45. This replaces the zero that
  // the reset left in the first word.
  rt::write32(cpu, tail, u32(ppc::truncate_to_i32(f32_at(cpu, fp + fighter::percent))));
  const auto mark = [&](u32 n, bool condition) {
    if (condition) set_flag(cpu, tail, record_flag(kTailFlags, n), true);
  };
  mark(1, flag(cpu, fp, fighter::dmg_countdown_a_active));
  mark(2, rt::read32(cpu, fp + fighter::attached_item_a) != 0);
  mark(3, flag(cpu, fp, {0x221D, 0x02}));
  mark(4, flag(cpu, fp, {0x2226, 0x08}));
  mark(5, flag(cpu, fp, fighter::growth_mushroom_active));
  mark(6, flag(cpu, fp, fighter::shrink_mushroom_active));
}

// Stores the low 16 bits of the number in the current attack alone; the received attack keeps its
// own.
void new_instance(Cpu& cpu, u32 fp) {
  rt::write16(cpu, fp + kCurrentAttack + attack_record::instance, u16(call_from<kBody, at::plAttack_80037B08>(cpu)));
}

// Takes the fighter record itself in r3. Both records end with move id 0, so the next attack with
// a non-zero id differs from the stored one and ft_800895E0 draws a new number for it.
void ft_800892D4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 fp = cpu.regs.gpr[3];
  rt::write32(cpu, cpu.regs.gpr[1] + 12, 0);
  rt::guest_memmove(cpu, fp + fighter::received_attack, cpu.regs.gpr[1] + 12, 4);
  rt::write32(cpu, fp + kCurrentAttack, rt::read32(cpu, fp + fighter::received_attack));
  reset_tail(cpu, fp + kCurrentAttack + attack_record::tail);
  reset_tail(cpu, fp + fighter::received_attack + attack_record::tail);
  // The tail resets stop short of the instance numbers, so these two writes are needed to complete
  // the reset.
  rt::write16(cpu, fp + fighter::received_attack + attack_record::instance, 0);
  rt::write16(cpu, fp + kCurrentAttack + attack_record::instance, 0);
}

// Refreshes damage and condition flags while keeping the attack word and instance number. The
// reset has to come first, since record_state can only add flags.
void ft_80089460(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = cpu.regs.gpr[3];
  reset_tail(cpu, fp + kCurrentAttack + attack_record::tail);
  record_state(cpu, fp);
}

// The working attack word at r1+28 replaced by `word` through the slot at r1+slot.
void substitute(Cpu& cpu, u32 slot, u32 word) {
  // No frame is opened here, so r1 is still that of ft_800895E0 and both slots belong to its
  // frame.
  const u32 sp = cpu.regs.gpr[1];
  rt::write32(cpu, sp + slot, word);
  rt::guest_memmove(cpu, sp + 28, sp + slot, 4);
}

// Takes the fighter in r3 and the attack word in r4. The word is edited in a stack copy and
// reaches the record only after the tests, which still need the previous move id there.
void ft_800895E0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = cpu.regs.gpr[3];
  const u32 sp = cpu.regs.gpr[1];
  rt::write32(cpu, sp + 12, cpu.regs.gpr[4]);
  rt::guest_memmove(cpu, sp + 28, sp + 12, 4);
  const u32 id = sp + 31;
  // A repeated non-zero move id keeps the running instance number; id 0 or a changed id draws a
  // new one. The test sees the id before substitution: if 113 was stored as 99, a second start
  // with 113 compares 113 with 99 and gets a new number.
  if (rt::read8(cpu, id) == 0 || rt::read8(cpu, id) != rt::read8(cpu, fp + kCurrentMoveId)) new_instance(cpu, fp);
  // The replacement has move id 0x63, or 99, so the test for 98 below cannot match afterwards.
  if (rt::read32(cpu, fp + fighter::kind) == 17 && rt::read8(cpu, id) == 113) substitute(cpu, 24, 0x00240063);
  // The item pointer is tested before it is passed on. The replacement has move id 0x3D, or 61,
  // the upper end of the range that ft_80089914 accepts.
  if (rt::read8(cpu, id) == 98 && rt::read32(cpu, fp + fighter::held_item) != 0 &&
      call_from<kBody, at::it_8026B6C8>(cpu, {rt::read32(cpu, fp + fighter::held_item)}) != 0)
    substitute(cpu, 20, 0x0044003D);
  rt::write32(cpu, fp + kCurrentAttack, rt::read32(cpu, sp + 28));
  call_from<kBody, at::ft_80089768>(cpu, {fp + kCurrentAttack + attack_record::tail});
  record_state(cpu, fp);
}

// Expects a tail address, such as ft_800898A8 or ft_800898B4 returns, not a fighter or an entity.
void ft_80089768(Cpu& cpu) { reset_tail(cpu, cpu.regs.gpr[3]); }

// Restarts the current attack under the same word. Unlike ft_800895E0 it draws a new instance
// number even though the move id has not changed.
void ft_80089824(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 slot = cpu.regs.gpr[1] + 16;
  rt::guest_memmove(cpu, slot, fp + kCurrentAttack, 4);
  rt::write32(cpu, fp + kCurrentAttack, rt::read32(cpu, slot));
  call_from<kBody, at::ft_80089460>(cpu, {fp});
  new_instance(cpu, fp);
  call_from<kBody, at::pl_80037C60>(cpu, {gobj, 0});
}

// Hands out an address inside the fighter record, not a copy, so writes through it change the live
// attack.
void ft_80089884(Cpu& cpu) { cpu.regs.gpr[3] = gobj_user_data(cpu, cpu.regs.gpr[3]) + kCurrentAttack; }
void ft_80089890(Cpu& cpu) { cpu.regs.gpr[3] = gobj_user_data(cpu, cpu.regs.gpr[3]) + fighter::received_attack; }
void ft_8008989C(Cpu& cpu) {
  cpu.regs.gpr[3] = rt::read16(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + fighter::received_attack + attack_record::instance);
}
void ft_800898A8(Cpu& cpu) { cpu.regs.gpr[3] = gobj_user_data(cpu, cpu.regs.gpr[3]) + kCurrentAttack + attack_record::tail; }
void ft_800898B4(Cpu& cpu) { cpu.regs.gpr[3] = gobj_user_data(cpu, cpu.regs.gpr[3]) + fighter::received_attack + attack_record::tail; }

void ft_800898C0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // Id 99 belongs here because ft_800895E0 can store it in place of 113.
  for (const u32 id : {113u, 114u, 99u}) {
    if (rt::read8(cpu, fp + kCurrentMoveId) == id) {
      cpu.regs.gpr[3] = 1;
      return;
    }
  }
  // The callee's r3 is left in place and becomes this function's answer.
  call_from<kBody, at::ftQn_AppealS_CheckIfUsed>(cpu, {fp});
}

// Judges the move id passed in r4; the entity in r3 supplies the fighter's kind, and its current
// attack is not consulted.
void ft_80089914(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 id = cpu.regs.gpr[4];
  const auto kind = [&] { return rt::read32(cpu, fp + fighter::kind); };
  // One unsigned comparison covers ids 51 to 61. Id 50 wraps to 0xFFFFFFFF and fails, as does 62,
  // which gives 11.
  bool result = id - 51 <= 10;
  // Ids 54 to 56 by the same wrapping test. Kinds 1 and 22 are refused these three, and kind 16 is
  // refused 53.
  const bool sword_moves = id - 54 <= 2;
  if (result && sword_moves && kind() == 1) result = false;
  if (result && sword_moves && kind() == 22) result = false;
  if (result && kind() == 16 && id == 53) result = false;
  cpu.regs.gpr[3] = result ? 1 : 0;
}

constexpr game::Port kPorts[] = {
    {at::ft_800892D4, ft_800892D4, rt::return_kind::none}, {at::ft_80089460, ft_80089460, rt::return_kind::none},
    {at::ft_800895E0, ft_800895E0, rt::return_kind::none}, {at::ft_80089768, ft_80089768, rt::return_kind::none},
    {at::ft_80089824, ft_80089824, rt::return_kind::none}, {at::ft_80089884, ft_80089884, rt::return_kind::r3},
    {at::ft_80089890, ft_80089890, rt::return_kind::r3},   {at::ft_8008989C, ft_8008989C, rt::return_kind::r3_half},
    {at::ft_800898A8, ft_800898A8, rt::return_kind::r3},   {at::ft_800898B4, ft_800898B4, rt::return_kind::r3},
    {at::ft_800898C0, ft_800898C0, rt::return_kind::r3},   {at::ft_80089914, ft_80089914, rt::return_kind::r3},
};
// The build stops if the table loses its ascending order, so a new entry goes where its address
// puts it.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ft_0892
