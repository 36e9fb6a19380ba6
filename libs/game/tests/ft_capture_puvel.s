# Puvel's inhaled fighter at its guest addresses, written from the steps:
# the squared distance, the capture entry, the pull and shrink, the entry
# into the hold, the vertical flicks and the hold's IASA with its sideways
# flick, struggle and escape.
        .globl  ftCo_800BD19C
        .globl  ftCo_800BD1DC
        .globl  ftCo_800BD39C
        .globl  ftCo_800BD620
        .globl  ftCo_800BD6EC
        .globl  ftCo_CaptureWaitPuvel_IASA
        .text
        .set    BASE, 0x800BD19C
        .set    cd, -0x514C
        .set    bias, 0x1000
        .set    bias_u, 0x1020
        .set    zero, 0x1018
        .set    one, 0x1028
        .set    minus_one, 0x102C
        .include "sub24d_guest.inc"
        .include "ft_status_macros.inc"
        .include "ft_capture_macros.inc"

        # f2 = |f1| as the guest takes it: negated when below zero
        .macro  magnitude
        lfs     %f0, zero(%r2)
        fcmpo   %cr0, %f1, %f0
        fmr     %f2, %f1
        bge     105f
        fneg    %f2, %f1
105:
        .endm

        # f3 = -1.0 if f1 < 0 else +1.0
        .macro  sign_of_f1
        lfs     %f3, one(%r2)
        lfs     %f0, zero(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     106f
        lfs     %f3, minus_one(%r2)
106:
        .endm

start:
ftCo_800BD19C:
        lwz     %r5, 0x2C(%r3)
        lfs     %f1, 0xB8(%r5)
        lfs     %f0, 8(%r4)
        fsubs   %f3, %f1, %f0
        lfs     %f1, 0xB0(%r5)
        lfs     %f0, 0(%r4)
        fsubs   %f4, %f1, %f0
        lfs     %f1, 0xB4(%r5)
        lfs     %f0, 4(%r4)
        fsubs   %f5, %f1, %f0
        fmuls   %f0, %f4, %f4
        fmuls   %f2, %f5, %f5
        fadds   %f0, %f0, %f2
        fmuls   %f1, %f3, %f3
        fadds   %f1, %f1, %f0
        blr

ftCo_800BD1DC:
        enter   88
        stw     %r31, 84(%r1)
        stw     %r30, 80(%r1)
        stw     %r29, 76(%r1)
        mr      %r30, %r3
        mr      %r29, %r4
        lwz     %r31, 0x2C(%r3)
        clean_up
        stw     %r29, 0x1A5C(%r31)
        stw     %r29, 0x1A58(%r31)
        clear_bits 0x221B, 0xFB
        clear_bits 0x221B, 0xFE
        lwz     %r3, 0x2C(%r29)
        lfs     %f0, 0x2C(%r3)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r31)
        mr      %r3, %r30
        li      %r4, 288
        state_change
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        lwz     %r3, 0x1A58(%r31)
        bl      ftPv_SpecialN_800F5B4C
        stfs    %f1, 0x2348(%r31)
        lwz     %r3, 0x1A58(%r31)
        bl      ftPv_SpecialN_800F5B3C
        stfs    %f1, 0x234C(%r31)
        lwz     %r3, 0x1A58(%r31)
        addi    %r4, %r1, 8
        bl      ftPv_SpecialN_800F5B5C
        lfs     %f1, 0xB0(%r31)
        lfs     %f0, 8(%r1)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x2340(%r31)
        lfs     %f1, 0xB4(%r31)
        lfs     %f0, 0xC(%r1)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x2344(%r31)
        lwz     %r3, 0x1A58(%r31)
        addi    %r4, %r1, 0x14
        bl      ftPv_SpecialN_800F5B20
        lfs     %f0, 0x14(%r1)
        stfs    %f0, 0x2350(%r31)
        lfs     %f0, 0x18(%r1)
        stfs    %f0, 0x2354(%r31)
        lwz     %r29, 0x28(%r30)
        assert_nonzero %r29, 0x3BB0, 823, 8
        addi    %r3, %r31, 0x236C
        assert_nonzero %r3, 0x3BB0, 824, 0x10
        copy12  %r31, 0x236C, %r29, 0x2C
        set_bits 0x2226, 0x20
        lwz     %r3, 0x1A58(%r31)
        bl      ftPv_SpecialN_800F5AF0
        mr      %r3, %r31
        li      %r4, 0
        bl      ftCommon_InitGrab
        mr      %r3, %r31
        li      %r4, 511
        bl      ftCommon_8007E2F4
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        mr      %r3, %r31
        li      %r4, 1
        li      %r5, 0
        bl      ftCommon_8007EBAC
        mr      %r3, %r30
        bl      ftCommon_8007E2FC
        lis     %r3, 0x800C
        addi    %r3, %r3, -0x2C64
        stw     %r3, 0x21B0(%r31)
        lwz     %r0, 92(%r1)
        lwz     %r31, 84(%r1)
        lwz     %r30, 80(%r1)
        lwz     %r29, 76(%r1)
        mtlr    %r0
        addi    %r1, %r1, 88
        blr

        pad_to  0x800BD39C
ftCo_800BD39C:
        enter   88
        stw     %r31, 84(%r1)
        stw     %r30, 80(%r1)
        stw     %r29, 76(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lfs     %f0, 0x2340(%r31)
        stfs    %f0, 0x34(%r1)
        lfs     %f0, 0x2344(%r31)
        stfs    %f0, 0x38(%r1)
        lfs     %f0, zero(%r2)
        stfs    %f0, 0x3C(%r1)
        lwz     %r29, 0x28(%r30)
        lfs     %f0, 0x3C(%r1)
        fmuls   %f2, %f0, %f0
        lfs     %f0, 0x34(%r1)
        fmuls   %f3, %f0, %f0
        lfs     %f0, 0x38(%r1)
        fmuls   %f4, %f0, %f0
        fadds   %f3, %f3, %f4
        fadds   %f1, %f2, %f3
        bl      sqrtf__Ff
        lfs     %f0, 0x2348(%r31)
        fcmpo   %cr0, %f1, %f0
        bge     3f
        fdivs   %f2, %f1, %f0
        lfs     %f3, 0x234C(%r31)
        lfs     %f4, one(%r2)
        fsubs   %f4, %f4, %f3
        fmuls   %f2, %f2, %f3
        fadds   %f2, %f4, %f2
        stfs    %f2, 0x18(%r1)
        stfs    %f2, 0x14(%r1)
        stfs    %f2, 0x10(%r1)
        scale_by 0x10, 0x236C
        scale_by 0x14, 0x2370
        scale_by 0x18, 0x2374
        set_scale %r29, 0x10, 0x3BB0
3:      lfs     %f1, 0x34(%r1)
        magnitude
        lfs     %f0, 0x2350(%r31)
        fcmpo   %cr0, %f2, %f0
        ble     4f
        sign_of_f1
        lfs     %f0, 0x2350(%r31)
        fmuls   %f0, %f0, %f3
        stfs    %f0, 0x34(%r1)
4:      lfs     %f1, 0x38(%r1)
        magnitude
        lfs     %f0, 0x2354(%r31)
        fcmpo   %cr0, %f0, %f2
        bge     5f
        sign_of_f1
        lfs     %f0, 0x2354(%r31)
        fmuls   %f0, %f0, %f3
        stfs    %f0, 0x38(%r1)
5:      lfs     %f0, 0x2340(%r31)
        lfs     %f1, 0x34(%r1)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x2340(%r31)
        lfs     %f0, 0x2344(%r31)
        lfs     %f1, 0x38(%r1)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x2344(%r31)
        lwz     %r3, 0x1A58(%r31)
        addi    %r4, %r1, 0x34
        bl      ftPv_SpecialN_800F5B5C
        lfs     %f0, 0x34(%r1)
        lfs     %f1, 0x2340(%r31)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0xB0(%r31)
        lfs     %f0, 0x38(%r1)
        lfs     %f1, 0x2344(%r31)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0xB4(%r31)
        lfs     %f0, 0x3C(%r1)
        stfs    %f0, 0xB8(%r31)
        lwz     %r0, 92(%r1)
        lwz     %r31, 84(%r1)
        lwz     %r30, 80(%r1)
        lwz     %r29, 76(%r1)
        mtlr    %r0
        addi    %r1, %r1, 88
        blr

        pad_to  0x800BD620
ftCo_800BD620:
        open    40
        clear_bits 0x2226, 0xDF
        lwz     %r3, 0x1A58(%r31)
        lwz     %r3, 0x2C(%r3)
        mr      %r4, %r31
        bl      ftCo_800DB368
        mr      %r3, %r30
        li      %r4, 289
        change_from_start 0x90, 0
        mr      %r3, %r30
        bl      Fighter_UpdateModelScale
        lis     %r3, 0x800E
        addi    %r3, %r3, -0x4B9C
        stw     %r3, 0x21B0(%r31)
        set_bits 0x221E, 0x80
        mr      %r3, %r30
        li      %r4, 2
        bl      ftColl_8007B62C
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        mr      %r3, %r31
        li      %r4, 511
        bl      ftCommon_8007E2F4
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        mr      %r3, %r30
        bl      ftCommon_8007E2FC
        close   40

        pad_to  0x800BD6EC
ftCo_800BD6EC:
        enter   32
        stw     %r31, 28(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, cd(%r13)
        lfs     %f1, 0x624(%r31)
        lfs     %f0, 0x70(%r4)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     2f
        lbz     %r0, 0x671(%r31)
        lwz     %r3, 0x74(%r4)
        cmpw    %r0, %r3
        bge     2f
        li      %r0, 254
        stb     %r0, 0x671(%r31)
        lwz     %r3, 0x1A58(%r31)
        li      %r4, 1
        bl      ftPv_SpecialN_800F598C
        b       9f
2:      lfs     %f0, 0x464(%r4)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     9f
        lbz     %r0, 0x671(%r31)
        stw     %r0, 20(%r1)
        lis     %r0, 0x4330
        stw     %r0, 16(%r1)
        lfd     %f0, 16(%r1)
        lfd     %f1, bias_u(%r2)
        fsubs   %f0, %f0, %f1
        lfs     %f1, 0x468(%r4)
        fcmpo   %cr0, %f1, %f0
        ble     9f
        lwz     %r3, 0x1A58(%r31)
        bl      ftPv_SpecialN_800F597C
        cmpwi   %r3, 0
        beq     9f
        li      %r0, 254
        stb     %r0, 0x671(%r31)
        lwz     %r3, 0x1A58(%r31)
        li      %r4, -1
        bl      ftPv_SpecialN_800F598C
        lwz     %r3, 0x1A58(%r31)
        bl      ftPv_SpecialN_800F5954
9:      lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

        pad_to  0x800BD7BC
ftCo_CaptureWaitPuvel_IASA:
        enter   64
        stw     %r31, 60(%r1)
        stw     %r30, 56(%r1)
        stw     %r29, 52(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x28(%r30)
        lwz     %r3, 0x1A58(%r31)
        lwz     %r4, 0x2C(%r30)
        bl      ftPv_SpecialN_800F5A38
        cmpwi   %r3, 0
        beq     3f
        mr      %r3, %r30
        bl      ftCo_800BD6EC
        lfs     %f1, 0x620(%r31)
        magnitude
        lwz     %r4, cd(%r13)
        lfs     %f0, 0x3C(%r4)
        fcmpo   %cr0, %f2, %f0
        cror    2, 1, 2
        bne     3f
        lwz     %r0, 0x40(%r4)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 44(%r1)
        lis     %r3, 0x4330
        stw     %r3, 40(%r1)
        lfd     %f0, 40(%r1)
        lfd     %f3, bias(%r2)
        fsubs   %f0, %f0, %f3
        lfs     %f3, 0x44(%r4)
        fadds   %f0, %f0, %f3
        lbz     %r0, 0x670(%r31)
        stw     %r0, 36(%r1)
        stw     %r3, 32(%r1)
        lfd     %f3, 32(%r1)
        lfd     %f4, bias_u(%r2)
        fsubs   %f3, %f3, %f4
        fcmpo   %cr0, %f0, %f3
        ble     3f
        li      %r0, 254
        stb     %r0, 0x670(%r31)
        lfs     %f1, 0x620(%r31)
        sign_of_f1
        fmr     %f1, %f3
        lwz     %r3, 0x1A58(%r31)
        bl      ftPv_SpecialN_800F5A04
3:      lwz     %r3, 0x1A58(%r31)
        bl      ftPv_SpecialN_800F5B00
        lfs     %f0, 0x1A4C(%r31)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x1A4C(%r31)
        lwz     %r3, 0x1A58(%r31)
        bl      ftPv_SpecialN_800F5B10
        mr      %r3, %r31
        bl      ftCommon_GrabMash
        stw     %r3, 0x2358(%r31)
        lfs     %f1, 0x1A4C(%r31)
        lfs     %f0, zero(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     9f
        lwz     %r3, 0x1A58(%r31)
        bl      ftPv_SpecialN_800F5A60
        stfs    %f1, 0x2C(%r31)
        assert_nonzero %r29, 0x3BC8, 760, 8
        addi    %r3, %r31, 0x236C
        assert_nonzero %r3, 0x3BC8, 761, 0x10
        copy12  %r29, 0x2C, %r31, 0x236C
        mark_dirty %r29
        mr      %r3, %r30
        bl      ftCo_CaptureCut_Enter
        lwz     %r3, 0x1A58(%r31)
        li      %r4, 0
        bl      ftCo_800DA698
9:      lwz     %r0, 68(%r1)
        lwz     %r31, 60(%r1)
        lwz     %r30, 56(%r1)
        lwz     %r29, 52(%r1)
        mtlr    %r0
        addi    %r1, %r1, 64
        blr
        pad_to  0x800BD9D8
