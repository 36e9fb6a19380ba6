// Which challenger or stage a finished mode or match unlocks next, and the
// challenger's CPU level; read-only over the save block and unlock state.
#include "game/tu/vantor__gm__gm_16F1/guest_addresses.h"
#include "game/tu/vantor__gm__gm_16F1/ports.h"

namespace korv::game::tu::u_vantor_gm_gm_16F1 {
namespace {

constexpr u32 kNoCharacter = 33;
constexpr u32 kNoStage = 328;
constexpr u32 kFighters = 25;
constexpr u32 kSkippedFighter = 3;
constexpr u32 kNoUnlockNeeded = 11;
constexpr u32 kMaxLevel = 9;

// lbl_803B7AD0 entries
namespace challenger {
constexpr u32 unlock_index = 0x0;  // u8
constexpr u32 base_level = 0x1;    // u8
constexpr u32 level_step = 0x2;    // u8
constexpr u32 threshold = 0x4;     // u16
constexpr u32 kSize = 6;
constexpr u32 kEntries = 11;
}  // namespace challenger

// The single-player mode record and the adventure record
constexpr u32 kModeKind = 0x00, kModeContinued = 0x0D;
constexpr u32 kAdventureFlagA = 0x74, kAdventureFlagB = 0x75;

template <u32 K = rt::kSoleSite>
bool kind_unlocked(Cpu& cpu, u32 kind) {
  return call_args<kBody, at::gm_IsCKindUnlocked, K>(cpu, kind) != 0;
}
template <u32 K = rt::kSoleSite>
bool stage_available(Cpu& cpu, u32 stage) {
  return call_args<kBody, at::gm_80164430, K>(cpu, stage) != 0;
}

// Kind unless the test says it is unlocked already, else `none`.
template <u32 K = rt::kSoleSite>
u32 kind_if_locked(Cpu& cpu, u32 kind) {
  return kind_unlocked<K>(cpu, kind) ? kNoCharacter : kind;
}
template <u32 K = rt::kSoleSite>
u32 stage_if_locked(Cpu& cpu, u32 stage) {
  return stage_available<K>(cpu, stage) ? kNoStage : stage;
}

// Character 9 once 14 starters have their completion bit.
u32 starter_challenger(Cpu& cpu) {
  constexpr u32 kStartersNeeded = 14, kKind = 9;
  u32 n = 0;
  for (u32 j = 0; j < kFighters; ++j)
    if (u8(call_args<kBody, at::gm_SelKindToUnlockIndex>(cpu, j)) == kNoUnlockNeeded &&
        call_args<kBody, at::gmMainLib_8015CFCC>(cpu, j) != 0)
      ++n;
  return n >= kStartersNeeded ? kind_if_locked(cpu, kKind) : kNoCharacter;
}

template <u32 Accessor, u32 K = rt::kSoleSite>
bool fighter_bit(Cpu& cpu, u32 i) {
  return call_args<kBody, Accessor, K>(cpu, i) != 0;
}

// Every fighter but the skipped one has the accessor's bit set.
template <u32 Accessor>
bool all_fighters(Cpu& cpu) {
  for (u32 i = 0; i < kFighters; ++i)
    if (i != kSkippedFighter && !fighter_bit<Accessor>(cpu, i)) return false;
  return true;
}

}  // namespace

void gm_DecideChallengerCpuLevel(Cpu& cpu) {
  const u32 kind = u8(r3(cpu));
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 u = u8(call_args<kBody, at::gm_CKindToUnlockIndex, 0>(cpu, kind));
  // A kind without an entry reads its levels at address 0 as the guest does,
  // which stops the run with the unmapped-access error.
  u32 entry = 0;
  for (u32 e = 0; e < challenger::kEntries && entry == 0; ++e) {
    const u32 at_e = at::lbl_803B7AD0 + challenger::kSize * e;
    if (rt::read8(cpu, at_e + challenger::unlock_index) == u) entry = at_e;
  }
  const u32 index = u8(call_args<kBody, at::gm_CKindToUnlockIndex, 1>(cpu, kind));
  const u32 c = u8(call_args<kBody, at::gmMainLib_8015DB6C>(cpu, index));
  const i32 level = i32(rt::read8(cpu, entry + challenger::base_level) - c * rt::read8(cpu, entry + challenger::level_step));
  r3(cpu) = level <= 0 ? 0 : level >= i32(kMaxLevel) ? kMaxLevel : u32(level);
}

void gm_80172D78(Cpu& cpu) {
  constexpr u32 kKind = 10, kCounterNeeded = 72000, kCounter = 0x04;
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 record = call_args<kBody, at::gmMainLib_8015ED98>(cpu);
  r3(cpu) = !kind_unlocked(cpu, kKind) && rt::read32(cpu, record + kCounter) >= kCounterNeeded ? kKind : kNoCharacter;
}

void gm_80172DD4(Cpu& cpu) {
  const u32 count = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 48);
  u32 best = 0, least = 0xFFFF;
  for (u32 e = 0; e < challenger::kEntries; ++e) {
    const u32 entry = at::lbl_803B7AD0 + challenger::kSize * e;
    const u32 threshold = rt::read16(cpu, entry + challenger::threshold);
    if (count < threshold) continue;
    const u32 kind = u8(call_args<kBody, at::gm_GetCKindByUnlockIndex, 0>(
        cpu, rt::read8(cpu, entry + challenger::unlock_index)));
    if (kind_unlocked(cpu, kind)) continue;
    if (threshold < least) {
      least = threshold;
      best = entry;
    }
  }
  r3(cpu) = best != 0 ? call_args<kBody, at::gm_GetCKindByUnlockIndex, 1>(
                            cpu, rt::read8(cpu, best + challenger::unlock_index))
                      : kNoCharacter;
}

void gm_80172E74(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  r3(cpu) = starter_challenger(cpu);
}

void gm_80172F00(Cpu& cpu) {
  const u32 count = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // Each availability test leaves its own r3: the answer is set once at the end.
  const u32 stage = [&]() -> u32 {
    if (count < 50) return kNoStage;
    if (!stage_available<0>(cpu, 15)) return 15;
    if (count < 100) return kNoStage;
    if (!stage_available<1>(cpu, 18)) return 18;
    if (count < 150) return kNoStage;
    if (!stage_available<2>(cpu, 24)) return 24;
    if (count < 200) return kNoStage;
    if (!stage_available<3>(cpu, 23)) return 23;
    return kNoStage;
  }();
  r3(cpu) = stage;
}

void fn_80172FAC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  r3(cpu) = all_fighters<at::gmMainLib_8015D4A8>(cpu) || all_fighters<at::gmMainLib_8015D0F4>(cpu) ||
                    all_fighters<at::gmMainLib_8015D21C>(cpu)
                ? 1
                : 0;
}

void fn_80173098(Cpu& cpu) {
  constexpr u32 kKindsNeeded = 10;
  const u32 type = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 record = call_args<kBody, at::fn_8017DEC8>(cpu, type);
  if (rt::read8(cpu, record + kModeContinued) == 0) {
    if (rt::read8(cpu, record + kModeKind) == 9 && !kind_unlocked<0>(cpu, 23)) return void(r3(cpu) = 23);
    if (rt::read8(cpu, record + kModeKind) == 8 && !kind_unlocked<1>(cpu, 22)) return void(r3(cpu) = 22);
  }
  u32 n = 0;
  for (u32 i = 0; i < kFighters; ++i)
    if (fighter_bit<at::gmMainLib_8015D0F4>(cpu, i) || fighter_bit<at::gmMainLib_8015D21C>(cpu, i) ||
        fighter_bit<at::gmMainLib_8015D344>(cpu, i))
      ++n;
  if (n >= kKindsNeeded && !kind_unlocked<2>(cpu, 21)) return void(r3(cpu) = 21);
  if (call_args<kBody, at::fn_80172FAC>(cpu) != 0 && !kind_unlocked<3>(cpu, 3)) return void(r3(cpu) = 3);
  if (type == 0) {
    const u32 adventure = call_args<kBody, at::gm_GetAdventureData>(cpu);
    if (!kind_unlocked<4>(cpu, 7) && rt::read8(cpu, adventure + kAdventureFlagA) != 0 &&
        rt::read8(cpu, adventure + kAdventureFlagB) != 0)
      return void(r3(cpu) = 7);
  }
  r3(cpu) = kind_if_locked<5>(cpu, 15);
}

void gm_80173224(Cpu& cpu) {
  const u32 type = r3(cpu), consult = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  if (consult != 0 && u8(call_args<kBody, at::fn_80173098>(cpu, type)) != kNoCharacter) return;
  r3(cpu) = starter_challenger(cpu);
}

void gm_801732D8(Cpu& cpu) {
  const u32 v = u8(r3(cpu));
  rt::Frame frame = rt::frame_enter(cpu, 24);
  if (!kind_unlocked<0>(cpu, 25) && u8(call_args<kBody, at::gm_801BEBC0, 0>(cpu, v)) == 28) return void(r3(cpu) = 25);
  if (!kind_unlocked<1>(cpu, 24) && u8(call_args<kBody, at::gm_801BEBC0, 1>(cpu, v)) == 14) return void(r3(cpu) = 24);
  r3(cpu) = kNoCharacter;
}

void gm_8017335C(Cpu& cpu) {
  constexpr u32 kEventBits = 51, kStage = 32;
  rt::Frame frame = rt::frame_enter(cpu, 16);
  for (u32 n = 0; n < kEventBits; ++n)
    if (call_args<kBody, at::gmMainLib_8015CEFC>(cpu, n) == 0) return void(r3(cpu) = kNoStage);
  r3(cpu) = stage_if_locked(cpu, kStage);
}

void gm_801733D8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  r3(cpu) = !kind_unlocked(cpu, 3) && call_args<kBody, at::fn_80172FAC>(cpu) != 0 ? 3 : kNoCharacter;
}

void gm_8017341C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  r3(cpu) = call_args<kBody, at::gmMainLib_8015D5DC>(cpu) != 0 ? stage_if_locked(cpu, 28) : kNoStage;
}

void gm_80173460(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  r3(cpu) = kind_if_locked(cpu, 20);
}

void gm_80173498(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  r3(cpu) = stage_if_locked(cpu, 30);
}

void gm_801734D0(Cpu& cpu) {
  constexpr u32 kCountNeeded = 40000;
  const u32 count = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 8);
  r3(cpu) = count >= kCountNeeded ? stage_if_locked(cpu, 29) : kNoStage;
}

}  // namespace korv::game::tu::u_vantor_gm_gm_16F1
