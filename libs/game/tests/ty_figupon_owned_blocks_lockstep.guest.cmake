# Guest code of the trophy pedestal owned count's second lockstep test,
# written from its blocks at their guest addresses; its callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_figupon_owned_blocks_lockstep
  SOURCES ty_figupon_owned_blocks_lockstep.s BASE 0x80314B54
  LDFLAGS --defsym=Toy_80304CC8=0x80304CC8 --defsym=Toy_803048C0=0x803048C0 --defsym=Toy_803060BC=0x803060BC)
