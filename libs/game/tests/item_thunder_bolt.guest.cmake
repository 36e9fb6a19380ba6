# Guest code of the thunder bolt's lockstep test: its functions written from
# their steps at their guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_thunder_bolt SOURCES item_thunder_bolt.s BASE 0x802B1DEC
  LDFLAGS --defsym=ftZv_SpecialLw_CheckProperty=0x801275CC --defsym=ftZv_SpecialLw_80127608=0x80127608
          --defsym=ftZv_SpecialLw_SetState_Unk0=0x8012764C --defsym=db_80225DD8=0x80225DD8
          --defsym=Item_80268B18=0x80268B18 --defsym=Item_80268E5C=0x80268E5C --defsym=Item_8026AE60=0x8026AE60
          --defsym=it_8026B894=0x8026B894 --defsym=it_8026BB20=0x8026BB20 --defsym=it_8026BB44=0x8026BB44
          --defsym=it_8026DA70=0x8026DA70 --defsym=it_80272AC4=0x80272AC4 --defsym=it_80275158=0x80275158
          --defsym=it_80275594=0x80275594 --defsym=it_802756D0=0x802756D0
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=__assert=0x80388220)
