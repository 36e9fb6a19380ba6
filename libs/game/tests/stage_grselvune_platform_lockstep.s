# The Selvune side platform's process at its guest address, written from its
# steps; callees are host stand-ins. The constants 0.0, -1.0, 0.5, 1.0, 0.01
# (singles) and -1.0 (a double) lie in the small-data area at r2 - 0x2400.
        .globl  grSelvune_801CC358
        .text
        .set    BASE, 0x801CC358
        .set    SDA, 0x804DB6A0
        .include "item_kind_guest.inc"
        .set    K_ZERO, -0x2400
        .set    K_M1, -0x23FC
        .set    K_HALF, -0x23F8
        .set    K_ONE, -0x23F4
        .set    K_CENT, -0x23F0
        .set    K_M1D, -0x23E8
start:

# rule T: a whole number between the truncations of two bounds, to the timer
        .macro  random_between a, b
        lfs     %f0, \a(%r28)
        fctiwz  %f0, %f0
        stfd    %f0, 0x20(%r1)
        lwz     %r27, 0x24(%r1)
        lfs     %f0, \b(%r28)
        fctiwz  %f0, %f0
        stfd    %f0, 0x28(%r1)
        lwz     %r26, 0x2C(%r1)
        cmpw    %r26, %r27
        bge     71f
        subf    %r3, %r26, %r27
        bl      TUL_Randi
        add     %r3, %r26, %r3
        b       73f
71:     cmpw    %r27, %r26
        mr      %r3, %r27
        bge     73f
        subf    %r3, %r27, %r26
        bl      TUL_Randi
        add     %r3, %r27, %r3
73:     sth     %r3, 0xC6(%r30)
        .endm

# the engine's dirty rule on a joint
        .macro  mark_dirty reg
        lwz     %r0, 0x14(\reg)
        andis.  %r4, %r0, 0x0200
        bne     81f
        andis.  %r4, %r0, 0x0080
        bne     82f
        andi.   %r4, %r0, 0x40
        bne     81f
82:     mr      %r3, \reg
        bl      TUL_JObjSetMtxDirtySub
81:
        .endm

        .macro  assert_joint reg, line
        cmplwi  \reg, 0
        bne     91f
        lis     %r3, 0x804D45B8@ha
        addi    %r3, %r3, 0x804D45B8@l
        li      %r4, \line
        lis     %r5, 0x804D45C0@ha
        addi    %r5, %r5, 0x804D45C0@l
        bl      __assert
91:
        .endm

        at      0x801CC358
grSelvune_801CC358:
        stwu    %r1, -96(%r1)
        mflr    %r0
        stw     %r0, 100(%r1)
        stw     %r31, 92(%r1)
        stw     %r30, 88(%r1)
        stw     %r29, 84(%r1)
        stw     %r28, 80(%r1)
        stw     %r27, 76(%r1)
        stw     %r26, 72(%r1)
        stfd    %f31, 64(%r1)
        stfd    %f30, 56(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        lwz     %r28, yakumono_param-SDA(%r13)
        lhz     %r0, 0xC4(%r30)
        cmplwi  %r0, 4
        bgt     final
        cmplwi  %r0, 0
        beq     state0
        cmplwi  %r0, 1
        beq     state1
        cmplwi  %r0, 2
        beq     state2
        cmplwi  %r0, 3
        beq     state3
        b       state4

state0:
        li      %r0, 1
        sth     %r0, 0xC4(%r30)
        random_between 0x3C, 0x38
        b       tail

state1:
        lha     %r3, 0xC6(%r30)
        subi    %r0, %r3, 1
        sth     %r0, 0xC6(%r30)
        cmpwi   %r3, 0
        bge     final
        bl      TUL_Randf
        lfs     %f2, 0x40(%r28)
        lfs     %f3, 0x44(%r28)
        lfs     %f4, 0x48(%r28)
        fadds   %f0, %f2, %f3
        fadds   %f0, %f4, %f0
        fmuls   %f0, %f0, %f1
        fsubs   %f31, %f0, %f2
        lfs     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f31, %f0
        bge     1f
        li      %r0, 2
        sth     %r0, 0xC4(%r30)
        lfs     %f0, K_M1(%r2)
        stfs    %f0, 0xD4(%r30)
        b       final
1:      lfs     %f0, 0x48(%r28)
        fsubs   %f0, %f31, %f0
        lfs     %f1, K_ZERO(%r2)
        fcmpo   %cr0, %f0, %f1
        bge     wait
        bl      TUL_Randf
        lfs     %f2, 0x18(%r28)
        lfs     %f0, 0x1C(%r28)
        fsubs   %f0, %f0, %f2
        fmadds  %f30, %f0, %f1, %f2
        li      %r0, 2
        sth     %r0, 0xC4(%r30)
        bl      TUL_Randf
        lfs     %f2, 0xD0(%r30)
        lfs     %f3, 0xDC(%r30)
        fcmpo   %cr0, %f2, %f3
        blt     below
        bgt     above
        lfs     %f0, K_HALF(%r2)
        fcmpo   %cr0, %f1, %f0
        blt     up
        b       down
below:  lfs     %f0, 0x30(%r28)
        fcmpo   %cr0, %f1, %f0
        blt     down
        b       up
above:  lfs     %f0, 0x34(%r28)
        fcmpo   %cr0, %f1, %f0
        blt     up
        b       down
up:     lfs     %f0, 0xD4(%r30)
        fadds   %f0, %f0, %f30
        stfs    %f0, 0xD4(%r30)
        b       clamp
down:   lfs     %f0, 0xD4(%r30)
        fsubs   %f0, %f0, %f30
        stfs    %f0, 0xD4(%r30)
clamp:  lfs     %f0, 0xD4(%r30)
        lfs     %f1, 0x20(%r28)
        fcmpo   %cr0, %f0, %f1
        ble     2f
        stfs    %f1, 0xD4(%r30)
        b       final
2:      lfs     %f1, 0x24(%r28)
        fcmpo   %cr0, %f0, %f1
        bge     final
        stfs    %f1, 0xD4(%r30)
        b       final
wait:   random_between 0x3C, 0x38
        b       final

state2:
        lfs     %f1, 0xD4(%r30)
        lfs     %f0, 0xD0(%r30)
        fsubs   %f2, %f1, %f0
        lfs     %f3, K_ZERO(%r2)
        fcmpo   %cr0, %f2, %f3
        bgt     rising
        blt     sinking
        li      %r0, 0
        sth     %r0, 0xC4(%r30)
        b       tail
rising: lfs     %f0, 0x28(%r28)
        fcmpo   %cr0, %f2, %f0
        bge     1f
        stfs    %f1, 0xD0(%r30)
        li      %r0, 0
        sth     %r0, 0xC4(%r30)
        b       tail
1:      lfs     %f1, 0xD0(%r30)
        fadds   %f1, %f1, %f0
        stfs    %f1, 0xD0(%r30)
        b       tail
sinking:
        fabs    %f0, %f2
        lfs     %f4, 0x2C(%r28)
        fcmpo   %cr0, %f0, %f4
        bge     1f
        stfs    %f1, 0xD0(%r30)
        lfs     %f0, 0xD0(%r30)
        lfs     %f4, 0x24(%r28)
        fcmpo   %cr0, %f0, %f4
        li      %r0, 0
        bge     2f
        li      %r0, 3
2:      sth     %r0, 0xC4(%r30)
        b       tail
1:      lfs     %f0, 0xD0(%r30)
        fsubs   %f0, %f0, %f4
        stfs    %f0, 0xD0(%r30)
        b       tail

state3:
        li      %r0, 4
        sth     %r0, 0xC4(%r30)
        random_between 0x50, 0x4C
        mr      %r3, %r29
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        mr      %r3, %r29
        bl      TUL_JObjRemoveAnimAll
        assert_joint %r29, 1006
        lfs     %f0, 0x3C(%r29)
        lfd     %f1, K_M1D(%r2)
        fadd    %f31, %f0, %f1
        lwz     %r27, 0xCC(%r30)
        assert_joint %r27, 947
        stfs    %f31, 0x3C(%r27)
        mark_dirty %r27
        b       final

state4:
        lha     %r3, 0xC6(%r30)
        subi    %r0, %r3, 1
        sth     %r0, 0xC6(%r30)
        cmpwi   %r3, 0
        bge     final
        li      %r0, 2
        sth     %r0, 0xC4(%r30)
        lfs     %f0, 0xDC(%r30)
        stfs    %f0, 0xD4(%r30)
        mr      %r3, %r29
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 7
        li      %r6, 0
        lfs     %f1, K_ZERO(%r2)
        lfs     %f2, K_ONE(%r2)
        bl      grAnime_801C7FF8

tail:   cmplwi  %r29, 0
        beq     final
        lwz     %r27, 0x10(%r29)
        cmplwi  %r27, 0
        beq     final
        lfs     %f0, 0xD0(%r30)
        lfs     %f1, 0xD8(%r30)
        fdiv    %f0, %f0, %f1
        frsp    %f0, %f0
        lfs     %f1, K_CENT(%r2)
        fcmpo   %cr0, %f0, %f1
        bge     1f
        fmr     %f0, %f1
1:      fmr     %f31, %f0
        lfs     %f1, K_HALF(%r2)
        fmadds  %f2, %f1, %f31, %f1
        stfs    %f2, 0x2C(%r27)
        mark_dirty %r27
        stfs    %f31, 0x30(%r27)
        mark_dirty %r27
        lwz     %r27, 0xCC(%r30)
        assert_joint %r27, 947
        lfs     %f0, 0xD0(%r30)
        stfs    %f0, 0x3C(%r27)
        mark_dirty %r27

final:  lha     %r3, 0xC8(%r30)
        bl      mpLib_80055E9C
        lwz     %r0, 100(%r1)
        mtlr    %r0
        lfd     %f30, 56(%r1)
        lfd     %f31, 64(%r1)
        lwz     %r31, 92(%r1)
        lwz     %r30, 88(%r1)
        lwz     %r29, 84(%r1)
        lwz     %r28, 80(%r1)
        lwz     %r27, 76(%r1)
        lwz     %r26, 72(%r1)
        addi    %r1, %r1, 96
        blr
        at      0x801CCA10
