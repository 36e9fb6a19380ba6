# The swallowed fighter's stars at their guest addresses, written from the
# steps: the copy mark, the star's contact normal, the spat and copy star
# entries, the star's slowdown and struggle, its bounce, the release into
# the regrowing fall, the regrowth and the model-scale callback.
        .globl  ftCo_800BDA50
        .globl  ftCo_800BDA74
        .globl  ftCo_800BDB58
        .globl  ftCo_ThrownPuvelStar_Phys
        .globl  ftCo_ThrownPuvelStar_Coll
        .globl  ftCo_800BE000
        .globl  ftCo_800BE494
        .globl  ftCo_ThrownPuvel_Phys
        .globl  ftCo_800BE6AC
        .globl  ftCo_800BE7C0
        .text
        .set    BASE, 0x800BDA50
        .set    zero, 0x1018
        .set    one, 0x1028
        .set    minus_one, 0x102C
        .set    half, 0x1038
        .set    three, 0x1040
        .include "sub24d_guest.inc"
        .include "ft_status_macros.inc"
        .include "ft_capture_macros.inc"

        # f2 = -1.0 if \reg < 0 else +1.0
        .macro  sign_of reg
        lfs     %f5, zero(%r2)
        lfs     %f2, one(%r2)
        fcmpo   %cr0, \reg, %f5
        bge     107f
        lfs     %f2, minus_one(%r2)
107:
        .endm

        # a star entry: \velocity and \lifetime the swallower's functions,
        # the state \id, the star's scale vector at r1 + \vec
        .macro  star_entry size, velocity, id, lifetime, copy, vec
        enter   \size
        stmw    %r28, \size - 16(%r1)
        mr      %r30, %r3
        mr      %r29, %r4
        lwz     %r31, 0x2C(%r3)
        lwz     %r28, 0x28(%r3)
        lwz     %r3, 0x2C(%r29)
        lfs     %f0, 0x2C(%r3)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r31)
        stw     %r29, 0x2340(%r31)
        lfs     %f0, zero(%r2)
        stfs    %f0, 0x2348(%r31)
        mr      %r3, %r29
        addi    %r4, %r31, 0x80
        lfs     %f1, 0x2C(%r31)
        bl      \velocity
        stfs    %f1, 0x2344(%r31)
        mr      %r3, %r30
        bl      Fighter_UpdateModelScale
        assert_nonzero %r28, 0x3BE0, 823, 8
        addi    %r3, %r31, 0x235C
        assert_nonzero %r3, 0x3BE0, 824, 0x10
        copy12  %r31, 0x235C, %r28, 0x2C
        mr      %r3, %r30
        li      %r4, \id
        li      %r5, 0x100
        lfs     %f1, zero(%r2)
        lfs     %f2, one(%r2)
        fmr     %f3, %f1
        mr      %r6, %r29
        bl      Fighter_ChangeMotionState
        lis     %r3, 0x800C
        addi    %r3, %r3, -0x1840
        stw     %r3, 0x21F0(%r31)
        stw     %r3, 0x21DC(%r31)
        mr      %r3, %r31
        li      %r4, 511
        bl      ftCommon_8007E2F4
        set_bits 0x221E, 0x80
        mr      %r3, %r30
        li      %r4, 2
        bl      ftColl_8007B62C
        mr      %r3, %r31
        li      %r4, 1
        bl      ftCommon_8007EFC0
        mr      %r3, %r29
        bl      \lifetime
        mr      %r3, %r31
        li      %r4, 0
        bl      ftCommon_InitGrab
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        lbz     %r0, 0x2358(%r31)
        .if     \copy
        ori     %r0, %r0, 0x80
        .else
        andi.   %r0, %r0, 0x7F
        .endif
        stb     %r0, 0x2358(%r31)
        clear_bits 0x2358, 0xBF
        mr      %r3, %r29
        bl      ftPv_SpecialN_800F5898
        mr      %r4, %r3
        mr      %r3, %r31
        bl      ftCommon_SetAccessory
        lfs     %f0, 0x1EC(%r31)
        stfs    %f0, \vec + 8(%r1)
        stfs    %f0, \vec + 4(%r1)
        stfs    %f0, \vec(%r1)
        lwz     %r28, 0x20A0(%r31)
        set_scale %r28, \vec, 0x3BE0
        mr      %r3, %r31
        li      %r4, 3
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r31)
        slwi    %r0, %r3, 4
        lwzx    %r4, %r4, %r0
        lwz     %r3, 0x20A0(%r31)
        bl      lb_8000C2F8
        .if     \copy
        mr      %r3, %r30
        bl      ftColl_8007AFF8
        .else
        lfs     %f1, 0x1F0(%r31)
        bl      __cvt_fp2unsigned
        mr      %r4, %r3
        addi    %r3, %r31, 0x914
        mr      %r5, %r30
        bl      ftColl_8007ABD0
        .endif
        mr      %r3, %r29
        addi    %r4, %r31, 0x2368
        lfs     %f1, \vec(%r1)
        bl      ftPv_SpecialN_800F5820
        lmw     %r28, \size - 16(%r1)
        leave   \size
        .endm

        .macro  star_phys
        open    40
        lfs     %f1, 0x80(%r31)
        lfs     %f2, 0x84(%r31)
        fmuls   %f1, %f1, %f1
        fmuls   %f2, %f2, %f2
        fadds   %f1, %f1, %f2
        lfs     %f0, zero(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     1f
        frsqrte %f2, %f1
        lfd     %f4, half(%r2)
        lfd     %f5, three(%r2)
        .rept   3
        fmul    %f3, %f2, %f2
        fnmsub  %f3, %f1, %f3, %f5
        fmul    %f2, %f4, %f2
        fmul    %f2, %f2, %f3
        .endr
        fmul    %f1, %f1, %f2
        frsp    %f1, %f1
1:      lfs     %f3, 0x2344(%r31)
        fcmpo   %cr0, %f1, %f3
        ble     2f
        fsubs   %f4, %f1, %f3
        lfs     %f0, 0x80(%r31)
        fmuls   %f0, %f0, %f4
        fdivs   %f0, %f0, %f1
        stfs    %f0, 0x80(%r31)
        lfs     %f3, 0x2344(%r31)
        fsubs   %f4, %f1, %f3
        lfs     %f0, 0x84(%r31)
        fmuls   %f0, %f0, %f4
        fdivs   %f0, %f0, %f1
        stfs    %f0, 0x84(%r31)
        sign_of %f0
        stfs    %f2, 0x2C(%r31)
        b       3f
2:      lfs     %f0, zero(%r2)
        stfs    %f0, 0x80(%r31)
3:      bl      ftPv_SpecialN_800F5AC0
        lfs     %f0, 0x1A4C(%r31)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x1A4C(%r31)
        bl      ftPv_SpecialN_800F5AD8
        mr      %r3, %r31
        bl      ftCommon_GrabMash
        stw     %r3, 0x2354(%r31)
        lfs     %f1, 0x1A4C(%r31)
        lfs     %f0, zero(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     9f
        mr      %r3, %r30
        bl      ftCo_800BE494
9:      close   40
        .endm

        .macro  star_coll
        open    56
        addi    %r4, %r1, 0x10
        bl      ftCo_800BDA74
        lfs     %f1, zero(%r2)
        lfs     %f0, 0x10(%r1)
        fcmpu   %cr0, %f0, %f1
        bne     1f
        lfs     %f0, 0x14(%r1)
        fcmpu   %cr0, %f0, %f1
        bne     1f
        lfs     %f0, 0x18(%r1)
        fcmpu   %cr0, %f0, %f1
        beq     9f
1:      copy12  %r1, 0x1C, %r31, 0x80
        addi    %r3, %r31, 0x80
        addi    %r4, %r1, 0x10
        bl      lbVector_Mirror
        lfs     %f0, 0x20(%r1)
        lfs     %f1, 0x84(%r31)
        fmuls   %f0, %f0, %f1
        lfs     %f1, 0x1C(%r1)
        lfs     %f2, 0x80(%r31)
        fmadds  %f0, %f1, %f2, %f0
        lfs     %f1, zero(%r2)
        fcmpo   %cr0, %f0, %f1
        bge     9f
        mr      %r3, %r30
        bl      ftCo_800BE494
        lfs     %f0, 0x10(%r1)
        sign_of %f0
        stfs    %f2, 0x2348(%r31)
9:      close   56
        .endm

start:
ftCo_800BDA50:
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x2238(%r4)
        cmpwi   %r0, 4
        beqlr
        lbz     %r0, 0x2358(%r4)
        ori     %r0, %r0, 0x40
        stb     %r0, 0x2358(%r4)
        blr

        pad_to  0x800BDA74
ftCo_800BDA74:
        enter   32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r30, %r4
        lwz     %r31, 0x2C(%r3)
        addi    %r4, %r31, 0x2368
        bl      ft_800824A0
        cmpwi   %r3, 0
        beq     1f
        copy12  %r30, 0, %r31, 0x844
        b       9f
1:      lwz     %r0, 0x824(%r31)
        andi.   %r3, %r0, 0xFC0
        beq     2f
        copy12  %r30, 0, %r31, 0x86C
        b       9f
2:      andi.   %r3, %r0, 0x3F
        beq     3f
        copy12  %r30, 0, %r31, 0x858
        b       9f
3:      andi.   %r3, %r0, 0x6000
        beq     4f
        copy12  %r30, 0, %r31, 0x880
        b       9f
4:      lfs     %f0, zero(%r2)
        stfs    %f0, 8(%r30)
        stfs    %f0, 4(%r30)
        stfs    %f0, 0(%r30)
9:      lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

        pad_to  0x800BDB58
ftCo_800BDB58:
        star_entry 112, ftPv_SpecialN_800F58AC, 290, ftPv_SpecialN_800F5A88, 0, 0x50
        pad_to  0x800BDDCC
ftCo_ThrownPuvelStar_Phys:
        star_phys
        pad_to  0x800BDF10
ftCo_ThrownPuvelStar_Coll:
        star_coll
        pad_to  0x800BE000
ftCo_800BE000:
        star_entry 88, ftPv_SpecialN_800F58D8, 291, ftPv_SpecialN_800F5AB0, 1, 0x34
        pad_to  0x800BE260
        star_phys
        pad_to  0x800BE3A4
        star_coll
        pad_to  0x800BE494
ftCo_800BE494:
        open    48
        li      %r4, 292
        change_from_start 0x40, 0
        lis     %r3, 0x800C
        addi    %r3, %r3, -0x1840
        stw     %r3, 0x21F0(%r31)
        stw     %r3, 0x21DC(%r31)
        mr      %r3, %r31
        li      %r4, 511
        bl      ftCommon_8007E2F4
        clear_bits 0x221E, 0x7F
        mr      %r3, %r30
        li      %r4, 0
        bl      ftColl_8007B62C
        lbz     %r0, 0x2358(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     3f
        lwz     %r0, 4(%r31)
        cmpwi   %r0, 4
        bne     5f
        lbz     %r0, 0x2358(%r31)
        rlwinm. %r0, %r0, 0, 25, 25
        beq     5f
        lbz     %r0, 0x2234(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        bne     5f
        mr      %r3, %r30
        lwz     %r4, 0x2238(%r31)
        bl      ftPv_SpecialN_800F190C
        mr      %r3, %r30
        lwz     %r4, 0x2238(%r31)
        bl      ftPv_SpecialN_800EEEC4
        li      %r0, 4
        stw     %r0, 0x2238(%r31)
        b       5f
3:      addi    %r3, %r1, 0x10
        bl      ftPv_SpecialN_800F5874
        lfs     %f0, 0x14(%r1)
        stfs    %f0, 0x84(%r31)
        lfs     %f1, 0x2348(%r31)
        lfs     %f0, zero(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     4f
        lfs     %f0, 0x10(%r1)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x80(%r31)
        b       5f
4:      lfs     %f0, 0x80(%r31)
        sign_of %f0
        lfs     %f0, 0x10(%r1)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 0x80(%r31)
5:      bl      ftPv_SpecialN_800F5A98
        stfs    %f1, 0x2350(%r31)
        lfs     %f1, 0x2350(%r31)
        mr      %r3, %r31
        li      %r4, 0
        bl      ftCommon_InitGrab
        bl      ftPv_SpecialN_800F5A70
        stfs    %f1, 0x234C(%r31)
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        lis     %r3, 0x800C
        addi    %r3, %r3, -0x1954
        stw     %r3, 0x21BC(%r31)
        close   48

        pad_to  0x800BE620
ftCo_ThrownPuvel_Phys:
        open    56
        bl      ftPv_SpecialN_800F5AC0
        lfs     %f0, 0x1A4C(%r31)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x1A4C(%r31)
        lbz     %r0, 0x2358(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        bne     1f
        lfs     %f1, 0x1A4C(%r31)
        lfs     %f0, zero(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     9f
1:      mr      %r3, %r30
        bl      Fighter_UpdateModelScale
        mr      %r3, %r30
        bl      ftCo_Fall_Enter
9:      close   56

        pad_to  0x800BE6AC
ftCo_800BE6AC:
        enter   40
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x28(%r3)
        scale_ramp 0x2350, 0x1A4C, 0x14
        scale_by 0x14, 0x235C
        scale_by 0x18, 0x2360
        scale_by 0x1C, 0x2364
        set_scale %r30, 0x14, 0x3BE0
        close   40

        pad_to  0x800BE7C0
ftCo_800BE7C0:
        enter   8
        bl      Fighter_UpdateModelScale
        leave   8
