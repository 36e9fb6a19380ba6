# Guest code of the leaf-throwing creature's lockstep test: its own gravity,
# leaf hook and throw, and the leaf's lifetime step written from their steps
# at their guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_peltra_leaf SOURCES item_peltra_leaf.s BASE 0x802C9798
  LDFLAGS --defsym=it_8027A344=0x8027A344 --defsym=it_8026BB88=0x8026BB88 --defsym=Item_80268B18=0x80268B18
          --defsym=Item_8026AE84=0x8026AE84)
