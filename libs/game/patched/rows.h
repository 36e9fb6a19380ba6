#pragma once
// The rows of the two tables, declared beside their variants and gathered
// here: one list for the in-match variants, one for the boot and scene-flow
// variants, stubs and injected-code blocks.
#include <span>

#include "game/patched/table.h"

namespace korv::game::patched {

std::span<const PatchedFunction* const> in_match_rows();
std::span<const PatchedFunction* const> scene_flow_rows();
std::span<const InjectedBlock* const> scene_flow_blocks();

// The in-match variants' rows.
namespace rows {
extern const PatchedFunction Fighter_800679B0;
extern const PatchedFunction Fighter_Create;
extern const PatchedFunction Fighter_procAnim;
extern const PatchedFunction Fighter_procCamera;
extern const PatchedFunction Fighter_procInput;
extern const PatchedFunction Fighter_procMap;
extern const PatchedFunction Ground_GetStageGObj;
extern const PatchedFunction fn_800DB790;
extern const PatchedFunction fn_800DBAE4;
extern const PatchedFunction ftCo_8008EC90;
extern const PatchedFunction ftCo_80093240;
extern const PatchedFunction ftCo_80099794;
extern const PatchedFunction ftCo_8009980C;
extern const PatchedFunction ftCo_80099894;
extern const PatchedFunction ftCo_8009A080;
extern const PatchedFunction ftCo_8009DD94;
extern const PatchedFunction ftCo_800AC5A0;
extern const PatchedFunction ftCo_800DEBD0;
extern const PatchedFunction ftCo_DamageFall_IASA;
extern const PatchedFunction ftCo_Damage_OnEveryHitlag;
extern const PatchedFunction ftCo_DeadUpFall_Anim;
extern const PatchedFunction ftCo_DeadUpFall_Phys;
extern const PatchedFunction ftCo_LandingAir_EnterWithLag;
extern const PatchedFunction ftCo_SquatRv_CheckInput;
extern const PatchedFunction ftCo_Turn_IASA;
extern const PatchedFunction ftDrawCommon_80080E18;
extern const PatchedFunction ftFw_Init_8013C360;
extern const PatchedFunction ftLib_GetOpponentsDir;
extern const PatchedFunction ftWv_Init_80123954;
extern const PatchedFunction ft_800881D8;
extern const PatchedFunction grAnime_801C65B0;
extern const PatchedFunction grArdvale_801D2344;
extern const PatchedFunction grArdvale_801D4548;
extern const PatchedFunction grLast_8021AAB0;
extern const PatchedFunction grOldWenderly_802113E0;
extern const PatchedFunction grSelvune_801CC358;
}  // namespace rows

// The boot and scene-flow variants' and stubs' rows, and the blocks.
namespace rows {
extern const PatchedFunction TUL_AudioSFXStartParam;
extern const PatchedFunction TUL_OSInit;
extern const PatchedFunction TUL_PadRenewMasterStatus;
extern const PatchedFunction TUL_PadRenewRawStatus;
extern const PatchedFunction Toy_803048C0;
extern const PatchedFunction __EXIProbe;
extern const PatchedFunction db_RunEveryFrame;
extern const PatchedFunction fn_8016B918;
extern const PatchedFunction fn_8016CFE0;
extern const PatchedFunction fn_8016DCC0;
extern const PatchedFunction fn_8016E2BC;
extern const PatchedFunction fn_8016E730;
extern const PatchedFunction fn_802FCC44;
extern const PatchedFunction fn_803219AC;
extern const PatchedFunction gmMainLib_8015D94C;
extern const PatchedFunction gmMainLib_8015D984;
extern const PatchedFunction gmMainLib_8015EDD4;
extern const PatchedFunction gmMainLib_8015EE0C;
extern const PatchedFunction gmMainLib_8015EE44;
extern const PatchedFunction gmMainLib_8015EE90;
extern const PatchedFunction gm_80164430;
extern const PatchedFunction gm_80164600;
extern const PatchedFunction gm_80164ABC;
extern const PatchedFunction gm_801721EC;
extern const PatchedFunction gm_80173754;
extern const PatchedFunction gm_801A4510;
extern const PatchedFunction gm_801A4BD4;
extern const PatchedFunction gm_801A4D34;
extern const PatchedFunction gm_IsCKindUnlocked;
extern const PatchedFunction gm_Scene_DebugMenu_OnEnter;
extern const PatchedFunction gm_Scene_Vs_OnEnter;
extern const PatchedFunction gm_Scene_Vs_OnExit;
extern const PatchedFunction gm_Scene_Vs_OnFrame;
extern const PatchedFunction lbFile_80016580;
extern const PatchedFunction main;
extern const PatchedFunction stub_800055F0;
extern const PatchedFunction stub_800055F8;
extern const PatchedFunction stub_800055FC;
extern const PatchedFunction stub_80005604;
extern const PatchedFunction stub_8000569C;
extern const PatchedFunction stub_800056A0;
extern const PatchedFunction stub_800056A8;
extern const PatchedFunction un_80304470;
extern const InjectedBlock code_8016E748_318__3396e165;
extern const InjectedBlock code_8016E748_33C__3396e165;
extern const InjectedBlock code_8016E748_4B0__3396e165;
extern const InjectedBlock code_8016E74C_6E0__74470719;
extern const InjectedBlock code_8016E74C_788__74470719;
extern const InjectedBlock code_8016E9B4_40__62e7ed03;
extern const InjectedBlock code_801A45A0_1C__294b817c;
extern const InjectedBlock code_801A6348_54__cc482dda;
extern const InjectedBlock code_80375380_18C__edf8446a;
}  // namespace rows

}  // namespace korv::game::patched
