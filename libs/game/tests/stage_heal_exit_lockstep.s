# The rest area's exit spot, written from its steps at the guest addresses of
# its three functions: the exit query, map object 1's process and the
# collision callback of the exit joint; their callees are stand-ins of the
# test.
        .text
        .globl  fn_8021F424
        .globl  stageGObj1_GObjProc
        .globl  onJointCollision

# No arguments; r3 = 1 when a fighter touched the exit spot this frame.
fn_8021F424:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        li      %r3, 1
        bl      Ground_GetMapGObj
        cmplwi  %r3, 0
        beq     none
        lwz     %r3, 0x2C(%r3)
        cmplwi  %r3, 0
        beq     none
        lwz     %r0, 0xC4(%r3)
        cmplwi  %r0, 0
        beq     none
        li      %r3, 1
        b       out
none:   li      %r3, 0
out:    lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

# r3 map object 1: arms the exit check with the query, then clears the contact.
        .org    0x50
stageGObj1_GObjProc:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        lis     %r3, fn_8021F424@ha
        addi    %r3, %r3, fn_8021F424@l
        lis     %r4, sizes@ha
        lfs     %f1, sizes@l(%r4)
        lfs     %f2, (sizes+4)@l(%r4)
        bl      Ground_801C3D44
        bl      lb_800115F4
        li      %r0, 0
        stw     %r0, 0xC4(%r31)
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr

# r3 map object 1's Ground, r5 the touching object's collision record, r7 the
# contact kind.
        .org    0x9C
onJointCollision:
        lbz     %r0, 0x34(%r5)
        rlwinm  %r0, %r0, 29, 28, 31
        cmpwi   %r0, 1
        bnelr
        cmpwi   %r7, 1
        beq     touched
        cmpwi   %r7, 2
        bnelr
touched:
        li      %r0, 1
        stw     %r0, 0xC4(%r3)
        blr

        .balign 4
sizes:  .long   0x41200000, 0x41A00000
