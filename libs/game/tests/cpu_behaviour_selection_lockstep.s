# The CPU behaviour selection at its guest address: r31 the fighter; the
# entries at the addresses the selection table holds, each ending at the
# exit.
        .globl  ftCo_800B2AFC
        .text
        .set    K_DEPTH, -0x71A8
        .set    K_PARAM, -0x7198
        .set    K_HEIGHT, -0x7188
        .set    K_EXTRA, -0x7208

        .macro  routine fn
        mr      %r3, %r31
        bl      \fn
        b       exit
        .endm
        .macro  variant n
        mr      %r3, %r31
        li      %r4, \n
        bl      ftCo_800AFE3C
        b       exit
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
        # the flag preset, in the guest's order of its bits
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
        # the mode check; to skip when the mode is 4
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
        # the floor under (f6, f7) as the goal; to none when there is none
        .macro  floor_goal hit, line, word, vec, none
        li      %r0, -1
        stw     %r0, \line(%r1)
        li      %r0, 0
        stw     %r0, 8(%r1)
        fmr     %f1, %f6
        lfs     %f0, K_HEIGHT(%r2)
        fadds   %f2, %f0, %f7
        lfs     %f0, K_DEPTH(%r2)
        fsubs   %f4, %f7, %f0
        fmr     %f3, %f6
        lfs     %f5, K_EXTRA(%r2)
        addi    %r3, %r1, \hit
        addi    %r4, %r1, \line
        addi    %r5, %r1, \word
        addi    %r6, %r1, \vec
        li      %r7, -1
        li      %r8, -1
        li      %r9, -1
        li      %r10, 0
        bl      mpCheckFloor
        cmpwi   %r3, 0
        beq     \none
        lwz     %r3, \line(%r1)
        bl      ftCo_800A1B38
        cmpwi   %r3, 0
        bne     \none
        lfs     %f1, \hit(%r1)
        lfs     %f2, \hit+4(%r1)
        lfs     %f3, K_PARAM(%r2)
        mr      %r3, %r31
        bl      ftCo_800A1F3C
        .endm
        .macro  stay hit, line, word, vec
        preset  0, 0, 0, 0, 0, 0, 0, 0
        mode_check 2f
        lfs     %f6, 0xB0(%r31)
        lfs     %f7, 0xB4(%r31)
        floor_goal \hit, \line, \word, \vec, 2f
2:      mr      %r3, %r31
        bl      ftCo_800ADE48
        b       exit
        .endm
        .macro  approach
        preset  0, 1, 1, 0, 0, 0, 0, 0
        mr      %r3, %r31
        bl      ftCo_800A4BEC
        stw     %r3, 0x1ACC(%r31)
        mode_check 2f
        lwz     %r4, 0x1ACC(%r31)
        mr      %r3, %r31
        bl      ftCo_800A75DC
2:      mr      %r3, %r31
        bl      ftCo_800ADE48
        b       exit
        .endm

ftCo_800B2AFC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -200(%r1)
        stw     %r31, 196(%r1)
        stw     %r30, 192(%r1)
        stw     %r29, 188(%r1)
        mr      %r31, %r3
        lwz     %r0, 0x1A94(%r31)
        cmplwi  %r0, 29
        bgt     entry_default
        lis     %r3, 0x803C5CE8@ha
        addi    %r3, %r3, 0x803C5CE8@l
        slwi    %r0, %r0, 2
        lwzx    %r0, %r3, %r0
        mtctr   %r0
        bctr

        .org    0x40                    # 0x800B2B3C
        stay    140, 164, 168, 152
        .org    0x194                   # 0x800B2C90: return home
        preset  0, 0, 0, 0, 0, 0, 0, 0
        mode_check 3f
        lfs     %f6, 0x1B20(%r31)
        lfs     %f7, 0x1B24(%r31)
        floor_goal 104, 128, 132, 116, 2f
        b       3f
2:      lfs     %f1, 0xB0(%r31)
        lfs     %f2, 0xB4(%r31)
        lfs     %f3, K_PARAM(%r2)
        mr      %r3, %r31
        bl      ftCo_800A1F3C
3:      mr      %r3, %r31
        bl      ftCo_800ADE48
        b       exit
        .org    0x300                   # 0x800B2DFC
        routine ftCo_800B04DC
        stay    72, 96, 100, 84
        .org    0x460                   # 0x800B2F5C
        routine ftCo_800B101C
        routine ftCo_800B24B8
        routine ftCo_800AF290
        routine ftCo_800AECF0
        routine ftCo_800B00F8
        routine ftCo_800AFC40
        routine ftCo_800B24B8
        routine ftCo_800B24B8
        routine ftCo_800B126C
        routine ftCo_800B1478
        li      %r0, 0
        stw     %r0, 0x1AA0(%r31)
        b       exit
        routine ftCo_800B17D0
        routine ftCo_800AF78C
        variant 0
        variant 1
        variant 2
        variant 3
        approach                        # 0x800B3038
        .org    0x61C                   # 0x800B3118
        routine ftCo_800B1DA0
        approach
        .org    0x708                   # 0x800B3204: stay with a target
        preset  0, 1, 1, 0, 0, 0, 0, 0
        mr      %r3, %r31
        bl      ftCo_800A4BEC
        stw     %r3, 0x1ACC(%r31)
        mode_check 2f
        lfs     %f6, 0xB0(%r31)
        lfs     %f7, 0xB4(%r31)
        floor_goal 24, 48, 52, 36, 2f
2:      mr      %r3, %r31
        bl      ftCo_800ADE48
        b       exit
        .org    0x86C                   # 0x800B3368
        routine ftCo_800B1EF0
        routine ftCo_800B21C8
        routine ftCo_800B1AB8
entry_default:
        mr      %r3, %r31
        bl      ftCo_800B24B8
exit:   lwz     %r0, 204(%r1)
        lwz     %r31, 196(%r1)
        lwz     %r30, 192(%r1)
        lwz     %r29, 188(%r1)
        mtlr    %r0
        addi    %r1, %r1, 200
        blr
