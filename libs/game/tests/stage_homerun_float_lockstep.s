# The home-run stage's floating-point functions as their steps give them, at
# their guest addresses: the distance measurement, the label creator, the
# unit constants and the camera's lower bound. Callees are host stand-ins;
# the constants sit at r2 - 0x3000, placed by the test.
        .text
        .globl  grHomeRun_8021EA30
        .set    BASE, 0x8021EA30
        .set    PER_UNIT, 0x6AD8 - 0xB6A0       # the unit globals from r13
        .set    PER_MARKER, 0x6ADC - 0xB6A0
        .set    SPACING, 0x6AE0 - 0xB6A0
        .set    STRETCH, 0x6AE4 - 0xB6A0
        .set    MAGIC, -0x3000                  # 0x4330000080000000
        .set    METRES, -0x2FF8                 # 0.304788 (double)
        .set    C0, -0x2FF0
        .set    C70, -0x2FEC
        .set    C160, -0x2FE8
        .set    C100, -0x2FE4
        .set    C8, -0x2FE0
        .set    C13, -0x2FDC
        .set    C02, -0x2FD8
        .set    CM29, -0x2FD4
        .set    C50, -0x2FD0
        .set    C01, -0x2FCC
        .set    CFEET, -0x2FC8
        .set    CHALF, -0x2FC4
        .set    C1, -0x2FC0
        .set    C5, -0x2FBC

        # \fd := the s32 in \rs as a single, through the frame's slot at \at(r1).
        .macro  to_single fd, rs, at
        xoris   %r0, \rs, 0x8000
        stw     %r0, \at+4(%r1)
        lis     %r0, 0x4330
        stw     %r0, \at(%r1)
        lfd     \fd, \at(%r1)
        lfd     %f13, MAGIC(%r2)
        fsubs   \fd, \fd, %f13
        .endm

        # \rd := \fs truncated to an s32, through the frame's slot at \at(r1).
        .macro  to_word rd, fs, at
        fctiwz  %f13, \fs
        stfd    %f13, \at(%r1)
        lwz     \rd, \at+4(%r1)
        .endm

# Distance: (p.x - 70 k s) over one marker interval, times the spacing, not
# below 0, back to metres for US English, in hundredths.
grHomeRun_8021EA30:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stfd    %f31, 40(%r1)
        stw     %r31, 36(%r1)
        mr      %r31, %r3
        bl      Ground_801C0498
        lfs     %f2, STRETCH(%r13)
        fmuls   %f2, %f2, %f1
        lfs     %f3, C70(%r2)
        lfs     %f4, 0(%r31)
        fnmsubs %f31, %f3, %f2, %f4
        bl      Ground_801C0498
        lfs     %f2, C160(%r2)
        fmuls   %f2, %f2, %f1
        lwz     %r4, PER_MARKER(%r13)
        to_single %f3, %r4, 24
        fmuls   %f3, %f3, %f2
        lfs     %f4, STRETCH(%r13)
        fmuls   %f3, %f4, %f3
        fdivs   %f31, %f31, %f3
        lfs     %f4, SPACING(%r13)
        fmuls   %f31, %f31, %f4
        bl      lbLang_IsSavedLanguageUS
        lfs     %f0, C0(%r2)
        fcmpo   %cr0, %f31, %f0
        bge     1f
        fmr     %f31, %f0
1:      cmpwi   %r3, 0
        beq     2f
        lfd     %f0, METRES(%r2)
        fmul    %f0, %f31, %f0
        frsp    %f31, %f0
2:      lfs     %f0, C100(%r2)
        fmuls   %f0, %f0, %f31
        lis     %r4, 0x804A
        stfs    %f0, -0x1258(%r4)       # stage_info +0x6E0
        lwz     %r31, 36(%r1)
        lfd     %f31, 40(%r1)
        lwz     %r0, 52(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

# Label creator: a white label of text set 1 sized by k s, printing V.
        .org    0x8021EC58 - BASE
grHomeRun_8021EC58:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stfd    %f31, 40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        mr      %r30, %r3
        li      %r0, 0xFF
        stb     %r0, 0x0C(%r1)
        stb     %r0, 0x0D(%r1)
        stb     %r0, 0x0E(%r1)
        stb     %r0, 0x0F(%r1)
        li      %r3, 1
        li      %r4, 0
        bl      TUL_SisLib_803A6754
        mr      %r31, %r3
        lfs     %f0, C0(%r2)
        stfs    %f0, 0x08(%r31)
        bl      Ground_801C0498
        lfs     %f0, STRETCH(%r13)
        fmuls   %f0, %f0, %f1
        lfs     %f2, C8(%r2)
        fmuls   %f31, %f2, %f0
        bl      Ground_801C0498
        lfs     %f0, STRETCH(%r13)
        fmuls   %f0, %f0, %f1
        lfs     %f2, C13(%r2)
        fmuls   %f0, %f2, %f0
        stfs    %f0, 0x0C(%r31)
        stfs    %f31, 0x10(%r31)
        li      %r0, 0
        stb     %r0, 0x49(%r31)
        bl      Ground_801C0498
        lfs     %f0, STRETCH(%r13)
        fmuls   %f0, %f0, %f1
        lfs     %f2, C02(%r2)
        fmuls   %f31, %f2, %f0
        bl      Ground_801C0498
        lfs     %f0, STRETCH(%r13)
        fmuls   %f0, %f0, %f1
        lfs     %f2, C02(%r2)
        fmuls   %f0, %f2, %f0
        stfs    %f0, 0x34(%r31)
        stfs    %f31, 0x38(%r31)
        lwz     %r0, 0x0C(%r1)
        stw     %r0, 0x30(%r31)
        li      %r0, 1
        stb     %r0, 0x4A(%r31)
        stb     %r0, 0x48(%r31)
        stb     %r0, 0x4C(%r31)
        to_single %f0, %r30, 16
        to_word %r5, %f0, 24
        mr      %r3, %r31
        lis     %r4, 0x804D
        addi    %r4, %r4, 0x49D0
        lfs     %f1, C0(%r2)
        lfs     %f2, CM29(%r2)
        crclr   6
        bl      TUL_SisLib_803A6B98
        mr      %r3, %r31
        lwz     %r30, 32(%r1)
        lwz     %r31, 36(%r1)
        lfd     %f31, 40(%r1)
        lwz     %r0, 52(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

# Unit constants: the display unit by the saved language, then the segments
# per marker rounded from the stage scale and the stretch that fits them.
        .org    0x8021EDD4 - BASE
grHomeRun_8021EDD4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stfd    %f31, 48(%r1)
        stfd    %f30, 40(%r1)
        stfd    %f29, 32(%r1)
        stfd    %f28, 24(%r1)
        bl      lbLang_IsSavedLanguageJP
        cmpwi   %r3, 0
        beq     1f
        lfs     %f31, C50(%r2)          # b
        lfs     %f30, C01(%r2)          # c
        b       2f
1:      lfs     %f31, C100(%r2)
        lfs     %f30, CFEET(%r2)
2:      fdivs   %f29, %f31, %f30        # d
        bl      Ground_801C0498
        lfs     %f0, C160(%r2)
        fmuls   %f0, %f0, %f1
        fdivs   %f0, %f29, %f0
        lfs     %f2, CHALF(%r2)
        fadds   %f0, %f2, %f0           # e
        to_word %r3, %f0, 8
        to_single %f28, %r3, 16         # g
        bl      Ground_801C0498
        lfs     %f0, C160(%r2)
        fmuls   %f3, %f0, %f1           # h
        stfs    %f30, PER_UNIT(%r13)
        stfs    %f31, SPACING(%r13)
        lfs     %f0, C1(%r2)
        fcmpo   %cr0, %f28, %f0
        bge     3f
        fmr     %f28, %f0               # u = max(1, g)
3:      to_word %r3, %f28, 8
        stw     %r3, PER_MARKER(%r13)
        fmuls   %f0, %f28, %f3
        fdivs   %f0, %f29, %f0
        stfs    %f0, STRETCH(%r13)
        lfd     %f28, 24(%r1)
        lfd     %f29, 32(%r1)
        lfd     %f30, 40(%r1)
        lfd     %f31, 48(%r1)
        lwz     %r0, 60(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr

# Camera floor: five stage scales.
        .org    0x8021EF10 - BASE
grHomeRun_8021EF10:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        bl      Ground_801C0498
        lfs     %f0, C5(%r2)
        fmuls   %f1, %f0, %f1
        lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr
