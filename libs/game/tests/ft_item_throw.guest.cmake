# Guest code of the item-throw lockstep tests, written from the steps at the
# functions' guest addresses; callees are host stand-ins.
set(ft_item_throw_callees
  --defsym=itGetDamageMultiplier=0x8026B334 --defsym=Fighter_ChangeMotionState=0x800693AC
  --defsym=ftAnim_8006EBA4=0x8006EBA4 --defsym=ftGetParasolStatus=0x8007E994 --defsym=ftCo_800968C8=0x800968C8
  --defsym=ftCo_Fall_Enter=0x800CC730 --defsym=Item_8026ABD8=0x8026ABD8 --defsym=ftCo_GetLStickAngle=0x8007D964
  --defsym=ftCo_GetCStickAngle=0x8007D99C --defsym=it_8026B30C=0x8026B30C --defsym=cosf=0x80326240
  --defsym=sinf=0x803263D4 --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ftCommon_8007D92C=0x8007D92C
  --defsym=it_80272C90=0x80272C90 --defsym=lb_8000B1CC=0x8000B1CC --defsym=pl_8003E978=0x8003E978
  --defsym=itIsHeavy=0x8026B2B4 --defsym=ftCommon_8007EBAC=0x8007EBAC --defsym=Item_8026AC74=0x8026AC74
  --defsym=Item_8026AD20=0x8026AD20 --defsym=ftCo_800DF50C=0x800DF50C)
korv_guest_code(TARGET game_test_support NAME ft_item_throw_release SOURCES ft_item_throw_release.s
  BASE 0x80095700 LDFLAGS ${ft_item_throw_callees})
korv_guest_code(TARGET game_test_support NAME ft_item_throw_checks SOURCES ft_item_throw_checks.s
  BASE 0x80094E54 LDFLAGS ${ft_item_throw_callees} --defsym=ftCo_800958FC=0x800958FC
  --defsym=ftCo_800957F4=0x800957F4 --defsym=ftCo_80095A30=0x80095A30 --defsym=ftCo_80095744=0x80095744)
korv_guest_code(TARGET game_test_support NAME ft_item_throw_frames SOURCES ft_item_throw_frames.s
  BASE 0x80096124 LDFLAGS ${ft_item_throw_callees} --defsym=ft_80084F3C=0x80084F3C --defsym=ft_80084DB0=0x80084DB0
  --defsym=ft_80085030=0x80085030 --defsym=ft_80084104=0x80084104 --defsym=ft_800841B8=0x800841B8
  --defsym=ft_80082C74=0x80082C74 --defsym=ft_80081D0C=0x80081D0C --defsym=ft_80082708=0x80082708
  --defsym=ftCommon_8007D5D4=0x8007D5D4 --defsym=ftCommon_8007D7FC=0x8007D7FC --defsym=ftCo_80095EFC=0x80095EFC)
