# Vimmel's transformation at its guest addresses, written from its steps:
# the two effect callbacks and the trigger, the entries with their damped
# speeds and the position request, the Anim, Phys and Coll callbacks, the
# ground and air exchanges of both halves and the arrival. Callees are host
# stand-ins; the constants lie in the small data where the tests put them.
        .globl  fn_80114034, fn_801140B0, fn_8011412C, ftVm_SpecialLw_Enter, ftVm_SpecialAirLw_Enter
        .globl  ftVm_SpecialLw_Anim, ftVm_SpecialAirLw_Anim, ftVm_SpecialLw_Phys, ftVm_SpecialAirLw_Phys
        .globl  ftVm_SpecialLw_Coll, ftVm_SpecialAirLw_Coll, ftVm_SpecialLw_8011444C, ftVm_SpecialLw_801144B8
        .globl  ftVm_SpecialLw2_Anim, ftVm_SpecialAirLw2_Anim, ftVm_SpecialLw2_Phys, ftVm_SpecialAirLw2_Phys
        .globl  ftVm_SpecialLw2_Coll, ftVm_SpecialAirLw2_Coll, ftVm_SpecialLw_80114680, ftVm_SpecialLw_801146EC
        .globl  ftVm_SpecialLw_80114758
        .text
        .set    BASE, 0x80114034
        .set    ZERO, -0x6000
        .set    ONE, -0x5FFC
        .set    C04, -0x5FF8
        .set    C003, -0x5FF4
        .set    PI3, -0x5FF0
        .include "sub24d_guest.inc"

        .macro  effect part, id
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0x2219(%r4)
        andi.   %r0, %r0, 0x80
        bne     1f
        lwz     %r3, 0x5E8(%r4)
        lwz     %r5, 16 * \part(%r3)
        li      %r3, \id
        mr      %r4, %r31
        crclr   6
        bl      efSync_Spawn
        lwz     %r4, 0x2C(%r31)
        lbz     %r0, 0x2219(%r4)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x2219(%r4)
1:      lis     %r3, 0x8006
        addi    %r0, %r3, -0x45C0
        stw     %r0, 0x21D4(%r4)
        addi    %r0, %r3, -0x453C
        stw     %r0, 0x21D8(%r4)
        li      %r0, 0
        stw     %r0, 0x21BC(%r4)
        lwz     %r31, 20(%r1)
        leave   24
        .endm

        .macro  entry state
        enter   56
        stmw    %r30, 48(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        li      %r4, \state
        li      %r5, 0
        lfs     %f1, ZERO(%r2)
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        lwz     %r3, 0x2D4(%r31)
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
        lfs     %f1, 0x80(%r31)
        lfs     %f2, 0x60(%r3)
        fdivs   %f0, %f1, %f2
        stfs    %f0, 0x80(%r31)
        lfs     %f1, 0x84(%r31)
        lfs     %f0, 0x64(%r3)
        fdivs   %f0, %f1, %f0
        stfs    %f0, 0x84(%r31)
        lfs     %f1, 0xEC(%r31)
        fdivs   %f0, %f1, %f2
        stfs    %f0, 0xEC(%r31)
        lwz     %r3, 0x5E8(%r31)
        lwz     %r3, 0(%r3)
        li      %r4, 0
        addi    %r5, %r1, 0x20
        bl      lb_8000B1CC
        addi    %r3, %r1, 0x20
        li      %r4, 120
        lfs     %f1, C04(%r2)
        lfs     %f2, C003(%r2)
        lfs     %f3, PI3(%r2)
        bl      lb_800119DC
        lis     %r3, 0x8011
        addi    %r0, %r3, 0x4034
        stw     %r0, 0x21BC(%r31)
        lmw     %r30, 48(%r1)
        leave   56
        .endm

        .macro  when_ended store_hi, store_lo
        enter   24
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     1f
        lis     %r3, \store_hi
        addi    %r0, %r3, \store_lo
        stw     %r0, 0x21BC(%r31)
1:      lwz     %r31, 20(%r1)
        leave   24
        .endm

        .macro  then_call to
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        bl      \to
1:      lwz     %r31, 20(%r1)
        leave   24
        .endm

        .macro  phys
        enter   8
        bl      ft_80084F3C
        leave   8
        .endm

        .macro  air_phys
        enter   32
        stw     %r31, 28(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r31)
        lfs     %f1, 0x68(%r4)
        lfs     %f2, 0x6C(%r4)
        mr      %r3, %r31
        bl      ftCommon_Fall
        mr      %r3, %r31
        bl      ftCommon_CalcSelfAccel_DeaccelAir
        lwz     %r31, 28(%r1)
        leave   32
        .endm

        .macro  coll air, to
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        .if     \air
        bl      ft_80081D0C
        cmpwi   %r3, 0
        beq     1f
        .else
        bl      ft_80082708
        cmpwi   %r3, 0
        bne     1f
        .endif
        mr      %r3, %r31
        bl      \to
1:      lwz     %r31, 20(%r1)
        leave   24
        .endm

        .macro  exchange change, state, cb
        enter   24
        stmw    %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        mr      %r3, %r31
        bl      \change
        mr      %r3, %r30
        li      %r4, \state
        lis     %r5, 0x0C4C
        addi    %r5, %r5, 0x508E
        lfs     %f1, 0x894(%r31)
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        lis     %r3, 0x8011
        addi    %r0, %r3, \cb
        stw     %r0, 0x21BC(%r31)
        lmw     %r30, 16(%r1)
        leave   24
        .endm

start:
fn_80114034:
        effect  43, 1276
        pad_to  0x801140B0
fn_801140B0:
        effect  4, 1277
        pad_to  0x8011412C
fn_8011412C:
        enter   8
        lwz     %r4, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x21BC(%r4)
        lis     %r4, 0x8014
        addi    %r4, %r4, -0x4B28
        bl      ftCommon_8007EFC8
        leave   8
        pad_to  0x80114160
ftVm_SpecialLw_Enter:
        entry   361
        pad_to  0x80114224
ftVm_SpecialAirLw_Enter:
        entry   363
        pad_to  0x801142E8
ftVm_SpecialLw_Anim:
        when_ended 0x8011, 0x412C
        pad_to  0x80114328
ftVm_SpecialAirLw_Anim:
        when_ended 0x8011, 0x412C
        pad_to  0x80114370
ftVm_SpecialLw_Phys:
        phys
        pad_to  0x80114390
ftVm_SpecialAirLw_Phys:
        air_phys
        pad_to  0x801143D4
ftVm_SpecialLw_Coll:
        coll    0, ftVm_SpecialLw_8011444C
        pad_to  0x80114410
ftVm_SpecialAirLw_Coll:
        coll    1, ftVm_SpecialLw_801144B8
        pad_to  0x8011444C
ftVm_SpecialLw_8011444C:
        exchange ftCommon_8007D5D4, 363, 0x4034
        pad_to  0x801144B8
ftVm_SpecialLw_801144B8:
        exchange ftCommon_8007D7FC, 361, 0x4034
        pad_to  0x80114524
ftVm_SpecialLw2_Anim:
        then_call ft_8008A2BC
        pad_to  0x80114560
ftVm_SpecialAirLw2_Anim:
        then_call ftCo_Fall_Enter
        pad_to  0x801145A4
ftVm_SpecialLw2_Phys:
        phys
        pad_to  0x801145C4
ftVm_SpecialAirLw2_Phys:
        air_phys
        pad_to  0x80114608
ftVm_SpecialLw2_Coll:
        coll    0, ftVm_SpecialLw_80114680
        pad_to  0x80114644
ftVm_SpecialAirLw2_Coll:
        coll    1, ftVm_SpecialLw_801146EC
        pad_to  0x80114680
ftVm_SpecialLw_80114680:
        exchange ftCommon_8007D5D4, 364, 0x40B0
        pad_to  0x801146EC
ftVm_SpecialLw_801146EC:
        exchange ftCommon_8007D7FC, 362, 0x40B0
        pad_to  0x80114758
ftVm_SpecialLw_80114758:
        enter   32
        stmw    %r30, 24(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x2D4(%r31)
        lwz     %r0, 0xE0(%r31)
        lfs     %f1, 0x70(%r3)
        cmpwi   %r0, 0
        li      %r4, 362
        beq     1f
        li      %r4, 364
1:      mr      %r3, %r30
        li      %r5, 0
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        lis     %r3, 0x8011
        addi    %r0, %r3, 0x40B0
        stw     %r0, 0x21BC(%r31)
        lmw     %r30, 24(%r1)
        leave   32
