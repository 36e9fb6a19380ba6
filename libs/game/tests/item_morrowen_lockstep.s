# The Morrowen's functions written from their steps at their guest
# addresses, for the lockstep tests of their ports: the set-up and the stage
# creation, the damage reaction and the item events, the seizing and the
# release of a fighter, the sensing and collision-box functions, and the
# entries and callbacks of every state.
        .set    BASE, 0x802E8BCC

        .include "item_kind_guest.inc"
        .include "item_projectile_guest.inc"

        # The test's further singles, beside the shared ones at r2+0x7000.
        .set    TWO_S, 0x7100
        .set    P1, 0x7104
        .set    P2, 0x7108
        .set    P3, 0x710C
        .set    P4, 0x7110
        .set    P9, 0x7114
        .set    M12, 0x7118
        # The unit's constant pool, r2-relative.
        .set    POOL_AHEAD, -0x218C     # 0x804DD854
        .set    POOL_KNOCK, -0x2188     # 0x804DD858
        .set    POOL_CONV, -0x2180      # 0x804DD860, f64
        .set    K0, -0x2174             # 0x804DD86C
        .set    K3, -0x2154             # 0x804DD88C
        .set    K1, -0x2148             # 0x804DD898
        .set    K2, -0x2144             # 0x804DD89C
        .set    TUNING, -0x4960         # 0x804D6D40, r13-relative

        # Frames that save r31 down to r\first (r28 unless given) at their
        # top.
        .macro  open size, first=28
        stwu    %r1, -\size(%r1)
        mflr    %r0
        stw     %r0, \size+4(%r1)
        stmw    %r\first, \size-4*(32-\first)(%r1)
        .endm
        .macro  close size, first=28
        lwz     %r0, \size+4(%r1)
        mtlr    %r0
        lmw     %r\first, \size-4*(32-\first)(%r1)
        addi    %r1, %r1, \size
        blr
        .endm
        .macro  item_of
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        .endm
        .macro  attr_of
        lwz     %r29, 0xC4(%r30)
        lwz     %r29, 4(%r29)
        .endm
        .macro  state n, bits
        mr      %r3, %r31
        li      %r4, \n
        li      %r5, \bits
        bl      Item_80268E5C
        .endm
        .macro  zero_velocity
        ls      %f0, ZERO
        stfs    %f0, 0x48(%r30)
        stfs    %f0, 0x44(%r30)
        stfs    %f0, 0x40(%r30)
        .endm
        # mpCollSetFacingDir(item+0x378, -1 when the facing is -1.0, else 1).
        .macro  facing_dir
        lfs     %f1, 0x2C(%r30)
        ls      %f0, MINUS_ONE
        li      %r4, 1
        fcmpu   %cr0, %f1, %f0
        bne     .Lm1_\@
        li      %r4, -1
.Lm1_\@:      addi    %r3, %r30, 0x378
        bl      mpCollSetFacingDir
        .endm
        .macro  enter_fall
        li      %r0, 0
        stw     %r0, 0xE1C(%r30)
        lwz     %r3, 0xC4(%r30)
        lwz     %r3, 4(%r3)
        lfs     %f1, 0x40(%r30)
        lfs     %f0, 0x0C(%r3)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r30)
        state   10, 2
        .endm
        .macro  enter_stand
        mr      %r3, %r31
        bl      it_8027CAD8
        lbz     %r0, 0xDCB(%r30)
        ori     %r0, %r0, 0x20
        stb     %r0, 0xDCB(%r30)
        state   1, 2
        .endm
        .macro  enter_look
        zero_velocity
        li      %r0, 140
        stw     %r0, 0xE1C(%r30)
        state   3, 2
        .endm
        # Needs the attribute block in r29.
        .macro  enter_walk
        lwz     %r4, 0(%r29)
        lfs     %f1, 0x2C(%r30)
        lfs     %f0, 4(%r4)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r30)
        ls      %f0, ZERO
        stfs    %f0, 0x48(%r30)
        stfs    %f0, 0x44(%r30)
        mr      %r3, %r31
        lfs     %f1, 0x2C(%r30)
        bl      it_8027C56C
        mr      %r3, %r31
        bl      it_802756E0
        li      %r0, 0
        stw     %r0, 0xE18(%r30)
        lwz     %r0, 0xE1C(%r30)
        cmpwi   %r0, 0
        bne     .Lm1_\@
        lha     %r0, 0x18(%r29)
        stw     %r0, 0xE1C(%r30)
.Lm1_\@:      mr      %r3, %r31
        li      %r4, 0
        li      %r5, 0
        bl      it_802EA478
        state   2, 2
        .endm
        # The translation z of joint \j: the f32 at r30+\off, or 0.0.
        .macro  set_tz j, off
        cmpwi   \j, 0
        bne     .Lm1_\@
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x56D8
        li      %r4, 962
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x56E0
        bl      __assert
.Lm1_\@:      .ifb    \off
        ls      %f0, ZERO
        .else
        lfs     %f0, \off(%r30)
        .endif
        stfs    %f0, 0x40(\j)
        cmpwi   \j, 0
        beq     .Lm2_\@
        lwz     %r0, 0x14(\j)
        andis.  %r0, %r0, 0x0200
        bne     .Lm2_\@
        lwz     %r0, 0x14(\j)
        andis.  %r0, %r0, 0x0080
        bne     .Lm3_\@
        lwz     %r0, 0x14(\j)
        andi.   %r0, %r0, 0x40
        bne     .Lm2_\@
.Lm3_\@:      mr      %r3, \j
        bl      TUL_JObjSetMtxDirtySub
.Lm2_\@:
        .endm
        .macro  ground_then_zero step
        open    24
        mr      %r31, %r3
        addr4   it_802E9308
        bl      \step
        mr      %r3, %r31
        bl      it_8027C794
        close   24
        .endm
        .macro  addr4 sym
        lis     %r4, \sym@ha
        addi    %r4, %r4, \sym@l
        .endm
        .macro  zero
        li      %r3, 0
        blr
        .endm
        .macro  restart n, bits
        open    24
        mr      %r31, %r3
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     .Lm1_\@
        state   \n, \bits
.Lm1_\@:      li      %r3, 0
        close   24
        .endm
        .macro  gravity_capped
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0xCC(%r4)
        lfs     %f1, 0x10(%r4)
        lfs     %f2, 0x14(%r4)
        bl      it_80272860
        leave   8
        .endm
        .macro  gravity
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xCC(%r4)
        lfs     %f1, 0x44(%r4)
        lfs     %f0, 0x10(%r5)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x44(%r4)
        blr
        .endm
        .macro  box_row mode, variant
        mr      %r3, %r31
        li      %r4, \mode
        li      %r5, \variant
        bl      it_802EA478
        .endm
        # Steps 1 to 3 of the hit-bounce entry.
        .macro  launch
        mr      %r3, %r31
        addi    %r4, %r30, 0x40
        bl      it_8027B798
        cmpwi   %r3, 0
        beq     .Lm1_\@
        lfs     %f1, 0x44(%r30)
        ls      %f0, P2
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     .Lm2_\@
        stfs    %f0, 0x44(%r30)
.Lm2_\@:      mr      %r3, %r30
        bl      it_802762BC
        b       .Lm3_\@
.Lm1_\@:      mr      %r3, %r30
        bl      it_802762B0
.Lm3_\@:
        .endm
        # Steps 4 to 7 of the hit-bounce entry.
        .macro  bounce_tail
        lfs     %f0, 0x30(%r30)
        stfs    %f0, 0x2C(%r30)
        facing_dir
        lwz     %r0, 4(%r29)
        stw     %r0, 0xE1C(%r30)
        lha     %r0, 0x1C(%r29)
        stw     %r0, 0xE20(%r30)
        .endm
        .macro  floor_turn
        addi    %r3, %r30, 0x40
        addi    %r4, %r30, 0x4CC
        lfs     %f1, 0x2C(%r30)
        bl      it_8027C8D0
        .endm

        .text
        at      0x802E8BCC
        .globl  it_802E8BCC
it_802E8BCC:
        open    32
        item_of
        attr_of
        mr      %r3, %r31
        bl      it_8027B730
        addi    %r3, %r30, 0x4C
        bl      it_8026B684
        stfs    %f1, 0x2C(%r30)
        mr      %r3, %r31
        lfs     %f1, 0x2C(%r30)
        bl      it_8027C56C
        facing_dir
        li      %r0, 0
        stw     %r0, 0xD5C(%r30)
        lbz     %r0, 0xDCA(%r30)
        rlwinm  %r0, %r0, 0, 30, 28
        stb     %r0, 0xDCA(%r30)
        mr      %r3, %r31
        bl      it_8027542C
        mr      %r3, %r31
        bl      it_80275270
        lbz     %r0, 0xDCB(%r30)
        ori     %r0, %r0, 0x40
        stb     %r0, 0xDCB(%r30)
        li      %r0, 0
        stw     %r0, 0xE1C(%r30)
        stw     %r0, 0xE24(%r30)
        lha     %r0, 0x1C(%r29)
        stw     %r0, 0xE20(%r30)
        mr      %r3, %r31
        li      %r4, 0
        addi    %r5, %r30, 0xE30
        bl      it_80271590
        lwz     %r3, 0xC1C(%r30)
        lwz     %r4, 0xC20(%r30)
        lwz     %r5, 0xC24(%r30)
        lwz     %r6, 0xC28(%r30)
        stw     %r3, 0xE50(%r30)
        stw     %r4, 0xE54(%r30)
        stw     %r5, 0xE58(%r30)
        stw     %r6, 0xE5C(%r30)
        li      %r0, 0
        stw     %r0, 0xE0C(%r30)
        mr      %r3, %r31
        bl      it_802E9308
        close   32

        at      0x802E8CD8
        .globl  it_802E8CD8
it_802E8CD8:
        stwu    %r1, -72(%r1)
        mflr    %r0
        stw     %r0, 76(%r1)
        stmw    %r28, 56(%r1)
        item_of
        attr_of
        lwz     %r3, 0xE0C(%r30)
        cmpwi   %r3, 0
        beq     1f
        mr      %r28, %r3
        mr      %r3, %r31
        bl      it_802EAC8C
        mr      %r3, %r28
        bl      ftCo_800C7800
1:      li      %r0, 0
        stw     %r0, 0xE1C(%r30)
        lha     %r0, 0x1C(%r29)
        stw     %r0, 0xE20(%r30)
        lfs     %f0, 0x2C(%r30)
        stfs    %f0, 0x30(%r30)
        lwz     %r0, 0x24(%r30)
        cmpwi   %r0, 7
        beq     99f
        cmpwi   %r0, 12
        beq     99f
        lwz     %r28, 0(%r29)
        mr      %r3, %r31
        bl      it_8027CBFC
        lwz     %r0, 0xC9C(%r30)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 52(%r1)
        lis     %r0, 0x4330
        stw     %r0, 48(%r1)
        lfd     %f2, POOL_CONV(%r2)
        lfd     %f0, 48(%r1)
        fsubs   %f0, %f0, %f2
        fadds   %f0, %f0, %f1
        fctiwz  %f0, %f0
        stfd    %f0, 40(%r1)
        lwz     %r0, 44(%r1)
        stw     %r0, 0xC9C(%r30)
        lwz     %r3, 0(%r28)
        cmpw    %r0, %r3
        bgt     2f
        lwz     %r0, 0x24(%r30)
        cmpwi   %r0, 14
        bne     3f
2:      mr      %r3, %r30
        bl      it_8027C9D8
        mr      %r3, %r31
        bl      it_802756D0
        mr      %r3, %r31
        bl      it_8027CE44
        li      %r3, 2
        addi    %r4, %r30, 0x4C
        bl      Camera_RequestQuake
        bl      TUL_Randf
        lwz     %r3, TUNING(%r13)
        lfs     %f0, 8(%r3)
        fcmpo   %cr0, %f1, %f0
        bge     4f
        mr      %r3, %r31
        bl      it_802EA334
        b       99f
4:      mr      %r3, %r31
        bl      it_802EA2A0
        b       99f
3:      cmpwi   %r0, 8
        bne     5f
        mr      %r3, %r31
        bl      it_802E9494
        b       99f
5:      lwz     %r0, 0(%r28)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 52(%r1)
        lis     %r3, 0x4330
        stw     %r3, 48(%r1)
        lwz     %r0, 0xC9C(%r30)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 44(%r1)
        stw     %r3, 40(%r1)
        lfd     %f2, POOL_CONV(%r2)
        lfd     %f0, 48(%r1)
        fsubs   %f1, %f0, %f2
        lfd     %f0, 40(%r1)
        fsubs   %f3, %f0, %f2
        lfs     %f0, 8(%r29)
        fmuls   %f0, %f1, %f0
        fcmpo   %cr0, %f3, %f0
        ble     9f
        mr      %r3, %r31
        lfs     %f1, POOL_AHEAD(%r2)
        bl      it_802EA804
        cmpwi   %r3, 0
        beq     6f
        mr      %r3, %r31
        bl      it_802E9738
        b       99f
6:      lwz     %r0, 0xE24(%r30)
        cmpwi   %r0, 2
        blt     7f
        li      %r3, 2
        bl      TUL_Randi
        cmpwi   %r3, 0
        beq     8f
7:      lfs     %f0, 0x40(%r30)
        lfs     %f1, POOL_KNOCK(%r2)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r30)
        lwz     %r3, 0xE24(%r30)
        addi    %r3, %r3, 1
        stw     %r3, 0xE24(%r30)
        mr      %r3, %r31
        bl      it_802E93C8
        b       99f
8:      bl      TUL_Randf
        lwz     %r3, TUNING(%r13)
        lfs     %f0, 8(%r3)
        fcmpo   %cr0, %f1, %f0
        bge     10f
        mr      %r3, %r31
        bl      it_802EA334
        b       99f
10:     mr      %r3, %r31
        bl      it_802EA2A0
        b       99f
9:      mr      %r3, %r31
        bl      it_802E93C8
99:     li      %r3, 0
        lmw     %r28, 56(%r1)
        lwz     %r0, 76(%r1)
        mtlr    %r0
        addi    %r1, %r1, 72
        blr

        at      0x802E8F24
        .globl  it_802E8F24
it_802E8F24:
        open    24
        item_of
        enter_stand
        close   24

        at      0x802E8F7C
        .globl  itMorrowen_UnkMotion1_Anim
itMorrowen_UnkMotion1_Anim:
        zero

        at      0x802E8F84
        .globl  itMorrowen_UnkMotion1_Phys
itMorrowen_UnkMotion1_Phys:
        open    24
        item_of
        lwz     %r0, 0xE1C(%r30)
        cmpwi   %r0, 0
        beq     1f
        mr      %r3, %r31
        li      %r4, 0
        lfs     %f1, 0x2C(%r30)
        ls      %f2, TWO_S
        bl      it_8027C0F0
        lwz     %r3, 0xE1C(%r30)
        subi    %r3, %r3, 1
        stw     %r3, 0xE1C(%r30)
        b       2f
1:      mr      %r3, %r31
        lfs     %f1, 0x2C(%r30)
        bl      it_8027C56C
        mr      %r3, %r31
        bl      it_802E9038
2:      close   24

        at      0x802E8FFC
        .globl  itMorrowen_UnkMotion1_Coll
itMorrowen_UnkMotion1_Coll:
        ground_then_zero it_8026D62C

        at      0x802E9038
        .globl  it_802E9038
it_802E9038:
        open    32
        item_of
        attr_of
        enter_walk
        close   32

        at      0x802E90E8
        .globl  itMorrowen_UnkMotion2_Anim
itMorrowen_UnkMotion2_Anim:
        open    32
        item_of
        attr_of
        mr      %r3, %r31
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     9f
        enter_walk
9:      li      %r3, 0
        close   32

        at      0x802E91AC
        .globl  itMorrowen_UnkMotion2_Phys
itMorrowen_UnkMotion2_Phys:
        open    32
        item_of
        attr_of
        mr      %r3, %r31
        bl      it_802EA674
        mr      %r28, %r3
        lwz     %r3, 0xE1C(%r30)
        cmpwi   %r3, 0
        beq     1f
        subi    %r3, %r3, 1
        stw     %r3, 0xE1C(%r30)
        cmpwi   %r28, 0
        bne     2f
        mr      %r3, %r31
        bl      it_802EA6F4
        cmpwi   %r3, 0
        beq     2f
        mr      %r3, %r31
        bl      it_802E9D50
        b       2f
1:      cmpwi   %r28, 0
        beq     3f
        mr      %r3, %r31
        bl      it_802E9BA0
        b       2f
3:      lha     %r0, 0x18(%r29)
        stw     %r0, 0xE1C(%r30)
2:      lwz     %r3, 0xE18(%r30)
        addi    %r3, %r3, 1
        stw     %r3, 0xE18(%r30)
        lfs     %f1, 0x2C(%r30)
        ls      %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        ble     4f
        lfs     %f2, 0x70(%r30)
        fcmpo   %cr0, %f2, %f0
        bge     6f
        b       5f
4:      fcmpo   %cr0, %f1, %f0
        bge     6f
        lfs     %f2, 0x70(%r30)
        fcmpo   %cr0, %f2, %f0
        ble     6f
5:      mr      %r3, %r31
        bl      it_802E9BA0
6:      floor_turn
        close   32

        at      0x802E92A0
        .globl  itMorrowen_UnkMotion2_Coll
itMorrowen_UnkMotion2_Coll:
        open    32
        mr      %r31, %r3
        addr4   it_802E9BA0
        bl      it_8026D8A4
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r31
        bl      it_80276308
        cmpwi   %r3, 0
        beq     2f
        mr      %r3, %r31
        bl      it_802E9BA0
        b       2f
1:      mr      %r3, %r31
        bl      it_802E9308
2:      mr      %r3, %r31
        bl      it_8027C794
        close   32

        at      0x802E9308
        .globl  it_802E9308
it_802E9308:
        enter   8
        lwz     %r5, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0xE1C(%r5)
        lwz     %r4, 0xC4(%r5)
        lwz     %r4, 4(%r4)
        lfs     %f1, 0x40(%r5)
        lfs     %f0, 0x0C(%r4)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r5)
        li      %r4, 10
        li      %r5, 2
        bl      Item_80268E5C
        leave   8

        at      0x802E9354
        .globl  itMorrowen_UnkMotion10_Anim
itMorrowen_UnkMotion10_Anim:
        zero

        at      0x802E935C
        .globl  itMorrowen_UnkMotion10_Phys
itMorrowen_UnkMotion10_Phys:
        gravity_capped

        at      0x802E938C
        .globl  itMorrowen_UnkMotion10_Coll
itMorrowen_UnkMotion10_Coll:
        open    32
        mr      %r31, %r3
        addr4   it_802E8F24
        bl      it_8026E414
        mr      %r3, %r31
        bl      it_8027C794
        close   32

        at      0x802E93C8
        .globl  it_802E93C8
it_802E93C8:
        open    32
        item_of
        attr_of
        launch
        bounce_tail
        state   11, 1
        close   32

        at      0x802E9494
        .globl  it_802E9494
it_802E9494:
        open    32
        item_of
        attr_of
        launch
        ls      %f0, ZERO
        stfs    %f0, 0x40(%r30)
        lfs     %f0, 0x44(%r30)
        ls      %f1, P3
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x44(%r30)
        lwz     %r3, 0xCC(%r30)
        lfs     %f1, 0x10(%r3)
        lfs     %f0, 0x44(%r30)
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        bne     1f
        ls      %f0, P1
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x44(%r30)
1:      li      %r0, 1
        stw     %r0, 0xE18(%r30)
        bounce_tail
        state   12, 1
        close   32

        at      0x802E959C
        .globl  itMorrowen_UnkMotion11_Anim
itMorrowen_UnkMotion11_Anim:
        open    40
        item_of
        lwz     %r3, 0xE1C(%r30)
        cmpwi   %r3, 0
        beq     1f
        ble     9f
        subi    %r3, %r3, 1
        stw     %r3, 0xE1C(%r30)
        b       9f
1:      lwz     %r0, 0xC0(%r30)
        cmpwi   %r0, 0
        bne     9f
        enter_stand
9:      li      %r3, 0
        close   40

        at      0x802E9624
        .globl  itMorrowen_UnkMotion12_Anim
itMorrowen_UnkMotion12_Anim:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xE1C(%r4)
        cmpwi   %r5, 0
        beq     1f
        ble     9f
        subi    %r5, %r5, 1
        stw     %r5, 0xE1C(%r4)
        b       9f
1:      lwz     %r0, 0xC0(%r4)
        cmpwi   %r0, 0
        bne     9f
        bl      it_802E98E0
9:      li      %r3, 0
        leave   8

        at      0x802E9674
        .globl  itMorrowen_UnkMotion12_Phys
itMorrowen_UnkMotion12_Phys:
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

        at      0x802E969C
        .globl  itMorrowen_UnkMotion12_Coll
itMorrowen_UnkMotion12_Coll:
        open    32
        item_of
        lwz     %r0, 0xC0(%r30)
        cmpwi   %r0, 1
        bne     1f
        mr      %r3, %r31
        bl      it_8026DB40
        mr      %r29, %r3
        rlwinm  %r0, %r29, 0, 28, 29
        cmpwi   %r0, 0
        beq     2f
        mr      %r3, %r31
        bl      it_8027781C
2:      rlwinm  %r0, %r29, 0, 31, 31
        cmpwi   %r0, 0
        beq     9f
        mr      %r3, %r30
        bl      it_802762B0
        zero_velocity
        b       9f
1:      mr      %r3, %r31
        bl      it_8026D82C
9:      mr      %r3, %r31
        bl      it_8027C794
        close   32

        at      0x802E9738
        .globl  it_802E9738
it_802E9738:
        enter   8
        lwz     %r4, 0x2C(%r3)
        ls      %f0, ZERO
        stfs    %f0, 0x48(%r4)
        stfs    %f0, 0x44(%r4)
        stfs    %f0, 0x40(%r4)
        li      %r0, 0
        stw     %r0, 0xE18(%r4)
        stw     %r0, 0xE24(%r4)
        li      %r4, 7
        li      %r5, 2
        bl      Item_80268E5C
        leave   8

        at      0x802E9780
        .globl  itMorrowen_UnkMotion7_Anim
itMorrowen_UnkMotion7_Anim:
        open    24
        item_of
        lwz     %r0, 0xE18(%r30)
        cmpwi   %r0, 26
        bgt     1f
        box_row 1, 0
        b       9f
1:      cmpwi   %r0, 41
        bgt     2f
        box_row 1, 1
        b       9f
2:      cmpwi   %r0, 65
        bgt     3f
        box_row 1, 2
        b       9f
3:      cmpwi   %r0, 80
        bgt     4f
        box_row 1, 3
        b       9f
4:      box_row 2, 0
        mr      %r3, %r31
        bl      it_802E98E0
9:      lwz     %r3, 0xE18(%r30)
        addi    %r3, %r3, 1
        stw     %r3, 0xE18(%r30)
        li      %r3, 0
        close   24

        at      0x802E9850
        .globl  itMorrowen_UnkMotion7_Phys
itMorrowen_UnkMotion7_Phys:
        open    24
        item_of
        floor_turn
        mr      %r3, %r31
        lfs     %f1, 0x2C(%r30)
        ls      %f2, FIVE
        bl      it_8027C0A8
        close   24

        at      0x802E98A4
        .globl  itMorrowen_UnkMotion7_Coll
itMorrowen_UnkMotion7_Coll:
        ground_then_zero it_8026D6F4

        at      0x802E98E0
        .globl  it_802E98E0
it_802E98E0:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xC4(%r4)
        lwz     %r5, 4(%r5)
        ls      %f0, ZERO
        stfs    %f0, 0x48(%r4)
        stfs    %f0, 0x44(%r4)
        stfs    %f0, 0x40(%r4)
        lbz     %r0, 0xDCB(%r4)
        rlwinm  %r0, %r0, 0, 27, 25
        stb     %r0, 0xDCB(%r4)
        lwz     %r6, 0xC9C(%r4)
        lha     %r0, 0x1A(%r5)
        mullw   %r0, %r6, %r0
        stw     %r0, 0xE1C(%r4)
        li      %r0, 0
        stw     %r0, 0xE18(%r4)
        li      %r4, 8
        li      %r5, 2
        bl      Item_80268E5C
        leave   8

        at      0x802E9948
        .globl  itMorrowen_UnkMotion8_Anim
itMorrowen_UnkMotion8_Anim:
        zero

        at      0x802E9950
        .globl  itMorrowen_UnkMotion8_Phys
itMorrowen_UnkMotion8_Phys:
        open    24
        item_of
        lwz     %r3, 0xE1C(%r30)
        cmpwi   %r3, 0
        beq     1f
        subi    %r3, %r3, 1
        stw     %r3, 0xE1C(%r30)
        b       2f
1:      mr      %r3, %r31
        bl      it_802E9A00
2:      floor_turn
        mr      %r3, %r31
        lfs     %f1, 0x2C(%r30)
        ls      %f2, FIVE
        bl      it_8027C0A8
        close   24

        at      0x802E99C4
        .globl  itMorrowen_UnkMotion8_Coll
itMorrowen_UnkMotion8_Coll:
        ground_then_zero it_8026D6F4

        at      0x802E9A00
        .globl  it_802E9A00
it_802E9A00:
        enter   8
        lwz     %r4, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0xE1C(%r4)
        stw     %r0, 0xE18(%r4)
        li      %r4, 9
        li      %r5, 2
        bl      Item_80268E5C
        leave   8

        at      0x802E9A38
        .globl  itMorrowen_UnkMotion9_Anim
itMorrowen_UnkMotion9_Anim:
        open    32
        item_of
        lwz     %r0, 0xE18(%r30)
        cmpwi   %r0, 45
        bgt     1f
        box_row 2, 0
        b       8f
1:      cmpwi   %r0, 86
        bgt     2f
        box_row 3, 1
        b       8f
2:      cmpwi   %r0, 129
        bgt     3f
        box_row 3, 2
        b       8f
3:      cmpwi   %r0, 169
        bgt     4f
        box_row 3, 3
        b       8f
4:      cmpwi   %r0, 260
        bgt     5f
        box_row 3, 4
        b       8f
5:      box_row 0, 0
8:      lwz     %r3, 0xE18(%r30)
        addi    %r3, %r3, 1
        stw     %r3, 0xE18(%r30)
        mr      %r3, %r31
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     9f
        li      %r0, 10
        stw     %r0, 0xE1C(%r30)
        enter_stand
9:      li      %r3, 0
        close   32

        at      0x802E9B60
        .globl  itMorrowen_UnkMotion9_Phys
itMorrowen_UnkMotion9_Phys:
        blr

        at      0x802E9B64
        .globl  itMorrowen_UnkMotion9_Coll
itMorrowen_UnkMotion9_Coll:
        ground_then_zero it_8026D6F4

        at      0x802E9BA0
        .globl  it_802E9BA0
it_802E9BA0:
        enter   8
        lwz     %r4, 0x2C(%r3)
        ls      %f0, ZERO
        stfs    %f0, 0x48(%r4)
        stfs    %f0, 0x44(%r4)
        stfs    %f0, 0x40(%r4)
        li      %r0, 140
        stw     %r0, 0xE1C(%r4)
        li      %r4, 3
        li      %r5, 2
        bl      Item_80268E5C
        leave   8

        at      0x802E9BE4
        .globl  itMorrowen_UnkMotion3_Anim
itMorrowen_UnkMotion3_Anim:
        open    48
        item_of
        attr_of
        lwz     %r0, 0xE1C(%r30)
        cmpwi   %r0, 0
        bne     1f
        lfs     %f0, 0x2C(%r30)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r30)
        facing_dir
1:      lwz     %r3, 0xE1C(%r30)
        subi    %r3, %r3, 1
        stw     %r3, 0xE1C(%r30)
        mr      %r3, %r31
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     9f
        lha     %r0, 0x18(%r29)
        mulli   %r0, %r0, 3
        stw     %r0, 0xE1C(%r30)
        enter_walk
9:      li      %r3, 0
        close   48

        at      0x802E9D10
        .globl  itMorrowen_UnkMotion3_Phys
itMorrowen_UnkMotion3_Phys:
        blr

        at      0x802E9D14
        .globl  itMorrowen_UnkMotion3_Coll
itMorrowen_UnkMotion3_Coll:
        ground_then_zero it_8026D62C

        at      0x802E9D50
        .globl  it_802E9D50
it_802E9D50:
        enter   8
        lwz     %r4, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0xE1C(%r4)
        ls      %f0, ZERO
        stfs    %f0, 0x48(%r4)
        stfs    %f0, 0x44(%r4)
        stfs    %f0, 0x40(%r4)
        li      %r4, 4
        li      %r5, 2
        bl      Item_80268E5C
        leave   8

        at      0x802E9D94
        .globl  itMorrowen_UnkMotion4_Anim
itMorrowen_UnkMotion4_Anim:
        zero

        at      0x802E9D9C
        .globl  itMorrowen_UnkMotion4_Phys
itMorrowen_UnkMotion4_Phys:
        lwz     %r5, 0x2C(%r3)
        lwz     %r4, 0xC4(%r5)
        lwz     %r4, 4(%r4)
        lwz     %r0, 0xE1C(%r5)
        cmpwi   %r0, 37
        blt     1f
        lfs     %f1, 0x14(%r4)
        lfs     %f0, 0x2C(%r5)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r5)
1:      lwz     %r0, 0xE1C(%r5)
        cmpwi   %r0, 113
        ble     2f
        ls      %f0, ZERO
        stfs    %f0, 0x40(%r5)
2:      lwz     %r3, 0xE1C(%r5)
        addi    %r3, %r3, 1
        stw     %r3, 0xE1C(%r5)
        blr

        at      0x802E9DE8
        .globl  itMorrowen_UnkMotion4_Coll
itMorrowen_UnkMotion4_Coll:
        open    40
        item_of
        attr_of
        mr      %r3, %r31
        addr4   it_802E9308
        bl      it_8026D62C
        mr      %r3, %r31
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r31
        bl      it_80276308
        cmpwi   %r3, 0
        beq     1f
        enter_look
        b       9f
1:      li      %r0, 1
        stw     %r0, 0xE1C(%r30)
        enter_walk
9:      floor_turn
        mr      %r3, %r31
        bl      it_8027C794
        close   40

        at      0x802E9F28
        .globl  itMorrowen_UnkMotion5_Anim
itMorrowen_UnkMotion5_Anim:
        open    32
        item_of
        mr      %r3, %r31
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     9f
        state   5, 0x12
        mr      %r3, %r31
        li      %r4, 1
        bl      it_80272CC0
        mr      %r29, %r3
        set_tz  %r29, 0xE10
9:      li      %r3, 0
        close   32

        at      0x802EA004
        .globl  itMorrowen_UnkMotion5_Phys
itMorrowen_UnkMotion5_Phys:
        blr

        at      0x802EA008
        .globl  itMorrowen_UnkMotion5_Coll
itMorrowen_UnkMotion5_Coll:
        zero

        at      0x802EA010
        .globl  itMorrowen_UnkMotion6_Anim
itMorrowen_UnkMotion6_Anim:
        open    40
        item_of
        attr_of
        mr      %r3, %r31
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     9f
        lha     %r0, 0x1C(%r29)
        stw     %r0, 0xE20(%r30)
        li      %r0, 0
        stw     %r0, 0xE1C(%r30)
        enter_stand
9:      li      %r3, 0
        close   40

        at      0x802EA0A0
        .globl  itMorrowen_UnkMotion6_Phys
itMorrowen_UnkMotion6_Phys:
        blr

        at      0x802EA0A4
        .globl  itMorrowen_UnkMotion6_Coll
itMorrowen_UnkMotion6_Coll:
        ground_then_zero it_8026D62C

        at      0x802EA0E0
        .globl  itMorrowen_Logic1_PickedUp
itMorrowen_Logic1_PickedUp:
        enter   8
        li      %r4, 13
        li      %r5, 2
        bl      Item_80268E5C
        leave   8

        at      0x802EA108
        .globl  itMorrowen_UnkMotion13_Anim
itMorrowen_UnkMotion13_Anim:
        restart 13, 2

        at      0x802EA150
        .globl  itMorrowen_UnkMotion13_Phys
itMorrowen_UnkMotion13_Phys:
        blr

        at      0x802EA154
        .globl  itMorrowen_Logic1_Dropped
itMorrowen_Logic1_Dropped:
        open    24
        item_of
        bl      it_8027CBA4
        enter_fall
        close   24

        at      0x802EA1B4
        .globl  itMorrowen_Logic1_Thrown
itMorrowen_Logic1_Thrown:
        open    24
        item_of
        mr      %r3, %r31
        bl      it_8027CB3C
        li      %r0, 0
        stw     %r0, 0xE1C(%r30)
        state   14, 2
        close   24

        at      0x802EA204
        .globl  itMorrowen_UnkMotion14_Anim
itMorrowen_UnkMotion14_Anim:
        restart 14, 0x12

        at      0x802EA24C
        .globl  itMorrowen_UnkMotion14_Phys
itMorrowen_UnkMotion14_Phys:
        gravity_capped

        at      0x802EA27C
        .globl  itMorrowen_UnkMotion14_Coll
itMorrowen_UnkMotion14_Coll:
        enter   8
        li      %r4, 0
        bl      it_8027C824
        leave   8

        at      0x802EA2A0
        .globl  it_802EA2A0
it_802EA2A0:
        open    24
        item_of
        mr      %r3, %r30
        bl      it_802762BC
        mr      %r3, %r31
        li      %r4, 0
        bl      it_8027B964
        lfs     %f0, 0x30(%r30)
        stfs    %f0, 0x2C(%r30)
        li      %r0, 0
        stw     %r0, 0xDEC(%r30)
        state   15, 3
        close   24

        at      0x802EA308
        .globl  itMorrowen_UnkMotion15_Anim
itMorrowen_UnkMotion15_Anim:
        zero

        at      0x802EA310
        .globl  itMorrowen_UnkMotion15_Phys
itMorrowen_UnkMotion15_Phys:
        blr

        at      0x802EA314
        .globl  itMorrowen_UnkMotion15_Coll
itMorrowen_UnkMotion15_Coll:
        forward it_8027C79C

        at      0x802EA334
        .globl  it_802EA334
it_802EA334:
        open    24
        item_of
        mr      %r3, %r30
        bl      it_802762BC
        mr      %r3, %r31
        addi    %r4, %r30, 0x40
        bl      it_8027BA54
        mr      %r3, %r30
        bl      it_802762BC
        state   16, 3
        close   24

        at      0x802EA394
        .globl  itMorrowen_UnkMotion16_Anim
itMorrowen_UnkMotion16_Anim:
        zero

        at      0x802EA39C
        .globl  itMorrowen_UnkMotion16_Phys
itMorrowen_UnkMotion16_Phys:
        gravity

        at      0x802EA3B8
        .globl  itMorrowen_UnkMotion16_Coll
itMorrowen_UnkMotion16_Coll:
        forward it_8027C794

        at      0x802EA3D8
        .globl  itMorrowen_UnkMotion17_Anim
itMorrowen_UnkMotion17_Anim:
        zero

        at      0x802EA3E0
        .globl  itMorrowen_UnkMotion17_Phys
itMorrowen_UnkMotion17_Phys:
        gravity

        at      0x802EA3FC
        .globl  itMorrowen_UnkMotion17_Coll
itMorrowen_UnkMotion17_Coll:
        forward it_8026DFB0

        at      0x802EA41C
        .globl  itMorrowen_Logic1_Destroyed
itMorrowen_Logic1_Destroyed:
        open    24
        item_of
        lwz     %r29, 0xE0C(%r30)
        cmpwi   %r29, 0
        beq     1f
        mr      %r3, %r31
        bl      it_802EAC8C
        mr      %r3, %r29
        bl      ftCo_800C7800
1:      mr      %r3, %r31
        bl      it_2725_Logic9_Destroyed
        close   24

        at      0x802EA478
        .globl  it_802EA478
it_802EA478:
        open    48
        item_of
        mr      %r29, %r4
        mr      %r28, %r5
        addi    %r4, %r30, 0xC1C
        cmpwi   %r28, 0
        bne     1f
        addi    %r4, %r30, 0xE50
1:      lwz     %r5, 0(%r4)
        lwz     %r6, 4(%r4)
        lwz     %r7, 8(%r4)
        lwz     %r8, 12(%r4)
        stw     %r5, 16(%r1)
        stw     %r6, 20(%r1)
        stw     %r7, 24(%r1)
        stw     %r8, 28(%r1)
        cmpwi   %r29, 1
        bne     20f
        cmpwi   %r28, 1
        bne     11f
        lfs     %f0, 16(%r1)
        ls      %f1, P3
        fsubs   %f0, %f0, %f1
        stfs    %f0, 16(%r1)
        b       90f
11:     cmpwi   %r28, 2
        bne     12f
        lfs     %f0, 16(%r1)
        ls      %f1, P1
        fsubs   %f0, %f0, %f1
        stfs    %f0, 16(%r1)
        lfs     %f0, 24(%r1)
        fadds   %f0, %f0, %f1
        stfs    %f0, 24(%r1)
        b       90f
12:     cmpwi   %r28, 3
        bne     90f
        lfs     %f0, 16(%r1)
        ls      %f1, P4
        fsubs   %f0, %f0, %f1
        stfs    %f0, 16(%r1)
        lfs     %f0, 24(%r1)
        ls      %f1, HALF
        fadds   %f0, %f0, %f1
        stfs    %f0, 24(%r1)
        b       90f
20:     cmpwi   %r29, 2
        bne     30f
        ls      %f1, P9
        lfs     %f0, 16(%r1)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 24(%r1)
        ls      %f0, THREE
        stfs    %f0, 16(%r1)
        lfs     %f0, 28(%r1)
        ls      %f1, TWO_S
        fmuls   %f0, %f0, %f1
        stfs    %f0, 28(%r1)
        b       90f
30:     cmpwi   %r29, 3
        bne     90f
        cmpwi   %r28, 1
        bne     31f
        lfs     %f0, 16(%r1)
        ls      %f1, P1
        fadds   %f0, %f0, %f1
        stfs    %f0, 16(%r1)
        lfs     %f0, 24(%r1)
        ls      %f1, POINT_05
        fsubs   %f0, %f0, %f1
        stfs    %f0, 24(%r1)
        ls      %f0, ZERO
        stfs    %f0, 28(%r1)
        b       90f
31:     cmpwi   %r28, 2
        bne     32f
        lfs     %f0, 16(%r1)
        ls      %f1, P1
        fadds   %f0, %f0, %f1
        stfs    %f0, 16(%r1)
        b       90f
32:     cmpwi   %r28, 3
        bne     33f
        lfs     %f0, 16(%r1)
        ls      %f1, P2
        fadds   %f0, %f0, %f1
        stfs    %f0, 16(%r1)
        lfs     %f0, 24(%r1)
        ls      %f1, P1
        fsubs   %f0, %f0, %f1
        stfs    %f0, 24(%r1)
        b       90f
33:     cmpwi   %r28, 4
        bne     90f
        lfs     %f0, 0xE5C(%r30)
        stfs    %f0, 28(%r1)
        lfs     %f0, 24(%r1)
        ls      %f1, P1
        fsubs   %f0, %f0, %f1
        stfs    %f0, 24(%r1)
90:     mr      %r3, %r31
        addi    %r4, %r1, 16
        bl      it_80275D5C
        facing_dir
        close   48

        at      0x802EA674
        .globl  it_802EA674
it_802EA674:
        open    48
        item_of
        addi    %r3, %r30, 0x4C
        li      %r4, 0
        bl      ftLib_FindNearestOpponent
        cmpwi   %r3, 0
        bne     1f
        li      %r3, 0
        b       9f
1:      addi    %r4, %r1, 12
        bl      ftLib_GetPos
        lfs     %f1, 0x4C(%r30)
        lfs     %f0, 12(%r1)
        fcmpo   %cr0, %f1, %f0
        bge     2f
        ls      %f0, ONE
        b       3f
2:      ls      %f0, MINUS_ONE
3:      lfs     %f1, 0x2C(%r30)
        li      %r3, 1
        fcmpu   %cr0, %f0, %f1
        bne     9f
        li      %r3, 0
9:      close   48

        at      0x802EA6F4
        .globl  it_802EA6F4
it_802EA6F4:
        open    56
        item_of
        attr_of
        lwz     %r3, 0xE20(%r30)
        cmpwi   %r3, 0
        beq     1f
        subi    %r0, %r3, 1
        stw     %r0, 0xE20(%r30)
        li      %r3, 0
        b       9f
1:      lbz     %r3, 0x1E(%r29)
        extsb   %r3, %r3
        bl      TUL_Randi
        cmpwi   %r3, 0
        li      %r3, 0
        bne     9f
        addi    %r3, %r30, 0x4C
        li      %r4, 0
        bl      ftLib_FindNearestOpponent
        cmpwi   %r3, 0
        beq     9f
        mr      %r28, %r3
        bl      it_8027CA7C
        cmpwi   %r3, 0
        li      %r3, 0
        bne     9f
        mr      %r3, %r28
        addi    %r4, %r1, 16
        bl      ftLib_GetPos
        li      %r3, 0
        lfs     %f1, 16(%r1)
        lfs     %f0, 0x4C(%r30)
        fsubs   %f1, %f1, %f0
        fabs    %f1, %f1
        lfs     %f0, 0x10(%r29)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     9f
        lfs     %f1, 20(%r1)
        lfs     %f0, 0x50(%r30)
        fsubs   %f1, %f1, %f0
        fabs    %f1, %f1
        ls      %f0, FIVE
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     9f
        li      %r3, 1
9:      close   56

        at      0x802EA804
        .globl  it_802EA804
it_802EA804:
        stwu    %r1, -104(%r1)
        mflr    %r0
        stw     %r0, 108(%r1)
        stfd    %f31, 96(%r1)
        stmw    %r29, 84(%r1)
        item_of
        fmr     %f31, %f1
        lwz     %r3, 0x4C4(%r30)
        addi    %r4, %r30, 0x4C
        li      %r5, 0
        li      %r6, 0
        li      %r7, 0
        addi    %r8, %r1, 68
        lfs     %f1, K0(%r2)
        fmr     %f2, %f1
        bl      mpLib_80056C54
        lwz     %r3, 0x4C4(%r30)
        addi    %r4, %r30, 0x4C
        li      %r5, 0
        addi    %r6, %r1, 44
        li      %r7, 0
        addi    %r8, %r1, 56
        lfs     %f0, 0x2C(%r30)
        fmuls   %f1, %f0, %f31
        lfs     %f2, K0(%r2)
        bl      mpLib_80056C54
        mr.     %r29, %r3
        bne     1f
        mr      %r3, %r31
        lfs     %f0, 0x2C(%r30)
        fmuls   %f1, %f0, %f31
        lfs     %f2, K0(%r2)
        bl      it_802EA988
        b       9f
1:      lfs     %f1, 72(%r1)
        lfs     %f2, 68(%r1)
        bl      atan2f
        lfs     %f0, K1(%r2)
        fmuls   %f31, %f0, %f1
        lfs     %f1, 60(%r1)
        lfs     %f2, 56(%r1)
        bl      atan2f
        lfs     %f2, 0x4C(%r30)
        lfs     %f3, 68(%r1)
        fmuls   %f2, %f2, %f3
        fneg    %f2, %f2
        lfs     %f3, 0x50(%r30)
        lfs     %f4, 72(%r1)
        fnmsubs %f2, %f3, %f4, %f2
        lfs     %f3, 0x54(%r30)
        lfs     %f4, 76(%r1)
        fnmsubs %f2, %f3, %f4, %f2
        lfs     %f3, 44(%r1)
        lfs     %f4, 56(%r1)
        fmuls   %f3, %f3, %f4
        fneg    %f3, %f3
        lfs     %f4, 48(%r1)
        lfs     %f5, 60(%r1)
        fnmsubs %f3, %f4, %f5, %f3
        lfs     %f4, 52(%r1)
        lfs     %f5, 64(%r1)
        fnmsubs %f3, %f4, %f5, %f3
        lfs     %f0, K1(%r2)
        fmuls   %f0, %f0, %f1
        fsubs   %f0, %f0, %f31
        lfs     %f4, K0(%r2)
        fcmpo   %cr0, %f0, %f4
        bge     2f
        fneg    %f0, %f0
2:      lfs     %f4, K2(%r2)
        fcmpo   %cr0, %f0, %f4
        li      %r3, 0
        bgt     9f
        fsubs   %f0, %f2, %f3
        lfs     %f4, K0(%r2)
        fcmpo   %cr0, %f0, %f4
        bge     3f
        fneg    %f0, %f0
3:      lfs     %f4, K3(%r2)
        fcmpo   %cr0, %f0, %f4
        bgt     9f
        mr      %r3, %r29
9:      lmw     %r29, 84(%r1)
        lfd     %f31, 96(%r1)
        lwz     %r0, 108(%r1)
        mtlr    %r0
        addi    %r1, %r1, 104
        blr

        at      0x802EA988
        .globl  it_802EA988
it_802EA988:
        stwu    %r1, -440(%r1)
        lwz     %r4, 0x2C(%r3)
        addi    %r4, %r4, 0x378 - 4
        addi    %r5, %r1, 16 - 4
        li      %r0, 0x19C / 4
        mtctr   %r0
1:      lwzu    %r0, 4(%r4)
        stwu    %r0, 4(%r5)
        bdnz    1b
        lfs     %f0, 20(%r1)
        fadds   %f0, %f0, %f1
        stfs    %f0, 20(%r1)
        lfs     %f0, 24(%r1)
        fadds   %f0, %f0, %f2
        stfs    %f0, 24(%r1)
        lwz     %r0, 324(%r1)
        li      %r3, 4
        rlwinm  %r4, %r0, 0, 20, 25
        cmpwi   %r4, 0
        bne     9f
        li      %r3, 8
        rlwinm  %r4, %r0, 0, 26, 31
        cmpwi   %r4, 0
        bne     9f
        li      %r3, 0
9:      addi    %r1, %r1, 440
        blr

        at      0x802EA9FC
        .globl  it_802EA9FC
it_802EA9FC:
        open    56
        mr      %r29, %r4
        mr      %r4, %r3
        li      %r3, 44
        li      %r5, 0
        li      %r6, 0
        li      %r7, 1
        bl      it_8027B5B0
        mr.     %r31, %r3
        bne     1f
        li      %r3, 0
        b       9f
1:      lwz     %r30, 0x2C(%r31)
        xoris   %r0, %r29, 0x8000
        stw     %r0, 36(%r1)
        lis     %r0, 0x4330
        stw     %r0, 32(%r1)
        lfd     %f1, 32(%r1)
        lfd     %f0, POOL_CONV(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x2C(%r30)
        facing_dir
        state   0, 2
        lwz     %r3, 0x28(%r31)
        bl      TUL_JObjAnimAll
        mr      %r3, %r30
        bl      it_802762BC
        enter_fall
        mr      %r3, %r31
9:      close   56

        at      0x802EAAEC
        .globl  it_802EAAEC
it_802EAAEC:
        open    80, 27
        item_of
        mr      %r29, %r4
        mr      %r28, %r5
        ls      %f0, M12
        stfs    %f0, 0xE10(%r30)
        mr      %r3, %r31
        bl      it_8026BD54
        zero_velocity
        mr      %r3, %r31
        bl      it_80275258
        state   5, 2
        mr      %r3, %r31
        li      %r4, 1
        bl      it_80272CC0
        mr      %r27, %r3
        set_tz  %r27, 0xE10
        mr      %r3, %r31
        li      %r4, 1
        bl      it_80274ECC
        mr      %r3, %r30
        li      %r4, 0x135
        li      %r5, 127
        li      %r6, 64
        bl      Item_8026AE84
        mr      %r3, %r29
        addi    %r4, %r1, 28
        bl      ftLib_GetPos
        lfs     %f1, 0x4C(%r30)
        lfs     %f0, 28(%r1)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        ls      %f0, ONE
        b       2f
1:      ls      %f0, MINUS_ONE
2:      stfs    %f0, 0x2C(%r30)
        facing_dir
        mr      %r3, %r31
        lfs     %f1, 0x2C(%r30)
        bl      it_8027C56C
        mr      %r3, %r31
        bl      it_8026D564
        mr      %r3, %r31
        li      %r4, 0
        mr      %r5, %r29
        mr      %r6, %r28
        bl      it_80274FDC
        stw     %r29, 0xE0C(%r30)
        stw     %r28, 0xE14(%r30)
        close   80, 27

        at      0x802EAC8C
        .globl  it_802EAC8C
it_802EAC8C:
        open    56
        item_of
        attr_of
        mr      %r3, %r31
        li      %r4, 0
        bl      it_80275070
        lfs     %f0, 0xE10(%r30)
        fneg    %f0, %f0
        stfs    %f0, 16(%r1)
        ls      %f0, ZERO
        stfs    %f0, 12(%r1)
        stfs    %f0, 8(%r1)
        lwz     %r3, 0xE0C(%r30)
        lwz     %r4, 0xE14(%r30)
        bl      ftLib_GetPartJObj
        addi    %r4, %r1, 8
        addi    %r5, %r1, 20
        bl      lb_8000B1CC
        lwz     %r3, 20(%r1)
        lwz     %r4, 24(%r1)
        lwz     %r5, 28(%r1)
        stw     %r3, 0x4C(%r30)
        stw     %r4, 0x50(%r30)
        stw     %r5, 0x54(%r30)
        mr      %r3, %r31
        lwz     %r4, 0xE0C(%r30)
        bl      it_802759DC
        li      %r0, 0
        stw     %r0, 0xE0C(%r30)
        stw     %r0, 0xE14(%r30)
        mr      %r3, %r31
        li      %r4, 1
        bl      it_80272CC0
        mr      %r28, %r3
        set_tz  %r28
        lha     %r0, 0x1C(%r29)
        stw     %r0, 0xE20(%r30)
        li      %r0, 0
        stw     %r0, 0xE1C(%r30)
        mr      %r3, %r31
        bl      it_8026BD3C
        close   56

        at      0x802EADD8
        .globl  it_802EADD8
it_802EADD8:
        open    40
        item_of
        mr      %r3, %r31
        bl      it_802EAC8C
        lwz     %r0, 0xC0(%r30)
        cmpwi   %r0, 0
        beq     1f
        enter_fall
        b       9f
1:      enter_stand
9:      close   40

        at      0x802EAE80
        .globl  it_802EAE80
it_802EAE80:
        open    40
        item_of
        mr      %r3, %r31
        bl      it_802EAC8C
        lwz     %r0, 0xC0(%r30)
        cmpwi   %r0, 0
        beq     1f
        enter_fall
        b       9f
1:      zero_velocity
        mr      %r3, %r31
        bl      it_80275258
        state   6, 2
9:      close   40

        at      0x802EAF28
        .globl  it_802EAF28
it_802EAF28:
        lwz     %r3, 0x2C(%r3)
        lwz     %r3, 0xE0C(%r3)
        blr
