# Guest functions that the interpreter runs in the tests of the call path.
# Labels named `port_*` are registered as ports by the tests; their words
# never run as guest code. guest_setjmp and guest_longjmp are the addresses
# of the guest's own setjmp and longjmp, given to the linker.

        .text

# r3 = 0x600D, the sign that this guest code ran.
        .globl  sets_mark
sets_mark:
        li      %r3, 0x600D
        blr

# Three functions that return at once, at ascending addresses.
        .globl  empty_a, empty_b, empty_c
empty_a:
        blr
empty_b:
        blr
empty_c:
        blr

# Returns 8 bytes past its return address.
        .globl  returns_past
returns_past:
        mflr    %r11
        addi    %r11, %r11, 8
        mtlr    %r11
        blr

# Calls the function r5 points at, arguments r3 and r4 as given; the words
# before and after the call are watched by the tests.
        .globl  calls_pointer, before_call, after_call
calls_pointer:
        mflr    %r0
        stw     %r0, 4(%r1)
before_call:
        mtctr   %r5
        bctrl
after_call:
        lwz     %r0, 4(%r1)
        mtlr    %r0
        blr

# Calls the function r5 points at, as calls_pointer does, inside a frame of
# its own, so that the callee's prologue may store LR into it.
        .globl  calls_pointer_framed, framed_after_call
calls_pointer_framed:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -16(%r1)
        mtctr   %r5
        bctrl
framed_after_call:
        addi    %r1, %r1, 16
        lwz     %r0, 4(%r1)
        mtlr    %r0
        blr

# An instruction word that does not exist.
        .globl  fails
fails:
        .long   0

# setjmp(r3), then returns.
        .globl  sets_jump, sets_jump_returned
sets_jump:
        mflr    %r0
        stw     %r0, 4(%r1)
        bl      guest_setjmp
sets_jump_returned:
        lwz     %r0, 4(%r1)
        mtlr    %r0
        blr

# longjmp(r3, r4).
        .globl  longjmps
longjmps:
        mflr    %r0
        stw     %r0, 4(%r1)
        bl      guest_longjmp
        lwz     %r0, 4(%r1)
        mtlr    %r0
        blr

# setjmp(r3). When it returns 0: port_clobbers_saved, then the function r5
# points at with (r3, 0); when it returns 1: that function again with
# (r3, 7); any other value: return it. The function at r5 is expected to
# longjmp; if it returns, the result is -1.
        .globl  setjmp_jumps_back, setjmp_returned, port_clobbers_saved
setjmp_jumps_back:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stw     %r3, 8(%r1)
        stw     %r5, 12(%r1)
        bl      guest_setjmp
setjmp_returned:
        cmpwi   %r3, 0
        bne     1f
        bl      port_clobbers_saved
        li      %r4, 0
        b       2f
1:      cmpwi   %r3, 1
        bne     3f
        li      %r4, 7
2:      lwz     %r3, 8(%r1)
        lwz     %r12, 12(%r1)
        mtctr   %r12
        bctrl
        li      %r3, -1
3:      lwz     %r0, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

port_clobbers_saved:
        .long   0

# setjmp(r3). When it returns 0, calls the function r5 points at with
# (r3, 1). Either way it then returns r6 bytes past its return address.
        .globl  setjmp_returns_past, setjmp_past_returned
setjmp_returns_past:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stw     %r3, 8(%r1)
        stw     %r5, 12(%r1)
        stw     %r6, 16(%r1)
        bl      guest_setjmp
setjmp_past_returned:
        cmpwi   %r3, 0
        bne     1f
        lwz     %r3, 8(%r1)
        li      %r4, 1
        lwz     %r12, 12(%r1)
        mtctr   %r12
        bctrl
1:      lwz     %r0, 36(%r1)
        lwz     %r6, 16(%r1)
        add     %r0, %r0, %r6
        mtlr    %r0
        addi    %r1, %r1, 32
        blr
