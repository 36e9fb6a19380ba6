# The neutral aerial's prop and landing at their guest addresses, written
# from their steps: the Setup (landing a held prop, or spawning at part 1 and
# installing the hooks), the landing Retarget, the hitlag exit of the three
# aerial props, the decision over the common aerials, the landing entry and
# its landing lag.
        .text
        .globl  ftLt_AttackAirN_ItemFollaneSetup, ftLt_AttackAirN_ItemFollaneOnLand
        .globl  ftLt_AttackAirN_ExitItemHitlag, ftLt_AttackAirN_DecideAction, ftLt_LandingAirN_Enter
        .globl  ftLt_LandingAirN_Init
        .set    BASE, 0x8014AFC0

        .macro  address reg, sym
        lis     \reg, \sym@ha
        addi    \reg, \reg, \sym@l
        .endm

ftLt_AttackAirN_ItemFollaneSetup:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x2258(%r31)
        cmplwi  %r0, 0
        beq     1f
        bl      ftLt_AttackAirN_ItemFollaneOnLand
        b       9f
1:      lwz     %r3, 0x5E8(%r31)
        lwz     %r3, 0x10(%r3)
        li      %r4, 0
        addi    %r5, %r1, 0x10
        bl      lb_8000B1CC
        mr      %r3, %r30
        addi    %r4, %r1, 0x10
        li      %r5, 1
        lfs     %f1, 0x2C(%r31)
        bl      it_802C6C38
        stw     %r3, 0x2258(%r31)
        lwz     %r0, 0x2258(%r31)
        cmplwi  %r0, 0
        beq     9f
        address %r3, ftLt_Init_OnDamage
        stw     %r3, 0x21E4(%r31)
        stw     %r3, 0x21DC(%r31)
        address %r3, ftLt_AttackAirN_EnterItemHitlag
        stw     %r3, 0x21D4(%r31)
        address %r3, ftLt_AttackAirN_ExitItemHitlag
        stw     %r3, 0x21D8(%r31)
9:      li      %r0, 0
        stw     %r0, 0x21BC(%r31)
        lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

        .org    0x8014B074 - BASE
ftLt_AttackAirN_ItemFollaneOnLand:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x2258(%r31)
        cmplwi  %r0, 0
        beq     9f
        bl      ftLt_AttackAirN_ExitItemHitlag
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 350
        bne     1f
        lwz     %r3, 0x2258(%r31)
        bl      it_802C6E50
1:      address %r3, ftLt_Init_OnDamage
        stw     %r3, 0x21E4(%r31)
        stw     %r3, 0x21DC(%r31)
        address %r3, ftLt_AttackAirN_EnterItemHitlag
        stw     %r3, 0x21D4(%r31)
        address %r3, ftLt_AttackAirN_ExitItemHitlag
        stw     %r3, 0x21D8(%r31)
        li      %r0, 0
        stw     %r0, 0x21BC(%r31)
9:      lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        .org    0x8014B5CC - BASE
ftLt_AttackAirN_ExitItemHitlag:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x2258(%r31)
        cmplwi  %r3, 0
        beq     1f
        bl      it_802C6DD8
1:      lwz     %r3, 0x225C(%r31)
        cmplwi  %r3, 0
        beq     2f
        bl      it_802C70E0
2:      lwz     %r3, 0x2260(%r31)
        cmplwi  %r3, 0
        beq     3f
        bl      it_802C73AC
3:      lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        .org    0x8014B64C - BASE
ftLt_AttackAirN_DecideAction:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r3, 0x2C(%r3)
        bl      ftCo_AttackAir_GetMsidFromCStick
        cmpwi   %r3, 67
        beq     3f
        bge     1f
        cmpwi   %r3, 65
        beq     5f
        bge     6f
        b       9f
1:      cmpwi   %r3, 69
        beq     8f
        bge     9f
        mr      %r3, %r31
        bl      ftLt_AttackAirHi_Enter
        b       9f
5:      mr      %r3, %r31
        bl      ftLt_AttackAirN_Enter
        b       9f
6:      mr      %r3, %r31
        li      %r4, 66
        bl      ftCo_AttackAir_EnterFromMsid
        b       9f
3:      mr      %r3, %r31
        bl      ftLt_AttackAirB_Enter
        b       9f
8:      mr      %r3, %r31
        li      %r4, 69
        bl      ftCo_AttackAir_EnterFromMsid
9:      lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        .org    0x8014B7A8 - BASE
ftLt_LandingAirN_Enter:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x2258(%r31)
        cmplwi  %r3, 0
        beq     1f
        bl      it_802C6DD8
1:      lwz     %r3, 0x225C(%r31)
        cmplwi  %r3, 0
        beq     2f
        bl      it_802C70E0
2:      lwz     %r3, 0x2260(%r31)
        cmplwi  %r3, 0
        beq     3f
        bl      it_802C73AC
3:      lwz     %r0, 0x2200(%r31)
        cmplwi  %r0, 0
        beq     4f
        mr      %r3, %r30
        bl      ftLt_LandingAirN_Init
        address %r3, ftLt_AttackAirN_ItemFollaneOnLand
        stw     %r3, 0x21BC(%r31)
        b       9f
4:      mr      %r3, %r30
        bl      ftCo_Landing_Enter_Basic
        mr      %r3, %r30
        bl      ftLt_Init_OnDamage
9:      lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

        .org    0x8014BAF8 - BASE
ftLt_LandingAirN_Init:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0x1F8(%r4)
        li      %r4, 350
        bl      ftCo_LandingAir_EnterWithMsidLag
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
