# Guest code of the fireball's lockstep test: its functions written from
# their steps at their guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_jaskel_fireball SOURCES item_jaskel_fireball.s BASE 0x802C027C
  LDFLAGS --defsym=it_80275158=0x80275158 --defsym=Item_80268E5C=0x80268E5C --defsym=it_8026D9A0=0x8026D9A0
          --defsym=it_8027781C=0x8027781C --defsym=efAsync_Spawn=0x800676F0)
