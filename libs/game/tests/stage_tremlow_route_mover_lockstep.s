# The tremlow route's car mover written from its steps at its guest address:
# the four car states, the joint placement with its setters, and the
# proximity squares; its callees are stand-ins of the test.
        .text
        .globl  grTremlowRoute_8020CD20
        .set    BASE, 0x8020CD20
        .set    PARAM, -0x4C38          # yakumono_param from r13

        # r3 := the car record (cars read afresh).
        .macro  car
        lwz     %r3, 0xC8(%r30)
        add     %r3, %r3, %r27
        .endm

        .macro  addr reg, off
        addi    \reg, %r1, \off
        .endm

        # p(spline at gp + \spl, f\t) -> sp + \out, or d() with \fn.
        .macro  spline fn, out, spl, t
        addi    %r3, %r1, \out
        lwz     %r4, \spl(%r30)
        fmr     %f1, \t
        bl      \fn
        .endm

        .macro  vcall fn, a, b
        addi    %r3, %r1, \a
        addi    %r4, %r1, \b
        bl      \fn
        .endm

        .macro  diff a, b, o
        addi    %r3, %r1, \a
        addi    %r4, %r1, \b
        addi    %r5, %r1, \o
        bl      lbVector_Diff
        .endm

        # The vector at sp + \v times f\s, component first.
        .macro  scale v, s
        lfs     %f0, \v(%r1)
        fmuls   %f0, %f0, \s
        stfs    %f0, \v(%r1)
        lfs     %f0, \v + 4(%r1)
        fmuls   %f0, %f0, \s
        stfs    %f0, \v + 4(%r1)
        lfs     %f0, \v + 8(%r1)
        fmuls   %f0, %f0, \s
        stfs    %f0, \v + 8(%r1)
        .endm

        .macro  copy12 d, s
        lwz     %r5, \s(%r1)
        lwz     %r6, \s + 4(%r1)
        lwz     %r7, \s + 8(%r1)
        stw     %r5, \d(%r1)
        stw     %r6, \d + 4(%r1)
        stw     %r7, \d + 8(%r1)
        .endm

        .macro  up_vector d
        lis     %r3, 0x803C
        addi    %r3, %r3, -0x7C20       # 0x803B83E0
        lwz     %r5, 0(%r3)
        lwz     %r6, 4(%r3)
        lwz     %r7, 8(%r3)
        stw     %r5, \d(%r1)
        stw     %r6, \d + 4(%r1)
        stw     %r7, \d + 8(%r1)
        .endm

        # The course basis at u (f17) and roll (f18), lifted: the point at \pt,
        # the direction \fwd, side \side, up \up, angles \eul.
        .macro  course_basis pt, fwd, side, up, eul
        up_vector \up
        spline  splGetSplinePoint, \pt, 0xCC, %f17
        spline  lbShadow_8000E9F0, \fwd, 0xCC, %f17
        addi    %r3, %r1, \fwd
        bl      grTremlowRoute_8020DD64
        addi    %r3, %r1, \up
        addi    %r4, %r1, \fwd
        addi    %r5, %r1, \side
        bl      PSVECCrossProduct
        addi    %r3, %r1, \side
        addi    %r4, %r1, \fwd
        fmr     %f1, %f18
        bl      lbVector_RotateAboutUnitAxis
        addi    %r3, %r1, \side
        bl      grTremlowRoute_8020DD64
        addi    %r3, %r1, \fwd
        addi    %r4, %r1, \side
        addi    %r5, %r1, \up
        bl      PSVECCrossProduct
        addi    %r3, %r1, \up
        bl      grTremlowRoute_8020DD64
        addi    %r3, %r1, \eul
        addi    %r4, %r1, \fwd
        addi    %r5, %r1, \side
        addi    %r6, %r1, \up
        bl      Ground_801C5AEC
        .endm

        .macro  lift up, pt
        bl      Ground_801C0498
        fmuls   %f0, %f25, %f1
        lfs     %f1, \up(%r1)
        fmuls   %f1, %f1, %f0
        stfs    %f1, \up(%r1)
        lfs     %f1, \up + 4(%r1)
        fmuls   %f1, %f1, %f0
        stfs    %f1, \up + 4(%r1)
        lfs     %f1, \up + 8(%r1)
        fmuls   %f1, %f1, %f0
        stfs    %f1, \up + 8(%r1)
        vcall   lbVector_Add, \pt, \up
        .endm

        # The road point at t (f17) between the edges by f\l: edge points \e0,
        # \e1, edge 0 direction \dir, the point \o.
        .macro  road e0, e1, dir, o, l
        spline  splGetSplinePoint, \e0, 0xD0, %f17
        spline  splGetSplinePoint, \e1, 0xD4, %f17
        spline  lbShadow_8000E9F0, \dir, 0xD0, %f17
        diff    \e1, \e0, \o
        scale   \o, \l
        vcall   lbVector_Add, \o, \e0
        .endm

        # A step of the field at \v toward the field at \v + 4 by f\step.
        .macro  step v, stepreg, done
        car
        lfs     %f1, \v(%r3)
        lfs     %f0, \v + 4(%r3)
        fcmpo   %cr0, %f1, %f0
        bnl     1f
        fadds   %f1, %f1, \stepreg
        stfs    %f1, \v(%r3)
        car
        lfs     %f1, \v(%r3)
        lfs     %f0, \v + 4(%r3)
        fcmpo   %cr0, %f1, %f0
        ble     \done
        stfs    %f0, \v(%r3)
        b       \done
1:      ble     \done
        fsubs   %f1, %f1, \stepreg
        stfs    %f1, \v(%r3)
        car
        lfs     %f1, \v(%r3)
        lfs     %f0, \v + 4(%r3)
        fcmpo   %cr0, %f1, %f0
        bnl     \done
        stfs    %f0, \v(%r3)
\done:
        .endm

        .macro  set_state value
        car
        lbz     %r0, 0(%r3)
        andi.   %r0, %r0, 0xC3
        ori     %r0, %r0, \value << 2
        stb     %r0, 0(%r3)
        .endm

        .macro  assert_at line, text_hi, text_lo
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x4850
        li      %r4, \line
        lis     %r5, \text_hi
        addi    %r5, %r5, \text_lo
        bl      __assert
        .endm

        # The matrix-dirty rule on the joint in r29.
        .macro  dirty label
        lwz     %r0, 0x14(%r29)
        andis.  %r0, %r0, 0x0200
        bne     \label
        cmpwi   %r29, 0
        bne     1f
        assert_at 564, 0x804D, 0x4858
1:      lwz     %r0, 0x14(%r29)
        andis.  %r4, %r0, 0x0080
        bne     2f
        andi.   %r4, %r0, 0x40
        bne     \label
2:      mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
\label:
        .endm

        .macro  rotation line, from, to, label
        cmpwi   %r29, 0
        bne     1f
        assert_at \line, 0x804D, 0x4858
1:      lwz     %r0, 0x14(%r29)
        andis.  %r0, %r0, 0x0002
        beq     2f
        assert_at \line + 1, 0x803E, 0x6250
2:      lfs     %f0, \from(%r1)
        stfs    %f0, \to(%r29)
        dirty   \label
        .endm

        # The player inside the square of half side f\r around the car: else to \out.
        .macro  square r, out
        lfs     %f1, 0x19C(%r1)
        lfs     %f2, 0x184(%r1)
        fsubs   %f0, %f1, \r
        fcmpo   %cr0, %f0, %f2
        bnl     \out
        fadds   %f0, \r, %f1
        fcmpo   %cr0, %f2, %f0
        bnl     \out
        lfs     %f1, 0x1A4(%r1)
        lfs     %f2, 0x18C(%r1)
        fsubs   %f0, %f1, \r
        fcmpo   %cr0, %f0, %f2
        bnl     \out
        fadds   %f0, \r, %f1
        fcmpo   %cr0, %f2, %f0
        bnl     \out
        .endm

        .macro  sound id
        lis     %r3, 7
        addi    %r3, %r3, \id - 0x70000
        bl      Ground_801C53EC
        .endm

grTremlowRoute_8020CD20:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x250(%r1)
        stfd    %f31, 0x248(%r1)
        stfd    %f30, 0x240(%r1)
        stfd    %f29, 0x238(%r1)
        stfd    %f28, 0x230(%r1)
        stfd    %f27, 0x228(%r1)
        stfd    %f26, 0x220(%r1)
        stfd    %f25, 0x218(%r1)
        stfd    %f24, 0x210(%r1)
        stfd    %f23, 0x208(%r1)
        stfd    %f22, 0x200(%r1)
        stfd    %f21, 0x1F8(%r1)
        stfd    %f20, 0x1F0(%r1)
        stfd    %f19, 0x1E8(%r1)
        stfd    %f18, 0x1E0(%r1)
        stfd    %f17, 0x1D8(%r1)
        stfd    %f16, 0x1D0(%r1)
        stmw    %r25, 0x1B4(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r25, 0x28(%r3)
        bl      Ground_GetP1Fighter
        cmpwi   %r3, 0
        beq     out
        addi    %r4, %r1, 0x184
        bl      ftLib_GetPos
        cmpwi   %r25, 0
        beq     out
        lwz     %r29, 0x10(%r25)
        cmpwi   %r29, 0
        beq     out
        lfs     %f19, -0x4090(%r2)
        lfs     %f20, -0x408C(%r2)
        lfs     %f21, -0x4088(%r2)
        lfs     %f22, -0x4084(%r2)
        lfs     %f23, -0x4080(%r2)
        lfs     %f24, -0x4070(%r2)
        lfs     %f25, -0x406C(%r2)
        lfs     %f26, -0x4068(%r2)
        lfs     %f27, -0x4064(%r2)
        lfs     %f28, -0x4060(%r2)
        lfs     %f29, -0x405C(%r2)
        lfs     %f30, -0x4058(%r2)
        lfs     %f31, -0x4054(%r2)
        li      %r28, 0
        li      %r27, 0
loop:
        car
        lbz     %r0, 0(%r3)
        andi.   %r0, %r0, 0x80
        beq     next
        car
        lfs     %f1, 4(%r3)
        lfs     %f0, 8(%r3)
        fadds   %f1, %f1, %f0
        stfs    %f1, 4(%r3)
        car
        lfs     %f1, 4(%r3)
        fcmpo   %cr0, %f1, %f20
        ble     1f
        stfs    %f20, 4(%r3)
1:      car
        lfs     %f1, 0x14(%r3)
        lfs     %f0, 0x18(%r3)
        fadds   %f1, %f1, %f0
        stfs    %f1, 0x14(%r3)
        car
        lfs     %f1, 0x14(%r3)
        fcmpo   %cr0, %f1, %f20
        ble     2f
        stfs    %f20, 0x14(%r3)
2:      car
        lbz     %r0, 0(%r3)
        rlwinm  %r0, %r0, 30, 28, 31
        cmpwi   %r0, 0
        beq     s0
        cmpwi   %r0, 1
        beq     s1
        cmpwi   %r0, 2
        beq     s2
        cmpwi   %r0, 3
        beq     s3
        b       place

# The road.
s0:
        step    0x0C, %f26, s0_stepped
        car
        lfs     %f17, 4(%r3)
        lfs     %f18, 0x0C(%r3)
        road    0xFC, 0x108, 0x114, 0x19C, %f18
        lfs     %f1, 0x118(%r1)
        lfs     %f2, 0x114(%r1)
        bl      atan2f
        fneg    %f0, %f1
        stfs    %f0, 0x190(%r1)
        stfs    %f24, 0x194(%r1)
        stfs    %f19, 0x198(%r1)
        car
        lfs     %f0, 4(%r3)
        fcmpo   %cr0, %f0, %f27
        ble     place
        set_state 2
        car
        stfs    %f19, 0x14(%r3)
        car
        stfs    %f19, 0x1C(%r3)
        bl      TUL_Randf
        fmsubs  %f0, %f22, %f1, %f23
        car
        stfs    %f0, 0x20(%r3)
        car
        lfs     %f0, 4(%r3)
        stfs    %f0, 0x24(%r3)
        b       place

# The course.
s1:
        step    0x1C, %f28, s1_stepped
        car
        lfs     %f17, 0x14(%r3)
        lfs     %f18, 0x1C(%r3)
        course_basis 0x19C, 0xCC, 0xE4, 0xD8, 0xF0
        copy12  0x190, 0xF0
        lift    0xD8, 0x19C
        car
        lfs     %f0, 0x14(%r3)
        fcmpo   %cr0, %f0, %f29
        ble     place
        set_state 3
        car
        stfs    %f19, 4(%r3)
        car
        stfs    %f21, 0x0C(%r3)
        bl      TUL_Randf
        car
        stfs    %f1, 0x10(%r3)
        car
        lfs     %f0, 0x14(%r3)
        stfs    %f0, 0x24(%r3)
        car
        lbz     %r0, 0(%r3)
        andi.   %r0, %r0, 0xFD
        stb     %r0, 0(%r3)
        car
        lbz     %r0, 0(%r3)
        andi.   %r0, %r0, 0x40
        beq     place
        lbz     %r0, 0xC4(%r30)
        andi.   %r0, %r0, 0xBF
        stb     %r0, 0xC4(%r30)
        b       place

# From the road to the course.
s2:
        car
        lfs     %f16, 0x24(%r3)
        lfs     %f17, 4(%r3)
        lfs     %f18, 0x0C(%r3)
        fsubs   %f0, %f17, %f16
        fsubs   %f1, %f20, %f16
        fdivs   %f16, %f0, %f1
        fsubs   %f0, %f20, %f16
        fsubs   %f1, %f18, %f21
        fmadds  %f18, %f0, %f1, %f21
        road    0xA8, 0xB4, 0xC0, 0x174, %f18
        lfs     %f1, 0xC4(%r1)
        lfs     %f2, 0xC0(%r1)
        bl      atan2f
        fneg    %f0, %f1
        stfs    %f0, 0x15C(%r1)
        stfs    %f24, 0x160(%r1)
        stfs    %f19, 0x164(%r1)
        car
        lfs     %f17, 0x14(%r3)
        lfs     %f18, 0x1C(%r3)
        course_basis 0x168, 0x78, 0x90, 0x84, 0x9C
        lift    0x84, 0x168
        diff    0x168, 0x174, 0x19C
        scale   0x19C, %f16
        vcall   lbVector_Add, 0x19C, 0x174
        copy12  0x190, 0x15C
        car
        lfs     %f0, 4(%r3)
        fcmpo   %cr0, %f0, %f20
        bne     place
        set_state 1
        b       place

# From the course to the road.
s3:
        car
        lfs     %f16, 0x24(%r3)
        lfs     %f17, 0x14(%r3)
        lfs     %f18, 0x1C(%r3)
        fsubs   %f0, %f17, %f16
        fsubs   %f1, %f20, %f16
        fdivs   %f16, %f0, %f1
        fsubs   %f0, %f20, %f16
        fmuls   %f18, %f0, %f18
        course_basis 0x144, 0x48, 0x60, 0x54, 0x6C
        copy12  0x12C, 0x6C
        lift    0x54, 0x144
        car
        lfs     %f17, 4(%r3)
        lfs     %f18, 0x0C(%r3)
        road    0x24, 0x30, 0x3C, 0x138, %f18
        lfs     %f1, 0x40(%r1)
        lfs     %f2, 0x3C(%r1)
        bl      atan2f
        diff    0x138, 0x144, 0x19C
        scale   0x19C, %f16
        vcall   lbVector_Add, 0x19C, 0x144
        copy12  0x190, 0x12C
        car
        lfs     %f0, 0x14(%r3)
        fcmpo   %cr0, %f0, %f20
        bne     place
        set_state 0

# Place and test.
place:
        car
        lbz     %r0, 0(%r3)
        andi.   %r0, %r0, 0x40
        bne     test
        cmpwi   %r29, 0
        bne     1f
        assert_at 916, 0x804D, 0x4858
1:      lwz     %r5, 0x19C(%r1)
        lwz     %r6, 0x1A0(%r1)
        lwz     %r7, 0x1A4(%r1)
        stw     %r5, 0x38(%r29)
        stw     %r6, 0x3C(%r29)
        stw     %r7, 0x40(%r29)
        dirty   p_t
        rotation 639, 0x190, 0x1C, p_x
        rotation 660, 0x194, 0x20, p_y
        rotation 681, 0x198, 0x24, p_z
test:
        square  %f30, inner
        car
        lbz     %r0, 0(%r3)
        andi.   %r0, %r0, 0x40
        bne     inner
        lbz     %r0, 0xC4(%r30)
        andi.   %r0, %r0, 0x40
        bne     inner
        lbz     %r0, 0xC4(%r30)
        ori     %r0, %r0, 0x40
        stb     %r0, 0xC4(%r30)
        sound   490006
inner:
        square  %f31, outside
        car
        lbz     %r0, 0(%r3)
        andi.   %r0, %r0, 0x40
        bne     warn
        li      %r3, 1
        li      %r4, 0
        bl      Camera_RequestQuake
        car
        lbz     %r0, 0(%r3)
        andi.   %r0, %r0, 0x02
        bne     next
        car
        lbz     %r0, 0(%r3)
        ori     %r0, %r0, 0x02
        stb     %r0, 0(%r3)
        li      %r3, 100
        bl      TUL_Randi
        cmpwi   %r3, 40
        bge     next
        li      %r3, 3
        bl      TUL_Randi
        cmpwi   %r3, 0
        bne     1f
        sound   490005
        b       next
1:      cmpwi   %r3, 1
        bne     2f
        sound   490004
        b       next
2:      cmpwi   %r3, 2
        bne     next
        sound   490003
        b       next
warn:
        lbz     %r0, 0xC4(%r30)
        andi.   %r0, %r0, 0x80
        bne     next
        lwz     %r3, PARAM(%r13)
        lfs     %f0, 0x4C(%r3)
        fctiwz  %f0, %f0
        stfd    %f0, 0x1A8(%r1)
        lwz     %r3, 0x1AC(%r1)
        bl      un_802FD604
        sound   490001
        lbz     %r0, 0xC4(%r30)
        ori     %r0, %r0, 0x80
        stb     %r0, 0xC4(%r30)
        b       next
outside:
        car
        lbz     %r0, 0(%r3)
        andi.   %r0, %r0, 0x40
        beq     next
        lbz     %r0, 0xC4(%r30)
        andi.   %r0, %r0, 0x80
        beq     next
        lbz     %r0, 0xC4(%r30)
        andi.   %r0, %r0, 0x7F
        stb     %r0, 0xC4(%r30)
next:
        cmpwi   %r29, 0
        beq     1f
        mr      %r3, %r29
        bl      grTremlowRoute_8020DA9C
        mr      %r29, %r3
1:      addi    %r28, %r28, 1
        addi    %r27, %r27, 44
        cmpwi   %r28, 31
        blt     loop
out:
        lmw     %r25, 0x1B4(%r1)
        lfd     %f16, 0x1D0(%r1)
        lfd     %f17, 0x1D8(%r1)
        lfd     %f18, 0x1E0(%r1)
        lfd     %f19, 0x1E8(%r1)
        lfd     %f20, 0x1F0(%r1)
        lfd     %f21, 0x1F8(%r1)
        lfd     %f22, 0x200(%r1)
        lfd     %f23, 0x208(%r1)
        lfd     %f24, 0x210(%r1)
        lfd     %f25, 0x218(%r1)
        lfd     %f26, 0x220(%r1)
        lfd     %f27, 0x228(%r1)
        lfd     %f28, 0x230(%r1)
        lfd     %f29, 0x238(%r1)
        lfd     %f30, 0x240(%r1)
        lfd     %f31, 0x248(%r1)
        lwz     %r0, 0x254(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x250
        blr
