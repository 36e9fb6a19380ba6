# Guest code of the falling tools' lockstep test: the creation, set-up,
# falling and resting callbacks, the resting-state entries, the received
# hit and the reflection written from their steps at their guest addresses;
# their callees are host stand-ins or the unit's own ports.
korv_guest_code(TARGET game_test_support NAME item_tools_states SOURCES item_tools_states.s
  BASE 0x802EEFA8
  LDFLAGS --defsym=ftLib_GetCameraBonePos=0x800866DC --defsym=ftLib_IsFighter=0x80086960
          --defsym=Item_80268B18=0x80268B18 --defsym=Item_80268E5C=0x80268E5C --defsym=it_8026B3A8=0x8026B3A8
          --defsym=it_8026BB20=0x8026BB20 --defsym=it_8026BB44=0x8026BB44 --defsym=it_8026DAA8=0x8026DAA8
          --defsym=it_80272460=0x80272460 --defsym=it_80272860=0x80272860 --defsym=it_80273030=0x80273030
          --defsym=it_80273670=0x80273670 --defsym=it_80275158=0x80275158 --defsym=it_802756D0=0x802756D0
          --defsym=__cvt_fp2unsigned=0x803228C0 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=__assert=0x80388220 --defsym=it_8026B894=0x8026B894
          --defsym=itColl_BounceOffShield=0x80273078)
