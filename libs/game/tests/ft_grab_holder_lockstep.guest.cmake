# Guest code of the grab holder's lockstep tests: the grab's animation
# chain, the pull's entry, the hold-distance check, the throw's choice, a
# throw's collision blocks and the release of a thrown fighter.
korv_guest_code(TARGET game_test_support NAME ft_grab_holder_lockstep SOURCES ft_grab_holder_lockstep.s BASE 0x800D8CC8
  LDFLAGS --defsym=fn_800D8EC8=0x800D8EC8 --defsym=fn_800D9558=0x800D9558 --defsym=ftAnim_IsFramesRemaining=0x8006F238
  --defsym=ft_8008A2BC=0x8008A2BC --defsym=lb_8000B1CC=0x8000B1CC --defsym=ftParts_GetBoneIndex=0x8007500C
  --defsym=ftCo_800DA698=0x800DA698 --defsym=ft_80083C00=0x80083C00 --defsym=ft_80083CE4=0x80083CE4
  --defsym=ft_80083B68=0x80083B68 --defsym=ft_800841B8=0x800841B8 --defsym=fn_800DD568=0x800DD568
  --defsym=fn_800DD6E4=0x800DD6E4 --defsym=fn_800DD5EC=0x800DD5EC --defsym=fn_800DD684=0x800DD684
  --defsym=ftAnim_SetAnimRate=0x8006F190 --defsym=ftAnim_8006EBA4=0x8006EBA4 --defsym=it_802A7840=0x802A7840
  --defsym=it_802BAA94=0x802BAA94 --defsym=Fighter_ChangeMotionState=0x800693AC
  --defsym=ftCo_800DF7F4=0x800DF7F4 --defsym=ftCo_800DF844=0x800DF844 --defsym=ftCo_800DF878=0x800DF878
  --defsym=ftCo_800DD398=0x800DD398 --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
  --defsym=ftColl_8007891C=0x8007891C --defsym=ftColl_8007B62C=0x8007B62C --defsym=ftColl_8007B868=0x8007B868
  --defsym=ftColl_80076640=0x80076640 --defsym=Player_GetDefenseRatio=0x800339E0 --defsym=Player_GetAttackRatio=0x800338F4
  --defsym=gm_8016B248=0x8016B248 --defsym=ftColl_80079AB0=0x80079AB0 --defsym=ftColl_80078710=0x80078710
  --defsym=ftCommon_8007EE0C=0x8007EE0C --defsym=ftCo_Damage_CalcKnockback=0x8008D930
  --defsym=ftCommon_8007D5D4=0x8007D5D4 --defsym=lb_8000C390=0x8000C390 --defsym=mpColl_80043670=0x80043670
  --defsym=ftCommon_UnlockECB=0x8007D5BC --defsym=mpColl_800471F8=0x800471F8)
