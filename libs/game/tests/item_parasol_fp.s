# The parasol's canopy spin, the slow-down of its two falls and a held entry
# at their guest addresses, written from their steps (the same single
# operations in the same operand order, the same guest calls). Constants
# are read through r2 from words the test writes; callees are linked by
# address. The spin keeps the item in r31, the canopy in r30 and the new
# angle in f31; a held entry keeps its speed in f31 across the sound.

        .set    ZERO, 0x600             # 0.0, single
        .set    DEG, 0x604              # pi / 180, single

        .globl  itParasol_UnkMotion2_Anim, itParasol_UnkMotion1_Phys, itParasol_UnkMotion2_Phys, it_8028B648
        .set    BASE, 0x8028B1A4

        .macro  canopy_assert line, text
        lis     %r3, 0x804D5260@ha
        addi    %r3, %r3, 0x804D5260@l
        li      %r4, \line
        lis     %r5, \text@ha
        addi    %r5, %r5, \text@l
        bl      __assert
        .endm

itParasol_UnkMotion2_Anim:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stfd    %f31, 48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x28(%r3)
        cmplwi  %r4, 0
        beq     9f
        lwz     %r30, 0x10(%r4)
        cmplwi  %r30, 0
        bne     1f
        canopy_assert 730, 0x804D5268
1:      lfs     %f3, 0x20(%r30)
        lwz     %r4, 0xC4(%r31)
        lwz     %r4, 4(%r4)
        lfs     %f4, 8(%r4)
        lfs     %f1, 0x44(%r31)
        lfs     %f2, 0xC(%r4)
        fmuls   %f0, %f1, %f2
        lfs     %f5, ZERO(%r2)
        fcmpo   %cr0, %f0, %f5
        bge     2f
        lfs     %f1, 0x44(%r31)
        lfs     %f2, 0xC(%r4)
        fmuls   %f0, %f1, %f2
        fneg    %f0, %f0
        b       3f
2:      lfs     %f1, 0x44(%r31)
        lfs     %f2, 0xC(%r4)
        fmuls   %f0, %f1, %f2
3:      fadds   %f0, %f4, %f0
        lfs     %f1, 0x2C(%r31)
        fmuls   %f0, %f0, %f1
        lfs     %f2, DEG(%r2)
        fmadds  %f31, %f2, %f0, %f3
        cmplwi  %r30, 0
        bne     4f
        canopy_assert 660, 0x804D5268
4:      lwz     %r0, 0x14(%r30)
        rlwinm. %r0, %r0, 0, 14, 14
        beq     5f
        canopy_assert 661, 0x803F5B80
5:      stfs    %f31, 0x20(%r30)
        cmplwi  %r30, 0
        beq     9f
        lwz     %r0, 0x14(%r30)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     9f
        lwz     %r0, 0x14(%r30)
        rlwinm. %r3, %r0, 0, 8, 8
        bne     6f
        rlwinm. %r0, %r0, 0, 25, 25
        bne     9f
6:      mr      %r3, %r30
        bl      TUL_JObjSetMtxDirtySub
9:      li      %r3, 0
        lwz     %r0, 60(%r1)
        lfd     %f31, 48(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr

        # gravity, then vx slowed toward zero by the kind attribute at \d
        .macro  slow_down d
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0xCC(%r31)
        lfs     %f1, 0x10(%r4)
        lfs     %f2, 0x14(%r4)
        bl      it_80272860
        lwz     %r4, 0xC4(%r31)
        lwz     %r4, 4(%r4)
        lfs     %f1, \d(%r4)
        lfs     %f0, 0x40(%r31)
        lfs     %f2, ZERO(%r2)
        fcmpo   %cr0, %f0, %f2
        bge     1f
        fneg    %f3, %f0
        fcmpo   %cr0, %f1, %f3
        blt     3f
        b       2f
1:      fcmpo   %cr0, %f1, %f0
        blt     3f
2:      stfs    %f2, 0x40(%r31)
        b       9f
3:      lfs     %f0, 0x40(%r31)
        fcmpo   %cr0, %f1, %f0
        bge     4f
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x40(%r31)
4:      lfs     %f0, 0x40(%r31)
        fneg    %f3, %f1
        fcmpo   %cr0, %f0, %f3
        bge     9f
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x40(%r31)
9:      lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr
        .endm

        .org    0x8028B2EC - BASE
itParasol_UnkMotion1_Phys:
        slow_down 0x0

        .org    0x8028B42C - BASE
itParasol_UnkMotion2_Phys:
        slow_down 0x4

        .org    0x8028B648 - BASE
it_8028B648:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stfd    %f31, 32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        fmr     %f31, %f1
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        mr      %r3, %r31
        li      %r4, 0xF7
        li      %r5, 0x7F
        li      %r6, 64
        bl      Item_8026AE84
        stfs    %f31, 0x5D0(%r31)
        mr      %r3, %r30
        li      %r4, 5
        li      %r5, 2
        bl      Item_80268E5C
        lwz     %r0, 44(%r1)
        lfd     %f31, 32(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr
