# Small guest functions that the lockstep tests check against hand-written
# ports. Data lives at fixed addresses above the code: 0x80005000 and up.
# guest_setjmp and guest_longjmp are the guest's own, placed by the linker.

        .text
        .globl  leaf
leaf:                           # r3 = 3 * r3 + r4
        mulli   3, 3, 3
        add     3, 3, 4
        blr
        .globl  leaf_end
leaf_end:

        .globl  framed
framed:                         # r3 = leaf(r3, 5) + r3, also stored at 0x80005000
        mflr    0
        stw     0, 4(1)
        stwu    1, -32(1)
        stw     31, 28(1)
        mr      31, 3
        li      4, 5
        bl      leaf
        .globl  framed_after_call
framed_after_call:
        add     3, 3, 31
        lis     5, -32768
        stw     3, 0x5000(5)
        lwz     31, 28(1)
        lwz     0, 36(1)
        addi    1, 1, 32
        mtlr    0
        blr

        .globl  hw
hw:                             # r3 = the register at 0xCC006000; r3 + 1 goes to 0xCC006004
        lis     9, -13312
        lwz     3, 0x6000(9)
        addi    4, 3, 1
        stw     4, 0x6004(9)
        blr

        .globl  gathers
gathers:                        # r3, then the byte 0x61, to the write-gather address
        lis     9, -13312
        ori     9, 9, 0x8000
        stw     3, 0(9)
        li      4, 0x61
        stb     4, 0(9)
        blr

        .globl  hw_twice
hw_twice:                       # hw() + hw()
        mflr    0
        stw     0, 4(1)
        stwu    1, -16(1)
        bl      hw
        .globl  hw_twice_first
hw_twice_first:
        stw     3, 8(1)
        bl      hw
        .globl  hw_twice_second
hw_twice_second:
        lwz     4, 8(1)
        add     3, 3, 4
        lwz     0, 20(1)
        addi    1, 1, 16
        mtlr    0
        blr

        .globl  pinned
pinned:                         # replaced by a pinned host function
        blr

        .globl  callpin
callpin:                        # pinned() + 100
        mflr    0
        stw     0, 4(1)
        stwu    1, -16(1)
        bl      pinned
        .globl  callpin_after
callpin_after:
        addi    3, 3, 100
        lwz     0, 20(1)
        addi    1, 1, 16
        mtlr    0
        blr

        .globl  hooked
hooked:                         # twice the word at 0x80005010, which a hook here sets
        lis     9, -32768
        lwz     3, 0x5010(9)
        add     3, 3, 3
        blr

        .globl  uninit
uninit:                         # a stack word its frame never wrote
        stwu    1, -32(1)
        lwz     3, 8(1)
        addi    1, 1, 32
        blr

        .globl  byte_at
byte_at:                        # the byte at r3
        lbz     3, 0(3)
        blr

        .globl  poke
poke:                           # stores the word r4 at r3
        stw     4, 0(3)
        blr

        .globl  jump_out
jump_out:                       # longjmp(r3, r4)
        mflr    0
        stw     0, 4(1)
        stwu    1, -16(1)
        bl      guest_longjmp
        .globl  jump_out_after
jump_out_after:
        lwz     0, 20(1)
        addi    1, 1, 16
        mtlr    0
        blr

        .globl  jump_catcher
jump_catcher:                   # setjmp(0x80006000), then jump_out to it with 7: returns 1007
        mflr    0
        stw     0, 4(1)
        stwu    1, -16(1)
        lis     3, -32768
        ori     3, 3, 0x6000
        bl      guest_setjmp
        cmpwi   3, 0
        bne     1f
        lis     3, -32768
        ori     3, 3, 0x6000
        li      4, 7
        bl      jump_out
        .globl  jump_catcher_after
jump_catcher_after:
        li      3, 0
1:      addi    3, 3, 1000
        lwz     0, 20(1)
        addi    1, 1, 16
        mtlr    0
        blr

        .globl  mixer
mixer:                          # r3 -> {a, b}: (b < 100 ? a + b * r4 : 1), stored at r3 + 8
        lwz     5, 0(3)
        .globl  mixer_load_b
mixer_load_b:
        lwz     6, 4(3)
        .globl  mixer_compare
mixer_compare:
        cmpwi   6, 100
        li      7, 1
        bge     1f
        mullw   7, 6, 4
        add     7, 7, 5
1:      stw     7, 8(3)
        mr      3, 7
        blr

        .globl  ticks
ticks:                          # the time base's low word (mftb r3)
        .long   0x7C6C42E6
        blr

        .globl  clobber
clobber:                        # leaves a callee-saved register changed
        li      14, 1
        blr

        .globl  hw_loop
hw_loop:                        # reads the register at 0xCC006000 r3 times
        mtctr   3
        lis     9, -13312
1:      lwz     3, 0x6000(9)
        bdnz    1b
        blr

        .globl  past_caller
past_caller:                    # returns 8 bytes past its caller's return address
        mflr    0
        stw     0, 4(1)
        stwu    1, -16(1)
        lwz     3, 20(1)
        addi    1, 1, 16
        addi    3, 3, 8
        mtlr    3
        blr
