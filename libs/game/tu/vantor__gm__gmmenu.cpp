// The OnLoad entries of the three game-over modes, which copy the finished
// run's bytes into the game-over record, and of the opening mode.
#include "game/port.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_gm_gmmenu {
namespace {

namespace at {
constexpr u32 gm_GetAdventureData = 0x8017E424;
constexpr u32 gm_GetAllStarData = 0x8017EB30;
constexpr u32 gm_SetGameModeStateId = 0x801A428C;
constexpr u32 gm_Mode_ClassicGOver_OnLoad = 0x801A50B8;
constexpr u32 gm_Mode_AdventureGOver_OnLoad = 0x801A5130;
constexpr u32 gm_Mode_AllstarGOver_OnLoad = 0x801A51A8;
constexpr u32 gm_Mode_Opening_OnLoad = 0x801A5220;
constexpr u32 gm_801BEFA4 = 0x801BEFA4;
constexpr u32 gm_801BEFC0 = 0x801BEFC0;
constexpr u32 gm_801BEFE0 = 0x801BEFE0;
constexpr u32 gm_801BF000 = 0x801BF000;
constexpr u32 gm_801BF020 = 0x801BF020;
constexpr u32 gm_801BF718 = 0x801BF718;
constexpr u32 gm_80473A18 = 0x80473A18;
}  // namespace at

// The single-player mode record, as the game-over loaders read it.
namespace run {
constexpr u32 kind = 0;         // u8
constexpr u32 costume = 1;      // u8
constexpr u32 port = 3;         // s8
constexpr u32 challenge = 4;    // s8
constexpr u32 kind_extra = 18;  // u8, read only for kind 18
constexpr u32 kKindWithExtra = 18;
constexpr u32 kKindOfExtra = 19;
}  // namespace run

// The game-over loaders: the source record from its getter (0: the record
// at Fixed, addressed without a call), then the run's bytes and the mode code.
template <u32 Self, u32 Getter, u32 Fixed, u32 ModeCode>
void load_game_over(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  u32 record = Fixed;
  if constexpr (Getter != 0) record = call_from<Self, Getter>(cpu);
  u32 kind = rt::read8(cpu, record + run::kind);
  if (kind == run::kKindWithExtra)
    kind = rt::read8(cpu, record + run::kind_extra) != 0 ? run::kKindOfExtra : rt::read8(cpu, record + run::kind);
  call_from<Self, at::gm_801BEFA4>(cpu, {kind});
  call_from<Self, at::gm_801BEFC0>(cpu, {rt::read8(cpu, record + run::costume)});
  call_from<Self, at::gm_801BF000>(cpu, {u32(i32(i8(rt::read8(cpu, record + run::port))))});
  call_from<Self, at::gm_801BEFE0>(cpu, {u32(i32(i8(rt::read8(cpu, record + run::challenge))))});
  call_from<Self, at::gm_801BF020>(cpu, {ModeCode});
}

// The opening mode starts at the minor scene its record names.
void gm_Mode_Opening_OnLoad(Cpu& cpu) {
  constexpr u32 self = at::gm_Mode_Opening_OnLoad;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<self, at::gm_SetGameModeStateId>(cpu, {u8(call_from<self, at::gm_801BF718>(cpu))});
}

constexpr Port kPorts[] = {
    {at::gm_Mode_ClassicGOver_OnLoad,
     load_game_over<at::gm_Mode_ClassicGOver_OnLoad, at::gm_GetAllStarData, 0, 1>, rt::return_kind::none},
    {at::gm_Mode_AdventureGOver_OnLoad,
     load_game_over<at::gm_Mode_AdventureGOver_OnLoad, at::gm_GetAdventureData, 0, 0>, rt::return_kind::none},
    {at::gm_Mode_AllstarGOver_OnLoad, load_game_over<at::gm_Mode_AllstarGOver_OnLoad, 0, at::gm_80473A18, 2>,
     rt::return_kind::none},
    {at::gm_Mode_Opening_OnLoad, gm_Mode_Opening_OnLoad, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmmenu
