/*
 * Constructing Classic registers the unit, plants the call sites listed in call_sites() and puts
 * answers on the getters that the hooks go through, so the code under test finds its records at
 * kRun, kSelection, kEnter and kExit. A test then lays out stages, pool entries and order bytes in
 * guest memory, stubs the other callees its path reaches, and runs a function by guest address
 * through f.call or run_hook. Results are read back from guest memory with the _at helpers and
 * from the recorded calls with args_of.
 */
#pragma once
// What the classic mode's tests share: the unit's ports on the port fixture,
// stand-ins that answer r3, every port's call sites planted in the order of
// its calls, and the guest addresses of the unit's data and callees.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_classic_testing {

namespace at {
constexpr u32 lbDvd_SetupVsPreloadCache = 0x800174BC;
constexpr u32 lbDvd_80017700 = 0x80017700;
constexpr u32 lbDvd_GetPreloadCacheScene = 0x8001822C;
constexpr u32 lbDvd_80018254 = 0x80018254;
constexpr u32 lbDvd_80018C2C = 0x80018C2C;
constexpr u32 lbDvd_80018C6C = 0x80018C6C;
constexpr u32 lbAudioAx_80026E84 = 0x80026E84;
constexpr u32 lbAudioAx_80026EBC = 0x80026EBC;
constexpr u32 lbAudioAx_80026F2C = 0x80026F2C;
constexpr u32 lbAudioAx_8002702C = 0x8002702C;
constexpr u32 lbAudioAx_80027168 = 0x80027168;
constexpr u32 gmMainLib_8015CDC8 = 0x8015CDC8;
constexpr u32 gmMainLib_8015D438 = 0x8015D438;
constexpr u32 gmMainLib_8015D450 = 0x8015D450;
constexpr u32 gmMainLib_8015D48C = 0x8015D48C;
constexpr u32 gmMainLib_8015D4E8 = 0x8015D4E8;
constexpr u32 gmMainLib_8015ED98 = 0x8015ED98;
constexpr u32 gmMainLib_8015EDB0 = 0x8015EDB0;
constexpr u32 gmMainLib_8015EDBC = 0x8015EDBC;
constexpr u32 gm_CKindToSelKind = 0x80164024;
constexpr u32 gm_80164430 = 0x80164430;
constexpr u32 gm_801647F8 = 0x801647F8;
constexpr u32 gm_IsCKindUnlocked = 0x80164840;
constexpr u32 gm_801677F0 = 0x801677F0;
constexpr u32 gm_80168F88 = 0x80168F88;
constexpr u32 gm_LoadRumbleEnabled = 0x8016F088;
constexpr u32 gm_80172174 = 0x80172174;
constexpr u32 gm_8017BE84 = 0x8017BE84;
constexpr u32 gmRegSetupEnemyColorTable = 0x8017BEC8;
constexpr u32 gm_8017C984 = 0x8017C984;
constexpr u32 gm_8017C9A8 = 0x8017C9A8;
constexpr u32 gm_8017CA38 = 0x8017CA38;
constexpr u32 gm_8017CBAC = 0x8017CBAC;
constexpr u32 gm_8017CD94 = 0x8017CD94;
constexpr u32 gm_8017CE34 = 0x8017CE34;
constexpr u32 gm_8017D7AC = 0x8017D7AC;
constexpr u32 gm_8017DB58 = 0x8017DB58;
constexpr u32 gm_8017DB6C = 0x8017DB6C;
constexpr u32 gm_8017DB78 = 0x8017DB78;
constexpr u32 gm_8017DB88 = 0x8017DB88;
constexpr u32 gm_GetAllStarData = 0x8017EB30;
constexpr u32 gm_GetGameModeStateEnterData = 0x801A427C;
constexpr u32 gm_GetGameModeStateExitData = 0x801A4284;
constexpr u32 gm_SetGameModeStateId = 0x801A428C;
constexpr u32 gm_SetNextGameModeStateId = 0x801A42A0;
constexpr u32 gm_SetNewGameModePending = 0x801A42D4;
constexpr u32 gm_SetPendingGameMode = 0x801A42E8;
constexpr u32 gm_ChangeGameModeAfterCurrentScene = 0x801A42F8;
constexpr u32 gm_801B06B0 = 0x801B06B0;
constexpr u32 gm_801B0730 = 0x801B0730;
constexpr u32 gmClassic_801B2BA4 = 0x801B2BA4;
constexpr u32 gmClassic_801B2D54 = 0x801B2D54;
constexpr u32 gm_Mode_Classic_OnLoad = 0x801B2F78;
constexpr u32 gm_Mode_Classic_OnInit = 0x801B34B8;
constexpr u32 gmClassic_801B3500 = 0x801B3500;
constexpr u32 gmClassic_801B3A34 = 0x801B3A34;
constexpr u32 gmClassic_801B3B40 = 0x801B3B40;
constexpr u32 gmClassic_801B3D44 = 0x801B3D44;
constexpr u32 gmClassic_801B3D84 = 0x801B3D84;
constexpr u32 gmClassic_801B3DD8 = 0x801B3DD8;
constexpr u32 gmClassic_801B3E44 = 0x801B3E44;
constexpr u32 gmClassic_801B3F18 = 0x801B3F18;
constexpr u32 Ground_801C1DE4 = 0x801C1DE4;
constexpr u32 Ground_801C5A28 = 0x801C5A28;
constexpr u32 Stage_8022519C = 0x8022519C;
constexpr u32 TUL_Randi = 0x80380580;
}  // namespace at

// The unit's data.
inline constexpr u32 kStages = 0x803DDEC8;
// Twelve stage entries of 16 bytes fit between kStages and this address, since 0x803DDF88 -
// 0x803DDEC8 is 0xC0; a test that sets stage 12 would write over this entry.
inline constexpr u32 kFixedEntry = 0x803DDF88;
// Entries take 6 bytes and the end mark 2. Pool 3 has 0x44 bytes before pool 4 starts, which is
// exactly 11 entries and a mark, so a longer test pool there would spill into pool 4.
inline constexpr u32 kPool1 = 0x803DDF94, kPool2 = 0x803DE080, kPool3 = 0x803DE134, kPool4 = 0x803DE178;
// One byte per stage, twelve in all, ending right where kOrder1 begins.
inline constexpr u32 kOutcomes = 0x804908A0;
// Each order array holds one byte per entry of the pool with the same number, and the byte is an
// index into that pool, not an address.
inline constexpr u32 kOrder1 = 0x804908AC, kOrder2 = 0x804908D4, kOrder3 = 0x804908F4, kOrder4 = 0x80490900;
inline constexpr u32 kSpecial1 = 0x804D4318, kSpecial2 = 0x804D4320, kSpecial3 = 0x804D4328;
// Records of the tests.
inline constexpr u32 kRun = 0x80472CB0;
inline constexpr u32 kSelection = 0x80630000;
inline constexpr u32 kScene = 0x80640000;  // a GameModeState entry
inline constexpr u32 kEnter = 0x80640100;
inline constexpr u32 kExit = 0x80640200;
inline constexpr u32 kPreload = 0x80650000;

// Gives the address of entry i without a bounds check; stage(2) is 0x803DDEE8.
inline constexpr u32 stage(u32 i) { return kStages + 16 * i; }

// Every port's callees, one bl per guest call site, in the order of the calls.
inline const std::vector<std::pair<u32, std::vector<u32>>>& call_sites() {
  // A callee appears once for every site that calls it, not once per function, because the
  // position in the list fixes the offset of its bl. The first call returns to function + 4, the
  // second to function + 8, and the tests of the shuffles tell the four TUL_Randi sites apart by
  // those offsets. Adding or dropping an entry shifts every later site of that function.
  static const std::vector<std::pair<u32, std::vector<u32>>> sites = {
      {at::gmClassic_801B2BA4,
       {at::gmMainLib_8015CDC8, at::gm_80164430, at::gm_IsCKindUnlocked, at::Stage_8022519C, at::Stage_8022519C}},
      {at::gmClassic_801B2D54,
       {at::gmClassic_801B2BA4, at::gmClassic_801B2BA4, at::gmClassic_801B2BA4, at::gmClassic_801B2BA4}},
      {at::gm_Mode_Classic_OnLoad,
       {at::TUL_Randi, at::TUL_Randi, at::TUL_Randi, at::TUL_Randi, at::gm_GetAllStarData, at::gmMainLib_8015CDC8,
        at::gm_8017C984, at::gm_8017DB58, at::gm_801677F0, at::gm_SetGameModeStateId, at::gm_80172174,
        at::Ground_801C5A28}},
      {at::gm_Mode_Classic_OnInit, {at::gmMainLib_8015CDC8}},
      {at::gmClassic_801B3500,
       {at::gm_GetGameModeStateEnterData, at::gm_8017BE84, at::gm_GetAllStarData, at::gm_8017CD94,
        at::gmRegSetupEnemyColorTable, at::gm_8017CD94, at::gmRegSetupEnemyColorTable, at::gm_8017CD94,
        at::gmRegSetupEnemyColorTable, at::gm_8017BE84, at::gm_8017DB88, at::gm_8017DB6C, at::gm_8017DB78,
        at::gm_8017DB6C, at::gm_8017DB78, at::lbDvd_GetPreloadCacheScene, at::lbDvd_80018C6C, at::lbDvd_80018254,
        at::lbDvd_80018C2C, at::lbDvd_80017700, at::lbDvd_80018254, at::gm_801647F8, at::lbDvd_80018254,
        at::lbAudioAx_80026E84, at::lbAudioAx_80026E84, at::lbAudioAx_80026E84, at::lbAudioAx_80026E84,
        at::lbAudioAx_80026E84, at::lbAudioAx_80026E84, at::lbAudioAx_80026E84, at::gm_801647F8,
        at::lbAudioAx_80026EBC, at::lbAudioAx_80026F2C, at::lbAudioAx_8002702C, at::lbAudioAx_80027168}},
      {at::gmClassic_801B3A34,
       {at::gm_GetGameModeStateEnterData, at::gm_8017BE84, at::gm_GetAllStarData, at::gm_801647F8, at::gm_8017BE84,
        at::gm_8017BE84, at::gm_8017CE34, at::gm_LoadRumbleEnabled}},
      {at::gmClassic_801B3B40,
       {at::gm_GetGameModeStateExitData, at::gm_GetAllStarData, at::gm_8017BE84, at::gm_8017BE84, at::gm_8017D7AC,
        at::gmMainLib_8015CDC8, at::gm_8017CBAC, at::gm_CKindToSelKind, at::gmMainLib_8015D438,
        at::gmMainLib_8015D450, at::Ground_801C1DE4, at::gmMainLib_8015EDBC, at::gmMainLib_8015EDBC,
        at::gmMainLib_8015ED98, at::gmMainLib_8015EDB0, at::gmMainLib_8015D48C, at::gmMainLib_8015D4E8}},
      {at::gmClassic_801B3D44, {at::gm_GetGameModeStateEnterData, at::gm_GetAllStarData, at::gm_8017C9A8}},
      {at::gmClassic_801B3D84,
       {at::gm_GetGameModeStateExitData, at::gmMainLib_8015CDC8, at::gm_GetAllStarData, at::gm_8017CA38}},
      {at::gmClassic_801B3DD8,
       {at::gm_GetGameModeStateEnterData, at::gmMainLib_8015CDC8, at::gm_GetAllStarData, at::gm_801B06B0,
        at::lbDvd_SetupVsPreloadCache}},
      {at::gmClassic_801B3E44,
       {at::gm_GetGameModeStateExitData, at::gmMainLib_8015CDC8, at::gm_GetAllStarData,
        at::gm_ChangeGameModeAfterCurrentScene, at::gm_801B0730, at::gmClassic_801B2D54,
        at::gm_SetNextGameModeStateId, at::gm_80168F88}},
      {at::gmClassic_801B3F18, {at::gm_SetPendingGameMode, at::gm_SetNewGameModePending}},
  };
  return sites;
}

// Not a googletest fixture itself: test structs inherit from it and from ::testing::Test side by
// side. The leading colons matter there, because a plain testing:: inside korv::game finds the
// project's own namespace.
struct Classic {
  testing::PortFixture f;

  Classic() {
    f.register_unit("vantor/gm/gmclassic");
    for (const auto& [function, targets] : call_sites()) plant_calls(f, function, targets);
    answer(at::gmMainLib_8015CDC8, kSelection);
    answer(at::gm_GetAllStarData, kRun);
    // The two state getters follow the pointers stored in the state entry that r3 names, so they
    // answer kEnter and kExit only for a scene whose words +16 and +20 are filled in, as the
    // constructor does for kScene.
    stub(at::gm_GetGameModeStateEnterData, [](rt::Cpu& c) { return rt::read32(c, c.regs.gpr[3] + 16); });
    stub(at::gm_GetGameModeStateExitData, [](rt::Cpu& c) { return rt::read32(c, c.regs.gpr[3] + 20); });
    // Takes the stage index from bits 3 to 7 of the scene id: 0x18 gives 3 and 0x70 gives 14. The
    // low three bits are dropped.
    stub(at::gm_8017BE84, [](rt::Cpu& c) { return (c.regs.gpr[3] >> 3) & 31; });
    f.set_u32(kScene + 16, kEnter);
    f.set_u32(kScene + 20, kExit);
  }
  rt::Cpu& cpu() { return f.cpu(); }

  // A stand-in whose r3 is `answer` of the call (r3 left as it came without one).
  void stub(u32 addr, std::function<u32(rt::Cpu&)> answer = nullptr) {
    f.stub(addr, [answer = std::move(answer)](rt::Cpu& c) {
      if (answer) c.regs.gpr[3] = answer(c);
    });
  }
  void answer(u32 addr, u32 value) {
    stub(addr, [value](rt::Cpu&) { return value; });
  }
  void stub_all(const std::vector<u32>& addrs) {
    for (const u32 a : addrs) stub(a);
  }
  // A stage entry: number, flags, variant, match parameters, byte +8, chosen.
  void set_stage(u32 i, u8 number, u8 flags, u8 variant = 0, u16 param = 0, u16 param2 = 0, u8 byte8 = 0,
                 u32 chosen = 0) {
    // Writes all 16 bytes of the entry, zeroing the unused ones, so nothing from an earlier layout
    // stays behind. Number 13 makes the entry the end mark of the stage list.
    f.set_bytes(stage(i), {number, flags, variant, 0});
    f.set_u16(stage(i) + 4, param);
    f.set_u16(stage(i) + 6, param2);
    f.set_bytes(stage(i) + 8, {byte8, 0, 0, 0});
    f.set_u32(stage(i) + 12, chosen);
  }
  // A pool entry: battlefield and three kinds.
  void set_entry(u32 addr, u16 battlefield, u8 k0, u8 k1, u8 k2) {
    f.set_u16(addr, battlefield);
    // Kind 33 stands for an empty slot. The fourth byte only pads the entry to its 6 bytes.
    f.set_bytes(addr + 2, {k0, k1, k2, 0});
  }
  // Only the halfword is written, and the whole halfword has to match: 0x8148 is an ordinary
  // entry. Call this after the entries are set, at the address just past the last one.
  void end_pool(u32 addr) { f.set_u16(addr, 0x148); }
  // The id is cut to a byte before it is stored, and the hook gets the address of the state entry
  // in r3 rather than the id. The write log of the call is dropped, so a test that needs the
  // stores must use f.call directly.
  void run_hook(u32 addr, u32 scene_id) {
    f.set_u8(kScene, u8(scene_id));
    cpu().regs.gpr[3] = kScene;
    f.call(addr);
  }
  // Widened to u32 so that googletest prints a failing byte as a number and not as a character.
  u32 u8_at(u32 addr) { return rt::read8(cpu(), addr); }
  u32 u16_at(u32 addr) { return rt::read16(cpu(), addr); }
  u32 u32_at(u32 addr) { return rt::read32(cpu(), addr); }
  std::vector<u32> bytes_at(u32 addr, u32 n) {
    std::vector<u32> b;
    for (u32 i = 0; i < n; ++i) b.push_back(u8_at(addr + i));
    return b;
  }
  std::vector<u32> args_of(u32 target, u32 n) const {
    std::vector<u32> a;
    for (const testing::StubCall& c : f.calls_to(target)) a.push_back(c.arg(n));
    return a;
  }
};

}  // namespace korv::game::gm_classic_testing
