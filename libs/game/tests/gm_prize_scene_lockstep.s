# The prize scene's per-frame process at its guest address, written from its
# steps: the phases, the two integer-to-float conversions in their frame
# slots and the animation calls.
        .globl  fn_802FE470
        .text
        .set    BASE, 0x802FE470
        .set    MODEL_HANDLE, 0x804D6D98 - 0x804DB6A0
        .set    SIGNED_CONV, -7696
        .set    UNSIGNED_CONV, -7688
        .include "sub24d_guest.inc"

start:
fn_802FE470:
        enter   48
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        lis     %r31, 0x8040
        addi    %r31, %r31, -0x62B8
        lbz     %r0, 1(%r31)
        cmplwi  %r0, 4
        beq     .Lreturn
        lwz     %r30, 0x28(%r3)
        cmplwi  %r0, 0
        beq     .Lopening
        cmplwi  %r0, 1
        beq     .Lshowing
        cmplwi  %r0, 2
        beq     .Lclosing
        cmplwi  %r0, 3
        beq     .Lteardown
        b       .Lanimate
.Lopening:
        lbz     %r3, 2(%r31)
        extsb   %r3, %r3
        cmpwi   %r3, 5
        bge     1f
        addi    %r3, %r3, 1
        stb     %r3, 2(%r31)
        b       .Lanimate
1:      lwz     %r6, 0x28(%r31)
        lhz     %r3, 0(%r6)
        lhz     %r4, 2(%r6)
        lwz     %r5, 4(%r6)
        bl      un_802FE918
        li      %r0, 1
        stb     %r0, 1(%r31)
        b       .Lanimate
.Lshowing:
        li      %r0, 10
        stb     %r0, 2(%r31)
        li      %r3, 4
        bl      gm_GetButtonsTriggered
        andi.   %r0, %r4, 0x1100
        beq     .Lanimate
        lwz     %r6, 0x2C(%r31)
        cmplwi  %r6, 0
        beq     2f
        lhz     %r3, 0(%r6)
        lhz     %r4, 2(%r6)
        lwz     %r5, 4(%r6)
        bl      un_802FE918
        lwz     %r3, 0x2C(%r31)
        lwz     %r0, 8(%r3)
        stw     %r0, 0x2C(%r31)
        b       .Lanimate
2:      bl      un_802FE8CC
        b       .Lanimate
.Lclosing:
        lbz     %r3, 2(%r31)
        extsb   %r3, %r3
        cmpwi   %r3, 15
        bge     3f
        addi    %r3, %r3, 1
        stb     %r3, 2(%r31)
        b       .Lanimate
3:      li      %r0, 3
        stb     %r0, 1(%r31)
        b       .Lanimate
.Lteardown:
        lwz     %r3, 0x18(%r31)
        bl      TUL_GObjFree
        lwz     %r3, 0x1C(%r31)
        bl      TUL_GObjFree
        lwz     %r3, 0x14(%r31)
        bl      TUL_GObjFree
        lwz     %r3, MODEL_HANDLE(%r13)
        bl      lbArchive_80016EFC
        li      %r0, 4
        stb     %r0, 1(%r31)
        lbz     %r0, 0(%r31)
        clrlwi  %r0, %r0, 28
        stb     %r0, 0(%r31)
        lbz     %r0, 0(%r31)
        rlwinm  %r0, %r0, 0, 24, 27
        stb     %r0, 0(%r31)
        bl      gm_801A4B60
        b       .Lreturn
.Lanimate:
        lbz     %r0, 2(%r31)
        extsb   %r0, %r0
        xoris   %r0, %r0, 0x8000
        stw     %r0, 28(%r1)
        lis     %r0, 0x4330
        stw     %r0, 24(%r1)
        lfd     %f1, 24(%r1)
        lfd     %f0, SIGNED_CONV(%r2)
        fsubs   %f1, %f1, %f0
        mr      %r3, %r30
        bl      TUL_JObjReqAnimAll
        lhz     %r0, 4(%r31)
        stw     %r0, 20(%r1)
        lfd     %f2, UNSIGNED_CONV(%r2)
        lis     %r0, 0x4330
        stw     %r0, 16(%r1)
        lwz     %r4, 0x10(%r31)
        lfd     %f1, 16(%r1)
        fsubs   %f1, %f1, %f2
        lwz     %r3, 0x18(%r4)
        bl      TUL_DObjReqAnimAll
        lwz     %r4, 0x10(%r31)
        cmplwi  %r4, 0
        beq     4f
        lwz     %r4, 0x10(%r4)
4:      lhz     %r0, 4(%r31)
        stw     %r0, 20(%r1)
        lis     %r0, 0x4330
        stw     %r0, 16(%r1)
        lfd     %f2, UNSIGNED_CONV(%r2)
        lfd     %f1, 16(%r1)
        fsubs   %f1, %f1, %f2
        lwz     %r3, 0x18(%r4)
        bl      TUL_DObjReqAnimAll
        mr      %r3, %r30
        bl      TUL_JObjAnimAll
.Lreturn:
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        leave   48
        pad_to  0x802FE6A8
