# The CPU player's plain behaviour mode and its twin, written from their
# steps: the stage situation first, the special-target branch, else the
# chase with the target, the item of interest and the walk (towards the
# target, or for the twin towards the fighter it picks), then the core step.
        .text
        .macro  bit offset, reg, shift, mb
        lbz     %r0, \offset(%r31)
        rlwimi  %r0, \reg, \shift, \mb, \mb
        stb     %r0, \offset(%r31)
        .endm
        .macro  detour_reset
        lwz     %r3, 0x1AA0(%r31)
        lwz     %r0, 0x1AA8(%r31)
        cmpw    %r3, %r0
        beq     .Ld\@
        lwz     %r0, 0x1AA4(%r31)
        cmpw    %r3, %r0
        beq     .Ld\@
        stw     %r29, 0x1AE8(%r31)
.Ld\@:
        .endm
        .globl  ftCo_800AECF0
ftCo_800AECF0:                          # 0x800AECF0
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stw     %r31, 68(%r1)
        stw     %r30, 64(%r1)
        stw     %r29, 60(%r1)
        stw     %r28, 56(%r1)
        mr      %r31, %r3
        li      %r30, 1
        li      %r29, 0
        addi    %r4, %r1, 40
        bl      ftCo_800A229C
        cmpwi   %r3, 0
        beq     1f
        mr      %r5, %r3
        mr      %r3, %r31
        addi    %r4, %r1, 40
        bl      ftCo_800AE7AC
        b       9f
1:      mr      %r3, %r31
        bl      ftCo_800A5CE0
        stw     %r3, 0x1ACC(%r31)
        cmplwi  %r3, 0
        beq     2f
        bit     0x1B80, %r30, 7, 24
        bit     0x1B81, %r29, 5, 26
        bit     0x1B81, %r29, 3, 28
        bit     0x1B81, %r29, 4, 27
        bit     0x1B81, %r29, 2, 29
        bit     0x1B81, %r29, 1, 30
        bit     0x1B81, %r29, 0, 31
        bit     0x1B81, %r30, 6, 25
        mr      %r3, %r31
        bl      ftCo_800A20A0
        detour_reset
        lwz     %r0, 0x1AA0(%r31)
        cmpwi   %r0, 4
        beq     3f
        bit     0x1B82, %r29, 5, 26
        mr      %r3, %r31
        bl      ftCo_800A80E4
3:      mr      %r3, %r31
        bl      ftCo_800ADE48
        b       9f
2:      bit     0x1B80, %r29, 7, 24
        bit     0x1B81, %r30, 5, 26
        bit     0x1B81, %r30, 3, 28
        bit     0x1B81, %r30, 4, 27
        bit     0x1B81, %r30, 2, 29
        bit     0x1B81, %r30, 1, 30
        bit     0x1B81, %r30, 0, 31
        bit     0x1B81, %r29, 6, 25
        mr      %r3, %r31
        bl      ftCo_800A4BEC
        stw     %r3, 0x1ACC(%r31)
        lwz     %r3, 0x1974(%r31)
        cmplwi  %r3, 0
        beq     4f
        lwz     %r3, 0x2C(%r3)
        lwz     %r0, 0x10(%r3)
        cmpwi   %r0, 8
        beq     4f
        cmpwi   %r0, 9
        beq     4f
        cmpwi   %r0, 18
        beq     4f
        stw     %r29, 0x1AD4(%r31)
        b       5f
4:      lwz     %r0, 0x2168(%r31)
        cmpwi   %r0, 0
        beq     6f
        stw     %r29, 0x1AD4(%r31)
        b       5f
6:      mr      %r3, %r31
        li      %r4, 35
        bl      ftCo_800A5F4C
        stw     %r3, 0x1AD4(%r31)
5:      mr      %r3, %r31
        bl      ftCo_800A648C
        stw     %r3, 0x1AD8(%r31)
        detour_reset
        lwz     %r0, 0x1AA0(%r31)
        cmpwi   %r0, 4
        beq     7f
        bit     0x1B82, %r29, 5, 26
        lwz     %r0, 0x1AD4(%r31)
        cmplwi  %r0, 0
        beq     8f
        mr      %r3, %r31
        bl      ftCo_800A866C
        b       7f
8:      mr      %r3, %r31
        lwz     %r4, 0x1ACC(%r31)
        bl      ftCo_800A75DC
7:      mr      %r3, %r31
        bl      ftCo_800ADE48
9:      lwz     %r0, 76(%r1)
        lwz     %r31, 68(%r1)
        lwz     %r30, 64(%r1)
        lwz     %r29, 60(%r1)
        lwz     %r28, 56(%r1)
        addi    %r1, %r1, 72
        mtlr    %r0
        blr

        .org    712
        .globl  ftCo_800AEFB8
ftCo_800AEFB8:                          # 0x800AEFB8
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stw     %r31, 68(%r1)
        stw     %r30, 64(%r1)
        stw     %r29, 60(%r1)
        stw     %r28, 56(%r1)
        mr      %r31, %r3
        li      %r30, 1
        li      %r29, 0
        addi    %r4, %r1, 40
        bl      ftCo_800A229C
        cmpwi   %r3, 0
        beq     1f
        mr      %r5, %r3
        mr      %r3, %r31
        addi    %r4, %r1, 40
        bl      ftCo_800AE7AC
        b       9f
1:      mr      %r3, %r31
        bl      ftCo_800A5CE0
        stw     %r3, 0x1ACC(%r31)
        cmplwi  %r3, 0
        beq     2f
        bit     0x1B80, %r30, 7, 24
        bit     0x1B81, %r29, 5, 26
        bit     0x1B81, %r29, 3, 28
        bit     0x1B81, %r29, 4, 27
        bit     0x1B81, %r29, 2, 29
        bit     0x1B81, %r29, 1, 30
        bit     0x1B81, %r29, 0, 31
        bit     0x1B81, %r30, 6, 25
        mr      %r3, %r31
        bl      ftCo_800A20A0
        detour_reset
        lwz     %r0, 0x1AA0(%r31)
        cmpwi   %r0, 4
        beq     3f
        bit     0x1B82, %r29, 5, 26
        mr      %r3, %r31
        bl      ftCo_800A80E4
3:      mr      %r3, %r31
        bl      ftCo_800ADE48
        b       9f
2:      bit     0x1B80, %r29, 7, 24
        bit     0x1B81, %r30, 5, 26
        bit     0x1B81, %r30, 3, 28
        bit     0x1B81, %r30, 4, 27
        bit     0x1B81, %r30, 2, 29
        bit     0x1B81, %r30, 1, 30
        bit     0x1B81, %r30, 0, 31
        bit     0x1B81, %r29, 6, 25
        mr      %r3, %r31
        bl      ftCo_800A4BEC
        stw     %r3, 0x1ACC(%r31)
        lwz     %r3, 0x1974(%r31)
        cmplwi  %r3, 0
        beq     4f
        lwz     %r3, 0x2C(%r3)
        lwz     %r0, 0x10(%r3)
        cmpwi   %r0, 8
        beq     4f
        cmpwi   %r0, 9
        beq     4f
        cmpwi   %r0, 18
        beq     4f
        stw     %r29, 0x1AD4(%r31)
        b       5f
4:      lwz     %r0, 0x2168(%r31)
        cmpwi   %r0, 0
        beq     6f
        stw     %r29, 0x1AD4(%r31)
        b       5f
6:      mr      %r3, %r31
        li      %r4, 35
        bl      ftCo_800A5F4C
        stw     %r3, 0x1AD4(%r31)
5:      mr      %r3, %r31
        bl      ftCo_800A648C
        stw     %r3, 0x1AD8(%r31)
        detour_reset
        lwz     %r0, 0x1AA0(%r31)
        cmpwi   %r0, 4
        beq     7f
        bit     0x1B82, %r29, 5, 26
        lwz     %r0, 0x1AD4(%r31)
        cmplwi  %r0, 0
        beq     8f
        mr      %r3, %r31
        bl      ftCo_800A866C
        b       7f
8:      mr      %r3, %r31
        bl      ftCo_800A53DC
        mr.     %r4, %r3
        bne     10f
        lwz     %r4, 0x1ACC(%r31)
10:     mr      %r3, %r31
        bl      ftCo_800A75DC
7:      mr      %r3, %r31
        bl      ftCo_800ADE48
9:      lwz     %r0, 76(%r1)
        lwz     %r31, 68(%r1)
        lwz     %r30, 64(%r1)
        lwz     %r29, 60(%r1)
        lwz     %r28, 56(%r1)
        addi    %r1, %r1, 72
        mtlr    %r0
        blr
