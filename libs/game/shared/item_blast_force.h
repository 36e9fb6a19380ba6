#pragma once
// The joint-dynamics blast that an item starts where it explodes or ends its
// ride: its position copied into the caller's frame, then the engine's blast
// force there with its lifetime and its three values.
#include "game/guest_data.h"
#include "game/records/item.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/word_copy.h"

namespace korv::game::item_blast {

namespace at {
constexpr u32 lb_800119DC = 0x800119DC;
}  // namespace at

inline constexpr u32 kFrames = 120;
inline constexpr u32 kFirstBits = 0x3F800000;   // 1.0
inline constexpr u32 kSecondBits = 0x3CA3D70A;  // 0.02
inline constexpr u32 kThirdBits = 0x3F860A92;   // 1.0471976, a sixth of a turn

// `local`: the caller's 12-byte slot in its own frame.
inline void start_at_item(rt::Cpu& cpu, u32 ip, u32 local) {
  copy_words(cpu, local, ip + item::pos, 12);
  set_fpr(cpu.regs, 1, ppc::single_to_double(kFirstBits));
  set_fpr(cpu.regs, 2, ppc::single_to_double(kSecondBits));
  set_fpr(cpu.regs, 3, ppc::single_to_double(kThirdBits));
  call_from<kBody, at::lb_800119DC>(cpu, {local, kFrames});
}

}  // namespace korv::game::item_blast
