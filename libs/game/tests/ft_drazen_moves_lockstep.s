# Drazen's capture getters, backward-throw end step, grab stick test and
# drop's air entry and physics at their guest addresses, written from their
# steps. Callees are host stand-ins; the constants lie in the small data
# where the tests put them.
        .globl  ftDz_SpecialS_80132DC0, ftDz_SpecialS_80132DD0, ftDz_SpecialS_80132DE0
        .globl  ftDz_SpecialS_80132DF0, ftDz_SpecialS_80132E00, ftDz_SpecialS_80132E10
        .globl  ftDz_SpecialS_80132E20, ftDz_SpecialS_80132E30, ftDz_SpecialSHit_IASA
        .globl  ftDz_SpecialAirLw_Enter, ftDz_SpecialAirLw_Phys
        .text
        .set    BASE, 0x80132DC0
        .set    ZERO, -0x6000
        .set    ONE, -0x5FFC
        .set    MAGIC, -0x5FF0
        .include "sub24d_guest.inc"

        # f1 = the f32 at \off of the attribute block
        .macro  getter off
        lwz     %r3, 0x2C(%r3)
        lwz     %r3, 0x2D4(%r3)
        lfs     %f1, \off(%r3)
        blr
        .endm

        # r3 = GObj: Fighter_ChangeMotionState(r3, \state, \flags, 0.0, 1.0, 0.0, 0)
        .macro  change state, flags
        li      %r4, \state
        lis     %r5, \flags >> 16
        ori     %r5, %r5, \flags & 0xFFFF
        lfs     %f1, ZERO(%r2)
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        .endm

start:
ftDz_SpecialS_80132DC0:
        getter  0x4C
ftDz_SpecialS_80132DD0:
        getter  0x48
ftDz_SpecialS_80132DE0:
        getter  0x44
ftDz_SpecialS_80132DF0:
        getter  0x40
ftDz_SpecialS_80132E00:
        getter  0x3C
ftDz_SpecialS_80132E10:
        getter  0x34
ftDz_SpecialS_80132E20:
        getter  0x38

ftDz_SpecialS_80132E30:
        enter   32
        stw     %r31, 0x1C(%r1)
        stw     %r30, 0x18(%r1)
        stw     %r29, 0x14(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lbz     %r0, 0x2210(%r31)
        andi.   %r0, %r0, 0x08
        beq     1f
        lbz     %r0, 0x2210(%r31)
        andi.   %r0, %r0, 0xF7
        stb     %r0, 0x2210(%r31)
        lfs     %f0, 0x2C(%r31)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r31)
        li      %r0, 1
        stw     %r0, 0x234C(%r31)
1:      lwz     %r0, 0x2200(%r31)
        cmplwi  %r0, 0
        beq     9f
        lwz     %r29, 0x1A58(%r31)
        cmplwi  %r29, 0
        beq     9f
        mr      %r3, %r31
        li      %r4, 0
        bl      ftCommon_8007E2F4
        mr      %r3, %r30
        mr      %r4, %r29
        bl      ftCo_800DE2A8
        mr      %r3, %r29
        li      %r4, 0
        li      %r5, 0
        bl      ftCo_800DE7C0
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
9:      lwz     %r31, 0x1C(%r1)
        lwz     %r30, 0x18(%r1)
        lwz     %r29, 0x14(%r1)
        leave   32

        pad_to  0x80133BF4
ftDz_SpecialSHit_IASA:
        enter   64
        stw     %r31, 0x3C(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r5, 0x2D4(%r31)
        lwz     %r0, 0x668(%r31)
        andi.   %r0, %r0, 0x200
        beq     1f
        li      %r0, 1
        stw     %r0, 0x2340(%r31)
1:      lfs     %f1, 0x30(%r5)
        fneg    %f2, %f1
        lfs     %f3, 0x628(%r31)
        lfs     %f4, 0x620(%r31)
        li      %r6, 0
        fcmpo   %cr0, %f3, %f2
        bng     2f
        fcmpo   %cr0, %f4, %f2
        bnl     2f
        li      %r6, -1
2:      fcmpo   %cr0, %f3, %f1
        bnl     6f
        fcmpo   %cr0, %f4, %f1
        bng     6f
        li      %r6, 1
6:      xoris   %r0, %r6, 0x8000
        stw     %r0, 0x24(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x20(%r1)
        lfd     %f5, 0x20(%r1)
        lfd     %f13, MAGIC(%r2)
        fsubs   %f5, %f5, %f13
        lfs     %f0, 0x2C(%r31)
        fmuls   %f0, %f0, %f5
        fctiwz  %f0, %f0
        stfd    %f0, 0x28(%r1)
        lwz     %r0, 0x2C(%r1)
        stw     %r0, 0x2348(%r31)
        cmpwi   %r6, 0
        beq     9f
        li      %r0, 0
        stw     %r0, 0x2210(%r31)
        stw     %r0, 0x2200(%r31)
        lwz     %r0, 0x2348(%r31)
        cmpwi   %r0, 1
        bne     10f
        change  351, 0x80000
        li      %r4, 281
        b       11f
10:     change  352, 0x80000
        li      %r4, 282
11:     lwz     %r3, 0x1A58(%r31)
        bl      ftCo_800BCDE0
9:      lwz     %r31, 0x3C(%r1)
        leave   64

        pad_to  0x80133D20
        pad_to  0x801346A4
ftDz_SpecialAirLw_Enter:
        enter   48
        stw     %r31, 0x2C(%r1)
        stw     %r30, 0x28(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r5, 0x2D4(%r31)
        lfs     %f0, 0x80(%r31)
        lfs     %f1, 0x80(%r5)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x80(%r31)
        lfs     %f0, 0x84(%r31)
        lfs     %f1, 0x84(%r5)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x84(%r31)
        mr      %r3, %r30
        change  362, 0
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        li      %r0, 0
        stw     %r0, 0x2204(%r31)
        stw     %r0, 0x2200(%r31)
        lbz     %r0, 0x2210(%r31)
        andi.   %r0, %r0, 0x7F
        stb     %r0, 0x2210(%r31)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x6A8(%r31)
        lbz     %r0, 0x2223(%r31)
        ori     %r0, %r0, 0x08
        stb     %r0, 0x2223(%r31)
        lwz     %r31, 0x2C(%r1)
        lwz     %r30, 0x28(%r1)
        leave   48

        pad_to  0x80134804
ftDz_SpecialAirLw_Phys:
        enter   40
        stw     %r31, 0x24(%r1)
        stw     %r30, 0x20(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        mr      %r3, %r31
        lfs     %f1, 0x8C(%r30)
        lfs     %f2, 0x90(%r30)
        bl      ftCommon_Fall
        mr      %r3, %r31
        lfs     %f1, 0x88(%r30)
        bl      ftCommon_CalcSelfAccel_Deaccel
        lfs     %f0, 0x84(%r31)
        lfs     %f1, 0x94(%r30)
        fcmpo   %cr0, %f0, %f1
        blt     1f
        lwz     %r0, 0x2204(%r31)
        cmplwi  %r0, 0
        beq     2f
1:      stfs    %f1, 0x84(%r31)
2:      lwz     %r0, 0x2204(%r31)
        cmplwi  %r0, 0
        beq     9f
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x80(%r31)
        lbz     %r0, 0x2219(%r31)
        andi.   %r0, %r0, 0x80
        bne     9f
        lis     %r0, 0x8013
        ori     %r0, %r0, 0x4590
        stw     %r0, 0x21BC(%r31)
9:      lwz     %r31, 0x24(%r1)
        lwz     %r30, 0x20(%r1)
        leave   40
