# The hitlag of a hit at its guest address, written from its steps: three
# truncations through the stack with the integer-to-float bias at r2 - 0x76A0,
# the fourth only for the codes 39 and 40; blocks at 0x8007DA74, 0x8007DAF4
# and 0x8007DB1C.
        .text
        .globl  ftCommon_CalcHitlag
ftCommon_CalcHitlag:
        stwu    %r1, -64(%r1)
        xoris   %r0, %r3, 0x8000
        lis     %r3, 0x4330
        stw     %r0, 60(%r1)
        lwz     %r5, -0x514C(%r13)
        stw     %r3, 56(%r1)
        lfd     %f2, -0x76A0(%r2)
        lfd     %f0, 56(%r1)
        lfs     %f3, 0x198(%r5)
        fsubs   %f0, %f0, %f2
        lfs     %f4, 0x19C(%r5)
        fmadds  %f0, %f0, %f3, %f4
        fctiwz  %f0, %f0
        stfd    %f0, 48(%r1)
        lwz     %r0, 52(%r1)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 44(%r1)
        stw     %r3, 40(%r1)
        lfd     %f0, 40(%r1)
        fsubs   %f0, %f0, %f2
        fmuls   %f0, %f0, %f1
        fctiwz  %f0, %f0
        stfd    %f0, 32(%r1)
        lwz     %r0, 36(%r1)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 28(%r1)
        stw     %r3, 24(%r1)
        lfd     %f0, 24(%r1)
        subi    %r0, %r4, 39
        cmplwi  %r0, 1
        fsubs   %f1, %f0, %f2
        bgt     2f
        .globl  ftCommon_CalcHitlag_codes
ftCommon_CalcHitlag_codes:
        lfs     %f0, 0x1A0(%r5)
        fmuls   %f0, %f1, %f0
        fctiwz  %f0, %f0
        stfd    %f0, 24(%r1)
        lwz     %r0, 28(%r1)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 36(%r1)
        stw     %r3, 32(%r1)
        lfd     %f0, 32(%r1)
        fsubs   %f1, %f0, %f2
        .globl  ftCommon_CalcHitlag_exit
ftCommon_CalcHitlag_exit:
2:      addi    %r1, %r1, 64
        blr
