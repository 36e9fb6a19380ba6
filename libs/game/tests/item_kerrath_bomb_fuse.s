# The laid bomb written from its steps at its guest addresses, for the
# lockstep test of its ports: the fuse with the turn of the model in the
# falling states, and the knocked speed limit with the inline square root.
        .set    BASE, 0x802B4D1C

        .include "item_kind_guest.inc"
        .include "item_projectile_guest.inc"

        .macro  attrs
        lwz     %r4, 0xC4(%r31)
        lwz     %r4, 4(%r4)
        .endm

        # The falling states' animation: the fuse, then the turn.
        .macro  falling_anim
        enter4  48
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r28, 0x28(%r3)
        attrs
        lfs     %f1, 0xD44(%r31)
        lfs     %f0, 4(%r4)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     1f
        mr      %r3, %r28
        lfs     %f1, 8(%r4)
        bl      lb_8000BA0C
1:      lfs     %f1, 0xD44(%r31)
        ls      %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     2f
        mr      %r3, %r30
        bl      it_802B53CC
        b       3f
2:      lfs     %f1, 0xD44(%r31)
        ls      %f0, ONE
        fsubs   %f1, %f1, %f0
        stfs    %f1, 0xD44(%r31)
3:      lwz     %r28, 0x28(%r30)
        lfs     %f1, 0x40(%r31)
        ls      %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        bge     4f
        fneg    %f1, %f1
4:      const   %f0, THRESHOLD
        fcmpo   %cr0, %f1, %f0
        blt     9f
        mr      %r3, %r30
        bl      it_80272980
        cmpwi   %r28, 0
        bne     5f
        addi    %r3, %r13, -25048
        li      %r4, 660
        addi    %r5, %r13, -25040
        bl      __assert
5:      lwz     %r0, 0x14(%r28)
        andis.  %r0, %r0, 2
        beq     6f
        addi    %r3, %r13, -25048
        li      %r4, 661
        lis     %r5, 0x803F
        addi    %r5, %r5, 0x7260
        bl      __assert
6:      lfs     %f1, 0x2C(%r31)
        ls      %f0, ONE
        fcmpu   %cr0, %f1, %f0
        bne     7f
        ls      %f0, ZERO
        b       8f
7:      const   %f0, PI_SINGLE
8:      stfs    %f0, 0x20(%r28)
        cmpwi   %r28, 0
        beq     9f
        lwz     %r0, 0x14(%r28)
        andis.  %r3, %r0, 0x200
        bne     9f
        andis.  %r3, %r0, 0x80
        bne     10f
        andi.   %r3, %r0, 0x40
        bne     9f
10:     mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
9:      li      %r3, 0
        leave4  48
        .endm

        .globl  itKerrathbomb_UnkMotion1_Anim
itKerrathbomb_UnkMotion1_Anim:
        falling_anim

        # Its singles, in the last words of its guest code.
        at      0x802B4F14
THRESHOLD:      .long   0x38D1B717
PI_SINGLE:      .long   0x40490FDB

        # Its twin, the knocked state's animation.
        at      0x802B4FA0
        .globl  itKerrathbomb_UnkMotion2_Anim
itKerrathbomb_UnkMotion2_Anim:
        falling_anim

        # The knocked speed limit.
        at      0x802B51A0
        .globl  itKerrathbomb_UnkMotion2_Phys
itKerrathbomb_UnkMotion2_Phys:
        enter2  32
        lwz     %r31, 0x2C(%r3)
        attrs
        lfs     %f1, 0x7C(%r31)
        lfs     %f0, 0x7C(%r31)
        fmuls   %f1, %f1, %f0
        lfs     %f2, 0x80(%r31)
        lfs     %f0, 0x80(%r31)
        fmuls   %f2, %f2, %f0
        fadds   %f1, %f1, %f2
        ls      %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        ble     2f
        frsqrte %f2, %f1
        ld      %f3, HALF_D
        ld      %f4, THREE_D
        .rept   4
        fmul    %f0, %f2, %f2
        fmul    %f5, %f3, %f2
        fnmsub  %f0, %f1, %f0, %f4
        fmul    %f2, %f5, %f0
        .endr
        fmul    %f1, %f1, %f2
        frsp    %f1, %f1
2:      lfs     %f0, 0xC(%r4)
        fcmpo   %cr0, %f1, %f0
        ble     3f
        addi    %r3, %r31, 0x7C
        bl      lbVector_NormalizeXY
        attrs
        lfs     %f0, 0xC(%r4)
        lfs     %f1, 0x7C(%r31)
        fmuls   %f1, %f1, %f0
        stfs    %f1, 0x7C(%r31)
        lfs     %f1, 0x80(%r31)
        fmuls   %f1, %f1, %f0
        stfs    %f1, 0x80(%r31)
3:      leave2  32

