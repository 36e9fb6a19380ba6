# The scene unit's flag tests, default input tests, pause masks, developer
# pause, scene set-up, class search and frame loop, written from their
# steps at their guest addresses for the lockstep tests of their ports.
# Values that live across calls stay in r6-r12: every callee here is a host
# stand-in or a port, which leave those registers alone. Constants the set-up
# divides and converts with are read through r2.

        .set    SL_HI, 0x8048
        .set    SL, -25256              # gm_80479D58
        .set    PAUSE, -25240           # +0x10
        .set    STEP, -25238            # +0x12
        .set    TESTS, -25236           # +0x14, the input-test pair
        .set    TICK_FLAGS, -25200      # +0x38
        .set    INIT_DATA, -25272       # gobj_init_data, 0x80479D48
        .set    DB_LEVEL, -27800        # DbLevel
        .set    OVERLAY, -20344         # gm_804D6728
        .set    OVERLAY_HOOK, -20348    # gm_804D6724
        .set    SCENE_GOBJ, -20340      # gm_804D672C
        .set    SOBJ_KIND, -15680       # TUL_SObjLib_804D7960
        .set    RESET_HI, 0x8047
        .set    RESET_REQUEST, -20236   # 0x8046B0F4
        .set    PASS_WORD, -20228       # 0x8046B0FC
        .set    ONE, -0x1000            # 1.0f
        .set    SIXTY, -0xFFC           # 60.0f
        .set    MAGIC, -0xFF8           # 2^52, the u32 conversion bias

        .globl  gm_GetDbPauseFlag, gm_SetDbPauseFlag, gm_ClearDbPauseFlag, gm_801A46B8, fn_801A46F4
        .globl  fn_801A47E4, gm_801A48A4, gm_801A4970, gm_801A4BD4, gm_FindGameSceneHandler, gm_801A4D34

        .macro  shift_one
        li      %r3, 0
        li      %r4, 1
        .endm

        .text
gm_GetDbPauseFlag:
        mflr    %r0
        lis     %r4, SL_HI
        stw     %r0, 4(%r1)
        mr      %r5, %r3
        stwu    %r1, -8(%r1)
        lbz     %r6, PAUSE(%r4)
        shift_one
        bl      __shl2i
        and     %r3, %r6, %r4
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        .org    0x801A4634 - 0x801A45E8
gm_SetDbPauseFlag:
        mflr    %r0
        lis     %r4, SL_HI
        stw     %r0, 4(%r1)
        mr      %r5, %r3
        stwu    %r1, -8(%r1)
        lbz     %r6, PAUSE(%r4)
        shift_one
        bl      __shl2i
        or      %r0, %r6, %r4
        lis     %r3, SL_HI
        stb     %r0, PAUSE(%r3)
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        .org    0x801A4674 - 0x801A45E8
gm_ClearDbPauseFlag:
        mflr    %r0
        lis     %r4, SL_HI
        stw     %r0, 4(%r1)
        mr      %r5, %r3
        stwu    %r1, -8(%r1)
        lbz     %r6, PAUSE(%r4)
        shift_one
        bl      __shl2i
        andc    %r0, %r6, %r4
        lis     %r3, SL_HI
        stb     %r0, PAUSE(%r3)
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        .org    0x801A46B8 - 0x801A45E8
gm_801A46B8:
        mflr    %r0
        lis     %r4, SL_HI
        stw     %r0, 4(%r1)
        mr      %r5, %r3
        stwu    %r1, -8(%r1)
        lbz     %r6, STEP(%r4)
        shift_one
        bl      __shl2i
        and     %r3, %r6, %r4
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        .org    0x801A46F4 - 0x801A45E8
fn_801A46F4:
        lis     %r3, 0x804C
        addi    %r3, %r3, 0x1FAC
        li      %r0, 4
        mtctr   %r0
1:      lbz     %r0, 0x41(%r3)
        cmplwi  %r0, 0
        bne     2f
        lwz     %r0, 8(%r3)
        andi.   %r0, %r0, 8
        beq     2f
        lwz     %r0, 0(%r3)
        andi.   %r0, %r0, 0x400
        beq     2f
        li      %r3, 1
        blr
2:      addi    %r3, %r3, 68
        bdnz    1b
        li      %r3, 0
        blr

        .org    0x801A47E4 - 0x801A45E8
fn_801A47E4:
        lis     %r3, 0x804C
        addi    %r3, %r3, 0x1FAC
        li      %r0, 4
        mtctr   %r0
1:      lbz     %r0, 0x41(%r3)
        cmplwi  %r0, 0
        bne     2f
        lwz     %r0, 8(%r3)
        andi.   %r0, %r0, 0x10
        beq     2f
        li      %r3, 1
        blr
2:      addi    %r3, %r3, 68
        bdnz    1b
        li      %r3, 0
        blr

        .org    0x801A48A4 - 0x801A45E8
gm_801A48A4:
        lis     %r5, 0x803E
        addi    %r5, %r5, -22392        # gm_803DA888
        li      %r6, 0
        li      %r7, 0
        li      %r8, 0
1:      srw     %r0, %r3, %r8
        andi.   %r0, %r0, 1
        beq     2f
        lwz     %r0, 0(%r5)
        or      %r6, %r6, %r0
        lwz     %r0, 4(%r5)
        or      %r7, %r7, %r0
2:      addi    %r8, %r8, 1
        addi    %r5, %r5, 8
        cmplwi  %r8, 8
        blt     1b
        mr      %r3, %r6
        mr      %r4, %r7
        blr

        .org    0x801A4970 - 0x801A45E8
# r7 = the input-test pair, r8 = the pad record, r9 = ports left.
gm_801A4970:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        mr      %r7, %r3
        lis     %r8, 0x804C
        addi    %r8, %r8, 0x1FAC
        li      %r9, 4
.Lport:
        lwz     %r0, 8(%r8)
        andi.   %r0, %r0, 2
        beq     .Lnext_port
        lwz     %r0, 0(%r8)
        andi.   %r0, %r0, 0x400
        beq     .Lnext_port
        bl      lbHeap_80015DF8
        lis     %r3, 0x803E
        addi    %r3, %r3, -22312        # 0x803DA8D8
        crclr   6
        bl      OSReport
        li      %r3, 0
        li      %r4, 0
        li      %r5, 1
        bl      tulDumpClassStat
        addi    %r3, %r13, -29752       # 0x804D4268
        crclr   6
        bl      OSReport
        lis     %r3, 0x803E
        addi    %r3, %r3, -22276        # 0x803DA8FC
        crclr   6
        bl      OSReport
        bl      TUL_ObjDumpStat
        addi    %r3, %r13, -29752
        crclr   6
        bl      OSReport
        bl      db_PrintEntityCounts
        bl      db_PrintThreadInfo
        li      %r3, 0
        bl      TUL_Leak_80387DF8
        lwz     %r3, OVERLAY(%r13)
        cmplwi  %r3, 0
        beq     1f
        bl      gm_801653C8
        li      %r0, 0
        stw     %r0, OVERLAY(%r13)
        b       .Lnext_port
1:      li      %r3, 25
        li      %r4, 63
        li      %r5, 0
        li      %r6, 254
        bl      gm_80165388
        stw     %r3, OVERLAY(%r13)
        lwz     %r12, OVERLAY_HOOK(%r13)
        cmplwi  %r12, 0
        beq     .Lnext_port
        mtctr   %r12
        bctrl
.Lnext_port:
        addi    %r8, %r8, 68
        subic.  %r9, %r9, 1
        bne     .Lport
        lwz     %r12, 0(%r7)
        cmplwi  %r12, 0
        beq     .Lstep
        mtctr   %r12
        bctrl
        cmpwi   %r3, 0
        beq     .Lstep
        lis     %r6, SL_HI
        lbz     %r6, PAUSE(%r6)
        shift_one
        li      %r5, 0
        bl      __shl2i
        and.    %r0, %r6, %r4
        lis     %r3, SL_HI
        lbz     %r0, PAUSE(%r3)
        beq     2f
        rlwinm  %r0, %r0, 0, 24, 30
        b       3f
2:      ori     %r0, %r0, 1
3:      stb     %r0, PAUSE(%r3)
.Lstep:
        lis     %r6, SL_HI
        lbz     %r6, PAUSE(%r6)
        shift_one
        li      %r5, 0
        bl      __shl2i
        and.    %r0, %r6, %r4
        beq     .Lpause_done
        lwz     %r12, 4(%r7)
        cmplwi  %r12, 0
        beq     .Lpause_done
        mtctr   %r12
        bctrl
        cmpwi   %r3, 0
        beq     .Lpause_done
        lis     %r3, SL_HI
        lbz     %r0, STEP(%r3)
        ori     %r0, %r0, 1
        stb     %r0, STEP(%r3)
.Lpause_done:
        lwz     %r0, 68(%r1)
        addi    %r1, %r1, 64
        mtlr    %r0
        blr

        .org    0x801A4BD4 - 0x801A45E8
gm_801A4BD4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        lis     %r3, 0x801A
        lis     %r9, SL_HI
        addi    %r4, %r3, 0x46F4
        addi    %r0, %r3, 0x47E4
        stw     %r4, SL + 0x14(%r9)
        stw     %r0, SL + 0x18(%r9)
        li      %r0, 0
        stw     %r0, SL + 0x30(%r9)
        stw     %r0, SL + 0x34(%r9)
        lfs     %f1, ONE(%r2)
        lfs     %f0, SIXTY(%r2)
        fdivs   %f2, %f1, %f0
        lis     %r4, 0x8000
        lwz     %r0, 0xF8(%r4)
        lis     %r4, 0x4330
        srwi    %r0, %r0, 2
        stw     %r4, 40(%r1)
        stw     %r0, 44(%r1)
        lfd     %f0, 40(%r1)
        lfd     %f3, MAGIC(%r2)
        fsub    %f0, %f0, %f3
        frsp    %f0, %f0
        fmuls   %f1, %f2, %f0
        bl      __cvt_dbl_usll
        bl      lb_80019880
        addi    %r3, %r9, INIT_DATA
        bl      TUL_GObjSetInitDefaults
        li      %r0, 24
        stb     %r0, INIT_DATA + 2(%r9)
        lis     %r4, 0x8041
        addi    %r3, %r9, INIT_DATA
        addi    %r4, %r4, -15452        # TUL_SObjLib_8040C3A4
        bl      TUL_GObj_803912A8
        stb     %r3, SOBJ_KIND(%r13)
        bl      TUL_SObjLib_803A44A4
        addi    %r0, %r9, -25216        # the tick mask, 0x80479D80
        stw     %r0, INIT_DATA + 8(%r9)
        addi    %r3, %r9, INIT_DATA
        bl      TUL_GObjInit
        bl      tul_80392474
        bl      un_802FF78C
        li      %r3, 14
        li      %r4, 0
        li      %r5, 0
        bl      GObj_Create
        stw     %r3, SCENE_GOBJ(%r13)
        lwz     %r3, SCENE_GOBJ(%r13)
        cmplwi  %r3, 0
        beq     1f
        lis     %r4, 0x801A
        li      %r5, 0
        addi    %r4, %r4, 0x4BD0
        bl      TUL_GObj_SetupProc
1:      li      %r0, 0
        stw     %r0, OVERLAY(%r13)
        stw     %r0, OVERLAY_HOOK(%r13)
        bl      gm_801A3E88
        bl      lbAudioAx_8002835C
        bl      lb_80014534
        lwz     %r0, 52(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr

        .org    0x801A4CE0 - 0x801A45E8
gm_FindGameSceneHandler:
        mflr    %r0
        stw     %r0, 4(%r1)
        clrlwi  %r6, %r3, 24
        stwu    %r1, -24(%r1)
        bl      gm_GetAllGameScenes
        b       2f
1:      cmplw   %r0, %r6
        beq     3f
        addi    %r3, %r3, 20
2:      lbz     %r0, 0(%r3)
        cmplwi  %r0, 45
        bne     1b
        li      %r3, 0
3:      lwz     %r0, 28(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        .org    0x801A4D34 - 0x801A45E8
# r7 = OnFrame, r8 = retraces of the pass, r9 = ticks run, r10 = this tick
# runs, r11 = the scene loop state.
gm_801A4D34:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        rlwinm  %r7, %r3, 0, 0, 29
        lis     %r3, SL_HI
        addi    %r3, %r3, PAUSE
        lis     %r11, SL_HI
        addi    %r11, %r11, SL
        bl      gm_801677C0
        li      %r0, 0
        stw     %r0, 0(%r11)
        stw     %r0, 4(%r11)
        stw     %r0, 8(%r11)
        stw     %r0, 12(%r11)
        li      %r3, 2
        bl      TUL_PadFlushQueue
        bl      lbCardGame_InitScene
        b       .Lpass_test
.Lpass:
        bl      tul_80392E80
        li      %r0, 0
        lis     %r3, RESET_HI
        stw     %r0, PASS_WORD(%r3)
        bl      lb_80019894
        clrlwi  %r8, %r3, 24
        b       2f
1:      bl      lb_800195D0
        bl      lb_80019894
        clrlwi  %r8, %r3, 24
2:      cmplwi  %r8, 0
        beq     1b
        bl      lb_800195D0
        bl      TUL_PadGetResetSwitch
        cmpwi   %r3, 0
        beq     3f
        li      %r0, 1
        lis     %r3, RESET_HI
        stw     %r0, RESET_REQUEST(%r3)
        b       .Lloop_end
3:      li      %r9, 0
        b       .Ltick_test
.Ltick:
        bl      TUL_PerfSetStartTime
        bl      lb_800198E0
        lwz     %r0, DB_LEVEL(%r13)
        cmpwi   %r0, 3
        blt     4f
        addi    %r3, %r11, 0x14
        bl      gm_801A4970
4:      lbz     %r6, 0x12(%r11)
        shift_one
        li      %r5, 0
        bl      __shl2i
        and.    %r0, %r6, %r4
        li      %r10, 1
        bne     5f
        lbz     %r6, 0x10(%r11)
        shift_one
        li      %r5, 0
        bl      __shl2i
        and.    %r0, %r6, %r4
        li      %r10, 1
        beq     5f
        li      %r10, 0
5:      lbz     %r0, 0x38(%r11)
        rlwimi  %r0, %r10, 7, 24, 24
        stb     %r0, 0x38(%r11)
        lbz     %r0, 0x38(%r11)
        andi.   %r0, %r0, 0x80
        beq     6f
        bl      lb_80019900
        li      %r3, 0
        bl      lb_80019A30
        cmpwi   %r3, 0
        beq     7f
        bl      gm_EvaluateAllControllerInputs
7:      li      %r3, 0
        bl      lb_80019A30
        cmplwi  %r7, 0
        beq     6f
        cmpwi   %r3, 0
        beq     6f
        mtctr   %r7
        bctrl
6:      lbz     %r0, 0x10(%r11)
        lbz     %r4, 0x11(%r11)
        cmplw   %r0, %r4
        bne     8f
        lbz     %r0, 0x12(%r11)
        lbz     %r4, 0x13(%r11)
        cmplw   %r0, %r4
        beq     9f
8:      lbz     %r3, 0x10(%r11)
        bl      gm_801A48A4
        lbz     %r0, 0x38(%r11)
        andi.   %r0, %r0, 0x80
        bne     10f
        li      %r3, -1
        li      %r4, -1
10:     stw     %r3, 0x20(%r11)
        stw     %r4, 0x24(%r11)
        lbz     %r0, 0x10(%r11)
        stb     %r0, 0x11(%r11)
        lbz     %r0, 0x12(%r11)
        stb     %r0, 0x13(%r11)
        li      %r0, 0
        stb     %r0, 0x12(%r11)
9:      lwz     %r3, 0x20(%r11)
        lwz     %r4, 0x24(%r11)
        stw     %r3, 0x28(%r11)
        stw     %r4, 0x2C(%r11)
        lis     %r12, 0x803E
        lwz     %r0, 0x34(%r11)
        addi    %r12, %r12, -22328      # gm_803DA8C8
        slwi    %r0, %r0, 3
        add     %r12, %r12, %r0
        li      %r3, 0
        bl      lb_80019A30
        cmpwi   %r3, 0
        bne     11f
        lwz     %r3, 0x28(%r11)
        lwz     %r0, 0(%r12)
        lwz     %r4, 0x2C(%r11)
        or      %r3, %r3, %r0
        lwz     %r0, 4(%r12)
        or      %r4, %r4, %r0
        stw     %r3, 0x28(%r11)
        stw     %r4, 0x2C(%r11)
11:     li      %r3, 1
        bl      lb_80019A30
        cmpwi   %r3, 0
        bne     12f
        lwz     %r3, 0x28(%r11)
        lwz     %r0, 0(%r12)
        lwz     %r4, 0x2C(%r11)
        orc     %r3, %r3, %r0
        lwz     %r0, 4(%r12)
        orc     %r4, %r4, %r0
        stw     %r3, 0x28(%r11)
        stw     %r4, 0x2C(%r11)
12:     lwz     %r0, DB_LEVEL(%r13)
        cmpwi   %r0, 3
        blt     13f
        bl      db_CheckScreenshot
13:     bl      lbAudioAx_80027DF8
        lwz     %r12, 0x30(%r11)
        cmplwi  %r12, 0
        beq     14f
        mtctr   %r12
        bctrl
14:     bl      TUL_GObj_RunProcs
        lwz     %r3, 0(%r11)
        li      %r0, -2
        cmplw   %r3, %r0
        beq     15f
        addi    %r3, %r3, 1
        stw     %r3, 0(%r11)
15:     lbz     %r0, 0x38(%r11)
        andi.   %r0, %r0, 0x80
        beq     16f
        li      %r3, 0
        bl      lb_80019A30
        cmpwi   %r3, 0
        beq     16f
        lwz     %r3, 8(%r11)
        li      %r0, -2
        cmplw   %r3, %r0
        beq     16f
        addi    %r3, %r3, 1
        stw     %r3, 8(%r11)
16:     bl      TUL_PerfSetCPUTime
        lwz     %r0, DB_LEVEL(%r13)
        cmpwi   %r0, 3
        blt     17f
        bl      OSCheckActiveThreads
17:     li      %r0, 0
        lis     %r3, RESET_HI
        stw     %r0, PASS_WORD(%r3)
        addi    %r9, %r9, 1
        lwz     %r0, 12(%r11)
        cmpwi   %r0, 0
        bne     .Ltick_end
.Ltick_test:
        cmplw   %r9, %r8
        blt     .Ltick
.Ltick_end:
        lwz     %r0, 12(%r11)
        cmpwi   %r0, 2
        beq     .Lloop_end
        bl      lb_800195D0
        bl      GXInvalidateVtxCache
        bl      GXInvalidateTexAll
        li      %r3, 0
        bl      TUL_StartRender
        bl      TUL_GObj_80390FC0
        bl      TUL_Init_803755A8
        bl      TUL_PerfSetDrawTime
        li      %r3, 0
        bl      TUL_VICopyXFBAsync
        lwz     %r3, 4(%r11)
        li      %r0, -2
        cmplw   %r3, %r0
        beq     18f
        addi    %r3, %r3, 1
        stw     %r3, 4(%r11)
18:     bl      db_TakeScreenshotIfPending
        bl      TUL_PerfSetTotalTime
        bl      TUL_PerfInitStat
.Lpass_test:
        lwz     %r0, 12(%r11)
        cmpwi   %r0, 0
        beq     .Lpass
.Lloop_end:
        bl      TUL_VIWaitXFBFlush
        lwz     %r0, 84(%r1)
        addi    %r1, %r1, 80
        mtlr    %r0
        blr
        .org    0x801A4D34 + 876 - 0x801A45E8
