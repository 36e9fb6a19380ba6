# The hit-capsule unit's copy of the joint-matrix update, written from its
# instructions so that its calls return where the guest's do, and the
# branches at the guest addresses of the functions whose C bodies
# (sub15_collision.c) did not fit there. Placed by sub15_collision.ld.

        .macro  trampoline name
        .section .text.\name, "ax"
        .globl  \name
\name:  b       \name\()_body
        .endm

        trampoline lbColl_80005C44
        trampoline lbColl_80005EBC
        trampoline lbColl_80005FC0
        trampoline lbColl_80008D30
        trampoline lbColl_CopyHitCapsule
        trampoline lbColl_80008688

# J in r3: the scene graph's update when flag 0x40 is set and 0x00800000 clear.
        .section .text.TUL_JObjSetupMatrix, "ax"
        .globl  TUL_JObjSetupMatrix
TUL_JObjSetupMatrix:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        mr.     %r31, %r3
        beq     2f
        bne     1f
        addi    %r3, %r13, -0x7FA0      # the file name
        li      %r4, 564
        addi    %r5, %r13, -0x7F98      # the condition
        bl      __assert                # returns to 0x80007D94
1:      lwz     %r4, 0x14(%r31)
        li      %r3, 0
        rlwinm. %r0, %r4, 0, 8, 8       # 0x00800000
        bne     3f
        rlwinm. %r0, %r4, 0, 25, 25     # 0x40
        beq     3f
        li      %r3, 1
3:      clrlwi  %r0, %r3, 24
        cmplwi  %r0, 0
        beq     2f
        mr      %r3, %r31
        bl      TUL_JObjSetupMatrixSub  # returns to 0x80007DC4
2:      lwz     %r0, 0x1C(%r1)
        lwz     %r31, 0x14(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr
