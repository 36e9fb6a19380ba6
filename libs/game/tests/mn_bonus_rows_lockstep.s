# The bonus list's row texts and its model proc as guest code at their guest
# addresses, written from their steps: per row the three texts placed by a
# single multiply and add from the row index, scaled and flagged, the fill
# after the last row; the model's frame cycle, its two arrows and its pose
# at the frame converted from a signed word.

        .set    DATA, 0x804A09B0        # BonusInfoData
        .set    K, 0x80B58000           # the constants, see the test

        .globl  mnInfoBonus_80252ADC
        .globl  fn_80252E4C

# f2 := base + 2.77 * (float)i, i in r29, r27 = 0x4330.
        .macro  row_y base
        xoris   %r0, %r29, 0x8000
        stw     %r0, 76(%r1)
        stw     %r27, 72(%r1)
        lfd     %f0, 72(%r1)
        lfd     %f1, 48(%r31)
        fsubs   %f0, %f0, %f1
        lfs     %f1, 8(%r31)
        fmuls   %f0, %f1, %f0
        lfs     %f2, \base(%r31)
        fadds   %f2, %f2, %f0
        .endm

        .macro  text x, base, w, h, field, flag
        row_y   \base
        li      %r3, 0
        li      %r4, 1
        lfs     %f1, \x(%r31)
        lfs     %f3, 12(%r31)
        lfs     %f4, \w(%r31)
        lfs     %f5, \h(%r31)
        bl      TUL_SisLib_803A5ACC
        add     %r4, %r30, %r28
        stw     %r3, \field(%r4)
        lfs     %f0, 44(%r31)
        stfs    %f0, 0x34(%r3)
        stfs    %f0, 0x38(%r3)
        .if     \flag
        li      %r0, 2
        stb     %r0, 0x4A(%r3)
        .endif
        .endm

mnInfoBonus_80252ADC:
        stwu    %r1, -104(%r1)
        mflr    %r0
        stw     %r0, 108(%r1)
        stmw    %r27, 84(%r1)
        lis     %r31, K@ha
        addi    %r31, %r31, K@l
        lis     %r30, DATA@ha
        addi    %r30, %r30, DATA@l
        li      %r29, 0
        lis     %r27, 0x4330
1:      slwi    %r28, %r29, 2
        text    0, 4, 16, 20, 0x04, 1           # upper
        text    0, 24, 16, 20, 0x2C, 1          # lower
        text    28, 32, 36, 40, 0x18, 0         # right
        cmpwi   %r29, 4
        bne     2f
        bl      mnInfoBonus_802529B4
2:      addi    %r29, %r29, 1
        cmpwi   %r29, 5
        blt     1b
        lmw     %r27, 84(%r1)
        lwz     %r0, 108(%r1)
        mtlr    %r0
        addi    %r1, %r1, 104
        blr

        .org    0x80252E4C - 0x80252ADC
fn_80252E4C:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        lwz     %r31, 0x28(%r3)
        lis     %r30, DATA@ha
        addi    %r30, %r30, DATA@l
        lwz     %r3, 0x48(%r30)
        cmpwi   %r3, 200
        blt     1f
        li      %r0, 0
        b       2f
1:      addi    %r0, %r3, 1
2:      stw     %r0, 0x48(%r30)
        li      %r3, 0                  # the up arrow: the child's next
        cmplwi  %r31, 0
        beq     3f
        lwz     %r3, 0x10(%r31)
3:      cmplwi  %r3, 0
        beq     4f
        lwz     %r3, 0x08(%r3)
4:      lwz     %r0, 0(%r30)
        li      %r4, 0x10
        cmpwi   %r0, 0
        bgt     5f
        bl      TUL_JObjSetFlags
        b       6f
5:      bl      TUL_JObjClearFlags
6:      bl      mnInfoBonus_802528F8
        cmpwi   %cr5, %r3, 6
        li      %r3, 0                  # the down arrow: the child
        cmplwi  %r31, 0
        beq     7f
        lwz     %r3, 0x10(%r31)
7:      li      %r4, 0x10
        bge     %cr5, 8f
        bl      TUL_JObjSetFlags
        b       9f
8:      bl      TUL_JObjClearFlags
9:      lwz     %r0, 0x48(%r30)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 20(%r1)
        lis     %r0, 0x4330
        stw     %r0, 16(%r1)
        lfd     %f1, 16(%r1)
        lis     %r3, K@ha
        addi    %r3, %r3, K@l
        lfd     %f0, 48(%r3)
        fsubs   %f1, %f1, %f0
        mr      %r3, %r31
        bl      TUL_JObjReqAnimAll
        mr      %r3, %r31
        bl      TUL_JObjAnimAll
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r0, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr
