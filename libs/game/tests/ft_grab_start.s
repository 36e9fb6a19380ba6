# The grab start unit at its guest addresses, written from its steps: the
# four grab checks with their window countdowns, the item catch, the entry
# that arms the grab, the block-form Anim chains, the physics, the floor-lost
# handler and the tether test.
        .text
        .set    BASE, 0x800D8990
        .include "ft_grab_guest.inc"

        # the checks' opening: the item routine \item (a catch answers 1),
        # then the can-grab tests (a refusal goes to 8f); r31 = GObj,
        # r30 = record
        .macro  grab_refusals item
        enter   24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        bl      \item
        cmpwi   %r3, 0
        beq     1f
        li      %r3, 1
        b       9f
1:      mr      %r3, %r31
        bl      fn_800D8E94
        cmpwi   %r3, 0
        beq     8f
        mr      %r3, %r31
        bl      fn_800D952C
        cmpwi   %r3, 0
        beq     8f
        .endm

        # the shared check: the refusals, trigger and attack press, then
        # the grab state \state
        .macro  grab_check item, state
        grab_refusals \item
        lwz     %r0, 0x65C(%r30)
        andis.  %r0, %r0, 0x8000
        beq     8f
        lwz     %r0, 0x668(%r30)
        andi.   %r0, %r0, 0x100
        beq     8f
        mr      %r3, %r31
        li      %r4, \state
        bl      ftCo_800D8C54
        li      %r3, 1
        b       9f
8:      li      %r3, 0
9:      lwz     %r30, 16(%r1)
        lwz     %r31, 20(%r1)
        leave   24
        .endm

start:
ftCo_Catch_CheckInput:
        grab_check ftCo_800951D0, 212

        pad_to  0x800D8A38
ftCo_800D8A38:
        grab_check ftCo_80095254, 214

        pad_to  0x800D8AE0
ftCo_800D8AE0:
        grab_refusals ftCo_800952DC
        lwz     %r0, 0x65C(%r30)
        andis.  %r0, %r0, 0x8000
        beq     7f
        lwz     %r0, 0x2340(%r30)
        cmplwi  %r0, 0
        beq     7f
        mr      %r3, %r31
        li      %r4, 214
        bl      ftCo_800D8C54
        li      %r3, 1
        b       9f
7:      lwz     %r3, 0x2340(%r30)
        cmplwi  %r3, 0
        beq     8f
        addi    %r0, %r3, -1
        stw     %r0, 0x2340(%r30)
8:      li      %r3, 0
9:      lwz     %r30, 16(%r1)
        lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x800D8B9C
ftCo_800D8B9C:
        enter   8
        lwz     %r5, 0x2C(%r3)
        lwz     %r0, 0x668(%r5)
        andi.   %r0, %r0, 0x100
        beq     7f
        lwz     %r0, 0x2364(%r5)
        cmplwi  %r0, 0
        beq     7f
        li      %r4, 214
        bl      ftCo_800D8C54
        li      %r3, 1
        b       9f
7:      lwz     %r3, 0x2364(%r5)
        cmplwi  %r3, 0
        beq     8f
        addi    %r0, %r3, -1
        stw     %r0, 0x2364(%r5)
8:      li      %r3, 0
9:      leave   8

        pad_to  0x800D8BFC
fn_800D8BFC:
        enter   24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r4, 0x1A60(%r30)
        bl      ftpickupitem_800948A8
        li      %r0, 0
        stw     %r0, 0x1A64(%r30)
        stw     %r0, 0x1A60(%r30)
        mr      %r3, %r31
        li      %r4, 93
        li      %r5, 1
        bl      ftpickupitem_80094694
        lwz     %r30, 16(%r1)
        lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x800D8C54
ftCo_800D8C54:
        enter   32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        lwz     %r5, 0x2C(%r3)
        lfs     %f1, ZERO(%r2)
        stfs    %f1, 0x7C(%r5)
        stfs    %f1, 0x78(%r5)
        stfs    %f1, 0x74(%r5)
        stfs    %f1, 0x2340(%r5)
        li      %r5, 0
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        lwz     %r3, 0x2C(%r31)
        li      %r4, 1
        lis     %r8, 0x800E
        addi    %r5, %r8, 0x800D9CE8 - 0x800E0000
        addi    %r6, %r8, 0x800D8BFC - 0x800E0000
        addi    %r7, %r8, 0x800DAADC - 0x800E0000
        bl      ftCommon_8007E2D0
        lwz     %r31, 28(%r1)
        leave   32

        # the Anim chain: each step returns on a non-zero answer
        .macro  grab_animation tether, grapple
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        bl      \tether
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r31
        bl      \grapple
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r31
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r31
        bl      ft_8008A2BC
9:      lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr
        .endm

        pad_to  0x800D8CC8
ftCo_Catch_Anim:
        grab_animation fn_800D8EC8, fn_800D9558

        pad_to  0x800D8D24
ftCo_CatchDash_Anim:
        grab_animation fn_800D9228, fn_800D9930

        pad_to  0x800D8D88
ftCo_Catch_Phys:
        hold_physics

        pad_to  0x800D8DD0
ftCo_CatchDash_Phys:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, CD(%r13)
        lfs     %f1, 0x64(%r5)
        lfs     %f0, 0x128(%r4)
        fmuls   %f1, %f1, %f0
        lfs     %f2, 0x2C(%r4)
        bl      ft_80085030
        leave   8

        pad_to  0x800D8E08
ftCo_Catch_Coll:
        coll_with ft_800841B8, 0x800D8E30

        pad_to  0x800D8E30
fn_800D8E30:
        enter   32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        bl      fn_800D949C
        mr      %r3, %r31
        bl      fn_800D9C64
        mr      %r3, %r31
        bl      ftCo_Fall_Enter
        lwz     %r31, 28(%r1)
        leave   32

        pad_to  0x800D8E6C
ftCo_CatchDash_Coll:
        coll_with ft_800841B8, 0x800D8E30

        pad_to  0x800D8E94
fn_800D8E94:
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 4(%r4)
        cmpwi   %r0, 20
        beq     1f
        cmpwi   %r0, 6
        bne     2f
1:      lwz     %r0, 0x2238(%r4)
        cmplwi  %r0, 0
        beq     2f
        li      %r3, 0
        blr
2:      li      %r3, 1
        blr
