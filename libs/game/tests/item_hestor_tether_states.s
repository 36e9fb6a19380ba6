# The tether's procedures of states 0 to 4 (at rest, extension, rebound,
# return at full length, reel-in to the hand), written from their steps at
# their guest addresses; every callee is a host stand-in.
        .set    BASE, 0x802A2E4C
        # The single 0.0 at +0, placed by the test.
        .set    K, 0x80C50000
        .set    it_804D6D48, 0x804D6D48

        # The anchor point of segment \s's joint into \t(r1), by way of the
        # matrix at \m(r1).
        .macro  anchor_point s, t, m
        addi    %r3, %r1, \m
        bl      PSMTXIdentity
        lis     %r6, K@ha
        lfs     %f0, K@l(%r6)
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

        # Branches to \yes when the owner \f is in one of its tether action
        # states, the word read again for each test.
        .macro  if_tether_state f, yes
        lwz     %r0, 0x10(\f)
        cmpwi   %r0, 360
        beq     \yes
        lwz     %r0, 0x10(\f)
        cmpwi   %r0, 361
        beq     \yes
        lwz     %r0, 0x10(\f)
        cmpwi   %r0, 212
        beq     \yes
        lwz     %r0, 0x10(\f)
        cmpwi   %r0, 214
        beq     \yes
        .endm

        # The leading velocity x \l rebounds off the negated factor of A \a.
        .macro  rebound l, a
        lfs     %f0, 0(\a)
        fneg    %f2, %f0
        lfs     %f1, 8(\l)
        fmuls   %f0, %f1, %f2
        stfs    %f0, 8(\l)
        .endm

        # The orientation walk with the anchor point at \t(r1).
        .macro  orient t
        mr      %r3, %r31
        addi    %r4, %r1, \t
        lfs     %f1, 0x38(%r29)
        bl      it_802A7168
        .endm

        # r28 = GObj, r31 = item, r30 = A, r29 = F.
        .macro  open size, save, first
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        stmw    \first, \save(%r1)
        mr      %r28, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0xC4(%r31)
        lwz     %r30, 4(%r3)
        lwz     %r3, 0x518(%r31)
        lwz     %r29, 0x2C(%r3)
        .endm

        .macro  close size, save, first
        lmw     \first, \save(%r1)
        lwz     %r0, \size+4(%r1)
        addi    %r1, %r1, \size
        mtlr    %r0
        blr
        .endm

        .text
        .globl  fn_802A2E4C, it_802A2EE4, fn_802A3110, it_802A3254, fn_802A33A0

        .org    0x802A2E4C - BASE
fn_802A2E4C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stmw    %r30, 0x20(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0x518(%r4)
        lwz     %r30, 0x2C(%r5)
        mr      %r3, %r4
        lfs     %f1, 0x38(%r30)
        bl      it_802A6944
        if_tether_state %r30, 1f
        mr      %r3, %r31
        bl      it_802A2B10
1:      lmw     %r30, 0x20(%r1)
        lwz     %r0, 44(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

        .org    0x802A2EE4 - BASE
it_802A2EE4:
        open    120, 0x60, %r26
        lwz     %r27, 0xDD4(%r31)
        if_tether_state %r29, 3f
        lwz     %r3, 4(%r27)
        lbz     %r0, 0x2C(%r3)
        andi.   %r0, %r0, 0x80
        bne     3f
        mr      %r3, %r28
        bl      it_802A2B10
        b       9f
3:      anchor_point %r27, 0x54, 0x14
        mr      %r3, %r27
        addi    %r4, %r1, 0x54
        mr      %r5, %r30
        mr      %r6, %r29
        bl      it_802A4BFC
        cmpwi   %r3, 2
        beq     5f
        cmpwi   %r3, 1
        beq     6f
        b       8f
5:      mr      %r3, %r28
        bl      it_802A76EC
        mr      %r3, %r29
        li      %r4, 0
        bl      ftCommon_8007E2F4
        b       8f
6:      lwz     %r0, 0x10(%r29)
        cmpwi   %r0, 360
        bne     7f
        lwz     %r3, 0x518(%r31)
        bl      ftCo_800C3CC0
        mr      %r3, %r28
        bl      it_802A793C
        lwz     %r3, 0xDD4(%r31)
        lwz     %r0, 0x14(%r3)
        stw     %r0, 0x48(%r1)
        lwz     %r0, 0x18(%r3)
        stw     %r0, 0x4C(%r1)
        lwz     %r0, 0x1C(%r3)
        stw     %r0, 0x50(%r1)
        lwz     %r6, 0xDD4(%r31)
        lwz     %r26, 0x1D0(%r6)
        li      %r3, 1052
        mr      %r4, %r26
        addi    %r5, %r1, 0x48
        crclr   6
        bl      efSync_Spawn
        li      %r3, 1009
        mr      %r4, %r26
        addi    %r5, %r1, 0x48
        addi    %r6, %r29, 0x2C
        crclr   6
        bl      efSync_Spawn
        b       9f
7:      rebound %r27, %r30
        mr      %r3, %r28
        bl      it_802A7764
        mr      %r3, %r29
        li      %r4, 0
        bl      ftCommon_8007E2F4
8:      orient  0x54
9:      close   120, 0x60, %r26

        .org    0x802A3110 - BASE
fn_802A3110:
        open    112, 0x5C, %r27
        lwz     %r27, 0xDD4(%r31)
        anchor_point %r27, 0x48, 0x14
        mr      %r3, %r27
        addi    %r4, %r1, 0x48
        mr      %r5, %r30
        mr      %r6, %r29
        bl      it_802A5320
        cmpwi   %r3, 2
        bne     1f
        mr      %r3, %r28
        bl      it_802A76EC
        b       4f
1:      cmpwi   %r3, 1
        bne     4f
        rebound %r27, %r30
4:      orient  0x48
        close   112, 0x5C, %r27

        .org    0x802A3254 - BASE
it_802A3254:
        open    112, 0x5C, %r27
        lwz     %r27, 0xDD8(%r31)
        anchor_point %r27, 0x48, 0x14
        mr      %r3, %r27
        addi    %r4, %r1, 0x48
        mr      %r5, %r30
        mr      %r6, %r29
        bl      it_802A5770
        orient  0x48
        if_tether_state %r29, 9f
        mr      %r3, %r28
        bl      it_802A77DC
9:      close   112, 0x5C, %r27

        .org    0x802A33A0 - BASE
fn_802A33A0:
        open    112, 0x5C, %r27
        lwz     %r27, 0xDD8(%r31)
        anchor_point %r27, 0x48, 0x14
        mr      %r3, %r27
        addi    %r4, %r1, 0x48
        mr      %r5, %r30
        lfs     %f1, 0x40(%r30)
        bl      it_802A5E28
        cmpwi   %r3, 0
        beq     4f
        if_tether_state %r29, 3f
        mr      %r3, %r28
        bl      it_802A2B10
        b       9f
3:      mr      %r3, %r28
        bl      itHestorTethrin_Logic20_PickedUp
4:      orient  0x48
9:      close   112, 0x5C, %r27
