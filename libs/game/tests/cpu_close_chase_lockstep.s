# The CPU player's close-chase behaviour mode, written from its steps: the
# special-target search, the bit writes of each branch, the fallback target,
# the item of interest, the close-range flag from the distance, the detour
# reset, the mode-4 gate, the movement step and the core step.
        .text
        .set    RANGES, 0x804D64FC

        # One bit of the byte at \off(r31) set to \v, \sh its shift and \mb its bit.
        .macro  bit off, v, sh, mb
        lbz     %r0, \off(%r31)
        li      %r3, \v
        rlwimi  %r0, %r3, \sh, \mb, \mb
        stb     %r0, \off(%r31)
        .endm
        .macro  detour_reset
        lwz     %r0, 0x18(%r31)
        lwz     %r3, 0x20(%r31)
        cmpw    %r0, %r3
        beq     1f
        lwz     %r3, 0x1C(%r31)
        cmpw    %r0, %r3
        beq     1f
        li      %r0, 0
        stw     %r0, 0x60(%r31)
1:
        .endm

        .globl  ftCo_800B1478
ftCo_800B1478:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stmw    %r27, 60(%r1)
        mr      %r30, %r3
        addi    %r31, %r3, 0x1A88
        addi    %r27, %r3, 0x1ACC
        bl      ftCo_800A5CE0
        stw     %r3, 0(%r27)
        cmplwi  %r3, 0
        beq     .Lchase
        bit     0xF8, 1, 7, 24
        bit     0xF9, 0, 5, 26
        bit     0xF9, 0, 3, 28
        bit     0xF9, 0, 4, 27
        bit     0xF9, 0, 2, 29
        bit     0xF9, 0, 1, 30
        bit     0xF9, 0, 0, 31
        bit     0xF9, 1, 6, 25
        mr      %r3, %r30
        bl      ftCo_800A20A0
        detour_reset
        lwz     %r0, 0x18(%r31)
        cmpwi   %r0, 4
        beq     .Lspecial_core
        bit     0xFA, 0, 5, 26
        mr      %r3, %r30
        bl      ftCo_800A80E4
.Lspecial_core:
        mr      %r3, %r30
        bl      ftCo_800ADE48
        b       .Lend
.Lchase:
        bit     0xF8, 1, 7, 24
        bit     0xF9, 1, 5, 26
        bit     0xF9, 1, 3, 28
        bit     0xF9, 1, 4, 27
        bit     0xF9, 1, 2, 29
        bit     0xF9, 1, 1, 30
        bit     0xF9, 1, 0, 31
        bit     0xF9, 0, 6, 25
        mr      %r3, %r30
        bl      ftCo_800A4BEC
        stw     %r3, 0(%r27)
        lwz     %r3, 0x1974(%r30)
        cmplwi  %r3, 0
        beq     .Litems_word
        lwz     %r3, 0x2C(%r3)
        lwz     %r0, 0x10(%r3)
        cmpwi   %r0, 8
        beq     .Litems_word
        cmpwi   %r0, 9
        beq     .Litems_word
        cmpwi   %r0, 18
        beq     .Litems_word
        li      %r0, 0
        stw     %r0, 0x4C(%r31)
        b       .Lsecond
.Litems_word:
        lwz     %r0, 0x2168(%r30)
        cmpwi   %r0, 0
        beq     .Lsearch
        li      %r0, 0
        stw     %r0, 0x4C(%r31)
        b       .Lsecond
.Lsearch:
        mr      %r3, %r30
        li      %r4, 35
        bl      ftCo_800A5F4C
        stw     %r3, 0x4C(%r31)
.Lsecond:
        mr      %r3, %r30
        bl      ftCo_800A648C
        stw     %r3, 0x50(%r31)
        mr      %r3, %r30
        bl      ftCo_800A1C44
        cmpwi   %r3, 0
        bne     .Lclear
        lwz     %r28, 0(%r27)
        cmplwi  %r28, 0
        beq     .Lclear
        lwz     %r0, 0xE0(%r30)
        cmpwi   %r0, 0
        bne     .Lclear
        lfs     %f1, 0xB4(%r30)
        lfs     %f0, 0xB4(%r28)
        lfs     %f2, 0xB0(%r30)
        fsubs   %f1, %f1, %f0
        lfs     %f0, 0xB0(%r28)
        fsubs   %f2, %f2, %f0
        fmuls   %f1, %f1, %f1
        fmadds  %f1, %f2, %f2, %f1
        bl      sqrtf__Ff
        lis     %r3, RANGES@ha
        lwz     %r3, RANGES@l(%r3)
        lwz     %r3, 0x20(%r3)
        lwz     %r0, 4(%r30)
        slwi    %r0, %r0, 2
        lfsx    %f0, %r3, %r0
        fcmpo   %cr0, %f1, %f0
        bge     .Lclear
        bit     0xF8, 1, 1, 30
        b       .Lreset
.Lclear:
        bit     0xF8, 0, 1, 30
.Lreset:
        detour_reset
        lwz     %r0, 0x18(%r31)
        cmpwi   %r0, 4
        beq     .Lchase_core
        bit     0xFA, 0, 5, 26
        lwz     %r0, 0x4C(%r31)
        cmplwi  %r0, 0
        beq     .Lfollow
        mr      %r3, %r30
        bl      ftCo_800A866C
        b       .Lchase_core
.Lfollow:
        mr      %r3, %r30
        bl      ftCo_800A53DC
        mr.     %r4, %r3
        bne     .Lwalk
        lwz     %r4, 0(%r27)
.Lwalk:
        mr      %r3, %r30
        bl      ftCo_800A75DC
.Lchase_core:
        mr      %r3, %r30
        bl      ftCo_800ADE48
.Lend:
        lmw     %r27, 60(%r1)
        lwz     %r0, 84(%r1)
        mtlr    %r0
        addi    %r1, %r1, 80
        blr
