# Guest code of the easy intro's costume-copies lockstep test: the copies,
# the square root, the sprite builder, the reveal proc and the variant-4
# builder, written from their steps at their guest addresses; their callees
# are host stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_intro_easy_copies_lockstep SOURCES gm_intro_easy_copies_lockstep.s
  BASE 0x801851C0
  LDFLAGS --defsym=Player_SetPlayerCharacter=0x800323A0 --defsym=Player_SetPadPort=0x800334CC
          --defsym=Player_SetSlottype=0x8003254C --defsym=Player_SetFacingDirection=0x80033094
          --defsym=Player_SetCostumeId=0x80033208 --defsym=Player_80032768=0x80032768
          --defsym=Player_80032828=0x80032828 --defsym=Player_SetModelScale=0x80033B3C
          --defsym=Player_SetFlagsBit5=0x800359A8 --defsym=Player_80037054=0x80037054
          --defsym=TUL_GObjFree=0x80390228 --defsym=TUL_SObjLib_803A477C=0x803A477C --defsym=TUL_Randf=0x80380528
          --defsym=GObj_Create=0x803901F0 --defsym=TUL_SObjLib_803A55DC=0x803A55DC
          --defsym=TUL_GObjGXLink_8039084C=0x8039084C --defsym=GObj_SetupGXLinkMax=0x8039075C
          --defsym=TUL_GObjObject_80390A70=0x80390A70 --defsym=GObj_SetupGXLink=0x8039069C
          --defsym=TUL_GObj_SetupProc=0x8038FD54 --defsym=gm_GetNumCostumesForCKind=0x80169238
          --defsym=lb_800121FC=0x800121FC --defsym=TUL_CObjLoadDesc=0x8036A590
          --defsym=TUL_SObjLib_803A49E0=0x803A49E0 --defsym=fn_8018564C=0x8018564C
          --defsym=fn_801852FC=0x801852FC)
