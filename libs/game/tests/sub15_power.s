# powf written from its steps at its guest address and within its guest size
# (sub15_vector.ld places it), so that its call of expf stands at its own
# site. The odd divisor runs as an exact double and is rounded to single at
# each use, which is its integer converted to single.

# f1 = x, f2 = y -> f1 = e^(y ln x), ln x = 2 artanh((x - 1)/(x + 1)); +0.0
# for x = 0.
        .section .text.powf, "ax"
        .globl  powf
powf:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        lis     %r3, power_literals@ha
        addi    %r3, %r3, power_literals@l
        lfs     %f0, 0(%r3)             # 0.0
        fcmpu   %cr0, %f1, %f0
        beq     .Lzero
        lfs     %f3, 4(%r3)             # 1.0
        fsubs   %f4, %f1, %f3
        fadds   %f5, %f3, %f1
        fdivs   %f5, %f4, %f5           # d
        fmuls   %f6, %f5, %f5           # q
        fmr     %f7, %f5                # g
        fmr     %f8, %f3                # k
        lfs     %f9, 8(%r3)             # 2.0
.Lterm:
        fmuls   %f7, %f7, %f6
        fadd    %f8, %f8, %f9
        frsp    %f0, %f8
        fdivs   %f0, %f7, %f0
        fadds   %f0, %f5, %f0           # h
        fcmpu   %cr0, %f0, %f5
        fmr     %f5, %f0
        bne     .Lterm
        fmuls   %f0, %f9, %f5
        fmuls   %f1, %f2, %f0
        bl      expf
.Lreturn:
        lwz     %r0, 28(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr
.Lzero:
        fmr     %f1, %f0
        b       .Lreturn

        .section .rodata.power_literals, "a"
        .balign 4
power_literals:
        .float  0.0
        .float  1.0
        .float  2.0
