// The progressive-scan mode's minor-scene callbacks: the prompt opens with
// the cursor on yes, and the game goes on with mode 40 after it.
#include "game/port.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_gm_gmprogressivemode {
namespace {

namespace at {
constexpr u32 gm_GetGameModeStateEnterData = 0x801A427C;
constexpr u32 gm_GetGameModeStateExitData = 0x801A4284;
constexpr u32 gm_ChangeGameModeAfterCurrentScene = 0x801A42F8;
constexpr u32 gm_801BF8F8 = 0x801BF8F8;
constexpr u32 gm_801BF920 = 0x801BF920;
}  // namespace at

constexpr u32 kCursorOnYes = 1;
constexpr u32 kModeAfterPrompt = 40;

void gm_801BF8F8(Cpu& cpu) {
  constexpr u32 self = at::gm_801BF8F8;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  rt::write32(cpu, call_from<self, at::gm_GetGameModeStateEnterData>(cpu), kCursorOnYes);
}

void gm_801BF920(Cpu& cpu) {
  constexpr u32 self = at::gm_801BF920;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<self, at::gm_GetGameModeStateExitData>(cpu);
  call_from<self, at::gm_ChangeGameModeAfterCurrentScene>(cpu, {kModeAfterPrompt});
}

constexpr Port kPorts[] = {
    {at::gm_801BF8F8, gm_801BF8F8, rt::return_kind::none},
    {at::gm_801BF920, gm_801BF920, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmprogressivemode
