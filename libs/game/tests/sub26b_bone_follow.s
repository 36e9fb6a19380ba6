# The scaled follow of the bone-4 translation at its guest address, written
# from its steps with the joint's pending test made in place twice; each
# axis's difference is taken and applied in turn (the stack vector is not
# compared), and the result is stored to the joint from the registers. The
# words after it are blr.
        .text
        .globl  ftCommon_8007E3EC
ftCommon_8007E3EC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        lis     %r29, 0x804D
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x5E8(%r31)
        mr      %r3, %r31
        li      %r4, 4
        bl      ftParts_GetBoneIndex
        slwi    %r0, %r3, 4
        lwzx    %r30, %r30, %r0
        cmplwi  %r30, 0
        bne     1f
        addi    %r3, %r29, 0x3A74
        li      %r4, 564
        addi    %r5, %r29, 0x3A7C
        bl      __assert
1:      lwz     %r0, 0x14(%r30)
        rlwinm. %r4, %r0, 0, 8, 8
        bne     9f
        rlwinm. %r0, %r0, 0, 25, 25
        beq     9f
        cmplwi  %r30, 0
        bne     2f
        addi    %r3, %r29, 0x3A74
        li      %r4, 979
        addi    %r5, %r29, 0x3A7C
        bl      __assert
2:      addi    %r0, %r1, 8
        cmplwi  %r0, 0
        bne     3f
        addi    %r3, %r29, 0x3A74
        li      %r4, 980
        lis     %r5, 0x803C
        addi    %r5, %r5, 0x0DA4
        bl      __assert
3:      lfs     %f3, 0x1A6C(%r31)
        lfs     %f0, 0x38(%r30)
        lfs     %f1, 0x1A7C(%r31)
        fsubs   %f0, %f0, %f1
        fmadds  %f4, %f0, %f3, %f1
        stfs    %f4, 0x1A7C(%r31)
        lfs     %f0, 0x3C(%r30)
        lfs     %f1, 0x1A80(%r31)
        fsubs   %f0, %f0, %f1
        fmadds  %f5, %f0, %f3, %f1
        stfs    %f5, 0x1A80(%r31)
        lfs     %f0, 0x40(%r30)
        lfs     %f1, 0x1A84(%r31)
        fsubs   %f0, %f0, %f1
        fmadds  %f6, %f0, %f3, %f1
        stfs    %f6, 0x1A84(%r31)
        cmplwi  %r30, 0
        bne     4f
        addi    %r3, %r29, 0x3A74
        li      %r4, 916
        addi    %r5, %r29, 0x3A7C
        bl      __assert
4:      addi    %r0, %r31, 0x1A7C
        cmplwi  %r0, 0
        bne     5f
        addi    %r3, %r29, 0x3A74
        li      %r4, 917
        lis     %r5, 0x803C
        addi    %r5, %r5, 0x0DA4
        bl      __assert
5:      stfs    %f4, 0x38(%r30)
        stfs    %f5, 0x3C(%r30)
        stfs    %f6, 0x40(%r30)
        lwz     %r0, 0x14(%r30)
        cmplwi  %r30, 0
        beq     9f
        rlwinm. %r0, %r0, 0, 6, 6
        bne     9f
        cmplwi  %r30, 0
        bne     6f
        addi    %r3, %r29, 0x3A74
        li      %r4, 564
        addi    %r5, %r29, 0x3A7C
        bl      __assert
6:      lwz     %r0, 0x14(%r30)
        rlwinm. %r4, %r0, 0, 8, 8
        bne     7f
        rlwinm. %r0, %r0, 0, 25, 25
        bne     9f
7:      mr      %r3, %r30
        bl      TUL_JObjSetMtxDirtySub
9:      lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr
        .fill   (448 - (. - ftCommon_8007E3EC)) / 4, 4, 0x4E800020
