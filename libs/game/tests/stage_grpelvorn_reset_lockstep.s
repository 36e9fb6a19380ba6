# The trellion scheduler's reset at its guest address: the nine slot words
# cleared slot by slot, the squadron flag from the stage id, and the first
# spawn delay, either 120 frames or a draw between the two bounds (one draw
# site for each order of the bounds).
        .set    SLOTS_HI, 0x803E
        .set    SLOTS_LO, 0x1D68
        .set    GLOBALS_HI, 0x804D
        .set    PARAM, 0x69A0
        .set    TIMER, 0x69A8
        .set    SQUADRON, 0x69B0

        .text
        .globl  grPelvorn_801DCCFC
grPelvorn_801DCCFC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stw     %r31, 60(%r1)
        stw     %r30, 56(%r1)
        lis     %r31, SLOTS_HI
        addi    %r31, %r31, SLOTS_LO
        li      %r0, 0
        stw     %r0, 0(%r31)
        stw     %r0, 12(%r31)
        stw     %r0, 24(%r31)
        stw     %r0, 4(%r31)
        stw     %r0, 16(%r31)
        stw     %r0, 28(%r31)
        stw     %r0, 8(%r31)
        stw     %r0, 20(%r31)
        stw     %r0, 32(%r31)
        bl      Stage_80225194
        cmpwi   %r3, 233
        beq     .Lsquadron
        cmpwi   %r3, 71
        beq     .Lsquadron
        li      %r0, 0
        b       .Lmode
.Lsquadron:
        li      %r0, 1
.Lmode:
        lis     %r4, GLOBALS_HI
        stw     %r0, SQUADRON(%r4)
        lwz     %r0, SQUADRON(%r4)
        cmpwi   %r0, 1
        bne     .Lsingle
        li      %r0, 120
        stw     %r0, TIMER(%r4)
        b       .Lout
.Lsingle:
        lwz     %r5, PARAM(%r4)
        lfs     %f0, 0x3C(%r5)
        fctiwz  %f0, %f0
        stfd    %f0, 40(%r1)
        lwz     %r31, 44(%r1)
        lfs     %f0, 0x40(%r5)
        fctiwz  %f0, %f0
        stfd    %f0, 32(%r1)
        lwz     %r30, 36(%r1)
        cmpw    %r31, %r30
        bge     .Lnot_below
        subf    %r3, %r31, %r30
        bl      TUL_Randi
        add     %r0, %r31, %r3
        b       .Ldelay
.Lnot_below:
        cmpw    %r30, %r31
        bge     .Lequal
        subf    %r3, %r30, %r31
        bl      TUL_Randi
        add     %r0, %r30, %r3
        b       .Ldelay
.Lequal:
        mr      %r0, %r31
.Ldelay:
        lis     %r4, GLOBALS_HI
        stw     %r0, TIMER(%r4)
.Lout:
        lwz     %r0, 68(%r1)
        lwz     %r31, 60(%r1)
        lwz     %r30, 56(%r1)
        addi    %r1, %r1, 64
        mtlr    %r0
        blr
