# Guest code of the yo-yo's string steps' lockstep tests.
korv_guest_code(TARGET game_test_support NAME item_brisko_yoyo_string_steps_lockstep
  SOURCES item_brisko_yoyo_string_steps_lockstep.s BASE 0x802BF030
  LDFLAGS --defsym=it_802A3C98=0x802A3C98 --defsym=it_802A3D90=0x802A3D90 --defsym=it_802A43EC=0x802A43EC
    --defsym=it_802A4420=0x802A4420 --defsym=ftLib_GetScale=0x80086A0C
    --defsym=it_802A42F4=0x802A42F4 --defsym=it_802A43B8=0x802A43B8 --defsym=mpColl_800471F8=0x800471F8)
