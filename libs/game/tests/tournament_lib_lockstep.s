# Tournament library functions written from their steps at their guest
# addresses, for the lockstep test: the animation frame (an s32 through the
# conversion double, fsubs filling both halves), the joint placement setters
# with their keep value, and the bracket camera's aim. The constants the
# ports build in come from a pool after the code.
        .text
        .globl  fn_8018F71C
        .globl  fn_8018FDC4
        .globl  fn_8018FF9C
        .globl  fn_80190520
        .set    BASE, 0x8018F71C

fn_8018F71C:
        stwu    %r1, -24(%r1)
        mulli   %r0, %r4, 30
        add     %r0, %r0, %r3
        xoris   %r0, %r0, 0x8000
        stw     %r0, 20(%r1)
        lis     %r0, 0x4330
        stw     %r0, 16(%r1)
        lfd     %f1, 16(%r1)
        lis     %r12, pool@ha
        lfd     %f0, pool@l(%r12)
        fsubs   %f1, %f1, %f0
        addi    %r1, %r1, 24
        blr

# One component: skipped when it truncates to 666; else the assert for a
# null joint, the rounded store, and the marking unless the joint keeps its
# matrix or is dirty already.
        .macro  COMPONENT reg, field, line
        fctiwz  %f0, \reg
        stfd    %f0, 24(%r1)
        lwz     %r0, 28(%r1)
        cmpwi   %r0, 666
        beq     9f
        cmplwi  %r31, 0
        bne     1f
        lis     %r3, 0x804D4158@ha
        addi    %r3, %r3, 0x804D4158@l
        li      %r4, \line
        lis     %r5, 0x804D4160@ha
        addi    %r5, %r5, 0x804D4160@l
        bl      __assert
1:      frsp    %f0, \reg
        stfs    %f0, \field(%r31)
        cmplwi  %r31, 0
        beq     9f
        lwz     %r0, 0x14(%r31)
        andis.  %r3, %r0, 0x0200
        bne     9f
        andis.  %r3, %r0, 0x0080
        bne     2f
        andi.   %r3, %r0, 0x40
        bne     9f
2:      mr      %r3, %r31
        bl      TUL_JObjSetMtxDirtySub
9:
        .endm

        .macro  SETTER field, line
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stfd    %f31, 56(%r1)
        stfd    %f30, 48(%r1)
        stfd    %f29, 40(%r1)
        stw     %r31, 36(%r1)
        mr      %r31, %r3
        fmr     %f29, %f1
        fmr     %f30, %f2
        fmr     %f31, %f3
        COMPONENT %f29, \field, \line
        COMPONENT %f30, \field + 4, \line + 15
        COMPONENT %f31, \field + 8, \line + 30
        lwz     %r0, 68(%r1)
        lfd     %f31, 56(%r1)
        lfd     %f30, 48(%r1)
        lfd     %f29, 40(%r1)
        lwz     %r31, 36(%r1)
        addi    %r1, %r1, 64
        mtlr    %r0
        blr
        .endm

        .org    0x8018FDC4 - BASE
fn_8018FDC4:
        SETTER  0x38, 932

        .org    0x8018FF9C - BASE
fn_8018FF9C:
        SETTER  0x2C, 776

# Whether the integer part of \reg is 0, in cr0 (eq).
        .macro  WHOLE_ZERO reg
        fctiwz  %f0, \reg
        stfd    %f0, 8(%r1)
        lwz     %r0, 12(%r1)
        cmpwi   %r0, 0
        .endm

        .org    0x80190520 - BASE
fn_80190520:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stfd    %f31, 48(%r1)
        stfd    %f30, 40(%r1)
        stw     %r31, 36(%r1)
        fmr     %f30, %f1
        fmr     %f31, %f3
        stfs    %f2, 24(%r1)
        WHOLE_ZERO %f1
        bne     1f
        WHOLE_ZERO %f2
        bne     1f
        WHOLE_ZERO %f3
        bne     1f
        lis     %r31, 0x803D9DD0@ha
        lwz     %r3, 0x803D9DD0@l(%r31)
        lis     %r4, 0x803D9E0C@ha
        addi    %r4, %r4, 0x803D9E0C@l
        bl      TUL_CObjSetInterest
        lwz     %r3, 0x803D9DD0@l(%r31)
        lis     %r4, 0x803D9DF8@ha
        addi    %r4, %r4, 0x803D9DF8@l
        bl      TUL_CObjSetEyePosition
        b       2f
1:      stfs    %f30, 20(%r1)
        stfs    %f31, 28(%r1)
        lis     %r31, 0x803D9DD0@ha
        lwz     %r3, 0x803D9DD0@l(%r31)
        addi    %r4, %r1, 20
        bl      TUL_CObjSetInterest
        lis     %r12, pool@ha
        lfs     %f0, pool@l + 8(%r12)
        fadds   %f0, %f0, %f31
        stfs    %f0, 28(%r1)
        lwz     %r3, 0x803D9DD0@l(%r31)
        addi    %r4, %r1, 20
        bl      TUL_CObjSetEyePosition
2:      lwz     %r0, 60(%r1)
        lfd     %f31, 48(%r1)
        lfd     %f30, 40(%r1)
        lwz     %r31, 36(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr

        # Past the aim's code, on a doubleword boundary without raising the
        # section's alignment (which would move the code off its addresses).
        .org    0x80190700 - BASE
pool:
        .long   0x43300000, 0x80000000  # the conversion double
        .long   0x43CFD89A              # the eye's distance
