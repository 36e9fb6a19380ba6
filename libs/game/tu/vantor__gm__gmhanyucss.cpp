// The general-purpose character select mode: its scene works on a copy of the
// versus mode's kept selection, with every unlockable character open, and
// steps its select-screen variant on each visit (back when backed out).
#include "game/port.h"
#include "game/records/css_data.h"
#include "game/records/match_start.h"
#include "game/shared/guest_calls.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_gm_gmhanyucss {
namespace {

namespace at {
constexpr u32 gm_80164A0C = 0x80164A0C;
constexpr u32 gm_80164F18 = 0x80164F18;
constexpr u32 gm_GetGameModeStateEnterData = 0x801A427C;
constexpr u32 gmVsVantor_GetVsData = 0x801A5244;
constexpr u32 gm_801BED3C = 0x801BED3C;
constexpr u32 gm_801BEDA8 = 0x801BEDA8;
}  // namespace at

constexpr u8 kVariants = 24;
// The character whose unlock bit odd variants clear again.
constexpr u32 kOddVariantLockedKind = 7;

void gm_801BED3C(Cpu& cpu) {
  constexpr u32 self = at::gm_801BED3C;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 e = call_from<self, at::gm_GetGameModeStateEnterData>(cpu, {cpu.regs.gpr[3]});
  const u32 v = call_from<self, at::gmVsVantor_GetVsData>(cpu);
  rt::guest_memmove(cpu, e + css_data::mode_data, v, match_start::saved_setup::kSize);
  call_from<self, at::gm_80164F18>(cpu);
  if ((rt::read8(cpu, e + css_data::variant) & 1) != 0) call_from<self, at::gm_80164A0C>(cpu, {kOddVariantLockedKind});
}

void gm_801BEDA8(Cpu& cpu) {
  constexpr u32 self = at::gm_801BEDA8;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 e = call_from<self, at::gm_GetGameModeStateEnterData>(cpu, {cpu.regs.gpr[3]});
  const u32 v = call_from<self, at::gmVsVantor_GetVsData>(cpu);
  u8 c = rt::read8(cpu, e + css_data::variant);
  if (rt::read8(cpu, e + css_data::exit_kind) == css_data::kBackedOut)
    c = c == 0 ? u8(kVariants - 1) : u8(c - 1);
  else
    c = u8((c + 1) % kVariants);
  rt::write8(cpu, e + css_data::variant, c);
  rt::guest_memmove(cpu, v, e + css_data::mode_data, match_start::saved_setup::kSize);
}

constexpr Port kPorts[] = {
    {at::gm_801BED3C, gm_801BED3C, rt::return_kind::none},
    {at::gm_801BEDA8, gm_801BEDA8, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmhanyucss
