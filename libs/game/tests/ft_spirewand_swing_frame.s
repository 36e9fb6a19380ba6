# The spirewand swing's per-frame callback at its guest address, written
# from its steps. 0.0 lies at r2-0x6000, where the tests place it.
        .globl  ft_800CD914
        .text
        .set    BASE, 0x800CD914
        .set    zero, -0x6000
        .include "sub24d_guest.inc"

start:
ft_800CD914:
        enter   72
        stw     %r31, 68(%r1)
        stw     %r30, 64(%r1)
        stw     %r29, 60(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x10C(%r31)
        lwz     %r3, 8(%r3)
        lbz     %r29, 0x10(%r3)
        lwz     %r3, 0x1974(%r31)
        cmplwi  %r3, 0
        beq     9f
        bl      itGetKind
        cmpwi   %r3, 22
        beq     1f
        lis     %r3, 0x803C
        addi    %r3, %r3, 0x6EB8
        li      %r4, 100
        lis     %r5, 0x803C
        addi    %r5, %r5, 0x6ECC
        bl      __assert
1:      lwz     %r0, 0x2200(%r31)
        lis     %r12, 8
        ori     %r12, %r12, 0x3D60
        cmplw   %r0, %r12
        beq     3f
        lwz     %r3, 0x1974(%r31)
        bl      it_8026B594
        cmpwi   %r3, 0
        beq     2f
        mr      %r3, %r31
        li      %r4, 234
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
        b       21f
2:      mr      %r3, %r31
        lwz     %r4, 0x2200(%r31)
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
21:     lis     %r0, 8
        ori     %r0, %r0, 0x3D60
        stw     %r0, 0x2200(%r31)
3:      lbz     %r0, 0x2210(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     9f
        lbz     %r0, 0x2210(%r31)
        li      %r12, 0
        rlwimi  %r0, %r12, 7, 24, 24
        stb     %r0, 0x2210(%r31)
        lwz     %r3, 0x1974(%r31)
        addi    %r4, %r1, 28
        bl      it_80292394
        lwz     %r3, 0x5E8(%r31)
        rlwinm  %r0, %r29, 4, 0, 27
        lwzx    %r3, %r3, %r0
        addi    %r4, %r1, 28
        addi    %r5, %r1, 40
        bl      lb_8000B1CC
        lwz     %r3, 0x1974(%r31)
        bl      it_8026B594
        cmpwi   %r3, 0
        beq     4f
        lfs     %f0, zero(%r2)
        stfs    %f0, 24(%r1)
        mr      %r3, %r30
        addi    %r4, %r31, 0x60C
        li      %r5, 5
        li      %r6, 1032
        li      %r7, 0
        addi    %r8, %r1, 40
        addi    %r9, %r1, 24
        crclr   6
        bl      efAsync_Spawn
        b       9f
4:      mr      %r3, %r30
        addi    %r4, %r31, 0x60C
        li      %r5, 5
        li      %r6, 1070
        li      %r7, 0
        addi    %r8, %r1, 40
        addi    %r9, %r31, 0x2C
        crclr   6
        bl      efAsync_Spawn
        lwz     %r3, 0x1974(%r31)
        lfs     %f1, 0x2C(%r31)
        lwz     %r5, 0x2204(%r31)
        addi    %r4, %r1, 40
        bl      it_802923BC
9:      lwz     %r31, 68(%r1)
        lwz     %r30, 64(%r1)
        lwz     %r29, 60(%r1)
        leave   72
        pad_to  0x800CDAB4
