#pragma once
// The guest addresses of the snapshot album unit: its own functions, the
// functions it calls, its globals and the texts its asserts pass.
#include "base/ints.h"

namespace korv::game::tu::u_vantor_mn_mnsnap::at {

// The unit's own functions.
constexpr u32 mnSnap_80253184 = 0x80253184;
constexpr u32 mnSnap_8025329C = 0x8025329C;
constexpr u32 mnSnap_80253640 = 0x80253640;
constexpr u32 mnSnap_80253964 = 0x80253964;
constexpr u32 mnSnap_80253AE4 = 0x80253AE4;
constexpr u32 mnSnap_80253BE0 = 0x80253BE0;
constexpr u32 fn_80253DB4 = 0x80253DB4;
constexpr u32 fn_80253DE8 = 0x80253DE8;
constexpr u32 fn_80253E1C = 0x80253E1C;
constexpr u32 fn_80253E5C = 0x80253E5C;
constexpr u32 mnSnap_80253E90 = 0x80253E90;
constexpr u32 mnSnap_80253F60 = 0x80253F60;
constexpr u32 mnSnap_80254014 = 0x80254014;
constexpr u32 mnSnap_8025409C = 0x8025409C;
constexpr u32 mnSnap_80254298 = 0x80254298;
constexpr u32 mnSnap_8025441C = 0x8025441C;
constexpr u32 fn_802545C4 = 0x802545C4;
constexpr u32 fn_80257D7C = 0x80257D7C;
constexpr u32 mnSnap_80257F24 = 0x80257F24;

// Functions of other units.
constexpr u32 lbLang_IsSavedLanguageJP = 0x8000AE58;
constexpr u32 memzero = 0x8000C160;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lbArchive_LoadSections = 0x80016AF0;
constexpr u32 lbCardNew_CompleteNextTask = 0x8001B6F8;
constexpr u32 lb_8001CDB4 = 0x8001CDB4;
constexpr u32 lbSnap_8001D338 = 0x8001D338;
constexpr u32 lbSnap_8001D350 = 0x8001D350;
constexpr u32 lbSnap_8001D394 = 0x8001D394;
constexpr u32 lbSnap_8001D3B0 = 0x8001D3B0;
constexpr u32 lbSnap_8001D3CC = 0x8001D3CC;
constexpr u32 lbSnap_8001D3E8 = 0x8001D3E8;
constexpr u32 lbSnap_8001D40C = 0x8001D40C;
constexpr u32 lbSnap_8001D5FC = 0x8001D5FC;
constexpr u32 lbSnap_8001D7B0 = 0x8001D7B0;
constexpr u32 lbSnap_8001DE8C = 0x8001DE8C;
constexpr u32 lbSnap_8001DF6C = 0x8001DF6C;
constexpr u32 lbSnap_8001E058 = 0x8001E058;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 TUL_JObjSetMtxDirty = 0x800C6AFC;
constexpr u32 mn_80229624 = 0x80229624;
constexpr u32 mn_80229894 = 0x80229894;
constexpr u32 TUL_DObjSetFlags = 0x8035DDB8;
constexpr u32 TUL_DObjClearFlags = 0x8035DDD0;
constexpr u32 TUL_AObjSetFlags = 0x8036401C;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjReqAnim = 0x8036F934;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjAnim = 0x80370780;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjAddChild = 0x803717A8;
constexpr u32 TUL_JObjSetFlags = 0x80371D00;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlags = 0x80371F00;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_SisLib_803A5ACC = 0x803A5ACC;
constexpr u32 TUL_SisLib_803A5CC4 = 0x803A5CC4;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
constexpr u32 TUL_SisLib_803A6754 = 0x803A6754;
constexpr u32 TUL_SisLib_803A6B98 = 0x803A6B98;
constexpr u32 TUL_SisLib_803A7664 = 0x803A7664;

// Globals.
constexpr u32 mnSnap_804A0A10 = 0x804A0A10;
constexpr u32 mnSnap_804A0B90 = 0x804A0B90;
constexpr u32 mn_804D6BB8 = 0x804D6BB8;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
// The answer frame of the message window's prompt joints (r2 - 0x3720).
constexpr u32 mnSnap_804DC2C0 = 0x804DC2C0;

// Texts: the file names and expressions of the unit's asserts, the number
// formats.
constexpr u32 mnSnap_803F0168 = 0x803F0168;  // the unit's file name
constexpr u32 mnSnap_803F0280 = 0x803F0280;  // the vector expression of the joint header
constexpr u32 mnSnap_804D5070 = 0x804D5070;  // the joint expression
constexpr u32 mnSnap_804D5078 = 0x804D5078;  // the joint header's file name
constexpr u32 mnSnap_804D5080 = 0x804D5080;  // the thumbnail number format
constexpr u32 mnSnap_804D5088 = 0x804D5088;  // the other numbers' format

}  // namespace korv::game::tu::u_vantor_mn_mnsnap::at
