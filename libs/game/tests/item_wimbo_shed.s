# The Wimbo's hit reaction (shedding) written from its steps at its guest
# address, for the lockstep test of the kept facing, the truncated life, the
# draw bound truncated from the sum of two absolute values and the drift
# values built by single steps of 0.1 under unsigned counters. Its constants
# sit in a table after the code.
        .set    BASE, 0x802E11E0

        .include "item_kind_guest.inc"

# f1 = the drift base plus r3 (unsigned) single steps of 0.1.
        .macro  drift
        lfs     %f1, 0x30(%r29)
        lis     %r12, TABLE@ha
        addi    %r12, %r12, TABLE@l
        lfs     %f2, K_TENTH(%r12)
        cmplwi  %r3, 0
        beq     99f
        mtctr   %r3
98:     fadds   %f1, %f1, %f2
        bdnz    98b
99:
        .endm

        .text
        .globl  it_802E11E0
it_802E11E0:
        stwu    %r1, -40(%r1)
        mflr    %r0
        stw     %r0, 44(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        stw     %r28, 24(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0xC4(%r31)
        lwz     %r29, 4(%r29)
        lfs     %f0, 0x2C(%r31)
        stfs    %f0, 0x30(%r31)
        addi    %r4, %r31, 0x40
        bl      it_8027B798
        lfs     %f0, 0x30(%r31)
        stfs    %f0, 0x2C(%r31)
        lfs     %f0, 0x2C(%r31)
        lis     %r12, TABLE@ha
        addi    %r12, %r12, TABLE@l
        lfs     %f1, K_MINUS_ONE(%r12)
        fcmpu   %cr0, %f0, %f1
        li      %r4, 1
        bne     1f
        li      %r4, -1
1:      addi    %r3, %r31, 0x378
        bl      mpCollSetFacingDir
        lwz     %r3, 0xBBC(%r31)
        lwz     %r3, 0(%r3)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        lwz     %r3, 0xBBC(%r31)
        lwz     %r3, 0x48(%r3)
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        lwz     %r3, 0xBBC(%r31)
        lwz     %r3, 0x2C(%r3)
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        mr      %r3, %r30
        bl      it_802756D0
        mr      %r3, %r30
        bl      it_80274C88
        mr      %r3, %r30
        bl      it_80275474
        mr      %r3, %r30
        bl      it_802E15B0
        lfs     %f0, 0x28(%r29)
        fctiwz  %f0, %f0
        stfd    %f0, 8(%r1)
        lwz     %r0, 12(%r1)
        stw     %r0, 0xDF4(%r31)
        lwz     %r0, 0x2C(%r29)
        stw     %r0, 0xDFC(%r31)
        li      %r0, 0
        stw     %r0, 0xE18(%r31)
        lis     %r12, TABLE@ha
        addi    %r12, %r12, TABLE@l
        lfs     %f3, K_ZERO(%r12)
        lfs     %f1, 0x30(%r29)
        fcmpo   %cr0, %f1, %f3
        bnl     2f
        fneg    %f1, %f1
2:      lfs     %f2, 0x34(%r29)
        fcmpo   %cr0, %f2, %f3
        bnl     3f
        fneg    %f2, %f2
3:      fadds   %f0, %f1, %f2
        fctiwz  %f0, %f0
        stfd    %f0, 16(%r1)
        lwz     %r28, 20(%r1)
        mr      %r3, %r28
        bl      TUL_Randi
        drift
        stfs    %f1, 0xE00(%r31)
        mr      %r3, %r28
        bl      TUL_Randi
        drift
        lfs     %f0, 0x40(%r31)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x40(%r31)
        mr      %r3, %r30
        li      %r4, 4
        li      %r5, 2
        bl      Item_80268E5C
        lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        lwz     %r28, 24(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr

        .balign 4
TABLE:
        .set    K_TENTH, 0
        .set    K_MINUS_ONE, 4
        .set    K_ZERO, 8
        .long   0x3DCCCCCD
        .float  -1.0
        .float  0.0
