# Umvari's up and down specials at the guest addresses of their functions,
# written from their steps: the egg's launch velocity from the stick, the
# per-frame spawn and throw of the egg, the two landing stars, and the drop
# held at its fall speed. The callees are the test's stand-ins.
        .text
        .globl  ftUv_SpecialS_8012DF8C, fn_8012E110, fn_8012E644, ftUv_SpecialAirLw_Phys
        .set    BASE, 0x8012DF8C
        .set    K_ZERO, -0x7000         # f32 0.0
        .set    K_ONE, -0x6FFC          # f32 1.0
        .set    K_MONE, -0x6FF8         # f32 -1.0
        .set    K_BIAS, -0x6FF0         # f64 2^52 + 2^31
        .set    K_PID, -0x6FE8          # f64 pi

        # f\reg = the s32 at 0x2344(r31) as a single, through 0x\slot(r1).
        .macro  hold_count reg, slot
        lwz     %r0, 0x2344(%r31)
        xoris   %r0, %r0, 0x8000
        stw     %r0, \slot+4(%r1)
        lis     %r0, 0x4330
        stw     %r0, \slot(%r1)
        lfd     %f\reg, \slot(%r1)
        lfd     %f13, K_BIAS(%r2)
        fsubs   %f\reg, %f\reg, %f13
        .endm

        # The launch velocity into the Vec3 at r4.
ftUv_SpecialS_8012DF8C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stfd    %f31, 56(%r1)
        stfd    %f30, 48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        mr      %r29, %r4
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        lfs     %f1, 0x620(%r31)
        lfs     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        fneg    %f2, %f1
        b       2f
1:      fmr     %f2, %f1
2:      lfs     %f3, 0xEC(%r30)
        fdivs   %f2, %f2, %f3
        lfs     %f3, K_ONE(%r2)
        fcmpo   %cr0, %f2, %f3
        ble     3f
        fmr     %f2, %f3
3:      lfs     %f3, 0xF0(%r30)
        fmuls   %f2, %f2, %f3
        lfs     %f3, 0xF4(%r30)
        fcmpo   %cr0, %f2, %f3
        bge     4f
        lfs     %f2, K_ZERO(%r2)
4:      fcmpo   %cr0, %f1, %f0
        bge     5f
        lfs     %f3, K_MONE(%r2)
        b       6f
5:      lfs     %f3, K_ONE(%r2)
6:      fmuls   %f2, %f2, %f3
        lfs     %f0, 0x2C(%r31)
        lfs     %f3, K_ONE(%r2)
        fcmpu   %cr0, %f0, %f3
        bne     7f
        lfs     %f0, 0xF8(%r30)
        fsubs   %f31, %f0, %f2
        b       8f
7:      lfd     %f0, K_PID(%r2)
        lfs     %f3, 0xF8(%r30)
        fsub    %f0, %f0, %f3
        fsub    %f0, %f0, %f2
        frsp    %f31, %f0
8:      hold_count 0, 0x18
        lfs     %f3, 0x100(%r30)
        lfs     %f4, 0xFC(%r30)
        fmadds  %f30, %f0, %f3, %f4
        fmr     %f1, %f31
        bl      cosf
        fmuls   %f0, %f30, %f1
        stfs    %f0, 0(%r29)
        hold_count 0, 0x18
        lfs     %f3, 0x100(%r30)
        lfs     %f4, 0xFC(%r30)
        fmadds  %f30, %f0, %f3, %f4
        fmr     %f1, %f31
        bl      sinf
        fmuls   %f0, %f30, %f1
        stfs    %f0, 4(%r29)
        lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 8(%r29)
        lwz     %r0, 68(%r1)
        lfd     %f31, 56(%r1)
        lfd     %f30, 48(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r29, 36(%r1)
        addi    %r1, %r1, 64
        mtlr    %r0
        blr

        # Spawn the egg on the script's bit, throw it on its word.
        .org    0x8012E110 - BASE
fn_8012E110:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -88(%r1)
        stw     %r31, 84(%r1)
        stw     %r30, 80(%r1)
        stw     %r29, 76(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        lbz     %r0, 0x2210(%r31)
        andi.   %r0, %r0, 0x80
        beq     1f
        lbz     %r0, 0x2210(%r31)
        andi.   %r0, %r0, 0x7F
        stb     %r0, 0x2210(%r31)
        lwz     %r3, 0x5E8(%r31)
        lwz     %r3, 0x1F0(%r3)
        li      %r4, 0
        addi    %r5, %r1, 0x30
        bl      lb_8000B1CC
        mr      %r3, %r29
        addi    %r4, %r1, 0x30
        li      %r5, 31
        lfs     %f1, 0x2C(%r31)
        bl      it_802B2A10
        stw     %r3, 0x2238(%r31)
        stw     %r3, 0x1984(%r31)
        lwz     %r4, 0x2C(%r29)
        lwz     %r0, 0x2238(%r4)
        cmplwi  %r0, 0
        beq     1f
        lis     %r3, 0x8013
        addi    %r3, %r3, -0x4574
        stw     %r3, 0x21DC(%r4)
        stw     %r3, 0x21E4(%r4)
1:      lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        beq     9f
        lwz     %r0, 0x2238(%r31)
        cmplwi  %r0, 0
        beq     9f
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
        li      %r0, 1
        stw     %r0, 0x2340(%r31)
        lfs     %f0, 0x104(%r30)
        lfs     %f1, 0x2C(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x24(%r1)
        lfs     %f0, 0x108(%r30)
        stfs    %f0, 0x28(%r1)
        lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 0x2C(%r1)
        mr      %r3, %r29
        addi    %r4, %r1, 0x18
        bl      ftUv_SpecialS_8012DF8C
        hold_count 2, 0x40
        lfs     %f0, 0x110(%r30)
        lfs     %f1, 0x10C(%r30)
        fmadds  %f1, %f2, %f0, %f1
        lwz     %r3, 0x2238(%r31)
        addi    %r4, %r1, 0x18
        addi    %r5, %r1, 0x24
        bl      it_802B28C8
        li      %r0, 0
        stw     %r0, 0x2238(%r31)
        stw     %r0, 0x21DC(%r31)
        stw     %r0, 0x21E4(%r31)
9:      lwz     %r0, 92(%r1)
        lwz     %r31, 84(%r1)
        lwz     %r30, 80(%r1)
        lwz     %r29, 76(%r1)
        addi    %r1, %r1, 88
        mtlr    %r0
        blr

        # The two stars beside bone 1, then the callback cleared.
        .org    0x8012E644 - BASE
fn_8012E644:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stw     %r31, 60(%r1)
        stw     %r30, 56(%r1)
        stw     %r29, 52(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        lwz     %r3, 0x5E8(%r31)
        lwz     %r3, 0x10(%r3)
        li      %r4, 0
        addi    %r5, %r1, 0x20
        bl      lb_8000B1CC
        lfs     %f0, K_MONE(%r2)
        lfs     %f1, 0x118(%r30)
        lfs     %f2, 0x20(%r1)
        fmadds  %f0, %f0, %f1, %f2
        stfs    %f0, 0x14(%r1)
        lfs     %f0, 0x24(%r1)
        lfs     %f1, 0x11C(%r30)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x18(%r1)
        lfs     %f0, 0x28(%r1)
        stfs    %f0, 0x1C(%r1)
        mr      %r3, %r29
        addi    %r4, %r1, 0x14
        lfs     %f1, K_MONE(%r2)
        bl      it_802B2FC8
        lfs     %f0, 0x20(%r1)
        lfs     %f1, 0x118(%r30)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x14(%r1)
        mr      %r3, %r29
        addi    %r4, %r1, 0x14
        lfs     %f1, K_ONE(%r2)
        bl      it_802B2FC8
        li      %r0, 0
        stw     %r0, 0x21BC(%r31)
        lwz     %r0, 68(%r1)
        lwz     %r31, 60(%r1)
        lwz     %r30, 56(%r1)
        lwz     %r29, 52(%r1)
        addi    %r1, %r1, 64
        mtlr    %r0
        blr

        # The drop: never faster than the fall speed, exactly it once ended.
        .org    0x8012E8CC - BASE
ftUv_SpecialAirLw_Phys:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        bl      ft_80085134
        lfs     %f0, 0x84(%r31)
        lfs     %f1, 0x114(%r30)
        fcmpo   %cr0, %f0, %f1
        blt     1f
        lwz     %r0, 0x2204(%r31)
        cmpwi   %r0, 0
        beq     2f
1:      stfs    %f1, 0x84(%r31)
2:      lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr
