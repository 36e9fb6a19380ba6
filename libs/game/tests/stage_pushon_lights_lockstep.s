# The push-on stage's light rig, written from its steps at its guest
# address; its callees are stand-ins of the test.
        .text
        .globl  grPushOn_80218888
        .set    SUM0, 0x803B844C        # the start of the direction sum

# The guest's inline single-precision square root of f1 into f1 (f0, f2-f5
# used): three Newton steps from the estimate; zero, negatives and NaNs
# pass unchanged.
        .macro  SQRT
        lfs     %f0, 0(%r26)
        fcmpo   %cr0, %f1, %f0
        ble     .Ls\@
        lfd     %f4, 40(%r26)
        lfd     %f5, 48(%r26)
        frsqrte %f0, %f1
        .rept   3
        fmul    %f2, %f0, %f0
        fmul    %f3, %f4, %f0
        fnmsub  %f2, %f1, %f2, %f5
        fmul    %f0, %f3, %f2
        .endr
        fmul    %f1, %f1, %f0
        frsp    %f1, %f1
.Ls\@:
        .endm

# r31 the rig's Ground: +0xC4 the light object, +0xC8 the lights, +0x168
# their count, +0x16C the aim light, +0x170 the mirror light. Frame: +0x08
# and +0x0C colour copies, +0x2C the second light's point, +0x38 its colour,
# +0x3C the direction sum, +0x48 and +0x54 light positions, +0x60 the
# distances, +0xB0 the order, +0x100 a light's offset, +0x10C player 1.
grPushOn_80218888:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x190(%r1)
        stfd    %f31, 0x188(%r1)
        stfd    %f30, 0x180(%r1)
        stmw    %r26, 0x168(%r1)
        lwz     %r31, 0x2C(%r3)
        lis     %r26, consts@ha
        addi    %r26, %r26, consts@l
        bl      Ground_GetP1Fighter
        cmplwi  %r3, 0
        beq     no_fighter
        addi    %r4, %r1, 0x10C
        bl      ftLib_GetPos
        b       have_p
no_fighter:
        lfs     %f0, 0(%r26)
        stfs    %f0, 0x114(%r1)
        stfs    %f0, 0x110(%r1)
        stfs    %f0, 0x10C(%r1)
have_p: lwz     %r0, 0xC4(%r31)
        cmplwi  %r0, 0
        beq     out

        li      %r30, 0
        b       dist_test
dist_loop:
        slwi    %r29, %r30, 2
        addi    %r3, %r29, 0xC8
        lwzx    %r28, %r31, %r3
        lhz     %r0, 8(%r28)
        clrlwi  %r0, %r0, 30
        cmpwi   %r0, 3
        beq     kind3
        cmpwi   %r0, 0
        bne     kind12
        lfs     %f1, 4(%r26)            # -100
        b       store_dist
kind12: mr      %r3, %r28
        addi    %r4, %r1, 0x54
        bl      TUL_LObjGetPosition
        lfs     %f0, 0x10C(%r1)
        lfs     %f2, 0x54(%r1)
        fsubs   %f3, %f0, %f2
        lfs     %f0, 0x110(%r1)
        lfs     %f2, 0x58(%r1)
        fsubs   %f4, %f0, %f2
        fmuls   %f3, %f3, %f3
        fmuls   %f4, %f4, %f4
        fadds   %f1, %f3, %f4
        SQRT
        frsp    %f1, %f1
        b       store_dist
kind3:  mr      %r3, %r28
        addi    %r4, %r1, 0x48
        bl      TUL_LObjGetPosition
        lfs     %f0, 0x10C(%r1)
        lfs     %f2, 0x48(%r1)
        fsubs   %f1, %f0, %f2
        lfs     %f0, 0(%r26)
        fcmpo   %cr0, %f1, %f0
        bge     store_dist
        fneg    %f1, %f1
store_dist:
        addi    %r3, %r1, 0x60
        stfsx   %f1, %r3, %r29
        lfsx    %f0, %r3, %r29
        lfs     %f2, 8(%r26)            # 10
        fcmpo   %cr0, %f2, %f0
        ble     keep
        stfsx   %f2, %r3, %r29
keep:   addi    %r3, %r1, 0xB0
        stwx    %r30, %r3, %r29
        addi    %r30, %r30, 1
dist_test:
        lwz     %r0, 0x168(%r31)
        cmpw    %r30, %r0
        blt     dist_loop

        li      %r30, 0
        b       sort_test
sort_loop:
        lfs     %f1, 12(%r26)           # the largest single
        li      %r27, 0
        lwz     %r28, 0x168(%r31)
        mr      %r29, %r30
        b       inner_test
inner:  slwi    %r3, %r29, 2
        addi    %r4, %r1, 0xB0
        lwzx    %r0, %r4, %r3
        slwi    %r0, %r0, 2
        addi    %r4, %r1, 0x60
        lfsx    %f0, %r4, %r0
        fcmpo   %cr0, %f1, %f0
        ble     inner_next
        mr      %r27, %r29
        fmr     %f1, %f0
inner_next:
        addi    %r29, %r29, 1
inner_test:
        cmpw    %r29, %r28
        blt     inner
        addi    %r4, %r1, 0xB0
        slwi    %r3, %r30, 2
        lwzx    %r5, %r4, %r3
        slwi    %r6, %r27, 2
        lwzx    %r7, %r4, %r6
        stwx    %r7, %r4, %r3
        stwx    %r5, %r4, %r6
        addi    %r30, %r30, 1
sort_test:
        lwz     %r0, 0x168(%r31)
        cmpw    %r30, %r0
        blt     sort_loop

        li      %r30, 0
        b       switch_test
switch_loop:
        slwi    %r3, %r30, 2
        addi    %r4, %r1, 0xB0
        lwzx    %r0, %r4, %r3
        slwi    %r5, %r0, 2
        addi    %r5, %r5, 0xC8
        lwzx    %r3, %r31, %r5
        li      %r4, 0x20
        cmpwi   %r30, 4
        ble     switch_on
        bl      TUL_LObjSetFlags
        b       switch_next
switch_on:
        bl      TUL_LObjClearFlags
switch_next:
        addi    %r30, %r30, 1
switch_test:
        lwz     %r0, 0x168(%r31)
        cmpw    %r30, %r0
        blt     switch_loop

        lis     %r3, SUM0@ha
        addi    %r3, %r3, SUM0@l
        lwz     %r0, 0(%r3)
        stw     %r0, 0x3C(%r1)
        lwz     %r0, 4(%r3)
        stw     %r0, 0x40(%r1)
        lwz     %r0, 8(%r3)
        stw     %r0, 0x44(%r1)
        lwz     %r0, 0xB4(%r1)
        slwi    %r0, %r0, 2
        addi    %r3, %r1, 0x60
        lfsx    %f31, %r3, %r0
        li      %r30, 1
        b       dir_test
dir_loop:
        slwi    %r29, %r30, 2
        addi    %r3, %r1, 0xB0
        lwzx    %r28, %r3, %r29
        slwi    %r28, %r28, 2
        addi    %r3, %r28, 0xC8
        lwzx    %r3, %r31, %r3
        addi    %r4, %r1, 0x100
        bl      TUL_LObjGetPosition
        cmpwi   %r3, 0
        beq     dir_next
        addi    %r3, %r1, 0x60
        lfsx    %f0, %r3, %r28
        fdivs   %f30, %f31, %f0
        addi    %r3, %r1, 0x100
        addi    %r4, %r1, 0x10C
        bl      lbVector_Sub
        lfs     %f0, 0x104(%r1)
        lfs     %f1, 16(%r26)           # 100
        fcmpo   %cr0, %f0, %f1
        bge     full
        lfs     %f2, 0(%r26)
        fcmpo   %cr0, %f0, %f2
        bge     part
        fmr     %f30, %f2
        b       full
part:   fdivs   %f0, %f0, %f1
        fmuls   %f30, %f30, %f0
full:   addi    %r3, %r1, 0x100
        bl      lbVector_Normalize
        lfs     %f0, 0x100(%r1)
        fmuls   %f0, %f0, %f30
        stfs    %f0, 0x100(%r1)
        lfs     %f0, 0x104(%r1)
        fmuls   %f0, %f0, %f30
        stfs    %f0, 0x104(%r1)
        lfs     %f0, 0x108(%r1)
        fmuls   %f0, %f0, %f30
        stfs    %f0, 0x108(%r1)
        addi    %r3, %r1, 0x3C
        addi    %r4, %r1, 0x100
        bl      lbVector_Add
dir_next:
        addi    %r30, %r30, 1
dir_test:
        lwz     %r0, 0x168(%r31)
        cmpw    %r30, %r0
        blt     dir_loop

        lfs     %f1, 0x3C(%r1)
        lfs     %f2, 0x40(%r1)
        lfs     %f3, 0x44(%r1)
        fmuls   %f3, %f3, %f3
        fmuls   %f1, %f1, %f1
        fmuls   %f2, %f2, %f2
        fadds   %f1, %f1, %f2
        fadds   %f1, %f3, %f1
        SQRT
        lfs     %f0, 20(%r26)           # 0.01
        fcmpo   %cr0, %f1, %f0
        bge     normalise
        lfs     %f0, 16(%r26)
        stfs    %f0, 0x40(%r1)
normalise:
        addi    %r3, %r1, 0x3C
        bl      lbVector_Normalize
        lfs     %f1, 24(%r26)           # 20
        lfs     %f0, 0x3C(%r1)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x3C(%r1)
        lfs     %f0, 0x40(%r1)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r1)
        lfs     %f0, 0x44(%r1)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x44(%r1)
        addi    %r3, %r1, 0x3C
        addi    %r4, %r1, 0x10C
        bl      lbVector_Add
        lwz     %r3, 0x16C(%r31)
        addi    %r4, %r1, 0x3C
        bl      TUL_LObjSetPosition
        lwz     %r3, 0x16C(%r31)
        addi    %r4, %r1, 0x10C
        bl      TUL_LObjSetInterest
        lwz     %r3, 0x16C(%r31)
        li      %r4, 0x400
        bl      TUL_LObjSetFlags

        addi    %r3, %r1, 0x60
        lwz     %r0, 0xB8(%r1)
        slwi    %r0, %r0, 2
        lfsx    %f1, %r3, %r0
        lwz     %r0, 0xB4(%r1)
        slwi    %r0, %r0, 2
        lfsx    %f2, %r3, %r0
        fsubs   %f31, %f1, %f2
        mr      %r5, %r0
        addi    %r5, %r5, 0xC8
        lwzx    %r3, %r31, %r5
        addi    %r4, %r1, 0x38
        bl      TUL_LObjGetColor
        addi    %r3, %r1, 0x60
        lwz     %r0, 0xB8(%r1)
        slwi    %r0, %r0, 2
        lfsx    %f1, %r3, %r0
        lwz     %r0, 0xB4(%r1)
        slwi    %r0, %r0, 2
        lfsx    %f2, %r3, %r0
        fsubs   %f0, %f1, %f2
        lfs     %f1, 28(%r26)           # 50
        fcmpo   %cr0, %f0, %f1
        bge     no_fade
        fdivs   %f30, %f31, %f1
        li      %r30, 0
fade:   addi    %r3, %r1, 0x38
        lbzx    %r0, %r3, %r30
        lis     %r4, 0x4330
        stw     %r4, 0x10(%r1)
        stw     %r0, 0x14(%r1)
        lfd     %f0, 0x10(%r1)
        lfd     %f2, 32(%r26)
        fsub    %f0, %f0, %f2
        fmuls   %f0, %f0, %f30
        fctiwz  %f0, %f0
        stfd    %f0, 0x20(%r1)
        lwz     %r0, 0x24(%r1)
        stbx    %r0, %r3, %r30
        addi    %r30, %r30, 1
        cmpwi   %r30, 3
        blt     fade
no_fade:
        lwz     %r0, 0x38(%r1)
        stw     %r0, 0x08(%r1)
        mr      %r6, %r1
        subi    %r5, %r1, 12
        clrrwi  %r5, %r5, 4
        stw     %r6, 0(%r5)
        mr      %r1, %r5
        lwz     %r0, 0x08(%r6)
        stw     %r0, 8(%r1)
        lwz     %r3, 0x170(%r31)
        addi    %r4, %r1, 8
        bl      TUL_LObjSetColor
        lwz     %r1, 0(%r1)
        lwz     %r0, 0x38(%r1)
        stw     %r0, 0x0C(%r1)

        lwz     %r0, 0xB4(%r1)
        slwi    %r5, %r0, 2
        addi    %r5, %r5, 0xC8
        lwzx    %r3, %r31, %r5
        addi    %r4, %r1, 0x2C
        bl      TUL_LObjGetPosition
        cmpwi   %r3, 0
        bne     have_point
        lfs     %f0, 0(%r26)
        stfs    %f0, 0x34(%r1)
        stfs    %f0, 0x30(%r1)
        stfs    %f0, 0x2C(%r1)
have_point:
        lwz     %r3, 0x170(%r31)
        addi    %r4, %r1, 0x2C
        bl      TUL_LObjSetPosition
        lwz     %r0, 0xB4(%r1)
        slwi    %r5, %r0, 2
        addi    %r5, %r5, 0xC8
        lwzx    %r3, %r31, %r5
        addi    %r4, %r1, 0x2C
        bl      TUL_LObjGetInterest
        cmpwi   %r3, 0
        bne     have_interest
        lfs     %f0, 0(%r26)
        stfs    %f0, 0x34(%r1)
        stfs    %f0, 0x30(%r1)
        stfs    %f0, 0x2C(%r1)
have_interest:
        lwz     %r3, 0x170(%r31)
        addi    %r4, %r1, 0x2C
        bl      TUL_LObjSetInterest
        lwz     %r0, 0xB4(%r1)
        slwi    %r5, %r0, 2
        addi    %r5, %r5, 0xC8
        lwzx    %r3, %r31, %r5
        lhz     %r0, 8(%r3)
        lwz     %r4, 0x170(%r31)
        sth     %r0, 8(%r4)
        lhz     %r0, 8(%r4)
        li      %r5, -5
        and     %r0, %r0, %r5
        sth     %r0, 8(%r4)
        lhz     %r0, 8(%r4)
        ori     %r0, %r0, 8
        sth     %r0, 8(%r4)
out:    lmw     %r26, 0x168(%r1)
        lfd     %f31, 0x188(%r1)
        lfd     %f30, 0x180(%r1)
        lwz     %r0, 0x194(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x190
        blr

        .balign 8
consts: .long   0, 0xC2C80000, 0x41200000, 0x7F7FFFFF, 0x42C80000, 0x3C23D70A, 0x41A00000, 0x42480000
        .long   0x43300000, 0, 0x3FE00000, 0, 0x40080000, 0
