# Brisko's side and neutral specials at their guest addresses, written from
# their steps: the side special's entries, its throw on the release signal
# (the fused offset by the facing, the launch from the angle's sine and
# cosine) and its landing; the neutral special's item above part 24 at the
# end of the start, the hold and release frames, the release input, the air
# physics and the air end. Callees are host stand-ins; the constants lie in
# the small data where the tests put them.
        .globl  ftBk_SpecialS_ItemZuFireSpawn, ftBk_SpecialS_Enter, ftBk_SpecialAirS_Enter
        .globl  ftBk_SpecialAirS_Coll, ftBk_SpecialNStart_Anim, ftBk_SpecialNRelease_Anim
        .globl  ftBk_SpecialAirNStart_Anim, ftBk_SpecialAirNRelease_Anim, ftBk_SpecialAirNEnd_Anim
        .globl  ftBk_SpecialNRelease_IASA, ftBk_SpecialAirNRelease_IASA, ftBk_SpecialAirNStart_Phys
        .globl  ftBk_SpecialAirNRelease_Phys, ftBk_SpecialAirNEnd_Phys
        .text
        .set    BASE, 0x80116B70
        .set    ZERO, -0x5000
        .set    ONE, -0x4FFC
        .set    THREE, -0x4FF8

        .macro  prologue size
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        .endm
        .macro  epilogue size
        lwz     %r0, \size+4(%r1)
        addi    %r1, %r1, \size
        mtlr    %r0
        blr
        .endm
        # r3 = GObj: Fighter_ChangeMotionState (r3, \state, 0, f1, 1.0, 0.0, 0)
        # with f1 already set
        .macro  change state
        li      %r4, \state
        li      %r5, 0
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        .endm

        .macro  side_enter state
        prologue 24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x2210(%r4)
        stw     %r0, 0x2200(%r4)
        lfs     %f1, ZERO(%r2)
        change  \state
        mr      %r3, %r31
        bl      ftAnim_8006EBA4
        lwz     %r4, 0x2C(%r31)
        lis     %r3, 0x8011
        addi    %r0, %r3, 0x6B70
        stw     %r0, 0x21BC(%r4)
        lwz     %r31, 20(%r1)
        epilogue 24
        .endm

        # r30 = GObj, r31 = fighter
        .macro  flash_start_anim hold
        prologue 72
        stw     %r31, 68(%r1)
        stw     %r30, 64(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r30
        lfs     %f1, ZERO(%r2)
        change  \hold
        lwz     %r0, 0x2240(%r31)
        cmplwi  %r0, 0
        bne     1f
        lwz     %r3, 0x5E8(%r31)
        lwz     %r3, 0x180(%r3)
        li      %r4, 0
        addi    %r5, %r1, 0x2C
        bl      lb_8000B1CC
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x34(%r1)
        lfs     %f0, THREE(%r2)
        lfs     %f1, 0x38(%r31)
        lfs     %f2, 0x30(%r1)
        fmadds  %f0, %f0, %f1, %f2
        stfs    %f0, 0x30(%r1)
        mr      %r3, %r30
        addi    %r4, %r1, 0x2C
        li      %r5, 68
        lfs     %f1, 0x2C(%r31)
        bl      it_802AA8C0
        stw     %r3, 0x2240(%r31)
        cmplwi  %r3, 0
        beq     1f
        lis     %r3, 0x8011
        addi    %r0, %r3, 0x48F8
        stw     %r0, 0x21E4(%r31)
        stw     %r0, 0x21DC(%r31)
1:      lwz     %r0, 0x168(%r31)
        stb     %r0, 0x1968(%r31)
9:      lwz     %r31, 68(%r1)
        lwz     %r30, 64(%r1)
        epilogue 72
        .endm

        .macro  flash_release_anim release, end
        prologue 24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x2340(%r31)
        cmpwi   %r3, 0
        beq     1f
        subi    %r0, %r3, 1
        stw     %r0, 0x2340(%r31)
1:      lwz     %r0, 0x2240(%r31)
        cmplwi  %r0, 0
        bne     2f
        lwz     %r3, 0x2344(%r31)
        cmpwi   %r3, 0
        beq     2f
        subi    %r0, %r3, 1
        stw     %r0, 0x2344(%r31)
2:      lwz     %r3, 0x2240(%r31)
        cmplwi  %r3, 0
        beq     4f
        bl      it_802AA7E4
        cmplw   %r3, %r30
        beq     3f
        li      %r0, 0
        stw     %r0, 0x2240(%r31)
        b       9f
3:      lwz     %r3, 0x2240(%r31)
        bl      it_802AA7F0
        cmpwi   %r3, 1
        bne     9f
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, \release
        beq     9f
        mr      %r3, %r30
        lfs     %f1, 0x894(%r31)
        change  \release
        b       9f
4:      lwz     %r0, 0x2340(%r31)
        cmpwi   %r0, 0
        bgt     5f
        lwz     %r0, 0x2344(%r31)
        cmpwi   %r0, 0
        ble     6f
5:      lwz     %r0, 0x10(%r31)
        cmpwi   %r0, \release
        beq     9f
        mr      %r3, %r30
        lfs     %f1, 0x894(%r31)
        change  \release
        b       9f
6:      mr      %r3, %r30
        lfs     %f1, ZERO(%r2)
        change  \end
9:      lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        epilogue 24
        .endm

        .macro  release_iasa
        lwz     %r4, 0x2C(%r3)
        lwz     %r3, 0x234C(%r4)
        subi    %r0, %r3, 1
        stw     %r0, 0x234C(%r4)
        cmpwi   %r0, 0
        bgtlr
        li      %r0, 0
        stw     %r0, 0x234C(%r4)
        lwz     %r0, 0x65C(%r4)
        andi.   %r0, %r0, 0x200
        bnelr
        lwz     %r0, 0x2240(%r4)
        cmplwi  %r0, 0
        beq     1f
        li      %r0, 0
        stw     %r0, 0x2240(%r4)
1:      li      %r0, 0
        stw     %r0, 0x21E4(%r4)
        stw     %r0, 0x21DC(%r4)
        blr

        .endm

        .macro  air_phys
        prologue 32
        stw     %r31, 28(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x2348(%r31)
        cmpwi   %r3, 0
        beq     1f
        subi    %r0, %r3, 1
        stw     %r0, 0x2348(%r31)
        b       2f
1:      mr      %r3, %r31
        lwz     %r4, 0x2D4(%r31)
        lfs     %f1, 0x14(%r4)
        lfs     %f2, 0x170(%r31)
        bl      ftCommon_Fall
2:      mr      %r3, %r31
        lfs     %f1, 0x180(%r31)
        bl      ftCommon_CalcSelfAccel_Deaccel
        lwz     %r31, 28(%r1)
        epilogue 32
        .endm

ftBk_SpecialS_ItemZuFireSpawn:
        prologue 80
        stfd    %f31, 72(%r1)
        stfd    %f30, 64(%r1)
        stw     %r31, 60(%r1)
        stw     %r30, 56(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x2210(%r31)
        rlwinm. %r0, %r0, 0, 0, 0
        beq     9f
        lwz     %r0, 0x2210(%r31)
        rlwinm  %r0, %r0, 0, 1, 31
        stw     %r0, 0x2210(%r31)
        lwz     %r3, 0x5E8(%r31)
        lwz     %r3, 0x2A0(%r3)
        li      %r4, 0
        addi    %r5, %r1, 0x20
        bl      lb_8000B1CC
        lwz     %r4, 0x2D4(%r31)
        lfs     %f0, 0x30(%r4)
        lfs     %f1, 0x2C(%r31)
        lfs     %f2, 0x20(%r1)
        fmadds  %f0, %f0, %f1, %f2
        stfs    %f0, 0x20(%r1)
        lfs     %f0, 0x24(%r1)
        lfs     %f1, 0x34(%r4)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x24(%r1)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x28(%r1)
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 1
        bne     1f
        lfs     %f31, 0x20(%r4)
        lfs     %f30, 0x24(%r4)
        b       2f
1:      lfs     %f31, 0x28(%r4)
        lfs     %f30, 0x2C(%r4)
2:      lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x1C(%r1)
        fmr     %f1, %f31
        bl      cosf
        fmuls   %f0, %f30, %f1
        lfs     %f1, 0x2C(%r31)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x14(%r1)
        fmr     %f1, %f31
        bl      sinf
        fmuls   %f0, %f30, %f1
        stfs    %f0, 0x18(%r1)
        mr      %r3, %r30
        addi    %r4, %r1, 0x20
        addi    %r5, %r1, 0x14
        lfs     %f1, 0x2C(%r31)
        fmuls   %f2, %f31, %f1
        bl      it_802AA054
9:      lfd     %f31, 72(%r1)
        lfd     %f30, 64(%r1)
        lwz     %r31, 60(%r1)
        lwz     %r30, 56(%r1)
        epilogue 80

        .org    0x80116C94 - BASE
ftBk_SpecialS_Enter:
        side_enter 356

        .org    0x80116D04 - BASE
ftBk_SpecialAirS_Enter:
        side_enter 357

        .org    0x80116E68 - BASE
ftBk_SpecialAirS_Coll:
        prologue 32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        bl      ft_80081D0C
        cmpwi   %r3, 0
        beq     9f
        lwz     %r4, 0x2C(%r31)
        lwz     %r4, 0x2D4(%r4)
        lfs     %f1, 0x38(%r4)
        mr      %r3, %r31
        li      %r4, 0
        bl      ftCo_LandingFallSpecial_Enter
9:      lwz     %r31, 28(%r1)
        epilogue 32

        .org    0x801170DC - BASE
ftBk_SpecialNStart_Anim:
        flash_start_anim 349

        .org    0x801171BC - BASE
ftBk_SpecialNRelease_Anim:
        flash_release_anim 350, 351

        .org    0x80117378 - BASE
ftBk_SpecialAirNStart_Anim:
        flash_start_anim 353

        .org    0x80117458 - BASE
ftBk_SpecialAirNRelease_Anim:
        flash_release_anim 354, 355

        .org    0x8011758C - BASE
ftBk_SpecialAirNEnd_Anim:
        prologue 48
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r31)
        lwz     %r0, 0(%r4)
        stw     %r0, 0x2340(%r31)
        lwz     %r0, 4(%r4)
        stw     %r0, 0x2344(%r31)
        lwz     %r0, 8(%r4)
        stw     %r0, 0x2348(%r31)
        li      %r5, 0
        stw     %r5, 0x2240(%r31)
        lwz     %r0, 0xC(%r4)
        stw     %r0, 0x234C(%r31)
        stw     %r5, 0x21E4(%r31)
        stw     %r5, 0x21DC(%r31)
        mr      %r3, %r31
        li      %r4, 0
        lfs     %f1, ZERO(%r2)
        bl      ftPartSetRotX
        mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        lwz     %r4, 0x2D4(%r31)
        lfs     %f2, 0x1C(%r4)
        lfs     %f0, ZERO(%r2)
        mr      %r3, %r30
        fcmpu   %cr0, %f2, %f0
        bne     1f
        bl      ftCo_Fall_Enter
        b       9f
1:      li      %r4, 1
        li      %r5, 0
        li      %r6, 1
        lfs     %f1, ONE(%r2)
        bl      ftCo_80096900
9:      lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        epilogue 48

        .org    0x8011764C - BASE
ftBk_SpecialNRelease_IASA:
        release_iasa

        .org    0x801176D0 - BASE
ftBk_SpecialAirNRelease_IASA:
        release_iasa

        .org    0x801177C8 - BASE
ftBk_SpecialAirNStart_Phys:
        air_phys

        .org    0x80117828 - BASE
ftBk_SpecialAirNRelease_Phys:
        air_phys

        .org    0x80117888 - BASE
ftBk_SpecialAirNEnd_Phys:
        air_phys
