# The push-on stage's light rig on-init, written from its steps at its guest
# address; its callees are stand-ins of the test or the unit's ports.
        .text
        .globl  grPushOn_802187A8
        .set    LINK_HEAD, 0x804D7824

# r3 map object 2 (r31); r30 its Ground, r29 walks the chain of lights.
grPushOn_802187A8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stmw    %r29, 36(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lis     %r3, LINK_HEAD@ha
        lwz     %r3, LINK_HEAD@l(%r3)
        lwz     %r3, 0x10(%r3)
        stw     %r3, 0xC4(%r30)
        bl      grPushOn_802190D0
        li      %r0, 0
        stw     %r0, 0x168(%r30)
        lwz     %r3, 0xC4(%r30)
        lwz     %r29, 0x28(%r3)
        b       2f
1:      lwz     %r0, 0x168(%r30)
        slwi    %r12, %r0, 2
        addi    %r12, %r12, 0xC8
        stwx    %r29, %r30, %r12
        mr      %r3, %r29
        bl      TUL_LObjGetFlags
        lwz     %r0, 0x168(%r30)
        slwi    %r12, %r0, 2
        addi    %r12, %r12, 0x118
        stwx    %r3, %r30, %r12
        lwz     %r29, 0xC(%r29)
        lwz     %r12, 0x168(%r30)
        addi    %r12, %r12, 1
        stw     %r12, 0x168(%r30)
2:      cmplwi  %r29, 0
        bne     1b
        lwz     %r3, 0xC4(%r30)
        bl      grPushOn_80218ED4
        stw     %r3, 0x16C(%r30)
        lwz     %r3, 0xC4(%r30)
        bl      grPushOn_80218FC0
        stw     %r3, 0x170(%r30)
        mr      %r3, %r31
        bl      grPushOn_80218888
        lmw     %r29, 36(%r1)
        lwz     %r0, 52(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr
