# The trophy scene's frame at its guest address, written from its steps:
# the exit request byte, then the clean-up and the request to leave.
        .globl  Toy_Scene_OnFrame
        .text
Toy_Scene_OnFrame:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lis     %r3, 0x804A
        lbz     %r0, 0x2850(%r3)
        cmplwi  %r0, 0
        beq     1f
        bl      _Toy_80311F5C
        bl      gm_801A4B60
1:      lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
