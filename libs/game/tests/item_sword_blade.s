# The beam sword's blade: the scale R = 0.3 x (pick-up x (base x swing))
# into joint 6's y scale, and joint 3's scale (1.5 x pulse + R, R + pulse,
# the same) while held, else (1.0, R, 1.0), each through the joint header's
# inline steps; then the step of the swing tween.
        .set    FILE, 0x804D5220
        .set    EXPR, 0x804D5228
        .set    VEXPR, 0x803F5800

        .macro  assert_line line, expr
        lis     %r3, FILE@ha
        addi    %r3, %r3, FILE@l
        li      %r4, \line
        lis     %r5, \expr@ha
        addi    %r5, %r5, \expr@l
        bl      __assert
        .endm

        .macro  mark j
        cmplwi  \j, 0
        beq     3f
        lwz     %r0, 0x14(\j)
        andis.  %r3, %r0, 0x0200
        bne     3f
        andis.  %r3, %r0, 0x0080
        bne     4f
        andi.   %r3, %r0, 0x40
        bne     3f
4:      mr      %r3, \j
        bl      TUL_JObjSetMtxDirtySub
3:
        .endm

        .text
        .globl  it_80284E30
it_80284E30:
        stwu    %r1, -48(%r1)
        mflr    %r0
        stw     %r0, 52(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stfd    %f31, 32(%r1)
        lwz     %r31, 0x2C(%r3)         # item
        lis     %r4, consts@ha
        addi    %r4, %r4, consts@l
        lfs     %f0, 0xDE4(%r31)        # swing value
        lfs     %f1, 0xE20(%r31)        # base scale
        fmuls   %f0, %f1, %f0
        lfs     %f1, 0xDFC(%r31)        # pick-up value
        fmuls   %f0, %f1, %f0
        lfs     %f1, 0(%r4)             # 0.3
        fmuls   %f31, %f1, %f0
        lwz     %r5, 0xBBC(%r31)
        lwz     %r30, 24(%r5)           # joint 6
        cmplwi  %r30, 0
        bne     blade_ok
        assert_line 791, EXPR
blade_ok:
        stfs    %f31, 0x30(%r30)
        mark    %r30
        lis     %r4, consts@ha
        addi    %r4, %r4, consts@l
        lwz     %r0, 0x24(%r31)
        cmpwi   %r0, 2
        bne     not_held
        lfs     %f1, 0xE14(%r31)        # pulse value
        lfs     %f0, 4(%r4)             # 1.5
        fmadds  %f0, %f0, %f1, %f31
        stfs    %f0, 16(%r1)
        fadds   %f2, %f31, %f1
        stfs    %f2, 20(%r1)
        stfs    %f0, 24(%r1)
        b       hilt
not_held:
        lfs     %f0, 8(%r4)             # 1.0
        stfs    %f0, 16(%r1)
        stfs    %f31, 20(%r1)
        stfs    %f0, 24(%r1)
hilt:
        lwz     %r5, 0xBBC(%r31)
        lwz     %r30, 12(%r5)           # joint 3
        cmplwi  %r30, 0
        bne     hilt_ok
        assert_line 760, EXPR
hilt_ok:
        addi    %r6, %r1, 16
        cmplwi  %r6, 0
        bne     vector_ok
        assert_line 761, VEXPR
vector_ok:
        lwz     %r0, 16(%r1)
        stw     %r0, 0x2C(%r30)
        lwz     %r0, 20(%r1)
        stw     %r0, 0x30(%r30)
        lwz     %r0, 24(%r1)
        stw     %r0, 0x34(%r30)
        mark    %r30
        lwz     %r0, 52(%r1)
        lfd     %f31, 32(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

        .balign 4
consts:
        .long   0x3E99999A, 0x3FC00000, 0x3F800000, 0x00000000

        .org    0x80285084 - 0x80284E30
        .globl  it_80285084
it_80285084:
        lwz     %r4, 0x2C(%r3)
        addi    %r4, %r4, 0xDD8         # the swing tween
        lwz     %r5, 8(%r4)             # direction
        lwz     %r0, 0(%r4)
        add     %r0, %r0, %r5
        stw     %r0, 0(%r4)
        lwz     %r6, 4(%r4)             # end
        cmpwi   %r5, 0
        ble     counter_down
        cmpw    %r0, %r6
        bgt     counter_stop
counter_down:
        cmpwi   %r5, 0
        bge     values
        cmpw    %r0, %r6
        bge     values
counter_stop:
        stw     %r6, 0(%r4)
        li      %r0, 0
        stw     %r0, 8(%r4)
values:
        lfs     %f1, 0xC(%r4)
        lfs     %f2, 0x14(%r4)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0xC(%r4)
        lis     %r5, step_consts@ha
        lfs     %f0, step_consts@l(%r5)  # 0.0
        lfs     %f3, 0x10(%r4)          # target
        fcmpo   %cr0, %f2, %f0
        ble     value_down
        fcmpo   %cr0, %f1, %f3
        bgt     value_stop
value_down:
        fcmpo   %cr0, %f2, %f0
        bge     done
        fcmpo   %cr0, %f1, %f3
        bge     done
value_stop:
        stfs    %f3, 0xC(%r4)
        stfs    %f0, 0x14(%r4)
done:
        blr

        .balign 4
step_consts:
        .long   0x00000000
