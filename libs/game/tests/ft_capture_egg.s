# Umvari's egg at its guest addresses, written from the steps: hiding the
# victim, the swell step, laying the egg, the egg's struggle and break-out,
# its physics and collision with their landing callbacks, and the hit
# callback.
        .globl  ftCo_800BBC88
        .globl  ftCo_800BBCC0
        .globl  ftCo_800BBED4
        .globl  ftCo_UmvariEgg_Anim
        .globl  ftCo_UmvariEgg_Phys
        .globl  ftCo_UmvariEgg_Coll
        .globl  ftCo_800BC388
        .globl  ftCo_800BC3AC
        .globl  ftCo_800BC3D0
        .text
        .set    BASE, 0x800BBC88
        .set    zero, 0x1018
        .set    one, 0x1028
        .include "sub24d_guest.inc"
        .include "ft_status_macros.inc"
        .include "ft_capture_macros.inc"

start:
ftCo_800BBC88:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0x221E(%r4)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x221E(%r4)
        li      %r4, 2
        bl      ftColl_8007B62C
        leave   8

        pad_to  0x800BBCC0
ftCo_800BBCC0:
        enter   56
        stmw    %r29, 44(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        lfs     %f1, 0x2354(%r31)
        lfs     %f0, zero(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     1f
        mr      %r3, %r30
        bl      Fighter_UpdateModelScale
        li      %r0, 0
        stw     %r0, 0x21BC(%r31)
        b       9f
1:      lfs     %f0, one(%r2)
        fsubs   %f1, %f1, %f0
        stfs    %f1, 0x2354(%r31)
        scale_ramp 0x2350, 0x2354, 0x20
        copy12  %r1, 0x14, %r1, 0x20
        scale_by 0x20, 0x2358
        scale_by 0x24, 0x235C
        scale_by 0x28, 0x2360
        set_scale %r29, 0x20, 0x3B88
        scale_by 0x14, 0x2364
        scale_by 0x18, 0x2368
        scale_by 0x1C, 0x236C
        lwz     %r29, 0x20A0(%r31)
        set_scale %r29, 0x14, 0x3B88
9:      lmw     %r29, 44(%r1)
        leave   56

        pad_to  0x800BBED4
ftCo_800BBED4:
        enter   120
        stmw    %r27, 100(%r1)
        mr      %r30, %r3
        mr      %r29, %r4
        lwz     %r31, 0x2C(%r3)
        lwz     %r28, 0x28(%r3)
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 0
        bne     1f
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
1:      mr      %r3, %r30
        li      %r4, 277
        li      %r5, 0x40
        lfs     %f1, zero(%r2)
        lfs     %f2, one(%r2)
        fmr     %f3, %f1
        mr      %r6, %r29
        bl      Fighter_ChangeMotionState
        lis     %r3, 0x800C
        addi    %r3, %r3, -0x3BC8
        stw     %r3, 0x21DC(%r31)
        mr      %r3, %r31
        li      %r4, 511
        bl      ftCommon_8007E2F4
        set_bits 0x221E, 0x80
        lfs     %f0, 0x1CC(%r31)
        stfs    %f0, 0x5C(%r1)
        stfs    %f0, 0x58(%r1)
        stfs    %f0, 0x54(%r1)
        mr      %r3, %r29
        bl      ftUv_SpecialN_8012CDD4
        mr      %r4, %r3
        mr      %r3, %r31
        bl      ftCommon_SetAccessory
        lwz     %r27, 0x20A0(%r31)
        set_scale %r27, 0x54, 0x3B88
        copy12  %r31, 0x2364, %r1, 0x54
        mr      %r3, %r31
        li      %r4, 1
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r31)
        slwi    %r0, %r3, 4
        lwzx    %r4, %r4, %r0
        lwz     %r3, 0x20A0(%r31)
        cmplwi  %r3, 0
        beq     2f
        lwz     %r3, 0x10(%r3)
2:      bl      lb_8000C2F8
        mr      %r3, %r30
        li      %r4, 2
        bl      ftColl_8007B0C0
        mr      %r3, %r31
        li      %r4, 1
        bl      ftParts_GetBoneIndex
        stw     %r3, 0x2C(%r1)
        li      %r0, 1
        stw     %r0, 0x30(%r1)
        li      %r0, 0
        stw     %r0, 0x34(%r1)
        copy12  %r1, 0x38, %r31, 0x1D0
        copy12  %r1, 0x44, %r31, 0x1DC
        lwz     %r0, 0x1E8(%r31)
        stw     %r0, 0x50(%r1)
        mr      %r3, %r31
        addi    %r4, %r31, 0x11A0
        addi    %r5, %r1, 0x2C
        bl      ftColl_HurtboxInit
        mr      %r3, %r29
        addi    %r4, %r31, 0x80
        bl      ftUv_SpecialN_SetupItemVel
        mr      %r3, %r29
        bl      ftUv_SpecialN_GetFacingDir
        stfs    %f1, 0x2C(%r31)
        mr      %r3, %r29
        bl      ftUv_SpecialN_GetDatAttr18
        stfs    %f1, 0x182C(%r31)
        lfs     %f0, zero(%r2)
        stfs    %f0, 0x2348(%r31)
        stw     %r29, 0x2340(%r31)
        lis     %r3, 0x800C
        addi    %r3, %r3, -0x3C30
        stw     %r3, 0x21F0(%r31)
        mr      %r3, %r31
        li      %r4, 1
        bl      ftCommon_8007EFC0
        mr      %r3, %r29
        bl      ftUv_SpecialN_GetDatAttr20
        stfs    %f1, 0x2350(%r31)
        lfs     %f0, 0x2350(%r31)
        stfs    %f0, 0x2354(%r31)
        mr      %r3, %r29
        bl      ftUv_SpecialN_GetDatAttr1C
        stfs    %f1, 0x234C(%r31)
        mr      %r3, %r29
        bl      ftUv_SpecialN_GetDatAttr24
        mr      %r3, %r31
        li      %r4, 0
        bl      ftCommon_InitGrab
        assert_nonzero %r28, 0x3B88, 823, 8
        addi    %r3, %r31, 0x2358
        assert_nonzero %r3, 0x3B88, 824, 0x10
        copy12  %r31, 0x2358, %r28, 0x2C
        lis     %r3, 0x800C
        addi    %r3, %r3, -0x4340
        stw     %r3, 0x21BC(%r31)
        lmw     %r27, 100(%r1)
        leave   120

        pad_to  0x800BC1B0
ftCo_UmvariEgg_Anim:
        open    40
        bl      ftUv_SpecialN_GetExtAttr28
        lfs     %f0, 0x1A4C(%r31)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x1A4C(%r31)
        bl      ftUv_SpecialN_GetExtAttr2C
        mr      %r3, %r31
        bl      ftCommon_GrabMash
        stw     %r3, 0x2344(%r31)
        lfs     %f1, 0x1A4C(%r31)
        lfs     %f0, zero(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        beq     5f
        lfs     %f1, 0x2348(%r31)
        fcmpu   %cr0, %f1, %f0
        beq     2f
        lfs     %f0, one(%r2)
        fsubs   %f1, %f1, %f0
        stfs    %f1, 0x2348(%r31)
        lfs     %f0, zero(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     2f
        lwz     %r0, 0x2344(%r31)
        cmpwi   %r0, 0
        bne     2f
        mr      %r3, %r30
        lfs     %f1, one(%r2)
        bl      ftAnim_SetAnimRate
        lfs     %f0, zero(%r2)
        stfs    %f0, 0x2348(%r31)
2:      lfs     %f1, 0x2348(%r31)
        lfs     %f0, zero(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     9f
        lwz     %r0, 0x2344(%r31)
        cmpwi   %r0, 0
        beq     9f
        bl      ftUv_SpecialN_8012CD40
        stfs    %f1, 0x2348(%r31)
        bl      ftUv_SpecialN_GetExtAttr34
        mr      %r3, %r30
        bl      ftAnim_SetAnimRate
        b       9f
5:      mr      %r3, %r31
        lis     %r4, 4
        ori     %r4, %r4, 0x4618
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
        lwz     %r3, 0x5E8(%r31)
        lwz     %r7, 0(%r3)
        mr      %r3, %r30
        addi    %r4, %r31, 0x60C
        li      %r5, 4
        li      %r6, 1231
        addi    %r8, %r31, 0x1CC
        crclr   6
        bl      efAsync_Spawn
        addi    %r3, %r31, 0x80
        bl      ftUv_SpecialN_8012CD88
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        mr      %r3, %r30
        bl      Fighter_UpdateModelScale
        bl      ftUv_SpecialN_GetExtAttr38
        mr      %r4, %r3
        mr      %r3, %r30
        bl      ftColl_8007B760
        mr      %r3, %r30
        bl      ftCo_Fall_Enter_UmvariEgg
9:      close   40

        pad_to  0x800BC308
ftCo_UmvariEgg_Phys:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xE0(%r4)
        cmpwi   %r0, 0
        beq     1f
        bl      ft_80084DB0
        b       2f
1:      bl      ft_80084F3C
2:      leave   8

        pad_to  0x800BC340
ftCo_UmvariEgg_Coll:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xE0(%r4)
        cmpwi   %r0, 0
        beq     1f
        lis     %r4, 0x800C
        addi    %r4, %r4, -0x3C78
        bl      ft_80082C74
        b       2f
1:      lis     %r4, 0x800C
        addi    %r4, %r4, -0x3C54
        bl      ft_8008403C
2:      leave   8

        pad_to  0x800BC388
ftCo_800BC388:
        enter   8
        lwz     %r3, 0x2C(%r3)
        bl      ftCommon_8007D7FC
        leave   8

        pad_to  0x800BC3AC
ftCo_800BC3AC:
        enter   8
        lwz     %r3, 0x2C(%r3)
        bl      ftCommon_8007D5D4
        leave   8

        pad_to  0x800BC3D0
ftCo_800BC3D0:
        enter   24
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        bl      ftUv_SpecialN_8012CDB4
        lfs     %f0, 0x1838(%r31)
        lfs     %f2, 0x1A4C(%r31)
        fnmsubs %f0, %f0, %f1, %f2
        stfs    %f0, 0x1A4C(%r31)
        lwz     %r0, 0x18CC(%r31)
        cmpwi   %r0, 3
        bne     1f
        lwz     %r3, 0x18D0(%r31)
        bl      ftCo_800C0C88
        cmpwi   %r3, 0
        beq     1f
        lfs     %f0, zero(%r2)
        stfs    %f0, 0x1A4C(%r31)
1:      li      %r0, 4
        stw     %r0, 0x1828(%r31)
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr
        pad_to  0x800BC438
