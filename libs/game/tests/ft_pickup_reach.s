# The pick-up's reach written from its steps at the guest addresses: whether
# one item can be picked up, the nearest item in reach, and the entry of a
# pick-up state with its skip to the pick-up event.
        .globl  ftpickupitem_80094150
        .globl  ftpickupitem_800942A0
        .globl  ftpickupitem_80094694
        .text
        .set    BASE, 0x80094150
        .set    ITEM_LISTS, -0x3E74     # TUL_GObjPLinkHead from r13
        .set    KNOCKBACK_SCALE, -0x517C  # Fighter_804D6524 from r13
        .include "sub24d_guest.inc"
        .include "ft_item_throw_guest.inc"

        # The grab-box test of the fighter in r31 for the item point (f6, f7)
        # with ranges f31 (x) and f30 (y), box chosen by \heavy and \air;
        # branches to \fail, else leaves cx in f4 and cy in f5.
        .macro  reach heavy, air, fail
        cmpwi   \heavy, 0
        addi    %r5, %r31, 0x2A4
        bne     100f
        cmpwi   \air, 0
        addi    %r5, %r31, 0x2B4
        bne     100f
        addi    %r5, %r31, 0x294
100:    lfs     %f1, 0x2C(%r31)
        lfs     %f2, 0(%r5)
        lfs     %f3, 0xB0(%r31)
        fmadds  %f4, %f1, %f2, %f3
        lfs     %f1, 0xB4(%r31)
        lfs     %f2, 4(%r5)
        fadds   %f5, %f1, %f2
        lfs     %f0, 8(%r5)
        fsubs   %f1, %f4, %f0
        fsubs   %f1, %f1, %f31
        fcmpu   %cr0, %f1, %f6
        bge     \fail
        fadds   %f1, %f4, %f0
        fadds   %f1, %f31, %f1
        fcmpu   %cr0, %f1, %f6
        ble     \fail
        lfs     %f0, 0xC(%r5)
        fsubs   %f1, %f5, %f0
        fsubs   %f1, %f1, %f30
        fcmpu   %cr0, %f1, %f7
        bge     \fail
        fadds   %f1, %f5, %f0
        fadds   %f1, %f30, %f1
        fcmpu   %cr0, %f1, %f7
        ble     \fail
        .endm

        .macro  save_all size
        enter   \size
        stmw    %r25, \size - 28(%r1)
        stfd    %f31, \size - 36(%r1)
        stfd    %f30, \size - 44(%r1)
        stfd    %f29, \size - 52(%r1)
        .endm

        .macro  restore_all size
        lfd     %f29, \size - 52(%r1)
        lfd     %f30, \size - 44(%r1)
        lfd     %f31, \size - 36(%r1)
        lmw     %r25, \size - 28(%r1)
        leave   \size
        .endm

start:
        # r3 = fighter GObj, r4 = item GObj
ftpickupitem_80094150:
        enter   72
        stmw    %r27, 52(%r1)
        stfd    %f31, 44(%r1)
        stfd    %f30, 36(%r1)
        mr      %r30, %r4
        lwz     %r31, 0x2C(%r3)
        mr      %r3, %r30
        bl      Item_IsGrabbable
        cmpwi   %r3, 0
        beq     0f
        lbz     %r0, 0x2222(%r31)
        rlwinm. %r0, %r0, 0, 28, 28
        beq     1f
        mr      %r3, %r30
        bl      it_8026B47C
        cmpwi   %r3, 0
        bne     0f
1:      lwz     %r0, 0x1974(%r31)
        cmplwi  %r0, 0
        beq     2f
        mr      %r3, %r30
        bl      it_8026B4F0
        cmpwi   %r3, 0
        beq     0f
2:      lwz     %r28, 0xE0(%r31)
        mr      %r3, %r30
        bl      itIsHeavy
        mr      %r27, %r3
        mr      %r3, %r30
        addi    %r4, %r1, 20
        bl      it_8026B344
        mr      %r3, %r30
        bl      itGetGrabRangeX
        fmr     %f31, %f1
        mr      %r3, %r30
        bl      itGetGrabRangeY
        fmr     %f30, %f1
        lfs     %f6, 20(%r1)
        lfs     %f7, 24(%r1)
        reach   %r27, %r28, 0f
        li      %r3, 1
        b       9f
0:      li      %r3, 0
9:      lfd     %f30, 36(%r1)
        lfd     %f31, 44(%r1)
        lmw     %r27, 52(%r1)
        leave   72

        pad_to  0x800942A0
        # r3 = fighter GObj, r4 = weight mask
ftpickupitem_800942A0:
        save_all 96
        mr      %r30, %r3
        mr      %r29, %r4
        lwz     %r31, 0x2C(%r3)
        lwz     %r28, 0xE0(%r31)
        mr      %r3, %r31
        bl      ftCo_IsCpuControlled
        cmpwi   %r3, 0
        beq     1f
        lwz     %r0, 0x1A94(%r31)
        cmpwi   %r0, 28
        bne     1f
        li      %r3, 0
        b       9f
1:      lfs     %f29, C_BEST(%r2)
        li      %r26, 0
        lwz     %r3, ITEM_LISTS(%r13)
        lwz     %r27, 0x24(%r3)
2:      cmplwi  %r27, 0
        beq     8f
        mr      %r3, %r27
        bl      Item_IsGrabbable
        cmpwi   %r3, 0
        beq     7f
        mr      %r3, %r27
        bl      itIsHeavy
        mr      %r25, %r3
        lbz     %r0, 0x2222(%r31)
        rlwinm. %r0, %r0, 0, 28, 28
        beq     3f
        mr      %r3, %r27
        bl      it_8026B47C
        cmpwi   %r3, 0
        bne     7f
3:      lwz     %r0, 0x1974(%r31)
        cmplwi  %r0, 0
        beq     4f
        mr      %r3, %r27
        bl      it_8026B4F0
        cmpwi   %r3, 0
        beq     7f
4:      cmpwi   %r25, 0
        bne     41f
        rlwinm. %r0, %r29, 0, 31, 31
        beq     7f
        b       5f
41:     cmpwi   %r25, 1
        bne     7f
        rlwinm. %r0, %r29, 0, 30, 30
        beq     7f
5:      mr      %r3, %r27
        addi    %r4, %r1, 28
        bl      it_8026B344
        mr      %r3, %r27
        bl      itGetGrabRangeX
        fmr     %f31, %f1
        mr      %r3, %r27
        bl      itGetGrabRangeY
        fmr     %f30, %f1
        lfs     %f6, 28(%r1)
        lfs     %f7, 32(%r1)
        reach   %r25, %r28, 7f
        fsubs   %f1, %f7, %f5
        fsubs   %f2, %f6, %f4
        fmuls   %f1, %f1, %f1
        fmadds  %f1, %f2, %f2, %f1
        fcmpu   %cr0, %f29, %f1
        ble     7f
        fmr     %f29, %f1
        mr      %r26, %r27
7:      lwz     %r27, 8(%r27)
        b       2b
8:      mr      %r3, %r26
9:      restore_all 96

        pad_to  0x80094694
        # r3 = fighter GObj, r4 = state, r5 = skip
ftpickupitem_80094694:
        enter   48
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        stw     %r28, 32(%r1)
        stfd    %f31, 24(%r1)
        mr      %r31, %r3
        mr      %r29, %r4
        mr      %r28, %r5
        lwz     %r30, 0x2C(%r3)
        lfs     %f31, C_ONE(%r2)
        cmpwi   %r29, 93
        bne     1f
        lfs     %f1, C_ONE(%r2)
        lfs     %f2, 0x38(%r30)
        lwz     %r3, KNOCKBACK_SCALE(%r13)
        lfs     %f3, 8(%r3)
        bl      ftCo_CalcYScaledKnockback
        fmr     %f31, %f1
1:      li      %r0, 0
        stw     %r0, 0x2210(%r30)
        mr      %r3, %r31
        mr      %r4, %r29
        li      %r5, 0
        li      %r6, 0
        lfs     %f1, C_ZERO(%r2)
        frsp    %f2, %f31
        lfs     %f3, C_ZERO(%r2)
        bl      Fighter_ChangeMotionState
        cmpwi   %r28, 0
        beq     3f
2:      lbz     %r0, 0x2210(%r30)
        rlwinm. %r0, %r0, 0, 27, 27
        bne     21f
        mr      %r3, %r31
        bl      ftAnim_8006EBA4
        b       2b
21:     lbz     %r0, 0x2210(%r30)
        rlwinm  %r0, %r0, 0, 28, 26
        stb     %r0, 0x2210(%r30)
        b       4f
3:      mr      %r3, %r31
        bl      ftAnim_8006EBA4
4:      cmpwi   %r29, 93
        li      %r0, 0
        lis     %r3, 0x8009
        ori     %r3, %r3, 0x4DF8
        bne     5f
        li      %r0, 1
        lis     %r3, 0x8009
        ori     %r3, %r3, 0x74C4
5:      stw     %r0, 0x2340(%r30)
        stw     %r3, 0x21DC(%r30)
        lfd     %f31, 24(%r1)
        lwz     %r28, 32(%r1)
        lwz     %r29, 36(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r31, 44(%r1)
        leave   48
