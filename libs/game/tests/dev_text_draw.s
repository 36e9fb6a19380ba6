# The text window's drawing as guest code at its guest address, written from
# its steps (the same single-precision operations in the same operand order,
# the guest compiler's integer-float conversions and truncations through
# stack slots), for the lockstep tests of its port. The conversion's magic
# double and the box margins are read through r2 from where the tests write
# them; the drawing callees are linked by address.

        .set    MAGIC, 0x7000           # 0x4330000080000000
        .set    EIGHT, 0x7008           # 8.0, single
        .set    FOUR, 0x700C            # 4.0, single
        .set    SLOT, 0x60              # conversion slots in the frame

        .globl  DevText_Draw

# The integer in \reg as a single in \fr (r0 scratch; the slot's high word
# and the magic double in f12 are set up at entry).
        .macro  to_single reg, fr
        xoris   %r0, \reg, 0x8000
        stw     %r0, SLOT+4(%r1)
        lfd     \fr, SLOT(%r1)
        fsubs   \fr, \fr, %f12
        .endm

# \fr truncated toward zero into \reg.
        .macro  truncate fr, reg
        fctiwz  %f13, \fr
        stfd    %f13, SLOT+8(%r1)
        lwz     \reg, SLOT+12(%r1)
        .endm

# One background box: colour copied to \at(r1), margin \m (single at \mc).
        .macro  box at, m, mc
        lwz     %r0, 16(%r31)
        stw     %r0, \at(%r1)
        lha     %r3, 0(%r31)
        subi    %r3, %r3, \m
        to_single %r3, %f1
        lha     %r3, 2(%r31)
        subi    %r3, %r3, \m
        to_single %r3, %f2
        lbz     %r3, 4(%r31)
        to_single %r3, %f3
        lfs     %f4, 8(%r31)
        lfs     %f5, \mc(%r2)
        fmadds  %f3, %f4, %f3, %f5
        lbz     %r3, 5(%r31)
        to_single %r3, %f4
        lfs     %f6, 12(%r31)
        fmadds  %f4, %f6, %f4, %f5
        addi    %r3, %r1, \at
        bl      DrawRectangle
        .endm

# r3 = window.
DevText_Draw:
        stwu    %r1, -144(%r1)
        mflr    %r0
        stw     %r0, 148(%r1)
        stmw    %r26, 120(%r1)
        mr      %r31, %r3
        lis     %r0, 0x4330
        stw     %r0, SLOT(%r1)
        lfd     %f12, MAGIC(%r2)
        lbz     %r3, 37(%r31)
        lfs     %f1, 8(%r31)
        lfs     %f2, 12(%r31)
        bl      tul_80391A04
        lbz     %r0, 38(%r31)
        andi.   %r0, %r0, 0x40
        bne     .Ltext
        box     24, 8, EIGHT
        box     20, 4, FOUR
.Ltext:
        lbz     %r0, 38(%r31)
        andi.   %r0, %r0, 0x80
        bne     .Lcursor
        lha     %r27, 2(%r31)
        li      %r30, 0
        b       .Lrow_test
.Lrow:
        lha     %r28, 0(%r31)
        li      %r29, 0
        b       .Lcol_test
.Lcol:
        lbz     %r4, 4(%r31)
        lwz     %r5, 40(%r31)
        mullw   %r4, %r4, %r30
        add     %r4, %r4, %r29
        slwi    %r4, %r4, 1
        add     %r26, %r5, %r4
        lbz     %r3, 0(%r26)
        cmpwi   %r3, 0
        beq     .Ladvance
        lbz     %r4, 1(%r26)
        rlwinm  %r4, %r4, 26, 30, 31
        slwi    %r4, %r4, 2
        add     %r4, %r31, %r4
        lwz     %r0, 20(%r4)
        stw     %r0, 16(%r1)
        to_single %r28, %f1
        to_single %r27, %f2
        addi    %r4, %r1, 16
        bl      DrawASCII
.Ladvance:
        to_single %r28, %f1
        lfs     %f0, 8(%r31)
        fadds   %f1, %f1, %f0
        truncate %f1, %r28
        addi    %r29, %r29, 1
.Lcol_test:
        lbz     %r0, 4(%r31)
        cmpw    %r29, %r0
        blt     .Lcol
        to_single %r27, %f1
        lfs     %f0, 12(%r31)
        fadds   %f1, %f1, %f0
        truncate %f1, %r27
        addi    %r30, %r30, 1
.Lrow_test:
        lbz     %r0, 5(%r31)
        cmpw    %r30, %r0
        blt     .Lrow
.Lcursor:
        lbz     %r0, 38(%r31)
        andi.   %r0, %r0, 0x10
        beq     .Lend
        lbz     %r3, 39(%r31)
        rlwinm  %r4, %r3, 30, 26, 31
        addi    %r4, %r4, 1
        rlwimi  %r3, %r4, 2, 24, 29
        stb     %r3, 39(%r31)
        lbz     %r3, 39(%r31)
        rlwinm  %r4, %r3, 30, 26, 31
        cmplwi  %r4, 17
        blt     1f
        rlwinm  %r3, %r3, 0, 30, 31
        stb     %r3, 39(%r31)
        b       .Lend
1:      cmplwi  %r4, 9
        blt     .Lend
        li      %r0, 255
        stb     %r0, 12(%r1)
        stb     %r0, 13(%r1)
        stb     %r0, 14(%r1)
        li      %r0, 192
        stb     %r0, 15(%r1)
        lbz     %r3, 6(%r31)
        to_single %r3, %f1
        lha     %r3, 0(%r31)
        to_single %r3, %f2
        lfs     %f0, 8(%r31)
        fmadds  %f1, %f0, %f1, %f2
        lbz     %r3, 7(%r31)
        to_single %r3, %f2
        lha     %r3, 2(%r31)
        to_single %r3, %f3
        lfs     %f0, 12(%r31)
        fmadds  %f2, %f0, %f2, %f3
        lfs     %f3, FOUR(%r2)
        fsubs   %f2, %f2, %f3
        lfs     %f3, 8(%r31)
        lfs     %f4, 12(%r31)
        addi    %r3, %r1, 12
        bl      DrawRectangle
.Lend:
        lmw     %r26, 120(%r1)
        lwz     %r0, 148(%r1)
        mtlr    %r0
        addi    %r1, %r1, 144
        blr
        .org    0x80302608 - 0x803022BC
