# The OldBruff written from its steps at its guest addresses, for the
# lockstep tests of its ports: every function of the unit, the shared ones
# at each of their addresses.
        .set    BASE, 0x802D73D0

        .include "item_kind_guest.inc"
        .include "item_projectile_guest.inc"

        .set    POINT2_D, 0x7110
        .set    POINT2_S, 0x7118

        .macro  to_single dst, src
        xoris   %r0, \src, 0x8000
        stw     %r0, 0xC(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x8(%r1)
        lfd     \dst, 0x8(%r1)
        ld      %f13, SIGNED
        fsubs   \dst, \dst, %f13
        .endm

        .macro  enter0 size
        stwu    %r1, -\size(%r1)
        mflr    %r0
        stw     %r0, \size+4(%r1)
        .endm
        .macro  leave0 size
        lwz     %r0, \size+4(%r1)
        mtlr    %r0
        addi    %r1, %r1, \size
        blr
        .endm
        .macro  enter1 size
        enter0  \size
        stw     %r31, \size-4(%r1)
        .endm
        .macro  leave1 size
        lwz     %r0, \size+4(%r1)
        mtlr    %r0
        lwz     %r31, \size-4(%r1)
        addi    %r1, %r1, \size
        blr
        .endm
        .macro  enter3 size
        enter2  \size
        stw     %r29, \size-12(%r1)
        .endm
        .macro  leave3 size
        lwz     %r0, \size+4(%r1)
        mtlr    %r0
        lwz     %r31, \size-4(%r1)
        lwz     %r30, \size-8(%r1)
        lwz     %r29, \size-12(%r1)
        addi    %r1, %r1, \size
        blr
        .endm

        .macro  item_only
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        .endm

        .macro  addr reg, sym
        lis     \reg, \sym@ha
        addi    \reg, \reg, \sym@l
        .endm

        .macro  state n, bits, callee=Item_80268E5C
        mr      %r3, %r31
        li      %r4, \n
        li      %r5, \bits
        bl      \callee
        .endm

        # A walk entry: the walking velocity from the old facing, the new
        # facing and state (on r4 = item, r3 = gobj, no saved registers).
        .macro  walk_entry facing, n
        enter0  8
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xC4(%r4)
        lwz     %r5, 4(%r5)
        lwz     %r5, 0(%r5)
        lfs     %f1, 0x2C(%r4)
        lfs     %f0, 4(%r5)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0xDF4(%r4)
        lfs     %f0, 0xDF4(%r4)
        stfs    %f0, 0x40(%r4)
        li      %r0, 0
        stw     %r0, 0x48(%r4)
        stw     %r0, 0x44(%r4)
        ls      %f0, \facing
        stfs    %f0, 0x2C(%r4)
        li      %r0, 0
        stw     %r0, 0xDFC(%r4)
        li      %r4, \n
        li      %r5, 2
        bl      it_802D848C
        leave0  8
        .endm

        # The walk entry toward -x inline, on r31 = gobj and r30 = item.
        .macro  walk_left_inline
        lwz     %r5, 0xC4(%r30)
        lwz     %r5, 4(%r5)
        lwz     %r5, 0(%r5)
        lfs     %f1, 0x2C(%r30)
        lfs     %f0, 4(%r5)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0xDF4(%r30)
        lfs     %f0, 0xDF4(%r30)
        stfs    %f0, 0x40(%r30)
        li      %r0, 0
        stw     %r0, 0x48(%r30)
        stw     %r0, 0x44(%r30)
        ls      %f0, MINUS_ONE
        stfs    %f0, 0x2C(%r30)
        li      %r0, 0
        stw     %r0, 0xDFC(%r30)
        state   1, 2, it_802D848C
        .endm

        # Restarts a state at the end of its animation; r3 = 0.
        .macro  restart n, bits, callee=Item_80268E5C
        enter1  24
        mr      %r31, %r3
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     1f
        state   \n, \bits, \callee
1:      li      %r3, 0
        leave1  24
        .endm

        .macro  gravity_limited
        enter0  8
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0xCC(%r4)
        lfs     %f1, 0x10(%r4)
        lfs     %f2, 0x14(%r4)
        bl      it_80272860
        leave0  8
        .endm

        .macro  one_call callee
        enter0  8
        bl      \callee
        leave0  8
        .endm

        .macro  landing_wait
        enter1  40
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xC4(%r4)
        lwz     %r5, 4(%r5)
        lfs     %f0, 0xC(%r5)
        fctiwz  %f0, %f0
        stfd    %f0, 0x10(%r1)
        lwz     %r0, 0x14(%r1)
        stw     %r0, 0xDF8(%r4)
        addr    %r4, it_802D747C
        bl      it_8026E414
        mr      %r3, %r31
        bl      it_8027C794
        leave1  40
        .endm

        .text
        at      0x802D73D0
        .globl  itOldBruff_Logic29_EvtUnk
itOldBruff_Logic29_EvtUnk:
        one_call it_8026B894

        at      0x802D73F0
        .globl  it_802D73F0
it_802D73F0:
        enter2  32
        item_only
        bl      it_8027B730
        addi    %r3, %r30, 0x4C
        bl      it_8026B684
        stfs    %f1, 0x2C(%r30)
        li      %r0, 0
        stw     %r0, 0xD5C(%r30)
        lbz     %r0, 0xDCA(%r30)
        rlwinm  %r0, %r0, 0, 30, 28
        stb     %r0, 0xDCA(%r30)
        mr      %r3, %r31
        bl      it_8027542C
        mr      %r3, %r31
        bl      it_80275270
        mr      %r3, %r31
        bl      it_80274740
        li      %r0, 0
        stw     %r0, 0xDF8(%r30)
        ls      %f0, ZERO
        stfs    %f0, 0xDF4(%r30)
        mr      %r3, %r31
        bl      it_802D747C
        leave2  32

        at      0x802D747C
        .globl  it_802D747C
it_802D747C:
        enter1  32
        mr      %r31, %r3
        bl      it_8027CAD8
        mr      %r3, %r31
        ls      %f1, ZERO
        ls      %f2, FIVE
        bl      it_8027C0A8
        mr      %r3, %r31
        bl      it_802756E0
        state   0, 2, it_802D848C
        leave1  32

        at      0x802D74D0
        .globl  itOldbruff_UnkMotion0_Anim
itOldbruff_UnkMotion0_Anim:
        li      %r3, 0
        blr

        at      0x802D74D8
        .globl  itOldbruff_UnkMotion0_Phys
itOldbruff_UnkMotion0_Phys:
        enter1  24
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r3, 0xDF8(%r4)
        cmpwi   %r3, 0
        beq     1f
        subi    %r3, %r3, 1
        stw     %r3, 0xDF8(%r4)
        b       3f
1:      lfs     %f1, 0x2C(%r4)
        ls      %f0, ONE
        fcmpo   %cr0, %f1, %f0
        mr      %r3, %r31
        bne     2f
        bl      it_802D775C
        b       3f
2:      bl      it_802D758C
3:      mr      %r3, %r31
        ls      %f1, ZERO
        ls      %f2, FIVE
        bl      it_8027C0A8
        leave1  24

        at      0x802D7550
        .globl  itOldbruff_UnkMotion0_Coll
itOldbruff_UnkMotion0_Coll:
        enter1  24
        mr      %r31, %r3
        addr    %r4, it_802D7AF0
        bl      it_8026D62C
        mr      %r3, %r31
        bl      it_8027C794
        leave1  24

        at      0x802D758C
        .globl  it_802D758C
it_802D758C:
        walk_entry MINUS_ONE, 1

        at      0x802D75F8
        .globl  itOldbruff_UnkMotion1_Anim
itOldbruff_UnkMotion1_Anim:
        enter2  24
        item_only
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     9f
        lfs     %f1, 0x2C(%r30)
        ls      %f0, MINUS_ONE
        fcmpo   %cr0, %f1, %f0
        mr      %r3, %r31
        bne     1f
        li      %r0, 1
        stw     %r0, 0xDFC(%r30)
        li      %r4, 1
        li      %r5, 0x12
        bl      it_802D848C
        b       9f
1:      bl      it_802D775C
9:      li      %r3, 0
        leave2  24

        at      0x802D7670
        .globl  itOldbruff_UnkMotion1_Phys
itOldbruff_UnkMotion1_Phys:
        enter2  32
        item_only
        lwz     %r0, 0xDFC(%r30)
        cmpwi   %r0, 0
        beq     1f
        li      %r4, 2
        bl      it_802750E8
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r31
        bl      it_802D775C
1:      addi    %r3, %r30, 0x40
        addi    %r4, %r30, 0x4CC
        lfs     %f1, 0x2C(%r30)
        bl      it_8027C8D0
        mr      %r3, %r31
        ls      %f1, ZERO
        ls      %f2, FIVE
        bl      it_8027C0A8
        leave2  32

        at      0x802D76EC
        .globl  itOldbruff_UnkMotion1_Coll
itOldbruff_UnkMotion1_Coll:
        enter2  32
        item_only
        addr    %r4, it_802D7AF0
        bl      it_8026D62C
        mr      %r3, %r31
        bl      it_80276308
        cmpwi   %r3, 4
        bne     1f
        lwz     %r0, 0xDFC(%r30)
        cmpwi   %r0, 0
        beq     1f
        mr      %r3, %r31
        bl      it_802D775C
1:      mr      %r3, %r31
        bl      it_8027C794
        leave2  32

        at      0x802D775C
        .globl  it_802D775C
it_802D775C:
        walk_entry ONE, 2

        at      0x802D77C8
        .globl  itOldbruff_UnkMotion2_Anim
itOldbruff_UnkMotion2_Anim:
        enter2  32
        item_only
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     9f
        lfs     %f1, 0x2C(%r30)
        ls      %f0, ONE
        fcmpo   %cr0, %f1, %f0
        bne     1f
        li      %r0, 1
        stw     %r0, 0xDFC(%r30)
        state   2, 0x12, it_802D848C
        b       9f
1:      walk_left_inline
9:      li      %r3, 0
        leave2  32

        at      0x802D788C
        .globl  itOldbruff_UnkMotion2_Phys
itOldbruff_UnkMotion2_Phys:
        enter2  40
        item_only
        lwz     %r0, 0xDFC(%r30)
        cmpwi   %r0, 0
        beq     1f
        li      %r4, 2
        bl      it_802750E8
        cmpwi   %r3, 0
        beq     1f
        walk_left_inline
1:      lfs     %f0, 0xDF4(%r30)
        stfs    %f0, 0x40(%r30)
        addi    %r3, %r30, 0x40
        addi    %r4, %r30, 0x4CC
        lfs     %f1, 0x2C(%r30)
        bl      it_8027C8D0
        mr      %r3, %r31
        ls      %f1, ZERO
        ls      %f2, FIVE
        bl      it_8027C0A8
        leave2  40

        at      0x802D795C
        .globl  itOldbruff_UnkMotion2_Coll
itOldbruff_UnkMotion2_Coll:
        enter2  40
        item_only
        addr    %r4, it_802D7AF0
        bl      it_8026D62C
        mr      %r3, %r31
        bl      it_80276308
        cmpwi   %r3, 8
        bne     1f
        lwz     %r0, 0xDFC(%r30)
        cmpwi   %r0, 0
        beq     1f
        walk_left_inline
1:      mr      %r3, %r31
        bl      it_8027C794
        leave2  40

        at      0x802D7A18
        .globl  itOldbruff_UnkMotion3_Anim
itOldbruff_UnkMotion3_Anim:
        restart 3, 0x12, it_802D848C

        at      0x802D7A60
        .globl  itOldbruff_UnkMotion3_Phys
itOldbruff_UnkMotion3_Phys:
        gravity_limited

        at      0x802D7A90
        .globl  itOldbruff_UnkMotion3_Coll
itOldbruff_UnkMotion3_Coll:
        landing_wait

        at      0x802D7AF0
        .globl  it_802D7AF0
it_802D7AF0:
        enter0  8
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0x2C(%r4)
        ls      %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        ble     1f
        li      %r4, 4
        b       2f
1:      li      %r4, 3
2:      li      %r5, 0x12
        bl      it_802D848C
        leave0  8

        at      0x802D7B3C
        .globl  itOldbruff_UnkMotion4_Anim
itOldbruff_UnkMotion4_Anim:
        restart 4, 2, it_802D848C

        at      0x802D7B84
        .globl  itOldbruff_UnkMotion4_Phys
itOldbruff_UnkMotion4_Phys:
        gravity_limited

        at      0x802D7BB4
        .globl  itOldbruff_UnkMotion4_Coll
itOldbruff_UnkMotion4_Coll:
        landing_wait

        at      0x802D7C14
        .globl  itOldBruff_Logic0_PickedUp
itOldBruff_Logic0_PickedUp:
        enter1  24
        mr      %r31, %r3
        bl      it_80275474
        mr      %r3, %r31
        bl      it_80274740
        state   5, 2
        leave1  24

        at      0x802D7C58
        .globl  itOldbruff_UnkMotion5_Anim
itOldbruff_UnkMotion5_Anim:
        enter1  24
        mr      %r31, %r3
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        bl      it_80275474
        mr      %r3, %r31
        bl      it_80274740
        state   5, 2
1:      li      %r3, 0
        leave1  24

        at      0x802D7CB0
        .globl  itOldbruff_UnkMotion5_Phys
itOldbruff_UnkMotion5_Phys:
        blr

        at      0x802D7CB4
        .globl  it_2725_Logic0_Dropped
it_2725_Logic0_Dropped:
        enter1  32
        mr      %r31, %r3
        bl      it_8027CBA4
        lwz     %r4, 0x2C(%r31)
        lfs     %f1, 0x2C(%r4)
        ls      %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        mr      %r3, %r31
        ble     1f
        li      %r4, 4
        b       2f
1:      li      %r4, 3
2:      li      %r5, 0x12
        bl      it_802D848C
        leave1  32

        at      0x802D7D18
        .globl  it_2725_Logic0_Thrown
it_2725_Logic0_Thrown:
        enter2  24
        item_only
        bl      it_8027CB3C
        mr      %r3, %r31
        bl      it_80274C88
        li      %r0, 0
        stw     %r0, 0xDF8(%r30)
        state   6, 2
        mr      %r3, %r31
        ls      %f1, ZERO
        bl      it_8027C56C
        leave2  24

        at      0x802D7D7C
        .globl  itOldbruff_UnkMotion6_Anim
itOldbruff_UnkMotion6_Anim:
        restart 6, 2

        at      0x802D7DC4
        .globl  itOldbruff_UnkMotion6_Phys
itOldbruff_UnkMotion6_Phys:
        gravity_limited

        at      0x802D7DF4
        .globl  itOldbruff_UnkMotion6_Coll
itOldbruff_UnkMotion6_Coll:
        enter0  8
        li      %r4, 0
        bl      it_8027C824
        leave0  8

        at      0x802D7E18
        .globl  itOldbruff_UnkMotion9_Anim
itOldbruff_UnkMotion9_Anim:
        enter2  32
        item_only
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     9f
        lwz     %r0, 0xC0(%r30)
        cmpwi   %r0, 1
        bne     1f
        state   9, 2
        b       9f
1:      mr      %r3, %r31
        bl      it_8027CAD8
        mr      %r3, %r31
        ls      %f1, ZERO
        ls      %f2, FIVE
        bl      it_8027C0A8
        mr      %r3, %r31
        bl      it_802756E0
        state   0, 2, it_802D848C
9:      li      %r3, 0
        leave2  32

        at      0x802D7EAC
        .globl  itOldbruff_UnkMotion9_Phys
itOldbruff_UnkMotion9_Phys:
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xC0(%r4)
        cmpwi   %r0, 1
        bnelr
        lwz     %r5, 0xCC(%r4)
        lfs     %f1, 0x44(%r4)
        lfs     %f0, 0x10(%r5)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x44(%r4)
        blr

        at      0x802D7ED4
        .globl  itOldbruff_UnkMotion9_Coll
itOldbruff_UnkMotion9_Coll:
        enter1  32
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xC0(%r4)
        cmpwi   %r0, 1
        bne     1f
        addr    %r4, it_802D747C
        bl      it_8026E414
        b       2f
1:      addr    %r4, it_802D7AF0
        bl      it_8026D62C
2:      mr      %r3, %r31
        bl      it_8027C794
        leave1  32

        at      0x802D7F38
        .globl  it_2725_Logic0_DmgReceived
it_2725_Logic0_DmgReceived:
        enter3  56
        item_only
        lwz     %r29, 0xC4(%r30)
        lwz     %r29, 4(%r29)
        bl      it_8027CBFC
        lwz     %r3, 0xC9C(%r30)
        to_single %f0, %r3
        fadds   %f0, %f0, %f1
        fctiwz  %f0, %f0
        stfd    %f0, 0x10(%r1)
        lwz     %r0, 0x14(%r1)
        stw     %r0, 0xC9C(%r30)
        lwz     %r4, 0(%r29)
        lwz     %r3, 0xC9C(%r30)
        lwz     %r0, 0(%r4)
        cmpw    %r3, %r0
        bgt     1f
        lwz     %r0, 0x24(%r30)
        cmpwi   %r0, 6
        bne     5f
1:      mr      %r3, %r30
        bl      it_8027C9D8
        mr      %r3, %r31
        bl      it_80274C88
        mr      %r3, %r31
        bl      it_802756D0
        mr      %r3, %r31
        bl      it_80275474
        mr      %r3, %r31
        bl      it_8027CE44
        li      %r3, 2
        addi    %r4, %r30, 0x4C
        bl      Camera_RequestQuake
        bl      TUL_Randf
        lis     %r3, 0x804D
        lwz     %r3, 0x6D40(%r3)
        lfs     %f0, 8(%r3)
        fcmpo   %cr0, %f0, %f1
        mr      %r3, %r31
        ble     2f
        bl      it_802D839C
        b       9f
2:      bl      it_802D82C4
        b       9f
5:      mr      %r3, %r31
        addi    %r4, %r30, 0x40
        bl      it_8027B798
        cmpwi   %r3, 0
        beq     6f
        lfs     %f1, 0x44(%r30)
        ld      %f0, POINT2_D
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     7f
        ls      %f0, POINT2_S
        stfs    %f0, 0x44(%r30)
7:      mr      %r3, %r30
        bl      it_802762BC
        b       8f
6:      mr      %r3, %r30
        bl      it_802762B0
8:      li      %r0, 0
        stw     %r0, 0xDF8(%r30)
        state   9, 2
9:      li      %r3, 0
        leave3  56

        at      0x802D8098
        .globl  it_802D8098
it_802D8098:
        enter2  24
        item_only
        bl      it_802756D0
        mr      %r3, %r31
        bl      it_80274C88
        mr      %r3, %r31
        bl      it_80275474
        mr      %r3, %r31
        bl      it_8027CE44
        li      %r3, 2
        addi    %r4, %r30, 0x4C
        bl      Camera_RequestQuake
        lwz     %r0, 0xC0(%r30)
        cmpwi   %r0, 1
        mr      %r3, %r31
        bne     1f
        bl      it_802D81FC
        b       2f
1:      bl      it_802D813C
2:      mr      %r3, %r30
        li      %r4, 0x12E
        li      %r5, 0x7F
        li      %r6, 0x40
        bl      Item_8026AE84
        lwz     %r3, 0xCFC(%r30)
        li      %r4, 12
        bl      ftLib_StartItemRumble
        li      %r3, 0
        leave2  24

        at      0x802D813C
        .globl  it_802D813C
it_802D813C:
        enter1  24
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        ls      %f1, ZERO
        stfs    %f1, 0x48(%r4)
        stfs    %f1, 0x44(%r4)
        stfs    %f1, 0x40(%r4)
        fmr     %f2, %f1
        bl      it_8027C0A8
        state   7, 2
        leave1  24

        at      0x802D8190
        .globl  itOldbruff_UnkMotion7_Anim
itOldbruff_UnkMotion7_Anim:
        enter1  24
        mr      %r31, %r3
        bl      it_80272C6C
        cmpwi   %r3, 0
        li      %r3, 0
        bne     1f
        mr      %r3, %r31
        bl      it_8027CC88
        li      %r3, 1
1:      leave1  24

        at      0x802D81D8
        .globl  itOldbruff_UnkMotion7_Phys
itOldbruff_UnkMotion7_Phys:
        blr

        at      0x802D81DC
        .globl  itOldbruff_UnkMotion7_Coll
itOldbruff_UnkMotion7_Coll:
        one_call it_8027C794

        at      0x802D81FC
        .globl  it_802D81FC
it_802D81FC:
        enter0  8
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xC4(%r4)
        lwz     %r5, 4(%r5)
        lfs     %f1, 0x40(%r4)
        lfs     %f0, 8(%r5)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r4)
        li      %r4, 8
        li      %r5, 2
        bl      Item_80268E5C
        leave0  8

        at      0x802D8240
        .globl  itOldbruff_UnkMotion8_Anim
itOldbruff_UnkMotion8_Anim:
        enter0  8
        bl      it_80272C6C
        cntlzw  %r0, %r3
        srwi    %r3, %r0, 5
        leave0  8

        at      0x802D8274
        .globl  itOldbruff_UnkMotion8_Phys
itOldbruff_UnkMotion8_Phys:
        gravity_limited

        at      0x802D82A4
        .globl  itOldbruff_UnkMotion8_Coll
itOldbruff_UnkMotion8_Coll:
        one_call it_8026DFB0

        at      0x802D82C4
        .globl  it_802D82C4
it_802D82C4:
        enter2  24
        item_only
        mr      %r3, %r30
        bl      it_802762BC
        mr      %r3, %r31
        li      %r4, 0
        bl      it_8027B964
        li      %r0, 0
        stw     %r0, 0xDEC(%r30)
        mr      %r3, %r31
        ls      %f1, ZERO
        bl      it_8027C56C
        state   10, 2
        leave2  24

        at      0x802D8330
        .globl  itOldbruff_UnkMotion10_Anim
itOldbruff_UnkMotion10_Anim:
        restart 10, 2

        at      0x802D8378
        .globl  itOldbruff_UnkMotion10_Phys
itOldbruff_UnkMotion10_Phys:
        blr

        at      0x802D837C
        .globl  itOldbruff_UnkMotion10_Coll
itOldbruff_UnkMotion10_Coll:
        one_call it_8027C79C

        at      0x802D839C
        .globl  it_802D839C
it_802D839C:
        enter2  24
        item_only
        mr      %r3, %r30
        bl      it_802762BC
        mr      %r3, %r31
        addi    %r4, %r30, 0x40
        bl      it_8027BA54
        mr      %r3, %r30
        bl      it_802762BC
        mr      %r3, %r31
        ls      %f1, ZERO
        bl      it_8027C56C
        state   11, 2
        leave2  24

        at      0x802D8408
        .globl  itOldbruff_UnkMotion11_Anim
itOldbruff_UnkMotion11_Anim:
        restart 11, 2

        at      0x802D8450
        .globl  itOldbruff_UnkMotion11_Phys
itOldbruff_UnkMotion11_Phys:
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xCC(%r4)
        lfs     %f1, 0x44(%r4)
        lfs     %f0, 0x10(%r5)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x44(%r4)
        blr

        at      0x802D846C
        .globl  itOldbruff_UnkMotion11_Coll
itOldbruff_UnkMotion11_Coll:
        one_call it_8027C794

        at      0x802D848C
        .globl  it_802D848C
it_802D848C:
        enter1  32
        mr      %r31, %r3
        bl      Item_80268E5C
        mr      %r3, %r31
        bl      it_80274CAC
        lwz     %r4, 0x2C(%r31)
        lis     %r0, 0x802D
        ori     %r0, %r0, 0x8098
        stw     %r0, 0xD30(%r4)
        leave1  32

        at      0x802D84D8
        .globl  it_802D84D8
it_802D84D8:
        one_call it_8026B894
