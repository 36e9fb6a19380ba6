# The bressa creature's functions at their guest addresses, written from
# their steps: the same loads, stores, compares and guest calls in the same
# order, frames of the sizes given. Constants are read through r2 from words
# the test writes; callees are linked by address. Functions with a frame of
# 24 bytes or more keep the GObj in r30, the item in r31, the parameter
# block in r29 and a joint in r28; those that turn the joint keep its
# rotation in f31 at the top of the frame, r28-r31 under it (else at the
# top), clear of the locals below.
        .text
        .set    BASE, 0x802ECCDC
        .set    ONE, 0x700              # 1.0
        .set    ZERO, 0x704             # 0.0
        .set    MINUS_ONE, 0x708        # -1.0
        .set    PI_SINGLE, 0x70C        # 0x40490FDB
        .set    PI, 0x710               # the double pi
        .set    TWO, 0x718              # the double 2.0
        .set    MAGIC, 0x720            # 0x4330000080000000
        .set    FILE, 0x804D5708
        .set    EXPR, 0x804D5710
        .set    QUAT, 0x803F9180

        .include "item_kind_small_bodies.inc"

        .macro  enter size, fp=0
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        .if     \fp
        stfd    %f31, \size - 8(%r1)
        .endif
        stmw    %r28, \size - 16 - 8 * \fp(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0xC4(%r31)
        lwz     %r29, 4(%r29)
        .endm
        .macro  leave size, fp=0
        lwz     %r0, \size + 4(%r1)
        .if     \fp
        lfd     %f31, \size - 8(%r1)
        .endif
        lmw     %r28, \size - 16 - 8 * \fp(%r1)
        mtlr    %r0
        addi    %r1, %r1, \size
        blr
        .endm

        # Small functions: the GObj in r31, the item reloaded.
        .macro  enter1 size
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        stw     %r31, \size - 4(%r1)
        mr      %r31, %r3
        .endm
        .macro  leave1 size
        lwz     %r0, \size + 4(%r1)
        lwz     %r31, \size - 4(%r1)
        addi    %r1, %r1, \size
        mtlr    %r0
        blr
        .endm

        # Velocity (B[0x04] x facing, 0, 0) of the GObj in r3, the speed's
        # sign flipped first when asked, then the state; r3 kept.
        .macro  walk_of n, flip=0
        lwz     %r6, 0x2C(%r3)
        lwz     %r5, 0xC4(%r6)
        lwz     %r5, 4(%r5)
        lfs     %f1, 4(%r5)
        .if     \flip
        fneg    %f1, %f1
        .endif
        lfs     %f0, 0x2C(%r6)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r6)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x48(%r6)
        stfs    %f0, 0x44(%r6)
        li      %r4, \n
        li      %r5, 2
        bl      Item_80268E5C
        .endm

        .macro  state n
        mr      %r3, %r30
        li      %r4, \n
        li      %r5, 2
        bl      Item_80268E5C
        .endm

        .macro  assert line, expr
        lis     %r3, FILE@ha
        addi    %r3, %r3, FILE@l
        li      %r4, \line
        lis     %r5, \expr@ha
        addi    %r5, %r5, \expr@l
        bl      __assert
        .endm

        # The Y rotation of the joint in r28 to the single in f31.
        .macro  yrot
        cmplwi  %r28, 0
        bne     .Lya\@
        assert  660, EXPR
.Lya\@: lwz     %r0, 0x14(%r28)
        rlwinm. %r0, %r0, 0, 14, 14
        beq     .Lyb\@
        assert  661, QUAT
.Lyb\@: stfs    %f31, 0x20(%r28)
        cmplwi  %r28, 0
        beq     .Lyd\@
        lwz     %r0, 0x14(%r28)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     .Lyd\@
        lwz     %r0, 0x14(%r28)
        rlwinm. %r0, %r0, 0, 8, 8
        bne     .Lyc\@
        lwz     %r0, 0x14(%r28)
        rlwinm. %r0, %r0, 0, 25, 25
        bne     .Lyd\@
.Lyc\@: mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
.Lyd\@:
        .endm

        # Velocity (B[0x04] x facing, 0, 0), the speed's sign flipped first
        # when asked, then the state.
        .macro  walk n, flip=0
        lfs     %f1, 4(%r29)
        .if     \flip
        fneg    %f1, %f1
        .endif
        lfs     %f0, 0x2C(%r31)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r31)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x48(%r31)
        stfs    %f0, 0x44(%r31)
        state   \n
        .endm

        # Turning away from the spawn facing and walking off (the state is
        # entered by the caller).
        .macro  flee
        lfs     %f1, 0xE04(%r31)
        lfs     %f0, MINUS_ONE(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     .Lfa\@
        lfd     %f0, PI(%r2)
        fmul    %f0, %f0, %f1
        b       .Lfb\@
.Lfa\@: lfd     %f2, TWO(%r2)
        lfd     %f0, PI(%r2)
        fmul    %f0, %f2, %f0
        fmul    %f0, %f0, %f1
.Lfb\@: frsp    %f31, %f0
        lwz     %r28, 0x28(%r30)
        yrot
        lfs     %f0, 0xE04(%r31)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r31)
        lbz     %r0, 0xDCC(%r31)
        ori     %r0, %r0, 0x10
        stb     %r0, 0xDCC(%r31)
        lfs     %f1, 4(%r29)
        lfs     %f0, 0x2C(%r31)
        fmuls   %f0, %f1, %f0
        lfs     %f1, 0x5D0(%r31)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r31)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x48(%r31)
        stfs    %f0, 0x44(%r31)
        .endm

        # dst = fadds(B[fixed], float(TUL_Randi(int(B[span])))), through
        # the stack slots given.
        .macro  draw span, fixed, dst, slot
        lfs     %f0, \span(%r29)
        fctiwz  %f0, %f0
        stfd    %f0, \slot(%r1)
        lwz     %r3, \slot + 4(%r1)
        bl      TUL_Randi
        xoris   %r0, %r3, 0x8000
        stw     %r0, \slot + 12(%r1)
        lis     %r0, 0x4330
        stw     %r0, \slot + 8(%r1)
        lfd     %f1, MAGIC(%r2)
        lfd     %f0, \slot + 8(%r1)
        fsubs   %f0, %f0, %f1
        lfs     %f1, \fixed(%r29)
        fadds   %f0, %f1, %f0
        stfs    %f0, \dst(%r31)
        .endm

        # The arrival at the stop line.
        .macro  arrive slot
        draw    0x14, 0x10, 0xE00, \slot
        draw    0x1C, 0x18, 0xDFC, \slot + 16
        mr      %r3, %r30
        bl      it_80273454
        li      %r3, 2
        bl      TUL_Randi
        cmpwi   %r3, 0
        li      %r0, 0
        beq     .Lar\@
        lwz     %r0, 0x48(%r29)
.Lar\@: stw     %r0, 0xE08(%r31)
        mr      %r3, %r30
        bl      it_802ED4F8
        .endm

        # The knock-out with the position copied to the local at r1 + v.
        .macro  knock_out v
        lwz     %r28, 0x28(%r30)
        cmplwi  %r28, 0
        bne     .Lka\@
        assert  639, EXPR
.Lka\@: lwz     %r0, 0x14(%r28)
        rlwinm. %r0, %r0, 0, 14, 14
        beq     .Lkb\@
        assert  640, QUAT
.Lkb\@: lfs     %f0, PI_SINGLE(%r2)
        stfs    %f0, 0x1C(%r28)
        lwz     %r0, 0x14(%r28)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     .Lkc\@
        mr      %r3, %r28
        bl      TUL_JObjSetMtxDirty
.Lkc\@: mr      %r3, %r31
        bl      it_802762BC
        lwz     %r3, 0x4C(%r31)
        lwz     %r0, 0x50(%r31)
        stw     %r3, 0x37C(%r31)
        stw     %r0, 0x380(%r31)
        lwz     %r0, 0x54(%r31)
        stw     %r0, 0x384(%r31)
        lwz     %r3, 0x4C(%r31)
        lwz     %r0, 0x50(%r31)
        stw     %r3, \v(%r1)
        stw     %r0, \v + 4(%r1)
        lwz     %r0, 0x54(%r31)
        stw     %r0, \v + 8(%r1)
        mr      %r3, %r30
        addi    %r4, %r1, \v
        bl      it_80276100
        mr      %r3, %r30
        bl      it_802756D0
        .endm

        at      0x802ECCDC, itBressa_Logic25_Destroyed
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0xDF4(%r31)
        cmplwi  %r3, 0
        beq     1f
        bl      grBramwick2_801FD448
1:      li      %r0, 0
        stw     %r0, 0xDF4(%r31)
        leave1  24

        at      0x802ECD1C, it_802ECD1C
        lwz     %r5, 0x2C(%r3)
        lwz     %r3, 0x4C(%r5)
        lwz     %r0, 0x50(%r5)
        lwz     %r5, 0x54(%r5)
        stw     %r3, 0(%r4)
        stw     %r0, 4(%r4)
        stw     %r5, 8(%r4)
        blr

        at      0x802ECD3C, it_802ECD3C
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -136(%r1)
        stfd    %f31, 128(%r1)
        stw     %r31, 124(%r1)
        stw     %r30, 120(%r1)
        stw     %r29, 116(%r1)
        stw     %r28, 112(%r1)
        mr      %r29, %r3
        fmr     %f31, %f1
        li      %r3, 233
        li      %r5, 0
        li      %r6, 0
        li      %r7, 1
        bl      it_8027B5B0
        mr.     %r30, %r3
        beq     9f
        lwz     %r31, 0x2C(%r30)
        stw     %r29, 0xDF4(%r31)
        li      %r0, 0
        stw     %r0, 0xE0C(%r31)
        frsp    %f0, %f31
        stfs    %f0, 0x2C(%r31)
        stfs    %f0, 0xE04(%r31)
        lfs     %f1, 0x2C(%r31)
        lfs     %f0, ONE(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     5f
        lwz     %r28, 0x28(%r30)
        lfd     %f0, PI(%r2)
        lfs     %f1, 0x2C(%r31)
        fmul    %f0, %f0, %f1
        frsp    %f31, %f0
        yrot
5:      lbz     %r0, 0xDCC(%r31)
        rlwinm  %r0, %r0, 0, 28, 26
        stb     %r0, 0xDCC(%r31)
        mr      %r3, %r30
        bl      it_8026B3A8
        mr      %r3, %r30
        bl      it_802ECEB0
        mr      %r3, %r30
9:      lwz     %r0, 140(%r1)
        lfd     %f31, 128(%r1)
        lwz     %r31, 124(%r1)
        lwz     %r30, 120(%r1)
        lwz     %r29, 116(%r1)
        lwz     %r28, 112(%r1)
        mtlr    %r0
        addi    %r1, %r1, 136
        blr

        at      0x802ECE90, it_802ECE90
        enter8
        bl      it_8027B730
        leave8

        at      0x802ECEB0, it_802ECEB0
        enter8
        walk_of 0
        leave8

        at      0x802ECF00, itBressa_UnkMotion0_Anim
        enter1  32
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        walk_of 0
1:      li      %r3, 0
        leave1  32

        at      0x802ECF70, itBressa_UnkMotion0_Coll
        enter8
        lwz     %r5, 0x2C(%r3)
        lwz     %r4, 0xC4(%r5)
        lwz     %r4, 4(%r4)
        lfs     %f1, 0x2C(%r5)
        lfs     %f0, ONE(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     1f
        lfs     %f1, 0x4C(%r5)
        lfs     %f0, 0x2C(%r4)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     9f
        bl      it_802ECFE0
        b       9f
1:      lfs     %f1, 0x4C(%r5)
        lfs     %f0, 0x28(%r4)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     9f
        bl      it_802ECFE0
9:      li      %r3, 0
        leave8

        at      0x802ECFE0, it_802ECFE0
        enter   32
        state   1
        mr      %r3, %r30
        bl      it_80273454
        lfs     %f0, 8(%r29)
        stfs    %f0, 0xDF8(%r31)
        leave   32

        .macro  countdown next
        enter8
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0xDF8(%r4)
        lfs     %f0, ONE(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xDF8(%r4)
        lfs     %f1, 0xDF8(%r4)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        bl      \next
1:      li      %r3, 0
        leave8
        .endm

        at      0x802ED040, itBressa_UnkMotion1_Anim
        countdown it_802ED0D0

        at      0x802ED088, itBressa_UnkMotion3_Anim
        countdown it_802ED25C

        at      0x802ED0D0, it_802ED0D0
        enter8
        walk_of 2, 1
        leave8

        at      0x802ED124, itBressa_UnkMotion2_Anim
        enter1  32
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        walk_of 2, 1
1:      li      %r3, 0
        leave1  32

        at      0x802ED198, itBressa_UnkMotion2_Coll
        enter   40
        lfs     %f1, 0x2C(%r31)
        lfs     %f0, ONE(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     1f
        lfs     %f1, 0x4C(%r31)
        lfs     %f0, 0x34(%r29)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     9f
        state   3
        mr      %r3, %r30
        bl      it_80273454
        lfs     %f0, 0x0C(%r29)
        stfs    %f0, 0xDF8(%r31)
        b       9f
1:      lfs     %f1, 0x4C(%r31)
        lfs     %f0, 0x30(%r29)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     9f
        state   3
        mr      %r3, %r30
        bl      it_80273454
        lfs     %f0, 0x0C(%r29)
        stfs    %f0, 0xDF8(%r31)
9:      li      %r3, 0
        leave   40

        at      0x802ED25C, it_802ED25C
        enter8
        walk_of 4
        leave8

        at      0x802ED2AC, itBressa_UnkMotion4_Anim
        enter1  32
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        walk_of 4
1:      li      %r3, 0
        leave1  32

        at      0x802ED31C, itBressa_UnkMotion4_Coll
        enter   88
        lfs     %f1, 0x2C(%r31)
        lfs     %f0, ONE(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     1f
        lfs     %f1, 0x4C(%r31)
        lfs     %f0, 0x2C(%r29)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     9f
        arrive  0x08
        b       9f
1:      lfs     %f1, 0x4C(%r31)
        lfs     %f0, 0x28(%r29)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     9f
        arrive  0x28
9:      li      %r3, 0
        leave   88

        at      0x802ED4F8, it_802ED4F8
        enter8
        li      %r4, 6
        li      %r5, 2
        bl      Item_80268E5C
        leave8

        at      0x802ED520, itBressa_UnkMotion6_Anim
        enter   48, 1
        lfs     %f1, 0xE00(%r31)
        lfs     %f0, ONE(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xE00(%r31)
        lfs     %f1, 0xDFC(%r31)
        lfs     %f0, ONE(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xDFC(%r31)
        lfs     %f1, 0xE00(%r31)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     2f
        mr      %r3, %r30
        bl      it_802ED8BC
        flee
        b       9f
2:      lfs     %f1, 0xDFC(%r31)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     3f
        mr      %r3, %r30
        bl      it_802ED774
        b       9f
3:      mr      %r3, %r30
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     9f
        state   6
9:      li      %r3, 0
        leave   48, 1

        at      0x802ED774, it_802ED774
        enter8
        li      %r4, 7
        li      %r5, 2
        bl      Item_80268E5C
        leave8

        at      0x802ED79C, itBressa_UnkMotion7_Anim
        enter   64
        mr      %r3, %r30
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     9f
        lwz     %r3, 0x4C(%r31)
        lwz     %r0, 0x50(%r31)
        stw     %r3, 0x14(%r1)
        stw     %r0, 0x18(%r1)
        lwz     %r0, 0x54(%r31)
        stw     %r0, 0x1C(%r1)
        lfs     %f1, 0x38(%r29)
        lfs     %f2, 0x2C(%r31)
        lfs     %f0, 0x14(%r1)
        fmadds  %f0, %f1, %f2, %f0
        stfs    %f0, 0x14(%r1)
        lfs     %f1, 0x18(%r1)
        lfs     %f0, 0x3C(%r29)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x18(%r1)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x1C(%r1)
        mr      %r3, %r30
        addi    %r4, %r1, 0x14
        lfs     %f1, 0x2C(%r31)
        bl      it_802EFA44
        lwz     %r3, 0xE08(%r31)
        subi    %r0, %r3, 1
        stw     %r0, 0xE08(%r31)
        lwz     %r0, 0xE08(%r31)
        cmpwi   %r0, 0
        bgt     5f
        draw    0x1C, 0x18, 0xDFC, 0x20
        state   6
        b       9f
5:      state   7
9:      li      %r3, 0
        leave   64

        at      0x802ED8BC, it_802ED8BC
        enter8
        li      %r4, 5
        li      %r5, 2
        bl      Item_80268E5C
        leave8

        at      0x802ED8E4, itBressa_UnkMotion5_Anim
        enter24
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        li      %r4, 5
        li      %r5, 2
        bl      Item_80268E5C
1:      li      %r3, 0
        leave24

        at      0x802ED92C, itBressa_UnkMotion8_Anim
        enter   88, 1
        mr      %r3, %r30
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     99f
        lwz     %r0, 0xE10(%r31)
        cmplwi  %r0, 0
        beq     10f
        cmplwi  %r0, 1
        beq     11f
        cmplwi  %r0, 2
        beq     12f
        cmplwi  %r0, 3
        beq     13f
        cmplwi  %r0, 4
        beq     14f
        cmplwi  %r0, 5
        beq     15f
        cmplwi  %r0, 6
        beq     16f
        cmplwi  %r0, 7
        beq     17f
        cmplwi  %r0, 8
        beq     18f
        b       90f
10:     walk    0
        b       90f
11:     state   1
        mr      %r3, %r30
        bl      it_80273454
        lfs     %f0, 8(%r29)
        stfs    %f0, 0xDF8(%r31)
        b       90f
12:     walk    2, 1
        b       90f
13:     state   3
        mr      %r3, %r30
        bl      it_80273454
        lfs     %f0, 0x0C(%r29)
        stfs    %f0, 0xDF8(%r31)
        b       90f
14:     walk    4
        b       90f
15:     state   5
        flee
        b       90f
16:     state   6
        b       90f
17:     state   7
        b       90f
18:     lwz     %r0, 0x24(%r31)
        stw     %r0, 0xE10(%r31)
        state   8
        mr      %r3, %r30
        bl      it_80273454
        mr      %r3, %r30
        bl      it_802756D0
90:     mr      %r3, %r30
        bl      it_802756E0
99:     li      %r3, 0
        leave   88, 1

        at      0x802EDCD0, itBressa_UnkMotion9_Anim
        enter24
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        li      %r4, 9
        li      %r5, 2
        bl      Item_80268E5C
1:      li      %r3, 0
        leave24

        at      0x802EDD18, itBressa_UnkMotion9_Phys
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xCC(%r4)
        lfs     %f1, 0x44(%r4)
        lfs     %f0, 0x10(%r5)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x44(%r4)
        blr

        at      0x802EDD34, itBressa_UnkMotion9_Coll
        enter8
        bl      it_8027C794
        leave8

        at      0x802EDD54, itBressa_UnkMotion10_Anim
        enter24
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        li      %r4, 10
        li      %r5, 2
        bl      Item_80268E5C
1:      li      %r3, 0
        leave24

        at      0x802EDD9C, itBressa_UnkMotion10_Phys
        blr

        at      0x802EDDA0, itBressa_UnkMotion10_Coll
        enter8
        bl      it_8027C79C
        leave8

        at      0x802EDDC0, it_802EDDC0
        enter   136, 1
        lwz     %r3, 0xE0C(%r31)
        lwz     %r0, 0xCA0(%r31)
        add     %r0, %r3, %r0
        stw     %r0, 0xE0C(%r31)
        lwz     %r0, 0xE0C(%r31)
        lwz     %r3, 0x40(%r29)
        cmpw    %r0, %r3
        bge     2f
        lwz     %r0, 0x24(%r31)
        stw     %r0, 0xE10(%r31)
        state   8
        mr      %r3, %r30
        bl      it_80273454
        mr      %r3, %r30
        bl      it_802756D0
        b       9f
2:      lwz     %r3, 0x44(%r29)
        cmpw    %r0, %r3
        bge     3f
        lfs     %f0, 0x24(%r29)
        stfs    %f0, 0x5D0(%r31)
        state   5
        flee
        b       9f
3:      lwz     %r3, 0xDF4(%r31)
        cmplwi  %r3, 0
        beq     4f
        bl      grBramwick2_801FD4CC
4:      lbz     %r0, 0xDCC(%r31)
        ori     %r0, %r0, 0x10
        stb     %r0, 0xDCC(%r31)
        bl      TUL_Randf
        lwz     %r3, -0x4960(%r13)
        lfs     %f0, 8(%r3)
        fcmpo   %cr0, %f1, %f0
        bge     6f
        knock_out 0x54
        mr      %r3, %r30
        addi    %r4, %r31, 0x40
        bl      it_8027BA54
        state   9
        b       9f
6:      knock_out 0x48
        mr      %r3, %r30
        li      %r4, 0
        bl      it_8027B964
        li      %r0, 0
        stw     %r0, 0xDEC(%r31)
        state   10
9:      li      %r3, 0
        leave   136, 1

        at      0x802EE1E0, it_802EE1E0
        enter8
        bl      it_8026B894
        leave8
