# The psychic orb's start and its charging physics written from their steps
# at their guest addresses, for the lockstep test of the launch velocity and
# the steering. The degrees-to-radians factor, pi and 2.0 lie in the small
# data the test fills; the steering's references are the game's constants,
# read through r2 at their own addresses.
        .set    BASE, 0x802AAA80
        .set    ZERO, 0x700             # 0.0, single
        .set    KCONST, 0x708           # degrees to radians, single
        .set    PI, 0x710               # pi, double
        .set    TWO, 0x718              # 2.0, double
        .set    C2, -0x2B70             # 0x804DCE70 from r2
        .set    C3, -0x2B60             # 0x804DCE80 from r2

        .include "item_kind_guest.inc"

        .globl  start
        at      0x802AAA80
start:
        stwu    %r1, -48(%r1)
        mflr    %r0
        stw     %r0, 52(%r1)
        stfd    %f31, 24(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0xC4(%r31)
        lwz     %r29, 4(%r4)
        bl      it_8026B3A8
        lwz     %r0, 0xDC8(%r31)
        rlwinm  %r0, %r0, 0, 20, 18
        stw     %r0, 0xDC8(%r31)
        mr      %r3, %r30
        bl      it_80272940
        mr      %r3, %r30
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        mr      %r3, %r30
        lfs     %f1, 0(%r29)
        bl      it_80275158
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0xDD8(%r31)
        li      %r0, 0
        stw     %r0, 0xDDC(%r31)
        lfs     %f1, KCONST(%r2)
        lfs     %f2, 0x10(%r29)
        fmuls   %f1, %f1, %f2
        lfd     %f3, PI(%r2)
        lfd     %f4, TWO(%r2)
        fdiv    %f3, %f3, %f4
        frsp    %f3, %f3
        lfs     %f2, 0x2C(%r31)
        fmadds  %f1, %f1, %f2, %f3
        fmr     %f31, %f1
        bl      cosf
        lfs     %f0, 0x14(%r29)
        fneg    %f0, %f0
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r31)
        fmr     %f1, %f31
        bl      sinf
        lfs     %f0, 0x14(%r29)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x44(%r31)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x48(%r31)
        mr      %r3, %r30
        lwz     %r4, 0x518(%r31)
        bl      db_80225DD8
        lwz     %r0, 52(%r1)
        mtlr    %r0
        lfd     %f31, 24(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r29, 36(%r1)
        addi    %r1, %r1, 48
        blr

        .globl  phys0
        at      0x802AAFDC
phys0:
        stwu    %r1, -40(%r1)
        mflr    %r0
        stw     %r0, 44(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0xC4(%r31)
        lwz     %r29, 4(%r4)
        lwz     %r0, 0xDDC(%r31)
        cmpwi   %r0, 0
        bne     gravity
        lwz     %r3, 0xDE0(%r31)
        cmpwi   %r3, 0
        beq     gravity
        lwz     %r0, 0x518(%r31)
        cmplw   %r0, %r3
        bne     gravity
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 145
        bne     1f
        bl      ftPv_SpecialNBk_800FEC78
        b       2f
1:      bl      ftBk_SpecialN_CheckSpecialNHold
2:      cmpwi   %r3, 1
        bne     gravity
        lwz     %r3, 0xDE0(%r31)
        addi    %r4, %r1, 0x10
        addi    %r5, %r1, 0x14
        bl      ftLib_GetLStick
        lfs     %f1, 0x10(%r1)
        lfs     %f0, C2(%r2)
        fmr     %f2, %f1
        fcmpo   %cr0, %f1, %f0
        bge     3f
        fneg    %f2, %f1
3:      lfs     %f3, C3(%r2)
        fcmpo   %cr0, %f2, %f3
        ble     gravity
        lfs     %f4, 0x18(%r29)
        lfs     %f5, 0x40(%r31)
        fmadds  %f5, %f1, %f4, %f5
        stfs    %f5, 0x40(%r31)
        lfs     %f5, 0x40(%r31)
        fmr     %f6, %f5
        fcmpo   %cr0, %f5, %f0
        bge     4f
        fneg    %f6, %f5
4:      lfs     %f7, 0x20(%r29)
        fcmpo   %cr0, %f6, %f7
        ble     gravity
        fcmpo   %cr0, %f5, %f0
        bgt     5f
        fneg    %f7, %f7
5:      stfs    %f7, 0x40(%r31)
gravity:
        lfs     %f1, 0x44(%r31)
        lfs     %f2, 0x1C(%r29)
        fsubs   %f1, %f1, %f2
        stfs    %f1, 0x44(%r31)
        lfs     %f1, 0x44(%r31)
        lfs     %f2, 0x24(%r29)
        fneg    %f2, %f2
        fcmpo   %cr0, %f1, %f2
        bge     6f
        stfs    %f2, 0x44(%r31)
6:      lfs     %f0, C2(%r2)
        stfs    %f0, 0x48(%r31)
        lwz     %r0, 44(%r1)
        mtlr    %r0
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        addi    %r1, %r1, 40
        blr
        .globl  phys0_end
phys0_end:
        .org    0x802AB128 - BASE
