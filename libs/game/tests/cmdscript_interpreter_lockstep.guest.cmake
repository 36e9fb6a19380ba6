# Guest code of the CPU command-script interpreter, written from its steps in
# C at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME cmdscript_interpreter_lockstep SOURCES cmdscript_interpreter_lockstep.c
  BASE 0x800B3E04
  CFLAGS -O1 -mhard-float -fno-jump-tables -fno-reorder-blocks -Wall -Werror
  LDFLAGS --defsym=lb_8000D008=0x8000D008 --defsym=cosf=0x80326240 --defsym=sinf=0x803263D4
          --defsym=OSReport=0x803456A8 --defsym=__assert=0x80388220)
