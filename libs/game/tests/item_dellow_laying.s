# The laying creature's phase step and standing-state entry, its laying of
# one item (the maker called through a register), the laid item's creation,
# and the laid item's three lifetime steps, written from their steps at
# their guest addresses for the lockstep test. Constants are read through r2
# from words the test writes.
        .set    BASE, 0x802D5124
        .set    ZERO, 0x700             # 0.0
        .set    ONE, 0x704              # 1.0
        .set    MINUS_ONE, 0x708        # -1.0
        .set    HALF, 0x70C             # 0.5
        .set    TWO, 0x710              # 2.0

        .include "item_kind_guest.inc"

# The lifetime step of the GObj in r3: one frame less, 1 once it is out.
        .macro  lifetime
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0xD44(%r4)
        lfs     %f0, ONE(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xD44(%r4)
        lfs     %f1, ZERO(%r2)
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        li      %r3, 0
        bne     1f
        li      %r3, 1
1:      blr
        .endm

        .text
        .globl  it_802D5124
it_802D5124:
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xE34(%r4)
        cmpwi   %r0, 4
        bne     1f
        li      %r3, 1
        b       9f
1:      cmpwi   %r0, 3
        bne     3f
        lwz     %r5, 0xE38(%r4)
        subi    %r5, %r5, 1
        stw     %r5, 0xE38(%r4)
        cmpwi   %r5, 0
        li      %r0, 3
        bne     2f
        li      %r0, 4
2:      stw     %r0, 0xE34(%r4)
        b       5f
3:      cmpwi   %r0, 2
        bne     5f
        li      %r0, 3
        stw     %r0, 0xE34(%r4)
5:      mr      %r3, %r31
        bl      it_802D533C
        li      %r3, 0
9:      lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr

        at      0x802D51C8
        .globl  it_802D51C8
it_802D51C8:
        stwu    %r1, -72(%r1)
        mflr    %r0
        stw     %r0, 76(%r1)
        stw     %r31, 68(%r1)
        stw     %r30, 64(%r1)
        stw     %r29, 60(%r1)
        stw     %r28, 56(%r1)
        stw     %r27, 52(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0xC4(%r30)
        lwz     %r29, 4(%r29)
        bl      TUL_Randf
        lfs     %f0, HALF(%r2)
        fsubs   %f1, %f1, %f0
        lfs     %f0, TWO(%r2)
        fmuls   %f1, %f0, %f1
        lfs     %f0, 4(%r29)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x20(%r1)
        lfs     %f0, 8(%r29)
        stfs    %f0, 0x24(%r1)
        lfs     %f2, ZERO(%r2)
        stfs    %f2, 0x28(%r1)
        lfs     %f0, 0x20(%r1)
        fcmpo   %cr0, %f0, %f2
        cror    0, 0, 3
        li      %r28, 0
        bf      0, 1f
        li      %r28, 1
1:      lwz     %r3, 0xBBC(%r30)
        lwz     %r3, 0x80(%r3)
        li      %r4, 0
        addi    %r5, %r1, 0x14
        bl      lb_8000B1CC
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x1C(%r1)
        lis     %r27, it_80288C88@h
        ori     %r27, %r27, it_80288C88@l
        lwz     %r0, 0xE3C(%r30)
        cmpwi   %r0, 0
        beq     3f
        lwz     %r3, 0x18(%r29)
        bl      TUL_Randi
        cmpwi   %r3, 0
        beq     3f
        lis     %r27, it_802D5710@h
        ori     %r27, %r27, it_802D5710@l
3:      cmpwi   %r28, 0
        lfs     %f1, ONE(%r2)
        beq     4f
        lfs     %f1, MINUS_ONE(%r2)
4:      mr      %r3, %r31
        addi    %r4, %r1, 0x14
        addi    %r5, %r1, 0x20
        mtctr   %r27
        bctrl
        cmpwi   %r3, 0
        beq     6f
        bl      it_80274ED8
6:      lwz     %r0, 76(%r1)
        lwz     %r31, 68(%r1)
        lwz     %r30, 64(%r1)
        lwz     %r29, 60(%r1)
        lwz     %r28, 56(%r1)
        lwz     %r27, 52(%r1)
        mtlr    %r0
        addi    %r1, %r1, 72
        blr

        at      0x802D533C
        .globl  it_802D533C
it_802D533C:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stw     %r31, 28(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0xE34(%r31)
        li      %r5, 2
        bl      Item_80268E5C
        li      %r0, 0
        stw     %r0, 0xDAC(%r31)
        lis     %r3, 0x8005
        ori     %r3, %r3, 0xBA40
        stw     %r3, 0xD28(%r31)
        lis     %r3, 0x8005
        ori     %r3, %r3, 0xBAC4
        stw     %r3, 0xD2C(%r31)
        lis     %r3, 0x802D
        ori     %r3, %r3, 0x52E4
        stw     %r3, 0xD20(%r31)
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

        at      0x802D5710
        .globl  it_802D5710
it_802D5710:
        stwu    %r1, -104(%r1)
        mflr    %r0
        stw     %r0, 108(%r1)
        cmpwi   %r3, 0
        bne     1f
        li      %r3, 0
        b       9f
1:      lwz     %r6, 0x2C(%r3)
        li      %r0, 205
        stw     %r0, 0x10(%r1)
        lwz     %r7, 0(%r4)
        lwz     %r8, 4(%r4)
        lwz     %r9, 8(%r4)
        stw     %r7, 0x28(%r1)
        stw     %r8, 0x2C(%r1)
        stw     %r9, 0x30(%r1)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x30(%r1)
        lwz     %r7, 0x28(%r1)
        lwz     %r8, 0x2C(%r1)
        lwz     %r9, 0x30(%r1)
        stw     %r7, 0x1C(%r1)
        stw     %r8, 0x20(%r1)
        stw     %r9, 0x24(%r1)
        stfs    %f1, 0x40(%r1)
        li      %r0, 0
        sth     %r0, 0x44(%r1)
        lwz     %r7, 0(%r5)
        lwz     %r8, 4(%r5)
        lwz     %r9, 8(%r5)
        stw     %r7, 0x34(%r1)
        stw     %r8, 0x38(%r1)
        stw     %r9, 0x3C(%r1)
        lwz     %r0, 0x518(%r6)
        stw     %r0, 0x08(%r1)
        stw     %r3, 0x0C(%r1)
        lbz     %r0, 0x4C(%r1)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x4C(%r1)
        li      %r0, 0
        stw     %r0, 0x48(%r1)
        addi    %r3, %r1, 8
        bl      Item_80268B18
9:      lwz     %r0, 108(%r1)
        mtlr    %r0
        addi    %r1, %r1, 104
        blr

        at      0x802D5884
        .globl  it_802D5884
it_802D5884:
        lifetime

        at      0x802D5914
        .globl  itDellow_UnkMotion3_Anim
itDellow_UnkMotion3_Anim:
        lifetime

        at      0x802D5A2C
        .globl  it_802D5A2C
it_802D5A2C:
        lifetime
