#pragma once
// The guest addresses of the trophy display unit: its own functions, the
// functions it calls, its tables, constants and texts.
#include "base/ints.h"

namespace korv::game::tu::u_vantor_ty_tydisplay::at {

// Functions called, ascending.
constexpr u32 lbLang_IsSettingUS = 0x8000ADD4;
constexpr u32 memzero = 0x8000C160;
constexpr u32 lbArchive_LoadSymbols = 0x80016C64;
constexpr u32 lbArchive_80016EFC = 0x80016EFC;
constexpr u32 lb_8001204C = 0x8001204C;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 DevText_GetGObj = 0x80301FB4;
constexpr u32 DevText_Remove = 0x803020FC;
constexpr u32 DevText_Show = 0x80302810;
constexpr u32 DevText_Create = 0x80302834;
constexpr u32 DevText_SetCursorXY = 0x80302A3C;
constexpr u32 DevText_HideCursor = 0x80302AB0;
constexpr u32 DevText_80302AC0 = 0x80302AC0;
constexpr u32 DevText_SetScale = 0x80302B10;
constexpr u32 DevText_StoreColorIndex = 0x80302B48;
constexpr u32 DevText_SetTextColor = 0x80302B64;
constexpr u32 DevText_SetBGColor = 0x80302B90;
constexpr u32 DevText_Erase = 0x80302BB0;
constexpr u32 DevText_Print = 0x80302BE4;
constexpr u32 Toy_803048C0 = 0x803048C0;
constexpr u32 Toy_803049F4 = 0x803049F4;
constexpr u32 Toy_80304B0C = 0x80304B0C;
constexpr u32 Toy_80304CC8 = 0x80304CC8;
constexpr u32 Toy_80305058 = 0x80305058;
constexpr u32 Toy_803060BC = 0x803060BC;
constexpr u32 Toy_80306A48 = 0x80306A48;
constexpr u32 Toy_803124BC = 0x803124BC;
constexpr u32 sprintf = 0x80323CF4;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_JObjRemoveAnimAll = 0x8036F6B4;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjAddChild = 0x803717A8;
constexpr u32 TUL_JObjAlloc = 0x8037210C;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 TUL_ArchiveGetPublicAddress = 0x80380358;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObjProc_RemoveAllProcs = 0x8038FED4;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;

// The unit's own functions, ascending.
constexpr u32 _tyDisplay_8031830C = 0x8031830C;
constexpr u32 _tyDisplay_80318714 = 0x80318714;
constexpr u32 _tyDisplay_80318B1C = 0x80318B1C;
constexpr u32 _tyDisplay_80318CB4 = 0x80318CB4;
constexpr u32 _tyDisplay_80319540 = 0x80319540;
constexpr u32 _tyDisplay_8031B1FC = 0x8031B1FC;
constexpr u32 _tyDisplay_8031B850 = 0x8031B850;
constexpr u32 tyDisplay_8031B9DC = 0x8031B9DC;
constexpr u32 _tyDisplay_8031BA78 = 0x8031BA78;
constexpr u32 tyDisplay_8031BB34 = 0x8031BB34;
constexpr u32 tyDisplay_8031BB94 = 0x8031BB94;
constexpr u32 _tyDisplay_8031BBF4 = 0x8031BBF4;
constexpr u32 _tyDisplay_8031BC54 = 0x8031BC54;
constexpr u32 _tyDisplay_8031C1D0 = 0x8031C1D0;
constexpr u32 tyDisplay_8031C2EC = 0x8031C2EC;
constexpr u32 tyDisplay_8031C354 = 0x8031C354;
constexpr u32 tyDisplay_8031C454 = 0x8031C454;
constexpr u32 tyDisplay_8031C5E4 = 0x8031C5E4;

// Tables and texts, ascending.
constexpr u32 _tyDisplay_803B8988 = 0x803B8988;  // 43 words: public symbol of each group's model joint
constexpr u32 _tyDisplay_803B8A34 = 0x803B8A34;  // 43 words: public symbol of each group's animation
constexpr u32 _tyDisplay_803B8AE0 = 0x803B8AE0;  // 43 words: archive file name of each group
constexpr u32 _tyDisplay_803FF008 = 0x803FF008;  // public symbol of the display model's joints
constexpr u32 _tyDisplay_803FF048 = 0x803FF048;  // report of a slot distance out of range
constexpr u32 _tyDisplay_803FF068 = 0x803FF068;  // the unit's source file name
constexpr u32 _tyDisplay_803FF0B8 = 0x803FF0B8;  // report of a missing scene archive
constexpr u32 _tyDisplay_803FF0DC = 0x803FF0DC;  // report of a missing symbol
constexpr u32 _tyDisplay_803FF19C = 0x803FF19C;  // format of the debug offsets line
constexpr u32 _tyDisplay_804A2D98 = 0x804A2D98;  // 54 bytes, the debug window's characters
constexpr u32 _tyDisplay_804A2DE4 = 0x804A2DE4;  // u32, archive of the full trophy model shown
constexpr u32 _tyDisplay_804A2DE8 = 0x804A2DE8;  // 44 words: archive of each display group
constexpr u32 _tyDisplay_804D5AA8 = 0x804D5AA8;  // asserted expression of the unit's own checks
constexpr u32 _tyDisplay_804D5AAC = 0x804D5AAC;  // file name of the joint header's asserts
constexpr u32 _tyDisplay_804D5AB4 = 0x804D5AB4;  // expression of the joint header's asserts
constexpr u32 _tyDisplay_804D5ABC = 0x804D5ABC;  // u16 list: the scaled joint's index
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;  // u8, object kind of an attached joint

// Small-data constants, ascending.
constexpr u32 _tyDisplay_804DDF74 = 0x804DDF74;  // f32, slot 0's coordinates
constexpr u32 _tyDisplay_804DDF78 = 0x804DDF78;  // f64, the square root's half
constexpr u32 _tyDisplay_804DDF80 = 0x804DDF80;  // f64, the square root's three
constexpr u32 _tyDisplay_804DDF88 = 0x804DDF88;  // f32, greatest sane slot distance
constexpr u32 _tyDisplay_804DDF8C = 0x804DDF8C;  // f32, least sane slot distance
constexpr u32 _tyDisplay_804DDF90 = 0x804DDF90;  // f32, start of the least bounds
constexpr u32 _tyDisplay_804DDF94 = 0x804DDF94;  // f32, start of the greatest bounds
constexpr u32 _tyDisplay_804DDF98 = 0x804DDF98;  // f32, ring step of mode 1, grid spacing
constexpr u32 _tyDisplay_804DDF9C = 0x804DDF9C;  // f32, ring step of mode 0
constexpr u32 _tyDisplay_804DDFA0 = 0x804DDFA0;  // f32, slot angle to radians
constexpr u32 _tyDisplay_804DDFA4 = 0x804DDFA4;  // f32, scale of the scatter
constexpr u32 _tyDisplay_804DDFA8 = 0x804DDFA8;  // f32, inward step
constexpr u32 _tyDisplay_804DDFAC = 0x804DDFAC;  // f32, factor of the early stop
constexpr u32 _tyDisplay_804DDFB0 = 0x804DDFB0;  // f32, touching distance
constexpr u32 _tyDisplay_804DDFB4 = 0x804DDFB4;  // f32, full turn in slot-angle units
constexpr u32 _tyDisplay_804DDFB8 = 0x804DDFB8;  // f64, bias of the integer-to-float conversion
constexpr u32 _tyDisplay_804DE024 = 0x804DE024;  // u32, debug text colour
constexpr u32 _tyDisplay_804DE028 = 0x804DE028;  // u32, debug background colour

}  // namespace korv::game::tu::u_vantor_ty_tydisplay::at
