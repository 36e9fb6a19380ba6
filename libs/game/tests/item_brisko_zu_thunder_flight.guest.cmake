# Guest code of the thunder ball's flight lockstep test: its physics callback
# and its reversal written from their steps at their guest addresses; the
# callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_brisko_zu_thunder_flight SOURCES item_brisko_zu_thunder_flight.s
  BASE 0x802ABCDC
  LDFLAGS --defsym=ftBk_SpecialHi_CheckSpecialHiHold=0x80117D9C --defsym=ftLib_GetLStick=0x800865D8
    --defsym=lbVector_Angle=0x8000D620 --defsym=lbVector_CrossprodNormalized=0x8000D530 --defsym=cosf=0x80326240
    --defsym=sinf=0x803263D4 --defsym=ftBk_SpecialHi_ItemZuThunderCheckOwn=0x80117F00
    --defsym=it_802AC58C=0x802AC58C)
