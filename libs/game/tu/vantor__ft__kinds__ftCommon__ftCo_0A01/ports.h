#pragma once
// The ports of the CPU player unit, defined by topic in this folder and
// registered by the unit, in ascending guest address.
#include "game/port.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

void ftCo_800A8DE4(Cpu& cpu);
void ftCo_800A8EB0(Cpu& cpu);
void ftCo_800A92CC(Cpu& cpu);
void ftCo_800A949C(Cpu& cpu);
void ftCo_800A963C(Cpu& cpu);
void ftCo_800A96B8(Cpu& cpu);
void ftCo_800A9904(Cpu& cpu);
void ftCo_800A9CB4(Cpu& cpu);
void ftCo_800AA320(Cpu& cpu);
void ftCo_800AA42C(Cpu& cpu);
void ftCo_800AA844(Cpu& cpu);
void ftCo_800AABC8(Cpu& cpu);
void ftCo_800AACD0(Cpu& cpu);
void ftCo_800AAF48(Cpu& cpu);
void ftCo_800AB224(Cpu& cpu);
void ftCo_800ABA34(Cpu& cpu);
void ftCo_800ABBA8(Cpu& cpu);
void ftCo_800AC30C(Cpu& cpu);
void ftCo_800AC434(Cpu& cpu);
void ftCo_800AC5A0(Cpu& cpu);
void ftCo_800AC7D4(Cpu& cpu);
void ftCo_800AD54C(Cpu& cpu);
void ftCo_800AD7FC(Cpu& cpu);
void ftCo_800ADC28(Cpu& cpu);
void ftCo_800B1478(Cpu& cpu);
void ftCo_800B17D0(Cpu& cpu);
void ftCo_800B1AB8(Cpu& cpu);
void ftCo_800B1DA0(Cpu& cpu);
void ftCo_800B1EF0(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
