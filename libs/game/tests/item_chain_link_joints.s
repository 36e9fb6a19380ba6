# The chain's tip placement and link joint placement written from their
# steps at their guest addresses, for the lockstep test: the tip's matrix
# from the hand joint and its offset, and every out link's joint at its
# position, oriented along the chain and scaled by the link length, with
# the owner's capsules spread over the visits.
        .set    BASE, 0x802BCA30

        .include "item_kind_guest.inc"

        .macro  copy12 rd, to, rs, from
        lwz     %r0, \from(\rs)
        stw     %r0, \to(\rd)
        lwz     %r0, \from+4(\rs)
        stw     %r0, \to+4(\rd)
        lwz     %r0, \from+8(\rs)
        stw     %r0, \to+8(\rd)
        .endm

# cr0.eq := the joint in \rj is not dirty (bit 0x40 clear or 0x00800000 set).
        .macro  clean rj
        lwz     %r0, 0x14(\rj)
        rlwinm. %r12, %r0, 0, 8, 8
        bne     0f
        rlwinm. %r12, %r0, 0, 25, 25
        cmpwi   %r12, 0
        b       1f
0:      cmpw    %r0, %r0
1:
        .endm

        .text
        .globl  it_802BCA30
it_802BCA30:
        stwu    %r1, -104(%r1)
        mflr    %r0
        stw     %r0, 108(%r1)
        stmw    %r29, 92(%r1)
        lwz     %r31, 0xDD4(%r3)        # L
        lwz     %r3, 0x1D0(%r31)
        lwz     %r30, 0x28(%r3)         # T
        lis     %r3, 0x803B
        ori     %r3, %r3, 0x868C
        copy12  %r1, 24, %r3, 0
        lwz     %r29, 0x1D4(%r31)       # H
        cmpwi   %r29, 0
        beq     2f
        clean   %r29
        beq     2f
        mr      %r3, %r29
        bl      TUL_JObjSetupMatrixSub
2:      addi    %r3, %r1, 36
        bl      PSMTXIdentity
        lfs     %f0, 24(%r1)
        stfs    %f0, 36+12(%r1)
        lfs     %f0, 28(%r1)
        stfs    %f0, 36+28(%r1)
        lfs     %f0, 32(%r1)
        stfs    %f0, 36+44(%r1)
        lwz     %r3, 0x1D4(%r31)
        addi    %r3, %r3, 0x44
        addi    %r4, %r1, 36
        addi    %r5, %r1, 36
        bl      PSMTXConcat
        cmpwi   %r30, 0
        bne     3f
        lis     %r3, 0x804D
        ori     %r3, %r3, 0x5508
        li      %r4, 1170
        lis     %r5, 0x804D
        ori     %r5, %r5, 0x5510
        bl      __assert
3:      addi    %r3, %r1, 36
        addi    %r4, %r30, 0x44
        bl      PSMTXCopy
        lwz     %r0, 0x14(%r30)
        oris    %r0, %r0, 0x0380
        stw     %r0, 0x14(%r30)
        cmpwi   %r30, 0
        beq     4f
        clean   %r30
        bne     4f
        mr      %r3, %r30
        bl      TUL_JObjSetMtxDirtySub
4:      lmw     %r29, 92(%r1)
        lwz     %r0, 108(%r1)
        mtlr    %r0
        addi    %r1, %r1, 104
        blr

        at      0x802BCB88
        .globl  it_802BCB88
it_802BCB88:
        stwu    %r1, -160(%r1)
        mflr    %r0
        stw     %r0, 164(%r1)
        stmw    %r24, 124(%r1)
        mr      %r31, %r3               # Item
        mr      %r30, %r4               # P
        lwz     %r29, 0xDD8(%r31)       # Z
        lwz     %r3, 0xC4(%r31)
        lwz     %r24, 4(%r3)            # attributes
        lwz     %r3, 0(%r24)
        li      %r0, 3
        divw    %r28, %r3, %r0          # d
1:      lbz     %r0, 0x2C(%r29)
        andi.   %r0, %r0, 0x80
        bne     2f
        lwz     %r29, 0(%r29)
        b       1b
2:      li      %r27, 0                 # v
3:      cmpwi   %r29, 0
        beq     20f
# previous and next positions
        lwz     %r3, 4(%r29)
        cmpwi   %r3, 0
        beq     4f
        lbz     %r0, 0x2C(%r3)
        andi.   %r0, %r0, 0x80
        beq     4f
        copy12  %r1, 108, %r3, 0x14
        b       5f
4:      copy12  %r1, 108, %r30, 0
5:      lwz     %r3, 0(%r29)
        cmpwi   %r3, 0
        beq     6f
        copy12  %r1, 96, %r3, 0x14
        b       7f
6:      copy12  %r1, 96, %r29, 0x14
7:      lwz     %r3, 0x1D0(%r29)
        lwz     %r26, 0x28(%r3)         # J
        copy12  %r1, 84, %r29, 0x14
        cmpwi   %r26, 0
        bne     8f
        lis     %r3, 0x804D
        ori     %r3, %r3, 0x5508
        li      %r4, 916
        lis     %r5, 0x804D
        ori     %r5, %r5, 0x5510
        bl      __assert
8:      copy12  %r26, 0x38, %r1, 84
        lwz     %r0, 0x14(%r26)
        andis.  %r0, %r0, 0x0200
        bne     9f
        cmpwi   %r26, 0
        beq     9f
        clean   %r26
        bne     9f
        mr      %r3, %r26
        bl      TUL_JObjSetMtxDirtySub
# capsules along the chain
9:      divw    %r3, %r27, %r28
        mullw   %r0, %r3, %r28
        subf.   %r0, %r0, %r27
        bne     11f
        li      %r25, 3
10:     divw    %r3, %r27, %r28
        cmpw    %r3, %r25
        bge     11f
        addi    %r25, %r25, -1
        lwz     %r3, 0xDDC(%r31)
        addi    %r4, %r1, 84
        mr      %r5, %r25
        bl      ftVm_SpecialS_UpdateHitboxes
        b       10b
11:     lwz     %r0, 0(%r29)
        cmpwi   %r0, 0
        bne     12f
        lwz     %r3, 0xDDC(%r31)
        addi    %r4, %r1, 84
        li      %r5, 3
        bl      ftVm_SpecialS_UpdateHitboxes
# orientation and scale
12:     lfs     %f1, 96(%r1)
        lfs     %f2, 108(%r1)
        fsubs   %f0, %f1, %f2
        stfs    %f0, 72(%r1)
        lfs     %f1, 100(%r1)
        lfs     %f2, 112(%r1)
        fsubs   %f0, %f1, %f2
        stfs    %f0, 76(%r1)
        lfs     %f1, 104(%r1)
        lfs     %f2, 116(%r1)
        fsubs   %f0, %f1, %f2
        stfs    %f0, 80(%r1)
        addi    %r3, %r1, 72
        bl      lbVector_Normalize
        mr      %r3, %r26
        addi    %r4, %r1, 84
        addi    %r5, %r1, 72
        bl      it_802A6DC8
        addi    %r3, %r26, 0x44
        addi    %r4, %r1, 24
        bl      PSMTXCopy
        lfs     %f1, 4(%r24)
        .irp    e, 0, 16, 32, 4, 20, 36, 8, 24, 40
        lfs     %f0, 24+\e(%r1)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 24+\e(%r1)
        .endr
        addi    %r3, %r1, 24
        addi    %r4, %r26, 0x44
        bl      PSMTXCopy
        addi    %r27, %r27, 1
        lwz     %r29, 0(%r29)
        b       3b
20:     lmw     %r24, 124(%r1)
        lwz     %r0, 164(%r1)
        mtlr    %r0
        addi    %r1, %r1, 160
        blr
