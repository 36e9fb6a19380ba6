# Guest code for the interpreter's run loop and its calls into ports.
# Addresses named `port_*` are registered as ports by the tests; the words
# there never run as guest code.

        .text
        .globl  returns, returns_past, calls_port, tail_calls_port, calls_tail_caller
        .globl  port_a, port_b, after_jump, counts_down, taken_branches, hooked_loop
        .globl  hooked_word, setjmp_caller, longjmp_callee, jmp_buf_area, bad_fetch

# blr straight back to the sentinel.
returns:
        li      %r3, 7
        blr

# Returns 8 bytes past its return address.
returns_past:
        mflr    %r11
        addi    %r11, %r11, 8
        mtlr    %r11
        blr

# bl to a port, then on: r3 = port's r3 + 1.
calls_port:
        mflr    %r31
        bl      port_a
        addi    %r3, %r3, 1
        mtlr    %r31
        blr

# A tail branch to a port: it continues at the LR held before the branch.
tail_calls_port:
        b       port_a

calls_tail_caller:
        mflr    %r31
        bl      tail_calls_port
        addi    %r3, %r3, 100
        mtlr    %r31
        blr

port_a:
        .long   0
port_b:
        .long   0

# r3 = 1, 2 or 3 by where execution continues after port_b returns.
        .globl  calls_port_b
calls_port_b:
        mflr    %r31
        bl      port_b
        li      %r3, 1
        li      %r3, 2
after_jump:
        li      %r3, 3
        mtlr    %r31
        blr

# ctr iterations of a two-instruction loop.
counts_down:
        mtctr   %r3
1:      addi    %r4, %r4, 1
        bdnz    1b
        blr

# 40 taken branches (each over one word), then the return.
taken_branches:
        .rept   40
        b       .+8
        .long   0
        .endr
        blr

# A hook at hooked_word runs on each of the r3 iterations.
hooked_loop:
        mtctr   %r3
hooked_word:
        addi    %r4, %r4, 1
        bdnz    hooked_word
        blr

# A fetch from an unmapped address.
bad_fetch:
        lis     %r12, 0
        ori     %r12, %r12, 0x1000
        mtctr   %r12
        bctr

# Calls setjmp(jmp_buf_area); on the first return calls port_a (which
# interprets longjmp_callee); on the second adds 100 to the value.
setjmp_caller:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        lis     %r3, jmp_buf_area@ha
        addi    %r3, %r3, jmp_buf_area@l
        lis     %r12, 0x8032
        ori     %r12, %r12, 0x27CC
        mtctr   %r12
        bctrl
        cmpwi   %r3, 0
        bne     1f
        bl      port_a
        li      %r3, -1
        b       2f
1:      addi    %r3, %r3, 100
2:      lwz     %r0, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

# longjmp(jmp_buf_area, 5)
longjmp_callee:
        lis     %r3, jmp_buf_area@ha
        addi    %r3, %r3, jmp_buf_area@l
        li      %r4, 5
        lis     %r12, 0x8032
        ori     %r12, %r12, 0x2840
        mtctr   %r12
        bctrl
        li      %r3, -2
        blr

        .balign 8
jmp_buf_area:
        .space  256
