# The charged ball written from its steps at its guest addresses, for the
# lockstep test of its ports: the inner joint's wobble block by block at
# the blocks' own addresses, the charging state's owner checks and growth,
# the launch step and its per-frame counter, the flight physics and the
# angle's normalisation after a reflection or a shield bounce.
        .set    BASE, 0x802C4D10

        .include "item_kind_guest.inc"
        .include "item_projectile_guest.inc"

        .set    TWO_AND_HALF, 0x7110    # a constant the test writes

        # The scale (\field 0x2C, lines 760 and 761) or translation (0x38,
        # lines 916 and 917) write of the 12 bytes at \v into the joint in
        # r28, with the matrix-dirty rule.
        .macro  joint_write field, line, msg_hi, msg_lo, v
        cmplwi  %r28, 0
        bne     1f
        addi    %r3, %r13, -0x6130
        li      %r4, \line
        addi    %r5, %r13, -0x6128
        bl      __assert
1:      lwz     %r0, \v(%r1)
        stw     %r0, \field(%r28)
        lwz     %r0, \v+4(%r1)
        stw     %r0, \field+4(%r28)
        lwz     %r0, \v+8(%r1)
        stw     %r0, \field+8(%r28)
        lwz     %r5, 0x14(%r28)
        andis.  %r0, %r5, 0x0200
        bne     3f
        andis.  %r0, %r5, 0x0080
        bne     2f
        andi.   %r0, %r5, 0x40
        bne     3f
2:      mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
3:
        .endm

        # f\to <- single(the word at \off(\base)), through the frame's
        # words 8 and 12.
        .macro  single to, base, off
        lwz     %r0, \off(\base)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 12(%r1)
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        lfd     \to, 8(%r1)
        ld      %f13, SIGNED
        fsubs   \to, \to, %f13
        .endm

        # The two loops that bring the angle at 0xDD8(\item) into [0, 2 pi].
        .macro  normalise item
        ls      %f2, ZERO
        ld      %f3, TWO_PI
        b       2f
1:      lfs     %f1, 0xDD8(\item)
        fadd    %f0, %f1, %f3
        frsp    %f0, %f0
        stfs    %f0, 0xDD8(\item)
2:      lfs     %f0, 0xDD8(\item)
        fcmpo   %cr0, %f0, %f2
        blt     1b
        b       4f
3:      lfs     %f1, 0xDD8(\item)
        fsub    %f0, %f1, %f3
        frsp    %f0, %f0
        stfs    %f0, 0xDD8(\item)
4:      lfs     %f0, 0xDD8(\item)
        fcmpo   %cr0, %f0, %f3
        bgt     3b
        .endm

        .text
        .globl  it_802C4D10
it_802C4D10:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        lwz     %r5, 0x2C(%r3)
        lwz     %r6, 0x28(%r3)
        lwz     %r4, 0xC4(%r5)
        mr      %r29, %r5
        cmplwi  %r6, 0
        lwz     %r30, 4(%r4)
        bne     w4D4C
        li      %r4, 0                  # 0x802C4D44
        b       w4D50
w4D4C:  lwz     %r4, 0x10(%r6)
w4D50:  cmplwi  %r4, 0
        bne     w4D60
        li      %r31, 0                 # 0x802C4D58
        b       w4D64
w4D60:  lwz     %r31, 0x10(%r4)
w4D64:  lwz     %r0, 0xE20(%r29)
        cmpwi   %r0, 0
        ble     w4E78
        lwz     %r3, 0xE1C(%r29)        # 0x802C4D70
        addi    %r0, %r3, 1
        stw     %r0, 0xE1C(%r29)
        lwz     %r3, 0xE1C(%r29)
        lwz     %r0, 0x20(%r30)
        cmpw    %r3, %r0
        blt     w4E1C
        li      %r0, 0                  # 0x802C4D8C
        stw     %r0, 0xE1C(%r29)
        bl      TUL_Randf
        lfs     %f3, -0x277C(%r2)       # 0x802C4D98
        lis     %r0, 0x4330
        lfs     %f2, -0x2780(%r2)
        li      %r3, 3
        fsubs   %f1, %f1, %f3
        lfd     %f4, -0x2788(%r2)
        lfs     %f0, 0xE10(%r29)
        fmuls   %f1, %f2, %f1
        fmadd   %f0, %f4, %f1, %f0
        frsp    %f0, %f0
        stfs    %f0, 0xE10(%r29)
        lwz     %r4, 0x20(%r30)
        lfs     %f0, 0xE14(%r29)
        xoris   %r4, %r4, 0x8000
        lfd     %f1, -0x2770(%r2)
        stw     %r4, 28(%r1)
        fneg    %f2, %f0
        stw     %r0, 24(%r1)
        lfd     %f0, 24(%r1)
        fsubs   %f0, %f0, %f1
        fmuls   %f0, %f3, %f0
        fdivs   %f0, %f2, %f0
        stfs    %f0, 0xE18(%r29)
        bl      TUL_Randi
        lis     %r0, 0x803F             # 0x802C4DF8
        ori     %r0, %r0, 0x7880
        slwi    %r3, %r3, 2
        add     %r3, %r3, %r0
        lwz     %r4, 0(%r3)
        mr      %r3, %r29
        li      %r5, 0x7F
        li      %r6, 0x40
        bl      Item_8026AF0C
w4E1C:  lfs     %f1, 0xE14(%r29)
        lfs     %f0, 0xE18(%r29)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0xE14(%r29)
        lfs     %f0, -0x2778(%r2)
        stfs    %f0, 0xE04(%r29)
        lfs     %f1, 0xE10(%r29)
        bl      sinf
        lfs     %f3, 0xE14(%r29)        # 0x802C4E3C
        lfs     %f2, 0xE24(%r29)
        lfs     %f0, 0xE08(%r29)
        fmuls   %f2, %f3, %f2
        fmadds  %f0, %f2, %f1, %f0
        stfs    %f0, 0xE08(%r29)
        lfs     %f1, 0xE10(%r29)
        bl      cosf
        lfs     %f3, 0xE14(%r29)        # 0x802C4E5C
        lfs     %f2, 0xE24(%r29)
        lfs     %f0, 0xE0C(%r29)
        fmuls   %f2, %f3, %f2
        fmadds  %f0, %f2, %f1, %f0
        stfs    %f0, 0xE0C(%r29)
        b       w4E88
w4E78:  lfs     %f0, -0x2778(%r2)
        stfs    %f0, 0xE0C(%r29)
        stfs    %f0, 0xE08(%r29)
        stfs    %f0, 0xE04(%r29)
w4E88:  cmplwi  %r31, 0
        bne     w4EA0
        addi    %r3, %r13, -0x6130      # 0x802C4E90
        li      %r4, 916
        addi    %r5, %r13, -0x6128
        bl      __assert
w4EA0:  addic.  %r0, %r29, 0xE04
        bne     w4EBC
        addi    %r3, %r13, -0x6130      # 0x802C4EA8
        li      %r4, 917
        lis     %r5, 0x803F
        addi    %r5, %r5, 0x788C
        bl      __assert
w4EBC:  lwz     %r4, 0xE04(%r29)
        lwz     %r0, 0xE08(%r29)
        stw     %r4, 0x38(%r31)
        stw     %r0, 0x3C(%r31)
        lwz     %r0, 0xE0C(%r29)
        stw     %r0, 0x40(%r31)
        lwz     %r0, 0x14(%r31)
        andis.  %r0, %r0, 0x0200
        bne     w4F28
        cmplwi  %r31, 0                 # 0x802C4EE0
        beq     w4F28
        bne     w4EFC                   # 0x802C4EE8
        addi    %r3, %r13, -0x6130      # 0x802C4EEC
        li      %r4, 564
        addi    %r5, %r13, -0x6128
        bl      __assert
w4EFC:  lwz     %r5, 0x14(%r31)
        li      %r4, 0
        andis.  %r0, %r5, 0x0080
        bne     w4F18
        andi.   %r0, %r5, 0x40          # 0x802C4F0C
        beq     w4F18
        li      %r4, 1                  # 0x802C4F14
w4F18:  cmpwi   %r4, 0
        bne     w4F28
        mr      %r3, %r31               # 0x802C4F20
        bl      TUL_JObjSetMtxDirtySub
w4F28:  lwz     %r4, 0xE20(%r29)
        addi    %r0, %r4, 1
        stw     %r0, 0xE20(%r29)
        lwz     %r0, 52(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r29, 36(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr

        # The creation in the hand: the descriptor, the record's start,
        # the two draws for the wobble's angle and speed, the owner's model
        # scale and the attachment to the owner's part.
        at      0x802C5000
        .globl  it_802C5000
it_802C5000:
        enter4  152
        mr      %r31, %r3
        mr      %r30, %r4
        stw     %r5, 0x10(%r1)
        # r0 is 0 where the macro stores the word +0x40.
        fill_desc 0x20, 0, %r0, %r6
        bl      Item_80268B18
        mr.     %r28, %r3
        beq     9f
        lwz     %r30, 0x2C(%r28)
        lwz     %r29, 0xC4(%r30)
        lwz     %r29, 4(%r29)
        li      %r0, 0
        stw     %r0, 0xDB8(%r30)
        stw     %r0, 0xDB4(%r30)
        stw     %r0, 0xDB0(%r30)
        stw     %r0, 0xDAC(%r30)
        lfs     %f1, 0(%r29)
        bl      it_80275158
        li      %r0, 0
        stw     %r0, 0xDE8(%r30)
        stw     %r0, 0xDE0(%r30)
        stw     %r0, 0xDFC(%r30)
        stw     %r31, 0xE00(%r30)
        stw     %r0, 0xE0C(%r30)
        stw     %r0, 0xE08(%r30)
        stw     %r0, 0xE04(%r30)
        lwz     %r0, 0x20(%r29)
        stw     %r0, 0xE1C(%r30)
        bl      TUL_Randf
        ld      %f0, TWO_PI
        fmul    %f0, %f0, %f1
        frsp    %f0, %f0
        stfs    %f0, 0xE10(%r30)
        bl      TUL_Randf
        ls      %f4, HALF
        fsubs   %f1, %f1, %f4
        ls      %f2, TWO_AND_HALF
        fadds   %f0, %f2, %f1
        stfs    %f0, 0xE14(%r30)
        fneg    %f2, %f0
        single  %f3, %r30, 0xE1C
        fmuls   %f0, %f4, %f3
        fdivs   %f0, %f2, %f0
        stfs    %f0, 0xE18(%r30)
        mr      %r3, %r31
        bl      ftLib_GetModelScale
        stfs    %f1, 0xE28(%r30)
        li      %r0, 0
        stw     %r0, 0xE20(%r30)
        stw     %r0, 0xE24(%r30)
        stw     %r0, 0xE34(%r30)
        stw     %r0, 0xE30(%r30)
        stw     %r0, 0xE2C(%r30)
        mr      %r3, %r28
        mr      %r4, %r31
        lwz     %r5, 0x10(%r1)
        bl      Item_8026AB54
        mr      %r3, %r28
9:      leave4  152

        # The thrown ball: a ball already flying in state 9 at the thrown
        # speed, with the size and damage of level 0 of the full level r6.
        at      0x802C519C
        .globl  it_802C519C
it_802C519C:
        enter4  192
        mr      %r31, %r3
        mr      %r30, %r4
        stw     %r6, 0x18(%r1)
        stfs    %f1, 0x10(%r1)
        stfs    %f2, 0x14(%r1)
        # r0 is 0 where the macro stores the word +0x40.
        fill_desc 0x24, 0, %r0, %r5
        lfs     %f0, 0x14(%r1)
        stfs    %f0, 0x24+0x38(%r1)
        bl      Item_80268B18
        mr.     %r28, %r3
        beq     9f
        lwz     %r30, 0x2C(%r28)
        lwz     %r29, 0xC4(%r30)
        lwz     %r29, 4(%r29)
        li      %r4, 9
        li      %r5, 2
        bl      Item_80268E5C
        li      %r0, 0
        stw     %r0, 0xDB8(%r30)
        stw     %r0, 0xDB4(%r30)
        stw     %r0, 0xDB0(%r30)
        stw     %r0, 0xDAC(%r30)
        lfs     %f1, 0(%r29)
        stfs    %f1, 0xDD4(%r30)
        mr      %r3, %r28
        bl      it_80275158
        li      %r0, 1
        stw     %r0, 0xDE8(%r30)
        ls      %f0, ONE
        stfs    %f0, 0xDE0(%r30)
        li      %r0, 0
        stw     %r0, 0xDFC(%r30)
        stw     %r31, 0xE00(%r30)
        stw     %r0, 0xE0C(%r30)
        stw     %r0, 0xE08(%r30)
        stw     %r0, 0xE04(%r30)
        lwz     %r0, 0x20(%r29)
        stw     %r0, 0xE1C(%r30)
        lfs     %f0, 0x18(%r29)
        stfs    %f0, 0x18(%r29)
        lfs     %f1, 0x10(%r1)
        stfs    %f1, 0xDD8(%r30)
        stfs    %f1, 0xE10(%r30)
        lfs     %f0, 0x2C(%r29)
        stfs    %f0, 0xDDC(%r30)
        stfs    %f0, 0xE14(%r30)
        li      %r0, 0
        stw     %r0, 0xE18(%r30)
        stw     %r0, 0xE20(%r30)
        ls      %f0, ONE
        stfs    %f0, 0xE24(%r30)
        mr      %r3, %r31
        bl      ftLib_GetModelScale
        stfs    %f1, 0xE28(%r30)
        li      %r0, 0
        stw     %r0, 0xE34(%r30)
        stw     %r0, 0xE30(%r30)
        stw     %r0, 0xE2C(%r30)
        stw     %r0, 0xE0C(%r30)
        stw     %r0, 0xE08(%r30)
        stw     %r0, 0xE04(%r30)
        stw     %r0, 0xDEC(%r30)
        lwz     %r0, 0x18(%r1)
        stw     %r0, 0xDF0(%r30)
        li      %r0, 0
        stw     %r0, 0xDF4(%r30)
        single  %f4, %r30, 0xDEC
        single  %f5, %r30, 0xDF0
        lfs     %f0, 0x1C(%r29)
        lfs     %f1, 0x18(%r29)
        fsubs   %f0, %f0, %f1
        fdivs   %f0, %f0, %f5
        fmadds  %f0, %f4, %f0, %f1
        stfs    %f0, 0xDE4(%r30)
        lfs     %f0, 0x14(%r29)
        lfs     %f1, 0x10(%r29)
        fsubs   %f0, %f0, %f1
        fdivs   %f0, %f0, %f5
        fmadds  %f1, %f4, %f0, %f1
        bl      __cvt_fp2unsigned
        stw     %r3, 0xDF8(%r30)
        lfs     %f1, 0xDD8(%r30)
        bl      cosf
        lfs     %f0, 0xDDC(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r30)
        lfs     %f1, 0xDD8(%r30)
        bl      sinf
        lfs     %f0, 0xDDC(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x44(%r30)
        li      %r0, 0
        stw     %r0, 0x48(%r30)
        mr      %r3, %r28
        bl      it_8026B3A8
        mr      %r3, %r28
9:      leave4  192

        # The launch from the hand: angle, lifetime, the clamped charge
        # and its integer levels; for a ball still held, the launch step,
        # the let-go, speed, damage, flight scale, facing, position and the
        # first velocity, and the scale of the root's child. The charge and
        # the full level wait across the calls at r1+0x40 and r1+0x48, below
        # the saved registers.
        at      0x802C53F0
        .globl  it_802C53F0
it_802C53F0:
        enter4  120
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0xC4(%r30)
        lwz     %r29, 4(%r29)
        mr      %r28, %r4
        stfs    %f1, 0xDD8(%r30)
        stfd    %f2, 0x40(%r1)
        stfd    %f3, 0x48(%r1)
        lfs     %f1, 0(%r29)
        bl      it_80275158
        lfd     %f2, 0x40(%r1)
        lfd     %f3, 0x48(%r1)
        ls      %f0, ZERO
        fcmpo   %cr0, %f2, %f0
        bge     1f
        fmr     %f2, %f0
1:      fcmpo   %cr0, %f2, %f3
        ble     2f
        fmr     %f2, %f3
2:      stfd    %f2, 0x40(%r1)
        fctiwz  %f0, %f2
        stfd    %f0, 0x50(%r1)
        lwz     %r0, 0x54(%r1)
        stw     %r0, 0xDEC(%r30)
        fctiwz  %f0, %f3
        stfd    %f0, 0x50(%r1)
        lwz     %r0, 0x54(%r1)
        stw     %r0, 0xDF0(%r30)
        lwz     %r3, 0xE00(%r30)
        cmplwi  %r3, 0
        beq     9f
        lwz     %r0, 0x518(%r30)
        lwz     %r3, 0xE00(%r30)
        cmplw   %r0, %r3
        bne     9f
        mr      %r3, %r31
        lwz     %r4, 0xE00(%r30)
        bl      it_802C5B18
        lwz     %r3, 0xE00(%r30)
        lwz     %r4, 0xDC4(%r30)
        bl      ftLib_GetPartJObj
        addi    %r3, %r3, 0x44
        addi    %r4, %r1, 0x30
        bl      TUL_MtxGetRotation
        li      %r0, 0
        stw     %r0, 0x2C(%r1)
        stw     %r0, 0x28(%r1)
        stw     %r0, 0x24(%r1)
        mr      %r3, %r31
        addi    %r4, %r1, 0x24
        bl      it_8027429C
        lbz     %r0, 0xDCA(%r30)
        andi.   %r0, %r0, 0xF7
        stb     %r0, 0xDCA(%r30)
        mr      %r3, %r31
        bl      it_8026B3A8
        lfd     %f2, 0x40(%r1)
        lfd     %f3, 0x48(%r1)
        lfs     %f0, 0x0C(%r29)
        lfs     %f1, 0x08(%r29)
        fsubs   %f0, %f0, %f1
        fdivs   %f0, %f0, %f3
        fmadds  %f0, %f2, %f0, %f1
        stfs    %f0, 0xDDC(%r30)
        lfs     %f0, 0x14(%r29)
        lfs     %f1, 0x10(%r29)
        fsubs   %f0, %f0, %f1
        fdivs   %f0, %f0, %f3
        fmadds  %f1, %f2, %f0, %f1
        bl      __cvt_fp2unsigned
        stw     %r3, 0xDF8(%r30)
        li      %r0, 0
        stw     %r0, 0xDE0(%r30)
        single  %f4, %r30, 0xDEC
        single  %f5, %r30, 0xDF0
        lfs     %f0, 0x1C(%r29)
        lfs     %f1, 0x18(%r29)
        fsubs   %f0, %f0, %f1
        fdivs   %f0, %f0, %f5
        fmadds  %f0, %f4, %f0, %f1
        stfs    %f0, 0xDE4(%r30)
        li      %r0, 0
        stw     %r0, 0xDF4(%r30)
        lwz     %r3, 0xE00(%r30)
        bl      ftLib_GetFacingDir
        stfs    %f1, 0x2C(%r30)
        lwz     %r0, 0(%r28)
        stw     %r0, 0x4C(%r30)
        lwz     %r0, 4(%r28)
        stw     %r0, 0x50(%r30)
        lwz     %r0, 8(%r28)
        stw     %r0, 0x54(%r30)
        li      %r0, 0
        stw     %r0, 0xDFC(%r30)
        lfs     %f1, 0xDD8(%r30)
        bl      cosf
        lfs     %f0, 0xDDC(%r30)
        lfs     %f2, 0xE24(%r30)
        fmuls   %f0, %f0, %f2
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r30)
        lfs     %f1, 0xDD8(%r30)
        bl      sinf
        lfs     %f0, 0xDDC(%r30)
        lfs     %f2, 0xE24(%r30)
        fmuls   %f0, %f0, %f2
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x44(%r30)
        li      %r0, 0
        stw     %r0, 0x48(%r30)
        li      %r0, 1
        stw     %r0, 0xDE8(%r30)
        li      %r0, 0
        stw     %r0, 0xE20(%r30)
        lwz     %r28, 0x28(%r31)
        cmplwi  %r28, 0
        beq     3f
        lwz     %r28, 0x10(%r28)
3:      ls      %f0, ONE
        stfs    %f0, 0x2C(%r1)
        stfs    %f0, 0x28(%r1)
        stfs    %f0, 0x24(%r1)
        joint_write 0x2C, 760, 0, 0, 0x24
9:      leave4  120

        # The charging state's animation: the owner's checks by kind, then
        # the scale by the level and the translation at the negated rest
        # offset times the owner's model scale.
        at      0x802C57C8
        .globl  itSaxilshadowball_UnkMotion0_Anim
itSaxilshadowball_UnkMotion0_Anim:
        enter4  80
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0xC4(%r30)
        lwz     %r29, 4(%r29)
        lwz     %r28, 0x28(%r31)
        cmplwi  %r28, 0
        beq     1f
        lwz     %r28, 0x10(%r28)
        cmplwi  %r28, 0
        beq     1f
        lwz     %r28, 0x10(%r28)
1:      lwz     %r0, 0xE00(%r30)
        cmplwi  %r0, 0
        beq     5f
        lwz     %r3, 0x518(%r30)
        lwz     %r0, 0xE00(%r30)
        cmplw   %r3, %r0
        bne     5f
        lwz     %r0, 0x10(%r30)
        cmpwi   %r0, 144
        beq     2f
        cmpwi   %r0, 112
        bne     5f
        lwz     %r3, 0xE00(%r30)
        bl      ftSx_SpecialN_CheckShadowBallRemove
        cmpwi   %r3, 0
        bne     8f
        lwz     %r3, 0xE00(%r30)
        bl      ftSx_SpecialN_CheckShadowBallCancel
        cmpwi   %r3, 0
        bne     8f
        lwz     %r3, 0xE00(%r30)
        addi    %r4, %r30, 0xDEC
        addi    %r5, %r30, 0xDF0
        bl      ftSx_SpecialN_GetChargeLevel
        cmpwi   %r3, -1
        beq     8f
        b       5f
2:      lwz     %r3, 0xE00(%r30)
        bl      ftPv_SpecialNSx_80106F9C
        cmpwi   %r3, 0
        bne     8f
        lwz     %r3, 0xE00(%r30)
        bl      ftPv_SpecialNSx_80106FEC
        cmpwi   %r3, 0
        bne     8f
        lwz     %r3, 0xE00(%r30)
        addi    %r4, %r30, 0xDEC
        addi    %r5, %r30, 0xDF0
        bl      ftPv_SpecialNSx_80106F44
        cmpwi   %r3, -1
        beq     8f
5:      single  %f4, %r30, 0xDEC
        single  %f5, %r30, 0xDF0
        lfs     %f0, 0x1C(%r29)
        lfs     %f1, 0x18(%r29)
        fsubs   %f0, %f0, %f1
        fdivs   %f0, %f0, %f5
        fmadds  %f0, %f4, %f0, %f1
        stfs    %f0, 0x1C(%r1)
        stfs    %f0, 0x18(%r1)
        stfs    %f0, 0x14(%r1)
        joint_write 0x2C, 760, 0, 0, 0x14
        ls      %f1, ZERO
        lfs     %f0, 0xE2C(%r30)
        fcmpu   %cr0, %f0, %f1
        bne     6f
        lfs     %f0, 0xE30(%r30)
        fcmpu   %cr0, %f0, %f1
        bne     6f
        lfs     %f0, 0xE34(%r30)
        fcmpu   %cr0, %f0, %f1
        bne     6f
        lwz     %r0, 0x38(%r28)
        stw     %r0, 0xE2C(%r30)
        lwz     %r0, 0x3C(%r28)
        stw     %r0, 0xE30(%r30)
        lwz     %r0, 0x40(%r28)
        stw     %r0, 0xE34(%r30)
6:      lfs     %f1, 0xE28(%r30)
        lfs     %f0, 0xE2C(%r30)
        fneg    %f0, %f0
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x20(%r1)
        lfs     %f0, 0xE30(%r30)
        fneg    %f0, %f0
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x24(%r1)
        lfs     %f0, 0xE34(%r30)
        fneg    %f0, %f0
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x28(%r1)
        joint_write 0x38, 916, 0, 0, 0x20
        li      %r3, 0
        b       9f
8:      li      %r3, 1
9:      leave4  80

        # The launch step: lifetime, effects off, level clamped, flight
        # state, per-frame counter and launch factor.
        at      0x802C5B18
        .globl  it_802C5B18
it_802C5B18:
        enter2  48
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r4, 0xC4(%r30)
        lwz     %r4, 4(%r4)
        lfs     %f1, 0(%r4)
        bl      it_80275158
        mr      %r3, %r31
        bl      efLib_DestroyAll
        li      %r0, 0
        stw     %r0, 0xDFC(%r30)
        lwz     %r0, 0xDEC(%r30)
        cmpwi   %r0, 0
        bge     1f
        li      %r0, 0
        stw     %r0, 0xDEC(%r30)
1:      lwz     %r3, 0xDEC(%r30)
        lwz     %r0, 0xDF0(%r30)
        cmpw    %r3, %r0
        blt     2f
        stw     %r0, 0xDEC(%r30)
2:      lwz     %r4, 0xDEC(%r30)
        addi    %r4, %r4, 1
        mr      %r3, %r31
        li      %r5, 2
        bl      Item_80268E5C
        lis     %r0, 0x802C
        ori     %r0, %r0, 0x5E18
        stw     %r0, 0xD20(%r30)
        single  %f1, %r30, 0xDEC
        single  %f2, %r30, 0xDF0
        fdivs   %f1, %f1, %f2
        ls      %f0, HALF
        fmadds  %f0, %f0, %f1, %f0
        stfs    %f0, 0xE24(%r30)
        leave2  48

        # The flight physics: the velocity from the angle after the first
        # flight frame, then the wobble.
        at      0x802C5CF4
        .globl  itSaxilshadowball_UnkMotion8_Phys
itSaxilshadowball_UnkMotion8_Phys:
        enter2  24
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r0, 0xE20(%r30)
        cmpwi   %r0, 0
        ble     1f
        lfs     %f1, 0xDD8(%r30)
        bl      cosf
        lfs     %f0, 0xDDC(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r30)
        lfs     %f1, 0xDD8(%r30)
        bl      sinf
        lfs     %f0, 0xDDC(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x44(%r30)
1:      mr      %r3, %r31
        bl      it_802C4D10
        leave2  24

        # The per-frame counter: +1, then the truncating remainder by 3.
        at      0x802C5E18
        .globl  fn_802C5E18
fn_802C5E18:
        lwz     %r4, 0x2C(%r3)
        lwz     %r3, 0xDF4(%r4)
        addi    %r0, %r3, 1
        stw     %r0, 0xDF4(%r4)
        lwz     %r3, 0xDF4(%r4)
        li      %r0, 3
        divw    %r5, %r3, %r0
        mullw   %r5, %r5, %r0
        subf    %r0, %r5, %r3
        stw     %r0, 0xDF4(%r4)
        blr

        at      0x802C60CC
        .globl  it_2725_Logic101_Reflected
it_2725_Logic101_Reflected:
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0xDD8(%r4)
        ld      %f0, PI
        fadd    %f0, %f1, %f0
        frsp    %f0, %f0
        stfs    %f0, 0xDD8(%r4)
        normalise %r4
        li      %r3, 0
        blr

        at      0x802C6140
        .globl  it_2725_Logic101_ShieldBounced
it_2725_Logic101_ShieldBounced:
        enter2  32
        lwz     %r31, 0x2C(%r3)
        addi    %r3, %r31, 0x40
        addi    %r4, %r31, 0xC58
        bl      lbVector_Mirror
        lfs     %f1, 0x44(%r31)
        lfs     %f2, 0x40(%r31)
        bl      atan2f
        stfs    %f1, 0xDD8(%r31)
        normalise %r31
        li      %r3, 0
        leave2  32
