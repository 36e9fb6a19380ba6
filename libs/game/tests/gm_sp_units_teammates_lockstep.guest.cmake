# Guest code of the teammate set-up's lockstep test, written from its steps
# at its guest address; the count is the unit's port, the picker a stand-in.
korv_guest_code(TARGET game_test_support NAME gm_sp_units_teammates_lockstep SOURCES gm_sp_units_teammates_lockstep.s
  BASE 0x8017DB88 LDFLAGS --defsym=fn_8017DE54=0x8017DE54 --defsym=fn_8017D9C0=0x8017D9C0)
