#include "game/patched/rows.h"

namespace korv::game::patched {

// The variants of fighter and stage functions, in name order.
std::span<const PatchedFunction* const> in_match_rows() {
  // One row a line.
  // clang-format off
  static constexpr const PatchedFunction* kRows[] = {
      &rows::Fighter_800679B0,
      &rows::Fighter_Create,
      &rows::Fighter_procAnim,
      &rows::Fighter_procCamera,
      &rows::Fighter_procInput,
      &rows::Fighter_procMap,
      &rows::Ground_GetStageGObj,
      &rows::fn_800DB790,
      &rows::fn_800DBAE4,
      &rows::ftCo_8008EC90,
      &rows::ftCo_80093240,
      &rows::ftCo_80099794,
      &rows::ftCo_8009980C,
      &rows::ftCo_80099894,
      &rows::ftCo_8009A080,
      &rows::ftCo_8009DD94,
      &rows::ftCo_800AC5A0,
      &rows::ftCo_800DEBD0,
      &rows::ftCo_DamageFall_IASA,
      &rows::ftCo_Damage_OnEveryHitlag,
      &rows::ftCo_DeadUpFall_Anim,
      &rows::ftCo_DeadUpFall_Phys,
      &rows::ftCo_LandingAir_EnterWithLag,
      &rows::ftCo_SquatRv_CheckInput,
      &rows::ftCo_Turn_IASA,
      &rows::ftDrawCommon_80080E18,
      &rows::ftFw_Init_8013C360,
      &rows::ftLib_GetOpponentsDir,
      &rows::ftWv_Init_80123954,
      &rows::ft_800881D8,
      &rows::grAnime_801C65B0,
      &rows::grArdvale_801D2344,
      &rows::grArdvale_801D4548,
      &rows::grLast_8021AAB0,
      &rows::grOldWenderly_802113E0,
      &rows::grSelvune_801CC358,
  };
  // clang-format on
  return kRows;
}

}  // namespace korv::game::patched
