# The spinning bumper written from its steps at its guest addresses, for the
# lockstep test of its ports: the stage spawn and its descriptor, the spawn
# callback, the spin update with the spin joint's checks and mark, the spin
# impulse, the contact spin, the push off another bumper, the throw, the
# flight's count, damping and bounces, the settle, the active update, the
# switch between the still and spinning states, the stage anchoring, and the
# contact reactions. Singles in the operand order of the steps; constants in
# a table behind the code; the unit's own functions that these call run as
# their ports.
        .set    BASE, 0x80290938

        .include "item_kind_guest.inc"

        .macro  open size
        stwu    %r1, -\size(%r1)
        mflr    %r0
        stw     %r0, \size+4(%r1)
        stw     %r31, \size-4(%r1)
        stw     %r30, \size-8(%r1)
        .endm

        .macro  close size
        lwz     %r0, \size+4(%r1)
        mtlr    %r0
        lwz     %r31, \size-4(%r1)
        lwz     %r30, \size-8(%r1)
        addi    %r1, %r1, \size
        blr
        .endm

        .macro  small_open
        stwu    %r1, -8(%r1)
        mflr    %r0
        stw     %r0, 12(%r1)
        .endm

        .macro  small_close
        lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr
        .endm

# r4 = the kind attributes of the item record in r31.
        .macro  attrs reg
        lwz     \reg, 0xC4(%r31)
        lwz     \reg, 4(\reg)
        .endm

# r4 = the common item data block.
        .macro  common reg
        lis     \reg, 0x804D
        lwz     \reg, 0x6D28(\reg)
        .endm

# f1 = the s32 (signed) or u32 in r0 as a single, through the slot at r1+off.
        .macro  to_single off, magic
        stw     %r0, \off+4(%r1)
        lis     %r0, 0x4330
        stw     %r0, \off(%r1)
        lfd     %f1, \off(%r1)
        lis     %r12, \magic@ha
        lfd     %f0, \magic@l(%r12)
        fsubs   %f1, %f1, %f0
        .endm

# Before the bumper has settled: the item core's bounce with more than five
# flight frames left, else the mirror (X negated, Y = C+0x60 - Y fused).
        .macro  bounce_back done
        lwz     %r0, 0xDD4(%r31)
        cmpwi   %r0, 5
        ble     1f
        bl      itColl_BounceOffVictim
        b       \done
1:      const   %f0, MINUS_ONE
        lfs     %f1, 0x40(%r31)
        fmuls   %f1, %f0, %f1
        stfs    %f1, 0x40(%r31)
        common  %r4
        lfs     %f2, 0x60(%r4)
        lfs     %f1, 0x44(%r31)
        fmadds  %f1, %f0, %f1, %f2
        stfs    %f1, 0x44(%r31)
        b       \done
        .endm

# The contact spin, inline: Q at r1+0x4C from the item position (or the
# fighter's camera bone), the fighter's movement at r1+8, the object word
# at `word` zeroed after use, then the impulse.
        .macro  inline_spin word
        lwz     %r3, 0x4C(%r31)
        lwz     %r4, 0x50(%r31)
        lwz     %r0, 0x54(%r31)
        stw     %r3, 0x4C(%r1)
        stw     %r4, 0x50(%r1)
        stw     %r0, 0x54(%r1)
        const   %f31, TEN
        lwz     %r3, \word(%r31)
        cmpwi   %r3, 0
        beq     2f
        bl      ftLib_IsFighter
        cmpwi   %r3, 0
        beq     1f
        lwz     %r3, \word(%r31)
        addi    %r4, %r1, 0x4C
        bl      ftLib_GetCameraBonePos
        lwz     %r3, \word(%r31)
        addi    %r4, %r1, 8
        bl      ftLib_GetPosDelta
        lfs     %f1, 8(%r1)
        lfs     %f0, 12(%r1)
        fmuls   %f1, %f1, %f1
        fmuls   %f0, %f0, %f0
        fadds   %f1, %f1, %f0
        bl      sqrtf__Ff
        attrs   %r3
        lfs     %f0, 0x18(%r3)
        fmuls   %f31, %f0, %f1
1:      li      %r0, 0
        stw     %r0, \word(%r31)
2:      const   %f0, DEGREE
        fmuls   %f1, %f0, %f31
        mr      %r3, %r30
        addi    %r4, %r1, 0x4C
        bl      itFlipper_AddSpinImpulse
        .endm

# The push off another bumper, inline: V at r1+0x18 zeroed z first, then
# with kind 20 the unit direction from `pos` times 0.2 added to the velocity.
        .macro  inline_repel kind, pos, done
        li      %r0, 0
        stw     %r0, 0x20(%r1)
        stw     %r0, 0x1C(%r1)
        stw     %r0, 0x18(%r1)
        lwz     %r0, \kind(%r31)
        cmpwi   %r0, 20
        bne     \done
        lfs     %f1, 0x4C(%r31)
        lfs     %f0, \pos(%r31)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x18(%r1)
        lfs     %f1, 0x50(%r31)
        lfs     %f0, \pos+4(%r31)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x1C(%r1)
        addi    %r3, %r1, 0x18
        bl      lbVector_NormalizeXY
        const   %f2, FIFTH
        lfs     %f0, 0x18(%r1)
        fmuls   %f0, %f0, %f2
        lfs     %f1, 0x40(%r31)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x40(%r31)
        lfs     %f0, 0x1C(%r1)
        fmuls   %f0, %f0, %f2
        lfs     %f1, 0x44(%r31)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x44(%r31)
        .endm

        .text
        .globl  itFlipper_Spawn
itFlipper_Spawn:
        open    0x78
        mr.     %r30, %r3
        bne     1f
        li      %r3, 0
        b       9f
1:      li      %r4, 0
        addi    %r5, %r1, 0x10
        bl      lb_8000B1CC
        li      %r0, 20
        stw     %r0, 0x24(%r1)
        lwz     %r3, 0x10(%r1)
        lwz     %r4, 0x14(%r1)
        lwz     %r0, 0x18(%r1)
        stw     %r3, 0x3C(%r1)
        stw     %r4, 0x40(%r1)
        stw     %r0, 0x44(%r1)
        stw     %r3, 0x30(%r1)
        stw     %r4, 0x34(%r1)
        stw     %r0, 0x38(%r1)
        const   %f0, ONE
        stfs    %f0, 0x54(%r1)
        li      %r0, 0
        sth     %r0, 0x58(%r1)
        stw     %r0, 0x50(%r1)
        stw     %r0, 0x4C(%r1)
        stw     %r0, 0x48(%r1)
        stw     %r0, 0x1C(%r1)
        lwz     %r0, 0x1C(%r1)
        stw     %r0, 0x20(%r1)
        lbz     %r0, 0x60(%r1)
        clrlwi  %r0, %r0, 25
        stb     %r0, 0x60(%r1)
        li      %r0, 0
        stw     %r0, 0x5C(%r1)
        addi    %r3, %r1, 0x1C
        bl      Item_80268B18
        cmpwi   %r3, 0
        beq     9f
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        li      %r0, 1
        stw     %r0, 0xDE8(%r4)
        stw     %r30, 0xDEC(%r4)
        bl      itFlipper_Settle
        mr      %r3, %r31
9:      close   0x78

        at      0x80290A20
        .globl  itFlipper_Spawned
itFlipper_Spawned:
        stwu    %r1, -0x20(%r1)
        mflr    %r0
        stw     %r0, 0x24(%r1)
        stw     %r31, 0x1C(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0xDD4(%r4)
        stw     %r0, 0xDD8(%r4)
        stw     %r0, 0xDDC(%r4)
        stw     %r0, 0xDE0(%r4)
        stw     %r0, 0xDE4(%r4)
        stw     %r0, 0xDE8(%r4)
        stw     %r0, 0xDEC(%r4)
        bl      it_802756D0
        mr      %r3, %r31
        bl      itFlipper_EnterFalling
        lwz     %r0, 0x24(%r1)
        mtlr    %r0
        lwz     %r31, 0x1C(%r1)
        addi    %r1, %r1, 0x20
        blr

        at      0x80290A7C
        .globl  itFlipper_UpdateSpin
itFlipper_UpdateSpin:
        open    0x28
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x28(%r3)
        li      %r30, 0
        cmpwi   %r4, 0
        beq     1f
        lwz     %r4, 0x10(%r4)
        cmpwi   %r4, 0
        beq     1f
        lwz     %r30, 0x10(%r4)
1:      lfs     %f1, 0xDE4(%r31)
        const   %f0, PI
        fcmpo   %cr0, %f1, %f0
        ble     2f
        const   %f0, TWO_PI
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xDE4(%r31)
2:      lfs     %f1, 0xDE4(%r31)
        const   %f0, PI
        fneg    %f0, %f0
        fcmpo   %cr0, %f1, %f0
        bge     3f
        const   %f0, TWO_PI
        fadds   %f0, %f1, %f0
        stfs    %f0, 0xDE4(%r31)
3:      lfs     %f1, 0xDE4(%r31)
        const   %f2, ZERO
        fcmpo   %cr0, %f1, %f2
        cror    2, 2, 3
        beq     4f
        attrs   %r3
        lfs     %f3, 0x20(%r3)
        fabs    %f4, %f1
        fcmpo   %cr0, %f4, %f3
        bge     5f
        stfs    %f2, 0xDE4(%r31)
        b       4f
5:      fcmpo   %cr0, %f1, %f2
        ble     6f
        fsubs   %f0, %f1, %f3
        stfs    %f0, 0xDE4(%r31)
        b       4f
6:      fadds   %f0, %f1, %f3
        stfs    %f0, 0xDE4(%r31)
4:      lfs     %f1, 0xDE0(%r31)
        lfs     %f0, 0xDE4(%r31)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0xDE0(%r31)
        cmpwi   %r30, 0
        bne     7f
        lis     %r3, 0x804D
        ori     %r3, %r3, 0x52C0
        li      %r4, 639
        lis     %r5, 0x804D
        ori     %r5, %r5, 0x52C8
        bl      __assert
7:      lwz     %r0, 0x14(%r30)
        rlwinm. %r0, %r0, 0, 14, 14
        beq     8f
        lis     %r3, 0x804D
        ori     %r3, %r3, 0x52C0
        li      %r4, 640
        lis     %r5, 0x803F
        ori     %r5, %r5, 0x5F18
        bl      __assert
8:      lfs     %f0, 0xDE0(%r31)
        stfs    %f0, 0x1C(%r30)
        lwz     %r0, 0x14(%r30)
        rlwinm. %r3, %r0, 0, 6, 6
        bne     9f
        rlwinm. %r3, %r0, 0, 8, 8
        bne     10f
        rlwinm. %r3, %r0, 0, 25, 25
        bne     9f
10:     mr      %r3, %r30
        bl      TUL_JObjSetMtxDirtySub
9:      close   0x28

        at      0x80290C38
        .globl  itFlipper_AddSpinImpulse
itFlipper_AddSpinImpulse:
        lwz     %r5, 0x2C(%r3)
        lwz     %r6, 0xC4(%r5)
        lwz     %r6, 4(%r6)
        lfs     %f0, 0x1C(%r6)
        fadds   %f2, %f1, %f0
        lfs     %f3, 0(%r4)
        lfs     %f4, 0x4C(%r5)
        fcmpo   %cr0, %f3, %f4
        lfs     %f3, 4(%r4)
        lfs     %f4, 0x50(%r5)
        lfs     %f5, 0xDE4(%r5)
        ble     1f
        fcmpo   %cr0, %f3, %f4
        ble     2f
        fadds   %f5, %f5, %f2
        b       3f
2:      fsubs   %f5, %f5, %f2
        b       3f
1:      fcmpo   %cr0, %f3, %f4
        ble     4f
        fsubs   %f5, %f5, %f2
        b       3f
4:      fadds   %f5, %f5, %f2
3:      stfs    %f5, 0xDE4(%r5)
        lfs     %f0, 0xDE4(%r5)
        lfs     %f1, 0x24(%r6)
        fcmpo   %cr0, %f0, %f1
        ble     5f
        stfs    %f1, 0xDE4(%r5)
5:      lfs     %f0, 0xDE4(%r5)
        fneg    %f1, %f1
        fcmpo   %cr0, %f0, %f1
        bge     6f
        stfs    %f1, 0xDE4(%r5)
6:      blr

        at      0x80290CE8
        .globl  itFlipper_SpinFromFighter
itFlipper_SpinFromFighter:
        open    0x58
        stfd    %f31, 0x48(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x4C(%r31)
        lwz     %r4, 0x50(%r31)
        lwz     %r0, 0x54(%r31)
        stw     %r3, 0x2C(%r1)
        stw     %r4, 0x30(%r1)
        stw     %r0, 0x34(%r1)
        const   %f31, TEN
        lwz     %r3, 0xCF4(%r31)
        cmpwi   %r3, 0
        beq     2f
        bl      ftLib_IsFighter
        cmpwi   %r3, 0
        beq     1f
        lwz     %r3, 0xCF4(%r31)
        addi    %r4, %r1, 0x2C
        bl      ftLib_GetCameraBonePos
        lwz     %r3, 0xCF4(%r31)
        addi    %r4, %r1, 8
        bl      ftLib_GetPosDelta
        lfs     %f1, 8(%r1)
        lfs     %f0, 12(%r1)
        fmuls   %f1, %f1, %f1
        fmuls   %f0, %f0, %f0
        fadds   %f1, %f1, %f0
        bl      sqrtf__Ff
        attrs   %r3
        lfs     %f0, 0x18(%r3)
        fmuls   %f31, %f0, %f1
1:      li      %r0, 0
        stw     %r0, 0xCF4(%r31)
2:      const   %f0, DEGREE
        fmuls   %f1, %f0, %f31
        mr      %r3, %r30
        addi    %r4, %r1, 0x2C
        bl      itFlipper_AddSpinImpulse
        lwz     %r0, 0x5C(%r1)
        mtlr    %r0
        lfd     %f31, 0x48(%r1)
        lwz     %r31, 0x54(%r1)
        lwz     %r30, 0x50(%r1)
        addi    %r1, %r1, 0x58
        blr

        at      0x80290DD4
        .globl  itFlipper_Repel
itFlipper_Repel:
        stwu    %r1, -0x30(%r1)
        mflr    %r0
        stw     %r0, 0x34(%r1)
        stw     %r31, 0x2C(%r1)
        lwz     %r31, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x20(%r1)
        stw     %r0, 0x1C(%r1)
        stw     %r0, 0x18(%r1)
        cmpwi   %r4, 20
        bne     9f
        lfs     %f1, 0x4C(%r31)
        lfs     %f0, 0(%r5)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x18(%r1)
        lfs     %f1, 0x50(%r31)
        lfs     %f0, 4(%r5)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x1C(%r1)
        addi    %r3, %r1, 0x18
        bl      lbVector_NormalizeXY
        const   %f2, FIFTH
        lfs     %f0, 0x18(%r1)
        fmuls   %f0, %f0, %f2
        lfs     %f1, 0x40(%r31)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x40(%r31)
        lfs     %f0, 0x1C(%r1)
        fmuls   %f0, %f0, %f2
        lfs     %f1, 0x44(%r31)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x44(%r31)
9:      lwz     %r0, 0x34(%r1)
        mtlr    %r0
        lwz     %r31, 0x2C(%r1)
        addi    %r1, %r1, 0x30
        blr

        at      0x80290FC0
        .globl  itFlipper_Dropped
itFlipper_Dropped:
        small_open
        bl      itFlipper_Thrown
        small_close

        at      0x80290FE0
        .globl  itFlipper_Thrown
itFlipper_Thrown:
        open    0x20
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x518(%r31)
        cmpwi   %r3, 0
        beq     1f
        bl      ftLib_80087284
        attrs   %r4
        cmpwi   %r3, 0
        beq     2f
        lwz     %r0, 4(%r4)
        b       3f
2:      lwz     %r0, 0(%r4)
3:      stw     %r0, 0xDD4(%r31)
1:      mr      %r3, %r30
        bl      it_8026B3A8
        mr      %r3, %r30
        li      %r4, 3
        li      %r5, 6
        bl      Item_80268E5C
        close   0x20

        at      0x80291068
        .globl  itFlipper_Inflight_Anim
itFlipper_Inflight_Anim:
        small_open
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xDD4(%r4)
        subi    %r5, %r5, 1
        stw     %r5, 0xDD4(%r4)
        cmpwi   %r5, 1
        bge     1f
        bl      itFlipper_Settle
1:      li      %r3, 0
        small_close

        at      0x802910A8
        .globl  itFlipper_Inflight_Phys
itFlipper_Inflight_Phys:
        open    0x38
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0xCC(%r31)
        lfs     %f1, 0x10(%r4)
        lfs     %f2, 0x14(%r4)
        bl      it_80272860
        lwz     %r0, 0xDD4(%r31)
        cmpwi   %r0, 10
        bgt     1f
        xoris   %r0, %r0, 0x8000
        to_single 0x28, SIGNED_MAGIC
        const   %f0, ONE
        fadds   %f0, %f0, %f1
        fdivs   %f2, %f1, %f0
        lfs     %f0, 0x40(%r31)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 0x40(%r31)
        lfs     %f0, 0x44(%r31)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 0x44(%r31)
1:      common  %r4
        lfs     %f1, 0x68(%r4)
        mr      %r3, %r30
        bl      it_80274658
        close   0x38

        at      0x80291188
        .globl  itFlipper_Inflight_Coll
itFlipper_Inflight_Coll:
        stwu    %r1, -0x18(%r1)
        mflr    %r0
        stw     %r0, 0x1C(%r1)
        stw     %r31, 0x14(%r1)
        lwz     %r31, 0x2C(%r3)
        bl      it_8026DAA8
        clrlwi. %r0, %r3, 24
        beq     9f
        attrs   %r4
        lfs     %f2, 0xC(%r4)
        lfs     %f3, 0x10(%r4)
        fneg    %f4, %f2
        fneg    %f5, %f3
        rlwinm. %r3, %r0, 0, 28, 29
        beq     1f
        lfs     %f0, 0x40(%r31)
        fmuls   %f0, %f0, %f4
        stfs    %f0, 0x40(%r31)
1:      lfs     %f0, 0x44(%r31)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 0x44(%r31)
        rlwinm. %r3, %r0, 0, 30, 30
        beq     2f
        lfs     %f0, 0x40(%r31)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 0x40(%r31)
2:      lfs     %f0, 0x44(%r31)
        fmuls   %f0, %f0, %f4
        stfs    %f0, 0x44(%r31)
        rlwinm. %r3, %r0, 0, 31, 31
        beq     3f
        lfs     %f0, 0x40(%r31)
        fmuls   %f0, %f0, %f3
        stfs    %f0, 0x40(%r31)
3:      lfs     %f0, 0x44(%r31)
        fmuls   %f0, %f0, %f5
        stfs    %f0, 0x44(%r31)
9:      li      %r3, 0
        lwz     %r0, 0x1C(%r1)
        mtlr    %r0
        lwz     %r31, 0x14(%r1)
        addi    %r1, %r1, 0x18
        blr

        at      0x80291254
        .globl  itFlipper_Settle
itFlipper_Settle:
        open    0x28
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0xD5C(%r31)
        stw     %r0, 0x40(%r31)
        stw     %r0, 0x44(%r31)
        lbz     %r0, 0xDD1(%r31)
        ori     %r0, %r0, 0x40
        stb     %r0, 0xDD1(%r31)
        li      %r0, 1
        stw     %r0, 0xDD8(%r31)
        bl      it_80275444
        mr      %r3, %r30
        bl      it_802725D4
        lwz     %r0, 0xDE8(%r31)
        cmpwi   %r0, 0
        beq     1f
        mr      %r3, %r30
        bl      it_8027542C
1:      attrs   %r4
        lwz     %r0, 8(%r4)
        xoris   %r0, %r0, 0x8000
        to_single 0x18, SIGNED_MAGIC
        stfs    %f1, 0xD44(%r31)
        mr      %r3, %r30
        bl      it_8026B3A8
        mr      %r3, %r30
        bl      it_802756E0
        mr      %r3, %r30
        bl      itFlipper_EnterActive
        close   0x28

        at      0x80291344
        .globl  itFlipper_UpdateActive
itFlipper_UpdateActive:
        open    0x30
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      itFlipper_UpdateSpin
        const   %f2, HUNDREDTH
        const   %f3, NINE_TENTHS
        const   %f4, ZERO
        lfs     %f1, 0x40(%r31)
        fabs    %f0, %f1
        fcmpo   %cr0, %f0, %f2
        cror    2, 0, 3
        beq     1f
        fmuls   %f0, %f1, %f3
        stfs    %f0, 0x40(%r31)
        b       2f
1:      stfs    %f4, 0x40(%r31)
2:      lfs     %f1, 0x44(%r31)
        fabs    %f0, %f1
        fcmpo   %cr0, %f0, %f2
        cror    2, 0, 3
        beq     3f
        fmuls   %f0, %f1, %f3
        stfs    %f0, 0x44(%r31)
        b       4f
3:      stfs    %f4, 0x44(%r31)
4:      lwz     %r3, 0xDDC(%r31)
        cmpwi   %r3, 0
        ble     5f
        subi    %r3, %r3, 1
        stw     %r3, 0xDDC(%r31)
        cmpwi   %r3, 0
        bne     5f
        mr      %r3, %r30
        li      %r4, 0
        bl      it_80272674
        mr      %r3, %r30
        li      %r4, 1
        bl      it_80272674
        addi    %r3, %r31, 0x5D4
        bl      lbColl_80008440
        addi    %r3, %r31, 0x710
        bl      lbColl_80008440
        mr      %r3, %r30
        bl      it_802756E0
5:      lwz     %r0, 0xDE8(%r31)
        cmpwi   %r0, 0
        beq     6f
        li      %r3, 0
        b       9f
6:      lfs     %f1, 0xD44(%r31)
        const   %f0, ONE
        fsubs   %f1, %f1, %f0
        stfs    %f1, 0xD44(%r31)
        lfs     %f1, 0xD44(%r31)
        const   %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     7f
        li      %r3, 1
        b       9f
7:      common  %r4
        lwz     %r0, 0x34(%r4)
        stfd    %f1, 0x18(%r1)
        to_single 0x10, UNSIGNED_MAGIC
        fmr     %f0, %f1
        lfd     %f1, 0x18(%r1)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     8f
        mr      %r3, %r30
        bl      it_802728C8
8:      li      %r3, 0
9:      close   0x30

        at      0x802914C8
        .globl  itFlipper_Active_Anim
itFlipper_Active_Anim:
        stwu    %r1, -0x20(%r1)
        mflr    %r0
        stw     %r0, 0x24(%r1)
        stw     %r31, 0x1C(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0xDE4(%r4)
        const   %f0, ZERO
        fcmpu   %cr0, %f1, %f0
        beq     1f
        li      %r4, 6
        li      %r5, 0x12
        bl      Item_80268E5C
1:      mr      %r3, %r31
        bl      itFlipper_UpdateActive
        lwz     %r0, 0x24(%r1)
        mtlr    %r0
        lwz     %r31, 0x1C(%r1)
        addi    %r1, %r1, 0x20
        blr

        at      0x8029151C
        .globl  itFlipper_Spinning_Anim
itFlipper_Spinning_Anim:
        stwu    %r1, -0x20(%r1)
        mflr    %r0
        stw     %r0, 0x24(%r1)
        stw     %r31, 0x1C(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0xDE4(%r4)
        const   %f0, ZERO
        fcmpu   %cr0, %f1, %f0
        bne     1f
        li      %r4, 5
        li      %r5, 0x12
        bl      Item_80268E5C
1:      mr      %r3, %r31
        bl      itFlipper_UpdateActive
        lwz     %r0, 0x24(%r1)
        mtlr    %r0
        lwz     %r31, 0x1C(%r1)
        addi    %r1, %r1, 0x20
        blr

        at      0x80291570
        .globl  itFlipper_Spinning_Phys
itFlipper_Spinning_Phys:
        small_open
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xDE8(%r4)
        cmpwi   %r0, 0
        beq     1f
        lwz     %r3, 0xDEC(%r4)
        cmpwi   %r3, 0
        beq     1f
        addi    %r5, %r4, 0x4C
        li      %r4, 0
        bl      lb_8000B1CC
1:      small_close

        at      0x802915B4
        .globl  itFlipper_Spinning_Coll
itFlipper_Spinning_Coll:
        small_open
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xDE8(%r4)
        cmpwi   %r0, 0
        bne     1f
        bl      it_8026E0F4
1:      li      %r3, 0
        small_close

        at      0x802915E8
        .globl  itFlipper_DmgDealt
itFlipper_DmgDealt:
        open    0x78
        stfd    %f31, 0x68(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0xDD8(%r31)
        cmpwi   %r0, 0
        bne     5f
        bounce_back 9f
5:      attrs   %r4
        lwz     %r0, 0x14(%r4)
        stw     %r0, 0xDDC(%r31)
        inline_spin 0xCF4
        mr      %r3, %r30
        li      %r4, 0
        bl      it_80272560
        mr      %r3, %r30
        li      %r4, 1
        bl      it_80272560
        mr      %r3, %r30
        bl      it_802756D0
        lwz     %r0, 0xDE8(%r31)
        cmpwi   %r0, 0
        bne     9f
        inline_repel 0xC38, 0xCD4, 9f
9:      li      %r3, 0
        lwz     %r0, 0x7C(%r1)
        mtlr    %r0
        lfd     %f31, 0x68(%r1)
        lwz     %r31, 0x74(%r1)
        lwz     %r30, 0x70(%r1)
        addi    %r1, %r1, 0x78
        blr

# Clanked and HitShield: one body at both addresses.
        .macro  clank_body
        open    0x20
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0xDD8(%r31)
        cmpwi   %r0, 0
        bne     5f
        bounce_back 9f
5:      attrs   %r4
        lwz     %r0, 0x14(%r4)
        stw     %r0, 0xDDC(%r31)
        bl      itFlipper_SpinFromFighter
        mr      %r3, %r30
        li      %r4, 0
        bl      it_80272560
        mr      %r3, %r30
        li      %r4, 1
        bl      it_80272560
        mr      %r3, %r30
        bl      it_802756D0
        lwz     %r0, 0xDE8(%r31)
        cmpwi   %r0, 0
        bne     9f
        mr      %r3, %r30
        lwz     %r4, 0xC38(%r31)
        addi    %r5, %r31, 0xCD4
        bl      itFlipper_Repel
9:      li      %r3, 0
        close   0x20
        .endm

        at      0x802917C8
        .globl  itFlipper_Clanked
itFlipper_Clanked:
        clank_body

        at      0x802918A0
        .globl  itFlipper_HitShield
itFlipper_HitShield:
        clank_body

        at      0x802919B8
        .globl  itFlipper_DmgReceived
itFlipper_DmgReceived:
        open    0x78
        stfd    %f31, 0x68(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0xDD8(%r31)
        cmpwi   %r0, 0
        beq     9f
        attrs   %r4
        lwz     %r0, 0x14(%r4)
        stw     %r0, 0xDDC(%r31)
        inline_spin 0xCEC
        mr      %r3, %r30
        li      %r4, 0
        bl      it_80272560
        mr      %r3, %r30
        li      %r4, 1
        bl      it_80272560
        mr      %r3, %r30
        bl      it_802756D0
        lwz     %r0, 0xDE8(%r31)
        cmpwi   %r0, 0
        bne     9f
        inline_repel 0xCB4, 0xCE0, 9f
9:      li      %r3, 0
        lwz     %r0, 0x7C(%r1)
        mtlr    %r0
        lfd     %f31, 0x68(%r1)
        lwz     %r31, 0x74(%r1)
        lwz     %r30, 0x70(%r1)
        addi    %r1, %r1, 0x78
        blr

        at      0x80291BE0
        .balign 8
SIGNED_MAGIC:   .long   0x43300000, 0x80000000
UNSIGNED_MAGIC: .long   0x43300000, 0
PI:             .long   0x40490FDB
TWO_PI:         .long   0x40C90FDB
DEGREE:         .long   0x3C8EFA35
FIFTH:          .long   0x3E4CCCCD
HUNDREDTH:      .long   0x3C23D70A
NINE_TENTHS:    .long   0x3F666666
TEN:            .float  10.0
ONE:            .float  1.0
MINUS_ONE:      .float  -1.0
ZERO:           .float  0.0
