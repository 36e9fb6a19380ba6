# The quarnth escape route's exit-object process, written from its steps at
# its guest address; its callees are stand-ins of the test.
        .text
        .globl  grQuarnthRoute_8020B42C
        .set    START, 0x803B83A0       # the position local's first value

# r3 the exit object: the camera offset follows player 1's height, never
# below -50; the quake starts once its delay has run out.
grQuarnthRoute_8020B42C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x28(%r1)
        stw     %r31, 0x24(%r1)
        stw     %r30, 0x20(%r1)
        lwz     %r30, 0x2C(%r3)
        lis     %r3, START@ha
        addi    %r3, %r3, START@l
        lwz     %r4, 0(%r3)
        lwz     %r5, 4(%r3)
        lwz     %r6, 8(%r3)
        stw     %r4, 0x10(%r1)
        stw     %r5, 0x14(%r1)
        stw     %r6, 0x18(%r1)
        bl      Ground_GetP1Fighter
        cmplwi  %r3, 0
        beq     quake
        addi    %r4, %r1, 0x10
        bl      ftLib_GetPos
        lis     %r31, consts@ha
        addi    %r31, %r31, consts@l
        lfs     %f1, 0x14(%r1)
        lfs     %f0, 4(%r31)            # -50
        fcmpo   %cr0, %f1, %f0
        bge     low_ok
        stfs    %f0, 0x14(%r1)
low_ok: lfs     %f0, 0(%r31)            # 0
        stfs    %f0, 0x10(%r1)
        lfs     %f1, 0x10(%r1)
        lfs     %f2, 0x14(%r1)
        bl      Ground_801C38BC
quake:  lha     %r3, 0xC4(%r30)
        cmpwi   %r3, 0
        ble     shake
        addi    %r0, %r3, -1
        sth     %r0, 0xC4(%r30)
        b       step
shake:  li      %r3, 1
        li      %r4, 0
        bl      Camera_RequestQuake
step:   bl      lb_800115F4
        lwz     %r0, 0x2C(%r1)
        lwz     %r31, 0x24(%r1)
        lwz     %r30, 0x20(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x28
        blr

        .balign 4
consts: .long   0, 0xC2480000
