# The copier's inhale services, the loss of a copied ability, the inhale
# starts, the catch callbacks and the ground/air switches, at their guest
# addresses, written from their steps; callees are host stand-ins.
        .globl  ftPv_SpecialN_800F58AC, ftPv_SpecialN_800F58D8, ftPv_SpecialN_800F5954
        .globl  ftPv_SpecialN_800F597C, ftPv_SpecialN_800F598C, ftPv_SpecialN_800F5A04
        .globl  ftPv_SpecialN_800F5A38, ftPv_SpecialN_800F5A60, ftPv_SpecialN_800F5A70
        .globl  ftPv_SpecialN_800F5A88, ftPv_SpecialN_800F5A98, ftPv_SpecialN_800F5AB0
        .globl  ftPv_SpecialN_800F5AC0, ftPv_SpecialN_800F5AD8, ftPv_SpecialN_800F5AF0
        .globl  ftPv_SpecialN_800F5B00, ftPv_SpecialN_800F5B10, ftPv_SpecialN_800F5B20
        .globl  ftPv_SpecialN_800F5B3C, ftPv_SpecialN_800F5B4C, ftPv_SpecialN_800F5B5C
        .globl  ftPv_SpecialN_800F5BA4, ftPv_SpecialN_800F5C34, ftPv_SpecialN_800F5D04
        .globl  ftPv_SpecialN_800F5DE8, ftPv_SpecialN_800F5EA8, ftPv_SpecialN_800F5F68
        .globl  ftPv_SpecialN_800F6070, fn_800F6178, fn_800F6210, fn_800F6280, fn_800F6318
        .globl  ftPv_SpecialN_800F6388, ftPv_SpecialN_800F63EC, fn_800F6450, fn_800F64C8
        .globl  fn_800F6528, fn_800F6588, fn_800F6638, fn_800F66E8, fn_800F6798, fn_800F6848
        .globl  fn_800F68A8, fn_800F6908, fn_800F697C, fn_800F69E8, fn_800F6A5C, fn_800F6AC8
        .globl  fn_800F6B3C, ftPv_SpecialS_800F6BB0, fn_800F6C24, fn_800F6C98, fn_800F6D0C
        .globl  fn_800F6D80, fn_800F6DF4, fn_800F6E68, fn_800F6EDC, fn_800F6F50, fn_800F6FC4
        .globl  fn_800F702C
        .text
        .set    BASE, 0x800F58AC
        .set    K0, -0x7000
        .set    K1, -0x6FFC
        .set    KCVT, -0x6FF8
        .include "sub24d_guest.inc"

        # Fighter_ChangeMotionState(r3, \state, \flags, 0.0, 1.0, 0.0, 0)
        .macro  change state, flags
        li      %r4, \state
        li      %r5, \flags
        lfs     %f1, K0(%r2)
        lfs     %f2, K1(%r2)
        fmr     %f3, %f1
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        .endm

        # the same keeping the frame at +0x894 of the record in r31
        .macro  change_kept state, hi, lo
        li      %r4, \state
        lis     %r5, \hi
        ori     %r5, %r5, \lo
        lfs     %f1, 0x894(%r31)
        lfs     %f2, K1(%r2)
        lfs     %f3, K0(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        .endm

        .macro  set_bit off, mask
        lbz     %r0, \off(%r31)
        ori     %r0, %r0, \mask
        stb     %r0, \off(%r31)
        .endm

        # r3 = the kind data's special attributes of the copier's kind
        .macro  kind_reader off
        lis     %r3, 0x8046
        lwz     %r3, -0x6738(%r3)
        lwz     %r3, 4(%r3)
        lfs     %f1, \off(%r3)
        blr
        .endm

        .macro  copier_reader off
        lwz     %r3, 0x2C(%r3)
        lwz     %r3, 0x2D4(%r3)
        lfs     %f1, \off(%r3)
        blr
        .endm

        # the first conditions of both hit checks, r31 = the record
        .macro  copy_can_be_lost
        lwz     %r0, 4(%r31)
        cmpwi   %r0, 4
        bne     9f
        lwz     %r0, 0x2238(%r31)
        cmpwi   %r0, 4
        beq     9f
        lbz     %r0, 0x2234(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        bne     9f
        lwz     %r0, 0x1A58(%r31)
        cmpwi   %r0, 0
        bne     9f
        .endm

        .macro  roll
        lwz     %r3, 0x2D4(%r31)
        lfs     %f0, 0xB0(%r3)
        fctiwz  %f0, %f0
        stfd    %f0, 0x10(%r1)
        lwz     %r3, 0x14(%r1)
        bl      TUL_Randi
        cmpwi   %r3, 0
        bne     9f
        .endm

        # a pull check: the object at \obj measured by \distance from the
        # mouth, told by \arrived
        .macro  pull obj, distance, arrived
        enter   64
        stw     %r31, 0x3C(%r1)
        stw     %r30, 0x38(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        addi    %r4, %r1, 0x24
        bl      ftPv_SpecialN_800F5B5C
        lwz     %r3, \obj(%r31)
        addi    %r4, %r1, 0x24
        bl      \distance
        lwz     %r3, 0x2D4(%r31)
        lfs     %f0, 0x50(%r3)
        fmuls   %f0, %f0, %f0
        fcmpo   %cr0, %f1, %f0
        bge     9f
        lwz     %r3, \obj(%r31)
        bl      \arrived
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 1
        mr      %r3, %r30
        bne     1f
        bl      ftPv_SpecialN_800F63EC
        b       9f
1:      bl      ftPv_SpecialN_800F6388
9:      lwz     %r31, 0x3C(%r1)
        lwz     %r30, 0x38(%r1)
        leave   64
        .endm

        .macro  start_inhale state, fighter, item
        enter   88
        stw     %r31, 0x54(%r1)
        stw     %r30, 0x50(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x2210(%r31)
        stw     %r0, 0x2204(%r31)
        stw     %r0, 0x2200(%r31)
        li      %r0, 4
        stw     %r0, 0x230C(%r31)
        lwz     %r3, 0x2D4(%r31)
        lhz     %r0, 0x34(%r3)
        sth     %r0, 0x2310(%r31)
        .irp    m, 311, 312, 313
        mr      %r3, %r31
        li      %r4, \m
        bl      ftData_80085E50
        bl      lbAnim_8001E8F8
        stfs    %f1, 0x2314 + 4 * (\m - 311)(%r31)
        .endr
        mr      %r3, %r30
        change  \state, 0
        set_bit 0x2222, 0x20
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        lwz     %r3, 0x2C(%r30)
        li      %r4, 0x10
        lis     %r5, 0x800F
        addi    %r5, %r5, \fighter
        lis     %r6, 0x800F
        addi    %r6, %r6, \item
        lis     %r7, 0x800C
        addi    %r7, %r7, -0x2E24
        bl      ftCommon_8007E2D0
        set_bit 0x2225, 0x40
        lwz     %r31, 0x54(%r1)
        lwz     %r30, 0x50(%r1)
        leave   88
        .endm

        .macro  item_caught state
        enter   24
        stw     %r31, 0x14(%r1)
        stw     %r30, 0x10(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x1A60(%r31)
        mr      %r4, %r30
        lfs     %f1, 0x2C(%r31)
        bl      it_802F23EC
        mr      %r3, %r30
        change  \state, 0x212
        set_bit 0x2222, 0x20
        set_bit 0x2320, 0x80
        mr      %r3, %r30
        bl      ftPv_SpecialN_800F9070
        mr      %r3, %r31
        li      %r4, 0x1FF
        bl      ftCommon_8007E2F4
        lwz     %r31, 0x14(%r1)
        lwz     %r30, 0x10(%r1)
        leave   24
        .endm

        .macro  fighter_caught state
        enter   24
        stw     %r31, 0x14(%r1)
        lwz     %r31, 0x2C(%r3)
        change  \state, 0x212
        set_bit 0x2222, 0x20
        lbz     %r0, 0x2320(%r31)
        rlwinm  %r0, %r0, 0, 25, 31
        stb     %r0, 0x2320(%r31)
        mr      %r3, %r31
        li      %r4, 0x1FF
        bl      ftCommon_8007E2F4
        lwz     %r31, 0x14(%r1)
        leave   24
        .endm

        .macro  close_mouth state
        enter   24
        stw     %r31, 0x14(%r1)
        lwz     %r31, 0x2C(%r3)
        change  \state, 0x10
        lwz     %r3, 0(%r31)
        bl      ftPv_SpecialN_800F9070
        mr      %r3, %r31
        li      %r4, 0x1FF
        bl      ftCommon_8007E2F4
        lwz     %r31, 0x14(%r1)
        leave   24
        .endm

        # a switch of the start and loop states: the callbacks of the new
        # situation put back
        .macro  switch_armed to, state, hi, lo, fighter, item
        enter   40
        stw     %r31, 0x24(%r1)
        stw     %r30, 0x20(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        mr      %r3, %r31
        bl      \to
        mr      %r3, %r30
        change_kept \state, \hi, \lo
        lis     %r3, 0x8006
        addi    %r0, %r3, -0x45C0
        stw     %r0, 0x21D4(%r31)
        addi    %r0, %r3, -0x453C
        stw     %r0, 0x21D8(%r31)
        lwz     %r3, 0x2C(%r30)
        li      %r4, 0x10
        lis     %r5, 0x800F
        addi    %r5, %r5, \fighter
        lis     %r6, 0x800F
        addi    %r6, %r6, \item
        lis     %r7, 0x800C
        addi    %r7, %r7, -0x2E24
        bl      ftCommon_8007E2D0
        set_bit 0x2225, 0x40
        lwz     %r31, 0x24(%r1)
        lwz     %r30, 0x20(%r1)
        leave   40
        .endm

        # a keep-frame switch, then the hooks armed (\arm) and the mouth word
        # marked (\mark)
        .macro  switch_kept to, state, hi, lo, arm, mark
        enter   24
        stw     %r31, 0x14(%r1)
        stw     %r30, 0x10(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        mr      %r3, %r31
        bl      \to
        mr      %r3, %r30
        change_kept \state, \hi, \lo
        .if     \arm
        mr      %r3, %r30
        bl      ftPv_SpecialN_800F9070
        .endif
        .if     \mark
        mr      %r3, %r31
        li      %r4, 0x1FF
        bl      ftCommon_8007E2F4
        .endif
        lwz     %r31, 0x14(%r1)
        lwz     %r30, 0x10(%r1)
        leave   24
        .endm

start:
ftPv_SpecialN_800F58AC:
        lwz     %r5, 0x2C(%r3)
        lwz     %r5, 0x2D4(%r5)
        fneg    %f0, %f1
        lfs     %f2, 0x88(%r5)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 0(%r4)
        lfs     %f0, K0(%r2)
        stfs    %f0, 8(%r4)
        stfs    %f0, 4(%r4)
        lfs     %f1, 0x8C(%r5)
        blr

        pad_to  0x800F58D8
ftPv_SpecialN_800F58D8:
        enter   48
        stfd    %f31, 0x28(%r1)
        stw     %r31, 0x24(%r1)
        stw     %r30, 0x20(%r1)
        mr      %r31, %r4
        lwz     %r5, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r5)
        fmr     %f31, %f1
        lfs     %f1, 0x90(%r30)
        bl      cosf
        lfs     %f0, 0x94(%r30)
        fmuls   %f0, %f0, %f1
        fmuls   %f0, %f31, %f0
        stfs    %f0, 0(%r31)
        lfs     %f1, 0x90(%r30)
        bl      sinf
        lfs     %f0, 0x94(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 4(%r31)
        lfs     %f0, K0(%r2)
        stfs    %f0, 8(%r31)
        lfs     %f1, 0x98(%r30)
        lfd     %f31, 0x28(%r1)
        lwz     %r31, 0x24(%r1)
        lwz     %r30, 0x20(%r1)
        leave   48

        pad_to  0x800F5954
ftPv_SpecialN_800F5954:
        enter   8
        lwz     %r3, 0x2C(%r3)
        addi    %r3, %r3, 0x6F0
        bl      mpUpdateFloorSkip
        leave   8

        pad_to  0x800F597C
ftPv_SpecialN_800F597C:
        lwz     %r3, 0x2C(%r3)
        lwz     %r0, 0x840(%r3)
        rlwinm  %r3, %r0, 0, 23, 23
        blr

        pad_to  0x800F598C
ftPv_SpecialN_800F598C:
        enter   48
        stw     %r31, 0x2C(%r1)
        stw     %r30, 0x28(%r1)
        mr      %r30, %r4
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 0
        bne     1f
        bl      ftPv_SpecialS_800F6BB0
        xoris   %r0, %r30, 0x8000
        lis     %r3, 0x4330
        stw     %r0, 0x24(%r1)
        stw     %r3, 0x20(%r1)
        lfd     %f1, KCVT(%r2)
        lfd     %f0, 0x20(%r1)
        lwz     %r4, 0x2D4(%r31)
        fsubs   %f0, %f0, %f1
        lfs     %f1, 0x84(%r4)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x84(%r31)
1:      lwz     %r31, 0x2C(%r1)
        lwz     %r30, 0x28(%r1)
        leave   48

        pad_to  0x800F5A04
ftPv_SpecialN_800F5A04:
        lwz     %r3, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r3)
        lfs     %f0, 0x84(%r4)
        fmuls   %f0, %f1, %f0
        lwz     %r0, 0xE0(%r3)
        cmpwi   %r0, 0
        bne     1f
        stfs    %f0, 0xEC(%r3)
        blr
1:      stfs    %f0, 0x80(%r3)
        blr

        pad_to  0x800F5A38
ftPv_SpecialN_800F5A38:
        lwz     %r3, 0x2C(%r3)
        lwz     %r0, 0x10(%r3)
        cmpwi   %r0, 377
        beq     1f
        cmpwi   %r0, 359
        beq     1f
        li      %r3, 0
        blr
1:      li      %r3, 1
        blr

        pad_to  0x800F5A60
ftPv_SpecialN_800F5A60:
        lwz     %r3, 0x2C(%r3)
        lfs     %f0, 0x2C(%r3)
        fneg    %f1, %f0
        blr

        pad_to  0x800F5A70
ftPv_SpecialN_800F5A70:
        kind_reader 0x44
        pad_to  0x800F5A88
ftPv_SpecialN_800F5A88:
        copier_reader 0x68
        pad_to  0x800F5A98
ftPv_SpecialN_800F5A98:
        kind_reader 0x70
        pad_to  0x800F5AB0
ftPv_SpecialN_800F5AB0:
        copier_reader 0x6C
        pad_to  0x800F5AC0
ftPv_SpecialN_800F5AC0:
        kind_reader 0x64
        pad_to  0x800F5AD8
ftPv_SpecialN_800F5AD8:
        kind_reader 0x60
        pad_to  0x800F5AF0
ftPv_SpecialN_800F5AF0:
        copier_reader 0x5C
        pad_to  0x800F5B00
ftPv_SpecialN_800F5B00:
        copier_reader 0x58
        pad_to  0x800F5B10
ftPv_SpecialN_800F5B10:
        copier_reader 0x54

        pad_to  0x800F5B20
ftPv_SpecialN_800F5B20:
        lwz     %r3, 0x2C(%r3)
        lwz     %r3, 0x2D4(%r3)
        lfs     %f0, 0x48(%r3)
        stfs    %f0, 0(%r4)
        lfs     %f0, 0x4C(%r3)
        stfs    %f0, 4(%r4)
        blr

        pad_to  0x800F5B3C
ftPv_SpecialN_800F5B3C:
        copier_reader 0x44
        pad_to  0x800F5B4C
ftPv_SpecialN_800F5B4C:
        copier_reader 0x40

        pad_to  0x800F5B5C
ftPv_SpecialN_800F5B5C:
        lwz     %r5, 0x2C(%r3)
        lwz     %r6, 0x2D4(%r5)
        lwz     %r3, 0xB0(%r5)
        lwz     %r0, 0xB4(%r5)
        stw     %r3, 0(%r4)
        stw     %r0, 4(%r4)
        lwz     %r0, 0xB8(%r5)
        stw     %r0, 8(%r4)
        lfs     %f2, 0x38(%r6)
        lfs     %f1, 0x2C(%r5)
        lfs     %f0, 0(%r4)
        fmadds  %f0, %f2, %f1, %f0
        stfs    %f0, 0(%r4)
        lfs     %f1, 4(%r4)
        lfs     %f0, 0x3C(%r6)
        fadds   %f0, %f1, %f0
        stfs    %f0, 4(%r4)
        blr

        pad_to  0x800F5BA4
ftPv_SpecialN_800F5BA4:
        enter   32
        stw     %r31, 0x1C(%r1)
        mr      %r31, %r3
        copy_can_be_lost
        lwz     %r0, 0x1860(%r31)
        cmpwi   %r0, 10
        beq     9f
        roll
        lwz     %r3, 0(%r31)
        li      %r4, 1
        bl      ftPv_SpecialN_800F5D04
9:      lwz     %r31, 0x1C(%r1)
        leave   32

        pad_to  0x800F5C34
ftPv_SpecialN_800F5C34:
        enter   32
        stw     %r31, 0x1C(%r1)
        mr      %r31, %r3
        copy_can_be_lost
        roll
        lwz     %r4, 0x10(%r31)
        addi    %r0, %r4, -399
        cmplwi  %r0, 145
        blt     1f
        lwz     %r3, 0(%r31)
        li      %r4, 1
        bl      ftPv_SpecialN_800F5D04
        b       9f
1:      lwz     %r3, 0(%r31)
        bl      ftCo_8008EC90
        lwz     %r3, 0(%r31)
        li      %r4, 1
        bl      ftPv_SpecialN_800F5D04
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 0
        lwz     %r3, 0(%r31)
        beq     2f
        bl      ftCo_Fall_Enter
        b       9f
2:      bl      ft_8008A2BC
9:      lwz     %r31, 0x1C(%r1)
        leave   32

        pad_to  0x800F5D04
ftPv_SpecialN_800F5D04:
        enter   80
        stw     %r31, 0x4C(%r1)
        stw     %r30, 0x48(%r1)
        stw     %r29, 0x44(%r1)
        mr      %r29, %r3
        mr      %r30, %r4
        lwz     %r31, 0x2C(%r3)
        bl      ftPv_SpecialN_800F19AC
        mr      %r3, %r29
        lwz     %r4, 0x2238(%r31)
        bl      ftPv_SpecialN_800F190C
        mr      %r3, %r29
        lwz     %r4, 0x2238(%r31)
        bl      ftPv_SpecialN_800EEEC4
        cmpwi   %r30, 1
        bne     1f
        lwz     %r0, 0x2238(%r31)
        cmpwi   %r0, 4
        beq     1f
        lwz     %r5, 0x2D4(%r31)
        lfs     %f2, K0(%r2)
        lfs     %f0, 0xB0(%r31)
        stfs    %f0, 0x24(%r1)
        lfs     %f1, 0xB4(%r31)
        lfs     %f0, 0xA4(%r5)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x28(%r1)
        stfs    %f2, 0x2C(%r1)
        lfs     %f1, 0xA8(%r5)
        lfs     %f0, 0x2C(%r31)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x30(%r1)
        lfs     %f0, 0xAC(%r5)
        stfs    %f0, 0x34(%r1)
        stfs    %f2, 0x38(%r1)
        addi    %r3, %r1, 0x24
        addi    %r4, %r1, 0x30
        lfs     %f1, 0x2C(%r31)
        bl      it_802ADA1C
        mr      %r3, %r31
        lis     %r4, 2
        addi    %r4, %r4, 0x2305
        li      %r5, 0x7F
        li      %r6, 0x40
        bl      ft_PlaySFX
1:      li      %r0, 4
        stw     %r0, 0x2238(%r31)
        lwz     %r31, 0x4C(%r1)
        lwz     %r30, 0x48(%r1)
        lwz     %r29, 0x44(%r1)
        leave   80

        pad_to  0x800F5DE8
ftPv_SpecialN_800F5DE8:
        pull    0x1A60, it_802F23AC, it_802F2810

        pad_to  0x800F5EA8
ftPv_SpecialN_800F5EA8:
        pull    0x1A58, ftCo_800BD19C, ftCo_800BD620

        pad_to  0x800F5F68
ftPv_SpecialN_800F5F68:
        start_inhale 353, 0x6210, 0x6178

        pad_to  0x800F6070
ftPv_SpecialN_800F6070:
        start_inhale 371, 0x6318, 0x6280

        pad_to  0x800F6178
fn_800F6178:
        item_caught 357

        pad_to  0x800F6210
fn_800F6210:
        fighter_caught 356

        pad_to  0x800F6280
fn_800F6280:
        item_caught 375

        pad_to  0x800F6318
fn_800F6318:
        fighter_caught 374

        pad_to  0x800F6388
ftPv_SpecialN_800F6388:
        close_mouth 358

        pad_to  0x800F63EC
ftPv_SpecialN_800F63EC:
        close_mouth 376

        pad_to  0x800F6450
fn_800F6450:
        enter   24
        stw     %r31, 0x14(%r1)
        lwz     %r31, 0x2C(%r3)
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        lwz     %r3, 0(%r31)
        change  377, 0x90
        lwz     %r3, 0(%r31)
        bl      ftPv_SpecialN_800F9070
        lwz     %r3, 0(%r31)
        bl      ftAnim_8006EBA4
        mr      %r3, %r31
        li      %r4, 0x1FF
        bl      ftCommon_8007E2F4
        lwz     %r31, 0x14(%r1)
        leave   24

        pad_to  0x800F64C8
fn_800F64C8:
        enter   32
        lwz     %r6, 0x2C(%r3)
        frsp    %f1, %f1
        lfs     %f2, 0x2314(%r6)
        lfs     %f3, 0x2318(%r6)
        lfs     %f4, 0x231C(%r6)
        lfs     %f5, 0x11C(%r6)
        lfs     %f6, 0x120(%r6)
        lfs     %f7, 0x124(%r6)
        lwz     %r7, 0x2D4(%r6)
        lfs     %f8, 0x7C(%r7)
        li      %r4, 360
        li      %r5, 0x10
        stw     %r6, 0x1C(%r1)
        bl      ftWalkCommon_800DFCA4
        lwz     %r3, 0x1C(%r1)
        li      %r4, 0x1FF
        bl      ftCommon_8007E2F4
        leave   32

        pad_to  0x800F6528
fn_800F6528:
        enter   24
        stw     %r31, 0x14(%r1)
        lwz     %r31, 0x2C(%r3)
        mr      %r3, %r31
        bl      ftCommon_8007D7FC
        lwz     %r3, 0(%r31)
        change  366, 0x12
        lwz     %r3, 0(%r31)
        bl      ftPv_SpecialN_800F9070
        lwz     %r3, 0(%r31)
        bl      ftAnim_8006EBA4
        lwz     %r31, 0x14(%r1)
        leave   24

        pad_to  0x800F6588
fn_800F6588:
        switch_armed ftCommon_8007D5D4, 371, 0xC4C, 0x529A, 0x6318, 0x6280

        pad_to  0x800F6638
fn_800F6638:
        switch_armed ftCommon_8007D7FC, 353, 0xC4C, 0x529A, 0x6210, 0x6178

        pad_to  0x800F66E8
fn_800F66E8:
        switch_armed ftCommon_8007D5D4, 372, 0xC4C, 0x5A9A, 0x6318, 0x6280
        pad_to  0x800F6798
fn_800F6798:
        switch_armed ftCommon_8007D7FC, 354, 0xC4C, 0x5A9A, 0x6210, 0x6178
        pad_to  0x800F6848
fn_800F6848:
        switch_kept ftCommon_8007D5D4, 373, 0xC4C, 0x5082, 0, 0
        pad_to  0x800F68A8
fn_800F68A8:
        switch_kept ftCommon_8007D7FC, 355, 0xC4C, 0x5082, 0, 0
        pad_to  0x800F6908
fn_800F6908:
        switch_kept ftCommon_8007D5D4, 375, 0xC4C, 0x5092, 1, 1
        pad_to  0x800F697C
fn_800F697C:
        switch_kept ftCommon_8007D5D4, 374, 0xC4C, 0x5092, 0, 1
        pad_to  0x800F69E8
fn_800F69E8:
        switch_kept ftCommon_8007D7FC, 357, 0xC4C, 0x5092, 1, 1
        pad_to  0x800F6A5C
fn_800F6A5C:
        switch_kept ftCommon_8007D7FC, 356, 0xC4C, 0x5092, 0, 1
        pad_to  0x800F6AC8
fn_800F6AC8:
        switch_kept ftCommon_8007D5D4, 376, 0xC4C, 0x5092, 1, 1
        pad_to  0x800F6B3C
fn_800F6B3C:
        switch_kept ftCommon_8007D7FC, 358, 0xC4C, 0x5092, 1, 1
        pad_to  0x800F6BB0
ftPv_SpecialS_800F6BB0:
        switch_kept ftCommon_8007D5D4, 377, 0xC4C, 0x5090, 1, 1
        pad_to  0x800F6C24
fn_800F6C24:
        switch_kept ftCommon_8007D5D4, 381, 0xC4C, 0x5092, 1, 1
        pad_to  0x800F6C98
fn_800F6C98:
        switch_kept ftCommon_8007D5D4, 380, 0xC4C, 0x5092, 1, 1
        pad_to  0x800F6D0C
fn_800F6D0C:
        switch_kept ftCommon_8007D7FC, 370, 0xC4C, 0x5092, 1, 1
        pad_to  0x800F6D80
fn_800F6D80:
        switch_kept ftCommon_8007D7FC, 369, 0xC4C, 0x5092, 1, 1
        pad_to  0x800F6DF4
fn_800F6DF4:
        switch_kept ftCommon_8007D5D4, 379, 0xC4C, 0x5082, 1, 1
        pad_to  0x800F6E68
fn_800F6E68:
        switch_kept ftCommon_8007D5D4, 378, 0xC4C, 0x5082, 1, 1
        pad_to  0x800F6EDC
fn_800F6EDC:
        switch_kept ftCommon_8007D7FC, 368, 0xC4C, 0x5082, 1, 1
        pad_to  0x800F6F50
fn_800F6F50:
        switch_kept ftCommon_8007D7FC, 367, 0xC4C, 0x5082, 1, 1
        pad_to  0x800F6FC4
fn_800F6FC4:
        switch_kept ftCommon_8007D5D4, 382, 0xC4C, 0x5092, 1, 0
        pad_to  0x800F702C
fn_800F702C:
        switch_kept ftCommon_8007D7FC, 363, 0xC4C, 0x5092, 1, 1
        pad_to  0x800F70A0
