# The scene unit's functions as its lockstep tests have them, with the frame
# loop's registers those the playback codes read (r26 the logic frames run,
# r27 those due) and its exit test at 0x801A5014 and loop test at 0x801A501C
# where Playback/Core/Sounds/HandleFrameSoundLog and FastForward branch to
# their codes; and those codes, 100 and 84 words, as their words are given
# and, where they are not, written from their steps.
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
# r24 = OnFrame, r27 = retraces of the pass, r26 = ticks run, r30 = this
# tick runs, r25 = the scene loop state, all saved in the frame.
gm_801A4D34:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stmw    %r24, 48(%r1)
        rlwinm  %r24, %r3, 0, 0, 29
        lis     %r3, SL_HI
        addi    %r3, %r3, PAUSE
        lis     %r25, SL_HI
        addi    %r25, %r25, SL
        bl      gm_801677C0
        li      %r0, 0
        stw     %r0, 0(%r25)
        stw     %r0, 4(%r25)
        stw     %r0, 8(%r25)
        stw     %r0, 12(%r25)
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
        clrlwi  %r27, %r3, 24
        b       2f
1:      bl      lb_800195D0
        bl      lb_80019894
        clrlwi  %r27, %r3, 24
2:      cmplwi  %r27, 0
        beq     1b
        bl      lb_800195D0
        bl      TUL_PadGetResetSwitch
        cmpwi   %r3, 0
        beq     3f
        li      %r0, 1
        lis     %r3, RESET_HI
        stw     %r0, RESET_REQUEST(%r3)
        b       .Lloop_end
3:      li      %r26, 0
        b       .Ltick_test
.Ltick:
        bl      TUL_PerfSetStartTime
        bl      lb_800198E0
        lwz     %r0, DB_LEVEL(%r13)
        cmpwi   %r0, 3
        blt     4f
        addi    %r3, %r25, 0x14
        bl      gm_801A4970
4:      lbz     %r6, 0x12(%r25)
        shift_one
        li      %r5, 0
        bl      __shl2i
        and.    %r0, %r6, %r4
        li      %r30, 1
        bne     5f
        lbz     %r6, 0x10(%r25)
        shift_one
        li      %r5, 0
        bl      __shl2i
        and.    %r0, %r6, %r4
        li      %r30, 1
        beq     5f
        li      %r30, 0
5:      lbz     %r0, 0x38(%r25)
        rlwimi  %r0, %r30, 7, 24, 24
        stb     %r0, 0x38(%r25)
        lbz     %r0, 0x38(%r25)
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
        cmplwi  %r24, 0
        beq     6f
        cmpwi   %r3, 0
        beq     6f
        mtctr   %r24
        bctrl
6:      lbz     %r0, 0x10(%r25)
        lbz     %r4, 0x11(%r25)
        cmplw   %r0, %r4
        bne     8f
        lbz     %r0, 0x12(%r25)
        lbz     %r4, 0x13(%r25)
        cmplw   %r0, %r4
        beq     9f
8:      lbz     %r3, 0x10(%r25)
        bl      gm_801A48A4
        lbz     %r0, 0x38(%r25)
        andi.   %r0, %r0, 0x80
        bne     10f
        li      %r3, -1
        li      %r4, -1
10:     stw     %r3, 0x20(%r25)
        stw     %r4, 0x24(%r25)
        lbz     %r0, 0x10(%r25)
        stb     %r0, 0x11(%r25)
        lbz     %r0, 0x12(%r25)
        stb     %r0, 0x13(%r25)
        li      %r0, 0
        stb     %r0, 0x12(%r25)
9:      lwz     %r3, 0x20(%r25)
        lwz     %r4, 0x24(%r25)
        stw     %r3, 0x28(%r25)
        stw     %r4, 0x2C(%r25)
        lis     %r12, 0x803E
        lwz     %r0, 0x34(%r25)
        addi    %r12, %r12, -22328      # gm_803DA8C8
        slwi    %r0, %r0, 3
        add     %r12, %r12, %r0
        li      %r3, 0
        bl      lb_80019A30
        cmpwi   %r3, 0
        bne     11f
        lwz     %r3, 0x28(%r25)
        lwz     %r0, 0(%r12)
        lwz     %r4, 0x2C(%r25)
        or      %r3, %r3, %r0
        lwz     %r0, 4(%r12)
        or      %r4, %r4, %r0
        stw     %r3, 0x28(%r25)
        stw     %r4, 0x2C(%r25)
11:     li      %r3, 1
        bl      lb_80019A30
        cmpwi   %r3, 0
        bne     12f
        lwz     %r3, 0x28(%r25)
        lwz     %r0, 0(%r12)
        lwz     %r4, 0x2C(%r25)
        orc     %r3, %r3, %r0
        lwz     %r0, 4(%r12)
        orc     %r4, %r4, %r0
        stw     %r3, 0x28(%r25)
        stw     %r4, 0x2C(%r25)
12:     lwz     %r0, DB_LEVEL(%r13)
        cmpwi   %r0, 3
        blt     13f
        bl      db_CheckScreenshot
13:     bl      lbAudioAx_80027DF8
        lwz     %r12, 0x30(%r25)
        cmplwi  %r12, 0
        beq     14f
        mtctr   %r12
        bctrl
14:     bl      TUL_GObj_RunProcs
        lwz     %r3, 0(%r25)
        li      %r0, -2
        cmplw   %r3, %r0
        beq     15f
        addi    %r3, %r3, 1
        stw     %r3, 0(%r25)
15:     lbz     %r0, 0x38(%r25)
        andi.   %r0, %r0, 0x80
        beq     16f
        li      %r3, 0
        bl      lb_80019A30
        cmpwi   %r3, 0
        beq     16f
        lwz     %r3, 8(%r25)
        li      %r0, -2
        cmplw   %r3, %r0
        beq     16f
        addi    %r3, %r3, 1
        stw     %r3, 8(%r25)
16:     bl      TUL_PerfSetCPUTime
        lwz     %r0, DB_LEVEL(%r13)
        cmpwi   %r0, 3
        blt     17f
        bl      OSCheckActiveThreads
17:     li      %r0, 0
        lis     %r3, RESET_HI
        stw     %r0, PASS_WORD(%r3)
        b       1f
        .org    0x801A500C - 0x801A45E8
1:      lwz     %r0, 12(%r25)
        cmpwi   %r0, 0
        bne     .Ltick_end              # 0x801A5014
        addi    %r26, %r26, 1
.Ltick_test:
        cmpw    %r26, %r27              # 0x801A501C
        blt     .Ltick
.Ltick_end:
        lwz     %r0, 12(%r25)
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
        lwz     %r3, 4(%r25)
        li      %r0, -2
        cmplw   %r3, %r0
        beq     18f
        addi    %r3, %r3, 1
        stw     %r3, 4(%r25)
18:     bl      db_TakeScreenshotIfPending
        bl      TUL_PerfSetTotalTime
        bl      TUL_PerfInitStat
.Lpass_test:
        lwz     %r0, 12(%r25)
        cmpwi   %r0, 0
        beq     .Lpass
.Lloop_end:
        bl      TUL_VIWaitXFBFlush
        lmw     %r24, 48(%r1)
        lwz     %r0, 84(%r1)
        addi    %r1, %r1, 80
        mtlr    %r0
        blr
        .org    0x801A4D34 + 876 - 0x801A45E8

        .macro  call target
        lis     %r12, \target@h
        ori     %r12, %r12, \target@l
        mtctr   %r12
        bctrl
        .endm

        .org    0x1000
        .globl  fast_forward
fast_forward:
        .long   0x3C808048, 0x88649D30, 0x2C03000E, 0x40820040
        .long   0x88649D33, 0x2C030001, 0x40820034
        .long   0x38600001, 0x3D80801A, 0x618C45E8, 0x7D8903A6, 0x4E800421, 0x2C030002, 0x41820018
        .long   0x806DAFC0, 0x80630000, 0x88630000, 0x2C030003, 0x41820024
        .long   0x38600001, 0x38800002, 0x3D808002, 0x618C5064, 0x7D8903A6, 0x4E800421
        .long   0x7C1AD800, 0x480000E0
        .long   0x806DAFC0, 0x80630000, 0x88630001, 0x2C030001, 0x4182001C
        .long   0x38600000, 0x38800000, 0x3D808002, 0x618C5064, 0x7D8903A6, 0x4E800421
        .long   0x4800000D, 0x2C0300FF, 0x480000A8
        .long   0x7C0802A6, 0x90010004, 0x9421FF20, 0xBE8100B0
        call    0x80030A50              # word 45: the match camera
        call    0x8002A4AC
        call    0x80030A50
        lwz     %r3, 0x28(%r3)
        call    0x80368458              # TUL_CObjSetCurrent
        lwz     %r3, -0x3E74(%r13)      # word 62: the fighters of list 8
        lwz     %r31, 0x20(%r3)
1:      cmplwi  %r31, 0
        beq     3f
        lwz     %r3, 0x2C(%r31)
        lbz     %r3, 0x221F(%r3)
        rlwinm. %r0, %r3, 0, 27, 27
        bne     2f
        mr      %r3, %r31
        call    0x80086A8C              # ftLib_UpdateScreenVisibility
2:      lwz     %r31, 8(%r31)
        b       1b
3:      .long   0xBA8100B0, 0x800100E4, 0x382100E0, 0x7C0803A6, 0x4E800020
        .long   0x60000000, 0

        .org    0x1200
        .globl  handle_frame_sound_log
handle_frame_sound_log:
        .long   0x41A20014, 0x3D80801A, 0x618C5024, 0x7D8903A6, 0x4E800420
        .long   0x3C608048, 0x80639D30, 0x5463443E, 0x2C03010E, 0x40820168
        .long   0x7C0802A6, 0x90010004, 0x9421FF20, 0xBE8100B0
        .long   0x3D808034, 0x618C7364, 0x7D8903A6, 0x4E800421, 0x7C7D1B78
        .long   0x83EDAFC0, 0x3BDF001C, 0x8B9E0000
        .long   0x3F008048, 0x83189D60, 0x3B18FFFF, 0x82FF072B
        .long   0x7C18B800, 0x4181009C
        .long   0x7C78B850, 0x38630001, 0x8B9E0000, 0x7F83E051, 0x40800008, 0x3B9C0007
        .long   0x387E0001, 0x1C9C0102, 0x7F432214, 0x3B200000, 0x48000060
        addi    %r5, %r26, 0x81         # word 39: list B entry r25's key in list A
        mulli   %r3, %r25, 8
        add     %r3, %r5, %r3
        lwz     %r4, 1(%r3)
        lbz     %r6, 0(%r26)
        li      %r7, 0
1:      cmpw    %r7, %r6
        bge     2f
        mulli   %r3, %r7, 8
        add     %r3, %r26, %r3
        lwz     %r3, 1(%r3)
        cmpw    %r3, %r4
        beq     3f
        addi    %r7, %r7, 1
        b       1b
2:      .long   0x1C790008, 0x7C651A14, 0x80630005, 0x3D808002, 0x618C36B8, 0x7D8903A6, 0x4E800421
3:      .long   0x3B390001, 0x38BA0081, 0x88650000, 0x7C191800, 0x4180FF98
        addi    %r3, %r30, 1            # word 66: the slot's lists rotated
        mulli   %r4, %r28, 0x102
        add     %r26, %r3, %r4
        addi    %r3, %r26, 0x81
        mr      %r4, %r26
        li      %r5, 0x81
        call    0x800031F4              # memcpy
        mr      %r3, %r26
        li      %r4, 0x81
        call    0x8000C160              # memzero
        .long   0x7C18B800, 0x4081001C, 0x931F072B, 0x3B9C0001, 0x2C1C0007, 0x41800008, 0x3B9CFFF9, 0x9B9E0000
        .long   0x7FA3EB78, 0x3D808034, 0x618C738C, 0x7D8903A6, 0x4E800421
        .long   0xBA8100B0, 0x800100E4, 0x382100E0, 0x7C0803A6
        .long   0
