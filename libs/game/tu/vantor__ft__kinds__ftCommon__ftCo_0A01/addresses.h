#pragma once
// The guest addresses of the CPU player unit: its own functions, the
// functions it calls, its globals, tables and texts, by guest symbol name, in
// ascending address.
#include "base/ints.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01::at {

constexpr u32 lb_8000D008 = 0x8000D008;
constexpr u32 sqrtf__Ff = 0x8000D5BC;
constexpr u32 mpCheckFloor = 0x8004F008;
constexpr u32 mpCheckCeiling = 0x8004F8A4;
constexpr u32 mpCheckLeftWall = 0x800501CC;
constexpr u32 mpCheckRightWall = 0x800509B8;
constexpr u32 mpLineGetFlags = 0x80054CEC;
constexpr u32 mpIsland_8005AB54 = 0x8005AB54;
constexpr u32 mpIsland_8005AC14 = 0x8005AC14;
constexpr u32 mpIsland_8005ACE8 = 0x8005ACE8;
constexpr u32 ftCo_800A0148 = 0x800A0148;
constexpr u32 ftCo_800A0384 = 0x800A0384;
constexpr u32 ftCo_800A0508 = 0x800A0508;
constexpr u32 ftCo_800A05F4 = 0x800A05F4;
constexpr u32 ftCo_800A08F0 = 0x800A08F0;
constexpr u32 ftCo_800A1C44 = 0x800A1C44;
constexpr u32 ftCo_800A1CC4 = 0x800A1CC4;
constexpr u32 ftCo_800A20A0 = 0x800A20A0;
constexpr u32 ftCo_800A229C = 0x800A229C;
constexpr u32 ftCo_800A3234 = 0x800A3234;
constexpr u32 ftCo_800A3498 = 0x800A3498;
constexpr u32 ftCo_800A3908 = 0x800A3908;
constexpr u32 ftCo_800A4038 = 0x800A4038;
constexpr u32 ftCo_800A4BEC = 0x800A4BEC;
constexpr u32 ftCo_800A53DC = 0x800A53DC;
constexpr u32 ftCo_800A5CE0 = 0x800A5CE0;
constexpr u32 ftCo_800A5F4C = 0x800A5F4C;
constexpr u32 ftCo_800A648C = 0x800A648C;
constexpr u32 ftCo_800A6700 = 0x800A6700;
constexpr u32 ftCo_800A75DC = 0x800A75DC;
constexpr u32 ftCo_800A80E4 = 0x800A80E4;
constexpr u32 ftCo_800A866C = 0x800A866C;
constexpr u32 ftCo_800A8940 = 0x800A8940;
constexpr u32 ftCo_800A8DE4 = 0x800A8DE4;
constexpr u32 ftCo_800A8EB0 = 0x800A8EB0;
constexpr u32 ftCo_800A92CC = 0x800A92CC;
constexpr u32 ftCo_800A949C = 0x800A949C;
constexpr u32 ftCo_800A963C = 0x800A963C;
constexpr u32 ftCo_800A96B8 = 0x800A96B8;
constexpr u32 ftCo_800A9904 = 0x800A9904;
constexpr u32 ftCo_800A9CB4 = 0x800A9CB4;
constexpr u32 ftCo_800AA320 = 0x800AA320;
constexpr u32 ftCo_800AA42C = 0x800AA42C;
constexpr u32 ftCo_800AA844 = 0x800AA844;
constexpr u32 ftCo_800AABC8 = 0x800AABC8;
constexpr u32 ftCo_800AACD0 = 0x800AACD0;
constexpr u32 ftCo_800AAF48 = 0x800AAF48;
constexpr u32 ftCo_800AB224 = 0x800AB224;
constexpr u32 ftCo_800ABA34 = 0x800ABA34;
constexpr u32 ftCo_800ABBA8 = 0x800ABBA8;
constexpr u32 ftCo_800AC30C = 0x800AC30C;
constexpr u32 ftCo_800AC434 = 0x800AC434;
constexpr u32 ftCo_800AC5A0 = 0x800AC5A0;
constexpr u32 ftCo_800AC7D4 = 0x800AC7D4;
constexpr u32 ftCo_800AD54C = 0x800AD54C;
constexpr u32 ftCo_800AD7FC = 0x800AD7FC;
constexpr u32 ftCo_800ADC28 = 0x800ADC28;
constexpr u32 ftCo_800ADE48 = 0x800ADE48;
constexpr u32 ftCo_800AE7AC = 0x800AE7AC;
constexpr u32 ftCo_800B1478 = 0x800B1478;
constexpr u32 ftCo_800B17D0 = 0x800B17D0;
constexpr u32 ftCo_800B1AB8 = 0x800B1AB8;
constexpr u32 ftCo_800B1DA0 = 0x800B1DA0;
constexpr u32 ftCo_800B1EF0 = 0x800B1EF0;
constexpr u32 ftCo_800B463C = 0x800B463C;
constexpr u32 ftCo_800B46B8 = 0x800B46B8;
constexpr u32 ftCo_800B4778 = 0x800B4778;
constexpr u32 ftCo_800B4880 = 0x800B4880;
constexpr u32 ftCo_800BA2E8 = 0x800BA2E8;
constexpr u32 Ground_801C4DA0 = 0x801C4DA0;
constexpr u32 grLib_801C9E60 = 0x801C9E60;
constexpr u32 grPelvorn_801E2D90 = 0x801E2D90;
constexpr u32 grTremlow_801EF844 = 0x801EF844;
constexpr u32 grBramwick1_801FCAAC = 0x801FCAAC;
constexpr u32 grDrennic_80206D10 = 0x80206D10;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 ftCo_803C6594 = 0x803C6594;
constexpr u32 mpIsland_80458E88 = 0x80458E88;
constexpr u32 stage_info = 0x8049E6C8;
constexpr u32 Fighter_804D64FC = 0x804D64FC;
constexpr u32 p_ftCommonData = 0x804D6554;

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01::at
