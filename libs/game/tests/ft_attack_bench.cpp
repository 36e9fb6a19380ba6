#include "ft_attack_bench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <utility>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "ppc/fp_bits.h"
#include "ppc/fp_single.h"
#include "rt/access.h"
#include "state_change_lockstep.h"

namespace korv::game::ft_attack_test {

namespace {

struct Callee {
  u32 addr;
  u32 ints;    // argument registers logged from r3 on
  u32 floats;  // from f1 on
  bool variadic;
};

// Every callee of the units, and every function of the units themselves (a
// stand-in when a test of another unit reaches it).
constexpr Callee kCallees[] = {
    {0x800693AC, 4, 3, false},  // Fighter_ChangeMotionState
    {0x8006EBA4, 1, 0, false},  // ftAnim_8006EBA4
    {0x8006F238, 1, 0, false},  // ftAnim_IsFramesRemaining
    {0x8008A2BC, 1, 0, false},  // ft_8008A2BC
    {0x8026B30C, 1, 0, false},  // it_8026B30C
    {0x800957F4, 2, 0, false},  // ftCo_800957F4
    {0x800CCF58, 2, 0, false},  // ftCo_Attack_800CCF58
    {0x800CDD14, 1, 0, false},  // ftCo_Attack_800CDD14
    {0x80094790, 1, 0, false},  // ftpickupitem_80094790
    {0x800892A0, 1, 0, false},  // ft_800892A0
    {0x80089824, 1, 0, false},  // ft_80089824
    {0x80084FA8, 1, 0, false},  // ft_80084FA8
    {0x80084104, 1, 0, false},  // ft_80084104
    {0x80084F3C, 1, 0, false},  // ft_80084F3C
    {0x8014C07C, 1, 0, false},  // ftLt_Attack11_Enter
    {0x800CAED0, 1, 0, false},  // ftCo_Jump_CheckInput
    {0x800CA094, 1, 0, false},  // ftCo_Dash_CheckInput
    {0x800D5FB0, 1, 0, false},  // ftCo_800D5FB0
    {0x800C97DC, 1, 0, false},  // ftCo_Turn_CheckInput
    {0x800C9468, 1, 0, false},  // ftCo_Walk_CheckInput
    {0x8008A4D4, 1, 0, false},  // ftCo_Wait_IASA
    {0x8007D964, 1, 0, false},  // ftCo_GetLStickAngle
    {0x8007D99C, 1, 0, false},  // ftCo_GetCStickAngle
    {0x80085FD4, 2, 0, false},  // ftData_80085FD4
    {0x80094E54, 1, 0, false},  // ftCo_80094E54
    {0x8014ADB8, 1, 0, false},  // ftLt_AttackLw3_Enter
    {0x800D638C, 1, 0, false},  // ftCo_800D638C
    {0x800D5F58, 1, 0, false},  // ftCo_Squat_CheckInput
    {0x800F1F68, 1, 0, false},  // ftPv_SpecialN_800F1F68
    {0x800D8AE0, 1, 0, false},  // ftCo_800D8AE0
    {0x80085030, 1, 2, false},  // ft_80085030
    {0x8011659C, 1, 0, false},  // ftBk_AttackLw4_Enter
    {0x803456A8, 1, 0, true},  // OSReport
    {0x80388220, 3, 0, false},  // __assert
    {0x8007D9FC, 1, 0, false},  // ftCommon_UpdateFacing
    {0x8016B0FC, 1, 0, false},  // gm_8016B0FC
    {0x8007D7FC, 1, 0, false},  // ftCommon_8007D7FC
    {0x80097570, 1, 0, false},  // ftCo_80097570
    {0x800978D4, 1, 0, false},  // ftCo_800978D4
    {0x80083F88, 1, 0, false},  // ft_80083F88
    {0x80099010, 1, 0, false},  // ftCo_80099010
    {0x800804A0, 1, 1, false},  // ftCommon_800804A0
    {0x8007E2F4, 2, 0, false},  // ftCommon_8007E2F4
    {0x8007B760, 2, 0, false},  // ftColl_8007B760
    {0x80090780, 1, 0, false},  // ftCo_80090780
    {0x80081544, 1, 0, false},  // ftCo_CliffCatch_Phys
    {0x800815E4, 1, 0, false},  // ftCo_CliffCatch_Coll
    {0x800CAE80, 1, 0, false},  // ftCo_Jump_GetInput
    {0x800CC730, 1, 0, false},  // ftCo_Fall_Enter
    {0x80054ED8, 1, 0, false},  // mpLib_80054ED8
    {0x80053ECC, 2, 0, false},  // mpLib_80053ECC_Floor
    {0x80053DA4, 2, 0, false},  // mpLib_80053DA4_Floor
    {0x8007D92C, 1, 0, false},  // ftCommon_8007D92C
    {0x800821DC, 1, 0, false},  // ft_800821DC
    {0x8009EF68, 1, 0, false},  // ftCo_8009EF68
    {0x80084A40, 1, 0, false},  // ft_GetGroundFrictionMultiplier
    {0x80084DB0, 1, 0, false},  // ft_80084DB0
    {0x800835B0, 3, 0, false},  // ft_800835B0
    {0x80082C74, 2, 0, false},  // ft_80082C74
    {0x800EB42C, 1, 0, false},  // ftHt_AttackAir_Enter
    {0x8014B64C, 1, 0, false},  // ftLt_AttackAirN_DecideAction
    {0x800CDDA0, 1, 0, false},  // ftCo_800CDDA0
    {0x80095328, 2, 0, false},  // ftCo_80095328
    {0x800C3B10, 1, 0, false},  // ftCo_800C3B10
    {0x800CB870, 1, 0, false},  // ftCo_800CB870
    {0x8026B594, 1, 0, false},  // it_8026B594
    {0x80114C24, 1, 0, false},  // ftBk_AttackS4_Enter
    {0x8011C1C0, 1, 0, false},  // ftQs_AttackS4_Enter
    {0x8014AA10, 1, 0, false},  // ftLt_AttackS4_Enter
    {0x80115BB0, 1, 0, false},  // ftBk_AttackHi4_Enter
    {0x800D8990, 1, 0, false},  // ftCo_Catch_CheckInput
    {0x80091A4C, 1, 0, false},  // ftCo_80091A4C
    {0x800DE9D8, 1, 0, false},  // ftCo_800DE9D8
    {0x8014C1E8, 1, 0, false},  // ftLt_Attack100Start_Enter
    {0x800942A0, 2, 0, false},  // ftpickupitem_800942A0
    {0x80094818, 2, 0, false},  // ftpickupitem_80094818
    {0x8026B300, 1, 0, false},  // itGetKind
    {0x8003E854, 3, 0, false},  // pl_8003E854
    {0x8026AB54, 3, 0, false},  // Item_8026AB54
    {0x8009447C, 2, 0, false},  // ftpickupitem_8009447C
    {0x800676F0, 5, 0, true},  // efAsync_Spawn
    {0x800F1CD8, 1, 0, false},  // ftPv_SpecialN_800F1CD8
    {0x8007EBAC, 3, 0, false},  // ftCommon_8007EBAC
    {0x80074B0C, 3, 0, false},  // ftParts_80074B0C
    {0x8012BDA0, 1, 0, false},  // ftUv_Init_8012BDA0
    {0x8012AEBC, 1, 0, false},  // ftKh_SpecialLw_8012AEBC
    {0x8012AF38, 1, 0, false},  // ftKh_SpecialLw_8012AF38
    {0x8012B8A4, 1, 0, false},  // ftUv_Init_8012B8A4
    {0x8012CC1C, 1, 0, false},  // ftUv_Shield_8012CC1C
    {0x8012BE3C, 1, 0, false},  // ftUv_Init_8012BE3C
    {0x800847D0, 2, 0, false},  // ft_800847D0
    {0x80085004, 1, 0, false},  // ft_80085004
    {0x8009563C, 1, 0, false},  // ftCo_8009563C
    {0x8007D9D4, 1, 0, false},  // ftCommon_8007D9D4
    {0x80326240, 0, 1, false},  // cosf
    {0x803263D4, 0, 1, false},  // sinf
    {0x80096900, 4, 2, false},  // ftCo_80096900
    {0x800D5CB0, 2, 1, false},  // ftCo_LandingFallSpecial_Enter
    {0x8007D5D4, 1, 0, false},  // ftCommon_8007D5D4
    {0x80088148, 4, 0, false},  // ft_PlaySFX
    {0x8007B62C, 2, 0, false},  // ftColl_8007B62C
    {0x80084EEC, 1, 0, false},  // ft_80084EEC
    {0x8007D468, 1, 0, false},  // ftCommon_ClampAirDrift
    {0x8008A9F8, 1, 0, false},  // ftCo_Attack1_CheckInput
    {0x8008AB50, 1, 0, false},  // onZvZf21EC
    {0x8008AB84, 1, 0, false},  // decideAttack11
    {0x8008ABC0, 1, 0, false},  // checkAttack11
    {0x8008AC9C, 1, 0, false},  // ftCo_Attack11_Anim
    {0x8008ACD8, 1, 0, false},  // ftCo_Attack11_IASA
    {0x8008ADF0, 1, 0, false},  // ftCo_Attack11_Phys
    {0x8008AE10, 1, 0, false},  // ftCo_Attack11_Coll
    {0x8008AE30, 1, 0, false},  // doAttack12
    {0x8008AF0C, 1, 0, false},  // checkAttack12
    {0x8008B040, 1, 0, false},  // ftCo_Attack12_Anim
    {0x8008B07C, 1, 0, false},  // ftCo_Attack12_IASA
    {0x8008B194, 1, 0, false},  // doAttack13
    {0x8008B248, 1, 0, false},  // checkAttack13
    {0x8008B354, 1, 0, false},  // ftCo_Attack13_Anim
    {0x8008B390, 1, 0, false},  // ftCo_Attack13_IASA
    {0x8008B3E4, 1, 0, false},  // ftCo_AttackDash_CheckInput
    {0x8008B498, 1, 0, false},  // decideFighter
    {0x8008B4D4, 1, 0, false},  // doEnter
    {0x8008B548, 1, 0, false},  // ftCo_AttackDash_Anim
    {0x8008B584, 1, 0, false},  // ftCo_AttackDash_SetMv0
    {0x8008B5AC, 1, 0, false},  // ftCo_AttackDash_IASA
    {0x8008B600, 1, 0, false},  // ftCo_AttackDash_Phys
    {0x8008B638, 1, 0, false},  // ftCo_AttackDash_Coll
    {0x8008B658, 1, 0, false},  // ftCo_AttackS3_CheckInput
    {0x8008B788, 1, 0, false},  // decideAngle
    {0x8008B8D4, 1, 0, false},  // ftCo_AttackS3_Anim
    {0x8008B910, 1, 0, false},  // ftCo_AttackS3_IASA
    {0x8008B940, 1, 0, false},  // ftCo_AttackS3_Phys
    {0x8008B960, 1, 0, false},  // ftCo_AttackS3_Coll
    {0x8008B980, 1, 0, false},  // ftCo_AttackHi3_CheckInput
    {0x8008BA38, 1, 0, false},  // doEnter
    {0x8008BA98, 1, 0, false},  // ftCo_AttackHi3_Anim
    {0x8008BAD4, 1, 0, false},  // ftCo_AttackHi3_IASA
    {0x8008BB04, 1, 0, false},  // ftCo_AttackHi3_Phys
    {0x8008BB24, 1, 0, false},  // ftCo_AttackHi3_Coll
    {0x8008BB44, 1, 0, false},  // ftCo_AttackLw3_CheckInput
    {0x8008BC00, 1, 0, false},  // callUnk
    {0x8008BC34, 1, 0, false},  // decideFighter
    {0x8008BC70, 1, 0, false},  // doEnter
    {0x8008BCFC, 1, 0, false},  // ftCo_AttackLw3_Anim
    {0x8008BD80, 1, 0, false},  // ftCo_AttackLw3_IASA
    {0x8008BF84, 1, 0, false},  // ftCo_AttackLw3_Phys
    {0x8008BFA4, 1, 0, false},  // ftCo_AttackLw3_Coll
    {0x8008BFC4, 1, 0, false},  // ftCo_AttackS4_CheckInput
    {0x8008C114, 1, 0, false},  // ftCo_AttackS4_8008C114
    {0x8008C22C, 1, 1, false},  // checkItemThrow
    {0x8008C348, 1, 2, false},  // decideFighter
    {0x8008C3E0, 1, 1, false},  // doEnter
    {0x8008C520, 1, 0, false},  // ftCo_AttackS4_Anim
    {0x8008C55C, 1, 0, false},  // ftCo_AttackS4_IASA
    {0x8008C7F0, 1, 0, false},  // ftCo_AttackS4_Phys
    {0x8008C810, 1, 0, false},  // ftCo_AttackS4_Coll
    {0x8008C830, 1, 0, false},  // ftCo_AttackHi4_CheckInput
    {0x8008C948, 1, 0, false},  // ftCo_AttackHi4_CheckInputNoD0
    {0x8008CA38, 1, 0, false},  // doEnter
    {0x8008CA98, 1, 0, false},  // ftCo_AttackHi4_Anim
    {0x8008CAD4, 1, 0, false},  // ftCo_AttackHi4_IASA
    {0x8008CB04, 1, 0, false},  // ftCo_AttackHi4_Phys
    {0x8008CB24, 1, 0, false},  // ftCo_AttackHi4_Coll
    {0x8008CB44, 1, 0, false},  // ftCo_AttackLw4_CheckInput
    {0x8008CC5C, 1, 0, false},  // doEnter
    {0x8008CCBC, 1, 0, false},  // ftCo_AttackLw4_Anim
    {0x8008CCF8, 1, 0, false},  // ftCo_AttackLw4_IASA
    {0x8008CD28, 1, 0, false},  // ftCo_AttackLw4_Phys
    {0x8008CD48, 1, 0, false},  // ftCo_AttackLw4_Coll
    {0x8008CD68, 1, 0, false},  // ftCo_AttackAir_CheckItemThrowInput
    {0x8008CE0C, 1, 0, false},  // decideFighter
    {0x8008CE68, 1, 0, false},  // ftCo_AttackAir_GetMsidFromCStick
    {0x8008CF70, 1, 0, false},  // ftCo_AttackAir_EnterFromCStick
    {0x8008CFAC, 2, 0, false},  // ftCo_AttackAir_EnterFromMsid
    {0x8008D010, 1, 0, false},  // ftCo_AttackAir_Anim
    {0x8008D08C, 1, 0, false},  // ftCo_AttackAirN_IASA
    {0x8008D194, 1, 0, false},  // ftCo_AttackAirF_IASA
    {0x8008D29C, 1, 0, false},  // ftCo_AttackAirB_IASA
    {0x8008D3A4, 1, 0, false},  // ftCo_AttackAirHi_IASA
    {0x8008D4AC, 1, 0, false},  // ftCo_AttackAirLw_IASA
    {0x8008D5B4, 1, 0, false},  // ftCo_AttackAir_Phys
    {0x8008D5D4, 1, 0, false},  // ftCo_AttackAir_Coll
    {0x800964FC, 1, 0, false},  // ftCo_SpecialS_HasInput
    {0x80096540, 1, 0, false},  // ftCo_SpecialS_CheckInput
    {0x800965DC, 1, 0, false},  // doEnter
    {0x8009665C, 1, 0, false},  // ftCo_SpecialAir_CheckInput
    {0x80098B20, 1, 0, false},  // ftCo_80098B20
    {0x80098C14, 1, 0, false},  // ftCo_ShieldBreakFly_Anim
    {0x80098C50, 1, 0, false},  // ftCo_ShieldBreakFly_IASA
    {0x80098C54, 1, 0, false},  // ftCo_ShieldBreakFly_Phys
    {0x80098C74, 1, 0, false},  // ftCo_ShieldBreakFly_Coll
    {0x80098C9C, 1, 0, false},  // ftCo_80098C9C
    {0x80098D90, 1, 0, false},  // ftCo_80098D90
    {0x80098DEC, 1, 0, false},  // ftCo_ShieldBreakFall_Anim
    {0x80098DF0, 1, 0, false},  // ftCo_ShieldBreakFall_IASA
    {0x80098DF4, 1, 0, false},  // ftCo_ShieldBreakFall_Phys
    {0x80098E14, 1, 0, false},  // ftCo_ShieldBreakFall_Coll
    {0x80098E3C, 1, 0, false},  // ftCo_80098E3C
    {0x80098EBC, 1, 0, false},  // ftCo_ShieldBreakDown_Anim
    {0x80098EF8, 1, 0, false},  // ftCo_ShieldBreakDown_IASA
    {0x80098EFC, 1, 0, false},  // ftCo_ShieldBreakDown_Phys
    {0x80098F1C, 1, 0, false},  // ftCo_ShieldBreakDown_Coll
    {0x80098F3C, 1, 0, false},  // ftCo_80098F3C
    {0x80098F90, 1, 0, false},  // ftCo_ShieldBreakStand_Anim
    {0x80098FCC, 1, 0, false},  // ftCo_ShieldBreakStand_IASA
    {0x80098FD0, 1, 0, false},  // ftCo_ShieldBreakStand_Phys
    {0x80098FF0, 1, 0, false},  // ftCo_ShieldBreakStand_Coll
    {0x8009917C, 1, 0, false},  // ftCo_8009917C
    {0x80099264, 1, 0, false},  // ftCo_80099264
    {0x800992A8, 3, 0, false},  // ftCo_800992A8
    {0x80099314, 3, 0, false},  // ftCo_80099314
    {0x80099390, 3, 0, false},  // ftCo_80099390
    {0x80099438, 3, 0, false},  // ftCo_80099438
    {0x800994D8, 1, 0, false},  // ftCo_Escape_Anim
    {0x80099564, 1, 0, false},  // ftCo_80099564
    {0x80099644, 1, 0, false},  // ftCo_80099644
    {0x800996F0, 1, 0, false},  // ftCo_Escape_IASA
    {0x80099714, 1, 0, false},  // ftCo_Escape_Phys
    {0x80099734, 1, 0, false},  // ftCo_Escape_Coll
    {0x80099754, 1, 0, false},  // ftCo_80099754
    {0x80099794, 1, 0, false},  // ftCo_80099794
    {0x8009980C, 1, 0, false},  // ftCo_8009980C
    {0x80099894, 1, 0, false},  // ftCo_80099894
    {0x800998EC, 1, 0, false},  // ftCo_800998EC
    {0x80099954, 1, 0, false},  // ftCo_80099954
    {0x800999D8, 1, 0, false},  // ftCo_EscapeN_Anim
    {0x80099A14, 1, 0, false},  // ftCo_EscapeN_IASA
    {0x80099A18, 1, 0, false},  // ftCo_EscapeN_Phys
    {0x80099A38, 1, 0, false},  // ftCo_EscapeN_Coll
    {0x80099A58, 1, 0, false},  // ftCo_80099A58
    {0x80099A9C, 2, 0, false},  // ftCo_80099A9C
    {0x80099BD0, 1, 0, false},  // ftCo_EscapeAir_Anim
    {0x80099C24, 1, 0, false},  // ftCo_EscapeAir_IASA
    {0x80099CEC, 1, 0, false},  // ftCo_EscapeAir_Phys
    {0x80099D48, 1, 0, false},  // ftCo_EscapeAir_Coll
    {0x80099D70, 1, 0, false},  // ftCo_80099D70
    {0x80099D9C, 1, 0, false},  // ftCo_80099D9C
    {0x80099E24, 1, 0, false},  // ftCo_ReboundStop_Anim
    {0x80099E44, 1, 0, false},  // ftCo_80099E44
    {0x80099E80, 1, 0, false},  // ftCo_Rebound_Anim
    {0x80099EBC, 1, 0, false},  // ftCo_Rebound_IASA
    {0x80099EC0, 1, 0, false},  // ftCo_Rebound_Phys
    {0x80099EFC, 1, 0, false},  // ftCo_Rebound_Coll
    {0x8009A804, 1, 0, false},  // ftCo_8009A804
    {0x8009A8D8, 1, 0, false},  // ftCo_CliffWait_Anim
    {0x8009A8FC, 1, 0, false},  // ftCo_CliffWait_IASA
    {0x8009A96C, 1, 0, false},  // ftCo_CliffWait_Phys
    {0x8009A98C, 1, 0, false},  // ftCo_CliffWait_Coll
    {0x8009A9AC, 1, 0, false},  // ftCo_8009A9AC
    {0x8009AA0C, 1, 0, false},  // ftCo_8009AA0C
    {0x8009AAFC, 2, 2, false},  // ftCo_8009AAFC
    {0x8009AB9C, 1, 0, false},  // ftCo_8009AB9C
    {0x8009AC68, 1, 0, false},  // ftCo_CliffClimb_Anim
    {0x8009ACA4, 1, 0, false},  // ftCo_CliffClimb_IASA
    {0x8009ACA8, 1, 0, false},  // ftCo_CliffClimb_Phys
    {0x8009ADA4, 1, 0, false},  // ftCo_CliffClimb_Coll
    {0x8009AE14, 1, 0, false},  // ftCo_8009AE14
    {0x8009AE38, 1, 0, false},  // ftCo_8009AE38
    {0x8009AEA4, 1, 0, false},  // ftCo_8009AEA4
    {0x8009AF70, 1, 0, false},  // ftCo_CliffAttack_Anim
    {0x8009AF90, 1, 0, false},  // ftCo_CliffAttack_IASA
    {0x8009AF94, 1, 0, false},  // ftCo_CliffAttack_Phys
    {0x8009AFB4, 1, 0, false},  // ftCo_CliffAttack_Coll
    {0x8009AFD4, 1, 0, false},  // ftCo_8009AFD4
    {0x8009B040, 1, 0, false},  // ftCo_8009B040
    {0x8009B10C, 1, 0, false},  // ftCo_CliffEscape_Anim
    {0x8009B12C, 1, 0, false},  // ftCo_CliffEscape_IASA
    {0x8009B130, 1, 0, false},  // ftCo_CliffEscape_Phys
    {0x8009B150, 1, 0, false},  // ftCo_CliffEscape_Coll
    {0x8009B170, 1, 0, false},  // ftCo_8009B170
    {0x8009B1B8, 1, 0, false},  // ftCo_8009B1B8
    {0x8009B278, 1, 0, false},  // ftCo_CliffJump1_Anim
    {0x8009B2B4, 1, 0, false},  // ftCo_CliffJump1_IASA
    {0x8009B2B8, 1, 0, false},  // ftCo_CliffJump1_Phys
    {0x8009B2D8, 1, 0, false},  // ftCo_CliffJump1_Coll
    {0x8009B2F8, 1, 0, false},  // ftCo_8009B2F8
    {0x8009B390, 1, 1, false},  // ftCo_8009B390
    {0x8009B424, 1, 0, false},  // ftCo_CliffJump2_Anim
    {0x8009B460, 1, 0, false},  // ftCo_CliffJump2_IASA
    {0x8009B464, 1, 0, false},  // ftCo_CliffJump2_Phys
    {0x8009B4A0, 1, 0, false},  // ftCo_CliffJump2_Coll
    {0x800CECE8, 1, 0, false},  // ftCo_800CECE8
    {0x800CED30, 1, 0, false},  // ftCo_800CED30
    {0x800CEDE0, 1, 0, false},  // ftCo_AttackS42_Anim
    {0x800CEE00, 1, 0, false},  // ftCo_AttackS42_IASA
    {0x800CEE30, 1, 0, false},  // ftCo_AttackS42_Phys
    {0x800CEE50, 1, 0, false},  // ftCo_AttackS42_Coll
    {0x800D6824, 1, 0, false},  // ftCo_800D6824
    {0x800D688C, 1, 0, false},  // ftCo_800D688C
    {0x800D68C0, 1, 0, false},  // ftCo_800D68C0
    {0x800D6928, 1, 0, false},  // ftCo_800D6928
    {0x800D695C, 1, 0, false},  // ftCo_Attack100_CheckInput
    {0x800D69C4, 1, 0, false},  // ftCo_800D69C4
    {0x800D6A50, 1, 0, false},  // ftCo_Attack_800D6A50
    {0x800D6AC4, 1, 0, false},  // fn_800D6AC4
    {0x800D6B00, 2, 0, false},  // ftCo_800D6B00
    {0x800D6B8C, 1, 0, false},  // fn_800D6B8C
    {0x800D6C0C, 1, 0, false},  // ftCo_Attack100Start_Anim
    {0x800D6C60, 2, 0, false},  // ftCo_800D6C60
    {0x800D6D48, 1, 0, false},  // ftCo_Attack100Loop_Anim
    {0x800D6E34, 1, 0, false},  // ftCo_Attack100End_Anim
    {0x800D6E70, 1, 0, false},  // ftCo_Attack100Loop_IASA
    {0x800D6E98, 1, 0, false},  // ftCo_Attack100Start_Phys
    {0x800D6EB8, 1, 0, false},  // ftCo_Attack100Loop_Phys
    {0x800D6ED8, 1, 0, false},  // ftCo_Attack100End_Phys
    {0x800D6EF8, 1, 0, false},  // ftCo_Attack100Start_Coll
    {0x800D6F18, 1, 0, false},  // ftCo_Attack100Loop_Coll
    {0x800D6F38, 1, 0, false},  // ftCo_Attack100End_Coll
    {0x800D6F58, 2, 0, false},  // fn_800D6F58
    {0x800D705C, 1, 0, false},  // ftCo_800D705C
    {0x800D7100, 1, 0, false},  // ftCo_800D7100
    {0x800D71D8, 1, 0, false},  // ftCo_800D71D8
    {0x800D7268, 1, 0, false},  // ftCo_800D7268
    {0x800DF1C8, 1, 0, false},  // ftCo_800DF1C8
    {0x800DF21C, 1, 0, false},  // ftCo_800DF21C
    {0x800DF2D8, 1, 0, false},  // ftCo_800DF2D8
    {0x800DF30C, 1, 0, false},  // ftCo_800DF30C
    {0x800DF3A8, 1, 0, false},  // ftCo_800DF3A8
    {0x800DF3DC, 1, 0, false},  // ftCo_800DF3DC
    {0x800DF478, 1, 0, false},  // ftCo_800DF478
    {0x800DF50C, 1, 0, false},  // ftCo_800DF50C
    {0x800DF608, 1, 0, false},  // ftCo_800DF608
    {0x800DF644, 1, 0, false},  // ftCo_800DF644
    {0x800DF678, 1, 0, false},  // ftCo_800DF678
    {0x800DF6F8, 1, 0, false},  // ftCo_800DF6F8
    {0x800DF72C, 1, 0, false},  // ftCo_800DF72C
    {0x800DF79C, 1, 0, false},  // ftCo_800DF79C
    {0x800DF7F4, 1, 0, false},  // ftCo_800DF7F4
    {0x800DF844, 1, 0, false},  // ftCo_800DF844
    {0x800DF878, 1, 0, false},  // ftCo_800DF878
    {0x800DF8B0, 1, 0, false},  // ftCo_800DF8B0
    {0x800DF8E8, 1, 0, false},  // ftCo_800DF8E8
    {0x800DF910, 1, 0, false},  // ftCo_800DF910
};

constexpr u32 kEntry = 0x50;   // target, r3 to r10, f1 to f3 as doubles, LR, CR bit 6, r1
constexpr u32 kSlot = 0x100;   // calls so far, 16 r3 answers, f1 flag, 16 f1 answers, fill count, fill words
constexpr u32 kF1Flag = 0x44, kF1s = 0x48, kFillCount = 0x88, kFills = 0x8C;

u32 slot_of(u32 target) {
  for (std::size_t i = 0; i < std::size(kCallees); ++i)
    if (kCallees[i].addr == target) return kAnswers + u32(i) * kSlot;
  ADD_FAILURE() << fmt::format("{:#010x} is no stand-in", target);
  return kAnswers;
}

void stand_in_call(rt::Cpu& c, std::size_t index) {
  const Callee& callee = kCallees[index];
  const u32 n = rt::read32(c, kLog);
  const u32 at = kLog + 4 + n * kEntry;
  rt::write32(c, at, callee.addr);
  for (u32 i = 0; i < 8; ++i) rt::write32(c, at + 4 + 4 * i, i < callee.ints ? c.regs.gpr[3 + i] : 0);
  for (u32 i = 0; i < 3; ++i)
    rt::write64(c, at + 36 + 8 * i, i < callee.floats ? std::bit_cast<u64>(c.regs.fpr[1 + i].ps0) : 0);
  rt::write32(c, at + 60, c.regs.lr);
  rt::write32(c, at + 64, callee.variadic ? (c.regs.cr & rt::cr_bit(6)) : 0);
  rt::write32(c, at + 68, c.regs.gpr[1]);  // the caller's frame size shows
  rt::write32(c, kLog, n + 1);

  const u32 slot = kAnswers + u32(index) * kSlot;
  const u32 k = rt::read32(c, slot);
  rt::write32(c, slot, k + 1);
  const u32 pick = std::min(k, 15u);
  c.regs.gpr[3] = rt::read32(c, slot + 4 + 4 * pick);
  if (rt::read32(c, slot + kF1Flag) != 0) {
    const f64 v = ppc::single_to_double(rt::read32(c, slot + kF1s + 4 * pick));
    c.regs.fpr[1] = {v, v};
  }
  const u32 fills = rt::read32(c, slot + kFillCount);
  for (u32 i = 0; i < fills; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, rt::read32(c, slot + kFills + 4 * i));
}

template <std::size_t I>
void stand_in(rt::Cpu& c) {
  stand_in_call(c, I);
}

template <std::size_t... I>
void place_stand_ins(testing::LockstepBench& b, std::index_sequence<I...>) {
  (b.register_port(kCallees[I].addr, stand_in<I>, rt::return_kind::r3_r4_f1), ...);
}

constexpr std::size_t callee_index(u32 addr) {
  std::size_t i = 0;
  while (kCallees[i].addr != addr) ++i;
  return i;
}

}  // namespace

FtBench::FtBench(const korv::testing::GuestCode& code, std::string_view unit) {
  bench_.load(code);
  place_stand_ins(bench_, std::make_index_sequence<std::size(kCallees)>());
  // The state change also changes the record as the real one does: a hook
  // stored before it is lost.
  using state_change_stand_ins::kFighterChangeMotionState;
  bench_.register_port(kFighterChangeMotionState,
                       state_change_lockstep::changes_fighter_state<stand_in<callee_index(kFighterChangeMotionState)>>,
                       rt::return_kind::r3_r4_f1);
  bench_.register_unit(unit);
  rt::Cpu& c = cpu();
  c.regs.gpr[2] = 0x804DF9E0;
  c.regs.gpr[13] = 0x804DB6A0;
  rt::write32(c, 0x804D6554, kCommon);  // p_ftCommonData
  rt::write32(c, kGObj + 0x2C, kFighter);
  rt::write32(c, kFighter + 0x0, kGObj);
  rt::write32(c, kFighter + 0x10C, kKindData);
  rt::write32(c, kFighter + 0x2C, std::bit_cast<u32>(1.0f));
  rt::write32(c, kLog, 0);
  // the guest code's own constants (r2 - 0x7F00 on)
  const u32 k = 0x804DF9E0 - 0x7F00;
  rt::write32(c, k + 0x0, std::bit_cast<u32>(0.0f));
  rt::write32(c, k + 0x4, std::bit_cast<u32>(1.0f));
  rt::write32(c, k + 0x8, std::bit_cast<u32>(-1.0f));
  rt::write32(c, k + 0xC, std::bit_cast<u32>(0.1f));
  rt::write32(c, k + 0x10, 0x43300000);
  rt::write32(c, k + 0x14, 0x80000000);
  rt::write32(c, k + 0x18, 0x43300000);
  rt::write32(c, k + 0x1C, 0);
}

void FtBench::u8_at(u32 addr, u8 v) { rt::write8(cpu(), addr, v); }
void FtBench::u16_at(u32 addr, u16 v) { rt::write16(cpu(), addr, v); }
void FtBench::u32_at(u32 addr, u32 v) { rt::write32(cpu(), addr, v); }
void FtBench::f32_at(u32 addr, f32 v) { rt::write32(cpu(), addr, std::bit_cast<u32>(v)); }
u32 FtBench::word(u32 addr) { return rt::read32(cpu(), addr); }
f32 FtBench::single(u32 addr) { return std::bit_cast<f32>(rt::read32(cpu(), addr)); }

void FtBench::answer(u32 target, std::initializer_list<u32> r3s) {
  const u32 slot = slot_of(target);
  u32 i = 0;
  for (const u32 v : r3s) rt::write32(cpu(), slot + 4 + 4 * i++, v);
  for (; i < 16; ++i) rt::write32(cpu(), slot + 4 + 4 * i, *(r3s.end() - 1));
}

void FtBench::answer_f1(u32 target, std::initializer_list<f32> f1s) {
  const u32 slot = slot_of(target);
  rt::write32(cpu(), slot + kF1Flag, 1);
  u32 i = 0;
  for (const f32 v : f1s) rt::write32(cpu(), slot + kF1s + 4 * i++, std::bit_cast<u32>(v));
  for (; i < 16; ++i) rt::write32(cpu(), slot + kF1s + 4 * i, std::bit_cast<u32>(*(f1s.end() - 1)));
}

void FtBench::fill_r4(u32 target, std::initializer_list<u32> words) {
  const u32 slot = slot_of(target);
  rt::write32(cpu(), slot + kFillCount, u32(words.size()));
  u32 i = 0;
  for (const u32 v : words) rt::write32(cpu(), slot + kFills + 4 * i++, v);
}

void FtBench::check(u32 addr, u32 r3) {
  // each check starts with an empty log and the answers from their first
  rt::write32(cpu(), kLog, 0);
  for (std::size_t i = 0; i < std::size(kCallees); ++i) rt::write32(cpu(), kAnswers + u32(i) * kSlot, 0);
  cpu().regs.gpr[3] = r3;
  const testing::CheckResult r = bench_.check(addr);
  EXPECT_GT(r.checks, 0u) << fmt::format("{:#010x}", addr);
  EXPECT_EQ(r.uninitialized, 0u) << fmt::format("{:#010x}", addr);
  EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{:#010x}:\n{}", addr, fmt::join(r.mismatches, "\n"));
}

std::vector<LoggedCall> FtBench::calls() {
  std::vector<LoggedCall> out;
  const u32 n = rt::read32(cpu(), kLog);
  for (u32 k = 0; k < n; ++k) {
    const u32 at = kLog + 4 + k * kEntry;
    LoggedCall call;
    call.target = rt::read32(cpu(), at);
    for (const Callee& callee : kCallees) {
      if (callee.addr != call.target) continue;
      for (u32 i = 0; i < callee.ints; ++i) call.r.push_back(rt::read32(cpu(), at + 4 + 4 * i));
      for (u32 i = 0; i < callee.floats; ++i)
        call.f.push_back(std::bit_cast<f64>(rt::read64(cpu(), at + 36 + 8 * i)));
    }
    call.lr = rt::read32(cpu(), at + 60);
    call.cr6 = rt::read32(cpu(), at + 64);
    call.sp = rt::read32(cpu(), at + 68);
    out.push_back(call);
  }
  return out;
}

std::vector<u32> FtBench::targets() {
  std::vector<u32> out;
  for (const LoggedCall& call : calls()) out.push_back(call.target);
  return out;
}

}  // namespace korv::game::ft_attack_test
