# Guest code of the development host link's and debug tools' lockstep tests:
# the functions with bit-level work, written in C from their steps and placed
# at their guest addresses by a linker script.
korv_guest_code(TARGET game_test_support NAME sub89_lockstep SOURCES sub89_lockstep.c sub89_lockstep_short.s sub7_restgpr.s BASE 0x8032C050
  CFLAGS -Os -mhard-float -ffp-contract=off -fno-optimize-sibling-calls -fno-jump-tables -fno-crossjumping -Wall -Werror
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/sub89_lockstep.ld
          --defsym=__OSGetDIConfig=0x8034370C --defsym=EXILock=0x80346D80 --defsym=EXISelect=0x80346688
          --defsym=EXIUnlock=0x80346E74 --defsym=EXIImm=0x80345B64 --defsym=EXIDma=0x80345E60
          --defsym=EXISync=0x80345F4C --defsym=EXIDeselect=0x803467B4 --defsym=OSGetTick=0x8034C408
          --defsym=HIOReadStatus=0x8032C61C --defsym=HIOWriteMailbox=0x8032C050 --defsym=guest_memset=0x80003100
          --defsym=OSGetPhysicalMemSize=0x80347BE4 --defsym=tul_80394E8C=0x80394E8C --defsym=fn_80394DF4=0x80394DF4
         )
