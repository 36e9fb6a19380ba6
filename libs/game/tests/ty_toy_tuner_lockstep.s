# The trophy parameter tuner at its guest address, written from its steps:
# the table walk to the trophy or the ending entry, the single store of the
# new value for value numbers 0 to 5, and the window's erase, cursor, text
# and print with the window word read again before each call.
        .globl  _Toy_803062EC
        .text

_Toy_803062EC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -104(%r1)
        stw     %r31, 100(%r1)
        stw     %r30, 96(%r1)
        lis     %r5, 0x804D6EC4@ha
        lwz     %r31, 0x804D6EC4@l(%r5)
1:      lwz     %r0, 0(%r31)
        cmpwi   %r0, -1
        beq     2f
        cmpw    %r0, %r3
        beq     2f
        addi    %r31, %r31, 36
        b       1b
2:      cmplwi  %r4, 5
        bgt     3f
        slwi    %r0, %r4, 2
        addi    %r5, %r31, 8
        stfsx   %f1, %r5, %r0
3:      lis     %r30, 0x804D6E9C@ha
        lwz     %r3, 0x804D6E9C@l(%r30)
        cmpwi   %r3, 0
        beq     4f
        bl      DevText_Erase
        lwz     %r3, 0x804D6E9C@l(%r30)
        li      %r4, 0
        li      %r5, 0
        bl      DevText_SetCursorXY
        addi    %r3, %r1, 20
        lis     %r4, 0x803FE2A4@ha
        addi    %r4, %r4, 0x803FE2A4@l
        lfs     %f1, 8(%r31)
        lfs     %f2, 12(%r31)
        lfs     %f3, 16(%r31)
        lfs     %f4, 20(%r31)
        lfs     %f5, 24(%r31)
        lfs     %f6, 28(%r31)
        creqv   6, 6, 6
        bl      sprintf
        lwz     %r3, 0x804D6E9C@l(%r30)
        addi    %r4, %r1, 20
        bl      DevText_Print
4:      lwz     %r31, 100(%r1)
        lwz     %r30, 96(%r1)
        lwz     %r0, 108(%r1)
        addi    %r1, %r1, 104
        mtlr    %r0
        blr
