# The push-on stage's camera process, written from its steps at its guest
# address; its callees are stand-ins of the test.
        .text
        .globl  grPushOn_802186C8
        .set    START, 0x803B8440       # the position the camera starts from

# r3 map object 1; p at r1+0x18.
grPushOn_802186C8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        lwz     %r31, 0x2C(%r3)
        lis     %r30, consts@ha
        addi    %r30, %r30, consts@l
        lis     %r4, START@ha
        addi    %r4, %r4, START@l
        lwz     %r0, 0(%r4)
        stw     %r0, 0x18(%r1)
        lwz     %r0, 4(%r4)
        stw     %r0, 0x1C(%r1)
        lwz     %r0, 8(%r4)
        stw     %r0, 0x20(%r1)
        lis     %r3, fn_80218678@ha
        addi    %r3, %r3, fn_80218678@l
        lfs     %f1, 0(%r30)            # 25
        lfs     %f2, 4(%r30)            # 20
        bl      Ground_801C3D44
        bl      Ground_GetP1Fighter
        cmplwi  %r3, 0
        beq     after
        addi    %r4, %r1, 0x18
        bl      ftLib_GetPos
        bl      Ground_801C0498
        lfs     %f0, 8(%r30)            # 0
        lfs     %f1, 0x1C(%r1)
        fcmpo   %cr0, %f0, %f1
        ble     below_top
        bl      Ground_801C0498
        lfs     %f0, 8(%r30)
        stfs    %f0, 0x1C(%r1)
        b       set
below_top:
        bl      Ground_801C0498
        lfs     %f0, 12(%r30)           # 800
        fmuls   %f0, %f0, %f1
        lfs     %f1, 0x1C(%r1)
        fcmpo   %cr0, %f0, %f1
        bge     set
        bl      Ground_801C0498
        lfs     %f0, 12(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x1C(%r1)
set:    lfs     %f1, 0x18(%r1)
        lfs     %f2, 0x1C(%r1)
        bl      Ground_801C38BC
after:  bl      lb_800115F4
        lbz     %r0, 0xC4(%r31)
        rlwinm  %r0, %r0, 0, 25, 31
        stb     %r0, 0xC4(%r31)
        lwz     %r0, 52(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

        .balign 4
consts: .long   0x41C80000, 0x41A00000, 0, 0x44480000
