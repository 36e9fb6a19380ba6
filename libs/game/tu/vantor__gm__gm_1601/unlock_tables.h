#pragma once
// The character and stage unlock tables and the unlocked masks of the save
// block: look-ups by key and the mask bits through the guest's 64-bit shift.
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__gm__gm_1601/addresses.h"

namespace korv::game::tu::u_vantor_gm_gm_1601 {

// The two unlock tables: 11 entries each, searched from the first.
struct UnlockTable {
  u32 base;
  u32 stride;
};
constexpr UnlockTable kCharacterUnlocks{at::lbl_803B78C8, 6};
constexpr UnlockTable kStageUnlocks{at::lbl_803B790C, 3};
constexpr u32 kUnlockEntries = 11;
// Character unlock entry fields.
constexpr u32 kUnlockIndex = 0x0;
constexpr u32 kUnlockSelKind = 0x1;
constexpr u32 kUnlockEvent = 0x2;
constexpr u32 kChallengerStKind = 0x4;  // u16
// Stage unlock entry fields.
constexpr u32 kStageUnlockIndex = 0x0;
constexpr u32 kStageId = 0x1;
constexpr u32 kStageEvent = 0x2;
constexpr u32 kNoUnlock = 11;
constexpr u32 kNoEvent = 66;
constexpr u32 kNoStageId = 111;
constexpr u32 kNoChallengerStKind = 0x148;
constexpr u32 kNoUnlockSelKind = 25;
// The first entry whose key byte equals `key` (compared as a whole word, so
// a key above 255 never matches), 0 when none does.
inline u32 find_entry(Cpu& cpu, UnlockTable table, u32 key_field, u32 key) {
  for (u32 i = 0; i < kUnlockEntries; ++i) {
    const u32 entry = table.base + table.stride * i;
    if (rt::read8(cpu, entry + key_field) == key) return entry;
  }
  return 0;
}
inline u32 field_or(Cpu& cpu, UnlockTable table, u32 key_field, u32 key, u32 result_field, u32 fallback) {
  const u32 entry = find_entry(cpu, table, key_field, key);
  return entry == 0 ? fallback : rt::read8(cpu, entry + result_field);
}
inline u32 unlock_index_of_selkind(Cpu& cpu, u32 selkind) {
  return field_or(cpu, kCharacterUnlocks, kUnlockSelKind, selkind, kUnlockIndex, kNoUnlock);
}
inline u32 unlock_index_of_ckind(Cpu& cpu, u32 ckind) {
  return unlock_index_of_selkind(cpu, rt::read8(cpu, at::ckind_to_selkind_map + (ckind & 0xFF)));
}
// The stage search compares the low byte of the stage id.
template <u32 Self>
inline u32 unlock_index_of_stkind(Cpu& cpu, u32 stkind) {
  const u32 id = call_from<Self, at::Stage_8022519C>(cpu, {stkind & 0xFFFF});
  return field_or(cpu, kStageUnlocks, kStageId, id & 0xFF, kStageUnlockIndex, kNoUnlock);
}
// The low word of the 64-bit value 1 << n.
template <u32 Self, u32 K = rt::kSoleSite>
inline u32 bit_of(Cpu& cpu, u32 n) {
  call_from<Self, at::__shl2i, K>(cpu, {0, 1, n});
  return cpu.regs.gpr[4];
}
template <u32 Self, u32 K = rt::kSoleSite>
inline u32 mask_has(Cpu& cpu, u32 mask, u32 n) {
  const u32 m = rt::read16(cpu, mask);
  return (bit_of<Self, K>(cpu, n) & m) != 0 ? 1 : 0;
}
template <u32 Self>
inline void mask_set(Cpu& cpu, u32 mask, u32 n) {
  const u32 m = rt::read16(cpu, mask);
  rt::write16(cpu, mask, u16(m | bit_of<Self>(cpu, n)));
}
template <u32 Self>
inline void mask_clear(Cpu& cpu, u32 mask, u32 n) {
  const u32 m = rt::read16(cpu, mask);
  rt::write16(cpu, mask, u16(m & ~bit_of<Self>(cpu, n)));
}
template <u32 Self, u32 K = rt::kSoleSite>
inline u32 characters_mask(Cpu& cpu) {
  return call_from<Self, at::gmMainLib_GetUnlockedCharactersBitmaskPtr, K>(cpu);
}
template <u32 Self>
inline u32 stages_mask(Cpu& cpu) {
  return call_from<Self, at::gmMainLib_8015EDA4>(cpu);
}
// The mask-wide steps, on the characters or the stages mask.
template <u32 Self, u32 (*Mask)(Cpu&)>
inline void all_unlocked(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 mask = Mask(cpu);
  for (u32 i = 0; i < kUnlockEntries; ++i) {
    if (mask_has<Self>(cpu, mask, i) == 0) {
      cpu.regs.gpr[3] = 0;
      return;
    }
  }
  cpu.regs.gpr[3] = 1;
}
template <u32 Self, u32 (*Mask)(Cpu&)>
inline void unlock_all(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 mask = Mask(cpu);
  for (u32 i = 0; i < kUnlockEntries; ++i) mask_set<Self>(cpu, mask, i);
}
template <u32 (*Mask)(Cpu&)>
inline void lock_all(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  rt::write16(cpu, Mask(cpu), 0);
}
// Whether one of the six characters is available: the guest code spells the
// test out once per character, so each has its own call sites.
template <u32 K>
inline bool ckind_available(Cpu& cpu, u32 ckind) {
  const u32 mask = characters_mask<at::fn_80164B48, K>(cpu);
  const u32 u = unlock_index_of_ckind(cpu, ckind);
  return u == kNoUnlock || mask_has<at::fn_80164B48, K>(cpu, mask, u) != 0;
}

}  // namespace korv::game::tu::u_vantor_gm_gm_1601
