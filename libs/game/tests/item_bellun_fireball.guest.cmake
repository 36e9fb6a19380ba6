# Guest code of the bouncing fireball's lockstep test: its functions written
# from their steps at their guest addresses; the callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME item_bellun_fireball SOURCES item_bellun_fireball.s BASE 0x8029B6F8
  LDFLAGS --defsym=efAsync_Spawn=0x800676F0 --defsym=db_80225DD8=0x80225DD8 --defsym=Item_80268B18=0x80268B18
          --defsym=Item_80268E5C=0x80268E5C --defsym=Item_8026AE84=0x8026AE84 --defsym=it_8026B894=0x8026B894
          --defsym=it_8026BB68=0x8026BB68 --defsym=it_8026D9A0=0x8026D9A0 --defsym=it_80272860=0x80272860
          --defsym=it_80273030=0x80273030 --defsym=itColl_BounceOffShield=0x80273078
          --defsym=it_80274658=0x80274658 --defsym=it_802750F8=0x802750F8 --defsym=it_80275158=0x80275158
          --defsym=it_8027781C=0x8027781C --defsym=cosf=0x80326240 --defsym=sinf=0x803263D4)
