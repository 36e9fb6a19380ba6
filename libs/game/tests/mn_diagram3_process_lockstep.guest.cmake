# Guest code of records screen 3's process lockstep test: the arrows, the
# closing process and the per-frame process, written from their steps at
# their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_diagram3_process_lockstep SOURCES mn_diagram3_process_lockstep.s
  BASE 0x80246D40
  LDFLAGS --defsym=mn_8022ED6C=0x8022ED6C --defsym=TUL_JObjClearFlagsAll=0x80371F9C
          --defsym=TUL_JObjSetFlagsAll=0x80371D9C --defsym=TUL_GObjFree=0x80390228
          --defsym=TUL_GObjProc_RemoveProc=0x8038FE24 --defsym=TUL_GObj_SetupProc=0x8038FD54)
