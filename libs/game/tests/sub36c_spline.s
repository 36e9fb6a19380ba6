# The spline orientation and the angle clamp at their guest addresses, written
# from their steps: the point and direction of the spline, the up vector, the
# two cross products and the angles with their flips by pi; then the clamp of
# three angles at 30000.

# \angle = single(pi - \angle) when fmuls(fmuls(\a, \b), \c) is negative
# (a NaN, 0 or -0 product keeps it).
        .macro  flip_if_negative angle, a, b, c
        fmuls   %f0, \a, \b
        fmuls   %f0, %f0, \c
        lis     %r9, k_0@ha
        lfs     %f3, k_0@l(%r9)
        fcmpo   %cr0, %f0, %f3
        bge     1f
        lis     %r9, k_pi@ha
        lfd     %f2, k_pi@l(%r9)
        fsub    \angle, %f2, \angle
        frsp    \angle, \angle
1:
        .endm

        .text
        .globl  Ground_801C4B50
Ground_801C4B50:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -104(%r1)
        stfd    %f31, 96(%r1)
        stfd    %f30, 88(%r1)
        stfd    %f29, 80(%r1)
        stfd    %f28, 72(%r1)
        stw     %r31, 68(%r1)
        stw     %r30, 64(%r1)
        mr      %r30, %r3
        mr      %r31, %r5
        frsp    %f31, %f1
        mr      %r3, %r4
        mr      %r4, %r30
        fmr     %f1, %f31
        bl      splGetSplinePoint
        addi    %r3, %r1, 0x30
        mr      %r4, %r30
        fmr     %f1, %f31
        bl      lbShadow_8000E9F0
        addi    %r3, %r1, 0x30
        bl      lbVector_Normalize
        lfs     %f0, 0x34(%r1)
        fabs    %f0, %f0
        lis     %r9, k_09@ha
        lfs     %f2, k_09@l(%r9)
        lis     %r9, k_0@ha
        lfs     %f3, k_0@l(%r9)
        lis     %r9, k_1@ha
        lfs     %f4, k_1@l(%r9)
        fcmpo   %cr0, %f0, %f2
        ble     1f
        stfs    %f3, 0x1C(%r1)
        stfs    %f3, 0x18(%r1)
        stfs    %f4, 0x20(%r1)
        b       2f
1:      stfs    %f3, 0x20(%r1)
        stfs    %f3, 0x18(%r1)
        stfs    %f4, 0x1C(%r1)
2:      addi    %r3, %r1, 0x30
        addi    %r4, %r1, 0x18
        addi    %r5, %r1, 0x24
        bl      lbVector_CrossprodNormalized
        addi    %r3, %r1, 0x24
        addi    %r4, %r1, 0x30
        addi    %r5, %r1, 0x18
        bl      lbVector_CrossprodNormalized
        lfs     %f1, 0x2C(%r1)
        bl      asinf
        fmr     %f30, %f1                 # b
        lis     %r9, k_limit@ha
        lfs     %f2, k_limit@l(%r9)
        lis     %r9, k_0@ha
        lfs     %f3, k_0@l(%r9)
        lfs     %f0, 0x2C(%r1)
        fcmpo   %cr0, %f0, %f3
        bge     3f
        fneg    %f0, %f0
3:      fcmpo   %cr0, %f0, %f2
        cror    2, 1, 2
        bne     5f
        # Near vertical.
        lfs     %f1, 0x34(%r1)
        fneg    %f1, %f1
        bl      asinf
        fmr     %f31, %f1                 # a
        fmr     %f1, %f30
        bl      sinf
        fmr     %f29, %f1                 # sin b
        fmr     %f1, %f31
        bl      cosf
        lfs     %f4, 0x30(%r1)
        flip_if_negative %f31, %f4, %f1, %f29
        lis     %r9, k_0@ha
        lfs     %f28, k_0@l(%r9)          # c
        b       8f
5:      fmr     %f1, %f30
        bl      cosf
        lfs     %f0, 0x20(%r1)
        fdivs   %f1, %f0, %f1
        bl      asinf
        fmr     %f31, %f1                 # a
        fmr     %f1, %f30
        bl      cosf
        fmr     %f29, %f1                 # cos b
        fmr     %f1, %f31
        bl      cosf
        lfs     %f4, 0x38(%r1)
        flip_if_negative %f31, %f4, %f1, %f29
        fmr     %f1, %f30
        bl      cosf
        lfs     %f0, 0x28(%r1)
        fneg    %f0, %f0
        fdivs   %f1, %f0, %f1
        bl      asinf
        fmr     %f28, %f1                 # c
        bl      cosf
        fmr     %f29, %f1                 # cos c
        fmr     %f1, %f30
        bl      cosf
        lfs     %f4, 0x24(%r1)
        fneg    %f4, %f4
        flip_if_negative %f28, %f4, %f1, %f29
8:      stfs    %f31, 0(%r31)
        stfs    %f30, 4(%r31)
        stfs    %f28, 8(%r31)
        lwz     %r0, 108(%r1)
        lfd     %f31, 96(%r1)
        lfd     %f30, 88(%r1)
        lfd     %f29, 80(%r1)
        lfd     %f28, 72(%r1)
        lwz     %r31, 68(%r1)
        lwz     %r30, 64(%r1)
        addi    %r1, %r1, 104
        mtlr    %r0
        blr
        .balign 8
k_pi:   .double 3.141592653589793
k_09:   .long   0x3F666666
k_limit: .long  0x3F7FFF58
k_0:    .long   0
k_1:    .long   0x3F800000
        .fill   (0x801C4D70 - 0x801C4B50 - (. - Ground_801C4B50)) / 4, 4, 0x4E800020
