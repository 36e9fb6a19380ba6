# Functions of the reference-object unit as guest code at their guest
# addresses, written from their steps (the same single- and double-precision
# operations in the same operand order, the same guest calls), for the
# lockstep tests of their ports. The unit's constants are read through r2
# as the guest code does; the immediates of the structured direction-up
# port are read from past them (the tests write both). Callees are linked
# by address.

        .set    ONE, -4920              # robj_one, single
        .set    INT_BIAS, -4912         # double
        .set    EPS, -4904              # robj_eps, single
        .set    ZERO, -4900             # robj_zero, single
        .set    HALF, -4928             # robj_half, double
        .set    THREE, -4896            # robj_three, double
        .set    IMM_ONE, 0x600          # 1.0, 0.0 and 1e-10 as singles
        .set    IMM_ZERO, 0x604
        .set    IMM_EPS, 0x608

        .globl  TUL_RObjGetGlobalPosition, set_dirup_matrix, resolveCnsDirUp, resolveCnsOrientation

# r3 = list, r4 = subtype, r5 = result -> r3 = count.
        .section .t_position, "ax"
TUL_RObjGetGlobalPosition:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stmw    %r26, 40(%r1)
        lis     %r6, 0x803B9580@ha
        addi    %r6, %r6, 0x803B9580@l
        lwz     %r0, 0(%r6)
        stw     %r0, 20(%r1)
        lwz     %r0, 4(%r6)
        stw     %r0, 24(%r1)
        lwz     %r0, 8(%r6)
        stw     %r0, 28(%r1)
        cmplwi  %r3, 0
        mr      %r28, %r4
        mr      %r29, %r5
        li      %r30, 0
        bne     1f
        li      %r3, 0
        b       .Lp_return
1:      lis     %r4, 0x8040
        mr      %r31, %r3
        addi    %r27, %r4, 0x6E68
        b       .Lp_test
# Each test sets r0 to 1 or 0 first, then branches on it.
.Lp_object:
        lwz     %r4, 4(%r31)
        rlwinm  %r3, %r4, 0, 1, 3
        addis   %r0, %r3, -0x1000
        cmpwi   %r0, 0
        bne     1f
        li      %r0, 1
        b       2f
1:      li      %r0, 0
2:      cmpwi   %r0, 0
        beq     .Lp_next
        andis.  %r0, %r4, 0x8000
        beq     1f
        li      %r0, 1
        b       2f
1:      li      %r0, 0
2:      cmpwi   %r0, 0
        beq     .Lp_next
        cmplwi  %r31, 0
        bne     1f
        li      %r0, 0
        b       2f
1:      clrlwi  %r0, %r4, 4
2:      cmplw   %r28, %r0
        bne     .Lp_next
        lwz     %r0, 8(%r31)
        cmplwi  %r0, 0
        bne     2f
        subi    %r3, %r13, 22504
        li      %r4, 498
        mr      %r5, %r27
        bl      __assert
# The joint code's inline matrix set-up, with its own test of the joint.
2:      lwz     %r26, 8(%r31)
        cmplwi  %r26, 0
        beq     3f
        bne     1f
        subi    %r3, %r13, 22496
        li      %r4, 564
        subi    %r5, %r13, 22488
        bl      __assert
1:      lwz     %r4, 20(%r26)
        li      %r3, 0
        andis.  %r0, %r4, 0x0080
        bne     2f
        andi.   %r0, %r4, 0x40
        beq     2f
        li      %r3, 1
2:      cmpwi   %r3, 0
        beq     3f
        mr      %r3, %r26
        bl      TUL_JObjSetupMatrixSub
3:      lwz     %r3, 8(%r31)
        addi    %r30, %r30, 1
        .irp    i, 0, 1, 2
        lfs     %f0, 20+4*\i(%r1)
        lfs     %f1, 0x50+16*\i(%r3)
        fadds   %f0, %f0, %f1
        stfs    %f0, 20+4*\i(%r1)
        .endr
.Lp_next:
        lwz     %r31, 0(%r31)
.Lp_test:
        cmplwi  %r31, 0
        bne     .Lp_object
        cmpwi   %r30, 0
        beq     .Lp_count
        lis     %r0, 0x4330
        stw     %r0, 32(%r1)
        xoris   %r0, %r30, 0x8000
        stw     %r0, 36(%r1)
        lfd     %f0, 32(%r1)
        lfd     %f1, INT_BIAS(%r2)
        fsubs   %f0, %f0, %f1
        lfs     %f1, ONE(%r2)
        fdivs   %f0, %f1, %f0           # inv
        .irp    i, 0, 1, 2
        lfs     %f1, 20+4*\i(%r1)
        fmuls   %f1, %f0, %f1
        stfs    %f1, 4*\i(%r29)
        .endr
.Lp_count:
        mr      %r3, %r30
.Lp_return:
        lmw     %r26, 40(%r1)
        lwz     %r0, 68(%r1)
        mtlr    %r0
        addi    %r1, %r1, 64
        blr

# x = the constraints' inline root of x (above robj_zero): the estimate,
# three Newton steps in double with robj_half and robj_three (in \half and
# \three, loaded here when \load is 1), the product rounded to single,
# stored to the slot and loaded back. Uses f5, f8 and f9 (and \half,
# \three).
        .macro  cns_root x, slot, half, three, load
        .if     \load
        lfd     \half, HALF(%r2)
        lfd     \three, THREE(%r2)
        .endif
        frsqrte %f5, \x
        .rept   3
        fmul    %f8, %f5, %f5           # a = g g
        fmul    %f9, \half, %f5         # h = half g
        fnmsub  %f8, \x, %f8, \three    # b = -(x a - three)
        fmul    %f5, %f9, %f8           # g = h b
        .endr
        fmul    \x, \x, %f5
        frsp    \x, \x
        stfs    \x, \slot(%r1)
        lfs     \x, \slot(%r1)
        .endm

# The update function in r31 (or \reg) called with r3 = the joint in r30,
# r4 = \code, r5 = \value.
        .macro  send reg, joint, code, value
        mr      %r12, \reg
        mtlr    %r12
        mr      %r3, \joint
        \code
        \value
        blrl
        .endm

# The factor of a vector whose squared length is in f1: robj_one over
# robj_eps + d, rooted when above robj_zero; in f4.
        .macro  unit_factor slot
        lfs     %f0, EPS(%r2)
        lfs     %f2, ONE(%r2)
        fadds   %f1, %f0, %f1
        lfs     %f0, ZERO(%r2)
        fdivs   %f4, %f2, %f1
        fcmpo   %cr0, %f4, %f0
        ble     .Lu\@
        cns_root %f4, \slot, %f6, %f7, 1
.Lu\@:
        .endm

# V = the vector at \at(\base) times the scale component at \off(r29),
# loaded again for each component.
        .macro  scaled base, at, off
        .irp    c, 0, 4, 8
        lfs     %f1, \at+\c(\base)
        lfs     %f0, \off(%r29)
        fmuls   %f1, %f1, %f0
        stfs    %f1, 36+\c(%r1)
        .endr
        .endm

# r3 = direction, r4 = up, r5 = scale, r6 = joint, r7 = update function.
        .section .t_dirup, "ax"
set_dirup_matrix:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -88(%r1)
        stmw    %r27, 68(%r1)
        mr      %r27, %r3
        mr      %r28, %r4
        mr      %r29, %r5
        mr      %r30, %r6
        mr      %r31, %r7
        addi    %r5, %r1, 48
        bl      PSVECCrossProduct       # side = direction x up
        mr      %r3, %r27
        mr      %r4, %r27
        bl      PSVECDotProduct
        unit_factor 32
        mr      %r3, %r27
        mr      %r4, %r27
        fmr     %f1, %f4
        bl      PSVECScale
        addi    %r3, %r1, 48
        addi    %r4, %r1, 48
        bl      PSVECDotProduct
        unit_factor 28
        addi    %r3, %r1, 48
        addi    %r4, %r1, 48
        fmr     %f1, %f4
        bl      PSVECScale
        addi    %r3, %r1, 48
        mr      %r4, %r27
        mr      %r5, %r28
        bl      PSVECCrossProduct       # up = side x direction
        scaled  %r27, 0, 0
        send    %r31, %r30, "li %r4, 50", "addi %r5, %r1, 36"
        scaled  %r28, 0, 4
        send    %r31, %r30, "li %r4, 51", "addi %r5, %r1, 36"
        scaled  %r1, 48, 8
        send    %r31, %r30, "li %r4, 52", "addi %r5, %r1, 36"
        send    %r31, %r30, "li %r4, 55", "li %r5, 0"
        lmw     %r27, 68(%r1)
        lwz     %r0, 92(%r1)
        mtlr    %r0
        addi    %r1, %r1, 88
        blr

# r3 = list, r4 = joint, r5 = update function.
        .section .t_cns_dirup, "ax"
resolveCnsDirUp:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -96(%r1)
        stw     %r31, 92(%r1)
        stw     %r30, 88(%r1)
        stw     %r29, 84(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        lfs     %f0, IMM_ONE(%r2)
        lfs     %f1, IMM_ZERO(%r2)
        stfs    %f0, 68(%r1)            # S = (1, 1, 1)
        stfs    %f0, 72(%r1)
        stfs    %f0, 76(%r1)
        stfs    %f1, 56(%r1)            # U = (0, 1, 0)
        stfs    %f0, 60(%r1)
        stfs    %f1, 64(%r1)
        li      %r4, 2
        addi    %r5, %r1, 44
        bl      TUL_RObjGetGlobalPosition
        cmpwi   %r3, 0
        beq     .Ld_return
        .irp    i, 0, 1, 2
        lfs     %f0, 0x50+16*\i(%r30)
        stfs    %f0, 32+4*\i(%r1)       # P
        .endr
        addi    %r3, %r1, 44
        addi    %r4, %r1, 32
        addi    %r5, %r1, 44
        bl      PSVECSubtract           # D = D - P
        mr      %r3, %r31
        li      %r4, 3
        addi    %r5, %r1, 56
        bl      TUL_RObjGetGlobalPosition
        cmpwi   %r3, 0
        beq     1f
        addi    %r3, %r1, 56
        addi    %r4, %r1, 32
        addi    %r5, %r1, 56
        bl      PSVECSubtract           # U = U - P
        b       2f
1:      addi    %r3, %r1, 44
        addi    %r4, %r1, 56
        bl      PSVECDotProduct
        lfs     %f0, IMM_ONE(%r2)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 8(%r1)
        lwz     %r0, 8(%r1)
        clrlwi  %r0, %r0, 1
        stw     %r0, 8(%r1)
        lfs     %f0, 8(%r1)
        lfs     %f1, IMM_EPS(%r2)
        fcmpo   %cr0, %f0, %f1
        bge     2f
        lfs     %f0, IMM_ZERO(%r2)
        stfs    %f0, 56(%r1)
        stfs    %f0, 60(%r1)
        lfs     %f0, IMM_ONE(%r2)
        stfs    %f0, 64(%r1)
2:      lwz     %r4, 0x74(%r30)
        cmpwi   %r4, 0
        beq     3f
        lwz     %r5, 0(%r4)
        lwz     %r6, 4(%r4)
        lwz     %r7, 8(%r4)
        stw     %r5, 68(%r1)
        stw     %r6, 72(%r1)
        stw     %r7, 76(%r1)
3:      addi    %r3, %r1, 44
        addi    %r4, %r1, 56
        addi    %r5, %r1, 68
        mr      %r6, %r30
        mr      %r7, %r29
        bl      set_dirup_matrix
.Ld_return:
        lwz     %r31, 92(%r1)
        lwz     %r30, 88(%r1)
        lwz     %r29, 84(%r1)
        lwz     %r0, 100(%r1)
        mtlr    %r0
        addi    %r1, %r1, 96
        blr

# The orientation constraint, laid out as the guest's blocks: each call's bl
# lies just before the block it returns to (`site` pads with nops up to it;
# the assembler stops when the code before a site has grown past it).
        .set    ORIENT, 0x8037B7B0
        .macro  site ret
        .if     (\ret - ORIENT - 4) < (. - resolveCnsOrientation)
        .error  "the code before the call returning to \ret has outgrown the guest's"
        .endif
        .fill   ((\ret - ORIENT - 4) - (. - resolveCnsOrientation)) / 4, 4, 0x60000000
        .endm

        # Offsets of the unit's strings from the small-data base r13.
        .set    SDA, 0x804DB6A0
        .set    ROBJ_FILE, 0x804D5EB8 - SDA
        .set    JOBJ_FILE, 0x804D5EC0 - SDA
        .set    JOBJ_EXPRESSION, 0x804D5EC8 - SDA
        .set    JOINT_EXPRESSION, 0x804D5ED0 - SDA

# The column at \p (rows 16 bytes apart) in V (sp+112), and its length into
# f1, the call returning to \ret.
        .macro  column_to_v p, ret
        lfs     %f0, 0(\p)
        stfs    %f0, 112(%r1)
        lfs     %f0, 16(\p)
        stfs    %f0, 116(%r1)
        lfs     %f0, 32(\p)
        stfs    %f0, 120(%r1)
        addi    %r3, %r1, 112
        site    \ret
        bl      PSVECMag
        .endm

# V written back to the column at \p.
        .macro  v_to_column p
        lfs     %f0, 112(%r1)
        stfs    %f0, 0(\p)
        lfs     %f0, 116(%r1)
        stfs    %f0, 16(\p)
        lfs     %f0, 120(%r1)
        stfs    %f0, 32(\p)
        .endm

# V scaled by f1.
        .macro  scale_v
        .irp    c, 112, 116, 120
        lfs     %f0, \c(%r1)
        fmuls   %f0, %f0, %f1
        stfs    %f0, \c(%r1)
        .endr
        .endm

# f1 = s (the reciprocal of m in f1 when above \eps, else m), times L (the
# length of the joint's column at r25 + 0x44, rooted into \slot), then V
# scaled by it.
        .macro  column_factor eps, one, zero, half, three, slot
        fcmpo   %cr0, %f1, \eps
        ble     .Ls\@
        fdivs   %f1, \one, %f1
.Ls\@:  lfs     %f2, 0x54(%r25)
        fmuls   %f2, %f2, %f2           # a1
        lfs     %f3, 0x44(%r25)
        fmuls   %f3, %f3, %f3           # a0
        lfs     %f4, 0x64(%r25)
        fmuls   %f4, %f4, %f4           # a2
        fadds   %f3, %f2, %f3
        fadds   %f3, %f4, %f3           # q
        fcmpo   %cr0, %f3, \zero
        ble     .Lq\@
        cns_root %f3, \slot, \half, \three, 0
.Lq\@:  fmuls   %f1, %f1, %f3           # k = s L
        scale_v
        .endm

# The update function called with the axis code at r28 and V, returning to
# \ret.
        .macro  send_column ret
        mr      %r12, %r30
        mtlr    %r12
        mr      %r3, %r29
        lwz     %r4, 0(%r28)
        addi    %r5, %r1, 112
        site    \ret
        blrl
        .endm

# r3 = list, r4 = joint, r5 = update function.
        .section .t_orientation, "ax"
resolveCnsOrientation:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -248(%r1)
        stfd    %f31, 240(%r1)
        stfd    %f30, 232(%r1)
        stfd    %f29, 224(%r1)
        stfd    %f28, 216(%r1)
        stfd    %f27, 208(%r1)
        stmw    %r25, 180(%r1)
        mr      %r25, %r3
        mr.     %r29, %r4
        mr      %r30, %r5
        bne     1f
        addi    %r3, %r13, ROBJ_FILE
        li      %r4, 630
        addi    %r5, %r13, JOINT_EXPRESSION
        site    0x8037B7F4
        bl      __assert
1:      mr      %r31, %r25
.Lo_find:
        cmpwi   %r31, 0
        beq     .Lo_return
        lwz     %r0, 4(%r31)
        andis.  %r6, %r0, 0x8000
        beq     .Lo_next
        rlwinm  %r6, %r0, 0, 1, 3
        addis   %r6, %r6, -0x1000
        cmpwi   %r6, 0
        bne     .Lo_next
        clrlwi  %r6, %r0, 4
        cmpwi   %r6, 4
        beq     .Lo_found
.Lo_next:
        lwz     %r31, 0(%r31)
        b       .Lo_find
.Lo_found:
        lwz     %r3, 8(%r31)
        site    0x8037B86C
        bl      TUL_JObjGetFlags
        andi.   %r0, %r3, 8
        beq     .Lo_plain
        lwz     %r3, 8(%r31)
        cmpwi   %r3, 0
        beq     .Lo_plain
        lwz     %r0, 12(%r3)
        cmpwi   %r0, 0
        bne     .Lo_parent

# Each column sent as soon as it is computed; r27, r25 and r28 step along
# the columns of M, of the joint and of the codes.
.Lo_plain:
        lwz     %r28, 8(%r31)
        cmpwi   %r28, 0
        bne     2f
        addi    %r3, %r13, JOBJ_FILE
        li      %r4, 1144
        addi    %r5, %r13, JOBJ_EXPRESSION
        site    0x8037B8B0
        bl      __assert
2:      mr      %r3, %r28
        site    0x8037B8B8
        bl      TUL_JObjSetupMatrix
        addi    %r3, %r28, 0x44
        addi    %r4, %r1, 128
        site    0x8037B8C4
        bl      PSMTXCopy
        lfs     %f31, EPS(%r2)
        lfs     %f30, ONE(%r2)
        lfs     %f29, ZERO(%r2)
        lfd     %f28, HALF(%r2)
        lfd     %f27, THREE(%r2)
        addi    %r27, %r1, 128
        mr      %r25, %r29
        lis     %r28, 0x80406E74@ha
        addi    %r28, %r28, 0x80406E74@l
        li      %r26, 0
3:      column_to_v %r27, 0x8037B914
        column_factor %f31, %f30, %f29, %f28, %f27, 56
        send_column 0x8037B9CC
        addi    %r26, %r26, 1
        addi    %r27, %r27, 4
        addi    %r25, %r25, 4
        addi    %r28, %r28, 4
        cmpwi   %r26, 3
        blt     3b
        b       .Lo_55

# R (sp+64) = P^-1 T, its columns normalised at the joint's lengths; every
# ancestor's own matrix N (sp+128), normalised column by column, multiplied
# in; then R's columns sent.
.Lo_parent:
        lwz     %r28, 8(%r31)           # T
        lwz     %r27, 12(%r28)          # P
        mr      %r3, %r28
        site    0x8037BA1C
        bl      TUL_JObjSetupMatrix
        mr      %r3, %r27
        site    0x8037BA40
        bl      TUL_JObjSetupMatrix
        addi    %r3, %r27, 0x44
        addi    %r4, %r28, 0x44
        addi    %r5, %r1, 64
        site    0x8037BA50
        bl      TUL_MtxInverseConcat
        lfs     %f27, EPS(%r2)
        lfs     %f28, ONE(%r2)
        lfs     %f29, ZERO(%r2)
        lfd     %f30, HALF(%r2)
        lfd     %f31, THREE(%r2)
        addi    %r27, %r1, 64
        mr      %r25, %r29
        li      %r26, 0
4:      column_to_v %r27, 0x8037BA94
        column_factor %f27, %f28, %f29, %f30, %f31, 52
        v_to_column %r27
        addi    %r26, %r26, 1
        addi    %r27, %r27, 4
        addi    %r25, %r25, 4
        cmpwi   %r26, 3
        blt     4b
        lwz     %r3, 8(%r31)
        lwz     %r28, 12(%r3)           # A
        lfs     %f28, EPS(%r2)
        lfs     %f27, ONE(%r2)
.Lo_ancestor:
        cmpwi   %r28, 0
        beq     .Lo_send_r
        lwz     %r27, 12(%r28)          # G
        cmpwi   %r27, 0
        beq     5f
        mr      %r3, %r28
        site    0x8037BBD8
        bl      TUL_JObjSetupMatrix
        mr      %r3, %r27
        site    0x8037BBFC
        bl      TUL_JObjSetupMatrix
        addi    %r3, %r27, 0x44
        addi    %r4, %r28, 0x44
        addi    %r5, %r1, 128
        site    0x8037BC0C
        bl      TUL_MtxInverseConcat    # N = G^-1 A
        b       6f
5:      mr      %r3, %r28
        site    0x8037BC30
        bl      TUL_JObjSetupMatrix
        addi    %r3, %r28, 0x44
        addi    %r4, %r1, 128
        site    0x8037BC3C
        bl      PSMTXCopy
6:      addi    %r25, %r1, 128
        li      %r26, 0
7:      column_to_v %r25, 0x8037BC64
        fcmpo   %cr0, %f1, %f28
        ble     8f
        fdivs   %f1, %f27, %f1
8:      scale_v
        v_to_column %r25
        addi    %r26, %r26, 1
        addi    %r25, %r25, 4
        cmpwi   %r26, 3
        blt     7b
        addi    %r3, %r1, 128
        addi    %r4, %r1, 64
        addi    %r5, %r1, 64
        site    0x8037BCCC
        bl      PSMTXConcat             # R = N R
        lwz     %r28, 12(%r28)
        b       .Lo_ancestor
.Lo_send_r:
        addi    %r27, %r1, 64
        li      %r26, 0
        lis     %r28, 0x80406E74@ha
        addi    %r28, %r28, 0x80406E74@l
9:      lfs     %f0, 0(%r27)
        stfs    %f0, 112(%r1)
        lfs     %f0, 16(%r27)
        stfs    %f0, 116(%r1)
        lfs     %f0, 32(%r27)
        stfs    %f0, 120(%r1)
        send_column 0x8037BD30
        addi    %r26, %r26, 1
        addi    %r27, %r27, 4
        addi    %r28, %r28, 4
        cmpwi   %r26, 3
        blt     9b
.Lo_55:
        mr      %r12, %r30
        mtlr    %r12
        mr      %r3, %r29
        li      %r4, 55
        li      %r5, 0
        site    0x8037BD5C
        blrl
.Lo_return:
        lmw     %r25, 180(%r1)
        lwz     %r0, 252(%r1)
        mtlr    %r0
        lfd     %f31, 240(%r1)
        lfd     %f30, 232(%r1)
        lfd     %f29, 224(%r1)
        lfd     %f28, 216(%r1)
        lfd     %f27, 208(%r1)
        addi    %r1, %r1, 248
        blr
