#pragma once
// The joint of one of a fighter's common parts as the fighter units find it:
// the bone index from ftParts_GetBoneIndex (fp, part), then the first word
// of that entry of the parts table (its address read afresh). No null check.
#include "game/records/fighter.h"
#include "game/shared/guest_calls.h"

namespace korv::game {

namespace part_joint_calls {
inline constexpr u32 ftParts_GetBoneIndex = 0x8007500C;
}  // namespace part_joint_calls

template <u32 Caller, u32 K = rt::kSoleSite>
inline u32 ft_part_joint(rt::Cpu& cpu, u32 fp, u32 part) {
  const u32 bone = call_from<Caller, part_joint_calls::ftParts_GetBoneIndex, K>(cpu, {fp, part});
  return rt::read32(cpu, rt::read32(cpu, fp + fighter::parts) + 16 * bone);
}

// The joint of body part `part` by its own index in the parts table (the
// entry read directly, no bone-index look-up), as the kind units place
// their effects and items.
inline u32 ft_part_entry_joint(rt::Cpu& cpu, u32 fp, u32 part) {
  return rt::read32(cpu, rt::read32(cpu, fp + fighter::parts) + 16 * part);
}

}  // namespace korv::game
