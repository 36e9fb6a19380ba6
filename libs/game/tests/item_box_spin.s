# The box's falling and carried physics (r3 = item GObj), written from their
# steps at their guest addresses: gravity, then for a box from a stage the
# depth damping and the spin of the root joint (falling), or the random
# wobble of the spin rates within their limits and the spin (carried). The
# spin copies the rotation out through the joint header's inline getter,
# turns x and y, wraps each within one turn and copies it back through the
# inline setter with its dirty marking.
        .set    FILE, 0x804D5230
        .set    EXPR, 0x804D5238
        .set    SDA2, 0x804DF9E0

        .macro  assert_line line
        lis     %r3, FILE@ha
        addi    %r3, %r3, FILE@l
        li      %r4, \line
        lis     %r5, EXPR@ha
        addi    %r5, %r5, EXPR@l
        bl      __assert
        .endm

        # One angle at off(r1) turned by the rate at rate(r31); f2 one turn,
        # f3 minus one turn.
        .macro  spin_axis off, rate
        lfs     %f1, \off(%r1)
        lfs     %f0, \rate(%r31)
        fadds   %f0, %f1, %f0
        stfs    %f0, \off(%r1)
        lfs     %f1, \off(%r1)
        fcmpo   %cr0, %f1, %f2
        ble     1f
        fsub    %f0, %f1, %f2
        frsp    %f0, %f0
        stfs    %f0, \off(%r1)
        b       2f
1:      fcmpo   %cr0, %f1, %f3
        bge     2f
        fadd    %f0, %f1, %f2
        frsp    %f0, %f0
        stfs    %f0, \off(%r1)
2:
        .endm

        # The spin of the root joint (r29), f2 and f3 loaded; `extra`: the
        # carried copy's check of the joint before its flags.
        .macro  spin extra
        cmplwi  %r29, 0
        bne     3f
        assert_line 699
3:      lwz     %r3, 0x1C(%r29)
        lwz     %r0, 0x20(%r29)
        stw     %r3, 0x14(%r1)
        stw     %r0, 0x18(%r1)
        lwz     %r3, 0x24(%r29)
        lwz     %r0, 0x28(%r29)
        stw     %r3, 0x1C(%r1)
        stw     %r0, 0x20(%r1)
        spin_axis 0x14, 0xDE0
        spin_axis 0x18, 0xDE4
        cmplwi  %r29, 0
        bne     4f
        assert_line 618
4:      lwz     %r3, 0x14(%r1)
        lwz     %r0, 0x18(%r1)
        stw     %r3, 0x1C(%r29)
        stw     %r0, 0x20(%r29)
        lwz     %r3, 0x1C(%r1)
        lwz     %r0, 0x20(%r1)
        stw     %r3, 0x24(%r29)
        stw     %r0, 0x28(%r29)
        .if \extra
        cmplwi  %r29, 0
        bne     5f
        assert_line 564
5:
        .endif
        lwz     %r0, 0x14(%r29)
        andis.  %r3, %r0, 0x0200
        bne     7f
        andis.  %r3, %r0, 0x0080
        bne     6f
        andi.   %r3, %r0, 0x40
        bne     7f
6:      mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
7:
        .endm

        .macro  enter
        stwu    %r1, -48(%r1)
        mflr    %r0
        stw     %r0, 52(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        .endm

        .macro  leave
        lwz     %r0, 52(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r29, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr
        .endm

        # A spin rate at rate(r31) changed by a draw and held within limits.
        .macro  wobble rate
        bl      TUL_Randf
        lfs     %f0, (0x804DC940 - SDA2)(%r2)
        lfd     %f2, (0x804DC938 - SDA2)(%r2)
        fsubs   %f1, %f1, %f0
        lfs     %f0, \rate(%r31)
        fmadd   %f0, %f2, %f1, %f0
        frsp    %f0, %f0
        stfs    %f0, \rate(%r31)
        lfs     %f1, \rate(%r31)
        lfd     %f0, (0x804DC948 - SDA2)(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     8f
        lfs     %f0, (0x804DC950 - SDA2)(%r2)
        stfs    %f0, \rate(%r31)
        b       9f
8:      lfd     %f0, (0x804DC958 - SDA2)(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     9f
        lfs     %f0, (0x804DC960 - SDA2)(%r2)
        stfs    %f0, \rate(%r31)
9:
        .endm

        .text
        .globl  itBox_UnkMotion1_Phys
itBox_UnkMotion1_Phys:
        enter
        lwz     %r4, 0xCC(%r31)
        lfs     %f1, 0x10(%r4)
        lfs     %f2, 0x14(%r4)
        bl      it_80272860
        lwz     %r0, 0xDDC(%r31)
        cmplwi  %r0, 0
        beq     falling_done
        lis     %r4, falling_consts@ha
        addi    %r4, %r4, falling_consts@l
        lfs     %f0, 0x48(%r31)
        lfs     %f1, 0(%r4)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x48(%r31)
        lfd     %f2, 8(%r4)
        lfd     %f3, 16(%r4)
        spin    0
falling_done:
        leave

        .balign 8
falling_consts:
        .long   0x3F733333, 0
        .long   0x401921FB, 0x54442D18
        .long   0xC01921FB, 0x54442D18

        .org    0x8028710C - 0x802865A0
        .globl  itBox_UnkMotion8_Phys
itBox_UnkMotion8_Phys:
        enter
        wobble  0xDE0
        wobble  0xDE4
        lfd     %f2, (0x804DC918 - SDA2)(%r2)
        lfd     %f3, (0x804DC920 - SDA2)(%r2)
        spin    1
        leave
