# The vector unit's component-wise functions, lbVector_Rotate and
# lbVector_ApplyEulerRotation, written from their instructions: Rotate keeps
# f0, f2 and f3 untouched until an axis code it does not know stores them;
# ApplyEulerRotation's calls return where the guest's do. The sections are
# placed by sub15_vector.ld.

# t = t reduced once into [-pi, pi] by the pool's pi, -pi and 2pi (f6, f7).
        .macro  reduce t
        lfd     %f6, -0x7F10(%r2)       # pi
        fcmpu   %cr0, \t, %f6
        ble     1f
        lfd     %f7, -0x7F08(%r2)       # 2pi
        fsub    \t, \t, %f7
        frsp    \t, \t
        b       2f
1:      lfd     %f7, -0x7F00(%r2)       # -pi
        fcmpu   %cr0, \t, %f7
        bge     2f
        lfd     %f7, -0x7F08(%r2)
        fadd    \t, \t, %f7
        frsp    \t, \t
2:
        .endm

# out = K1·t - K3·t³ + K5·t⁵ with the pool's coefficients (f6 to f9).
        .macro  poly out, t
        lfs     %f6, -0x7EF0(%r2)       # K5
        lfs     %f7, -0x7EF4(%r2)       # K3
        fmuls   %f8, %f6, \t
        fmuls   %f9, %f7, \t
        fmuls   %f8, %f8, \t
        fmuls   %f9, %f9, \t
        fmuls   %f8, \t, %f8
        fmuls   %f9, \t, %f9
        fmuls   %f8, \t, %f8
        lfs     %f6, -0x7EF8(%r2)       # K1
        fmsubs  %f9, %f6, \t, %f9
        fmadds  \out, \t, %f8, %f9
        .endm

# The guest address of a function whose C body did not fit there.
        .macro  trampoline name
        .section .text.\name, "ax"
        .globl  \name
\name:  b       \name\()_body
        .endm
        trampoline expf
        trampoline lb_8000D148
        trampoline lbVector_Normalize
        trampoline lbVector_RotateAboutUnitAxis
        trampoline lbVector_CosAngle
        trampoline lbVector_CreateEulerMatrix
        trampoline lbVector_8000E838

        .section .text.lbVector_Rotate, "ax"
        .globl  lbVector_Rotate
lbVector_Rotate:
        fmr     %f4, %f1
        reduce  %f4
        poly    %f10, %f4               # s
        lfd     %f6, -0x7EE8(%r2)       # pi/2
        fadd    %f5, %f1, %f6
        frsp    %f5, %f5
        reduce  %f5
        poly    %f11, %f5               # c
        cmpwi   %r4, 3
        beq     .Lother
        bge     .Lthree_up
        cmpwi   %r4, 1
        beq     .Labout_x
        bgt     .Labout_y
        b       .Lother
.Lthree_up:
        cmpwi   %r4, 5
        bge     .Lother
        b       rotate_about_z
.Labout_x:
        lfs     %f6, 8(%r3)             # z
        lfs     %f7, 4(%r3)             # y
        fmuls   %f8, %f6, %f10
        lfs     %f9, 0(%r3)             # x
        fmuls   %f12, %f6, %f11
        fmsubs  %f7, %f7, %f11, %f8     # y·c - z·s (y loaded before the products)
        b       rotate_about_x_tail
.Labout_y:
        lfs     %f6, 0(%r3)             # x
        lfs     %f7, 8(%r3)             # z
        fmuls   %f8, %f6, %f10
        lfs     %f9, 4(%r3)             # y
        fmuls   %f12, %f7, %f10
        b       rotate_about_y_tail
.Lother:
        stfs    %f0, 0(%r3)
        stfs    %f2, 4(%r3)
        stfs    %f3, 8(%r3)
        blr

        .section .text.lbVector_ApplyEulerRotation, "ax"
        .globl  lbVector_ApplyEulerRotation
lbVector_ApplyEulerRotation:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r4
        mr      %r30, %r3
        lfs     %f1, 0(%r4)
        li      %r4, 1
        bl      lbVector_Rotate         # returns to 0x8000E160
        lfs     %f1, 4(%r31)
        mr      %r3, %r30
        li      %r4, 2
        bl      lbVector_Rotate         # 0x8000E170
        lfs     %f1, 8(%r31)
        mr      %r3, %r30
        li      %r4, 4
        bl      lbVector_Rotate         # 0x8000E180
        mr      %r3, %r30
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

# What does not fit Rotate's guest size. It lies where the code after the
# unit begins, at a guest function's address: its global name marks it as
# part of Rotate, not that function.
        .section .text.rotate_tail, "ax"
        .globl  rotate_about_x_tail
rotate_about_x_tail:
        lfs     %f6, 4(%r3)
        fmadds  %f6, %f6, %f10, %f12    # y·s + z·c
        stfs    %f9, 0(%r3)
        stfs    %f7, 4(%r3)
        stfs    %f6, 8(%r3)
        blr
rotate_about_y_tail:
        fmsubs  %f7, %f7, %f11, %f8     # z·c - x·s
        fmadds  %f6, %f6, %f11, %f12    # x·c + z·s
        stfs    %f6, 0(%r3)
        stfs    %f9, 4(%r3)
        stfs    %f7, 8(%r3)
        blr
rotate_about_z:
        lfs     %f6, 4(%r3)             # y
        lfs     %f7, 0(%r3)             # x
        fmuls   %f8, %f6, %f10
        lfs     %f9, 8(%r3)             # z
        fmuls   %f12, %f6, %f11
        fmsubs  %f6, %f7, %f11, %f8     # x·c - y·s
        fmadds  %f7, %f7, %f10, %f12    # x·s + y·c
        stfs    %f6, 0(%r3)
        stfs    %f7, 4(%r3)
        stfs    %f9, 8(%r3)
        blr

# One component: a.k = op(a.k, b.k), b read first.
        .macro  pair op, k
        lfs     %f1, \k(%r4)
        lfs     %f0, \k(%r3)
        \op     %f0, %f0, %f1
        stfs    %f0, \k(%r3)
        .endm

        .section .text.lbVector_Add, "ax"
        .globl  lbVector_Add
lbVector_Add:
        pair    fadds, 0
        pair    fadds, 4
        pair    fadds, 8
        blr

        .section .text.lbVector_Add_xy, "ax"
        .globl  lbVector_Add_xy
lbVector_Add_xy:
        lfs     %f1, 0(%r3)
        lfs     %f0, 0(%r4)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0(%r3)
        lfs     %f1, 4(%r3)
        lfs     %f0, 4(%r4)
        fadds   %f0, %f1, %f0
        stfs    %f0, 4(%r3)
        blr

        .section .text.lbVector_Sub, "ax"
        .globl  lbVector_Sub
lbVector_Sub:
        pair    fsubs, 0
        pair    fsubs, 4
        pair    fsubs, 8
        blr

        .section .text.lbVector_Diff, "ax"
        .globl  lbVector_Diff
lbVector_Diff:
        lfs     %f1, 0(%r3)
        lfs     %f0, 0(%r4)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0(%r5)
        lfs     %f1, 4(%r3)
        lfs     %f0, 4(%r4)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 4(%r5)
        lfs     %f1, 8(%r3)
        lfs     %f0, 8(%r4)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 8(%r5)
        mr      %r3, %r5
        blr

# v.x, v.y reflected in the line perpendicular to n: v - 2(n.v)n, n.v of XY.
        .section .text.lbVector_Mirror, "ax"
        .globl  lbVector_Mirror
lbVector_Mirror:
        lfs     %f2, 0(%r4)             # n.x
        lfs     %f3, 0(%r3)             # v.x
        lfs     %f4, 4(%r4)             # n.y
        lfs     %f5, 4(%r3)             # v.y
        fmuls   %f6, %f4, %f5
        fmadds  %f6, %f2, %f3, %f6
        lis     %r5, minus_two@ha
        lfs     %f7, minus_two@l(%r5)
        fmuls   %f6, %f7, %f6           # s = -2·d
        lfs     %f2, 0(%r4)
        lfs     %f3, 0(%r3)
        fmadds  %f3, %f2, %f6, %f3
        stfs    %f3, 0(%r3)
        b       mirror_tail

# Three passes: out = b - a; out = out·t (t as frC); out = out + a.
        .section .text.lbVector_Lerp, "ax"
        .globl  lbVector_Lerp
lbVector_Lerp:
        .irp    k, 0, 4, 8
        lfs     %f2, \k(%r4)
        lfs     %f0, \k(%r3)
        fsubs   %f0, %f2, %f0
        stfs    %f0, \k(%r5)
        .endr
        .irp    k, 0, 4, 8
        lfs     %f0, \k(%r5)
        fmuls   %f0, %f0, %f1
        stfs    %f0, \k(%r5)
        .endr
        .irp    k, 0, 4, 8
        lfs     %f2, \k(%r5)
        lfs     %f0, \k(%r3)
        fadds   %f0, %f2, %f0
        stfs    %f0, \k(%r5)
        .endr
        mr      %r3, %r5
        blr

        .section .text.mirror_tail, "ax"
mirror_tail:
        lfs     %f4, 4(%r4)
        lfs     %f5, 4(%r3)
        fmadds  %f5, %f4, %f6, %f5
        stfs    %f5, 4(%r3)
        blr
        .balign 4
minus_two:
        .float  -2.0

# out = a x b through PSVECCrossProduct, then scaled to unit length by the
# root sqrtf__Ff gives of its squared length (z, x, y read in that order);
# left alone when that root is 0. r3 = out.
        .section .text.lbVector_CrossprodNormalized, "ax"
        .globl  lbVector_CrossprodNormalized
lbVector_CrossprodNormalized:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        mr      %r31, %r5
        bl      PSVECCrossProduct
        lfs     %f2, 8(%r31)
        lfs     %f1, 0(%r31)
        fmuls   %f2, %f2, %f2
        lfs     %f0, 4(%r31)
        fmuls   %f1, %f1, %f1
        fmuls   %f0, %f0, %f0
        fadds   %f0, %f1, %f0
        fadds   %f1, %f2, %f0
        bl      sqrtf__Ff
        lfs     %f0, -0x7F38(%r2)       # 0.0
        fcmpu   %cr0, %f1, %f0
        beq     1f
        lfs     %f2, -0x7F20(%r2)       # 1.0
        fdivs   %f2, %f2, %f1
        .irp    k, 0, 4, 8
        lfs     %f0, \k(%r31)
        fmuls   %f0, %f0, %f2
        stfs    %f0, \k(%r31)
        .endr
1:      mr      %r3, %r31
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr
