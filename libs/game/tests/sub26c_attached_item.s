# The attached item's growth, its size and offset, the mash check and the
# rescale of both items at their guest addresses, written from their steps;
# the functions between them are single blr words. The integer-to-float bias is the double
# at r2 - 0x76A0 and 1.0 the single at r2 - 0x6FFC, both set by the tests.
        # One step f1 off the remaining count of the mash check; r30 := 1.
        .macro  mash_step
        lwz     %r0, 0x2018(%r31)
        lis     %r7, 0x4330
        xoris   %r0, %r0, 0x8000
        stw     %r0, 28(%r1)
        stw     %r7, 24(%r1)
        lfd     %f2, -0x76A0(%r2)
        lfd     %f0, 24(%r1)
        fsubs   %f0, %f0, %f2
        fsubs   %f0, %f0, %f1
        fctiwz  %f0, %f0
        stfd    %f0, 16(%r1)
        lwz     %r0, 20(%r1)
        stw     %r0, 0x2018(%r31)
        li      %r30, 1
        .endm

        # The direction byte of one stick axis against the threshold t (r4 is
        # the common data): -1 below -t, then 1 above t, strict compares.
        .macro  stick_direction axis, byte
        lfs     %f2, \axis(%r31)
        lfs     %f3, 0x308(%r4)
        fneg    %f4, %f3
        fcmpo   %cr0, %f2, %f4
        bnl     1f
        li      %r0, -1
        stb     %r0, \byte(%r31)
1:      lfs     %f2, \axis(%r31)
        lfs     %f3, 0x308(%r4)
        fcmpo   %cr0, %f2, %f3
        bng     2f
        li      %r0, 1
        stb     %r0, \byte(%r31)
2:
        .endm

        .text
        .globl  ftCommon_8007FC7C
ftCommon_8007FC7C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stw     %r31, 60(%r1)
        stw     %r30, 56(%r1)
        stw     %r29, 52(%r1)
        stfd    %f31, 40(%r1)
        mr      %r30, %r3
        fmr     %f31, %f1
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, -0x514C(%r13)
        lfs     %f0, 0x704(%r4)
        fmuls   %f0, %f31, %f0
        fctiwz  %f0, %f0
        stfd    %f0, 8(%r1)
        lwz     %r29, 12(%r1)
        lwz     %r0, 0x1980(%r31)
        cmplwi  %r0, 0
        beq     2f
        lwz     %r0, 0x2018(%r31)
        add     %r0, %r29, %r0
        stw     %r0, 0x2018(%r31)
        lwz     %r6, 0x700(%r4)
        cmpw    %r0, %r6
        ble     1f
        stw     %r6, 0x2018(%r31)
1:      lwz     %r0, 0x2024(%r31)
        lis     %r6, 0x4330
        xoris   %r0, %r0, 0x8000
        stw     %r0, 20(%r1)
        stw     %r6, 16(%r1)
        lfd     %f2, -0x76A0(%r2)
        lfd     %f0, 16(%r1)
        fsubs   %f0, %f0, %f2
        fadds   %f0, %f0, %f31
        fctiwz  %f0, %f0
        stfd    %f0, 24(%r1)
        lwz     %r0, 28(%r1)
        stw     %r0, 0x2024(%r31)
        mr      %r3, %r30
        bl      ftCommon_8007FDA0
        b       3f
2:      lwz     %r4, 0x10C(%r31)
        lwz     %r4, 8(%r4)
        lbz     %r5, 0x12(%r4)
        lfs     %f1, 0x2C(%r31)
        mr      %r3, %r30
        addi    %r4, %r31, 0xB0
        bl      it_8029A748
        cmplwi  %r3, 0
        beq     3f
        mr      %r4, %r3
        mr      %r3, %r30
        mr      %r5, %r29
        fmr     %f1, %f31
        bl      ftCommon_8007FE84
        mr      %r3, %r30
        bl      ftCommon_8007FDA0
3:      mr      %r3, %r31
        li      %r4, 287
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
        lwz     %r0, 68(%r1)
        lfd     %f31, 40(%r1)
        lwz     %r31, 60(%r1)
        lwz     %r30, 56(%r1)
        lwz     %r29, 52(%r1)
        addi    %r1, %r1, 64
        mtlr    %r0
        blr
        .fill   (0x8007FDA0 - 0x8007FC7C - (. - ftCommon_8007FC7C)) / 4, 4, 0x4E800020
        .globl  ftCommon_8007FDA0
ftCommon_8007FDA0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stw     %r31, 68(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, -0x514C(%r13)
        lfs     %f3, 0x710(%r4)
        lwz     %r0, 0x2024(%r31)
        lis     %r5, 0x4330
        xoris   %r0, %r0, 0x8000
        stw     %r0, 60(%r1)
        stw     %r5, 56(%r1)
        lfd     %f2, -0x76A0(%r2)
        lfd     %f0, 56(%r1)
        fsubs   %f0, %f0, %f2
        lfs     %f4, 0x708(%r4)
        fmadds  %f5, %f3, %f0, %f4
        lfs     %f0, 0x70C(%r4)
        fcmpo   %cr0, %f5, %f0
        ble     1f
        fmr     %f5, %f0
1:      lfs     %f1, -0x6FFC(%r2)
        fdivs   %f6, %f1, %f5
        lwz     %r5, 0x240(%r31)
        lwz     %r6, 0x244(%r31)
        lwz     %r7, 0x248(%r31)
        stw     %r5, 32(%r1)
        stw     %r6, 36(%r1)
        stw     %r7, 40(%r1)
        lfs     %f0, 32(%r1)
        fmuls   %f0, %f0, %f6
        stfs    %f0, 32(%r1)
        lfs     %f0, 36(%r1)
        fmuls   %f0, %f0, %f6
        stfs    %f0, 36(%r1)
        lfs     %f0, 40(%r1)
        fmuls   %f0, %f0, %f6
        stfs    %f0, 40(%r1)
        lwz     %r3, 0x1980(%r31)
        addi    %r4, %r1, 32
        bl      it_8029A8F4
        lwz     %r3, 0x1980(%r31)
        lfs     %f0, 0x38(%r31)
        lfs     %f2, 0x24C(%r31)
        fmuls   %f2, %f5, %f2
        fmuls   %f1, %f0, %f2
        bl      it_8029A89C
        lwz     %r0, 76(%r1)
        lwz     %r31, 68(%r1)
        addi    %r1, %r1, 72
        mtlr    %r0
        blr

        .fill   (0x8007FFD8 - 0x8007FDA0 - (. - ftCommon_8007FDA0)) / 4, 4, 0x4E800020
        .globl  ftCommon_8007FFD8
ftCommon_8007FFD8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        mr      %r31, %r3
        li      %r30, 0
        lwz     %r0, 0x668(%r3)
        lis     %r4, 0x8000
        ori     %r4, %r4, 0x0F00
        and.    %r0, %r0, %r4
        beq     1f
        mash_step
1:      lbz     %r5, 0x2020(%r31)
        lbz     %r6, 0x2021(%r31)
        lwz     %r4, -0x514C(%r13)
        stick_direction 0x620, 0x2020
        stick_direction 0x624, 0x2021
        lbz     %r0, 0x2020(%r31)
        cmplw   %r0, %r5
        bne     6f
        lbz     %r0, 0x2021(%r31)
        cmplw   %r0, %r6
        beq     7f
6:
        mash_step
7:      lbz     %r3, 0xC(%r31)
        lbz     %r0, 0x221F(%r31)
        rlwinm  %r4, %r0, 29, 31, 31
        mr      %r5, %r30
        bl      pl_800402D0
        mr      %r3, %r30
        lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

        .fill   (0x80080174 - 0x8007FFD8 - (. - ftCommon_8007FFD8)) / 4, 4, 0x4E800020
        .globl  ftCommon_80080174
ftCommon_80080174:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stw     %r31, 44(%r1)
        mr      %r31, %r3
        lwz     %r3, 0x197C(%r3)
        cmplwi  %r3, 0
        beq     1f
        lfs     %f1, 0x38(%r31)
        lfs     %f0, 0x23C(%r31)
        fmuls   %f1, %f1, %f0
        bl      it_80294E78
1:      lwz     %r3, 0x1980(%r31)
        cmplwi  %r3, 0
        beq     9f
        lwz     %r0, 0x2024(%r31)
        lis     %r4, 0x4330
        xoris   %r0, %r0, 0x8000
        stw     %r0, 36(%r1)
        lfd     %f2, -30368(%r2)
        stw     %r4, 32(%r1)
        lfd     %f0, 32(%r1)
        lwz     %r4, -0x514C(%r13)
        fsubs   %f0, %f0, %f2
        lfs     %f3, 0x710(%r4)
        lfs     %f4, 0x708(%r4)
        fmadds  %f1, %f3, %f0, %f4
        lfs     %f0, 0x70C(%r4)
        fcmpo   %cr0, %f1, %f0
        ble     2f
        fmr     %f1, %f0
2:      lfs     %f2, 0x24C(%r31)
        lfs     %f0, 0x38(%r31)
        fmuls   %f1, %f1, %f2
        fmuls   %f1, %f0, %f1
        bl      it_8029A89C
9:      lwz     %r0, 52(%r1)
        lwz     %r31, 44(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr
        .fill   (0x8008021C - 0x80080174 - (. - ftCommon_80080174)) / 4, 4, 0x4E800020
