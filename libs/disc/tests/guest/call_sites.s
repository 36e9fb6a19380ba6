# Calls and non-calls of `target` for the call-site scan.
        .text
        .globl before, target, call_forward, call_back, plain_branch, absolute_call
        .globl other_call, other, after
before:
        bl      target          # a call below the target: positive displacement
        nop
target:
        blr
call_forward:
        b       target          # no link bit: not a call
plain_branch:
        bla     -8              # absolute (read relatively it would reach target)
absolute_call:
        bl      other           # another target
other_call:
        bl      target          # a call above the target: negative displacement
other:
        blr
after:
        .byte 0x48, 0x00        # a partial word at the end of the section
