# The match start as the guest has it, written from its steps, with its
# three patch sites at their guest addresses: the call of the debug set-up
# (0x8016E748), the first half of the pause handlers' address (0x8016E74C)
# and the load of the start record's callback (0x8016E8C8). The guest's own
# layout between the sites is not known here: where the steps leave room, a
# filler of nops keeps the third site and the end at their addresses (the
# calls are found by their order, not by their offsets).
        .text
        .set    SPEED_DIVIDEND, -0x5738 # 0x804DA2A8 (r2)
        .set    UNSIGNED_BIAS, -0x5740  # 0x804DA2A0 (r2)
        .set    SCALE_ONE, -0x5734      # 0x804DA2AC (r2)
        .set    SCALE_THREE, -0x5730    # 0x804DA2B0 (r2)
        .set    SCALE_FOUR, -0x572C     # 0x804DA2B4 (r2)

        # A check that the next word is at `offset` from the function's start.
        .macro  at offset
        .ifne   . - fn_8016E730 - \offset
        .error  "a site of the match start is not at its offset"
        .endif
        .endm

        .globl  fn_8016E730
fn_8016E730:                            # 0x8016E730
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r31, %r3
        at      0x18
        bl      db_Setup                # 0x8016E748: the first site
        at      0x1C
        lis     %r3, 0x8017             # 0x8016E74C: the second site
        addi    %r4, %r3, -0x444C       # gm_AnyControllerPressedZ
        addi    %r3, %r3, -0x450C       # gm_AnyControllerPressedStart
        bl      gm_SetDbPauseInputHandlers
        lis     %r3, db_RunEveryFrame@ha
        addi    %r3, %r3, db_RunEveryFrame@l
        bl      gm_SetPreGObjProcCallback
        li      %r3, 1
        bl      gm_801A4B50
        # The frame period: the dividend over the speed factor, times the
        # bus clock / 4 made a float.
        lfs     %f1, SPEED_DIVIDEND(%r2)
        lis     %r3, 0x8000
        lwz     %r3, 0xF8(%r3)
        lfs     %f0, 0x34(%r31)
        fdivs   %f2, %f1, %f0
        lfd     %f1, UNSIGNED_BIAS(%r2)
        srwi    %r3, %r3, 2
        stw     %r3, 20(%r1)
        lis     %r0, 0x4330
        stw     %r0, 16(%r1)
        lfd     %f0, 16(%r1)
        fsubs   %f0, %f0, %f1
        fmuls   %f1, %f2, %f0
        bl      __cvt_dbl_usll
        bl      lb_80019880
        li      %r3, 70
        bl      Camera_Init
        bl      Camera_Create
        mr      %r3, %r31
        bl      fn_8016DCC0
        bl      lbRefract_800222A4
        bl      lb_8000FCDC
        bl      efLib_Init
        li      %r3, 0
        bl      efAsync_LoadSync
        li      %r3, 31
        bl      efAsync_LoadSync
        bl      Player_80036DD8
        bl      ftCo_800C06C0
        bl      mpColl_80041C78
        li      %r3, 64
        bl      Ground_801C0378
        lhz     %r3, 0xE(%r31)
        li      %r4, 0
        bl      Stage_802251E8
        # The mode's scale: single-player modes, else by the players taking
        # part (three and four have their own).
        lis     %r3, 0x8047
        addi    %r30, %r3, -0x4960      # the match controller
        bl      gm_IsCurrently1PMode_inline
        cmpwi   %r3, 0
        beq     1f
        lfs     %f0, SCALE_ONE(%r2)
        b       4f
1:      bl      gm_8016B558
        cmpwi   %r3, 4
        beq     3f
        bge     5f
        cmpwi   %r3, 3
        bge     2f
        b       5f
2:      lfs     %f0, SCALE_THREE(%r2)
        b       4f
3:      lfs     %f0, SCALE_FOUR(%r2)
        b       4f
5:      lfs     %f0, SCALE_ONE(%r2)
4:      stfs    %f0, 0x34(%r30)
        bl      Item_80266F70
        bl      Item_80266FCC
        bl      it_8026D018
        bl      lbAudioAx_8002785C
        bl      Stage_8022524C
        bl      Ground_801C20D0
        bl      Camera_80030730
        bl      fn_8016E2BC
        bl      Stage_80225298
        bl      Ground_EnableMatchCamera
        bl      Camera_8002F3AC
        bl      fn_801A1134
        bl      sfx_setupCrowdSFX
        # The rules copy's callback, and the camera once more after it.
        lwz     %r12, 0x2500(%r30)
        cmplwi  %r12, 0
        beq     1f
        li      %r3, 0
        mtctr   %r12
        bctrl
        bl      Camera_8002F3AC
1:      bl      ifAll_802F390C
        li      %r3, 255
        bl      lbBgFlash_Init
        .fill   (0x198 - (. - fn_8016E730)) / 4, 4, 0x60000000
        at      0x198
        lwz     %r12, 0x44(%r31)        # 0x8016E8C8: the third site
        cmplwi  %r12, 0
        beq     1f
        mtctr   %r12
        bctrl
1:      bl      gm_801A4BC8
        mr      %r30, %r3
        bl      fn_80171AD4
        cmplwi  %r30, 0
        beq     2f
        mr      %r3, %r30
        lis     %r4, fn_8016C7D0@ha
        addi    %r4, %r4, fn_8016C7D0@l
        li      %r5, 20
        bl      TUL_GObj_SetupProc
2:      lbz     %r0, 1(%r31)
        rlwinm. %r0, %r0, 0, 28, 28     # 0x08: no stage flag
        bne     3f
        mr      %r3, %r31
        bl      fn_8016E5C0
        bl      Stage_80225074
3:      lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr
        at      0x204
