# The CPU player's chase-or-fetch behaviour mode, written from its steps:
# the stage situation first, the special-target branch, else the fallback
# target, the item of interest and the walk, then the core step.
        .text
        .macro  bit offset, reg, shift, mb
        lbz     %r0, \offset(%r31)
        rlwimi  %r0, \reg, \shift, \mb, \mb
        stb     %r0, \offset(%r31)
        .endm
        .macro  detour_reset
        lwz     %r3, 0x18(%r31)
        lwz     %r0, 0x20(%r31)
        cmpw    %r3, %r0
        beq     .Ld\@
        lwz     %r0, 0x1C(%r31)
        cmpw    %r3, %r0
        beq     .Ld\@
        stw     %r28, 0x60(%r31)
.Ld\@:
        .endm
        .globl  ftCo_800B17D0
ftCo_800B17D0:                          # 0x800B17D0
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stw     %r31, 68(%r1)
        stw     %r30, 64(%r1)
        stw     %r29, 60(%r1)
        stw     %r28, 56(%r1)
        mr      %r30, %r3
        addi    %r31, %r30, 0x1A88
        li      %r29, 1
        li      %r28, 0
        addi    %r4, %r1, 40
        bl      ftCo_800A229C
        mr.     %r5, %r3
        beq     1f
        mr      %r3, %r30
        addi    %r4, %r1, 40
        bl      ftCo_800AE7AC
        b       .Lend
1:      mr      %r3, %r30
        bl      ftCo_800A5CE0
        stw     %r3, 0x44(%r31)
        cmplwi  %r3, 0
        beq     .Lchase
        bit     0xF8, %r29, 7, 24
        bit     0xF9, %r28, 5, 26
        bit     0xF9, %r28, 3, 28
        bit     0xF9, %r28, 4, 27
        bit     0xF9, %r28, 2, 29
        bit     0xF9, %r28, 1, 30
        bit     0xF9, %r28, 0, 31
        bit     0xF9, %r29, 6, 25
        mr      %r3, %r30
        bl      ftCo_800A20A0
        detour_reset
        lwz     %r0, 0x18(%r31)
        cmpwi   %r0, 4
        beq     2f
        bit     0xFA, %r28, 5, 26
        mr      %r3, %r30
        bl      ftCo_800A80E4
2:      mr      %r3, %r30
        bl      ftCo_800ADE48
        b       .Lend
.Lchase:
        bit     0xF8, %r28, 7, 24
        bit     0xF9, %r29, 5, 26
        bit     0xF9, %r29, 3, 28
        bit     0xF9, %r29, 4, 27
        bit     0xF9, %r29, 2, 29
        bit     0xF9, %r29, 1, 30
        bit     0xF9, %r29, 0, 31
        stw     %r29, 0x2C(%r31)
        bit     0xF9, %r28, 6, 25
        mr      %r3, %r30
        bl      ftCo_800A4BEC
        stw     %r3, 0x44(%r31)
        lwz     %r3, 0x1974(%r30)
        cmplwi  %r3, 0
        beq     3f
        lwz     %r3, 0x2C(%r3)
        lwz     %r0, 0x10(%r3)
        cmpwi   %r0, 8
        beq     3f
        cmpwi   %r0, 9
        beq     3f
        cmpwi   %r0, 18
        beq     3f
        stw     %r28, 0x4C(%r31)
        b       4f
3:      lwz     %r0, 0x2168(%r30)
        cmpwi   %r0, 0
        beq     5f
        stw     %r28, 0x4C(%r31)
        b       4f
5:      mr      %r3, %r30
        li      %r4, 35
        bl      ftCo_800A5F4C
        stw     %r3, 0x4C(%r31)
4:      mr      %r3, %r30
        bl      ftCo_800A648C
        stw     %r3, 0x50(%r31)
        detour_reset
        lwz     %r0, 0x18(%r31)
        cmpwi   %r0, 4
        beq     6f
        bit     0xFA, %r28, 5, 26
        lwz     %r0, 0x4C(%r31)
        cmplwi  %r0, 0
        beq     7f
        lwz     %r0, 0x1974(%r30)
        cmplwi  %r0, 0
        bne     7f
        mr      %r3, %r30
        bl      ftCo_800A866C
        b       6f
7:      mr      %r3, %r30
        bl      ftCo_800A53DC
        mr.     %r4, %r3
        bne     8f
        lwz     %r4, 0x44(%r31)
8:      mr      %r3, %r30
        bl      ftCo_800A75DC
6:      mr      %r3, %r30
        bl      ftCo_800ADE48
.Lend:  lwz     %r0, 76(%r1)
        lwz     %r31, 68(%r1)
        lwz     %r30, 64(%r1)
        lwz     %r29, 60(%r1)
        lwz     %r28, 56(%r1)
        addi    %r1, %r1, 72
        mtlr    %r0
        blr
