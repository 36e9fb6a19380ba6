# The high-quality reverb's guest addresses, each entering the body written
# in sub13_reverb_hi.c (the linker script places them and fills up the
# ranges), and DoCrossTalk written out at its own.
        .macro  entry name
        .section .e_\name, "ax"
        .globl  \name
\name:  b       \name\()_body
        .endm
        entry   HandleReverb

# DoCrossTalk(r3 left, r4 right, f1 a, f2 b): per position, left' =
# L b + R a and right' = L (a v) + R (b v) as paired singles, v = value0_6,
# each rounded to the nearest integer (ties to even) in place.
        .section .e_DoCrossTalk, "ax"
        .globl  DoCrossTalk
DoCrossTalk:
        stwu    %r1, -48(%r1)
        lis     %r5, 0x804E
        lfd     %f0, -0x1C78(%r5)       # i2fMagic, 0x804DE388
        lfs     %f7, -0x1C70(%r5)       # value0_6, 0x804DE390
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        stw     %r0, 16(%r1)
        ps_merge00 %f3, %f2, %f1        # (b, a)
        ps_merge00 %f4, %f1, %f2        # (a, b)
        ps_muls0 %f4, %f4, %f7          # (a v, b v)
        li      %r0, 160
        mtctr   %r0
1:      lwz     %r6, 0(%r3)
        xoris   %r6, %r6, 0x8000
        stw     %r6, 12(%r1)
        lwz     %r7, 0(%r4)
        xoris   %r7, %r7, 0x8000
        stw     %r7, 20(%r1)
        lfd     %f5, 8(%r1)
        lfd     %f6, 16(%r1)
        fsubs   %f5, %f5, %f0           # L
        fsubs   %f6, %f6, %f0           # R
        ps_merge00 %f9, %f5, %f6        # (L, R)
        ps_mul  %f11, %f9, %f3          # (L b, R a)
        ps_sum0 %f11, %f11, %f11, %f11  # L b + R a
        ps_mul  %f12, %f9, %f4          # (L a v, R b v)
        ps_sum0 %f12, %f12, %f12, %f12
        fctiw   %f11, %f11
        fctiw   %f12, %f12
        stfiwx  %f11, 0, %r3
        stfiwx  %f12, 0, %r4
        addi    %r3, %r3, 4
        addi    %r4, %r4, 4
        bdnz    1b
        addi    %r1, %r1, 48
        blr
