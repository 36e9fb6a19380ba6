# Guest code of the ice block's lockstep test: its functions written from
# their steps at their guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_duorask_ice SOURCES item_duorask_ice.s BASE 0x802C16F8
  LDFLAGS --defsym=efAsync_Spawn=0x800676F0 --defsym=it_8026BD6C=0x8026BD6C --defsym=it_8026BD84=0x8026BD84
          --defsym=it_8026D62C=0x8026D62C --defsym=it_80272860=0x80272860 --defsym=it_80272980=0x80272980
          --defsym=itColl_BounceOffVictim=0x80272DB0 --defsym=it_80272F7C=0x80272F7C
          --defsym=it_80274658=0x80274658 --defsym=it_80276308=0x80276308 --defsym=it_80276CB8=0x80276CB8
          --defsym=it_8027770C=0x8027770C --defsym=it_80275158=0x80275158 --defsym=efLib_DestroyAll=0x8005B880
          --defsym=Item_80268E5C=0x80268E5C --defsym=__cvt_fp2unsigned=0x803228C0
          --defsym=it_80272460=0x80272460)
