# The thunder ball's physics callback and its reversal written from their
# steps at their guest addresses, for the lockstep test of the steering, the
# heading wraps and the histories. The constants lie in the small data the
# test fills through r2.
        .set    BASE, 0x802ABCDC
        .set    ZERO, 0x700             # 0.0, single
        .set    FORTYFIVE, 0x704        # 45.0, single
        .set    KCONST, 0x708           # degrees to radians, single
        .set    TWOPI, 0x710            # 2 pi, double
        .set    PI, 0x718               # pi, double

        .include "item_kind_guest.inc"

        .globl  phys
        at      0x802ABCDC
phys:
        stwu    %r1, -64(%r1)
        mflr    %r0
        stw     %r0, 68(%r1)
        stfd    %f31, 0x38(%r1)
        stw     %r31, 0x34(%r1)
        stw     %r30, 0x30(%r1)
        stw     %r29, 0x2C(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0xC4(%r31)
        lwz     %r30, 4(%r4)
        li      %r29, 0
        lwz     %r0, 0xF00(%r31)
        cmpwi   %r0, 0
        bne     1f
        lwz     %r3, 0xF04(%r31)
        cmpwi   %r3, 0
        beq     1f
        lwz     %r0, 0x518(%r31)
        cmplw   %r0, %r3
        bne     1f
        bl      ftBk_SpecialHi_CheckSpecialHiHold
        cmpwi   %r3, 1
        bne     1f
        li      %r29, 1
1:      li      %r5, 56
2:      add     %r6, %r31, %r5
        lwz     %r0, 0xEAC(%r6)
        stw     %r0, 0xEB0(%r6)
        subic.  %r5, %r5, 4
        bge     2b
        cmpwi   %r29, 0
        beq     shift_positions
        lwz     %r3, 0xF04(%r31)
        addi    %r4, %r1, 0x20
        addi    %r5, %r1, 0x24
        bl      ftLib_GetLStick
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x28(%r1)
        lfs     %f2, 0x0C(%r30)
        lfs     %f1, 0x20(%r1)
        fcmpo   %cr0, %f1, %f0
        bge     3f
        fneg    %f1, %f1
3:      fcmpo   %cr0, %f1, %f2
        bgt     turn
        lfs     %f1, 0x24(%r1)
        fcmpo   %cr0, %f1, %f0
        bge     4f
        fneg    %f1, %f1
4:      fcmpo   %cr0, %f1, %f2
        bgt     turn
        b       shift_positions
turn:
        addi    %r3, %r31, 0x40
        addi    %r4, %r1, 0x20
        bl      lbVector_Angle
        fmr     %f31, %f1
        addi    %r3, %r31, 0x40
        addi    %r4, %r1, 0x20
        addi    %r5, %r1, 0x14
        bl      lbVector_CrossprodNormalized
        lfs     %f2, FORTYFIVE(%r2)
        lfs     %f3, KCONST(%r2)
        fmuls   %f2, %f2, %f3
        fcmpo   %cr0, %f31, %f2
        cror    2, 1, 2
        bne     5f
        lfs     %f0, 0x1C(%r1)
        lfs     %f4, ZERO(%r2)
        fcmpo   %cr0, %f0, %f4
        ble     6f
        lfs     %f5, 0x10(%r30)
        lfs     %f6, 0xEAC(%r31)
        fmadds  %f6, %f3, %f5, %f6
        stfs    %f6, 0xEAC(%r31)
        b       5f
6:      bge     5f
        lfs     %f5, 0x10(%r30)
        lfs     %f6, 0xEAC(%r31)
        fnmsubs %f6, %f3, %f5, %f6
        stfs    %f6, 0xEAC(%r31)
5:      lfs     %f2, FORTYFIVE(%r2)
        lfs     %f3, KCONST(%r2)
        fmuls   %f2, %f2, %f3
        fcmpo   %cr0, %f2, %f31
        ble     7f
        lfs     %f0, 0x1C(%r1)
        lfs     %f4, ZERO(%r2)
        fcmpo   %cr0, %f0, %f4
        ble     8f
        lfs     %f5, FORTYFIVE(%r2)
        lfs     %f6, 0x10(%r30)
        fdivs   %f5, %f5, %f6
        fdivs   %f5, %f31, %f5
        lfs     %f6, 0xEAC(%r31)
        fadds   %f6, %f6, %f5
        stfs    %f6, 0xEAC(%r31)
        b       7f
8:      bge     7f
        lfs     %f5, FORTYFIVE(%r2)
        lfs     %f6, 0x10(%r30)
        fdivs   %f5, %f5, %f6
        fdivs   %f5, %f31, %f5
        lfs     %f6, 0xEAC(%r31)
        fsubs   %f6, %f6, %f5
        stfs    %f6, 0xEAC(%r31)
7:      lfd     %f2, TWOPI(%r2)
        fneg    %f3, %f2
9:      lfs     %f1, 0xEAC(%r31)
        fcmpo   %cr0, %f1, %f3
        bge     10f
        fadd    %f1, %f1, %f2
        frsp    %f1, %f1
        stfs    %f1, 0xEAC(%r31)
        b       9b
10:     lfd     %f2, TWOPI(%r2)
        lfs     %f1, 0xEAC(%r31)
        fcmpo   %cr0, %f1, %f2
        ble     11f
        fsub    %f1, %f1, %f2
        frsp    %f1, %f1
        stfs    %f1, 0xEAC(%r31)
        b       10b
11:     lfs     %f1, 0xEAC(%r31)
        bl      cosf
        lfs     %f0, 0xEEC(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r31)
        lfs     %f1, 0xEAC(%r31)
        bl      sinf
        lfs     %f0, 0xEEC(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x44(%r31)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x48(%r31)
shift_positions:
        li      %r5, 168
12:     add     %r6, %r31, %r5
        lwz     %r0, 0xDEC(%r6)
        stw     %r0, 0xDF8(%r6)
        lwz     %r0, 0xDF0(%r6)
        stw     %r0, 0xDFC(%r6)
        lwz     %r0, 0xDF4(%r6)
        stw     %r0, 0xE00(%r6)
        subic.  %r5, %r5, 12
        bge     12b
        lwz     %r0, 0x4C(%r31)
        stw     %r0, 0xDEC(%r31)
        lwz     %r0, 0x50(%r31)
        stw     %r0, 0xDF0(%r31)
        lwz     %r0, 0x54(%r31)
        stw     %r0, 0xDF4(%r31)
        lwz     %r0, 68(%r1)
        mtlr    %r0
        lfd     %f31, 0x38(%r1)
        lwz     %r31, 0x34(%r1)
        lwz     %r30, 0x30(%r1)
        lwz     %r29, 0x2C(%r1)
        addi    %r1, %r1, 64
        blr

        .globl  reverse
        at      0x802AC098
reverse:
        stwu    %r1, -48(%r1)
        mflr    %r0
        stw     %r0, 52(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0xF04(%r31)
        cmpwi   %r3, 0
        beq     1f
        lwz     %r0, 0x518(%r31)
        cmplw   %r0, %r3
        bne     2f
        mr      %r4, %r30
        bl      ftBk_SpecialHi_ItemZuThunderCheckOwn
2:      li      %r0, 0
        stw     %r0, 0xF04(%r31)
1:      li      %r0, 1
        stw     %r0, 0xF00(%r31)
        lfs     %f1, 0xEAC(%r31)
        lfd     %f0, PI(%r2)
        fadd    %f1, %f1, %f0
        frsp    %f1, %f1
        stfs    %f1, 0xEAC(%r31)
3:      lfs     %f1, 0xEAC(%r31)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     4f
        lfd     %f0, TWOPI(%r2)
        fadd    %f1, %f1, %f0
        frsp    %f1, %f1
        stfs    %f1, 0xEAC(%r31)
        b       3b
4:      lfs     %f1, 0xEAC(%r31)
        lfd     %f0, TWOPI(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     5f
        fsub    %f1, %f1, %f0
        frsp    %f1, %f1
        stfs    %f1, 0xEAC(%r31)
        b       4b
        .irp    slot, 0, 4, 8, 12, 16, 20
5:      lwz     %r3, 0xDD4+\slot(%r31)
        cmpwi   %r3, 0
        beq     5f
        bl      it_802AC58C
        li      %r0, 0
        stw     %r0, 0xDD4+\slot(%r31)
        .endr
5:      li      %r0, 0
        stw     %r0, 0xEF8(%r31)
        stw     %r0, 0xEFC(%r31)
        li      %r5, 12
        li      %r6, 4
6:      add     %r7, %r31, %r5
        lwz     %r0, 0xDEC(%r31)
        stw     %r0, 0xDEC(%r7)
        lwz     %r0, 0xDF0(%r31)
        stw     %r0, 0xDF0(%r7)
        lwz     %r0, 0xDF4(%r31)
        stw     %r0, 0xDF4(%r7)
        add     %r7, %r31, %r6
        lwz     %r0, 0xEAC(%r31)
        stw     %r0, 0xEAC(%r7)
        addi    %r5, %r5, 12
        addi    %r6, %r6, 4
        cmpwi   %r6, 64
        blt     6b
        lfs     %f1, 0xEAC(%r31)
        bl      cosf
        lfs     %f0, 0xEEC(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r31)
        lfs     %f1, 0xEAC(%r31)
        bl      sinf
        lfs     %f0, 0xEEC(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x44(%r31)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x48(%r31)
        li      %r3, 0
        lwz     %r0, 52(%r1)
        mtlr    %r0
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        addi    %r1, %r1, 48
        blr
        .globl  reverse_end
reverse_end:
        .org    0x802AC338 - BASE
