# The damage states' hit-lag handlers at their guest addresses, written from
# their steps, with the unit's constants below r2.
        .globl  ftCo_Damage_OnEveryHitlag
        .globl  ftCo_Damage_OnExitHitlag
        .text
        .set    BASE, 0x8008E4F0
        .set    K0, -0x750C
        .set    H, -0x7528
        .set    T, -0x7520
        .set    CD, -0x514C
        .include "ft_damage_hit_guest.inc"

        # CR0 eq set when the stick at \x(\fp), kept in f1 and f2, is
        # pushed (x² + y² ≥ T²); r4 = the common data
        .macro  pushed fp, x
        lfs     %f1, \x(\fp)
        lfs     %f2, \x + 4(\fp)
        fmuls   %f5, %f1, %f1
        fmuls   %f6, %f2, %f2
        fadds   %f5, %f5, %f6
        lwz     %r4, CD(%r13)
        lfs     %f6, 0x4B0(%r4)
        fmuls   %f6, %f6, %f6
        fcmpo   %cr0, %f5, %f6
        cror    2, 1, 2
        .endm

        # f31, f30 = the stick at \x(r31) times the factor at \factor of the common data
        .macro  shift_by x, factor
        lfs     %f1, \x(%r31)
        lwz     %r4, CD(%r13)
        lfs     %f0, \factor(%r4)
        fmuls   %f31, %f1, %f0
        lfs     %f1, \x + 4(%r31)
        fmuls   %f30, %f1, %f0
        .endm

        # position += (f31, f30), then the shift report
        .macro  move_and_report
        lfs     %f0, 0xB0(%r31)
        fadds   %f0, %f0, %f31
        stfs    %f0, 0xB0(%r31)
        lfs     %f0, 0xB4(%r31)
        fadds   %f0, %f0, %f30
        stfs    %f0, 0xB4(%r31)
        .endm

        .macro  report
        lbz     %r4, 0x221F(%r31)
        rlwinm  %r4, %r4, 29, 31, 31
        lbz     %r3, 0xC(%r31)
        fmr     %f1, %f31
        fmr     %f2, %f30
        bl      pl_800401F0
        .endm

start:
ftCo_Damage_OnEveryHitlag:
        enter   8
        lwz     %r6, 0x2C(%r3)
        lbz     %r0, 0x221A(%r6)
        rlwinm. %r0, %r0, 0, 26, 26
        beq     9f
        pushed  %r6, 0x620
        bne     9f
        lbz     %r0, 0x670(%r6)
        lwz     %r5, 0x4B4(%r4)
        cmpw    %r0, %r5
        blt     1f
        lbz     %r0, 0x671(%r6)
        cmpw    %r0, %r5
        bge     9f
1:      lfs     %f0, 0x4B8(%r4)
        fmuls   %f1, %f1, %f0
        fmuls   %f2, %f2, %f0
        lfs     %f0, 0xB0(%r6)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0xB0(%r6)
        lfs     %f0, 0xB4(%r6)
        fadds   %f0, %f0, %f2
        stfs    %f0, 0xB4(%r6)
        li      %r0, 254
        stb     %r0, 0x670(%r6)
        stb     %r0, 0x671(%r6)
        lbz     %r4, 0x221F(%r6)
        rlwinm  %r4, %r4, 29, 31, 31
        lbz     %r3, 0xC(%r6)
        bl      pl_800401F0
9:      leave   8

        pad_to  0x8008E5A4
        pad_to  0x8008E714
ftCo_Damage_OnExitHitlag:
        enter   48
        stfd    %f31, 0x20(%r1)
        stfd    %f30, 0x18(%r1)
        stfd    %f29, 0x10(%r1)
        stw     %r31, 0x2C(%r1)
        stw     %r30, 0x28(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        pushed  %r31, 0x620
        beq     1f
        mr      %r3, %r31
        bl      ftCo_800DF608
        cmpwi   %r3, 0
        beq     3f
1:      mr      %r3, %r31
        bl      ftCo_800DF608
        cmpwi   %r3, 0
        beq     2f
        shift_by 0x638, 0x4BC
        b       22f
2:      shift_by 0x620, 0x4BC
22:     move_and_report
        report
3:      lwz     %r0, 0x2344(%r31)
        cmpwi   %r0, 0
        beq     4f
        li      %r0, 0
        stw     %r0, 0x2344(%r31)
        mr      %r3, %r30
        lwz     %r4, CD(%r13)
        lwz     %r4, 0x130(%r4)
        bl      ftColl_8007B7A4
4:      mr      %r3, %r31
        bl      ftCo_8008E5A4
        lwz     %r0, 0x65C(%r31)
        cmpwi   %r0, 0
        bge     9f
        lfs     %f31, 0x8C(%r31)
        lfs     %f30, 0x90(%r31)
        lfs     %f0, K0(%r2)
        fcmpo   %cr0, %f31, %f0
        bne     5f
        fcmpo   %cr0, %f30, %f0
        beq     9f
5:      fmr     %f1, %f30
        fmr     %f2, %f31
        bl      atan2f
        fmr     %f29, %f1
        fmuls   %f0, %f30, %f30
        fmadds  %f1, %f31, %f31, %f0
        inline_sqrtf H, T
        lwz     %r3, CD(%r13)
        lfs     %f0, 0x1AC(%r3)
        fmuls   %f31, %f0, %f1
        fmr     %f1, %f29
        bl      cosf
        fmuls   %f0, %f31, %f1
        stfs    %f0, 0x8C(%r31)
        fmr     %f1, %f29
        bl      sinf
        fmuls   %f0, %f31, %f1
        stfs    %f0, 0x90(%r31)
9:      lwz     %r31, 0x2C(%r1)
        lwz     %r30, 0x28(%r1)
        lfd     %f31, 0x20(%r1)
        lfd     %f30, 0x18(%r1)
        lfd     %f29, 0x10(%r1)
        leave   48
        pad_to  0x8008E908
