# Guest code of the breathed flame's lockstep test: its functions written
# from their steps at their guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_drazen_flame_breath SOURCES item_drazen_flame_breath.s
  BASE 0x802AC8A8
  LDFLAGS --defsym=lbVector_Normalize=0x8000D2EC --defsym=Item_80268B18=0x80268B18 --defsym=it_8026BB68=0x8026BB68
          --defsym=it_80275158=0x80275158 --defsym=ftDz_SpecialLw_80134DE0=0x80134DE0
          --defsym=ftDz_SpecialLw_80134E1C=0x80134E1C --defsym=ftPv_SpecialNDz_800FA83C=0x800FA83C
          --defsym=ftPv_SpecialNDz_800FA878=0x800FA878 --defsym=TUL_Randf=0x80380528
          --defsym=itDrazenFlame_Setup=0x802ACEBC --defsym=__assert=0x80388220
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=it_802725D4=0x802725D4 --defsym=efSync_Spawn=0x8005FDDC
          --defsym=it_80273130=0x80273130 --defsym=it_8026D9A0=0x8026D9A0
          --defsym=itDrazenFlame_Update_Angle=0x802AC9F8)
