/*
 * Declares the unit's guest functions in two forms. Those that take just the Cpu work on its
 * register file: arguments arrive in guest registers from r3 on, and a result, where there is one,
 * is left there for the caller to read. The nine at the end take a fighter record as a host
 * argument and return a host value. The ports reach one another through guest calls by address as
 * well as through these names, so a changed register convention also affects callers that do not
 * name the function here.
 */
#pragma once
// The ports of the CPU player unit, defined by topic in this folder and
// registered by the unit, in ascending guest address.
#include "game/port.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

void ftCo_800A0148(Cpu& cpu);
void ftCo_800A0384(Cpu& cpu);
void ftCo_800A0508(Cpu& cpu);
void ftCo_800A05F4(Cpu& cpu);
void ftCo_800A0798(Cpu& cpu);
void ftCo_800A08F0(Cpu& cpu);
void ftCo_800A0AF4(Cpu& cpu);
void ftCo_800A0C8C(Cpu& cpu);
void ftCo_800A0CB0(Cpu& cpu);
void ftCo_800A0DA4(Cpu& cpu);
// The ranked walk passes a candidate's object in r3 and drops the candidate when r3 comes back
// nonzero.
void ftCo_800A0F00(Cpu& cpu);
void ftCo_800A0FB0(Cpu& cpu);
void ftCo_800A101C(Cpu& cpu);
void ftCo_800A1AB4(Cpu& cpu);
// Takes a floor line id in r3; the probe helpers accept the floor only when the answer is zero.
void ftCo_800A1B38(Cpu& cpu);
void ftCo_800A1BA8(Cpu& cpu);
void ftCo_800A1C44(Cpu& cpu);
void ftCo_800A1CA8(Cpu& cpu);
// Takes the fighter in r3 and the stage's first waypoint node in r4. store_target() writes the
// point and radius into the fighter before the call, and makes neither the stores nor the call
// while waypoint_frames is nonzero.
void ftCo_800A1CC4(Cpu& cpu);
void ftCo_800A1F3C(Cpu& cpu);
void ftCo_800A1F98(Cpu& cpu);
void ftCo_800A20A0(Cpu& cpu);
void ftCo_800A2170(Cpu& cpu);
void ftCo_800A21FC(Cpu& cpu);
void ftCo_800A229C(Cpu& cpu);
// Takes an island in r3. In the partner target, a nonzero answer ends the function before a point
// is handed off.
void ftCo_800A2718(Cpu& cpu);
void ftCo_800A28D0(Cpu& cpu);
void ftCo_800A2998(Cpu& cpu);
void ftCo_800A2A70(Cpu& cpu);
void ftCo_800A2BD4(Cpu& cpu);
void ftCo_800A2C08(Cpu& cpu);
void ftCo_800A2C80(Cpu& cpu);
void ftCo_800A3134(Cpu& cpu);
void ftCo_800A3200(Cpu& cpu);
void ftCo_800A3234(Cpu& cpu);
void ftCo_800A3498(Cpu& cpu);
void ftCo_800A3554(Cpu& cpu);
void ftCo_800A3710(Cpu& cpu);
// Takes two fighter records in r3 and r4; the ranked walk passes over a candidate for which r3
// returns nonzero.
void ftCo_IsAlly(Cpu& cpu);
void ftCo_800A3908(Cpu& cpu);  // reachable_island_end.cpp
void ftCo_800A4038(Cpu& cpu);
void ftCo_800A4768(Cpu& cpu);  // island_end_beside.cpp
void ftCo_800A49B4(Cpu& cpu);  // reachable_island_end.cpp
void ftCo_800A4A40(Cpu& cpu);
void ftCo_800A4BEC(Cpu& cpu);
void ftCo_800A4E8C(Cpu& cpu);
void ftCo_800A50D4(Cpu& cpu);
void ftCo_800A5294(Cpu& cpu);  // slot_fighter.cpp
// Takes the own fighter record in r3 and answers there with the chosen opponent's record, or zero
// when the fighter is null or no candidate remains.
void ftCo_800A53DC(Cpu& cpu);
void ftCo_800A589C(Cpu& cpu);
void ftCo_800A5908(Cpu& cpu);
void ftCo_800A5944(Cpu& cpu);
void ftCo_800A5980(Cpu& cpu);
void ftCo_800A59C0(Cpu& cpu);
void ftCo_800A59E4(Cpu& cpu);
void ftCo_800A5A28(Cpu& cpu);
void ftCo_800A5A5C(Cpu& cpu);
void ftCo_800A5A90(Cpu& cpu);
void ftCo_800A5ACC(Cpu& cpu);
void ftCo_800A5CE0(Cpu& cpu);
void ftCo_800A5F4C(Cpu& cpu);
void ftCo_800A61D8(Cpu& cpu);
void ftCo_800A648C(Cpu& cpu);
void ftCo_800A6700(Cpu& cpu);  // island_planners.cpp
void ftCo_800A6A98(Cpu& cpu);
void ftCo_800A6D2C(Cpu& cpu);
void ftCo_800A6FC4(Cpu& cpu);
void ftCo_800A75DC(Cpu& cpu);  // target_from_fighter.cpp
// Takes the own fighter record in r3 and accepts null. Its outcome is in the fighter's CPU data;
// it sets no result in r3, so a caller should not read one.
void ftCo_800A7AAC(Cpu& cpu);
void ftCo_800A80E4(Cpu& cpu);
void ftCo_800A8210(Cpu& cpu);
void ftCo_800A866C(Cpu& cpu);
void ftCo_800A8940(Cpu& cpu);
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
void ftCo_800ACB44(Cpu& cpu);
void ftCo_800ACD5C(Cpu& cpu);
void ftCo_800AD42C(Cpu& cpu);
void ftCo_800AD54C(Cpu& cpu);
void ftCo_800AD7FC(Cpu& cpu);
void ftCo_800ADC28(Cpu& cpu);
void ftCo_800ADE48(Cpu& cpu);
void ftCo_800AE7AC(Cpu& cpu);
void ftCo_800AEA8C(Cpu& cpu);
void ftCo_800AECF0(Cpu& cpu);
void ftCo_800AEFB8(Cpu& cpu);
void ftCo_800AF290(Cpu& cpu);
void ftCo_800AF78C(Cpu& cpu);
void ftCo_800AFC40(Cpu& cpu);
void ftCo_800AFE3C(Cpu& cpu);
void ftCo_800B00F8(Cpu& cpu);
void ftCo_800B04DC(Cpu& cpu);
void ftCo_800B0760(Cpu& cpu);
void ftCo_800B0918(Cpu& cpu);
void ftCo_800B0AF4(Cpu& cpu);
void ftCo_800B0CA8(Cpu& cpu);
void ftCo_800B0E98(Cpu& cpu);
void ftCo_800B101C(Cpu& cpu);
void ftCo_800B126C(Cpu& cpu);
void ftCo_800B1478(Cpu& cpu);
void ftCo_800B17D0(Cpu& cpu);
void ftCo_800B1AB8(Cpu& cpu);
void ftCo_800B1DA0(Cpu& cpu);
void ftCo_800B1EF0(Cpu& cpu);
void ftCo_800B21C8(Cpu& cpu);  // standard_behaviours.cpp
void ftCo_800B24B8(Cpu& cpu);
void ftCo_800B2790(Cpu& cpu);  // cpu_frame.cpp
void ftCo_800B2AFC(Cpu& cpu);  // behaviour_selection.cpp
void ftCo_800B33B0(Cpu& cpu);  // surroundings.cpp
void ftCo_800B3900(Cpu& cpu);  // cpu_frame.cpp
void ftCo_800B395C(Cpu& cpu);
// From here on the record comes as a host argument and the result is the C++ return value, so a
// host caller need not load r3 or read a result register.
f64 ftCo_GetCpuLStickX(Cpu& cpu, u32 fighter_record);
f64 ftCo_GetCpuLStickY(Cpu& cpu, u32 fighter_record);
f64 ftCo_GetCpuLTrigger(Cpu& cpu, u32 fighter_record);
f64 ftCo_GetCpuRTrigger(Cpu& cpu, u32 fighter_record);
u32 ftCo_GetCpuButtons(Cpu& cpu, u32 fighter_record);
f64 ftCo_GetCpuCStickX(Cpu& cpu, u32 fighter_record);
f64 ftCo_GetCpuCStickY(Cpu& cpu, u32 fighter_record);
u32 ftCo_IsCpuControlled(Cpu& cpu, u32 fighter_record);
u32 ftCo_IsGrabbing(Cpu& cpu, u32 fighter_record);

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
