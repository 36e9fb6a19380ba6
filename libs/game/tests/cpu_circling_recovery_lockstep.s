# The CPU player's circling recovery special, written from its steps: the
# level test, the press of B with the stick up, and the loop of four stick
# angles in the order the goal's side gives, each held for its frames.
        .text
        # Singles placed by the test: pi, -pi/2, 0, pi/2, 127.
        .set    POOL, 0x80495000

        .macro  push1 b
        mr      %r3, %r31
        li      %r4, \b
        bl      ftCo_800B463C
        .endm
        .macro  push2 c, a
        mr      %r3, %r31
        li      %r4, \c
        li      %r5, \a
        bl      ftCo_800B46B8
        .endm
        # The stick byte of 127 x f1, pushed after command \c.
        .macro  stick c
        fmuls   %f0, %f31, %f1
        fctiwz  %f0, %f0
        stfd    %f0, 0x20(%r1)
        lwz     %r5, 0x24(%r1)
        clrlwi  %r5, %r5, 24
        mr      %r3, %r31
        li      %r4, \c
        bl      ftCo_800B46B8
        .endm
        # The stick held at the angle at \off of the pool for \n frames.
        .macro  triple off, n
        lfs     %f1, \off(%r30)
        bl      cosf
        stick   0x80
        lfs     %f1, \off(%r30)
        bl      sinf
        stick   0x81
        push2   0x8E, \n
        .endm

        .globl  ftCo_800A8EB0
ftCo_800A8EB0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -96(%r1)
        stw     %r31, 92(%r1)
        stw     %r30, 88(%r1)
        stfd    %f31, 72(%r1)
        mr      %r31, %r3
        lis     %r30, POOL@ha
        addi    %r30, %r30, POOL@l
        lfs     %f31, 16(%r30)
        lwz     %r0, 0x1A98(%r31)
        cmpwi   %r0, 9
        bge     .Lloop
        push1   0x7F
        b       .Lend
.Lloop:
        push2   0x81, 0x7F
        push2   0x80, 0
        push2   0x88, 1
        push1   0x04
        lfs     %f1, 0x1ADC(%r31)
        lfs     %f0, 0xB0(%r31)
        fsubs   %f1, %f1, %f0
        lfs     %f0, 8(%r30)
        fcmpo   %cr0, %f1, %f0
        ble     .Lother
        triple  0, 20
        triple  4, 35
        triple  8, 20
        triple  12, 20
        b       .Ldone
.Lother:
        triple  8, 20
        triple  4, 35
        triple  0, 20
        triple  12, 20
.Ldone:
        push1   0x7F
.Lend:
        lwz     %r0, 100(%r1)
        lwz     %r31, 92(%r1)
        lwz     %r30, 88(%r1)
        lfd     %f31, 72(%r1)
        addi    %r1, %r1, 96
        mtlr    %r0
        blr
