# Quiralle's reflector air entry and air physics, and the fire spell's start
# and loop animations with the fire's creation, end animations, loop release
# check and physics, at their guest addresses, written from their steps.
# Callees are host stand-ins; the constants lie in the small data where the
# tests put them.
        .globl  ftQr_SpecialAirN_Enter, ftQr_SpecialAirN_Phys, ftQr_SpecialSStart_Anim
        .globl  ftQr_SpecialSLoop_Anim, ftQr_SpecialSEnd_Anim, ftQr_SpecialAirSEnd_Anim
        .globl  ftQr_SpecialSLoop_IASA, ftQr_SpecialSStart_Phys, ftQr_SpecialAirSStart_Phys
        .globl  ftQr_SpecialAirSLoop_Phys, ftQr_SpecialAirSEnd_Phys, ftQr_SpecialAirSStart_Anim
        .globl  ftQr_SpecialAirSLoop_Anim, ftQr_SpecialAirSLoop_IASA
        .text
        .set    BASE, 0x8013A9A4
        .set    ZERO, -0x6000
        .set    ONE, -0x5FFC
        .include "sub24d_guest.inc"

        # r3 = GObj: Fighter_ChangeMotionState(r3, \state, 0, 0.0, 1.0, 0.0, 0)
        .macro  change state
        li      %r4, \state
        li      %r5, 0
        lfs     %f1, ZERO(%r2)
        lfs     %f2, ONE(%r2)
        fmr     %f3, %f1
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        .endm

start:
ftQr_SpecialAirN_Enter:
        enter   48
        stw     %r31, 0x2C(%r1)
        stw     %r30, 0x28(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r31)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x84(%r31)
        lfs     %f0, 0x80(%r31)
        lfs     %f1, 0x08(%r4)
        fdivs   %f0, %f0, %f1
        stfs    %f0, 0x80(%r31)
        change  342
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        lwz     %r4, 0x2D4(%r31)
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
        lwz     %r0, 0x04(%r4)
        stw     %r0, 0x2340(%r31)
        lis     %r3, 0x8013A8AC@ha
        addi    %r3, %r3, 0x8013A8AC@l
        stw     %r3, 0x21BC(%r31)
        lwz     %r30, 0x28(%r1)
        lwz     %r31, 0x2C(%r1)
        leave   48

        pad_to  0x8013AB9C
ftQr_SpecialAirN_Phys:
        enter   32
        stw     %r31, 0x1C(%r1)
        stw     %r30, 0x18(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r5, 0x2340(%r31)
        lwz     %r4, 0x2D4(%r31)
        cmpwi   %r5, 0
        beq     1f
        subi    %r5, %r5, 1
        stw     %r5, 0x2340(%r31)
        b       2f
1:      mr      %r3, %r31
        lfs     %f1, 0x0C(%r4)
        lfs     %f2, 0x170(%r31)
        bl      ftCommon_Fall
2:      mr      %r3, %r31
        bl      ftCommon_CalcSelfAccel_DeaccelQuickAir
        mr      %r3, %r30
        bl      ftColl_8007AEF8
        lwz     %r30, 0x18(%r1)
        lwz     %r31, 0x1C(%r1)
        leave   32

        # the fire's creation at the cue, the position vector at r1+\v;
        # r29 attrs, r30 GObj, r31 record
        .macro  fire_spawn v
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 1
        bne     109f
        lwz     %r0, 0x222C(%r31)
        cmplwi  %r0, 0
        bne     109f
        stw     %r0, 0x2200(%r31)
        lwz     %r3, 0x5E8(%r31)
        lwz     %r3, 0x590(%r3)
        li      %r4, 0
        addi    %r5, %r1, \v
        bl      lb_8000B1CC
        lfs     %f0, ZERO(%r2)
        stfs    %f0, \v + 8(%r1)
        lfs     %f0, 0x20(%r29)
        lfs     %f1, 0x2C(%r31)
        lfs     %f2, \v(%r1)
        fmadds  %f2, %f0, %f1, %f2
        stfs    %f2, \v(%r1)
        lfs     %f3, \v + 4(%r1)
        lfs     %f4, 0x24(%r29)
        fadds   %f3, %f3, %f4
        stfs    %f3, \v + 4(%r1)
        mr      %r3, %r30
        addi    %r4, %r1, \v
        fmr     %f2, %f0
        bl      it_802C3BAC
        stw     %r3, 0x222C(%r31)
        cmplwi  %r3, 0
        beq     108f
        lis     %r4, 0x801393AC@ha
        addi    %r4, %r4, 0x801393AC@l
        stw     %r4, 0x21E4(%r31)
        stw     %r4, 0x21DC(%r31)
108:    li      %r3, 1275
        mr      %r4, %r30
        lwz     %r5, 0x5E8(%r31)
        lwz     %r5, 0x4C0(%r5)
        crclr   6
        bl      efSync_Spawn
109:
        .endm

        # the move variables from attrs in \a, the record in r31
        .macro  vars_reset a
        li      %r5, 0
        lwz     %r0, 0x10(\a)
        stw     %r0, 0x2340(%r31)
        lwz     %r0, 0x14(\a)
        stw     %r0, 0x2344(%r31)
        lwz     %r0, 0x18(\a)
        stw     %r0, 0x2348(%r31)
        stw     %r5, 0x222C(%r31)
        lwz     %r0, 0x1C(\a)
        stw     %r0, 0x234C(%r31)
        stw     %r5, 0x21E4(%r31)
        stw     %r5, 0x21DC(%r31)
        .endm

        .macro  open64
        enter   64
        stw     %r31, 0x3C(%r1)
        stw     %r30, 0x38(%r1)
        stw     %r29, 0x34(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x2D4(%r31)
        .endm

        .macro  close64
        lwz     %r29, 0x34(%r1)
        lwz     %r30, 0x38(%r1)
        lwz     %r31, 0x3C(%r1)
        leave   64
        .endm

        # the start animation that ends in the loop \state
        .macro  start_anim state
        open64
        fire_spawn 0x1C
        mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r30
        change  \state
        lwz     %r0, 0x168(%r31)
        stb     %r0, 0x1968(%r31)
9:      close64
        .endm

        # the loop animation that ends in \state
        .macro  loop_anim state
        open64
        fire_spawn 0x18
        lwz     %r3, 0x2340(%r31)
        cmpwi   %r3, 0
        beq     3f
        subi    %r3, %r3, 1
        stw     %r3, 0x2340(%r31)
3:      lwz     %r3, 0x2344(%r31)
        cmpwi   %r3, 0
        beq     4f
        subi    %r3, %r3, 1
        stw     %r3, 0x2344(%r31)
4:      lwz     %r3, 0x222C(%r31)
        cmplwi  %r3, 0
        beq     5f
        bl      itQuirallePyrewisp_GetOwner
        cmplw   %r3, %r30
        beq     9f
        li      %r0, 0
        stw     %r0, 0x222C(%r31)
        b       9f
5:      lwz     %r0, 0x2340(%r31)
        cmpwi   %r0, 0
        bgt     9f
        lwz     %r0, 0x2344(%r31)
        cmpwi   %r0, 0
        bgt     9f
        mr      %r3, %r30
        change  \state
9:      close64
        .endm

        pad_to  0x8013B780
ftQr_SpecialSStart_Anim:
        start_anim 344

        pad_to  0x8013B89C
ftQr_SpecialSLoop_Anim:
        loop_anim 345

        pad_to  0x8013BA04
ftQr_SpecialSEnd_Anim:
        enter   40
        stmw    %r30, 0x20(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        mr      %r3, %r31
        li      %r4, 0
        lfs     %f1, ZERO(%r2)
        bl      ftPartSetRotX
        mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        lwz     %r4, 0x2D4(%r31)
        vars_reset %r4
        mr      %r3, %r30
        bl      ft_8008A2BC
9:      lmw     %r30, 0x20(%r1)
        leave   40

        pad_to  0x8013BA8C
ftQr_SpecialAirSStart_Anim:
        start_anim 347

        pad_to  0x8013BBA8
ftQr_SpecialAirSLoop_Anim:
        loop_anim 348

        pad_to  0x8013BD10
ftQr_SpecialAirSEnd_Anim:
        enter   48
        stmw    %r29, 0x24(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x2D4(%r31)
        mr      %r3, %r31
        li      %r4, 0
        lfs     %f1, ZERO(%r2)
        bl      ftPartSetRotX
        mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        vars_reset %r29
        lfs     %f2, 0x34(%r29)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f2, %f0
        bne     1f
        mr      %r3, %r30
        bl      ftCo_Fall_Enter
        b       9f
1:      mr      %r3, %r30
        li      %r4, 1
        li      %r5, 0
        li      %r6, 1
        lfs     %f1, ONE(%r2)
        bl      ftCo_80096900
9:      lmw     %r29, 0x24(%r1)
        leave   48

        # the loop's release check that ends in \state
        .macro  loop_iasa state
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0x234C(%r4)
        subi    %r5, %r5, 1
        stw     %r5, 0x234C(%r4)
        cmpwi   %r5, 0
        bgt     9f
        li      %r0, 0
        stw     %r0, 0x234C(%r4)
        lwz     %r0, 0x65C(%r4)
        andi.   %r0, %r0, 0x200
        bne     9f
        change  \state
9:      leave   8
        .endm

        pad_to  0x8013BDD4
ftQr_SpecialSLoop_IASA:
        loop_iasa 345

        pad_to  0x8013BE58
ftQr_SpecialAirSLoop_IASA:
        loop_iasa 348

        pad_to  0x8013BED8
ftQr_SpecialSStart_Phys:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0x2348(%r4)
        cmpwi   %r5, 0
        beq     1f
        subi    %r5, %r5, 1
        stw     %r5, 0x2348(%r4)
1:      bl      ft_80084F3C
        leave   8

        .macro  air_phys
        enter   32
        stw     %r31, 0x1C(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x2348(%r31)
        lwz     %r4, 0x2D4(%r31)
        cmpwi   %r3, 0
        beq     1f
        subi    %r3, %r3, 1
        stw     %r3, 0x2348(%r31)
        b       2f
1:      lfs     %f1, 0x2C(%r4)
        lfs     %f2, 0x170(%r31)
        mr      %r3, %r31
        bl      ftCommon_Fall
2:      mr      %r3, %r31
        lfs     %f1, 0x180(%r31)
        bl      ftCommon_CalcSelfAccel_Deaccel
        lwz     %r31, 0x1C(%r1)
        leave   32
        .endm

        pad_to  0x8013BF50
ftQr_SpecialAirSStart_Phys:
        air_phys
        pad_to  0x8013BFB0
ftQr_SpecialAirSLoop_Phys:
        air_phys
        pad_to  0x8013C010
ftQr_SpecialAirSEnd_Phys:
        air_phys
