# The trophy coin's functions at their guest addresses, written from their
# steps: the same loads, stores, compares and guest calls in the same order,
# frames of the sizes given; the creation laid out block by block at the
# block addresses the port dispatches on. Constants are read through r2
# from words the test writes; callees are linked by address.
        .text
        .set    BASE, 0x802F13B4
        .set    ZERO, 0x700             # 0.0
        .set    ONE, 0x704              # 1.0
        .set    MINUS_ONE, 0x708        # -1.0
        .set    TENTH, 0x70C            # 0.1
        .set    FALL_LIMIT, 0x710       # -1.5
        .set    MAGIC, 0x720            # 0x4330000080000000
        .set    STILL, 0x804DD9B8 - 0x804DF9E0
        .set    FILE, 0x804D5758
        .set    COND, 0x804D5760
        .set    QUAT, 0x803F9428

        .include "item_kind_small_bodies.inc"

        # Frames keeping the GObj in r31, the item in r30 and, with more
        # registers, the parameter block in r29.
        .macro  enter size, low=30
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        stmw    %r\low, \size - 4 * (32 - \low)(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        .endm
        .macro  leave size, low=30
        lwz     %r0, \size + 4(%r1)
        lmw     %r\low, \size - 4 * (32 - \low)(%r1)
        mtlr    %r0
        addi    %r1, %r1, \size
        blr
        .endm
        .macro  params
        lwz     %r29, 0xC4(%r30)
        lwz     %r29, 4(%r29)
        .endm
        .macro  state n, flags
        mr      %r3, %r31
        li      %r4, \n
        li      %r5, \flags
        bl      Item_80268E5C
        .endm

        # One rotation component of the joint in r29 set to 0.0.
        .macro  rot off, l1, l2
        cmplwi  %r29, 0
        bne     .Lra\@
        lis     %r3, FILE@ha
        addi    %r3, %r3, FILE@l
        li      %r4, \l1
        lis     %r5, COND@ha
        addi    %r5, %r5, COND@l
        bl      __assert
.Lra\@: lwz     %r0, 0x14(%r29)
        rlwinm. %r0, %r0, 0, 14, 14
        beq     .Lrb\@
        lis     %r3, FILE@ha
        addi    %r3, %r3, FILE@l
        li      %r4, \l2
        lis     %r5, QUAT@ha
        addi    %r5, %r5, QUAT@l
        bl      __assert
.Lrb\@: lfs     %f0, ZERO(%r2)
        stfs    %f0, \off(%r29)
        lwz     %r0, 0x14(%r29)
        rlwinm. %r3, %r0, 0, 6, 6
        bne     .Lrd\@
        rlwinm. %r3, %r0, 0, 8, 8
        bne     .Lrc\@
        rlwinm. %r3, %r0, 0, 25, 25
        bne     .Lrd\@
.Lrc\@: mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
.Lrd\@:
        .endm
        .macro  straighten
        lwz     %r29, 0x28(%r31)
        rot     0x1C, 639, 640
        rot     0x20, 660, 661
        rot     0x24, 681, 682
        .endm

        .macro  step_then callee, a, b
        enter8
        lis     %r4, \a@ha
        addi    %r4, %r4, \a@l
        .ifnb   \b
        lis     %r5, \b@ha
        addi    %r5, %r5, \b@l
        .endif
        bl      \callee
        li      %r3, 0
        leave8
        .endm

        at      0x802F13B4, it_802F13B4
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stmw    %r27, 28(%r1)
        mr      %r31, %r3
        mr      %r27, %r4
        lwz     %r30, 0x2C(%r3)
        params
        lwz     %r28, 0x28(%r3)
        lwz     %r28, 0x10(%r28)
        li      %r3, 1
        bl      gm_GetDbPauseFlag
        lwz     %r0, 0xDD8(%r30)
        cmpwi   %r0, 0
        beq     20f
        cmpwi   %r3, 0
        beq     1f
        lwz     %r3, 0xDE8(%r30)
        bl      grFigureGet_80219C50
        cmpwi   %r3, 0
        beq     30f
1:      bl      Camera_80031144
        lfs     %f0, 0x48(%r29)
        fcmpo   %cr0, %f1, %f0
        bge     40f
        lwz     %r3, 0xDE8(%r30)
        bl      grFigureGet_80219C50
        cmpwi   %r3, 0
        beq     30f
        b       40f
20:     cmpwi   %r3, 0
        beq     21f
        bl      Ground_801C1D84
        cmpwi   %r3, 0
        beq     30f
21:     bl      Camera_80031144
        lfs     %f0, 0x48(%r29)
        fcmpo   %cr0, %f1, %f0
        blt     30f
        b       40f
30:     mr      %r3, %r28
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        lwz     %r3, 8(%r28)
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        b       50f
40:     lwz     %r3, 8(%r28)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        mr      %r3, %r28
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
50:     mr      %r3, %r31
        mr      %r4, %r27
        bl      it_8026EECC
        lwz     %r0, 52(%r1)
        lmw     %r27, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

        at      0x802F14E4, itCoin_Logic116_Spawned
        enter8
        lwz     %r4, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0xDD8(%r4)
        stw     %r0, 0xDD4(%r4)
        stw     %r0, 0xDE4(%r4)
        bl      it_802F1588
        leave8

        at      0x802F1518, itCoin_Logic116_Destroyed
        enter   24
        lwz     %r0, 0xDD8(%r30)
        cmpwi   %r0, 0
        beq     1f
        lwz     %r3, 0xDE8(%r30)
        bl      grFigureGet_80219C34
        b       2f
1:      lwz     %r0, 0xDC8(%r30)
        rlwinm. %r0, %r0, 0, 19, 19
        beq     2f
        lwz     %r3, 0xDD4(%r30)
        rlwinm  %r3, %r3, 0, 16, 31
        li      %r4, 1
        bl      gm_8017E280
        mr      %r3, %r31
        bl      it_8027CE44
2:      mr      %r3, %r31
        bl      it_2725_Logic9_Destroyed
        leave   24

        .macro  fall_with_common
        lwz     %r5, 0xCC(%r4)
        lfs     %f1, 0x10(%r5)
        lfs     %f2, 0x14(%r5)
        .endm

        at      0x802F15B0, itCoin_UnkMotion0_Anim
        li      %r3, 0
        blr

        at      0x802F15B8, itCoin_UnkMotion0_Phys
        enter8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xDD8(%r4)
        cmpwi   %r0, 0
        beq     1f
        lfs     %f1, 0xDDC(%r4)
        lfs     %f2, 0xDE0(%r4)
        b       2f
1:      fall_with_common
2:      bl      it_80272860
        leave8

        at      0x802F1604, itCoin_UnkMotion0_Coll
        step_then it_8026E414, it_802F1630

        at      0x802F1630, it_802F1630
        enter   56, 29
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x48(%r30)
        stfs    %f0, 0x44(%r30)
        stfs    %f0, 0x40(%r30)
        straighten
        state   1, 1
        mr      %r3, %r31
        bl      it_802756D0
        leave   56, 29

        at      0x802F1850, itCoin_UnkMotion1_Anim
        li      %r3, 0
        blr

        at      0x802F1858, itCoin_UnkMotion1_Phys
        blr

        at      0x802F185C, itCoin_UnkMotion1_Coll
        step_then it_8026D62C, it_802F1588

        at      0x802F1888, itCoin_Logic116_PickedUp
        enter   24
        lwz     %r3, 0x28(%r31)
        cmplwi  %r3, 0
        beq     1f
        lwz     %r3, 0x10(%r3)
1:      li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        state   2, 1
        leave   24

        at      0x802F18E4, itCoin_UnkMotion2_Anim
        li      %r3, 0
        blr

        at      0x802F18EC, itCoin_UnkMotion2_Phys
        blr

        at      0x802F18F0, itCoin_Logic116_EvtUnk
        enter8
        bl      it_8026B894
        leave8

        at      0x802F1910, itCoin_Logic116_DmgReceived
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stmw    %r29, 60(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        params
        mr      %r3, %r30
        bl      it_802762BC
        mr      %r3, %r31
        bl      it_8027CBFC
        lwz     %r0, 0xC9C(%r30)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x0C(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x08(%r1)
        lfd     %f2, MAGIC(%r2)
        lfd     %f0, 0x08(%r1)
        fsubs   %f0, %f0, %f2
        fadds   %f0, %f0, %f1
        fctiwz  %f0, %f0
        stfd    %f0, 0x10(%r1)
        lwz     %r0, 0x14(%r1)
        stw     %r0, 0xC9C(%r30)
        mr      %r3, %r31
        addi    %r4, %r30, 0x40
        bl      it_8027B798
        lfs     %f1, 0x40(%r30)
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     1f
        lfs     %f1, 0x44(%r30)
        fcmpu   %cr0, %f1, %f0
        bne     1f
        lfs     %f1, 0xCCC(%r30)
        fneg    %f1, %f1
        lfs     %f0, TENTH(%r2)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r30)
        lfs     %f0, TENTH(%r2)
        stfs    %f0, 0x44(%r30)
1:      addi    %r3, %r30, 0x40
        bl      lbVector_Normalize
        lfs     %f1, 0x4C(%r30)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     2f
        lfs     %f1, 0xCCC(%r30)
        lfs     %f0, MINUS_ONE(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     2f
        lfs     %f1, 0x40(%r30)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r30)
2:      lfs     %f1, 0x4C(%r30)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     3f
        lfs     %f1, 0xCCC(%r30)
        lfs     %f0, ONE(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     3f
        lfs     %f1, 0x40(%r30)
        lfs     %f0, MINUS_ONE(%r2)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r30)
3:      lwz     %r0, 0xC9C(%r30)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x1C(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x18(%r1)
        lfd     %f1, MAGIC(%r2)
        lfd     %f0, 0x18(%r1)
        fsubs   %f2, %f0, %f1
        lfs     %f1, 0x4C(%r30)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     5f
        lfs     %f1, 0xCCC(%r30)
        lfs     %f0, MINUS_ONE(%r2)
        fcmpu   %cr0, %f1, %f0
        lfs     %f3, 0x2C(%r29)
        bne     4f
        lfs     %f3, 0x30(%r29)
4:      lfs     %f0, 0x24(%r29)
        fadds   %f0, %f0, %f2
        fmuls   %f0, %f3, %f0
        lfs     %f1, 0x40(%r30)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r30)
        lfs     %f1, 0x40(%r30)
        lfs     %f0, 0x3C(%r29)
        fneg    %f0, %f0
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     7f
        stfs    %f0, 0x40(%r30)
        b       7f
5:      lfs     %f1, 0xCCC(%r30)
        lfs     %f0, MINUS_ONE(%r2)
        fcmpu   %cr0, %f1, %f0
        lfs     %f3, 0x30(%r29)
        bne     6f
        lfs     %f3, 0x2C(%r29)
6:      lfs     %f0, 0x24(%r29)
        fadds   %f0, %f0, %f2
        fmuls   %f0, %f3, %f0
        lfs     %f1, 0x40(%r30)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r30)
        lfs     %f1, 0x40(%r30)
        lfs     %f0, 0x3C(%r29)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     7f
        stfs    %f0, 0x40(%r30)
7:      lfs     %f0, 0x28(%r29)
        fadds   %f0, %f0, %f2
        lfs     %f1, 0x38(%r29)
        fmuls   %f0, %f1, %f0
        lfs     %f1, 0x44(%r30)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x44(%r30)
        lfs     %f1, 0x44(%r30)
        lfs     %f0, 0x40(%r29)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     8f
        stfs    %f0, 0x44(%r30)
8:      lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x48(%r30)
        li      %r0, 0
        stw     %r0, 0xC9C(%r30)
        lwz     %r0, 0xDD8(%r30)
        cmpwi   %r0, 3
        lfs     %f0, 0x20(%r29)
        beq     9f
        cmpwi   %r0, 2
        lfs     %f0, 0x14(%r29)
        beq     9f
        lfs     %f0, 0x08(%r29)
9:      lfs     %f1, 0xDDC(%r30)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0xDDC(%r30)
        state   3, 1
        li      %r3, 0
        lwz     %r0, 76(%r1)
        lmw     %r29, 60(%r1)
        mtlr    %r0
        addi    %r1, %r1, 72
        blr

        at      0x802F1C68, itCoin_UnkMotion3_Anim
        li      %r3, 0
        blr

        at      0x802F1C70, itCoin_UnkMotion3_Phys
        enter8
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xC4(%r4)
        lwz     %r5, 4(%r5)
        lfs     %f1, 0x40(%r4)
        lfs     %f0, 0x34(%r5)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r4)
        lfs     %f1, 0xDDC(%r4)
        lfs     %f2, 0xDE0(%r4)
        bl      it_80272860
        leave8

        at      0x802F1CB4, itCoin_UnkMotion3_Coll
        step_then it_8026E15C, it_802F1630

        at      0x802F1CE0, itCoin_Logic116_Thrown
        enter   56, 29
        straighten
        state   4, 1
        leave   56, 29

        at      0x802F1EE4, itCoin_UnkMotion4_Anim
        li      %r3, 0
        blr

        at      0x802F1EEC, itCoin_UnkMotion4_Phys
        enter8
        lwz     %r4, 0x2C(%r3)
        fall_with_common
        bl      it_80272860
        leave8

        at      0x802F1F1C, itCoin_UnkMotion4_Coll
        step_then it_8026E414, it_802F1630

        at      0x802F1F48, itCoin_Logic116_EnteredAir
        enter   24
        li      %r4, 5
        li      %r5, 2
        bl      Item_80268E5C
        lfs     %f1, 0x40(%r30)
        lfs     %f0, 0x7C(%r30)
        fadds   %f0, %f1, %f0
        lfs     %f1, 0x88(%r30)
        fadds   %f1, %f1, %f0
        lfs     %f2, ZERO(%r2)
        fcmpo   %cr0, %f1, %f2
        cror    2, 1, 2
        lfs     %f0, ONE(%r2)
        beq     2f
        lfs     %f0, MINUS_ONE(%r2)
2:      stfs    %f0, 0x2C(%r30)
        lfs     %f1, 0x2C(%r30)
        lfs     %f0, MINUS_ONE(%r2)
        fcmpu   %cr0, %f1, %f0
        li      %r4, 1
        bne     3f
        li      %r4, -1
3:      addi    %r3, %r30, 0x378
        bl      mpCollSetFacingDir
        leave   24

        at      0x802F1FD4, itCoin_UnkMotion5_Anim
        li      %r3, 0
        blr

        at      0x802F1FDC, itCoin_UnkMotion5_Phys
        blr

        at      0x802F1FE0, itCoin_UnkMotion5_Coll
        step_then it_8026E8C4, it_802F1630, it_802F1588

        at      0x802F2014, it_802F2014
        lwz     %r3, 0x2C(%r3)
        stw     %r4, 0x3C4(%r3)
        blr

        at      0x802F2020, it_802F2020
        lwz     %r3, 0x2C(%r3)
        lwz     %r3, 0xDD4(%r3)
        blr

        at      0x802F202C, it_802F202C
        enter   24
        li      %r3, 170
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x40(%r30)
        lfs     %f1, 0x44(%r30)
        lfs     %f0, FALL_LIMIT(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        stfs    %f0, 0x44(%r30)
1:      mr      %r3, %r31
        bl      it_802756D0
        leave   24

        # The creation, each block at the address the port dispatches on.
        .macro  upto addr
        .fill   (\addr - BASE - (. - it_802F13B4)) / 4, 4, 0x60000000
        .endm
        .set    DESC, 28
        # A branch target given by its guest address.
        .macro  to op, addr
        \op    it_802F13B4 + (\addr - BASE)
        .endm

        .macro  scale off, line, start, store, call, done
        # joint 0: assert
        upto    \start
        addi    %r3, %r13, FILE - 0x804DB6A0
        li      %r4, \line
        addi    %r5, %r13, COND - 0x804DB6A0
        bl      __assert
        upto    \store
        stfs    %f31, \off(%r29)
        lwz     %r0, 0x14(%r29)
        rlwinm. %r0, %r0, 0, 6, 6
        to      bne, \done
        cmplwi  %r29, 0
        to      beq, \done
        to      bne, \store + 0x2C
        addi    %r3, %r13, FILE - 0x804DB6A0
        li      %r4, 564
        addi    %r5, %r13, COND - 0x804DB6A0
        bl      __assert
        lwz     %r4, 0x14(%r29)
        li      %r3, 0
        rlwinm. %r0, %r4, 0, 8, 8
        to      bne, \call
        rlwinm. %r0, %r4, 0, 25, 25
        to      beq, \call
        li      %r3, 1
        upto    \call
        cmpwi   %r3, 0
        to      bne, \done
        mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
        .endm

        at      0x802F2094, it_802F2094
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -144(%r1)
        stfd    %f31, 136(%r1)
        stmw    %r25, 108(%r1)
        mr      %r25, %r3
        mr      %r26, %r5
        mr      %r27, %r6
        li      %r29, 0
        li      %r0, 159
        stw     %r0, DESC + 0x08(%r1)
        lwz     %r3, 0(%r4)
        lwz     %r0, 4(%r4)
        stw     %r3, DESC + 0x20(%r1)
        stw     %r0, DESC + 0x24(%r1)
        lwz     %r0, 8(%r4)
        stw     %r0, DESC + 0x28(%r1)
        lwz     %r3, 0(%r4)
        lwz     %r0, 4(%r4)
        stw     %r3, DESC + 0x14(%r1)
        stw     %r0, DESC + 0x18(%r1)
        lwz     %r0, 8(%r4)
        stw     %r0, DESC + 0x1C(%r1)
        lfs     %f0, STILL(%r2)
        stfs    %f0, DESC + 0x38(%r1)
        stfs    %f0, DESC + 0x34(%r1)
        stfs    %f0, DESC + 0x30(%r1)
        stfs    %f0, DESC + 0x2C(%r1)
        sth     %r29, DESC + 0x3C(%r1)
        stw     %r29, DESC + 0x00(%r1)
        stw     %r29, DESC + 0x04(%r1)
        lbz     %r0, DESC + 0x44(%r1)
        ori     %r0, %r0, 0x80
        stb     %r0, DESC + 0x44(%r1)
        stw     %r29, DESC + 0x40(%r1)
        addi    %r3, %r1, DESC
        upto    0x802F2128
        bl      Item_80268B18
        mr.     %r31, %r3
        to      beq, 0x802F2390
        lwz     %r30, 0x2C(%r31)
        lwz     %r3, 0xC4(%r30)
        lwz     %r28, 4(%r3)
        stw     %r26, 0xDD4(%r30)
        stw     %r27, 0xDD8(%r30)
        stw     %r25, 0xDE8(%r30)
        lwz     %r0, 0xDD8(%r30)
        cmpwi   %r0, 0
        beq     mode0
        mr      %r3, %r31
        bl      it_802756E0
        mr      %r3, %r31
        bl      it_8026B3A8
        cmpwi   %r27, 3
        beq     group3
        bgt     group1
        cmpwi   %r27, 2
        bge     group2
        b       group1
group2: lfs     %f0, 0x0C(%r28)
        stfs    %f0, 0xDDC(%r30)
        lfs     %f0, 0x10(%r28)
        stfs    %f0, 0xDE0(%r30)
        b       model
group3: lfs     %f0, 0x18(%r28)
        stfs    %f0, 0xDDC(%r30)
        lfs     %f0, 0x1C(%r28)
        stfs    %f0, 0xDE0(%r30)
        b       model
group1: lfs     %f0, 0x00(%r28)
        stfs    %f0, 0xDDC(%r30)
        lfs     %f0, 0x04(%r28)
        stfs    %f0, 0xDE0(%r30)
model:  mr      %r3, %r26
        bl      tyDisplay_8031C5E4
        mr      %r29, %r3
        b       attach
mode0:  mr      %r3, %r31
        bl      Item_80267454
        mr      %r3, %r31
        bl      it_802756D0
        mr      %r3, %r31
        bl      it_8026B390
        stw     %r29, 0xD5C(%r30)
        mr      %r3, %r26
        bl      tyDisplay_8031C5E4
        mr      %r29, %r3
attach: mr      %r3, %r31
        bl      TUL_GObjObject_80390B0C
        mr      %r3, %r31
        lbz     %r4, 0x804D7849 - 0x804DB6A0(%r13)
        mr      %r5, %r29
        bl      TUL_GObjObject_80390A70
        mr      %r3, %r31
        bl      it_8027163C
        bl      Ground_801C0498
        stfs    %f1, 0x38(%r30)
        lfs     %f1, 0x38(%r30)
        lfs     %f0, 0x44(%r28)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x38(%r30)
        lwz     %r29, 0x28(%r31)
        lfs     %f31, 0x38(%r30)
        cmplwi  %r29, 0
        to      bne, 0x802F2248
        scale   0x2C, 776, 0x802F2238, 0x802F2248, 0x802F2290, 0x802F22A0
        upto    0x802F22A0
        lwz     %r29, 0x28(%r31)
        lfs     %f31, 0x38(%r30)
        cmplwi  %r29, 0
        to      bne, 0x802F22C0
        scale   0x30, 791, 0x802F22B0, 0x802F22C0, 0x802F2308, 0x802F2318
        upto    0x802F2318
        lwz     %r29, 0x28(%r31)
        lfs     %f31, 0x38(%r30)
        cmplwi  %r29, 0
        to      bne, 0x802F2338
        scale   0x34, 806, 0x802F2328, 0x802F2338, 0x802F2380, 0x802F2390
        upto    0x802F2390
        mr      %r3, %r31
        lwz     %r0, 148(%r1)
        lfd     %f31, 136(%r1)
        lmw     %r25, 108(%r1)
        mtlr    %r0
        addi    %r1, %r1, 144
        blr
