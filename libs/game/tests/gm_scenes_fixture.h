#pragma once
// What the shell-scene tests share: a port fixture with the units under test
// registered, every callee a recording stand-in (answers set per case), call
// sites planted where the ports look for them, and runs from a sentinel
// register file so that an argument a port leaves unset shows.
#include <fmt/format.h>

#include <bit>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/payloads.h"
#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "mem/journal.h"
#include "rt/access.h"
#include "testing/guest_code.h"

namespace korv::game::gm_scenes_testing {

namespace at {
// mode and scene state
constexpr u32 gm_GetGameModeStateEnterData = 0x801A427C;
constexpr u32 gm_GetGameModeStateExitData = 0x801A4284;
constexpr u32 gm_SetGameModeStateId = 0x801A428C;
constexpr u32 gm_SetNewGameModePending = 0x801A42D4;
constexpr u32 gm_SetPendingGameMode = 0x801A42E8;
constexpr u32 gm_ChangeGameModeAfterCurrentScene = 0x801A42F8;
constexpr u32 gm_GetPreviousGameMode = 0x801A4320;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 gm_GetButtonsTriggered = 0x801A36A0;
// persistent data, unlocks, challenger
constexpr u32 gm_GetAllStarData = 0x8017EB30;
constexpr u32 gm_GetAdventureData = 0x8017E424;
constexpr u32 gm_80173224 = 0x80173224;
constexpr u32 gm_80164430 = 0x80164430;
constexpr u32 gm_80164504 = 0x80164504;
constexpr u32 gm_8017390C = 0x8017390C;
constexpr u32 gm_80173EEC = 0x80173EEC;
constexpr u32 gm_80172898 = 0x80172898;
constexpr u32 gm_80173754 = 0x80173754;
constexpr u32 gm_InitChallengerData = 0x801736E8;
constexpr u32 gm_GetChallengerData = 0x801736DC;
constexpr u32 gm_801737D8 = 0x801737D8;
constexpr u32 gm_801BF718 = 0x801BF718;
constexpr u32 gmMainLib_GetGameRules = 0x8015CC34;
constexpr u32 gm_8017219C = 0x8017219C;
constexpr u32 gmMainLib_8015D804 = 0x8015D804;
constexpr u32 gmMainLib_8015DA1C = 0x8015DA1C;
constexpr u32 gmMainLib_8015DA90 = 0x8015DA90;
constexpr u32 gmMainLib_8015DA40 = 0x8015DA40;
constexpr u32 gmMainLib_8015D970 = 0x8015D970;
constexpr u32 gmMainLib_8015DB2C = 0x8015DB2C;
constexpr u32 gmMainLib_8015F500 = 0x8015F500;
constexpr u32 gmMainLib_8015FA34 = 0x8015FA34;
constexpr u32 gm_80172174 = 0x80172174;
constexpr u32 gm_80174180 = 0x80174180;
constexpr u32 gm_801721EC = 0x801721EC;
constexpr u32 gm_80162968 = 0x80162968;
constexpr u32 gm_8016247C = 0x8016247C;
constexpr u32 gm_UnlockCKind = 0x80164910;
constexpr u32 gm_CKindToUnlockIndex = 0x80160638;
constexpr u32 gm_CKindToSelKind = 0x80164024;
constexpr u32 gm_GetChallengerStKind = 0x8016075C;
constexpr u32 gm_SetupRulesDefaults = 0x80167A64;
constexpr u32 gm_SetupAllPlayerDefaults = 0x80167A14;
constexpr u32 gm_SetupHumanPlayer = 0x801B0620;
constexpr u32 gm_SetupCpuPlayer = 0x801B0664;
constexpr u32 gm_DecideChallengerCpuLevel = 0x80172CC0;
constexpr u32 gm_LoadRumbleEnabled = 0x8016F088;
constexpr u32 gm_8016895C = 0x8016895C;
constexpr u32 Toy_803124BC = 0x803124BC;
constexpr u32 Toy_SetUnlockState = 0x8030562C;
constexpr u32 Toy_803048C0 = 0x803048C0;
constexpr u32 lbTime_GetTimeInSeconds = 0x8000AFBC;
// cards, discs, snapshots, movies, sound
constexpr u32 lbCardNew_AllocWorkArea = 0x8001C550;
constexpr u32 lbCardNew_ProbeEx = 0x8001C404;
constexpr u32 lbCardGame_LoadArchive = 0x8001D164;
constexpr u32 lbCardGame_SaveChanges = 0x8001CE00;
constexpr u32 lbCardGame_SetCardStatus = 0x8001CBAC;
constexpr u32 lb_8001C87C = 0x8001C87C;
constexpr u32 lb_8001CBBC = 0x8001CBBC;
constexpr u32 lb_8001CC4C = 0x8001CC4C;
constexpr u32 lb_8001C8BC = 0x8001C8BC;
constexpr u32 lb_8001B8C8 = 0x8001B8C8;
constexpr u32 lbSnap_8001E204 = 0x8001E204;
constexpr u32 lbSnap_8001E210 = 0x8001E210;
constexpr u32 lbSnap_8001E218 = 0x8001E218;
constexpr u32 lbDvd_8001823C = 0x8001823C;
constexpr u32 lbDvd_80018254 = 0x80018254;
constexpr u32 lbDvd_80018C6C = 0x80018C6C;
constexpr u32 mnGallery_80258940 = 0x80258940;
constexpr u32 lbMzmv_8001F800 = 0x8001F800;
constexpr u32 un_802FF7DC = 0x802FF7DC;
constexpr u32 un_802FF884 = 0x802FF884;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 lbAudioAx_800236DC = 0x800236DC;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90;
constexpr u32 lbArchive_80016DBC = 0x80016DBC;
constexpr u32 lbArchive_80016EFC = 0x80016EFC;
constexpr u32 OSSetProgressiveMode = 0x803492E8;
constexpr u32 memzero = 0x8000C160;
constexpr u32 memcpy = 0x800031F4;
constexpr u32 __assert = 0x80388220;
// engine
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 TUL_CObjLoadDesc = 0x8036A590;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 lb_80011AC4 = 0x80011AC4;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 TUL_TObjReqAnimAll = 0x8035E800;
constexpr u32 TUL_AObjSetRate = 0x8036530C;
constexpr u32 TUL_SisLib_803A611C = 0x803A611C;
constexpr u32 TUL_SisLib_803A62A0 = 0x803A62A0;
constexpr u32 TUL_SisLib_803A5ACC = 0x803A5ACC;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
constexpr u32 TUL_SisLib_803A5CC4 = 0x803A5CC4;
// data
constexpr u32 TUL_PadMasterStatus = 0x804C1FAC;
constexpr u32 TUL_PadCopyStatus = 0x804C20BC;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
constexpr u32 TUL_GObj_LightKind = 0x804D784A;
constexpr u32 TUL_GObj_CameraKind = 0x804D784B;
constexpr u32 DbLevel = 0x804D4A08;
constexpr u32 challenger_data = 0x8046DBD8;
constexpr u32 gm_8049C178 = 0x8049C178;
constexpr u32 gm_80473A18 = 0x80473A18;
}  // namespace at

// Where the stand-ins' answers lead: none of them is a guest symbol.
inline constexpr u32 kEntry = 0x80700000;  // the GameModeState entry in r3
inline constexpr u32 kEnter = 0x80710000;  // what the enter-data accessor answers
inline constexpr u32 kExit = 0x80720000;   // what the exit-data accessor answers
inline constexpr u32 kHeap = 0x80730000;   // where the allocator stand-in hands out blocks

// The value a run leaves in an argument register nobody set.
inline constexpr u32 sentinel(u32 reg) { return 0x5EB70000u | (reg << 8) | reg; }

// Every callee of the units under test, recording and answering nothing.
inline constexpr u32 kCallees[] = {
    at::gm_GetGameModeStateEnterData,
    at::gm_GetGameModeStateExitData,
    at::gm_SetGameModeStateId,
    at::gm_SetNewGameModePending,
    at::gm_SetPendingGameMode,
    at::gm_ChangeGameModeAfterCurrentScene,
    at::gm_GetPreviousGameMode,
    at::gm_801A4B60,
    at::gm_GetButtonsTriggered,
    at::gm_GetAllStarData,
    at::gm_GetAdventureData,
    at::gm_80173224,
    at::gm_80164430,
    at::gm_80164504,
    at::gm_8017390C,
    at::gm_80173EEC,
    at::gm_80172898,
    at::gm_80173754,
    at::gm_InitChallengerData,
    at::gm_GetChallengerData,
    at::gm_801737D8,
    at::gm_801BF718,
    at::gmMainLib_GetGameRules,
    at::gm_8017219C,
    at::gmMainLib_8015D804,
    at::gmMainLib_8015DA1C,
    at::gmMainLib_8015DA90,
    at::gmMainLib_8015DA40,
    at::gmMainLib_8015D970,
    at::gmMainLib_8015DB2C,
    at::gmMainLib_8015F500,
    at::gmMainLib_8015FA34,
    at::gm_80172174,
    at::gm_80174180,
    at::gm_801721EC,
    at::gm_80162968,
    at::gm_8016247C,
    at::gm_UnlockCKind,
    at::gm_CKindToUnlockIndex,
    at::gm_CKindToSelKind,
    at::gm_GetChallengerStKind,
    at::gm_SetupRulesDefaults,
    at::gm_SetupAllPlayerDefaults,
    at::gm_SetupHumanPlayer,
    at::gm_SetupCpuPlayer,
    at::gm_DecideChallengerCpuLevel,
    at::gm_LoadRumbleEnabled,
    at::gm_8016895C,
    at::Toy_803124BC,
    at::Toy_SetUnlockState,
    at::Toy_803048C0,
    at::lbTime_GetTimeInSeconds,
    at::lbCardNew_AllocWorkArea,
    at::lbCardNew_ProbeEx,
    at::lbCardGame_LoadArchive,
    at::lbCardGame_SaveChanges,
    at::lbCardGame_SetCardStatus,
    at::lb_8001C87C,
    at::lb_8001CBBC,
    at::lb_8001CC4C,
    at::lb_8001C8BC,
    at::lb_8001B8C8,
    at::lbSnap_8001E204,
    at::lbSnap_8001E210,
    at::lbSnap_8001E218,
    at::lbDvd_8001823C,
    at::lbDvd_80018254,
    at::lbDvd_80018C6C,
    at::mnGallery_80258940,
    at::lbMzmv_8001F800,
    at::un_802FF7DC,
    at::un_802FF884,
    at::lbAudioAx_80023F28,
    at::lbAudioAx_800236DC,
    at::lbAudioAx_80024030,
    at::lbLang_IsSavedLanguageUS,
    at::lbArchive_80016DBC,
    at::lbArchive_80016EFC,
    at::OSSetProgressiveMode,
    at::memzero,
    at::memcpy,
    at::__assert,
    at::TUL_MemAlloc,
    at::TUL_Free,
    at::GObj_Create,
    at::TUL_GObjFree,
    at::TUL_CObjLoadDesc,
    at::TUL_GObjObject_80390A70,
    at::GObj_SetupGXLinkMax,
    at::GObj_SetupGXLink,
    at::TUL_GObj_SetupProc,
    at::lb_80011AC4,
    at::TUL_JObjLoadJoint,
    at::TUL_JObjReqAnimAll,
    at::TUL_JObjAnimAll,
    at::TUL_JObjSetFlagsAll,
    at::TUL_JObjClearFlagsAll,
    at::TUL_JObjSetMtxDirtySub,
    at::TUL_TObjReqAnimAll,
    at::TUL_AObjSetRate,
    at::TUL_SisLib_803A611C,
    at::TUL_SisLib_803A62A0,
    at::TUL_SisLib_803A5ACC,
    at::TUL_SisLib_803A6368,
    at::TUL_SisLib_803A5CC4,
};

// The text of the fatal stop that `run` ends in, or "" when it returns.
template <class Run>
std::string fatal_text(Run&& run) {
  try {
    run();
  } catch (const FatalText& e) {
    return e.text;
  }
  return "";
}

// One call as a test expects it: the callee, its argument registers r3.. and
// (when nonzero) the return address.
struct Expect {
  u32 target;
  std::vector<u32> r;
  u32 lr = 0;
};

struct SceneFixture {
  testing::PortFixture f;

  explicit SceneFixture(std::initializer_list<const char*> units) {
    for (const char* u : units) f.register_unit(u);
    for (const u32 a : kCallees) f.stub(a);
    answer(at::gm_GetGameModeStateEnterData, kEnter);
    answer(at::gm_GetGameModeStateExitData, kExit);
    answer(at::gm_GetChallengerData, at::challenger_data);
    // A guest memzero and memcpy that do their work.
    f.stub(at::memzero, [](rt::Cpu& c) {
      for (u32 k = 0; k < c.regs.gpr[4]; ++k) rt::write8(c, c.regs.gpr[3] + k, 0);
    });
    f.stub(at::memcpy, [](rt::Cpu& c) {
      const u32 d = c.regs.gpr[3], s = c.regs.gpr[4], n = c.regs.gpr[5];
      for (u32 k = 0; k < n; ++k) rt::write8(c, d + k, rt::read8(c, s + k));
    });
  }
  rt::Cpu& cpu() { return f.cpu(); }

  // A stand-in answering r3 with `value`.
  void answer(u32 addr, u32 value) {
    f.stub(addr, [value](rt::Cpu& c) { c.regs.gpr[3] = value; });
  }
  // A stand-in answering r3 with the next of `values` at each call (the last one repeated).
  void answers(u32 addr, std::vector<u32> values) {
    f.stub(addr, [values, n = size_t(0)](rt::Cpu& c) mutable {
      c.regs.gpr[3] = values[n < values.size() ? n : values.size() - 1];
      ++n;
    });
  }
  // An allocator stand-in handing out zero-filled blocks from kHeap on.
  void heap(u32 start = kHeap) {
    f.stub(at::TUL_MemAlloc, [next = start](rt::Cpu& c) mutable {
      const u32 size = (c.regs.gpr[3] + 31) & ~31u;
      for (u32 k = 0; k < size; ++k) rt::write8(c, next + k, 0xCD);
      c.regs.gpr[3] = next;
      next += size;
    });
  }

  // `bl` words from the function's start to the targets in order, so that
  // the k-th call of the port to a target returns after its k-th bl.
  void plant(u32 function, const std::vector<u32>& targets) { plant_calls(f, function, targets); }
  // The return address of the k-th word plant() put at the function.
  static u32 site(u32 function, u32 k) { return function + 4 * k + 4; }
  // Places assembled guest code in the fixture's memory.
  void load(const korv::testing::GuestCode& code) {
    f.set_bytes(code.base, std::vector<u8>(code.bytes.begin(), code.bytes.end()));
  }

  // Calls addr from a register file of sentinels with r3.. = args.
  u32 run(u32 addr, std::initializer_list<u32> args = {}) {
    for (u32 r = 0; r < 32; ++r)
      if (r != 1 && r != 2 && r != 13) cpu().regs.gpr[r] = sentinel(r);
    u32 r = 3;
    for (const u32 a : args) cpu().regs.gpr[r++] = a;
    f.clear_calls();
    log = f.call(addr);
    return cpu().regs.gpr[3];
  }

  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // The calls of the last run other than those to `ignored`, as "target(r3, r4, ...)@lr" texts,
  // with as many argument registers as each expectation names.
  // The recorded calls beside what `expected` names of each (as many argument
  // registers, the return address when given), for one EXPECT_EQ.
  std::vector<std::string> calls_as(const std::vector<Expect>& expected) const {
    std::vector<std::string> out;
    const auto& calls = f.calls();
    for (size_t i = 0; i < calls.size(); ++i) {
      const size_t n = i < expected.size() ? expected[i].r.size() : 1;
      const bool lr = i < expected.size() && expected[i].lr != 0;
      out.push_back(
          text(calls[i].target, std::vector<u32>(calls[i].r.begin(), calls[i].r.begin() + n), lr ? calls[i].lr : 0));
    }
    return out;
  }
  // The last expected.size() calls, formatted as calls_as does.
  std::vector<std::string> tail_as(const std::vector<Expect>& expected) const {
    std::vector<std::string> out;
    const auto& calls = f.calls();
    const size_t first = calls.size() > expected.size() ? calls.size() - expected.size() : 0;
    for (size_t i = first; i < calls.size(); ++i) {
      const Expect& e = expected[i - first];
      out.push_back(text(calls[i].target, std::vector<u32>(calls[i].r.begin(), calls[i].r.begin() + e.r.size()),
                         e.lr ? calls[i].lr : 0));
    }
    return out;
  }
  static std::vector<std::string> texts(const std::vector<Expect>& expected) {
    std::vector<std::string> out;
    for (const Expect& e : expected) out.push_back(text(e.target, e.r, e.lr));
    return out;
  }
  static std::string text(u32 target, const std::vector<u32>& r, u32 lr) {
    std::string s = fmt::format("{:08X}(", target);
    for (size_t k = 0; k < r.size(); ++k) s += fmt::format("{}{:#x}", k ? ", " : "", r[k]);
    s += ")";
    if (lr) s += fmt::format("@{:08X}", lr);
    return s;
  }

  // The stores of the last run inside [lo, lo + size), in order.
  std::vector<std::string> stores_in(u32 lo, u32 size) const {
    mem::WriteLog inside;
    for (const mem::WriteLogEntry& e : log)
      if (e.addr >= lo && e.addr < lo + size) inside.push_back(e);
    return testing::store_texts(inside);
  }

  u8 u8_at(u32 addr) { return rt::read8(cpu(), addr); }
  u16 u16_at(u32 addr) { return rt::read16(cpu(), addr); }
  u32 u32_at(u32 addr) { return rt::read32(cpu(), addr); }
  f32 f32_at(u32 addr) { return std::bit_cast<f32>(u32_at(addr)); }

  mem::WriteLog log;
};

}  // namespace korv::game::gm_scenes_testing
