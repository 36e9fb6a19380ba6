# Guest code of the adventure stage match starter's lockstep test, written
# from its steps at the record Prep's guest address; callees are stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_adventure_starter_lockstep SOURCES gm_adventure_starter_lockstep.s
  BASE 0x801B4B28
  LDFLAGS --defsym=gm_GetAdventureData=0x8017E424 --defsym=gm_80169520=0x80169520 --defsym=gm_80169540=0x80169540
    --defsym=gm_8017E48C=0x8017E48C --defsym=gm_8017E4C4=0x8017E4C4 --defsym=gm_8017BE8C=0x8017BE8C
    --defsym=gm_8016A22C=0x8016A22C --defsym=gm_801B4064=0x801B4064)
