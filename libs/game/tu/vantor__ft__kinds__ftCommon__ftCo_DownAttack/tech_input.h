#pragma once
// The tech input of a fighter touching the floor, a wall or a ceiling out of
// a hit, and the tech in place that follows it (kept with the get-up attack,
// whose unit registers them).
namespace korv::rt {
struct Cpu;
}

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_DownAttack {

void ftCo_800986B0(rt::Cpu& cpu);
void ftCo_8009872C(rt::Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_DownAttack
