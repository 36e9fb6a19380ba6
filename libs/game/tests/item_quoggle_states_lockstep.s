# The Quoggle's functions written from their steps at their guest addresses,
# for the lockstep tests of their ports: the set-up, the damage sum and the
# defeat choice, the state entries, every state's callbacks with the target
# check, the logic callbacks and the joint-driven motion; the callees are
# host stand-ins.
        .set    BASE, 0x802E4A44

        .include "item_kind_guest.inc"
        .include "item_projectile_guest.inc"

        .set    POINT_2, 0x7100         # the single 0.2, beside the shared ones

        .macro  enter1 size
        stwu    %r1, -\size(%r1)
        mflr    %r0
        stw     %r0, \size+4(%r1)
        stw     %r31, \size-4(%r1)
        .endm
        .macro  leave1 size
        lwz     %r0, \size+4(%r1)
        mtlr    %r0
        lwz     %r31, \size-4(%r1)
        addi    %r1, %r1, \size
        blr
        .endm
        .macro  item_of
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        .endm
        .macro  attrs_of reg
        lwz     \reg, 0xC4(%r30)
        lwz     \reg, 4(\reg)
        .endm
        .macro  state n, bits
        mr      %r3, %r31
        li      %r4, \n
        li      %r5, \bits
        bl      Item_80268E5C
        .endm
        # The collision record faces left only for a facing of -1.0.
        .macro  coll_facing
        lfs     %f0, 0x2C(%r30)
        ls      %f1, MINUS_ONE
        fcmpu   %cr0, %f0, %f1
        li      %r4, 1
        bne     91f
        li      %r4, -1
91:     addi    %r3, %r30, 0x378
        bl      mpCollSetFacingDir
        .endm
        # The stand entry's steps in place.
        .macro  stand_steps
        mr      %r3, %r31
        bl      it_8027CAD8
        attrs_of %r4
        lha     %r0, 0x1C(%r4)
        sth     %r0, 0xE06(%r30)
        state   0, 2
        .endm
        # The fall entry's steps in place.
        .macro  fall_steps
        attrs_of %r4
        lfs     %f1, 0x40(%r30)
        lfs     %f0, 4(%r4)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r30)
        state   2, 3
        .endm
        .macro  timer_down
        lha     %r3, 0xE06(%r30)
        addi    %r0, %r3, -1
        sth     %r0, 0xE06(%r30)
        .endm
        .macro  copy_coll_pos
        lwz     %r0, 0x37C(%r30)
        stw     %r0, 0x4C(%r30)
        lwz     %r0, 0x380(%r30)
        stw     %r0, 0x50(%r30)
        lwz     %r0, 0x384(%r30)
        stw     %r0, 0x54(%r30)
        .endm
        .macro  gravity_step
        lwz     %r5, 0xCC(%r4)
        lfs     %f1, 0x44(%r4)
        lfs     %f0, 0x10(%r5)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x44(%r4)
        .endm

        at      0x802E4A44              # it_802E4A44: the set-up
        enter2  32
        item_of
        bl      it_8027B730
        addi    %r3, %r30, 0x4C
        bl      it_8026B684
        stfs    %f1, 0x2C(%r30)
        coll_facing
        mr      %r3, %r31
        lfs     %f1, 0x2C(%r30)
        bl      it_8027C56C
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
        sth     %r0, 0xE06(%r30)
        mr      %r3, %r31
        bl      it_802E4DB4
        leave2  32

        at      0x802E4B00              # it_802E4B00: damage received
        enter2  48
        item_of
        lfs     %f0, 0x2C(%r30)
        stfs    %f0, 0x30(%r30)
        mr      %r3, %r31
        bl      it_8027CBFC
        lwz     %r0, 0xC9C(%r30)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 12(%r1)
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        lfd     %f2, 8(%r1)
        ld      %f0, SIGNED
        fsubs   %f0, %f2, %f0
        fadds   %f0, %f0, %f1
        fctiwz  %f0, %f0
        stfd    %f0, 16(%r1)
        lwz     %r0, 20(%r1)
        stw     %r0, 0xC9C(%r30)
        attrs_of %r3
        lwz     %r3, 0(%r3)
        lwz     %r3, 0(%r3)
        cmpw    %r0, %r3
        bgt     1f
        lwz     %r0, 0x24(%r30)
        cmpwi   %r0, 6
        beq     1f
        mr      %r3, %r31
        bl      it_802E4E6C
        b       3f
1:      mr      %r3, %r30
        bl      it_8027C9D8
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
        lis     %r3, 0x804D6D40@ha
        lwz     %r3, 0x804D6D40@l(%r3)
        lfs     %f0, 8(%r3)
        fcmpo   %cr0, %f1, %f0
        mr      %r3, %r31
        bge     2f
        bl      it_802E58A0
        b       3f
2:      bl      it_802E57D4
3:      li      %r3, 0
        leave2  48

        at      0x802E4C08              # it_802E4C08: enter state 0
        enter2  32
        item_of
        stand_steps
        leave2  32

        at      0x802E4C68              # itQuoggle_UnkMotion0_Anim
        enter1  24
        mr      %r31, %r3
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     1f
        state   0, 2
1:      li      %r3, 0
        leave1  24

        at      0x802E4CB0              # itQuoggle_UnkMotion0_Phys
        enter4  32
        item_of
        attrs_of %r29
        lha     %r3, 0xE06(%r30)
        cmpwi   %r3, 0
        beq     1f
        addi    %r0, %r3, -1
        sth     %r0, 0xE06(%r30)
        b       4f
1:      mr      %r3, %r31
        bl      it_802E52E0
        cmpwi   %r3, 2
        bne     2f
        mr      %r3, %r31
        bl      it_802E503C
        b       4f
2:      cmpwi   %r3, 1
        bne     3f
        mr      %r3, %r31
        bl      it_802E53C8
        b       4f
3:      cmpwi   %r3, 0
        bne     4f
        lha     %r0, 0x1C(%r29)
        sth     %r0, 0xE06(%r30)
4:      addi    %r3, %r30, 0x40
        addi    %r4, %r30, 0x4CC
        lfs     %f1, 0x2C(%r30)
        bl      it_8027C8D0
        mr      %r3, %r31
        lfs     %f1, 0x2C(%r30)
        ls      %f2, ZERO
        bl      it_8027C0A8
        leave4  32

        at      0x802E4D78              # itQuoggle_UnkMotion0_Coll
        enter1  24
        mr      %r31, %r3
        lis     %r4, 0x802E4DB4@ha
        addi    %r4, %r4, 0x802E4DB4@l
        bl      it_8026D62C
        mr      %r3, %r31
        bl      it_8027C794
        leave1  24

        at      0x802E4DB4              # it_802E4DB4: enter state 2
        enter   8
        lwz     %r6, 0x2C(%r3)
        lwz     %r4, 0xC4(%r6)
        lwz     %r4, 4(%r4)
        lfs     %f1, 0x40(%r6)
        lfs     %f0, 4(%r4)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r6)
        li      %r4, 2
        li      %r5, 3
        bl      Item_80268E5C
        leave   8

        at      0x802E4DF8              # itQuoggle_UnkMotion2_Anim
        li      %r3, 0
        blr

        at      0x802E4E00              # itQuoggle_UnkMotion2_Phys
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0xCC(%r4)
        lfs     %f1, 0x10(%r4)
        lfs     %f2, 0x14(%r4)
        bl      it_80272860
        leave   8

        at      0x802E4E30              # itQuoggle_UnkMotion2_Coll
        enter1  24
        mr      %r31, %r3
        lis     %r4, 0x802E4C08@ha
        addi    %r4, %r4, 0x802E4C08@l
        bl      it_8026E414
        mr      %r3, %r31
        bl      it_8027C794
        leave1  24

        at      0x802E4E6C              # it_802E4E6C: enter state 3
        enter2  24
        item_of
        addi    %r4, %r30, 0x40
        bl      it_8027B798
        cmpwi   %r3, 0
        beq     2f
        lfs     %f0, 0x44(%r30)
        ls      %f1, POINT_2
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        bne     1f
        stfs    %f1, 0x44(%r30)
1:      mr      %r3, %r30
        bl      it_802762BC
        b       3f
2:      mr      %r3, %r30
        bl      it_802762B0
3:      lfs     %f0, 0x30(%r30)
        stfs    %f0, 0x2C(%r30)
        coll_facing
        state   3, 2
        leave2  24

        at      0x802E4F18              # itQuoggle_UnkMotion3_Anim
        enter2  40
        item_of
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     2f
        lwz     %r0, 0xC0(%r30)
        cmpwi   %r0, 1
        bne     1f
        state   3, 2
        b       2f
1:      stand_steps
2:      li      %r3, 0
        leave2  40

        at      0x802E4FB0              # itQuoggle_UnkMotion3_Phys
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xC0(%r4)
        cmpwi   %r0, 1
        bnelr
        gravity_step
        blr

        at      0x802E4FD8              # itQuoggle_UnkMotion3_Coll
        enter2  32
        item_of
        lwz     %r0, 0xC0(%r30)
        cmpwi   %r0, 1
        bne     1f
        lis     %r4, 0x802E4C08@ha
        addi    %r4, %r4, 0x802E4C08@l
        bl      it_8026E414
        b       2f
1:      lis     %r4, 0x802E4DB4@ha
        addi    %r4, %r4, 0x802E4DB4@l
        bl      it_8026D62C
2:      mr      %r3, %r31
        bl      it_8027C794
        leave2  32

        at      0x802E503C              # it_802E503C: enter state 4
        enter2  24
        item_of
        li      %r0, 21
        sth     %r0, 0xE06(%r30)
        ls      %f0, ZERO
        stfs    %f0, 0x48(%r30)
        stfs    %f0, 0x44(%r30)
        stfs    %f0, 0x40(%r30)
        li      %r0, 0
        stw     %r0, 0xE00(%r30)
        mr      %r3, %r31
        bl      it_802E5944
        mr      %r3, %r30
        bl      it_802762BC
        state   4, 2
        leave2  24

        at      0x802E50B0              # itQuoggle_UnkMotion4_Anim
        enter4  72
        item_of
        attrs_of %r29
        lwz     %r3, 0xBBC(%r30)
        lwz     %r3, 4(%r3)
        mr      %r4, %r30
        bl      it_802E595C
        lha     %r0, 0xE06(%r30)
        cmpwi   %r0, 0
        bne     1f
        lwz     %r3, 0xBBC(%r30)
        lwz     %r3, 0x38(%r3)
        li      %r4, 0
        addi    %r5, %r1, 0x20
        bl      lb_8000B1CC
        lfs     %f0, 0x2C(%r30)
        fctiwz  %f0, %f0
        stfd    %f0, 0x30(%r1)
        lwz     %r5, 0x34(%r1)
        mr      %r3, %r31
        addi    %r4, %r1, 0x20
        lfs     %f1, 0x10(%r29)
        lfs     %f2, 0x14(%r29)
        lfs     %f3, 0x18(%r29)
        bl      it_802E8ADC
        mr      %r3, %r30
        li      %r4, 0x137
        li      %r5, 0x7F
        li      %r6, 0x40
        bl      Item_8026AE84
1:      mr      %r3, %r31
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     2f
        mr      %r3, %r31
        bl      it_8026DA08
        li      %r0, 0
        sth     %r0, 0xE06(%r30)
        stand_steps
2:      timer_down
        li      %r3, 0
        leave4  72

        at      0x802E51C4              # itQuoggle_UnkMotion4_Phys
        enter1  24
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0xE00(%r31)
        cmpwi   %r0, 0
        bne     1f
        lfs     %f1, 0x44(%r31)
        ls      %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        ble     1f
        mr      %r3, %r31
        bl      it_802762BC
        li      %r0, 1
        stw     %r0, 0xE00(%r31)
1:      leave1  24

        at      0x802E521C              # itQuoggle_UnkMotion4_Coll
        enter2  40
        item_of
        lwz     %r0, 0xC0(%r30)
        cmpwi   %r0, 0
        beq     2f
        bl      it_8026DA70
        cmpwi   %r3, 0
        beq     1f
        li      %r0, 0
        stw     %r0, 0xE00(%r30)
        b       3f
1:      mr      %r3, %r31
        bl      it_802763E0
        copy_coll_pos
        b       3f
2:      bl      it_8026D5CC
        cmpwi   %r3, 0
        bne     3f
        fall_steps
3:      mr      %r3, %r31
        bl      it_8027C794
        leave2  40

        at      0x802E52E0              # it_802E52E0: the target check
        enter2  48
        item_of
        addi    %r3, %r30, 0x4C
        li      %r4, 0
        bl      ftLib_FindNearestOpponent
        cmpwi   %r3, 0
        beq     0f
        addi    %r4, %r1, 0x14
        bl      ftLib_GetPos
        ls      %f3, ZERO
        lfs     %f1, 0x14(%r1)
        lfs     %f0, 0x4C(%r30)
        fsubs   %f2, %f1, %f0
        fcmpo   %cr0, %f3, %f2
        ble     1f
        fneg    %f2, %f2
1:      attrs_of %r4
        lfs     %f0, 8(%r4)
        fcmpo   %cr0, %f2, %f0
        cror    2, 0, 2
        bne     0f
        lfs     %f1, 0x18(%r1)
        lfs     %f0, 0x50(%r30)
        fsubs   %f2, %f1, %f0
        fcmpo   %cr0, %f3, %f2
        ble     2f
        fneg    %f2, %f2
2:      lfs     %f0, 0xC(%r4)
        fcmpo   %cr0, %f2, %f0
        cror    2, 0, 2
        bne     0f
        lfs     %f1, 0x14(%r1)
        lfs     %f0, 0x4C(%r30)
        fcmpo   %cr0, %f1, %f0
        ls      %f2, MINUS_ONE
        ble     3f
        ls      %f2, ONE
3:      lfs     %f0, 0x2C(%r30)
        fcmpu   %cr0, %f2, %f0
        li      %r3, 1
        bne     9f
        li      %r3, 2
        b       9f
0:      li      %r3, 0
9:      leave2  48

        at      0x802E53C8              # it_802E53C8: enter state 1
        enter1  24
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        ls      %f0, ZERO
        stfs    %f0, 0x48(%r4)
        stfs    %f0, 0x44(%r4)
        stfs    %f0, 0x40(%r4)
        li      %r0, 22
        sth     %r0, 0xE06(%r4)
        li      %r0, 0
        stw     %r0, 0xE00(%r4)
        bl      it_802E5944
        state   1, 2
        leave1  24

        at      0x802E5428              # itQuoggle_UnkMotion1_Anim
        enter2  40
        item_of
        lwz     %r3, 0xBBC(%r30)
        lwz     %r3, 4(%r3)
        mr      %r4, %r30
        bl      it_802E595C
        lha     %r0, 0xE06(%r30)
        cmpwi   %r0, 0
        bne     1f
        lfs     %f0, 0x2C(%r30)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r30)
        coll_facing
1:      mr      %r3, %r31
        bl      it_80272C6C
        cmpwi   %r3, 0
        beq     2f
        timer_down
        b       3f
2:      mr      %r3, %r31
        bl      it_8026D5CC
        li      %r0, 0
        sth     %r0, 0xE06(%r30)
        stand_steps
3:      li      %r3, 0
        leave2  40

        at      0x802E5514              # itQuoggle_UnkMotion1_Phys
        lwz     %r3, 0x2C(%r3)
        lwz     %r0, 0xC0(%r3)
        cmpwi   %r0, 0
        bnelr
        lfs     %f1, 0x44(%r3)
        ls      %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        blelr
        enter   8
        bl      it_802762BC
        leave   8

        at      0x802E5554              # itQuoggle_UnkMotion1_Coll
        enter2  40
        item_of
        lwz     %r0, 0xC0(%r30)
        cmpwi   %r0, 0
        beq     2f
        bl      it_8026DA70
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r30
        bl      it_802762B0
        b       3f
1:      mr      %r3, %r31
        bl      it_802763E0
        copy_coll_pos
        b       3f
2:      bl      it_8026D5CC
        cmpwi   %r3, 0
        bne     3f
        fall_steps
3:      mr      %r3, %r31
        bl      it_8027C794
        leave2  40

        at      0x802E561C              # itQuoggle_Logic2_PickedUp
        enter   8
        li      %r4, 5
        li      %r5, 2
        bl      Item_80268E5C
        leave   8

        at      0x802E5644              # itQuoggle_UnkMotion5_Anim
        enter1  32
        mr      %r31, %r3
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     1f
        state   5, 2
1:      li      %r3, 0
        leave1  32

        at      0x802E568C              # itQuoggle_UnkMotion5_Phys
        blr

        at      0x802E5690              # itQuoggle_Logic2_Dropped
        enter   32
        stw     %r3, 8(%r1)
        bl      it_8027CBA4
        lwz     %r3, 8(%r1)
        lwz     %r6, 0x2C(%r3)
        lwz     %r4, 0xC4(%r6)
        lwz     %r4, 4(%r4)
        lfs     %f1, 0x40(%r6)
        lfs     %f0, 4(%r4)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r6)
        li      %r4, 2
        li      %r5, 3
        bl      Item_80268E5C
        leave   32

        at      0x802E56E8              # itQuoggle_Logic2_Thrown
        enter2  24
        item_of
        bl      it_8027CB3C
        li      %r0, 0
        sth     %r0, 0xE06(%r30)
        state   6, 2
        leave2  24

        at      0x802E5738              # itQuoggle_UnkMotion6_Anim
        enter1  24
        mr      %r31, %r3
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     1f
        state   6, 2
1:      li      %r3, 0
        leave1  24

        at      0x802E5780              # itQuoggle_UnkMotion6_Phys
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0xCC(%r4)
        lfs     %f1, 0x10(%r4)
        lfs     %f2, 0x14(%r4)
        bl      it_80272860
        leave   8

        at      0x802E57B0              # itQuoggle_UnkMotion6_Coll
        enter   8
        li      %r4, 0
        bl      it_8027C824
        leave   8

        at      0x802E57D4              # it_802E57D4: enter state 7
        enter2  24
        item_of
        mr      %r3, %r30
        bl      it_802762BC
        mr      %r3, %r31
        li      %r4, 0
        bl      it_8027B964
        li      %r0, 0
        stw     %r0, 0xDEC(%r30)
        state   7, 2
        leave2  24

        at      0x802E5834              # itQuoggle_UnkMotion7_Anim
        enter1  24
        mr      %r31, %r3
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     1f
        state   7, 2
1:      li      %r3, 0
        leave1  24

        at      0x802E587C              # itQuoggle_UnkMotion7_Phys
        blr

        at      0x802E5880              # itQuoggle_UnkMotion7_Coll
        enter   8
        bl      it_8027C79C
        leave   8

        at      0x802E58A0              # it_802E58A0: enter state 8
        enter2  24
        item_of
        mr      %r3, %r30
        bl      it_802762BC
        mr      %r3, %r31
        addi    %r4, %r30, 0x40
        bl      it_8027BA54
        mr      %r3, %r30
        bl      it_802762BC
        state   8, 3
        leave2  24

        at      0x802E5900              # itQuoggle_UnkMotion8_Anim
        li      %r3, 0
        blr

        at      0x802E5908              # itQuoggle_UnkMotion8_Phys
        lwz     %r4, 0x2C(%r3)
        gravity_step
        blr

        at      0x802E5924              # itQuoggle_UnkMotion8_Coll
        enter   8
        bl      it_8027C794
        leave   8

        at      0x802E5944              # it_802E5944: clear the history
        lwz     %r4, 0x2C(%r3)
        ls      %f0, ZERO
        stfs    %f0, 0xDF4(%r4)
        stfs    %f0, 0xDF8(%r4)
        stfs    %f0, 0xDFC(%r4)
        blr

        at      0x802E595C              # it_802E595C: joint-driven motion
        enter2  48
        mr.     %r31, %r3
        mr      %r30, %r4
        beq     9f
        ls      %f0, ZERO
        stfs    %f0, 0x1C(%r1)
        stfs    %f0, 0x18(%r1)
        stfs    %f0, 0x14(%r1)
        lwz     %r0, 0x38(%r31)
        stw     %r0, 8(%r1)
        lwz     %r0, 0x3C(%r31)
        stw     %r0, 12(%r1)
        lwz     %r0, 0x40(%r31)
        stw     %r0, 16(%r1)
        lfs     %f1, 16(%r1)
        lfs     %f0, 0xDFC(%r30)
        fsubs   %f1, %f1, %f0
        lfs     %f0, 0x2C(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r30)
        lfs     %f1, 12(%r1)
        lfs     %f0, 0xDF8(%r30)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x44(%r30)
        lfs     %f1, 8(%r1)
        lfs     %f0, 0xDF4(%r30)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x48(%r30)
        lwz     %r0, 8(%r1)
        stw     %r0, 0xDF4(%r30)
        lwz     %r0, 12(%r1)
        stw     %r0, 0xDF8(%r30)
        lwz     %r0, 16(%r1)
        stw     %r0, 0xDFC(%r30)
        lwz     %r0, 0x14(%r1)
        stw     %r0, 0x38(%r31)
        lwz     %r0, 0x18(%r1)
        stw     %r0, 0x3C(%r31)
        lwz     %r0, 0x1C(%r1)
        stw     %r0, 0x40(%r31)
        lwz     %r0, 0x14(%r31)
        andis.  %r0, %r0, 0x0200
        bne     9f
        lwz     %r0, 0x14(%r31)
        andis.  %r0, %r0, 0x0080
        bne     1f
        lwz     %r0, 0x14(%r31)
        andi.   %r0, %r0, 0x40
        bne     9f
1:      mr      %r3, %r31
        bl      TUL_JObjSetMtxDirtySub
9:      leave2  48
        at      0x802E5AA4              # it_802E5AA4
        enter   8
        bl      it_8026B894
        leave   8

