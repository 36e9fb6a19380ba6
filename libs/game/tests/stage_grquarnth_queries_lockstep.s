# The quarnth stage's fog tint, hit callbacks and level queries at their
# guest addresses, written from their steps. Callees are host stand-ins;
# the fog table lies at its guest address and the 5.0 of the camera height
# at 0x80700100, where the tests put them.
        .text
        .set    BASE, 0x801DA0C4
base:
        .macro  to addr
        .if     (. - base) > (\addr - BASE)
        .error  "code runs past \addr"
        .endif
        .rept   (\addr - BASE - (. - base)) / 4
        blr
        .endr
        .endm
        # byte k of the local at r1+12 from the single in \reg
        .macro  to_byte reg, k
        fctiwz  %f0, \reg
        stfd    %f0, 24(%r1)
        lwz     %r0, 28(%r1)
        stb     %r0, 12+\k(%r1)
        .endm

        .globl  grQuarnth_801DA0C4
grQuarnth_801DA0C4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stfd    %f31, 48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        fmr     %f31, %f1
        lis     %r31, 0x803E
        addi    %r31, %r31, 0x1CF8
        li      %r30, 0
        mr      %r3, %r31
1:      cmpwi   %r30, 2
        bgt     2f
        lfs     %f0, 0(%r3)
        fcmpo   %cr0, %f31, %f0
        ble     2f
        addi    %r30, %r30, 1
        addi    %r3, %r3, 16
        b       1b
2:      cmpwi   %r30, 0
        mr      %r4, %r31
        beq     12f
        cmpwi   %r30, 3
        addi    %r4, %r31, 32
        beq     12f
        slwi    %r0, %r30, 4
        add     %r30, %r31, %r0
        addi    %r31, %r30, -16
        lfs     %f1, 0(%r30)
        lfs     %f0, 0(%r31)
        fsubs   %f2, %f1, %f0
        fsubs   %f1, %f31, %f0
        fdivs   %f31, %f1, %f2
        addi    %r3, %r1, 12
        bl      Ground_801C2090
        cmpwi   %r3, 0
        beq     9f
        .irp    k, 0, 1, 2
        lfs     %f1, 4+4*\k(%r30)
        lfs     %f0, 4+4*\k(%r31)
        fsubs   %f1, %f1, %f0
        fmadds  %f1, %f31, %f1, %f0
        to_byte %f1, \k
        .endr
        addi    %r3, %r1, 12
        bl      Ground_801C205C
        b       9f
12:     .irp    k, 0, 1, 2
        lfs     %f1, 4+4*\k(%r4)
        to_byte %f1, \k
        .endr
        li      %r0, 255
        stb     %r0, 15(%r1)
9:      lwz     %r0, 60(%r1)
        lfd     %f31, 48(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr

        to      0x801DA9D8
        .globl  fn_801DA9D8
fn_801DA9D8:
        lfs     %f0, 0xD8(%r4)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0xD8(%r4)
        lfs     %f0, 0(%r5)
        stfs    %f0, 0xD4(%r4)
        blr
        .globl  fn_801DA9F0
fn_801DA9F0:
        lfs     %f0, 0xD4(%r4)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0xD4(%r4)
        lfs     %f0, 0(%r5)
        stfs    %f0, 0xD0(%r4)
        blr

        to      0x801DCBFC
        .globl  grQuarnth_801DCBFC
grQuarnth_801DCBFC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stw     %r31, 68(%r1)
        stw     %r30, 64(%r1)
        mr      %r31, %r4
        mr      %r30, %r5
        addi    %r3, %r1, 24
        addi    %r4, %r1, 20
        bl      Ground_801C4368
        mr      %r3, %r31
        addi    %r4, %r1, 40
        bl      ftLib_GetPos
        mr      %r3, %r31
        addi    %r4, %r1, 28
        bl      ftLib_GetPrevPos
        lfs     %f1, 32(%r1)
        lfs     %f0, 20(%r1)
        fadds   %f0, %f1, %f0
        stfs    %f0, 32(%r1)
        lfs     %f1, 44(%r1)
        lfs     %f0, 24(%r1)
        fcmpo   %cr0, %f1, %f0
        li      %r3, 0
        bge     9f
        lwz     %r3, -0x4D10(%r13)
        lwz     %r0, 44(%r3)
        stw     %r0, 0(%r30)
        lfs     %f1, 32(%r1)
        lfs     %f0, 24(%r1)
        fcmpo   %cr0, %f1, %f0
        li      %r3, 1
        ble     9f
        addi    %r3, %r1, 40
        bl      Ground_801C43A4
        lis     %r3, 400002@ha
        addi    %r3, %r3, 400002@l
        bl      Ground_801C53EC
        li      %r3, 102
        bl      Ground_801C53EC
        li      %r3, 1
9:      lwz     %r0, 76(%r1)
        lwz     %r31, 68(%r1)
        lwz     %r30, 64(%r1)
        mtlr    %r0
        addi    %r1, %r1, 72
        blr

        to      0x801DCCC8
        .globl  grQuarnth_801DCCC8
grQuarnth_801DCCC8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -16(%r1)
        addi    %r3, %r1, 12
        addi    %r4, %r1, 8
        bl      Ground_801C4368
        lis     %r3, 0x8070
        lfs     %f1, 0x100(%r3)
        lfs     %f0, 12(%r1)
        fadds   %f1, %f1, %f0
        lwz     %r0, 20(%r1)
        addi    %r1, %r1, 16
        mtlr    %r0
        blr
