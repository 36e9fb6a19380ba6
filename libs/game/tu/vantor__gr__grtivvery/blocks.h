#pragma once
// What the block functions of the tivvery stage share: the address of a
// cell's block record, its state and flag bits, the stage's parameter block
// and the joint header's texts as this unit compiled them.
#include "game/guest_data.h"
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/tu/vantor__gr__grtivvery/addresses.h"
#include "game/tu/vantor__gr__grtivvery/fields.h"

namespace korv::game::tu::u_vantor_gr_grtivvery {

constexpr JointHeaderTexts kJointTexts{at::lbl_804D4908, at::lbl_804D4910, at::lbl_803E7648};

inline u32 ground_of(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + tul_gobj::user_data); }
inline u32 params(Cpu& cpu) { return rt::read32(cpu, at::yakumono_param); }
inline u32 param_word(Cpu& cpu, u32 field) { return rt::read32(cpu, params(cpu) + field); }
inline f64 param_f32(Cpu& cpu, u32 field) { return f32_at(cpu, params(cpu) + field); }

// The stage factor (world units per stage-joint unit) from the K-th site.
template <u32 K>
inline f64 stage_factor(Cpu& cpu) {
  call_from<kBody, at::Ground_801C0498, K>(cpu);
  return cpu.regs.fpr[1].ps0;
}

// The block record of (row, col): the array pointer read afresh each time.
inline u32 tivvery_block_address(Cpu& cpu, u32 ground, u32 row, u32 col) {
  return rt::read32(cpu, ground + block_system::blocks) + row * block_system::kBlockRow + col * tivvery_block::kSize;
}
// The home position of (row, col), the array pointer read afresh.
inline u32 tivvery_home_address(Cpu& cpu, u32 ground, u32 row, u32 col) {
  return rt::read32(cpu, ground + block_system::homes) + row * block_system::kHomeRow +
         col * block_system::kHomeColumn;
}

// Entry `slot` of a guest table of s16 (the slots' joint ids), sign-extended.
inline u32 slot_table_entry(Cpu& cpu, u32 table, u32 slot) {
  return u32(i32(i16(rt::read16(cpu, table + 2 * slot))));
}

inline u32 block_state(Cpu& cpu, u32 block) {
  return read_byte_bits(cpu, block + tivvery_block::bits, tivvery_block::kStateMask);
}
inline void set_block_state(Cpu& cpu, u32 block, u32 state) {
  write_byte_bits(cpu, block + tivvery_block::bits, tivvery_block::kStateMask, state);
}
inline u32 block_slot(Cpu& cpu, u32 block) {
  return u32(rt::read16(cpu, block + tivvery_block::bits) & tivvery_block::kSlotMask) >> 7;
}
inline void set_block_slot(Cpu& cpu, u32 block, u32 slot) {
  const u16 bits = rt::read16(cpu, block + tivvery_block::bits);
  rt::write16(cpu, block + tivvery_block::bits,
              u16((bits & ~tivvery_block::kSlotMask) | ((slot << 7) & tivvery_block::kSlotMask)));
}
inline bool block_flag(Cpu& cpu, u32 block, u8 flag) {
  return (rt::read8(cpu, block + tivvery_block::flags) & flag) != 0;
}
inline void set_block_flag(Cpu& cpu, u32 block, u8 flag, bool on) {
  write_byte_bits(cpu, block + tivvery_block::flags, flag, on ? 1 : 0);
}

}  // namespace korv::game::tu::u_vantor_gr_grtivvery
