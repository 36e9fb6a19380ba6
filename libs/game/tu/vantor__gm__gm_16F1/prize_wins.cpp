// Winning a prize for the prize scene or awarding it at once, and clearing
// the prize-won bits with their times.
#include "game/tu/vantor__gm__gm_16F1/guest_addresses.h"
#include "game/tu/vantor__gm__gm_16F1/ports.h"

namespace korv::game::tu::u_vantor_gm_gm_16F1 {

void gm_80172174(Cpu& cpu) {
  constexpr u32 kWonBitsAndTimes = 1240;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<kBody, at::memzero>(cpu, call_args<kBody, at::gmMainLib_8015CCE4>(cpu), kWonBitsAndTimes);
}

void gm_80172C44(Cpu& cpu) {
  const u32 p = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 24);
  call_args<kBody, at::gmMainLib_8015DA68>(cpu, p);
  call_args<kBody, at::gmMainLib_8015D984>(cpu, p);
}

void fn_80172C78(Cpu& cpu) {
  const u32 p = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 24);
  if (call_args<kBody, at::gmMainLib_8015D984>(cpu, p) == 0) {
    r3(cpu) = 0;
    return;
  }
  call_args<kBody, at::gmMainLib_8015DA68>(cpu, p);
  r3(cpu) = 1;
}

}  // namespace korv::game::tu::u_vantor_gm_gm_16F1
