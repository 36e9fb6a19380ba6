# The title model's hand-over procedure, the title scene's OnFrame and the
# build stamp's text conversion, written from their steps at their guest
# addresses for the lockstep tests of their ports. Values that live across
# calls stay in r9-r11 (the callees are host stand-ins or ports); the
# constants are read through r2.

        .set    OPENING_COUNTER, -20148 # gm_804D67EC
        .set    BG_INITIALIZED, -20356  # bg_initialized
        .set    COUNTDOWN, -20364       # countdown_timer
        .set    FRAME_COUNT, -20360     # frame_count
        .set    DB_LEVEL, -27800
        .set    JOBJ_KIND, -15959       # TUL_GObj_JObjKind
        .set    MAGIC, -0xF00           # 2^52, the u32 conversion bias
        .set    K270, -0xEF8            # 270.0
        .set    K130, -0xEF0            # 130.0f

        .globl  fn_801A1498, gm_Scene_Title_OnFrame, gmTitle_801A1D38

        .section .t_handover, "ax"
# r9 = the first model's joint, r10 = the second model's GObj, r11 its joint.
fn_801A1498:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        lwz     %r9, 0x28(%r3)
        lwz     %r4, OPENING_COUNTER(%r13)
        cmplwi  %r4, 5400
        bgt     1f
        addi    %r4, %r4, -5130
        lis     %r0, 0x4330
        stw     %r0, 24(%r1)
        stw     %r4, 28(%r1)
        lfd     %f0, 24(%r1)
        lfd     %f2, MAGIC(%r2)
        fsub    %f0, %f0, %f2
        frsp    %f1, %f0
        mr      %r3, %r9
        bl      TUL_JObjReqAnimAll
        mr      %r3, %r9
        bl      TUL_JObjAnimAll
        b       2f
1:      mr      %r3, %r9
        lis     %r4, 0x803E
        addi    %r4, %r4, -23312        # loop_settings_0
        bl      mn_8022ED6C
2:      lbz     %r0, BG_INITIALIZED(%r13)
        cmplwi  %r0, 0
        bne     .Lhand_over_done
        mr      %r3, %r9
        bl      mn_8022F298
        lfd     %f0, K270(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     .Lhand_over_done
        li      %r3, 14
        li      %r4, 15
        li      %r5, 0
        bl      GObj_Create
        mr      %r10, %r3
        lis     %r3, 0x8048
        lwz     %r3, -25800(%r3)        # model_desc_1
        bl      TUL_JObjLoadJoint
        mr      %r11, %r3
        lbz     %r4, JOBJ_KIND(%r13)
        mr      %r3, %r10
        mr      %r5, %r11
        bl      TUL_GObjObject_80390A70
        mr      %r3, %r10
        lis     %r4, 0x8039
        addi    %r4, %r4, 0x1070        # TUL_GObj_JObjCallback
        li      %r5, 3
        li      %r6, 0
        bl      GObj_SetupGXLink
        lis     %r4, 0x8048
        mr      %r3, %r11
        lwz     %r5, -25792(%r4)
        lwz     %r6, -25788(%r4)
        lwz     %r4, -25796(%r4)
        bl      TUL_JObjAddAnimAll
        mr      %r3, %r10
        lis     %r4, 0x801A
        addi    %r4, %r4, 0x146C
        li      %r5, 0
        bl      TUL_GObj_SetupProc
        bl      gm_GetCurrentGameMode
        clrlwi. %r0, %r3, 24
        beq     4f
        bl      gm_GetCurrentGameMode
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 24
        bne     3f
        bl      gm_GetCurrentSceneIndex
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 2
        beq     4f
3:      lis     %r3, 0x803E
        lfs     %f1, -23300(%r3)        # loop_settings_1
        b       5f
4:      lfs     %f1, K130(%r2)
5:      mr      %r3, %r11
        bl      TUL_JObjReqAnimAll
        mr      %r3, %r11
        bl      TUL_JObjAnimAll
        li      %r3, 0
        bl      lbMzmv_8001F614
        li      %r0, 1
        stb     %r0, BG_INITIALIZED(%r13)
.Lhand_over_done:
        lwz     %r0, 44(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

        .section .t_title_frame, "ax"
# r9 = the buttons word.
gm_Scene_Title_OnFrame:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -16(%r1)
        li      %r3, 4
        bl      gm_GetButtonsTriggered
        mr      %r9, %r4
        lwz     %r3, COUNTDOWN(%r13)
        cmplwi  %r3, 0
        beq     1f
        subi    %r0, %r3, 1
        stw     %r0, COUNTDOWN(%r13)
        b       .Lframe_done
1:      lwz     %r3, FRAME_COUNT(%r13)
        addi    %r0, %r3, 1
        stw     %r0, FRAME_COUNT(%r13)
        lwz     %r0, FRAME_COUNT(%r13)
        cmplwi  %r0, 600
        ble     2f
        bl      gm_GetCurrentSceneExitData
        li      %r0, 0
        stw     %r0, 0(%r3)
        bl      gm_801A4B60
        b       .Lframe_done
2:      andi.   %r0, %r9, 0x1000
        beq     3f
        li      %r3, 28
        bl      lbAudioAx_80026F2C
        li      %r3, 12
        li      %r5, 0
        li      %r6, 0
        bl      lbAudioAx_8002702C
        bl      lbAudioAx_80027168
        bl      lbAudioAx_80027648
        li      %r3, 1
        bl      lbAudioAx_80024030
        bl      gmMainLib_8015ECBC
        bl      gm_GetCurrentSceneExitData
        stw     %r9, 0(%r3)
        bl      gm_801A4B60
        b       .Lframe_done
3:      lwz     %r0, DB_LEVEL(%r13)
        cmpwi   %r0, 3
        blt     .Lframe_done
        andi.   %r0, %r9, 0x800
        bne     4f
        andi.   %r0, %r9, 0x100
        bne     4f
        andi.   %r0, %r9, 0x400
        beq     .Lframe_done
4:      li      %r3, 1
        bl      lbAudioAx_80024030
        bl      gm_GetCurrentSceneExitData
        stw     %r9, 0(%r3)
        bl      gm_801A4B60
.Lframe_done:
        lwz     %r0, 20(%r1)
        addi    %r1, %r1, 16
        mtlr    %r0
        blr

        .section .t_convert, "ax"
gmTitle_801A1D38:
1:      lbz     %r7, 0(%r3)
        cmplwi  %r7, 0
        beq     .Lconvert_end
        cmplwi  %r7, 0x20
        bne     2f
        li      %r5, 0x81
        li      %r6, 0x40
        b       .Lconvert_store
2:      cmplwi  %r7, 0x30
        blt     .Lconvert_other
        cmplwi  %r7, 0x39
        ble     3f
        cmplwi  %r7, 0x41
        blt     .Lconvert_other
        cmplwi  %r7, 0x5A
        ble     3f
        cmplwi  %r7, 0x61
        blt     .Lconvert_other
        cmplwi  %r7, 0x7A
        bgt     .Lconvert_other
        li      %r5, 0x82
        addi    %r6, %r7, 32
        b       .Lconvert_store
3:      li      %r5, 0x82
        addi    %r6, %r7, 31
        b       .Lconvert_store
.Lconvert_other:
        li      %r5, 0x81
        li      %r6, 0x44
.Lconvert_store:
        stb     %r5, 0(%r4)
        stb     %r6, 1(%r4)
        addi    %r3, %r3, 1
        addi    %r4, %r4, 2
        b       1b
.Lconvert_end:
        stb     %r7, 0(%r4)
        mr      %r3, %r4
        blr
