# The psychic orb's released-state animation callback written from its steps
# at its guest address, for the lockstep test of the explosion frame (the
# release life converted toward zero, less two, compared unsigned), the
# explosion kind and the growth scale.
        .set    BASE, 0x802AAD48
        .set    ASSERT_FILE, -0x62B8    # 0x804D53E8 from r13
        .set    NULL_TEXT, -0x62B0      # 0x804D53F0 from r13

        .include "item_kind_guest.inc"

        .globl  anim1
        at      0x802AAD48
anim1:
        stwu    %r1, -48(%r1)
        mflr    %r0
        stw     %r0, 52(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        stw     %r28, 32(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        lwz     %r4, 0xC4(%r31)
        lwz     %r28, 4(%r4)
        lwz     %r5, 0xDAC(%r31)
        addi    %r5, %r5, 1
        stw     %r5, 0xDAC(%r31)
        lwz     %r0, 0xDDC(%r31)
        cmpwi   %r0, 0
        bne     scale
        lwz     %r0, 0xDE0(%r31)
        cmpwi   %r0, 0
        beq     scale
        lwz     %r4, 0x518(%r31)
        cmplw   %r4, %r0
        bne     scale
        lfs     %f0, 0x28(%r28)
        fctiwz  %f0, %f0
        stfd    %f0, 24(%r1)
        lwz     %r5, 28(%r1)
        subi    %r5, %r5, 2
        lwz     %r4, 0xDAC(%r31)
        cmplw   %r4, %r5
        blt     scale
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 145
        bne     1f
        li      %r6, 146
        b       2f
1:      cmpwi   %r0, 68
        li      %r3, 1
        bne     done
        li      %r6, 78
2:      lwz     %r3, 0x518(%r31)
        mr      %r4, %r30
        addi    %r5, %r31, 0x4C
        lfs     %f1, 0x2C(%r31)
        lfs     %f2, 0xDD8(%r31)
        bl      it_802AF940
        li      %r3, 1
        b       done
scale:
        lfs     %f1, 0xC(%r28)
        lfs     %f2, 8(%r28)
        fsubs   %f1, %f1, %f2
        lfs     %f3, 4(%r28)
        fdivs   %f1, %f1, %f3
        lfs     %f4, 0xDD8(%r31)
        fmadds  %f1, %f4, %f1, %f2
        stfs    %f1, 0x10(%r1)
        stfs    %f1, 0xC(%r1)
        stfs    %f1, 8(%r1)
        cmplwi  %r29, 0
        bne     3f
        addi    %r3, %r13, ASSERT_FILE
        li      %r4, 760
        addi    %r5, %r13, NULL_TEXT
        bl      __assert
3:      lwz     %r0, 8(%r1)
        stw     %r0, 0x2C(%r29)
        lwz     %r0, 0xC(%r1)
        stw     %r0, 0x30(%r29)
        lwz     %r0, 0x10(%r1)
        stw     %r0, 0x34(%r29)
        cmplwi  %r29, 0
        beq     5f
        lwz     %r0, 0x14(%r29)
        andis.  %r4, %r0, 0x0200
        bne     5f
        andis.  %r4, %r0, 0x0080
        bne     4f
        andi.   %r4, %r0, 0x40
        bne     5f
4:      mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
5:      mr      %r3, %r30
        bl      it_80273130
done:
        lwz     %r0, 52(%r1)
        mtlr    %r0
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r29, 36(%r1)
        lwz     %r28, 32(%r1)
        addi    %r1, %r1, 48
        blr
        .globl  anim1_end
anim1_end:
        .org    0x802AAEE4 - BASE
