# The shape blend of the polygon unit written from its steps at its guest
# address: the lockstep oracle of its port. It runs to the end of its guest
# range in blr words.

        .set    BASE, 0x8036D7E4
        .set    VB, -16444                      # vertex_buffer through r13
        .set    NB, -16440                      # normal_buffer
        .set    VB_SIZE, -16436                 # vertex_buffer_size
        .set    NB_SIZE, -16432                 # normal_buffer_size
        .set    BIAS, -5336                     # 0x804DE508 through r2
        .set    LO, -5328                       # 0x804DE510
        .set    HI, -5320                       # 0x804DE518

        .set    __assert, 0x80388220
        .set    TUL_MemAlloc, 0x8037F1E4
        .set    get_shape_vertex_xyz, 0x8036C4D4
        .set    get_shape_normal_xyz, 0x8036C860
        .set    get_shape_nbt_xyz, 0x8036CBEC
        .set    interpretShapeAnimDisplayList, 0x8036D4D0

        .include "sub11_guest.inc"
        # r4 = min(r29, n - 1), n the shape count
        .macro  upper_shape
        lhz     %r4, 2(%r31)
        subi    %r4, %r4, 1
        cmpw    %r29, %r4
        bge     99f
        mr      %r4, %r29
99:
        .endm
        # the weight at r25, raised to lo (in \lo) when lo is greater, into \out rounded to single
        .macro  weight lo, out
        lfs     %f0, 0(%r25)
        fcmpo   %cr0, \lo, %f0
        ble     98f
        fmr     %f0, \lo
98:     frsp    \out, %f0
        .endm

.Lstart:
        func    drawShapeAnim, 0x8036D7E4
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -272(%r1)
        stfd    %f31, 264(%r1)
        stfd    %f30, 256(%r1)
        stmw    %r22, 216(%r1)
        mr      %r30, %r3
        lia     %r29, 0x80406398
        lwz     %r31, 0x14(%r30)
# the vertex buffer
        lwz     %r0, VB_SIZE(%r13)
        cmplwi  %r0, 0
        bne     1f
        li      %r0, 2000
        stw     %r0, VB_SIZE(%r13)
        lwz     %r3, VB_SIZE(%r13)
        mulli   %r3, %r3, 12
        call    TUL_MemAlloc
        stw     %r3, VB(%r13)
1:      lwz     %r0, VB_SIZE(%r13)
        lwz     %r3, 4(%r31)
        cmplw   %r0, %r3
        bge     2f
        subi    %r3, %r13, 22840
        li      %r4, 1407
        addi    %r5, %r29, 632
        call    __assert
# the normal buffer and the normal layout
2:      lwz     %r0, 0x14(%r31)
        cmplwi  %r0, 0
        beq     4f
        lwz     %r0, NB_SIZE(%r13)
        cmplwi  %r0, 0
        bne     3f
        li      %r0, 2000
        stw     %r0, NB_SIZE(%r13)
        li      %r3, 24000
        call    TUL_MemAlloc
        stw     %r3, NB(%r13)
3:      lwz     %r3, 0x14(%r31)
        lwz     %r0, 0(%r3)
        cmpwi   %r0, 10
        bne     5f
        lwz     %r0, NB_SIZE(%r13)
        lwz     %r3, 0x10(%r31)
        cmplw   %r0, %r3
        bge     6f
        subi    %r3, %r13, 22840
        li      %r4, 1416
        addi    %r5, %r29, 684
        call    __assert
6:      li      %r24, 0
        b       4f
5:      lwz     %r0, NB_SIZE(%r13)
        lwz     %r3, 0x10(%r31)
        mulli   %r3, %r3, 3
        cmplw   %r0, %r3
        bge     7f
        subi    %r3, %r13, 22840
        li      %r4, 1419
        addi    %r5, %r29, 736
        call    __assert
7:      li      %r24, 1
4:      lhz     %r0, 0(%r31)
        andi.   %r0, %r0, 1
        beq     .Lweighted

# ---- interpolating: L, the fraction t ----
        lfs     %f1, 0x1C(%r31)
        fctiwz  %f0, %f1
        stfd    %f0, 208(%r1)
        lwz     %r27, 212(%r1)
        cmpwi   %r27, 0
        bge     1f
        li      %r27, 0
1:      lhz     %r3, 2(%r31)
        subi    %r3, %r3, 1
        cmpw    %r27, %r3
        bge     2f
        fctiwz  %f0, %f1
        stfd    %f0, 208(%r1)
        lwz     %r27, 212(%r1)
        cmpwi   %r27, 0
        bge     3f
        li      %r27, 0
        b       3f
2:      mr      %r27, %r3
3:      xoris   %r0, %r27, 0x8000
        stw     %r0, 212(%r1)
        lis     %r0, 0x4330
        stw     %r0, 208(%r1)
        lfd     %f0, 208(%r1)
        lfd     %f2, BIAS(%r2)
        fsubs   %f0, %f0, %f2
        fsubs   %f0, %f1, %f0
        lfd     %f2, LO(%r2)
        lfd     %f3, HI(%r2)
        fcmpo   %cr0, %f2, %f0
        fmr     %f4, %f0
        ble     4f
        fmr     %f4, %f2
4:      fcmpo   %cr0, %f4, %f3
        bge     5f
        fcmpo   %cr0, %f2, %f0
        fmr     %f4, %f0
        ble     6f
        fmr     %f4, %f2
        b       6f
5:      fmr     %f4, %f3
6:      frsp    %f31, %f4

# ---- interpolating: positions ----
        addi    %r29, %r27, 1
        li      %r26, 0
        li      %r28, 0
        b       2f
1:      mr      %r3, %r31
        mr      %r4, %r27
        mr      %r5, %r26
        addi    %r6, %r1, 192
        call    get_shape_vertex_xyz
        upper_shape
        mr      %r3, %r31
        mr      %r5, %r26
        addi    %r6, %r1, 180
        call    get_shape_vertex_xyz
        .irp    c, 0, 4, 8
        lfs     %f1, 180 + \c(%r1)
        lfs     %f0, 192 + \c(%r1)
        fsubs   %f1, %f1, %f0
        fmadds  %f1, %f31, %f1, %f0
        lwz     %r3, VB(%r13)
        add     %r3, %r3, %r28
        stfs    %f1, \c(%r3)
        .endr
        addi    %r26, %r26, 1
        addi    %r28, %r28, 12
2:      lwz     %r0, 4(%r31)
        cmpw    %r26, %r0
        blt     1b

# ---- interpolating: normals ----
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 0
        beq     .Ldraw
        cmpwi   %r24, 0
        beq     .Linterp_plain
        li      %r26, 0
        li      %r23, 0
        b       2f
1:      mr      %r3, %r31
        mr      %r4, %r27
        mr      %r5, %r26
        addi    %r6, %r1, 144
        call    get_shape_nbt_xyz
        upper_shape
        mr      %r3, %r31
        mr      %r5, %r26
        addi    %r6, %r1, 108
        call    get_shape_nbt_xyz
        li      %r0, 9
        mtctr   %r0
        addi    %r3, %r1, 108
        addi    %r4, %r1, 144
        lwz     %r5, NB(%r13)
        add     %r5, %r5, %r23
3:      lfs     %f1, 0(%r3)
        lfs     %f0, 0(%r4)
        fsubs   %f1, %f1, %f0
        fmadds  %f1, %f31, %f1, %f0
        stfs    %f1, 0(%r5)
        addi    %r3, %r3, 4
        addi    %r4, %r4, 4
        addi    %r5, %r5, 4
        bdnz    3b
        addi    %r26, %r26, 1
        addi    %r23, %r23, 36
2:      lwz     %r0, 0x10(%r31)
        cmpw    %r26, %r0
        blt     1b
        b       .Ldraw
.Linterp_plain:
        li      %r26, 0
        li      %r23, 0
        b       2f
1:      mr      %r3, %r31
        mr      %r4, %r27
        mr      %r5, %r26
        addi    %r6, %r1, 92
        call    get_shape_normal_xyz
        upper_shape
        mr      %r3, %r31
        mr      %r5, %r26
        addi    %r6, %r1, 80
        call    get_shape_normal_xyz
        lwz     %r5, NB(%r13)
        add     %r5, %r5, %r23
        .irp    c, 0, 4, 8
        lfs     %f1, 80 + \c(%r1)
        lfs     %f0, 92 + \c(%r1)
        fsubs   %f1, %f1, %f0
        fmadds  %f1, %f31, %f1, %f0
        stfs    %f1, \c(%r5)
        .endr
        addi    %r26, %r26, 1
        addi    %r23, %r23, 12
2:      lwz     %r0, 0x10(%r31)
        cmpw    %r26, %r0
        blt     1b
        b       .Ldraw

# ---- weighted: positions ----
.Lweighted:
        lwz     %r23, 0x1C(%r31)
        lfd     %f30, LO(%r2)
        li      %r27, 0
        li      %r26, 0
        b       4f
1:      mr      %r3, %r31
        li      %r4, 0
        mr      %r5, %r27
        lwz     %r6, VB(%r13)
        add     %r6, %r6, %r26
        call    get_shape_vertex_xyz
        li      %r28, 0
        mr      %r25, %r23
        b       3f
2:      weight  %f30, %f31
        mr      %r3, %r31
        addi    %r4, %r28, 1
        mr      %r5, %r27
        addi    %r6, %r1, 68
        call    get_shape_vertex_xyz
        lwz     %r3, VB(%r13)
        add     %r3, %r3, %r26
        .irp    c, 0, 4, 8
        lfs     %f1, 68 + \c(%r1)
        lfs     %f0, \c(%r3)
        fmadds  %f1, %f1, %f31, %f0
        stfs    %f1, \c(%r3)
        .endr
        addi    %r28, %r28, 1
        addi    %r25, %r25, 4
3:      lhz     %r0, 2(%r31)
        cmpw    %r28, %r0
        blt     2b
        addi    %r27, %r27, 1
        addi    %r26, %r26, 12
4:      lwz     %r0, 4(%r31)
        cmpw    %r27, %r0
        blt     1b

# ---- weighted: normals ----
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 0
        beq     .Ldraw
        cmpwi   %r24, 0
        beq     .Lweighted_plain
        fmr     %f31, %f30
        li      %r26, 0
        li      %r22, 0
        b       4f
1:      mr      %r3, %r31
        li      %r4, 0
        mr      %r5, %r26
        lwz     %r6, NB(%r13)
        add     %r6, %r6, %r22
        call    get_shape_nbt_xyz
        li      %r28, 0
        mr      %r25, %r23
        b       3f
2:      weight  %f31, %f30
        mr      %r3, %r31
        addi    %r4, %r28, 1
        mr      %r5, %r26
        addi    %r6, %r1, 32
        call    get_shape_nbt_xyz
        li      %r0, 9
        mtctr   %r0
        addi    %r3, %r1, 32
        lwz     %r4, NB(%r13)
        add     %r4, %r4, %r22
5:      lfs     %f1, 0(%r3)
        lfs     %f0, 0(%r4)
        fmadds  %f1, %f30, %f1, %f0
        stfs    %f1, 0(%r4)
        addi    %r3, %r3, 4
        addi    %r4, %r4, 4
        bdnz    5b
        addi    %r28, %r28, 1
        addi    %r25, %r25, 4
3:      lhz     %r0, 2(%r31)
        cmpw    %r28, %r0
        blt     2b
        addi    %r26, %r26, 1
        addi    %r22, %r22, 36
4:      lwz     %r0, 0x10(%r31)
        cmpw    %r26, %r0
        blt     1b
        b       .Ldraw
.Lweighted_plain:
        li      %r27, 0
        li      %r25, 0
        b       4f
1:      mr      %r3, %r31
        li      %r4, 0
        mr      %r5, %r27
        lwz     %r6, NB(%r13)
        add     %r6, %r6, %r25
        call    get_shape_normal_xyz
        li      %r28, 0
        mr      %r24, %r23
        b       3f
2:      lfs     %f0, 0(%r24)
        fcmpo   %cr0, %f30, %f0
        ble     6f
        fmr     %f0, %f30
6:      frsp    %f31, %f0
        mr      %r3, %r31
        addi    %r4, %r28, 1
        mr      %r5, %r27
        addi    %r6, %r1, 20
        call    get_shape_normal_xyz
        lwz     %r3, NB(%r13)
        add     %r3, %r3, %r25
        .irp    c, 0, 4, 8
        lfs     %f1, 20 + \c(%r1)
        lfs     %f0, \c(%r3)
        fmadds  %f1, %f1, %f31, %f0
        stfs    %f1, \c(%r3)
        .endr
        addi    %r28, %r28, 1
        addi    %r24, %r24, 4
3:      lhz     %r0, 2(%r31)
        cmpw    %r28, %r0
        blt     2b
        addi    %r27, %r27, 1
        addi    %r25, %r25, 12
4:      lwz     %r0, 0x10(%r31)
        cmpw    %r27, %r0
        blt     1b

.Ldraw: mr      %r3, %r30
        lwz     %r4, VB(%r13)
        lwz     %r5, NB(%r13)
        call    interpretShapeAnimDisplayList
        lmw     %r22, 216(%r1)
        lfd     %f31, 264(%r1)
        lfd     %f30, 256(%r1)
        lwz     %r0, 276(%r1)
        addi    %r1, %r1, 272
        mtlr    %r0
        blr

        func    pobj_shape_end, 0x8036E034
