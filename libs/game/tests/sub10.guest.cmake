# Guest code of the materials, textures, lights and TEV compiler tests:
# functions written from their steps at their guest addresses, each
# function's range filled up with blr by a linker script.
set(sub10_guest_cflags -Os -mhard-float -mmultiple -fno-toplevel-reorder -fno-strict-aliasing
    -fno-optimize-sibling-calls -fno-jump-tables -fno-crossjumping -fno-tree-loop-distribute-patterns -Wall -Werror)
korv_guest_code(TARGET game_test_support NAME sub10_tev_compiler SOURCES sub10_texp.c sub10_texpdag.c sub7_restgpr.s BASE 0x80382C00
  CFLAGS ${sub10_guest_cflags}
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/sub10_tev_compiler.ld --defsym=__assert=0x80388220 --defsym=TUL_Vozaz=0x80388278
          --defsym=tulAllocMemPiece=0x80381FA8 --defsym=tulFreeMemPiece=0x8038216C --defsym=memset=0x80003100
          --defsym=TUL_Index2TevStage=0x80362768 --defsym=TUL_StateAssignTev=0x803624EC
          --defsym=TUL_SetupTevStage=0x80362548 --defsym=TUL_StateInvalidate=0x80361FC4
          --defsym=GXPixModeSync=0x8033CD1C --defsym=GXSetTevKColor=0x803402D4 --defsym=GXSetTevColor=0x803401EC)
korv_guest_code(TARGET game_test_support NAME sub10_state_invalidate SOURCES sub10_state_invalidate.s BASE 0x80361FC4)
