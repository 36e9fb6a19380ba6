# Guest code of the barrel lockstep tests, written from the steps at the
# functions' guest addresses; callees are host stand-ins.
set(ft_barrel_callees
  --defsym=ftCommon_8007DB58=0x8007DB58 --defsym=ftCo_8009750C=0x8009750C --defsym=ftCo_800DD168=0x800DD168
  --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_8006EBA4=0x8006EBA4
  --defsym=it_802960B8=0x802960B8 --defsym=it_802960CC=0x802960CC --defsym=ftCommon_8007D5D4=0x8007D5D4
  --defsym=ftCommon_8007E2FC=0x8007E2FC --defsym=ftCommon_8007E2F4=0x8007E2F4
  --defsym=ftCommon_8007EFC0=0x8007EFC0 --defsym=ftColl_800787B4=0x800787B4 --defsym=it_80295F38=0x80295F38
  --defsym=it_8026C334=0x8026C334 --defsym=itGetOwner=0x8026BC78 --defsym=ftLib_IsFighter=0x80086960
  --defsym=ftColl_8007B8CC=0x8007B8CC --defsym=__assert=0x80388220 --defsym=ftLib_GetCameraBonePos=0x800866DC
  --defsym=mpColl_80043680=0x80043680 --defsym=lbColl_80008D30=0x80008D30 --defsym=ftColl_80079EA8=0x80079EA8
  --defsym=ftCo_8008DCE0=0x8008DCE0 --defsym=Ground_801C4DD0=0x801C4DD0 --defsym=Ground_801C4DA0=0x801C4DA0
  --defsym=ftCamera_80076064=0x80076064 --defsym=ftColl_800788D4=0x800788D4
  --defsym=Fighter_UnkTakeDamage_8006CC30=0x8006CC30)
korv_guest_code(TARGET game_test_support NAME ft_barrel_item SOURCES ft_barrel_item.s BASE 0x800C9058
  LDFLAGS ${ft_barrel_callees})
korv_guest_code(TARGET game_test_support NAME ft_barrel_stage SOURCES ft_barrel_stage.s BASE 0x8009EB18
  LDFLAGS ${ft_barrel_callees})
