# Vimmel's needle throw at its guest addresses, written from its steps: the
# drop routine and the clearing of the clean-up words, the entries, the
# Start, Loop, Cancel and End Anim callbacks, the Loop IASA callbacks, the
# Phys and Coll callbacks and the frame callback that throws a needle.
# Callees are host stand-ins; the constants lie in the small data where the
# tests put them.
        .globl  ftVm_SpecialN_80111FBC, ftVm_SpecialN_801120D4, ftVm_SpecialN_Enter, ftVm_SpecialAirN_Enter
        .globl  ftVm_SpecialNStart_Anim, ftVm_SpecialNLoop_Anim, ftVm_SpecialNCancel_Anim, ftVm_SpecialNEnd_Anim
        .globl  ftVm_SpecialAirNStart_Anim, ftVm_SpecialAirNLoop_Anim, ftVm_SpecialAirNCancel_Anim
        .globl  ftVm_SpecialAirNEnd_Anim, ftVm_SpecialNLoop_IASA, ftVm_SpecialAirNLoop_IASA
        .globl  ftVm_SpecialNStart_Phys, ftVm_SpecialAirNStart_Phys
        .globl  ftVm_SpecialNStart_Coll, ftVm_SpecialNLoop_Coll, ftVm_SpecialNCancel_Coll, ftVm_SpecialNEnd_Coll
        .globl  ftVm_SpecialAirNStart_Coll, ftVm_SpecialAirNLoop_Coll, ftVm_SpecialAirNCancel_Coll
        .globl  ftVm_SpecialAirNEnd_Coll, shootNeedles
        .text
        .set    BASE, 0x80111FBC
        .set    ZERO, -0x6000
        .set    ONE, -0x5FFC
        .set    TWO, -0x5FF8
        .include "sub24d_guest.inc"

        # r30 = GObj, r31 = fighter, saved in the top two words of the frame
        .macro  open_saved frame=32
        enter   \frame
        stw     %r31, \frame - 4(%r1)
        stw     %r30, \frame - 8(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        .endm
        .macro  close_saved frame=32
        lwz     %r31, \frame - 4(%r1)
        lwz     %r30, \frame - 8(%r1)
        leave   \frame
        .endm

        # Fighter_ChangeMotionState(GObj, \state, 0, 0.0, 1.0, 0.0, 0)
        .macro  fresh state
        mr      %r3, %r30
        li      %r4, \state
        li      %r5, 0
        lfs     %f1, ZERO(%r2)
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        .endm

        .macro  install
        lis     %r3, 0x8011
        addi    %r3, %r3, 0x198
        stw     %r3, 0x21DC(%r31)
        stw     %r3, 0x21E4(%r31)
        .endm

        .macro  fall_step
        lwz     %r3, 0x2D4(%r31)
        lfs     %f2, 0x10(%r3)
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f2, %f0
        bne     101f
        mr      %r3, %r30
        bl      ftCo_Fall_Enter
        b       102f
101:    mr      %r3, %r30
        li      %r4, 1
        li      %r5, 0
        li      %r6, 1
        lfs     %f1, ONE(%r2)
        bl      ftCo_80096900
102:
        .endm

        .macro  entry state
        open_saved
        fresh   \state
        lbz     %r0, 0x2210(%r31)
        rlwinm  %r0, %r0, 0, 25, 23
        stb     %r0, 0x2210(%r31)
        li      %r0, 0
        stw     %r0, 0x220C(%r31)
        stw     %r0, 0x2208(%r31)
        stw     %r0, 0x2204(%r31)
        stw     %r0, 0x2200(%r31)
        stw     %r0, 0x2340(%r31)
        lwz     %r3, 0x222C(%r31)
        cmpwi   %r3, 0
        bne     1f
        li      %r3, 1
        stw     %r3, 0x222C(%r31)
1:      stw     %r0, 0x2344(%r31)
        stw     %r0, 0x2348(%r31)
        install
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        close_saved
        .endm

        .macro  start_anim next
        open_saved
        mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r30
        addi    %r4, %r31, 0xB0
        li      %r5, 23
        li      %r6, 80
        lfs     %f1, 0x2C(%r31)
        bl      it_802B19AC
        stw     %r3, 0x2230(%r31)
        fresh   \next
        install
1:      close_saved
        .endm

        .macro  loop_anim
        enter   32
        stw     %r31, 28(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x2348(%r31)
        cmpwi   %r0, 0
        bne     1f
        mr      %r3, %r31
        lis     %r4, 4
        addi    %r4, %r4, 0x1F36
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
1:      lwz     %r3, 0x2348(%r31)
        addi    %r0, %r3, 1
        stw     %r0, 0x2348(%r31)
        lfs     %f1, 0x894(%r31)
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     2f
        lwz     %r3, 0x222C(%r31)
        addi    %r0, %r3, 1
        stw     %r0, 0x222C(%r31)
        li      %r4, 0
        stw     %r4, 0x2348(%r31)
        cmpwi   %r0, 7
        blt     2f
        li      %r0, 6
        stw     %r0, 0x222C(%r31)
        li      %r0, 100
        stw     %r0, 0x2348(%r31)
        mr      %r3, %r31
        li      %r4, 86
        li      %r5, 0
        bl      ftCo_800BFFD0
2:      lwz     %r31, 28(%r1)
        leave   32
        .endm

        .macro  end_anim air
        open_saved 56
        lwz     %r3, 0x2340(%r31)
        cmplwi  %r3, 17
        bgt     1f
        lis     %r0, 2
        ori     %r0, %r0, 0x4924
        srw     %r0, %r0, %r3
        andi.   %r0, %r0, 1
        beq     1f
        li      %r0, 1
        stw     %r0, 0x2344(%r31)
        li      %r0, 0
        stw     %r0, 0x2230(%r31)
1:      addi    %r0, %r3, 1
        stw     %r0, 0x2340(%r31)
        mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     2f
        .if     \air
        fall_step
        .else
        mr      %r3, %r30
        bl      ft_8008A2BC
        .endif
2:      close_saved 56
        .endm

        .macro  loop_iasa end, cancel
        open_saved
        lwz     %r0, 0x65C(%r31)
        andi.   %r0, %r0, 0x200
        bne     1f
        li      %r0, 0
        stw     %r0, 0x2340(%r31)
        fresh   \end
        install
        lis     %r3, 0x8011
        addi    %r3, %r3, 0x2D44
        stw     %r3, 0x21BC(%r31)
        b       2f
1:      lwz     %r0, 0x668(%r31)
        rlwinm. %r0, %r0, 0, 0, 0
        beq     2f
        fresh   \cancel
        install
2:      close_saved
        .endm

        .macro  phys step
        enter   8
        bl      \step
        leave   8
        .endm

        # \test(GObj); on no ground (\air 0) or landing (\air 1), the twin
        # state \to at the same frame
        .macro  switch_coll air, to
        open_saved
        mr      %r3, %r30
        .if     \air
        bl      ft_80081D0C
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r31
        bl      ftCommon_8007D7FC
        .else
        bl      ft_80082708
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        .endif
        mr      %r3, %r30
        li      %r4, \to
        lis     %r5, 0x0C4C
        addi    %r5, %r5, 0x5080
        lfs     %f1, 0x894(%r31)
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        install
1:      close_saved
        .endm

start:
ftVm_SpecialN_80111FBC:
        enter   56
        stmw    %r29, 0x2C(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x2230(%r31)
        cmplwi  %r0, 0
        beq     9f
        li      %r0, 0
        stw     %r0, 0x2230(%r31)
        b       2f
1:      lwz     %r3, 0xB0(%r31)
        lwz     %r0, 0xB4(%r31)
        stw     %r3, 0x14(%r1)
        stw     %r0, 0x18(%r1)
        lwz     %r0, 0xB8(%r31)
        stw     %r0, 0x1C(%r1)
        lwz     %r3, 0x2D4(%r31)
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 0
        beq     3f
        lfs     %f1, 0x0C(%r3)
        b       4f
3:      lfs     %f1, 0x04(%r3)
4:      lfs     %f0, 0x38(%r31)
        lfs     %f2, 0x18(%r1)
        fmadds  %f0, %f0, %f1, %f2
        stfs    %f0, 0x18(%r1)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x1C(%r1)
        mr      %r3, %r30
        addi    %r4, %r1, 0x14
        li      %r5, 79
        lfs     %f1, 0x2C(%r31)
        bl      it_802AFD8C
        cmplwi  %r3, 0
        beq     5f
        mr      %r4, %r30
        li      %r5, 1
        bl      it_802AFEA8
5:      lwz     %r3, 0x222C(%r31)
        addi    %r0, %r3, -1
        stw     %r0, 0x222C(%r31)
2:      lwz     %r0, 0x222C(%r31)
        cmpwi   %r0, 0
        bne     1b
        lis     %r4, 0x8011
        addi    %r4, %r4, 0x198
        lwz     %r3, 0x21E4(%r31)
        cmplw   %r3, %r4
        beq     6f
        lwz     %r0, 0x21DC(%r31)
        cmplw   %r0, %r4
        bne     9f
6:      mr      %r3, %r30
        bl      ftVm_SpecialN_801120D4
9:      li      %r0, 0
        stw     %r0, 0x222C(%r31)
        lmw     %r29, 0x2C(%r1)
        leave   56

        pad_to  0x801120D4
ftVm_SpecialN_801120D4:
        lwz     %r3, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x21DC(%r3)
        stw     %r0, 0x21E4(%r3)
        blr

        pad_to  0x801120E8
ftVm_SpecialN_Enter:
        entry   341
        pad_to  0x80112198
ftVm_SpecialAirN_Enter:
        entry   345
        pad_to  0x80112248
ftVm_SpecialNStart_Anim:
        start_anim 342
        pad_to  0x801122D8
ftVm_SpecialNLoop_Anim:
        loop_anim
        pad_to  0x80112384
ftVm_SpecialNCancel_Anim:
        enter   32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x2230(%r4)
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        bl      ft_8008A2BC
1:      lwz     %r31, 28(%r1)
        leave   32
        pad_to  0x801123CC
ftVm_SpecialNEnd_Anim:
        end_anim 0
        pad_to  0x80112450
ftVm_SpecialAirNStart_Anim:
        start_anim 346
        pad_to  0x801124E0
ftVm_SpecialAirNLoop_Anim:
        loop_anim
        pad_to  0x8011258C
ftVm_SpecialAirNCancel_Anim:
        open_saved
        li      %r0, 0
        stw     %r0, 0x2230(%r31)
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     1f
        fall_step
1:      close_saved
        pad_to  0x8011260C
ftVm_SpecialAirNEnd_Anim:
        end_anim 1
        pad_to  0x801126CC
ftVm_SpecialNLoop_IASA:
        loop_iasa 344, 343
        pad_to  0x801127A4
ftVm_SpecialAirNLoop_IASA:
        loop_iasa 348, 347
        pad_to  0x80112878
ftVm_SpecialNStart_Phys:
        phys    ft_80084F3C
        pad_to  0x801128F8
ftVm_SpecialAirNStart_Phys:
        phys    ft_80084EEC
        pad_to  0x80112978
ftVm_SpecialNStart_Coll:
        switch_coll 0, 345
        pad_to  0x801129F8
ftVm_SpecialNLoop_Coll:
        switch_coll 0, 346
        pad_to  0x80112A78
ftVm_SpecialNCancel_Coll:
        open_saved 40
        mr      %r3, %r30
        bl      ft_80082708
        cmpwi   %r3, 0
        bne     1f
        li      %r0, 0
        stw     %r0, 0x21DC(%r31)
        stw     %r0, 0x21E4(%r31)
        fall_step
1:      close_saved 40
        pad_to  0x80112B00
ftVm_SpecialNEnd_Coll:
        open_saved 40
        mr      %r3, %r30
        bl      ft_80082708
        cmpwi   %r3, 0
        bne     1f
        li      %r0, 0
        stw     %r0, 0x21DC(%r31)
        stw     %r0, 0x21E4(%r31)
        stw     %r0, 0x222C(%r31)
        stw     %r0, 0x2344(%r31)
        fall_step
1:      close_saved 40
        pad_to  0x80112B98
ftVm_SpecialAirNStart_Coll:
        switch_coll 1, 341
        pad_to  0x80112C18
ftVm_SpecialAirNLoop_Coll:
        switch_coll 1, 342
        pad_to  0x80112C98
ftVm_SpecialAirNCancel_Coll:
        enter   32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        bl      ft_80081D0C
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r31
        bl      ftCo_Landing_Enter_Basic
        lwz     %r3, 0x2C(%r31)
        li      %r0, 0
        stw     %r0, 0x21DC(%r3)
        stw     %r0, 0x21E4(%r3)
1:      lwz     %r31, 28(%r1)
        leave   32
        pad_to  0x80112CE4
ftVm_SpecialAirNEnd_Coll:
        open_saved
        mr      %r3, %r30
        bl      ft_80081D0C
        cmpwi   %r3, 0
        beq     1f
        li      %r0, 0
        stw     %r0, 0x21DC(%r31)
        stw     %r0, 0x21E4(%r31)
        stw     %r0, 0x222C(%r31)
        stw     %r0, 0x2344(%r31)
        mr      %r3, %r30
        bl      ftCo_Landing_Enter_Basic
1:      close_saved
        pad_to  0x80112D44
shootNeedles:
        enter   48
        stmw    %r29, 0x24(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x2D4(%r31)
        lwz     %r0, 0x2344(%r31)
        cmpwi   %r0, 0
        beq     9f
        li      %r0, 0
        stw     %r0, 0x2344(%r31)
        lwz     %r0, 0x222C(%r31)
        cmpwi   %r0, 0
        ble     9f
        lwz     %r3, 0xB0(%r31)
        lwz     %r0, 0xB4(%r31)
        stw     %r3, 0x14(%r1)
        stw     %r0, 0x18(%r1)
        lwz     %r0, 0xB8(%r31)
        stw     %r0, 0x1C(%r1)
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 0
        beq     1f
        lfs     %f1, 0x08(%r29)
        lfs     %f0, 0x2C(%r31)
        fmuls   %f1, %f1, %f0
        lfs     %f0, 0x38(%r31)
        lfs     %f2, 0x14(%r1)
        fmadds  %f0, %f0, %f1, %f2
        stfs    %f0, 0x14(%r1)
        li      %r3, 9
        bl      TUL_Randi
        slwi    %r0, %r3, 2
        lis     %r4, 0x803D
        addi    %r4, %r4, -0x3A68
        lfsx    %f1, %r4, %r0
        lfs     %f0, TWO(%r2)
        lfs     %f2, 0x0C(%r29)
        fmadds  %f1, %f0, %f1, %f2
        b       2f
1:      lfs     %f1, 0x00(%r29)
        lfs     %f0, 0x2C(%r31)
        fmuls   %f1, %f1, %f0
        lfs     %f0, 0x38(%r31)
        lfs     %f2, 0x14(%r1)
        fmadds  %f0, %f0, %f1, %f2
        stfs    %f0, 0x14(%r1)
        li      %r3, 9
        bl      TUL_Randi
        slwi    %r0, %r3, 2
        lis     %r4, 0x803D
        addi    %r4, %r4, -0x3A68
        lfsx    %f1, %r4, %r0
        lfs     %f0, 0x04(%r29)
        fadds   %f1, %f0, %f1
2:      lfs     %f0, 0x38(%r31)
        lfs     %f2, 0x18(%r1)
        fmadds  %f0, %f0, %f1, %f2
        stfs    %f0, 0x18(%r1)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x1C(%r1)
        mr      %r3, %r30
        addi    %r4, %r1, 0x14
        li      %r5, 79
        lfs     %f1, 0x2C(%r31)
        bl      it_802AFD8C
        cmplwi  %r3, 0
        beq     3f
        mr      %r4, %r30
        li      %r5, 0
        bl      it_802AFEA8
3:      lwz     %r3, 0x222C(%r31)
        addi    %r0, %r3, -1
        stw     %r0, 0x222C(%r31)
        li      %r3, 1283
        mr      %r4, %r30
        addi    %r5, %r1, 0x14
        crclr   6
        bl      efSync_Spawn
        mr      %r3, %r31
        lis     %r4, 4
        addi    %r4, %r4, 0x1F3C
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
9:      lmw     %r29, 0x24(%r1)
        leave   48
