#pragma once
// What the stage-core tests of the load, set-up, map-object and animation
// functions share: the guest addresses they name, call sites planted one per
// call in the order a function makes them (a `bl` to a callee, or a call
// through a function pointer), and stand-ins that leave their arguments and
// return address in guest memory so a wrong one shows among the stores.
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::sub36b {

inline constexpr u32 kStageInfo = 0x8049E6C8;
inline constexpr u32 kStageDatas = 0x803DFEDC;
inline constexpr u32 kSwitchOff = 0x804D6950;  // word: address of the 64 switch-off bytes
// A loaded stage-file record, its map header and its map-object descriptors.
inline constexpr u32 kRecord = 0x80612000;
inline constexpr u32 kHeader = 0x80613000;
inline constexpr u32 kDescs = 0x80614000;

// Guest functions that several of these tests name.
inline constexpr u32 Ground_801C2D24 = 0x801C2D24;
inline constexpr u32 Ground_801C3FA4 = 0x801C3FA4;
inline constexpr u32 grDatFiles_801C6330 = 0x801C6330;
inline constexpr u32 grAnime_801C752C = 0x801C752C;
inline constexpr u32 OSReport = 0x803456A8;
inline constexpr u32 TUL_AObjSetFlags = 0x8036401C;
inline constexpr u32 TUL_JObjAnimAll = 0x80370928;
inline constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
inline constexpr u32 TUL_Randi = 0x80380580;
inline constexpr u32 assert_ = 0x80388220;
inline constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
inline constexpr u32 GObj_Create = 0x803901F0;

// A planted call through LR or CTR (blrl).
inline constexpr u32 kIndirect = 0;

// One call site per entry from the start of `function`: `bl target`, or
// `blrl` for kIndirect. The return address of entry k is function + 4k + 4.
inline void plant_sites(testing::PortFixture& f, u32 function, std::initializer_list<u32> targets) {
  u32 at = function;
  for (const u32 target : targets) {
    f.set_u32(at, target == kIndirect ? 0x4E800021 : bl_word(at, target));
    at += 4;
  }
}

inline u32 site(u32 function, u32 k) { return function + 4 * k + 4; }

// The stub calls in order, as "target" names given by the caller's table.
inline std::vector<u32> targets_of(const std::vector<testing::StubCall>& calls) {
  std::vector<u32> out;
  for (const testing::StubCall& c : calls) out.push_back(c.target);
  return out;
}

inline std::string hex(u32 v) {
  char b[12];
  std::snprintf(b, sizeof b, "%08X", v);
  return b;
}

}  // namespace korv::game::sub36b
