# The trophy list's row redraw at its guest address: the hidden rows left
# alone, the texts' place from the row joint and the root joint, the
# colours by the highlighted slot, and the name, label and count.
        .globl  _tyList_80312904
        .text

        .macro  assert line
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5A78
        li      %r4, \line
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x5A80
        bl      __assert
        .endm

        .macro  place x
        stfs    \x, 0(%r29)
        stfs    %f30, 4(%r29)
        stfs    %f29, 8(%r29)
        .endm

_tyList_80312904:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -176(%r1)
        stfd    %f31, 168(%r1)
        stfd    %f30, 160(%r1)
        stfd    %f29, 152(%r1)
        stw     %r31, 148(%r1)
        stw     %r30, 144(%r1)
        stw     %r29, 140(%r1)
        stw     %r28, 136(%r1)
        mr      %r31, %r3
        clrlwi  %r30, %r4, 24
        lha     %r0, 0x26(%r31)
        cmpwi   %r0, -1
        beq     9f
        bl      Toy_GetTrophyTotal
        cmpwi   %r3, 10
        bgt     1f
        lbz     %r0, 0x24(%r31)
        extsb   %r0, %r0
        cmpwi   %r0, -1
        beq     9f
        lis     %r4, 0x804A
        lbz     %r4, 0x2D5A(%r4)
        extsb   %r4, %r4
        addi    %r4, %r4, -2
        cmpw    %r0, %r4
        beq     9f
1:      lwz     %r29, 0x0C(%r31)
        cmplwi  %r29, 0
        bne     2f
        assert  993
2:      lfs     %f0, 0x38(%r29)
        lis     %r4, k6_5@ha
        lfs     %f1, k6_5@l(%r4)
        fsubs   %f31, %f0, %f1
        lis     %r4, 0x804A
        lwz     %r4, 0x2D3C(%r4)
        lwz     %r28, 0x28(%r4)
        cmplwi  %r28, 0
        bne     3f
        assert  1006
3:      lfs     %f0, 0x30(%r31)
        fneg    %f0, %f0
        lfs     %f1, 0x3C(%r28)
        fsubs   %f0, %f0, %f1
        lis     %r4, k0_41@ha
        lfs     %f1, k0_41@l(%r4)
        fsubs   %f30, %f0, %f1
        cmplwi  %r28, 0
        bne     4f
        assert  1019
4:      lfs     %f29, 0x40(%r28)
        cmplwi  %r30, 99
        beq     6f
        lbz     %r0, 0x24(%r31)
        extsb   %r0, %r0
        extsb   %r4, %r30
        cmpw    %r4, %r0
        lis     %r5, 0x804D
        bne     5f
        addi    %r5, %r5, 0x3764
        b       55f
5:      addi    %r5, %r5, 0x3760
55:     lwz     %r0, 0(%r5)
        lwz     %r4, 0x18(%r31)
        stw     %r0, 0x30(%r4)
        lwz     %r4, 0x1C(%r31)
        stw     %r0, 0x30(%r4)
        lwz     %r4, 0x20(%r31)
        stw     %r0, 0x30(%r4)
6:      lwz     %r29, 0x18(%r31)
        place   %f31
        lis     %r4, k0_028@ha
        lfs     %f0, k0_028@l(%r4)
        stfs    %f0, 0x24(%r29)
        lis     %r4, k0_029@ha
        lfs     %f0, k0_029@l(%r4)
        stfs    %f0, 0x28(%r29)
        li      %r0, 1
        stb     %r0, 0x49(%r29)
        lha     %r3, 0x26(%r31)
        bl      Toy_803082F8
        mr      %r4, %r3
        mr      %r3, %r29
        bl      TUL_SisLib_803A6368
        lwz     %r29, 0x1C(%r31)
        lis     %r4, k14_7@ha
        lfs     %f0, k14_7@l(%r4)
        fadds   %f0, %f31, %f0
        place   %f0
        lis     %r4, k0_028@ha
        lfs     %f0, k0_028@l(%r4)
        stfs    %f0, 0x24(%r29)
        lis     %r4, k0_029@ha
        lfs     %f0, k0_029@l(%r4)
        stfs    %f0, 0x28(%r29)
        mr      %r3, %r29
        li      %r4, 315
        bl      TUL_SisLib_803A6368
        lis     %r4, 0x804D
        lwz     %r4, 0x1124(%r4)
        lwz     %r0, 0x28(%r31)
        slwi    %r0, %r0, 2
        add     %r4, %r4, %r0
        lwz     %r28, 0x4B8(%r4)
        lha     %r3, 0x26(%r31)
        bl      Toy_80308354
        bl      Toy_803048C0
        mr      %r4, %r3
        mr      %r3, %r28
        bl      _tyList_80312834
        lwz     %r29, 0x20(%r31)
        li      %r0, 2
        stb     %r0, 0x4A(%r29)
        li      %r0, 1
        stb     %r0, 0x49(%r29)
        lis     %r4, k10_5@ha
        lfs     %f0, k10_5@l(%r4)
        fadds   %f0, %f31, %f0
        place   %f0
        lis     %r4, k0_038@ha
        lfs     %f0, k0_038@l(%r4)
        stfs    %f0, 0x24(%r29)
        lis     %r4, k0_029@ha
        lfs     %f0, k0_029@l(%r4)
        stfs    %f0, 0x28(%r29)
        lwz     %r4, 0x28(%r31)
        addi    %r4, %r4, 302
        mr      %r3, %r29
        bl      TUL_SisLib_803A6368
9:      lwz     %r0, 180(%r1)
        lfd     %f31, 168(%r1)
        lfd     %f30, 160(%r1)
        lfd     %f29, 152(%r1)
        lwz     %r31, 148(%r1)
        lwz     %r30, 144(%r1)
        lwz     %r29, 140(%r1)
        lwz     %r28, 136(%r1)
        mtlr    %r0
        addi    %r1, %r1, 176
        blr

k6_5:   .float  6.5
k0_41:  .float  0.41
k14_7:  .float  14.7
k10_5:  .float  10.5
k0_028: .float  0.028
k0_029: .float  0.029
k0_038: .float  0.038
