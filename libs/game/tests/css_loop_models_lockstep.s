# The notice model's and the looping model's processes at their guest
# addresses: the restart on an unsigned multiple of 40 or 200 of the frame
# counter, then the step. Each keeps the joint in r31 across its calls,
# saved at the top of its 24-byte frame.
        .globl  fn_8025FAC0, fn_80263354
        .text
        .set    BASE, 0x8025FAC0
        .include "sub24d_guest.inc"
        .set    CEC, 0x804D6CEC - 0x804DB6A0

start:
fn_8025FAC0:
        enter   24
        stw     %r31, 20(%r1)
        lwz     %r31, 0x28(%r3)
        lwz     %r3, CEC(%r13)
        li      %r0, 40
        divwu   %r4, %r3, %r0
        mullw   %r4, %r4, %r0
        subf.   %r4, %r4, %r3
        bne     2f
        li      %r3, 0
        cmplwi  %r31, 0
        beq     1f
        lwz     %r3, 0x10(%r31)
1:      lis     %r4, zero@ha
        lfs     %f1, zero@l(%r4)
        bl      TUL_JObjReqAnimAll
2:      mr      %r3, %r31
        bl      TUL_JObjAnimAll
        lwz     %r31, 20(%r1)
        leave   24

zero:   .float  0.0

        pad_to  0x80263354
fn_80263354:
        enter   24
        stw     %r31, 20(%r1)
        lwz     %r31, 0x28(%r3)
        lwz     %r3, CEC(%r13)
        li      %r0, 200
        divwu   %r4, %r3, %r0
        mullw   %r4, %r4, %r0
        subf.   %r4, %r4, %r3
        bne     1f
        mr      %r3, %r31
        lis     %r4, zero@ha
        lfs     %f1, zero@l(%r4)
        bl      TUL_JObjReqAnimAll
1:      mr      %r3, %r31
        bl      TUL_JObjAnimAll
        lwz     %r31, 20(%r1)
        leave   24
