// The staff roll's animation procs (scene camera, lights, scene model, fog),
// which step as often per frame as the roll's speed says and not at all while
// it is paused, and the credit conditions that unlock entries.
#include <utility>

#include "game/shared/guest_calls.h"
#include "game/tu/vantor__gm__gmstaffroll/ports.h"

namespace korv::game::tu::u_vantor_gm_gmstaffroll {

namespace {

template <u32 Self, u32 Advance>
void step_attached(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 object = rt::read32(cpu, cpu.regs.gpr[3] + kGObjObject);
  if (rt::read32(cpu, at::gm_804D6818) != 0) return;
  // The speed is read again before each step.
  for (i32 k = 0; k < i32(rt::read32(cpu, at::gm_804D681C)); ++k) call_from<Self, Advance>(cpu, {object});
}

// 1 as soon as one of the tests answers nonzero, else 0.
template <u32 Self, u32 Test, u32... Args>
void any_of(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  constexpr u32 kArgs[] = {Args...};
  bool found = false;
  [&]<u32... K>(std::integer_sequence<u32, K...>) {
    ((found = found || call_from<Self, Test, K>(cpu, {kArgs[K]}) != 0), ...);
  }(std::make_integer_sequence<u32, sizeof...(Args)>{});
  cpu.regs.gpr[3] = found ? 1 : 0;
}

}  // namespace

void gm_801AA644(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::gm_801AA644, at::gmMainLib_8015EDD4>(cpu);
}

void gm_801AA664(Cpu& cpu) {
  const u32 kind = cpu.regs.gpr[3] & 0xFF;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::gm_801AA664, at::gm_IsCKindUnlocked>(cpu, {kind});
}

void gm_801AA688(Cpu& cpu) { any_of<at::gm_801AA688, at::gm_IsCKindUnlocked, 9, 23>(cpu); }

void gm_801AA6D8(Cpu& cpu) {
  const u32 number = u32(i32(i16(cpu.regs.gpr[3])));
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::gm_801AA6D8, at::Toy_803048C0>(cpu, {number});
}

void gm_801AA6FC(Cpu& cpu) { any_of<at::gm_801AA6FC, at::Toy_803048C0, 267, 266, 265>(cpu); }

void gm_801AA774(Cpu& cpu) { any_of<at::gm_801AA774, at::Toy_803048C0, 263, 264>(cpu); }

void fn_801AA7F8(Cpu& cpu) { step_attached<at::fn_801AA7F8, at::TUL_CObjAnim>(cpu); }
void fn_801AAABC(Cpu& cpu) { step_attached<at::fn_801AAABC, at::TUL_LObjAnimAll>(cpu); }
void fn_801AAB18(Cpu& cpu) { step_attached<at::fn_801AAB18, at::TUL_JObjAnimAll>(cpu); }
void fn_801AC67C(Cpu& cpu) { step_attached<at::fn_801AC67C, at::TUL_FogInterpretAnim>(cpu); }

}  // namespace korv::game::tu::u_vantor_gm_gmstaffroll
