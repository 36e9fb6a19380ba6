# The joint refresh and the floor walk written from their steps at their guest
# addresses: the lockstep oracles of their ports. Callees are host stand-ins that keep the float registers,
# so corners of the box stay in volatile registers across their products.

        .set    BASE, 0x80055E9C
        .set    counter, 0x804D64AC
        .set    vtx_array, 0x804D64B8
        .set    joint_array, 0x804D64C0
        .set    early_stop, 0x804D64CC
        .set    kZ, 0x804D8050
        .set    margin, 0x804D80A8

        .include "sub11_guest.inc"

        .macro  ldz reg
        lis     %r3, kZ@ha
        lfs     \reg, kZ@l(%r3)
        .endm
        # the point (x, y, Z) at r1 + 40 through the model matrix, in place
        .macro  product
        addi    %r3, %r25, 0x44
        addi    %r4, %r1, 40
        mr      %r5, %r4
        call    0x80342AA8
        .endm

        .text
.Lstart:
        # r3 joint index
        func    mpLib_80055E9C, 0x80055E9C
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -112(%r1)
        stfd    %f31, 104(%r1)
        stfd    %f30, 96(%r1)
        stmw    %r25, 68(%r1)
        mr      %r31, %r3
        lis     %r4, counter@ha
        lwz     %r5, counter@l(%r4)
        lwz     %r6, joint_array@l(%r4)
        lwz     %r29, vtx_array@l(%r4)
        addi    %r0, %r5, 1
        stw     %r0, counter@l(%r4)
        mulli   %r0, %r31, 52
        add     %r30, %r6, %r0
        # previous positions
        lwz     %r3, 4(%r30)
        lha     %r4, 0x24(%r3)
        lha     %r5, 0x26(%r3)
        mulli   %r0, %r4, 24
        add     %r6, %r29, %r0
        cmpwi   %r5, 1
        blt     .Lsaved
        mtctr   %r5
.Lsave: lfs     %f0, 8(%r6)
        stfs    %f0, 16(%r6)
        lfs     %f0, 12(%r6)
        stfs    %f0, 20(%r6)
        addi    %r6, %r6, 24
        bdnz    .Lsave
.Lsaved:
        lwz     %r25, 0x20(%r30)
        cmplwi  %r25, 0
        beq     .Lreturn
        mr      %r3, %r25
        call    0x80371CE8              # TUL_JObjGetFlags
        andi.   %r0, %r3, 0x10
        beq     .Lshown
        lwz     %r0, 8(%r30)
        andis.  %r0, %r0, 4
        bne     .Lreturn
        mr      %r3, %r31
        call    0x8005541C              # mpJointHide
        b       .Lisland
.Lshown:
        lbz     %r0, 0xE(%r30)
        ori     %r0, %r0, 0x80
        stb     %r0, 0xE(%r30)
        li      %r27, 0
        lwz     %r0, 0x14(%r25)
        andis.  %r3, %r0, 0x80
        bne     .Lsetup
        andi.   %r0, %r0, 0x40
        beq     .Lsetup
        mr      %r3, %r25
        call    0x80373078              # TUL_JObjSetupMatrixSub
.Lsetup:
        mr      %r3, %r25
        call    0x80007D68              # TUL_JObjSetupMatrix
        lfs     %f1, 0x44(%r25)
        lfs     %f0, 0x58(%r25)
        fcmpu   %cr0, %f1, %f0
        bne     .Lgeneral
        lfs     %f0, 0x6C(%r25)
        fcmpu   %cr0, %f1, %f0
        bne     .Lgeneral
        # uniform: f1 scale, f2 / f3 translation, f4 margin
        lfs     %f2, 0x50(%r25)
        lfs     %f3, 0x60(%r25)
        lwz     %r3, 4(%r30)
        lha     %r4, 0x24(%r3)
        lha     %r5, 0x26(%r3)
        mulli   %r0, %r4, 24
        add     %r6, %r29, %r0
        cmpwi   %r5, 1
        blt     .Lu_box
        mtctr   %r5
.Lu_vtx:
        lfs     %f0, 0(%r6)
        fmadds  %f0, %f0, %f1, %f2
        stfs    %f0, 8(%r6)
        lfs     %f0, 4(%r6)
        fmadds  %f0, %f0, %f1, %f3
        stfs    %f0, 12(%r6)
        addi    %r6, %r6, 24
        bdnz    .Lu_vtx
.Lu_box:
        lis     %r4, margin@ha
        lfs     %f4, margin@l(%r4)
        lwz     %r3, 4(%r30)
        lfs     %f0, 0x14(%r3)
        fmadds  %f0, %f0, %f1, %f2
        fsubs   %f0, %f0, %f4
        stfs    %f0, 0x10(%r30)
        lfs     %f0, 0x18(%r3)
        fmadds  %f0, %f0, %f1, %f3
        fsubs   %f0, %f0, %f4
        stfs    %f0, 0x14(%r30)
        lfs     %f0, 0x1C(%r3)
        fmadds  %f0, %f0, %f1, %f2
        fadds   %f0, %f4, %f0
        stfs    %f0, 0x18(%r30)
        lfs     %f0, 0x20(%r3)
        fmadds  %f0, %f0, %f1, %f3
        fadds   %f0, %f4, %f0
        stfs    %f0, 0x1C(%r30)
        lwz     %r0, 8(%r30)
        ori     %r0, %r0, 0x100
        stw     %r0, 8(%r30)
        b       .Ldynamics

        # general: r26 vertex number, r28 its record
.Lgeneral:
        li      %r26, 0
.Lg_vtx:
        lwz     %r3, 4(%r30)
        lha     %r0, 0x26(%r3)
        cmpw    %r26, %r0
        bge     .Lg_done
        lha     %r4, 0x24(%r3)
        add     %r4, %r4, %r26
        mulli   %r4, %r4, 24
        add     %r28, %r29, %r4
        lfs     %f0, 0(%r28)
        stfs    %f0, 40(%r1)
        lfs     %f0, 4(%r28)
        stfs    %f0, 44(%r1)
        ldz     %f0
        stfs    %f0, 48(%r1)
        product
        lfs     %f0, 40(%r1)
        stfs    %f0, 8(%r28)
        lfs     %f0, 44(%r1)
        stfs    %f0, 12(%r28)
        lis     %r3, early_stop@ha
        lwz     %r0, early_stop@l(%r3)
        cmpwi   %r0, 0
        beq     .Lg_next
        lfs     %f1, 8(%r28)
        lfs     %f0, 16(%r28)
        fcmpu   %cr0, %f1, %f0
        bne     .Lg_next
        lfs     %f1, 12(%r28)
        lfs     %f0, 20(%r28)
        fcmpu   %cr0, %f1, %f0
        bne     .Lg_next
        addi    %r27, %r27, 1
        cmpwi   %r27, 1
        bgt     .Lunhide
.Lg_next:
        addi    %r26, %r26, 1
        b       .Lg_vtx
.Lg_done:
        mr      %r3, %r25
        call    0x80007D68              # TUL_JObjSetupMatrix
        ldz     %f1
        .irp    off, 0x48, 0x4C, 0x54, 0x5C, 0x64, 0x68
        lfs     %f0, \off(%r25)
        fcmpu   %cr0, %f0, %f1
        bne     .Lg_rotated
        .endr
        b       .Lg_animated
.Lg_rotated:
        lwz     %r0, 8(%r30)
        ori     %r0, %r0, 0x200
        stw     %r0, 8(%r30)
.Lg_animated:
        lwz     %r0, 8(%r30)
        ori     %r0, %r0, 0x100
        stw     %r0, 8(%r30)
        lbz     %r0, 0xA(%r30)
        andi.   %r0, %r0, 4
        bne     .Ldynamics
        # corners: f30 / f31 c1, f2 / f3 c3, f4 / f5 c4
        lwz     %r28, 4(%r30)
        .macro  corner xo, yo
        lfs     %f0, \xo(%r28)
        stfs    %f0, 40(%r1)
        lfs     %f0, \yo(%r28)
        stfs    %f0, 44(%r1)
        ldz     %f0
        stfs    %f0, 48(%r1)
        product
        .endm
        corner  0x14, 0x18
        lfs     %f30, 40(%r1)
        stfs    %f30, 0x10(%r30)
        lfs     %f31, 44(%r1)
        stfs    %f31, 0x14(%r30)
        corner  0x1C, 0x20
        lfs     %f0, 40(%r1)
        stfs    %f0, 0x18(%r30)
        lfs     %f0, 44(%r1)
        stfs    %f0, 0x1C(%r30)
        lbz     %r0, 0xA(%r30)
        andi.   %r0, %r0, 2
        beq     .Lg_margin
        corner  0x1C, 0x18
        lfs     %f2, 40(%r1)
        lfs     %f3, 44(%r1)
        corner  0x14, 0x20
        lfs     %f4, 40(%r1)
        lfs     %f5, 44(%r1)
        # min: c1 > c2, then box > c3, box > c4; max: box < c1, c3, c4
        .macro  order c1, c3, c4, lo, hi
        lfs     %f0, \hi(%r30)
        fcmpu   %cr0, \c1, %f0
        ble     1f
        stfs    %f0, \lo(%r30)
1:      lfs     %f0, \lo(%r30)
        fcmpu   %cr0, %f0, \c3
        ble     1f
        stfs    \c3, \lo(%r30)
1:      lfs     %f0, \lo(%r30)
        fcmpu   %cr0, %f0, \c4
        ble     1f
        stfs    \c4, \lo(%r30)
1:      lfs     %f0, \hi(%r30)
        fcmpu   %cr0, %f0, \c1
        bge     1f
        stfs    \c1, \hi(%r30)
1:      lfs     %f0, \hi(%r30)
        fcmpu   %cr0, %f0, \c3
        bge     1f
        stfs    \c3, \hi(%r30)
1:      lfs     %f0, \hi(%r30)
        fcmpu   %cr0, %f0, \c4
        bge     1f
        stfs    \c4, \hi(%r30)
1:
        .endm
        order   %f30, %f2, %f4, 0x10, 0x18
        order   %f31, %f3, %f5, 0x14, 0x1C
.Lg_margin:
        lis     %r4, margin@ha
        lfs     %f1, margin@l(%r4)
        lfs     %f0, 0x10(%r30)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x10(%r30)
        lfs     %f0, 0x18(%r30)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x18(%r30)
        lfs     %f0, 0x14(%r30)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x14(%r30)
        lfs     %f0, 0x1C(%r30)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x1C(%r30)
.Ldynamics:
        mr      %r3, %r31
        call    0x80055C5C              # mpJointUpdateDynamics
.Lunhide:
        lwz     %r0, 8(%r30)
        andis.  %r0, %r0, 4
        beq     .Lisland
        mr      %r3, %r31
        call    0x800557D0              # mpJointUnhide
.Lisland:
        lwz     %r0, 8(%r30)
        li      %r6, 0
        lis     %r3, 4
        ori     %r3, %r3, 0x800
        and.    %r3, %r0, %r3
        bne     .Lflag
        andis.  %r3, %r0, 1
        beq     .Lflag
        li      %r6, 1
.Lflag: lwz     %r3, 4(%r30)
        lha     %r4, 0x24(%r3)
        lha     %r5, 0x26(%r3)
        mr      %r3, %r31
        call    0x8005B334              # mpIsland_8005B334
.Lreturn:
        lmw     %r25, 68(%r1)
        lfd     %f31, 104(%r1)
        lfd     %f30, 96(%r1)
        lwz     %r0, 116(%r1)
        addi    %r1, %r1, 112
        mtlr    %r0
        blr

        .set    header, 0x804D64B4
        .set    line_array, 0x804D64BC
        .set    kH, 0x804D8068
        .set    kC, 0x804D8070
        .set    kJ, 0x804D8020
        .set    kT, 0x804D8030

        # r24 must be a line of the stage, else the report of source line n
        .macro  check n
        cmpwi   %r24, -1
        beq     1f
        lis     %r3, header@ha
        lwz     %r3, header@l(%r3)
        lwz     %r0, 0xC(%r3)
        cmpw    %r24, %r0
        blt     2f
1:      addi    %r3, %r31, 8408
        lis     %r4, 0x804D3958@ha
        addi    %r4, %r4, 0x804D3958@l
        li      %r5, \n
        mr      %r6, %r24
        crclr   6
        call    0x803456A8              # OSReport
        lis     %r3, 0x804D3958@ha
        addi    %r3, %r3, 0x804D3958@l
        li      %r4, \n
        lis     %r5, 0x804D3960@ha
        addi    %r5, %r5, 0x804D3960@l
        call    0x80388220              # __assert
2:
        .endm
        # r5 = the CollLineDesc of r24, r4 the line array, r7 the vertex array
        .macro  desc
        lis     %r3, line_array@ha
        lwz     %r4, line_array@l(%r3)
        lwz     %r7, vtx_array@l(%r3)
        slwi    %r0, %r24, 3
        lwzx    %r5, %r4, %r0
        .endm

        # one direction of the walk: far / near vertex field, report line,
        # square-root slot, join and chain fields, Newton multiplier and addend
        .macro  walk far, near, n, slot, join, chain, h, c
.Lwalk\@:
        check   \n
        desc
        lhz     %r6, \far(%r5)
        mulli   %r6, %r6, 24
        add     %r6, %r7, %r6
        lfs     %f0, 8(%r6)
        stfs    %f0, 76(%r1)
        lfs     %f0, 12(%r6)
        stfs    %f0, 80(%r1)
        stfs    %f29, 84(%r1)
        lfs     %f1, 88(%r1)
        lfs     %f0, 76(%r1)
        fsubs   %f2, %f1, %f0
        lfs     %f1, 92(%r1)
        lfs     %f0, 80(%r1)
        fsubs   %f3, %f1, %f0
        fmuls   %f2, %f2, %f2
        fmuls   %f3, %f3, %f3
        fadds   %f1, %f2, %f3
        fcmpu   %cr0, %f1, %f29
        bgt     3f
        fmr     %f28, %f1
        b       4f
3:      frsqrte %f0, %f1
        .rept   3
        fmul    %f2, %f0, %f0
        fmul    %f3, \h, %f0
        fnmsub  %f2, %f1, %f2, \c
        fmul    %f0, %f3, %f2
        .endr
        fmul    %f0, %f1, %f0
        frsp    %f0, %f0
        stfs    %f0, \slot(%r1)
        lfs     %f28, \slot(%r1)
4:      check   4573
        desc
        slwi    %r0, %r24, 3
        add     %r3, %r4, %r0
        lbz     %r0, 7(%r3)
        andi.   %r3, %r0, 0xC
        beq     5f
        fadds   %f27, %f27, %f28
        fcmpu   %cr0, %f27, %f26
        ble     6f
        li      %r30, 0
        b       .Lw_end
5:      andi.   %r3, %r0, 2
        beq     7f
        li      %r30, 0
        b       .Lw_end
7:      fmr     %f27, %f29
6:      fcmpu   %cr0, %f28, %f25
        bgt     .Lw_end
        lha     %r6, \join(%r5)
        cmpwi   %r6, -1
        beq     8f
        slwi    %r0, %r6, 3
        add     %r8, %r4, %r0
        lwz     %r0, 4(%r8)
        andis.  %r3, %r0, 1
        beq     8f
        andis.  %r3, %r0, 4
        bne     8f
        lwz     %r8, 0(%r8)
        lhz     %r9, \near(%r8)
        lhz     %r10, \far(%r5)
        mulli   %r9, %r9, 24
        add     %r9, %r7, %r9
        mulli   %r10, %r10, 24
        add     %r10, %r7, %r10
        lfs     %f0, 8(%r10)
        lfs     %f1, 8(%r9)
        fsubs   %f2, %f0, %f1
        lfs     %f0, 12(%r10)
        lfs     %f1, 12(%r9)
        fsubs   %f3, %f0, %f1
        fmuls   %f2, %f2, %f2
        fmuls   %f3, %f3, %f3
        fadds   %f0, %f2, %f3
        fcmpu   %cr0, %f0, %f24
        blt     9f
8:      lha     %r6, \chain(%r5)
9:      cmpwi   %r6, -1
        bne     10f
        li      %r30, 0
        b       .Lw_end
10:     fsubs   %f25, %f25, %f28
        lwz     %r0, 76(%r1)
        stw     %r0, 88(%r1)
        lwz     %r0, 80(%r1)
        stw     %r0, 92(%r1)
        lwz     %r0, 84(%r1)
        stw     %r0, 96(%r1)
        mr      %r24, %r6
        b       .Lwalk\@
        .endm

        # r3 line, r4 start position, r5 .. r8 outputs, f1 distance, f2 allowance
        func    mpLib_80056C54, 0x80056C54
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -208(%r1)
        stfd    %f31, 200(%r1)
        stfd    %f30, 192(%r1)
        stfd    %f29, 184(%r1)
        stfd    %f28, 176(%r1)
        stfd    %f27, 168(%r1)
        stfd    %f26, 160(%r1)
        stfd    %f25, 152(%r1)
        stfd    %f24, 144(%r1)
        stmw    %r24, 112(%r1)
        mr      %r24, %r3
        mr      %r25, %r4
        mr      %r26, %r5
        mr      %r27, %r6
        mr      %r28, %r7
        mr      %r29, %r8
        fmr     %f25, %f1
        fmr     %f26, %f2
        li      %r30, 1
        lia     %r31, 0x803BD3D8
        cmpwi   %r24, -1
        beq     .Lw_zero
        cmpwi   %r24, 0
        blt     .Lw_bad
        lis     %r3, header@ha
        lwz     %r3, header@l(%r3)
        lwz     %r0, 0xC(%r3)
        cmpw    %r24, %r0
        blt     .Lw_range
.Lw_bad:
        addi    %r3, %r31, 8408
        lia     %r4, 0x804D3958
        li      %r5, 4636
        mr      %r6, %r24
        crclr   6
        call    0x803456A8              # OSReport
.Lw_stop:
        b       .Lw_stop
.Lw_range:
        desc
        slwi    %r0, %r24, 3
        add     %r3, %r4, %r0
        lwz     %r0, 4(%r3)
        andis.  %r3, %r0, 1
        beq     .Lw_zero
        andis.  %r3, %r0, 4
        bne     .Lw_zero
        mr      %r3, %r24
        mr      %r4, %r25
        addi    %r5, %r1, 100
        li      %r6, 0
        li      %r7, 0
        call    0x8004DD90              # mpLib_8004DD90_Floor
        cmpwi   %r3, -1
        beq     .Lw_zero
        lwz     %r0, 0(%r25)
        stw     %r0, 88(%r1)
        lwz     %r0, 4(%r25)
        stw     %r0, 92(%r1)
        lwz     %r0, 8(%r25)
        stw     %r0, 96(%r1)
        lfs     %f0, 92(%r1)
        lfs     %f1, 100(%r1)
        fadds   %f0, %f0, %f1
        stfs    %f0, 92(%r1)
        lis     %r3, kZ@ha
        lfs     %f29, kZ@l(%r3)
        fcmpu   %cr0, %f25, %f29
        ble     .Lw_backward
        lis     %r3, kH@ha
        lfd     %f31, kH@l(%r3)
        lfd     %f30, kC@l(%r3)
        lfd     %f24, kJ@l(%r3)
        walk    2, 0, 4540, 52, 0xA, 6, %f31, %f30
.Lw_backward:
        fneg    %f25, %f25
        lis     %r3, kH@ha
        lfd     %f30, kH@l(%r3)
        lfd     %f31, kC@l(%r3)
        lfd     %f24, kJ@l(%r3)
        walk    0, 2, 4555, 48, 8, 4, %f30, %f31
.Lw_end:
        cmpwi   %r24, -1
        beq     .Lw_line
        check   4573
        desc
        slwi    %r0, %r24, 3
        add     %r3, %r4, %r0
        lbz     %r0, 7(%r3)
        andi.   %r0, %r0, 1
        bne     .Lw_line
        li      %r24, -1
.Lw_line:
        cmplwi  %r26, 0
        beq     .Lw_flags
        stw     %r24, 0(%r26)
.Lw_flags:
        cmpwi   %r24, -1
        beq     .Lw_point
        cmplwi  %r28, 0
        beq     .Lw_normal
        check   4583
        desc
        lhz     %r0, 0xE(%r5)
        stw     %r0, 0(%r28)
.Lw_normal:
        cmplwi  %r29, 0
        beq     .Lw_point
        check   4609
        desc
        lhz     %r8, 0(%r5)
        lhz     %r9, 2(%r5)
        mulli   %r8, %r8, 24
        add     %r8, %r7, %r8
        mulli   %r9, %r9, 24
        add     %r9, %r7, %r9
        lfs     %f0, 12(%r9)
        lfs     %f1, 12(%r8)
        fsubs   %f0, %f0, %f1
        fneg    %f0, %f0
        stfs    %f0, 0(%r29)
        lfs     %f0, 8(%r9)
        lfs     %f1, 8(%r8)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 4(%r29)
        stfs    %f29, 8(%r29)
        mr      %r3, %r29
        mr      %r4, %r29
        call    0x80342DB8              # PSVECNormalize
.Lw_point:
        cmplwi  %r27, 0
        beq     .Lw_result
        cmpwi   %r30, 1
        bne     .Lw_far
        lis     %r3, kT@ha
        lfd     %f0, kT@l(%r3)
        fcmpu   %cr0, %f28, %f0
        bge     .Lw_along
        .irp    k, 0, 4, 8
        lwz     %r0, 88+\k(%r1)
        stw     %r0, \k(%r27)
        .endr
        b       .Lw_result
.Lw_along:
        fdivs   %f1, %f25, %f28
        .irp    k, 0, 4, 8
        lfs     %f2, 76+\k(%r1)
        lfs     %f3, 88+\k(%r1)
        fsubs   %f2, %f2, %f3
        fmadds  %f2, %f1, %f2, %f3
        stfs    %f2, \k(%r27)
        .endr
        b       .Lw_result
.Lw_far:
        .irp    k, 0, 4, 8
        lwz     %r0, 76+\k(%r1)
        stw     %r0, \k(%r27)
        .endr
.Lw_result:
        mr      %r3, %r30
        b       .Lw_exit
.Lw_zero:
        li      %r3, 0
.Lw_exit:
        lmw     %r24, 112(%r1)
        lfd     %f31, 200(%r1)
        lfd     %f30, 192(%r1)
        lfd     %f29, 184(%r1)
        lfd     %f28, 176(%r1)
        lfd     %f27, 168(%r1)
        lfd     %f26, 160(%r1)
        lfd     %f25, 152(%r1)
        lfd     %f24, 144(%r1)
        lwz     %r0, 212(%r1)
        addi    %r1, %r1, 208
        mtlr    %r0
        blr
