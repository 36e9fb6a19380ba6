# The snapshot album's second proc at its guest address, written from its
# steps; callees are host stand-ins.
        .globl  fn_80257D7C
        .text
        .set    BASE, 0x80257D7C
        .set    LOCK, 0x804D6BC8
        .set    MENU, 0x804A04F0
        .set    ALBUM, 0x804A0A10

        .macro  free fn, off
        lwz     %r3, \off(%r31)
        cmplwi  %r3, 0
        beq     skip\@
        bl      \fn
skip\@:
        .endm

fn_80257D7C:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        lis     %r31, ALBUM@ha
        addi    %r31, %r31, ALBUM@l
        lis     %r4, LOCK@ha
        addi    %r4, %r4, LOCK@l
        lhz     %r3, 0(%r4)
        cmplwi  %r3, 0
        beq     1f
        addi    %r3, %r3, -1
        sth     %r3, 0(%r4)
        li      %r0, 0
        sth     %r0, 2(%r4)
        stw     %r0, 4(%r4)
        b       out
1:      li      %r3, 4
        bl      mn_80229624
        lis     %r4, MENU@ha
        addi    %r4, %r4, MENU@l
        li      %r0, 0
        stw     %r0, 8(%r4)
        stw     %r3, 12(%r4)
        lwz     %r0, 0x11C(%r31)
        andi.   %r3, %r3, 0x20
        beq     count
        cmpwi   %r0, 4
        beq     leave
        cmpwi   %r0, 2
        bne     count
leave:  li      %r3, 0
        bl      lbAudioAx_80024030
        lis     %r4, MENU@ha
        addi    %r4, %r4, MENU@l
        li      %r0, 0
        stb     %r0, 0x11(%r4)
        li      %r3, 5
        li      %r4, 0
        li      %r5, 3
        bl      mn_80229894
        free    TUL_GObjFree, 0x008
        free    TUL_GObjFree, 0x010
        free    TUL_GObjFree, 0x00C
        free    TUL_GObjFree, 0x014
        free    TUL_SisLib_803A5CC4, 0x0F8
        free    TUL_SisLib_803A5CC4, 0x0FC
        free    TUL_SisLib_803A5CC4, 0x100
        free    TUL_SisLib_803A5CC4, 0x104
        free    TUL_SisLib_803A5CC4, 0x108
        free    TUL_SisLib_803A5CC4, 0x10C
        free    TUL_SisLib_803A5CC4, 0x110
        free    TUL_SisLib_803A5CC4, 0x114
        free    TUL_SisLib_803A5CC4, 0x118
        b       out
count:  lwz     %r3, 0(%r31)
        addi    %r3, %r3, 1
        stw     %r3, 0(%r31)
out:    lwz     %r30, 24(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r0, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

        .org    0x80257D7C + 424 - BASE
