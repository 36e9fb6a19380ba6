# The tether's procedures of states 5 to 8 (reel-in after a catch, latched,
# pulling the owner in, hanging), written from their steps at their guest
# addresses; every callee is a host stand-in.
        .set    BASE, 0x802A3500
        # The singles 0.0 at +0 and 1.0 at +4, placed by the test.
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

        # The line from (\xo(\xr), \xo+4(\xr)) to the leading segment.
        .macro  line_to_lead xr, xo
        lwz     %r3, 0xDD4(%r31)
        lfs     %f1, \xo(\xr)
        lfs     %f2, \xo+4(\xr)
        lfs     %f3, 0x14(%r3)
        lfs     %f4, 0x18(%r3)
        li      %r3, 0
        li      %r4, 0
        li      %r5, 0
        li      %r6, 0
        li      %r7, -1
        li      %r8, -1
        bl      mpCheckAllRemap
        .endm

        # The chain ends (the owner falls) when either line to the leading
        # segment crosses the stage.
        .macro  line_checks t
        line_to_lead %r1, \t
        cmpwi   %r3, 0
        bne     95f
        line_to_lead %r29, 0xB0
        cmpwi   %r3, 0
        beq     96f
95:     lwz     %r3, 0x518(%r31)
        bl      ftCo_80090780
        mr      %r3, %r28
        bl      it_802A2B10
        b       9f
96:
        .endm

        .macro  walk fn, t
        mr      %r3, %r31
        addi    %r4, %r1, \t
        lfs     %f1, 0x38(%r29)
        bl      \fn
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

        # f31, f30 := the owner's offset from the anchor point at \t(r1).
        .macro  offset t
        lfs     %f0, 0xB0(%r29)
        lfs     %f2, \t(%r1)
        fsubs   %f31, %f0, %f2
        lfs     %f0, 0xB4(%r29)
        lfs     %f2, \t+4(%r1)
        fsubs   %f30, %f0, %f2
        .endm

        # The owner back at its offset from the anchor point the update moved.
        .macro  keep_offset t
        lfs     %f0, \t(%r1)
        fadds   %f0, %f0, %f31
        stfs    %f0, 0xB0(%r29)
        lfs     %f0, \t+4(%r1)
        fadds   %f0, %f0, %f30
        stfs    %f0, 0xB4(%r29)
        .endm

        .text
        .globl  it_802A3500, it_802A3630, it_802A3828, it_802A39FC

        .org    0x802A3500 - BASE
it_802A3500:
        open    112, 0x5C, %r27
        lbz     %r0, 0xDE8(%r31)
        cmpwi   %r0, 0
        beq     1f
        mr      %r3, %r28
        bl      it_802A2B10
        b       9f
1:      lwz     %r27, 0xDD8(%r31)
        anchor_point %r27, 0x4C, 0x18
        mr      %r3, %r27
        addi    %r4, %r1, 0x4C
        mr      %r5, %r30
        lfs     %f1, 0x44(%r30)
        bl      it_802A678C
        cmpwi   %r3, 0
        beq     2f
        li      %r0, 1
        stb     %r0, 0xDE8(%r31)
        b       9f
2:      walk    it_802A7168, 0x4C
9:      close   112, 0x5C, %r27

        .org    0x802A3630 - BASE
it_802A3630:
        open    112, 0x5C, %r27
        lwz     %r27, 0xDD8(%r31)
        anchor_point %r27, 0x48, 0x14
        line_checks 0x48
        lwz     %r3, 0xDD4(%r31)
        addi    %r4, %r1, 0x48
        mr      %r5, %r30
        bl      it_802A5AE0
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r28
        bl      it_802A7A04
        walk    it_802A7168, 0x48
        b       9f
1:      walk    it_802A7384, 0x48
        lwz     %r0, 0xE0(%r29)
        cmpwi   %r0, 1
        beq     2f
        mr      %r3, %r28
        bl      it_802A77DC
        b       9f
2:      lwz     %r0, 0x668(%r29)
        andi.   %r0, %r0, 0x100
        beq     9f
        mr      %r3, %r28
        bl      it_802A79A0
9:      close   112, 0x5C, %r27

        .org    0x802A3828 - BASE
it_802A3828:
        open    152, 0x6C, %r26
        stfd    %f31, 0x88(%r1)
        stfd    %f30, 0x90(%r1)
        lwz     %r27, 0x2D4(%r29)
        lwz     %r26, 0xDD8(%r31)
        anchor_point %r26, 0x5C, 0x1C
        offset  0x5C
        lwz     %r3, 0xDD8(%r31)
        lwz     %r4, 0xDD4(%r31)
        addi    %r5, %r1, 0x5C
        mr      %r6, %r30
        lfs     %f1, 0x40(%r30)
        bl      it_802A5FE0
        keep_offset 0x5C
        cmpwi   %r3, 0
        beq     6f
        lwz     %r3, 0x518(%r31)
        bl      ftCo_800C3A14
        cmpwi   %r3, 0
        beq     3f
        lwz     %r3, 0x518(%r31)
        bl      ft_80082E3C
        cmpwi   %r3, 0
        bne     3f
        lwz     %r3, 0x518(%r31)
        bl      ftCliffCommon_80081370
        b       4f
3:      lis     %r6, K@ha
        lfs     %f0, K@l(%r6)
        stfs    %f0, 0x80(%r29)
        lwz     %r3, 0x518(%r31)
        lfs     %f1, 0xB4(%r27)
        bl      ftCo_8009B390
4:      mr      %r3, %r28
        bl      it_802A2B10
        b       9f
6:      walk    it_802A7384, 0x5C
        lwz     %r0, 0xE0(%r29)
        cmpwi   %r0, 1
        beq     9f
        mr      %r3, %r28
        bl      it_802A77DC
9:      lfd     %f31, 0x88(%r1)
        lfd     %f30, 0x90(%r1)
        close   152, 0x6C, %r26

        .org    0x802A39FC - BASE
it_802A39FC:
        open    152, 0x70, %r27
        stfd    %f31, 0x88(%r1)
        stfd    %f30, 0x90(%r1)
        lwz     %r27, 0xDD8(%r31)
        anchor_point %r27, 0x60, 0x14
        line_checks 0x60
        offset  0x60
        lwz     %r0, 0xB0(%r29)
        stw     %r0, 0x54(%r1)
        lwz     %r0, 0xB4(%r29)
        stw     %r0, 0x58(%r1)
        lwz     %r0, 0xB8(%r29)
        stw     %r0, 0x5C(%r1)
        lwz     %r3, 0xDD8(%r31)
        lwz     %r4, 0xDD4(%r31)
        addi    %r5, %r1, 0x60
        mr      %r6, %r30
        bl      it_802A6474
        keep_offset 0x60
        lfs     %f0, 0xB0(%r29)
        lfs     %f2, 0x54(%r1)
        fsubs   %f0, %f0, %f2
        lfs     %f2, 0x80(%r29)
        fadds   %f0, %f2, %f0
        stfs    %f0, 0x80(%r29)
        stfs    %f0, 0xC8(%r29)
        lfs     %f0, 0xB4(%r29)
        lfs     %f2, 0x58(%r1)
        fsubs   %f0, %f0, %f2
        lfs     %f2, 0x84(%r29)
        fadds   %f0, %f2, %f0
        stfs    %f0, 0x84(%r29)
        stfs    %f0, 0xCC(%r29)
        walk    it_802A7384, 0x60
        lwz     %r0, 0xE0(%r29)
        cmpwi   %r0, 1
        beq     1f
        mr      %r3, %r28
        bl      it_802A77DC
        b       9f
1:      lwz     %r0, 0x668(%r29)
        andi.   %r0, %r0, 0x100
        beq     2f
        mr      %r3, %r28
        bl      it_802A79A0
        b       9f
2:      lfs     %f1, 0x2344(%r29)
        lis     %r6, K@ha
        lfs     %f0, (K+4)@l(%r6)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x2344(%r29)
        lfs     %f0, K@l(%r6)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     9f
        lwz     %r3, 0x518(%r31)
        bl      ftCo_80090780
        mr      %r3, %r28
        bl      it_802A2B10
9:      lfd     %f31, 0x88(%r1)
        lfd     %f30, 0x90(%r1)
        close   152, 0x70, %r27
