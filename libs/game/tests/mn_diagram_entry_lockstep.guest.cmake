# Guest code of the records grid entry's lockstep test, written from its
# steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_diagram_entry_lockstep SOURCES mn_diagram_entry_lockstep.s
  BASE 0x802437E8
  LDFLAGS --defsym=lbArchive_LoadSections=0x80016AF0 --defsym=mnDiagram_SortFightersByKOs=0x8023FA6C
          --defsym=mnDiagram_SortNamesByKOs=0x8023FC28 --defsym=mnDiagram_CreateScreen=0x80243434
          --defsym=GObj_Create=0x803901F0 --defsym=mnDiagram_InputProc=0x8023FED4
          --defsym=TUL_GObj_SetupProc=0x8038FD54)
