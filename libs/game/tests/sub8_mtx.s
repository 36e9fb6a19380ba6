# The engine's matrix functions as guest code at their guest addresses,
# written from the steps of each (the same single-precision operations in
# the same operand order), for the lockstep tests of their ports. Callees
# are linked by address: PSMTXIdentity, PSMTXCopy, PSMTXConcat, PSMTXScale,
# PSMTXTrans, PSMTXQuat, the PSVEC functions, sinf, cosf, asinf, atan2f.


        .globl  TUL_MtxInverse, TUL_MtxInverseConcat, TUL_MtxInverseTranspose, TUL_MtxGetRotation
        .globl  TUL_MtxGetTranslate, TUL_MtxGetScale, TUL_MkRotationMtx, TUL_MtxQuat, TUL_MtxSRT
        .globl  TUL_MtxSRTQuat, TUL_MtxScaledAdd

# r5 = a 3x3 source: A00..A22 into f1..f9.
        .macro  load3x3 src
        lfs     %f1, 0(\src)
        lfs     %f2, 4(\src)
        lfs     %f3, 8(\src)
        lfs     %f4, 16(\src)
        lfs     %f5, 20(\src)
        lfs     %f6, 24(\src)
        lfs     %f7, 32(\src)
        lfs     %f8, 36(\src)
        lfs     %f9, 40(\src)
        .endm

# f0 = the determinant of the 3x3 part at \src (the elements in f1..f9).
        .macro  det src
        load3x3 \src
        fmuls   %f10, %f1, %f8          # t1 = A00 A21
        fmuls   %f11, %f4, %f2          # t2 = A10 A01
        fmuls   %f12, %f7, %f5          # t3 = A20 A11
        fmuls   %f13, %f3, %f4          # t4 = A02 A10
        fmuls   %f0, %f1, %f5           # t5 = A00 A11
        fmuls   %f1, %f2, %f6           # t6 = A01 A12
        fmuls   %f1, %f7, %f1           # t7 = A20 t6
        fmadds  %f0, %f9, %f0, %f1      # t8
        fmadds  %f0, %f8, %f13, %f0     # t9
        fnmsubs %f0, %f3, %f12, %f0     # t10
        fnmsubs %f0, %f9, %f11, %f0     # t11
        fnmsubs %f0, %f6, %f10, %f0     # det
        .endm

# cr0 from |det| (through the word at r1+8) against 1e-10; det kept in f0.
        .macro  singular_test
        stfs    %f0, 8(%r1)
        lwz     %r0, 8(%r1)
        clrlwi  %r0, %r0, 1
        stw     %r0, 8(%r1)
        lfs     %f1, 8(%r1)
        lis     %r6, .Lconst@ha
        addi    %r6, %r6, .Lconst@l
        lfs     %f2, 0(%r6)             # 1e-10
        fcmpo   %cr0, %f1, %f2
        .endm

# f13 = r = fdivs(1.0, det), det in f0.
        .macro  reciprocal
        lis     %r6, .Lconst@ha
        addi    %r6, %r6, .Lconst@l
        lfs     %f13, 4(%r6)            # 1.0
        fdivs   %f13, %f13, %f0
        .endm

# One element of the 3x3 inverse: p = fmuls(a, b), q = op(c, d, p), I = fmuls(r, q) into \out.
        .macro  elem op, a, b, c, d, out
        fmuls   %f10, \a, \b
        \op     %f11, \c, \d, %f10
        fmuls   \out, %f13, %f11
        .endm

# The nine elements I00 I01 I02 I10 I11 I12 I20 I21 I22, in that order, each
# stored at once to its offset from \base.
        .macro  inverse3x3 base, o00, o01, o02, o10, o11, o12, o20, o21, o22
        elem    fmsubs, %f8, %f6, %f5, %f9, %f12
        stfs    %f12, \o00(\base)
        elem    fnmsubs, %f8, %f3, %f2, %f9, %f12
        stfs    %f12, \o01(\base)
        elem    fmsubs, %f5, %f3, %f2, %f6, %f12
        stfs    %f12, \o02(\base)
        elem    fnmsubs, %f7, %f6, %f4, %f9, %f12
        stfs    %f12, \o10(\base)
        elem    fmsubs, %f7, %f3, %f1, %f9, %f12
        stfs    %f12, \o11(\base)
        elem    fnmsubs, %f4, %f3, %f1, %f6, %f12
        stfs    %f12, \o12(\base)
        elem    fmsubs, %f7, %f5, %f4, %f8, %f12
        stfs    %f12, \o20(\base)
        elem    fnmsubs, %f7, %f2, %f1, %f8, %f12
        stfs    %f12, \o21(\base)
        elem    fmsubs, %f4, %f2, %f1, %f5, %f12
        stfs    %f12, \o22(\base)
        .endm

# The prologue of the two-argument inverses (r31 = A, r30 = D) and their
# determinant test; singular goes to 8.
        .macro  inverse_entry
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -96(%r1)
        stw     %r31, 92(%r1)
        stw     %r30, 88(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        det     %r3
        singular_test
        blt     8f
        .endm

# The 3x3 source: A, or a copy at r1+28 when A is D; then r.
        .macro  inverse_source
        mr      %r5, %r31
        cmplw   %r31, %r30
        bne     2f
        stfd    %f0, 80(%r1)
        mr      %r3, %r31
        addi    %r4, %r1, 28
        bl      PSMTXCopy
        lfd     %f0, 80(%r1)
        addi    %r5, %r1, 28
2:      load3x3 %r5
        reciprocal
        .endm

        .macro  inverse_exit
9:      lwz     %r31, 92(%r1)
        lwz     %r30, 88(%r1)
        addi    %r1, %r1, 96
        lwz     %r0, 4(%r1)
        mtlr    %r0
        blr
        .endm

# Ti = fnmsubs(Ii2, W23, fmsubs(-Ii0, W03, fmuls(Ii1, W13))) into f7.
        .macro  translation i0, i1, i2, a
        lfs     %f4, 44(\a)             # W23
        lfs     %f5, 12(\a)             # W03
        lfs     %f6, 28(\a)             # W13
        fmuls   %f7, \i1, %f6
        fneg    %f10, \i0
        fmsubs  %f7, %f10, %f5, %f7
        fnmsubs %f7, \i2, %f4, %f7
        .endm

        .section .t_inverse, "ax"
TUL_MtxInverse:
        inverse_entry
        inverse_source
        inverse3x3 %r30, 0, 4, 8, 16, 20, 24, 32, 36, 40
        .irp    row, 0, 16, 32
        lfs     %f1, \row+8(%r30)
        lfs     %f2, \row+0(%r30)
        lfs     %f3, \row+4(%r30)
        translation %f2, %f3, %f1, %r31
        stfs    %f7, \row+12(%r30)
        .endr
        b       9f
8:      mr      %r3, %r30
        bl      PSMTXIdentity
        inverse_exit

        .section .t_inverse_concat, "ax"
TUL_MtxInverseConcat:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -128(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 24(%r1)
        stw     %r29, 28(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        det     %r3
        singular_test
        bge     1f
        cmplw   %r30, %r29
        beq     9f
        mr      %r3, %r30
        mr      %r4, %r29
        bl      PSMTXCopy
        b       9f
1:      load3x3 %r31
        reciprocal
        addi    %r7, %r1, 80
        inverse3x3 %r7, 0, 4, 8, 12, 16, 20, 24, 28, 32   # I at r1+80 .. r1+115
        .irp    row, 0, 1, 2
        lfs     %f1, 80+12*\row+8(%r1)
        lfs     %f2, 80+12*\row+0(%r1)
        lfs     %f3, 80+12*\row+4(%r1)
        translation %f2, %f3, %f1, %r31
        stfs    %f7, 116+4*\row(%r1)    # T at r1+116 .. r1+127
        .endr
        mr      %r8, %r29               # O
        cmplw   %r29, %r31
        beq     2f
        cmplw   %r29, %r30
        bne     3f
2:      addi    %r8, %r1, 32
3:      .irp    row, 0, 1, 2
        lfs     %f1, 80+12*\row+0(%r1)  # Ii0
        lfs     %f2, 80+12*\row+4(%r1)  # Ii1
        lfs     %f3, 80+12*\row+8(%r1)  # Ii2
        lfs     %f4, 116+4*\row(%r1)    # Ti
        .irp    col, 0, 4, 8, 12
        lfs     %f5, \col(%r30)         # B0j
        lfs     %f6, 16+\col(%r30)      # B1j
        lfs     %f7, 32+\col(%r30)      # B2j
        fmuls   %f10, %f2, %f6
        fmadds  %f10, %f1, %f5, %f10
        fmadds  %f10, %f3, %f7, %f10
        .if     \col == 12
        fadds   %f10, %f4, %f10
        .endif
        stfs    %f10, 16*\row+\col(%r8)
        .endr
        .endr
        cmplw   %r8, %r29
        beq     9f
        addi    %r3, %r1, 32
        mr      %r4, %r29
        bl      PSMTXCopy
9:      lwz     %r31, 20(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r29, 28(%r1)
        addi    %r1, %r1, 128
        lwz     %r0, 4(%r1)
        mtlr    %r0
        blr

        .section .t_inverse_transpose, "ax"
TUL_MtxInverseTranspose:
        inverse_entry
        inverse_source
        inverse3x3 %r30, 0, 16, 32, 4, 20, 36, 8, 24, 40
        lis     %r6, .Lconst@ha
        addi    %r6, %r6, .Lconst@l
        lfs     %f0, 8(%r6)             # 0.0
        stfs    %f0, 12(%r30)
        stfs    %f0, 28(%r30)
        stfs    %f0, 44(%r30)
        b       9f
8:      cmplw   %r31, %r30
        beq     9f
        mr      %r3, %r31
        mr      %r4, %r30
        bl      PSMTXCopy
        inverse_exit

# f1 = S(f1): the inline square root (above zero only).
        .macro  root
        lfd     %f0, 0(%r9)  # 0.0
        fcmpu   %cr0, %f1, %f0
        ble     77f
        frsqrte %f2, %f1
        lfd     %f3, 8(%r9)  # 0.5
        lfd     %f4, 16(%r9) # 3.0
        li      %r0, 3
        mtctr   %r0
69:     fmul    %f5, %f3, %f2
        fmul    %f6, %f2, %f2
        fnmsub  %f6, %f1, %f6, %f4
        fmul    %f2, %f5, %f6
        bdnz    69b
        fmul    %f1, %f1, %f2
        frsp    %f1, %f1
77:
        .endm

# f1 = S(fadds(fmuls(a, a), fadds(fmuls(b, b), fmuls(c, c)))) from words at \oa, \ob, \oc of r31.
        .macro  length oa, ob, oc
        lfs     %f1, \oa(%r31)
        lfs     %f3, \ob(%r31)
        lfs     %f5, \oc(%r31)
        fmuls   %f1, %f1, %f1
        fmuls   %f3, %f3, %f3
        fmuls   %f5, %f5, %f5
        fadds   %f3, %f3, %f5
        fadds   %f1, %f1, %f3
        root
        .endm

# f1 = G(\y, \x, r1+\w): the guarded arc tangent.
        .macro  guarded y, x, w
        stfs    \x, \w(%r1)
        lwz     %r0, \w(%r1)
        clrlwi  %r0, %r0, 1
        stw     %r0, \w(%r1)
        lfs     %f0, \w(%r1)
        lfd     %f9, 24(%r9) # FLT_MIN
        fcmpo   %cr0, %f0, %f9
        bgt     78f
        bun     78f
        lfd     %f9, 0(%r9)  # 0.0
        fcmpo   %cr0, \y, %f9
        blt     79f
        bun     79f
        lfs     %f1, 84(%r9) # frsp(pi / 2)
        b       81f
79:     lfs     %f1, 88(%r9) # frsp(-pi / 2)
        b       81f
78:     fmr     %f1, \y
        fmr     %f2, \x
        bl      atan2f
81:
        .endm

        .section .t_get_rotation, "ax"
TUL_MtxGetRotation:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -104(%r1)
        stfd    %f31, 96(%r1)
        stfd    %f30, 88(%r1)
        stfd    %f29, 80(%r1)
        stw     %r31, 76(%r1)
        stw     %r30, 72(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        lis     %r9, .Ldconst@ha
        addi    %r9, %r9, .Ldconst@l
        length  32, 0, 16
        fmr     %f29, %f1               # lx
        lfd     %f9, 24(%r9)
        fcmpo   %cr0, %f1, %f9
        blt     70f
        length  36, 4, 20
        fmr     %f30, %f1               # ly
        lfd     %f9, 24(%r9)
        fcmpo   %cr0, %f1, %f9
        blt     70f
        length  40, 8, 24
        fmr     %f31, %f1               # lz
        lfd     %f9, 24(%r9)
        fcmpo   %cr0, %f1, %f9
        blt     70f
        lfs     %f1, 32(%r31)
        fneg    %f1, %f1
        fdivs   %f1, %f1, %f29          # t
        lfd     %f9, 56(%r9) # 1.0
        fcmpo   %cr0, %f1, %f9
        blt     71f
        bun     71f
        lfs     %f1, 84(%r9)
        b       74f
71:     lfd     %f9, 64(%r9) # -1.0
        fcmpo   %cr0, %f1, %f9
        bgt     73f
        bun     73f
        lfs     %f1, 88(%r9)
        b       74f
73:     bl      asinf
74:     stfs    %f1, 4(%r30)
        lfs     %f1, 4(%r30)
        bl      cosf
        lis     %r9, .Ldconst@ha
        addi    %r9, %r9, .Ldconst@l
        lfd     %f9, 24(%r9)
        fcmpo   %cr0, %f1, %f9
        blt     75f
        bun     75f
        lfs     %f1, 40(%r31)
        fdivs   %f2, %f1, %f31          # x1
        lfs     %f1, 36(%r31)
        fdivs   %f3, %f1, %f30          # y1
        guarded %f3, %f2, 8
        stfs    %f1, 0(%r30)
        lis     %r9, .Ldconst@ha
        addi    %r9, %r9, .Ldconst@l
        lfs     %f2, 0(%r31)            # M00
        lfs     %f3, 16(%r31)           # M10
        guarded %f3, %f2, 16
        stfs    %f1, 8(%r30)
        b       76f
75:     lfs     %f2, 20(%r31)           # M11
        lfs     %f3, 4(%r31)            # M01
        guarded %f3, %f2, 24
        stfs    %f1, 0(%r30)
        lis     %r9, .Ldconst@ha
        addi    %r9, %r9, .Ldconst@l
        lfd     %f0, 0(%r9)
        stfs    %f0, 8(%r30)
        b       76f
70:     lfd     %f0, 0(%r9)
        stfs    %f0, 0(%r30)
        stfs    %f0, 4(%r30)
        stfs    %f0, 8(%r30)
76:     lfd     %f31, 96(%r1)
        lfd     %f30, 88(%r1)
        lfd     %f29, 80(%r1)
        lwz     %r31, 76(%r1)
        lwz     %r30, 72(%r1)
        addi    %r1, %r1, 104
        lwz     %r0, 4(%r1)
        mtlr    %r0
        blr

# Constants of this test code (the ports build theirs in, as given).
        .section .t_consts, "a"
        .balign 8
.Ldconst:
        .double 0.0, 0.5, 3.0
        .quad   0x3810000000000000      # FLT_MIN
        .quad   0x400921FB54442D18      # pi
        .quad   0xC00921FB54442D18      # -pi
        .double 2.0, 1.0, -1.0
.Lconst:
        .long   0x2EDBE6FF              # 1e-10
        .float  1.0
        .float  0.0
        .long   0x3FC90FDB              # frsp(pi / 2), at .Ldconst + 84
        .long   0xBFC90FDB

        .section .t_get_translate, "ax"
TUL_MtxGetTranslate:
        lfs     %f0, 12(%r3)
        stfs    %f0, 0(%r4)
        lfs     %f0, 28(%r3)
        stfs    %f0, 4(%r4)
        lfs     %f0, 44(%r3)
        stfs    %f0, 8(%r4)
        blr

        .macro  vcall fn, a, b=0, c=0
        addi    %r3, %r1, \a
        .if     \b
        addi    %r4, %r1, \b
        .endif
        .if     \c
        addi    %r5, %r1, \c
        .endif
        bl      \fn
        .endm

        .section .t_get_scale, "ax"
TUL_MtxGetScale:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -88(%r1)
        stw     %r31, 76(%r1)
        stw     %r30, 72(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        lfs     %f0, 0(%r31)
        stfs    %f0, 52(%r1)
        lfs     %f0, 16(%r31)
        stfs    %f0, 56(%r1)
        lfs     %f0, 32(%r31)
        stfs    %f0, 60(%r1)
        vcall   PSVECMag, 52
        stfs    %f1, 0(%r30)
        vcall   PSVECNormalize, 52, 52
        lfs     %f0, 4(%r31)
        stfs    %f0, 40(%r1)
        lfs     %f0, 20(%r31)
        stfs    %f0, 44(%r1)
        lfs     %f0, 36(%r31)
        stfs    %f0, 48(%r1)
        vcall   PSVECDotProduct, 52, 40
        vcall   PSVECScale, 52, 16
        vcall   PSVECSubtract, 40, 16, 40
        vcall   PSVECMag, 40
        stfs    %f1, 4(%r30)
        vcall   PSVECNormalize, 40, 40
        lfs     %f0, 8(%r31)
        stfs    %f0, 28(%r1)
        lfs     %f0, 24(%r31)
        stfs    %f0, 32(%r1)
        lfs     %f0, 40(%r31)
        stfs    %f0, 36(%r1)
        vcall   PSVECDotProduct, 40, 28
        vcall   PSVECScale, 40, 16
        vcall   PSVECSubtract, 28, 16, 28
        vcall   PSVECDotProduct, 52, 28
        vcall   PSVECScale, 52, 16
        vcall   PSVECSubtract, 28, 16, 28
        vcall   PSVECMag, 28
        stfs    %f1, 8(%r30)
        vcall   PSVECNormalize, 28, 28
        vcall   PSVECCrossProduct, 40, 28, 16
        vcall   PSVECDotProduct, 52, 16
        lis     %r9, .Ldconst@ha
        addi    %r9, %r9, .Ldconst@l
        lfd     %f0, 0(%r9)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        bun     1f
        lfd     %f2, 64(%r9) # -1.0
        li      %r0, 3
        mtctr   %r0
        mr      %r10, %r30
2:      lfs     %f1, 0(%r10)
        fmul    %f1, %f1, %f2
        frsp    %f1, %f1
        stfs    %f1, 0(%r10)
        addi    %r10, %r10, 4
        bdnz    2b
1:      lwz     %r31, 76(%r1)
        lwz     %r30, 72(%r1)
        addi    %r1, %r1, 88
        lwz     %r0, 4(%r1)
        mtlr    %r0
        blr

        .section .t_rotation, "ax"
TUL_MkRotationMtx:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stw     %r31, 8(%r1)
        stw     %r30, 12(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        .irp    k, 0, 4, 8
        lfs     %f1, \k(%r30)
        bl      sinf
        stfs    %f1, 16+2*\k(%r1)      # sX sY sZ at 16 24 32
        lfs     %f1, \k(%r30)
        bl      cosf
        stfs    %f1, 20+2*\k(%r1)      # cX cY cZ at 20 28 36
        .endr
        lfs     %f7, 16(%r1)            # sX
        lfs     %f8, 20(%r1)            # cX
        lfs     %f9, 24(%r1)            # sY
        lfs     %f10, 28(%r1)           # cY
        lfs     %f11, 32(%r1)           # sZ
        lfs     %f12, 36(%r1)           # cZ
        fmuls   %f2, %f7, %f9           # p
        fmuls   %f3, %f8, %f9           # q
        fmuls   %f0, %f10, %f12
        stfs    %f0, 0(%r31)
        fmuls   %f0, %f10, %f11
        stfs    %f0, 16(%r31)
        fneg    %f0, %f9
        stfs    %f0, 32(%r31)
        fmuls   %f4, %f8, %f11
        fmsubs  %f0, %f12, %f2, %f4
        stfs    %f0, 4(%r31)
        fmuls   %f4, %f8, %f12
        fmadds  %f0, %f11, %f2, %f4
        stfs    %f0, 20(%r31)
        fmuls   %f0, %f7, %f10
        stfs    %f0, 36(%r31)
        fmuls   %f4, %f7, %f11
        fmadds  %f0, %f12, %f3, %f4
        stfs    %f0, 8(%r31)
        fmuls   %f4, %f7, %f12
        fmsubs  %f0, %f11, %f3, %f4
        stfs    %f0, 24(%r31)
        fmuls   %f0, %f8, %f10
        stfs    %f0, 40(%r31)
        li      %r0, 0
        stw     %r0, 12(%r31)
        stw     %r0, 28(%r31)
        stw     %r0, 44(%r31)
        lwz     %r31, 8(%r1)
        lwz     %r30, 12(%r1)
        addi    %r1, %r1, 64
        lwz     %r0, 4(%r1)
        mtlr    %r0
        blr

        .section .t_quat, "ax"
TUL_MtxQuat:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        bl      PSMTXQuat
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        .section .t_srt, "ax"
TUL_MtxSRT:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -136(%r1)
        stfd    %f31, 128(%r1)
        stfd    %f30, 120(%r1)
        stfd    %f29, 112(%r1)
        stfd    %f28, 104(%r1)
        stfd    %f27, 96(%r1)
        stfd    %f26, 88(%r1)
        stfd    %f25, 80(%r1)
        stfd    %f24, 72(%r1)
        stfd    %f23, 64(%r1)
        stfd    %f22, 56(%r1)
        stmw    %r27, 36(%r1)
        mr      %r27, %r3
        mr      %r28, %r4
        mr      %r29, %r5
        mr      %r30, %r6
        mr      %r31, %r7
        lfs     %f1, 0(%r29)
        bl      sinf
        fmr     %f27, %f1
        lfs     %f1, 0(%r29)
        bl      cosf
        fmr     %f28, %f1
        lfs     %f1, 4(%r29)
        bl      sinf
        fmr     %f29, %f1
        lfs     %f1, 4(%r29)
        bl      cosf
        fmr     %f30, %f1
        lfs     %f1, 8(%r29)
        bl      sinf
        fmr     %f31, %f1
        lfs     %f1, 8(%r29)
        bl      cosf
        lfs     %f23, 0(%r28)
        cmplwi  %r31, 0
        lfs     %f5, 4(%r28)
        lfs     %f6, 8(%r28)
        fmr     %f24, %f23
        fmr     %f3, %f5
        fmr     %f4, %f6
        fmr     %f25, %f23
        fmr     %f0, %f5
        fmr     %f2, %f6
        beq     1f
        lfd     %f7, -4936(%r2)
        lfs     %f26, 0(%r31)
        lfs     %f13, 4(%r31)
        lfs     %f8, 8(%r31)
        fdiv    %f9, %f7, %f26
        frsp    %f9, %f9
        fdiv    %f22, %f7, %f13
        frsp    %f22, %f22
        fdiv    %f7, %f7, %f8
        frsp    %f7, %f7
        fmuls   %f12, %f13, %f9
        fmuls   %f11, %f8, %f9
        fmuls   %f10, %f26, %f22
        fmuls   %f9, %f8, %f22
        fmuls   %f8, %f26, %f7
        fmuls   %f7, %f13, %f7
        fmuls   %f0, %f5, %f12
        fmuls   %f2, %f6, %f11
        fmuls   %f24, %f23, %f10
        fmuls   %f4, %f6, %f9
        fmuls   %f23, %f23, %f8
        fmuls   %f5, %f5, %f7
1:      fmuls   %f7, %f25, %f30
        fmuls   %f9, %f24, %f30
        fneg    %f11, %f23
        fmuls   %f10, %f1, %f7
        fmuls   %f13, %f27, %f29
        fmuls   %f8, %f28, %f31
        fmuls   %f7, %f28, %f1
        stfs    %f10, 0(%r27)
        fmuls   %f12, %f31, %f9
        fmsubs  %f10, %f1, %f13, %f8
        fmadds  %f9, %f31, %f13, %f7
        fmuls   %f8, %f5, %f27
        stfs    %f12, 16(%r27)
        fmuls   %f5, %f11, %f29
        fmuls   %f10, %f0, %f10
        fmuls   %f11, %f28, %f29
        fmuls   %f7, %f27, %f31
        stfs    %f5, 32(%r27)
        fmuls   %f5, %f27, %f1
        fmuls   %f0, %f6, %f28
        fmadds  %f6, %f1, %f11, %f7
        fmsubs  %f1, %f31, %f11, %f5
        stfs    %f10, 4(%r27)
        fmuls   %f5, %f3, %f9
        fmuls   %f3, %f30, %f8
        fmuls   %f2, %f2, %f6
        stfs    %f5, 20(%r27)
        fmuls   %f1, %f4, %f1
        fmuls   %f0, %f30, %f0
        stfs    %f3, 36(%r27)
        stfs    %f2, 8(%r27)
        stfs    %f1, 24(%r27)
        stfs    %f0, 40(%r27)
        lfs     %f0, 0(%r30)
        stfs    %f0, 12(%r27)
        lfs     %f0, 4(%r30)
        stfs    %f0, 28(%r27)
        lfs     %f0, 8(%r30)
        stfs    %f0, 44(%r27)
        lwz     %r0, 140(%r1)
        lfd     %f31, 128(%r1)
        lfd     %f30, 120(%r1)
        lfd     %f29, 112(%r1)
        lfd     %f28, 104(%r1)
        lfd     %f27, 96(%r1)
        lfd     %f26, 88(%r1)
        lfd     %f25, 80(%r1)
        lfd     %f24, 72(%r1)
        lfd     %f23, 64(%r1)
        lfd     %f22, 56(%r1)
        lmw     %r27, 36(%r1)
        addi    %r1, %r1, 136
        mtlr    %r0
        blr

        .section .t_srt_quat, "ax"
TUL_MtxSRTQuat:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -96(%r1)
        stw     %r31, 92(%r1)
        mr      %r31, %r7
        stw     %r30, 88(%r1)
        mr      %r30, %r6
        stw     %r29, 84(%r1)
        mr      %r29, %r5
        stw     %r28, 80(%r1)
        mr      %r28, %r3
        lfs     %f1, 0(%r4)
        lfs     %f2, 4(%r4)
        lfs     %f3, 8(%r4)
        bl      PSMTXScale
        cmplwi  %r31, 0
        beq     1f
        lfs     %f1, 0(%r31)
        addi    %r3, %r1, 28
        lfs     %f2, 4(%r31)
        lfs     %f3, 8(%r31)
        bl      PSMTXScale
        addi    %r3, %r1, 28
        mr      %r4, %r28
        mr      %r5, %r28
        bl      PSMTXConcat
1:      addi    %r3, %r1, 28
        mr      %r4, %r29
        bl      PSMTXQuat
        addi    %r3, %r1, 28
        mr      %r4, %r28
        mr      %r5, %r28
        bl      PSMTXConcat
        cmplwi  %r31, 0
        beq     2f
        lfd     %f3, -4936(%r2)
        addi    %r3, %r1, 28
        lfs     %f1, 0(%r31)
        lfs     %f2, 4(%r31)
        lfs     %f0, 8(%r31)
        fdiv    %f1, %f3, %f1
        fdiv    %f2, %f3, %f2
        fdiv    %f3, %f3, %f0
        frsp    %f1, %f1
        frsp    %f2, %f2
        frsp    %f3, %f3
        bl      PSMTXScale
        addi    %r3, %r1, 28
        mr      %r4, %r28
        mr      %r5, %r28
        bl      PSMTXConcat
2:      lfs     %f1, 0(%r30)
        addi    %r3, %r1, 28
        lfs     %f2, 4(%r30)
        lfs     %f3, 8(%r30)
        bl      PSMTXTrans
        addi    %r3, %r1, 28
        mr      %r4, %r28
        mr      %r5, %r28
        bl      PSMTXConcat
        lwz     %r0, 100(%r1)
        lwz     %r31, 92(%r1)
        lwz     %r30, 88(%r1)
        lwz     %r29, 84(%r1)
        lwz     %r28, 80(%r1)
        addi    %r1, %r1, 96
        mtlr    %r0
        blr

        .section .t_scaled_add, "ax"
TUL_MtxScaledAdd:
        .irp    n, 0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44
        lfs     %f2, \n(%r3)
        lfs     %f3, \n(%r4)
        fmadds  %f0, %f1, %f2, %f3
        stfs    %f0, \n(%r5)
        .endr
        blr

        .section .note.GNU-stack, "", @progbits
