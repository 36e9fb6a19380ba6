# The trophy scenes' four render callbacks at their guest addresses,
# written from their steps: the two camera draws with their different
# endings, the optional erase with the scene's colour, and the two fog
# settings.
        .globl  Toy_803068E0
        .globl  Toy_80306930
        .globl  Toy_80306954
        .globl  _Toy_80306A0C
        .text

Toy_803068E0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r3, 0x28(%r3)
        bl      TUL_CObjSetCurrent
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r31
        li      %r4, 7
        bl      TUL_GObj_80390ED0
        bl      TUL_CObjEndCurrent
        li      %r3, 0
        bl      TUL_FogSet
1:      lwz     %r31, 20(%r1)
        lwz     %r0, 28(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        .org    0x80306930 - 0x803068E0
Toy_80306930:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r3, 0x28(%r3)
        bl      TUL_FogSet
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        .org    0x80306954 - 0x803068E0
Toy_80306954:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r31, %r3
        lis     %r4, 0x804D6ED4@ha
        lwz     %r30, 0x804D6ED4@l(%r4)
        lwz     %r3, 0x28(%r31)
        bl      TUL_CObjSetCurrent
        cmpwi   %r3, 0
        beq     2f
        lis     %r4, 0x804D6E50@ha
        lbz     %r0, 0x804D6E50@l(%r4)
        cmplwi  %r0, 0
        bne     1f
        lwz     %r0, 0x10(%r30)
        mulli   %r0, %r0, 12
        lis     %r4, 0x803FDE18@ha
        addi    %r4, %r4, 0x803FDE18@l
        add     %r5, %r4, %r0
        lwz     %r0, 4(%r5)
        cmpwi   %r0, 0
        beq     1f
        lbz     %r3, 0(%r5)
        lbz     %r4, 1(%r5)
        lbz     %r6, 3(%r5)
        lbz     %r5, 2(%r5)
        bl      TUL_SetEraseColor
        lwz     %r3, 0x28(%r31)
        li      %r4, 1
        li      %r5, 0
        li      %r6, 0
        bl      TUL_CObjEraseScreen
1:      mr      %r3, %r31
        li      %r4, 7
        bl      TUL_GObj_80390ED0
        li      %r3, 0
        bl      TUL_FogSet
        bl      TUL_CObjEndCurrent
2:      lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r0, 36(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

        .org    0x80306A0C - 0x803068E0
_Toy_80306A0C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r3, 0x28(%r3)
        lis     %r4, 0x804D6E54@ha
        lwz     %r0, 0x804D6E54@l(%r4)
        cmpwi   %r0, 0
        bne     1f
        li      %r3, 0
1:      bl      TUL_FogSet
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
