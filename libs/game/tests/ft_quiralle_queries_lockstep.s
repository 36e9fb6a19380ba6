# Quiralle's side-taunt switch, the air travel's collision, the up end's
# animation, the change's hand-over and the fire's four queries at their
# guest addresses, written from their steps. Callees are host stand-ins; the
# constants lie in the small data where the tests put them.
        .globl  ftQr_Init_801395C8, ftQr_SpecialAirHiStart_1_Coll, ftQr_SpecialHi_Anim
        .globl  ftQr_SpecialLw_8013AEAC, ftQr_SpecialLw_8013B540, ftQr_SpecialLw_8013B574
        .globl  ftQr_SpecialLw_8013B5C4, ftQr_SpecialLw_8013B5EC
        .text
        .set    BASE, 0x801395C8
        .set    ZERO, -0x6000
        .set    NINETY, -0x5FFC
        .set    DEGREE, -0x5FF8
        .set    MAGIC, -0x5FF0
        .include "sub24d_guest.inc"

start:
ftQr_Init_801395C8:
        enter   32
        stw     %r31, 0x1C(%r1)
        mr      %r31, %r3
        li      %r4, 1
        bl      ftParts_80074A74
        cmpwi   %r3, -1
        li      %r5, -1
        bne     1f
        li      %r5, 0
1:      mr      %r3, %r31
        li      %r4, 1
        bl      ftParts_80074A4C
        lwz     %r31, 0x1C(%r1)
        leave   32

        # f0 = 0.017453292 x (90.0 + the s32 at attrs+0x60), attrs in r29;
        # uses the conversion slot at r1+0x28
        .macro  stop_limit
        lwz     %r0, 0x60(%r29)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x2C(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x28(%r1)
        lfd     %f0, 0x28(%r1)
        lfd     %f2, MAGIC(%r2)
        fsubs   %f0, %f0, %f2
        lfs     %f2, NINETY(%r2)
        fadds   %f0, %f2, %f0
        lfs     %f2, DEGREE(%r2)
        fmuls   %f0, %f2, %f0
        .endm

        # the air end when the angle between the normal at fp+\normal and
        # the velocity passes the limit, for a contact in \mask
        .macro  stop_test mask, normal
        lwz     %r0, 0x824(%r31)
        andi.   %r0, %r0, \mask
        beq     100f
        addi    %r3, %r31, \normal
        addi    %r4, %r31, 0x80
        bl      lbVector_AngleXY
        stop_limit
        fcmpo   %cr0, %f1, %f0
        ble     100f
        mr      %r3, %r30
        bl      ftQr_SpecialHi_8013A764
100:
        .endm

        pad_to  0x80139D60
ftQr_SpecialAirHiStart_1_Coll:
        enter   64
        stw     %r31, 0x3C(%r1)
        stw     %r30, 0x38(%r1)
        stw     %r29, 0x34(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x2D4(%r31)
        lwz     %r3, 0x234C(%r31)
        addi    %r3, %r3, 1
        stw     %r3, 0x234C(%r31)
        lfs     %f0, 0x2C(%r31)
        lfs     %f1, ZERO(%r2)
        li      %r4, 1
        fcmpo   %cr0, %f0, %f1
        bge     1f
        li      %r4, -1
1:      mr      %r3, %r30
        bl      ft_CheckGroundAndLedge
        cmpwi   %r3, 0
        beq     3f
        lwz     %r31, 0x2C(%r30)
        lwz     %r29, 0x2D4(%r31)
        lwz     %r0, 0x234C(%r31)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x2C(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x28(%r1)
        lfd     %f0, 0x28(%r1)
        lfd     %f2, MAGIC(%r2)
        fsubs   %f0, %f0, %f2
        lfs     %f1, 0x4C(%r29)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     2f
        mr      %r3, %r30
        bl      ftQr_SpecialHi_80139FE8
        b       9f
2:      mr      %r3, %r30
        bl      ftCo_8009A134
        cmpwi   %r3, 0
        bne     3f
        mr      %r3, %r30
        bl      ftQr_SpecialHi_80139FE8
        b       9f
3:      mr      %r3, %r30
        bl      ftCliffCommon_80081298
        cmpwi   %r3, 0
        bne     9f
        stop_test 0x6000, 0x880
        stop_test 0x3F, 0x858
        stop_test 0xFC0, 0x86C
9:      lwz     %r29, 0x34(%r1)
        lwz     %r30, 0x38(%r1)
        lwz     %r31, 0x3C(%r1)
        leave   64

        pad_to  0x8013A448
ftQr_SpecialHi_Anim:
        enter   32
        stw     %r31, 0x1C(%r1)
        mr      %r31, %r3
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        bl      ft_8008A2BC
1:      lwz     %r31, 0x1C(%r1)
        leave   32

        pad_to  0x8013AEAC
ftQr_SpecialLw_8013AEAC:
        enter   8
        lwz     %r4, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x21BC(%r4)
        lis     %r4, 0x80114758@ha
        addi    %r4, %r4, 0x80114758@l
        bl      ftCommon_8007EFC8
        leave   8

        pad_to  0x8013B540
ftQr_SpecialLw_8013B540:
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x10(%r4)
        li      %r3, 0
        cmpwi   %r0, 347
        beq     1f
        cmpwi   %r0, 344
        bnelr
1:      lwz     %r0, 0x222C(%r4)
        cmplwi  %r0, 0
        beqlr
        li      %r3, 1
        blr

        pad_to  0x8013B574
ftQr_SpecialLw_8013B574:
        lwz     %r4, 0x2C(%r3)
        li      %r3, 0
        lwz     %r0, 0x222C(%r4)
        cmplwi  %r0, 0
        beqlr
        lwz     %r0, 0x10(%r4)
        cmpwi   %r0, 348
        beq     1f
        cmpwi   %r0, 345
        bnelr
1:      lwz     %r0, 0x2204(%r4)
        cmplwi  %r0, 1
        bnelr
        li      %r0, 0
        stw     %r0, 0x2204(%r4)
        li      %r3, 1
        blr

        pad_to  0x8013B5C4
ftQr_SpecialLw_8013B5C4:
        lwz     %r4, 0x2C(%r3)
        li      %r0, 0
        lwz     %r3, 0x222C(%r4)
        cmplwi  %r3, 0
        beq     1f
        stw     %r0, 0x222C(%r4)
1:      stw     %r0, 0x21E4(%r4)
        stw     %r0, 0x21DC(%r4)
        blr

        pad_to  0x8013B5EC
ftQr_SpecialLw_8013B5EC:
        enter   24
        stw     %r31, 0x14(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x222C(%r31)
        cmplwi  %r0, 0
        beq     1f
        lwz     %r3, 0x222C(%r31)
        bl      it_802C3D44
        li      %r0, 0
        stw     %r0, 0x222C(%r31)
1:      li      %r0, 0
        stw     %r0, 0x21E4(%r31)
        stw     %r0, 0x21DC(%r31)
        lwz     %r31, 0x14(%r1)
        leave   24
