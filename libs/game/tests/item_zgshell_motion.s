# The walking enemy's shell written from its steps at its guest addresses:
# the damage and stomp reactions, the ground slide entry, the rest state's
# collision with the spin of the inner joint, the climb-out entry and the
# joint motion turned into velocity. The constants lie in the small data
# the test fills (offsets from r2 below).
        .set    BASE, 0x802DDD38
        .set    ONE, 0x7000
        .set    ZERO, 0x7004
        .set    MINUS_ONE, 0x7008
        .set    SIGNED_BIAS, 0x7010
        .set    UNSIGNED_BIAS, 0x7018
        .set    DEGREES, 0x7020
        .set    RADIANS, 0x7024
        .set    C90, 0x7028
        .set    C180, 0x702C
        .set    C270, 0x7030
        .set    CM90, 0x7034
        .set    C2P31, 0x7038
        .set    it_804D6D28, 0x804D6D28

        .macro  at addr
        .org    \addr - BASE
        .endm

# r31 the GObj, r30 the item record, r29 the attribute block, r28 the state;
# the registers from \low up are kept.
        .macro  frame size, low=28
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        stmw    \low, \size-4*(32-\low)(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0xC4(%r30)
        lwz     %r29, 4(%r29)
        lwz     %r28, 0x24(%r30)
        .endm

        .macro  unframe size, low=28
        lwz     %r0, \size+4(%r1)
        lmw     \low, \size-4*(32-\low)(%r1)
        mtlr    %r0
        addi    %r1, %r1, \size
        blr
        .endm

        .macro  call fn
        mr      %r3, %r31
        bl      \fn
        .endm

        .macro  setbits field, mask
        lbz     %r0, \field(%r30)
        ori     %r0, %r0, \mask
        stb     %r0, \field(%r30)
        .endm

        .macro  clearbits field, mask
        lbz     %r0, \field(%r30)
        andi.   %r0, %r0, 0xFF & ~\mask
        stb     %r0, \field(%r30)
        .endm

# Branches to \target when the state r28 is at most 10 and its bit is in \mask.
        .macro  in_set mask, target
        cmplwi  %r28, 10
        bgt     .Lis\@
        li      %r0, 1
        slw     %r0, %r0, %r28
        andi.   %r0, %r0, \mask
        bne     \target
.Lis\@:
        .endm

# f1 = |vx|, the value loaded again for the negation.
        .macro  abs_vx
        lfs     %f1, 0x40(%r30)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     .Lav\@
        lfs     %f1, 0x40(%r30)
        fneg    %f1, %f1
.Lav\@:
        .endm

# The slide entry for the ground or the air by +0xC0.
        .macro  slide_by_air
        lwz     %r0, 0xC0(%r30)
        cmpwi   %r0, 1
        bne     .Lsa\@
        call    it_802DEC80
        b       .Lse\@
.Lsa\@:
        call    it_802DE6F0
.Lse\@:
        .endm

# The reactions' common end: a push-back in state 11, else the capsule pause.
        .macro  reaction_end owner
        lwz     %r0, 0x24(%r30)
        cmpwi   %r0, 11
        bne     .Lre\@
        li      %r3, 2
        addi    %r4, %r30, 0x4C
        bl      Camera_RequestQuake
        call    it_802DF9F8
        b       .Lrd\@
.Lre\@:
        .if     \owner
        call    it_8027236C
        call    it_802756D0
        slide_by_air
        .else
        call    it_802756D0
        .endif
        setbits 0xE08, 0x80
        mr      %r3, %r31
        li      %r4, 0
        bl      it_8027570C
.Lrd\@:
        .endm

# Dirty marking of the joint in \reg, which is nonzero.
        .macro  mark_dirty reg
        lwz     %r0, 0x14(\reg)
        andis.  %r12, %r0, 0x0200
        bne     .Lmd\@
        andis.  %r12, %r0, 0x0080
        bne     .Lmc\@
        andi.   %r12, %r0, 0x40
        bne     .Lmd\@
.Lmc\@:
        mr      %r3, \reg
        bl      TUL_JObjSetMtxDirtySub
.Lmd\@:
        .endm

# The getter's check of the joint in \reg.
        .macro  get_check reg
        cmplwi  \reg, 0
        bne     .Lgc\@
        lis     %r3, 0x804D5670@ha
        addi    %r3, %r3, 0x804D5670@l
        li      %r4, 730
        lis     %r5, 0x804D5678@ha
        addi    %r5, %r5, 0x804D5678@l
        bl      __assert
.Lgc\@:
        .endm

# The y rotation of the joint in \reg set to f1 degrees (f1 kept in f31).
        .macro  set_rotation reg
        cmplwi  \reg, 0
        bne     .Lsr1\@
        lis     %r3, 0x804D5670@ha
        addi    %r3, %r3, 0x804D5670@l
        li      %r4, 660
        lis     %r5, 0x804D5678@ha
        addi    %r5, %r5, 0x804D5678@l
        bl      __assert
.Lsr1\@:
        lwz     %r0, 0x14(\reg)
        andis.  %r0, %r0, 0x0002
        beq     .Lsr2\@
        lis     %r3, 0x804D5670@ha
        addi    %r3, %r3, 0x804D5670@l
        li      %r4, 661
        lis     %r5, 0x803F8788@ha
        addi    %r5, %r5, 0x803F8788@l
        bl      __assert
.Lsr2\@:
        lfs     %f0, RADIANS(%r2)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 0x20(\reg)
        mark_dirty \reg
        .endm

        .macro  clear_rotation reg
        cmplwi  \reg, 0
        bne     .Lcr1\@
        lis     %r3, 0x804D5670@ha
        addi    %r3, %r3, 0x804D5670@l
        li      %r4, 660
        lis     %r5, 0x804D5678@ha
        addi    %r5, %r5, 0x804D5678@l
        bl      __assert
.Lcr1\@:
        lwz     %r0, 0x14(\reg)
        andis.  %r0, %r0, 0x0002
        beq     .Lcr2\@
        lis     %r3, 0x804D5670@ha
        addi    %r3, %r3, 0x804D5670@l
        li      %r4, 661
        lis     %r5, 0x803F8788@ha
        addi    %r5, %r5, 0x803F8788@l
        bl      __assert
.Lcr2\@:
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x20(\reg)
        mark_dirty \reg
        .endm

# f0 = minus +0xCCC, f2 = fmuls(d, attr[+0x14]).
        .macro  damage_product
        lwz     %r0, 0xCA0(%r30)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 12(%r1)
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        lfd     %f0, 8(%r1)
        lfd     %f1, SIGNED_BIAS(%r2)
        fsubs   %f0, %f0, %f1
        lfs     %f1, 0x14(%r29)
        fmuls   %f2, %f0, %f1
        lfs     %f0, 0xCCC(%r30)
        fneg    %f0, %f0
        .endm


# The spin of the inner joint (r28 the root joint, r27 its first child).
        .macro  spin
        lwz     %r28, 0x28(%r31)
        lwz     %r0, 0xC0(%r30)
        cmpwi   %r0, 0
        bne     .Lsp9\@
        call    it_80276CB8
        li      %r27, 0
        cmplwi  %r28, 0
        beq     .Lsp1\@
        lwz     %r27, 0x10(%r28)

.Lsp1\@:
        lfs     %f2, 0x20(%r29)
        abs_vx
        cmplwi  %r27, 0
        bne     .Lsp2\@
        stfs    %f1, 8(%r1)
        stfs    %f2, 12(%r1)
        lis     %r3, 0x804D5670@ha
        addi    %r3, %r3, 0x804D5670@l
        li      %r4, 1041
        lis     %r5, 0x804D5678@ha
        addi    %r5, %r5, 0x804D5678@l
        bl      __assert
        lfs     %f1, 8(%r1)
        lfs     %f2, 12(%r1)

.Lsp2\@:
        fmuls   %f1, %f2, %f1
        lfs     %f0, 0x20(%r27)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x20(%r27)
        mark_dirty %r27
.Lsp9\@:
        .endm

# The slide entry on the ground or, with \air, in the air.
        .macro  slide_entry air
        frame   48
        call    it_8026B3A8
        call    it_80275474
        call    it_80275414
        lwz     %r3, it_804D6D28 - 0x804DB6A0(%r13)
        lwz     %r0, 0x30(%r3)
        stw     %r0, 12(%r1)
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        lfd     %f0, 8(%r1)
        lfd     %f1, UNSIGNED_BIAS(%r2)
        fsubs   %f1, %f0, %f1
        call    it_80275158
        li      %r0, 0
        stw     %r0, 0xD5C(%r30)
        lfs     %f0, 0x24(%r29)
        stfs    %f0, 0xDF4(%r30)
        lfs     %f0, 0x38(%r29)
        stfs    %f0, 0xDF8(%r30)
        clearbits 0xE1C, 0x80
        abs_vx
        lfs     %f0, 0x04(%r29)
        fcmpo   %cr0, %f1, %f0
        ble     .Lse2\@
        lfs     %f1, 0x40(%r30)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        lfs     %f0, ONE(%r2)
        bge     .Lse1\@
        lfs     %f0, MINUS_ONE(%r2)
.Lse1\@:
        stfs    %f0, 0x40(%r30)
        lfs     %f0, 0x40(%r30)
        lfs     %f1, 0x04(%r29)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r30)
.Lse2\@:
        call    it_80272980
        li      %r0, 0
        stw     %r0, 0xE0C(%r30)
        .if     !\air
        call    it_802DFFA0
        .endif
        abs_vx
        lfs     %f0, 0x08(%r29)
        fcmpo   %cr0, %f1, %f0
        bge     .Lse3\@
        bun     .Lse3\@
        mr      %r3, %r31
        li      %r4, 6 + 2 * \air
        li      %r5, 2
        bl      Item_80268E5C
        call    it_8026B390
        .if     !\air
        call    it_802754D4
        .endif
        b       .Lse4\@
.Lse3\@:
        mr      %r3, %r31
        li      %r4, 5 + 2 * \air
        li      %r5, 2
        bl      Item_80268E5C
.Lse4\@:
        call    it_80274CAC
        lis     %r0, 0x802DFE7C@h
        ori     %r0, %r0, 0x802DFE7C@l
        stw     %r0, 0xD30(%r30)
        unframe 48

        .endm

        .text
        .globl  it_802DDD38
it_802DDD38:
        frame   32
        in_set  0x61B, 1f
        in_set  0x1E0, 2f
        b       3f
1:      damage_product
        fmuls   %f0, %f0, %f2
        stfs    %f0, 0x40(%r30)
        setbits 0xE08, 0x40
        b       3f
2:      damage_product
        lfs     %f3, 0x40(%r30)
        fmadds  %f0, %f0, %f2, %f3
        stfs    %f0, 0x40(%r30)
        setbits 0xE08, 0x40
3:      reaction_end 1
        unframe 32
        at      0x802DDEB4
        .globl  it_802DDEB4
it_802DDEB4:
        frame   40
        in_set  0x21B, 1f
        in_set  0x5E0, 2f
        b       3f
1:      lfs     %f0, 0x1C(%r29)
        lfs     %f1, 0xCD0(%r30)
        fneg    %f1, %f1
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r30)
        call    it_802723FC
        setbits 0xE08, 0x40
        slide_by_air
        b       3f
2:      call    it_802756D0
        call    it_80275444
        bl      TUL_Randf
        lfs     %f0, 0x40(%r30)
        fneg    %f0, %f0
        lfs     %f2, 0x0C(%r29)
        fmuls   %f0, %f0, %f2
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r30)
        lfs     %f0, 0x10(%r29)
        stfs    %f0, 0x44(%r30)
        mr      %r3, %r30
        bl      it_802762BC
        setbits 0xE1C, 0x80
        lfs     %f0, 0x34(%r29)
        stfs    %f0, 0xE04(%r30)
        call    it_802DE320
        setbits 0xE08, 0x40
3:      reaction_end 0
        unframe 40

        at      0x802DE1FC
        .globl  itVerozez_UnkMotion0_Coll
itVerozez_UnkMotion0_Coll:
        frame   48, 27
        mr      %r3, %r31
        lis     %r4, 0x802DE320@ha
        addi    %r4, %r4, 0x802DE320@l
        bl      it_8026D62C
        spin
9:      li      %r3, 0
        unframe 48, 27

        at      0x802DE6F0
        .globl  it_802DE6F0
it_802DE6F0:
        slide_entry 0

        at      0x802DEB44
        .globl  itVerozez_UnkMotion6_Coll
itVerozez_UnkMotion6_Coll:
        frame   56, 27
        mr      %r3, %r31
        lis     %r4, 0x802DEC80@ha
        addi    %r4, %r4, 0x802DEC80@l
        bl      it_8026D62C
        spin
        call    it_8027770C
        cmpwi   %r3, 0
        beq     1f
        call    it_80272980
1:      li      %r3, 0
        unframe 56, 27

        at      0x802DEC80
        .globl  it_802DEC80
it_802DEC80:
        slide_entry 1

        at      0x802DF104
        .globl  itVerozez_UnkMotion9_Coll
itVerozez_UnkMotion9_Coll:
        frame   56, 27
        mr      %r3, %r31
        lis     %r4, 0x802DE0F0@ha
        addi    %r4, %r4, 0x802DE0F0@l
        lis     %r5, 0x802DE320@ha
        addi    %r5, %r5, 0x802DE320@l
        bl      it_8026E8C4
        spin
        li      %r3, 0
        unframe 56, 27

        at      0x802DF230
        .globl  it_802DF230
it_802DF230:
        frame   88, 27
        stfd    %f31, 60(%r1)
        li      %r0, 0
        stw     %r0, 0xC9C(%r30)
        stw     %r0, 0xCA0(%r30)
        call    it_802756E0
        call    it_8026B3A8
        clearbits 0xDCB, 0x01
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x48(%r30)
        stfs    %f0, 0x44(%r30)
        stfs    %f0, 0x40(%r30)
        mr      %r3, %r31
        li      %r4, 1
        bl      it_802DFF14
        li      %r0, 20
        stw     %r0, 0xE0C(%r30)
        lwz     %r28, 0x28(%r31)
        get_check %r28
        lfs     %f1, DEGREES(%r2)
        lfs     %f0, 0x20(%r28)
        fmuls   %f31, %f1, %f0
        li      %r27, 0
        cmplwi  %r28, 0
        beq     1f
        lwz     %r27, 0x10(%r28)
1:      get_check %r27
        lfs     %f1, DEGREES(%r2)
        lfs     %f0, 0x20(%r27)
        fmadds  %f31, %f1, %f0, %f31
        lfs     %f0, CM90(%r2)
        fcmpu   %cr0, %f31, %f0
        beq     2f
        lfs     %f0, C90(%r2)
        fcmpu   %cr0, %f31, %f0
        bne     3f
2:      lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f31, %f0
        lfs     %f1, ONE(%r2)
        bge     21f
        lfs     %f1, MINUS_ONE(%r2)
21:     stfs    %f1, 0x2C(%r30)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0xE00(%r30)
        set_rotation %r28
        clear_rotation %r27
        b       8f
3:      fabs    %f0, %f31
        lfs     %f1, C2P31(%r2)
        fcmpo   %cr0, %f0, %f1
        ble     31f
        lis     %r3, 0x803F87B0@ha
        addi    %r3, %r3, 0x803F87B0@l
        crclr   6
        bl      OSReport
        lis     %r3, 0x803F87D8@ha
        addi    %r3, %r3, 0x803F87D8@l
        li      %r4, 929
        lis     %r5, 0x804D5680@ha
        addi    %r5, %r5, 0x804D5680@l
        bl      __assert
31:     fctiwz  %f0, %f31
        stfd    %f0, 8(%r1)
        lwz     %r3, 12(%r1)
        li      %r4, 360
        divw    %r0, %r3, %r4
        mullw   %r0, %r0, %r4
        subf    %r3, %r0, %r3
        xoris   %r3, %r3, 0x8000
        stw     %r3, 20(%r1)
        lis     %r0, 0x4330
        stw     %r0, 16(%r1)
        lfd     %f0, 16(%r1)
        lfd     %f1, SIGNED_BIAS(%r2)
        fsubs   %f31, %f0, %f1
        set_rotation %r28
        clear_rotation %r27
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f31, %f0
        beq     5f
        lfs     %f0, C180(%r2)
        fcmpo   %cr0, %f31, %f0
        bge     4f
        lfs     %f0, ONE(%r2)
        stfs    %f0, 0x2C(%r30)
        lfs     %f0, C90(%r2)
        fsubs   %f1, %f0, %f31
        b       6f
4:      lfs     %f0, MINUS_ONE(%r2)
        stfs    %f0, 0x2C(%r30)
        lfs     %f0, C270(%r2)
        fsubs   %f1, %f0, %f31
        b       6f
5:      li      %r3, 2
        bl      TUL_Randi
        cmpwi   %r3, 0
        lfs     %f0, ONE(%r2)
        beq     51f
        lfs     %f0, MINUS_ONE(%r2)
51:     stfs    %f0, 0x2C(%r30)
        lfs     %f0, C90(%r2)
        lfs     %f1, 0x2C(%r30)
        fmuls   %f1, %f0, %f1
6:      lwz     %r0, 0xE0C(%r30)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 28(%r1)
        lis     %r0, 0x4330
        stw     %r0, 24(%r1)
        lfd     %f0, 24(%r1)
        lfd     %f2, SIGNED_BIAS(%r2)
        fsubs   %f0, %f0, %f2
        fdivs   %f0, %f1, %f0
        stfs    %f0, 0xE00(%r30)
8:      lbz     %r0, 0xDCA(%r30)
        andi.   %r0, %r0, 0x10
        beq     9f
        mr      %r3, %r31
        addi    %r4, %r30, 0x40
        bl      it_8027429C
        lwz     %r3, 0xCC(%r30)
        lfs     %f0, 0x44(%r30)
        lfs     %f1, 0x14(%r3)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x44(%r30)
        call    it_8026B3A8
        li      %r0, 1
        stw     %r0, 0xE18(%r30)
        mr      %r3, %r30
        bl      it_802762BC
        b       10f
9:      li      %r0, 0
        stw     %r0, 0xE18(%r30)
10:     li      %r0, 35
        stw     %r0, 0xE14(%r30)
        call    it_802DFFA0
        mr      %r3, %r31
        li      %r4, 11
        li      %r5, 2
        bl      Item_80268E5C
        lfd     %f31, 60(%r1)
        unframe 88, 27

        at      0x802DFFB8
        .globl  it_802DFFB8
it_802DFFB8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        mr.     %r31, %r3
        mr      %r30, %r4
        beq     9f
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 28(%r1)
        stfs    %f0, 24(%r1)
        stfs    %f0, 20(%r1)
        lwz     %r3, 0x38(%r31)
        lwz     %r4, 0x3C(%r31)
        lwz     %r5, 0x40(%r31)
        stw     %r3, 8(%r1)
        stw     %r4, 12(%r1)
        stw     %r5, 16(%r1)
        lfs     %f0, 16(%r1)
        lfs     %f1, 0xE28(%r30)
        fsubs   %f0, %f0, %f1
        lfs     %f1, 0x2C(%r30)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r30)
        lfs     %f0, 12(%r1)
        lfs     %f1, 0xE24(%r30)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x44(%r30)
        lfs     %f0, 8(%r1)
        lfs     %f1, 0xE20(%r30)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x48(%r30)
        lwz     %r3, 8(%r1)
        lwz     %r4, 12(%r1)
        lwz     %r5, 16(%r1)
        stw     %r3, 0xE20(%r30)
        stw     %r4, 0xE24(%r30)
        stw     %r5, 0xE28(%r30)
        lwz     %r3, 20(%r1)
        lwz     %r4, 24(%r1)
        lwz     %r5, 28(%r1)
        stw     %r3, 0x38(%r31)
        stw     %r4, 0x3C(%r31)
        stw     %r5, 0x40(%r31)
        mark_dirty %r31
9:      lwz     %r0, 52(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr
