# The CPU standard behaviours at their guest addresses: r31 the fighter, r30
# its CPU block.
        .globl  ftCo_800B21C8
        .globl  ftCo_800B24B8
        .text
        .macro  call fn
        mr      %r3, %r31
        bl      \fn
        .endm
        .macro  bit off, mask, value
        lbz     %r0, \off(%r31)
        .if     \value
        ori     %r0, %r0, \mask
        .else
        andi.   %r0, %r0, 0xFF & ~\mask
        .endif
        stb     %r0, \off(%r31)
        .endm
        .macro  preset a, b, c, d, e, f, g, h
        bit     0x1B80, 0x80, \a
        bit     0x1B81, 0x20, \b
        bit     0x1B81, 0x08, \c
        bit     0x1B81, 0x10, \d
        bit     0x1B81, 0x04, \e
        bit     0x1B81, 0x02, \f
        bit     0x1B81, 0x01, \g
        bit     0x1B81, 0x40, \h
        .endm
        .macro  mode_check skip
        lwz     %r3, 0x1AA0(%r31)
        lwz     %r0, 0x1AA8(%r31)
        cmplw   %r0, %r3
        beq     1f
        lwz     %r0, 0x1AA4(%r31)
        cmplw   %r0, %r3
        beq     1f
        li      %r0, 0
        stw     %r0, 0x1AE8(%r31)
1:      lwz     %r0, 0x1AA0(%r31)
        cmplwi  %r0, 4
        beq     \skip
        lbz     %r0, 0x1B82(%r31)
        rlwinm  %r0, %r0, 0, 27, 25
        stb     %r0, 0x1B82(%r31)
        .endm
        # the situation, then the special target's engagement; to own when
        # there is no special target
        .macro  beginning frame, record, own
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\frame(%r1)
        stw     %r31, \frame-4(%r1)
        stw     %r30, \frame-8(%r1)
        stw     %r29, \frame-12(%r1)
        stw     %r28, \frame-16(%r1)
        mr      %r31, %r3
        addi    %r30, %r3, 0x1A88
        mr      %r3, %r31
        addi    %r4, %r1, \record
        bl      ftCo_800A229C
        mr.     %r5, %r3
        beq     1f
        mr      %r3, %r31
        addi    %r4, %r1, \record
        bl      ftCo_800AE7AC
        b       9f
1:      call    ftCo_800A5CE0
        stw     %r3, 0x44(%r30)
        cmpwi   %r3, 0
        beq     \own
        preset  1, 0, 0, 0, 0, 0, 0, 1
        call    ftCo_800A20A0
        mode_check 2f
        call    ftCo_800A80E4
2:      call    ftCo_800ADE48
        b       9f
        .endm
        .macro  approach
        call    ftCo_800A53DC
        mr.     %r4, %r3
        bne     4f
        lwz     %r4, 0x44(%r30)
4:      mr      %r3, %r31
        bl      ftCo_800A75DC
        .endm
        .macro  ending frame
9:      lwz     %r0, \frame+4(%r1)
        lwz     %r31, \frame-4(%r1)
        lwz     %r30, \frame-8(%r1)
        lwz     %r29, \frame-12(%r1)
        lwz     %r28, \frame-16(%r1)
        mtlr    %r0
        addi    %r1, %r1, \frame
        blr
        .endm

ftCo_800B21C8:
        beginning 64, 32, 10f
10:     preset  0, 1, 1, 1, 1, 1, 0, 0
        call    ftCo_800A4BEC
        stw     %r3, 0x44(%r30)
        call    ftCo_800A648C
        stw     %r3, 0x50(%r30)
        call    ftCo_800A1C44
        cmpwi   %r3, 0
        bne     11f
        lwz     %r4, 0x44(%r30)
        cmpwi   %r4, 0
        beq     11f
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 0
        bne     11f
        lfs     %f0, 0xB4(%r31)
        lfs     %f1, 0xB4(%r4)
        fsubs   %f2, %f0, %f1
        lfs     %f0, 0xB0(%r31)
        lfs     %f1, 0xB0(%r4)
        fsubs   %f3, %f0, %f1
        fmuls   %f0, %f2, %f2
        fmadds  %f1, %f3, %f3, %f0
        bl      sqrtf__Ff
        lis     %r3, Fighter_804D64FC@ha
        lwz     %r3, Fighter_804D64FC@l(%r3)
        lwz     %r3, 0x20(%r3)
        lwz     %r0, 4(%r31)
        slwi    %r0, %r0, 2
        lfsx    %f0, %r3, %r0
        fcmpo   %cr0, %f1, %f0
        bge     11f
        li      %r0, 1
        b       12f
11:     li      %r0, 0
12:     lbz     %r3, 0xF8(%r30)
        rlwimi  %r3, %r0, 1, 30, 30
        stb     %r3, 0xF8(%r30)
        mode_check 3f
        approach
3:      call    ftCo_800ADE48
        ending  64

        .org    0x2F0
ftCo_800B24B8:
        beginning 72, 40, 10f
10:     preset  0, 1, 1, 1, 1, 1, 1, 0
        call    ftCo_800A4BEC
        stw     %r3, 0x44(%r30)
        lwz     %r3, 0x1974(%r31)
        cmpwi   %r3, 0
        beq     5f
        lwz     %r3, 0x2C(%r3)
        lwz     %r0, 0x10(%r3)
        cmpwi   %r0, 8
        beq     5f
        cmpwi   %r0, 9
        beq     5f
        cmpwi   %r0, 18
        beq     5f
        li      %r0, 0
        stw     %r0, 0x4C(%r30)
        b       6f
5:      lwz     %r0, 0x2168(%r31)
        cmpwi   %r0, 0
        beq     7f
        li      %r0, 0
        stw     %r0, 0x4C(%r30)
        b       6f
7:      mr      %r3, %r31
        li      %r4, 35
        bl      ftCo_800A5F4C
        stw     %r3, 0x4C(%r30)
6:      call    ftCo_800A648C
        stw     %r3, 0x50(%r30)
        mode_check 3f
        lwz     %r0, 0x4C(%r30)
        cmpwi   %r0, 0
        beq     8f
        call    ftCo_800A866C
        b       3f
8:      approach
3:      call    ftCo_800ADE48
        ending  72
