// Kind conversions between the character, selection, unlock and stage
// number spaces, and the character and stage unlock masks.
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__gm__gm_1601/addresses.h"
#include "game/tu/vantor__gm__gm_1601/ports.h"
#include "game/tu/vantor__gm__gm_1601/register_values.h"
#include "game/tu/vantor__gm__gm_1601/unlock_tables.h"

namespace korv::game::tu::u_vantor_gm_gm_1601 {

// Most functions here search one of the two 11-entry tables with the key in r3, then return
// another field of the entry found or use its unlock index as a bit number in a 16-bit mask of the
// save block. A kind that no entry names yields kNoUnlock, which the tests answer with 1 and the
// changes treat as nothing to do. Unlocking one kind also hands the entry's event to
// gmMainLib_8015D818, while the mask-wide functions touch the mask alone.
void gm_SelKindToUnlockIndex(Cpu& cpu) { set_byte_result(cpu, unlock_index_of_selkind(cpu, cpu.regs.gpr[3])); }
void gm_CKindToUnlockIndex(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The conversion goes through the guest function here, whereas unlock_index_of_ckind reads the
  // same map directly. The cut to a byte matters because find_entry compares whole words.
  const u32 selkind = call_from<at::gm_CKindToUnlockIndex, at::gm_CKindToSelKind>(cpu, {cpu.regs.gpr[3] & 0xFF});
  set_byte_result(cpu, unlock_index_of_selkind(cpu, selkind & 0xFF));
}
void gm_GetCKindByUnlockIndex(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 selkind =
      field_or(cpu, kCharacterUnlocks, kUnlockIndex, cpu.regs.gpr[3], kUnlockSelKind, kNoUnlockSelKind);
  // A miss is converted too: the caller then gets what the map holds for selection kind 25, not 25
  // itself.
  set_byte_result(cpu, call_from<at::gm_GetCKindByUnlockIndex, at::gm_SelKindToCKind>(cpu, {selkind}));
}
void fn_80160710(Cpu& cpu) {
  set_byte_result(cpu, field_or(cpu, kCharacterUnlocks, kUnlockIndex, cpu.regs.gpr[3], kUnlockEvent, kNoEvent));
}
void gm_GetChallengerStKind(Cpu& cpu) {
  const u32 entry = find_entry(cpu, kCharacterUnlocks, kUnlockSelKind, cpu.regs.gpr[3]);
  // The field is a halfword and the fallback 0x148 exceeds a byte, so the result must not be cut
  // to a byte as in the neighbouring look-ups.
  cpu.regs.gpr[3] = entry == 0 ? kNoChallengerStKind : rt::read16(cpu, entry + kChallengerStKind);
}
void fn_801607A8(Cpu& cpu) {
  set_byte_result(cpu, field_or(cpu, kStageUnlocks, kStageUnlockIndex, cpu.regs.gpr[3], kStageId, kNoStageId));
}
void fn_801607F4(Cpu& cpu) {
  set_byte_result(cpu, field_or(cpu, kStageUnlocks, kStageId, cpu.regs.gpr[3], kStageEvent, kNoEvent));
}
// Counts the indices below n that the save block answers nonzero for.
void fn_80163FA4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 n = cpu.regs.gpr[3] & 0xFF;
  u32 count = 0;
  for (u32 i = 0; i < n; ++i)
    if (call_from<at::fn_80163FA4, at::gmMainLib_8015CEFC>(cpu, {i}) != 0) ++count;
  cpu.regs.gpr[3] = count;
}
void gm_SelKindToCKind(Cpu& cpu) { cpu.regs.gpr[3] = rt::read8(cpu, at::selkind_to_ckind_map + (cpu.regs.gpr[3] & 0xFF)); }
void gm_CKindToSelKind(Cpu& cpu) { cpu.regs.gpr[3] = rt::read8(cpu, at::ckind_to_selkind_map + (cpu.regs.gpr[3] & 0xFF)); }
void gm_80164430(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // Kept before the mask is fetched, because that call leaves its own result in r3.
  const u32 stkind = cpu.regs.gpr[3];
  const u32 mask = stages_mask<at::gm_80164430>(cpu);
  const u32 s = unlock_index_of_stkind<at::gm_80164430>(cpu, stkind);
  cpu.regs.gpr[3] = s == kNoUnlock ? 1 : mask_has<at::gm_80164430>(cpu, mask, s);
}
void gm_80164504(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 stkind = cpu.regs.gpr[3];
  const u32 mask = stages_mask<at::gm_80164504>(cpu);
  const u32 s = unlock_index_of_stkind<at::gm_80164504>(cpu, stkind);
  if (s == kNoUnlock) return;
  // The index came out of this same table, so the search finds an entry and the fallback stays
  // unused.
  const u32 event = field_or(cpu, kStageUnlocks, kStageUnlockIndex, s, kStageEvent, kNoEvent);
  call_from<at::gm_80164504, at::gmMainLib_8015D818>(cpu, {event});
  // Setting is an OR, so unlocking a stage twice leaves the mask as it was, though the event is
  // passed on again.
  mask_set<at::gm_80164504>(cpu, mask, s);
}
void gm_80164600(Cpu& cpu) { all_unlocked<at::gm_80164600, stages_mask<at::gm_80164600>>(cpu); }
// Sets bits 0 to 10 without passing any event, unlike gm_80164504.
void gm_8016468C(Cpu& cpu) { unlock_all<at::gm_8016468C, stages_mask<at::gm_8016468C>>(cpu); }
void gm_801647D0(Cpu& cpu) { lock_all<stages_mask<at::gm_801647D0>>(cpu); }
void gm_IsCKindUnlocked(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 ckind = cpu.regs.gpr[3];
  const u32 mask = characters_mask<at::gm_IsCKindUnlocked>(cpu);
  const u32 u = unlock_index_of_ckind(cpu, ckind);
  cpu.regs.gpr[3] = u == kNoUnlock ? 1 : mask_has<at::gm_IsCKindUnlocked>(cpu, mask, u);
}
void gm_UnlockCKind(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 ckind = cpu.regs.gpr[3];
  const u32 mask = characters_mask<at::gm_UnlockCKind>(cpu);
  const u32 u = unlock_index_of_ckind(cpu, ckind);
  if (u == kNoUnlock) return;
  // As with the stages, the index was read from the searched table, so an entry is found. The
  // event is passed on before the mask bit is set.
  const u32 event = field_or(cpu, kCharacterUnlocks, kUnlockIndex, u, kUnlockEvent, kNoEvent);
  call_from<at::gm_UnlockCKind, at::gmMainLib_8015D818>(cpu, {event});
  mask_set<at::gm_UnlockCKind>(cpu, mask, u);
}
void gm_80164A0C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 ckind = cpu.regs.gpr[3];
  const u32 mask = characters_mask<at::gm_80164A0C>(cpu);
  const u32 u = unlock_index_of_ckind(cpu, ckind);
  if (u == kNoUnlock) return;
  // Only the mask bit goes; no event call is made to match the one in gm_UnlockCKind.
  mask_clear<at::gm_80164A0C>(cpu, mask, u);
}
void gm_80164ABC(Cpu& cpu) { all_unlocked<at::gm_80164ABC, characters_mask<at::gm_80164ABC>>(cpu); }
void fn_80164B48(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // The chain stops at the first unavailable character, so the guest calls for those after it are
  // not made. The template number names the call site and must stay with its character.
  const bool all = ckind_available<0>(cpu, 22) && ckind_available<1>(cpu, 25) && ckind_available<2>(cpu, 21) &&
                   ckind_available<3>(cpu, 20) && ckind_available<4>(cpu, 24) && ckind_available<5>(cpu, 23);
  cpu.regs.gpr[3] = all ? 1 : 0;
}
void gm_80164F18(Cpu& cpu) { unlock_all<at::gm_80164F18, characters_mask<at::gm_80164F18>>(cpu); }
void gm_8016505C(Cpu& cpu) { lock_all<characters_mask<at::gm_8016505C>>(cpu); }
// Whether the unlock events 0 to 27, all but 26, are recorded.
void gm_80165084(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  constexpr u32 kSkippedEvent = 26;
  for (u32 i = 0; i <= 27; ++i) {
    if (i == kSkippedEvent) continue;
    // The first event answered with 0 settles the result and ends the walk.
    if (call_from<at::gm_80165084, at::gmMainLib_8015D94C>(cpu, {i}) == 0) {
      cpu.regs.gpr[3] = 0;
      return;
    }
  }
  cpu.regs.gpr[3] = 1;
}

}  // namespace korv::game::tu::u_vantor_gm_gm_1601
