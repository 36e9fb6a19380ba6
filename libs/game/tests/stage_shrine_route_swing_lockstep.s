# The shrine route's swinging object's per-frame process, written from its
# steps at its guest address; its callees are stand-ins of the test, the
# re-place of the orbit joint is the unit's port.
        .text
        .globl  grShrineRoute_80209BEC
        .set    FILE, 0x804D4808        # the joint header's file name
        .set    NULLJ, 0x804D4810       # a null joint
        .set    QUAT, 0x803E5A30        # a rotation set on a quaternion joint
        .set    ZERO, 0
        .set    K1, 4
        .set    K2, 8
        .set    DAMP, 12
        .set    S, 16
        .set    LX, 20
        .set    LY, 24
        .set    TWO_PI, 32

        .macro  ASSERT line, cond
        lis     %r3, FILE@ha
        addi    %r3, %r3, FILE@l
        li      %r4, \line
        lis     %r5, \cond@ha
        addi    %r5, %r5, \cond@l
        bl      __assert
        .endm

# The inline getter: f1 := the single at \off of joint \j.
        .macro  GET j, off, line
        cmplwi  \j, 0
        bne     .Lget\@
        ASSERT  \line, NULLJ
.Lget\@: lfs    %f1, \off(\j)
        .endm

# The inline rotation setter: f31 into \off of joint \j, then the joint's
# matrix marked dirty unless it is already.
        .macro  SET j, off, line
        cmplwi  \j, 0
        bne     .Lnn\@
        ASSERT  \line, NULLJ
.Lnn\@: lwz     %r0, 0x14(\j)
        rlwinm. %r0, %r0, 0, 14, 14
        beq     .Lq\@
        ASSERT  (\line + 1), QUAT
.Lq\@:  stfs    %f31, \off(\j)
        cmplwi  \j, 0
        beq     .Ld\@
        lwz     %r0, 0x14(\j)
        rlwinm. %r3, %r0, 0, 6, 6
        bne     .Ld\@
        rlwinm. %r3, %r0, 0, 8, 8
        bne     .Lm\@
        rlwinm. %r3, %r0, 0, 25, 25
        bne     .Ld\@
.Lm\@:  mr      %r3, \j
        bl      TUL_JObjSetMtxDirtySub
.Ld\@:
        .endm

# Speed about one axis: accelerate, damp, clamp to the speed limit.
        .macro  SPEED speed, accel
        lfs     %f1, \speed(%r29)
        lfs     %f0, \accel(%r29)
        fadds   %f0, %f1, %f0
        stfs    %f0, \speed(%r29)
        lfs     %f1, \speed(%r29)
        lfs     %f0, DAMP(%r28)
        fmuls   %f0, %f1, %f0
        stfs    %f0, \speed(%r29)
        lfs     %f1, \speed(%r29)
        lfs     %f0, S(%r28)
        fcmpo   %cr0, %f1, %f0
        ble     .Llo\@
        stfs    %f0, \speed(%r29)
        b       .Lok\@
.Llo\@: fneg    %f2, %f0
        fcmpo   %cr0, %f1, %f2
        bge     .Lok\@
        stfs    %f2, \speed(%r29)
.Lok\@:
        .endm

# The angle about one axis: a step, a bounce at the limit.
        .macro  ANGLE off, speed, accel, limit, get, set
        GET     %r30, \off, \get
        lfs     %f0, \speed(%r29)
        fadds   %f31, %f0, %f1
        lfs     %f0, \limit(%r28)
        fcmpo   %cr0, %f31, %f0
        ble     .Lbelow\@
        lfs     %f1, \speed(%r29)
        lfs     %f2, ZERO(%r28)
        fcmpo   %cr0, %f1, %f2
        bge     .Lpos\@
        fneg    %f1, %f1
.Lpos\@: fneg   %f1, %f1
        stfs    %f1, \speed(%r29)
        bl      TUL_Randf
        fneg    %f1, %f1
        lfs     %f0, K1(%r28)
        lfs     %f2, K2(%r28)
        fmsubs  %f0, %f0, %f1, %f2
        stfs    %f0, \accel(%r29)
        lfs     %f31, \limit(%r28)
        b       .Lset\@
.Lbelow\@: fneg %f2, %f0
        fcmpo   %cr0, %f31, %f2
        bge     .Lset\@
        lfs     %f1, \speed(%r29)
        lfs     %f2, ZERO(%r28)
        fcmpo   %cr0, %f1, %f2
        bge     .Labs\@
        fneg    %f1, %f1
.Labs\@: stfs   %f1, \speed(%r29)
        bl      TUL_Randf
        lfs     %f0, K1(%r28)
        lfs     %f2, K2(%r28)
        fmadds  %f0, %f0, %f1, %f2
        stfs    %f0, \accel(%r29)
        lfs     %f31, \limit(%r28)
        fneg    %f31, %f31
.Lset\@: SET    %r30, \off, \set
        .endm

# The orbit joint's spin about one axis, wrapped once past a full turn.
        .macro  SPIN off, rate, get, set
        GET     %r27, \off, \get
        lfs     %f0, \rate(%r29)
        fadds   %f31, %f0, %f1
        lfd     %f0, TWO_PI(%r28)
        fcmpo   %cr0, %f31, %f0
        ble     .Lneg\@
        fsub    %f31, %f31, %f0
        frsp    %f31, %f31
        b       .Lput\@
.Lneg\@: fneg   %f2, %f0
        fcmpo   %cr0, %f31, %f2
        bge     .Lput\@
        fadd    %f31, %f31, %f0
        frsp    %f31, %f31
.Lput\@: SET    %r27, \off, \set
        .endm

# r3 the swinging object.
grShrineRoute_80209BEC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x58(%r1)
        stfd    %f31, 0x50(%r1)
        stw     %r31, 0x4C(%r1)
        stw     %r30, 0x48(%r1)
        stw     %r29, 0x44(%r1)
        stw     %r28, 0x40(%r1)
        stw     %r27, 0x3C(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x28(%r3)
        lwz     %r29, 0x2C(%r3)
        lis     %r28, consts@ha
        addi    %r28, %r28, consts@l
        SPEED   0xC8, 0xD0
        SPEED   0xCC, 0xD4
        ANGLE   0x1C, 0xC8, 0xD0, LX, 715, 639
        ANGLE   0x20, 0xCC, 0xD4, LY, 730, 660
        lwz     %r27, 0xC4(%r29)
        cmplwi  %r27, 0
        beq     nospin
        SPIN    0x1C, 0xD8, 715, 639
        lwz     %r27, 0xC4(%r29)
        SPIN    0x20, 0xDC, 730, 660
nospin: mr      %r3, %r30
        bl      lb_8000B134
        cmpwi   %r3, 0
        beq     out
        mr      %r3, %r31
        bl      grShrineRoute_8020A8A4
out:    lwz     %r0, 0x5C(%r1)
        lfd     %f31, 0x50(%r1)
        lwz     %r31, 0x4C(%r1)
        lwz     %r30, 0x48(%r1)
        lwz     %r29, 0x44(%r1)
        lwz     %r28, 0x40(%r1)
        lwz     %r27, 0x3C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x58
        blr

        .balign 8
consts: .long   0, 0x389268A9, 0x379268A9, 0x3F7D70A4, 0x3A64C388, 0x3E860A92, 0x3E32B8C2, 0
        .long   0x401921FB, 0x54442D18
