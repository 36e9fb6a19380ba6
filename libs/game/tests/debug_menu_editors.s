# The debug-menu engine's value editors and main-stick reader as guest code
# at their guest addresses, written from their steps (the same single- and
# double-precision operations in the same order, the guest compiler's
# integer-float conversions through stack slots), for the lockstep tests of
# their ports. The conversion's magic double and 1.0 are read through r2
# from where the tests write them.

        .set    ONE, -0x1F00            # 1.0, single
        .set    MAGIC, -0x1EF8          # 0x4330000080000000
        .set    REPEAT, 0x804D6E4C - 0x804DB6A0
        .set    BASE, 0x80303444

        .globl  un_80303444, un_80303720, un_803039A4

# r3 = menu; r3 = 1 when the selected entry's value went up.
un_80303444:
        stwu    %r1, -56(%r1)
        mflr    %r0
        stw     %r0, 60(%r1)
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        mr      %r31, %r3
        lbz     %r0, 0(%r3)
        lwz     %r4, 8(%r3)
        slwi    %r0, %r0, 5
        add     %r5, %r4, %r0
        lwz     %r0, 0(%r5)
        lwz     %r30, 16(%r5)
        cmplwi  %r0, 2
        blt     .Li_none
        cmplwi  %r0, 8
        bgt     .Li_none
        cmpwi   %r0, 2
        beq     .Li_choice
        cmpwi   %r0, 3
        beq     .Li_integer
        cmpwi   %r0, 4
        beq     .Li_word
        cmpwi   %r0, 7
        beq     .Li_word
        cmpwi   %r0, 5
        beq     .Li_byte
        cmpwi   %r0, 6
        beq     .Li_half
        b       .Li_real
.Li_choice:
        lwz     %r3, 0(%r30)
        xoris   %r0, %r3, 0x8000
        stw     %r0, 12(%r1)
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        lfd     %f0, 8(%r1)
        lfd     %f2, MAGIC(%r2)
        fsub    %f0, %f0, %f2
        lfs     %f1, 24(%r5)
        lfs     %f3, ONE(%r2)
        fsubs   %f1, %f1, %f3
        fcmpo   %cr0, %f1, %f0
        ble     .Li_none
        addi    %r0, %r3, 1
        stw     %r0, 0(%r30)
        b       .Li_changed
.Li_integer:
        lwz     %r3, 0(%r30)
        xoris   %r0, %r3, 0x8000
        stw     %r0, 20(%r1)
        lis     %r0, 0x4330
        stw     %r0, 16(%r1)
        lfd     %f0, 16(%r1)
        lfd     %f2, MAGIC(%r2)
        fsub    %f0, %f0, %f2
        lfs     %f1, 28(%r5)
        fadds   %f0, %f0, %f1
        lfs     %f3, 24(%r5)
        fcmpo   %cr0, %f3, %f0
        cror    2, 1, 2
        bne     .Li_none
        lwz     %r3, 0(%r30)
        xoris   %r0, %r3, 0x8000
        stw     %r0, 28(%r1)
        lis     %r0, 0x4330
        stw     %r0, 24(%r1)
        lfd     %f0, 24(%r1)
        fsub    %f0, %f0, %f2
        lfs     %f1, 28(%r5)
        fadds   %f0, %f0, %f1
        fctiwz  %f0, %f0
        stfd    %f0, 32(%r1)
        lwz     %r0, 36(%r1)
        stw     %r0, 0(%r30)
        b       .Li_changed
.Li_word:
        lfs     %f1, 28(%r5)
        bl      __cvt_fp2unsigned
        lwz     %r0, 0(%r30)
        add     %r0, %r0, %r3
        stw     %r0, 0(%r30)
        b       .Li_changed
.Li_byte:
        lfs     %f0, 28(%r5)
        fctiwz  %f0, %f0
        stfd    %f0, 40(%r1)
        lwz     %r0, 44(%r1)
        lbz     %r3, 0(%r30)
        add     %r0, %r3, %r0
        stb     %r0, 0(%r30)
        b       .Li_changed
.Li_half:
        lfs     %f0, 28(%r5)
        fctiwz  %f0, %f0
        stfd    %f0, 40(%r1)
        lwz     %r0, 44(%r1)
        lhz     %r3, 0(%r30)
        add     %r0, %r3, %r0
        sth     %r0, 0(%r30)
        b       .Li_changed
.Li_real:
        lfs     %f0, 0(%r30)
        lfs     %f1, 28(%r5)
        fadds   %f0, %f0, %f1
        lfs     %f2, 24(%r5)
        fcmpo   %cr0, %f0, %f2
        cror    2, 0, 2
        bne     .Li_none
        lfs     %f0, 0(%r30)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0(%r30)
.Li_changed:
        lbz     %r0, 1(%r31)
        ori     %r0, %r0, 1
        stb     %r0, 1(%r31)
        li      %r3, 2
        bl      lbAudioAx_80024030
        li      %r3, 1
        b       .Li_return
.Li_none:
        li      %r3, 0
.Li_return:
        lwz     %r0, 60(%r1)
        lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr

        .org    0x80303720 - BASE
# r3 = menu; r3 = 1 when the selected entry's value went down.
un_80303720:
        stwu    %r1, -40(%r1)
        mflr    %r0
        stw     %r0, 44(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        mr      %r31, %r3
        lbz     %r0, 0(%r3)
        lwz     %r4, 8(%r3)
        slwi    %r0, %r0, 5
        add     %r5, %r4, %r0
        lwz     %r0, 0(%r5)
        lwz     %r30, 16(%r5)
        cmplwi  %r0, 2
        blt     .Ld_none
        cmplwi  %r0, 8
        bgt     .Ld_none
        cmpwi   %r0, 2
        beq     .Ld_choice
        cmpwi   %r0, 3
        beq     .Ld_integer
        cmpwi   %r0, 4
        beq     .Ld_word
        cmpwi   %r0, 7
        beq     .Ld_word
        cmpwi   %r0, 5
        beq     .Ld_byte
        cmpwi   %r0, 6
        beq     .Ld_half
        b       .Ld_real
.Ld_choice:
        lwz     %r3, 0(%r30)
        xoris   %r0, %r3, 0x8000
        stw     %r0, 12(%r1)
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        lfd     %f0, 8(%r1)
        lfd     %f2, MAGIC(%r2)
        fsub    %f0, %f0, %f2
        lfs     %f1, 20(%r5)
        fcmpo   %cr0, %f0, %f1
        ble     .Ld_none
        subi    %r0, %r3, 1
        stw     %r0, 0(%r30)
        b       .Ld_changed
.Ld_integer:
        lwz     %r3, 0(%r30)
        xoris   %r0, %r3, 0x8000
        stw     %r0, 20(%r1)
        lis     %r0, 0x4330
        stw     %r0, 16(%r1)
        lfd     %f0, 16(%r1)
        lfd     %f2, MAGIC(%r2)
        fsub    %f0, %f0, %f2
        lfs     %f1, 28(%r5)
        fsubs   %f0, %f0, %f1
        lfs     %f3, 20(%r5)
        fcmpo   %cr0, %f0, %f3
        cror    2, 1, 2
        bne     .Ld_none
        lwz     %r3, 0(%r30)
        xoris   %r0, %r3, 0x8000
        stw     %r0, 20(%r1)
        lis     %r0, 0x4330
        stw     %r0, 16(%r1)
        lfd     %f0, 16(%r1)
        fsub    %f0, %f0, %f2
        lfs     %f1, 28(%r5)
        fsubs   %f0, %f0, %f1
        fctiwz  %f0, %f0
        stfd    %f0, 24(%r1)
        lwz     %r0, 28(%r1)
        stw     %r0, 0(%r30)
        b       .Ld_changed
.Ld_word:
        lfs     %f1, 28(%r5)
        bl      __cvt_fp2unsigned
        lwz     %r0, 0(%r30)
        subf    %r0, %r3, %r0
        stw     %r0, 0(%r30)
        b       .Ld_changed
.Ld_byte:
        lfs     %f0, 28(%r5)
        fctiwz  %f0, %f0
        stfd    %f0, 24(%r1)
        lwz     %r0, 28(%r1)
        lbz     %r3, 0(%r30)
        subf    %r0, %r0, %r3
        stb     %r0, 0(%r30)
        b       .Ld_changed
.Ld_half:
        lfs     %f0, 28(%r5)
        fctiwz  %f0, %f0
        stfd    %f0, 24(%r1)
        lwz     %r0, 28(%r1)
        lhz     %r3, 0(%r30)
        subf    %r0, %r0, %r3
        sth     %r0, 0(%r30)
        b       .Ld_changed
.Ld_real:
        lfs     %f0, 0(%r30)
        lfs     %f1, 28(%r5)
        fsubs   %f0, %f0, %f1
        lfs     %f2, 20(%r5)
        fcmpo   %cr0, %f0, %f2
        cror    2, 1, 2
        bne     .Ld_none
        lfs     %f0, 0(%r30)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0(%r30)
.Ld_changed:
        lbz     %r0, 1(%r31)
        ori     %r0, %r0, 1
        stb     %r0, 1(%r31)
        li      %r3, 2
        bl      lbAudioAx_80024030
        li      %r3, 1
        b       .Ld_return
.Ld_none:
        li      %r3, 0
.Ld_return:
        lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr

        .org    0x803039A4 - BASE
# r3 = controller port; r3 = the main stick's direction bits.
un_803039A4:
        clrlwi  %r3, %r3, 24
        mulli   %r4, %r3, 68
        lis     %r5, 0x804C20BC@ha
        addi    %r5, %r5, 0x804C20BC@l
        add     %r4, %r5, %r4
        li      %r3, 0
        lbz     %r0, REPEAT(%r13)
        cmplwi  %r0, 0
        bne     1f
        lbz     %r6, 0x18(%r4)
        extsb   %r6, %r6
        cmpwi   %r6, -60
        bge     2f
        oris    %r3, %r3, 0x4000
2:      cmpwi   %r6, 60
        ble     2f
        oris    %r3, %r3, 0x8000
2:      lbz     %r6, 0x19(%r4)
        extsb   %r6, %r6
        cmpwi   %r6, -60
        bge     2f
        oris    %r3, %r3, 0x2000
2:      cmpwi   %r6, 60
        ble     1f
        oris    %r3, %r3, 0x1000
1:      cmplwi  %r3, 0
        beq     3f
        lbz     %r0, 3(%r5)
        andi.   %r0, %r0, 0x20
        beq     2f
        li      %r0, 1
        b       4f
2:      li      %r0, 8
4:      stb     %r0, REPEAT(%r13)
3:      lbz     %r6, 0x18(%r4)
        extsb   %r6, %r6
        cmpwi   %r6, -60
        blt     5f
        cmpwi   %r6, 60
        bgt     5f
        lbz     %r6, 0x19(%r4)
        extsb   %r6, %r6
        cmpwi   %r6, -60
        blt     5f
        cmpwi   %r6, 60
        bgt     5f
        li      %r0, 0
        stb     %r0, REPEAT(%r13)
5:      lbz     %r6, REPEAT(%r13)
        cmplwi  %r6, 0
        beqlr
        subi    %r6, %r6, 1
        stb     %r6, REPEAT(%r13)
        blr
