# The oldplonder's functions at their guest addresses, written from their
# steps: its own unit's set-up, states 0 to 7 and damage callback, and the
# held, thrown and defeat entries, the blast-zone and freeze-block check and
# the pairing release that the White bear's unit holds. r31 keeps the GObj,
# r30 the item, r29 the attribute block, r28 the language answer. Calls of
# one callee from several places lie in the order of the function's steps.
# The constants lie at r2 + 0x700 on, written by the test; the walk start
# reads its two from the unit's constant area, also through r2.
        .set    BASE, 0x802E2470
        .set    K_ZERO, 0x700
        .set    K_ONE, 0x704
        .set    K_FIVE, 0x708
        .set    K_MINUS_ONE, 0x70C
        .set    K_CONVERT, 0x710

        .text
        .globl  it_802E2470, it_2725_Logic8_DmgReceived, it_802E269C, itOldplonder_UnkMotion0_Anim
        .globl  itOldplonder_UnkMotion0_Phys, itOldplonder_UnkMotion0_Coll, it_802E27B4
        .globl  itOldplonder_UnkMotion2_Anim, itOldplonder_UnkMotion2_Phys, itOldplonder_UnkMotion2_Coll
        .globl  it_802E2BC0, itOldplonder_UnkMotion4_Anim, itOldplonder_UnkMotion4_Phys
        .globl  itOldplonder_UnkMotion4_Coll, it_802E2C80, itOldplonder_UnkMotion5_Anim
        .globl  itOldplonder_UnkMotion5_Phys, itOldplonder_UnkMotion5_Coll, it_802E2DF4, it_802E2E30
        .globl  itOldplonder_UnkMotion7_Anim, itOldplonder_UnkMotion7_Phys, itOldplonder_UnkMotion7_Coll
        .globl  it_802E3098, itOldplonder_UnkMotion3_Anim, itOldplonder_UnkMotion3_Phys
        .globl  itOldplonder_UnkMotion3_Coll, it_802E31F8, itOldplonder_UnkMotion8_Anim, it_802E32B4
        .globl  it_802E3314, it_802E3400, it_2725_Logic3_Destroyed, it_802E3528
        .globl  itOldplonder_UnkMotion11_Coll, it_802E35CC, it_802E37A4, itOldplonder_UnkMotion8_Phys
        .globl  itOldplonder_UnkMotion9_Anim, itOldplonder_UnkMotion9_Phys, itOldplonder_UnkMotion9_Coll
        .globl  itOldplonder_UnkMotion10_Anim, itOldplonder_UnkMotion10_Phys, itOldplonder_UnkMotion10_Coll
        .globl  itOldplonder_UnkMotion11_Anim, itOldplonder_UnkMotion11_Phys, it_802E3784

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
        .if \n >= 1
        stw     %r31, \size-4(%r1)
        .endif
        .if \n >= 2
        stw     %r30, \size-8(%r1)
        .endif
        .if \n >= 3
        stw     %r29, \size-12(%r1)
        .endif
        .if \n >= 4
        stw     %r28, \size-16(%r1)
        .endif
        .endm

        .macro  close size, n
        lwz     %r0, \size+4(%r1)
        .if \n >= 1
        lwz     %r31, \size-4(%r1)
        .endif
        .if \n >= 2
        lwz     %r30, \size-8(%r1)
        .endif
        .if \n >= 3
        lwz     %r29, \size-12(%r1)
        .endif
        .if \n >= 4
        lwz     %r28, \size-16(%r1)
        .endif
        mtlr    %r0
        addi    %r1, %r1, \size
        blr
        .endm

        # r31 = GObj, r30 = item, r29 = attribute block.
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

        # Velocity z, y and x := 0.0 (item in r4 or r30).
        .macro  still item
        const   %f0, K_ZERO
        stfs    %f0, 0x48(\item)
        stfs    %f0, 0x44(\item)
        stfs    %f0, 0x40(\item)
        .endm

        # mpCollSetFacingDir(item + 0x378, -1 when the facing is -1.0, else 1).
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

        # The leave flag, bit 0x10 of the byte at +0xDCC.
        .macro  set_leave
        lbz     %r0, 0xDCC(%r30)
        li      %r3, 1
        rlwimi  %r0, %r3, 4, 27, 27
        stb     %r0, 0xDCC(%r30)
        .endm

        # The freeze block forgets the enemy, then the enemy forgets it.
        .macro  release item
        lwz     %r3, 0xDF4(\item)
        cmplwi  %r3, 0
        beq     96f
        bl      it_8028ECE0
        call_gobj it_802E37A4
96:
        .endm

        # The grounded or airborne step with its callback, then the check.
        .macro  step_then_check step, callback
        open    24, 1
        mr      %r31, %r3
        lis     %r4, \callback@ha
        addi    %r4, %r4, \callback@l
        bl      \step
        call_gobj it_802E35CC
        close   24, 1
        .endm

at 0x802E2470, it_802E2470
        open    48, 2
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
        lbz     %r0, 0xDCC(%r30)
        rlwinm  %r0, %r0, 0, 28, 26
        stb     %r0, 0xDCC(%r30)
        lbz     %r0, 0xDCA(%r30)
        rlwinm  %r0, %r0, 0, 30, 28
        stb     %r0, 0xDCA(%r30)
        call_gobj it_8027542C
        call_gobj it_80275270
        lbz     %r0, 0xDCB(%r30)
        ori     %r0, %r0, 0x40
        stb     %r0, 0xDCB(%r30)
        li      %r0, 1
        stw     %r0, 0xDFC(%r30)
        li      %r0, 0
        stw     %r0, 0xDF4(%r30)
        bl      gm_8016AE80
        li      %r0, 0
        cmpwi   %r3, -1
        beq     1f
        li      %r3, 17
        bl      it_8026D324
        li      %r0, 0
        cmpwi   %r3, 0
        beq     1f
        lwz     %r4, 0xC4(%r30)
        lwz     %r4, 4(%r4)
        lbz     %r3, 0x28(%r4)
        extsb   %r3, %r3
        bl      TUL_Randi
        cntlzw  %r0, %r3
        srwi    %r0, %r0, 5
1:      sth     %r0, 0xE00(%r30)
        call_gobj it_802E269C
        close   48, 2

at 0x802E257C, it_2725_Logic8_DmgReceived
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
        beq     1f
        call_gobj it_802E2C80
        b       9f
1:      release %r30
        mr      %r3, %r30
        bl      it_8027C9D8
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
        blt     3f
        call_gobj it_802E3400
        b       9f
3:      call_gobj it_802E3528
9:      li      %r3, 0
        close   64, 2

at 0x802E269C, it_802E269C
        open    24, 1
        mr      %r31, %r3
        bl      it_8027CAD8
        mr      %r3, %r31
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0x2C(%r4)
        const   %f2, K_ONE
        bl      it_8027C0A8
        state   0, 2
        close   24, 1

at 0x802E26F4, itOldplonder_UnkMotion0_Anim
        open    24, 1
        mr      %r31, %r3
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     1f
        state   0, 2
1:      li      %r3, 0
        close   24, 1

at 0x802E273C, itOldplonder_UnkMotion0_Phys
        open    8, 0
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xDFC(%r4)
        cmpwi   %r5, 0
        beq     1f
        subi    %r5, %r5, 1
        stw     %r5, 0xDFC(%r4)
        b       2f
1:      bl      it_802E27B4
2:      close   8, 0

at 0x802E2778, itOldplonder_UnkMotion0_Coll
        step_then_check it_8026D62C, it_802E2BC0

at 0x802E27B4, it_802E27B4
        open    48, 3
        items
        lfs     %f0, -8868(%r2)
        stfs    %f0, 0x48(%r30)
        stfs    %f0, 0x44(%r30)
        stfs    %f0, 0x40(%r30)
        li      %r0, 0
        stw     %r0, 0xDF8(%r30)
        lfs     %f0, 0x2C(%r30)
        lfs     %f1, -8888(%r2)
        fcmpu   %cr0, %f0, %f1
        li      %r4, 1
        bne     1f
        li      %r4, -1
1:      addi    %r3, %r30, 0x378
        bl      mpCollSetFacingDir
        call_gobj it_802756E0
        lha     %r0, 0xE00(%r30)
        cmpwi   %r0, 0
        beq     3f
        lwz     %r0, 0x4C(%r30)
        stw     %r0, 16(%r1)
        lwz     %r0, 0x50(%r30)
        stw     %r0, 20(%r1)
        lwz     %r0, 0x54(%r30)
        stw     %r0, 24(%r1)
        lfs     %f1, 0x14(%r29)
        lfs     %f2, 0x2C(%r30)
        lfs     %f0, 16(%r1)
        fmadds  %f0, %f1, %f2, %f0
        stfs    %f0, 16(%r1)
        mr      %r3, %r31
        addi    %r4, %r1, 16
        lfs     %f1, 0x2C(%r30)
        lfs     %f2, 0x24(%r29)
        bl      it_8028EB88
        stw     %r3, 0xDF4(%r30)
        lwz     %r3, 0xDF4(%r30)
        cmplwi  %r3, 0
        beq     2f
        lfs     %f0, 0x40(%r30)
        lfs     %f1, 0x1C(%r29)
        fmuls   %f1, %f0, %f1
        bl      it_8028EC98
2:      li      %r0, 0
        sth     %r0, 0xE00(%r30)
3:      lwz     %r0, 0xDF4(%r30)
        cmplwi  %r0, 0
        beq     4f
        state   2, 2
        b       5f
4:      state   1, 2
5:      close   48, 3

at 0x802E28E0, itOldplonder_UnkMotion2_Anim
        open    48, 4
        items
        bl      lbLang_IsSettingUS
        mr      %r28, %r3
        cmpwi   %r28, 0
        beq     1f
        bl      lbLang_IsSettingJP
        b       2f
1:      bl      lbLang_IsSettingJP
2:      cmpwi   %r3, 0
        li      %r0, 80
        beq     3f
        li      %r0, 42
3:      lwz     %r3, 0xDF8(%r30)
        cmpw    %r3, %r0
        blt     9f
        lbz     %r3, 0x10(%r29)
        extsb   %r3, %r3
        bl      TUL_Randi
        cmpwi   %r3, 0
        bne     4f
        call_gobj it_802E2E30
        b       9f
4:      const   %f0, K_ZERO
        stfs    %f0, 0x40(%r30)
        li      %r0, 0
        stw     %r0, 0xDFC(%r30)
        stw     %r0, 0xDF8(%r30)
        cmpwi   %r28, 0
        beq     6f
        call_gobj it_80272C6C
        cmpwi   %r3, 0
        bne     9f
        lwz     %r0, 0xDF4(%r30)
        cmplwi  %r0, 0
        beq     5f
        state   2, 2
        b       9f
5:      state   1, 2
        b       9f
6:      lwz     %r0, 0xDF4(%r30)
        cmplwi  %r0, 0
        beq     7f
        state   2, 2
        b       9f
7:      state   1, 0x12
9:      li      %r3, 0
        close   48, 4

at 0x802E2A58, itOldplonder_UnkMotion2_Phys
        open    32, 3
        items
        bl      lbLang_IsSettingJP
        cmpwi   %r3, 0
        li      %r0, 0
        beq     1f
        li      %r0, 10
1:      lwz     %r3, 0xDF8(%r30)
        cmpw    %r3, %r0
        bne     2f
        lfs     %f0, 0x2C(%r30)
        lwz     %r4, 0(%r29)
        lfs     %f1, 4(%r4)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r30)
2:      lwz     %r3, 0xDF8(%r30)
        addi    %r3, %r3, 1
        stw     %r3, 0xDF8(%r30)
        lfs     %f0, 0x40(%r30)
        const   %f1, K_ZERO
        fcmpu   %cr0, %f0, %f1
        beq     3f
        lwz     %r0, 0xDF4(%r30)
        cmplwi  %r0, 0
        bne     3f
        mr      %r3, %r31
        li      %r4, 2
        bl      it_802750E8
        cmpwi   %r3, 0
        beq     3f
        call_gobj it_802E3098
3:      addi    %r3, %r30, 0x40
        addi    %r4, %r30, 0x4CC
        lfs     %f1, 0x2C(%r30)
        bl      it_8027C8D0
        mr      %r3, %r31
        lfs     %f1, 0x2C(%r30)
        const   %f2, K_FIVE
        bl      it_8027C0A8
        close   32, 3

at 0x802E2B38, itOldplonder_UnkMotion2_Coll
        open    32, 2
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lis     %r4, it_802E3098@ha
        addi    %r4, %r4, it_802E3098@l
        bl      it_8026D8A4
        cmpwi   %r3, 0
        beq     1f
        lfs     %f0, 0x40(%r30)
        const   %f1, K_ZERO
        fcmpu   %cr0, %f0, %f1
        beq     2f
        call_gobj it_80276308
        cmpwi   %r3, 0
        beq     2f
        call_gobj it_802E3098
        b       2f
1:      call_gobj it_802E2BC0
2:      call_gobj it_802E35CC
        close   32, 2

at 0x802E2BC0, it_802E2BC0
        open    8, 0
        lwz     %r4, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0xDFC(%r4)
        lwz     %r5, 0xC4(%r4)
        lwz     %r5, 4(%r5)
        lfs     %f0, 0x40(%r4)
        lfs     %f1, 4(%r5)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r4)
        li      %r4, 4
        li      %r5, 2
        bl      Item_80268E5C
        close   8, 0

at 0x802E2C0C, itOldplonder_UnkMotion4_Anim
        li      %r3, 0
        blr

at 0x802E2C14, itOldplonder_UnkMotion4_Phys
        open    8, 0
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0xCC(%r4)
        lfs     %f1, 0x10(%r4)
        lfs     %f2, 0x14(%r4)
        bl      it_80272860
        close   8, 0

at 0x802E2C44, itOldplonder_UnkMotion4_Coll
        step_then_check it_8026E414, it_802E269C

at 0x802E2C80, it_802E2C80
        open    24, 2
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        mr      %r3, %r30
        bl      it_802762BC
        mr      %r3, %r31
        addi    %r4, %r30, 0x40
        bl      it_8027B798
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r30
        bl      it_802762BC
        b       2f
1:      mr      %r3, %r30
        bl      it_802762B0
2:      lfs     %f0, 0x30(%r30)
        stfs    %f0, 0x2C(%r30)
        state   5, 2
        close   24, 2

at 0x802E2CFC, itOldplonder_UnkMotion5_Anim
        open    24, 2
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     2f
        lwz     %r0, 0xC0(%r30)
        cmpwi   %r0, 1
        bne     1f
        state   5, 2
        b       2f
1:      call_gobj it_802E2DF4
2:      li      %r3, 0
        close   24, 2

at 0x802E2D68, itOldplonder_UnkMotion5_Phys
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

at 0x802E2D90, itOldplonder_UnkMotion5_Coll
        open    32, 2
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r0, 0xC0(%r30)
        cmpwi   %r0, 1
        bne     1f
        lis     %r4, it_802E2DF4@ha
        addi    %r4, %r4, it_802E2DF4@l
        bl      it_8026E664
        b       2f
1:      lis     %r4, it_802E2BC0@ha
        addi    %r4, %r4, it_802E2BC0@l
        bl      it_8026D62C
2:      call_gobj it_802E35CC
        close   32, 2

at 0x802E2DF4, it_802E2DF4
        open    8, 0
        lwz     %r4, 0x2C(%r3)
        lfs     %f0, 0xCCC(%r4)
        lfs     %f1, 0x2C(%r4)
        fcmpu   %cr0, %f0, %f1
        bne     1f
        bl      it_802E3098
        b       2f
1:      bl      it_802E27B4
2:      close   8, 0

at 0x802E2E30, it_802E2E30
        open    8, 0
        lwz     %r4, 0x2C(%r3)
        still   %r4
        li      %r0, 0
        stw     %r0, 0xDF8(%r4)
        lwz     %r0, 0xDF4(%r4)
        cmplwi  %r0, 0
        beq     1f
        li      %r4, 7
        li      %r5, 2
        bl      Item_80268E5C
        b       2f
1:      li      %r4, 6
        li      %r5, 2
        bl      Item_80268E5C
2:      close   8, 0

at 0x802E2E90, itOldplonder_UnkMotion7_Anim
        open    32, 2
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     1f
        li      %r0, 0
        stw     %r0, 0xDFC(%r30)
        call_gobj it_8027CAD8
        mr      %r3, %r31
        lfs     %f1, 0x2C(%r30)
        const   %f2, K_ONE
        bl      it_8027C0A8
        state   0, 2
1:      li      %r3, 0
        close   32, 2

at 0x802E2F08, itOldplonder_UnkMotion7_Phys
        open    32, 3
        items
        bl      lbLang_IsSettingJP
        lwz     %r0, 0xDF8(%r30)
        cmpwi   %r0, 25
        bne     1f
        lfs     %f0, 0x2C(%r30)
        lfs     %f1, 0x08(%r29)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r30)
        b       2f
1:      bl      lbLang_IsSettingJP
        lwz     %r0, 0xDF8(%r30)
        cmpwi   %r0, 25
        ble     2f
        lfs     %f0, 0x2C(%r30)
        fneg    %f0, %f0
        lfs     %f1, 0x0C(%r29)
        lfs     %f2, 0x40(%r30)
        fmadds  %f0, %f0, %f1, %f2
        stfs    %f0, 0x40(%r30)
2:      lwz     %r3, 0xDF8(%r30)
        addi    %r3, %r3, 1
        stw     %r3, 0xDF8(%r30)
        lfs     %f0, 0x40(%r30)
        const   %f1, K_ZERO
        fcmpu   %cr0, %f0, %f1
        beq     3f
        lwz     %r0, 0xDF4(%r30)
        cmplwi  %r0, 0
        bne     3f
        mr      %r3, %r31
        li      %r4, 2
        bl      it_802750E8
        cmpwi   %r3, 0
        beq     3f
        call_gobj it_802E3098
3:      addi    %r3, %r30, 0x40
        addi    %r4, %r30, 0x4CC
        lfs     %f1, 0x2C(%r30)
        bl      it_8027C8D0
        mr      %r3, %r31
        lfs     %f1, 0x2C(%r30)
        const   %f2, K_FIVE
        bl      it_8027C0A8
        close   32, 3

at 0x802E3024, itOldplonder_UnkMotion7_Coll
        open    32, 2
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lis     %r4, it_802E2BC0@ha
        addi    %r4, %r4, it_802E2BC0@l
        bl      it_8026D62C
        lfs     %f0, 0x40(%r30)
        const   %f1, K_ZERO
        fcmpu   %cr0, %f0, %f1
        beq     1f
        call_gobj it_80276308
        cmpwi   %r3, 0
        beq     1f
        call_gobj it_802E3098
1:      call_gobj it_802E35CC
        close   32, 2

at 0x802E3098, it_802E3098
        open    24, 2
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        still   %r30
        bl      lbLang_IsSettingJP
        cmpwi   %r3, 0
        li      %r0, 40
        beq     1f
        li      %r0, 55
1:      stw     %r0, 0xDFC(%r30)
        state   3, 2
        call_gobj it_8026BDB4
        close   24, 2

at 0x802E3110, itOldplonder_UnkMotion3_Anim
        open    24, 2
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r0, 0xDFC(%r30)
        cmpwi   %r0, 0
        bne     1f
        lfs     %f0, 0x2C(%r30)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r30)
        facing_dir
1:      lwz     %r3, 0xDFC(%r30)
        subi    %r3, %r3, 1
        stw     %r3, 0xDFC(%r30)
        call_gobj it_80272C6C
        cmpwi   %r3, 0
        bne     2f
        li      %r0, 0
        stw     %r0, 0xDFC(%r30)
        call_gobj it_8026BD9C
        call_gobj it_802E27B4
2:      li      %r3, 0
        close   24, 2

at 0x802E31B8, itOldplonder_UnkMotion3_Phys
        blr

at 0x802E31BC, itOldplonder_UnkMotion3_Coll
        step_then_check it_8026D62C, it_802E2BC0

at 0x802E31F8, it_802E31F8
        open    24, 1
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        release %r4
        state   8, 2
        close   24, 1

at 0x802E324C, itOldplonder_UnkMotion8_Anim
        open    24, 1
        mr      %r31, %r3
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     1f
        lwz     %r4, 0x2C(%r31)
        release %r4
        state   8, 2
1:      li      %r3, 0
        close   24, 1

at 0x802E32B0, itOldplonder_UnkMotion8_Phys
        blr

at 0x802E32B4, it_802E32B4
        open    24, 1
        mr      %r31, %r3
        bl      it_8027CBA4
        lwz     %r4, 0x2C(%r31)
        li      %r0, 0
        stw     %r0, 0xDFC(%r4)
        lwz     %r5, 0xC4(%r4)
        lwz     %r5, 4(%r5)
        lfs     %f0, 0x40(%r4)
        lfs     %f1, 4(%r5)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r4)
        state   4, 2
        close   24, 1

at 0x802E3314, it_802E3314
        open    24, 2
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        bl      it_8027CB3C
        li      %r0, 0
        stw     %r0, 0xDFC(%r30)
        state   9, 2
        close   24, 2

at 0x802E3364, itOldplonder_UnkMotion9_Anim
        open    24, 1
        mr      %r31, %r3
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     1f
        state   9, 2
1:      li      %r3, 0
        close   24, 1

at 0x802E33AC, itOldplonder_UnkMotion9_Phys
        open    8, 0
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0xCC(%r4)
        lfs     %f1, 0x10(%r4)
        lfs     %f2, 0x14(%r4)
        bl      it_80272860
        close   8, 0

at 0x802E33DC, itOldplonder_UnkMotion9_Coll
        open    8, 0
        li      %r4, 0
        bl      it_8027C824
        close   8, 0

at 0x802E3400, it_802E3400
        open    24, 2
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        set_leave
        mr      %r3, %r30
        bl      it_802762BC
        mr      %r3, %r31
        li      %r4, 0
        bl      it_8027B964
        li      %r0, 0
        stw     %r0, 0xDEC(%r30)
        state   10, 2
        close   24, 2

at 0x802E3470, itOldplonder_UnkMotion10_Anim
        open    24, 1
        mr      %r31, %r3
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     1f
        state   10, 2
1:      li      %r3, 0
        close   24, 1

at 0x802E34B8, itOldplonder_UnkMotion10_Phys
        blr

at 0x802E34BC, itOldplonder_UnkMotion10_Coll
        open    8, 0
        bl      it_8027C79C
        close   8, 0

at 0x802E34DC, it_2725_Logic3_Destroyed
        open    24, 1
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r3, 0xDF4(%r4)
        cmplwi  %r3, 0
        beq     1f
        bl      it_8028ECE0
1:      call_gobj it_802E37A4
        call_gobj it_2725_Logic9_Destroyed
        close   24, 1

at 0x802E3528, it_802E3528
        open    24, 2
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        mr      %r3, %r30
        bl      it_802762BC
        mr      %r3, %r31
        addi    %r4, %r30, 0x40
        bl      it_8027BA54
        mr      %r3, %r30
        bl      it_802762BC
        state   11, 3
        close   24, 2

at 0x802E3588, itOldplonder_UnkMotion11_Anim
        li      %r3, 0
        blr

at 0x802E3590, itOldplonder_UnkMotion11_Phys
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xCC(%r4)
        lfs     %f1, 0x10(%r5)
        lfs     %f0, 0x44(%r4)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x44(%r4)
        blr

at 0x802E35AC, itOldplonder_UnkMotion11_Coll
        open    8, 0
        bl      it_802E35CC
        close   8, 0

at 0x802E35CC, it_802E35CC
        open    80, 3
        items
        bl      Stage_GetBlastZoneRightOffset
        lfs     %f0, 0x4C(%r30)
        fcmpo   %cr0, %f1, %f0
        bnl     1f
        set_leave
1:      bl      Stage_GetBlastZoneLeftOffset
        lfs     %f0, 0x4C(%r30)
        fcmpo   %cr0, %f1, %f0
        bng     2f
        set_leave
2:      bl      Stage_GetBlastZoneTopOffset
        lfs     %f0, 0x50(%r30)
        fcmpo   %cr0, %f1, %f0
        bnl     3f
        set_leave
3:      bl      Stage_GetBlastZoneBottomOffset
        lfs     %f0, 0x50(%r30)
        fcmpo   %cr0, %f1, %f0
        bng     4f
        set_leave
4:      lbz     %r0, 0xDCC(%r30)
        rlwinm. %r0, %r0, 28, 31, 31
        beq     6f
        lwz     %r3, 0xDF4(%r30)
        cmplwi  %r3, 0
        beq     5f
        bl      it_8028ECE0
5:      call_gobj it_2725_Logic9_Destroyed
        li      %r3, 1
        b       9f
6:      lwz     %r3, 0xDF4(%r30)
        cmplwi  %r3, 0
        beq     8f
        addi    %r4, %r1, 0x30
        bl      it_8028ECF0
        lfs     %f0, 0x4C(%r30)
        lfs     %f1, 0x30(%r1)
        fsubs   %f3, %f0, %f1
        lfs     %f0, 0x50(%r30)
        lfs     %f1, 0x34(%r1)
        fsubs   %f4, %f0, %f1
        lfs     %f0, 0x54(%r30)
        lfs     %f1, 0x38(%r1)
        fsubs   %f5, %f0, %f1
        fmuls   %f1, %f4, %f4
        fmadds  %f1, %f3, %f3, %f1
        fmadds  %f1, %f5, %f5, %f1
        bl      sqrtf__Ff
        lfs     %f0, 0x18(%r29)
        fcmpo   %cr0, %f1, %f0
        bng     7f
        lwz     %r3, 0xDF4(%r30)
        bl      it_8028ECE0
        call_gobj it_802E37A4
        b       8f
7:      lfs     %f0, 0x14(%r29)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     8f
        lwz     %r0, 0x24(%r30)
        cmpwi   %r0, 7
        lfs     %f0, 0x1C(%r29)
        bne     71f
        lfs     %f0, 0x20(%r29)
71:     lfs     %f1, 0x40(%r30)
        fmuls   %f1, %f1, %f0
        lwz     %r3, 0xDF4(%r30)
        bl      it_8028EC98
8:      li      %r3, 0
9:      close   80, 3

at 0x802E3784, it_802E3784
        open    8, 0
        bl      it_8026B894
        close   8, 0

at 0x802E37A4, it_802E37A4
        cmplwi  %r3, 0
        beqlr
        lwz     %r3, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0xDF4(%r3)
        blr
