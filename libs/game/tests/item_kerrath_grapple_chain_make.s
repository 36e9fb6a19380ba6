# The grapple's chain creation, written from its blocks at their guest
# addresses (each block placed where it starts, so that the return
# addresses of its calls are the guest's); every callee is a host stand-in.
        .set    BASE, 0x802B75FC

        .macro  block addr
        .org    \addr - BASE
        .endm

        # A new segment (r29) at the stack vector, its three flag bits from
        # bit 0 of \src, its collision record's two previous positions at it.
        .macro  segment_init src
        lwz     %r6, 28(%r1)
        lwz     %r0, 32(%r1)
        stw     %r6, 0x8(%r29)
        stw     %r0, 0xC(%r29)
        lwz     %r0, 36(%r1)
        stw     %r0, 0x10(%r29)
        lwz     %r6, 28(%r1)
        lwz     %r0, 32(%r1)
        stw     %r6, 0x14(%r29)
        stw     %r0, 0x18(%r29)
        lwz     %r0, 36(%r1)
        stw     %r0, 0x1C(%r29)
        lbz     %r0, 0x2C(%r29)
        rlwimi  %r0, \src, 7, 24, 24
        stb     %r0, 0x2C(%r29)
        lbz     %r0, 0x2C(%r29)
        rlwimi  %r0, \src, 6, 25, 25
        stb     %r0, 0x2C(%r29)
        lbz     %r0, 0x2C(%r29)
        rlwimi  %r0, \src, 5, 26, 26
        stb     %r0, 0x2C(%r29)
        lwz     %r6, 0x14(%r29)
        lwz     %r0, 0x18(%r29)
        stw     %r6, 0x34(%r29)
        stw     %r0, 0x38(%r29)
        lwz     %r0, 0x1C(%r29)
        stw     %r0, 0x3C(%r29)
        lwz     %r6, 0x34(%r29)
        lwz     %r0, 0x38(%r29)
        stw     %r6, 0x4C(%r29)
        stw     %r0, 0x50(%r29)
        lwz     %r0, 0x3C(%r29)
        stw     %r0, 0x54(%r29)
        .endm

        # A fixed ECB source of the size at \size(r2) for the record in \rec.
        .macro  ecb_fixed rec, size
        lfs     %f1, \size(%r2)
        mr      %r3, \rec
        li      %r4, 0
        fmr     %f2, %f1
        fmr     %f3, %f1
        fmr     %f4, %f1
        bl      mpColl_SetECBSource_Fixed
        .endm

        # \s := the scaled attribute \d from \s (times the factor in f0 when \f).
        .macro  scale s, d, f
        lfs     %f2, \s(%r31)
        fmuls   %f2, %f2, %f1
        .if \f
        fmuls   %f2, %f0, %f2
        .endif
        stfs    %f2, \d(%r31)
        .endm

        .text
        .globl  it_802B75FC

        block   0x802B75FC
it_802B75FC:
        mflr    %r0
        cmpwi   %r5, 0
        stw     %r0, 4(%r1)
        stwu    %r1, -120(%r1)
        stmw    %r17, 60(%r1)
        mr      %r26, %r3
        mr      %r27, %r4
        lwz     %r7, 0xC4(%r3)
        lwz     %r31, 4(%r7)
        lis     %r3, 0x803B8674@ha
        addi    %r3, %r3, 0x803B8674@l
        lwz     %r0, 0(%r3)
        stw     %r0, 28(%r1)
        lwz     %r0, 4(%r3)
        stw     %r0, 32(%r1)
        lwz     %r0, 8(%r3)
        stw     %r0, 36(%r1)
        beq     b764c
        block   0x802B7644
        lfs     %f0, 0x60(%r31)
        b       b7650
        block   0x802B764C
b764c:  lfs     %f0, 0x5C(%r31)
        block   0x802B7650
b7650:  scale   0x10, 0x38, 0
        scale   0x14, 0x3C, 0
        scale   0x18, 0x40, 1
        scale   0x1C, 0x44, 0
        scale   0x20, 0x48, 1
        scale   0x24, 0x4C, 1
        scale   0x28, 0x50, 1
        scale   0x2C, 0x54, 1
        scale   0x30, 0x58, 0
        lfd     %f2, -0x2940(%r2)
        fcmpu   %cr0, %f1, %f2
        ble     b7734
        block   0x802B76DC
        lwz     %r3, 0xC(%r31)
        lis     %r0, 0x4330
        lfd     %f6, -0x2950(%r2)
        xoris   %r3, %r3, 0x8000
        lfs     %f7, 0x8(%r31)
        stw     %r3, 44(%r1)
        lfs     %f2, -0x2938(%r2)
        stw     %r0, 40(%r1)
        lfs     %f1, 0x10(%r31)
        fsubs   %f3, %f2, %f7
        stw     %r3, 52(%r1)
        lfd     %f2, 40(%r1)
        stw     %r0, 48(%r1)
        fsubs   %f2, %f2, %f6
        lfs     %f4, 0x38(%r31)
        lfd     %f5, 48(%r1)
        fsubs   %f5, %f5, %f6
        fmuls   %f1, %f2, %f1
        fmuls   %f2, %f5, %f4
        fmuls   %f1, %f3, %f1
        fmadds  %f1, %f7, %f2, %f1
        b       b775c
        block   0x802B7734
b7734:  lwz     %r3, 0xC(%r31)
        lis     %r0, 0x4330
        lfd     %f3, -0x2950(%r2)
        xoris   %r3, %r3, 0x8000
        lfs     %f1, 0x38(%r31)
        stw     %r3, 44(%r1)
        stw     %r0, 40(%r1)
        lfd     %f2, 40(%r1)
        fsubs   %f2, %f2, %f3
        fmuls   %f1, %f2, %f1
        block   0x802B775C
b775c:  fmuls   %f1, %f1, %f0
        lfs     %f0, 0x38(%r31)
        fdivs   %f0, %f1, %f0
        fctiwz  %f0, %f0
        stfd    %f0, 40(%r1)
        lwz     %r0, 44(%r1)
        stw     %r0, 0x34(%r31)
        lbz     %r0, 0xDEA(%r26)
        cmplwi  %r0, 1
        bne     b7790
        block   0x802B7784
        lwz     %r0, 0x34(%r31)
        slwi    %r0, %r0, 1
        stw     %r0, 0x34(%r31)
        block   0x802B7790
b7790:  lwz     %r0, 0x34(%r31)
        lis     %r3, 0x5555
        lis     %r4, 0x802A
        lis     %r5, 0x802A
        lis     %r6, 0x804A
        stb     %r0, 0xDE9(%r26)
        addi    %r24, %r4, 0x24A0
        addi    %r25, %r3, 0x5556
        addi    %r22, %r6, 0x0C38
        addi    %r23, %r5, 0x2474
        li      %r20, 0
        li      %r28, 0
        b       b7b58
        block   0x802B77C4
b77c4:  li      %r3, 7
        li      %r4, 10
        li      %r5, 0
        bl      GObj_Create
        mr.     %r30, %r3
        bne     b77fc
        block   0x802B77DC
        b       b77ec
        block   0x802B77E0
b77e0:  lwz     %r3, 0x1D0(%r20)
        bl      TUL_GObjFree
        lwz     %r20, 4(%r20)
        block   0x802B77EC
b77ec:  cmplwi  %r20, 0
        bne     b77e0
        block   0x802B77F4
        li      %r3, 0
        b       b7b70
        block   0x802B77FC
b77fc:  mr      %r3, %r22
        bl      TUL_ObjAlloc
        mr      %r29, %r3
        mr      %r3, %r30
        li      %r4, 6
        mr      %r5, %r23
        mr      %r6, %r29
        bl      GObj_InitUserData
        cmpwi   %r28, 0
        bne     b78f8
        block   0x802B7824
        li      %r5, 0
        stw     %r5, 4(%r29)
        addi    %r20, %r29, 0x30
        mr      %r17, %r29
        stw     %r27, 0x1D4(%r29)
        mr      %r3, %r20
        stw     %r30, 0x1D0(%r29)
        segment_init %r5
        bl      mpColl_80041EE4
        ecb_fixed %r20, -0x2938
        mr      %r3, %r30
        mr      %r4, %r26
        li      %r5, 0
        bl      it_802B743C
        b       b7b48
        block   0x802B78F8
b78f8:  lwz     %r3, 0x34(%r31)
        subi    %r0, %r3, 1
        cmpw    %r28, %r0
        bne     b7a68
        block   0x802B7908
        stw     %r29, 0(%r20)
        li      %r19, 0
        addi    %r21, %r29, 0x30
        stw     %r19, 0(%r29)
        mr      %r18, %r29
        mr      %r3, %r21
        stw     %r20, 4(%r29)
        stw     %r27, 0x1D4(%r29)
        stw     %r30, 0x1D0(%r29)
        segment_init %r19
        bl      mpColl_80041EE4
        ecb_fixed %r21, -0x2934
        lwz     %r3, 0xC4(%r26)
        lwz     %r20, 4(%r3)
        lwz     %r3, 0x70(%r20)
        bl      TUL_JObjLoadJoint
        mr      %r21, %r3
        lbz     %r4, -0x3E57(%r13)
        mr      %r3, %r30
        mr      %r5, %r21
        bl      TUL_GObjObject_80390A70
        mr      %r3, %r30
        mr      %r4, %r24
        li      %r5, 6
        li      %r6, 0
        bl      GObj_SetupGXLink
        lwz     %r3, 0xA0(%r20)
        cmplwi  %r3, 0
        beq     1f
        lwz     %r19, 0(%r3)
1:      lwz     %r3, 0x9C(%r20)
        cmplwi  %r3, 0
        beq     2f
        lwz     %r5, 0(%r3)
        b       3f
2:      li      %r5, 0
3:      lwz     %r3, 0x98(%r20)
        cmplwi  %r3, 0
        beq     4f
        lwz     %r4, 0(%r3)
        b       5f
4:      li      %r4, 0
5:      lwz     %r3, 0x10(%r21)
        mr      %r6, %r19
        bl      TUL_JObjAddAnimAll
        lwz     %r3, 0x10(%r21)
        lfs     %f1, -0x2948(%r2)
        bl      TUL_JObjReqAnimAll
        lwz     %r19, 0x28(%r30)
        b       b7b48
        block   0x802B7A68
b7a68:  stw     %r29, 0(%r20)
        addi    %r21, %r29, 0x30
        li      %r4, 0
        stw     %r20, 4(%r29)
        mr      %r3, %r21
        stw     %r27, 0x1D4(%r29)
        stw     %r30, 0x1D0(%r29)
        segment_init %r4
        bl      mpColl_80041EE4
        ecb_fixed %r21, -0x2938
        mulhw   %r0, %r25, %r28
        srwi    %r3, %r0, 31
        add     %r0, %r0, %r3
        mulli   %r0, %r0, 3
        mr      %r3, %r30
        mr      %r4, %r26
        subf    %r5, %r0, %r28
        bl      it_802B743C
        block   0x802B7B48
b7b48:  li      %r0, -1
        stw     %r0, 0x1CC(%r29)
        mr      %r20, %r29
        addi    %r28, %r28, 1
        block   0x802B7B58
b7b58:  lwz     %r0, 0x34(%r31)
        cmpw    %r28, %r0
        blt     b77c4
        block   0x802B7B64
        stw     %r18, 0xDD4(%r26)
        mr      %r3, %r19
        stw     %r17, 0xDD8(%r26)
        block   0x802B7B70
b7b70:  lmw     %r17, 60(%r1)
        lwz     %r0, 124(%r1)
        mtlr    %r0
        addi    %r1, %r1, 120
        blr
        block   0x802B7B84
