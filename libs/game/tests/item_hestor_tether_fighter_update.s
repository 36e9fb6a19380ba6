# The tether's fighter-side chain update, written from its steps at its
# guest address; the chain layout, the orientation walk and the matrix and
# joint functions it calls are host stand-ins.
        .set    BASE, 0x802A7B34
        # The double 0.0 at +16, placed by the test.
        .set    K, 0x80C50000
        .set    it_804D6D48, 0x804D6D48

        # The anchor point of segment \s's joint into \t(r1), by way of the
        # matrix at \m(r1).
        .macro  anchor_point s, t, m
        addi    %r3, %r1, \m
        bl      PSMTXIdentity
        lis     %r6, K@ha
        addi    %r6, %r6, K@l
        lfd     %f0, 16(%r6)
        stfs    %f0, \m+0x0C(%r1)
        stfs    %f0, \m+0x1C(%r1)
        lis     %r6, it_804D6D48@ha
        lfs     %f0, it_804D6D48@l(%r6)
        stfs    %f0, \m+0x2C(%r1)
        lwz     %r3, 0x1D4(\s)
        cmpwi   %r3, 0
        beq     94f
        lwz     %r0, 0x14(%r3)
        andis.  %r0, %r0, 0x80
        bne     94f
        lwz     %r0, 0x14(%r3)
        andi.   %r0, %r0, 0x40
        beq     94f
        bl      TUL_JObjSetupMatrixSub
94:     lwz     %r3, 0x1D4(\s)
        addi    %r3, %r3, 0x44
        addi    %r4, %r1, \m
        addi    %r5, %r1, \m
        bl      PSMTXConcat
        lfs     %f0, \m+0x0C(%r1)
        stfs    %f0, \t(%r1)
        lfs     %f0, \m+0x1C(%r1)
        stfs    %f0, \t+4(%r1)
        lfs     %f0, \m+0x2C(%r1)
        stfs    %f0, \t+8(%r1)
        .endm

        # The matrix at \m(r1) into joint r31, flagged and marked.
        .macro  copy_to_joint m
        cmpwi   %r31, 0
        bne     74f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x53A0
        li      %r4, 1170
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x53A8
        bl      __assert
74:     addi    %r3, %r1, \m
        addi    %r4, %r31, 0x44
        bl      PSMTXCopy
        lwz     %r0, 0x14(%r31)
        oris    %r0, %r0, 0x0380
        stw     %r0, 0x14(%r31)
        cmpwi   %r31, 0
        beq     76f
        lwz     %r0, 0x14(%r31)
        andis.  %r3, %r0, 0x0080
        bne     75f
        andi.   %r3, %r0, 0x40
        bne     76f
75:     mr      %r3, %r31
        bl      TUL_JObjSetMtxDirtySub
76:
        .endm

        # The anchor joint of segment \s brought up to date when dirty.
        .macro  setup_if_dirty s
        lwz     %r3, 0x1D4(\s)
        cmpwi   %r3, 0
        beq     86f
        lwz     %r0, 0x14(%r3)
        andis.  %r0, %r0, 0x80
        bne     86f
        lwz     %r0, 0x14(%r3)
        andi.   %r0, %r0, 0x40
        beq     86f
        bl      TUL_JObjSetupMatrixSub
86:
        .endm

        .text
        .globl  it_802A7B34

        .org    0x802A7B34 - BASE
it_802A7B34:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0xB0(%r1)
        stmw    %r27, 0x9C(%r1)
        lwz     %r30, 0x2C(%r3)
        lwz     %r3, 0x2238(%r30)
        cmpwi   %r3, 0
        beq     9f
        lwz     %r29, 0x2C(%r3)
        lwz     %r3, 0xC4(%r29)
        lwz     %r28, 4(%r3)
        lwz     %r27, 0xDD4(%r29)
        anchor_point %r27, 0x8C, 0x54
        mr      %r3, %r27
        addi    %r4, %r1, 0x8C
        mr      %r5, %r28
        mr      %r6, %r30
        bl      it_802A6A78
        cmpwi   %r3, 0
        beq     5f
        lwz     %r27, 0xDD4(%r29)
        lwz     %r3, 0x1D0(%r27)
        lwz     %r31, 0x28(%r3)
        setup_if_dirty %r27
        addi    %r3, %r1, 0x24
        bl      PSMTXIdentity
        lis     %r6, K@ha
        addi    %r6, %r6, K@l
        lfd     %f0, 16(%r6)
        stfs    %f0, 0x30(%r1)
        stfs    %f0, 0x40(%r1)
        lis     %r6, it_804D6D48@ha
        lfs     %f0, it_804D6D48@l(%r6)
        stfs    %f0, 0x50(%r1)
        lwz     %r3, 0x1D4(%r27)
        addi    %r3, %r3, 0x44
        addi    %r4, %r1, 0x24
        addi    %r5, %r1, 0x24
        bl      PSMTXConcat
        copy_to_joint 0x24
        b       9f
5:      mr      %r3, %r29
        addi    %r4, %r1, 0x8C
        lfs     %f1, 0x38(%r30)
        frsp    %f1, %f1
        bl      it_802A7168
9:      lmw     %r27, 0x9C(%r1)
        lwz     %r0, 0xB4(%r1)
        addi    %r1, %r1, 0xB0
        mtlr    %r0
        blr
