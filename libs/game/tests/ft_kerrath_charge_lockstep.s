# Kerrath's size scaling, full-charge colour, charge hold and missile launch
# at their guest addresses, written from their steps. Callees are host
# stand-ins; the constants lie in the small data where the tests put them.
        .globl  ftKh_Init_UnkMotionStates4, ftKh_Init_LoadSpecialAttrs, ftKh_SpecialNHold_Anim
        .globl  ftKh_SpecialS_8012A074
        .text
        .set    BASE, 0x80128628
        .set    ZERO, -0x6000
        .set    ONE, -0x5FFC
        .set    FIVE, -0x5FF8
        .set    MAGIC, -0x5FF0
        .include "sub24d_guest.inc"

        # \freg = the s32 in r0 as a single, through the frame word at \at
        .macro  to_single freg, at
        xoris   %r0, %r0, 0x8000
        stw     %r0, \at + 4(%r1)
        lis     %r0, 0x4330
        stw     %r0, \at(%r1)
        lfd     \freg, \at(%r1)
        lfd     %f13, MAGIC(%r2)
        fsubs   \freg, \freg, %f13
        .endm

        # r0 = \freg truncated toward zero, through the frame word at \at
        .macro  to_int freg, at
        fctiwz  \freg, \freg
        stfd    \freg, \at(%r1)
        lwz     %r0, \at + 4(%r1)
        .endm

start:
ftKh_Init_UnkMotionStates4:
        enter   32
        lwz     %r3, 0x2C(%r3)
        lwz     %r5, 0x2D4(%r3)
        lwz     %r0, 0x2230(%r3)
        to_single %f1, 0x10
        lfs     %f0, 0x18(%r5)
        fcmpu   %cr0, %f0, %f1
        bne     1f
        li      %r4, 0x35
        li      %r5, 0
        bl      ftCo_800BFFD0
1:      leave   32

        pad_to  0x80128684
ftKh_Init_LoadSpecialAttrs:
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0x10C(%r4)
        lwz     %r6, 0x2D4(%r4)
        lwz     %r5, 4(%r5)
        li      %r7, 53
        mtctr   %r7
        addi    %r8, %r5, -4
        addi    %r9, %r6, -4
1:      lwzu    %r0, 4(%r8)
        stwu    %r0, 4(%r9)
        bdnz    1b
        lfs     %f1, 0x38(%r4)
        lfs     %f0, ONE(%r2)
        fcmpu   %cr0, %f1, %f0
        beqlr
        .irp    off, 0x08, 0x78, 0x54, 0x58, 0x84, 0x88, 0x8C, 0x90, 0x94, 0x98
        lfs     %f0, \off(%r6)
        lfs     %f1, 0x38(%r4)
        fmuls   %f0, %f0, %f1
        stfs    %f0, \off(%r6)
        .endr
        blr

        pad_to  0x80129774
ftKh_SpecialNHold_Anim:
        enter   88
        stw     %r31, 0x54(%r1)
        stw     %r30, 0x50(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r5, 0x2D4(%r31)
        lwz     %r0, 0x2208(%r31)
        cmpwi   %r0, 0
        beq     2f
        li      %r0, 0
        stw     %r0, 0x2208(%r31)
        lwz     %r0, 0x2230(%r31)
        cmpwi   %r0, 0
        bne     1f
        lfs     %f1, ZERO(%r2)
        b       3f
1:      to_single %f1, 0x40
        lfs     %f0, 0x18(%r5)
        fdivs   %f1, %f1, %f0
3:      lfs     %f0, FIVE(%r2)
        fmuls   %f0, %f0, %f1
        to_int  %f0, 0x40
        slwi    %r0, %r0, 2
        lis     %r4, 0x803C
        ori     %r4, %r4, 0xE6B8
        lwzx    %r4, %r4, %r0
        mr      %r3, %r31
        li      %r5, 0x7F
        li      %r6, 0x40
        bl      ft_80088510
2:      lwz     %r3, 0x2344(%r31)
        addi    %r0, %r3, 1
        stw     %r0, 0x2344(%r31)
        lwz     %r0, 0x2344(%r31)
        lwz     %r5, 0x2D4(%r31)
        lwz     %r3, 0x20(%r5)
        cmpw    %r3, %r0
        bge     9f
        li      %r0, 0
        stw     %r0, 0x2344(%r31)
        lwz     %r3, 0x2230(%r31)
        addi    %r0, %r3, 1
        stw     %r0, 0x2230(%r31)
        lwz     %r0, 0x2230(%r31)
        to_single %f1, 0x40
        lfs     %f0, 0x18(%r5)
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        bne     9f
        mr      %r3, %r31
        li      %r4, 0x35
        li      %r5, 0
        bl      ftCo_800BFFD0
        lwz     %r5, 0x2D4(%r31)
        lfs     %f0, 0x18(%r5)
        to_int  %f0, 0x40
        stw     %r0, 0x2230(%r31)
        mr      %r3, %r30
        li      %r4, 345
        li      %r5, 0
        lfs     %f1, ZERO(%r2)
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        cmplwi  %r30, 0
        beq     8f
        lwz     %r4, 0x2C(%r30)
        lwz     %r3, 0x222C(%r4)
        cmplwi  %r3, 0
        beq     7f
        bl      it_802B5974
        lwz     %r4, 0x2C(%r30)
        li      %r0, 0
        stw     %r0, 0x222C(%r4)
7:      lwz     %r4, 0x2C(%r30)
        lwz     %r0, 0x2234(%r4)
        cmplwi  %r0, 0
        beq     8f
        mr      %r3, %r30
        bl      efLib_DestroyAll
        lwz     %r4, 0x2C(%r30)
        li      %r0, 0
        stw     %r0, 0x2234(%r4)
8:      lis     %r0, 0x8012
        ori     %r0, %r0, 0x8428
        lwz     %r4, 0x2C(%r30)
        stw     %r0, 0x21DC(%r4)
        lwz     %r4, 0x2C(%r30)
        stw     %r0, 0x21E4(%r4)
9:      lwz     %r31, 0x54(%r1)
        lwz     %r30, 0x50(%r1)
        leave   88

        pad_to  0x8012A074
ftKh_SpecialS_8012A074:
        enter   48
        stw     %r31, 0x2C(%r1)
        stw     %r30, 0x28(%r1)
        stw     %r29, 0x24(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x2D4(%r31)
        lbz     %r0, 0x2210(%r31)
        andi.   %r0, %r0, 0x80
        beq     9f
        lbz     %r0, 0x2210(%r31)
        andi.   %r0, %r0, 0x7F
        stb     %r0, 0x2210(%r31)
        lwz     %r3, 0x2238(%r31)
        addi    %r0, %r3, 1
        stw     %r0, 0x2238(%r31)
        lwz     %r3, 0x5E8(%r31)
        lwz     %r3, 0x380(%r3)
        li      %r4, 0
        addi    %r5, %r1, 0x14
        bl      lb_8000B1CC
        lfs     %f1, 0x34(%r29)
        lfs     %f2, 0x2C(%r31)
        lfs     %f0, 0x14(%r1)
        fmadds  %f0, %f1, %f2, %f0
        stfs    %f0, 0x14(%r1)
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 349
        beq     1f
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 351
        beq     1f
        li      %r5, 1
        b       2f
1:      li      %r5, 0
2:      mr      %r3, %r30
        addi    %r4, %r1, 0x14
        lfs     %f1, 0x2C(%r31)
        bl      it_802B62D0
        mr      %r3, %r30
        addi    %r4, %r1, 0x14
        bl      ftKh_SpecialS_8012A168
        li      %r0, 0
        stw     %r0, 0x21BC(%r31)
9:      lwz     %r31, 0x2C(%r1)
        lwz     %r30, 0x28(%r1)
        lwz     %r29, 0x24(%r1)
        leave   48
