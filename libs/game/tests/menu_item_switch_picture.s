# The item switch menu's item picture frame as guest code at its guest
# address, written from its steps: ids 17 and 19 take fixed frames unless the
# language setting answers non-zero, every id reads its frame from the
# table without a bound, and the frame is truncated to a word.

        .set    FRAMES, 0x803ED370 + 72

        .globl  mnItemSw_80233A98

mnItemSw_80233A98:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        cmpwi   %r31, 17
        bne     1f
        bl      lbLang_IsSettingJP
        cmpwi   %r3, 0
        bne     3f
        li      %r3, 40
        b       9f
1:      cmpwi   %r31, 19
        bne     3f
        bl      lbLang_IsSettingJP
        cmpwi   %r3, 0
        bne     3f
        li      %r3, 39
        b       9f
3:      slwi    %r0, %r31, 2
        lis     %r4, FRAMES@ha
        addi    %r4, %r4, FRAMES@l
        lfsx    %f0, %r4, %r0
        fctiwz  %f0, %f0
        stfd    %f0, 16(%r1)
        lwz     %r3, 20(%r1)
9:      lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr
