# The swallowing enemy's capture of a fighter at its guest addresses, written
# from its steps: the capture entry with its escape timer, the spit request,
# the escape report, the follow, the release with its hit and the damage
# inside.
        .globl  ftCo_800C78B0
        .globl  ftCo_800C7A30
        .globl  ftCo_CaptureWembel_Anim
        .globl  fn_800C7AE0
        .globl  ftCo_800C7B0C
        .globl  ftCo_800C7C60
        .text
        .set    BASE, 0x800C78B0
        .set    cd, -0x514C
        .set    bias, 0x1000
        .set    zero, 0x1018
        .set    one, 0x1028
        .set    c360, 0x1030
        .set    c180, 0x1034
        .include "sub24d_guest.inc"
        .include "ft_status_macros.inc"
        .include "ft_capture_macros.inc"

start:
ftCo_800C78B0:
        enter   64
        stw     %r31, 60(%r1)
        stw     %r30, 56(%r1)
        stw     %r29, 52(%r1)
        stw     %r28, 48(%r1)
        mr      %r30, %r3
        mr      %r29, %r4
        lwz     %r31, 0x2C(%r3)
        clean_up
        mr      %r3, %r30
        li      %r4, 334
        change_from_start 0x1080, 0
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        lis     %r3, 0x800C
        addi    %r3, %r3, 0x7AE0
        stw     %r3, 0x21B0(%r31)
        lis     %r3, 0x800C
        addi    %r3, %r3, 0x7890
        stw     %r3, 0x21E4(%r31)
        lis     %r3, 0x800C
        addi    %r3, %r3, 0x7A30
        stw     %r3, 0x21DC(%r31)
        set_bits 0x221D, 0x04
        stw     %r29, 0x2340(%r31)
        li      %r0, 0
        stw     %r0, 0x2344(%r31)
        mr      %r3, %r30
        bl      ftCommon_8007E2FC
        lbz     %r3, 0xC(%r31)
        bl      Player_80033BB8
        mr      %r28, %r3
        lbz     %r3, 0xC(%r31)
        bl      Player_GetHandicap
        addi    %r0, %r28, 1
        xoris   %r0, %r0, 0x8000
        stw     %r0, 44(%r1)
        lis     %r4, 0x4330
        stw     %r4, 40(%r1)
        lfd     %f0, 40(%r1)
        lfd     %f1, bias(%r2)
        fsubs   %f2, %f0, %f1
        xoris   %r0, %r3, 0x8000
        stw     %r0, 44(%r1)
        stw     %r4, 40(%r1)
        lfd     %f0, 40(%r1)
        fsubs   %f3, %f0, %f1
        lwz     %r3, cd(%r13)
        lfs     %f0, 0x750(%r3)
        fsubs   %f0, %f0, %f2
        lfs     %f4, 0x74C(%r3)
        fmuls   %f2, %f4, %f0
        lfs     %f0, 0x748(%r3)
        fsubs   %f0, %f0, %f3
        lfs     %f4, 0x744(%r3)
        lfs     %f5, 0x740(%r3)
        fmadds  %f0, %f4, %f0, %f5
        fadds   %f0, %f0, %f2
        lfs     %f4, 0x1830(%r31)
        lfs     %f5, 0x754(%r3)
        fmadds  %f1, %f4, %f5, %f0
        mr      %r3, %r31
        li      %r4, 0
        bl      ftCommon_InitGrab
        li      %r0, 2
        stw     %r0, 0x1988(%r31)
        set_bits 0x221E, 0x80
        mr      %r3, %r31
        li      %r4, 511
        bl      ftCommon_8007E2F4
        lwz     %r0, 68(%r1)
        lwz     %r31, 60(%r1)
        lwz     %r30, 56(%r1)
        lwz     %r29, 52(%r1)
        lwz     %r28, 48(%r1)
        mtlr    %r0
        addi    %r1, %r1, 64
        blr

        pad_to  0x800C7A30
ftCo_800C7A30:
        enter   8
        lwz     %r3, 0x2C(%r3)
        lwz     %r3, 0x2340(%r3)
        bl      it_802DBA68
        leave   8

        pad_to  0x800C7A58
ftCo_CaptureWembel_Anim:
        enter   24
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, cd(%r13)
        lfs     %f1, 0x1A4C(%r31)
        lfs     %f0, 0x758(%r3)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x1A4C(%r31)
        lfs     %f1, 0x75C(%r3)
        mr      %r3, %r31
        bl      ftCommon_GrabMash
        lwz     %r0, 0x2344(%r31)
        cmpwi   %r0, 0
        bne     9f
        lfs     %f1, 0x1A4C(%r31)
        lfs     %f0, zero(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     9f
        lwz     %r3, 0x2340(%r31)
        bl      it_802DB9F4
        li      %r0, 1
        stw     %r0, 0x2344(%r31)
9:      lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr

        pad_to  0x800C7AE0
fn_800C7AE0:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r3, 0x2340(%r4)
        addi    %r4, %r4, 0xB0
        bl      it_8026B294
        leave   8

        pad_to  0x800C7B0C
ftCo_800C7B0C:
        enter   384
        stfd    %f31, 376(%r1)
        stmw    %r28, 360(%r1)
        fmr     %f31, %f1
        mr      %r30, %r3
        mr      %r29, %r4
        mr      %r28, %r6
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0(%r5)
        stw     %r0, 0x70C(%r31)
        lwz     %r0, 4(%r5)
        stw     %r0, 0x710(%r31)
        lwz     %r0, 8(%r5)
        stw     %r0, 0x714(%r31)
        addi    %r3, %r31, 0x6F0
        bl      mpColl_80043670
        lwz     %r0, 0(%r29)
        stw     %r0, 0x6F4(%r31)
        lwz     %r0, 4(%r29)
        stw     %r0, 0x6F8(%r31)
        lwz     %r0, 8(%r29)
        stw     %r0, 0x6FC(%r31)
        addi    %r3, %r31, 0x6F0
        bl      mpColl_800471F8
        lwz     %r0, 0x6F4(%r31)
        stw     %r0, 0xB0(%r31)
        lwz     %r0, 0x6F8(%r31)
        stw     %r0, 0xB4(%r31)
        lwz     %r0, 0x6FC(%r31)
        stw     %r0, 0xB8(%r31)
        addi    %r3, %r1, 0x20
        mr      %r4, %r28
        bl      lbColl_80008D30
        mr      %r3, %r30
        bl      ftColl_800788D4
        lfs     %f0, zero(%r2)
        fcmpo   %cr0, %f31, %f0
        bge     1f
        lfs     %f0, c360(%r2)
        fadds   %f31, %f31, %f0
1:      lfs     %f0, 0x2C(%r31)
        lfs     %f1, zero(%r2)
        fcmpo   %cr0, %f0, %f1
        blt     2f
        lfs     %f0, c180(%r2)
        fsubs   %f31, %f0, %f31
2:      mr      %r3, %r31
        addi    %r4, %r1, 0x20
        lwz     %r5, 0x28(%r1)
        bl      ftColl_80079EA8
        stfs    %f1, 0x1850(%r31)
        fctiwz  %f0, %f31
        stfd    %f0, 0x10(%r1)
        lwz     %r0, 0x14(%r1)
        stw     %r0, 0x1848(%r31)
        lfs     %f0, 0x2C(%r31)
        stfs    %f0, 0x1844(%r31)
        li      %r0, 0
        stw     %r0, 0x184C(%r31)
        lwz     %r0, 0xB0(%r31)
        stw     %r0, 0x1854(%r31)
        lwz     %r0, 0xB4(%r31)
        stw     %r0, 0x1858(%r31)
        lwz     %r0, 0xB8(%r31)
        stw     %r0, 0x185C(%r31)
        lwz     %r0, 0x50(%r1)
        stw     %r0, 0x1860(%r31)
        mr      %r3, %r31
        lfs     %f1, 0x2C(%r1)
        bl      Fighter_UnkTakeDamage_8006CC30
        mr      %r3, %r31
        bl      ftCo_Damage_CalcKnockback
        mr      %r3, %r30
        lfs     %f1, zero(%r2)
        bl      ftCo_8008E908
        lwz     %r0, 388(%r1)
        lfd     %f31, 376(%r1)
        lmw     %r28, 360(%r1)
        mtlr    %r0
        addi    %r1, %r1, 384
        blr

        pad_to  0x800C7C60
ftCo_800C7C60:
        enter   24
        lwz     %r3, 0x2C(%r3)
        xoris   %r0, %r4, 0x8000
        stw     %r0, 20(%r1)
        lis     %r0, 0x4330
        stw     %r0, 16(%r1)
        lfd     %f0, 16(%r1)
        lfd     %f1, bias(%r2)
        fsubs   %f1, %f0, %f1
        bl      Fighter_TakeDamage_8006CC7C
        leave   24
