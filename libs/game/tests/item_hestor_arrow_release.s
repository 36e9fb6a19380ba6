# The arrow's release written from its steps at its guest address, for the
# lockstep test of the release: the lifetime, the launch through the flight
# entry and the holder's release, the speed and damage from the charge, the
# facing, the root joint's rotations with their checks and dirty marking,
# the launch velocity, the trail start and the line query. The constants are
# read through r2 as the game's code does.
        .set    BASE, 0x802A850C
        .set    TRAIL_DROP, -0x2BC0     # 0x804DCE20 from r2
        .set    REST, -0x2BBC           # 0x804DCE24 from r2
        .set    FACTOR, -0x2BB0         # 0x804DCE30 from r2, a double
        .set    ASSERT_FILE, -0x62F0    # 0x804D53B0 from r13
        .set    NULL_TEXT, -0x62E8      # 0x804D53B8 from r13

        .include "item_kind_guest.inc"

# The assertion of a failed joint check: line and message.
        .macro  fail line, msg_base, msg
        addi    %r3, %r13, ASSERT_FILE
        li      %r4, \line
        addi    %r5, \msg_base, \msg
        bl      __assert
        .endm

# The rotation setter of the joint in r31 with the value in f31 at the
# offset given, its two checks and the first dirty-marking rule.
        .macro  set_rotation offset, null_line, quat_line
        cmplwi  %r31, 0
        bne     1f
        fail    \null_line, %r13, NULL_TEXT
1:      lwz     %r0, 0x14(%r31)
        andis.  %r0, %r0, 0x0002
        beq     2f
        lis     %r5, 0x803F
        fail    \quat_line, %r5, 0x6AC4
2:      stfs    %f31, \offset(%r31)
        cmplwi  %r31, 0
        beq     4f
        lwz     %r0, 0x14(%r31)
        andis.  %r4, %r0, 0x0200
        bne     4f
        andis.  %r4, %r0, 0x0080
        bne     3f
        andi.   %r4, %r0, 0x40
        bne     4f
3:      mr      %r3, %r31
        bl      TUL_JObjSetMtxDirtySub
4:
        .endm

        .globl  release
        at      0x802A850C
release:
        stwu    %r1, -200(%r1)
        mflr    %r0
        stw     %r0, 204(%r1)
        stfd    %f31, 192(%r1)
        stfd    %f30, 184(%r1)
        stmw    %r24, 152(%r1)
        fmr     %f31, %f3
        fmr     %f30, %f2
        mr      %r25, %r3
        mr      %r26, %r4
        mr      %r27, %r5
        lwz     %r28, 0x2C(%r3)
        lwz     %r31, 0x28(%r3)
        lwz     %r6, 0xC4(%r28)
        lwz     %r24, 4(%r6)
        stfs    %f1, 0xE68(%r28)
        lfs     %f1, 0(%r24)
        lfs     %f0, 0x18(%r24)
        fadds   %f1, %f1, %f0
        bl      it_80275158
        stfs    %f30, 0xE80(%r28)
        lwz     %r0, 0xEB4(%r28)
        cmplwi  %r0, 0
        beq     release_exit
        lwz     %r4, 0x518(%r28)
        cmplw   %r4, %r0
        bne     release_exit
        mr      %r3, %r25
        bl      it_802A8C7C
        lwz     %r3, 0xEB4(%r28)
        lwz     %r4, 0xDC4(%r28)
        bl      ftLib_GetPartJObj
        addi    %r3, %r3, 0x44
        addi    %r4, %r1, 132
        bl      TUL_MtxGetRotation
        lfs     %f0, REST(%r2)
        stfs    %f0, 124(%r1)
        stfs    %f0, 120(%r1)
        stfs    %f0, 116(%r1)
        mr      %r3, %r25
        addi    %r4, %r1, 116
        bl      it_8027429C
        lbz     %r0, 0xDCA(%r28)
        rlwinm  %r0, %r0, 0, 29, 27
        stb     %r0, 0xDCA(%r28)
        mr      %r3, %r25
        bl      it_8026B3A8
        lfs     %f1, 8(%r24)
        lfs     %f0, 4(%r24)
        fsubs   %f1, %f1, %f0
        fdivs   %f1, %f1, %f31
        fmadds  %f1, %f30, %f1, %f0
        stfs    %f1, 0xE7C(%r28)
        lfs     %f1, 0x10(%r24)
        lfs     %f0, 0xC(%r24)
        fsubs   %f1, %f1, %f0
        fdivs   %f1, %f1, %f31
        fmadds  %f1, %f30, %f1, %f0
        bl      __cvt_fp2unsigned
        stw     %r3, 0xE78(%r28)
        lwz     %r3, 0xEB4(%r28)
        bl      ftLib_GetFacingDir
        stfs    %f1, 0x2C(%r28)
        lfd     %f0, FACTOR(%r2)
        lfs     %f1, 0x2C(%r28)
        fmul    %f0, %f0, %f1
        frsp    %f31, %f0
        set_rotation 0x20, 660, 661
        lwz     %r0, 0(%r26)
        stw     %r0, 0x4C(%r28)
        lwz     %r0, 4(%r26)
        stw     %r0, 0x50(%r28)
        lwz     %r0, 8(%r26)
        stw     %r0, 0x54(%r28)
        lwz     %r0, 0(%r27)
        stw     %r0, 0xDEC(%r28)
        lwz     %r0, 4(%r27)
        stw     %r0, 0xDF0(%r28)
        lwz     %r0, 8(%r27)
        stw     %r0, 0xDF4(%r28)
        lfs     %f1, 0xE68(%r28)
        bl      cosf
        lfs     %f0, 0x2C(%r28)
        lfs     %f2, 0xE7C(%r28)
        fmuls   %f1, %f2, %f1
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r28)
        lfs     %f1, 0xE68(%r28)
        bl      sinf
        lfs     %f0, 0xE7C(%r28)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x44(%r28)
        lfs     %f0, REST(%r2)
        stfs    %f0, 0x48(%r28)
        lfs     %f31, 0xE68(%r28)
        set_rotation 0x24, 681, 682
        li      %r0, 1
        stw     %r0, 0xE74(%r28)
        lwz     %r26, 0x28(%r25)
        lwz     %r31, 0x2C(%r25)
        cmplwi  %r26, 0
        bne     5f
        fail    699, %r13, NULL_TEXT
5:      lwz     %r0, 0x1C(%r26)
        stw     %r0, 76(%r1)
        lwz     %r0, 0x20(%r26)
        stw     %r0, 80(%r1)
        lwz     %r0, 0x24(%r26)
        stw     %r0, 84(%r1)
        lwz     %r0, 0x28(%r26)
        stw     %r0, 88(%r1)
        li      %r5, 0
        li      %r6, 0
6:      add     %r7, %r31, %r5
        add     %r8, %r31, %r6
        lwz     %r0, 0xDEC(%r31)
        stw     %r0, 0xDF8(%r7)
        lwz     %r0, 0xDF0(%r31)
        stw     %r0, 0xDFC(%r7)
        lwz     %r0, 0xDF4(%r31)
        stw     %r0, 0xE00(%r7)
        lfs     %f1, 0xE00(%r7)
        lfs     %f0, TRAIL_DROP(%r2)
        fsubs   %f1, %f1, %f0
        stfs    %f1, 0xE00(%r7)
        lwz     %r0, 76(%r1)
        stw     %r0, 0xE28(%r8)
        lwz     %r0, 80(%r1)
        stw     %r0, 0xE2C(%r8)
        lwz     %r0, 84(%r1)
        stw     %r0, 0xE30(%r8)
        lwz     %r0, 88(%r1)
        stw     %r0, 0xE34(%r8)
        addi    %r5, %r5, 12
        addi    %r6, %r6, 16
        cmplwi  %r5, 48
        blt     6b
        lwz     %r3, 0x24(%r24)
        cmplwi  %r3, 0
        beq     7f
        bl      TUL_JObjLoadJoint
        mr      %r30, %r3
7:      stw     %r30, 0xE88(%r31)
        lwz     %r3, 0x28(%r24)
        cmplwi  %r3, 0
        beq     8f
        bl      TUL_JObjLoadJoint
        mr      %r29, %r3
8:      stw     %r29, 0xE8C(%r31)
        li      %r0, 0
        stw     %r0, 0xE84(%r31)
        mr      %r3, %r25
        addi    %r4, %r31, 0xDEC
        addi    %r5, %r31, 0x4C
        addi    %r6, %r1, 104
        addi    %r7, %r31, 0xEB8
        addi    %r8, %r1, 96
        bl      it_8026EA20
release_exit:
        lmw     %r24, 152(%r1)
        lfd     %f31, 192(%r1)
        lfd     %f30, 184(%r1)
        lwz     %r0, 204(%r1)
        mtlr    %r0
        addi    %r1, %r1, 200
        blr

        .globl  release_end
release_end:
        .org    0x802A8984 - BASE
