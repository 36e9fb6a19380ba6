# The ending display's slot placement, written from its steps: three arcs,
# each with its own random draw and index rule, one shared cosine and sine
# tail, and the fixed spots; the joint setters assert, store and mark dirty.
    .text
    .globl gm_801A85E4

    .set HEADER_FILE, 0x804D42A0-0x804DB6A0
    .set JOINT_NULL, 0x804D42A8-0x804DB6A0

    .macro load_single freg, sym
    lis %r3, \sym@ha
    lfs \freg, \sym@l(%r3)
    .endm

    # r0 = n (signed) -> f2 = n as a float, through the frame's doubleword.
    .macro to_float
    xoris %r0, %r0, 0x8000
    stw %r0, 12(%r1)
    lis %r0, 0x4330
    stw %r0, 8(%r1)
    lfd %f2, 8(%r1)
    lis %r3, signed_bias@ha
    lfd %f0, signed_bias@l(%r3)
    fsubs %f2, %f2, %f0
    .endm

    # Store \freg at \field of the joint in r31: null assert, store, marking.
    .macro setter freg, field, line
    cmplwi %r31, 0
    bne 1f
    addi %r3, %r13, HEADER_FILE
    li %r4, \line
    addi %r5, %r13, JOINT_NULL
    bl __assert
1:
    stfs \freg, \field(%r31)
    cmplwi %r31, 0
    beq 3f
    lwz %r0, 0x14(%r31)
    rlwinm. %r3, %r0, 0, 6, 6
    bne 3f
    rlwinm. %r3, %r0, 0, 8, 8
    bne 2f
    rlwinm. %r3, %r0, 0, 25, 25
    bne 3f
2:
    mr %r3, %r31
    bl TUL_JObjSetMtxDirtySub
3:
    .endm

gm_801A85E4:
    mflr %r0
    stw %r0, 4(%r1)
    stwu %r1, -88(%r1)
    stfd %f31, 80(%r1)
    stfd %f30, 72(%r1)
    stfd %f29, 64(%r1)
    stw %r31, 60(%r1)
    stw %r30, 56(%r1)
    mr %r31, %r3
    mr %r30, %r4
    cmpwi %r30, 5
    bge .Lmiddle
    # Inner arc: index t while 6 - t >= 5, else 6 - t.
    bl TUL_Randf
    subfic %r0, %r30, 6
    cmpwi %r0, 5
    blt 0f
    mr %r0, %r30
0:
    to_float
    load_single %f0, two
    fmuls %f3, %f0, %f1
    load_single %f0, step_inner
    fmadds %f3, %f0, %f2, %f3
    load_single %f0, one
    fsubs %f3, %f3, %f0
    load_single %f30, d_inner
    load_single %f29, c_inner
    b .Lplace
.Lmiddle:
    cmplwi %r30, 13
    bge .Louter
    bl TUL_Randf
    mr %r0, %r30
    cmpwi %r30, 8
    blt 0f
    subfic %r0, %r30, 20
0:
    mr %r4, %r0
    subi %r0, %r4, 5
    to_float
    load_single %f0, four
    fmuls %f3, %f0, %f1
    load_single %f0, step_middle
    fmadds %f3, %f0, %f2, %f3
    load_single %f0, two
    fsubs %f3, %f3, %f0
    load_single %f30, d_middle
    load_single %f29, c_inner
    b .Lplace
.Louter:
    cmplwi %r30, 22
    bge .Lfixed
    bl TUL_Randf
    mr %r0, %r30
    cmpwi %r30, 17
    blt 0f
    subfic %r0, %r30, 38
0:
    mr %r4, %r0
    subi %r0, %r4, 13
    to_float
    load_single %f0, step_outer
    fmadds %f3, %f0, %f2, %f1
    load_single %f0, half
    fsubs %f3, %f3, %f0
    load_single %f30, d_outer
    load_single %f29, c_outer
.Lplace:
    load_single %f0, radians
    fmuls %f31, %f0, %f3
    fmr %f1, %f31
    bl cosf
    fmuls %f0, %f30, %f1
    setter %f0, 0x38, 932
    fmr %f1, %f31
    bl sinf
    fneg %f1, %f1
    load_single %f0, minus18
    fmadds %f1, %f30, %f1, %f0
    fmuls %f0, %f29, %f1
    setter %f0, 0x40, 962
    b .Lreturn
.Lfixed:
    cmpwi %r30, 22
    bne 0f
    load_single %f30, x22
    load_single %f29, z22
    b 2f
0:
    cmpwi %r30, 23
    bne 1f
    load_single %f30, x23
    load_single %f29, z23
    b 2f
1:
    load_single %f30, x24
    load_single %f29, z24
2:
    setter %f30, 0x38, 932
    setter %f29, 0x40, 962
.Lreturn:
    lwz %r0, 92(%r1)
    lfd %f31, 80(%r1)
    lfd %f30, 72(%r1)
    lfd %f29, 64(%r1)
    lwz %r31, 60(%r1)
    lwz %r30, 56(%r1)
    addi %r1, %r1, 88
    mtlr %r0
    blr

    .balign 8
signed_bias: .long 0x43300000, 0x80000000
two: .float 2.0
four: .float 4.0
one: .float 1.0
half: .float 0.5
step_inner: .float 45.0
step_middle: .long 0x41CDB6DB
step_outer: .float 22.5
d_inner: .float 25.0
d_middle: .float 50.0
d_outer: .float 75.0
c_inner: .long 0x3F666666
c_outer: .long 0x3F4CCCCD
radians: .long 0x3C8EFA35
minus18: .float -18.0
x22: .float -80.0
z22: .float -70.0
x23: .float 75.0
z23: .float -75.0
x24: .float 90.0
z24: .float -55.0
