# The bouncing marker of a match-up player written from its steps at its
# guest address: the column's x (13i - 19.5, moved for three and two
# players), the marker placed at x + 0.3, its height from the bounce table
# while the port has no player, and placed again at a human port without a
# controller. The constants come from a pool after the code.
        .text
        .globl  fn_801977AC
        .set    BASE, 0x801977AC

fn_801977AC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stfd    %f31, 40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        stw     %r28, 24(%r1)
        mr      %r28, %r3
        bl      gm_GetTournamentData
        mr      %r30, %r3
        mr      %r3, %r28
        bl      fn_8018F62C
        mr      %r29, %r3
        lwz     %r31, 0x28(%r28)
        lwz     %r0, 0(%r30)
        cmpwi   %r0, 27
        blt     hide
        cmpwi   %r0, 30
        ble     shown
hide:   mr      %r3, %r31
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        b       out

shown:  mr      %r3, %r31
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        # i as an exact double, then the column's x in f31.
        lis     %r3, 0x4330
        stw     %r3, 8(%r1)
        stw     %r29, 12(%r1)
        lfd     %f0, 8(%r1)
        lis     %r12, pool@ha
        addi    %r12, %r12, pool@l
        lfd     %f1, 0(%r12)
        fsub    %f0, %f0, %f1
        lfs     %f2, 8(%r12)
        lfs     %f3, 12(%r12)
        lbz     %r0, 0x30(%r30)
        cmpwi   %r0, 4
        bne     1f
        fmsubs  %f31, %f2, %f0, %f3
        b       3f
1:      cmpwi   %r0, 3
        bne     2f
        fmsubs  %f31, %f2, %f0, %f3
        lfs     %f4, 16(%r12)
        fadds   %f31, %f31, %f4
        b       3f
2:      lfs     %f5, 20(%r12)
        fmuls   %f0, %f5, %f0
        fmsubs  %f31, %f2, %f0, %f3
        lfs     %f4, 16(%r12)
        fadds   %f31, %f31, %f4
3:      lfs     %f1, 24(%r12)
        fadds   %f1, %f31, %f1
        lfs     %f2, 28(%r12)
        lfs     %f3, 32(%r12)
        mr      %r3, %r31
        bl      fn_8018FDC4
        # The port state: 4 bounces through the table, anything else restarts it.
        lis     %r12, 0x804799D8@ha
        addi    %r12, %r12, 0x804799D8@l
        mulli   %r0, %r29, 6
        add     %r4, %r12, %r0
        lbz     %r0, 0x2D(%r4)
        add     %r5, %r12, %r29
        cmplwi  %r0, 4
        bne     5f
        lbz     %r6, 0x1D(%r5)
        cmplwi  %r6, 39
        bgt     4f
        addi    %r6, %r6, 1
        stb     %r6, 0x1D(%r5)
4:      lbz     %r6, 0x1D(%r5)
        slwi    %r6, %r6, 2
        lis     %r7, 0x803DA1B0@ha
        addi    %r7, %r7, 0x803DA1B0@l
        lfsx    %f0, %r7, %r6
        cmplwi  %r31, 0
        bne     6f
        lis     %r3, 0x804D4198@ha
        addi    %r3, %r3, 0x804D4198@l
        li      %r4, 947
        lis     %r5, 0x804D41A0@ha
        addi    %r5, %r5, 0x804D41A0@l
        bl      __assert
6:      stfs    %f0, 0x3C(%r31)
        lwz     %r0, 0x14(%r31)
        andis.  %r3, %r0, 0x0200
        bne     7f
        andis.  %r3, %r0, 0x0080
        bne     8f
        andi.   %r3, %r0, 0x40
        bne     7f
8:      mr      %r3, %r31
        bl      TUL_JObjSetMtxDirtySub
        b       7f
5:      li      %r0, 0
        stb     %r0, 0x1D(%r5)
        # A human port without a controller: shown and placed again.
7:      mulli   %r0, %r29, 68
        lis     %r12, 0x804C1FAC@ha
        addi    %r12, %r12, 0x804C1FAC@l
        add     %r12, %r12, %r0
        lbz     %r0, 0x41(%r12)
        cmplwi  %r0, 0
        beq     out
        mulli   %r0, %r29, 10
        add     %r12, %r30, %r0
        lbz     %r0, 0x4B8(%r12)
        cmplwi  %r0, 1
        beq     out
        mr      %r3, %r31
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        lis     %r12, pool@ha
        addi    %r12, %r12, pool@l
        lfs     %f1, 24(%r12)
        fadds   %f1, %f31, %f1
        lfs     %f2, 28(%r12)
        lfs     %f3, 32(%r12)
        mr      %r3, %r31
        bl      fn_8018FDC4
out:    lwz     %r0, 52(%r1)
        lfd     %f31, 40(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        lwz     %r28, 24(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr

        .balign 8
pool:   .long   0x43300000, 0          # the unsigned conversion double
        .float  13.0, 19.5, 6.5, 2.0, 0.3, 12.6, 666.0
