# The White bear's functions at their guest addresses, written from their
# steps: set-up, damage, its twelve states' entries and callbacks and its
# item events. r31 keeps the GObj, r30 the item, r29 the attribute block,
# r28 the stats. Calls of one callee from several places lie in the order
# of the function's steps. Constants lie at r2 + 0x700 on, written by the
# test.
        .set    BASE, 0x802E37BC
        .set    K_ZERO, 0x700
        .set    K_MINUS_ONE, 0x704
        .set    K_FIFTH, 0x708
        .set    K_FIFTH_DOUBLE, 0x710
        .set    K_CONVERT, 0x718

        .text
        .globl  it_802E37BC, it_802E3884, fn_802E398C, itWhitebea_UnkMotion0_Anim, itWhitebea_UnkMotion0_Phys
        .globl  itWhitebea_UnkMotion0_Coll, it_802E3AC8, itWhitebea_UnkMotion1_Anim, itWhitebea_UnkMotion1_Phys
        .globl  itWhitebea_UnkMotion1_Coll, it_802E3DA0, itWhitebea_UnkMotion3_Anim, itWhitebea_UnkMotion3_Phys
        .globl  itWhitebea_UnkMotion3_Coll, it_802E3ED0, itWhitebea_UnkMotion4_Anim, itWhitebea_UnkMotion4_Phys
        .globl  itWhitebea_UnkMotion4_Coll, it_802E40A4, it_802E4190, itWhitebea_UnkMotion2_Anim
        .globl  itWhitebea_UnkMotion2_Phys, itWhitebea_UnkMotion2_Coll, it_802E436C, itWhitebea_UnkMotion5_Anim
        .globl  itWhitebea_UnkMotion5_Coll, it_802E4464, itWhitebea_UnkMotion6_Coll, it_802E4558
        .globl  itWhitebea_UnkMotion7_Anim, itWhitebea_UnkMotion7_Coll, itWhiteBea_Logic9_PickedUp
        .globl  itWhitebea_UnkMotion8_Anim, it_2725_Logic9_Dropped, it_2725_Logic9_Thrown
        .globl  itWhitebea_UnkMotion9_Anim, itWhitebea_UnkMotion9_Phys, itWhitebea_UnkMotion9_Coll, it_802E48B4
        .globl  itWhitebea_UnkMotion10_Anim, itWhitebea_UnkMotion10_Coll, it_802E4980, itWhitebea_UnkMotion11_Anim
        .globl  itWhitebea_UnkMotion11_Phys, itWhitebea_UnkMotion11_Coll, it_802E4A24

        .macro  at addr, name
        .org    \addr - BASE
\name:
        .endm

        .macro  const reg, name
        lfs     \reg, \name(%r2)
        .endm

        # A frame of size bytes keeping r31 down to r(32 - n).
        .macro  open size, n
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        .if \n == 1
        stw     %r31, \size-4(%r1)
        .elseif \n > 1
        stmw    32-\n, \size-4*\n(%r1)
        .endif
        .endm

        .macro  close size, n
        lwz     %r0, \size+4(%r1)
        .if \n == 1
        lwz     %r31, \size-4(%r1)
        .elseif \n > 1
        lmw     32-\n, \size-4*\n(%r1)
        .endif
        mtlr    %r0
        addi    %r1, %r1, \size
        blr
        .endm

        .macro  items
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0xC4(%r30)
        lwz     %r29, 4(%r29)
        .endm

        .macro  state n, flags
        mr      %r3, %r31
        li      %r4, \n
        li      %r5, \flags
        bl      Item_80268E5C
        .endm

        .macro  call_gobj fn
        mr      %r3, %r31
        bl      \fn
        .endm

        .macro  call_item fn
        mr      %r3, %r30
        bl      \fn
        .endm

        .macro  facing_dir
        lfs     %f0, 0x2C(%r30)
        const   %f1, K_MINUS_ONE
        fcmpu   %cr0, %f0, %f1
        li      %r4, 1
        bne     95f
        li      %r4, -1
95:     addi    %r3, %r30, 0x378
        bl      mpCollSetFacingDir
        .endm

        # Item_8026AE84(item, id, 127, 64).
        .macro  sound id
        mr      %r3, %r30
        li      %r4, \id
        li      %r5, 127
        li      %r6, 64
        bl      Item_8026AE84
        .endm

        # r3 := TUL_Randi(|max - min|) + min of the halfwords at +lo, +hi of
        # the attribute block in r29.
        .macro  draw lo, hi
        lha     %r28, \lo(%r29)
        lha     %r3, \hi(%r29)
        subf    %r3, %r28, %r3
        srawi   %r0, %r3, 31
        xor     %r3, %r3, %r0
        subf    %r3, %r0, %r3
        bl      TUL_Randi
        add     %r3, %r3, %r28
        .endm

        # The walk start; reread: the timer is read again for the upper test.
        .macro  walk_start reread
        lwz     %r4, 0(%r29)
        lfs     %f0, 0x2C(%r30)
        lfs     %f1, 4(%r4)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r30)
        const   %f0, K_ZERO
        stfs    %f0, 0x48(%r30)
        stfs    %f0, 0x44(%r30)
        mr      %r3, %r31
        lfs     %f1, 0x2C(%r30)
        bl      it_8027C56C
        facing_dir
        call_gobj it_802756E0
        lwz     %r3, 0xE10(%r30)
        cmpwi   %r3, 2
        blt     97f
        .if \reread
        lwz     %r3, 0xE10(%r30)
        .endif
        lha     %r0, 0x0E(%r29)
        cmpw    %r3, %r0
        ble     98f
97:     draw    0x0C, 0x0E
        stw     %r3, 0xE10(%r30)
98:     li      %r0, 4
        stw     %r0, 0xE18(%r30)
        state   1, 2
        .endm

        # The fall start's steps.
        .macro  fall_start
        li      %r0, 0
        stw     %r0, 0xE14(%r30)
        lfs     %f0, 0x40(%r30)
        lfs     %f1, 4(%r29)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r30)
        const   %f1, K_ZERO
        lfs     %f0, 0x2C(%r30)
        fcmpo   %cr0, %f0, %f1
        ble     1f
        lfs     %f0, 0x70(%r30)
        fcmpo   %cr0, %f0, %f1
        blt     2f
1:      lfs     %f0, 0x2C(%r30)
        fcmpo   %cr0, %f0, %f1
        bnl     3f
        lfs     %f0, 0x70(%r30)
        fcmpo   %cr0, %f0, %f1
        bng     3f
2:      lfs     %f0, 0x2C(%r30)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r30)
        facing_dir
3:      state   3, 2
        .endm

        # A looping animation: state n again when it has ended.
        .macro  loop n, size
        open    \size, 1
        mr      %r31, %r3
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     1f
        state   \n, 2
1:      li      %r3, 0
        close   \size, 1
        .endm

        # A collision step with its callback, then it_8027C794's answer.
        .macro  step_then_report size, step, callback
        open    \size, 1
        mr      %r31, %r3
        lis     %r4, \callback@ha
        addi    %r4, %r4, \callback@l
        bl      \step
        call_gobj it_8027C794
        close   \size, 1
        .endm

        .macro  falling
        open    8, 0
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0xCC(%r4)
        lfs     %f1, 0x10(%r4)
        lfs     %f2, 0x14(%r4)
        bl      it_80272860
        close   8, 0
        .endm

at 0x802E37BC, it_802E37BC
        open    32, 2
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        call_gobj it_8027B730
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
        call_gobj it_8027542C
        call_gobj it_80275270
        call_gobj it_80274740
        lbz     %r0, 0xDCB(%r30)
        ori     %r0, %r0, 0x40
        stb     %r0, 0xDCB(%r30)
        li      %r0, 1
        stw     %r0, 0xE10(%r30)
        li      %r0, 0
        stw     %r0, 0xE14(%r30)
        call_gobj it_802E3DA0
        close   32, 2

at 0x802E3884, it_802E3884
        open    64, 2
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lfs     %f0, 0x2C(%r30)
        stfs    %f0, 0x30(%r30)
        call_gobj it_8027CBFC
        lwz     %r0, 0xC9C(%r30)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 44(%r1)
        lis     %r0, 0x4330
        stw     %r0, 40(%r1)
        lfd     %f2, 40(%r1)
        lfd     %f0, K_CONVERT(%r2)
        fsubs   %f0, %f2, %f0
        fadds   %f0, %f0, %f1
        fctiwz  %f0, %f0
        stfd    %f0, 32(%r1)
        lwz     %r0, 36(%r1)
        stw     %r0, 0xC9C(%r30)
        lwz     %r3, 0xC9C(%r30)
        lwz     %r4, 0xC4(%r30)
        lwz     %r4, 4(%r4)
        lwz     %r4, 0(%r4)
        lwz     %r4, 0(%r4)
        cmpw    %r3, %r4
        bgt     1f
        lwz     %r0, 0x24(%r30)
        cmpwi   %r0, 9
        bne     3f
1:      call_item it_8027C9D8
        call_gobj it_802756D0
        call_gobj it_80275474
        call_gobj it_8027CE44
        li      %r3, 2
        addi    %r4, %r30, 0x4C
        bl      Camera_RequestQuake
        bl      TUL_Randf
        lwz     %r3, 0x804D6D40 - 0x804DB6A0(%r13)
        lfs     %f0, 8(%r3)
        fcmpo   %cr0, %f1, %f0
        bnl     2f
        call_gobj it_802E4980
        b       9f
2:      call_gobj it_802E48B4
        b       9f
3:      call_gobj it_802E3ED0
9:      li      %r3, 0
        close   64, 2

at 0x802E398C, fn_802E398C
        open    40, 1
        mr      %r31, %r3
        bl      it_8027CAD8
        state   0, 2
        close   40, 1

at 0x802E39C8, itWhitebea_UnkMotion0_Anim
        loop    0, 32

at 0x802E3A10, itWhitebea_UnkMotion0_Phys
        open    32, 2
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r3, 0xE14(%r30)
        cmpwi   %r3, 0
        beq     1f
        subi    %r3, %r3, 1
        stw     %r3, 0xE14(%r30)
        b       9f
1:      li      %r3, 2
        bl      TUL_Randi
        cmpwi   %r3, 0
        bne     2f
        lwz     %r0, 0xE10(%r30)
        cmpwi   %r0, 0
        beq     3f
2:      call_gobj it_802E3AC8
        b       9f
3:      call_gobj it_802E436C
9:      close   32, 2

at 0x802E3A8C, itWhitebea_UnkMotion0_Coll
        step_then_report 24, it_8026D62C, it_802E3DA0

at 0x802E3AC8, it_802E3AC8
        open    40, 4
        items
        walk_start 0
        close   40, 4

at 0x802E3BB8, itWhitebea_UnkMotion1_Anim
        open    40, 2
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     1f
        state   1, 0x12
1:      lwz     %r3, 0xE18(%r30)
        cmpwi   %r3, 1
        bge     3f
        lwz     %r3, 0xC30(%r30)
        bl      mpLineGetFlags
        addi    %r4, %r1, 0x18
        bl      mpLib_80056A1C
        mr      %r31, %r3
        li      %r0, 14
        stw     %r0, 0xE18(%r30)
        sound   316
        lwz     %r4, 0(%r31)
        cmpwi   %r4, -1
        beq     9f
        mr      %r3, %r30
        li      %r5, 127
        li      %r6, 64
        bl      Item_8026AE84
        b       9f
3:      subi    %r3, %r3, 1
        stw     %r3, 0xE18(%r30)
9:      li      %r3, 0
        close   40, 2

at 0x802E3C70, itWhitebea_UnkMotion1_Phys
        open    48, 4
        items
        lwz     %r3, 0xE10(%r30)
        cmpwi   %r3, 0
        beq     1f
        subi    %r3, %r3, 1
        stw     %r3, 0xE10(%r30)
        b       2f
1:      draw    0x08, 0x0A
        stw     %r3, 0xE14(%r30)
        call_gobj it_8027CAD8
        state   0, 2
2:      mr      %r3, %r31
        li      %r4, 2
        bl      it_802750E8
        cmpwi   %r3, 0
        beq     3f
        call_gobj it_802E4190
3:      addi    %r3, %r30, 0x40
        addi    %r4, %r30, 0x4CC
        lfs     %f1, 0x2C(%r30)
        bl      it_8027C8D0
        close   48, 4

at 0x802E3D38, itWhitebea_UnkMotion1_Coll
        open    32, 1
        mr      %r31, %r3
        lis     %r4, it_802E4190@ha
        addi    %r4, %r4, it_802E4190@l
        bl      it_8026D8A4
        cmpwi   %r3, 0
        beq     1f
        call_gobj it_80276308
        cmpwi   %r3, 0
        beq     2f
        call_gobj it_802E4190
        b       2f
1:      call_gobj it_802E3DA0
2:      call_gobj it_8027C794
        close   32, 1

at 0x802E3DA0, it_802E3DA0
        open    32, 3
        items
        fall_start
        close   32, 3

at 0x802E3E5C, itWhitebea_UnkMotion3_Anim
        li      %r3, 0
        blr

at 0x802E3E64, itWhitebea_UnkMotion3_Phys
        falling

at 0x802E3E94, itWhitebea_UnkMotion3_Coll
        step_then_report 32, it_8026E414, fn_802E398C

at 0x802E3ED0, it_802E3ED0
        open    32, 2
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        call_item it_802762BC
        mr      %r3, %r31
        addi    %r4, %r30, 0x40
        bl      it_8027B798
        cmpwi   %r3, 0
        beq     2f
        lfs     %f0, 0x44(%r30)
        lfd     %f1, K_FIFTH_DOUBLE(%r2)
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        bne     1f
        const   %f0, K_FIFTH
        stfs    %f0, 0x44(%r30)
        b       11f
1:      const   %f1, K_FIFTH
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x44(%r30)
11:     call_item it_802762BC
        b       3f
2:      call_item it_802762B0
        lfs     %f0, 0x40(%r30)
        const   %f1, K_FIFTH
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r30)
3:      lfs     %f0, 0x30(%r30)
        stfs    %f0, 0x2C(%r30)
        facing_dir
        state   4, 3
        close   32, 2

at 0x802E3FAC, itWhitebea_UnkMotion4_Anim
        open    32, 2
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     9f
        lwz     %r0, 0xC0(%r30)
        cmpwi   %r0, 1
        bne     1f
        state   4, 2
        b       9f
1:      call_gobj it_802E40A4
9:      li      %r3, 0
        close   32, 2

at 0x802E4018, itWhitebea_UnkMotion4_Phys
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xC0(%r4)
        cmpwi   %r0, 1
        bnelr
        lwz     %r5, 0xCC(%r4)
        lfs     %f1, 0x10(%r5)
        lfs     %f0, 0x44(%r4)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x44(%r4)
        blr

at 0x802E4040, itWhitebea_UnkMotion4_Coll
        open    32, 1
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xC0(%r4)
        cmpwi   %r0, 1
        bne     1f
        lis     %r4, it_802E40A4@ha
        addi    %r4, %r4, it_802E40A4@l
        bl      it_8026E414
        b       2f
1:      lis     %r4, it_802E3DA0@ha
        addi    %r4, %r4, it_802E3DA0@l
        bl      it_8026D62C
2:      call_gobj it_8027C794
        close   32, 1

at 0x802E40A4, it_802E40A4
        open    64, 4
        items
        walk_start 1
        close   64, 4

at 0x802E4190, it_802E4190
        open    8, 0
        lwz     %r4, 0x2C(%r3)
        const   %f0, K_ZERO
        stfs    %f0, 0x48(%r4)
        stfs    %f0, 0x44(%r4)
        stfs    %f0, 0x40(%r4)
        li      %r0, 15
        stw     %r0, 0xE14(%r4)
        li      %r4, 2
        li      %r5, 2
        bl      Item_80268E5C
        close   8, 0

at 0x802E41D4, itWhitebea_UnkMotion2_Anim
        open    56, 4
        items
        lwz     %r0, 0xE14(%r30)
        cmpwi   %r0, 0
        bne     1f
        lfs     %f0, 0x2C(%r30)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r30)
        facing_dir
1:      lwz     %r3, 0xE14(%r30)
        subi    %r3, %r3, 1
        stw     %r3, 0xE14(%r30)
        call_gobj it_80272C6C
        cmpwi   %r3, 0
        bne     9f
        li      %r0, 0
        stw     %r0, 0xE14(%r30)
        walk_start 1
9:      li      %r3, 0
        close   56, 4

at 0x802E432C, itWhitebea_UnkMotion2_Phys
        blr

at 0x802E4330, itWhitebea_UnkMotion2_Coll
        step_then_report 24, it_8026D62C, it_802E3DA0

at 0x802E436C, it_802E436C
        open    24, 2
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        call_item it_802762B0
        state   5, 2
        li      %r0, 20
        stw     %r0, 0xE14(%r30)
        close   24, 2

at 0x802E43C0, itWhitebea_UnkMotion5_Anim
        open    24, 2
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        bl      it_80272C6C
        cmpwi   %r3, 0
        beq     1f
        lwz     %r3, 0xE14(%r30)
        cmpwi   %r3, 0
        beq     1f
        subi    %r3, %r3, 1
        stw     %r3, 0xE14(%r30)
        b       9f
1:      call_gobj it_802E4464
9:      li      %r3, 0
        close   24, 2

at 0x802E4424, itWhitebea_UnkMotion5_Phys
        blr

at 0x802E4428, itWhitebea_UnkMotion5_Coll
        step_then_report 24, it_8026D6F4, it_802E3DA0

at 0x802E4464, it_802E4464
        open    40, 3
        items
        call_item it_802762BC
        lfs     %f0, 0x10(%r29)
        stfs    %f0, 0x44(%r30)
        call_gobj it_80275258
        sound   74
        state   6, 2
        close   40, 3

at 0x802E44E4, itWhitebea_UnkMotion6_Anim
        li      %r3, 0
        blr

at 0x802E44EC, itWhitebea_UnkMotion6_Phys
        falling

at 0x802E451C, itWhitebea_UnkMotion6_Coll
        step_then_report 32, it_8026E414, it_802E4558

at 0x802E4558, it_802E4558
        open    24, 2
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        call_item it_802762B0
        sound   70
        sound   316
        state   7, 2
        bl      grKrossik_801FA6D8
        close   24, 2

at 0x802E45D0, itWhitebea_UnkMotion7_Anim
        open    48, 3
        items
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     9f
        li      %r0, 1
        stw     %r0, 0xE10(%r30)
        lha     %r0, 0x14(%r29)
        stw     %r0, 0xE14(%r30)
        call_gobj it_8027CAD8
        state   0, 2
9:      li      %r3, 0
        close   48, 3

at 0x802E464C, itWhitebea_UnkMotion7_Phys
        blr

at 0x802E4650, itWhitebea_UnkMotion7_Coll
        step_then_report 32, it_8026D6F4, it_802E3DA0

at 0x802E468C, itWhiteBea_Logic9_PickedUp
        open    8, 0
        li      %r4, 8
        li      %r5, 2
        bl      Item_80268E5C
        close   8, 0

at 0x802E46B4, itWhitebea_UnkMotion8_Anim
        loop    8, 24

at 0x802E46FC, itWhitebea_UnkMotion8_Phys
        blr

at 0x802E4700, it_2725_Logic9_Dropped
        open    32, 3
        items
        bl      it_8027CBA4
        fall_start
        close   32, 3

at 0x802E47C0, it_2725_Logic9_Thrown
        open    24, 2
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        bl      it_8027CB3C
        li      %r0, 0
        stw     %r0, 0xE14(%r30)
        li      %r0, 1
        stw     %r0, 0xE10(%r30)
        state   9, 2
        close   24, 2

at 0x802E4818, itWhitebea_UnkMotion9_Anim
        loop    9, 24

at 0x802E4860, itWhitebea_UnkMotion9_Phys
        falling

at 0x802E4890, itWhitebea_UnkMotion9_Coll
        open    8, 0
        li      %r4, 0
        bl      it_8027C824
        close   8, 0

at 0x802E48B4, it_802E48B4
        open    24, 2
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        call_item it_802762BC
        mr      %r3, %r31
        li      %r4, 0
        bl      it_8027B964
        li      %r0, 0
        stw     %r0, 0xDEC(%r30)
        state   10, 2
        close   24, 2

at 0x802E4914, itWhitebea_UnkMotion10_Anim
        loop    10, 24

at 0x802E495C, itWhitebea_UnkMotion10_Phys
        blr

at 0x802E4960, itWhitebea_UnkMotion10_Coll
        open    8, 0
        bl      it_8027C79C
        close   8, 0

at 0x802E4980, it_802E4980
        open    24, 2
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        call_item it_802762BC
        mr      %r3, %r31
        addi    %r4, %r30, 0x40
        bl      it_8027BA54
        call_item it_802762BC
        state   11, 3
        close   24, 2

at 0x802E49E0, itWhitebea_UnkMotion11_Anim
        li      %r3, 0
        blr

at 0x802E49E8, itWhitebea_UnkMotion11_Phys
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xCC(%r4)
        lfs     %f1, 0x10(%r5)
        lfs     %f0, 0x44(%r4)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x44(%r4)
        blr

at 0x802E4A04, itWhitebea_UnkMotion11_Coll
        open    8, 0
        bl      it_8027C794
        close   8, 0

at 0x802E4A24, it_802E4A24
        open    8, 0
        bl      it_8026B894
        close   8, 0
