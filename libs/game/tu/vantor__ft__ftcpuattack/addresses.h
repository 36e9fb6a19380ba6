/*
 * Gives the unit's sources compile-time 32-bit guest addresses. The functions among them serve two
 * ends: the port table pairs the unit's own entries with their host functions, and call helpers
 * such as call_from take an address as a template argument, which is why the values must be
 * constant expressions. Data addresses are instead read through guest memory helpers. A wrong
 * digit still compiles, but it binds a port or sends a call to another place in the guest.
 */
#pragma once
// The guest addresses of the CPU attack unit: its own functions, the
// functions it calls, its globals, tables and texts, by guest symbol name, in
// ascending address.
#include "base/ints.h"

namespace korv::game::tu::u_vantor_ft_ftcpuattack::at {

constexpr u32 lbColl_80006094 = 0x80006094;
constexpr u32 lbColl_8000ACFC = 0x8000ACFC;
// Called with the height difference first and the horizontal one second, both singles; the attack
// choice reads the resulting angle, in radians, from f1.
constexpr u32 lb_8000D008 = 0x8000D008;
constexpr u32 mpCheckCeiling = 0x8004F8A4;
constexpr u32 mpCheckAll = 0x80052508;
constexpr u32 mpIsland_8005AC14 = 0x8005AC14;
constexpr u32 mpIsland_8005ACE8 = 0x8005ACE8;
constexpr u32 ftLib_IsFighter = 0x80086960;
constexpr u32 ftCo_800A0098 = 0x800A0098;
constexpr u32 ftCo_800A05F4 = 0x800A05F4;
constexpr u32 ftCo_800A0798 = 0x800A0798;
constexpr u32 ftCo_800A0C8C = 0x800A0C8C;
constexpr u32 ftCo_800A0FB0 = 0x800A0FB0;
// Returns a float that the attack choice uses as the distance between the two fighter records it
// passes.
constexpr u32 ftCo_800A1AB4 = 0x800A1AB4;
constexpr u32 ftCo_800A1BA8 = 0x800A1BA8;
constexpr u32 ftCo_800A1C44 = 0x800A1C44;
constexpr u32 ftCo_800A1CA8 = 0x800A1CA8;
constexpr u32 ftCo_800A2170 = 0x800A2170;
constexpr u32 ftCo_800A28D0 = 0x800A28D0;
constexpr u32 ftCo_800A2998 = 0x800A2998;
constexpr u32 ftCo_800A2A70 = 0x800A2A70;
constexpr u32 ftCo_800A2BD4 = 0x800A2BD4;
constexpr u32 ftCo_800A2C08 = 0x800A2C08;
constexpr u32 ftCo_800A3134 = 0x800A3134;
constexpr u32 ftCo_IsGrabbing = 0x800A3180;
constexpr u32 ftCo_800A3200 = 0x800A3200;
constexpr u32 ftCo_IsAlly = 0x800A3844;
constexpr u32 ftCo_800A4E8C = 0x800A4E8C;
constexpr u32 ftCo_800A5908 = 0x800A5908;
constexpr u32 ftCo_800A5980 = 0x800A5980;
constexpr u32 ftCo_800A59C0 = 0x800A59C0;
constexpr u32 ftCo_800A59E4 = 0x800A59E4;
constexpr u32 ftCo_800A5A28 = 0x800A5A28;
constexpr u32 ftCo_800A5A5C = 0x800A5A5C;
constexpr u32 ftCo_800A5A90 = 0x800A5A90;
constexpr u32 ftCo_800B463C = 0x800B463C;
constexpr u32 ftCo_800B46B8 = 0x800B46B8;
constexpr u32 ftCo_800B4880 = 0x800B4880;
// From here to ftCo_800BB9B4 the functions are the unit's own, each with an entry in the port
// table. That table is asserted to be ascending, so a function added here needs its table entry at
// the matching place.
constexpr u32 ftCo_800B4AB0 = 0x800B4AB0;
constexpr u32 ftCo_800B52AC = 0x800B52AC;
constexpr u32 ftCo_800B5AB0 = 0x800B5AB0;
constexpr u32 ftCo_800B6208 = 0x800B6208;
constexpr u32 ftCo_800B630C = 0x800B630C;
constexpr u32 ftCo_800B63D8 = 0x800B63D8;
constexpr u32 ftCo_800B658C = 0x800B658C;
constexpr u32 ftCo_800B683C = 0x800B683C;
constexpr u32 ftCo_800B7180 = 0x800B7180;
constexpr u32 ftCo_800B732C = 0x800B732C;
constexpr u32 ftCo_800B7638 = 0x800B7638;
constexpr u32 ftCo_800B77E8 = 0x800B77E8;
constexpr u32 ftCo_800B885C = 0x800B885C;
constexpr u32 ftCo_800B89CC = 0x800B89CC;
constexpr u32 ftCo_800B8A9C = 0x800B8A9C;
constexpr u32 ftCo_800B9020 = 0x800B9020;
constexpr u32 ftCo_800B920C = 0x800B920C;
constexpr u32 ftCo_800B92D4 = 0x800B92D4;
constexpr u32 ftCo_800B9340 = 0x800B9340;
constexpr u32 ftCo_800B9504 = 0x800B9504;
constexpr u32 ftCo_800B9704 = 0x800B9704;
constexpr u32 ftCo_800B9790 = 0x800B9790;
constexpr u32 ftCo_800B98C8 = 0x800B98C8;
constexpr u32 ftCo_800B9A04 = 0x800B9A04;
constexpr u32 ftCo_800B9CBC = 0x800B9CBC;
constexpr u32 ftCo_800B9F6C = 0x800B9F6C;
constexpr u32 ftCo_800B9F90 = 0x800B9F90;
constexpr u32 ftCo_800BA080 = 0x800BA080;
constexpr u32 ftCo_800BA160 = 0x800BA160;
constexpr u32 ftCo_800BA224 = 0x800BA224;
constexpr u32 ftCo_800BA2E8 = 0x800BA2E8;
constexpr u32 ftCo_800BA674 = 0x800BA674;
constexpr u32 ftCo_800BA9A0 = 0x800BA9A0;
constexpr u32 ftCo_800BB104 = 0x800BB104;
constexpr u32 ftCo_800BB220 = 0x800BB220;
constexpr u32 ftCo_800BB768 = 0x800BB768;
constexpr u32 ftCo_800BB9B4 = 0x800BB9B4;
constexpr u32 it_8026B924 = 0x8026B924;
constexpr u32 it_8026B960 = 0x8026B960;
constexpr u32 it_8026C1B4 = 0x8026C1B4;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 __assert = 0x80388220;
constexpr u32 stage_info = 0x8049E6C8;
// A variable holding a guest pointer, so readers load the word here first and then index the
// record it points to.
constexpr u32 Fighter_804D64FC = 0x804D64FC;
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
}  // namespace korv::game::tu::u_vantor_ft_ftcpuattack::at
