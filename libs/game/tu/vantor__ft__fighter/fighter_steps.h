#pragma once
// Steps the fighter unit's functions share: the common tuning block, the
// signed-integer conversion, flag bits as 0 or 1, the joint setters the unit
// compiled inline (with its own assert texts) and the input-block reset that
// three of its functions run.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_common_data.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/inline_joint_steps.h"

namespace korv::game::tu::u_vantor_ft_fighter {

namespace texts {
constexpr u32 kFile = 0x804D3A00;
constexpr u32 kJoint = 0x804D3A08;
constexpr u32 kVector = 0x803B7488;
constexpr u32 kTranslation = 0x803C0550;
constexpr u32 kSourceFile = 0x803C057C;
constexpr u32 kZero = 0x804D3A10;
}  // namespace texts

constexpr JointHeaderTexts kJointTexts{texts::kFile, texts::kJoint, texts::kVector};

// ftCommonData, the address the global holds now.
inline u32 common_data(Cpu& cpu) { return rt::read32(cpu, ft_common_data::p_ftCommonData); }
inline f64 common_f32(Cpu& cpu, u32 field) { return f32_at(cpu, common_data(cpu) + field); }
inline u32 common_word(Cpu& cpu, u32 field) { return rt::read32(cpu, common_data(cpu) + field); }

// The guest's signed-integer to single conversion (exact as a double, then
// one rounding).
inline f64 int_to_single(u32 v) { return ppc::to_single(f64(i32(v))); }

inline u32 bit(Cpu& cpu, u32 record, FlagBit flag_bit) { return flag(cpu, record, flag_bit) ? 1 : 0; }

// The inline translation and scale setters on a joint, from the vector at
// `vector`; K names the setter's dirty marking among the function's calls.
template <u32 Caller, u32 K = 0>
inline void set_translation(Cpu& cpu, u32 joint, u32 vector) {
  set_joint_vector3<Caller, K>(cpu, kJointTexts, joint, tul_jobj::translate, vector, 916, 917, texts::kTranslation);
}
template <u32 Caller, u32 K = 0>
inline void set_scale(Cpu& cpu, u32 joint, u32 vector) {
  set_joint_vector3<Caller, K>(cpu, kJointTexts, joint, tul_jobj::scale, vector, 760, 761, texts::kVector);
}

// A fixed store into the fighter record: a byte, halfword or word, the bits
// of a single, or one flag bit (read, modified and written back).
enum class Width : u8 { byte, half, word, flag };
struct RecordStore {
  Width width;
  u32 offset;
  u32 value;
};
constexpr RecordStore flag_store(FlagBit b, bool value) { return {Width::flag, b.offset, b.mask | (value ? 0x100u : 0)}; }
constexpr RecordStore byte_store(u32 offset, u8 value) { return {Width::byte, offset, value}; }
constexpr RecordStore half_store(u32 offset, u16 value) { return {Width::half, offset, value}; }
constexpr RecordStore word_store(u32 offset, u32 value) { return {Width::word, offset, value}; }
constexpr u32 kZero = 0x00000000;     // 0.0
constexpr u32 kOne = 0x3F800000;      // 1.0
constexpr u32 kMinusOne = 0xBF800000;  // -1.0

template <size_t N>
inline void run_stores(Cpu& cpu, u32 fp, const RecordStore (&stores)[N]) {
  for (const RecordStore& s : stores) {
    switch (s.width) {
      case Width::byte: rt::write8(cpu, fp + s.offset, u8(s.value)); break;
      case Width::half: rt::write16(cpu, fp + s.offset, u16(s.value)); break;
      case Width::word: rt::write32(cpu, fp + s.offset, s.value); break;
      case Width::flag: set_flag(cpu, fp, FlagBit{s.offset, u8(s.value)}, (s.value & 0x100) != 0); break;
    }
  }
}

// The debug report of a position gone NaN (above debug level 2): cur_pos x,
// y and z stored one by one to the frame's words at +8, +0x10 and +0x18 and
// classified as stored, up to the first NaN; a NaN is reported with x and y
// and stops in the guest assert at `line`.
inline constexpr u32 kDbLevel = 0x804D4A08;
inline constexpr u32 kOSReport = 0x803456A8;
template <u32 Caller>
void check_position_for_nan(Cpu& cpu, u32 fp, u32 format, u32 line) {
  if (i32(rt::read32(cpu, kDbLevel)) <= 2) return;
  bool nan = false;
  for (u32 i = 0; i < 3 && !nan; ++i) {
    const u32 slot = cpu.regs.gpr[1] + 8 + 8 * i;
    store_f32(cpu, slot, f32_at(cpu, fp + fighter::cur_pos + 4 * i));
    const u32 w = rt::read32(cpu, slot);
    nan = (w & 0x7F800000) == 0x7F800000 && (w & 0x007FFFFF) != 0;
  }
  if (!nan) return;
  cpu.regs.fpr[1].ps0 = f32_at(cpu, fp + fighter::cur_pos);
  cpu.regs.fpr[2].ps0 = f32_at(cpu, fp + fighter::cur_pos + 4);
  cpu.regs.cr |= rt::cr_bit(6);
  call_from<Caller, kOSReport>(cpu, {format});
  call___assert(cpu, texts::kSourceFile, line, texts::kZero);
}

// The stores that clear the input block (sticks, trigger and buttons to 0,
// stick and trigger counters to 254, press counters to 255; the saved set
// kept), in the guest's order.
void reset_input_block(Cpu& cpu, u32 fp);

}  // namespace korv::game::tu::u_vantor_ft_fighter
