#pragma once
// The guest functions that the fighters' action states call from their
// callbacks over and over (input checks, state entries, the common physics
// and environment-collision steps), by guest symbol name, for the state
// units' check chains and callbacks.
#include "base/ints.h"

namespace korv::game::ft_callees {

// State changes and animation.
inline constexpr u32 Fighter_ChangeMotionState = 0x800693AC;
inline constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
inline constexpr u32 ftAnim_IsFramesRemaining = 0x8006F238;
inline constexpr u32 ftData_80085FD4 = 0x80085FD4;
inline constexpr u32 ft_8008A2BC = 0x8008A2BC;
inline constexpr u32 ft_8008A348 = 0x8008A348;
inline constexpr u32 ftCo_Fall_Enter = 0x800CC730;
inline constexpr u32 ftCo_FallAerial_Enter = 0x800CCDA8;

// Physics.
inline constexpr u32 ftColl_8007AEE0 = 0x8007AEE0;
inline constexpr u32 ft_80084DB0 = 0x80084DB0;
inline constexpr u32 ft_80084EEC = 0x80084EEC;
inline constexpr u32 ft_80084F3C = 0x80084F3C;
inline constexpr u32 ft_80084FA8 = 0x80084FA8;

// Environment collision, and the fall states' floor-acceptance and landing
// callbacks handed to it.
inline constexpr u32 ft_80082B1C = 0x80082B1C;
inline constexpr u32 ft_80082F28 = 0x80082F28;
inline constexpr u32 ft_800831CC = 0x800831CC;
inline constexpr u32 ft_80083464 = 0x80083464;
inline constexpr u32 ft_800835B0 = 0x800835B0;
inline constexpr u32 ft_80083F88 = 0x80083F88;
inline constexpr u32 ft_80084104 = 0x80084104;
inline constexpr u32 ft_80084280 = 0x80084280;
inline constexpr u32 ft_800843FC = 0x800843FC;
inline constexpr u32 ft_800844EC = 0x800844EC;
inline constexpr u32 ftCo_80096CC8 = 0x80096CC8;

// Input checks: r3 = 1 when they changed the state.
inline constexpr u32 ftCo_Attack1_CheckInput = 0x8008A9F8;
inline constexpr u32 ftCo_AttackS3_CheckInput = 0x8008B658;
inline constexpr u32 ftCo_AttackHi3_CheckInput = 0x8008B980;
inline constexpr u32 ftCo_AttackLw3_CheckInput = 0x8008BB44;
inline constexpr u32 ftCo_AttackS4_CheckInput = 0x8008BFC4;
inline constexpr u32 ftCo_AttackHi4_CheckInput = 0x8008C830;
inline constexpr u32 ftCo_AttackLw4_CheckInput = 0x8008CB44;
inline constexpr u32 ftCo_80091A4C = 0x80091A4C;
inline constexpr u32 ftCo_SpecialS_CheckInput = 0x80096540;
inline constexpr u32 ftCo_80099794 = 0x80099794;
inline constexpr u32 ftCo_80099F9C = 0x80099F9C;
inline constexpr u32 ft_8008A244 = 0x8008A244;
inline constexpr u32 ftCo_Walk_CheckInput = 0x800C9468;
inline constexpr u32 ftCo_Turn_CheckInput = 0x800C97DC;
inline constexpr u32 ftCo_Dash_CheckInput = 0x800CA094;
inline constexpr u32 ftCo_Jump_CheckInput = 0x800CAED0;
inline constexpr u32 ftCo_800D5FB0 = 0x800D5FB0;
inline constexpr u32 ftCo_SquatRv_CheckInput = 0x800D65D8;
inline constexpr u32 ftCo_800D6824 = 0x800D6824;
inline constexpr u32 ftCo_800D68C0 = 0x800D68C0;
inline constexpr u32 ftCo_Attack100_CheckInput = 0x800D695C;
inline constexpr u32 ftCo_Catch_CheckInput = 0x800D8990;
inline constexpr u32 ftCo_800DE9D8 = 0x800DE9D8;
inline constexpr u32 ftQn_AppealS_CheckInput = 0x800E59BC;

}  // namespace korv::game::ft_callees
