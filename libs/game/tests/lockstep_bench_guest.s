# Small functions for the tests of what a lockstep bench compares beyond the
# lockstep layer: calls from two sites, a saved CR field, FPSCR bits, stores
# before a fatal stop, an interpreted callee and a tail call, and a call
# through a pointer, a call of itself, a call of code no guest table knows
# a return to a changed address, a setjmp before a call, calls of callees
# the guest tables give arguments, a local of its frame handed on, and
# registers a caller keeps, saved and put back or (a listing at fault) left
# changed. The
# registered stand-ins `callee` and `fatal` follow them, then the
# interpreted callback the pointer call reaches and the other functions.

        # the 16-byte frame with LR saved, and its end
        .macro  open_frame
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -16(%r1)
        .endm
        .macro  close_frame
        lwz     %r0, 20(%r1)
        addi    %r1, %r1, 16
        mtlr    %r0
        .endm

        .text
start:
        .set    memset, start + (0x80003100 - 0x80600000)
        .set    __setjmp, start + (0x803227CC - 0x80600000)
        .set    OSSetAlarm, start + (0x803439C8 - 0x80600000)
        .set    sinf, start + (0x803263D4 - 0x80600000)
        .globl  two_sites, sets_cr2, sets_xe, stores_then_stops, calls_then_tail_calls, callee, fatal
        .globl  calls_through_pointer, pointer_callee, calls_itself, calls_unnamed, unnamed_callee
        .globl  returns_elsewhere, elsewhere, setjmp_then_calls, hands_on_arguments, hands_on_a_local
        .globl  keeps_r31_f31, leaves_r31

# callee from two sites.
two_sites:
        open_frame
        bl      callee
        bl      callee
        close_frame
        blr

# A signed compare of r3 with 0 into the saved field cr2.
sets_cr2:
        cmpwi   %cr2, %r3, 0
        blr

# Compares f1 with f2 (cr0 and FPSCR's result flags: the caller's scratch),
# then enables the inexact exception (FPSCR bit 28, 0x00000008).
sets_xe:
        fcmpu   %cr0, %f1, %f2
        mtfsb1  28
        blr

# Stores 1 at r3, then calls `fatal`, which stops the run.
stores_then_stops:
        open_frame
        li      %r0, 1
        stw     %r0, 0(%r3)
        bl      fatal
        close_frame
        blr

# Calls memset (interpreted: its own call of callee is no call of this
# function), then leaves through memset as a tail call.
calls_then_tail_calls:
        open_frame
        bl      memset
        close_frame
        b       memset

callee:
        blr
fatal:
        blr

# Calls the code at r3 through CTR.
calls_through_pointer:
        open_frame
        mtctr   %r3
        bctrl
        close_frame
        blr

# Code the guest tables do not know, which the test names.
pointer_callee:
        blr

# Counts r3 down to 0, one call of itself per step.
calls_itself:
        cmpwi   %r3, 0
        beqlr
        open_frame
        addi    %r3, %r3, -1
        bl      calls_itself
        close_frame
        blr

# Calls code the guest tables do not know.
calls_unnamed:
        open_frame
        bl      unnamed_callee
        close_frame
        blr

unnamed_callee:
        blr

# Returns to the address in r3 (the word after it unreached).
returns_elsewhere:
        mtlr    %r3
        blr
        blr

# Where it goes on: two entries, each ending at `fatal`.
elsewhere:
        nop
        b       fatal

# A setjmp on the buffer at r3, then callee.
setjmp_then_calls:
        open_frame
        bl      __setjmp
        bl      callee
        close_frame
        blr

# OSSetAlarm(r3, the 64-bit time 16 in r5:r6, the handler r3 in r7), r4 the
# gap it does not read; then sinf(f1) with f1 as given.
hands_on_arguments:
        open_frame
        li      %r4, 1
        li      %r5, 0
        li      %r6, 16
        mr      %r7, %r3
        bl      OSSetAlarm
        bl      sinf
        close_frame
        blr

# OSSetAlarm(the local at r1 + 8 of its 16-byte frame).
hands_on_a_local:
        open_frame
        addi    %r3, %r1, 8
        bl      OSSetAlarm
        close_frame
        blr

# Keeps r3 in r31 and f1 in f31 across its call of callee, saved in its
# frame and put back before it returns; r3 and f1 come back.
keeps_r31_f31:
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stfd    %f31, 8(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        fmr     %f31, %f1
        bl      callee
        mr      %r3, %r31
        fmr     %f1, %f31
        lfd     %f31, 8(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r0, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr

# A listing at fault: r3 left in r31.
leaves_r31:
        mr      %r31, %r3
        blr
