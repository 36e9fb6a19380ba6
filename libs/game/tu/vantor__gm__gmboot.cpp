// The boot mode's minor-scene callbacks: the boot and memory-card scenes'
// enter records, the bonus trophy for a save file of the other game on the
// card in slot A, the memory-card override hook and the mode after boot.
#include "game/port.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_gm_gmboot {
namespace {

namespace at {
constexpr u32 lbLang_GetLanguageSetting = 0x8000AD8C;
constexpr u32 lb_8001C2D8 = 0x8001C2D8;
constexpr u32 lbCardGame_DecideGameMode = 0x8001CE78;
constexpr u32 gm_GetGameModeStateEnterData = 0x801A427C;
constexpr u32 gm_GetGameModeStateExitData = 0x801A4284;
constexpr u32 gm_ChangeGameModeAfterCurrentScene = 0x801A42F8;
constexpr u32 gm_SetGameModeOverride = 0x801A4330;
constexpr u32 gm_801BF708 = 0x801BF708;
constexpr u32 bootOnLoad = 0x801BF948;
constexpr u32 bootOnLeave = 0x801BF9A8;
constexpr u32 memcardOnLoad = 0x801BFA3C;
constexpr u32 Toy_803048C0 = 0x803048C0;
constexpr u32 Toy_SetUnlockState = 0x8030562C;
constexpr u32 Toy_803124BC = 0x803124BC;
constexpr u32 gmMainLib_8046B0F0 = 0x8046B0F0;
}  // namespace at

// The save file that earns the bonus trophy: maker code, the game codes of
// the two language settings, file name (disc strings).
constexpr u32 kMakerCode = 0x804D44D8;
constexpr u32 kGameCodeOther = 0x804D44D0;
constexpr u32 kGameCodeFirst = 0x804D44C8;
constexpr u32 kFileName = 0x803DFE08;

constexpr u32 kBonusTrophy = 275;
constexpr u32 kSlotA = 0;
constexpr u8 kBootSceneFlags = 24;

// The memory-card scene's enter record.
constexpr u32 kEntryFlag = 0;
constexpr u32 kCardSlot = 4;
constexpr u32 kSceneFlags = 5;
// The boot scene's exit record: the mode that follows boot.
constexpr u32 kNextMode = 4;

void bootOnLoad(Cpu& cpu) {
  constexpr u32 self = at::bootOnLoad;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 enter = call_from<self, at::gm_GetGameModeStateEnterData>(cpu, {cpu.regs.gpr[3]});
  rt::write8(cpu, enter + kCardSlot, 0);
  rt::write32(cpu, enter + kEntryFlag, 0);
  if (rt::read32(cpu, at::gmMainLib_8046B0F0) == 1) {
    rt::write8(cpu, enter + kSceneFlags, 0);
    return;
  }
  call_from<self, at::gm_801BF708>(cpu, {0});
  rt::write8(cpu, enter + kSceneFlags, kBootSceneFlags);
}

void bootOnLeave(Cpu& cpu) {
  constexpr u32 self = at::bootOnLeave;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 exit = call_from<self, at::gm_GetGameModeStateExitData>(cpu, {cpu.regs.gpr[3]});
  if (call_from<self, at::Toy_803048C0>(cpu, {kBonusTrophy}) == 0) {
    const u32 language = call_from<self, at::lbLang_GetLanguageSetting>(cpu);
    const u32 game_code = language != 0 ? kGameCodeOther : kGameCodeFirst;
    if (call_from<self, at::lb_8001C2D8>(cpu, {kSlotA, kMakerCode, game_code, kFileName}) == 0) {
      call_from<self, at::Toy_803124BC>(cpu);
      call_from<self, at::Toy_SetUnlockState>(cpu, {kBonusTrophy, 1});
    }
  }
  call_from<self, at::gm_SetGameModeOverride>(cpu, {at::lbCardGame_DecideGameMode});
  call_from<self, at::gm_ChangeGameModeAfterCurrentScene>(cpu, {rt::read8(cpu, exit + kNextMode)});
}

void memcardOnLoad(Cpu& cpu) {
  constexpr u32 self = at::memcardOnLoad;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 enter = call_from<self, at::gm_GetGameModeStateEnterData>(cpu, {cpu.regs.gpr[3]});
  rt::write8(cpu, enter + kCardSlot, 0);
  rt::write32(cpu, enter + kEntryFlag, 1);
}

constexpr Port kPorts[] = {
    {at::bootOnLoad, bootOnLoad, rt::return_kind::none},
    {at::bootOnLeave, bootOnLeave, rt::return_kind::none},
    {at::memcardOnLoad, memcardOnLoad, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmboot
