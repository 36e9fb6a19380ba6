# Guest code of the pedestal scene's owned-trophy count lockstep test, written
# from its blocks at its guest address; the trophy callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_figupon_owned_lockstep SOURCES ty_figupon_owned_lockstep.s
  BASE 0x80314B54
  LDFLAGS --defsym=Toy_80304CC8=0x80304CC8 --defsym=Toy_803048C0=0x803048C0 --defsym=Toy_803060BC=0x803060BC)
