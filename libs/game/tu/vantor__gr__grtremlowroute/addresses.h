/*
 * Gives names to the places in guest memory that the route's ports are registered under, call into
 * and take data from. The values are plain guest addresses, not host pointers, so data behind them
 * is reached through the cpu's memory helpers. They are constexpr because the ports pass many of
 * them as template arguments to call_from, while texts and tables travel as ordinary word
 * arguments. The namespace of their own keeps them apart from the host functions, which bear the
 * same names one level up.
 */
#pragma once
// The guest addresses of the tremlow route: its own functions, the
// functions it calls, its globals, tables and texts.
#include "base/ints.h"

namespace korv::game::tu::u_vantor_gr_grtremlowroute::at {

// The unit's own functions.
constexpr u32 grTremlowRoute_8020B864 = 0x8020B864;
constexpr u32 grTremlowRoute_8020B89C = 0x8020B89C;
constexpr u32 grTremlowRoute_8020B920 = 0x8020B920;
constexpr u32 grTremlowRoute_8020B95C = 0x8020B95C;
constexpr u32 grTremlowRoute_8020B9CC = 0x8020B9CC;
// Called with a map object number, 4 in this unit, and answers in r3 with the object or zero. The
// cut-scene routine tests for zero, and the controller's callback stores the answer as it comes.
constexpr u32 grTremlowRoute_8020B9D4 = 0x8020B9D4;
constexpr u32 grTremlowRoute_8020BABC = 0x8020BABC;
constexpr u32 grTremlowRoute_8020BB00 = 0x8020BB00;
constexpr u32 grTremlowRoute_8020BB08 = 0x8020BB08;
constexpr u32 grTremlowRoute_8020BB0C = 0x8020BB0C;
constexpr u32 grTremlowRoute_8020BB10 = 0x8020BB10;
constexpr u32 grTremlowRoute_8020BB58 = 0x8020BB58;
constexpr u32 grTremlowRoute_8020BB60 = 0x8020BB60;
constexpr u32 grTremlowRoute_8020BB64 = 0x8020BB64;
constexpr u32 grTremlowRoute_8020BB68 = 0x8020BB68;
constexpr u32 grTremlowRoute_8020BC24 = 0x8020BC24;
constexpr u32 grTremlowRoute_8020BC2C = 0x8020BC2C;
constexpr u32 grTremlowRoute_8020BC30 = 0x8020BC30;
// Handed over by address as a callback in the controller's setup, so guest code can only reach it
// through its registered row.
constexpr u32 grTremlowRoute_8020BC34 = 0x8020BC34;
constexpr u32 grTremlowRoute_8020BC68 = 0x8020BC68;
constexpr u32 grTremlowRoute_8020BF30 = 0x8020BF30;
constexpr u32 grTremlowRoute_8020BF38 = 0x8020BF38;
constexpr u32 grTremlowRoute_8020C13C = 0x8020C13C;
constexpr u32 grTremlowRoute_8020C140 = 0x8020C140;
constexpr u32 grTremlowRoute_8020C1D4 = 0x8020C1D4;
constexpr u32 grTremlowRoute_8020C1DC = 0x8020C1DC;
constexpr u32 grTremlowRoute_8020C210 = 0x8020C210;
constexpr u32 grTremlowRoute_8020C238 = 0x8020C238;
constexpr u32 grTremlowRoute_8020C530 = 0x8020C530;
constexpr u32 grTremlowRoute_8020C85C = 0x8020C85C;
constexpr u32 grTremlowRoute_8020CD20 = 0x8020CD20;
// Steps to the next sibling joint and passes a null joint through as zero. The car mover walks its
// chain with it.
constexpr u32 grTremlowRoute_8020DA9C = 0x8020DA9C;
// Takes a list of joint words in r3, its length in r4 and the models' scale in f1. It stops at the
// count or at the first zero word, whichever comes first.
constexpr u32 grTremlowRoute_8020DAB4 = 0x8020DAB4;
// Normalises in place and leaves the length answer in f1. The car mover runs it three times for
// each course basis.
constexpr u32 grTremlowRoute_8020DD64 = 0x8020DD64;
constexpr u32 grTremlowRoute_8020DE48 = 0x8020DE48;
constexpr u32 fn_8020DEAC = 0x8020DEAC;
// Takes the address of the fighter's position, not the fighter. The controller calls it before it
// moves the followers.
constexpr u32 grTremlowRoute_8020DED4 = 0x8020DED4;
constexpr u32 grTremlowRoute_8020DF78 = 0x8020DF78;
constexpr u32 grTremlowRoute_8020DF80 = 0x8020DF80;

// The functions it calls.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 memzero = 0x8000C160;
constexpr u32 lbVector_Normalize = 0x8000D2EC;
// Adds the second vector into the first, so the first argument is overwritten.
constexpr u32 lbVector_Add = 0x8000D46C;
constexpr u32 lbVector_Sub = 0x8000D4C4;
// Writes the first vector minus the second into the third. The road and blend sums depend on this
// order.
constexpr u32 lbVector_Diff = 0x8000D4F8;
// Takes the vector, then the axis. The axis must have length one, which is why the mover
// normalises the direction of travel first.
constexpr u32 lbVector_RotateAboutUnitAxis = 0x8000D8F4;
constexpr u32 lbShadow_8000E9F0 = 0x8000E9F0;
constexpr u32 lb_800115F4 = 0x800115F4;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 Camera_8002F3AC = 0x8002F3AC;
constexpr u32 Camera_80030AE0 = 0x80030AE0;
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 ftLib_GetPos = 0x80086644;
constexpr u32 ftLib_IsInHitstun = 0x80086EC0;
constexpr u32 gm_8016B3D8 = 0x8016B3D8;
constexpr u32 Ground_801C0498 = 0x801C0498;
constexpr u32 Ground_801C10B8 = 0x801C10B8;
constexpr u32 Ground_801C247C = 0x801C247C;
constexpr u32 Ground_GetMapGObj = 0x801C2BA4;
constexpr u32 Ground_801C2CF4 = 0x801C2CF4;
// Fills the vector for a numbered stage point and answers zero when it has none; callers use the
// vector only after a nonzero answer.
constexpr u32 Ground_801C2D24 = 0x801C2D24;
constexpr u32 Ground_801C38BC = 0x801C38BC;
constexpr u32 Ground_801C39C0 = 0x801C39C0;
constexpr u32 Ground_801C3BB4 = 0x801C3BB4;
constexpr u32 Ground_801C3D44 = 0x801C3D44;
constexpr u32 Ground_801C3FA4 = 0x801C3FA4;
constexpr u32 Ground_GetYakumonoParam = 0x801C49F8;
constexpr u32 Ground_801C4A08 = 0x801C4A08;
constexpr u32 Ground_801C4E70 = 0x801C4E70;
constexpr u32 Ground_801C53EC = 0x801C53EC;
constexpr u32 Ground_GetP1Fighter = 0x801C57A4;
constexpr u32 Ground_801C5840 = 0x801C5840;
constexpr u32 Ground_801C5940 = 0x801C5940;
constexpr u32 Ground_801C5AEC = 0x801C5AEC;
constexpr u32 grDatFiles_801C6330 = 0x801C6330;
constexpr u32 grAnime_801C77FC = 0x801C77FC;
constexpr u32 grAnime_801C8138 = 0x801C8138;
constexpr u32 grMaterial_801C8CFC = 0x801C8CFC;
constexpr u32 grMaterial_801C8E28 = 0x801C8E28;
constexpr u32 grYelkGenerator_801CAE04 = 0x801CAE04;
constexpr u32 grYelkGenerator_801CAEB0 = 0x801CAEB0;
constexpr u32 grSkelmoCar_801CAFBC = 0x801CAFBC;
constexpr u32 un_802FD604 = 0x802FD604;
constexpr u32 un_802FD65C = 0x802FD65C;
constexpr u32 un_802FD8E8 = 0x802FD8E8;
constexpr u32 PSVECCrossProduct = 0x80342E58;
constexpr u32 TUL_JObjReparent = 0x803718F4;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 splGetSplinePoint = 0x80378A94;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
// The answer comes back in f1, so callers read that register straight after the call, before
// another call overwrites it.
constexpr u32 TUL_Randf = 0x80380528;
// Answers from 0 up to one less than its argument: an argument of 3 gives 0, 1 or 2.
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;

// Its globals, tables and texts.
constexpr u32 grTw_Route_803B83E0 = 0x803B83E0;        // the cars' up-vector
constexpr u32 grTw_Route_StageCallbacks = 0x803E5E78;  // 38 map-object entries
constexpr u32 lbl_803E61B0 = 0x803E61B0;               // the failed-creation report
// First argument of the unit's own asserts; the joint setters' asserts use the header's name at
// lbl_804D4850 instead.
constexpr u32 lbl_803E61D4 = 0x803E61D4;               // the unit's file name
constexpr u32 lbl_803E61E8 = 0x803E61E8;               // a null vector
constexpr u32 lbl_803E61F4 = 0x803E61F4;               // the missing joint of stage position 4
constexpr u32 grTw_Route_carJObjIds = 0x803E6200;      // thirty s16 car joint ids
constexpr u32 lbl_803E623C = 0x803E623C;               // the failed car buffer
constexpr u32 lbl_803E6250 = 0x803E6250;               // a rotation set on a quaternion joint
constexpr u32 lbl_804D4850 = 0x804D4850;               // the joint header's file name
constexpr u32 lbl_804D4858 = 0x804D4858;               // a null joint
constexpr u32 lbl_804D4860 = 0x804D4860;               // no free car found
constexpr u32 lbl_804D4864 = 0x804D4864;               // no map object 4
constexpr u32 lbl_804D486C = 0x804D486C;               // map object 4 without its record
constexpr u32 lbl_804D4870 = 0x804D4870;               // the missing stage-file record
constexpr u32 yakumono_param = 0x804D6A68;
// The base of stage_info follows from this: 0x8049EDA4 - 0x6DC = 0x8049E6C8.
constexpr u32 stage_info_section = 0x8049EDA4;  // stage_info +0x6DC, the route section

}  // namespace korv::game::tu::u_vantor_gr_grtremlowroute::at
