// The gates that decide whether a stage, a character or a trophy is
// available and whether an unlock event is pending: the general code
// "Unlock All Characters and Stages" writes one instruction of each, so that
// everything is available and no unlock event is raised.
#include "game/patched/rows.h"
#include "game/patched/variant.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__gm__gm_1601/unlock_tables.h"

namespace korv::game::patched {

namespace {

namespace at {
constexpr u32 memzero = 0x8000C160;
constexpr u32 gmMainLib_8015D8D8 = 0x8015D8D8;
constexpr u32 gmMainLib_8015D94C = 0x8015D94C;
constexpr u32 gmMainLib_8015DA1C = 0x8015DA1C;
constexpr u32 gmMainLib_GetTrophyFlags = 0x8015CC78;
constexpr u32 gm_80164430 = 0x80164430;
constexpr u32 gm_80164600 = 0x80164600;
constexpr u32 gm_80164ABC = 0x80164ABC;
constexpr u32 gm_IsCurrently1PMode = 0x8016B498;
constexpr u32 gm_801721EC = 0x801721EC;
constexpr u32 gm_80173754 = 0x80173754;
constexpr u32 gm_GetCurrentGameMode = 0x801A4310;
constexpr u32 gm_SetNewGameModePending = 0x801A42D4;
constexpr u32 gm_SetPendingGameMode = 0x801A42E8;
constexpr u32 un_80304470 = 0x80304470;
constexpr u32 Toy_803048C0 = 0x803048C0;
constexpr u32 Toy_80304B94 = 0x80304B94;
constexpr u32 challenger_data = 0x8046DBD8;
constexpr u32 Toy_804A284C = 0x804A284C;
}  // namespace at

namespace unlocks = tu::u_vantor_gm_gm_1601;

constexpr u32 kLi3_0 = 0x38600000;
constexpr u32 kLi3_1 = 0x38600001;

struct Site {
  u32 address;
  u32 own;
  u32 code;
};

constexpr VariantForm form(const char* name, u32 start, u32 size) { return {name, start, size, {}, 0}; }

// The value li r3, v leaves at a site of either kind.
u32 site_value(Variant& v, const Site& site) {
  return v.written(site.address, site.own, site.code) ? site.code & 0xFFFF : site.own & 0xFFFF;
}

// A stage is unlocked when it has no unlock bit, or its bit is set.
constexpr Site kStageLocked{0x801644E8, kLi3_0, kLi3_1};
constexpr VariantForm kStage = form("gm_80164430", at::gm_80164430, 212);
void gm_80164430(Cpu& cpu) {
  constexpr u32 self = at::gm_80164430;
  Variant v(cpu, kStage);
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 stkind = cpu.regs.gpr[3];
  const u32 mask = unlocks::stages_mask<self>(cpu);
  const u32 s = unlocks::unlock_index_of_stkind<self>(cpu, stkind);
  if (s == unlocks::kNoUnlock || unlocks::mask_has<self>(cpu, mask, s) != 0) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  cpu.regs.gpr[3] = site_value(v, kStageLocked);
}

// Whether bits 0 to 10 of a mask are all set.
template <u32 Self, u32 (*Mask)(Cpu&)>
void all_unlocked(Variant& v, const Site& site) {
  Cpu& cpu = v.cpu();
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 mask = Mask(cpu);
  for (u32 i = 0; i < unlocks::kUnlockEntries; ++i) {
    if (unlocks::mask_has<Self>(cpu, mask, i) == 0) {
      cpu.regs.gpr[3] = site_value(v, site);
      return;
    }
  }
  cpu.regs.gpr[3] = 1;
}
constexpr Site kStagesLocked{0x80164658, kLi3_0, kLi3_1};
constexpr VariantForm kStages = form("gm_80164600", at::gm_80164600, 140);
void gm_80164600(Cpu& cpu) {
  Variant v(cpu, kStages);
  all_unlocked<at::gm_80164600, unlocks::stages_mask<at::gm_80164600>>(v, kStagesLocked);
}
constexpr Site kCharactersLocked{0x80164B14, kLi3_0, kLi3_1};
constexpr VariantForm kCharacters = form("gm_80164ABC", at::gm_80164ABC, 140);
void gm_80164ABC(Cpu& cpu) {
  Variant v(cpu, kCharacters);
  all_unlocked<at::gm_80164ABC, unlocks::characters_mask<at::gm_80164ABC>>(v, kCharactersLocked);
}

// An unlock event is pending when an event is done and waiting, or a prize
// is waiting; under the code never.
constexpr u32 kEvents = 66;
constexpr u32 kPrizesLooked = 293;
constexpr Site kPending{0x8017229C, kLi3_1, kLi3_0};
constexpr VariantForm kPendingEvent = form("gm_801721EC", at::gm_801721EC, 208);
void gm_801721EC(Cpu& cpu) {
  constexpr u32 self = at::gm_801721EC;
  Variant v(cpu, kPendingEvent);
  rt::Frame frame = rt::frame_enter(cpu, 16);
  bool waiting = false;
  for (u32 e = 0; e < kEvents && !waiting; ++e)
    waiting = call_from<self, at::gmMainLib_8015D94C>(cpu, {e}) != 0 &&
              call_from<self, at::gmMainLib_8015D8D8>(cpu, {e}) != 0;
  for (u32 t = 0; t < kPrizesLooked && !waiting; ++t) waiting = call_from<self, at::gmMainLib_8015DA1C>(cpu, {t}) != 0;
  cpu.regs.gpr[3] = waiting ? site_value(v, kPending) : 0;
}

// Starts the pending unlock event's scene: the challenger record and the
// next mode are still set under the code, which only changes the answer.
namespace challenger {
constexpr u32 kSize = 10;
constexpr u32 player_kind = 0x0;
constexpr u32 player_port = 0x2;
constexpr u32 return_mode = 0x5;
constexpr u32 kNotice = 33;
}  // namespace challenger
constexpr u32 kPrizeModeNext = 20;
constexpr Site kApproachStarted{0x801737B0, kLi3_1, kLi3_0};
constexpr VariantForm kApproach = form("gm_80173754", at::gm_80173754, 132);
void gm_80173754(Cpu& cpu) {
  constexpr u32 self = at::gm_80173754;
  Variant v(cpu, kApproach);
  const u32 next = cpu.regs.gpr[3], value = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  if (call_from<self, at::gm_801721EC>(cpu) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<self, at::memzero>(cpu, {at::challenger_data, challenger::kSize});
  rt::write8(cpu, at::challenger_data + challenger::player_kind, challenger::kNotice);
  rt::write8(cpu, at::challenger_data + challenger::player_port, u8(value));
  rt::write8(cpu, at::challenger_data + challenger::return_mode, u8(next));
  call_from<self, at::gm_SetPendingGameMode>(cpu, {kPrizeModeNext});
  call_from<self, at::gm_SetNewGameModePending>(cpu);
  cpu.regs.gpr[3] = site_value(v, kApproachStarted);
}

// Whether every trophy but the two that cannot be won is owned.
constexpr u32 kTrophies = 293;
constexpr u32 kUnwinnable[] = {201, 230};
constexpr u32 kTrophyTargets = 8;
constexpr Site kNotAllTrophies{0x803044F0, kLi3_0, kLi3_1};
constexpr VariantForm kAllTrophies = form("un_80304470", at::un_80304470, 160);
void un_80304470(Cpu& cpu) {
  constexpr u32 self = at::un_80304470;
  Variant v(cpu, kAllTrophies);
  rt::Frame frame = rt::frame_enter(cpu, 24);
  u32 target = 0;
  for (u32 j = 0; j < kTrophyTargets; ++j) target += call_from<self, at::Toy_80304B94>(cpu, {j});
  u32 owned = 0;
  for (u32 i = 0; i < kTrophies; ++i) {
    if (i == kUnwinnable[0] || i == kUnwinnable[1]) continue;
    if (call_from<self, at::Toy_803048C0>(cpu, {i}) != 0) ++owned;
  }
  cpu.regs.gpr[3] = i32(owned) >= i32(target) ? 1 : site_value(v, kNotAllTrophies);
}

// How many of a trophy are owned (the one-player modes and mode 12 keep
// their own counts); under the code 99 of every one.
constexpr u32 kOwnCounts = at::Toy_804A284C + 10;
constexpr u32 kTrophyMode = 12;
constexpr Site kCount{0x8030490C, 0x5403063E, 0x38600063};
constexpr VariantForm kTrophyCount = form("Toy_803048C0", at::Toy_803048C0, 100);
void Toy_803048C0(Cpu& cpu) {
  constexpr u32 self = at::Toy_803048C0;
  Variant v(cpu, kTrophyCount);
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 i = cpu.regs.gpr[3];
  u32 table = kOwnCounts;
  if (call_from<self, at::gm_IsCurrently1PMode>(cpu) == 0 &&
      (call_from<self, at::gm_GetCurrentGameMode>(cpu) & 0xFF) != kTrophyMode)
    table = call_from<self, at::gmMainLib_GetTrophyFlags>(cpu);
  cpu.regs.gpr[0] = rt::read16(cpu, table + 2 * i);
  cpu.regs.gpr[3] = v.written(kCount.address, kCount.own, kCount.code) ? 99 : cpu.regs.gpr[0] & 0xFF;
}

template <const Site&... S>
constexpr PatchSite kWritten[] = {write_site(S.address, S.code)...};

}  // namespace

namespace rows {
const PatchedFunction gm_80164430{"gm_80164430", kWritten<kStageLocked>, patched::gm_80164430, at::gm_80164430};
const PatchedFunction gm_80164600{"gm_80164600", kWritten<kStagesLocked>, patched::gm_80164600, at::gm_80164600};
const PatchedFunction gm_80164ABC{"gm_80164ABC", kWritten<kCharactersLocked>, patched::gm_80164ABC, at::gm_80164ABC};
const PatchedFunction gm_801721EC{"gm_801721EC", kWritten<kPending>, patched::gm_801721EC, at::gm_801721EC};
const PatchedFunction gm_80173754{"gm_80173754", kWritten<kApproachStarted>, patched::gm_80173754, at::gm_80173754};
const PatchedFunction un_80304470{"un_80304470", kWritten<kNotAllTrophies>, patched::un_80304470, at::un_80304470};
const PatchedFunction Toy_803048C0{"Toy_803048C0", kWritten<kCount>, patched::Toy_803048C0, at::Toy_803048C0};
}  // namespace rows

}  // namespace korv::game::patched
