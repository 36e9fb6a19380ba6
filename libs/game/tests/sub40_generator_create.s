# Generator creation from a bank descriptor as guest code at its guest
# address, written from its blocks, for the lockstep test of its port. The
# set-up blocks sit where the guest's jump table names them; callees are
# linked by address.

        .set    S_E9A8, -0x1038
        .set    S_E9AC, -0x1034
        .set    D_E9B0, -0x1030
        .set    D_E9B8, -0x1028
        .set    S_E9C0, -0x1020
        .set    S_E9C4, -0x101C
        .set    S_E9C8, -0x1018
        .set    S_E9CC, -0x1014
        .set    S_EA08, -0xFD8
        .set    S_EA0C, -0xFD4
        .set    setup_hook, -0x3DB4     # 0x804D78EC
        .set    create_hook, -0x3DA0    # 0x804D7900

# The descriptor, fetched afresh through the bank's table.
        .macro  desc reg
        lwz     \reg, 0(%r29)
        lwzx    \reg, \reg, %r30
        .endm
# Descriptor single at \from to the generator at \to.
        .macro  copy_single from, to
        desc    %r3
        lfs     %f0, \from(%r3)
        stfs    %f0, \to(%r28)
        .endm
# The inline square root of f4 through the stack slot \slot.
        .macro  sqrt_to_slot slot
        frsqrte %f1, %f4
        lfd     %f3, D_E9B0(%r2)
        lfd     %f2, D_E9B8(%r2)
        .rept   3
        fmul    %f0, %f1, %f1
        fmul    %f1, %f3, %f1
        fnmsub  %f0, %f4, %f0, %f2
        fmul    %f1, %f1, %f0
        .endr
        fmul    %f0, %f4, %f1
        frsp    %f0, %f0
        stfs    %f0, \slot(%r1)
        lfs     %f4, \slot(%r1)
        .endm
# The two shape values, or the default range when both are S_E9A8; leaves
# the descriptor in r3.
        .macro  two_values label
        lfs     %f1, S_E9A8(%r2)
        desc    %r3
        lfs     %f2, 0x30(%r3)
        fcmpu   %cr0, %f2, %f1
        bne     \label\()f
        lfs     %f0, 0x34(%r3)
        fcmpu   %cr0, %f0, %f1
        bne     \label\()f
        stfs    %f1, 0x60(%r28)
        lfs     %f0, S_EA0C(%r2)
        stfs    %f0, 0x64(%r28)
        b       \label\()1f
\label:
        lfs     %f0, 0x30(%r3)
        stfs    %f0, 0x60(%r28)
        lfs     %f0, 0x34(%r3)
        stfs    %f0, 0x64(%r28)
\label\()1:
        .endm
# Places the next instruction at the function's start.
        .macro  at offset
        .org    \offset - 0x8039F05C
        .endm

        .section .t_create, "ax"
        .globl  tul_8039F05C
tul_8039F05C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stmw    %r26, 40(%r1)
        mr      %r26, %r3
        mr      %r27, %r4
        cmpwi   %r4, 65
        blt     1f
        li      %r3, 0
        b       .Lepilogue
1:      cmpwi   %r26, 8
        blt     2f
        li      %r3, 0
        b       .Lepilogue
2:      slwi    %r31, %r27, 2
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x0D58
        add     %r3, %r3, %r31
        lwz     %r0, 0(%r3)
        cmpw    %r5, %r0
        blt     3f
        li      %r3, 0
        b       .Lepilogue
3:      lis     %r29, 0x804D
        addi    %r29, %r29, 0x0E5C
        add     %r29, %r29, %r31
        lwz     %r3, 0(%r29)
        slwi    %r30, %r5, 2
        lwzx    %r0, %r3, %r30
        cmplwi  %r0, 0
        bne     4f
        li      %r3, 0
        b       .Lepilogue
4:      at      0x8039F0E0
        bl      tul_8039D9C8
        mr.     %r28, %r3
        beq     .Lresult
        desc    %r3
        lhz     %r0, 0(%r3)
        sth     %r0, 0x16(%r28)
        stb     %r27, 0x18(%r28)
        stb     %r26, 0x19(%r28)
        desc    %r3
        lwz     %r0, 8(%r3)
        stw     %r0, 4(%r28)
        desc    %r3
        lhz     %r0, 2(%r3)
        stb     %r0, 0x1A(%r28)
        desc    %r3
        lhz     %r0, 6(%r3)
        sth     %r0, 0x1E(%r28)
        desc    %r3
        lhz     %r0, 4(%r3)
        sth     %r0, 0x14(%r28)
        lfs     %f2, S_E9A8(%r2)
        stfs    %f2, 0x2C(%r28)
        stfs    %f2, 0x28(%r28)
        stfs    %f2, 0x24(%r28)
        copy_single 0x14, 0x30
        copy_single 0x18, 0x34
        copy_single 0x1C, 0x38
        copy_single 0x0C, 0x3C
        copy_single 0x10, 0x40
        copy_single 0x2C, 0x44
        desc    %r3
        addi    %r0, %r3, 0x3C
        stw     %r0, 0x20(%r28)
        copy_single 0x20, 0x48
        copy_single 0x24, 0x4C
        copy_single 0x28, 0x08
        lwz     %r0, 4(%r28)
        rlwinm. %r0, %r0, 0, 23, 23
        beq     .Lflag_clear
        lfs     %f1, 8(%r28)
        fcmpu   %cr0, %f1, %f2
        bge     .Lnot_below
        lfs     %f3, S_E9AC(%r2)
        lfs     %f0, S_E9C0(%r2)
        fadds   %f1, %f3, %f1
        fcmpu   %cr0, %f1, %f0
        ble     5f
        b       6f
5:      fmr     %f3, %f2
6:      stfs    %f3, 0xC(%r28)
        b       .Ltexgroup
.Lnot_below:
        lfs     %f0, S_EA08(%r2)
        stfs    %f0, 0xC(%r28)
        b       .Ltexgroup
.Lflag_clear:
        lfs     %f0, 8(%r28)
        fcmpu   %cr0, %f0, %f2
        bge     7f
        stfs    %f2, 0xC(%r28)
        b       .Ltexgroup
7:      at      0x8039F250
        bl      TUL_Randf
        stfs    %f1, 0xC(%r28)
.Ltexgroup:
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x0B50
        lwzx    %r3, %r3, %r31
        lbz     %r0, 0x1A(%r28)
        slwi    %r0, %r0, 2
        lwzx    %r3, %r3, %r0
        cmplwi  %r3, 0
        beq     8f
        lhz     %r0, 0x16(%r3)
        cmplwi  %r0, 0
        beq     8f
        lwz     %r0, 4(%r28)
        ori     %r0, %r0, 0x10
        stw     %r0, 4(%r28)
8:      li      %r4, 0
        stw     %r4, 0x10(%r28)
        stw     %r4, 0x50(%r28)
        lhz     %r0, 0x16(%r28)
        clrlwi  %r0, %r0, 28
        cmplwi  %r0, 8
        bgt     .Lhooked
        lis     %r3, 0x8041
        addi    %r3, %r3, -0x3D28
        slwi    %r0, %r0, 2
        lwzx    %r0, %r3, %r0
        mtctr   %r0
        bctr

        at      0x8039F2C8              # two values with a default range
        two_values 9
        b       .Ltail

        at      0x8039F314              # a vector
        copy_single 0x30, 0x60
        copy_single 0x34, 0x64
        copy_single 0x38, 0x68
        b       .Ltail

        at      0x8039F348              # range and height
        two_values 10
        lfs     %f0, 0x38(%r3)
        stfs    %f0, 0x68(%r28)
        b       .Ltail

        at      0x8039F3A4              # box
        desc    %r3
        lfs     %f0, 0x30(%r3)
        stfs    %f0, 0x60(%r28)
        stfs    %f0, 0x6C(%r28)
        desc    %r3
        lfs     %f0, 0x34(%r3)
        stfs    %f0, 0x64(%r28)
        stfs    %f0, 0x7C(%r28)
        desc    %r3
        lfs     %f0, 0x38(%r3)
        stfs    %f0, 0x68(%r28)
        stfs    %f0, 0x8C(%r28)
        lfs     %f1, S_E9A8(%r2)
        stfs    %f1, 0x88(%r28)
        stfs    %f1, 0x84(%r28)
        stfs    %f1, 0x80(%r28)
        stfs    %f1, 0x78(%r28)
        stfs    %f1, 0x74(%r28)
        stfs    %f1, 0x70(%r28)
        sth     %r4, 0x90(%r28)
        .irp    field, 0x30, 0x34, 0x38
        desc    %r3
        lfs     %f0, \field(%r3)
        fcmpu   %cr0, %f0, %f1
        bge     12f
        lhz     %r0, 0x90(%r28)
        ori     %r0, %r0, 1 << ((\field - 0x30) / 4)
        sth     %r0, 0x90(%r28)
12:
        .endr
        b       .Ltail

        at      0x8039F46C              # sphere
        lfs     %f5, 0x30(%r28)
        lfs     %f6, 0x34(%r28)
        lfs     %f7, 0x38(%r28)
        fmuls   %f2, %f5, %f5
        fmuls   %f1, %f6, %f6
        fmuls   %f3, %f7, %f7
        fadds   %f1, %f2, %f1
        fadds   %f4, %f3, %f1
        lfs     %f0, S_E9A8(%r2)
        fcmpu   %cr0, %f4, %f0
        ble     13f
        sqrt_to_slot 36
13:     stfs    %f4, 0x60(%r28)
        lfs     %f5, 0x30(%r28)
        lfs     %f7, 0x38(%r28)
        fmuls   %f2, %f5, %f5
        fmuls   %f1, %f7, %f7
        fadds   %f4, %f2, %f1
        lfs     %f0, S_E9A8(%r2)
        fcmpu   %cr0, %f4, %f0
        ble     14f
        sqrt_to_slot 32
14:     lfs     %f0, S_E9C4(%r2)
        fmr     %f2, %f4
        fcmpu   %cr0, %f2, %f0
        bge     16f
        lfs     %f1, 0x34(%r28)
        lfs     %f0, S_E9A8(%r2)
        fcmpu   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     15f
        lfs     %f0, S_E9C8(%r2)
        stfs    %f0, 0x64(%r28)
        b       .Lazimuth
15:     lfs     %f0, S_E9CC(%r2)
        stfs    %f0, 0x64(%r28)
        b       .Lazimuth
16:     lfs     %f1, 0x34(%r28)
        at      0x8039F594
        bl      atan2f
        stfs    %f1, 0x64(%r28)
.Lazimuth:
        lfs     %f1, 0x30(%r28)
        lfs     %f0, S_E9C4(%r2)
        stfs    %f1, 28(%r1)
        lwz     %r0, 28(%r1)
        clrlwi  %r0, %r0, 1
        stw     %r0, 28(%r1)
        lfs     %f1, 28(%r1)
        fcmpu   %cr0, %f1, %f0
        bge     18f
        lfs     %f1, 0x38(%r28)
        lfs     %f0, S_E9A8(%r2)
        fcmpu   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     17f
        lfs     %f0, S_E9C8(%r2)
        stfs    %f0, 0x6C(%r28)
        b       .Lcap
17:     lfs     %f0, S_E9CC(%r2)
        stfs    %f0, 0x6C(%r28)
        b       .Lcap
18:     lfs     %f1, 0x38(%r28)
        lfs     %f2, 0x30(%r28)
        at      0x8039F5F4
        bl      atan2f
        stfs    %f1, 0x6C(%r28)
.Lcap:
        copy_single 0x30, 0x68
        lfs     %f1, 0x68(%r28)
        lfs     %f0, S_E9A8(%r2)
        fcmpu   %cr0, %f1, %f0
        bge     19f
        fneg    %f0, %f1
        stfs    %f0, 0x68(%r28)
        lfs     %f0, 0x60(%r28)
        fneg    %f0, %f0
        stfs    %f0, 0x60(%r28)
19:     copy_single 0x34, 0x70
        b       .Ltail

        at      0x8039F644
.Lhooked:
        lwz     %r12, setup_hook(%r13)
        cmplwi  %r12, 0
        beq     .Ltail
        mtlr    %r12
        mr      %r3, %r28
        blrl
        at      0x8039F65C
.Ltail:
        lwz     %r0, 4(%r28)
        rlwinm. %r0, %r0, 0, 14, 14
        beq     20f
        lhz     %r0, 0x16(%r28)
        ori     %r0, %r0, 0x800
        sth     %r0, 0x16(%r28)
        mr      %r3, %r28
        li      %r4, 0
        bl      psAddGeneratorAppSRT_begin
        lwz     %r3, 0x54(%r28)
        cmplwi  %r3, 0
        beq     20f
        li      %r0, 1
        stb     %r0, 0xA2(%r3)
        lwz     %r3, 0x54(%r28)
        stw     %r28, 4(%r3)
20:     lwz     %r12, create_hook(%r13)
        cmplwi  %r12, 0
        beq     .Lresult
        mtlr    %r12
        mr      %r3, %r28
        at      0x8039F6B0
        blrl
.Lresult:
        mr      %r3, %r28
.Lepilogue:
        lmw     %r26, 40(%r1)
        lwz     %r0, 68(%r1)
        addi    %r1, %r1, 64
        mtlr    %r0
        blr
