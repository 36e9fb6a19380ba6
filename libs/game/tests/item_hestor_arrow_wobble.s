# The stuck arrow's wobble step written from its steps at its guest address,
# with its three continuations at the addresses the switch table names, for
# the lockstep test of the wobble. The wobble factor is read through r2 and
# the spans, offsets and switch table through r29, as the game's code does.
        .set    BASE, 0x802A81C4
        .set    K, -0x2BB8              # 0x804DCE28 from r2, the degrees-to-radians factor
        .set    ASSERT_FILE, -0x62F0    # 0x804D53B0 from r13
        .set    NULL_TEXT, -0x62E8      # 0x804D53B8 from r13

        .include "item_kind_guest.inc"

        .globl  wobble
        at      0x802A81C4
wobble:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stfd    %f31, 40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        lis     %r29, 0x803F
        addi    %r29, %r29, 0x6A28
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x28(%r3)
        lwz     %r0, 0xE70(%r31)
        cmplwi  %r0, 6
        bgt     wobble_none
        addi    %r4, %r29, 0xC4
        slwi    %r0, %r0, 2
        lwzx    %r0, %r4, %r0
        mtctr   %r0
        lis     %r4, BASE@ha
        b       wobble_switch

        .globl  wobble_add
        at      0x802A8214
wobble_add:
        bl      TUL_Randf
        lwz     %r0, 0xE70(%r31)
        slwi    %r0, %r0, 2
        add     %r4, %r29, %r0
        lfs     %f2, 0x7C(%r4)
        lfs     %f3, 0x5C(%r4)
        lfs     %f4, K(%r2)
        fmadds  %f0, %f2, %f1, %f3
        fmuls   %f0, %f4, %f0
        lfs     %f2, 0xE68(%r31)
        fadds   %f31, %f2, %f0
        b       wobble_set

        .globl  wobble_subtract
        at      0x802A8244
wobble_subtract:
        bl      TUL_Randf
        lwz     %r0, 0xE70(%r31)
        slwi    %r0, %r0, 2
        add     %r4, %r29, %r0
        lfs     %f2, 0x7C(%r4)
        lfs     %f3, 0x5C(%r4)
        lfs     %f4, K(%r2)
        fmadds  %f0, %f2, %f1, %f3
        fmuls   %f0, %f4, %f0
        lfs     %f2, 0xE68(%r31)
        fsubs   %f31, %f2, %f0
        b       wobble_set

        .globl  wobble_none
        at      0x802A8274
wobble_none:
        lfs     %f31, 0xE68(%r31)
wobble_set:
        cmplwi  %r30, 0
        bne     1f
        addi    %r3, %r13, ASSERT_FILE
        li      %r4, 681
        addi    %r5, %r13, NULL_TEXT
        bl      __assert
1:      lwz     %r0, 0x14(%r30)
        andis.  %r0, %r0, 0x0002
        beq     2f
        addi    %r3, %r13, ASSERT_FILE
        li      %r4, 682
        addi    %r5, %r29, 0x9C
        bl      __assert
2:      stfs    %f31, 0x24(%r30)
        cmplwi  %r30, 0
        beq     4f
        lwz     %r0, 0x14(%r30)
        andis.  %r4, %r0, 0x0200
        bne     4f
        andis.  %r4, %r0, 0x0080
        bne     3f
        andi.   %r4, %r0, 0x40
        bne     4f
3:      mr      %r3, %r30
        bl      TUL_JObjSetMtxDirtySub
4:      lwz     %r4, 0xE70(%r31)
        subi    %r4, %r4, 1
        stw     %r4, 0xE70(%r31)
        lwz     %r0, 52(%r1)
        lfd     %f31, 40(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

        # The switch: a continuation inside the function runs as a block of
        # it; one outside is a tail call, so the registers go back and the
        # frame closes before the jump.
wobble_switch:
        addi    %r4, %r4, BASE@l
        subf    %r4, %r4, %r0
        cmplwi  %r4, 0x802A8330 - BASE
        bltctr
        lwz     %r0, 52(%r1)
        lfd     %f31, 40(%r1)
        lmw     %r29, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        bctr

        .globl  wobble_end
wobble_end:
        .org    0x802A8330 - BASE
