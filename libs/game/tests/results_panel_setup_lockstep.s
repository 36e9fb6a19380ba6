# The results panel set-up as guest code at its guest address, written from
# its steps (the same single-precision operations in the same operand
# order, the same guest calls, the two locals kept in the frame), for the
# lockstep tests of its port. Constants come from a pool below r2; callees
# are linked by address.

        .set    POOL_R2, -0x100         # 0.0, 1.0, 30.0, 29.0, 184.0, 120.0, 149.0; double 2^52 + 2^31 at +40
        .set    STATE, 0x8046DBE8

        .globl  fn_80178BB4

        .macro  pool freg, at
        lfs     \freg, POOL_R2 + \at(%r2)
        .endm
# f-register = the single of the signed word in r0, through r1 + 16.
        .macro  to_single freg
        xoris   %r0, %r0, 0x8000
        stw     %r0, 20(%r1)
        lis     %r0, 0x4330
        stw     %r0, 16(%r1)
        lfd     \freg, 16(%r1)
        lfd     %f13, POOL_R2 + 40(%r2)
        fsubs   \freg, \freg, %f13
        .endm
# r0 = the float in freg truncated to a word, through r1 + 24.
        .macro  to_int freg
        fctiwz  %f12, \freg
        stfd    %f12, 24(%r1)
        lwz     %r0, 28(%r1)
        .endm
# r24 = the caption texture, from the joint at state + 0x30 (nothing the
# calls between its uses do changes the chain).
        .macro  caption_texture
        lwz     %r24, 0x30(%r30)
        lwz     %r24, 0x18(%r24)
        lwz     %r24, 0x04(%r24)
        lwz     %r24, 0x08(%r24)
        lwz     %r24, 0x08(%r24)
        .endm
        .macro  caption_shown
        lwz     %r3, 0x30(%r30)
        li      %r4, 1
        li      %r5, 0x400
        bl      mn_8022F3D8
        .endm
        .macro  hide off
        lwz     %r3, \off(%r27)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        .endm
        .macro  foreach_anim fn
        li      %r4, 6
        li      %r5, 0
        ori     %r5, %r5, 0xFFFF
        lis     %r6, \fn@h
        ori     %r6, %r6, \fn@l
        li      %r7, 1
        creqv   6, 6, 6
        bl      TUL_ForeachAnim
        .endm
# The kind's frame of the player entry in r26 with r5 given.
        .macro  kind_frame
        lbz     %r3, 1(%r26)
        extsb   %r3, %r3
        lbz     %r4, 2(%r26)
        extsb   %r4, %r4
        bl      gm_80168B34
        .endm

# r31 = GObj, r30 = state, r29 = match result, r28 = slot, r27 = panel,
# r26 = player entry, r25 = caption number; f31 = pose frame, f30 = end
# frame; total at r1 + 8, the slot at r1 + 12.
        .section .t_setup, "ax"
fn_80178BB4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -152(%r1)
        stfd    %f31, 144(%r1)
        stfd    %f30, 136(%r1)
        stmw    %r24, 104(%r1)
        mr      %r31, %r3
        lis     %r30, STATE@h
        ori     %r30, %r30, STATE@l
        bl      fn_80174274
        mr      %r29, %r3
        li      %r0, 0
        stw     %r0, 8(%r1)
        bl      fn_80179854
        mr      %r3, %r31
        bl      fn_80175DC8
        bl      fn_80175C5C
        lbz     %r3, 4(%r29)
        bl      gm_WasMatchCanceled
        cmpwi   %r3, 0
        beq     1f
        caption_texture
        mr      %r3, %r24
        pool    %f1, 16
        bl      TUL_TObjReqAnim
        mr      %r3, %r24
        bl      TUL_TObjAnim
        lwz     %r3, 0x64(%r24)
        pool    %f1, 20
        bl      TUL_AObjSetCurrentFrame
        lwz     %r3, 0x64(%r24)
        pool    %f1, 24
        bl      TUL_AObjSetEndFrame
        caption_shown
        b       .Ls_slots
1:      lbz     %r0, 6(%r29)
        cmplwi  %r0, 1
        bne     .Ls_slots
        lbz     %r28, 5(%r30)
        addi    %r0, %r28, 181
        to_single %f1
        caption_texture
        mr      %r3, %r24
        bl      TUL_TObjReqAnim
        mr      %r3, %r24
        bl      TUL_TObjAnim
        addi    %r0, %r28, 1
        to_single %f1
        pool    %f0, 8
        fmuls   %f1, %f0, %f1
        to_int  %f1
        to_single %f31
        lwz     %r3, 0x64(%r24)
        fmr     %f1, %f31
        bl      TUL_AObjSetCurrentFrame
        pool    %f0, 8
        fadds   %f0, %f0, %f31
        pool    %f1, 4
        fsubs   %f1, %f0, %f1
        lwz     %r3, 0x64(%r24)
        bl      TUL_AObjSetEndFrame
        caption_shown
.Ls_slots:
        li      %r0, 0
        stw     %r0, 12(%r1)
.Ls_slot:
        lwz     %r28, 12(%r1)
        cmpwi   %r28, 6
        bge     .Ls_done
        mulli   %r0, %r28, 216
        addi    %r27, %r30, 0x98
        add     %r27, %r27, %r0
        mulli   %r0, %r28, 168
        addi    %r26, %r29, 0x58
        add     %r26, %r26, %r0
        hide    0x90
        hide    0xA0
        hide    0xB0
        hide    0xB4
        hide    0xB8
        hide    0xBC
        lwz     %r3, 0xA8(%r27)
        bl      TUL_JObjGetDObj
        pool    %f1, 0
        bl      lbDObjSetRateAll
        lbz     %r0, 0(%r26)
        cmplwi  %r0, 3
        bne     2f
        hide    0x94
        lwz     %r3, 0x94(%r27)
        bl      TUL_JObjRemoveAnimAll
        hide    0xA4
        hide    0xAC
        b       .Ls_next
2:      cmplwi  %r0, 0
        bne     3f
        lhz     %r0, 0x0E(%r26)
        lwz     %r3, 8(%r1)
        add     %r3, %r3, %r0
        stw     %r3, 8(%r1)
3:      lbz     %r3, 4(%r29)
        bl      gm_WasMatchCanceled
        cmpwi   %r3, 0
        bne     .Ls_pose
        lbz     %r0, 6(%r29)
        cmplwi  %r0, 0
        bne     .Ls_pose
        lbz     %r0, 5(%r26)
        cmplwi  %r0, 0
        bne     .Ls_pose
        li      %r5, 0
        kind_frame
        to_int  %f1
        mr      %r25, %r0
        to_single %f1
        caption_texture
        mr      %r3, %r24
        bl      TUL_TObjReqAnim
        mr      %r3, %r24
        bl      TUL_TObjAnim
        cmpwi   %r25, 24
        ble     4f
        subi    %r0, %r25, 180
        to_single %f1
        pool    %f0, 8
        fmuls   %f1, %f0, %f1
        to_int  %f1
        to_single %f31
        lwz     %r3, 0x64(%r24)
        fmr     %f1, %f31
        bl      TUL_AObjSetCurrentFrame
        pool    %f0, 8
        fadds   %f0, %f0, %f31
        pool    %f1, 4
        fsubs   %f30, %f0, %f1
        b       5f
4:      lwz     %r3, 0x64(%r24)
        pool    %f1, 0
        bl      TUL_AObjSetCurrentFrame
        pool    %f30, 12
5:      lwz     %r3, 0x64(%r24)
        fmr     %f1, %f30
        bl      TUL_AObjSetEndFrame
        caption_shown
.Ls_pose:
        li      %r5, 0
        kind_frame
        to_int  %f1
        mr      %r4, %r0
        lwz     %r3, 0xA4(%r27)
        bl      fn_80174FD0
        mr      %r3, %r28
        lbz     %r4, 7(%r26)
        lbz     %r0, 6(%r29)
        li      %r5, 0
        cmplwi  %r0, 1
        bne     6f
        li      %r5, 1
6:      lbz     %r6, 0(%r26)
        bl      gm_80160854
        clrlwi  %r0, %r3, 24
        to_single %f0
        pool    %f1, 4
        fadds   %f1, %f1, %f0
        lwz     %r3, 0x98(%r27)
        lwz     %r3, 0x18(%r3)
        lwz     %r3, 0x08(%r3)
        lwz     %r3, 0x14(%r3)
        bl      TUL_AObjSetCurrentFrame
        lwz     %r3, 0x98(%r27)
        lwz     %r3, 0x18(%r3)
        lwz     %r3, 0x08(%r3)
        lwz     %r3, 0x14(%r3)
        pool    %f1, 0
        bl      TUL_AObjSetRate
        lwz     %r24, 0xAC(%r27)
        lbz     %r0, 5(%r29)
        cmplwi  %r0, 3
        beq     7f
        lbz     %r5, 3(%r26)
        srwi    %r5, %r5, 2
        kind_frame
        fmr     %f31, %f1
        mr      %r3, %r24
        pool    %f1, 0
        foreach_anim TUL_AObjSetRate
        mr      %r3, %r24
        fmr     %f1, %f31
        foreach_anim TUL_AObjSetCurrentFrame
        mr      %r3, %r24
        bl      TUL_JObjAnimAll
        lwz     %r3, 0x7C(%r24)
        pool    %f1, 4
        bl      TUL_AObjSetRate
        lwz     %r3, 0x7C(%r24)
        pool    %f1, 0
        bl      TUL_AObjSetCurrentFrame
        b       8f
7:      mr      %r3, %r24
        pool    %f1, 0
        foreach_anim TUL_AObjSetRate
        mr      %r3, %r24
        pool    %f1, 0
        foreach_anim TUL_AObjSetCurrentFrame
        mr      %r3, %r24
        bl      TUL_JObjAnimAll
        hide    0xAC
8:      lwz     %r3, 0x9C(%r27)
        bl      TUL_JObjRemoveAnimAll
        hide    0x9C
.Ls_next:
        lwz     %r3, 12(%r1)
        addi    %r3, %r3, 1
        stw     %r3, 12(%r1)
        b       .Ls_slot
.Ls_done:
        lwz     %r5, 8(%r1)
        cmpwi   %r5, 0
        ble     9f
        li      %r3, 108
        li      %r4, 120
        li      %r6, 5
        bl      un_802FF128
9:      li      %r0, 1
        stb     %r0, 1(%r30)
        lmw     %r24, 104(%r1)
        lfd     %f30, 136(%r1)
        lfd     %f31, 144(%r1)
        lwz     %r0, 156(%r1)
        mtlr    %r0
        addi    %r1, %r1, 152
        blr
