# The guest entry, its pad set-up callback, the empty post-retrace callback
# and the developer-level selection, written from their steps at their guest
# addresses for the lockstep tests of their ports. Callees are linked by
# address; small-data globals are addressed from r13.

        .set    DB_LEVEL, -27800        # DbLevel, 0x804D4A08
        .set    MARKER_SEEN, -19328     # db_804D6B20
        .set    LAUNCH_BUTTONS, -19312  # db_gameLaunchButtonState
        .set    ARENA_SIZE, -20752      # arena_size
        .set    ITEM_SWITCH, -20748     # gmMain_804D6594
        .set    SEED_PTR, -22284        # TUL_RandSeedPtr
        .set    REPORT_3, -30648        # 0x804D3EE8
        .set    REPORT_STAMP, -30644    # 0x804D3EEC
        .set    REPORT_END, -30636      # 0x804D3EF4

        .globl  gmMain_8015FD24, gmMain_8015FDA0, gmMain_8015FDA4, main

        .text
# 0x8015FD24: the pad set-up callback.
gmMain_8015FD24:
        mflr    %r0
        li      %r3, 5
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        bl      PADSetSpec
        lis     %r4, 0x8047
        lis     %r6, 0x8047
        addi    %r4, %r4, -20216        # 0x8046B108
        addi    %r6, %r6, -19976        # 0x8046B1F8
        li      %r3, 5
        li      %r5, 12
        bl      TUL_PadInit
        lis     %r3, 0x804C
        addi    %r3, %r3, 0x1F78
        li      %r0, 0
        li      %r4, 1
        li      %r5, 80
        li      %r6, 140
        stb     %r0, 0x1C(%r3)
        stb     %r4, 0x1D(%r3)
        stb     %r5, 0x1E(%r3)
        stb     %r0, 0x1F(%r3)
        stb     %r5, 0x26(%r3)
        stb     %r4, 0x20(%r3)
        stb     %r6, 0x21(%r3)
        stb     %r0, 0x22(%r3)
        stb     %r6, 0x27(%r3)
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        .org    0x8015FDA0 - 0x8015FD24
gmMain_8015FDA0:
        blr

# 0x8015FDA4: the developer level from the marker file and the launch buttons.
gmMain_8015FDA4:
        mflr    %r0
        lis     %r3, 0x803D
        stw     %r0, 4(%r1)
        addi    %r3, %r3, 0x4AC8
        stwu    %r1, -16(%r1)
        bl      DVDConvertPathToEntrynum
        cmpwi   %r3, -1
        bne     .Lmarker
        lwz     %r0, DB_LEVEL(%r13)
        cmpwi   %r0, 1
        beq     1f
        lis     %r3, 0x803D
        lis     %r5, 0x803D
        addi    %r3, %r3, 0x4AD8
        addi    %r5, %r5, 0x4AE4
        li      %r4, 210
        bl      __assert
1:      li      %r0, 0
        stw     %r0, DB_LEVEL(%r13)
        b       .Llevel_done
.Lmarker:
        li      %r0, 1
        stw     %r0, MARKER_SEEN(%r13)
        lhz     %r0, LAUNCH_BUTTONS(%r13)
        andi.   %r3, %r0, 4
        beq     .Lno_down
        lwz     %r3, DB_LEVEL(%r13)
        cmpwi   %r3, 1
        li      %r4, 3
        beq     2f
        cmpwi   %r3, 2
        li      %r4, 4
        beq     2f
        cmpwi   %r3, 3
        li      %r4, 1
        beq     2f
        li      %r4, 2
2:      stw     %r4, DB_LEVEL(%r13)
        b       .Llevel_done
.Lno_down:
        andi.   %r0, %r0, 8
        beq     .Llevel_done
        lwz     %r3, DB_LEVEL(%r13)
        cmpwi   %r3, 1
        bne     3f
        li      %r3, 3
        b       4f
3:      cmpwi   %r3, 2
        bne     4f
        li      %r3, 4
4:      stw     %r3, DB_LEVEL(%r13)
        li      %r0, 0
        stw     %r0, MARKER_SEEN(%r13)
.Llevel_done:
        lwz     %r0, 20(%r1)
        addi    %r1, %r1, 16
        mtlr    %r0
        blr

        .org    0x8015FEB4 - 0x8015FD24
# 0x8015FEB4: the guest entry.
main:
        mflr    %r0
        lis     %r4, 0x803D
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        addi    %r31, %r4, 0x4AC8
        stw     %r30, 32(%r1)
        bl      OSInit
        bl      VIInit
        bl      DVDInit
        bl      PADInit
        bl      CARDInit
        bl      OSInitAlarm
        bl      db_GetGameLaunchButtonState
        bl      gmMain_8015FDA4
        bl      OSGetConsoleSimulatedMemSize
        srwi    %r0, %r3, 20
        cmplwi  %r0, 48
        bne     1f
        lis     %r3, 0x180
        li      %r4, 4
        bl      OSAllocFromArenaHi
1:      bl      OSGetArenaHi
        mr      %r30, %r3
        bl      OSGetArenaLo
        subf    %r0, %r3, %r30
        stw     %r0, ARENA_SIZE(%r13)
        li      %r3, 1
        li      %r4, 2
        crclr   6
        bl      TUL_SetInitParameter
        lis     %r4, 0x8040
        li      %r3, 4
        addi    %r30, %r4, 0x1168
        mr      %r4, %r30
        crclr   6
        bl      TUL_SetInitParameter
        li      %r3, 0
        lis     %r4, 4
        crclr   6
        bl      TUL_SetInitParameter
        crclr   6
        li      %r3, 2
        li      %r4, 4                  # 0x8015FF60: li r4, 6 under Bootloader/AddHeap
        bl      TUL_SetInitParameter
        bl      db_SetupCrashHandler
        mr      %r4, %r30
        li      %r3, 2
        bl      TUL_AllocateXFB
        lis     %r3, 4
        bl      TUL_AllocateFifo
        lis     %r4, 4
        bl      GXInit
        bl      TUL_GXSetFifoObj
        bl      TUL_InitComponent
        li      %r3, 1
        li      %r4, 8
        bl      GXSetMisc
        bl      OSGetTick
        lwz     %r4, SEED_PTR(%r13)
        stw     %r3, 0(%r4)
        bl      lbAudioAx_8002838C
        lis     %r4, 0x8016
        addi    %r3, %r4, -732          # gmMain_8015FD24
        bl      lb_80019AAC
        lis     %r4, 0x8016
        addi    %r3, %r4, -608          # gmMain_8015FDA0
        bl      TUL_VISetUserPostRetraceCallback
        lis     %r4, 0x8037
        addi    %r3, %r4, 0x62C4        # TUL_VIDrawDoneXFB
        bl      TUL_VISetUserGXDrawDoneCallback
        li      %r3, 0
        bl      TUL_VISetBlack
        bl      lbMemory_8001564C
        bl      lbHeap_80015F3C
        bl      lbDvd_80018F68
        bl      lbArq_80014D2C
        bl      lbCardNew_Init
        bl      lbCardGame_Init
        bl      lbSnap_8001E290
        bl      gmMainLib_8015FCC0
        bl      lbMzmv_8001F87C
        lis     %r3, 1
        lis     %r4, 1
        subi    %r3, %r3, 0x4000
        bl      TUL_SisLib_803A6048
        bl      gmMainLib_8015FBA4
# The development-host link, only with the developer marker and R held.
        lwz     %r0, DB_LEVEL(%r13)
        cmpwi   %r0, 0
        beq     .Lno_host
        lhz     %r0, LAUNCH_BUTTONS(%r13)
        andi.   %r0, %r0, 0x20
        beq     .Lno_host
        li      %r3, -1
        bl      tul_803931A4
        cmpwi   %r3, 0
        beq     .Lno_host
        li      %r3, 1
        bl      tul_80393A54
        b       2f
1:      addi    %r3, %r31, 72
        crclr   6
        bl      OSReport
        bl      tul_80392E80
2:      bl      tul_80393A04
        cmpwi   %r3, 0
        beq     1b
.Lno_host:
        bl      db_InitScreenshot
        addi    %r3, %r31, 104
        crclr   6
        bl      OSReport
        addi    %r3, %r31, 156
        crclr   6
        bl      OSReport
        addi    %r3, %r13, REPORT_3
        crclr   6
        bl      OSReport
        bl      lbLang_GetLanguageSetting
        mr      %r4, %r3
        addi    %r3, %r31, 188
        crclr   6
        bl      OSReport
        bl      lbLang_GetSavedLanguage
        mr      %r4, %r3
        addi    %r3, %r31, 208
        crclr   6
        bl      OSReport
        lwz     %r4, DB_LEVEL(%r13)
        addi    %r3, %r31, 224
        crclr   6
        bl      OSReport
        lwz     %r0, ARENA_SIZE(%r13)
        addi    %r3, %r31, 240
        srwi    %r4, %r0, 20
        crclr   6
        bl      OSReport
        addi    %r3, %r1, 20
        addi    %r4, %r1, 16
        bl      lbMemory_800154BC
        lwz     %r4, 16(%r1)
        lwz     %r0, 20(%r1)
        addi    %r3, %r31, 260
        subf    %r0, %r0, %r4
        srwi    %r4, %r0, 20
        crclr   6
        bl      OSReport
        lis     %r4, 0x803F
        addi    %r3, %r13, REPORT_STAMP
        subi    %r4, %r4, 0x5938        # db_build_timestamp, 0x803EA6C8
        crclr   6
        bl      OSReport
        bl      lbTime_GetTimeInSeconds
        addi    %r4, %r1, 8
        bl      gm_801692E8
        addi    %r3, %r31, 284
        lhz     %r4, 8(%r1)
        lbz     %r5, 10(%r1)
        lbz     %r6, 11(%r1)
        crclr   6
        bl      OSReport
        addi    %r3, %r31, 324
        lbz     %r4, 12(%r1)
        lbz     %r5, 13(%r1)
        lbz     %r6, 14(%r1)
        crclr   6
        bl      OSReport
        addi    %r3, %r13, REPORT_END
        crclr   6
        bl      OSReport
        li      %r0, 0
        stw     %r0, ITEM_SWITCH(%r13)
        lwz     %r0, ITEM_SWITCH(%r13)
        cmpwi   %r0, 0
        bne     3f
        bl      db_EnableItemSpawns
3:      lis     %r3, 4
        addi    %r3, %r3, 4
        mtspr   914, %r3
        lis     %r3, 5
        addi    %r3, %r3, 5
        mtspr   915, %r3
        lis     %r3, 6
        addi    %r3, %r3, 6
        mtspr   916, %r3
        lis     %r3, 7
        addi    %r3, %r3, 7
        mtspr   917, %r3
        bl      db_ClearFPUExceptions
        bl      gm_801A4510
        lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr
        .org    0x8015FEB4 + 784 - 0x8015FD24
