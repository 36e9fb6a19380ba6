# Object 9's frame, the speed publisher and the course velocity of the krossik
# stage, written from their steps at their guest addresses; their callees are
# stand-ins of the test.
        .text
        .set    BASE, 0x801F7728

# Object 9's frame: the controller's speed moves the pair down, the segment
# code gets the mover's f1 rounded, the publisher the speed read again.
        .globl  stageGObj9_GObjProc
stageGObj9_GObjProc:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lha     %r0, 0xD8(%r31)
        cmpwi   %r0, 0
        bne     1f
        addi    %r3, %r31, 0xC8
        addi    %r4, %r1, 16
        lis     %r5, 0x801F
        ori     %r5, %r5, 0x8E58
        mr      %r6, %r30
        bl      grKrossik_801FA364
        lfs     %f0, 16(%r1)
        addi    %r3, %r31, 0xC4
        fneg    %f1, %f0
        bl      grKrossik_801F96E0
        frsp    %f1, %f1
        addi    %r3, %r31, 0xC4
        lis     %r4, 0x801F
        ori     %r4, %r4, 0x9038
        mr      %r5, %r30
        bl      grKrossik_801F9ACC
        lfs     %f1, 16(%r1)
        bl      grKrossik_801F9668
1:      lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

# The publisher: map object 8's Ground record gets the speed.
        .org    0x801F9668 - BASE
        .globl  grKrossik_801F9668
grKrossik_801F9668:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stfd    %f31, 24(%r1)
        stw     %r31, 20(%r1)
        fmr     %f31, %f1
        li      %r3, 8
        bl      Ground_GetMapGObj
        mr.     %r31, %r3
        bne     1f
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x46F8
        li      %r4, 2615
        addi    %r5, %r13, 0x804D4734 - 0x804DB6A0
        bl      __assert
1:      lwz     %r31, 0x2C(%r31)
        cmplwi  %r31, 0
        bne     2f
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x46F8
        li      %r4, 2616
        addi    %r5, %r13, 0x804D473C - 0x804DB6A0
        bl      __assert
2:      stfs    %f31, 0xC4(%r31)
        lwz     %r0, 36(%r1)
        lfd     %f31, 24(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

# The course velocity: (0, -speed, 0) of the scroll object in play, zeros
# from the last element when there is none.
        .org    0x801FA728 - BASE
        .globl  grKrossik_801FA728
grKrossik_801FA728:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      Stage_80225194
        cmpwi   %r3, 76
        li      %r3, 9
        bne     1f
        li      %r3, 10
1:      bl      Ground_GetMapGObj
        cmplwi  %r3, 0
        beq     2f
        lwz     %r4, 0x2C(%r3)
        cmplwi  %r4, 0
        beq     2f
        lis     %r5, k_zero@ha
        lfs     %f0, k_zero@l(%r5)
        stfs    %f0, 0(%r31)
        lfs     %f1, 0xD4(%r4)
        fneg    %f1, %f1
        stfs    %f1, 4(%r31)
        stfs    %f0, 8(%r31)
        b       3f
2:      lis     %r5, k_zero@ha
        lfs     %f0, k_zero@l(%r5)
        stfs    %f0, 8(%r31)
        stfs    %f0, 4(%r31)
        stfs    %f0, 0(%r31)
3:      lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

k_zero: .long   0
