# The joint refresh written from its steps at its guest address: the lockstep
# oracle of its port. Callees are host stand-ins that keep the float registers,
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
