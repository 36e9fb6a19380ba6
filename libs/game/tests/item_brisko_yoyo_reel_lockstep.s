# The yo-yo's reel-in walk, throw, start of the reel-in and return to the
# hand at their guest addresses, written from their steps; the pull and the
# direction step are ports, the matrix and state calls host stand-ins.
        .globl  fn_802BF800, fn_802BFE5C, fn_802BFEC4, fn_802C0010
        .text
        .set    BASE, 0x802BF800
        .include "item_kind_guest.inc"

        .macro  copy12 dst, src
        .irp    k, 0, 4, 8
        lwz     %r0, \k(\src)
        stw     %r0, \k(\dst)
        .endr
        .endm

        # the joint in r3 brought up to date when its matrix is dirty
        .macro  refresh
        cmplwi  %r3, 0
        beq     109f
        lwz     %r0, 0x14(%r3)
        andis.  %r4, %r0, 0x0080
        bne     109f
        andi.   %r0, %r0, 0x40
        beq     109f
        bl      TUL_JObjSetupMatrixSub
109:
        .endm

start:
# r3 the first segment, r4 the target, r5 A, r6 I, f1 d
fn_802BF800:
        stwu    %r1, -0x60(%r1)
        mflr    %r0
        stw     %r0, 0x64(%r1)
        stfd    %f31, 0x58(%r1)
        stfd    %f30, 0x50(%r1)
        stmw    %r28, 0x40(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        fmr     %f31, %f1
        lwz     %r3, 0x518(%r6)
        bl      ftLib_GetScale
        lfs     %f0, 0xC(%r29)
        fmuls   %f30, %f0, %f1
        lwz     %r28, 0(%r31)
1:      cmplwi  %r28, 0
        beq     2f
        lbz     %r0, 0x2C(%r31)
        andi.   %r0, %r0, 0x80
        bne     2f
        mr      %r31, %r28
        lwz     %r28, 0(%r31)
        b       1b
2:      addi    %r3, %r31, 0x14
        mr      %r4, %r30
        addi    %r5, %r1, 0x14
        bl      it_802A3C98
3:      cmplwi  %r28, 0
        beq     4f
        fcmpo   %cr0, %f31, %f1
        bng     4f
        lbz     %r0, 0x2C(%r31)
        clrlwi  %r0, %r0, 25
        stb     %r0, 0x2C(%r31)
        addi    %r3, %r28, 0x14
        mr      %r4, %r30
        addi    %r5, %r1, 0x14
        bl      it_802A3C98
        mr      %r31, %r28
        lwz     %r28, 0(%r31)
        b       3b
4:      fsubs   %f1, %f1, %f31
        fcmpo   %cr0, %f30, %f1
        blt     5f
        fmr     %f30, %f1
5:      mr      %r3, %r31
        mr      %r4, %r30
        mr      %r5, %r29
        fmr     %f1, %f30
        bl      it_802BF180
        cntlzw  %r0, %r28
        srwi    %r3, %r0, 5
        lmw     %r28, 0x40(%r1)
        lfd     %f31, 0x58(%r1)
        lfd     %f30, 0x50(%r1)
        lwz     %r0, 0x64(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x60
        blr

# r3 GObj, r4 the throw vector
        at      0x802BFE5C
fn_802BFE5C:
        stwu    %r1, -8(%r1)
        mflr    %r0
        stw     %r0, 12(%r1)
        lwz     %r5, 0x2C(%r3)
        lwz     %r6, 0xDDC(%r5)
        addi    %r7, %r6, 8
        copy12  %r7, %r4
        lfs     %f0, 8(%r6)
        fabs    %f0, %f0
        lfs     %f1, 0x2C(%r5)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 8(%r6)
        li      %r4, 2
        li      %r5, 2
        bl      Item_80268E5C
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

# r3 GObj
        at      0x802BFEC4
fn_802BFEC4:
        stwu    %r1, -0x78(%r1)
        mflr    %r0
        stw     %r0, 0x7C(%r1)
        stmw    %r29, 0x6C(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0xDE0(%r30)
        addi    %r3, %r1, 0x18
        bl      PSMTXIdentity
        lwz     %r3, 0x1D4(%r29)
        refresh
        lwz     %r3, 0x1D4(%r29)
        addi    %r3, %r3, 0x44
        addi    %r4, %r1, 0x18
        addi    %r5, %r1, 0x18
        bl      PSMTXConcat
        lwz     %r4, 0xDDC(%r30)
        lfs     %f0, 0x14(%r4)
        lfs     %f1, 0x24(%r1)
        fsubs   %f0, %f0, %f1
        fmuls   %f2, %f0, %f0
        lfs     %f0, 0x18(%r4)
        lfs     %f1, 0x34(%r1)
        fsubs   %f0, %f0, %f1
        fmuls   %f0, %f0, %f0
        fadds   %f1, %f2, %f0
        const   %f0, zero
        fcmpu   %cr0, %f1, %f0
        ble     6f
        frsqrte %f2, %f1
        lis     %r4, half@ha
        lfd     %f3, half@l(%r4)
        lis     %r4, three@ha
        lfd     %f4, three@l(%r4)
        .rept   3
        fmul    %f5, %f3, %f2
        fmul    %f6, %f2, %f2
        fnmsub  %f6, %f1, %f6, %f4
        fmul    %f2, %f5, %f6
        .endr
        fmul    %f1, %f1, %f2
        frsp    %f1, %f1
6:      stfs    %f1, 0xDD8(%r30)
        lfs     %f0, 0xDD8(%r30)
        const   %f2, tenth
        fmuls   %f0, %f0, %f2
        stfs    %f0, 0xDD8(%r30)
        mr      %r3, %r31
        li      %r4, 3
        li      %r5, 2
        bl      Item_80268E5C
        lmw     %r29, 0x6C(%r1)
        lwz     %r0, 0x7C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x78
        blr

# r3 GObj, r4 the motion vector
        at      0x802C0010
fn_802C0010:
        stwu    %r1, -0x78(%r1)
        mflr    %r0
        stw     %r0, 0x7C(%r1)
        stmw    %r29, 0x6C(%r1)
        mr      %r31, %r3
        mr      %r29, %r4
        lwz     %r3, 0x2C(%r3)
        lwz     %r30, 0xDDC(%r3)
        addi    %r3, %r1, 0x14
        bl      PSMTXIdentity
        lwz     %r3, 0x1D4(%r30)
        refresh
        lwz     %r3, 0x1D4(%r30)
        addi    %r3, %r3, 0x44
        addi    %r4, %r1, 0x14
        addi    %r5, %r1, 0x14
        bl      PSMTXConcat
        .irp    k, 0, 1, 2
        lfs     %f0, 0x20 + 0x10 * \k(%r1)
        stfs    %f0, 0x4C + 4 * \k(%r1)
        .endr
        addi    %r3, %r30, 0x14
        addi    %r4, %r1, 0x4C
        copy12  %r3, %r4
        addi    %r4, %r30, 0x34
        copy12  %r4, %r3
        addi    %r3, %r30, 0x4C
        copy12  %r3, %r4
        lbz     %r0, 0x2C(%r30)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x2C(%r30)
        addi    %r3, %r30, 8
        copy12  %r3, %r29
        mr      %r3, %r31
        li      %r4, 1
        li      %r5, 2
        bl      Item_80268E5C
        lmw     %r29, 0x6C(%r1)
        lwz     %r0, 0x7C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x78
        blr
        .balign 8
half:   .double 0.5
three:  .double 3.0
zero:   .float  0.0
tenth:  .float  0.1
        .org    0x802C016C - BASE
