# The shrine route's light update around player 1, written from its steps at
# its guest address; its callees are stand-ins of the test.
        .text
        .globl  grShrineRoute_8020A21C
        .set    DIR_INIT, 0x803B8360    # the direction sum's first value
        .set    AMBIENT, 0
        .set    LOWEST, 4
        .set    MAXF, 8
        .set    FULL, 12
        .set    SHORTEST, 16
        .set    HUNDRED, 20
        .set    TWENTY, 24
        .set    FADE, 28
        .set    ZERO, 32
        .set    HALF, 36
        .set    THREE, 40
        .set    MAGIC, 48
        .set    DIST, 0x60
        .set    ORDER, 0xB0

# f1 := the single-precision square root of f1 as the guest computes it.
        .macro  SQRTF
        lfs     %f2, ZERO(%r26)
        fcmpu   %cr0, %f1, %f2
        ble     .Lsq\@
        frsqrte %f2, %f1
        .rept   3
        lfs     %f5, HALF(%r26)
        fmul    %f4, %f5, %f2
        fmul    %f3, %f2, %f2
        lfs     %f5, THREE(%r26)
        fnmsub  %f3, %f1, %f3, %f5
        fmul    %f2, %f4, %f3
        .endr
        fmul    %f1, %f1, %f2
        frsp    %f1, %f1
.Lsq\@:
        .endm

# r3 := the light of sorted position \j (r3 also the index).
        .macro  SORTED j
        lwz     %r3, (ORDER + 4 * \j)(%r1)
        .endm

grShrineRoute_8020A21C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x190(%r1)
        stfd    %f31, 0x188(%r1)
        stfd    %f30, 0x180(%r1)
        stw     %r31, 0x17C(%r1)
        stw     %r30, 0x178(%r1)
        stw     %r29, 0x174(%r1)
        stw     %r28, 0x170(%r1)
        stw     %r27, 0x16C(%r1)
        stw     %r26, 0x168(%r1)
        lwz     %r31, 0x2C(%r3)
        lis     %r26, consts@ha
        addi    %r26, %r26, consts@l
        bl      Ground_GetP1Fighter
        cmplwi  %r3, 0
        beq     nobody
        addi    %r4, %r1, 0x10C
        bl      ftLib_GetPos
        b       player
nobody: lfs     %f0, ZERO(%r26)
        stfs    %f0, 0x114(%r1)
        stfs    %f0, 0x110(%r1)
        stfs    %f0, 0x10C(%r1)
player: lwz     %r0, 0xC4(%r31)
        cmplwi  %r0, 0
        beq     out

# Distances.
        li      %r30, 0
        b       dtest
dloop:  slwi    %r28, %r30, 2
        add     %r3, %r31, %r28
        lwz     %r29, 0xC8(%r3)
        lhz     %r0, 8(%r29)
        clrlwi  %r0, %r0, 30
        cmpwi   %r0, 0
        bne     notamb
        lfs     %f1, AMBIENT(%r26)
        b       dstore
notamb: cmpwi   %r0, 3
        bne     point
        mr      %r3, %r29
        addi    %r4, %r1, 0x48
        bl      TUL_LObjGetPosition
        lfs     %f1, 0x10C(%r1)
        lfs     %f0, 0x48(%r1)
        fsubs   %f1, %f1, %f0
        lfs     %f0, ZERO(%r26)
        fcmpo   %cr0, %f1, %f0
        bge     dstore
        fneg    %f1, %f1
        b       dstore
point:  mr      %r3, %r29
        addi    %r4, %r1, 0x54
        bl      TUL_LObjGetPosition
        lfs     %f1, 0x10C(%r1)
        lfs     %f0, 0x54(%r1)
        fsubs   %f2, %f1, %f0
        lfs     %f1, 0x110(%r1)
        lfs     %f0, 0x58(%r1)
        fsubs   %f3, %f1, %f0
        fmuls   %f2, %f2, %f2
        fmuls   %f3, %f3, %f3
        fadds   %f1, %f2, %f3
        SQRTF
dstore: addi    %r3, %r1, DIST
        stfsx   %f1, %r3, %r28
        lfsx    %f1, %r3, %r28
        lfs     %f0, LOWEST(%r26)
        fcmpo   %cr0, %f1, %f0
        bge     dkeep
        stfsx   %f0, %r3, %r28
dkeep:  addi    %r3, %r1, ORDER
        stwx    %r30, %r3, %r28
        addi    %r30, %r30, 1
dtest:  lwz     %r0, 0x168(%r31)
        cmpw    %r30, %r0
        blt     dloop

# Selection sort of the order by distance.
        li      %r30, 0
        b       stest
sloop:  lfs     %f30, MAXF(%r26)
        li      %r27, 0
        mr      %r29, %r30
        b       mtest
mloop:  slwi    %r0, %r29, 2
        addi    %r3, %r1, ORDER
        lwzx    %r3, %r3, %r0
        slwi    %r3, %r3, 2
        addi    %r4, %r1, DIST
        lfsx    %f1, %r4, %r3
        fcmpo   %cr0, %f30, %f1
        ble     mnext
        mr      %r27, %r29
        fmr     %f30, %f1
mnext:  addi    %r29, %r29, 1
mtest:  lwz     %r0, 0x168(%r31)
        cmpw    %r29, %r0
        blt     mloop
        addi    %r3, %r1, ORDER
        slwi    %r4, %r30, 2
        slwi    %r5, %r27, 2
        lwzx    %r6, %r3, %r4
        lwzx    %r7, %r3, %r5
        stwx    %r7, %r3, %r4
        stwx    %r6, %r3, %r5
        addi    %r30, %r30, 1
stest:  lwz     %r0, 0x168(%r31)
        cmpw    %r30, %r0
        blt     sloop

# The six nearest on, the others off.
        li      %r30, 0
        b       wtest
wloop:  slwi    %r0, %r30, 2
        addi    %r3, %r1, ORDER
        lwzx    %r3, %r3, %r0
        slwi    %r3, %r3, 2
        add     %r3, %r3, %r31
        lwz     %r3, 0xC8(%r3)
        li      %r4, 0x20
        cmpwi   %r30, 6
        blt     won
        bl      TUL_LObjSetFlags
        b       wnext
won:    bl      TUL_LObjClearFlags
wnext:  addi    %r30, %r30, 1
wtest:  lwz     %r0, 0x168(%r31)
        cmpw    %r30, %r0
        blt     wloop

# The direction sum over the lights after the nearest.
        lis     %r3, DIR_INIT@ha
        addi    %r3, %r3, DIR_INIT@l
        lwz     %r4, 0(%r3)
        lwz     %r5, 4(%r3)
        lwz     %r6, 8(%r3)
        stw     %r4, 0x3C(%r1)
        stw     %r5, 0x40(%r1)
        stw     %r6, 0x44(%r1)
        li      %r30, 1
        b       vtest
vloop:  slwi    %r0, %r30, 2
        addi    %r3, %r1, ORDER
        lwzx    %r29, %r3, %r0
        slwi    %r29, %r29, 2
        add     %r3, %r29, %r31
        lwz     %r3, 0xC8(%r3)
        addi    %r4, %r1, 0x100
        bl      TUL_LObjGetPosition
        cmpwi   %r3, 0
        beq     vnext
        SORTED  1
        slwi    %r3, %r3, 2
        addi    %r4, %r1, DIST
        lfsx    %f1, %r4, %r3
        lfsx    %f0, %r4, %r29
        fdivs   %f31, %f1, %f0
        addi    %r3, %r1, 0x100
        addi    %r4, %r1, 0x10C
        bl      lbVector_Sub
        lfs     %f1, 0x104(%r1)
        lfs     %f0, FULL(%r26)
        fcmpo   %cr0, %f1, %f0
        bge     vnorm
        lfs     %f0, ZERO(%r26)
        fcmpo   %cr0, %f1, %f0
        bge     vpart
        fmr     %f31, %f0
        b       vnorm
vpart:  lfs     %f0, FULL(%r26)
        fdivs   %f1, %f1, %f0
        fmuls   %f31, %f31, %f1
vnorm:  addi    %r3, %r1, 0x100
        bl      lbVector_Normalize
        .irp    off, 0x100, 0x104, 0x108
        lfs     %f0, \off(%r1)
        fmuls   %f0, %f0, %f31
        stfs    %f0, \off(%r1)
        .endr
        addi    %r3, %r1, 0x3C
        addi    %r4, %r1, 0x100
        bl      lbVector_Add
vnext:  addi    %r30, %r30, 1
vtest:  lwz     %r0, 0x168(%r31)
        cmpw    %r30, %r0
        blt     vloop

# The follow light, 20 from the player towards the sum.
        lfs     %f0, 0x44(%r1)
        fmuls   %f2, %f0, %f0
        lfs     %f0, 0x3C(%r1)
        fmuls   %f3, %f0, %f0
        lfs     %f0, 0x40(%r1)
        fmuls   %f4, %f0, %f0
        fadds   %f3, %f3, %f4
        fadds   %f1, %f2, %f3
        SQRTF
        lfs     %f0, SHORTEST(%r26)
        fcmpo   %cr0, %f1, %f0
        bge     flong
        lfs     %f0, HUNDRED(%r26)
        stfs    %f0, 0x40(%r1)
flong:  addi    %r3, %r1, 0x3C
        bl      lbVector_Normalize
        lfs     %f1, TWENTY(%r26)
        .irp    off, 0x3C, 0x40, 0x44
        lfs     %f0, \off(%r1)
        fmuls   %f0, %f0, %f1
        stfs    %f0, \off(%r1)
        .endr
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

# The specular light's colour: the nearest light's, faded when the second
# nearest is close.
        SORTED  2
        slwi    %r3, %r3, 2
        addi    %r4, %r1, DIST
        lfsx    %f1, %r4, %r3
        SORTED  1
        slwi    %r29, %r3, 2
        lfsx    %f0, %r4, %r29
        fsubs   %f31, %f1, %f0
        add     %r3, %r29, %r31
        lwz     %r3, 0xC8(%r3)
        addi    %r4, %r1, 0x38
        bl      TUL_LObjGetColor
        SORTED  2
        slwi    %r3, %r3, 2
        addi    %r4, %r1, DIST
        lfsx    %f1, %r4, %r3
        lfsx    %f0, %r4, %r29
        fsubs   %f1, %f1, %f0
        lfs     %f0, FADE(%r26)
        fcmpo   %cr0, %f1, %f0
        bge     nofade
        fdivs   %f31, %f31, %f0
        lfd     %f5, MAGIC(%r26)
        lis     %r0, 0x4330
        stw     %r0, 0x18(%r1)
        .irp    off, 0x38, 0x39, 0x3A
        lbz     %r0, \off(%r1)
        stw     %r0, 0x1C(%r1)
        lfd     %f1, 0x18(%r1)
        fsub    %f1, %f1, %f5
        fmuls   %f1, %f1, %f31
        fctiwz  %f1, %f1
        stfd    %f1, 0x20(%r1)
        lwz     %r0, 0x24(%r1)
        stb     %r0, \off(%r1)
        .endr
nofade: lwz     %r0, 0x38(%r1)
        stw     %r0, 8(%r1)
        stwu    %r1, -16(%r1)
        lwz     %r0, 24(%r1)
        stw     %r0, 8(%r1)
        lwz     %r3, 0x170(%r31)
        addi    %r4, %r1, 8
        bl      TUL_LObjSetColor
        addi    %r1, %r1, 16
        lwz     %r0, 0x38(%r1)
        stw     %r0, 0x0C(%r1)

# Its position, interest and flags.
        SORTED  1
        slwi    %r3, %r3, 2
        add     %r3, %r3, %r31
        lwz     %r3, 0xC8(%r3)
        addi    %r4, %r1, 0x2C
        bl      TUL_LObjGetPosition
        cmpwi   %r3, 0
        bne     havepos
        lfs     %f0, ZERO(%r26)
        stfs    %f0, 0x34(%r1)
        stfs    %f0, 0x30(%r1)
        stfs    %f0, 0x2C(%r1)
havepos: lwz    %r3, 0x170(%r31)
        addi    %r4, %r1, 0x2C
        bl      TUL_LObjSetPosition
        SORTED  1
        slwi    %r3, %r3, 2
        add     %r3, %r3, %r31
        lwz     %r3, 0xC8(%r3)
        addi    %r4, %r1, 0x2C
        bl      TUL_LObjGetInterest
        cmpwi   %r3, 0
        bne     haveint
        lfs     %f0, ZERO(%r26)
        stfs    %f0, 0x34(%r1)
        stfs    %f0, 0x30(%r1)
        stfs    %f0, 0x2C(%r1)
haveint: lwz    %r3, 0x170(%r31)
        addi    %r4, %r1, 0x2C
        bl      TUL_LObjSetInterest
        SORTED  1
        slwi    %r3, %r3, 2
        add     %r3, %r3, %r31
        lwz     %r3, 0xC8(%r3)
        lwz     %r4, 0x170(%r31)
        lhz     %r0, 8(%r3)
        sth     %r0, 8(%r4)
        lhz     %r0, 8(%r4)
        rlwinm  %r0, %r0, 0, 30, 28
        sth     %r0, 8(%r4)
        lhz     %r0, 8(%r4)
        ori     %r0, %r0, 8
        sth     %r0, 8(%r4)
out:    lwz     %r0, 0x194(%r1)
        lfd     %f31, 0x188(%r1)
        lfd     %f30, 0x180(%r1)
        lwz     %r31, 0x17C(%r1)
        lwz     %r30, 0x178(%r1)
        lwz     %r29, 0x174(%r1)
        lwz     %r28, 0x170(%r1)
        lwz     %r27, 0x16C(%r1)
        lwz     %r26, 0x168(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x190
        blr

        .balign 8
consts: .long   0xC2C80000, 0x41200000, 0x7F7FFFFF, 0x41700000, 0x3C23D70A, 0x42C80000, 0x41A00000, 0x42480000
        .long   0, 0x3F000000, 0x40400000, 0
        .long   0x43300000, 0
